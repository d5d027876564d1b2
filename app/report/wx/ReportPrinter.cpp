// The report's pages: blocks of HTML laid out between the margins, wide tables shrunk to fit, a footer per page; printed, previewed or written as PDF.
#include "app/report/wx/ReportPrinter.h"

#include "framework/QvtInline.h"
#include "framework/QvtRender.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/html/htmprint.h>
#include <wx/html/winpars.h>
#include <wx/paper.h>
#include <wx/print.h>
#include <wx/printdlg.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <system_error>
#include <utility>

namespace {

// The report's text size on paper.
constexpr int kFontPoints = 9;
// HTML pixels (borders, padding) are those of a screen of this density, as browsers print them.
constexpr double kHtmlPixelsPerInch = 96.0;
constexpr double kMillimetresPerInch = 25.4;
constexpr double kPointsPerInch = 72.0;
constexpr int kDefaultMargin = 15; // mm
constexpr double kFooterGap = 3.0; // mm between the text and the footer
// A wide block is laid out again at a smaller scale until it fits; each try aims a little below
// the width it needs, as text measures do not scale exactly.
constexpr int kShrinkTries = 8;
constexpr double kShrinkAim = 0.97;

std::string FooterHtml(const std::string& title, int page, int pages)
{
    return "<html><body><div align=\"center\"><font size=\"-1\">" + Tarko::Private::InlineHtml(title, false) +
           " - page " + std::to_string(page) + " of " + std::to_string(pages) + "</font></div></body></html>";
}

// Header cells keep their words on one line, as a column's heading reads best on paper; a table
// that then grows too wide is shrunk as a whole. (Text in the page is escaped, so every "<th " is a tag.)
std::string UnwrappedHeaders(std::string html)
{
    constexpr std::string_view header = "<th ";
    for (std::size_t at = html.find(header); at != std::string::npos; at = html.find(header, at + header.size()))
        html.insert(at + header.size(), "nowrap ");
    return html;
}

// Headings and paragraphs with the table after them: the units laid out, and shrunk, on their own.
std::vector<std::string> SegmentsOf(const Tarko::CQvtDocument& document, const std::string& title)
{
    std::vector<std::string> segments;
    Tarko::CQvtDocument segment;
    const auto flush = [&] {
        if (!segment.m_Blocks.empty())
            segments.push_back(UnwrappedHeaders(Tarko::RenderHtml(segment, title)));
        segment.m_Blocks.clear();
    };
    for (const Tarko::CQvtBlock& block : document.m_Blocks) {
        segment.m_Blocks.push_back(block);
        if (std::holds_alternative<Tarko::CQvtTable>(block))
            flush();
    }
    flush();
    return segments;
}

// The paper in millimetres, turned for landscape.
wxSize PaperMillimetres(const wxPageSetupDialogData& setup)
{
    wxSize paper = setup.GetPaperSize();
    if (paper.x <= 0 || paper.y <= 0) {
        const wxSize tenths = wxThePrintPaperDatabase ? wxThePrintPaperDatabase->GetSize(setup.GetPaperId()) : wxSize();
        paper = tenths.x > 0 && tenths.y > 0 ? wxSize(tenths.x / 10, tenths.y / 10) : wxSize(210, 297);
    }
    const bool landscape = setup.GetPrintData().GetOrientation() == wxLANDSCAPE;
    if (landscape != (paper.x > paper.y))
        paper = wxSize(paper.y, paper.x);
    return paper;
}

// How a device's logical units relate to paper and text.
struct CDeviceScale
{
    double m_UnitsPerMillimetre;
    double m_PixelScale; // device units per HTML pixel
    double m_FontScale;  // what the device's fonts need for their point sizes to come out right
};

// Draws on a device: once per part of a page (a device over a native PDF context loses its
// drawing area when a clipping region ends, so each part may get a fresh one).
using DeviceUser = std::function<void(const std::function<void(wxDC&)>&)>;

} // namespace

// The pages on one device: the blocks parsed with its text measures, shrunk where too wide, and
// broken into pieces page by page.
class CReportPages
{
public:
    CReportPages(const std::vector<std::string>& segments, const std::string& title, const wxPageSetupDialogData& setup,
                 wxDC& dc, const CDeviceScale& scale)
        : m_Title(title), m_Scale(scale)
    {
        const wxSize paper = PaperMillimetres(setup);
        const wxPoint topLeft = setup.GetMarginTopLeft();
        const wxPoint bottomRight = setup.GetMarginBottomRight();
        const double units = scale.m_UnitsPerMillimetre;
        m_nLeft = static_cast<int>(topLeft.x * units);
        m_nTop = static_cast<int>(topLeft.y * units);
        m_nWidth = std::max(1, static_cast<int>((paper.x - topLeft.x - bottomRight.x) * units));
        const int bottom = static_cast<int>((paper.y - bottomRight.y) * units);

        m_pParser = MakeParser(dc, 1.0);
        const std::unique_ptr<wxHtmlContainerCell> footer = Parse(*m_pParser, FooterHtml(title, 999, 999));
        m_nFooterHeight = footer->GetHeight();
        m_nFooterTop = bottom - m_nFooterHeight;
        m_nBodyHeight = std::max(1, m_nFooterTop - static_cast<int>(kFooterGap * units) - m_nTop);

        for (const std::string& html : segments)
            m_Blocks.push_back(LayOut(html, dc));
        Paginate();
    }

    int PageCount() const { return static_cast<int>(m_Pages.size()); }

    // Page 1 to PageCount().
    void DrawPage(int page, const DeviceUser& withDevice) const
    {
        if (page < 1 || page > PageCount())
            return;
        withDevice([&](wxDC& dc) {
            wxHtmlDCRenderer footer;
            footer.SetDC(&dc, m_Scale.m_PixelScale, m_Scale.m_FontScale);
            footer.SetSize(m_nWidth, m_nFooterHeight + 1);
            footer.SetStandardFonts(kFontPoints);
            footer.SetHtmlText(FooterHtml(m_Title, page, PageCount()));
            footer.Render(m_nLeft, m_nFooterTop);
        });
        for (const CPiece& piece : m_Pages[static_cast<std::size_t>(page - 1)]) {
            const CBlock& block = m_Blocks[piece.m_Block];
            withDevice([&](wxDC& dc) {
                dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
                wxHtmlDCRenderer renderer;
                renderer.SetDC(&dc, m_Scale.m_PixelScale * block.m_Shrink, m_Scale.m_FontScale * block.m_Shrink);
                renderer.SetSize(m_nWidth, m_nBodyHeight);
                renderer.SetHtmlCell(*block.m_pCell);
                renderer.Render(m_nLeft, m_nTop + piece.m_Y, piece.m_From, piece.m_To);
            });
        }
    }

private:
    struct CBlock
    {
        std::unique_ptr<wxHtmlWinParser> m_pOwnParser; // a shrunk block's fonts come from its own parser
        std::unique_ptr<wxHtmlContainerCell> m_pCell;
        double m_Shrink = 1.0;
    };
    struct CPiece
    {
        std::size_t m_Block;
        int m_From;
        int m_To;
        int m_Y; // below the top margin
    };

    std::unique_ptr<wxHtmlWinParser> MakeParser(wxDC& dc, double shrink) const
    {
        auto parser = std::make_unique<wxHtmlWinParser>();
        parser->SetDC(&dc, m_Scale.m_PixelScale * shrink, m_Scale.m_FontScale * shrink);
        parser->SetStandardFonts(kFontPoints);
        return parser;
    }

    std::unique_ptr<wxHtmlContainerCell> Parse(wxHtmlWinParser& parser, const std::string& html) const
    {
        std::unique_ptr<wxHtmlContainerCell> cell(
            static_cast<wxHtmlContainerCell*>(parser.Parse(wxString::FromUTF8(html))));
        cell->SetIndent(0, wxHTML_INDENT_ALL, wxHTML_UNITS_PIXELS);
        cell->Layout(m_nWidth);
        return cell;
    }

    CBlock LayOut(const std::string& html, wxDC& dc) const
    {
        CBlock block;
        block.m_pCell = Parse(*m_pParser, html);
        for (int attempt = 0; attempt < kShrinkTries && block.m_pCell->GetWidth() > m_nWidth; ++attempt) {
            block.m_Shrink *= kShrinkAim * m_nWidth / block.m_pCell->GetWidth();
            block.m_pCell.reset();
            block.m_pOwnParser = MakeParser(dc, block.m_Shrink);
            block.m_pCell = Parse(*block.m_pOwnParser, html);
        }
        return block;
    }

    void Paginate()
    {
        std::vector<CPiece> page;
        int y = 0;
        const auto nextPage = [&] {
            m_Pages.push_back(std::move(page));
            page.clear();
            y = 0;
        };
        for (std::size_t index = 0; index < m_Blocks.size(); ++index) {
            const wxHtmlContainerCell& cell = *m_Blocks[index].m_pCell;
            const int height = cell.GetHeight();
            int from = 0;
            while (from < height) {
                const int room = m_nBodyHeight - y;
                if (height - from <= room) {
                    page.push_back({index, from, height, y});
                    y += height - from;
                    break;
                }
                // The break moves up to the last line or table row that fits whole.
                int to = from + room;
                cell.AdjustPagebreak(&to, m_nBodyHeight);
                if (to <= from) {
                    if (y > 0) {
                        nextPage();
                        continue;
                    }
                    to = from + room; // a row taller than a whole page is cut where the page ends
                }
                page.push_back({index, from, to, y});
                nextPage();
                from = to;
            }
        }
        if (!page.empty() || m_Pages.empty())
            nextPage();
    }

    std::string m_Title;
    CDeviceScale m_Scale;
    int m_nLeft = 0;
    int m_nTop = 0;
    int m_nWidth = 1;
    int m_nBodyHeight = 1;
    int m_nFooterTop = 0;
    int m_nFooterHeight = 0;
    std::unique_ptr<wxHtmlWinParser> m_pParser;
    std::vector<CBlock> m_Blocks;
    std::vector<std::vector<CPiece>> m_Pages;
};

// The pages for the printer and the preview, in the printer's pixels.
class CReportPrintout : public wxPrintout
{
public:
    // The printout keeps its own copy of the pages' source: a preview outlives the command that made it.
    explicit CReportPrintout(const CReportPrinter& printer)
        : wxPrintout(wxString::FromUTF8(printer.m_Title)),
          m_Segments(printer.m_Segments),
          m_Title(printer.m_Title),
          m_Setup(printer.m_Setup)
    {
    }

    void OnPreparePrinting() override
    {
        wxDC* dc = GetDC();
        if (dc == nullptr)
            return;
        MapToPrinterPixels(*dc);
        int ppiPrinterX = 0, ppiPrinterY = 0, ppiScreenX = 0, ppiScreenY = 0;
        GetPPIPrinter(&ppiPrinterX, &ppiPrinterY);
        GetPPIScreen(&ppiScreenX, &ppiScreenY);
        int pageWidth = 0, pageHeight = 0, widthMm = 0, heightMm = 0;
        GetPageSizePixels(&pageWidth, &pageHeight);
        GetPageSizeMM(&widthMm, &heightMm);
        const CDeviceScale scale{widthMm > 0 ? static_cast<double>(pageWidth) / widthMm : 1.0,
                                 ppiPrinterY / kHtmlPixelsPerInch,
                                 ppiScreenY > 0 ? static_cast<double>(ppiPrinterY) / ppiScreenY : 1.0};
        m_pPages = std::make_unique<CReportPages>(m_Segments, m_Title, m_Setup, *dc, scale);
    }

    bool HasPage(int page) override { return m_pPages && page >= 1 && page <= m_pPages->PageCount(); }

    void GetPageInfo(int* minPage, int* maxPage, int* fromPage, int* toPage) override
    {
        const int pages = m_pPages ? m_pPages->PageCount() : 0;
        *minPage = *fromPage = pages > 0 ? 1 : 0;
        *maxPage = *toPage = pages;
    }

    bool OnPrintPage(int page) override
    {
        wxDC* dc = GetDC();
        if (dc == nullptr || !dc->IsOk() || !m_pPages)
            return false;
        MapToPrinterPixels(*dc);
        m_pPages->DrawPage(page, [dc](const std::function<void(wxDC&)>& draw) { draw(*dc); });
        return true;
    }

private:
    // The preview draws on a bitmap smaller than the printer's page: the pages stay in printer pixels.
    void MapToPrinterPixels(wxDC& dc)
    {
        int pageWidth = 0, pageHeight = 0, dcWidth = 0, dcHeight = 0;
        GetPageSizePixels(&pageWidth, &pageHeight);
        dc.GetSize(&dcWidth, &dcHeight);
        if (pageWidth > 0 && pageHeight > 0)
            dc.SetUserScale(static_cast<double>(dcWidth) / pageWidth, static_cast<double>(dcHeight) / pageHeight);
    }

    std::vector<std::string> m_Segments;
    std::string m_Title;
    wxPageSetupDialogData m_Setup;
    std::unique_ptr<CReportPages> m_pPages;
};

CReportPrinter::CReportPrinter(const Tarko::CQvtDocument& document, std::string title,
                               const wxPageSetupDialogData& setup)
    : m_Segments(SegmentsOf(document, title)), m_Title(std::move(title)), m_Setup(setup)
{
}

CReportPrinter::~CReportPrinter() = default;

wxPageSetupDialogData CReportPrinter::DefaultPageSetup()
{
    wxPageSetupDialogData setup;
    setup.SetPaperId(wxPAPER_A4);
    setup.SetPaperSize(wxSize(210, 297));
    setup.GetPrintData().SetOrientation(wxPORTRAIT);
    setup.SetMarginTopLeft(wxPoint(kDefaultMargin, kDefaultMargin));
    setup.SetMarginBottomRight(wxPoint(kDefaultMargin, kDefaultMargin));
    return setup;
}

void CReportPrinter::ApplyDefaults(wxPageSetupDialogData& setup)
{
    if (setup.GetPaperId() == wxPAPER_NONE)
        setup = DefaultPageSetup();
}

wxPrintout* CReportPrinter::MakePrintout() const { return new CReportPrintout(*this); }

bool CReportPrinter::Print(wxWindow* parent) const
{
    wxPrintDialogData data(m_Setup.GetPrintData());
    wxPrinter printer(&data);
    const std::unique_ptr<wxPrintout> printout(MakePrintout());
    return printer.Print(parent, printout.get(), true);
}

wxPrintPreview* CReportPrinter::Preview(wxWindow* parent) const
{
    wxPrintDialogData data(m_Setup.GetPrintData());
    auto* preview = new wxPrintPreview(MakePrintout(), MakePrintout(), &data);
    if (!preview->IsOk()) {
        delete preview;
        return nullptr;
    }
    auto* frame = new wxPreviewFrame(preview, parent, "Print Preview - " + wxString::FromUTF8(m_Title),
                                     wxDefaultPosition, wxSize(800, 700));
    frame->Initialize();
    frame->Show();
    return preview;
}

bool CReportPrinter::WritePdf(const std::filesystem::path& path, std::string& error) const
{
    const auto fail = [&](const std::string& cause) {
        error = "Cannot write the PDF file \"" + path.string() + "\": " + cause;
        return false;
    };
    const std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    std::string name(".");
    name.append(path.filename().string()).append(".XXXXXX");
    std::string pattern = (folder / name).string();
    const int descriptor = ::mkstemp(pattern.data());
    if (descriptor < 0)
        return fail(std::system_category().message(errno));
    // The new file gets the permissions any new file of the user gets, not the private ones of a
    // temporary file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(descriptor, 0666 & ~mask);
    ::close(descriptor);
    const std::filesystem::path temporary = pattern;

    const wxSize paper = PaperMillimetres(m_Setup);
    const double pointsPerMillimetre = kPointsPerInch / kMillimetresPerInch;
    cairo_surface_t* surface =
        cairo_pdf_surface_create(pattern.c_str(), paper.x * pointsPerMillimetre, paper.y * pointsPerMillimetre);
    cairo_t* context = cairo_create(surface);
    cairo_status_t status = cairo_status(context);
    if (status == CAIRO_STATUS_SUCCESS) {
        const auto withDevice = [context](const std::function<void(wxDC&)>& draw) {
            wxGCDC dc(wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(context));
            draw(dc);
        };
        // Text measured on the same surface as it is drawn on.
        std::unique_ptr<CReportPages> pages;
        const CDeviceScale scale{pointsPerMillimetre, kPointsPerInch / kHtmlPixelsPerInch,
                                 kPointsPerInch / kHtmlPixelsPerInch};
        withDevice([&](wxDC& dc) { pages = std::make_unique<CReportPages>(m_Segments, m_Title, m_Setup, dc, scale); });
        m_nPages = pages->PageCount();
        for (int page = 1; page <= pages->PageCount(); ++page) {
            pages->DrawPage(page, withDevice);
            cairo_show_page(context);
        }
        status = cairo_status(context);
    }
    cairo_destroy(context);
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS)
        status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);

    std::error_code ignored;
    if (status != CAIRO_STATUS_SUCCESS) {
        std::filesystem::remove(temporary, ignored);
        return fail(cairo_status_to_string(status));
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int cause = errno;
        std::filesystem::remove(temporary, ignored);
        return fail(std::system_category().message(cause));
    }
    return true;
}
