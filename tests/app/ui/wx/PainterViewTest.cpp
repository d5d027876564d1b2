// The painter view in the running program: its titled frame and window text, updates, closing, zoom, copy, print preview, printing to PostScript, SVG export and the commands it greys.
#include "app/ui/PainterView.h"

#include "tests/app/ui/wx/PainterWindowFixture.h"
#include "tests/app/ui/wx/PostScriptPrint.h"
#include "tests/app/ui/wx/SampleScene.h"
#include "tests/common/ScreenCapture.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcps.h>
#include <wx/panel.h>
#include <wx/print.h>

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace PileWindowTest;
using PainterTest::CSampleView;

// What the next sample view offers; the template's factory takes no arguments.
int g_nOffers = CPainterView::OFFER_ALL;

wxView* MakeSampleView() { return new CSampleView(g_nOffers); }

std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::size_t CountOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// Every element's text and every attribute value of an XML tree, depth first.
void Collect(const boost::property_tree::ptree& tree, std::vector<std::string>& texts, std::vector<std::string>& values)
{
    for (const auto& [name, child] : tree) {
        if (name == "<xmlattr>") {
            for (const auto& [attribute, value] : child)
                values.push_back(value.data());
            continue;
        }
        if (!child.data().empty())
            texts.push_back(child.data());
        Collect(child, texts, values);
    }
}

class PainterViewTest : public PainterWindowFixture
{
protected:
    void SetUp() override { StartWithViews("Sample plot", &MakeSampleView); }
    void TearDown() override
    {
        g_nOffers = CPainterView::OFFER_ALL;
        PainterWindowFixture::TearDown();
    }

    // A new sample window of the document, shown, with its initial update.
    CSampleView& OpenSample(int offers = CPainterView::OFFER_ALL)
    {
        g_nOffers = offers;
        return OpenView<CSampleView>();
    }

    static Tarko::CTitleFrameEx& FrameOf(CPainterView& view)
    {
        return dynamic_cast<Tarko::CTitleFrameEx&>(*view.GetFrame());
    }

    // The command as a menu of the window sends it (menu id) or as the ribbon does (its own id).
    static void Send(CPainterView& view, int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        view.GetFrame()->ProcessWindowEvent(event);
    }

    // Whether the main frame's menus and ribbon show the command enabled, asked as the toolkit asks.
    static bool EnabledInFrame(int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(App().GetMainFrame());
        App().GetMainFrame()->ProcessWindowEvent(event);
        return event.GetSetEnabled() && event.GetEnabled();
    }
};

TEST_F(PainterViewTest, TheWindowShowsTheSceneUnderItsOwnTextWhateverTheDocumentIsCalled)
{
    CSampleView& view = OpenSample();
    Tarko::CTitleFrameEx& frame = FrameOf(view);
    EXPECT_EQ(frame.GetTitle(), "Sample plot");
    EXPECT_EQ(frame.GetViewWindow(), view.GetCanvas());
    EXPECT_EQ(view.m_nInitialUpdates, 1);
    WindowTest::SaveScreenshot(*App().GetMainFrame(), "painter-view-main-frame");
    WindowTest::SaveScreenshot(frame, "painter-view");

    // Renaming the document: the document's other window takes the new name,
    // this window keeps its text.
    m_pDocument->SetTitle("renamed.pls");
    m_pDocument->SetFilename((Folder() / "renamed.pls").string(), true);
    EXPECT_EQ(frame.GetTitle(), "Sample plot");
    wxView* other = m_pDocument->GetFirstView();
    ASSERT_NE(other, &view);
    EXPECT_TRUE(other->GetFrame()->GetLabel().Contains("renamed.pls"));

    // Later updates: a hint reaches OnPileHint, a refresh without one redraws; neither is a
    // second initial update.
    CPileUpdateHint hint(5);
    m_pDocument->UpdateAllViews(nullptr, &hint);
    m_pDocument->UpdateAllViews();
    EXPECT_EQ(view.m_Hints, std::vector<long>{5});
    EXPECT_EQ(view.m_nInitialUpdates, 1);
}

TEST_F(PainterViewTest, TheFrameHasABarAboveAndOneBelowTheView)
{
    CSampleView& view = OpenSample();
    Tarko::CTitleFrameEx& frame = FrameOf(view);
    auto* top = new wxPanel(&frame);
    top->SetMinSize(wxSize(-1, 30));
    auto* bottom = new wxPanel(&frame);
    bottom->SetMinSize(wxSize(-1, 20));
    frame.SetTopBar(top);
    frame.SetBottomBar(bottom);
    WindowTest::Pump();
    const wxRect canvas = view.GetCanvas()->GetRect();
    EXPECT_EQ(top->GetRect(), wxRect(0, 0, frame.GetClientSize().x, 30));
    EXPECT_EQ(canvas.y, 30);
    EXPECT_EQ(bottom->GetRect(), wxRect(0, canvas.GetBottom() + 1, frame.GetClientSize().x, 20));
    EXPECT_EQ(bottom->GetRect().GetBottom() + 1, frame.GetClientSize().y);
    EXPECT_EQ(frame.GetTopBar(), top);
    EXPECT_EQ(frame.GetBottomBar(), bottom);
}

TEST_F(PainterViewTest, ClosingTheWindowKeepsTheDocumentAndItsOtherWindow)
{
    const std::size_t others = m_pDocument->GetViewsVector().size();
    CSampleView& view = OpenSample();
    ASSERT_EQ(m_pDocument->GetViewsVector().size(), others + 1);
    view.GetFrame()->Close();
    WindowTest::PumpUntil([&] { return m_pDocument->GetViewsVector().size() == others; });
    EXPECT_EQ(DocumentCount(), 1u);
}

TEST_F(PainterViewTest, ZoomInScrollsAndFitRestoresTheFirstPageBox)
{
    CSampleView& view = OpenSample();
    CPainterCanvas& canvas = *view.GetCanvas();
    const wxRect first = canvas.GetPageArea();
    const wxSize client = canvas.GetClientSize();
    ASSERT_GT(first.width, 100);
    // Fitted: the sample's box (10:7) fills the client area one way and is centred the other.
    EXPECT_TRUE(first.width == client.x || first.height == client.y);
    EXPECT_NEAR(static_cast<double>(first.width) / first.height, 2000.0 / 1400.0, 0.02);

    Send(view, CPainterView::ID_ZOOM_IN);
    EXPECT_DOUBLE_EQ(canvas.GetZoom(), 1.25);
    Send(view, CMainFrame::MenuId(CPainterView::ID_ZOOM_IN));
    EXPECT_DOUBLE_EQ(canvas.GetZoom(), 1.5625);
    WindowTest::Pump();
    const wxRect zoomed = canvas.GetPageArea();
    EXPECT_NEAR(zoomed.width, first.width * 1.5625, 2.0);
    EXPECT_GT(canvas.GetVirtualSize().x, canvas.GetClientSize().x) << "the zoomed box scrolls";
    WindowTest::SaveScreenshot(*view.GetFrame(), "painter-view-zoomed");

    Send(view, CPainterView::ID_FIT);
    WindowTest::Pump();
    EXPECT_DOUBLE_EQ(canvas.GetZoom(), 1.0);
    EXPECT_EQ(canvas.GetPageArea(), first);

    // The zoom stays within a quarter and eight times.
    for (int i = 0; i < 20; ++i)
        Send(view, CPainterView::ID_ZOOM_IN);
    EXPECT_NEAR(canvas.GetZoom(), 7.45, 0.01);
    EXPECT_FALSE(EnabledInFrame(CPainterView::ID_ZOOM_IN));
    for (int i = 0; i < 40; ++i)
        Send(view, CPainterView::ID_ZOOM_OUT);
    EXPECT_NEAR(canvas.GetZoom(), 0.262, 0.001);
    EXPECT_FALSE(EnabledInFrame(CMainFrame::MenuId(CPainterView::ID_ZOOM_OUT)));
    EXPECT_TRUE(EnabledInFrame(CMainFrame::MenuId(CPainterView::ID_ZOOM_IN)));
}

// With the image handlers the program has (the toolkit's own, no PNG handler): the clipboard offers
// the picture as a PNG image, which must hold the picture when it is read back.
TEST_F(PainterViewTest, CopyPutsABitmapOfTheCanvasSizeOnTheClipboard)
{
    const WindowTest::CProgramImageHandlers handlers;
    CSampleView& view = OpenSample();
    Send(view, CPainterView::ID_COPY);
    EXPECT_TRUE(m_Prompt.Boxes().empty());
    ASSERT_TRUE(wxTheClipboard->Open());
    ASSERT_TRUE(wxTheClipboard->IsSupported(wxDF_BITMAP));
    wxBitmapDataObject data;
    ASSERT_TRUE(wxTheClipboard->GetData(data));
    wxTheClipboard->Close();
    const wxBitmap bitmap = data.GetBitmap();
    ASSERT_TRUE(bitmap.IsOk());
    EXPECT_EQ(bitmap.GetSize(), view.GetCanvas()->GetClientSize());
    // The scene is on it: the thick red curve.
    const wxImage image = bitmap.ConvertToImage();
    int red = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            red += image.GetRed(x, y) > 150 && image.GetGreen(x, y) < 80 && image.GetBlue(x, y) < 80 ? 1 : 0;
    EXPECT_GT(red, 100);
}

// A Copy that cannot reach the clipboard (another Copy or Paste holds it open) says so and why.
TEST_F(PainterViewTest, ACopyThatPutsNothingOnTheClipboardSaysWhy)
{
    CSampleView& view = OpenSample();
    ASSERT_TRUE(wxTheClipboard->Open());
    Send(view, CPainterView::ID_COPY);
    wxTheClipboard->Close();
    ASSERT_EQ(m_Prompt.Boxes().size(), 1u);
    EXPECT_EQ(m_Prompt.Boxes().back().m_sText,
              "Copy put nothing on the clipboard: the clipboard is in use by another Copy or Paste.");
}

TEST_F(PainterViewTest, PrintPreviewShowsOnePageAndPrintingToPostScriptWritesOne)
{
    CSampleView& view = OpenSample();
    // The command shows a preview frame; its preview, made the same way, holds one page.
    const auto previewFrames = [] {
        return std::count_if(wxTopLevelWindows.begin(), wxTopLevelWindows.end(), [](wxWindow* window) {
            return dynamic_cast<wxPreviewFrame*>(window) != nullptr && !window->IsBeingDeleted();
        });
    };
    Send(view, CMainFrame::MenuId(CPainterView::ID_PRINT_PREVIEW));
    EXPECT_EQ(previewFrames(), 1);
    wxPrintPreview* preview = view.ShowPrintPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetMinPage(), 1);
    EXPECT_EQ(preview->GetMaxPage(), 1);
    wxFrame* previewFrame = preview->GetFrame();
    ASSERT_NE(previewFrame, nullptr);
    WindowTest::PumpUntil([&] { return previewFrame->IsShownOnScreen(); });
    WindowTest::SaveScreenshot(*previewFrame, "painter-print-preview");
    for (wxWindow* window : wxTopLevelWindows)
        if (dynamic_cast<wxPreviewFrame*>(window))
            window->Close(true);
    WindowTest::PumpUntil([&] { return previewFrames() == 0; });

    const fs::path file = Folder() / "sample.ps";
    ASSERT_TRUE(PrintToPostScript(view, file));
    const std::string postScript = ReadFile(file);
    EXPECT_EQ(CountOf(postScript, "%%Page:"), 1u);
    EXPECT_EQ(CountOf(postScript, "showpage"), 1u);
    EXPECT_NE(postScript.find("(Load \\(kN\\))"), std::string::npos) << "the scene's texts are on the page";
    // For a look at it (ps2pdf, then any PDF viewer).
    fs::copy_file(file, fs::path(WindowTest::ScreenshotFolder()) / "painter-sample.ps",
                  fs::copy_options::overwrite_existing);
}

TEST_F(PainterViewTest, ExportWritesAnSvgFileOfTheSceneAndRefusesAPlaceItCannotWrite)
{
    CSampleView& view = OpenSample();
    std::vector<std::string> prompts;
    fs::path answer = Folder() / "plot";
    CPainterView::SetExportChooser([&](const std::string& prompt, const std::string& wildcard) {
        prompts.push_back(prompt);
        EXPECT_NE(wildcard.find("*.svg"), std::string::npos);
        return std::optional<fs::path>(answer);
    });
    Send(view, CMainFrame::MenuId(CPainterView::ID_EXPORT));
    ASSERT_EQ(prompts.size(), 1u);
    const fs::path written = Folder() / "plot.svg";
    ASSERT_TRUE(fs::exists(written)) << "\".svg\" is added to a name without it";
    EXPECT_TRUE(m_Prompt.Boxes().empty());

    boost::property_tree::ptree tree;
    std::istringstream svg(ReadFile(written));
    ASSERT_NO_THROW(boost::property_tree::read_xml(svg, tree)) << "the file is well-formed XML";
    std::vector<std::string> texts, values;
    Collect(tree, texts, values);
    for (const std::string& text : PainterTest::SampleTexts()) {
        SCOPED_TRACE(text);
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end());
    }
    // The file's units are page units with y downward from the box's top: (x, 1400 - y).
    std::string points;
    for (const CPagePoint& point : PainterTest::SamplePolyline())
        points += std::string(points.empty() ? "M" : " L") + std::to_string(static_cast<int>(point.m_X)) + " " +
                  std::to_string(static_cast<int>(1400 - point.m_Y));
    EXPECT_NE(std::find_if(values.begin(), values.end(),
                           [&](const std::string& value) { return value.find(points) != std::string::npos; }),
              values.end())
        << points;
    // The dashed outline, the hatched fill and the clip of the curve.
    const std::string text = ReadFile(written);
    EXPECT_NE(text.find("<polygon points=\"1200 1250 1850 1250 1500 800 \""), std::string::npos);
    EXPECT_NE(text.find("stroke-dasharray"), std::string::npos);
    EXPECT_NE(text.find("fill=\"url(#BdiagonalHatch"), std::string::npos);
    EXPECT_NE(text.find("<clipPath"), std::string::npos);
    EXPECT_NE(text.find("x=\"100\" y=\"100\" width=\"1800\" height=\"1200\""), std::string::npos);
    // For a look at it: rsvg-convert draws the texts too.
    fs::copy_file(written, fs::path(WindowTest::ScreenshotFolder()) / "painter-sample.svg",
                  fs::copy_options::overwrite_existing);

    // A folder that is not there, and one below a file: a message naming the path, no file.
    std::ofstream(Folder() / "a-file") << "x";
    for (const fs::path& place : {Folder() / "missing" / "plot.svg", Folder() / "a-file" / "plot.svg"}) {
        SCOPED_TRACE(place.string());
        answer = place;
        const std::size_t before = m_Prompt.Boxes().size();
        Send(view, CPainterView::ID_EXPORT);
        ASSERT_EQ(m_Prompt.Boxes().size(), before + 1);
        EXPECT_NE(m_Prompt.Boxes().back().m_sText.find("\"" + place.string() + "\""), std::string::npos)
            << m_Prompt.Boxes().back().m_sText;
        EXPECT_FALSE(fs::exists(place));
    }
    // Where the user may not write (root may write anywhere).
    if (::geteuid() != 0) {
        const fs::path locked = Folder() / "locked";
        fs::create_directory(locked);
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
        std::string error;
        EXPECT_FALSE(view.ExportSvg(locked / "plot.svg", error));
        EXPECT_NE(error.find((locked / "plot.svg").string()), std::string::npos);
        EXPECT_TRUE(fs::is_empty(locked));
        fs::permissions(locked, fs::perms::owner_all);
    }
    // Nothing of the failed writes is left beside the first file.
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()), 2);
}

TEST_F(PainterViewTest, EachViewEnablesOnlyTheCommandsItOffers)
{
    struct CRow
    {
        const char* m_szNote;
        int m_nOffers;
        std::vector<int> m_Enabled;
    };
    using V = CPainterView;
    // The last three are a plot's, which the sample is not.
    const std::vector<int> all{V::ID_PRINT,       V::ID_PRINT_PREVIEW, V::ID_COPY, V::ID_EXPORT,
                               V::ID_ZOOM_IN,     V::ID_ZOOM_OUT,      V::ID_FIT,  V::ID_GRID_LINES,
                               V::ID_BIGGER_FONT, V::ID_SMALLER_FONT};
    const std::vector<int> offered(all.begin(), all.end() - 3);
    const std::vector<CRow> rows{
        {"the graphics view offers all", V::OFFER_ALL, offered},
        {"a curve editor offers Copy and printing",
         V::OFFER_COPY | V::OFFER_PRINT,
         {V::ID_PRINT, V::ID_PRINT_PREVIEW, V::ID_COPY}},
        {"a graph view offers none", V::OFFER_NONE, {}},
    };
    const std::size_t others = m_pDocument->GetViewsVector().size();
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.m_szNote);
        CPainterView& view = OpenSample(row.m_nOffers);
        view.Activate(true);
        for (const int command : all) {
            SCOPED_TRACE(command);
            const bool expected = std::find(row.m_Enabled.begin(), row.m_Enabled.end(), command) != row.m_Enabled.end();
            // The ribbon asks by the command's own id, menus by its menu id.
            EXPECT_EQ(EnabledInFrame(command), expected);
            EXPECT_EQ(EnabledInFrame(CMainFrame::MenuId(command)), expected);
        }
        // A command not offered does nothing.
        Send(view, V::ID_ZOOM_IN);
        EXPECT_DOUBLE_EQ(view.GetCanvas()->GetZoom(), (row.m_nOffers & V::OFFER_ZOOM) ? 1.25 : 1.0);
        view.GetFrame()->Close();
        WindowTest::PumpUntil([&] { return m_pDocument->GetViewsVector().size() == others; });
    }
}

} // namespace
