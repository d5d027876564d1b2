// The capacity charts in the running program: the chart commands open them in the chart frame over an analysed model, their drop-lists redraw them, and F1 gives no help.
#include "app/graphics/wx/CapacityChartWindows.h"

#include "app/graphics/core/PileCapacityCharts.h"
#include "app/shell/wx/HelpService.h"
#include "app/shell/wx/PileDocTemplates.h"
#include "app/ui/MenuIds.h"
#include "app/ui/core/CommandIds.h"
#include "app/ui/core/WindowKinds.h"
#include "tests/app/graphics/wx/BarGeometry.h"
#include "tests/app/shell/wx/PileAppFixture.h"
#include "tests/app/ui/wx/PainterWindowFixture.h"
#include "tests/app/ui/wx/PostScriptPrint.h"
#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/RunStandIns.h"

#include "support/TextConversion.h"

#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcps.h>
#include <wx/print.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace PileWindowTest;

// The working-load method's factor on the shaft in tension.
constexpr double kTensionFactor = 2.5;

// Clay over sand in two boreholes, two cross-sections, lengths from 6 to 20 m, analysed for
// capacity under working load.
std::unique_ptr<CPileData> AnalysedModel()
{
    auto model = PileTest::CCapacityModelBuilder()
                     .WorkingLoad()
                     .SolidCircular(0.6f)
                     .AddSection(0.9f)
                     .LengthRange(6.0f, 20.0f, 14)
                     .Undrained("Clay", 40e3f, 80e3f)
                     .Drained("Sand", 32.0f)
                     .Profile("BH1")
                     .Layer(0.0f, "Clay")
                     .Layer(5.0f, "Sand")
                     .Groundwater({{0.0, 0.0}, {30.0, 300e3}})
                     .Profile("BH2")
                     .Layer(0.0f, "Clay")
                     .Layer(9.0f, "Sand")
                     .Groundwater({{0.0, 0.0}, {30.0, 300e3}})
                     .Build();
    AnalysisOptions& options = model->m_AnalysisOptions;
    options.SetCalcCapacity(true);
    options.SetCalcSettlements(false);
    options.SetWLCalcComp(true);
    options.SetWLCalcTens(true);
    options.SetGlobalFOS_WL(true);
    options.SetShaftOnlyFOS_WL(true);
    options.SetShaftOnlyFOS_T_WL(true);
    options.SetShaftFOS_T_WL(kTensionFactor);
    // No limit on the tensile stress (its default of 0 would make every allowable tension 0).
    options.SetLimitPileStress_T_WL(false);
    return model;
}

// Chart labels keep their unit as a 1-based catalogue position.
constexpr int kMetres = 1;
constexpr int kKilonewtons = 2;

class CapacityChartWindowTest : public PileAppFixture
{
protected:
    void SetUp() override
    {
        m_pDocument = StartWithNewModel();
        ASSERT_NE(m_pDocument, nullptr);
        CPileDoc& pile = *PileDocOf(m_pDocument);
        PileTest::LoadIntoDocument(*AnalysedModel(), pile);
        ASSERT_TRUE(pile.AnalyseSilently());
        ASSERT_TRUE(pile.m_PileData.HasResults());
        pile.SetTitle("pile1.pls");
    }

    CPileData& Model() { return PileDocOf(m_pDocument)->m_PileData; }

    void Command(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(App().GetMainFrame());
        App().GetMainFrame()->ProcessWindowEvent(command);
        WindowTest::Pump();
    }

    // The chart window a command opens, shown.
    CCapacityChartView& OpenByCommand(int id)
    {
        Command(id);
        auto* view = dynamic_cast<CCapacityChartView*>(App().GetDocManager()->GetCurrentView());
        EXPECT_NE(view, nullptr);
        if (view) {
            EXPECT_TRUE(WindowTest::PumpUntil([&] { return view->GetFrame()->IsShownOnScreen(); }));
        }
        return *view;
    }

    static CViewPileResultsChart& Chart(CCapacityChartView& view)
    {
        return dynamic_cast<CViewPileResultsChart&>(view.GetGraph());
    }
    static CChartFrame& Frame(CCapacityChartView& view) { return dynamic_cast<CChartFrame&>(*view.GetFrame()); }

    static std::vector<std::string> Captions(CChartFrame& frame)
    {
        std::vector<std::string> captions;
        for (const wxWindow* child : frame.GetDroplistBar().GetChildren())
            if (const auto* text = dynamic_cast<const wxStaticText*>(child))
                captions.push_back(text->GetLabel().utf8_string());
        return captions;
    }

    wxDocument* m_pDocument = nullptr;
};

// Whether a window was painted over the whole of its client area.
class CWholePaintWatch : public wxEventFilter
{
public:
    explicit CWholePaintWatch(wxWindow& window) : m_Window(window) { wxEvtHandler::AddFilter(this); }
    ~CWholePaintWatch() override { wxEvtHandler::RemoveFilter(this); }
    CWholePaintWatch(const CWholePaintWatch&) = delete;
    CWholePaintWatch& operator=(const CWholePaintWatch&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_PAINT && event.GetEventObject() == &m_Window)
            m_bWhole = m_bWhole || m_Window.GetUpdateRegion().Contains(m_Window.GetClientRect()) == wxInRegion;
        return Event_Skip;
    }
    bool IsPaintedWhole() const { return m_bWhole; }

private:
    wxWindow& m_Window;
    bool m_bWhole = false;
};

TEST_F(CapacityChartWindowTest, TheCrossSectionsCommandOpensTheChartOnceAndItsListsRedrawIt)
{
    CPileCapacityChartLabel toe;
    toe.SetLabel("Design toe");
    toe.SetUnit(kMetres);
    toe.SetValue(14.0);
    Model().m_HorizontalChartLabels = {toe};
    CPileCapacityChartLabel load;
    load.SetLabel("Working load");
    load.SetUnit(kKilonewtons);
    load.SetValue(1200.0);
    Model().m_VerticalChartLabels = {load};

    CCapacityChartView& view = OpenByCommand(Davo::Commands::ID_CHART_CROSS_SECTIONS);
    CViewPileResultsChart& chart = Chart(view);
    CChartFrame& frame = Frame(view);
    EXPECT_EQ(view.GetViewName(), "Davo Capacity Chart - Cross Sections");
    EXPECT_EQ(frame.GetTitle(), "pile1.pls : Davo Capacity Chart - Cross Sections");
    EXPECT_EQ(Captions(frame), (std::vector<std::string>{"Soil profile", "Capacity type", "Input type"}));
    EXPECT_TRUE(frame.GetDroplistBar().IsShown());
    EXPECT_EQ(view.GetOffers(), CPainterView::OFFER_COPY | CPainterView::OFFER_PRINT | CPainterView::OFFER_EXPORT);
    EXPECT_EQ(UsageKeys().back(), "feature::pile_charts::cross_sections");
    ASSERT_EQ(chart.m_pGraphData->NumCurve(), 2);
    EXPECT_GT(chart.m_pGraphData->GetCurve(0).GetNumPoint(), 10);
    WindowTest::SaveScreenshot(*App().GetMainFrame(), "capacity-chart-cross-sections");

    // A second command brings the same window forward.
    OpenByCommand(Davo::Commands::ID_CHART_CROSS_SECTIONS);
    EXPECT_EQ(App().GetDocManager()->GetCurrentView(), &view);
    EXPECT_EQ(Tarko::GetTarkoView(*m_pDocument, Davo::WINDOW_CHART_CROSS_SECTIONS), &view);

    // Another capacity type from its list: the curves follow.
    const double first = chart.m_pGraphData->GetCurve(0).GetPoints().back().m_X;
    wxChoice* types = frame.GetDroplistBar().GetChoice(1);
    ASSERT_NE(types, nullptr);
    ASSERT_GT(types->GetCount(), 2u);
    types->SetSelection(2);
    wxCommandEvent choose(wxEVT_CHOICE, types->GetId());
    choose.SetEventObject(types);
    types->ProcessWindowEvent(choose);
    WindowTest::Pump();
    EXPECT_EQ(chart.GetSelection().m_iCapacityType, chart.GetCapacityTypeMap().at(2));
    EXPECT_NE(chart.m_pGraphData->GetCurve(0).GetPoints().back().m_X, first);
    EXPECT_EQ(chart.m_pGraphData->GetSubTitle(), "Stage 0: Soil profile 1 - " + types->GetString(2).utf8_string());

    // The right-button menu: Swap Axes, which reaches the chart, and the picture's commands.
    const std::unique_ptr<wxMenu> menu = view.MakeContextMenu();
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> items;
    for (const wxMenuItem* item : menu->GetMenuItems())
        items.push_back(item->IsSeparator() ? "-" : item->GetItemLabelText().utf8_string());
    EXPECT_EQ(items, (std::vector<std::string>{"Swap Axes", "-", "Print", "Print Preview", "Copy", "Export"}));
    wxCommandEvent swap(wxEVT_MENU, Davo::MenuId(Tarko::CGrGraphView::ID_SWAP_AXES));
    view.ProcessEvent(swap);
    EXPECT_TRUE(chart.IsAxesSwapped());
    EXPECT_EQ(chart.m_pGraphStyle->GetAbscissa().GetLabel(), "Davo Length [m]");
    WindowTest::Pump();
    WindowTest::SaveScreenshot(*App().GetMainFrame(), "capacity-chart-swapped");
    view.ProcessEvent(swap);
    EXPECT_FALSE(chart.IsAxesSwapped());

    // F1 on a chart opens no help.
    Command(57670);
    const int context = App().GetMainFrame()->GetHelpService().GetLastContext();
    OpenByCommand(Davo::Commands::ID_CHART_CROSS_SECTIONS);
    Command(wxID_HELP_CONTEXT);
    EXPECT_EQ(App().GetMainFrame()->GetHelpService().GetLastContext(), context);
}

// Each capacity type picked in the Cross Sections and Soil Profiles charts: the whole chart is
// drawn again at once with the new curve. Screenshots of each, at two sizes of the main frame.
TEST_F(CapacityChartWindowTest, EveryCapacityTypePickRedrawsTheWholeChart)
{
    App().GetMainFrame()->SetPosition({0, 0});
    // Curve 0 of both charts: soil profile 1, cross-section 1.
    const auto& levels = Model().m_StageResults.at(0).m_SoilProfileResults.at(0).m_SectionResults.at(0).m_LoadResults;
    ASSERT_GT(levels.size(), 10u);
    // kN of a level for the types a hand can tell: the stored ultimate capacity and, under the
    // working-load method, the allowable tension: the shaft friction of a straight shaft over the
    // factor; the design tension capacity is not computed under the method (none positive).
    const auto expected = [&](const std::string& type, const CLoadResult& level) -> std::optional<double> {
        if (type == "Ultimate capacity (C)")
            return level.GetUltimateCap() / 1000.0;
        if (type == "Allowable capacity (T)") {
            EXPECT_LE(level.GetDesignCapTension(), 0.0f);
            return level.GetExtSF() / kTensionFactor / 1000.0;
        }
        return std::nullopt;
    };
    const struct
    {
        int m_nCommand;
        const char* m_szName;
    } charts[] = {{Davo::Commands::ID_CHART_CROSS_SECTIONS, "cross-sections"},
                  {Davo::Commands::ID_CHART_SOIL_PROFILES, "soil-profiles"}};
    for (const auto& [command, name] : charts) {
        SCOPED_TRACE(name);
        CCapacityChartView& view = OpenByCommand(command);
        CViewPileResultsChart& chart = Chart(view);
        wxChoice* types = Frame(view).GetDroplistBar().GetChoice(1);
        ASSERT_NE(types, nullptr);
        ASSERT_EQ(types->GetCount(), 7u) << "a solid pile under working load, both directions";
        int checked = 0;
        for (unsigned position = 0; position < types->GetCount(); ++position) {
            const std::string type = types->GetString(position).utf8_string();
            SCOPED_TRACE(type);
            CWholePaintWatch watch(*view.GetCanvas());
            types->SetSelection(static_cast<int>(position));
            wxCommandEvent choose(wxEVT_CHOICE, types->GetId());
            choose.SetEventObject(types);
            types->ProcessWindowEvent(choose);
            EXPECT_TRUE(WindowTest::PumpUntil([&] { return watch.IsPaintedWhole(); }));
            EXPECT_NE(chart.m_pGraphData->GetSubTitle().find(type), std::string::npos);
            ASSERT_GE(chart.m_pGraphData->NumCurve(), 1);
            const auto& points = chart.m_pGraphData->GetCurve(0).GetPoints();
            if (expected(type, levels.front())) {
                ASSERT_EQ(points.size(), levels.size());
                for (std::size_t j = 0; j < levels.size(); ++j)
                    EXPECT_NEAR(points[j].m_X, *expected(type, levels[j]), 1e-3) << j;
                EXPECT_GT(points.back().m_X, 100.0);
                ++checked;
            }
            for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{1400, 1000}}) {
                App().GetMainFrame()->SetSize(width, height);
                WindowTest::Pump();
                WindowTest::SaveScreenshot(*App().GetMainFrame(),
                                           Kelm::Format("chart-%s-type%u-%dx%d", name, position, width, height));
            }
        }
        EXPECT_EQ(checked, 2);
    }
}

// Answers the Save As dialog with a name typed without an extension and the JSON type chosen.
class CJsonTypeChooser : public ISaveFileChooser
{
public:
    explicit CJsonTypeChooser(std::string path) : m_sPath(std::move(path)) {}
    std::optional<std::string> ChooseFileToSave(const std::string&, const std::string&, const std::string&) override
    {
        return m_sPath;
    }
    std::string ChosenTypeExtension() const override { return "json"; }

private:
    std::string m_sPath;
};

TEST_F(CapacityChartWindowTest, AfterSaveAsEveryWindowOfTheModelCarriesTheNewName)
{
    OpenByCommand(Davo::Commands::ID_CHART_CROSS_SECTIONS);
    OpenByCommand(Davo::Commands::ID_CHART_SOIL_PROFILES);
    Tarko::OpenTarkoView(Davo::WINDOW_GRAPHICAL_OUTPUT, *m_pDocument);
    WindowTest::Pump();
    const std::string path = m_Environment.path("home/renamed");
    CJsonTypeChooser chooser(path);
    App().GetDocManager()->SetSaveFileChooser(&chooser);
    Command(Davo::Commands::ID_FILE_SAVE_AS);
    App().GetDocManager()->SetSaveFileChooser(nullptr);
    ASSERT_TRUE(std::filesystem::exists(path + ".json"));
    EXPECT_EQ(PileDocOf(m_pDocument)->GetTitle(), "renamed.json");
    WindowTest::Pump();
    ASSERT_GE(m_pDocument->GetViewsVector().size(), 3u);
    for (const wxView* view : m_pDocument->GetViewsVector()) {
        const std::string title = view->GetFrame()->GetLabel().utf8_string();
        SCOPED_TRACE(title);
        EXPECT_NE(title.find("renamed.json"), std::string::npos);
        EXPECT_EQ(title.find("pile1"), std::string::npos);
    }
}

TEST_F(CapacityChartWindowTest, TheCombinationAndSoilProfileChartsOpenWithTheirLists)
{
    CCapacityChartView& combinations = OpenByCommand(Davo::Commands::ID_CHART_COMBINATIONS);
    EXPECT_EQ(Frame(combinations).GetTitle(), "pile1.pls : Davo Capacity Chart - Combinations");
    EXPECT_EQ(Captions(Frame(combinations)),
              (std::vector<std::string>{"Soil profile", "Cross section", "Capacity", "Input type"}));
    EXPECT_EQ(Chart(combinations).m_pGraphData->NumCurve(), Model().NumCriteriaDescription(true, true));
    EXPECT_GT(Chart(combinations).m_pGraphData->NumCurve(), 0);
    WindowTest::SaveScreenshot(*App().GetMainFrame(), "capacity-chart-combinations");

    CCapacityChartView& profiles = OpenByCommand(Davo::Commands::ID_CHART_SOIL_PROFILES);
    EXPECT_EQ(Frame(profiles).GetTitle(), "pile1.pls : Davo Capacity Chart - Soil Profiles");
    EXPECT_EQ(Captions(Frame(profiles)), (std::vector<std::string>{"Cross section", "Capacity type", "Input type"}));
    EXPECT_EQ(Chart(profiles).m_pGraphData->NumCurve(), 2);
    WindowTest::SaveScreenshot(*App().GetMainFrame(), "capacity-chart-soil-profiles");
}

// Each chart's lists as wide as their longest entries ("Soil profiles 1", the capacity types, the
// input types), on one row where the frame is wide and wrapped into more where it is not.
TEST_F(CapacityChartWindowTest, EveryListOfAChartShowsItsLongestEntryWhole)
{
    for (const int command : {Davo::Commands::ID_CHART_CROSS_SECTIONS, Davo::Commands::ID_CHART_SOIL_PROFILES,
                              Davo::Commands::ID_CHART_COMBINATIONS}) {
        SCOPED_TRACE(command);
        CCapacityChartView& view = OpenByCommand(command);
        CPileToolBarMultiDroplist& bar = Frame(view).GetDroplistBar();
        for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{1280, 900}, std::pair{1024, 768}}) {
            SCOPED_TRACE(Kelm::Format("%dx%d", width, height));
            App().GetMainFrame()->SetSize(width, height);
            WindowTest::Pump();
            ExpectControlsWholeAndApart(bar);
            if (width == 1920) {
                const int row = bar.GetChoice(0)->GetPosition().y;
                for (std::size_t k = 0; k < Frame(view).GetDroplists().GetSelections().size(); ++k)
                    EXPECT_EQ(bar.GetChoice(static_cast<int>(k))->GetPosition().y, row) << "one row";
            }
            if (width == 1280)
                WindowTest::SaveScreenshot(*App().GetMainFrame(), Kelm::Format("chart-lists-%d-1280x900", command));
        }
    }
}

std::string ChartFileText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A chart's window made by its template's factory, over the analysed model, the active window.
class CapacityChartOutputTest : public PainterWindowFixture
{
protected:
    void SetUp() override
    {
        StartWithViews("Davo Capacity Chart - Cross Sections", &Davo::CapacityChartWindows::MakeCrossSectionsChartView);
        CPileDoc& pile = *PileDocOf(m_pDocument);
        PileTest::LoadIntoDocument(*AnalysedModel(), pile);
        ASSERT_TRUE(pile.AnalyseSilently());
        pile.SetTitle("pile1.pls");
    }

    static int PreviewFrames()
    {
        return static_cast<int>(std::count_if(wxTopLevelWindows.begin(), wxTopLevelWindows.end(), [](wxWindow* window) {
            return dynamic_cast<wxPreviewFrame*>(window) != nullptr && !window->IsBeingDeleted();
        }));
    }
};

// The Graphics ribbon's Print, Print Preview, Copy and Export work on an active chart as on the
// plot: the export writes the chart as an SVG picture, the preview shows its one page, the printout
// puts it on one page, and the copy puts its picture on the clipboard.
TEST_F(CapacityChartOutputTest, AChartPrintsPreviewsCopiesAndExports)
{
    auto& view = OpenView<CCapacityChartView>();
    Activate(view);
    using namespace Davo::Commands;
    for (const int id : {ID_PRINT, ID_PRINT_PREVIEW, ID_COPY, ID_EXPORT_PICTURE})
        EXPECT_TRUE(RibbonEnabled(id)) << id;
    const std::string title = "Davo Capacity Chart - Cross Sections";

    // Export: an SVG file holding the chart's title and legend.
    const std::filesystem::path chosen = Folder() / "chart";
    CPainterView::SetExportChooser(
        [&](const std::string&, const std::string&) { return std::optional<std::filesystem::path>(chosen); });
    ClickRibbon(ID_EXPORT_PICTURE);
    const std::filesystem::path svg = Folder() / "chart.svg";
    ASSERT_TRUE(std::filesystem::exists(svg));
    const std::string picture = ChartFileText(svg);
    EXPECT_NE(picture.find(title), std::string::npos);
    EXPECT_NE(picture.find("Section 1: Shaft diameter = 0.60 m"), std::string::npos);
    std::filesystem::copy_file(svg, std::filesystem::path(WindowTest::ScreenshotFolder()) / "chart-export.svg",
                               std::filesystem::copy_options::overwrite_existing);

    // Print Preview: one page, in a frame of its own.
    ClickRibbon(ID_PRINT_PREVIEW);
    EXPECT_EQ(PreviewFrames(), 1);
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* preview = dynamic_cast<wxPreviewFrame*>(window)) {
            WindowTest::PumpUntil([&] { return preview->IsShownOnScreen(); });
            WindowTest::Pump();
            WindowTest::SaveScreenshot(*preview, "chart-print-preview");
            preview->Close(true);
        }
    WindowTest::PumpUntil([&] { return PreviewFrames() == 0; });

    // Print: the printout on one PostScript page, with the chart's texts.
    const std::filesystem::path file = Folder() / "chart.ps";
    ASSERT_TRUE(PrintToPostScript(view, file));
    const std::string postScript = ChartFileText(file);
    EXPECT_NE(postScript.find("%%Page: 1"), std::string::npos);
    EXPECT_EQ(postScript.find("%%Page: 2"), std::string::npos);
    EXPECT_NE(postScript.find("(" + title + ")"), std::string::npos);
    std::filesystem::copy_file(file, std::filesystem::path(WindowTest::ScreenshotFolder()) / "chart-print.ps",
                               std::filesystem::copy_options::overwrite_existing);

    // Copy: a bitmap of the window's picture, the first section's red curve on it, offered as the
    // PNG image the program makes with its own image handlers.
    const WindowTest::CProgramImageHandlers handlers;
    ClickRibbon(ID_COPY);
    EXPECT_TRUE(m_Prompt.Boxes().empty());
    ASSERT_TRUE(wxTheClipboard->Open());
    wxBitmapDataObject copied;
    const bool got = wxTheClipboard->IsSupported(wxDF_BITMAP) && wxTheClipboard->GetData(copied);
    wxTheClipboard->Close();
    ASSERT_TRUE(got);
    ASSERT_TRUE(copied.GetBitmap().IsOk());
    EXPECT_EQ(copied.GetBitmap().GetSize(), view.GetCanvas()->GetClientSize());
    const wxImage image = copied.GetBitmap().ConvertToImage();
    int red = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            red += image.GetRed(x, y) > 200 && image.GetGreen(x, y) < 80 && image.GetBlue(x, y) < 80 ? 1 : 0;
    EXPECT_GT(red, 50);
}

} // namespace
