// The report as an HTML page.
#include "framework/QvtBlockWriter.h"
#include "framework/QvtInline.h"
#include "framework/QvtRender.h"

#include <algorithm>

namespace Tarko {

namespace {

using Private::InlineHtml;

// The alternate back colour of striped rows.
constexpr std::string_view kStripeColour = "#e6eef7";

// The encoding in its http-equiv form, which browsers and the program's own HTML window both read
// (that window ignores the short <meta charset> and would take the file for Latin-1).
constexpr std::string_view kHead =
    "<!DOCTYPE html>\n<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n<title>";
constexpr std::string_view kStyle = "</title>\n<style>\n"
                                    "body { font-family: sans-serif; }\n"
                                    "table { border-collapse: collapse; margin: 0.25em 0; }\n"
                                    "th, td { padding: 1px 8px; vertical-align: top; }\n"
                                    "th { font-weight: bold; }\n"
                                    ".style8, .style9 { color: #1f3f7f; }\n"
                                    "</style>\n</head>\n<body>\n";
constexpr std::string_view kTail = "</body>\n</html>\n";

std::string_view AlignText(CQvtCell::ALIGN align)
{
    switch (align) {
    case CQvtCell::ALIGN_RIGHT: return "right";
    case CQvtCell::ALIGN_CENTRE: return "center";
    case CQvtCell::ALIGN_LEFT: break;
    }
    return "left";
}

// A run of spaces in a line ("Base pressure = 4 kPa   Base displacement = 4 mm") keeps its
// width: every space after the first of a run is a non-breaking one. (The escaped text holds no
// space inside a tag or an entity.)
std::string KeptSpaces(const std::string& html)
{
    std::string kept;
    for (std::size_t at = 0; at < html.size(); ++at)
        kept += html[at] == ' ' && at > 0 && html[at - 1] == ' ' ? std::string("&nbsp;") : std::string(1, html[at]);
    return kept;
}

class CHtmlWriter : public Private::CBlockWriter
{
public:
    CHtmlWriter(std::string& out, std::string_view title) : m_Out(out)
    {
        m_Out += kHead;
        m_Out += InlineHtml(title, false);
        m_Out += kStyle;
    }

    void Add(const CQvtBlock& block) override { std::visit(*this, block); }
    void Finish() override { m_Out += kTail; }

    void operator()(const CQvtHeading& heading)
    {
        const std::string level = std::to_string(std::clamp(heading.m_iLevel, 1, 6));
        m_Out.append("<h").append(level);
        if (heading.m_iStyle != 0 && heading.m_iStyle != 1)
            m_Out.append(" class=\"style").append(std::to_string(heading.m_iStyle)).append("\"");
        m_Out.append(">").append(InlineHtml(heading.m_Text, true)).append("</h").append(level).append(">\n");
    }

    void operator()(const CQvtParagraph& paragraph)
    {
        const bool emphasised = paragraph.m_iStyle == 1;
        m_Out.append(emphasised ? "<p><b>" : "<p>").append(KeptSpaces(InlineHtml(paragraph.m_Text, true)));
        m_Out.append(emphasised ? "</b></p>\n" : "</p>\n");
    }

    void operator()(const CQvtBlankLine&) { m_Out += "<br>\n"; }

    void operator()(const CQvtTable& table)
    {
        const int columns = table.ColumnCount();
        // Borders, padding, alignment and stripes as attributes: the program's own HTML window
        // reads those and ignores style sheets, and browsers read both.
        m_Out += "<table border=\"1\" cellpadding=\"3\" cellspacing=\"0\">\n";
        if (!table.m_Caption.empty())
            m_Out.append("<caption>").append(InlineHtml(table.m_Caption, true)).append("</caption>\n");
        if (!table.m_Widths.empty()) {
            m_Out += "<colgroup>";
            for (int column = 0; column < columns; ++column) {
                const std::size_t index = static_cast<std::size_t>(column);
                const int width = index < table.m_Widths.size() ? table.m_Widths[index] : 0;
                if (width > 0)
                    m_Out.append("<col style=\"width:").append(std::to_string(width)).append("ch\">");
                else
                    m_Out.append("<col>");
            }
            m_Out += "</colgroup>\n";
        }
        for (const CQvtRow& row : table.m_Rows)
            Row(row, columns);
        m_Out += "</table>\n";
    }

private:
    void Row(const CQvtRow& row, int columns)
    {
        if (row.m_bStriped)
            m_Out.append("<tr bgcolor=\"").append(kStripeColour).append("\">");
        else
            m_Out.append("<tr>");
        for (const CQvtCell& cell : row.m_Cells) {
            const std::string_view tag = cell.m_bHeader ? "th" : "td";
            m_Out.append("<").append(tag).append(" align=\"").append(AlignText(cell.Align())).append("\"");
            if (cell.m_iColumnSpan > 1)
                m_Out.append(" colspan=\"").append(std::to_string(cell.m_iColumnSpan)).append("\"");
            m_Out.append(">")
                .append(InlineHtml(cell.m_Text, cell.m_bInlineMarkup))
                .append("</")
                .append(tag)
                .append(">");
        }
        for (int missing = row.Span(); missing < columns; ++missing)
            m_Out += "<td></td>";
        m_Out += "</tr>\n";
    }

    std::string& m_Out;
};

} // namespace

std::unique_ptr<Private::CBlockWriter> Private::MakeHtmlWriter(std::string& out, std::string_view title)
{
    return std::make_unique<CHtmlWriter>(out, title);
}

std::string RenderHtml(const CQvtDocument& document, std::string_view title)
{
    return CQvtRenderer::RenderWhole(QvtExportForm::HTML, document, title);
}

} // namespace Tarko
