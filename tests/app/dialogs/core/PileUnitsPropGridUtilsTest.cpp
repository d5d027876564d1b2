// The Units pane's lists: order, ids, choices and descriptions, a choice going into the model's unit set only, read-only with results or without a model.
#include "app/dialogs/core/PileUnitsPropGridUtils.h"

#include "app/dialogs/core/SettlementPropGridUtils.h"
#include "tests/app/dialogs/core/PaneFixture.h"

#include <gtest/gtest.h>

namespace {

using PaneTest::PaneFixture;
using Tarko::CPileUnitsPropGridUtils;
using Tarko::CPropertyItem;
using Tarko::Data::CUnit;

// Tests the pane that offers one list of units for each of five quantities. Fill builds the lists
// from the model's unit set, and a choice is stored as an index into the list's texts. An accepted
// choice goes to the model's set and to the document's display units, after which the observers
// are notified and other panes show converted values. With results the lists are read-only;
// without a model they show defaults and nothing is written.
class PileUnitsPropGridUtilsTest : public PaneFixture
{
protected:
    CUnitsPaneModifyProperties m_Pane;
};

TEST_F(PileUnitsPropGridUtilsTest, FiveListsOfTheCataloguesUnitsInTheirOrder)
{
    m_Pane.Fill();
    const Tarko::CPropertyList& list = m_Pane.GetList();
    ASSERT_EQ(list.GetGroups().size(), 1u);
    EXPECT_EQ(list.GetGroups()[0].m_sName, "Units");
    // Rows stand in the order shown, which is not the order of the ids: area, id 9, comes between
    // length, 4, and stress, 5.
    const struct
    {
        int id;
        const char* name;
        const char* text;
        const char* description;
    } expected[] = {
        {2, "Displacement", "mm", "Unit of displacement"},
        {3, "Force", "kN", "Unit of force"},
        {4, "Length", "m", "Unit of length"},
        {9, "Area", "m\xC2\xB2", "Unit of area"},
        {5, "Stress", "kPa", "Unit of stress"},
    };
    const auto items = list.GetItems();
    // An ASSERT, because the loop runs over the items and would read past the end of the expected
    // rows if there were more than five.
    ASSERT_EQ(items.size(), std::size(expected));
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(items[i]->m_nID, expected[i].id);
        EXPECT_EQ(items[i]->m_sName, expected[i].name);
        EXPECT_EQ(items[i]->m_eKind, CPropertyItem::LIST);
        EXPECT_EQ(items[i]->GetText(), expected[i].text);
        EXPECT_EQ(items[i]->m_sDescription, expected[i].description);
        EXPECT_TRUE(items[i]->m_bEditable);
        EXPECT_TRUE(items[i]->m_bShown);
    }
    // The order matters as much as the texts, because the position is what gets stored: 1 means mm
    // for length, 2 means MN for force.
    EXPECT_EQ(list.Find(CPileUnitsPropGridUtils::LENGTH)->m_Choices, (std::vector<std::string>{"m", "mm", "cm"}));
    EXPECT_EQ(list.Find(CPileUnitsPropGridUtils::FORCE)->m_Choices, (std::vector<std::string>{"N", "kN", "MN"}));
    // Any id but the other four lists' is described as the displacement.
    EXPECT_EQ(m_Pane.GetUtils()->CreatePropertyDesc(7), "Unit of displacement");
    // The two ids bound a range with gaps: 2, 3, 4, 5 and 9 are lists, while 7 above belongs to
    // none.
    EXPECT_EQ(m_Pane.GetUtils()->FirstGridFieldID(), 2);
    EXPECT_EQ(m_Pane.GetUtils()->LastGridFieldID(), 9);
}

TEST_F(PileUnitsPropGridUtilsTest, AChoiceChangesTheDocumentsOneUnitSetAndTheOtherPanesShowIt)
{
    // Set in metres before the unit changes, so that the settlement pane at the end has a known
    // level to convert.
    Model().m_AnalysisOptions.SetRigidBoundaryLevel(-5.0f);
    // A copy, not a reference: a change to the application's units would otherwise alter both
    // sides of the later comparison.
    const CUnit applicationUnits = m_App.m_Units;
    m_Pane.Fill();
    // Index 1 of m, mm, cm selects millimetres.
    Edit(m_Pane, CPileUnitsPropGridUtils::LENGTH, [](CPropertyItem& item) { item.m_iValue = 1; });
    EXPECT_EQ(Model().GetUnits().GetCurSel(Tarko::DIMENSION_LENGTH), 1);
    EXPECT_EQ(Model().GetUnits().Label(Tarko::DIMENSION_LENGTH, false, false), "mm");
    EXPECT_EQ(Model().GetUnits().GetCurSel(Tarko::DIMENSION_STRESS), CUnit().GetCurSel(Tarko::DIMENSION_STRESS))
        << "the other lists store what they show";
    // The windows show the document's display units: the same set, whatever they showed before.
    EXPECT_TRUE(m_Document.m_Units == Model().GetUnits());
    EXPECT_TRUE(m_App.m_Units == applicationUnits) << "new documents start as before";
    for (const PaneTest::CRecordingObserver* observer : {&m_View, &m_Explorer, &m_Frame})
        EXPECT_EQ(observer->m_Hints, std::vector<long>{9});
    EXPECT_TRUE(m_Document.IsModified());
    EXPECT_EQ(m_Pane.GetList().Find(CPileUnitsPropGridUtils::LENGTH)->GetText(), "mm");

    // This pane is created and filled only after the choice, so it has to take the new unit from
    // the document: -5 m times 1000 is -5000.000 mm, and the description carries the new label
    // too.
    CSettlementPaneModifyProperties settlement;
    settlement.Fill();
    const CPropertyItem& level = *settlement.GetList().Find(Tarko::CSettlementPropGridUtils::RIGID_BOUNDARY_LEVEL);
    EXPECT_EQ(level.GetText(), "-5000.000");
    EXPECT_EQ(level.m_sDescription, "Rigid boundary level [mm]");
}

TEST_F(PileUnitsPropGridUtilsTest, ReadOnlyWithResultsAndWithoutAModelNothingIsChanged)
{
    GiveResults();
    m_Pane.Fill();
    for (const CPropertyItem* item : m_Pane.GetList().GetItems())
        EXPECT_FALSE(item->m_bEditable) << item->m_sName;

    // Without a model: the catalogue's defaults, read-only; reading, writing and showing do nothing.
    Model().GetUnits().SetCurSel(Tarko::DIMENSION_FORCE, 2);
    // Copied after the change to MN, so the final comparison is with the model as it stood when
    // the pane lost it.
    const CUnit modelUnits = Model().GetUnits();
    m_bActive = false;
    m_Pane.Fill();
    const Tarko::CPropertyList& list = m_Pane.GetList();
    ASSERT_EQ(list.GetItems().size(), 5u);
    EXPECT_EQ(list.Find(CPileUnitsPropGridUtils::FORCE)->GetText(), "kN") << "the default, not the model's MN";
    for (const CPropertyItem* item : list.GetItems())
        EXPECT_FALSE(item->m_bEditable) << item->m_sName;
    // Index 0, N, is neither the model's MN nor the default kN, so a write to the model or a
    // refill of the list would both be noticed.
    m_Pane.GetList().Find(CPileUnitsPropGridUtils::FORCE)->m_iValue = 0;
    m_Pane.GetUtils()->ShowProperty(CPileUnitsPropGridUtils::AREA, false);
    m_Pane.PropertyChanged(CPileUnitsPropGridUtils::FORCE);
    // A working SetValues would replace the 0 just entered, with 1 for kN or 2 for MN.
    m_Pane.GetUtils()->SetValues();
    EXPECT_TRUE(Model().GetUnits() == modelUnits);
    EXPECT_EQ(list.Find(CPileUnitsPropGridUtils::FORCE)->m_iValue, 0) << "SetValues leaves the list";
    EXPECT_FALSE(list.Find(CPileUnitsPropGridUtils::AREA)->m_bShown) << "SetFields does nothing";
    EXPECT_TRUE(m_Frame.m_Hints.empty());
    // The results and the force unit were set directly on the model, which does not mark the
    // document, so a mark here could only come from the pane.
    EXPECT_FALSE(m_Document.IsModified());
}

} // namespace
