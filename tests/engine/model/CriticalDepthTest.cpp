// Tests of the IS 2911 critical depth of a cross-section by the pile's kind.
#include "engine/model/CriticalDepth.h"

#include "engine/design/IS_2911.h"
#include "engine/model/PileData.h"

#include <gtest/gtest.h>

namespace {

// Runs one section through four kinds of pile and checks which dimension is taken as its size,
// then that the critical depth is either a multiple of that size or a fixed value.
TEST(CriticalDepthTest, SectionSizeByPileKind)
{
    struct Case
    {
        const char* note;
        int solid;
        int circular;
        double size;
    };
    // One section: pair (0, 0.5), outer diameter 0.9, side 0.7, web 0.4, flange 0.45.
    const Case cases[] = {
        {"solid: the first depth-dimension pair", 1, 1, 0.5},
        {"open circular: the outer diameter", 0, 1, 0.9},
        {"open square: the side width", 0, 0, 0.7},
        {"H-section: the larger of web depth and flange width", 2, 1, 0.45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        CPileData model;
        model.m_PileGeometry.SetSolid(c.solid);
        model.m_PileGeometry.SetCircular(c.circular);
        CPileCrossSectionDim section;
        // The dimensions all differ, so each result identifies the one that was picked.
        section.m_VaryingCrossSections.assign(1, {0.0, 0.5});
        section.SetShaftDia(0.9f);
        section.SetSideWidth(0.7f);
        section.SetWebDepth(0.4f);
        section.SetFlangeWidth(0.45f);
        model.m_PileGeometry.GetPileDimArray().assign(1, section);
        // The float setters cannot hold 0.9 exactly; it is off by about 2.4e-8, hence a tolerance
        // instead of equality.
        EXPECT_NEAR(Varnek::CriticalDepthSize(model, 0), c.size, 1e-7);

        CIS_2911 code;
        code.SetCriticalDepth(20.0);
        code.SetUseNumDiainCriticalDepth(true);
        // The factor 20 also scales the float error, to about 5e-7 for 0.9, so the tolerance is
        // wider here. The solid pile gives 20 * 0.5 = 10.
        EXPECT_NEAR(Varnek::CriticalDepth(model, code, 0), 20.0 * c.size, 2e-6);
        // With the flag off, 20.0 is the depth itself whatever the section, so it can be compared
        // exactly.
        code.SetUseNumDiainCriticalDepth(false);
        EXPECT_EQ(Varnek::CriticalDepth(model, code, 0), 20.0);
    }
}

} // namespace
