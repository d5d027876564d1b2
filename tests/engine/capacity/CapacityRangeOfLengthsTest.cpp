// Tests of a range of lengths finer than the levels' tolerance, and of toes a millimetre or two from a layer's top or the water table: every length keeps the result of its own pile, as in the depth datum, at grounds where single precision keeps levels a millimetre apart.
#include "engine/model/LengthStep.h"
#include "engine/model/PileData.h"

#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/CapacityRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <iterator>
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

// Sand (phi 32 degrees, 19 kN/m3) from the ground over clay (cu 60 to 120 kPa) from 12.3456 m, the
// water table 3.21 m down and hydrostatic below it; or clay (cu 40 to 100 kPa) over sand from 7.123 m,
// dry. A pile 0.6 m across.
struct CSite
{
    const char* m_Note;
    bool m_bSandOverClay;
    double m_dLayerTop; // m below the ground
};

CCapacityModelBuilder SiteModel(const CSite& site, const CGround& ground)
{
    CCapacityModelBuilder builder;
    builder.Datum(ground.m_Datum).SolidCircular(0.6f);
    const float top = static_cast<float>(ground.Level(0.0));
    const float layerTop = static_cast<float>(ground.Level(site.m_dLayerTop));
    if (site.m_bSandOverClay) {
        builder.Drained("Sand", 32.0f)
            .Undrained("Clay", 60e3f, 120e3f, 18500.0f)
            .Profile("A")
            .Layer(top, "Sand")
            .Layer(layerTop, "Clay")
            .Groundwater({{ground.Level(3.21), 0.0}, {ground.Level(60.0), (60.0 - 3.21) * 10000.0}});
    } else {
        builder.Undrained("Clay", 40e3f, 100e3f, 18500.0f)
            .Drained("Sand", 34.0f)
            .Profile("A")
            .Layer(top, "Clay")
            .Layer(layerTop, "Sand");
    }
    return builder;
}

// Whether a range stepped by `step` (m) is finer than the levels the model keeps at the ground:
// single precision keeps them 2^-11 m (0.49 mm) apart from 4096 m, 2^-10 m (0.98 mm) from 8192 m.
bool FinerThanTheGroundsLevels(double ground, double step)
{
    const double spacing = std::fabs(ground) >= 8192.0 ? 0x1p-10 : std::fabs(ground) >= 4096.0 ? 0x1p-11 : 0.0;
    return step < spacing;
}

TEST(CapacityRangeOfLengthsTest, AToeAMillimetreFromALayersTopOrTheWaterTableTakesItsPilesResultsAtEveryGround)
{
    // Toes 1, 2 and 3 mm above and below a layer's top and the water table, alone and in ranges of
    // 1 mm and 0.5 mm steps, at grounds where single precision keeps levels up to 0.98 mm apart:
    // every row's shaft, base and ultimate are those of the same pile in the depth datum, where
    // nothing is ambiguous, to what single precision allows at that ground. A tolerance growing
    // with the ground (1.95 mm at 4096 m, 3.7 mm at 7777 m) took such a toe at the layer's top or the
    // water table, with the base of the layer above, by up to +178 %.
    const CSite sites[] = {
        {"sand over clay: the clay's top", true, 12.3456},
        {"sand over clay: the water table", true, 3.21},
        {"clay over sand: the sand's top", false, 7.123},
    };
    const double grounds[] = {0.0, -300.3, 1234.567, 4096.001, 7777.77, 9999.99};
    const double offsets[] = {-0.003, -0.002, -0.001, 0.001, 0.002, 0.003};
    for (const CSite& site : sites) {
        SCOPED_TRACE(site.m_Note);
        // The same piles in the depth datum, ground 0, by length as entered.
        const auto reference = [&](double length) {
            CCapacityModelBuilder builder = SiteModel(site, {AnalysisOptions::DEPTH, 0.0});
            builder.SingleLength(static_cast<float>(length));
            const std::vector<CToeRow> rows = RunToes(*builder.Build());
            EXPECT_EQ(rows.size(), 1u);
            return rows.empty() ? CToeRow{} : rows.front();
        };
        std::vector<CToeRow> expected;
        for (const double offset : offsets)
            expected.push_back(reference(site.m_dLayerTop + offset));
        // The piles really are told apart in the depth datum: the toes either side of the layer's top
        // or the water table differ.
        EXPECT_NE(expected[2].m_dBase, expected[3].m_dBase);
        const auto expectSame = [](const CToeRow& row, const CToeRow& own) {
            EXPECT_NEAR(row.m_dShaft, own.m_dShaft, 1e-4 * std::fabs(own.m_dShaft));
            EXPECT_NEAR(row.m_dBase, own.m_dBase, 1e-4 * std::fabs(own.m_dBase));
            EXPECT_NEAR(row.m_dUltimate, own.m_dUltimate, 1e-4 * std::fabs(own.m_dUltimate));
        };
        std::vector<CGround> places{{AnalysisOptions::DEPTH, 0.0}, {AnalysisOptions::DEPTH, 1234.567}};
        for (const double ground : grounds)
            places.push_back({AnalysisOptions::ELEVATION, ground});
        for (const CGround& place : places) {
            SCOPED_TRACE(::testing::Message() << (place.m_Datum == AnalysisOptions::DEPTH ? "depth datum, ground "
                                                                                          : "elevation datum, ground ")
                                              << place.m_dGround);
            for (std::size_t k = 0; k < std::size(offsets); ++k) {
                SCOPED_TRACE(::testing::Message() << "alone, toe " << offsets[k] * 1000.0 << " mm off");
                CCapacityModelBuilder builder = SiteModel(site, place);
                builder.SingleLength(static_cast<float>(site.m_dLayerTop + offsets[k]));
                const std::vector<CToeRow> rows = RunToes(*builder.Build());
                ASSERT_EQ(rows.size(), 1u);
                expectSame(rows.front(), expected[k]);
            }
            for (const int perMillimetre : {1, 2}) {
                const double step = 0.001 / perMillimetre;
                SCOPED_TRACE(::testing::Message() << "a range by " << step * 1000.0 << " mm");
                CCapacityModelBuilder builder = SiteModel(site, place);
                builder.LengthRange(static_cast<float>(site.m_dLayerTop - 0.003),
                                    static_cast<float>(site.m_dLayerTop + 0.003), 6 * perMillimetre);
                const std::unique_ptr<CPileData> model = builder.Build();
                // Refused where the ground's levels lie further apart than the step.
                const bool finer = FinerThanTheGroundsLevels(place.m_dGround, step);
                EXPECT_EQ(Varnek::IsFinerThanTheLevels(*model), finer);
                if (finer)
                    continue;
                std::vector<double> lengths;
                model->GetLengthsArray(lengths);
                const std::vector<CToeRow> rows = RunToes(*model);
                ASSERT_EQ(rows.size(), lengths.size());
                for (std::size_t j = 0; j < lengths.size(); ++j) {
                    SCOPED_TRACE(::testing::Message() << "row " << j);
                    const double offset = (static_cast<double>(j) - 3.0 * perMillimetre) * step;
                    const auto k = std::find_if(std::begin(offsets), std::end(offsets),
                                                [&](double o) { return std::fabs(o - offset) < 1e-9; });
                    expectSame(rows[j], k == std::end(offsets)
                                            ? reference(site.m_dLayerTop + offset)
                                            : expected[static_cast<std::size_t>(k - std::begin(offsets))]);
                }
            }
        }
    }
}

} // namespace CapacityRangeOfLengthsTest
