// The Graphical Output window of an analysed hollow pile with every capacity and input series on: its picture, to be looked at.
#include "app/document/PileDoc.h"
#include "app/graphics/wx/GraphicsWindow.h"
#include "app/ui/PileDocHolder.h"
#include "app/ui/core/RecordingPainter.h"
#include "engine/capacity/Solver.h"
#include "tests/app/ui/wx/PainterWindowFixture.h"
#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/RunStandIns.h"

#include "support/TextConversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>

namespace {

using namespace PileWindowTest;

// Builds a pile model, runs the solver on the document's own data and then opens the window on the
// results. One test switches on a long list of series flags and looks for their labels in the
// exported SVG. The other uses a single length, scales its capacity until the marker sits near the
// right edge of the plot, and measures the value's text through a recording painter. The analysis
// has to come before the window is opened, and a failed analysis ends the test early.
class GraphicsWindowCapacityTest : public PainterWindowFixture
{
protected:
    void SetUp() override { StartWithViews("Graphical Output", &MakeGraphicsWindowView); }
};

// An open pile 0.9 m wide analysed at 10, 15 and 20 m in sand, clay and dense sand (beta method)
// below a water table at 2 m, with two surcharges and two stress-increment rows.
void LoadAnalysedHollowPile(CPileDoc& document, bool oneLength = false)
{
    PileTest::CCapacityModelBuilder builder;
    builder.HollowCircular(0.9f, 0.025f);
    // The range from 10 to 20 m in 2 steps of 5 m gives the lengths 10, 15 and 20 m. Without this
    // call the model has one length, which the marker test relies on.
    if (!oneLength)
        builder.LengthRange(10.0f, 20.0f, 2);
    // Each layer starts at the given depth and reaches down to the next: sand 0 to 6 m, clay 6 to
    // 14 m, dense sand below. The 10 m pile therefore ends in clay and the longer two in dense
    // sand. Water pressure grows from 0 at 2 m to 280 kPa at 30 m, which is 10 kPa per metre.
    builder.Drained("Sand", 32.0f)
        .Drained("Dense sand", 36.0f)
        .Undrained("Clay", 40e3f, 90e3f)
        .Profile("Borehole 1")
        .Layer(0.0f, "Sand")
        .Layer(6.0f, "Clay")
        .Layer(14.0f, "Dense sand")
        .Groundwater({{2.0, 0.0}, {30.0, 280e3}});
    // The drained materials are numbered in the order they were added, without the undrained clay:
    // 0 is "Sand", 1 is "Dense sand".
    builder.Model().m_DrainedMaterials.at(0).SetSFCompMethod(PileDrainedMaterial::EARTH_PRESSURE);
    builder.Model().m_DrainedMaterials.at(1).SetSFCompMethod(PileDrainedMaterial::BETA);
    builder.Model().m_AnalysisOptions.SetCalcCapacity(true);
    builder.Model().m_AnalysisOptions.SetCalcSettlements(false);
    CStageData& stage = builder.Model().m_Stages.at(0);
    stage.SetName("Installation");
    for (const auto& [level, surcharge] : {std::pair{0.0, 20e3}, std::pair{4.0, 35e3}}) {
        CUDLSurcharges row;
        row.Setlevel(level);
        row.SetSurcharge(surcharge);
        stage.m_UDLSurcharges.push_back(row);
    }
    for (const auto& [level, vertical, horizontal] : {std::tuple{3.0, 40e3, 20e3}, std::tuple{9.0, 25e3, 12e3}}) {
        CStressIncrement row;
        row.Setlevel(level);
        row.SetVstress(vertical);
        row.SetHstress(horizontal);
        stage.m_StressIncrements.push_back(row);
    }
    // Build comes after the last change made through Model(), so that the loaded model carries the
    // methods, surcharges and stress rows set above.
    const auto built = builder.Build();
    PileTest::LoadIntoDocument(*built, document);

    CPileData& model = document.m_PileData;
    // The solver is given the document's model, not the builder's, so the results land where the
    // window reads them. The input and stage are set before the check, and the profile, depths and
    // materials before Solve.
    CSolver solver(nullptr, true);
    solver.GetInputData(&model);
    solver.m_iStage = 0;
    const CAnalCheckResult check = solver.CheckData();
    // A fatal assertion leaves just this helper, which must return void for that reason; callers
    // test HasFatalFailure to stop as well.
    ASSERT_EQ(check.m_nErrors, 0) << check.m_strErrors;
    solver.SetSoilProfile(0);
    solver.SetDepthArray();
    solver.SetMatArray(nullptr);
    solver.Solve(nullptr);
    ASSERT_TRUE(model.HasResults());
}

TEST_F(GraphicsWindowCapacityTest, EverySeriesOfAHollowPileOfThreeLengths)
{
    CPileDoc* doc = PileDocOf(m_pDocument);
    ASSERT_NE(doc, nullptr);
    LoadAnalysedHollowPile(*doc);
    if (HasFatalFailure())
        return;
    const auto& levels =
        doc->m_PileData.m_StageResults.at(0).m_SoilProfileResults.at(0).m_SectionResults.at(0).GetLoadResultArray();
    EXPECT_GE(levels.size(), 3u);

    auto& view = OpenView<CGraphicsWindowView>();
    CGraphicsView* graphics = view.GetGraphicsView();
    ASSERT_NE(graphics, nullptr);
    ASSERT_FALSE(graphics->m_bSettlementPlot);
    EXPECT_TRUE(graphics->m_bKUnavailableNote);
    // The flags are set straight on the view through pointers to members, so nothing else tells
    // the window to repaint. The Refresh and Pump that follow bring the picture up to date before
    // it is saved.
    for (bool CGraphicsView::*flag :
         {&CGraphicsView::m_bCumulFric,       &CGraphicsView::m_bCumulFricTension, &CGraphicsView::m_bEndBear,
          &CGraphicsView::m_bWorkLoad,        &CGraphicsView::m_bWorkTens,         &CGraphicsView::m_bDesLoad,
          &CGraphicsView::m_bDesTens,         &CGraphicsView::m_bCohesion,         &CGraphicsView::m_bWater,
          &CGraphicsView::m_bVertEff,         &CGraphicsView::m_bHorzEff,          &CGraphicsView::m_bUDLSurcharges,
          &CGraphicsView::m_bStressIncrement, &CGraphicsView::m_bStressIncrement2, &CGraphicsView::m_bPlugged,
          &CGraphicsView::m_bUnplugged,       &CGraphicsView::m_bUnpluggedAuto,    &CGraphicsView::m_bUnitFriction,
          &CGraphicsView::m_bIntFric,         &CGraphicsView::m_bExtFric,          &CGraphicsView::m_bUltLoadComp,
          &CGraphicsView::m_bUltLoadTens,     &CGraphicsView::m_bWallEnd,          &CGraphicsView::m_bPlugEB})
        graphics->*flag = true;
    view.GetFrame()->Refresh();
    WindowTest::Pump();

    const std::filesystem::path svg =
        std::filesystem::path(WindowTest::SaveScreenshot(*view.GetFrame(), "graphics-window-capacity-series"))
            .replace_extension(".svg");
    std::string error;
    ASSERT_TRUE(view.ExportSvg(svg, error)) << error;
    const std::string text = [&] {
        std::ifstream in(svg);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // "@ 4.00m" can be traced to the second surcharge row, at level 4.0; the stress rows lie at 3
    // and 9 m.
    for (const char* expected : {"Installation", "Plugged End Bearing", "Horz. Eff. Stress", "@ 4.00m",
                                 "Horizontal Incremented Stress", "K is unavailable"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

// One length: the ultimate capacity is a cross near the end of the capacity axis, its value written
// whole inside the plot.
TEST_F(GraphicsWindowCapacityTest, AMarkersValueAtTheAxisEndIsWholeInsideThePlot)
{
    CPileDoc* doc = PileDocOf(m_pDocument);
    ASSERT_NE(doc, nullptr);
    LoadAnalysedHollowPile(*doc, true);
    if (HasFatalFailure())
        return;
    // The text looked for below is built with "kN" and a division by 1e3, so the document's force
    // unit must match.
    ASSERT_EQ(doc->m_Units.Label(Tarko::DIMENSION_FORCE, false, false), "kN");
    auto& levels =
        doc->m_PileData.m_StageResults.at(0).m_SoilProfileResults.at(0).m_SectionResults.at(0).GetLoadResultArray();
    ASSERT_EQ(levels.size(), 1u);
    auto& view = OpenView<CGraphicsWindowView>();
    CGraphicsView& graphics = *view.GetGraphicsView();
    graphics.m_bUltLoadComp = true;
    // The cross's page x: the capacity on the capacity axis, which ends at the plot's right edge.
    const CPageSize page{CGraphicsWindowView::kPageWidth, CGraphicsWindowView::kPageHeight};
    // Reads the scale and factor that Layout has set, so it is valid only after a Layout made for
    // the current capacity. Capacity goes from N to kN, then to axis units, then to page units.
    const auto cross = [&] {
        return std::trunc(levels.front().GetUltimateCap() / 1e3 * graphics.m_fAxisScale[0] * graphics.m_dXFactor);
    };
    // The analysed capacity scaled until the axis's round end lies just beyond it.
    const float analysed = levels.front().GetUltimateCap();
    // Each factor is applied to the analysed value, so the steps do not compound: 1.00, 1.05, 1.10
    // and so on. Layout must run again each time because the axis may take a new round end. The
    // loop stops once the cross passes 90% of the plot's right edge; for an edge at 1000 that is
    // beyond 900. It can also run out, which the assertion after it catches.
    for (double factor = 1.0; factor < 30.0; factor += 0.05) {
        levels.front().SetUltimateCap(static_cast<float>(analysed * factor));
        graphics.Layout(page);
        if (cross() > 0.9 * graphics.m_rectPlot.m_Right)
            break;
    }
    ASSERT_GT(cross(), 0.9 * graphics.m_rectPlot.m_Right) << "at the axis end";
    view.Redraw();
    WindowTest::Pump();

    CRecordingPainter recorder;
    graphics.Draw(recorder, page);
    // Formatted after the loop, from the scaled capacity. The search compares whole strings, so
    // the value must have been drawn as one piece of text.
    const std::string value = Kelm::Format("%.2f kN", levels.front().GetUltimateCap() / 1e3);
    const auto text = std::ranges::find(recorder.GetPrimitives(), value, &CRecordedPrimitive::m_Text);
    ASSERT_NE(text, recorder.GetPrimitives().end()) << value;
    const CPageRect& plot = graphics.m_rectPlot;
    // The recorded font is put back first, since the extent and metrics depend on the font in use.
    recorder.SetFont(text->m_Font);
    const CPagePoint anchor = text->m_Points.at(0);
    EXPECT_GE(anchor.m_X, plot.m_Left);
    EXPECT_LE(anchor.m_X + recorder.TextExtent(value).m_Width, plot.m_Right);
    // Page y grows upwards, so the top of the text is the anchor plus the ascent and its bottom
    // the anchor minus the descent.
    EXPECT_LE(anchor.m_Y + recorder.GetFontMetrics().m_Ascent, plot.m_Top);
    EXPECT_GE(anchor.m_Y - recorder.GetFontMetrics().m_Descent, plot.m_Bottom);

    const std::filesystem::path svg =
        std::filesystem::path(WindowTest::SaveScreenshot(*view.GetFrame(), "graphics-window-marker-at-axis-end"))
            .replace_extension(".svg");
    std::string error;
    EXPECT_TRUE(view.ExportSvg(svg, error)) << error;
}

} // namespace
