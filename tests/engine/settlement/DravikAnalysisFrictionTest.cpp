// Tests of the settlement analysis's limiting shaft friction (table and point values) and of its interpolations at levels.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/design/IS_2911.h"
#include "engine/model/PileData.h"
#include "engine/settlement/SortingPrescDisp.h"

#include "tests/common/CapacityModelBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace {

using PileTest::CCapacityModelBuilder;
using Tarko::Matrix::CVector;

// Datum DEPTH, no groundwater, default methods: clay by alpha 0.5 (friction 0.5 cu), sand by beta 0.5
// (friction 0.5 x vertical effective stress). Clay of 18 kN/m3 with cu 40 kPa at its top and 80 kPa
// at its base from 0 to 5 m, sand of 19 kN/m3 from 5 m, a stiff clay of cu 200 kPa from 8 m.
// By hand, at depth z:
//   clay: 0.5 x (40000 + 8000 z), so 20000 at 0 and 40000 at 5;
//   sand: 0.5 x (90000 + 19000 (z - 5)), so 45000 at 5 and 73500 at 8;
//   stiff clay: 0.5 x 200000 = 100000.
CCapacityModelBuilder LayeredBuilder()
{
    CCapacityModelBuilder builder;
    builder.Undrained("Clay", 40e3f, 80e3f)
        .Undrained("Stiff clay", 200e3f, 200e3f)
        .Drained("Sand", 30.0f, 19000.0f)
        .Profile("A")
        .Layer(0.0f, "Clay")
        .Layer(5.0f, "Sand")
        .Layer(8.0f, "Stiff clay")
        .SingleLength(12.0f);
    return builder;
}

class DravikAnalysisFrictionTest : public ::testing::Test
{
protected:
    void Prepare(std::unique_ptr<CPileData> model)
    {
        m_Model = std::move(model);
        m_Analysis.m_iStage = 0;
        m_Analysis.m_iSoilProfile = 0;
        m_Analysis.m_bSilent = 1;
        m_Analysis.PrepareAnalysis(*m_Model);
    }

    const std::vector<CLimitingShaftFriction_Cal>& Table() const
    {
        return m_Model->m_StageResults[0].m_SoilProfileResults[0].m_LimitingShaftFriction;
    }

    std::unique_ptr<CPileData> m_Model;
    CDravikAnalysis m_Analysis;
};

TEST_F(DravikAnalysisFrictionTest, TableHasElevenRowsPerIntervalWithTheIntervalsLayer)
{
    // Head at the ground, one layer top at 5 m, toe at 10 m: two intervals, 22 rows.
    Prepare(CCapacityModelBuilder()
                .Undrained("Clay", 40e3f, 80e3f)
                .Drained("Sand", 30.0f, 19000.0f)
                .SolidCircular(0.6f)
                .AddSection(0.9f)
                .Profile("A")
                .Layer(0.0f, "Clay")
                .Layer(5.0f, "Sand")
                .SingleLength(10.0f)
                .Build());
    m_Model->m_StageResults[0].m_SoilProfileResults[0].m_LimitingShaftFriction.resize(3); // replaced, not appended to
    m_Analysis.CalculateLimitingShaftSkinFrictionProfile();
    ASSERT_EQ(Table().size(), 22u);
    for (std::size_t row = 0; row < Table().size(); ++row) {
        SCOPED_TRACE(row);
        const bool clayInterval = row < 11;
        const double depth = clayInterval ? 0.5 * static_cast<double>(row) : 5.0 + 0.5 * static_cast<double>(row - 11);
        const double expected =
            clayInterval ? 0.5 * (40000.0 + 8000.0 * depth) : 0.5 * (90000.0 + 19000.0 * (depth - 5.0));
        EXPECT_NEAR(Table()[row].GetLevel(), depth, 1e-12);
        for (int section = 0; section < 2; ++section)
            EXPECT_NEAR(Table()[row].GetLimitingShaftFriction(section), expected, 1e-6) << "section " << section;
    }
    // The boundary appears twice: the clay's base, then the sand's top.
    EXPECT_NEAR(Table()[10].GetLimitingShaftFriction(0), 40000.0, 1e-6);
    EXPECT_NEAR(Table()[11].GetLimitingShaftFriction(0), 45000.0, 1e-6);
}

TEST_F(DravikAnalysisFrictionTest, PointValueIsTheWeakerLayerAtABoundaryExceptAtTheLastLayersTop)
{
    Prepare(LayeredBuilder().Build());
    struct Case
    {
        const char* note;
        double depth; // stored level
        double friction;
    };
    // The soil's stresses are read at a level as the capacity analysis keeps it, the float of the
    // level entered.
    const auto kept = [](double depth) { return static_cast<double>(static_cast<float>(depth)); };
    const Case cases[] = {
        {"inside the clay", 2.5, 30000.0},
        {"inside the sand", 6.0, 54500.0},
        {"clay over sand: the clay's 40000 is below the sand's 45000", 5.0, 40000.0},
        {"0.0005 m above that boundary", 4.9995, 0.5 * (40000.0 + 8000.0 * kept(4.9995))},
        {"half a micrometre below that boundary: at it", 5.0 + 5e-7, 0.5 * (40000.0 + 8000.0 * kept(5.0 + 5e-7))},
        {"2e-6 m below that boundary, another level kept: in the sand", 5.0 + 2e-6,
         0.5 * (90000.0 + 19000.0 * (kept(5.0 + 2e-6) - 5.0))},
        {"0.0005 m below that boundary: in the sand", 5.0005, 0.5 * (90000.0 + 19000.0 * (kept(5.0005) - 5.0))},
        {"top of the last layer: the stiff clay alone, not the sand's 73500", 8.0, 100000.0},
        {"half a micrometre above the last layer's top: at it", 8.0 - 5e-7, 100000.0},
        {"0.0005 m above the last layer's top: in the sand", 7.9995, 0.5 * (90000.0 + 19000.0 * (kept(7.9995) - 5.0))},
        {"inside the last layer", 11.0, 100000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_NEAR(m_Analysis.GetLimitingShaftSkinFriction(0, c.depth), c.friction, 1e-6);
    }
}

// A level entered on a layer's top, where single precision keeps that top a little below it
// (elevation 100.1 m as 100.0999985) or above it (depth 42.9 m as 42.9000015), lies at the top: in
// the layer below it. Clay of c_u 200 kPa (friction 100 kPa) 5 m thick over sand (beta 0.5, its top
// under 5 x 18 kN/m3: friction 0.5 x 90 kPa = 45 kPa); below the sand, for the middle case, a clay
// of c_u 300 kPa. On the last layer's top the sand alone gives 45 kPa; on a middle layer's top the
// weaker of the two, the sand's 45 kPa again. The clay's 100 kPa would say the level lies above the
// top.
TEST_F(DravikAnalysisFrictionTest, AtALayerTopKeptInSinglePrecisionTheFrictionIsThatTops)
{
    const struct
    {
        const char* note;
        AnalysisOptions::DATUM datum;
        double sandTop; // as entered, datum coordinate
        double s;
    } rows[] = {
        {"elevation, top kept low", AnalysisOptions::ELEVATION, 100.1, 1.0},
        {"depth, top kept high", AnalysisOptions::DEPTH, 42.9, -1.0},
    };
    for (const auto& row : rows) {
        for (const bool middle : {false, true}) {
            SCOPED_TRACE(::testing::Message() << row.note << (middle ? ", a middle layer" : ", the last layer"));
            CCapacityModelBuilder builder;
            builder.Datum(row.datum)
                .Undrained("Clay", 200e3f, 200e3f)
                .Undrained("Stiff clay", 300e3f, 300e3f)
                .Drained("Sand", 30.0f)
                .Profile("A")
                .Layer(static_cast<float>(row.sandTop + row.s * 5.0), "Clay")
                .Layer(static_cast<float>(row.sandTop), "Sand")
                .SingleLength(12.0f);
            if (middle)
                builder.Layer(static_cast<float>(row.sandTop - row.s * 3.0), "Stiff clay");
            Prepare(builder.Build());
            ASSERT_NE(static_cast<double>(static_cast<float>(row.sandTop)), row.sandTop);
            EXPECT_NEAR(m_Analysis.GetLimitingShaftSkinFriction(0, row.sandTop), 0.5 * 18000.0 * 5.0, 0.1);
        }
    }
}

TEST_F(DravikAnalysisFrictionTest, NoFrictionAboveTheGround)
{
    // Head 1 m above the top of a clay of uniform cu 40 kPa (friction 20000) over sand from 5 m.
    Prepare(CCapacityModelBuilder()
                .Undrained("Clay", 40e3f, 40e3f)
                .Drained("Sand", 30.0f, 19000.0f)
                .Profile("A")
                .Layer(0.0f, "Clay")
                .Layer(5.0f, "Sand")
                .PileTop(-1.0f)
                .SingleLength(10.0f)
                .Build());
    m_Analysis.CalculateLimitingShaftSkinFrictionProfile();
    // Intervals: head (depth -1) to the ground, the ground to 5 m, 5 m to the toe at 9 m.
    ASSERT_EQ(Table().size(), 33u);
    for (std::size_t row = 0; row < 10; ++row) {
        SCOPED_TRACE(row);
        EXPECT_NEAR(Table()[row].GetLevel(), -1.0 + 0.1 * static_cast<double>(row), 1e-6);
        EXPECT_EQ(Table()[row].GetLimitingShaftFriction(0), 0.0);
    }
    EXPECT_NEAR(Table()[10].GetLevel(), 0.0, 1e-6);
    EXPECT_NEAR(Table()[10].GetLimitingShaftFriction(0), 20000.0, 1e-6);
    EXPECT_NEAR(Table()[11].GetLimitingShaftFriction(0), 20000.0, 1e-6);

    struct Case
    {
        const char* note;
        double depth;
        double friction;
    };
    const Case cases[] = {
        {"at the head", -1.0, 0.0},
        {"half-way up", -0.5, 0.0},
        {"0.002 m above the ground", -0.002, 0.0},
        {"0.0005 m above the ground", -0.0005, 0.0},
        {"a rounding (1e-6 m) above the ground: at it, the first layer", -1e-6, 20000.0},
        {"at the ground", 0.0, 20000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_NEAR(m_Analysis.GetLimitingShaftSkinFriction(0, c.depth), c.friction, 1e-6);
    }
}

TEST_F(DravikAnalysisFrictionTest, NoNegativeFrictionAboveASandyGround)
{
    // Above sand the effective stress would be negative, and so would a friction taken from it.
    Prepare(CCapacityModelBuilder().Drained("Sand", 30.0f).Profile("A").Layer(0.0f, "Sand").PileTop(-2.0f).Build());
    m_Analysis.CalculateLimitingShaftSkinFrictionProfile();
    for (const CLimitingShaftFriction_Cal& row : Table()) {
        SCOPED_TRACE(row.GetLevel());
        EXPECT_GE(row.GetLimitingShaftFriction(0), 0.0);
        if (row.GetLevel() < -0.001) {
            EXPECT_EQ(row.GetLimitingShaftFriction(0), 0.0);
        }
    }
    EXPECT_EQ(m_Analysis.GetLimitingShaftSkinFriction(0, -1.0), 0.0);
}

TEST_F(DravikAnalysisFrictionTest, IS2911CapsTheEffectiveStressAtTheCriticalDepth)
{
    // Dry sand of 19 kN/m3; critical depth 15 diameters of 0.6 m = 9 m, so the friction below it is
    // 0.5 x 19000 x 9 = 85500; above it 0.5 x 19000 x z.
    CCapacityModelBuilder builder;
    builder.CodeBased(AnalysisOptions::IS2911)
        .Drained("Sand", 30.0f, 19000.0f)
        .Profile("A")
        .Layer(0.0f, "Sand")
        .SingleLength(12.0f);
    auto& code = dynamic_cast<CIS_2911&>(builder.DesignCode());
    code.SetUseNumDiainCriticalDepth(true);
    code.SetCriticalDepth(15.0);
    Prepare(builder.Build());
    EXPECT_NEAR(m_Analysis.GetLimitingShaftSkinFriction(0, 4.0), 38000.0, 1e-3);
    EXPECT_NEAR(m_Analysis.GetLimitingShaftSkinFriction(0, 11.0), 85500.0, 1e-3);
}

TEST_F(DravikAnalysisFrictionTest, FrictionAtSignedLevelsFromTheLayers)
{
    Prepare(LayeredBuilder().Build());
    CVector levels(3);
    levels(1) = -2.5; // signed: depth 2.5
    levels(2) = -5.0;
    levels(3) = -8.0;
    CVector friction(3);
    m_Analysis.InterPolate_Limit_Pile_Soil_Shear_Stress_N(0, levels, friction, 3);
    EXPECT_NEAR(friction.GetAt(1), 30000.0, 1e-6);
    EXPECT_NEAR(friction.GetAt(2), 40000.0, 1e-6);
    EXPECT_NEAR(friction.GetAt(3), 100000.0, 1e-6);
}

TEST_F(DravikAnalysisFrictionTest, FrictionAtSignedLevelsFromTheLoadRows)
{
    // Rows in input order at depths 0, 4 and 10 holding 10, 30 and 30 kPa.
    auto model = LayeredBuilder().LoadRow(0.0, 0.0, 0.0).LoadRow(4.0, 0.0, 0.0).LoadRow(10.0, 0.0, 0.0).Build();
    const double held[] = {10e3, 30e3, 30e3};
    for (std::size_t i = 0; i < 3; ++i)
        model->m_Stages[0].m_AppliedLoads[i].SetLimitingShaftSkinFriction(held[i]);
    Prepare(std::move(model));
    CVector levels(5);
    CVector friction(5);
    friction.Fill(-1.0);
    levels(1) = 0.0;   // the first row's level is the upper end of its pair: excluded there
    levels(2) = -1.0;  // 10000 + 1 x 20000 / 4 = 15000
    levels(3) = -4.0;  // the second row: 30000
    levels(4) = -10.0; // the last row's level is held as a pair's lower end: 30000
    levels(5) = -11.0; // below every row: kept
    m_Analysis.InterPolate_Limit_Pile_Soil_Shear_Stress(0, levels, friction, 5);
    EXPECT_EQ(friction.GetAt(1), -1.0);
    EXPECT_NEAR(friction.GetAt(2), 15000.0, 1e-9);
    EXPECT_NEAR(friction.GetAt(3), 30000.0, 1e-9);
    EXPECT_NEAR(friction.GetAt(4), 30000.0, 1e-9);
    EXPECT_EQ(friction.GetAt(5), -1.0);
}

// Points in the order given, as a sorter leaves them after Finish.
CDravikVector<CPileSoilInterfaceData> Points(std::initializer_list<std::pair<double, double>> levelAndDisplacement)
{
    CDravikVector<CPileSoilInterfaceData> points;
    for (const auto& [level, displacement] : levelAndDisplacement) {
        CPileSoilInterfaceData point;
        point.SetLevel(level);
        point.SetPrescribedSoilDisplacement(displacement);
        points.push_back(point);
    }
    return points;
}

// The displacements at the given levels, every entry starting at -1.
std::vector<double> Interpolated(const CDravikAnalysis& analysis, const CDravikVector<CPileSoilInterfaceData>& points,
                                 std::initializer_list<double> at)
{
    CVector levels(static_cast<int>(at.size()));
    int k = 1;
    for (const double level : at)
        levels(k++) = level;
    CVector output(levels.GetSize());
    output.Fill(-1.0);
    analysis.InterPolate_Priscribed_Displacement(points, levels, output, levels.GetSize());
    std::vector<double> values;
    for (k = 1; k <= output.GetSize(); ++k)
        values.push_back(output.GetAt(k));
    return values;
}

TEST(DravikAnalysisInterpolationTest, PrescribedDisplacementBetweenSortedPoints)
{
    const CDravikAnalysis analysis;
    const auto points = Points({{3.0, 0.02}, {0.0, 0.02}, {-5.0, 0.03}, {-10.0, 0.03}});
    const std::vector<double> values =
        Interpolated(analysis, points, {3.0, 1.5, 0.0, -2.5, -5.0, -7.0, -10.0, 4.0, -11.0});
    const std::vector<double> expected = {0.02, 0.02, 0.02, 0.025, 0.03, 0.03, 0.03, -1.0, -1.0};
    ASSERT_EQ(values.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(values[i], expected[i], 1e-15) << "level " << i;
}

TEST(DravikAnalysisInterpolationTest, TheLastPairHoldingALevelDecides)
{
    const CDravikAnalysis analysis;
    // Not in descending order, so two pairs hold the level 2: (10, 0) gives 0 + 8 x 1 / 10 = 0.8,
    // (5, -10) gives 2 + 3 x 1 / 15 = 2.2; the ascending pair (0, 5) holds nothing.
    const auto points = Points({{10.0, 0.0}, {0.0, 1.0}, {5.0, 2.0}, {-10.0, 3.0}});
    EXPECT_NEAR(Interpolated(analysis, points, {2.0})[0], 2.2, 1e-15);
    // At an interior point of a sorted list the later pair gives the point's own value exactly.
    const auto sorted = Points({{3.0, 0.011}, {0.0, 0.027}, {-4.0, 0.05}});
    EXPECT_EQ(Interpolated(analysis, sorted, {0.0})[0], 0.027);
}

TEST(DravikAnalysisInterpolationTest, DuplicatePointsGiveNoNaN)
{
    const CDravikAnalysis analysis;
    // Equal duplicates reach the run: at the toe, where they end the list as one point, and inside
    // the list.
    CSortingPrescDisp sorter;
    sorter.SetLimits(0.0, -10.0);
    for (const auto& point : Points({{0.0, 0.01}, {-10.0, 0.03}, {-10.0, 0.03}}))
        sorter.AddItem(point);
    sorter.Finish();
    ASSERT_EQ(sorter.m_Points.size(), 2u);
    const std::vector<double> atToe = Interpolated(analysis, sorter.m_Points, {0.0, -5.0, -10.0});
    EXPECT_NEAR(atToe[0], 0.01, 1e-15);
    EXPECT_NEAR(atToe[1], 0.02, 1e-15);
    EXPECT_NEAR(atToe[2], 0.03, 1e-15);

    const auto inside = Points({{0.0, 0.01}, {-5.0, 0.02}, {-5.0, 0.02}, {-10.0, 0.03}});
    for (const double value : Interpolated(analysis, inside, {-2.5, -5.0, -7.5}))
        EXPECT_FALSE(std::isnan(value));
    EXPECT_NEAR(Interpolated(analysis, inside, {-5.0})[0], 0.02, 1e-15);
    EXPECT_NEAR(Interpolated(analysis, inside, {-7.5})[0], 0.025, 1e-15);
}

} // namespace
