// Stresses and displacements along the pile for a stored settlement result: rows by method, the base line, its gates, and the envelope over sub-stages.
#include "tests/app/report/core/SettlementReportFixture.h"
#include "tests/common/RunStandIns.h"
#include "tests/engine/settlement/LoadTransferTestModel.h"

#include "engine/settlement/DravikAnalysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <string>
#include <vector>

namespace {

class PileStressesTest : public PileTest::CSettlementReportFixture
{
protected:
    PileStressesTest()
    {
        Options().SetNum_Load_Inc(1);
        Options().SetOutputFreq(1);
    }

    // The stage's only stored result.
    void Store(const CPile_Soil_Results& result)
    {
        Model().m_StageResults = {StageResults(1, 1, 1, 1, [&](int, int, int) { return result; })};
    }

    // A t-z result of `nodes` node records at levels 0, -1, ... (m), each with a flat node curve,
    // then the tip-load curve (0, 0), (0.01 m, 100 kN); the tip displacement as given.
    static CPile_Soil_Results TZResult(int nodes, double tipDisplacement,
                                       CPile_Soil_Results::FailureOption status = CPile_Soil_Results::Converged)
    {
        CPile_Soil_Results result = Result(1, status, nodes);
        for (std::size_t n = 0; n < result.m_vecLevelResults.size(); ++n)
            result.m_vecNodeCurves.push_back(Curve({{0.0f, 0.0f}, {0.01f, 1000.0f}}));
        if (!result.m_vecLevelResults.empty())
            result.m_vecLevelResults.back().m_dPileDisplacement = tipDisplacement;
        result.m_vecNodeCurves.push_back(Curve({{0.0f, 0.0f}, {0.01f, 1.0e5f}}));
        return result;
    }

    void UseTZ()
    {
        Options().SetSettlementCalcMethod(AnalysisOptions::T_Z);
        Options().SetDatum(AnalysisOptions::ELEVATION);
    }

    void Write(bool hasSubStages = false, int subStage = 0)
    {
        m_View.m_Markup.clear();
        m_View.WritePileStressesAndDisplacements(0, 0, 0, 0, 0, hasSubStages, subStage);
    }

    // The base line written, or "" without one.
    std::string BaseLine() const
    {
        for (const std::string& line : Outline())
            if (line.starts_with("P0 Base pressure"))
                return line;
        return "";
    }

    // Seven significant figures: base pressures to a tenth of a pascal in kPa.
    void FineFormat()
    {
        Tarko::Util::CNumFormat format;
        format.m_iEngSigFigs = 7;
        m_View.SetNumberFormats(format);
    }
};

TEST_F(PileStressesTest, RowsAndBaseLineByMethod)
{
    // Elastic continuum: the 11th record is the base; its friction field holds the base pressure.
    Store(Result(1, CPile_Soil_Results::Converged, 11));
    Write();
    EXPECT_EQ(Outline(), (std::vector<std::string>{"P1 Stresses and Displacements along Davo", "-", "-", "T4x13", "-",
                                                   "P0 Base pressure = 11 kPa   Base displacement = 11 mm", "-", "-"}));
    const std::vector<Tarko::CQvtTable> tables = Tables();
    EXPECT_EQ(tables[0].m_Widths, (std::vector<int>{8, 12, 12, 12}));
    EXPECT_EQ(Texts(tables[0].m_Rows[0]), (std::vector<std::string>{"Depth", "Shaft skin", "Davo", "Davo"}));
    EXPECT_EQ(Texts(tables[0].m_Rows[1]), (std::vector<std::string>{" ", "friction", "stress", "displacement"}));
    EXPECT_EQ(Texts(tables[0].m_Rows[2]), (std::vector<std::string>{"[m]", "[kPa]", "[kPa]", "[mm]"}));
    EXPECT_EQ(Texts(tables[0].m_Rows.back()), (std::vector<std::string>{"9", "10", "1000", "10"}));

    // One record: no row, no base line, the two blank lines all the same.
    Store(Result(1, CPile_Soil_Results::Converged, 1));
    Write();
    EXPECT_EQ(Outline(),
              (std::vector<std::string>{"P1 Stresses and Displacements along Davo", "-", "-", "T4x3", "-", "-", "-"}));

    // t-z: every record has a row.
    UseTZ();
    Store(TZResult(11, 0.005));
    Write();
    EXPECT_EQ(Tables()[0].m_Rows.size(), 14u);
    EXPECT_NE(BaseLine(), "");
}

TEST_F(PileStressesTest, TZResultThatDidNotConvergeEndsAfterTheTable)
{
    UseTZ();
    Store(TZResult(3, 0.005, CPile_Soil_Results::DisplacementExceeded));
    Write();
    EXPECT_EQ(Outline(), (std::vector<std::string>{"P1 Stresses and Displacements along Davo", "-", "-", "T4x6", "-"}));

    // With sub-stages, the last one gets no envelope either.
    CCyclicStageData cyclic;
    cyclic.m_SubStages = {Model().m_Stages[0], Model().m_Stages[0]};
    cyclic.m_SubStageResults = {Model().m_StageResults[0], Model().m_StageResults[0]};
    Model().m_CyclicStageData = {cyclic};
    Write(true, 1);
    EXPECT_EQ(Outline(), (std::vector<std::string>{"P1 Stresses and Displacements along Davo", "-", "-", "T4x6", "-"}));

    // A converged result without curves ends there too.
    CPile_Soil_Results bare = TZResult(3, 0.005);
    bare.m_vecNodeCurves.clear();
    Store(bare);
    Write();
    EXPECT_EQ(Outline().back(), "-");
    EXPECT_EQ(BaseLine(), "");
}

TEST_F(PileStressesTest, TZBasePressureReadsTheTipCurveAboveThePrescribedDisplacementAtTheToe)
{
    // D = 0.6 m: area 0.2827433 m2. 50 kN over it is 176838.8 Pa, 90 kN 318309.9 Pa, 100 kN 353677.7 Pa.
    FineFormat();
    UseTZ();
    const auto load = [](double level, double displacement) {
        CPileSoilInterfaceData entry;
        entry.SetLevel(level);
        entry.SetPrescribedSoilDisplacement(displacement);
        return entry;
    };
    struct Case
    {
        const char* note;
        AnalysisOptions::DATUM datum;
        std::vector<CPileSoilInterfaceData> loads;
        double tipDisplacement; // m
        const char* pressure;   // kPa
    };
    const Case cases[] = {
        {"no loads: read at the tip displacement", AnalysisOptions::ELEVATION, {}, 0.005, "176.8388"},
        {"depths turned into levels: 0.004 m below the last entry",
         AnalysisOptions::DEPTH,
         {load(0.0, 0.0), load(5.0, 0.004)},
         0.009,
         "176.8388"},
        {"levels kept: the entry at +5 lies above the head and is dropped",
         AnalysisOptions::ELEVATION,
         {load(0.0, 0.0), load(5.0, 0.004)},
         0.009,
         "318.3099"},
        {"beyond the curve's last point: its force", AnalysisOptions::ELEVATION, {}, 0.02, "353.6777"},
        {"below the curve's first point: its force", AnalysisOptions::ELEVATION, {}, -0.003, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        Options().SetDatum(c.datum);
        Model().m_Stages[0].m_AppliedLoads.assign(c.loads.begin(), c.loads.end());
        Store(TZResult(11, c.tipDisplacement));
        Write();
        EXPECT_EQ(BaseLine(),
                  std::string("P0 Base pressure = ") + c.pressure + " kPa   Base displacement = " +
                      m_View.FormatNumber(c.tipDisplacement, Tarko::DIMENSION_DISPLACEMENT, m_View.m_EngFormat) +
                      " mm");
    }
}

TEST_F(PileStressesTest, TZBasePressureThatCannotBeReadShowsADash)
{
    UseTZ();
    Model().m_Stages[0].m_AppliedLoads.clear();
    // A tip curve whose first segment is narrower than the lookup tolerates, read inside it.
    CPile_Soil_Results narrow = TZResult(3, 5e-13);
    narrow.m_vecNodeCurves.Edit(narrow.m_vecNodeCurves.size() - 1) =
        Curve({{0.0f, 0.0f}, {1e-12f, 5.0e4f}, {0.01f, 1.0e5f}});
    Store(narrow);
    Write();
    EXPECT_EQ(BaseLine(), "P0 Base pressure = - kPa   Base displacement = 5e-10 mm");

    // Only node curves, no tip-load curve after them.
    CPile_Soil_Results noTip = TZResult(3, 0.005);
    noTip.m_vecNodeCurves.pop_back();
    Store(noTip);
    Write();
    EXPECT_EQ(BaseLine(), "P0 Base pressure = - kPa   Base displacement = 5 mm");

    // A section without (depth, value) pairs: the shaft diameter of 0.6 m, so the same 176.84 kPa.
    Model().m_PileGeometry.GetPileDimArray()[0].m_VaryingCrossSections.clear();
    Store(TZResult(3, 0.005));
    Write();
    EXPECT_EQ(BaseLine(), "P0 Base pressure = 176.84 kPa   Base displacement = 5 mm");
}

// The base line of a result the analysis itself stored: a 10 m pile of 0.6 m under 300 kN at the
// head while the soil settles 4 mm all along it, by the t-z method. The node levels it stored grow
// upwards under either datum, so the report finds the prescribed settlement at the toe in both and
// reads the tip curve at the toe's movement relative to the soil, as the analysis did for its own
// end-bearing stress.
TEST_F(PileStressesTest, TZBasePressureOfAnAnalysedPileIsTheSameUnderEitherDatum)
{
    FineFormat();
    std::vector<std::string> lines;
    for (const AnalysisOptions::DATUM datum : {AnalysisOptions::DEPTH, AnalysisOptions::ELEVATION}) {
        SCOPED_TRACE(datum);
        auto model = PileTest::LoadTransferModel();
        model->m_AnalysisOptions.SetDatum(datum);
        const double toe = datum == AnalysisOptions::DEPTH ? 10.0 : -10.0; // in the datum's own terms
        CStageData& stage = model->m_Stages[0];
        stage.m_AppliedLoads.clear();
        for (const auto& [level, load] : {std::pair{0.0, 300e3}, std::pair{toe, 0.0}}) {
            CPileSoilInterfaceData row;
            row.SetLevel(level);
            row.SetAppliedLoad(load);
            row.SetPrescribedSoilDisplacement(0.004);
            stage.m_AppliedLoads.push_back(row);
        }
        PileTest::LoadIntoDocument(*model, m_Document);
        CDravikAnalysis analysis;
        analysis.m_bSilent = 1;
        ASSERT_TRUE(analysis.DoAnalysis(Model(), nullptr));
        const CPile_Soil_Results_Len_Sec_Inc& set =
            Model().m_StageResults.at(0).m_SoilProfileResults.at(0).m_SettlementResults;
        const int last = set.m_iNumIncrements - 1;
        const CPile_Soil_Results& result = set.GetPileSoilResults(0, 0, last);
        ASSERT_EQ(result.GetFailureOption(), CPile_Soil_Results::Converged);
        EXPECT_DOUBLE_EQ(result.m_vecLevelResults.front().m_dLevel, 0.0);
        EXPECT_DOUBLE_EQ(result.m_vecLevelResults.back().m_dLevel, -10.0);

        m_View.m_Markup.clear();
        m_View.WritePileStressesAndDisplacements(0, 0, 0, 0, last, false, 0);
        const std::string line = BaseLine();
        const std::string prefix = "P0 Base pressure = ";
        ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
        const double pressure = std::stod(line.substr(prefix.size())) * 1e3; // kPa to Pa
        EXPECT_NEAR(pressure, result.GetEndBearingStress(), 1e-5 * result.GetEndBearingStress());
        lines.push_back(line);
    }
    EXPECT_EQ(lines[0], lines[1]);
}

class CyclicPileStressesTest : public PileStressesTest
{
protected:
    // Sub-stage results of one node-per-level result each, the stage's own entry a copy of the last.
    void SubStages(const std::vector<CPile_Soil_Results>& results)
    {
        CCyclicStageData cyclic;
        for (const CPile_Soil_Results& result : results) {
            cyclic.m_SubStages.push_back(Model().m_Stages[0]);
            cyclic.m_SubStageResults.push_back(StageResults(1, 1, 1, 1, [&](int, int, int) { return result; }));
        }
        Model().m_CyclicStageData = {cyclic};
        Model().m_StageResults = {cyclic.m_SubStageResults.back()};
    }

    // A Mindlin result of three nodes and the base whose friction, stress and displacement are
    // scaled by `scale`.
    static CPile_Soil_Results Scaled(double scale,
                                     CPile_Soil_Results::FailureOption status = CPile_Soil_Results::Converged)
    {
        CPile_Soil_Results result = Result(1, status, 4);
        for (CPile_Soil_Results_Level& node : result.m_vecLevelResults) {
            node.m_dShaftSkinFriction = node.m_dShaftSkinFriction * scale;
            node.m_dPileStress = node.m_dPileStress * scale;
            node.m_dPileDisplacement = node.m_dPileDisplacement * scale;
        }
        return result;
    }

    std::vector<Tarko::CQvtTable> EnvelopeTables() const
    {
        std::vector<Tarko::CQvtTable> tables;
        for (const Tarko::CQvtTable& table : Tables())
            if (table.m_iColumns == 7)
                tables.push_back(table);
        return tables;
    }
};

TEST_F(CyclicPileStressesTest, EnvelopeOverTheSecondSubStageOnAfterTheLast)
{
    // Scales 5, 2 and -1: the first never enters the envelope, so friction runs from -1x to 2x.
    SubStages({Scaled(5.0), Scaled(2.0), Scaled(-1.0)});
    for (int subStage = 0; subStage < 2; ++subStage) {
        Write(true, subStage);
        EXPECT_TRUE(EnvelopeTables().empty()) << subStage;
    }
    Write(true, 2);
    const std::vector<std::string> outline = Outline();
    const auto title =
        std::find(outline.begin(), outline.end(), "P1 Envelope values of cyclic pile stresses and displacements");
    ASSERT_NE(title, outline.end());
    EXPECT_EQ(std::vector<std::string>(title, outline.end()),
              (std::vector<std::string>{
                  "P1 Envelope values of cyclic pile stresses and displacements", "-", "-", "T7x7", "-",
                  "P0 Minimum base pressure = 8 kPa   Minimum base displacement = 8 mm", "-",
                  "P0 Maximum base pressure = 8 kPa   Maximum base displacement = 8 mm", "-", "-", "-"}));
    const Tarko::CQvtTable envelope = EnvelopeTables().at(0);
    EXPECT_EQ(envelope.m_Widths, (std::vector<int>{8, 12, 12, 12, 12, 12, 12}));
    EXPECT_EQ(Texts(envelope.m_Rows[0]), (std::vector<std::string>{"Depth", "Shaft skin", "Davo", "Davo"}));
    EXPECT_EQ(envelope.m_Rows[0].m_Cells[1].m_iColumnSpan, 2);
    EXPECT_EQ(envelope.m_Rows[0].m_Cells[1].m_iStyle, 0x400001);
    EXPECT_EQ(envelope.m_Rows[1].m_Cells[0].m_iStyle, 0x200001);
    EXPECT_EQ(Texts(envelope.m_Rows[2]), (std::vector<std::string>{"", "Min", "Max", "Min", "Max", "Min", "Max"}));
    EXPECT_EQ(Texts(envelope.m_Rows[3]),
              (std::vector<std::string>{"[m]", "[kPa]", "[kPa]", "[kPa]", "[kPa]", "[mm]", "[mm]"}));
    // Node 2 at depth 1: friction 2 kPa, stress 200 kPa, displacement 2 mm, times -1 and 2. The
    // base (the elastic continuum's last record: 4 kPa, 4 mm) takes no part: it keeps the second
    // sub-stage's values, 8 kPa and 8 mm, in the base lines.
    EXPECT_EQ(Texts(envelope.m_Rows[5]), (std::vector<std::string>{"1", "-2", "4", "-200", "400", "-2", "4"}));
}

TEST_F(CyclicPileStressesTest, EnvelopeEdges)
{
    // One sub-stage result: no envelope.
    SubStages({Scaled(2.0)});
    Write(true, 0);
    EXPECT_TRUE(EnvelopeTables().empty());

    // No converged sub-stage from the second on: the second's values stay, t-z base pressures 0.
    UseTZ();
    CPile_Soil_Results second = TZResult(3, 0.005, CPile_Soil_Results::DisplacementExceeded);
    CPile_Soil_Results third = second;
    for (CPile_Soil_Results_Level& node : third.m_vecLevelResults)
        node.m_dShaftSkinFriction = node.m_dShaftSkinFriction * 3.0;
    SubStages({TZResult(3, 0.005), second, third});
    // The stage's own entry (the third) stopped at the displacement limit: the envelope is shown.
    m_View.m_Markup.clear();
    m_View.WriteCyclicEnvelope(0, 0, 0, 0, 0);
    const std::vector<std::string> lines = Outline();
    ASSERT_EQ(EnvelopeTables().size(), 1u);
    EXPECT_EQ(Texts(EnvelopeTables()[0].m_Rows[4]), (std::vector<std::string>{"0", "1", "1", "100", "100", "1", "1"}));
    EXPECT_EQ(EnvelopeTables()[0].m_Rows.size(), 7u); // t-z: every record has a row
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), "P0 Minimum base pressure = 0 kPa   Minimum base displacement = 5 mm"),
        lines.end());

    // Mindlin with 11 records: 10 rows; a node the envelopes lack shows "-".
    Options().SetSettlementCalcMethod(AnalysisOptions::ELASTIC_PLASTIC);
    CPile_Soil_Results eleven = Result(1, CPile_Soil_Results::Converged, 11);
    CPile_Soil_Results shorter = Result(1, CPile_Soil_Results::Converged, 9);
    SubStages({eleven, shorter, eleven});
    m_View.m_Markup.clear();
    m_View.WriteCyclicEnvelope(0, 0, 0, 0, 0);
    ASSERT_EQ(EnvelopeTables().size(), 1u);
    const Tarko::CQvtTable table = EnvelopeTables()[0];
    EXPECT_EQ(table.m_Rows.size(), 14u);
    // Under the elevation datum the tenth node, 9 m down, lies at level -9.
    EXPECT_EQ(Texts(table.m_Rows.back()), (std::vector<std::string>{"-9", "-", "-", "-", "-", "-", "-"}));
    // The base lines read the 11th record, which envelopes of nine records lack.
    const std::vector<std::string> mindlin = Outline();
    EXPECT_NE(std::find(mindlin.begin(), mindlin.end(),
                        "P0 Minimum base pressure = - kPa   Minimum base displacement = - mm"),
              mindlin.end());
}

TEST_F(CyclicPileStressesTest, LastSubStageNotConvergedHidesEveryTable)
{
    SubStages({Scaled(1.0), Scaled(2.0), Scaled(3.0, CPile_Soil_Results::NotConverged)});
    for (int subStage = 0; subStage < 3; ++subStage) {
        Write(true, subStage);
        EXPECT_EQ(m_View.m_Markup, "") << subStage;
    }
    m_View.WriteCyclicEnvelope(0, 0, 0, 0, 0);
    EXPECT_EQ(m_View.m_Markup, "");
}

} // namespace
