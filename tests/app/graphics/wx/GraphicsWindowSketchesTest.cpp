// The Graphical Output window showing a model's sketches: soil column, groundwater level, a stepped pile with an under-ream over a range of lengths, and its cross-section.
#include "app/graphics/wx/GraphicsWindow.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "app/ui/PileDocHolder.h"
#include "tests/app/ui/wx/PainterWindowFixture.h"
#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/RunStandIns.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace PileWindowTest;

// Loads a model with layers, groundwater, a stepped pile and an under-ream into a window that is
// already open, then checks the drawn labels in the exported SVG. No analysis is run and the
// results are cleared, so the labels come from input data. Because the window opens before the
// model is loaded, the graphics view is initialised again and sent a hint before the picture is
// taken.
class GraphicsWindowSketchesTest : public PainterWindowFixture
{
protected:
    void SetUp() override { StartWithViews("Graphical Output", &MakeGraphicsWindowView); }
};

TEST_F(GraphicsWindowSketchesTest, TheWindowShowsTheSoilWaterPileAndSection)
{
    auto& view = OpenView<CGraphicsWindowView>();
    CPileDoc* doc = PileDocOf(m_pDocument);
    ASSERT_NE(doc, nullptr);

    PileTest::CCapacityModelBuilder builder;
    builder.Undrained("Soft clay", 30e3f, 60e3f)
        .Drained("Medium sand", 32.0f)
        .Drained("Dense sand", 36.0f)
        .Profile("Borehole 1")
        .Layer(0.0f, "Soft clay")
        .Layer(4.0f, "Medium sand")
        .Layer(9.0f, "Dense sand")
        .Groundwater({{2.0, 0.0}, {20.0, 180e3}})
        .LengthRange(10.0f, 16.0f, 6);
    CPileData& input = builder.Model();
    // Index 0 is "Medium sand" and 1 is "Dense sand"; the clay is undrained and takes no index
    // here. The two methods lead to different labels: K and Delta for the first, Beta for the
    // second.
    input.m_DrainedMaterials[0].SetSFCompMethod(PileDrainedMaterial::EARTH_PRESSURE);
    input.m_DrainedMaterials[0].SetK(0.8f);
    input.m_DrainedMaterials[0].SetDelta(25.0f);
    input.m_DrainedMaterials[1].SetSFCompMethod(PileDrainedMaterial::BETA);
    input.m_DrainedMaterials[1].SetBeta(0.3f);
    CPileCrossSectionDim& section = input.m_PileGeometry.GetPileDimArray().at(0);
    section.SetUniformSection(false);
    // Pairs of depth and diameter in metres. The first gives "Diameter = 0.90 m", and {6.0, 0.75}
    // gives "Diameter @ 6.00 m depth is 0.75 m".
    section.m_VaryingCrossSections = {{0.0, 0.9}, {6.0, 0.75}, {13.0, 0.6}};
    input.m_PileGeometry.SetUnderream(1);
    input.m_PileGeometry.SetUnderDia(1.5f);
    input.m_PileGeometry.SetUnderHeight(1.5f);
    const auto model = builder.Build();
    PileTest::LoadIntoDocument(*model, *doc);
    doc->m_PileData.m_StageResults.clear();

    CGraphicsView* graphics = view.GetGraphicsView();
    ASSERT_NE(graphics, nullptr);
    // Run again now that the document holds the model; the water flag is set afterwards and the
    // hint sent last, so the update sees both.
    graphics->OnInitialUpdate();
    graphics->m_bWater = true;
    view.OnPileHint(HINT_PILE_PROPERTIES);

    const std::filesystem::path svg =
        std::filesystem::path(WindowTest::SaveScreenshot(*view.GetFrame(), "graphics-window-sketches"))
            .replace_extension(".svg");
    std::string error;
    ASSERT_TRUE(view.ExportSvg(svg, error)) << error;
    std::ifstream file(svg);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // The strings check units and rounding as well as presence: the clay's 30e3 and 60e3 Pa must
    // read 30.00 and 60.00 kPa.
    for (const char* shown :
         {"Soft clay*", "Medium sand", "Dense sand*", "Cu@top = 30.00 kPa Cu@base = 60.00 kPa",
          "K = 0.80 Delta = 25.00 deg", "Beta = 0.30", "Cross-section 1", "Solid circular pile", "Diameter = 0.90 m",
          "Min. Length", "Max. length", "Diameter @ 6.00 m depth is 0.75 m", "Diameter @ 13.00 m depth is 0.60 m"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown;
}

} // namespace
