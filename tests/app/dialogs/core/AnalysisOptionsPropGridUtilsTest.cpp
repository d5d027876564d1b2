// The Analysis Options pane's properties: names, kinds and choices, the datum mapping, every edit writing all five.
#include "app/dialogs/core/AnalysisOptionsPropGridUtils.h"

#include "tests/app/dialogs/core/PaneFixture.h"

#include <gtest/gtest.h>

namespace {

using PaneTest::PaneFixture;
using Tarko::AnalysisOptionsPropGridUtils;
using Tarko::CPropertyItem;

// Takes the pane through a round trip: Fill copies the model's options into the grid's items, a
// test changes an item through Edit, and the pane writes the grid back to the model. Options()
// returns a reference into the model, so a test sets the starting state and reads the outcome in
// the same object. The grid shows what the last Fill put there, so options set directly on the
// model need a new Fill before the grid is checked or edited.
class AnalysisOptionsPropGridUtilsTest : public PaneFixture
{
protected:
    AnalysisOptions& Options() { return Model().m_AnalysisOptions; }
    AnalysisOptionsPaneModifyProperties m_Pane;
};

TEST_F(AnalysisOptionsPropGridUtilsTest, FiveListedPropertiesInIdOrderWithTheirDescriptions)
{
    m_Pane.Fill();
    // A new model: capacity only, calculated stresses, elevations, one stage.
    ExpectProperties(m_Pane, "Analysis Options",
                     {
                         {"Capacity Analysis", CPropertyItem::CHECK_BOX, "True", "Capacity"},
                         {"Settlement Analysis", CPropertyItem::CHECK_BOX, "False", "Settlement"},
                         {"Effective Stresses", CPropertyItem::LIST, "Calculated", "Effective Stresses"},
                         {"Datum Information", CPropertyItem::LIST, "Elevation", "Datum Information"},
                         {"Staged Analysis", CPropertyItem::LIST, "Single stage", "Staged Analysis"},
                     });
    const Tarko::CPropertyList& list = m_Pane.GetList();
    // The order of the choices matters as much as their texts, because an edit sets m_iValue, an
    // index into this list from 0: with 1 in the datum property the model gets DEPTH.
    EXPECT_EQ(list.Find(3)->m_Choices, (std::vector<std::string>{"Calculated", "User defined"}));
    EXPECT_EQ(list.Find(4)->m_Choices, (std::vector<std::string>{"Elevation", "Depth below ground level"}));
    EXPECT_EQ(list.Find(5)->m_Choices, (std::vector<std::string>{"Single stage", "Multiple stages"}));
    EXPECT_EQ(m_Pane.GetUtils()->FirstGridFieldID(), 1);
    EXPECT_EQ(m_Pane.GetUtils()->LastGridFieldID(), 5);
    // 6 is one past the last id and gets an empty text.
    EXPECT_EQ(m_Pane.GetUtils()->CreatePropertyDesc(6), "");
}

TEST_F(AnalysisOptionsPropGridUtilsTest, EveryDatumButElevationShowsDepthAndAnyEditStoresDepth)
{
    const struct
    {
        AnalysisOptions::DATUM datum;
        const char* shown;
        // What the model holds after the edit. The list has two entries for four datums, so
        // DEPTH_MUDLINE and USER_DEF cannot be told from DEPTH once they are in the grid, and come
        // back as DEPTH.
        AnalysisOptions::DATUM stored;
    } rows[] = {
        {AnalysisOptions::ELEVATION, "Elevation", AnalysisOptions::ELEVATION},
        {AnalysisOptions::DEPTH, "Depth below ground level", AnalysisOptions::DEPTH},
        {AnalysisOptions::DEPTH_MUDLINE, "Depth below ground level", AnalysisOptions::DEPTH},
        {AnalysisOptions::USER_DEF, "Depth below ground level", AnalysisOptions::DEPTH},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.datum);
        Options().SetDatum(row.datum);
        m_Pane.Fill();
        EXPECT_EQ(m_Pane.GetList().Find(AnalysisOptionsPropGridUtils::DATUM)->GetText(), row.shown);
        // An edit of another property writes the datum too.
        Edit(m_Pane, AnalysisOptionsPropGridUtils::CAPACITY, [](CPropertyItem& item) { item.m_bValue = false; });
        EXPECT_EQ(Options().GetDatum(), row.stored);
        EXPECT_FALSE(Options().GetCalcCapacity());
        // Switches capacity on again so that the next row's edit is a real change from true to
        // false; otherwise its check would pass even if the edit wrote nothing.
        Options().SetCalcCapacity(true);
    }
    // The last row left DEPTH in the model. Starting from elevation makes the edit below prove
    // that index 1 is what stores DEPTH.
    Options().SetDatum(AnalysisOptions::ELEVATION);
    m_Pane.Fill();
    Edit(m_Pane, AnalysisOptionsPropGridUtils::DATUM, [](CPropertyItem& item) { item.m_iValue = 1; });
    EXPECT_EQ(Options().GetDatum(), AnalysisOptions::DEPTH);
}

TEST_F(AnalysisOptionsPropGridUtilsTest, AnEditWritesAllFiveAndNothingElseOfTheOptions)
{
    Options().SetCalcSettlements(true);
    // This method, the element count and the boundary level have no property in the pane, so an
    // edit has to leave them alone.
    Options().SetSettlementCalcMethod(AnalysisOptions::T_Z);
    Options().SetNum_Pile_Elements(37);
    Options().SetRigidBoundaryLevel(-12.5f);
    // A copy, not a reference: it has to keep the state from before the edit to serve as the base
    // of the expected options.
    const AnalysisOptions before = Options();
    m_Pane.Fill();
    // The grid holds values the model does not: the edit of one property writes them all.
    Tarko::CPropertyList& list = m_Pane.GetList();
    // Set straight in the list, without telling the pane, so these two values reach the model only
    // when the settlement edit below writes the whole grid.
    list.Find(AnalysisOptionsPropGridUtils::EFFECTIVE_STRESS)->m_iValue = 1;
    list.Find(AnalysisOptionsPropGridUtils::STAGES)->m_iValue = 1;
    Edit(m_Pane, AnalysisOptionsPropGridUtils::SETTLEMENT, [](CPropertyItem& item) { item.m_bValue = false; });
    EXPECT_FALSE(Options().GetCalcSettlements());
    EXPECT_EQ(Options().GetEStress(), AnalysisOptions::USER_DEFINED);
    EXPECT_TRUE(Options().GetMultipleStages());
    // The settlement settings stay as they were.
    AnalysisOptions expected = before;
    expected.SetCalcSettlements(false);
    expected.SetEStress(AnalysisOptions::USER_DEFINED);
    expected.SetMultipleStages(true);
    // Comparing whole objects also catches a change in an option that the test does not name, as
    // far as the equality operator covers it.
    EXPECT_TRUE(Options() == expected);
    EXPECT_EQ(Options().GetSettlementCalcMethod(), AnalysisOptions::T_Z);
    EXPECT_EQ(Options().GetNum_Pile_Elements(), 37);

    // Both analyses off is accepted.
    Edit(m_Pane, AnalysisOptionsPropGridUtils::CAPACITY, [](CPropertyItem& item) { item.m_bValue = false; });
    EXPECT_FALSE(Options().GetCalcCapacity());
    EXPECT_FALSE(Options().GetCalcSettlements());
    // Fills from the model again, so the texts prove what was stored rather than what the edits
    // left in the grid.
    m_Pane.Fill();
    EXPECT_EQ(Texts(m_Pane.GetList()),
              (std::vector<std::string>{"False", "False", "User defined", "Elevation", "Multiple stages"}));
}

} // namespace
