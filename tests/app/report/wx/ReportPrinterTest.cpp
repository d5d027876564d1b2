// The report's printed pages as a PDF file: the paper, the page count, the text and footer on them, wide tables kept whole, failed writes, and the preview.
#include "app/report/wx/ReportPrinter.h"

#include "app/report/core/ResultsView.h"
#include "app/document/PileAppState.h"
#include "app/document/PileDoc.h"
#include "app/document/UsageLog.h"
#include "framework/QvtDocument.h"
#include "tests/app/report/wx/ReportModels.h"
#include "tests/common/ReportFixtures.h"
#include "tests/common/ScriptedUserPrompt.h"
#include "tests/common/WindowHarness.h"
#include "tests/common/TestDocument.h"
#include "tests/common/TestPaths.h"
#include "tests/support/KelmTestEnvironment.h"

#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/dcmemory.h>
#include <wx/print.h>

#include <gtest/gtest.h>

#include <cairo.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <variant>

namespace {

namespace fs = std::filesystem;

bool HasTool(const std::string& name) { return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0; }

// The standard output of a command given one file path.
std::string Output(const std::string& tool, const fs::path& file, const std::string& after = "")
{
    const std::string command = tool + " '" + file.string() + "' " + after + " 2>/dev/null";
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer{};
        while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe))
            text.append(buffer.data(), read);
        ::pclose(pipe);
    }
    return text;
}

// Runs of blanks and line ends as one space: a table cell's words may be laid out on two lines.
std::string Words(const std::string& text) { return std::regex_replace(text, std::regex("\\s+"), " "); }

// A text drawn on a printed page: the page, its orientation, where it starts and ends across the
// page (points from the left edge), its top and its size on paper in points.
struct CDrawnText
{
    int m_nPage;
    bool m_bLandscape;
    std::string m_Text;
    double m_Left;
    double m_Right;
    double m_Top;
    double m_Points;
};

// A PDF device that records every text drawn on it and draws it as the plain device does.
class CRecordingImpl : public wxGCDCImpl
{
public:
    CRecordingImpl(wxDC* owner, wxGraphicsContext* context, std::vector<CDrawnText>& drawn, int page, bool landscape)
        : wxGCDCImpl(owner, context), m_Drawn(drawn), m_nPage(page), m_bLandscape(landscape)
    {
    }

    void DoDrawText(const wxString& text, wxCoord x, wxCoord y) override
    {
        wxCoord width = 0, height = 0;
        DoGetTextExtent(text, &width, &height);
        // Device units to points on paper, as the PDF context maps them.
        cairo_matrix_t matrix;
        cairo_get_matrix(static_cast<cairo_t*>(GetGraphicsContext()->GetNativeContext()), &matrix);
        const double unit = matrix.xx;
        // The PDF device's fonts are made at 72/96 of their size on paper.
        const double points = GetFont().GetFractionalPointSize() * 96.0 / 72.0 * unit;
        // Words are drawn one by one, each with the space after it.
        const std::string word = wxString(text).Strip(wxString::both).utf8_string();
        if (m_nPage > 0 && !word.empty())
            m_Drawn.push_back({m_nPage, m_bLandscape, word, unit * LogicalToDeviceX(x),
                               unit * LogicalToDeviceX(x + width), unit * LogicalToDeviceY(y), points});
        wxGCDCImpl::DoDrawText(text, x, y);
    }

private:
    std::vector<CDrawnText>& m_Drawn;
    int m_nPage;
    bool m_bLandscape;
};

class CRecordingDC : public wxDC
{
public:
    CRecordingDC(wxGraphicsContext* context, std::vector<CDrawnText>& drawn, int page, bool landscape)
        : wxDC(new CRecordingImpl(this, context, drawn, page, landscape))
    {
    }
};

// A surface that keeps whatever is drawn on a page of the size given (in its own units) and around
// it, as far as the page's size again on every side, and the extent of what was drawn (its ink).
class CRecordingSurface
{
public:
    CRecordingSurface(double width, double height)
        : m_pSurface(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, Around(width, height).data())),
          m_pContext(cairo_create(m_pSurface))
    {
    }
    ~CRecordingSurface()
    {
        cairo_destroy(m_pContext);
        cairo_surface_destroy(m_pSurface);
    }
    CRecordingSurface(const CRecordingSurface&) = delete;
    CRecordingSurface& operator=(const CRecordingSurface&) = delete;

    cairo_t* Context() const { return m_pContext; }
    // A new graphics context over the surface, drawing with the matrix given.
    wxGraphicsContext* NewGraphics(const cairo_matrix_t& matrix) const
    {
        cairo_set_matrix(m_pContext, &matrix);
        return wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(m_pContext);
    }
    // The ink: left, top, right, bottom.
    std::array<double, 4> Ink() const
    {
        cairo_surface_flush(m_pSurface);
        double x = 0, y = 0, width = 0, height = 0;
        cairo_recording_surface_ink_extents(m_pSurface, &x, &y, &width, &height);
        return {x, y, x + width, y + height};
    }

private:
    static std::array<cairo_rectangle_t, 1> Around(double width, double height)
    {
        return {cairo_rectangle_t{-width, -height, 3 * width, 3 * height}};
    }

    cairo_surface_t* m_pSurface;
    cairo_t* m_pContext;
};

// A printer's device: a sheet of the printer's size in its pixels, drawing on a recording surface,
// so that what would fall off the sheet is kept too.
class CSheetDeviceImpl : public wxGCDCImpl
{
public:
    CSheetDeviceImpl(wxDC* owner, wxGraphicsContext* context, wxSize size) : wxGCDCImpl(owner, context), m_Size(size) {}
    void DoGetSize(int* width, int* height) const override
    {
        *width = m_Size.x;
        *height = m_Size.y;
    }

private:
    wxSize m_Size;
};

class CSheetDevice : public wxDC
{
public:
    CSheetDevice(const CRecordingSurface& surface, wxSize size)
        : wxDC(new CSheetDeviceImpl(this, surface.NewGraphics(Identity()), size))
    {
    }

private:
    static cairo_matrix_t Identity()
    {
        cairo_matrix_t matrix;
        cairo_matrix_init_identity(&matrix);
        return matrix;
    }
};

// What the preview draws on: the printout the preview was made with, handed the preview's device
// (a bitmap of the page at the preview's scale) and its sizes; each page's bitmap is kept once drawn.
class CPreviewedPrintout : public wxPrintout
{
public:
    CPreviewedPrintout(wxPrintout* drawn, std::map<int, wxImage>& images) : m_pDrawn(drawn), m_Images(images) {}

    bool HasPage(int page) override { return m_pDrawn->HasPage(page); }
    void GetPageInfo(int* minPage, int* maxPage, int* fromPage, int* toPage) override
    {
        m_pDrawn->GetPageInfo(minPage, maxPage, fromPage, toPage);
    }
    bool OnPrintPage(int page) override
    {
        m_pDrawn->SetDC(GetDC());
        const bool printed = m_pDrawn->OnPrintPage(page);
        m_pDrawn->SetDC(nullptr);
        if (const auto* memory = wxDynamicCast(GetDC(), wxMemoryDC))
            m_Images[page] = memory->GetSelectedBitmap().ConvertToImage();
        return printed;
    }

private:
    std::unique_ptr<wxPrintout> m_pDrawn;
    std::map<int, wxImage>& m_Images;
};

// A box on paper in millimetres: left, top, right, bottom.
using CBox = std::array<double, 4>;

// The box in millimetres of the pixels of an image of the sheet that are not white (faint edges of
// text left out); the sheet is w x h millimetres.
CBox InkOfImage(const wxImage& image, double widthMillimetres, double heightMillimetres)
{
    constexpr unsigned char kInk = 245;
    int left = image.GetWidth(), top = image.GetHeight(), right = -1, bottom = -1;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (std::min({image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)}) < kInk) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
    const double across = widthMillimetres / image.GetWidth();
    const double down = heightMillimetres / image.GetHeight();
    return {left * across, top * down, right * across, bottom * down};
}

class ReportPrinterTest : public ::testing::Test, protected PileTest::CTestDocument<>
{
protected:
    // The report of the document as the window builds it, stripes off.
    Tarko::CQvtDocument Report()
    {
        ResultsView view;
        view.SetUseAltBackColour(false);
        view.SetDocument(&m_Document, m_Document.m_Units);
        view.BuildReport();
        return Tarko::CQvtDocument::Parse(view.m_Markup);
    }

    // The report written as a PDF at a path in the test's folder; its text as the PDF reader gives it.
    std::string WriteAndRead(const Tarko::CQvtDocument& report, const std::string& name)
    {
        const CReportPrinter printer(report, "pile1.pls : Tabular Output", CReportPrinter::DefaultPageSetup());
        std::string error;
        EXPECT_TRUE(printer.WritePdf(Path(name), error)) << error;
        EXPECT_EQ(error, "");
        KeepToLookAt(name);
        return Output("pdftotext", Path(name), "-");
    }

    // The texts drawn when the report is written as a PDF of that name.
    std::vector<CDrawnText> Drawn(const Tarko::CQvtDocument& report, const std::string& name)
    {
        std::vector<CDrawnText> drawn;
        const CReportPrinter printer(report, "pile1.pls : Tabular Output", CReportPrinter::DefaultPageSetup());
        std::string error;
        EXPECT_TRUE(printer.WritePdf(Path(name), error, [&](wxGraphicsContext* context, int page, bool landscape) {
            return std::make_unique<CRecordingDC>(context, drawn, page, landscape);
        })) << error;
        KeepToLookAt(name);
        return drawn;
    }

    // A written PDF kept beside the screenshots, to be looked at.
    void KeepToLookAt(const std::string& name) const
    {
        std::error_code ignored;
        fs::create_directories(WindowTest::ScreenshotFolder(), ignored);
        fs::copy_file(Path(name), fs::path(WindowTest::ScreenshotFolder()) / name, fs::copy_options::overwrite_existing,
                      ignored);
    }

    fs::path Path(const std::string& name) const { return fs::path(m_Environment.path("files")) / name; }

    void SetUp() override { fs::create_directories(m_Environment.path("files")); }

    static bool CanReadPdf() { return HasTool("pdfinfo") && HasTool("pdftotext"); }
};

TEST_F(ReportPrinterTest, AnAnalysedReportOfTwoStagesFillsSeveralA4PagesWithItsSectionsAndFooters)
{
    if (!CanReadPdf())
        GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) read the PDF files";
    ReportTest::LoadAndAnalyse(*ReportTest::BoredPile(true), m_Document);
    ReportTest::AddAnalysedStage(m_Document, "Excavated");
    const Tarko::CQvtDocument report = Report();
    const std::string text = Words(WriteAndRead(report, "pile1.pdf"));

    const std::string info = Output("pdfinfo", Path("pile1.pdf"));
    std::smatch pages;
    ASSERT_TRUE(std::regex_search(info, pages, std::regex("Pages:\\s+(\\d+)"))) << info;
    EXPECT_GT(std::stoi(pages[1]), 1) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Page size:\\s+595\\.2\\d* x 841\\.8\\d* pts"))) << info;

    // The last table's last row starts with the deepest level the report prints.
    const Tarko::CQvtTable* last = nullptr;
    for (const Tarko::CQvtBlock& block : report.m_Blocks)
        if (const auto* table = std::get_if<Tarko::CQvtTable>(&block))
            last = table;
    ASSERT_NE(last, nullptr);
    ASSERT_FALSE(last->m_Rows.empty());
    const std::string lastLevel = last->m_Rows.back().m_Cells.at(0).m_Text;

    for (const std::string& expected :
         {std::string("CAPACITY RESULTS"), std::string("SETTLEMENT RESULTS"), std::string("Stage 1 : Excavated"),
          lastLevel, std::string("pile1.pls : Tabular Output - page 1 of " + std::string(pages[1]))}) {
        SCOPED_TRACE(expected);
        EXPECT_NE(text.find(expected), std::string::npos);
    }
}

TEST_F(ReportPrinterTest, AWideTableIsShrunkToThePageRatherThanCut)
{
    if (!CanReadPdf())
        GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) read the PDF files";
    // A hollow pile in sand under t-z settlement: the drained end-bearing table has 16 columns, the
    // tip-load curve last.
    PileTest::CCapacityModelBuilder builder;
    builder.HollowCircular(0.9f, 0.025f).Drained("Dense sand", 36.0f).Profile("Borehole 1").Layer(0.0f, "Dense sand");
    PileTest::LoadIntoDocument(*builder.Build(), m_Document);
    m_Document.m_PileData.m_AnalysisOptions.SetCalcSettlements(true);
    m_Document.m_PileData.m_AnalysisOptions.SetSettlementCalcMethod(AnalysisOptions::T_Z);
    const std::string text = Words(WriteAndRead(Report(), "hollow.pdf"));

    const std::size_t table = text.find("Drained Materials - End Bearing Data");
    ASSERT_NE(table, std::string::npos) << text;
    EXPECT_NE(text.find("Tip load curve", table), std::string::npos) << text.substr(table, 2000);
}

TEST_F(ReportPrinterTest, AFailedWriteNamesThePathAndLeavesNoFile)
{
    if (!CanReadPdf())
        GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) read the PDF files";
    ReportTest::LoadAndAnalyse(*ReportTest::BoredPile(false), m_Document);
    const CReportPrinter printer(Report(), "pile1.pls : Tabular Output", CReportPrinter::DefaultPageSetup());
    std::string error;
    const fs::path missing = Path("missing") / "pile1.pdf";
    EXPECT_FALSE(printer.WritePdf(missing, error));
    EXPECT_NE(error.find(missing.string()), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(missing.parent_path()));

    // Written twice to one path: the second file is whole and nothing else is left in the folder.
    ASSERT_TRUE(printer.WritePdf(Path("twice.pdf"), error)) << error;
    ASSERT_TRUE(printer.WritePdf(Path("twice.pdf"), error)) << error;
    EXPECT_NE(Output("pdfinfo", Path("twice.pdf")).find("Pages:"), std::string::npos);
    EXPECT_EQ(std::distance(fs::directory_iterator(Path("")), fs::directory_iterator()), 1);
}

TEST_F(ReportPrinterTest, ThePaperAndMarginsOfPrintSetupShapeThePages)
{
    if (!CanReadPdf())
        GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) read the PDF files";
    ReportTest::LoadAndAnalyse(*ReportTest::BoredPile(false), m_Document);
    const Tarko::CQvtDocument report = Report();
    wxPageSetupDialogData landscape = CReportPrinter::DefaultPageSetup();
    landscape.GetPrintData().SetOrientation(wxLANDSCAPE);
    wxPageSetupDialogData wideMargins = CReportPrinter::DefaultPageSetup();
    wideMargins.SetMarginTopLeft(wxPoint(60, 60));
    wideMargins.SetMarginBottomRight(wxPoint(60, 60));
    std::string error;
    ASSERT_TRUE(CReportPrinter(report, "t", CReportPrinter::DefaultPageSetup()).WritePdf(Path("a4.pdf"), error));
    ASSERT_TRUE(CReportPrinter(report, "t", landscape).WritePdf(Path("landscape.pdf"), error));
    ASSERT_TRUE(CReportPrinter(report, "t", wideMargins).WritePdf(Path("margins.pdf"), error));

    EXPECT_TRUE(std::regex_search(Output("pdfinfo", Path("landscape.pdf")),
                                  std::regex("Page size:\\s+841\\.8\\d* x 595\\.2\\d* pts")));
    // Less room on each page: more pages.
    const auto pages = [&](const std::string& name) {
        std::smatch found;
        const std::string info = Output("pdfinfo", Path(name));
        return std::regex_search(info, found, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(found[1]) : 0;
    };
    EXPECT_GT(pages("margins.pdf"), pages("a4.pdf"));
}

TEST_F(ReportPrinterTest, ThePreviewShowsThePages)
{
    ReportTest::LoadAndAnalyse(*ReportTest::BoredPile(false), m_Document);
    const CReportPrinter printer(Report(), "pile1.pls : Tabular Output", CReportPrinter::DefaultPageSetup());
    wxPrintPreview* preview = printer.Preview(nullptr);
    ASSERT_NE(preview, nullptr);
    EXPECT_GE(preview->GetMaxPage(), 1);
    wxFrame* frame = preview->GetFrame();
    ASSERT_NE(frame, nullptr);
    WindowTest::PumpUntil([&] { return frame->IsShownOnScreen(); });
    WindowTest::SaveScreenshot(*frame, "report-print-preview");
    frame->Destroy();
    WindowTest::PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
}

// The Tabular Output of an example with tables too wide for an upright page: the preview shows the
// pages that print, page for page, in count and orientation; the PDF file (what printing to a file
// gives) has them too, a landscape page as one of the file; and the printout a printer runs, on a
// device of the printer's resolution, prints each of them.
TEST_F(ReportPrinterTest, ThePreviewShowsThePagesThatPrintInCountAndOrientation)
{
    ASSERT_TRUE(m_Document.OnOpenDocument(PileTest::ExamplesDir() + "/bored-pile-ec7-elastic.pls"));
    const CReportPrinter printer(Report(), "bored-pile-ec7-elastic.pls : Tabular Output",
                                 CReportPrinter::DefaultPageSetup());
    const std::vector<bool> landscape = printer.LandscapePages();
    ASSERT_GT(landscape.size(), 1u);
    const auto turned = std::find(landscape.begin(), landscape.end(), true);
    ASSERT_NE(turned, landscape.end()) << "the wide tables are on landscape pages";
    const int pages = static_cast<int>(landscape.size());

    // The preview.
    wxPrintPreview* preview = printer.Preview(nullptr);
    ASSERT_NE(preview, nullptr);
    wxFrame* frame = preview->GetFrame();
    ASSERT_NE(frame, nullptr);
    // The preview counts its pages once it has drawn the first.
    WindowTest::PumpUntil([&] { return frame->IsShownOnScreen(); });
    WindowTest::PumpFor(200);
    EXPECT_EQ(preview->GetMinPage(), 1);
    EXPECT_EQ(preview->GetMaxPage(), pages);
    EXPECT_TRUE(preview->SetCurrentPage(static_cast<int>(turned - landscape.begin()) + 1));
    WindowTest::SaveScreenshot(*frame, "report-print-preview-landscape-page");
    frame->Destroy();
    WindowTest::PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });

    // A printer's run of the printout at 150 dpi on A4: the same pages, each printed.
    const std::unique_ptr<wxPrintout> printout(printer.MakePrintout());
    wxBitmap sheet(1240, 1754);
    wxMemoryDC device(sheet);
    printout->SetDC(&device);
    printout->SetPPIScreen(96, 96);
    printout->SetPPIPrinter(150, 150);
    printout->SetPageSizePixels(1240, 1754);
    printout->SetPageSizeMM(210, 297);
    printout->SetPaperRectPixels(wxRect(0, 0, 1240, 1754));
    printout->OnPreparePrinting();
    int minPage = 0, maxPage = 0, fromPage = 0, toPage = 0;
    printout->GetPageInfo(&minPage, &maxPage, &fromPage, &toPage);
    EXPECT_EQ(minPage, 1);
    EXPECT_EQ(maxPage, pages);
    for (int page = 1; page <= pages; ++page) {
        device.SetBackground(*wxWHITE_BRUSH);
        device.Clear();
        EXPECT_TRUE(printout->HasPage(page));
        EXPECT_TRUE(printout->OnPrintPage(page)) << page;
    }
    EXPECT_FALSE(printout->HasPage(pages + 1));
    device.SelectObject(wxNullBitmap);

    // The PDF file: the same count, each page in the orientation the preview shows.
    if (!CanReadPdf())
        GTEST_SKIP() << "pdfinfo (poppler-utils) reads the PDF file";
    std::string error;
    ASSERT_TRUE(printer.WritePdf(Path("ec7.pdf"), error)) << error;
    KeepToLookAt("ec7.pdf");
    EXPECT_EQ(printer.GetPageCount(), pages);
    const std::string info = Output("pdfinfo", Path("ec7.pdf"), "-f 1 -l " + std::to_string(pages + 1));
    std::vector<bool> written;
    const std::regex size(R"(Page +\d+ size: +([\d.]+) x ([\d.]+) pts)");
    for (auto it = std::sregex_iterator(info.begin(), info.end(), size); it != std::sregex_iterator(); ++it)
        written.push_back(std::stod((*it)[1]) > std::stod((*it)[2]));
    EXPECT_EQ(written, landscape) << info;
}

// A4 in points and the default margins of 15 mm.
constexpr double kA4Width = 595.28;
constexpr double kA4Height = 841.89;
constexpr double kMargin = 15.0 * 72.0 / 25.4;

// Where each page of an example with a table on a turned page lands on the sheet of a printer and of
// the preview. On the sheet (A4, 210 x 297 mm, margins of 15 mm) every page lies inside the margins
// at the size of paper: an upright page as the PDF file has it on its own page, a landscape one
// turned with its top up the sheet's left edge (a point x, y mm of the 297 x 210 mm page lands at
// y, 297 - x on the sheet), neither shifted nor squashed, and nothing of it off the sheet.
TEST_F(ReportPrinterTest, EveryPageLiesOnTheSheetAtItsSizeUprightOrTurned)
{
    ASSERT_TRUE(m_Document.OnOpenDocument(PileTest::ExamplesDir() + "/bored-pile-ec7-elastic.pls"));
    const CReportPrinter printer(Report(), "bored-pile-ec7-elastic.pls : Tabular Output",
                                 CReportPrinter::DefaultPageSetup());
    const std::vector<bool> landscape = printer.LandscapePages();
    const int pages = static_cast<int>(landscape.size());
    ASSERT_GE(pages, 2);
    ASSERT_TRUE(landscape[1]) << "page 2 is the turned table";
    ASSERT_FALSE(landscape[0]);

    // Each page as the PDF file draws it on a page of its own orientation: its ink in millimetres.
    constexpr double kMillimetresPerPoint = 25.4 / 72.0;
    std::map<int, std::unique_ptr<CRecordingSurface>> filePages;
    std::vector<CDrawnText> texts;
    std::string error;
    ASSERT_TRUE(printer.WritePdf(Path("extent.pdf"), error, [&](wxGraphicsContext* context, int page, bool turned) {
        cairo_matrix_t matrix;
        cairo_get_matrix(static_cast<cairo_t*>(context->GetNativeContext()), &matrix);
        delete context;
        std::unique_ptr<CRecordingSurface>& surface = filePages[page];
        if (!surface)
            surface = std::make_unique<CRecordingSurface>(kA4Height, kA4Height);
        return std::make_unique<CRecordingDC>(surface->NewGraphics(matrix), texts, page, turned);
    })) << error;
    ASSERT_EQ(static_cast<int>(filePages.size()), pages);
    ASSERT_TRUE(std::ranges::any_of(texts, [](const CDrawnText& text) {
        return text.m_nPage == 2 && text.m_bLandscape && text.m_Text == "Third";
    })) << "page 2 holds the table's last columns, the third diameter's";

    // The preview: the pages drawn on its own device.
    std::map<int, wxImage> previewed;
    wxPrintPreview* preview = printer.Preview(nullptr);
    ASSERT_NE(preview, nullptr);
    wxFrame* frame = preview->GetFrame();
    preview->SetPrintout(new CPreviewedPrintout(preview->GetPrintout(), previewed));
    for (int page = 1; page <= pages; ++page)
        EXPECT_TRUE(preview->RenderPage(page)) << page;

    // A printer at 600 dpi: the sheet in its pixels.
    const wxSize sheet(4961, 7016);
    const std::unique_ptr<wxPrintout> printout(printer.MakePrintout());

    const double margin = 15.0;
    const double tolerance = 1.0; // mm
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page) + (landscape[page - 1] ? ", landscape" : ", portrait"));
        const bool turned = landscape[page - 1];
        // The page in its own orientation, in millimetres.
        const double width = turned ? 297.0 : 210.0;
        const double height = turned ? 210.0 : 297.0;
        const std::array<double, 4> fileInk = filePages.at(page)->Ink();
        const CBox onPage{fileInk[0] * kMillimetresPerPoint, fileInk[1] * kMillimetresPerPoint,
                          fileInk[2] * kMillimetresPerPoint, fileInk[3] * kMillimetresPerPoint};
        EXPECT_GE(onPage[0], margin - tolerance);
        EXPECT_GE(onPage[1], margin - tolerance);
        EXPECT_LE(onPage[2], width - margin + tolerance);
        EXPECT_LE(onPage[3], height - margin + tolerance);
        // Where it lands on the upright sheet.
        const CBox expected = turned ? CBox{onPage[1], 297.0 - onPage[2], onPage[3], 297.0 - onPage[0]} : onPage;

        CRecordingSurface printed(sheet.x, sheet.y);
        CSheetDevice device(printed, sheet);
        printout->SetDC(&device);
        ASSERT_TRUE(printout->OnPrintPage(page));
        printout->SetDC(nullptr);
        const std::array<double, 4> ink = printed.Ink();
        const CBox onSheet{ink[0] * 210.0 / sheet.x, ink[1] * 297.0 / sheet.y, ink[2] * 210.0 / sheet.x,
                           ink[3] * 297.0 / sheet.y};

        ASSERT_TRUE(previewed.contains(page));
        const CBox previewedOnSheet = InkOfImage(previewed.at(page), 210.0, 297.0);
        // A pixel of the preview, in millimetres.
        const double pixel = 297.0 / previewed.at(page).GetHeight();
        for (const auto& [device, box, slack] : {std::tuple{"printer", onSheet, tolerance},
                                                 std::tuple{"preview", previewedOnSheet, tolerance + 2 * pixel}}) {
            SCOPED_TRACE(device);
            for (std::size_t side = 0; side < 4; ++side)
                EXPECT_NEAR(box[side], expected[side], slack) << "side " << side << " (left, top, right, bottom)";
            EXPECT_GE(box[0], margin - slack);
            EXPECT_GE(box[1], margin - slack);
            EXPECT_LE(box[2], 210.0 - margin + slack);
            EXPECT_LE(box[3], 297.0 - margin + slack);
        }
    }
    frame->Destroy();
    WindowTest::PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
}

// Every text of the three whole-report models on paper: none smaller than 7 pt, none beyond the
// margins of its page (nothing cut at the right edge), and every text of the report drawn.
TEST_F(ReportPrinterTest, NoTextOfTheWholeReportsIsSmallerThanSevenPointsOrCutAtTheEdge)
{
    for (const PileTest::ReportFixture fixture :
         {PileTest::ReportFixture::A, PileTest::ReportFixture::B, PileTest::ReportFixture::C}) {
        const std::string name = PileTest::ReportFixtureName(fixture);
        SCOPED_TRACE("fixture " + name);
        CPileDoc document(m_App, m_Prompt, m_UsageLog);
        PileTest::LoadReportFixture(fixture, document);
        ResultsView view;
        view.SetUseAltBackColour(false);
        view.SetDocument(&document, document.m_Units);
        view.BuildReport();
        const std::vector<CDrawnText> drawn =
            Drawn(Tarko::CQvtDocument::Parse(view.m_Markup), "whole-" + name + ".pdf");
        ASSERT_FALSE(drawn.empty());
        double smallest = 100;
        for (const CDrawnText& text : drawn) {
            const double width = text.m_bLandscape ? kA4Height : kA4Width;
            smallest = std::min(smallest, text.m_Points);
            EXPECT_GE(text.m_Points, 6.99) << "page " << text.m_nPage << ": " << text.m_Text;
            EXPECT_GE(text.m_Left, kMargin - 1.0) << "page " << text.m_nPage << ": " << text.m_Text;
            EXPECT_LE(text.m_Right, width - kMargin + 1.0) << "page " << text.m_nPage << ": " << text.m_Text;
        }
        std::cout << "fixture " << name << ": " << drawn.back().m_nPage << " pages, smallest text " << smallest
                  << " pt\n";
    }
}

// A table longer than a page: each page it runs on to starts with its header rows (titles and
// units) above the rows that follow on; its heading is never left alone at the foot of a page.
TEST_F(ReportPrinterTest, ATableRunningOnToMorePagesRepeatsItsHeaderRowsOnEach)
{
    Tarko::CQvtDocument report;
    report.m_Blocks.emplace_back(Tarko::CQvtParagraph{"Lead-in text", 0});
    Tarko::CQvtTable table;
    const auto header = [](const std::string& a, const std::string& b) {
        Tarko::CQvtRow row;
        for (const std::string& text : {a, b})
            row.m_Cells.push_back({text, 0x200001, 1, true, true});
        return row;
    };
    table.m_Rows = {header("Depth", "Force"), header("[m]", "[kN]")};
    for (int i = 0; i < 150; ++i) {
        Tarko::CQvtRow row;
        row.m_Cells.push_back({std::to_string(i), 0x200000, 1, false, true});
        row.m_Cells.push_back({std::to_string(1000 + i), 0x200000, 1, false, true});
        table.m_Rows.push_back(row);
    }
    // A second table whose heading would fall at the foot of a page.
    report.m_Blocks.emplace_back(table);
    report.m_Blocks.emplace_back(Tarko::CQvtHeading{"Second table", 1, 3});
    table.m_Rows.resize(40);
    report.m_Blocks.emplace_back(table);

    const std::vector<CDrawnText> drawn = Drawn(report, "long-table.pdf");
    ASSERT_FALSE(drawn.empty());
    const int pages = drawn.back().m_nPage;
    ASSERT_GE(pages, 3);
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        std::vector<CDrawnText> texts;
        std::copy_if(drawn.begin(), drawn.end(), std::back_inserter(texts),
                     [&](const CDrawnText& text) { return text.m_nPage == page; });
        std::stable_sort(texts.begin(), texts.end(),
                         [](const CDrawnText& a, const CDrawnText& b) { return a.m_Top < b.m_Top; });
        ASSERT_GE(texts.size(), 4u);
        if (page == 1) {
            EXPECT_EQ(texts[0].m_Text, "Lead-in");
            continue;
        }
        // The header rows first, then body rows (numbers); the heading, when on the page, with rows after it.
        EXPECT_TRUE(texts[0].m_Text == "Depth" || texts[0].m_Text == "Second") << texts[0].m_Text;
        const auto heading =
            std::find_if(texts.begin(), texts.end(), [](const CDrawnText& text) { return text.m_Text == "Second"; });
        if (heading != texts.end()) {
            EXPECT_GE(std::count_if(heading, texts.end(), [](const CDrawnText& text) { return text.m_Text == "[m]"; }),
                      1)
                << "the heading ends the page";
        }
        const auto units =
            std::find_if(texts.begin(), texts.end(), [](const CDrawnText& text) { return text.m_Text == "[m]"; });
        ASSERT_NE(units, texts.end()) << "no header rows on the page";
        EXPECT_LT(units - texts.begin(), 5);
    }
}

// A table too wide for an upright page even at the smallest text goes on a landscape page of its
// own; one too wide for that is split by columns, each part starting with the first two columns.
TEST_F(ReportPrinterTest, AWideTableTurnsThePageAndAWiderOneIsSplitByColumns)
{
    const auto wideTable = [](int columns) {
        Tarko::CQvtTable table;
        Tarko::CQvtRow header, body;
        for (int c = 0; c < columns; ++c) {
            const std::string title = c == 0   ? "Level"
                                      : c == 1 ? "Pile length"
                                               : "Column" + std::to_string(c) + "-of-the-wide-table";
            header.m_Cells.push_back({title, 0x200001, 1, true, true});
            body.m_Cells.push_back({std::to_string(c * 1000 + 7), 0x200000, 1, false, true});
        }
        table.m_Rows = {header, body, body};
        return table;
    };
    for (const int columns : {8, 30}) {
        SCOPED_TRACE(std::to_string(columns) + " columns");
        Tarko::CQvtDocument report;
        report.m_Blocks.emplace_back(Tarko::CQvtParagraph{"Before", 0});
        report.m_Blocks.emplace_back(Tarko::CQvtHeading{"Wide table", 1, 3});
        report.m_Blocks.emplace_back(wideTable(columns));
        report.m_Blocks.emplace_back(Tarko::CQvtParagraph{"After", 0});
        const std::vector<CDrawnText> drawn = Drawn(report, "wide-" + std::to_string(columns) + ".pdf");
        std::set<int> landscapePages;
        int levels = 0;
        for (const CDrawnText& text : drawn) {
            EXPECT_GE(text.m_Points, 6.99) << text.m_Text;
            EXPECT_LE(text.m_Right, (text.m_bLandscape ? kA4Height : kA4Width) - kMargin + 1.0) << text.m_Text;
            if (text.m_bLandscape)
                landscapePages.insert(text.m_nPage);
            if (text.m_Text == "Level") {
                EXPECT_TRUE(text.m_bLandscape);
            }
            levels += text.m_Text == "Level" ? 1 : 0;
            if (text.m_Text == "Before" || text.m_Text == "After") {
                EXPECT_FALSE(text.m_bLandscape) << text.m_Text;
            }
        }
        EXPECT_FALSE(landscapePages.empty());
        // Every column's heading is drawn once; the first two columns in every part.
        for (int c = 2; c < columns; ++c)
            EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(),
                                    [&](const CDrawnText& text) {
                                        return text.m_Text == "Column" + std::to_string(c) + "-of-the-wide-table";
                                    }),
                      1)
                << c;
        if (columns == 8)
            EXPECT_EQ(levels, 1);
        else
            EXPECT_GT(levels, 1);
    }
}

} // namespace
