// The result windows over the shipped examples and an analysed range of lengths, at two main-frame sizes: screenshots to be looked at, and the windows following a stage step and Delete Results.
#include "app/dialogs/core/PaneModifyProperties.h"
#include "app/dialogs/core/PileUnitsPropGridUtils.h"
#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "app/graphics/core/PileCapacityCharts.h"
#include "app/graphics/wx/CapacityChartWindows.h"
#include "app/graphics/wx/GraphicsWindow.h"
#include "app/graphics/wx/PlotChildFrame.h"
#include "app/shell/wx/PileDocTemplates.h"
#include "app/ui/PileDocHolder.h"
#include "app/ui/core/CommandIds.h"
#include "app/ui/core/WindowKinds.h"
#include "tests/app/shell/wx/PileAppFixture.h"
#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/RunStandIns.h"
#include "tests/common/TestPaths.h"
#include "tests/engine/settlement/LoadTransferTestModel.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

using namespace PileWindowTest;

const std::filesystem::path kExamples = PileTest::ExamplesDir();

struct CScreen
{
    int m_nWidth;
    int m_nHeight;
    std::string Suffix() const { return std::to_string(m_nWidth) + "x" + std::to_string(m_nHeight); }
};
constexpr CScreen kScreens[] = {{1024, 768}, {1400, 1000}};

class ResultWindowsScreenshotTest : public PileAppFixture
{
protected:
    void SetUp() override
    {
        Start(Parsed({}));
        App().GetMainFrame()->SetPosition({0, 0});
    }
    wxDocument& Open(const std::filesystem::path& file)
    {
        wxDocument* document = App().OpenDocumentFile(file.string());
        if (document == nullptr)
            throw std::runtime_error("not opened: " + file.string());
        WindowTest::Pump();
        return *document;
    }
    // A model built in the program: a new model holding it, analysed.
    wxDocument& New(const CPileData& model)
    {
        App().OnFileNew();
        wxDocument* document = App().GetDocManager()->GetDocumentsVector().back();
        CPileDoc& pile = *PileDocOf(document);
        PileTest::LoadIntoDocument(model, pile);
        EXPECT_TRUE(pile.AnalyseSilently()) << pile.m_CheckResult.m_strErrors;
        pile.SetTitle("range.pls");
        return *document;
    }
    static CGraphicsWindowView& Graphics(wxDocument& document)
    {
        auto* view = dynamic_cast<CGraphicsWindowView*>(Tarko::OpenTarkoView(Davo::WINDOW_GRAPHICAL_OUTPUT, document));
        if (view == nullptr)
            throw std::runtime_error("no graphics window");
        WindowTest::PumpUntil([&] { return view->GetFrame()->IsShownOnScreen(); });
        return *view;
    }
    static CCapacityChartView& Chart(wxDocument& document)
    {
        auto* view =
            dynamic_cast<CCapacityChartView*>(Tarko::OpenTarkoView(Davo::WINDOW_CHART_CROSS_SECTIONS, document));
        if (view == nullptr)
            throw std::runtime_error("no chart window");
        WindowTest::PumpUntil([&] { return view->GetFrame()->IsShownOnScreen(); });
        return *view;
    }
    // The main frame at each size in turn, the window in front: "<name>-<width>x<height>.png".
    static void Shots(wxView& view, const std::string& name)
    {
        for (const CScreen& screen : kScreens) {
            App().GetMainFrame()->SetSize(screen.m_nWidth, screen.m_nHeight);
            view.Activate(true);
            view.GetFrame()->Refresh();
            WindowTest::Pump();
            WindowTest::SaveScreenshot(*App().GetMainFrame(), name + "-" + screen.Suffix());
        }
    }
};

// Clay over sand, lengths 6 to 20 m under DEPTH, analysed for capacity under working load.
std::unique_ptr<CPileData> RangeModel()
{
    auto model = PileTest::CCapacityModelBuilder()
                     .WorkingLoad()
                     .SolidCircular(0.6f)
                     .LengthRange(6.0f, 20.0f, 14)
                     .Undrained("Clay", 40e3f, 80e3f)
                     .Drained("Sand", 32.0f)
                     .Profile("BH1")
                     .Layer(0.0f, "Clay")
                     .Layer(5.0f, "Sand")
                     .Groundwater({{0.0, 0.0}, {30.0, 300e3}})
                     .Build();
    AnalysisOptions& options = model->m_AnalysisOptions;
    options.SetDatum(AnalysisOptions::DEPTH);
    options.SetCalcCapacity(true);
    options.SetCalcSettlements(false);
    options.SetWLCalcComp(true);
    options.SetWLCalcTens(true);
    return model;
}

TEST_F(ResultWindowsScreenshotTest, ARangeOfLengthsCapacityPlotAndChart)
{
    wxDocument& document = New(*RangeModel());
    CGraphicsWindowView& plot = Graphics(document);
    CGraphicsView& graphics = *plot.GetGraphicsView();
    ASSERT_FALSE(graphics.m_bSettlementPlot);
    for (const int id :
         {Davo::Commands::ID_PRESET_COMPRESSION, Davo::Commands::ID_SERIES_VERT_EFF, Davo::Commands::ID_SERIES_WATER,
          Davo::Commands::ID_SERIES_TOTAL_FRICTION, Davo::Commands::ID_SERIES_END_BEARING})
        graphics.OnCommand(id);
    Shots(plot, "result-capacity-plot-range");
    CCapacityChartView& chart = Chart(document);
    EXPECT_GT(dynamic_cast<CViewPileResultsChart&>(chart.GetGraph()).m_pGraphData->NumCurve(), 0);
    Shots(chart, "result-chart-range");
}

// The Units pane's lists chosen as a user picks them: each choice goes to the active document.
void ChooseUnits(std::initializer_list<std::pair<int, int>> choices)
{
    CUnitsPaneModifyProperties pane;
    pane.Fill();
    for (const auto& [id, position] : choices) {
        Tarko::CPropertyItem* item = pane.GetList().Find(id);
        ASSERT_NE(item, nullptr) << id;
        item->m_iValue = position;
        pane.PropertyChanged(id);
    }
    WindowTest::Pump();
}

// What the plot's axes show: titles, which stand, the world ranges and the values per world unit.
struct CAxesSeen
{
    std::array<std::string, 4> m_sX;
    std::array<int, 4> m_bShown;
    std::string m_sY;
    double m_dXMax;
    double m_dYMin;
    double m_dYMax;
    std::array<double, 4> m_dPerUnit;
    static CAxesSeen Of(const CGraphicsView& view)
    {
        return {view.m_sXAxisTitle, view.m_bXAxisShown, view.m_sYAxisTitle,       view.m_dXMax,
                view.m_dYMin,       view.m_dYMax,       view.m_dXAxisValuePerUnit};
    }
};

TEST_F(ResultWindowsScreenshotTest, AnOpenPlotFollowsEveryChangeOfUnits)
{
    // Units are chosen before a run: the model is not analysed.
    App().OnFileNew();
    wxDocument& document = *App().GetDocManager()->GetDocumentsVector().back();
    CPileDoc& pile = *PileDocOf(&document);
    PileTest::LoadIntoDocument(*RangeModel(), pile);
    pile.m_PileData.m_StageResults.clear();
    UpdateAllViewsAndPanes(&pile, nullptr, HINT_RESULTS_DELETED);
    ASSERT_FALSE(pile.m_PileData.HasResults());
    CGraphicsWindowView& plot = Graphics(document);
    const CGraphicsView& graphics = *plot.GetGraphicsView();
    const CAxesSeen before = CAxesSeen::Of(graphics);
    EXPECT_EQ(before.m_sX[1], "Stress [kPa]");
    EXPECT_EQ(before.m_sY, "Depth below ground level  [m]");

    using Units = Tarko::CPileUnitsPropGridUtils;
    // kPa to MPa and m to mm, then MPa to Pa, kN to MN and mm to cm: the plot open all the while.
    const struct
    {
        std::initializer_list<std::pair<int, int>> m_Choices;
        const char* m_sStress;
        const char* m_sForce;
        const char* m_sLength;
        double m_dLengthFactor; // shown length per metre
    } changes[] = {{{{Units::STRESS, 2}, {Units::LENGTH, 1}}, "[MPa]", "[kN]", "mm", 1000.0},
                   {{{Units::STRESS, 0}, {Units::FORCE, 2}, {Units::LENGTH, 2}}, "[Pa]", "[MN]", "cm", 100.0}};
    for (const auto& change : changes) {
        SCOPED_TRACE(change.m_sLength);
        ChooseUnits(change.m_Choices);
        const CAxesSeen seen = CAxesSeen::Of(graphics);
        EXPECT_EQ(seen.m_sX[0], std::string("Capacity ") + change.m_sForce);
        EXPECT_EQ(seen.m_sX[1], std::string("Stress ") + change.m_sStress);
        EXPECT_EQ(seen.m_sY, std::string("Depth below ground level  [") + change.m_sLength + "]");
        EXPECT_EQ(seen.m_bShown, (std::array<int, 4>{1, 1, 1, 1}));
        // The depths of ground and toe scale with the unit: the range and its rounding follow it.
        EXPECT_NEAR(seen.m_dYMin, change.m_dLengthFactor * before.m_dYMin, 1e-6 * change.m_dLengthFactor);
        EXPECT_NEAR(seen.m_dYMax, change.m_dLengthFactor * before.m_dYMax, 1e-6 * change.m_dLengthFactor);
        // Without results every x axis spans the default maximum of 100 display units, whatever the
        // length unit stretches the world range to: not 1000 times more after metres become mm.
        for (int axis = 0; axis < 3; ++axis) {
            const double end = std::fabs(seen.m_dXMax * seen.m_dPerUnit[axis]);
            EXPECT_GE(end, 100.0) << axis;
            EXPECT_LE(end, 1250.0) << axis;
        }
        // The window's axes are those of a view opened now.
        CGraphicsView fresh(pile);
        fresh.OnInitialUpdate();
        fresh.CalcPlotExtents();
        EXPECT_EQ(seen.m_sX, fresh.m_sXAxisTitle);
        EXPECT_EQ(seen.m_bShown, fresh.m_bXAxisShown);
        EXPECT_EQ(seen.m_sY, fresh.m_sYAxisTitle);
    }
    Shots(plot, "units-plot-after-two-changes");
}

TEST_F(ResultWindowsScreenshotTest, ASingleLengthChartAndItsDeletedResults)
{
    wxDocument& document = Open(kExamples / "bored-pile-working-load.pls");
    ASSERT_TRUE(PileDocOf(&document)->m_PileData.HasResults());
    CCapacityChartView& view = Chart(document);
    auto& chart = dynamic_cast<CViewPileResultsChart&>(view.GetGraph());
    ASSERT_GT(chart.m_pGraphData->NumCurve(), 0);
    EXPECT_EQ(chart.m_pGraphData->GetCurve(0).GetNumPoint(), 1);
    Shots(view, "result-chart-single-length");

    // Delete Results: the open chart shows none at once.
    ASSERT_TRUE(DeleteResults(PileDocOf(&document), false));
    WindowTest::Pump();
    EXPECT_EQ(chart.m_pGraphData->NumCurve(), 0);
    Shots(view, "result-chart-deleted");
}

TEST_F(ResultWindowsScreenshotTest, TheElasticContinuumSettlementPlot)
{
    wxDocument& document = Open(kExamples / "bored-pile-ec7-elastic.pls");
    CGraphicsWindowView& plot = Graphics(document);
    CGraphicsView& graphics = *plot.GetGraphicsView();
    for (const int id : {Davo::Commands::ID_SERIES_SHAFT_FRICTION, Davo::Commands::ID_SERIES_PILE_STRESS,
                         Davo::Commands::ID_SERIES_PILE_DISPLACEMENT, Davo::Commands::ID_SOIL_DISPLACEMENT})
        if (graphics.CommandState(id).m_bEnabled && !graphics.CommandState(id).m_bChecked.value_or(false))
            graphics.OnCommand(id);
    ASSERT_TRUE(graphics.m_bSettlementPlot);
    Shots(plot, "result-settlement-elastic");
}

// A 20 m load-transfer pile whose head stands at the ground of 100.1 m (kept as 100.0999985), under
// 1,000 kN at its head and 300 kN at its toe, each entered at its level: both arrows are drawn, at
// the head and at the toe, beside the limiting friction and the pile's displacement.
TEST_F(ResultWindowsScreenshotTest, ATZSettlementPlotWithLoadsAtBothEnds)
{
    auto model = PileTest::LoadTransferModel();
    AnalysisOptions& options = model->m_AnalysisOptions;
    options.SetDatum(AnalysisOptions::ELEVATION);
    options.SetCalcCapacity(false);
    options.SetCalcSettlements(true);
    options.SetNum_Load_Inc(1);
    model->m_PileGeometry.SetPileBaseDepth(20.0f);
    model->m_UndrainedMaterials.at(0).SetCuTop(150e3f);
    model->m_UndrainedMaterials.at(0).SetCuBase(150e3f);
    CStageData& stage = model->m_Stages.at(0);
    stage.m_SoilProfiles.at(0).GetLayersArray().at(0).SetTopLevel(100.1f);
    stage.m_AppliedLoads.clear();
    for (const auto& [level, load] : {std::pair{100.1, 1000e3}, std::pair{80.1, 300e3}}) {
        CPileSoilInterfaceData row("Row");
        row.SetLevel(level);
        row.SetAppliedLoad(load);
        stage.m_AppliedLoads.push_back(row);
    }
    wxDocument& document = New(*model);
    CGraphicsWindowView& plot = Graphics(document);
    CGraphicsView& graphics = *plot.GetGraphicsView();
    // As the ribbon's commands do: each series on, then the window drawn again.
    for (const int id : {Davo::Commands::ID_SERIES_LIMITING_FRICTION, Davo::Commands::ID_SERIES_PILE_DISPLACEMENT})
        if (graphics.CommandState(id).m_bEnabled && !graphics.CommandState(id).m_bChecked.value_or(false))
            graphics.OnCommand(id);
    plot.Redraw();
    ASSERT_TRUE(graphics.m_bSettlementPlot);
    Shots(plot, "result-settlement-loads-at-both-ends");
}

TEST_F(ResultWindowsScreenshotTest, ACyclicSubStageAfterNext)
{
    wxDocument& document = Open(kExamples / "staged-cyclic.pls");
    CPileDoc& pile = *PileDocOf(&document);
    ASSERT_TRUE(pile.m_PileData.HasResults());
    CGraphicsWindowView& plot = Graphics(document);
    CGraphicsView& graphics = *plot.GetGraphicsView();
    for (const int id : {Davo::Commands::ID_SERIES_SHAFT_FRICTION, Davo::Commands::ID_SERIES_PILE_DISPLACEMENT})
        if (!graphics.CommandState(id).m_bChecked.value_or(false))
            graphics.OnCommand(id);
    ASSERT_TRUE(graphics.m_bSettlementPlot);
    auto* frame = dynamic_cast<CPlotChildFrame*>(plot.GetFrame());
    ASSERT_NE(frame, nullptr);
    // Next onto the cyclic stage, as the Analysis menu steps: the lists follow at once.
    pile.m_PileData.m_iCurrentStage = 1;
    UpdateAllViewsAndPanes(&pile, nullptr, HINT_NEXT_STAGE);
    WindowTest::Pump();
    const CCyclicStageData& cyclic = pile.m_PileData.m_CyclicStageData.at(1);
    ASSERT_GE(cyclic.m_SubStages.size(), 2u);
    EXPECT_EQ(frame->GetSelectorBar().GetSelection(CPlotFrame::SUB_STAGE), 0);
    // Cycle 1's compression half: the transient sub-stage is position 0.
    frame->GetSelectorBar().Select(CPlotFrame::SUB_STAGE, 1);
    ASSERT_TRUE(frame->GetPlotFrame().OnSelectionChanged(CPlotFrame::SUB_STAGE));
    EXPECT_EQ(graphics.m_iSubStage, 1);
    Shots(plot, "result-settlement-cyclic-substage");
}

} // namespace
