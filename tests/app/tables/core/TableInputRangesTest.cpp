// The tables' number columns against the ranges the model states: each bound typed and taken, the next value past it refused, in two unit sets, the same stored values each time.
#include "app/document/PileDoc.h"
#include "app/tables/core/ChartLabels.h"
#include "app/tables/core/TableDisplacementRadii.h"
#include "app/tables/core/TableDrainedMaterial.h"
#include "app/tables/core/TableEmpiricalCurves.h"
#include "app/tables/core/TableGroundLoads.h"
#include "app/tables/core/TableLayers.h"
#include "app/tables/core/TableParametricCurves.h"
#include "app/tables/core/TablePileSoilInterfaceData.h"
#include "app/tables/core/TableUnDrainedMaterial.h"
#include "app/tables/core/TableVertStress.h"
#include "app/tables/core/WaterTable.h"
#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/ScriptedShellPrompt.h"
#include "tests/common/TestDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Tarko::CTableView;
using DM = PileDrainedMaterial;
using UM = PileUndrainedMaterial;

// A column's range as a unit set shows it, worked by hand from the stored range and the unit's
// factor: the least and greatest values typed, the next value past each, and the range as the
// refusal words it.
struct CShownBounds
{
    const char* m_sLeast;
    const char* m_sBelow;
    const char* m_sGreatest;
    const char* m_sAbove;
    const char* m_sRange; // "from 0 to 1e+10"
};

// The tables; the loads table shows its prescribed displacements for a settlement analysis by
// working loads, its factor sets for EC7 UK.
enum TABLE {
    DRAINED,
    UNDRAINED,
    LAYERS,
    WATER,
    LOADS,
    SETTLEMENT_LOADS,
    STRESSES,
    SURCHARGES,
    INCREMENTS,
    RADII,
    LABELS,
    ELASTIC_PLASTIC_TZ,
    ELASTIC_PLASTIC_TIP,
    CHIN_POULOS_TZ,
    CHIN_POULOS_TIP,
    LOG_TZ,
    LOG_TIP,
    VIJAYVERGIYA_TZ,
    VIJAYVERGIYA_TIP,
    API_TZ
};

// One number column: its table, record and field, its bounds under the new document's units (kN,
// m, mm displacements, kPa, kN/m3) and under the others (MN, mm lengths, m displacements, MPa,
// N/m3), and the stored member with the stored bounds both give.
struct CColumnCase
{
    const char* m_sColumn;
    TABLE m_eTable;
    int m_nRec;
    std::function<int(const CTableView&)> m_Field;
    CShownBounds m_Default;
    CShownBounds m_Apart;
    double m_dLeast; // stored (SI)
    double m_dGreatest;
    std::function<double(const CPileData&)> m_Stored;
};

std::function<int(const CTableView&)> Field(int field)
{
    return [field](const CTableView&) { return field; };
}
std::function<int(const CTableView&)> DrainedField(int (CTableDrainedMaterial::*field)() const)
{
    return [field](const CTableView& table) { return (static_cast<const CTableDrainedMaterial&>(table).*field)(); };
}
std::function<int(const CTableView&)> UndrainedField(int (CTableUnDrainedMaterial::*field)() const)
{
    return [field](const CTableView& table) { return (static_cast<const CTableUnDrainedMaterial&>(table).*field)(); };
}
template <class Material>
std::function<double(const CPileData&)> Member(std::vector<Material> CPileData::*list, std::size_t index,
                                               float (Material::*get)() const)
{
    return [=](const CPileData& model) { return static_cast<double>(((model.*list)[index].*get)()); };
}
std::function<double(const CPileData&)> Drained(std::size_t index, float (DM::*get)() const)
{
    return Member(&CPileData::m_DrainedMaterials, index, get);
}
std::function<double(const CPileData&)> Undrained(std::size_t index, float (UM::*get)() const)
{
    return Member(&CPileData::m_UndrainedMaterials, index, get);
}

const CStageData& FirstStage(const CPileData& model) { return model.m_Stages.at(0); }

class TableInputRangesTest : public ::testing::Test, protected PileTest::CTestDocument<PileTest::CScriptedShellPrompt>
{
protected:
    // A model with a row for every column: drained "QsQb" (qs and qb specified), "Vesic" (earth
    // pressure, a peak limit, Vesic's end bearing with its limit) and "Bolton" (beta, Bolton with an
    // Ak-Bk curve); undrained "Alpha" (alpha, a peak limit, Nc with its limit) and "Direct" (qs and
    // qb specified); one profile with groundwater, a load, a surcharge, a stress increment, a radius
    // and a horizontal chart label; EC7 UK, whose loads have factor sets. Its effective stresses are
    // the user's for the stresses table alone: they close the unit weights and K.
    void LoadModel(TABLE table)
    {
        PileTest::CCapacityModelBuilder builder;
        if (table == SETTLEMENT_LOADS) {
            builder.WorkingLoad();
            builder.Model().m_AnalysisOptions.SetCalcSettlements(true);
        } else {
            builder.CodeBased(AnalysisOptions::EC7_UK);
        }
        builder.Drained("QsQb", 30.0f)
            .Drained("Vesic", 30.0f)
            .Drained("Bolton", 30.0f)
            .Undrained("Alpha", 40e3f, 80e3f)
            .Undrained("Direct", 40e3f, 80e3f)
            .Profile("P")
            .Layer(0.0f, "Alpha")
            .Layer(3.0f, "QsQb")
            .Groundwater({{0.0, 0.0}, {10.0, 1e5}})
            .LoadRow(0.0, 1e3, 0.0);
        CPileData& model = builder.Model();
        std::vector<DM>& drained = model.m_DrainedMaterials;
        drained[0].SetSFCompMethod(DM::DIRECT_QS);
        drained[0].SetEBCompMethod(DM::DIRECT_QB);
        drained[1].SetSFCompMethod(DM::EARTH_PRESSURE);
        drained[1].SetLSFEffType(DM::PEAK);
        drained[1].SetEBCompMethod(DM::VESIC);
        drained[1].SetLEBEffSpec(true);
        drained[2].SetSFCompMethod(DM::BETA);
        drained[2].SetEBCompMethod(DM::BOLTON);
        drained[2].SetNonLinear(2);
        std::vector<UM>& undrained = model.m_UndrainedMaterials;
        undrained[0].SetSFCompMethod(UM::USER_SPEC_ALPHA);
        undrained[0].SetLSFTotalType(UM::PEAK);
        undrained[0].SetEBCompMethod(UM::USER_SPEC_NC);
        undrained[0].SetLEBTotalSpec(true);
        undrained[1].SetSFCompMethod(UM::DIRECT_QS);
        undrained[1].SetEBCompMethod(UM::DIRECT_QB);
        CStageData& stage = model.m_Stages[0];
        stage.m_UDLSurcharges.emplace_back();
        stage.m_StressIncrements.emplace_back();
        model.m_DisplacementRadii.push_back(CPileData::DisplacementRadius(2.0));
        CPileCapacityChartLabel label;
        label.SetUnit(1);
        model.m_HorizontalChartLabels.push_back(label);
        if (table == STRESSES)
            model.m_AnalysisOptions.SetEStress(AnalysisOptions::USER_DEFINED);
        const std::unique_ptr<CPileData> built = builder.Build();
        PileTest::LoadIntoDocument(*built, m_Document);
        Model().m_StageResults.clear();
        Model().m_CyclicStageData.clear();
        // A curve of each kind; the API table's second row a clay curve, whose ratio it opens.
        Model().m_ElasPlasTZCurves = {CElasPlasTZCurve(true, "EP")};
        Model().m_ElasPlasTipLoadCurves = {CElasPlasTipLoadCurve(true, "EP")};
        Model().m_ChinPoulosTZCurves = {CChinPoulosTZCurve(true, "CP")};
        Model().m_ChinPoulosTipLoadCurves = {CChinPoulosTipLoadCurve(true, "CP")};
        Model().m_LogTZCurves = {CLogTZCurve(true, "Log")};
        Model().m_LogTipLoadCurves = {CLogTipLoadCurve(true, "Log")};
        Model().m_VijayvergiyaTZCurves = {CEmpiricalCurve(true, "V")};
        Model().m_VijayvergiyaTipLoadCurves = {CEmpiricalCurve(true, "V")};
        CEmpiricalCurveAPI1993 clay(true, "Clay");
        clay.SetMaterial(CEmpiricalCurveAPI1993::CLAY);
        Model().m_API1993TZCurves = {CEmpiricalCurveAPI1993(true, "Sand"), clay};
    }

    std::unique_ptr<CTableView> MakeTable(TABLE table)
    {
        switch (table) {
        case DRAINED: return std::make_unique<CTableDrainedMaterial>(m_Document, m_Prompt);
        case UNDRAINED: return std::make_unique<CTableUnDrainedMaterial>(m_Document, m_Prompt);
        case LAYERS: return std::make_unique<CTableLayers>(m_Document, m_Prompt);
        case WATER: return std::make_unique<WaterTable>(m_Document, m_Prompt);
        case LOADS:
        case SETTLEMENT_LOADS: return std::make_unique<CTablePileSoilInterfaceData>(m_Document, m_Prompt);
        case STRESSES: return std::make_unique<CTableVertStress>(m_Document, m_Prompt);
        case SURCHARGES: return std::make_unique<CTableUDLSurcharges>(m_Document, m_Prompt);
        case INCREMENTS: return std::make_unique<CTableStressIncrement>(m_Document, m_Prompt);
        case RADII: return std::make_unique<CTableDisplacementRadii>(m_Document, m_Prompt);
        case LABELS: return std::make_unique<CChartLabels>(m_Document, m_Prompt);
        case ELASTIC_PLASTIC_TZ: return std::make_unique<CTableElasPlasTZCurves>(m_Document, m_Prompt);
        case ELASTIC_PLASTIC_TIP: return std::make_unique<CTableElasPlasTipLoadCurves>(m_Document, m_Prompt);
        case CHIN_POULOS_TZ: return std::make_unique<CTableChinPoulosTZCurves>(m_Document, m_Prompt);
        case CHIN_POULOS_TIP: return std::make_unique<CTableChinPoulosTipLoadCurves>(m_Document, m_Prompt);
        case LOG_TZ: return std::make_unique<CTableLogTZCurves>(m_Document, m_Prompt);
        case LOG_TIP: return std::make_unique<CTableLogTipLoadCurves>(m_Document, m_Prompt);
        case VIJAYVERGIYA_TZ: return std::make_unique<CTableEmpiricalVijayvergiyaTZ>(m_Document, m_Prompt);
        case VIJAYVERGIYA_TIP: return std::make_unique<CTableEmpiricalVijayvergiyaTipLoad>(m_Document, m_Prompt);
        case API_TZ: return std::make_unique<CTableEmpiricalAPI1993TZ>(m_Document, m_Prompt);
        }
        return nullptr;
    }

    // The column's bounds typed into its cell on a fresh model in the units given: each bound taken
    // and stored as the stored bound, the value past it refused with the range and the model as it was.
    void ExpectBounds(const CColumnCase& column, const Tarko::Data::CUnit& units, const CShownBounds& shown)
    {
        SCOPED_TRACE(column.m_sColumn);
        for (const auto& [typed, stored] :
             {std::pair{shown.m_sLeast, column.m_dLeast}, std::pair{shown.m_sGreatest, column.m_dGreatest}}) {
            LoadModel(column.m_eTable);
            m_Document.m_Units = units;
            const std::unique_ptr<CTableView> table = MakeTable(column.m_eTable);
            table->InitialUpdate();
            const int field = column.m_Field(*table);
            const int row = table->RecToRow(column.m_nRec);
            SCOPED_TRACE(table->FieldLabel(field) + " " + typed);
            ASSERT_TRUE(table->StartEditing(row, field)) << "the cell is open";
            ASSERT_TRUE(table->CommitEdit(typed));
            ASSERT_TRUE(table->ForceSaveRec());
            EXPECT_NEAR(column.m_Stored(Model()), stored, std::abs(stored) * 1e-6) << "stored as the bound";
        }
        for (const char* refused : {shown.m_sBelow, shown.m_sAbove}) {
            LoadModel(column.m_eTable);
            m_Document.m_Units = units;
            const double before = column.m_Stored(Model());
            const std::unique_ptr<CTableView> table = MakeTable(column.m_eTable);
            table->InitialUpdate();
            const int field = column.m_Field(*table);
            SCOPED_TRACE(table->FieldLabel(field) + " " + refused);
            ASSERT_TRUE(table->StartEditing(table->RecToRow(column.m_nRec), field));
            const std::size_t boxes = m_Prompt.Boxes().size();
            EXPECT_FALSE(table->CommitEdit(refused));
            ASSERT_EQ(m_Prompt.Boxes().size(), boxes + 1);
            EXPECT_EQ(m_Prompt.Boxes().back().m_sText,
                      table->FieldLabel(field) + ": Enter a value " + shown.m_sRange + ".");
            table->CancelEdit();
            ASSERT_TRUE(table->ForceSaveRec());
            EXPECT_EQ(column.m_Stored(Model()), before) << "the model keeps its value";
        }
    }
};

// Stresses are stored in Pa and shown in kPa or MPa, unit weights in N/m3 shown in kN/m3 or N/m3,
// lengths in m shown in m or mm, displacements in m shown in mm or m, forces in N shown in kN or
// MN. Before, the drained qs, qb and Ed stopped at 1e20 of the unit shown (1e23 Pa in kPa, 1e26 Pa
// in MPa) where the model holds 3e33 Pa, and five tables held +-1e10 of the unit shown.
TEST_F(TableInputRangesTest, EveryColumnTakesItsStatedRangeAndRefusesTheNextValueInEitherUnitSet)
{
    // +-1e10 and +-1e7 of the unit shown: 1e13 Pa in kPa and MPa, 1e13 N in kN and MN, 1e7 m in mm and m.
    const CShownBounds kTenTo10{"-1e10", "-1.0000001e10", "1e10", "1.0000001e10", "from -1e+10 to 1e+10"};
    const CShownBounds kTenTo7{"-1e7", "-1.0000001e7", "1e7", "1.0000001e7", "from -1e+07 to 1e+07"};
    const CShownBounds kLevelDefault{"-1e10", "-1.0000001e10", "1e10", "1.0000001e10", "from -1e+10 to 1e+10"};
    const CShownBounds kLevelApart{"-1e13", "-1.0000001e13", "1e13", "1.0000001e13", "from -1e+13 to 1e+13"};
    const CShownBounds kLimitDefault{"0", "-0.001", "1e10", "1.0000001e10", "from 0 to 1e+10"};
    const CShownBounds kLimitApart{"0", "-0.001", "1e7", "1.0000001e7", "from 0 to 1e+07"};
    const CShownBounds kDrainedQDefault{"0", "-0.001", "3e30", "3.0000001e30", "from 0 to 3e+30"};
    const CShownBounds kDrainedQApart{"0", "-0.001", "3e27", "3.0000001e27", "from 0 to 3e+27"};
    const CShownBounds kUndrainedQDefault{"0", "-0.001", "3.4e10", "3.4000001e10", "from 0 to 3.4e+10"};
    const CShownBounds kUndrainedQApart{"0", "-0.001", "3.4e7", "3.4000001e7", "from 0 to 3.4e+07"};
    const CShownBounds kWeightDefault{"1e-10", "9.9e-11", "1e10", "1.0000001e10", "from 1e-10 to 1e+10"};
    const CShownBounds kWeightApart{"1e-7", "9.9e-8", "1e13", "1.0000001e13", "from 1e-07 to 1e+13"};
    const CShownBounds kFactor{"0", "-0.001", "10", "10.001", "from 0 to 10"};
    const CShownBounds kDegrees70{"0", "-0.001", "70", "70.001", "from 0 to 70"};
    const CShownBounds kDegrees40{"0", "-0.001", "40", "40.001", "from 0 to 40"};
    const auto drainedFirst = [](float (DM::*get)() const) { return Drained(0, get); };

    const std::vector<CColumnCase> columns = {
        // Drained materials.
        {"drained unit weight", DRAINED, 1, Field(CTableDrainedMaterial::UNIT_WEIGHT), kWeightDefault, kWeightApart,
         1e-7, 1e13, drainedFirst(&DM::GetUnitWeight)},
        {"drained qs top", DRAINED, 1, Field(CTableDrainedMaterial::QS_TOP), kDrainedQDefault, kDrainedQApart, 0.0,
         3e33, drainedFirst(&DM::GetUserSpec_qs_Top)},
        {"drained qs base", DRAINED, 1, Field(CTableDrainedMaterial::QS_BASE), kDrainedQDefault, kDrainedQApart, 0.0,
         3e33, drainedFirst(&DM::GetUserSpec_qs_Base)},
        {"drained qb top", DRAINED, 1, DrainedField(&CTableDrainedMaterial::QbTopField), kDrainedQDefault,
         kDrainedQApart, 0.0, 3e33, drainedFirst(&DM::GetUserSpec_qb_Top)},
        {"drained qb base", DRAINED, 1, DrainedField(&CTableDrainedMaterial::QbBaseField), kDrainedQDefault,
         kDrainedQApart, 0.0, 3e33, drainedFirst(&DM::GetUserSpec_qb_Base)},
        {"Ed", DRAINED, 2, DrainedField(&CTableDrainedMaterial::EdField), kDrainedQDefault, kDrainedQApart, 0.0, 3e33,
         Drained(1, &DM::GetEd)},
        {"drained limiting skin friction", DRAINED, 2, Field(CTableDrainedMaterial::LIMIT_SKIN_FRICTION), kLimitDefault,
         kLimitApart, 0.0, 1e13, Drained(1, &DM::GetLSFEff)},
        {"drained limiting end bearing", DRAINED, 2, DrainedField(&CTableDrainedMaterial::LimitEndBearingField),
         kLimitDefault, kLimitApart, 0.0, 1e13, Drained(1, &DM::GetLEBEff)},
        {"delta", DRAINED, 2, Field(CTableDrainedMaterial::DELTA), kDegrees70, kDegrees70, 0.0, 70.0,
         Drained(1, &DM::GetDelta)},
        {"K", DRAINED, 2, Field(CTableDrainedMaterial::EARTH_PRESSURE_K), kFactor, kFactor, 0.0, 10.0,
         Drained(1, &DM::GetK)},
        {"Nq",
         DRAINED,
         2,
         DrainedField(&CTableDrainedMaterial::NqField),
         {"0", "-0.001", "1000", "1000.001", "from 0 to 1000"},
         {"0", "-0.001", "1000", "1000.001", "from 0 to 1000"},
         0.0,
         1000.0,
         Drained(1, &DM::GetNq)},
        {"phi'", DRAINED, 2, DrainedField(&CTableDrainedMaterial::PhiField), kDegrees40, kDegrees40, 0.0, 40.0,
         Drained(1, &DM::GetPhi)},
        {"Ko",
         DRAINED,
         2,
         DrainedField(&CTableDrainedMaterial::KoField),
         {"0", "-0.001", "100000", "100000.01", "from 0 to 100000"},
         {"0", "-0.001", "100000", "100000.01", "from 0 to 100000"},
         0.0,
         1e5,
         Drained(1, &DM::GetKo)},
        {"beta",
         DRAINED,
         3,
         Field(CTableDrainedMaterial::BETA),
         {"0", "-0.001", "100", "100.001", "from 0 to 100"},
         {"0", "-0.001", "100", "100.001", "from 0 to 100"},
         0.0,
         100.0,
         Drained(2, &DM::GetBeta)},
        {"phi D", DRAINED, 3, DrainedField(&CTableDrainedMaterial::PhiDField), kDegrees40, kDegrees40, 0.0, 40.0,
         Drained(2, &DM::GetPhiD)},
        {"phi cv'", DRAINED, 3, DrainedField(&CTableDrainedMaterial::PhiCvField), kDegrees70, kDegrees70, 0.0, 70.0,
         Drained(2, &DM::GetPhiCv)},
        {"Id",
         DRAINED,
         3,
         DrainedField(&CTableDrainedMaterial::IdField),
         {"0", "-0.001", "1", "1.001", "from 0 to 1"},
         {"0", "-0.001", "1", "1.001", "from 0 to 1"},
         0.0,
         1.0,
         Drained(2, &DM::GetId)},
        // Undrained materials.
        {"undrained unit weight", UNDRAINED, 1, Field(CTableUnDrainedMaterial::UNIT_WEIGHT), kWeightDefault,
         kWeightApart, 1e-7, 1e13, Undrained(0, &UM::GetUnitWeight)},
        {"cu top", UNDRAINED, 1, Field(CTableUnDrainedMaterial::CU_TOP), kLimitDefault, kLimitApart, 0.0, 1e13,
         Undrained(0, &UM::GetCuTop)},
        {"cu base", UNDRAINED, 1, Field(CTableUnDrainedMaterial::CU_BASE), kLimitDefault, kLimitApart, 0.0, 1e13,
         Undrained(0, &UM::GetCuBase)},
        {"alpha", UNDRAINED, 1, Field(CTableUnDrainedMaterial::ALPHA), kFactor, kFactor, 0.0, 10.0,
         Undrained(0, &UM::GetAlpha)},
        {"undrained limiting skin friction", UNDRAINED, 1, Field(CTableUnDrainedMaterial::LIMIT_SKIN_FRICTION),
         kLimitDefault, kLimitApart, 0.0, 1e13, Undrained(0, &UM::GetLSFTotal)},
        {"Nc",
         UNDRAINED,
         1,
         UndrainedField(&CTableUnDrainedMaterial::NcField),
         {"0", "-0.001", "100", "100.001", "from 0 to 100"},
         {"0", "-0.001", "100", "100.001", "from 0 to 100"},
         0.0,
         100.0,
         Undrained(0, &UM::GetNc)},
        {"undrained limiting end bearing", UNDRAINED, 1, UndrainedField(&CTableUnDrainedMaterial::LimitEndBearingField),
         kLimitDefault, kLimitApart, 0.0, 1e13, Undrained(0, &UM::GetLEBTotal)},
        {"undrained qs top", UNDRAINED, 2, Field(CTableUnDrainedMaterial::QS_TOP), kUndrainedQDefault, kUndrainedQApart,
         0.0, 3.4e13, Undrained(1, &UM::GetUserSpec_qs_Top)},
        {"undrained qb base", UNDRAINED, 2, UndrainedField(&CTableUnDrainedMaterial::QbBaseField), kUndrainedQDefault,
         kUndrainedQApart, 0.0, 3.4e13, Undrained(1, &UM::GetUserSpec_qb_Base)},
        // The profiles and the stage's loads.
        {"layer level", LAYERS, 1, Field(1), kLevelDefault, kLevelApart, -1e10, 1e10,
         [](const CPileData& model) {
             return static_cast<double>(FirstStage(model).m_SoilProfiles.at(0)[0].GetTopLevel());
         }},
        {"groundwater level", WATER, 1, Field(1), kLevelDefault, kLevelApart, -1e10, 1e10,
         [](const CPileData& model) { return FirstStage(model).m_GroundWater.at(0).m_WaterPoints.at(0).y; }},
        {"pore pressure", WATER, 1, Field(2), kTenTo10, kTenTo7, -1e13, 1e13,
         [](const CPileData& model) { return FirstStage(model).m_GroundWater.at(0).m_WaterPoints.at(0).z; }},
        // kN/m3, and MN/mm3: 1e-7 N/m3 is 1e-7 x 1e-6 / 1e9 MN/mm3.
        {"unit weight of water",
         WATER,
         1,
         Field(3),
         kWeightDefault,
         {"1e-22", "9.9e-23", "0.01", "0.010000001", "from 1e-22 to 0.01"},
         1e-7,
         1e13,
         [](const CPileData& model) {
             return static_cast<double>(FirstStage(model).m_GroundWater.at(0).GetUnitWeight());
         }},
        {"load level", LOADS, 1, Field(CTablePileSoilInterfaceData::LEVEL), kLevelDefault, kLevelApart, -1e10, 1e10,
         [](const CPileData& model) { return FirstStage(model).m_AppliedLoads.at(0).GetLevel(); }},
        {"load", LOADS, 1, Field(CTablePileSoilInterfaceData::LOAD), kTenTo10, kTenTo7, -1e13, 1e13,
         [](const CPileData& model) { return FirstStage(model).m_AppliedLoads.at(0).GetAppliedLoad(); }},
        {"prescribed displacement", SETTLEMENT_LOADS, 1, Field(CTablePileSoilInterfaceData::DISPLACEMENT), kTenTo10,
         kTenTo7, -1e7, 1e7,
         [](const CPileData& model) { return FirstStage(model).m_AppliedLoads.at(0).GetPrescribedSoilDisplacement(); }},
        {"load factor A1", LOADS, 1, Field(CTablePileSoilInterfaceData::FIRST_FACTOR), kFactor, kFactor, 0.0, 10.0,
         [](const CPileData& model) { return FirstStage(model).m_AppliedLoads.at(0).GetLoadFactor(0); }},
        {"vertical effective stress", STRESSES, 1, Field(2), kTenTo10, kTenTo7, -1e13, 1e13,
         [](const CPileData& model) {
             return static_cast<double>(
                 FirstStage(model).m_SoilProfiles.at(0)[0].m_EffectiveStressProfile.GetVTopStress());
         }},
        {"horizontal effective stress", STRESSES, 1, Field(5), kTenTo10, kTenTo7, -1e13, 1e13,
         [](const CPileData& model) {
             return static_cast<double>(
                 FirstStage(model).m_SoilProfiles.at(0)[0].m_EffectiveStressProfile.GetHBaseStress());
         }},
        {"surcharge level", SURCHARGES, 1, Field(2), kLevelDefault, kLevelApart, -1e10, 1e10,
         [](const CPileData& model) { return FirstStage(model).m_UDLSurcharges.at(0).Getlevel(); }},
        {"surcharge pressure", SURCHARGES, 1, Field(3), kTenTo10, kTenTo7, -1e13, 1e13,
         [](const CPileData& model) { return FirstStage(model).m_UDLSurcharges.at(0).GetSurcharge(); }},
        {"increment level", INCREMENTS, 1, Field(1), kLevelDefault, kLevelApart, -1e10, 1e10,
         [](const CPileData& model) { return FirstStage(model).m_StressIncrements.at(0).Getlevel(); }},
        {"horizontal stress increment", INCREMENTS, 1, Field(2), kTenTo10, kTenTo7, -1e13, 1e13,
         [](const CPileData& model) { return FirstStage(model).m_StressIncrements.at(0).GetHstress(); }},
        {"vertical stress increment", INCREMENTS, 1, Field(3), kTenTo10, kTenTo7, -1e13, 1e13,
         [](const CPileData& model) { return FirstStage(model).m_StressIncrements.at(0).GetVstress(); }},
        {"displacement radius",
         RADII,
         1,
         Field(CTableDisplacementRadii::kRadiusField),
         {"0", "-0.001", "1e10", "1.0000001e10", "from 0 to 1e+10"},
         {"0", "-0.001", "1e13", "1.0000001e13", "from 0 to 1e+13"},
         0.0,
         1e10,
         [](const CPileData& model) { return model.m_DisplacementRadii.at(0).Get(); }},
        // A label's value is in the unit the label names, which no unit set changes.
        {"chart label value", LABELS, 1, Field(3), kTenTo10, kTenTo10, -1e10, 1e10,
         [](const CPileData& model) { return model.m_HorizontalChartLabels.at(0).GetValue(); }},
    };

    Tarko::Data::CUnit apart;
    ASSERT_TRUE(apart.SetCurSel(Tarko::DIMENSION_FORCE, 2));           // MN
    ASSERT_TRUE(apart.SetCurSel(Tarko::DIMENSION_LENGTH, 1));          // mm
    ASSERT_TRUE(apart.SetCurSel(Tarko::DIMENSION_DISPLACEMENT, 0));    // m
    ASSERT_TRUE(apart.SetCurSel(Tarko::DIMENSION_STRESS, 2));          // MPa
    ASSERT_TRUE(apart.SetCurSel(Tarko::DIMENSION_UNIT_RESISTANCE, 2)); // MPa
    ASSERT_TRUE(apart.SetCurSel(Tarko::DIMENSION_UNIT_WEIGHT, 0));     // N/m3
    for (const CColumnCase& column : columns) {
        ExpectBounds(column, Tarko::Data::CUnit(), column.m_Default);
        ExpectBounds(column, apart, column.m_Apart);
    }
}

// The load-transfer curves' tables: each parameter's range, stated as the model stores it, typed in
// its column under both unit sets. Moduli in Pa shown in kPa or MPa, gradients in Pa/m shown in
// kPa/m (x 1e-3) or MPa/mm (x 1e-9), radii in m shown in m or mm, displacements in m shown in mm or m.
// Before, every elastic-plastic, Chin & Poulos and empirical column took +-1e10 of the unit shown, and
// the data check refused a curve in use with a Poisson's ratio of 1, a critical displacement of 0 or
// less, and nothing else.
TEST_F(TableInputRangesTest, EveryCurveParameterTakesItsStatedRangeAndRefusesTheNextValueInEitherUnitSet)
{
    // Either unit set: a ratio, a constant or a coefficient has no unit.
    const CShownBounds kPoisson{"-0.9999999", "-1", "0.9999999", "1", "above -1 to below 1"};
    const CShownBounds kZeroToOne{"0", "-0.001", "1", "1.001", "from 0 to 1"};
    const CShownBounds kPositive{"1e-9", "0", "1e10", "1.0000001e10", "above 0 to 1e+10"};
    const CShownBounds kYield{"0", "-0.001", "0.9999999", "1", "from 0 to below 1"};
    // 0 to 1e23 Pa; -1e13 to 1e13 Pa/m; above 0 to 1e20 m.
    const CShownBounds kModulusDefault{"0", "-0.001", "1e20", "1.0000001e20", "from 0 to 1e+20"};
    const CShownBounds kModulusApart{"0", "-0.001", "1e17", "1.0000001e17", "from 0 to 1e+17"};
    const CShownBounds kGradientDefault{"-1e10", "-1.0000001e10", "1e10", "1.0000001e10", "from -1e+10 to 1e+10"};
    const CShownBounds kGradientApart{"-1e4", "-10000.001", "1e4", "10000.001", "from -10000 to 10000"};
    const CShownBounds kRadiusDefault{"1e-9", "0", "1e20", "1.0000001e20", "above 0 to 1e+20"};
    const CShownBounds kRadiusApart{"1e-6", "0", "1e23", "1.0000001e23", "above 0 to 1e+23"};
    // w_peak above 0 to 1000 m, w_res 0 to 1000 m, z_c above 0 to 1e7 m, in mm or in m.
    const CShownBounds kPeakDefault{"1e-6", "0", "1e6", "1000000.1", "above 0 to 1e+06"};
    const CShownBounds kPeakApart{"1e-9", "0", "1000", "1000.0001", "above 0 to 1000"};
    const CShownBounds kResidualDefault{"0", "-0.001", "1e6", "1000000.1", "from 0 to 1e+06"};
    const CShownBounds kResidualApart{"0", "-0.001", "1000", "1000.0001", "from 0 to 1000"};
    const CShownBounds kCriticalDefault{"1e-6", "0", "1e10", "1.0000001e10", "above 0 to 1e+10"};
    const CShownBounds kCriticalApart{"1e-9", "0", "1e7", "1.0000001e7", "above 0 to 1e+07"};

    // A member of the first curve of a list (the second for the API table's clay row).
    const auto member = [](auto list, std::size_t index, auto get) {
        return [=](const CPileData& model) { return static_cast<double>(((model.*list)[index].*get).Get()); };
    };
    using M = CPileData;
    using EP = CElasPlasTZTipLoadCurve;
    const auto commonColumns = [&](const char* kind, TABLE table, auto list) {
        using Curve = typename std::remove_reference_t<decltype(std::declval<CPileData>().*list)>::value_type;
        return std::vector<CColumnCase>{
            {kind, table, 1, Field(2), kModulusDefault, kModulusApart, 0.0, 1e23,
             member(list, 0, static_cast<Tarko::Storage<double> Curve::*>(&EP::m_YoungsModulus))},
            {kind, table, 1, Field(3), kGradientDefault, kGradientApart, -1e13, 1e13,
             member(list, 0, static_cast<Tarko::Storage<double> Curve::*>(&EP::m_YoungsModulusGradient))},
            {kind, table, 1, Field(4), kPoisson, kPoisson, -0.9999999, 0.9999999,
             member(list, 0, static_cast<Tarko::Storage<double> Curve::*>(&EP::m_PoissonsRatio))}};
    };
    std::vector<CColumnCase> columns;
    const auto add = [&columns](std::vector<CColumnCase> more) {
        columns.insert(columns.end(), more.begin(), more.end());
    };
    add(commonColumns("elastic-plastic t-z", ELASTIC_PLASTIC_TZ, &M::m_ElasPlasTZCurves));
    add(commonColumns("elastic-plastic tip load", ELASTIC_PLASTIC_TIP, &M::m_ElasPlasTipLoadCurves));
    add(commonColumns("Chin & Poulos t-z", CHIN_POULOS_TZ, &M::m_ChinPoulosTZCurves));
    add(commonColumns("Chin & Poulos tip load", CHIN_POULOS_TIP, &M::m_ChinPoulosTipLoadCurves));
    add(commonColumns("logarithmic t-z", LOG_TZ, &M::m_LogTZCurves));
    add(commonColumns("logarithmic tip load", LOG_TIP, &M::m_LogTipLoadCurves));
    using CPTZ = CChinPoulosTZCurve;
    using CPTip = CChinPoulosTipLoadCurve;
    using LogTZ = CLogTZCurve;
    using LogTip = CLogTipLoadCurve;
    add({
        {"elastic-plastic shaft boundary radius", ELASTIC_PLASTIC_TZ, 1, Field(5), kRadiusDefault, kRadiusApart, 1e-9,
         1e20, member(&M::m_ElasPlasTZCurves, 0, &CElasPlasTZCurve::m_ShaftBoundaryRadius)},
        {"base curve coefficient", ELASTIC_PLASTIC_TIP, 1, Field(5), kPositive, kPositive, 1e-9, 1e10,
         member(&M::m_ElasPlasTipLoadCurves, 0, &CElasPlasTipLoadCurve::m_BaseCurveCoefficient)},
        {"Rfs", CHIN_POULOS_TZ, 1, Field(5), kZeroToOne, kZeroToOne, 0.0, 1.0,
         member(&M::m_ChinPoulosTZCurves, 0, &CPTZ::m_Rf)},
        {"Ru", CHIN_POULOS_TZ, 1, Field(6), kPositive, kPositive, 1e-9, 1e10,
         member(&M::m_ChinPoulosTZCurves, 0, &CPTZ::m_Ru)},
        {"Rr", CHIN_POULOS_TZ, 1, Field(7), kPositive, kPositive, 1e-9, 1e10,
         member(&M::m_ChinPoulosTZCurves, 0, &CPTZ::m_Rr)},
        {"Chin & Poulos shaft boundary radius", CHIN_POULOS_TZ, 1, Field(8), kRadiusDefault, kRadiusApart, 1e-9, 1e20,
         member(&M::m_ChinPoulosTZCurves, 0, &CPTZ::m_ShaftBoundaryRadius)},
        {"Chin & Poulos degradation", CHIN_POULOS_TZ, 1, Field(9), kPositive, kPositive, 1e-9, 1e10,
         member(&M::m_ChinPoulosTZCurves, 0, &CPTZ::m_Degradation)},
        {"Rfb", CHIN_POULOS_TIP, 1, Field(5), kZeroToOne, kZeroToOne, 0.0, 1.0,
         member(&M::m_ChinPoulosTipLoadCurves, 0, &CPTip::m_Rf)},
        {"Ru at the base", CHIN_POULOS_TIP, 1, Field(6), kPositive, kPositive, 1e-9, 1e10,
         member(&M::m_ChinPoulosTipLoadCurves, 0, &CPTip::m_Ru)},
        {"Rr at the base", CHIN_POULOS_TIP, 1, Field(7), kPositive, kPositive, 1e-9, 1e10,
         member(&M::m_ChinPoulosTipLoadCurves, 0, &CPTip::m_Rr)},
        {"degradation at the base", CHIN_POULOS_TIP, 1, Field(8), kPositive, kPositive, 1e-9, 1e10,
         member(&M::m_ChinPoulosTipLoadCurves, 0, &CPTip::m_Degradation)},
        {"logarithmic shaft boundary radius", LOG_TZ, 1, Field(5), kRadiusDefault, kRadiusApart, 1e-9, 1e20,
         member(&M::m_LogTZCurves, 0, &LogTZ::m_ShaftBoundaryRadius)},
        {"xi", LOG_TZ, 1, Field(6), kYield, kYield, 0.0, 0.9999999, member(&M::m_LogTZCurves, 0, &LogTZ::m_Xi)},
        {"w peak", LOG_TZ, 1, Field(7), kPeakDefault, kPeakApart, 1e-9, 1000.0,
         member(&M::m_LogTZCurves, 0, &LogTZ::m_WPeak)},
        {"xi soft", LOG_TZ, 1, Field(8), kZeroToOne, kZeroToOne, 0.0, 1.0,
         member(&M::m_LogTZCurves, 0, &LogTZ::m_XiSoft)},
        {"w res", LOG_TZ, 1, Field(9), kResidualDefault, kResidualApart, 0.0, 1000.0,
         member(&M::m_LogTZCurves, 0, &LogTZ::m_WRes)},
        {"eta",
         LOG_TZ,
         1,
         Field(10),
         {"0.7", "0.699", "1.3", "1.301", "from 0.7 to 1.3"},
         {"0.7", "0.699", "1.3", "1.301", "from 0.7 to 1.3"},
         0.7,
         1.3,
         member(&M::m_LogTZCurves, 0, &LogTZ::m_Eta)},
        {"xi at the base", LOG_TIP, 1, Field(5), kYield, kYield, 0.0, 0.9999999,
         member(&M::m_LogTipLoadCurves, 0, &LogTip::m_Xi)},
        {"w peak at the base", LOG_TIP, 1, Field(6), kPeakDefault, kPeakApart, 1e-9, 1000.0,
         member(&M::m_LogTipLoadCurves, 0, &LogTip::m_WPeak)},
        {"Vijayvergiya t-z z_c", VIJAYVERGIYA_TZ, 1, Field(CTableEmpiricalVijayvergiya::kDisplacementField),
         kCriticalDefault, kCriticalApart, 1e-9, 1e7, member(&M::m_VijayvergiyaTZCurves, 0, &CEmpiricalCurve::m_Z)},
        {"Vijayvergiya tip-load z_c", VIJAYVERGIYA_TIP, 1, Field(CTableEmpiricalVijayvergiya::kDisplacementField),
         kCriticalDefault, kCriticalApart, 1e-9, 1e7,
         member(&M::m_VijayvergiyaTipLoadCurves, 0, &CEmpiricalCurve::m_Z)},
        {"API sand z_c", API_TZ, 1, Field(CTableEmpiricalAPI1993TZ::kDisplacementField), kCriticalDefault,
         kCriticalApart, 1e-9, 1e7, member(&M::m_API1993TZCurves, 0, &CEmpiricalCurveAPI1993::m_Z)},
        {"API clay t_res/t_max", API_TZ, 2, Field(CTableEmpiricalAPI1993TZ::kRatioField), kZeroToOne, kZeroToOne, 0.0,
         1.0, member(&M::m_API1993TZCurves, 1, &CEmpiricalCurveAPI1993::m_TrexTmaxRatio)},
    });

    Tarko::Data::CUnit apart;
    ASSERT_TRUE(apart.SetCurSel(Tarko::DIMENSION_LENGTH, 1));       // mm
    ASSERT_TRUE(apart.SetCurSel(Tarko::DIMENSION_DISPLACEMENT, 0)); // m
    ASSERT_TRUE(apart.SetCurSel(Tarko::DIMENSION_STRESS, 2));       // MPa
    for (const CColumnCase& column : columns) {
        ExpectBounds(column, Tarko::Data::CUnit(), column.m_Default);
        ExpectBounds(column, apart, column.m_Apart);
    }
}

// A curve table's unit row shows the unit alone ("MPa"); its refusals name the field as every other
// refusal does, the title then the unit in brackets. Before, they read "Young's modulus Top MPa:".
// The labels are the columns' titles (a symbol as its Greek letter, a subscript run on), under the
// unit set of MPa, mm lengths and m displacements.
TEST_F(TableInputRangesTest, EveryCurveTableRefusalGivesTheUnitInBrackets)
{
    struct Row
    {
        TABLE table;
        int rec;
        int field;
        const char* typed;
        const char* refusal;
    };
    const Row rows[] = {
        {ELASTIC_PLASTIC_TZ, 1, 2, "-1", "Young's modulus Top [MPa]: Enter a value from 0 to 1e+17."},
        {ELASTIC_PLASTIC_TZ, 1, 3, "2e4", "Young's modulus Gradient [MPa/mm]: Enter a value from -10000 to 10000."},
        {ELASTIC_PLASTIC_TZ, 1, 4, "1", "Poisson's ratio \u03BD: Enter a value above -1 to below 1."},
        {ELASTIC_PLASTIC_TZ, 1, 5, "0", "Shaft boundary radius rm [mm]: Enter a value above 0 to 1e+23."},
        {ELASTIC_PLASTIC_TIP, 1, 2, "-1", "Young's modulus Top [MPa]: Enter a value from 0 to 1e+17."},
        {CHIN_POULOS_TZ, 1, 2, "-1", "Young's modulus E Top [MPa]: Enter a value from 0 to 1e+17."},
        {CHIN_POULOS_TZ, 1, 8, "0", "Shaft boundary radius rm [mm]: Enter a value above 0 to 1e+23."},
        {CHIN_POULOS_TIP, 1, 3, "-2e4", "Young's modulus E Gradient [MPa/mm]: Enter a value from -10000 to 10000."},
        {LOG_TZ, 1, 7, "0", "wpeak [m]: Enter a value above 0 to 1000."},
        {LOG_TZ, 1, 9, "1001", "wres [m]: Enter a value from 0 to 1000."},
        {LOG_TIP, 1, 6, "0", "wpeak [m]: Enter a value above 0 to 1000."},
        {VIJAYVERGIYA_TZ, 1, CTableEmpiricalVijayvergiya::kDisplacementField, "0",
         "zc [m]: Enter a value above 0 to 1e+07."},
        {VIJAYVERGIYA_TIP, 1, CTableEmpiricalVijayvergiya::kDisplacementField, "0",
         "zc [m]: Enter a value above 0 to 1e+07."},
        {API_TZ, 1, CTableEmpiricalAPI1993TZ::kDisplacementField, "0", "zc [m]: Enter a value above 0 to 1e+07."},
        {API_TZ, 2, CTableEmpiricalAPI1993TZ::kRatioField, "1.5", "tRES/tmax: Enter a value from 0 to 1."},
    };
    Tarko::Data::CUnit apart;
    ASSERT_TRUE(apart.SetCurSel(Tarko::DIMENSION_LENGTH, 1));       // mm
    ASSERT_TRUE(apart.SetCurSel(Tarko::DIMENSION_DISPLACEMENT, 0)); // m
    ASSERT_TRUE(apart.SetCurSel(Tarko::DIMENSION_STRESS, 2));       // MPa
    for (const Row& row : rows) {
        SCOPED_TRACE(row.refusal);
        LoadModel(row.table);
        m_Document.m_Units = apart;
        const std::unique_ptr<CTableView> table = MakeTable(row.table);
        table->InitialUpdate();
        ASSERT_TRUE(table->StartEditing(table->RecToRow(row.rec), row.field));
        EXPECT_FALSE(table->CommitEdit(row.typed));
        ASSERT_FALSE(m_Prompt.Boxes().empty());
        EXPECT_EQ(m_Prompt.Boxes().back().m_sText, row.refusal);
        table->CancelEdit();
    }
}

} // namespace
