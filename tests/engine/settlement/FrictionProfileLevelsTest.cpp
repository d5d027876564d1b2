// Tests of the level set of the limiting shaft friction table: head, toes and layer tops between them, with their layers.
#include "engine/settlement/FrictionProfileLevels.h"

#include "engine/model/Levels.h"
#include "engine/model/PileData.h"

#include "tests/common/CapacityModelBuilder.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using PileTest::CCapacityModelBuilder;

// Checks how Build turns the pile geometry and soil profile of a model into two parallel lists:
// signed levels from the head down to the deepest toe, and the index of the soil layer that
// applies at each. Build has to run before the lists and the head and bottom levels are read. The
// static lookup DeepestLayerAtOrAbove is also tested alone, as are the inputs that Build must
// reject.
TEST(FrictionProfileLevelsTest, LevelsAndLayers)
{
    struct Case
    {
        const char* note;
        std::unique_ptr<CPileData> model;
        std::vector<double> levels; // signed
        // Zero-based layer index for the level at the same position; a level on a layer top
        // belongs to the layer that starts there.
        std::vector<int> layers;
    };
    // The top of the pile is given as a depth below the ground in either datum: -1 puts the head
    // at level 1 and a 10 m toe at -9, while 2 under ground at elevation 100 gives 98 and 88. A
    // length range is divided into equal steps: 6 to 10 m in 2 steps has toes at 6, 8 and 10 m.
    Case cases[] = {
        {"depth datum: head at the ground, a layer top, the toe",
         CCapacityModelBuilder()
             .Drained("Sand", 30.0f)
             .Undrained("Clay", 40e3f, 40e3f)
             .Profile("A")
             .Layer(0.0f, "Clay")
             .Layer(5.0f, "Sand")
             .SingleLength(10.0f)
             .Build(),
         {0.0, -5.0, -10.0},
         {0, 1, 1}},
        {"a layer top 0.0005 m from a length's toe is taken, the toe is not",
         CCapacityModelBuilder()
             .Drained("Sand", 30.0f)
             .Undrained("Clay", 40e3f, 40e3f)
             .Profile("A")
             .Layer(0.0f, "Clay")
             .Layer(5.0005f, "Sand")
             .LengthRange(5.0f, 10.0f, 1)
             .Build(),
         {0.0, -static_cast<double>(5.0005f), -10.0},
         {0, 1, 1}},
        {"toes of a length range between the head and the longest toe; a layer below the toe is left out",
         CCapacityModelBuilder()
             .Drained("Sand", 30.0f)
             .Undrained("Clay", 40e3f, 40e3f)
             .Profile("A")
             .Layer(0.0f, "Clay")
             .Layer(5.0f, "Sand")
             .Layer(12.0f, "Clay")
             .LengthRange(6.0f, 10.0f, 2)
             .Build(),
         {0.0, -5.0, -6.0, -8.0, -10.0},
         {0, 1, 1, 1, 1}},
        {"head 1 m above the ground: the head takes the first layer",
         CCapacityModelBuilder()
             .Drained("Sand", 30.0f)
             .Undrained("Clay", 40e3f, 40e3f)
             .Profile("A")
             .Layer(0.0f, "Clay")
             .Layer(5.0f, "Sand")
             .PileTop(-1.0f)
             .SingleLength(10.0f)
             .Build(),
         {1.0, 0.0, -5.0, -9.0},
         {0, 0, 1, 1}},
        {"elevation datum",
         CCapacityModelBuilder()
             .Datum(AnalysisOptions::ELEVATION)
             .Drained("Sand", 30.0f)
             .Undrained("Clay", 40e3f, 40e3f)
             .Profile("A")
             .Layer(100.0f, "Clay")
             .Layer(95.0f, "Sand")
             .PileTop(2.0f)
             .SingleLength(10.0f)
             .Build(),
         {98.0, 95.0, 88.0},
         {0, 1, 1}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.note);
        CFrictionProfileLevels levels(c.model.get(), 0, 0);
        levels.Build();
        // Both lists are indexed by the expected size below, so a wrong count has to stop the test
        // here.
        ASSERT_EQ(levels.m_Levels.size(), c.levels.size());
        for (std::size_t i = 0; i < c.levels.size(); ++i)
            EXPECT_NEAR(levels.m_Levels[i], c.levels[i], 1e-9) << "level " << i;
        EXPECT_EQ(levels.m_Layers, c.layers);
        EXPECT_EQ(levels.m_dHeadLevel, c.levels.front());
        EXPECT_NEAR(levels.m_dBottomLevel, c.levels.back(), 1e-9);
    }
}

TEST(FrictionProfileLevelsTest, DeepestLayerAtOrAboveALevel)
{
    auto model =
        CCapacityModelBuilder().Drained("Sand", 30.0f).Profile("A").Layer(0.0f, "Sand").Layer(5.0f, "Sand").Build();
    const CSoilProfile& profile = model->m_Stages[0].m_SoilProfiles[0];
    // The -1 is the level sign of a depth datum, so the layer tops at depths 0 and 5 m become
    // levels 0 and -5.
    const Varnek::CLevels levels(*model, profile, -1);
    struct Case
    {
        double level; // signed
        int layer;
    };
    // Above the first top the lookup gives -1, whereas Build assigns layer 0 to a head above the
    // ground. A level equal to a top already counts as that layer: -4.999 is still in layer 0,
    // -5.0 is in layer 1. The last layer has no lower limit.
    const Case cases[] = {{0.5, -1}, {0.0, 0}, {-4.999, 0}, {-5.0, 1}, {-50.0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(CFrictionProfileLevels::DeepestLayerAtOrAbove(profile, levels, c.level), c.layer);
    }
}

TEST(FrictionProfileLevelsTest, AProfileWithoutLayersIsReported)
{
    auto model = CCapacityModelBuilder().Profile("Empty").Build();
    // Construction stands outside EXPECT_THROW, so it has to accept these inputs; the error is
    // expected from Build, both for the empty profile and for an index of 1 where only 0 exists.
    CFrictionProfileLevels levels(model.get(), 0, 0);
    EXPECT_THROW(levels.Build(), std::runtime_error);
    CFrictionProfileLevels missing(model.get(), 1, 0);
    EXPECT_THROW(missing.Build(), std::runtime_error);
}

} // namespace
