// A plot in the running program: the Graphics page of the ribbon follows the active window, its Grid Lines and font commands reach the plot, and the plot's SVG file.
#include "app/ui/PainterView.h"

#include "tests/app/ui/core/SamplePlot.h"
#include "tests/app/ui/wx/PainterWindowFixture.h"
#include "tests/common/ScreenCapture.h"

#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace PileWindowTest;

constexpr int kTabularOutput = 10;

// The sample plot in a window, as a graphics view will show its own.
class CSamplePlotView : public CPainterView
{
public:
    CSamplePlotView() : CPainterView(OFFER_ALL, CDcPainter::FIT_ISOTROPIC) {}

    void DrawScene(IPainter& painter) override { m_Plot.Draw(painter, PlotTest::SamplePage()); }
    CPageRect GetPageBox() const override { return m_Plot.Layout(PlotTest::SamplePage()); }
    Tarko::CPlot* GetPlot() const override { return &m_Plot; }
    wxString GetFrameTitle() const override { return wxString::FromUTF8(m_Plot.GetPlotTitle()); }

    mutable PlotTest::CSamplePlot m_Plot;
};

wxView* MakeSamplePlotView() { return new CSamplePlotView; }

// The Graphics page's commands in ribbon order.
const std::vector<int>& GraphicsCommands()
{
    using V = CPainterView;
    static const std::vector<int> ids{V::ID_PRINT,       V::ID_PRINT_PREVIEW, V::ID_COPY, V::ID_EXPORT,
                                      V::ID_ZOOM_IN,     V::ID_ZOOM_OUT,      V::ID_FIT,  V::ID_GRID_LINES,
                                      V::ID_BIGGER_FONT, V::ID_SMALLER_FONT};
    return ids;
}

class PlotViewTest : public PainterWindowFixture
{
protected:
    void SetUp() override { StartWithViews("Sample plot", &MakeSamplePlotView); }

    CSamplePlotView& OpenPlot() { return OpenView<CSamplePlotView>(); }

    // The Graphics page in front, its buttons updated as idle time updates them.
    static void ShowGraphicsPage()
    {
        wxRibbonBar* ribbon = App().GetMainFrame()->GetRibbon();
        for (size_t page = 0; page < ribbon->GetPageCount(); ++page)
            if (ribbon->GetPage(page)->GetLabel() == "Graphics")
                ribbon->SetActivePage(page);
        App().GetMainFrame()->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        WindowTest::Pump();
    }
};

TEST_F(PlotViewTest, TheGraphicsPageIsThePlotsWhileItIsActive)
{
    CSamplePlotView& plot = OpenPlot();
    EXPECT_EQ(plot.GetFrame()->GetLabel(), "sample.pls : Graphical Output");
    Activate(plot);
    for (const int id : GraphicsCommands()) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(RibbonEnabled(id));
    }
    EXPECT_TRUE(RibbonState(CPainterView::ID_GRID_LINES).GetChecked());
    ShowGraphicsPage();
    WindowTest::SaveScreenshot(*App().GetMainFrame(), "plot-view-graphics-page");

    // The report window and the model's materials grid answer none of them: the frame greys them.
    wxView* report = Tarko::OpenTarkoView(kTabularOutput, *m_pDocument);
    ASSERT_NE(report, nullptr);
    WindowTest::PumpUntil([&] { return report->GetFrame()->IsShownOnScreen(); });
    wxView* grid = nullptr;
    for (wxView* view : m_pDocument->GetViewsVector())
        if (view != report && view != &plot && !dynamic_cast<CPainterView*>(view))
            grid = view;
    ASSERT_NE(grid, nullptr);
    for (wxView* other : {report, grid}) {
        SCOPED_TRACE(other->GetFrame()->GetLabel().utf8_string());
        Activate(*other);
        for (const int id : GraphicsCommands()) {
            SCOPED_TRACE(id);
            EXPECT_FALSE(RibbonEnabled(id));
        }
        EXPECT_FALSE(RibbonState(CPainterView::ID_GRID_LINES).GetChecked());
    }
    ShowGraphicsPage();
    WindowTest::SaveScreenshot(*App().GetMainFrame(), "plot-view-graphics-page-greyed");

    // Back to the plot: its page again.
    Activate(plot);
    EXPECT_TRUE(RibbonEnabled(CPainterView::ID_EXPORT));
}

TEST_F(PlotViewTest, GridLinesAndFontCommandsChangeThePlot)
{
    CSamplePlotView& view = OpenPlot();
    Activate(view);
    Tarko::CPlot& plot = view.m_Plot;
    const CPageRect before = view.GetCanvas()->GetPageBox();

    // A ribbon click toggles the grid and its check mark.
    ClickRibbon(CPainterView::ID_GRID_LINES);
    EXPECT_FALSE(plot.m_bGridLines);
    EXPECT_FALSE(RibbonState(CPainterView::ID_GRID_LINES).GetChecked());
    ClickRibbon(CPainterView::ID_GRID_LINES);
    EXPECT_TRUE(plot.m_bGridLines);
    EXPECT_TRUE(RibbonState(CPainterView::ID_GRID_LINES).GetChecked());

    // A menu sends the commands under their menu ids.
    wxCommandEvent bigger(wxEVT_MENU, CMainFrame::MenuId(CPainterView::ID_BIGGER_FONT));
    for (int i = 0; i < 12; ++i)
        view.GetFrame()->ProcessWindowEvent(bigger);
    EXPECT_EQ(plot.m_nFontSize, 200);
    EXPECT_FALSE(RibbonEnabled(CPainterView::ID_BIGGER_FONT));
    EXPECT_TRUE(RibbonEnabled(CPainterView::ID_SMALLER_FONT));
    // The margins grew with the font: the canvas shows the new page box.
    EXPECT_NE(view.GetCanvas()->GetPageBox(), before);
    EXPECT_EQ(view.GetCanvas()->GetPageBox(), view.GetPageBox());
    WindowTest::SaveScreenshot(*view.GetFrame(), "plot-view-font-200");
    for (int i = 0; i < 16; ++i)
        ClickRibbon(CPainterView::ID_SMALLER_FONT);
    EXPECT_EQ(plot.m_nFontSize, 60);
    EXPECT_FALSE(RibbonEnabled(CPainterView::ID_SMALLER_FONT));
    ClickRibbon(CPainterView::ID_BIGGER_FONT);
    ClickRibbon(CPainterView::ID_BIGGER_FONT);
    ClickRibbon(CPainterView::ID_BIGGER_FONT);
    ClickRibbon(CPainterView::ID_BIGGER_FONT);
    EXPECT_EQ(plot.m_nFontSize, 100);

    // Zooming scales the device only: the page factor follows, the ticks stay.
    const Tarko::CPlot::CAxisTicks ticks = plot.m_XTicks;
    ClickRibbon(CPainterView::ID_ZOOM_IN);
    EXPECT_DOUBLE_EQ(plot.m_dPageFactor, 1.25);
    view.GetPageBox();
    EXPECT_EQ(plot.m_XTicks.m_dWorldStep, ticks.m_dWorldStep);
    EXPECT_EQ(plot.m_XTicks.m_nDivisions, ticks.m_nDivisions);
    ClickRibbon(CPainterView::ID_FIT);
    EXPECT_DOUBLE_EQ(plot.m_dPageFactor, 1.0);
    WindowTest::SaveScreenshot(*view.GetFrame(), "plot-view");
}

std::string ReadExport(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST_F(PlotViewTest, ExportWritesThePlotWithItsAxesAsSvg)
{
    CSamplePlotView& view = OpenPlot();
    Activate(view);
    const fs::path answer = Folder() / "sample-plot.svg";
    CPainterView::SetExportChooser(
        [&](const std::string&, const std::string&) { return std::optional<fs::path>(answer); });
    ClickRibbon(CPainterView::ID_EXPORT);
    ASSERT_TRUE(fs::exists(answer));
    const std::string svg = ReadExport(answer);
    for (const char* text : {"Capacity [kN]", "Stress [kPa]", "Force per unit length [kN/m]",
                             "Soil Profile 1: Borehole 1", "Depth below ground level  [m]", "-50", "12"}) {
        SCOPED_TRACE(text);
        EXPECT_NE(svg.find(std::string(">") + text + "<"), std::string::npos);
    }
    // For a look at it: rsvg-convert draws the texts too.
    const fs::path copy = fs::path(WindowTest::ScreenshotFolder()) / "plot-view.svg";
    fs::copy_file(answer, copy, fs::copy_options::overwrite_existing);
}

} // namespace
