// Tests of a range of lengths finer than the levels' tolerance, and of toes a millimetre or two from a layer's top, the water table, a surcharge or a section's step: every length keeps the result of its own pile, as in the depth datum, at grounds where single precision keeps levels a millimetre apart.
#include "engine/model/LengthStep.h"
#include "engine/model/PileData.h"

#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/CapacityRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <functional>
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

// ---- A toe just below a surcharge or a section's step ----

constexpr double kPi = 3.141592653589793;
constexpr double kSurchargeDepth = 7.0; // m below the ground
constexpr double kSecond = 7.001;       // m below the ground: a second surcharge 1 mm below the first
constexpr double kSectionStep = 3.3333; // m below the head

// A toe below a level where the soil's stress steps (a surcharge) or the pile's section steps: the
// model at a ground with the toe at a depth, and by hand the shaft friction and the end bearing (N)
// of a pile of that length, and their change from one toe to the next below it, the kept levels of
// both given (so that only the soil between them counts).
struct CLevelAbove
{
    const char* m_Note;
    double m_dLevel; // m below the ground (the head): the surcharge or the step
    std::function<CCapacityModelBuilder(const CGround&)> m_Model;
    std::function<double(double length)> m_HandShaft;
    std::function<double(double length)> m_HandBase;
    // The change of the shaft and of the base from the toe at `upper` to the toe at `lower` (the
    // lengths as entered), whose levels are kept `keptUpper` and `keptLower` (m) below the ground.
    std::function<double(double upper, double lower, double keptUpper, double keptLower)> m_HandShaftChange;
    std::function<double(double upper, double lower, double keptUpper, double keptLower)> m_HandBaseChange;
};

// Sand of 20 kN/m3 from the ground by beta 0.4 and Nq 40, the water table 3.21 m down (10 kN/m3),
// 25 kPa of surcharge at 7 m and, where `second`, 15 kPa more 1 mm below it; a pile 0.6 m across. By
// hand, the vertical effective stress at depth z below the water table is 20 x 3.21 + 10 (z - 3.21) =
// 10 z + 32.1 kPa, plus the surcharges above z, S(z):
//   shaft = 0.4 pi 0.6 (10 x 3.21^2 + 32.1 (L - 3.21) + 5 (L^2 - 3.21^2) + 25 (L - 7) + 15 (L - 7.001)) kN
//   base = 40 (10 L + 32.1 + S(L)) kPa x pi 0.6^2 / 4, a surcharge at the toe itself left out.
CLevelAbove Surcharge(bool second)
{
    constexpr double kArea = kPi * 0.36 / 4.0;
    constexpr double kPerimeter = kPi * 0.6;
    // The surcharges strictly above a depth entered (a toe at one leaves it out), and those above an
    // interval that starts at a depth entered.
    const auto above = [second](double z) {
        return (z > kSurchargeDepth + 1e-9 ? 25e3 : 0.0) + (second && z > kSecond + 1e-9 ? 15e3 : 0.0);
    };
    const auto from = [second](double z) {
        return (z > kSurchargeDepth - 1e-9 ? 25e3 : 0.0) + (second && z > kSecond - 1e-9 ? 15e3 : 0.0);
    };
    return {second ? "25 kPa of surcharge at 7 m and 15 kPa at 7.001 m in sand" : "25 kPa of surcharge at 7 m in sand",
            kSurchargeDepth,
            [second](const CGround& ground) {
                CCapacityModelBuilder builder;
                builder.Datum(ground.m_Datum)
                    .SolidCircular(0.6f)
                    .Drained("Sand", 32.0f, 20000.0f)
                    .Profile("A")
                    .Layer(static_cast<float>(ground.Level(0.0)), "Sand")
                    .Groundwater({{ground.Level(3.21), 0.0}, {ground.Level(60.0), (60.0 - 3.21) * 10000.0}});
                CPileData& model = builder.Model();
                PileDrainedMaterial& sand = model.m_DrainedMaterials[0];
                sand.SetSFCompMethod(PileDrainedMaterial::BETA);
                sand.SetBeta(0.4f);
                sand.SetEBCompMethod(PileDrainedMaterial::USER_SPEC_NQ);
                sand.SetNq(40.0f);
                for (const auto& [depth, load] : {std::pair{kSurchargeDepth, 25e3}, std::pair{kSecond, 15e3}}) {
                    if (depth == kSecond && !second)
                        continue;
                    CUDLSurcharges surcharge;
                    surcharge.Setlevel(ground.Level(depth));
                    surcharge.SetSurcharge(load);
                    model.m_Stages[0].m_UDLSurcharges.push_back(surcharge);
                }
                return builder;
            },
            [second](double L) {
                return 0.4 * kPerimeter *
                       (10e3 * 3.21 * 3.21 + 32.1e3 * (L - 3.21) + 5e3 * (L * L - 3.21 * 3.21) +
                        25e3 * (L - kSurchargeDepth) + (second ? 15e3 * std::max(0.0, L - kSecond) : 0.0));
            },
            [=](double L) { return 40.0 * (10e3 * L + 32.1e3 + above(L)) * kArea; },
            // Between two toes the stress is linear, with the surcharges above the upper toe's level;
            // a toe at a surcharge leaves it out of its base alone.
            [=](double upper, double, double keptUpper, double keptLower) {
                return 0.4 * kPerimeter * (keptLower - keptUpper) *
                       (10e3 * 0.5 * (keptUpper + keptLower) + 32.1e3 + from(upper));
            },
            [=](double upper, double lower, double keptUpper, double keptLower) {
                return 40.0 * kArea * (10e3 * (keptLower - keptUpper) + above(lower) - above(upper));
            }};
}

// Dry sand of 20 kN/m3 by beta 0.4 and Nq 35, a pile of three sections, 0.9 m across from the head,
// 0.75 m from 3.3333 m and 0.6 m from 6.6667 m. By hand, 8 kPa of shaft friction per metre of depth:
//   shaft = 8 kPa pi (0.9 x 3.3333^2 + 0.75 (L^2 - 3.3333^2)) / 2
//   base = 35 x 20 kPa x L x pi 0.75^2 / 4, and pi 0.9^2 / 4 for a toe at the step (the section above).
CLevelAbove SectionStep()
{
    const auto area = [](double L) { return kPi * (L > kSectionStep ? 0.75 * 0.75 : 0.9 * 0.9) / 4.0; };
    return {"a step from 0.9 m to 0.75 m at 3.3333 m in sand", kSectionStep,
            [](const CGround& ground) {
                CCapacityModelBuilder builder;
                builder.Datum(ground.m_Datum)
                    .SolidCircular(0.9f)
                    .Drained("Sand", 32.0f, 20000.0f)
                    .Profile("A")
                    .Layer(static_cast<float>(ground.Level(0.0)), "Sand");
                CPileData& model = builder.Model();
                PileDrainedMaterial& sand = model.m_DrainedMaterials[0];
                sand.SetSFCompMethod(PileDrainedMaterial::BETA);
                sand.SetBeta(0.4f);
                sand.SetEBCompMethod(PileDrainedMaterial::USER_SPEC_NQ);
                sand.SetNq(35.0f);
                CPileCrossSectionDim& section = model.m_PileGeometry.GetPileDimArray()[0];
                section.SetUniformSection(false);
                section.m_VaryingCrossSections = {{0.0, 0.9}, {kSectionStep, 0.75}, {6.6667, 0.6}};
                return builder;
            },
            [](double L) {
                return 8e3 * kPi * (0.9 * kSectionStep * kSectionStep + 0.75 * (L * L - kSectionStep * kSectionStep)) /
                       2.0;
            },
            [=](double L) { return 35.0 * 20e3 * L * area(L); },
            // Below the step the shaft is the 0.75 m section's; the toe at the step bears on the 0.9 m.
            [](double, double, double keptUpper, double keptLower) {
                return 8e3 * kPi * 0.75 * (keptLower * keptLower - keptUpper * keptUpper) / 2.0;
            },
            [=](double upper, double lower, double keptUpper, double keptLower) {
                return 35.0 * 20e3 * (keptLower * area(lower) - keptUpper * area(upper));
            }};
}

// Toes 0.5 to 9 mm below a surcharge or a section's step, each alone and as the row of a range of
// lengths, in both datums at grounds single precision keeps from 1e-7 m to 0.98 mm apart. Where the
// level above lies within 1 cm of the toe, an interval across it took a surcharge over the whole
// last interval, or the section above the step down to the toe, while the range's finer levels
// took them where they lie: a pile 1 mm longer carried less shaft, a toe 0.1 mm lower 28 % more
// base, and where the edge lay moved with the ground. Each length alone gives its range row within
// 1e-6; each the hand result within the rounding of its levels at the ground; and from one toe to
// the next the results change by what the soil between them explains, the step of the surcharge or
// of the section included where it lies between them. A toe at the surcharge leaves it out of the
// base, and one at the step takes the section above it.
TEST(CapacityRangeOfLengthsTest, AToeJustBelowASurchargeOrASectionStepTakesWhatLiesAboveItAloneAndInARange)
{
    const CGround places[] = {
        {AnalysisOptions::DEPTH, 0.0},         {AnalysisOptions::ELEVATION, 0.0},
        {AnalysisOptions::ELEVATION, -300.3},  {AnalysisOptions::ELEVATION, 1234.567},
        {AnalysisOptions::ELEVATION, 6543.21}, {AnalysisOptions::ELEVATION, 10000.0},
        {AnalysisOptions::ELEVATION, -9999.5},
    };
    for (const CLevelAbove& above : {Surcharge(false), Surcharge(true), SectionStep()}) {
        SCOPED_TRACE(above.m_Note);
        for (const CGround& place : places) {
            SCOPED_TRACE(::testing::Message() << (place.m_Datum == AnalysisOptions::DEPTH ? "depth datum, ground "
                                                                                          : "elevation datum, ground ")
                                              << place.m_dGround);
            // Steps of 0.5 mm where the ground's levels are kept that finely, else of 1 mm.
            const int perMillimetre = std::fabs(place.m_dGround) < 8192.0 ? 2 : 1;
            const double step = 0.001 / perMillimetre;
            CCapacityModelBuilder range = above.m_Model(place);
            range.LengthRange(static_cast<float>(above.m_dLevel), static_cast<float>(above.m_dLevel + 0.009),
                              9 * perMillimetre);
            const std::unique_ptr<CPileData> model = range.Build();
            ASSERT_FALSE(Varnek::IsFinerThanTheLevels(*model));
            const std::vector<CToeRow> rows = RunToes(*model);
            ASSERT_EQ(rows.size(), static_cast<std::size_t>(9 * perMillimetre + 1));

            // The piles' levels are kept within a few units in the last place of the ground's size.
            const double rounding =
                1e-6 + 8.0 * FLT_EPSILON * std::max(std::fabs(place.m_dGround), 10.0) / above.m_dLevel;
            std::vector<CToeRow> alone;
            for (std::size_t j = 0; j < rows.size(); ++j) {
                const double length = above.m_dLevel + static_cast<double>(j) * step;
                SCOPED_TRACE(::testing::Message() << "toe " << (length - above.m_dLevel) * 1000.0 << " mm below");
                CCapacityModelBuilder single = above.m_Model(place);
                single.SingleLength(static_cast<float>(length));
                const std::vector<CToeRow> own = RunToes(*single.Build());
                ASSERT_EQ(own.size(), 1u);
                alone.push_back(own[0]);
                // The range's lengths are made from its top and step as single precision keeps them,
                // which may leave a toe a unit in the last place from the same length alone.
                const float level = own[0].m_fLevel;
                EXPECT_LE(std::fabs(rows[j].m_fLevel - level), std::fabs(std::nextafter(level, 2.0f * level) - level));
                EXPECT_NEAR(rows[j].m_dShaft, own[0].m_dShaft, 1e-6 * own[0].m_dShaft);
                EXPECT_NEAR(rows[j].m_dBase, own[0].m_dBase, 1e-6 * own[0].m_dBase);
                EXPECT_NEAR(rows[j].m_dUltimate, own[0].m_dUltimate, 1e-6 * own[0].m_dUltimate);
                EXPECT_NEAR(own[0].m_dShaft, above.m_HandShaft(length), rounding * own[0].m_dShaft);
                EXPECT_NEAR(own[0].m_dBase, above.m_HandBase(length), rounding * own[0].m_dBase);
            }
            for (std::size_t j = 0; j + 1 < alone.size(); ++j) {
                const double upper = above.m_dLevel + static_cast<double>(j) * step;
                const double lower = upper + step;
                SCOPED_TRACE(::testing::Message()
                             << "from the toe " << (upper - above.m_dLevel) * 1000.0 << " mm below to the next");
                // The toes as the levels keep them, below the ground as it is kept.
                const auto kept = [&](float level) {
                    const double ground = static_cast<float>(place.Level(0.0));
                    return place.m_Datum == AnalysisOptions::ELEVATION ? ground - level : level - ground;
                };
                const double keptUpper = kept(alone[j].m_fLevel);
                const double keptLower = kept(alone[j + 1].m_fLevel);
                EXPECT_NEAR(alone[j + 1].m_dShaft - alone[j].m_dShaft,
                            above.m_HandShaftChange(upper, lower, keptUpper, keptLower), 2e-6 * alone[j].m_dShaft);
                EXPECT_NEAR(alone[j + 1].m_dBase - alone[j].m_dBase,
                            above.m_HandBaseChange(upper, lower, keptUpper, keptLower), 2e-6 * alone[j].m_dBase);
            }
        }
    }
}

} // namespace CapacityRangeOfLengthsTest
