// The Graphical Output window in the running program: its graphics view on a new model, its title, the hints it answers, and its picture.
#include "app/graphics/wx/GraphicsWindow.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "app/ui/PileDocHolder.h"
#include "tests/app/ui/wx/PainterWindowFixture.h"
#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/RunStandIns.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using namespace PileWindowTest;

class GraphicsWindowTest : public PainterWindowFixture
{
protected:
    void SetUp() override { StartWithViews("Graphical Output", &MakeGraphicsWindowView); }
};

TEST_F(GraphicsWindowTest, ANewModelsWindowShowsThePileAxisAndItsTitle)
{
    auto& view = OpenView<CGraphicsWindowView>();
    CPileDoc* doc = PileDocOf(m_pDocument);
    ASSERT_NE(doc, nullptr);
    CGraphicsView* graphics = view.GetGraphicsView();
    ASSERT_NE(graphics, nullptr);
    EXPECT_EQ(view.GetPlot(), graphics);
    EXPECT_EQ(view.GetFrame()->GetLabel().utf8_string(), doc->GetTitle() + " : Graphical Output");
    EXPECT_EQ(graphics->m_bSettlementPlot, !doc->m_PileData.m_AnalysisOptions.GetCalcCapacity());
    // The picture beside the screenshot, to be looked at with it.
    const std::filesystem::path svg =
        std::filesystem::path(WindowTest::SaveScreenshot(*view.GetFrame(), "graphics-window-new-model"))
            .replace_extension(".svg");
    std::string error;
    EXPECT_TRUE(view.ExportSvg(svg, error)) << error;
    EXPECT_GT(std::filesystem::file_size(svg), 0u);
    // Drawing set up the axes: a new model has no results, so only the y axis has a title.
    EXPECT_FALSE(graphics->m_sYAxisTitle.empty());
    EXPECT_FALSE(graphics->m_bXAxisShown[0]);

    // Hint 0 renews the frame's text from the document's title.
    doc->SetTitle("pile1.pls");
    view.OnPileHint(HINT_GENERAL);
    EXPECT_EQ(view.GetFrame()->GetLabel(), "pile1.pls : Graphical Output");
}

TEST_F(GraphicsWindowTest, OpenCloseAndOpenAgain)
{
    const std::size_t others = m_pDocument->GetViewsVector().size();
    OpenView<CGraphicsWindowView>().GetFrame()->Close();
    WindowTest::PumpUntil([&] { return m_pDocument->GetViewsVector().size() == others; });
    auto& second = OpenView<CGraphicsWindowView>();
    EXPECT_NE(second.GetGraphicsView(), nullptr);
    // A repainting hint and one it ignores leave the window showing.
    second.OnPileHint(HINT_NEXT_STAGE);
    second.OnPileHint(HINT_STAGE_CHOSEN);
    EXPECT_TRUE(second.GetFrame()->IsShownOnScreen());
    EXPECT_EQ(m_pDocument->GetViewsVector().size(), others + 1);
}

// An elastic-continuum model with two radii in a cyclic stage of two sub-stages: 1000 kN at the
// head, a cyclic 200 kN at 4 m, the second of five increments at frequency 2, not converged.
TEST_F(GraphicsWindowTest, ASettlementPlotShowsTheSeriesOfTheIncrement)
{
    CPileDoc* doc = PileDocOf(m_pDocument);
    ASSERT_NE(doc, nullptr);
    {
        auto model = PileTest::CCapacityModelBuilder()
                         .Drained("Sand", 32.0f)
                         .Undrained("Clay", 40e3f, 80e3f)
                         .Profile("Borehole 1")
                         .Layer(0.0f, "Clay")
                         .Layer(4.0f, "Sand")
                         .LoadRow(0.0, 1000e3, 0.0)
                         .Build();
        model->m_DisplacementRadii.emplace_back(1.5, CPileData::kDisplacementRadiusID, Tarko::DIMENSION_DISPLACEMENT);
        model->m_DisplacementRadii.emplace_back(0.2, CPileData::kDisplacementRadiusID, Tarko::DIMENSION_DISPLACEMENT);
        PileTest::LoadIntoDocument(*model, *doc);
    }
    CPileData& model = doc->m_PileData;
    // The head diameter as the pair table stores a typed 0.6.
    model.m_PileGeometry.GetPileDimArray().at(0).m_VaryingCrossSections = {{0.0, 0.6}};
    model.m_AnalysisOptions.SetCalcCapacity(false);
    model.m_AnalysisOptions.SetCalcSettlements(true);
    model.m_AnalysisOptions.SetSettlementCalcMethod(AnalysisOptions::ELASTIC_PLASTIC);
    model.m_AnalysisOptions.SetNum_Load_Inc(5);
    model.m_AnalysisOptions.SetOutputFreq(2);
    model.m_AnalysisOptions.SetIncType(AnalysisOptions::LOAD_ONLY);
    CStageData& stage = model.m_Stages.at(0);
    stage.SetCyclic(1);
    stage.SetCyclicMechLoad(200e3);
    stage.SetLoadLocation(4.0);
    CSoilProfileResult profile;
    for (const double level : {0.0, 2.0, 4.0, 6.0, 8.0, 10.0}) {
        CLimitingShaftFriction_Cal limiting;
        limiting.SetLevel(level);
        limiting.SetNumSect(1);
        limiting.SetLimitingShaftFriction(0, level < 4.0 ? 40e3 : 20e3 + 6e3 * level);
        profile.m_LimitingShaftFriction.push_back(limiting);
    }
    profile.m_SettlementResults.SetSize(1, 1, 3);
    for (int k = 0; k < 3; ++k) {
        CPile_Soil_Results increment;
        increment.SetAppliedLoad_Total(400e3 * (k + 1));
        increment.SetIncrementNumber(2 * (k + 1));
        increment.SetFailureOption(k == 1 ? CPile_Soil_Results::NotConverged : CPile_Soil_Results::Converged);
        for (int node = 0; node <= 10; ++node) {
            const double depth = node;
            CPile_Soil_Results_Level level;
            level.m_dLevel = -depth;
            level.m_dShaftSkinFriction = (k + 1) * (12e3 + 2.5e3 * depth);
            level.m_dPileStress = (k + 1) * (1.4e6 - 0.1e6 * depth);
            level.m_dPileDisplacement = (k + 1) * (0.006 - 0.0003 * depth);
            level.m_vecSoilDisplacements = {(k + 1) * (0.002 - 0.0001 * depth), (k + 1) * (0.004 - 0.0002 * depth)};
            increment.m_vecLevelResults.push_back(level);
        }
        profile.m_SettlementResults.SetPileSoilResults(0, 0, k, increment);
    }
    model.m_StageResults.assign(1, CStageResults());
    model.m_StageResults[0].m_SoilProfileResults = {profile};
    model.m_CyclicStageData.resize(1);
    model.m_CyclicStageData[0].m_SubStages.assign(2, stage);
    model.m_CyclicStageData[0].m_SubStages[0].SetName("Loading");
    model.m_CyclicStageData[0].m_SubStages[1].SetName("Unloading");
    model.m_CyclicStageData[0].m_SubStageResults.assign(2, model.m_StageResults[0]);
    doc->ProcessStageData(0);
    doc->SetTitle("pile1.pls");

    auto& view = OpenView<CGraphicsWindowView>();
    CGraphicsView* graphics = view.GetGraphicsView();
    ASSERT_NE(graphics, nullptr);
    ASSERT_TRUE(graphics->m_bSettlementPlot);
    doc->m_SettlementSeriesVisible = {false, true, false, true, true, true, true};
    graphics->m_iIncrement = 1;
    graphics->m_iSubStage = 1;
    view.OnPileHint(HINT_ANALYSIS_FINISHED);
    WindowTest::Pump();
    const std::filesystem::path svg =
        std::filesystem::path(WindowTest::SaveScreenshot(*view.GetFrame(), "graphics-window-settlement"))
            .replace_extension(".svg");
    std::string error;
    ASSERT_TRUE(view.ExportSvg(svg, error)) << error;
    std::ostringstream text;
    text << std::ifstream(svg).rdbuf();
    for (const char* expected :
         {"Soil disp @ radius 1.5 m", "Soil disp @ radius 0.3 m", "Limiting shaft skin friction", "Davo stress",
          "Substage 2 : Unloading", "pile1.pls : Load Increment - 4  : Applied Load load = 800 kN ", "-200 kN",
          "Settlement results are not printed as the current increment has not converged."})
        EXPECT_NE(text.str().find(expected), std::string::npos) << expected;
    EXPECT_EQ(doc->m_SettlementSeriesNames.at(5), "Soil disp @ radius 1.5 m");
    EXPECT_EQ(graphics->m_bXAxisShown, (std::array<int, 4>{1, 1, 1, 0}));
}

} // namespace
