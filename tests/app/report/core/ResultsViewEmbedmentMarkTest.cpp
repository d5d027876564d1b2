// Tests of the report's IS 2911 mark against the capacity analysis that wrote the rows: a range of lengths across twice the pile's size into sand below clay, at grounds where levels are kept a millimetre apart.
#include "app/report/core/ResultsViewCapacityHelpers.h"

#include "engine/model/PileData.h"

#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/CapacityRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <vector>

// Named, not anonymous: the test files of the binary are compiled together.
namespace ResultsViewEmbedmentMarkTest {

using namespace Davo::CapacityReport;
using PileTest::CCapacityModelBuilder;

struct CGround
{
    AnalysisOptions::DATUM m_Datum;
    double m_dGround;

    float Level(double depth) const
    {
        return static_cast<float>(m_Datum == AnalysisOptions::ELEVATION ? m_dGround - depth : depth);
    }
};

// IS 2911 with clay to 8 m over sand, a solid pile 0.75 m across: a toe in the sand less than 1.5 m
// below its top (a pile shorter than 9.5 m) is taken at the clay's base.
std::unique_ptr<CPileData> ClayOverSandIS2911(const CGround& ground, float shortest, float longest, int steps)
{
    CCapacityModelBuilder builder;
    builder.Datum(ground.m_Datum)
        .CodeBased(AnalysisOptions::IS2911)
        .SolidCircular(0.75f)
        .Undrained("Clay", 50e3f, 90e3f, 18000.0f)
        .Drained("Sand", 33.0f, 19000.0f)
        .Profile("A")
        .Layer(ground.Level(0.0), "Clay")
        .Layer(ground.Level(8.0), "Sand");
    if (steps > 0)
        builder.LengthRange(shortest, longest, steps);
    else
        builder.SingleLength(shortest);
    return builder.Build();
}

std::span<const CLoadResult> RunCapacity(CPileData& model)
{
    const CAnalCheckResult result = PileTest::SolveCapacity(model);
    EXPECT_EQ(result.m_nErrors, 0) << result.m_strErrors;
    return LoadRowsOf(model, 0, 0, 0);
}

TEST(ResultsViewEmbedmentMarkTest, TheMarkIsOnExactlyTheRowsTheAnalysisTookToTheClaysBase)
{
    const CGround grounds[] = {{AnalysisOptions::DEPTH, 0.0},         {AnalysisOptions::ELEVATION, 0.0},
                               {AnalysisOptions::ELEVATION, 333.33},  {AnalysisOptions::ELEVATION, 2468.01},
                               {AnalysisOptions::ELEVATION, -4090.3}, {AnalysisOptions::ELEVATION, 9999.99}};
    struct CRange
    {
        float m_fShortest;
        float m_fLongest;
        int m_iSteps;
    };
    // Across twice the size into the sand in 1 mm steps, and across the sand's top (where the
    // analysis writes a row just inside the sand too) in 1 cm steps.
    const CRange ranges[] = {{9.49f, 9.51f, 20}, {7.9f, 8.1f, 20}};
    for (const CGround& ground : grounds) {
        SCOPED_TRACE("ground " + std::to_string(ground.m_dGround) + " datum " + std::to_string(ground.m_Datum));
        // The capacity of a pile to the clay's base, which every row taken there has.
        auto toClayBase = ClayOverSandIS2911(ground, 8.0f, 8.0f, 0);
        const std::span<const CLoadResult> baseRows = RunCapacity(*toClayBase);
        ASSERT_EQ(baseRows.size(), 1u);
        const double atClayBase = baseRows[0].GetDesignCap();
        for (const CRange& range : ranges) {
            SCOPED_TRACE("lengths from " + std::to_string(range.m_fShortest));
            auto model = ClayOverSandIS2911(ground, range.m_fShortest, range.m_fLongest, range.m_iSteps);
            const std::span<const CLoadResult> rows = RunCapacity(*model);
            const CCapacitySwitches switches = ReadCapacitySwitches(*model);
            const double sign = ground.m_Datum == AnalysisOptions::ELEVATION ? 1.0 : -1.0;
            int taken = 0;
            int marked = 0;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                SCOPED_TRACE("row " + std::to_string(i));
                // A toe in the sand taken to the clay's base has the capacity of the pile to it; one
                // left in the sand carries more, one in the clay less, and the toe row at the clay's
                // base is that pile itself, not taken anywhere.
                const bool atBase = std::fabs(rows[i].GetDesignCap() - atClayBase) <= 1e-6 * atClayBase;
                const double sandTop = sign * ground.Level(8.0);
                const bool inClay = !rows[i].AtLayerBoundary && sign * rows[i].GetDepth() >= sandTop - 1e-3;
                const bool moved = atBase && !inClay;
                const bool mark = EmbedmentMark(*model, switches, 0, 0, 0, rows, i) == kEmbedmentMark;
                EXPECT_EQ(mark, moved);
                taken += moved ? 1 : 0;
                marked += mark ? 1 : 0;
            }
            EXPECT_EQ(marked, taken);
            if (range.m_fShortest > 9.0f) {
                // By hand: 9.490 to 9.499 m are shorter than 9.5 m; 9.500 m is embedded twice the
                // size. A length is the pile's own at every ground, however close single precision
                // keeps the levels there.
                EXPECT_EQ(marked, 10);
            }
        }
    }
}

// Clay to 8 m, sand to 8.5 m and denser sand below it, the same pile, depth datum. A toe is taken at
// the clay's base only in a drained layer right under an undrained one: a toe 0.2 m into the first
// sand is, and marked; one at 9 m, in the second sand, is not, though it lies only 1 m below the
// clay: it keeps its own capacity, more than the pile to the clay's base carries, and no mark.
TEST(ResultsViewEmbedmentMarkTest, AToeInSandUnderSandIsNotTakenToTheClaysBase)
{
    const auto model = [](float length) {
        CCapacityModelBuilder builder;
        builder.Datum(AnalysisOptions::DEPTH)
            .CodeBased(AnalysisOptions::IS2911)
            .SolidCircular(0.75f)
            .Undrained("Clay", 50e3f, 90e3f, 18000.0f)
            .Drained("Sand", 33.0f, 19000.0f)
            .Drained("Dense sand", 36.0f, 20000.0f)
            .Profile("A")
            .Layer(0.0f, "Clay")
            .Layer(8.0f, "Sand")
            .Layer(8.5f, "Dense sand")
            .SingleLength(length);
        return builder.Build();
    };
    auto toClayBase = model(8.0f);
    const std::span<const CLoadResult> baseRows = RunCapacity(*toClayBase);
    ASSERT_EQ(baseRows.size(), 1u);
    const double atClayBase = baseRows[0].GetDesignCap();
    const struct
    {
        float m_fLength;
        bool m_bMoved;
    } piles[] = {{8.2f, true}, {9.0f, false}};
    for (const auto& pile : piles) {
        SCOPED_TRACE("length " + std::to_string(pile.m_fLength));
        auto run = model(pile.m_fLength);
        const std::span<const CLoadResult> rows = RunCapacity(*run);
        ASSERT_EQ(rows.size(), 1u);
        const bool atBase = std::fabs(rows[0].GetDesignCap() - atClayBase) <= 1e-6 * atClayBase;
        EXPECT_EQ(atBase, pile.m_bMoved);
        if (!pile.m_bMoved) {
            EXPECT_GT(rows[0].GetDesignCap(), atClayBase);
        }
        EXPECT_EQ(EmbedmentMark(*run, ReadCapacitySwitches(*run), 0, 0, 0, rows, 0) == kEmbedmentMark, pile.m_bMoved);
    }
}

} // namespace ResultsViewEmbedmentMarkTest
