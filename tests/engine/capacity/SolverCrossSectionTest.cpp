// Cross-section areas and perimeters of the capacity solver, and the smallest area above a level.
#include "engine/capacity/Solver.h"

#include "engine/model/PileData.h"

#include "tests/common/CapacityModelBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

using PileTest::CCapacityModelBuilder;

// The arcsine of 1 is half of pi, so doubling it gives pi from the standard library alone. It is
// worked out in double and narrowed once, which keeps the expected values in float like the
// comparisons.
const float kPiSection = static_cast<float>(2.0 * std::asin(1.0));

enum Kind { HOLLOW = 0, SOLID = 1, H_SECTION = 2 };

// One cross-section of every dimension set: D 1.2, B 0.8, wall 0.05 at the toe (0.2 along the shaft,
// which these quantities do not use), flanges 0.3 x 0.02, web 0.4 x 0.015; under-ream 2.0.
CPileCrossSectionDim SectionCrossSection()
{
    CPileCrossSectionDim dim;
    dim.SetShaftDia(1.2f);
    dim.SetSideWidth(0.8f);
    dim.SetShaftWallThickness(0.2f);
    // This differs from the shaft wall so that a mix-up shows. With 0.05 the circular annulus is
    // pi * 0.05 * 1.15, about 0.181, while 0.2 would give pi * 0.2 * 1.0, about 0.628.
    dim.SetBaseWallThickness(0.05f);
    dim.SetFlangeWidth(0.3f);
    dim.SetWebDepth(0.4f);
    dim.SetFlangeThickness(0.02f);
    dim.SetWebThickness(0.015f);
    dim.SetUniformSection(true);
    dim.m_VaryingCrossSections.assign(1, {0.0, 1.2});
    return dim;
}

// A stepped solid section: 1.0 from the head, 0.6 below 3 m, 0.8 below 6 m.
CPileCrossSectionDim SteppedSection()
{
    // Starts from the uniform section so that only the flag and the step list differ. The shaft
    // diameter 1.2 and side width 0.8 stay set, and a solver that read them instead of the steps
    // would miss the expected values.
    CPileCrossSectionDim dim = SectionCrossSection();
    dim.SetUniformSection(false);
    // Each pair is a start depth and the dimension from there down. The narrowest step sits in the
    // middle, so at depth the smallest area above differs from the area at that depth.
    dim.m_VaryingCrossSections = {{0.0, 1.0}, {3.0, 0.6}, {6.0, 0.8}};
    return dim;
}

std::unique_ptr<CPileData> Model(AnalysisOptions::DATUM datum, float pileTop = 0.0f)
{
    // The top of the single clay layer is 0 as a depth but 10 as an elevation, so tests that run
    // in both datums must derive their levels and not hard-code them.
    const bool depths = datum == AnalysisOptions::DEPTH;
    auto model = CCapacityModelBuilder()
                     .Datum(datum)
                     .PileTop(pileTop)
                     .Undrained("Clay", 40e3f, 80e3f)
                     .Profile("Borehole")
                     .Layer(depths ? 0.0f : 10.0f, "Clay")
                     .Build();
    // The under-ream diameter is set on every model and is larger than any shaft dimension, so a
    // result that picks it up by mistake is plainly too big.
    model->m_PileGeometry.SetUnderDia(2.0f);
    return model;
}

// Replaces the whole list with one section, so index 0 is the valid one and repeated calls on a
// shared model do not pile up entries. Call it before GetInputData, as the tests here do.
void SetPile(CPileData& model, int kind, int circular, const CPileCrossSectionDim& dim)
{
    model.m_PileGeometry.SetSolid(kind);
    model.m_PileGeometry.SetCircular(circular);
    model.m_PileGeometry.GetPileDimArray().assign(1, dim);
}

TEST(SolverCrossSectionTest, AreasAndPerimetersOfEverySectionKind)
{
    using P = CSolver::GEOMETRY_PARAMETER;
    struct Row
    {
        const char* note;
        // The H-section rows use both values of circular with the same formulas, as the flag must
        // not affect that kind.
        int kind, circular;
        P parameter;
        // These two are passed as call arguments; this test leaves the model's own under-ream
        // setting alone.
        int plugged, underream;
        float expected;
    };
    // The annulus formula pi * t * (D - t) equals the difference of two circles: (1.44 - 1.21) / 4
    // = 0.0575 = 0.05 * 1.15. The H-section steel is 0.36 * 0.015 + 2 * 0.3 * 0.02 = 0.0174, with
    // the web counted between the flanges, and its perimeter is 2 * (0.6 + 0.4 - 0.015) = 1.97.
    const Row rows[] = {
        {"hollow circular annulus", HOLLOW, 1, CSolver::AREA, 0, 0, kPiSection * 0.05f * (1.2f - 0.05f)},
        {"hollow circular perimeter", HOLLOW, 1, CSolver::PERIMETER, 0, 0, kPiSection * 1.2f},
        {"hollow circular inside", HOLLOW, 1, CSolver::INTERNAL_PERIMETER, 0, 0, kPiSection * (1.2f - 0.1f)},
        {"hollow circular plugged area", HOLLOW, 1, CSolver::AREA, 1, 0, kPiSection * 1.2f * 1.2f / 4.0f},
        {"hollow circular plugged inside is the outside", HOLLOW, 1, CSolver::INTERNAL_PERIMETER, 1, 0,
         kPiSection * 1.2f},
        {"hollow square annulus", HOLLOW, 0, CSolver::AREA, 0, 0, 4.0f * 0.05f * (0.8f - 0.05f)},
        {"hollow square perimeter", HOLLOW, 0, CSolver::PERIMETER, 0, 0, 3.2f},
        {"hollow square inside", HOLLOW, 0, CSolver::INTERNAL_PERIMETER, 0, 0, 4.0f * (0.8f - 0.1f)},
        {"hollow square plugged: B squared", HOLLOW, 0, CSolver::AREA, 1, 0, 0.64f},
        {"hollow square plugged: 4B outside", HOLLOW, 0, CSolver::PERIMETER, 1, 0, 3.2f},
        {"hollow square plugged: 4B inside", HOLLOW, 0, CSolver::INTERNAL_PERIMETER, 1, 0, 3.2f},
        {"hollow ignores the under-ream", HOLLOW, 1, CSolver::PERIMETER, 0, 1, kPiSection * 1.2f},
        {"solid circular area", SOLID, 1, CSolver::AREA, 0, 0, kPiSection * 1.2f * 1.2f / 4.0f},
        {"solid circular perimeter", SOLID, 1, CSolver::PERIMETER, 0, 0, kPiSection * 1.2f},
        {"solid circular inside is the outside", SOLID, 1, CSolver::INTERNAL_PERIMETER, 0, 0, kPiSection * 1.2f},
        {"solid ignores the plug", SOLID, 1, CSolver::AREA, 1, 0, kPiSection * 1.2f * 1.2f / 4.0f},
        {"solid circular under-ream area", SOLID, 1, CSolver::AREA, 0, 1, kPiSection * 2.0f * 2.0f / 4.0f},
        {"solid circular under-ream perimeter", SOLID, 1, CSolver::PERIMETER, 0, 1, kPiSection * 2.0f},
        {"solid square area", SOLID, 0, CSolver::AREA, 0, 0, 0.64f},
        {"solid square perimeter", SOLID, 0, CSolver::PERIMETER, 0, 0, 3.2f},
        {"solid square under-ream area", SOLID, 0, CSolver::AREA, 0, 1, 4.0f},
        {"solid square under-ream perimeter", SOLID, 0, CSolver::PERIMETER, 0, 1, 8.0f},
        {"H-section steel area", H_SECTION, 1, CSolver::AREA, 0, 0, (0.4f - 0.04f) * 0.015f + 2.0f * 0.3f * 0.02f},
        {"H-section perimeter", H_SECTION, 0, CSolver::PERIMETER, 1, 1, 2.0f * (0.6f + 0.4f - 0.015f)},
        {"H-section inside is the outside", H_SECTION, 1, CSolver::INTERNAL_PERIMETER, 0, 0,
         2.0f * (0.6f + 0.4f - 0.015f)},
        {"unknown section type", 5, 1, CSolver::AREA, 0, 0, 0.0f},
    };
    auto model = Model(AnalysisOptions::DEPTH);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        SetPile(*model, row.kind, row.circular, SectionCrossSection());
        // A new solver for each row keeps results from depending on the row before; the model is
        // shared but its section has just been replaced.
        CSolver solver(nullptr, true);
        solver.GetInputData(model.get());
        // The depth of 5.0 is arbitrary, since the section is uniform. The row with kind 5 expects
        // a zero area and no exception.
        EXPECT_FLOAT_EQ(solver.GetCrossSectionParameter(0, row.parameter, 5.0, row.plugged, row.underream),
                        row.expected);
    }
}

TEST(SolverCrossSectionTest, SteppedSolidSectionTakesTheStepAboveTheDepth)
{
    struct Row
    {
        double depth;
        float dimension;
    };
    // A step applies strictly below its depth; above 1e-6 nothing but the first step applies.
    const Row rows[] = {{0.0, 1.0f}, {2.0, 1.0f}, {3.0, 1.0f}, {3.5, 0.6f}, {6.0, 0.6f}, {7.0, 0.8f}, {50.0, 0.8f}};
    auto model = Model(AnalysisOptions::DEPTH);
    // For the square pile the step is the side length and overrides the side width of 0.8: at 2 m
    // the area is 1.0 * 1.0, not 0.64.
    for (const int circular : {1, 0}) {
        SetPile(*model, SOLID, circular, SteppedSection());
        CSolver solver(nullptr, true);
        solver.GetInputData(model.get());
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << "circular " << circular << ", depth " << row.depth);
            const float d = row.dimension;
            EXPECT_FLOAT_EQ(solver.GetCrossSectionParameter(0, CSolver::AREA, row.depth, 0, 0),
                            circular ? kPiSection * d * d / 4.0f : d * d);
            EXPECT_FLOAT_EQ(solver.GetCrossSectionParameter(0, CSolver::PERIMETER, row.depth, 0, 0),
                            circular ? kPiSection * d : 4.0f * d);
        }
        // The under-ream replaces the stepped dimension.
        EXPECT_FLOAT_EQ(solver.GetCrossSectionParameter(0, CSolver::AREA, 4.0, 0, 1), circular ? kPiSection : 4.0f);
    }
}

TEST(SolverCrossSectionTest, SectionOutsideTheListIsAnError)
{
    // SetPile is not called, so the section list is the builder's own. Giving the builder a second
    // section would make index 1 valid and break the first expectation.
    auto model = Model(AnalysisOptions::DEPTH);
    CSolver solver(nullptr, true);
    solver.GetInputData(model.get());
    EXPECT_THROW(solver.GetCrossSectionParameter(1, CSolver::AREA, 0.0, 0, 0), std::out_of_range);
    EXPECT_THROW(solver.GetMinimumCrossSectionArea(3, 0.0), std::out_of_range);
}

TEST(SolverCrossSectionTest, SmallestAreaOfASteppedSectionAboveALevel)
{
    // Head 1 m below the top of the soil: depths below the head, levels in either datum.
    struct Row
    {
        double depthBelowHead;
        float dimension;
    };
    const Row rows[] = {
        {-0.5, 1.0f},              // above the head: the head's section
        {0.0, 1.0f},  {3.0, 1.0f}, // the 0.6 step starts just below 3 m
        {3.2, 0.6f},  {7.0, 0.6f}, // below the wider 0.8 step the narrower one above still governs
        {40.0, 0.6f},
    };
    for (const auto datum : {AnalysisOptions::DEPTH, AnalysisOptions::ELEVATION}) {
        auto model = Model(datum, 1.0f);
        SetPile(*model, SOLID, 1, SteppedSection());
        CSolver solver(nullptr, true);
        solver.GetInputData(model.get());
        // Read from the solver after GetInputData, so the levels below follow whichever datum the
        // model uses.
        const double head = solver.GetPileHeadLevel();
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << "datum " << datum << ", depth " << row.depthBelowHead);
            // The sign turns a depth below the head into a level. As a depth, 3.2 m below a head
            // at 1.0 is level 4.2, so the sign has to be -1 there; with elevations the level falls
            // as depth grows, so it has to be +1.
            const double level = head - solver.m_iSign * row.depthBelowHead;
            const float d = row.dimension;
            // At 7 m the section itself is 0.8 wide, about 0.503 in area, but the expected value
            // is that of the 0.6 step above it, about 0.283. The cast brings the result to float
            // for the comparison.
            EXPECT_FLOAT_EQ(static_cast<float>(solver.GetMinimumCrossSectionArea(0, level)), kPiSection * d * d / 4.0f);
        }
    }
}

TEST(SolverCrossSectionTest, SmallestAreaOfOtherSectionsIsTheirArea)
{
    struct Row
    {
        const char* note;
        int kind, circular;
        float expected;
    };
    const Row rows[] = {
        {"uniform solid: its own diameter, not the under-ream", SOLID, 1, kPiSection * 1.2f * 1.2f / 4.0f},
        {"uniform solid square", SOLID, 0, 0.64f},
        {"hollow: the annulus, not the plug", HOLLOW, 1, kPiSection * 0.05f * (1.2f - 0.05f)},
        {"H-section: the steel", H_SECTION, 1, (0.4f - 0.04f) * 0.015f + 2.0f * 0.3f * 0.02f},
    };
    auto model = Model(AnalysisOptions::DEPTH);
    // GetMinimumCrossSectionArea takes no under-ream argument, so the model has to switch it on.
    // If it were used, the circular solid row would give pi, about 3.14, and not 1.13.
    model->m_PileGeometry.SetUnderream(1);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        SetPile(*model, row.kind, row.circular, SectionCrossSection());
        CSolver solver(nullptr, true);
        solver.GetInputData(model.get());
        // Level 8.0 is arbitrary as well, because a uniform section has the same area at every
        // depth.
        EXPECT_FLOAT_EQ(static_cast<float>(solver.GetMinimumCrossSectionArea(0, 8.0)), row.expected);
    }
}

} // namespace
