// The undrained materials table without a display: its method lists, the cells each method opens, the model's units, commands and references.
#include "app/tables/core/TableUnDrainedMaterial.h"

#include "app/automation/core/AutomationHeadlessHost.h"
#include "app/automation/core/AutomationObject.h"
#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileAppState.h"
#include "app/document/UsageLog.h"
#include "tests/app/tables/core/MaterialTableFixture.h"
#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace {

using U = PileUndrainedMaterial;

// The table with its record check reachable, to run it on its own.
class CCheckedUnDrainedTable : public CTableUnDrainedMaterial
{
public:
    using CTableUnDrainedMaterial::CTableUnDrainedMaterial;
    using CTableUnDrainedMaterial::ValidateRecord;
};

class TableUnDrainedMaterialTest : public PileTest::CMaterialTableFixture<CCheckedUnDrainedTable>
{
protected:
    // Undrained "Clay 1" and "Clay 2", drained "Sand"; one profile with layers on Clay 1, Clay 2
    // and Sand; the code-based method (EC7: two material-factor sets).
    void LoadClays(AnalysisOptions::DESIGN_CODE code = AnalysisOptions::EC7)
    {
        PileTest::CCapacityModelBuilder builder;
        builder.CodeBased(code)
            .Undrained("Clay 1", 40e3f, 80e3f)
            .Undrained("Clay 2", 60e3f, 90e3f)
            .Drained("Sand", 32.0f)
            .Profile("BH")
            .Layer(0.0f, "Clay 1")
            .Layer(2.0f, "Clay 2")
            .Layer(4.0f, "Sand");
        Load(builder);
        Model().SetUnits(m_Document.m_Units);
    }
    // Display flags of fields of record 1.
    std::vector<int> Flags(const std::vector<int>& fields)
    {
        std::vector<int> flags;
        for (int field : fields)
            flags.push_back(T().DisplayFlag(1, field));
        return flags;
    }
};

TEST_F(TableUnDrainedMaterialTest, IS2911IsASkinFrictionMethodOnlyUnderIS2911)
{
    LoadClays(AnalysisOptions::IS2911);
    ASSERT_TRUE(Model().IsIS2911Active());
    OpenTable();
    EXPECT_EQ(T().GetField(6).m_Options,
              (std::vector<std::string>{"Alpha Specified", "API 1", "API 2", "qs Specified", "IS2911"}));

    // EC7: four texts. A material stored with method 5 shows empty, acts as an API method and
    // keeps its method when another field is saved.
    LoadClays();
    Model().m_UndrainedMaterials[0].SetSFCompMethod(U::IS_2911);
    OpenTable();
    EXPECT_EQ(T().GetField(6).m_Options.size(), 4u);
    EXPECT_EQ(T().GetCellValue(Row(1), 6), "");
    EXPECT_EQ(Flags({7, 8, 9, 10}), (std::vector<int>{0, 0, 0, 3}));
    ASSERT_TRUE(Type(1, 1, "Clay A"));
    Leave(2);
    EXPECT_EQ(Model().m_UndrainedMaterials[0].Name(), "Clay A");
    EXPECT_EQ(Model().m_UndrainedMaterials[0].GetSFCompMethod(), U::IS_2911);
}

// Display flags after one edit, n = 2: fields by the layout (Nc 16, Nc factors 17-18, qb 19-20,
// limit specified 21, limit value 22, qb factors 23-24).
TEST_F(TableUnDrainedMaterialTest, TheMethodsOpenAndCloseTheirCells)
{
    struct Case
    {
        const char* note;
        std::function<void(U&)> setUp;
        int field;
        const char* typed;
        std::vector<std::pair<int, int>> flags; // field, display flag
    };
    const Case cases[] = {
        {"Alpha Specified",
         [](U& m) { m.SetSFCompMethod(U::API1); },
         6,
         "Alpha Specified",
         {{7, 3}, {8, 0}, {9, 0}, {10, 3}, {12, 0}, {13, 0}}},
        {"qs Specified", [](U&) {}, 6, "qs Specified", {{7, 0}, {10, 0}, {11, 0}, {8, 3}, {9, 3}, {12, 2}, {13, 3}}},
        {"API 1", [](U&) {}, 6, "API 1", {{7, 0}, {8, 0}, {9, 0}, {10, 3}}},
        {"Nc Specified",
         [](U& m) { m.SetEBCompMethod(U::CALC_NC); },
         15,
         "Nc Specified",
         {{16, 3}, {19, 0}, {20, 0}, {21, 3}, {17, 2}, {18, 3}, {23, 0}}},
        {"Calculated", [](U&) {}, 15, "Calculated", {{16, 0}, {19, 0}, {20, 0}, {17, 2}, {18, 3}, {23, 0}, {24, 0}}},
        {"qb Specified",
         [](U& m) { m.SetLEBTotalSpec(1); },
         15,
         "qb Specified",
         {{16, 0}, {19, 3}, {20, 3}, {21, 0}, {22, 3}, {17, 0}, {18, 0}, {23, 2}, {24, 3}}},
        {"limit type None", [](U& m) { m.SetLSFTotalType(U::PEAK); }, 10, "None", {{11, 0}}},
        {"limit specified", [](U&) {}, 21, "Peak", {{22, 3}}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.note);
        LoadClays();
        row.setUp(Model().m_UndrainedMaterials[0]);
        OpenTable();
        ASSERT_TRUE(Type(1, row.field, row.typed));
        for (const auto& [field, flag] : row.flags)
            EXPECT_EQ(T().DisplayFlag(1, field), flag) << "field " << field;
        EXPECT_EQ(Flags({4, 5}), (std::vector<int>{3, 3})) << "cu is always editable";
    }
}

TEST_F(TableUnDrainedMaterialTest, CalculatedEndBearingKeepsItsNcFactors)
{
    LoadClays();
    U& clay = Model().m_UndrainedMaterials[0];
    clay.SetEBCompMethod(U::CALC_NC);
    clay.SetLEBTotalSpec(1);
    clay.SetNcFactor(1, 1.7f);
    clay.SetQbFactor(1, 1.3f);
    OpenTable();
    // Loaded: the limit box and the Nc factors show the material's values and are open.
    EXPECT_EQ(T().GetCellValue(Row(1), 21), "Peak");
    EXPECT_EQ(T().GetCellValue(Row(1), 18), "1.70");
    EXPECT_EQ(Flags({16, 17, 18, 19, 20, 21, 22, 23, 24}), (std::vector<int>{0, 2, 3, 0, 0, 3, 3, 0, 0}));

    ASSERT_TRUE(Type(1, 18, "1.9"));
    Leave(2);
    EXPECT_FLOAT_EQ(clay.GetNcFactor(1), 1.9f);
    EXPECT_FLOAT_EQ(clay.GetQbFactor(1), 1.3f) << "qb factors are kept unless qb is specified";
    EXPECT_EQ(m_HintLog.m_Hints, std::vector<long>{HINT_UNDRAINED_MATERIALS});
}

TEST_F(TableUnDrainedMaterialTest, TheRecordCheckLeavesTheFlagsOfAWholeRowAndKeepsWhatWasTyped)
{
    LoadClays();
    Model().m_UndrainedMaterials[0].SetLSFTotalType(U::PEAK);
    Model().m_UndrainedMaterials[1].SetLSFTotalType(U::PEAK);
    Model().m_UndrainedMaterials[1].SetSFCompMethod(U::DIRECT_QS);
    Model().m_UndrainedMaterials[1].SetEBCompMethod(U::CALC_NC);
    OpenTable();
    std::vector<int> fields(static_cast<std::size_t>(T().GetColCount()));
    std::iota(fields.begin(), fields.end(), 1);
    std::vector<int> wholeRow;
    for (int field : fields)
        wholeRow.push_back(T().DisplayFlag(2, field));

    ASSERT_TRUE(Type(1, 6, "qs Specified"));
    ASSERT_TRUE(Type(1, 8, "55"));
    ASSERT_TRUE(Type(1, 15, "Calculated"));
    EXPECT_EQ(T().ValidateRecord(1), 1);
    EXPECT_EQ(Flags(fields), wholeRow);
    EXPECT_EQ(T().GetCellValue(Row(1), 8), "55.00");
    EXPECT_EQ(T().GetCellValue(Row(1), 15), "Calculated");
}

TEST_F(TableUnDrainedMaterialTest, TheTableShowsTheDocumentsUnitsAndFollowsTheirChange)
{
    LoadClays();
    Tarko::Data::CUnit modelUnits;
    ASSERT_TRUE(modelUnits.SetCurSel(Tarko::DIMENSION_STRESS, 1)); // kPa
    Model().SetUnits(modelUnits);
    m_Document.TakeModelUnits(); // as opening the model does
    OpenTable();
    EXPECT_EQ(T().GetCellValue(4, 4), "[kPa]");
    EXPECT_EQ(T().GetCellValue(Row(1), 4), "40.00");
    ASSERT_TRUE(Type(1, 4, "50"));
    Leave(2);
    EXPECT_FLOAT_EQ(Model().m_UndrainedMaterials[0].GetCuTop(), 50000.0f);

    // MPa chosen, as the Units pane does.
    ASSERT_TRUE(Model().GetUnits().SetCurSel(Tarko::DIMENSION_STRESS, 2));
    m_Document.TakeModelUnits();
    UpdateAllViewsAndPanes(&m_Document, nullptr, HINT_UNITS);
    EXPECT_EQ(T().GetCellValue(4, 4), "[MPa]");
    EXPECT_EQ(T().GetCellValue(Row(1), 4), "0.05");
    ASSERT_TRUE(Type(1, 4, "0.06"));
    Leave(2);
    EXPECT_FLOAT_EQ(Model().m_UndrainedMaterials[0].GetCuTop(), 60000.0f);
}

// A figure typed in kPa into the float column of cu is the float the automation keeps when given
// the same figure in Pa, its decimal point moved: 12.3456 kPa is 12345.599609375 Pa (not
// 12345.6005859375, the float of 12.3456 read back in Pa), and the editor opens on "12.3456". The
// same for two thousand random four-decimal figures, each set through the automation's setter on
// a model of its own and read back.
TEST_F(TableUnDrainedMaterialTest, ACuTypedInKPaIsTheFloatTheAutomationKeepsForTheSameFigure)
{
    LoadClays();
    OpenTable();
    ASSERT_EQ(T().GetCellValue(4, T().CU_TOP), "[kPa]");
    ASSERT_TRUE(Type(1, T().CU_TOP, "12.3456"));
    Leave(2);
    EXPECT_EQ(Model().m_UndrainedMaterials[0].GetCuTop(), 12345.599609375f);
    EXPECT_EQ(T().EditText(Row(1), T().CU_TOP), "12.3456");
    EXPECT_EQ(T().GetCellValue(Row(1), T().CU_TOP), "12.35");

    KelmTest::CKelmTestEnvironment environment;
    CPileAppState state;
    state.m_bAutomationServer = true;
    CLocalUsageLog usage;
    CHeadlessAutomationHost host{state, usage};
    CPileAutomation automation{host};
    ASSERT_EQ(automation.New("model"), 0);
    ASSERT_EQ(automation.AddUndrainedMaterial("Clay"), 0) << automation.LastError();

    std::mt19937 random(197);
    std::uniform_int_distribution<int> tenThousandths(0, 99999999); // up to 9999.9999 kPa
    int different = 0;
    for (int i = 0; i < 2000; ++i) {
        const int figure = tenThousandths(random);
        char kPa[32];
        char Pa[32];
        std::snprintf(kPa, sizeof kPa, "%d.%04d", figure / 10000, figure % 10000);
        std::snprintf(Pa, sizeof Pa, "%d.%d", figure / 10, figure % 10);
        ASSERT_TRUE(Type(1, T().CU_TOP, kPa)) << kPa;
        Leave(2);
        ASSERT_EQ(automation.SetCuTop(1, std::strtod(Pa, nullptr)), 0) << automation.LastError();
        double kept = 0.0;
        ASSERT_EQ(automation.GetCuTop(1, kept), 0);
        different += static_cast<double>(Model().m_UndrainedMaterials[0].GetCuTop()) != kept;
        // The editor opens on figures that give the same float back, none more than were typed
        // (a float holds fewer figures than 9999.9999 has).
        const std::string opened = T().EditText(Row(1), T().CU_TOP);
        std::string shifted = opened + "e3";
        EXPECT_EQ(static_cast<float>(std::strtod(shifted.c_str(), nullptr)), Model().m_UndrainedMaterials[0].GetCuTop())
            << opened;
        std::string typed = kPa; // without its trailing zeros
        typed.erase(typed.find_last_not_of('0') + 1);
        if (typed.back() == '.')
            typed.pop_back();
        EXPECT_LE(opened.size(), typed.size()) << opened << " for " << kPa;
    }
    EXPECT_EQ(different, 0);
}

// The undrained table takes no first-set factor from the clipboard either: an Nc factor M1 of 1.5
// pasted leaves the material's 1, the M2 of 1.4 taken, appended or inserted.
TEST_F(TableUnDrainedMaterialTest, APastedMaterialTakesNoFirstSetFactorOtherThanOne)
{
    LoadClays();
    Model().m_UndrainedMaterials[0].SetEBCompMethod(U::USER_SPEC_NC);
    OpenTable();
    ASSERT_EQ(T().DisplayFlag(1, T().FirstNcFactor()), Tarko::CTableView::READ_ONLY);
    ASSERT_TRUE(T().SetCurrentCell(Row(1), 1));
    std::vector<std::vector<std::string>> lines = Tarko::CTableRecords::Lines(T().CopyText());
    lines.at(2).at(static_cast<std::size_t>(T().FirstNcFactor() - 1)) = "1.5";
    lines.at(2).at(static_cast<std::size_t>(T().FirstNcFactor())) = "1.4";
    std::string edited;
    for (const std::vector<std::string>& line : lines) {
        for (std::size_t i = 0; i < line.size(); ++i)
            edited.append(i == 0 ? "" : "\t").append(line[i]);
        edited += '\n';
    }
    for (const int rec : {3, 1}) { // on the append row, and inserted before the first material
        SCOPED_TRACE(rec);
        ASSERT_TRUE(T().SetCurrentCell(Row(rec), 1));
        ASSERT_TRUE(T().OnEditPaste(edited));
        const U& pasted = Model().m_UndrainedMaterials.at(static_cast<std::size_t>(rec - 1));
        EXPECT_EQ(pasted.Name(), "Clay 1");
        EXPECT_EQ(pasted.GetNcFactor(0), 1.0f);
        EXPECT_EQ(pasted.GetNcFactor(1), 1.4f);
    }
    EXPECT_EQ(Model().m_UndrainedMaterials.size(), 4u);
}

TEST_F(TableUnDrainedMaterialTest, ADeleteMovesTheUndrainedReferencesOnly)
{
    using Layer = PileGeoLayer;
    LoadClays();
    OpenTable();
    T().SelectRows(Row(1), Row(1));
    ASSERT_TRUE(T().OnEditDelete());
    ASSERT_EQ(Model().m_UndrainedMaterials.size(), 1u);
    EXPECT_EQ(Model().m_UndrainedMaterials[0].Name(), "Clay 2");
    EXPECT_EQ(LayerReferences(),
              (std::vector<std::pair<int, int>>{{Layer::AIR_VOID, 0}, {Layer::UNDRAINED, 1}, {Layer::DRAINED, 1}}));
    EXPECT_EQ(m_HintLog.m_Hints, std::vector<long>{HINT_UNDRAINED_MATERIALS});
    EXPECT_TRUE(m_Document.IsModified());

    // An insert moves them up; new materials have n factors.
    ASSERT_TRUE(T().SetCurrentCell(Row(1), 1));
    ASSERT_TRUE(T().OnEditInsert());
    EXPECT_EQ(LayerReferences(),
              (std::vector<std::pair<int, int>>{{Layer::AIR_VOID, 0}, {Layer::UNDRAINED, 2}, {Layer::DRAINED, 1}}));
    EXPECT_EQ(Model().m_UndrainedMaterials[0].GetNcFactorArraySize(), 2);

    // The refusals are the drained table's.
    T().SelectRows(Row(1), Row(3));
    EXPECT_FALSE(T().DeleteRecords());
    EXPECT_EQ(Boxes().back().m_sText, "The append record cannot be deleted.");
    EXPECT_EQ(Model().m_UndrainedMaterials.size(), 2u);
}

TEST_F(TableUnDrainedMaterialTest, CapacityDataHintsRegenerateTheTableAndNqPhiHintsDoNot)
{
    LoadClays();
    OpenTable();
    Model().m_UndrainedMaterials[0].SetName("Renamed");
    UpdateAllViewsAndPanes(&m_Document, nullptr, HINT_NQ_PHI_CURVES);
    EXPECT_EQ(T().GetCellValue(Row(1), 1), "Clay 1");
    UpdateAllViewsAndPanes(&m_Document, nullptr, HINT_CAPACITY_DATA);
    EXPECT_EQ(T().GetCellValue(Row(1), 1), "Renamed");
}

} // namespace
