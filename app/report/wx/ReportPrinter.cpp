// The report's pages: blocks of HTML laid out between the margins, wide tables shrunk to fit, turned or split by columns, header rows repeated, a footer per page; printed, previewed or written as PDF.
#include "app/report/wx/ReportPrinter.h"

#include "app/ui/PageSetup.h"
#include "app/ui/core/Painter.h"

#include "framework/QvtInline.h"
#include "framework/QvtRender.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <wx/affinematrix2d.h>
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
#include <array>
#include <cmath>
#include <optional>
#include <cerrno>
#include <cstring>
#include <functional>
#include <system_error>
#include <utility>

namespace {

// The report's text size on paper.
constexpr int kFontPoints = 9;
// No text is printed smaller than this: a table is shrunk at most this far.
constexpr double kMinFontPoints = 7.0;
// Aimed above a whole font unit, so that rounding of the scaled size never falls below it.
constexpr double kFontUnitMargin = 0.01;
// HTML pixels (borders, padding) are those of a screen of this density, as browsers print them.
constexpr double kHtmlPixelsPerInch = 96.0;
constexpr double kMillimetresPerInch = 25.4;
constexpr double kPdfUnitsPerPoint = 10.0;
constexpr double kFooterGap = 3.0; // mm between the text and the footer
// The space above a block that does not start a page, as the report on screen leaves above a heading.
constexpr double kBlockGap = 4.0; // mm
// A wide block is laid out again at a smaller scale until it fits; each try aims a little below
// the width it needs, as text measures do not scale exactly.
constexpr int kShrinkTries = 8;
constexpr double kShrinkAim = 0.97;
// A table's first page holds at least this many of its body rows, so that a heading never ends a
// page with its table on the next.
constexpr int kRowsKeptWithHeading = 2;
// The columns every part of a table split by columns repeats (level and pile length).
constexpr int kRepeatedColumns = 2;

// The sizes of the seven HTML font sizes on paper: none below the report's text size (sub- and
// superscripts and the footer's smaller text are as large as the text), headings larger.
const std::array<int, 7>& FontSizes()
{
    static const std::array<int, 7> sizes{kFontPoints,     kFontPoints,     kFontPoints,    kFontPoints + 2,
                                          kFontPoints + 4, kFontPoints + 6, kFontPoints + 9};
    return sizes;
}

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

std::string PageHtml(const Tarko::CQvtDocument& document, const std::string& title)
{
    return UnwrappedHeaders(Tarko::RenderHtml(document, title));
}

// Headings and paragraphs with the table after them: the units laid out, and shrunk, on their own.
std::vector<Tarko::CQvtDocument> SegmentsOf(const Tarko::CQvtDocument& document)
{
    std::vector<Tarko::CQvtDocument> segments;
    Tarko::CQvtDocument segment;
    const auto flush = [&] {
        if (!segment.m_Blocks.empty())
            segments.push_back(std::move(segment));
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

// The segment's table: its last block, when that is one.
const Tarko::CQvtTable* TableOf(const Tarko::CQvtDocument& segment)
{
    return segment.m_Blocks.empty() ? nullptr : std::get_if<Tarko::CQvtTable>(&segment.m_Blocks.back());
}

std::size_t HeaderRowCount(const Tarko::CQvtTable& table)
{
    return static_cast<std::size_t>(std::find_if(table.m_Rows.begin(), table.m_Rows.end(),
                                                 [](const Tarko::CQvtRow& row) { return !row.IsHeader(); }) -
                                    table.m_Rows.begin());
}

// The table with the first kRepeatedColumns columns and the columns [first, last): a cell keeps
// the part of its span that falls in them, and goes when none does.
Tarko::CQvtTable ColumnsOf(const Tarko::CQvtTable& table, int first, int last)
{
    const auto kept = [&](int column) { return column < kRepeatedColumns || (column >= first && column < last); };
    Tarko::CQvtTable part;
    part.m_Caption = table.m_Caption;
    for (int column = 0; column < table.ColumnCount(); ++column) {
        if (!kept(column))
            continue;
        ++part.m_iColumns;
        const std::size_t index = static_cast<std::size_t>(column);
        part.m_Widths.push_back(index < table.m_Widths.size() ? table.m_Widths[index] : 0);
    }
    if (table.m_Widths.empty())
        part.m_Widths.clear();
    for (const Tarko::CQvtRow& row : table.m_Rows) {
        Tarko::CQvtRow cut;
        cut.m_bStriped = row.m_bStriped;
        int column = 0;
        for (const Tarko::CQvtCell& cell : row.m_Cells) {
            int span = 0;
            for (int c = column; c < column + cell.m_iColumnSpan; ++c)
                span += kept(c) ? 1 : 0;
            if (span > 0) {
                cut.m_Cells.push_back(cell);
                cut.m_Cells.back().m_iColumnSpan = span;
            }
            column += cell.m_iColumnSpan;
        }
        part.m_Rows.push_back(std::move(cut));
    }
    return part;
}

// The segment with its table replaced.
Tarko::CQvtDocument WithTable(const Tarko::CQvtDocument& segment, Tarko::CQvtTable table, bool keepText)
{
    Tarko::CQvtDocument document;
    if (keepText)
        document.m_Blocks.assign(segment.m_Blocks.begin(), segment.m_Blocks.end() - 1);
    document.m_Blocks.emplace_back(std::move(table));
    return document;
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

// The pages on one device: the blocks parsed with its text measures, shrunk where too wide (never
// below the smallest text), a table too wide for the page on turned pages of its own and, when
// still too wide, split by columns; broken into pieces page by page, a table's header rows
// repeated on each page it continues on.
class CReportPages
{
public:
    CReportPages(const std::vector<Tarko::CQvtDocument>& segments, const std::string& title,
                 const wxPageSetupDialogData& setup, wxDC& dc, const CDeviceScale& scale)
        : m_Title(title), m_Scale(scale)
    {
        // The device's fonts come in whole units: the smallest scale whose text, so rounded down,
        // is still the smallest size on paper.
        const double smallest = std::ceil(kMinFontPoints * scale.m_FontScale) + kFontUnitMargin;
        m_MinShrink = std::min(1.0, smallest / (kFontPoints * scale.m_FontScale));
        const wxSize paper = PaperMillimetres(setup);
        const wxPoint topLeft = setup.GetMarginTopLeft();
        const wxPoint bottomRight = setup.GetMarginBottomRight();
        const double units = scale.m_UnitsPerMillimetre;
        m_pParser = MakeParser(dc, 1.0);
        const std::unique_ptr<wxHtmlContainerCell> footer = Parse(*m_pParser, FooterHtml(title, 999, 999), 1000);
        m_nFooterHeight = footer->GetHeight();
        m_nGap = static_cast<int>(kBlockGap * units);
        for (const bool turned : {false, true}) {
            // A turned page keeps the margins of the paper's edges it is drawn against.
            const wxSize sheet = turned ? wxSize(paper.y, paper.x) : paper;
            CGeometry& geometry = m_Geometry[turned ? 1 : 0];
            geometry.m_nLeft = static_cast<int>(topLeft.x * units);
            geometry.m_nTop = static_cast<int>(topLeft.y * units);
            geometry.m_nWidth = std::max(1, static_cast<int>((sheet.x - topLeft.x - bottomRight.x) * units));
            const int bottom = static_cast<int>((sheet.y - bottomRight.y) * units);
            geometry.m_nFooterTop = bottom - m_nFooterHeight;
            geometry.m_nBodyHeight =
                std::max(1, geometry.m_nFooterTop - static_cast<int>(kFooterGap * units) - geometry.m_nTop);
            geometry.m_nSheetWidth = static_cast<int>(sheet.x * units);
            geometry.m_nSheetHeight = static_cast<int>(sheet.y * units);
        }

        for (const Tarko::CQvtDocument& segment : segments)
            AddSegment(segment, dc);
        Paginate();
    }

    int PageCount() const { return static_cast<int>(m_Pages.size()); }

    // Whether the page (1 to PageCount()) is a turned one.
    bool IsTurned(int page) const
    {
        return page >= 1 && page <= PageCount() && m_Pages[static_cast<std::size_t>(page - 1)].m_bTurned;
    }

    // The size of the page in device units, turned or not.
    wxSize SheetSize(bool turned) const
    {
        const CGeometry& geometry = m_Geometry[turned ? 1 : 0];
        return {geometry.m_nSheetWidth, geometry.m_nSheetHeight};
    }

    // Page 1 to PageCount(), drawn in the page's own orientation (the device is turned by the caller).
    void DrawPage(int page, const DeviceUser& withDevice) const
    {
        if (page < 1 || page > PageCount())
            return;
        const CPage& sheet = m_Pages[static_cast<std::size_t>(page - 1)];
        const CGeometry& geometry = m_Geometry[sheet.m_bTurned ? 1 : 0];
        withDevice([&](wxDC& dc) {
            wxHtmlDCRenderer footer;
            footer.SetDC(&dc, m_Scale.m_PixelScale, m_Scale.m_FontScale);
            footer.SetSize(geometry.m_nWidth, m_nFooterHeight + 1);
            footer.SetStandardFonts(kFontPoints);
            footer.SetFonts(wxString(), wxString(), FontSizes().data());
            footer.SetHtmlText(FooterHtml(m_Title, page, PageCount()));
            footer.Render(geometry.m_nLeft, geometry.m_nFooterTop);
        });
        for (const CPiece& piece : sheet.m_Pieces) {
            const CBlock& block = m_Blocks[piece.m_Block];
            withDevice([&](wxDC& dc) {
                dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
                wxHtmlDCRenderer renderer;
                renderer.SetDC(&dc, m_Scale.m_PixelScale * block.m_Shrink, m_Scale.m_FontScale * block.m_Shrink);
                renderer.SetSize(geometry.m_nWidth, geometry.m_nBodyHeight);
                renderer.SetHtmlCell(*block.m_pCell);
                renderer.Render(geometry.m_nLeft, geometry.m_nTop + piece.m_Y, piece.m_From, piece.m_To);
            });
        }
    }

private:
    struct CGeometry
    {
        int m_nLeft = 0;
        int m_nTop = 0;
        int m_nWidth = 1;
        int m_nBodyHeight = 1;
        int m_nFooterTop = 0;
        int m_nSheetWidth = 1;
        int m_nSheetHeight = 1;
    };
    struct CBlock
    {
        std::unique_ptr<wxHtmlWinParser> m_pOwnParser; // a shrunk block's fonts come from its own parser
        std::unique_ptr<wxHtmlContainerCell> m_pCell;
        double m_Shrink = 1.0;
        bool m_bTurned = false; // on turned pages of its own
        // The table's header rows, [m_nHeaderTop, m_nBodyTop) of the cell; empty without a table
        // or without header or body rows.
        int m_nHeaderTop = 0;
        int m_nBodyTop = 0;
        // Where the block may first break: below the first body rows.
        int m_nKeepUntil = 0;
    };
    struct CPiece
    {
        std::size_t m_Block;
        int m_From;
        int m_To;
        int m_Y; // below the top margin
    };
    struct CPage
    {
        bool m_bTurned = false;
        std::vector<CPiece> m_Pieces;
    };

    std::unique_ptr<wxHtmlWinParser> MakeParser(wxDC& dc, double shrink) const
    {
        auto parser = std::make_unique<wxHtmlWinParser>();
        parser->SetDC(&dc, m_Scale.m_PixelScale * shrink, m_Scale.m_FontScale * shrink);
        parser->SetStandardFonts(kFontPoints);
        parser->SetFonts(wxString(), wxString(), FontSizes().data());
        return parser;
    }

    static std::unique_ptr<wxHtmlContainerCell> Parse(wxHtmlWinParser& parser, const std::string& html, int width)
    {
        std::unique_ptr<wxHtmlContainerCell> cell(
            static_cast<wxHtmlContainerCell*>(parser.Parse(wxString::FromUTF8(html))));
        cell->SetIndent(0, wxHTML_INDENT_ALL, wxHTML_UNITS_PIXELS);
        cell->Layout(width);
        return cell;
    }

    // The block laid out in the width, shrunk as far as it needs and may; none when even the
    // smallest text does not fit.
    std::optional<CBlock> LayOut(const Tarko::CQvtDocument& document, wxDC& dc, bool turned) const
    {
        const int width = m_Geometry[turned ? 1 : 0].m_nWidth;
        const std::string html = PageHtml(document, m_Title);
        CBlock block;
        block.m_bTurned = turned;
        block.m_pCell = Parse(*m_pParser, html, width);
        for (int attempt = 0; attempt < kShrinkTries && block.m_pCell->GetWidth() > width; ++attempt) {
            if (block.m_Shrink <= m_MinShrink)
                return std::nullopt;
            block.m_Shrink = std::max(m_MinShrink, block.m_Shrink * kShrinkAim * width / block.m_pCell->GetWidth());
            block.m_pCell.reset();
            block.m_pOwnParser = MakeParser(dc, block.m_Shrink);
            block.m_pCell = Parse(*block.m_pOwnParser, html, width);
        }
        if (block.m_pCell->GetWidth() > width)
            return std::nullopt;
        if (const Tarko::CQvtTable* table = TableOf(document))
            MeasureTable(block, *table, width);
        return block;
    }

    // The table is the block's last: its header rows and first body rows measured from a table of
    // the header rows alone and one with the first body rows (header cells keep to one line, so
    // their rows are as high in either).
    void MeasureTable(CBlock& block, const Tarko::CQvtTable& table, int width) const
    {
        wxHtmlWinParser& parser = block.m_pOwnParser ? *block.m_pOwnParser : *m_pParser;
        // The height of a table of rows [first, last) alone, with its borders and the space after it.
        const auto heightOf = [&](std::size_t first, std::size_t last) {
            Tarko::CQvtTable part = table;
            part.m_Rows.assign(table.m_Rows.begin() + static_cast<std::ptrdiff_t>(first),
                               table.m_Rows.begin() + static_cast<std::ptrdiff_t>(last));
            Tarko::CQvtDocument document;
            document.m_Blocks.emplace_back(std::move(part));
            return Parse(parser, PageHtml(document, m_Title), width)->GetHeight();
        };
        const int height = block.m_pCell->GetHeight();
        const std::size_t rows = table.m_Rows.size();
        const std::size_t headers = HeaderRowCount(table);
        const int whole = heightOf(0, rows);
        const int tableTop = height - whole;
        block.m_nKeepUntil = height;
        if (headers == 0 || headers == rows || tableTop < 0)
            return;
        // The header rows are what the whole table has more than its body rows alone: the borders
        // and the space after the table count once in each.
        block.m_nHeaderTop = tableTop;
        block.m_nBodyTop = tableTop + whole - heightOf(headers, rows);
        const std::size_t kept = std::min(rows, headers + kRowsKeptWithHeading);
        block.m_nKeepUntil = std::min(height, tableTop + heightOf(0, kept));
    }

    // A segment as one block; too wide for the page even with the smallest text, on turned pages;
    // too wide for those, split by columns, each part repeating the first columns.
    void AddSegment(const Tarko::CQvtDocument& segment, wxDC& dc)
    {
        if (std::optional<CBlock> block = LayOut(segment, dc, false)) {
            m_Blocks.push_back(std::move(*block));
            return;
        }
        // What comes before the table's first heading stays on the upright pages.
        const auto heading = std::find_if(segment.m_Blocks.begin(), segment.m_Blocks.end(), [](const auto& block) {
            return std::holds_alternative<Tarko::CQvtHeading>(block);
        });
        if (heading != segment.m_Blocks.begin() && heading != segment.m_Blocks.end()) {
            Tarko::CQvtDocument lead, rest;
            lead.m_Blocks.assign(segment.m_Blocks.begin(), heading);
            rest.m_Blocks.assign(heading, segment.m_Blocks.end());
            AddSegment(lead, dc);
            AddSegment(rest, dc);
            return;
        }
        if (std::optional<CBlock> block = LayOut(segment, dc, true)) {
            m_Blocks.push_back(std::move(*block));
            return;
        }
        const Tarko::CQvtTable* table = TableOf(segment);
        const int columns = table ? table->ColumnCount() : 0;
        if (columns <= kRepeatedColumns + 1) {
            // Nothing to split: the block at its smallest, as wide as it is.
            m_Blocks.push_back(Smallest(segment, dc));
            return;
        }
        for (int first = kRepeatedColumns; first < columns;) {
            std::optional<CBlock> part;
            int last = first + 1;
            // The most columns that fit beside the repeated ones; at least one.
            for (int next = first + 1; next <= columns; ++next) {
                std::optional<CBlock> wider =
                    LayOut(WithTable(segment, ColumnsOf(*table, first, next), first == kRepeatedColumns), dc, true);
                if (!wider)
                    break;
                part = std::move(wider);
                last = next;
            }
            if (!part)
                part = Smallest(WithTable(segment, ColumnsOf(*table, first, last), first == kRepeatedColumns), dc);
            part->m_bTurned = true;
            m_Blocks.push_back(std::move(*part));
            first = last;
        }
    }

    // The block at the smallest text, whatever its width.
    CBlock Smallest(const Tarko::CQvtDocument& document, wxDC& dc) const
    {
        const int width = m_Geometry[1].m_nWidth;
        CBlock block;
        block.m_bTurned = true;
        block.m_Shrink = m_MinShrink;
        block.m_pOwnParser = MakeParser(dc, block.m_Shrink);
        block.m_pCell = Parse(*block.m_pOwnParser, PageHtml(document, m_Title), width);
        if (const Tarko::CQvtTable* table = TableOf(document))
            MeasureTable(block, *table, width);
        return block;
    }

    void Paginate()
    {
        CPage page;
        int y = 0;
        const auto nextPage = [&](bool turned) {
            if (!page.m_Pieces.empty())
                m_Pages.push_back(std::move(page));
            page = CPage{};
            page.m_bTurned = turned;
            y = 0;
        };
        for (std::size_t index = 0; index < m_Blocks.size(); ++index) {
            const CBlock& block = m_Blocks[index];
            // A turned block starts pages of its own, and the block after it a new page.
            if (block.m_bTurned != page.m_bTurned || block.m_bTurned)
                nextPage(block.m_bTurned);
            const int bodyHeight = m_Geometry[block.m_bTurned ? 1 : 0].m_nBodyHeight;
            const int height = block.m_pCell->GetHeight();
            const int headerHeight = block.m_nBodyTop - block.m_nHeaderTop;
            if (y > 0)
                y += m_nGap;
            int from = 0;
            while (from < height) {
                // A page that a table continues on starts with the table's header rows.
                const bool freshPage = page.m_Pieces.empty();
                if (freshPage && from > block.m_nBodyTop && headerHeight > 0 && headerHeight < bodyHeight / 2) {
                    page.m_Pieces.push_back({index, block.m_nHeaderTop, block.m_nBodyTop, 0});
                    y = headerHeight;
                }
                const int room = bodyHeight - y;
                if (height - from <= room) {
                    page.m_Pieces.push_back({index, from, height, y});
                    y += height - from;
                    break;
                }
                // The break moves up to the last line or table row that fits whole.
                int to = from + room;
                block.m_pCell->AdjustPagebreak(&to, bodyHeight);
                // A block's start keeps its heading with the first rows of its table.
                const bool tooEarly = from == 0 && to < block.m_nKeepUntil;
                if (to <= from || (tooEarly && !freshPage)) {
                    if (!freshPage) {
                        nextPage(block.m_bTurned);
                        continue;
                    }
                    if (to <= from)
                        to = from + room; // a row taller than a whole page is cut where the page ends
                }
                page.m_Pieces.push_back({index, from, to, y});
                nextPage(block.m_bTurned);
                from = to;
            }
        }
        if (!page.m_Pieces.empty() || m_Pages.empty())
            m_Pages.push_back(std::move(page));
    }

    std::string m_Title;
    CDeviceScale m_Scale;
    std::array<CGeometry, 2> m_Geometry; // upright and turned
    int m_nFooterHeight = 0;
    int m_nGap = 0;
    double m_MinShrink = 1.0;
    std::unique_ptr<wxHtmlWinParser> m_pParser;
    std::vector<CBlock> m_Blocks;
    std::vector<CPage> m_Pages;
};

// The device scale of the reference surface: units of a tenth of a point, in which the toolkit's
// whole-unit font sizes print 9 pt text at 9 pt and 7 pt at 7.
CDeviceScale ReferenceScale()
{
    const double units = kPdfUnitsPerPoint;
    return {units * kPointsPerInch / kMillimetresPerInch, units * kPointsPerInch / kHtmlPixelsPerInch,
            units * kPointsPerInch / kHtmlPixelsPerInch};
}

// The pages laid out once, on a PDF surface that writes nowhere: the text measures of the PDF file
// whatever device the pages then go to, so that the preview, the printer and the file show the
// same pages, page for page, each in the same orientation.
class CReportPrinter::CLayout
{
public:
    CLayout(const std::vector<Tarko::CQvtDocument>& segments, const std::string& title,
            const wxPageSetupDialogData& setup)
    {
        const wxSize paper = PaperMillimetres(setup);
        const double pointsPerMillimetre = kPointsPerInch / kMillimetresPerInch;
        m_pSurface = cairo_pdf_surface_create(nullptr, paper.x * pointsPerMillimetre, paper.y * pointsPerMillimetre);
        m_pContext = cairo_create(m_pSurface);
        cairo_scale(m_pContext, 1.0 / kPdfUnitsPerPoint, 1.0 / kPdfUnitsPerPoint);
        m_pDevice = std::make_unique<wxGCDC>(
            wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(m_pContext));
        m_pPages = std::make_unique<CReportPages>(segments, title, setup, *m_pDevice, ReferenceScale());
    }
    ~CLayout()
    {
        m_pPages.reset();
        m_pDevice.reset();
        cairo_destroy(m_pContext);
        cairo_surface_destroy(m_pSurface);
    }
    CLayout(const CLayout&) = delete;
    CLayout& operator=(const CLayout&) = delete;

    const CReportPages& Pages() const { return *m_pPages; }

private:
    cairo_surface_t* m_pSurface = nullptr;
    cairo_t* m_pContext = nullptr;
    std::unique_ptr<wxGCDC> m_pDevice;
    std::unique_ptr<CReportPages> m_pPages;
};

namespace {

// The cairo context a device draws with: the printer's own, or that of a device drawn through a
// graphics context (the preview's bitmap); null for any other.
cairo_t* CairoContextOf(wxDC& dc)
{
    if (void* context = dc.GetImpl()->GetCairoContext())
        return static_cast<cairo_t*>(context);
    if (wxGraphicsContext* graphics = dc.GetGraphicsContext())
        return static_cast<cairo_t*>(graphics->GetNativeContext());
    return nullptr;
}

} // namespace

// The laid-out pages for the printer and the preview: each page drawn at the scale of the device's
// sheet, a landscape page turned on it.
class CReportPrintout : public wxPrintout
{
public:
    // The printout keeps the layout: a preview outlives the command that made it.
    CReportPrintout(const std::string& title, std::shared_ptr<const CReportPrinter::CLayout> layout)
        : wxPrintout(wxString::FromUTF8(title)), m_pLayout(std::move(layout))
    {
    }

    bool HasPage(int page) override { return page >= 1 && page <= Pages().PageCount(); }

    void GetPageInfo(int* minPage, int* maxPage, int* fromPage, int* toPage) override
    {
        const int pages = Pages().PageCount();
        *minPage = *fromPage = pages > 0 ? 1 : 0;
        *maxPage = *toPage = pages;
    }

    bool OnPrintPage(int page) override
    {
        wxDC* dc = GetDC();
        cairo_t* context = dc && dc->IsOk() ? CairoContextOf(*dc) : nullptr;
        if (context == nullptr || !HasPage(page))
            return false;
        // The sheet's size in the device's own units, the page's in the layout's.
        int width = 0, height = 0;
        dc->GetSize(&width, &height);
        const wxSize sheet = Pages().SheetSize(false);
        wxAffineMatrix2D place;
        place.Scale(static_cast<double>(width) / sheet.x, static_cast<double>(height) / sheet.y);
        if (Pages().IsTurned(page)) {
            // A landscape page on the upright sheet: its top runs up the sheet's left edge.
            place.Translate(0, sheet.y);
            place.Rotate(-M_PI / 2);
        }
        Pages().DrawPage(page, [&](const std::function<void(wxDC&)>& draw) {
            wxGCDC device(wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(context));
            device.SetTransformMatrix(place);
            draw(device);
        });
        return true;
    }

private:
    const CReportPages& Pages() const { return m_pLayout->Pages(); }

    std::shared_ptr<const CReportPrinter::CLayout> m_pLayout;
};

CReportPrinter::CReportPrinter(const Tarko::CQvtDocument& document, std::string title,
                               const wxPageSetupDialogData& setup)
    : m_Segments(SegmentsOf(document)), m_Title(std::move(title)), m_Setup(setup)
{
}

CReportPrinter::~CReportPrinter() = default;

wxPageSetupDialogData CReportPrinter::DefaultPageSetup() { return Davo::DefaultPageSetup(); }

void CReportPrinter::ApplyDefaults(wxPageSetupDialogData& setup) { Davo::ApplyDefaultPageSetup(setup); }

const std::shared_ptr<const CReportPrinter::CLayout>& CReportPrinter::Layout() const
{
    if (!m_pLayout)
        m_pLayout = std::make_shared<const CLayout>(m_Segments, m_Title, m_Setup);
    return m_pLayout;
}

std::vector<bool> CReportPrinter::LandscapePages() const
{
    const CReportPages& pages = Layout()->Pages();
    std::vector<bool> landscape;
    for (int page = 1; page <= pages.PageCount(); ++page)
        landscape.push_back(pages.IsTurned(page));
    return landscape;
}

wxPrintout* CReportPrinter::MakePrintout() const { return new CReportPrintout(m_Title, Layout()); }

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

bool CReportPrinter::WritePdf(const std::filesystem::path& path, std::string& error,
                              const PdfDeviceMaker& makeDevice) const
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
        int current = 0;
        bool turned = false;
        cairo_scale(context, 1.0 / kPdfUnitsPerPoint, 1.0 / kPdfUnitsPerPoint);
        const DeviceUser withDevice = [&](const std::function<void(wxDC&)>& draw) {
            wxGraphicsContext* graphics =
                wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(context);
            if (makeDevice) {
                const std::unique_ptr<wxDC> dc = makeDevice(graphics, current, turned);
                draw(*dc);
            } else {
                wxGCDC dc(graphics);
                draw(dc);
            }
        };
        // The pages as the preview and the printer show them, laid out in the file's own units.
        const CReportPages* pages = &Layout()->Pages();
        m_nPages = pages->PageCount();
        for (int page = 1; page <= pages->PageCount(); ++page) {
            current = page;
            turned = pages->IsTurned(page);
            // A turned page is a landscape page of the file, set before anything is drawn on it.
            cairo_pdf_surface_set_size(surface, (turned ? paper.y : paper.x) * pointsPerMillimetre,
                                       (turned ? paper.x : paper.y) * pointsPerMillimetre);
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
