// The drained materials table without a display: its columns by factor sets, the cells each method opens, units, commands and material references.
#include "app/tables/core/TableDrainedMaterial.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/tables/core/NonlinearCoordinateTable.h"
#include "app/tables/core/NonlinearFrame.h"
#include "app/tables/core/NonlinearView.h"
#include "tests/app/tables/core/MaterialTableFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using M = PileDrainedMaterial;
using Tarko::CTableView;
using Fixture = PileTest::CMaterialTableFixture<CTableDrainedMaterial>;

class TableDrainedMaterialTest : public Fixture
{
protected:
    // Three drained materials "A", "B", "C" and one profile of a layer on each, under the
    // code-based EC7 method (two material-factor sets).
    void LoadThree(bool results = false)
    {
        PileTest::CCapacityModelBuilder builder;
        builder.CodeBased(AnalysisOptions::EC7)
            .Drained("A", 30.0f)
            .Drained("B", 32.0f)
            .Drained("C", 34.0f)
            .Profile("BH")
            .Layer(0.0f, "A")
            .Layer(2.0f, "B")
            .Layer(4.0f, "C");
        Load(builder, results);
    }
};

TEST_F(TableDrainedMaterialTest, FactorGroupsFollowTheNumberOfFactorSets)
{
    // Working load: one set. Fields by the layout: qs factor 12, t-z 13, end bearing 14, Nq
    // factor 20, qb factor 26, Ko 29.
    PileTest::CCapacityModelBuilder oneSet;
    oneSet.Drained("A", 30.0f);
    Load(oneSet);
    ASSERT_EQ(Model().GetNumMaterialFactorSets(), 1);
    OpenTable();
    EXPECT_EQ(T().GetColCount(), 29);
    for (int field : {12, 20, 26}) {
        SCOPED_TRACE(field);
        EXPECT_EQ(T().GetCellValue(3, field), "M1");
        EXPECT_EQ(T().GetField(field).m_nWidth, 16);
        EXPECT_EQ(T().GetField(field).m_nFlag, 2);
    }
    EXPECT_EQ(T().GetCellValue(0, 14), "End bearing data");
    EXPECT_EQ(T().GetCellValue(2, 13), "t-z curve");

    // EC7: two sets. qs factors 12-13, end bearing 15, Nq factors 21-22, qb factors 28-29, Ko 30.
    LoadThree();
    ASSERT_EQ(Model().GetNumMaterialFactorSets(), 2);
    OpenTable();
    EXPECT_EQ(T().GetColCount(), 32);
    const struct
    {
        int field;
        const char* header;
        int width;
        int flag;
    } columns[] = {{12, "M1", 9, 2}, {13, "M2", 9, 3}, {21, "M1", 8, 2},
                   {22, "M2", 8, 3}, {28, "M1", 8, 2}, {29, "M2", 8, 3}};
    for (const auto& column : columns) {
        SCOPED_TRACE(column.field);
        EXPECT_EQ(T().GetCellValue(3, column.field), column.header);
        EXPECT_EQ(T().GetField(column.field).m_nWidth, column.width);
        EXPECT_EQ(T().GetField(column.field).m_nFlag, column.flag);
    }
    EXPECT_EQ(T().GetCellValue(0, 15), "End bearing data");
    EXPECT_EQ(T().GetCellValue(0, 14), "Skin friction data");
    EXPECT_EQ(T().GetCellValue(1, 21), "Nq material factors");
    m_Document.m_Units.SetCurSel(Tarko::DIMENSION_STRESS, 0);      // Pa
    m_Document.m_Units.SetCurSel(Tarko::DIMENSION_UNIT_WEIGHT, 0); // N/m3
    OpenTable();
    EXPECT_EQ(T().GetCellValue(4, 8), "[Pa]");
    EXPECT_EQ(T().GetCellValue(4, 2), "[N/m³]");
    EXPECT_EQ(T().GetCellValue(4, 6), "[deg]");
}

TEST_F(TableDrainedMaterialTest, ColumnsShowByFactorSetsSettlementMethodAndPage)
{
    LoadThree();
    // The factor and curve columns for n sets, by the layout.
    const auto factorColumns = [](int n) {
        std::vector<int> fields;
        for (int set = 0; set < n; ++set)
            fields.insert(fields.end(), {12 + set, n + 19 + set, 2 * n + 24 + set});
        return fields;
    };
    const auto curveColumns = [](int n) { return std::vector<int>{n + 12, 3 * n + 24}; };
    struct Case
    {
        const char* note;
        std::function<void(CPileData&)> setUp;
        bool factorsShown;
        bool curvesShown;
    };
    const Case cases[] = {
        {"EC7, no settlement", [](CPileData&) {}, true, false},
        {"settlement by the elastic continuum",
         [](CPileData& m) {
             m.m_AnalysisOptions.SetCalcSettlements(true);
             m.m_AnalysisOptions.SetSettlementCalcMethod(AnalysisOptions::ELASTIC_PLASTIC);
         },
         true, false},
        {"settlement by t-z",
         [](CPileData& m) {
             m.m_AnalysisOptions.SetCalcSettlements(true);
             m.m_AnalysisOptions.SetSettlementCalcMethod(AnalysisOptions::T_Z);
         },
         true, true},
        {"working load (settlement by t-z kept)",
         [](CPileData& m) { m.m_AnalysisOptions.SetDesignOp(AnalysisOptions::WORKING_LOAD); }, false, true},
    };
    // Each case adds to the one before.
    for (const Case& row : cases) {
        SCOPED_TRACE(row.note);
        row.setUp(Model());
        OpenTable();
        const int n = Model().GetNumMaterialFactorSets();
        for (int field : factorColumns(n))
            EXPECT_EQ(T().IsColHidden(field), !row.factorsShown) << field;
        for (int field : curveColumns(n))
            EXPECT_EQ(T().IsColHidden(field), !row.curvesShown) << field;
    }

    // Pages: General holds name, unit weight and soil-strength factor; Bearing the end-bearing fields.
    ASSERT_EQ(T().GetPages(), (std::vector<std::string>{"All", "General", "Friction", "Bearing"}));
    ASSERT_TRUE(T().SelectPage(1));
    EXPECT_FALSE(T().IsColHidden(1));
    EXPECT_FALSE(T().IsColHidden(3));
    EXPECT_TRUE(T().IsColHidden(4));
    ASSERT_TRUE(T().SelectPage(3));
    EXPECT_TRUE(T().IsColHidden(2));
    EXPECT_TRUE(T().IsColHidden(13));
    EXPECT_FALSE(T().IsColHidden(15));
    EXPECT_FALSE(T().IsColHidden(31));
}

// Display flags after one edit (and optionally a save), n = 2: fields by the layout.
TEST_F(TableDrainedMaterialTest, TheMethodsOpenAndCloseTheirCells)
{
    struct Case
    {
        const char* note;
        std::function<void(CPileData&)> setUp;
        std::vector<std::pair<int, std::string>> typed;
        bool saved;
        std::vector<std::pair<int, int>> flags; // field, display flag
    };
    const auto material = [](std::function<void(M&)> change) {
        return [change](CPileData& model) { change(model.m_DrainedMaterials.at(0)); };
    };
    const Case cases[] = {
        // A method chosen from its list is stored at once: the cells are those of the stored row.
        {"qs specified closes the limit type; a Peak limit keeps its value open",
         material([](M& m) { m.SetLSFEffType(M::PEAK); }),
         {{4, "qs specified"}},
         false,
         {{5, 0}, {6, 0}, {7, 0}, {10, 0}, {11, 3}, {8, 3}, {9, 3}, {12, 2}, {13, 3}}},
        {"saved with a Peak limit, the limit value opens again",
         material([](M& m) { m.SetLSFEffType(M::PEAK); }),
         {{4, "qs specified"}},
         true,
         {{10, 0}, {11, 3}, {8, 3}}},
        {"Beta opens beta and the limit type",
         material([](M& m) { m.SetSFCompMethod(M::DIRECT_QS); }),
         {{4, "Beta"}},
         false,
         {{5, 3}, {6, 0}, {7, 0}, {8, 0}, {10, 3}, {12, 0}, {13, 0}}},
        {"a limit type None closes the limit value",
         material([](M& m) { m.SetLSFEffType(M::PEAK); }),
         {{10, "None"}},
         false,
         {{11, 0}}},
        {"Berezantzev with a user Nq-phi curve closes phi D",
         material([](M& m) { m.SetEBCompMethod(M::BEREZANTZEV); }),
         {{27, "User Nq-phi"}},
         false,
         {{18, 0}}},
        {"and with the Bk curve opens it",
         material([](M& m) {
             m.SetEBCompMethod(M::BEREZANTZEV);
             m.SetNonLinear(3);
         }),
         {{27, "Berezantzev - Only Bk Curve"}},
         false,
         {{18, 3}}},
        {"IS2911 (under IS 2911: one factor set) closes phi D and the Nq-phi curve",
         [](CPileData& model) {
             model.m_AnalysisOptions.SetDesCode(AnalysisOptions::IS2911);
             model.m_DrainedMaterials[0].SetEBCompMethod(M::BEREZANTZEV);
         },
         {{14, "IS2911"}},
         false,
         {{15, 0}, {16, 3}, {17, 0}, {25, 0}, {23, 3}}},
        {"qb specified",
         material([](M& m) { m.SetLEBEffSpec(1); }),
         {{15, "qb specified"}},
         false,
         {{16, 0}, {23, 3}, {24, 3}, {25, 0}, {26, 3}, {27, 0}, {28, 2}, {29, 3}, {21, 0}, {22, 0}}},
        {"qb specified saved with the limit box set opens the limit value",
         material([](M& m) { m.SetLEBEffSpec(1); }),
         {{15, "qb specified"}},
         true,
         {{25, 0}, {26, 3}, {28, 2}, {29, 3}}},
        {"Bolton",
         material([](M&) {}),
         {{15, "Bolton"}},
         false,
         {{16, 0}, {17, 0}, {18, 3}, {19, 3}, {20, 3}, {21, 0}, {25, 3}, {27, 3}}},
        {"Vesic's opens Ed and Ko",
         material([](M&) {}),
         {{15, "Vesic's"}},
         false,
         {{16, 3}, {17, 3}, {18, 0}, {27, 0}, {31, 3}, {32, 3}}},
        {"Earth pressure under user-defined effective stresses",
         [](CPileData& model) { model.m_AnalysisOptions.SetEStress(AnalysisOptions::USER_DEFINED); },
         {{4, "Earth pressure"}},
         false,
         {{2, 0}, {5, 0}, {6, 3}, {7, 0}, {10, 3}}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.note);
        LoadThree();
        Model().m_NqPhiCurves.emplace_back("User Nq-phi");
        row.setUp(Model());
        OpenTable();
        for (const auto& [field, text] : row.typed)
            ASSERT_TRUE(Type(1, field, text)) << field;
        if (row.saved)
            Leave(2);
        for (const auto& [field, flag] : row.flags)
            EXPECT_EQ(T().DisplayFlag(1, field), flag) << "field " << field;
    }
}

// The IS 2911 end-bearing method is taken only under the code-based method with IS 2911, whose
// opening alone keeps it: under any other method or code the choice is refused saying why, and the
// material keeps its method.
TEST_F(TableDrainedMaterialTest, IS2911EndBearingIsTakenOnlyUnderIS2911)
{
    const struct
    {
        const char* note;
        std::function<void(PileTest::CCapacityModelBuilder&)> method;
        bool taken;
    } cases[] = {
        {"working load", [](PileTest::CCapacityModelBuilder& b) { b.WorkingLoad(); }, false},
        {"design resistance", [](PileTest::CCapacityModelBuilder& b) { b.DesignResistance(); }, false},
        {"code based, EC7", [](PileTest::CCapacityModelBuilder& b) { b.CodeBased(AnalysisOptions::EC7); }, false},
        {"code based, IS 2911", [](PileTest::CCapacityModelBuilder& b) { b.CodeBased(AnalysisOptions::IS2911); }, true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.note);
        PileTest::CCapacityModelBuilder builder;
        row.method(builder);
        builder.Drained("A", 30.0f).Profile("BH").Layer(0.0f, "A");
        Load(builder);
        Model().m_DrainedMaterials[0].SetEBCompMethod(M::BOLTON);
        OpenTable();
        const int field = T().EndBearingMethod();
        const std::size_t boxes = Boxes().size();
        EXPECT_EQ(Type(1, field, "IS2911"), row.taken);
        Leave(2);
        EXPECT_EQ(Model().m_DrainedMaterials[0].GetEBCompMethod(), row.taken ? M::IS_2911 : M::BOLTON);
        if (!row.taken) {
            ASSERT_EQ(Boxes().size(), boxes + 1);
            EXPECT_NE(LastBox().find("The IS2911 end bearing method applies only under the code based calculation "
                                     "method with the IS 2911 design code"),
                      std::string::npos)
                << LastBox();
        }
    }
}

TEST_F(TableDrainedMaterialTest, ValuesAreStoredInModelUnits)
{
    LoadThree();
    m_Document.m_Units.SetCurSel(Tarko::DIMENSION_STRESS, 1);      // kPa
    m_Document.m_Units.SetCurSel(Tarko::DIMENSION_UNIT_WEIGHT, 1); // kN/m3
    Model().m_DrainedMaterials[0].SetEBCompMethod(M::USER_SPEC_NQ);
    OpenTable();
    EXPECT_EQ(T().GetCellValue(4, 11), "[kPa]");
    ASSERT_TRUE(Type(1, 4, "qs specified"));
    ASSERT_TRUE(Type(1, 8, "100"));
    ASSERT_TRUE(Type(1, 2, "20"));
    ASSERT_TRUE(Type(1, 22, "2.5")); // Nq factor M2, open under Nq specified
    ASSERT_TRUE(Type(1, 15, "Berezantzev"));
    Leave(2);

    const M& stored = Model().m_DrainedMaterials[0];
    EXPECT_FLOAT_EQ(stored.GetUserSpec_qs_Top(), 100000.0f);
    EXPECT_FLOAT_EQ(stored.GetUnitWeight(), 20000.0f);
    EXPECT_EQ(stored.GetSFCompMethod(), M::DIRECT_QS);
    EXPECT_EQ(stored.GetEBCompMethod(), M::BEREZANTZEV);
    EXPECT_FLOAT_EQ(stored.GetMaterialFactorNq(1), 1.0f) << "Nq factors are kept unless Nq is specified";
    EXPECT_EQ(T().GetCellValue(Row(1), 8), "100.00");
    EXPECT_EQ(T().GetCellValue(Row(1), 2), "20.00");
    // Each method chosen from its list was stored at once, with the values typed before it.
    EXPECT_EQ(m_HintLog.m_Hints, (std::vector<long>{HINT_DRAINED_MATERIALS, HINT_DRAINED_MATERIALS}));
    EXPECT_TRUE(m_Document.IsModified());

    // The limit type is stored one below its list position; qs factors only under qs specified.
    ASSERT_TRUE(Type(2, 10, "Average"));
    ASSERT_TRUE(Type(2, 4, "qs specified"));
    ASSERT_TRUE(Type(2, 13, "1.5"));
    Leave(3);
    EXPECT_EQ(Model().m_DrainedMaterials[1].GetLSFEffType(), M::AVERAGE);
    EXPECT_FLOAT_EQ(Model().m_DrainedMaterials[1].GetQsFactor(1), 1.5f);
}

// A unit weight of 0 and a material factor below 1 (a factor divides the parameter it factors)
// are refused, and each refusal names its column and unit; before, "Enter a value from 1e-10 to
// 1e+10." named neither, and a factor of 0 divided by zero.
TEST_F(TableDrainedMaterialTest, AUnitWeightOfZeroAndAFactorBelowOneAreRefusedNamingTheColumn)
{
    LoadThree();
    m_Document.m_Units.SetCurSel(Tarko::DIMENSION_UNIT_WEIGHT, 1); // kN/m3
    Model().m_DrainedMaterials[0].SetSFCompMethod(M::DIRECT_QS);
    const float unitWeight = Model().m_DrainedMaterials[0].GetUnitWeight();
    OpenTable();
    EXPECT_FALSE(Type(1, 2, "0"));
    EXPECT_EQ(LastBox(), "Bulk unit weight [kN/m\u00b3]: Enter a value from 1e-10 to 1e+10.");
    EXPECT_FALSE(Type(1, 2, "nan"));
    EXPECT_EQ(LastBox(), "Bulk unit weight [kN/m\u00b3]: Invalid input entered. Enter a value from 1e-10 to 1e+10.");
    for (const char* factor : {"0", "0.5", "10.5"}) {
        SCOPED_TRACE(factor);
        EXPECT_FALSE(Type(1, 13, factor)); // qs factor M2, open under qs specified
        EXPECT_EQ(LastBox(), "Skin friction data qs material factors M2: Enter a value from 1 to 10.");
    }
    ASSERT_TRUE(Type(1, 13, "1"));
    Leave(2);
    EXPECT_EQ(Model().m_DrainedMaterials[0].GetUnitWeight(), unitWeight) << "kept";
    EXPECT_FLOAT_EQ(Model().m_DrainedMaterials[0].GetQsFactor(1), 1.0f);
}

// Each column holds its value to the one range stated in the stored unit, shown in the unit the
// table shows: a unit weight from 1e-7 to 1e13 N/m3 (1e-10 to 1e10 kN/m3), a limiting skin
// friction up to 1e13 Pa, that is 1e7 MPa.
TEST_F(TableDrainedMaterialTest, EachColumnTakesItsStoredRangeInTheUnitShown)
{
    LoadThree();
    m_Document.m_Units.SetCurSel(Tarko::DIMENSION_UNIT_WEIGHT, 0); // N/m3
    m_Document.m_Units.SetCurSel(Tarko::DIMENSION_STRESS, 2);      // MPa
    OpenTable();
    EXPECT_FALSE(Type(1, 2, "2e13"));
    EXPECT_EQ(LastBox(), "Bulk unit weight [N/m\u00b3]: Enter a value from 1e-07 to 1e+13.");
    ASSERT_TRUE(Type(1, 2, "1e13"));
    ASSERT_TRUE(Type(1, 10, "Average"));
    EXPECT_FALSE(Type(1, 11, "1.1e7"));
    EXPECT_NE(LastBox().find("[MPa]: Enter a value from 0 to 1e+07."), std::string::npos) << LastBox();
    ASSERT_TRUE(Type(1, 11, "1e7"));
    Leave(2);
    EXPECT_FLOAT_EQ(Model().m_DrainedMaterials[0].GetUnitWeight(), 1e13f);
    EXPECT_FLOAT_EQ(Model().m_DrainedMaterials[0].GetLSFEff(), 1e13f);
}

TEST_F(TableDrainedMaterialTest, ANewRowStartsAsANewMaterial)
{
    LoadThree();
    m_Document.m_Units.SetCurSel(Tarko::DIMENSION_UNIT_WEIGHT, 1); // kN/m3
    OpenTable();
    EXPECT_EQ(T().GetCellValue(Row(4), 1), "Drained #");
    EXPECT_EQ(T().GetCellValue(Row(4), 2), "20.00");
    EXPECT_EQ(T().GetFieldText(4, 3), "1.00");
    EXPECT_EQ(T().GetCellValue(Row(4), 13), "1.00");

    ASSERT_TRUE(Type(4, 1, "D"));
    Leave(1);
    ASSERT_EQ(Model().m_DrainedMaterials.size(), 4u);
    M expected(0);
    expected.ResetMaterialFactorSets(2);
    expected.SetName("D");
    EXPECT_EQ(Model().m_DrainedMaterials[3], expected);
}

TEST_F(TableDrainedMaterialTest, DeletesAndInsertsMoveTheLayersReferences)
{
    using Layer = PileGeoLayer;
    LoadThree();
    OpenTable();
    T().SelectRows(Row(2), Row(2));
    ASSERT_TRUE(T().DeleteRecords());
    EXPECT_EQ(Model().m_DrainedMaterials.size(), 2u);
    EXPECT_EQ(LayerReferences(),
              (std::vector<std::pair<int, int>>{{Layer::DRAINED, 1}, {Layer::AIR_VOID, 0}, {Layer::DRAINED, 2}}));
    EXPECT_EQ(m_HintLog.m_Hints, std::vector<long>{HINT_DRAINED_MATERIALS});
    EXPECT_TRUE(m_Document.IsModified());

    LoadThree();
    OpenTable();
    ASSERT_TRUE(T().SetCurrentCell(Row(1), 1));
    ASSERT_TRUE(T().OnEditInsert());
    ASSERT_EQ(Model().m_DrainedMaterials.size(), 4u);
    EXPECT_EQ(Model().m_DrainedMaterials[1].Name(), "A");
    EXPECT_EQ(Model().m_DrainedMaterials[0].GetQbFactorArraySize(), 2) << "a new material has n factors";
    EXPECT_EQ(LayerReferences(),
              (std::vector<std::pair<int, int>>{{Layer::DRAINED, 2}, {Layer::DRAINED, 3}, {Layer::DRAINED, 4}}));
    EXPECT_EQ(m_HintLog.m_Hints, std::vector<long>{HINT_DRAINED_MATERIALS});
    EXPECT_TRUE(m_Document.IsModified());

    // Two selected rows insert two materials before the first.
    T().SelectRows(Row(2), Row(3));
    ASSERT_TRUE(T().InsertRecords());
    EXPECT_EQ(Model().m_DrainedMaterials.size(), 6u);
    EXPECT_EQ(LayerReferences(),
              (std::vector<std::pair<int, int>>{{Layer::DRAINED, 4}, {Layer::DRAINED, 5}, {Layer::DRAINED, 6}}));
}

TEST_F(TableDrainedMaterialTest, ARefusedResultsQuestionChangesNothing)
{
    LoadThree(true);
    ASSERT_TRUE(Model().HasResults());
    const std::vector<M> before = Model().m_DrainedMaterials;
    OpenTable();

    EXPECT_FALSE(T().StartEditing(Row(1), 1)) << "Cancel when an edit starts";
    EXPECT_FALSE(T().OnEditInsert()) << "Cancel on Insert";
    T().SelectRows(Row(1), Row(1));
    EXPECT_FALSE(T().DeleteRecords()) << "Cancel on Delete";
    EXPECT_FALSE(T().OnEditPaste("X")) << "Cancel on Paste";
    EXPECT_EQ(m_Prompt.Recorder().Questions().size(), 4u);
    EXPECT_EQ(Model().m_DrainedMaterials, before);
    EXPECT_TRUE(Model().HasResults());
    EXPECT_FALSE(m_Document.IsModified());
    EXPECT_TRUE(m_HintLog.m_Hints.empty());

    // The append row starts editing without the question; OK deletes the results and goes on.
    EXPECT_TRUE(T().StartEditing(Row(4), 1));
    EXPECT_EQ(m_Prompt.Recorder().Questions().size(), 4u);
    m_Prompt.Recorder().Answer(true);
    EXPECT_TRUE(T().StartEditing(Row(1), 1));
    EXPECT_FALSE(Model().HasResults());
    ASSERT_TRUE(T().CommitEdit("A2"));
    Leave(2);
    EXPECT_EQ(Model().m_DrainedMaterials[0].Name(), "A2");
}

TEST_F(TableDrainedMaterialTest, DeletesOfTheAppendRowAndOfTwoRangesAreRefused)
{
    LoadThree();
    OpenTable();
    T().SelectRows(Row(2), Row(4));
    EXPECT_FALSE(T().DeleteRecords());
    EXPECT_EQ(Model().m_DrainedMaterials.size(), 3u);
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().back().m_sText, "The append record cannot be deleted.");

    T().OnEditSelectNone();
    T().SelectRows(Row(1), Row(1));
    T().SelectRows(Row(3), Row(3));
    EXPECT_FALSE(T().OnEditDelete());
    EXPECT_EQ(Boxes().back().m_sText, "This command cannot be used for multiple selections.");
    EXPECT_TRUE(T().GetSelectedRows().empty());
    EXPECT_EQ(Model().m_DrainedMaterials.size(), 3u);

    // Insert and paste refuse two ranges the same way.
    for (const auto& command : std::vector<std::function<bool()>>{[this] { return T().InsertRecords(); },
                                                                  [this] { return T().OnEditPaste("X"); }}) {
        T().SelectRows(Row(1), Row(1));
        T().SelectRows(Row(3), Row(3));
        const std::size_t boxes = Boxes().size();
        EXPECT_FALSE(command());
        ASSERT_EQ(Boxes().size(), boxes + 1);
        EXPECT_EQ(Boxes().back().m_sText, "This command cannot be used for multiple selections.");
        EXPECT_TRUE(T().GetSelectedRows().empty());
    }
    ASSERT_EQ(Model().m_DrainedMaterials.size(), 3u);
    EXPECT_EQ(Model().m_DrainedMaterials[0].Name(), "A");
    EXPECT_TRUE(m_HintLog.m_Hints.empty());
}

TEST_F(TableDrainedMaterialTest, APasteIsSavedAndShiftsNoReference)
{
    LoadThree();
    OpenTable();
    ASSERT_TRUE(T().SetCurrentCell(Row(3), 1));
    ASSERT_TRUE(T().OnEditPaste("C2\nE\n"));
    ASSERT_EQ(Model().m_DrainedMaterials.size(), 4u) << "the second line appends";
    EXPECT_EQ(Model().m_DrainedMaterials[2].Name(), "C2");
    EXPECT_EQ(Model().m_DrainedMaterials[3].Name(), "E");
    EXPECT_EQ(LayerReferences(),
              (std::vector<std::pair<int, int>>{
                  {PileGeoLayer::DRAINED, 1}, {PileGeoLayer::DRAINED, 2}, {PileGeoLayer::DRAINED, 3}}));
    EXPECT_EQ(m_HintLog.m_Hints.back(), HINT_DRAINED_MATERIALS);
}

// The cells of record `rec` of a records text (line rec + 2: after the mark and the units).
std::vector<std::string> RecordCells(const std::string& text, std::size_t rec = 1)
{
    return Tarko::CTableRecords::Lines(text).at(rec + 1);
}
// The records text with one record's cells.
std::string WithRecord(const std::string& text, const std::vector<std::string>& cells)
{
    const std::vector<std::vector<std::string>> lines = Tarko::CTableRecords::Lines(text);
    std::string with;
    for (const std::vector<std::string>& line : {lines.at(0), lines.at(1), cells}) {
        for (std::size_t i = 0; i < line.size(); ++i)
            with.append(i == 0 ? "" : "\t").append(line[i]);
        with += '\n';
    }
    return with;
}

// A material copied and pasted is the same material, the factors of the methods it does not use
// among its values (a method chosen later uses them), but a paste sets no field the table does not
// let the user type: the first set's factors are 1 by rule, read-only in every row and refused by
// every setter. Under EC7 (two sets), material A by beta and Nq specified, its unused qs factor M2
// 1.3 and its Nq factor M2 1.2; the clipboard's M1 of qs and Nq edited to 1.5: the pasted material
// holds 1 there and 1.3 and 1.2 where it held them.
TEST_F(TableDrainedMaterialTest, APastedMaterialKeepsItsFactorsButNoFirstSetFactorOtherThanOne)
{
    LoadThree();
    M& a = Model().m_DrainedMaterials[0];
    a.SetSFCompMethod(M::BETA);
    a.SetEBCompMethod(M::USER_SPEC_NQ);
    a.SetQsFactor(1, 1.3f);
    a.SetNqFactor(1, 1.2f);
    const M original = a;
    OpenTable();
    ASSERT_EQ(T().DisplayFlag(1, T().FirstQsFactor() + 1), CTableView::NOT_APPLICABLE) << "beta uses no qs factor";
    ASSERT_EQ(T().DisplayFlag(1, T().FirstNqFactor()), CTableView::READ_ONLY);

    ASSERT_TRUE(T().SetCurrentCell(Row(1), 1));
    const std::string copied = T().CopyText();
    std::vector<std::string> cells = RecordCells(copied);
    EXPECT_EQ(cells.at(static_cast<std::size_t>(T().FirstQsFactor())), "1.3");
    cells.at(static_cast<std::size_t>(T().FirstQsFactor() - 1)) = "1.5";
    cells.at(static_cast<std::size_t>(T().FirstNqFactor() - 1)) = "1.5";
    cells.at(0) = "A2";

    ASSERT_TRUE(T().SetCurrentCell(Row(4), 1)); // the append row
    ASSERT_TRUE(T().OnEditPaste(copied));
    ASSERT_TRUE(T().SetCurrentCell(Row(5), 1));
    ASSERT_TRUE(T().OnEditPaste(WithRecord(copied, cells)));
    ASSERT_EQ(Model().m_DrainedMaterials.size(), 5u);
    EXPECT_EQ(Model().m_DrainedMaterials[3], original) << "the same material";
    const M& edited = Model().m_DrainedMaterials[4];
    EXPECT_EQ(edited.Name(), "A2");
    EXPECT_EQ(edited.GetQsFactor(0), 1.0f);
    EXPECT_EQ(edited.GetMaterialFactorNq(0), 1.0f);
    EXPECT_EQ(edited.GetQsFactor(1), 1.3f);
    EXPECT_EQ(edited.GetMaterialFactorNq(1), 1.2f);
    EXPECT_EQ(LastBox(), "");
}

// A material a soil layer of its kind names is not cut: the Cut is refused before the clipboard
// takes anything, naming the layers with their stages counted from 0 as the windows count them. A
// layer of the other kind with the same number names another material: drained material 1 is cut
// where only an undrained layer has number 1. A Cut whose rows reach the append row cuts the
// records up to it (what the clipboard took is what went).
TEST_F(TableDrainedMaterialTest, ACutOfAMaterialALayerOfItsKindNamesIsRefusedBeforeTheClipboardTakesIt)
{
    PileTest::CCapacityModelBuilder builder;
    builder.CodeBased(AnalysisOptions::EC7)
        .Undrained("U", 40e3f, 80e3f)
        .Drained("A", 30.0f)
        .Drained("B", 32.0f)
        .Drained("C", 34.0f)
        .Profile("BH")
        .Layer(0.0f, "U")
        .Layer(2.0f, "B");
    Load(builder);
    OpenTable();
    using Layer = PileGeoLayer;
    std::vector<std::string> delivered;
    const auto deliver = [&delivered](const std::string& text) {
        delivered.push_back(text);
        return true;
    };

    ASSERT_TRUE(T().SetCurrentCell(Row(2), 0));
    EXPECT_FALSE(T().OnEditCut(deliver));
    EXPECT_TRUE(delivered.empty()) << "nothing reached the clipboard";
    EXPECT_EQ(LastBox(),
              std::string(CTableMaterialBase::kNamedMaterialCutText) + " (B: stage 0, profile \"BH\", layer 2).");
    EXPECT_EQ(Model().m_DrainedMaterials.size(), 3u);

    ASSERT_TRUE(T().SetCurrentCell(Row(1), 0));
    EXPECT_TRUE(T().OnEditCut(deliver)) << "only an undrained layer has number 1";
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(RecordCells(delivered[0]).at(0), "A");
    ASSERT_EQ(Model().m_DrainedMaterials.size(), 2u);
    EXPECT_EQ(LayerReferences(), (std::vector<std::pair<int, int>>{{Layer::UNDRAINED, 1}, {Layer::DRAINED, 1}}));

    // C, and the append row after it.
    T().SelectRows(Row(2), Row(3));
    EXPECT_TRUE(T().OnEditCut(deliver));
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(Tarko::CTableRecords::Lines(delivered[1]).size(), 3u);
    EXPECT_EQ(RecordCells(delivered[1]).at(0), "C");
    ASSERT_EQ(Model().m_DrainedMaterials.size(), 1u) << "what the clipboard took went";
    EXPECT_EQ(Model().m_DrainedMaterials[0].Name(), "B");
}

// A text stays one cell of its record: a tab in a name goes as a space, so that the record comes
// back. A list's choice another choice shares the text of goes by its number: a material naming
// the second of two t-z curves called "Same" is pasted naming the second.
TEST_F(TableDrainedMaterialTest, ATabInANameAndAChoiceWithAnotherChoicesTextComeBackWhole)
{
    LoadThree();
    Model().m_AnalysisOptions.SetCalcSettlements(true);
    Model().m_AnalysisOptions.SetSettlementCalcMethod(AnalysisOptions::T_Z);
    Model().m_ElasPlasTZCurves = {CElasPlasTZCurve(true, "Same"), CElasPlasTZCurve(true, "Same")};
    Model().m_DrainedMaterials[0].SetName("A\tone");
    Model().m_DrainedMaterials[0].SetTZCurve(3); // "None", "Same", "Same"
    OpenTable();

    ASSERT_TRUE(T().SetCurrentCell(Row(1), 1));
    const std::string copied = T().CopyText();
    const std::vector<std::string> cells = RecordCells(copied);
    ASSERT_EQ(cells.size(), static_cast<std::size_t>(T().GetColCount()));
    EXPECT_EQ(cells.at(0), "A one");
    EXPECT_EQ(cells.at(static_cast<std::size_t>(T().TZCurveField() - 1)), "3");

    ASSERT_TRUE(T().SetCurrentCell(Row(4), 1));
    ASSERT_TRUE(T().OnEditPaste(copied));
    ASSERT_EQ(Model().m_DrainedMaterials.size(), 4u);
    EXPECT_EQ(Model().m_DrainedMaterials[3].Name(), "A one");
    EXPECT_EQ(Model().m_DrainedMaterials[3].GetTZCurve(), 3);
}

TEST_F(TableDrainedMaterialTest, NqPhiCurveHintsRegenerateTheTable)
{
    LoadThree();
    OpenTable();
    EXPECT_EQ(T().GetField(27).m_Options.size(), 2u);
    Model().m_NqPhiCurves.emplace_back("Dense sand");
    Model().m_DrainedMaterials[0].SetName("Renamed");

    UpdateAllViewsAndPanes(&m_Document, nullptr, HINT_UNDRAINED_MATERIALS);
    EXPECT_EQ(T().GetCellValue(Row(1), 1), "A") << "hint 4 leaves the table as it is";
    EXPECT_EQ(T().GetField(27).m_Options.size(), 2u);

    UpdateAllViewsAndPanes(&m_Document, nullptr, HINT_NQ_PHI_CURVES);
    EXPECT_EQ(T().GetCellValue(Row(1), 1), "Renamed");
    EXPECT_EQ(T().GetField(27).m_Options,
              (std::vector<std::string>{"Berezantzev - Only Bk Curve", "Berezantzev Ak Bk Curves", "Dense sand"}));
}

TEST_F(TableDrainedMaterialTest, CurveListsFollowTheGlobalIndexes)
{
    LoadThree();
    Model().m_ElasPlasTZCurves = {CElasPlasTZCurve(true, "EP 1"), CElasPlasTZCurve(true, "EP 2")};
    const auto pointCurve = [](const std::string& name) {
        GeoPileCurve curve;
        curve.m_Curve.SetName(name);
        return curve;
    };
    Model().m_UserTZCurves = {pointCurve("User 1")};
    // A second API tip-load curve: the Vijayvergiya curve's global index is 1 (None) + 2 + 1 = 4.
    Model().m_APITipLoadCurves = {pointCurve("API 1"), pointCurve("API 2")};
    Model().m_VijayvergiyaTipLoadCurves = {CEmpiricalCurve(true, "Vij 1")};
    Model().m_DrainedMaterials[0].SetTipLoadCurve(4);
    Model().m_DrainedMaterials[0].SetTZCurve(4);
    OpenTable();

    EXPECT_EQ(T().GetField(14).m_Options, (std::vector<std::string>{"None", "EP 1", "EP 2", "User 1"}));
    const std::vector<std::string>& tipLoad = T().GetField(30).m_Options;
    EXPECT_EQ(tipLoad, (std::vector<std::string>{"None", "API 1", "API 1", "Vij 1"}));
    EXPECT_EQ(T().GetFieldText(1, 30), "Vij 1");
    EXPECT_EQ(T().GetFieldText(1, 14), "User 1");

    ASSERT_TRUE(Type(1, 1, "A2"));
    Leave(2);
    EXPECT_EQ(Model().m_DrainedMaterials[0].GetTipLoadCurve(), 4);
    EXPECT_EQ(Model().m_DrainedMaterials[0].GetTZCurve(), 4);
}

// Another window's change while a row of the table is being edited: the table shows the model
// again and never writes the row's cells, loaded before that change, back over it.
TEST_F(TableDrainedMaterialTest, ACurveDeletedInTheEditorIsNotUndoneByTheRowBeingEdited)
{
    constexpr int kNqPhiField = 27;
    LoadThree();
    for (int id = 1; id <= 3; ++id) {
        Tarko::Data::GeoCurve curve;
        curve.SetRef(id);
        curve.SetName("Nq-Phi Curve " + std::to_string(id));
        curve.GetPoints() = {{20, 10, 0, 0}, {40, 100, 0, 0}};
        Model().m_NqPhiCurves.push_back(curve);
    }
    Model().m_NqPhiCurveIds = {1, 3, -1};
    // The two Berezantzev entries come first: 4 is the second curve.
    Model().m_DrainedMaterials[0].SetEBCompMethod(M::BEREZANTZEV);
    Model().m_DrainedMaterials[0].SetNonLinear(4);
    OpenTable();
    ASSERT_EQ(T().GetFieldText(1, kNqPhiField), "Nq-Phi Curve 2");
    CNonlinearFrame editor(m_Document, m_Prompt);
    CNonlinearView view(editor);
    CNonlinearCoordinateTable points(m_Document, m_Prompt, editor);
    view.OnInitialUpdate();
    points.InitialUpdate();
    editor.OnTabClick(0);

    ASSERT_TRUE(Type(1, 2, "21")) << "a unit weight typed, the row not left";
    editor.DeleteCurve();

    EXPECT_EQ(Model().m_DrainedMaterials[0].GetNonLinear(), 3) << "still on the curve that was second";
    EXPECT_EQ(T().GetFieldText(1, kNqPhiField), "Nq-Phi Curve 2");
    EXPECT_EQ(T().GetRecordState(1), CTableView::RECORD_LOADED);
    Leave(2);
    EXPECT_EQ(Model().m_DrainedMaterials[0].GetNonLinear(), 3);
}

// The Layers Wizard adds a material and tells the windows with the layers' hint only.
TEST_F(TableDrainedMaterialTest, AMaterialAddedElsewhereIsShownAndNeverOverwrittenByTheAppendRow)
{
    LoadThree();
    OpenTable();
    ASSERT_TRUE(Type(4, 1, "Peat")) << "typed on the append row, not left";
    const auto addGravel = [this] {
        PileDrainedMaterial gravel(4);
        gravel.SetName("Gravel");
        gravel.ResetMaterialFactorSets(Model().GetNumMaterialFactorSets());
        Model().m_DrainedMaterials.push_back(gravel);
    };
    addGravel();
    PileTest::CHintLog wizard;
    CommitModelChange(&m_Document, &wizard, HINT_SOIL_LAYERS);
    EXPECT_EQ(T().GetRecordCount(), 4);
    EXPECT_EQ(T().GetCellValue(Row(4), 1), "Gravel");
    Leave(1);
    ASSERT_EQ(Model().m_DrainedMaterials.size(), 4u);
    EXPECT_EQ(Model().m_DrainedMaterials[3].Name(), "Gravel");

    // A list lengthened with no word to the table: its rows are refused, not saved over the new one.
    ASSERT_TRUE(Type(5, 1, "Peat"));
    addGravel();
    Model().m_DrainedMaterials[4].SetName("Silt");
    EXPECT_FALSE(m_pTable->SetCurrentCell(Row(1), 1));
    EXPECT_EQ(LastBox(), CTableView::kListChangedText);
    ASSERT_EQ(Model().m_DrainedMaterials.size(), 5u);
    EXPECT_EQ(Model().m_DrainedMaterials[4].Name(), "Silt");
    EXPECT_EQ(T().GetRecordCount(), 5) << "the table shows the list again";
    EXPECT_EQ(T().GetCellValue(Row(5), 1), "Silt");
    EXPECT_TRUE(m_pTable->SetCurrentCell(Row(1), 1));
}

// A curve picked from a row's list is in the model at once, before the row is left.
TEST_F(TableDrainedMaterialTest, ACurvePickedFromTheListIsInTheModelAtOnce)
{
    constexpr int kTZField = 14;
    constexpr int kTipLoadField = 30;
    LoadThree();
    Model().m_AnalysisOptions.SetCalcSettlements(true);
    Model().m_AnalysisOptions.SetSettlementCalcMethod(AnalysisOptions::T_Z);
    Model().m_ElasPlasTZCurves = {CElasPlasTZCurve(true, "EP 1"), CElasPlasTZCurve(true, "EP 2")};
    Model().m_ElasPlasTipLoadCurves = {CElasPlasTipLoadCurve(true, "EP tip 1")};
    OpenTable();
    ASSERT_EQ(T().GetCellValue(2, kTZField), "t-z curve");
    ASSERT_EQ(T().GetCellValue(2, kTipLoadField), "Tip load curve");

    ASSERT_TRUE(Type(2, kTZField, "EP 2"));
    EXPECT_EQ(Model().m_DrainedMaterials[1].GetTZCurve(), 3) << "None, EP 1, EP 2";
    ASSERT_TRUE(Type(2, kTipLoadField, "EP tip 1"));
    EXPECT_EQ(Model().m_DrainedMaterials[1].GetTipLoadCurve(), 2);
    EXPECT_EQ(T().GetCurrentRecord(), 2) << "the cursor stays in the row";
    EXPECT_TRUE(m_Document.IsModified());
    EXPECT_EQ(m_HintLog.m_Hints, (std::vector<long>{HINT_DRAINED_MATERIALS, HINT_DRAINED_MATERIALS}));
}

} // namespace
