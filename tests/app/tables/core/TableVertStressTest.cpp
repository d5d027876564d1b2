// The effective stress profiles table without a display: layer names, stresses in the display unit, the user-defined switch and the stage shown.
#include "app/tables/core/TableVertStress.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "tests/app/tables/core/MaterialTableFixture.h"
#include "tests/app/tables/core/ProfileTableFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the effective stress table against a small model built in memory. Each test builds a
// model, hands it to the fixture's Open, then reads cells or types into them through the table.
// Stresses are held in pascals and shown in the document's stress unit, so a typed 100 in kPa is
// expected as 100000 in the model. A typed value reaches the model when its record is saved, by
// moving to another row or by ForceSaveRec. The model's stress calculation setting decides whether
// cells open for editing, and existing results bring up a question first.
class TableVertStressTest : public PileTest::CProfileTableFixture<CTableVertStress>
{
protected:
    TableVertStressTest() { m_Document.AddObserver(IDocumentObserver::VIEW, &m_View); }
    // m_View is destroyed before the base class's document, so it has to be unregistered here or
    // the document would be left with a dangling observer.
    ~TableVertStressTest() override { m_Document.RemoveObserver(&m_View); }

    // One profile: clay, sand, then a void, the clay layer's vertical stresses 10 and 30 kPa.
    void OpenThreeLayers(AnalysisOptions::EFF_STRESS_CALC calculation, bool results = false)
    {
        PileTest::CCapacityModelBuilder builder;
        builder.Undrained("Clay", 40e3f, 80e3f)
            .Drained("Sand", 32.0f)
            .Profile("P")
            .Layer(0.0f, "Clay")
            .Layer(3.0f, "Sand")
            .VoidLayer(6.0f);
        builder.Model().m_AnalysisOptions.SetEStress(calculation);
        // Stage, profile and layer are zero-based here: this is the clay layer. Its stresses are
        // set before Open receives the builder.
        EffectiveStressProfiles& stresses = builder.Model().m_Stages[0].m_SoilProfiles[0][0].m_EffectiveStressProfile;
        stresses.SetVTopStress(10e3f);
        stresses.SetVBaseStress(30e3f);
        Open(builder, results);
    }
    // The layer index is zero-based while table records start at 1, so record 2 is read back with
    // Stresses(1).
    EffectiveStressProfiles& Stresses(int layer, int stage = 0)
    {
        return Model().m_Stages.at(stage).m_SoilProfiles.at(0)[layer].m_EffectiveStressProfile;
    }

    PileTest::CHintLog m_View;
};

TEST_F(TableVertStressTest, ShowsEachLayerByNumberAndMaterialWithItsStresses)
{
    OpenThreeLayers(AnalysisOptions::AUTOMATIC);
    EXPECT_EQ(m_Table.GetPages(), (std::vector<std::string>{"Soil Profile 1"}));
    EXPECT_EQ(m_Table.GetSetUp().m_sTitle, "Effective Stress Profiles");
    EXPECT_EQ(m_Table.GetHelpContext(), 2880);
    ASSERT_EQ(m_Table.GetHeaderRowCount(), 4);
    EXPECT_EQ(m_Table.GetCellValue(2, 1), "Layer:Material");
    EXPECT_EQ(m_Table.GetCellValue(1, 3), "Vertical effective stress");
    EXPECT_EQ(m_Table.GetCellValue(0, 4), "Horizontal effective stress");
    EXPECT_EQ(m_Table.GetCellValue(2, 4), "Top of layer");
    EXPECT_EQ(m_Table.GetCellValue(2, 5), "Base of layer");
    EXPECT_EQ(m_Table.GetCellValue(3, 2), "[kPa]");
    EXPECT_EQ(m_Table.GetPromptText(m_Table.GetField(3).m_nPromptId),
              "Enter vertical effective stress at the bottom of soil layer");

    // Rows count from 0: with four header rows, record 3 sits on row 6 and the count is 7. An
    // append row would make it 8.
    EXPECT_EQ(m_Table.GetRowCount(), Row(3) + 1) << "no append row";
    EXPECT_EQ(m_Table.GetCellValue(Row(1), 1), "Layer 1: Clay");
    EXPECT_EQ(m_Table.GetCellValue(Row(2), 1), "Layer 2: Sand");
    EXPECT_EQ(m_Table.GetCellValue(Row(3), 1), "Layer 3: Air/Void");
    EXPECT_EQ(m_Table.GetCellValue(Row(1), 2), "10.00");
    EXPECT_EQ(m_Table.GetCellValue(Row(1), 3), "30.00");

    // Automatic stresses: shown, never edited, and no row command.
    EXPECT_FALSE(m_Table.StartEditing(Row(1), 2));
    EXPECT_FALSE(m_Table.OnEditPaste("5\n"));
    EXPECT_EQ(m_Table.ContextMenu().size(), 2u) << "Copy and a greyed Paste";
}

TEST_F(TableVertStressTest, AMaterialBeyondItsListIsNamedByKindAndNumber)
{
    // The model has five undrained materials and one drained. Numbers start at 1, so U9 and D2 lie
    // past their lists, while drained 1 is the last valid number and still shows its name.
    const struct
    {
        int type;
        int number;
        const char* shown;
    } cases[] = {
        {PileGeoLayer::UNDRAINED, 9, "Layer 1: U9"},
        {PileGeoLayer::DRAINED, 2, "Layer 1: D2"},
        {PileGeoLayer::DRAINED, 1, "Layer 1: Sand"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.shown);
        PileTest::CCapacityModelBuilder builder;
        for (const char* name : {"C1", "C2", "C3", "C4", "C5"})
            builder.Undrained(name, 40e3f, 80e3f);
        builder.Drained("Sand", 32.0f).Profile("P").Layer(0.0f, "C1");
        // Type and number are overwritten after the layer was built by name, which is how a
        // reference past the end of a list gets in.
        builder.Model().m_Stages[0].m_SoilProfiles[0][0].SetMaterialType(row.type);
        builder.Model().m_Stages[0].m_SoilProfiles[0][0].SetMaterial(row.number);
        Open(builder);
        EXPECT_EQ(m_Table.GetCellValue(Row(1), 1), row.shown);
    }
}

TEST_F(TableVertStressTest, UserDefinedStressesAreStoredInPascalsAndMarkModifiedWithoutAHint)
{
    OpenThreeLayers(AnalysisOptions::USER_DEFINED);
    ASSERT_TRUE(Type(2, 2, "100"));
    ASSERT_TRUE(Type(2, 5, "-2.5"));
    // Leaving row 2 saves the record; until then both figures are only in the table's cells.
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(1), 2));
    EXPECT_EQ(Stresses(1).GetVTopStress(), 100000.0f);
    EXPECT_EQ(Stresses(1).GetHBaseStress(), -2500.0f);
    EXPECT_EQ(Stresses(0).GetVBaseStress(), 30e3f) << "the other layers untouched";
    EXPECT_TRUE(m_Document.IsModified());
    EXPECT_TRUE(m_View.m_Hints.empty());

    EXPECT_FALSE(Type(1, 2, "2e10")) << "beyond 1e10";
    EXPECT_FALSE(m_Table.StartEditing(Row(1), 1)) << "the layer's name is read-only";

    // Another stress unit: Pa shows the stored value.
    ASSERT_TRUE(m_Document.m_Units.SetCurSel(Tarko::DIMENSION_STRESS, 0));
    // The unit was changed directly on the document, so the hint is what makes the table reload
    // its cells and unit header.
    UpdateAllViewsAndPanes(&m_Document, nullptr, HINT_UNITS);
    EXPECT_EQ(m_Table.GetCellValue(Row(2), 2), "100000.00");
    EXPECT_EQ(m_Table.GetCellValue(3, 2), "[Pa]");
}

TEST_F(TableVertStressTest, WithResultsAnEditAsksFirst)
{
    OpenThreeLayers(AnalysisOptions::USER_DEFINED, true);
    // No answer has been scripted yet, and the prompt then acts as Cancel: the editor stays shut
    // and the results survive.
    EXPECT_FALSE(m_Table.StartEditing(Row(1), 2)) << "Cancel";
    ASSERT_EQ(m_Prompt.Recorder().Questions().size(), 1u);
    EXPECT_TRUE(Model().HasResults());

    // A paste asks on its save.
    EXPECT_TRUE(m_Table.OnEditPaste("55\n"));
    EXPECT_EQ(m_Prompt.Recorder().Questions().size(), 2u);
    EXPECT_EQ(Stresses(0).GetVTopStress(), 10e3f);
    EXPECT_EQ(m_Table.GetCellValue(Row(1), 2), "10.00");

    m_Prompt.Recorder().Answer(true);
    // Once agreed to, the results are dropped as the editor opens, before a value is typed.
    EXPECT_TRUE(m_Table.StartEditing(Row(1), 2));
    EXPECT_FALSE(Model().HasResults());
}

TEST_F(TableVertStressTest, TheNextStageShowsItsOwnProfilesAndTakesTheSaves)
{
    OpenThreeLayers(AnalysisOptions::USER_DEFINED);
    Model().m_Stages.push_back(Model().m_Stages[0]);
    // The second stage gets an extra profile, so the page count alone shows which stage the table
    // reads.
    Model().m_Stages[1].m_SoilProfiles.push_back(Model().m_Stages[1].m_SoilProfiles[0]);
    Model().m_Stages[1].m_SoilProfiles[1].SetName("Renamed");
    Model().m_iCurrentStage = 1;
    UpdateAllViewsAndPanes(&m_Document, nullptr, HINT_NEXT_STAGE);
    EXPECT_EQ(m_Table.GetPages(), (std::vector<std::string>{"Soil Profile 1", "Soil Profile 2"}))
        << "numbers, not names";
    ASSERT_TRUE(Type(1, 4, "7"));
    ASSERT_TRUE(m_Table.ForceSaveRec());
    EXPECT_EQ(Stresses(0, 1).GetHTopStress(), 7000.0f);
    // Stage 0 was the source of the copy; its unchanged zero shows that the save went to the
    // current stage only.
    EXPECT_EQ(Stresses(0, 0).GetHTopStress(), 0.0f);
}

} // namespace
