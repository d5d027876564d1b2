// Tests of a range of lengths finer than the levels' tolerance: every length keeps the result of its own pile, at grounds where single precision keeps levels a millimetre apart.
#include "engine/model/PileData.h"

#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/CapacityRun.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

// Named, not anonymous: the test files of the binary are compiled together.
namespace CapacityRangeOfLengthsTest {

using PileTest::CCapacityModelBuilder;

// Where a model stands: its datum and its ground.
struct CGround
{
    AnalysisOptions::DATUM m_Datum;
    double m_dGround;

    double Level(double depth) const { return m_Datum == AnalysisOptions::ELEVATION ? m_dGround - depth : depth; }
};

// The result a run stores at one toe.
struct CToeRow
{
    float m_fLevel = 0.0f;
    double m_dShaft = 0.0; // N
    double m_dBase = 0.0;  // N
    double m_dUltimate = 0.0;
};

// The rows of the run at the toes of its lengths, from the top down; a row written just inside the
// next layer at a layer boundary is no toe of its own.
std::vector<CToeRow> RunToes(CPileData& model)
{
    const CAnalCheckResult result = PileTest::SolveCapacity(model);
    EXPECT_EQ(result.m_nErrors, 0) << result.m_strErrors;
    std::vector<CToeRow> toes;
    for (const CLoadResult& row :
         model.m_StageResults.at(0).m_SoilProfileResults.at(0).GetSectionResultArray().at(0).GetLoadResultArray()) {
        if (!row.AtLayerBoundary)
            toes.push_back({row.GetDepth(), row.GetExtSF(), row.GetEndBear(), row.GetUltimateCap()});
    }
    return toes;
}

// Clay of cu 40 kPa at the ground to 100 kPa at 20 m over sand, a pile 0.6 m across.
CCapacityModelBuilder ClayOverSand(const CGround& ground)
{
    CCapacityModelBuilder builder;
    builder.Datum(ground.m_Datum)
        .SolidCircular(0.6f)
        .Undrained("Clay", 40e3f, 100e3f, 18500.0f)
        .Drained("Sand", 32.0f)
        .Profile("A")
        .Layer(static_cast<float>(ground.Level(0.0)), "Clay")
        .Layer(static_cast<float>(ground.Level(20.0)), "Sand");
    return builder;
}

TEST(CapacityRangeOfLengthsTest, EveryLengthOfARangeFinerThanTheLevelsKeepsItsOwnPilesResult)
{
    // Levels near 9985 m are kept about 1 mm apart and compare as one within 4.8 mm; near 2460 m
    // 0.24 mm apart, one within 1.2 mm; near 318 m 0.03 mm apart, one within 0.16 mm. Each range
    // steps below that tolerance, some below the spacing of the levels themselves.
    struct CCase
    {
        CGround m_Ground;
        float m_fShortest;
        float m_fLongest;
        int m_iSteps;
    };
    const CCase cases[] = {
        {{AnalysisOptions::DEPTH, 0.0}, 15.30f, 15.302f, 20},
        {{AnalysisOptions::ELEVATION, 0.0}, 15.30f, 15.3002f, 20},
        {{AnalysisOptions::ELEVATION, 333.33}, 15.30f, 15.302f, 20},
        {{AnalysisOptions::ELEVATION, 2468.01}, 15.30f, 15.32f, 20},
        {{AnalysisOptions::ELEVATION, 9999.99}, 15.30f, 15.32f, 20},
        {{AnalysisOptions::ELEVATION, 9999.99}, 9.49f, 9.51f, 20},
        {{AnalysisOptions::ELEVATION, 9999.99}, 15.30f, 15.302f, 20},
        {{AnalysisOptions::ELEVATION, -42.42}, 15.30f, 15.302f, 20},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE("ground " + std::to_string(c.m_Ground.m_dGround) + ", lengths " + std::to_string(c.m_fShortest) +
                     " to " + std::to_string(c.m_fLongest));
        CCapacityModelBuilder range = ClayOverSand(c.m_Ground);
        range.LengthRange(c.m_fShortest, c.m_fLongest, c.m_iSteps);
        const std::unique_ptr<CPileData> model = range.Build();
        std::vector<double> lengths;
        model->GetLengthsArray(lengths);
        ASSERT_EQ(lengths.size(), static_cast<std::size_t>(c.m_iSteps + 1));
        const std::vector<CToeRow> rows = RunToes(*model);
        ASSERT_EQ(rows.size(), lengths.size());
        for (std::size_t j = 0; j < lengths.size(); ++j) {
            SCOPED_TRACE("length " + std::to_string(lengths[j]));
            CCapacityModelBuilder single = ClayOverSand(c.m_Ground);
            single.SingleLength(static_cast<float>(lengths[j]));
            const std::vector<CToeRow> own = RunToes(*single.Build());
            ASSERT_EQ(own.size(), 1u);
            // The toe where the pile of that length has it (the single pile's length is kept as a
            // float, so its toe may round to the neighbouring level), a depth below the head within
            // single precision's spacing of the levels there.
            const float level = own[0].m_fLevel;
            EXPECT_LE(std::fabs(rows[j].m_fLevel - level), std::fabs(std::nextafter(level, 2.0f * level) - level));
            const double spacing = 2.0 * FLT_EPSILON * std::fabs(c.m_Ground.m_dGround) + 1e-6;
            EXPECT_NEAR(std::fabs(static_cast<double>(rows[j].m_fLevel) - c.m_Ground.Level(lengths[j])), 0.0, spacing);
            // Its results those of that pile, to single precision's summing of the shorter intervals.
            EXPECT_NEAR(rows[j].m_dShaft, own[0].m_dShaft, 1e-5 * own[0].m_dShaft);
            EXPECT_NEAR(rows[j].m_dBase, own[0].m_dBase, 1e-5 * own[0].m_dBase);
            EXPECT_NEAR(rows[j].m_dUltimate, own[0].m_dUltimate, 1e-5 * own[0].m_dUltimate);
        }
        // And the lengths are told apart: the longest pile's shaft exceeds the shortest's by the
        // clay's adhesion over the difference, about pi 0.6 m x alpha cu per metre.
        EXPECT_GT(rows.back().m_dShaft, rows.front().m_dShaft);
    }
}

} // namespace CapacityRangeOfLengthsTest
