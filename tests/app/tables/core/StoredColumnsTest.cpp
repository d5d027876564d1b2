// The stage tables' stored columns against their members' storage: the unit each column names, the value it shows and the value it stores.
#include "app/tables/core/StoredColumns.h"

#include "app/document/PileDoc.h"
#include "app/tables/core/TableDisplacementRadii.h"
#include "app/tables/core/TableEmpiricalCurves.h"
#include "app/tables/core/TableGroundLoads.h"
#include "app/tables/core/TableLayers.h"
#include "app/tables/core/TableParametricCurves.h"
#include "app/tables/core/TablePileSoilInterfaceData.h"
#include "app/tables/core/TableVertStress.h"
#include "framework/BaseUnits.h"
#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/RunStandIns.h"
#include "tests/common/ScriptedShellPrompt.h"
#include "tests/common/TestDocument.h"
#include "tests/common/UnitsApart.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using Tarko::Data::CBaseUnits;

// A member as its storage holds it in the model: the value (SI) and the dimension.
struct CStoredColumnsMember
{
    double m_dValue;
    Tarko::Dimension m_nDimension;
};

template <class T>
CStoredColumnsMember StoredColumnsMemberOf(const Tarko::Storage<T>& storage)
{
    return {static_cast<double>(storage.Get()), storage.GetDimension()};
}

// How a table writes a unit in its unit row: "[kPa]", a level above the datum "[mOD]", a curve
// table bare, "kPa".
enum class StoredColumnsLabel { BRACKETS, ELEVATION, BARE };

// One stored column of a table: its field, the header row of its unit, and the storage of the
// member that record 1 of the table shows there.
struct CStoredColumnsCase
{
    const char* m_szName;
    int m_nField;
    int m_nUnitRow;
    std::function<CStoredColumnsMember(const CPileData&)> m_Member;
};

class StoredColumnsTest : public ::testing::Test, protected PileTest::CTestDocument<PileTest::CScriptedShellPrompt>
{
protected:
    // One stage holding one of each record, its values whole in every unit of the set below; no
    // results, so that no edit asks a question.
    void Open(AnalysisOptions::DATUM datum)
    {
        PileTest::CCapacityModelBuilder builder;
        builder.Datum(datum).Undrained("Clay", 40e3f, 80e3f).Profile("P").Layer(2.0f, "Clay").Layer(4.0f, "Clay");
        builder.Model().m_AnalysisOptions.SetCalcSettlements(true);
        builder.LoadRow(3.0, 1.5e6, 0.025);
        CStageData& stage = builder.Model().m_Stages[0];
        CUDLSurcharges surcharge;
        surcharge.SetName("Fill");
        surcharge.Setlevel(2.5);
        surcharge.SetSurcharge(2.5e6);
        stage.m_UDLSurcharges = {surcharge};
        CStressIncrement increment;
        increment.Setlevel(1.5);
        increment.SetHstress(1.25e6);
        increment.SetVstress(3.5e6);
        stage.m_StressIncrements = {increment};
        EffectiveStressProfiles& stresses = stage.m_SoilProfiles[0][0].m_EffectiveStressProfile;
        stresses.SetVTopStress(1.0e6f);
        stresses.SetVBaseStress(2.0e6f);
        stresses.SetHTopStress(0.5e6f);
        stresses.SetHBaseStress(1.5e6f);
        builder.Model().m_AnalysisOptions.SetEStress(AnalysisOptions::USER_DEFINED);
        builder.Model().m_DisplacementRadii = {CPileData::DisplacementRadius(0.75)};
        CLogTZCurve curve;
        curve.m_YoungsModulus = 2.5e7;
        curve.m_ShaftBoundaryRadius = 3.0;
        curve.m_WPeak = 0.02;
        curve.m_WRes = 0.05;
        builder.Model().m_LogTZCurves = {curve};
        const std::unique_ptr<CPileData> model = builder.Build();
        PileTest::LoadIntoDocument(*model, m_Document);
        Model().m_StageResults.clear();
        CEmpiricalCurveAPI1993 api;
        api.SetZ(0.015);
        Model().m_API1993TZCurves = {api};
        Model().SetUnits(m_Units);
        m_Document.TakeModelUnits();
    }

    // The unit set in which no two dimensions share a unit (length and displacement, stress and
    // unit resistance name different units, so a column converting by another dimension shows up),
    // with the force in newtons, so that its factor is not the stress's (MN and MPa both 1e-6).
    static Tarko::Data::CUnit DistinctUnits()
    {
        Tarko::Data::CUnit units = PileTest::UnitsApart();
        units.SetCurSel(Tarko::DIMENSION_FORCE, 0);
        return units;
    }

    // Every case's header names its member's unit as the table writes units, the cell shows the
    // member in that unit, and a value typed there is stored as the member in SI.
    template <class Table>
    void ExpectStoredColumns(const std::vector<CStoredColumnsCase>& cases, StoredColumnsLabel label)
    {
        Table table{m_Document, m_Prompt};
        table.InitialUpdate();
        for (const CStoredColumnsCase& column : cases) {
            SCOPED_TRACE(column.m_szName);
            const CStoredColumnsMember member = column.m_Member(Model());
            ASSERT_GT(CBaseUnits::NumUnits(member.m_nDimension), 0) << "a member without a unit";
            const std::string unit = m_Units.Label(member.m_nDimension, false, false);
            const std::string header = label == StoredColumnsLabel::BARE        ? unit
                                       : label == StoredColumnsLabel::ELEVATION ? "[" + unit + "OD]"
                                                                                : "[" + unit + "]";
            EXPECT_EQ(table.GetCellValue(column.m_nUnitRow, column.m_nField), header);
            const double conversion = m_Units.Conversion(member.m_nDimension);
            EXPECT_NEAR(table.GetDoubleFieldValue(1, column.m_nField), member.m_dValue * conversion,
                        1e-9 * std::abs(member.m_dValue * conversion));

            ASSERT_TRUE(table.StartEditing(table.RecToRow(1), column.m_nField));
            ASSERT_TRUE(table.CommitEdit("12.5"));
            ASSERT_TRUE(table.ForceSaveRec());
            EXPECT_NEAR(column.m_Member(Model()).m_dValue, 12.5 / conversion, 1e-6 * (12.5 / conversion));
        }
    }

    Tarko::Data::CUnit m_Units = DistinctUnits();
};

const CStageData& StoredColumnsStage(const CPileData& model) { return model.m_Stages.at(0); }
const EffectiveStressProfiles& StoredColumnsStresses(const CPileData& model)
{
    return StoredColumnsStage(model).m_SoilProfiles.at(0)[0].m_EffectiveStressProfile;
}

TEST_F(StoredColumnsTest, TheUnitDistinctSetTellsEveryDimensionOfTheTablesApart)
{
    // The test below would miss a column converting by the wrong dimension otherwise.
    const std::vector<Tarko::Dimension> dimensions{Tarko::DIMENSION_LENGTH, Tarko::DIMENSION_DISPLACEMENT,
                                                   Tarko::DIMENSION_STRESS, Tarko::DIMENSION_UNIT_RESISTANCE,
                                                   Tarko::DIMENSION_FORCE};
    std::set<double> conversions;
    std::set<std::string> labels;
    for (const Tarko::Dimension dimension : dimensions) {
        conversions.insert(m_Units.Conversion(dimension));
        labels.insert(m_Units.Label(dimension, false, false));
    }
    EXPECT_EQ(conversions.size(), dimensions.size());
    EXPECT_EQ(labels.size(), dimensions.size());
}

// Each stage table's stored columns, under either datum a level column takes.
TEST_F(StoredColumnsTest, EveryStageTableColumnNamesShowsAndStoresInItsMembersUnit)
{
    const auto surcharge = [](const CPileData& m) { return StoredColumnsStage(m).m_UDLSurcharges.at(0); };
    const auto increment = [](const CPileData& m) { return StoredColumnsStage(m).m_StressIncrements.at(0); };
    const auto load = [](const CPileData& m) { return StoredColumnsStage(m).m_AppliedLoads.at(0); };
    for (const AnalysisOptions::DATUM datum : {AnalysisOptions::DEPTH, AnalysisOptions::ELEVATION}) {
        SCOPED_TRACE(datum == AnalysisOptions::DEPTH ? "depth" : "elevation");
        const StoredColumnsLabel label =
            datum == AnalysisOptions::ELEVATION ? StoredColumnsLabel::ELEVATION : StoredColumnsLabel::BRACKETS;
        Open(datum);
        ExpectStoredColumns<CTableUDLSurcharges>(
            {{"surcharge level", 2, 3,
              [&](const CPileData& m) { return StoredColumnsMemberOf(surcharge(m).GetLevelStorage()); }}},
            label);
        ExpectStoredColumns<CTableStressIncrement>(
            {{"increment level", 1, 3,
              [&](const CPileData& m) { return StoredColumnsMemberOf(increment(m).GetLevelStorage()); }}},
            label);
        ExpectStoredColumns<CTablePileSoilInterfaceData>(
            {{"load level", CTablePileSoilInterfaceData::LEVEL, 2,
              [&](const CPileData& m) { return StoredColumnsMemberOf(load(m).GetLevelStorage()); }}},
            label);
        ExpectStoredColumns<CTableLayers>({{"layer top", 1, 3,
                                            [](const CPileData& m) {
                                                return StoredColumnsMemberOf(
                                                    StoredColumnsStage(m).m_SoilProfiles.at(0)[0].GetTopLevelStorage());
                                            }}},
                                          label);
    }

    Open(AnalysisOptions::DEPTH);
    ExpectStoredColumns<CTableUDLSurcharges>(
        {{"surcharge", 3, 3,
          [&](const CPileData& m) { return StoredColumnsMemberOf(surcharge(m).GetSurchargeStorage()); }}},
        StoredColumnsLabel::BRACKETS);
    ExpectStoredColumns<CTableStressIncrement>(
        {{"horizontal increment", 2, 3,
          [&](const CPileData& m) { return StoredColumnsMemberOf(increment(m).GetHstressStorage()); }},
         {"vertical increment", 3, 3,
          [&](const CPileData& m) { return StoredColumnsMemberOf(increment(m).GetVstressStorage()); }}},
        StoredColumnsLabel::BRACKETS);
    ExpectStoredColumns<CTablePileSoilInterfaceData>(
        {{"applied load", CTablePileSoilInterfaceData::LOAD, 2,
          [&](const CPileData& m) { return StoredColumnsMemberOf(load(m).GetAppliedLoadStorage()); }},
         {"prescribed displacement", CTablePileSoilInterfaceData::DISPLACEMENT, 2,
          [&](const CPileData& m) { return StoredColumnsMemberOf(load(m).GetPrescribedSoilDisplacementStorage()); }}},
        StoredColumnsLabel::BRACKETS);
    ExpectStoredColumns<CTableVertStress>(
        {{"vertical top", 2, 3,
          [](const CPileData& m) { return StoredColumnsMemberOf(StoredColumnsStresses(m).GetVTopStressStorage()); }},
         {"vertical base", 3, 3,
          [](const CPileData& m) { return StoredColumnsMemberOf(StoredColumnsStresses(m).GetVBaseStressStorage()); }},
         {"horizontal top", 4, 3,
          [](const CPileData& m) { return StoredColumnsMemberOf(StoredColumnsStresses(m).GetHTopStressStorage()); }},
         {"horizontal base", 5, 3,
          [](const CPileData& m) { return StoredColumnsMemberOf(StoredColumnsStresses(m).GetHBaseStressStorage()); }}},
        StoredColumnsLabel::BRACKETS);
    ExpectStoredColumns<CTableDisplacementRadii>(
        {{"radius", CTableDisplacementRadii::kRadiusField, 1,
          [](const CPileData& m) { return StoredColumnsMemberOf(m.m_DisplacementRadii.at(0)); }}},
        StoredColumnsLabel::BRACKETS);

    // The curve tables: the logarithmic t-z curves' modulus, radius and displacements (their
    // coefficients have no unit and ranges of their own), the API curve's displacement.
    const auto log = [](const CPileData& m) -> const CLogTZCurve& { return m.m_LogTZCurves.at(0); };
    ExpectStoredColumns<CTableLogTZCurves>(
        {{"modulus", 2, 4, [&](const CPileData& m) { return StoredColumnsMemberOf(log(m).m_YoungsModulus); }},
         {"boundary radius", 5, 4,
          [&](const CPileData& m) { return StoredColumnsMemberOf(log(m).m_ShaftBoundaryRadius); }},
         {"peak displacement", 7, 4, [&](const CPileData& m) { return StoredColumnsMemberOf(log(m).m_WPeak); }},
         {"residual displacement", 9, 4, [&](const CPileData& m) { return StoredColumnsMemberOf(log(m).m_WRes); }}},
        StoredColumnsLabel::BARE);
    ExpectStoredColumns<CTableEmpiricalAPI1993TZ>(
        {{"critical displacement", CTableEmpiricalAPI1993TZ::kDisplacementField, 2,
          [](const CPileData& m) { return StoredColumnsMemberOf(m.m_API1993TZCurves.at(0).m_Z); }}},
        StoredColumnsLabel::BARE);
}

// The modulus gradient is stored as a unit weight but shown as a stress per length, which no one
// dimension names: 2 kPa/m is 2000 Pa/m, shown in MPa per cm as 2000 x 1e-6 / 1e2 = 2e-5.
TEST_F(StoredColumnsTest, TheModulusGradientShowsAsAStressPerLength)
{
    Open(AnalysisOptions::DEPTH);
    Model().m_LogTZCurves.at(0).m_YoungsModulusGradient = 2000.0;
    CTableLogTZCurves table{m_Document, m_Prompt};
    table.InitialUpdate();
    EXPECT_EQ(m_Units.Label(Tarko::DIMENSION_STRESS, false, false), "MPa");
    EXPECT_EQ(m_Units.Label(Tarko::DIMENSION_LENGTH, false, false), "cm");
    EXPECT_EQ(table.GetCellValue(4, CTableLogTZCurves::kGradientField), "MPa/cm");
    EXPECT_NEAR(table.GetDoubleFieldValue(1, CTableLogTZCurves::kGradientField), 2e-5, 1e-15);
    ASSERT_TRUE(table.StartEditing(table.RecToRow(1), CTableLogTZCurves::kGradientField));
    ASSERT_TRUE(table.CommitEdit("3"));
    ASSERT_TRUE(table.ForceSaveRec());
    EXPECT_NEAR(Model().m_LogTZCurves.at(0).m_YoungsModulusGradient.Get(), 3e8, 1.0); // 3 MPa/cm = 3e6 Pa / 0.01 m
}

// The storage entries the windows disagreed with, by hand: a surcharge is a pressure shown in the
// stress unit, a prescribed soil displacement a displacement in millimetres, a radius a distance
// in metres; the files keep none of this.
TEST_F(StoredColumnsTest, StorageEntriesStateWhatTheWindowsShow)
{
    EXPECT_EQ(CUDLSurcharges().GetSurchargeStorage().GetDimension(), Tarko::DIMENSION_STRESS);
    EXPECT_EQ(CPileSoilInterfaceData().GetPrescribedSoilDisplacementStorage().GetDimension(),
              Tarko::DIMENSION_DISPLACEMENT);
    EXPECT_EQ(CPileData::DisplacementRadius(0.5).GetDimension(), Tarko::DIMENSION_LENGTH);

    // Under the default set: 25 mm, 2500 kPa, 0.75 m, as the tables always showed them.
    Tarko::Data::CUnit defaults;
    m_Units = defaults;
    Open(AnalysisOptions::DEPTH);
    CTablePileSoilInterfaceData loads{m_Document, m_Prompt};
    loads.InitialUpdate();
    EXPECT_EQ(loads.GetCellValue(2, CTablePileSoilInterfaceData::DISPLACEMENT), "[mm]");
    EXPECT_EQ(loads.GetCellValue(loads.RecToRow(1), CTablePileSoilInterfaceData::DISPLACEMENT), "25.000");
    CTableUDLSurcharges surcharges{m_Document, m_Prompt};
    surcharges.InitialUpdate();
    EXPECT_EQ(surcharges.GetCellValue(3, 3), "[kPa]");
    EXPECT_EQ(surcharges.GetCellValue(surcharges.RecToRow(1), 3), "2500.00");
    CTableDisplacementRadii radii{m_Document, m_Prompt};
    radii.InitialUpdate();
    EXPECT_EQ(radii.GetCellValue(1, 1), "[m]");
    EXPECT_EQ(radii.GetCellValue(radii.RecToRow(1), 1), "0.75");
}

} // namespace
