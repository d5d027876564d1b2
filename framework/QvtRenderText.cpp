// The report as plain text in fixed-width columns.
#include "framework/QvtBlockWriter.h"
#include "framework/QvtInline.h"
#include "framework/QvtRender.h"

#include <algorithm>
#include <numeric>

namespace Tarko {

namespace {

using Private::CharacterCount;
using Private::InlineFlat;

// A started width above this many characters is taken as this many.
constexpr int kMaxStartedWidth = 1000;
constexpr std::string_view kColumnGap = "  ";

std::string CellText(const CQvtCell& cell) { return InlineFlat(cell.m_Text, cell.m_bInlineMarkup, " "); }

// Trailing blanks, tabs among them, are dropped: a reader never sees them and they only upset
// comparisons of exported files.
void AppendLine(std::string& out, std::string line)
{
    line.erase(line.find_last_not_of(" \t") + 1);
    out += line;
    out += '\n';
}

std::string Padded(const std::string& text, std::size_t width, CQvtCell::ALIGN align)
{
    const std::size_t length = CharacterCount(text);
    const std::size_t room = width > length ? width - length : 0;
    switch (align) {
    case CQvtCell::ALIGN_RIGHT: return std::string(room, ' ') + text;
    case CQvtCell::ALIGN_CENTRE: return std::string(room / 2, ' ') + text + std::string(room - room / 2, ' ');
    case CQvtCell::ALIGN_LEFT: break;
    }
    return text + std::string(room, ' ');
}

// The width of `span` columns from `first`, the gaps between them included.
std::size_t SpanWidth(const std::vector<std::size_t>& widths, std::size_t first, std::size_t span)
{
    return std::accumulate(widths.begin() + static_cast<std::ptrdiff_t>(first),
                           widths.begin() + static_cast<std::ptrdiff_t>(first + span), std::size_t{0}) +
           kColumnGap.size() * (span - 1);
}

class CTextWriter : public Private::CBlockWriter
{
public:
    explicit CTextWriter(std::string& out) : m_Out(out) {}

    void Add(const CQvtBlock& block) override { std::visit(*this, block); }

    void operator()(const CQvtHeading& heading)
    {
        Separate();
        m_bAfterTable = false;
        const std::string text = InlineFlat(heading.m_Text, true, " ");
        AppendLine(m_Out, text);
        if (heading.m_iLevel <= 3)
            AppendLine(m_Out, std::string(CharacterCount(text), heading.m_iLevel <= 2 ? '=' : '-'));
    }

    void operator()(const CQvtParagraph& paragraph)
    {
        AfterTable();
        AppendLine(m_Out, InlineFlat(paragraph.m_Text, true, "\n"));
    }

    // A blank line that follows a table is the one that already sets the table off.
    void operator()(const CQvtBlankLine&)
    {
        if (m_bAfterTable)
            AfterTable();
        else
            m_Out += '\n';
    }

    void operator()(const CQvtTable& table)
    {
        AfterTable();
        if (!table.m_Caption.empty())
            AppendLine(m_Out, InlineFlat(table.m_Caption, true, " "));
        std::vector<std::vector<std::string>> texts;
        for (const CQvtRow& row : table.m_Rows) {
            texts.emplace_back();
            std::transform(row.m_Cells.begin(), row.m_Cells.end(), std::back_inserter(texts.back()), CellText);
        }
        const std::vector<std::size_t> widths = Widths(table, texts);
        const auto firstData =
            std::find_if(table.m_Rows.begin(), table.m_Rows.end(), [](const CQvtRow& row) { return !row.IsHeader(); });
        for (std::size_t r = 0; r < table.m_Rows.size(); ++r) {
            if (r > 0 && table.m_Rows.begin() + static_cast<std::ptrdiff_t>(r) == firstData && !widths.empty())
                AppendLine(m_Out, std::string(SpanWidth(widths, 0, widths.size()), '-'));
            Row(table.m_Rows[r], texts[r], widths);
        }
        // A table of header rows alone heads the table after it ("Distance from pile center" over
        // the distances): it ends nothing.
        m_bAfterTable = firstData != table.m_Rows.end();
    }

private:
    // A heading starts a section and a table ends one: each is set off from the text around it by
    // one blank line, as the report on screen sets them off.
    void Separate()
    {
        if (!m_Out.empty() && m_Out != "\n" && !m_Out.ends_with("\n\n"))
            m_Out += '\n';
    }

    void AfterTable()
    {
        if (m_bAfterTable)
            Separate();
        m_bAfterTable = false;
    }

    static std::vector<std::size_t> Widths(const CQvtTable& table, const std::vector<std::vector<std::string>>& texts)
    {
        std::vector<std::size_t> widths(static_cast<std::size_t>(table.ColumnCount()), 0);
        for (std::size_t column = 0; column < std::min(widths.size(), table.m_Widths.size()); ++column)
            widths[column] = static_cast<std::size_t>(std::clamp(table.m_Widths[column], 0, kMaxStartedWidth));
        // Single cells first, then the spanning cells take what room they still need.
        for (const bool spanning : {false, true}) {
            for (std::size_t r = 0; r < table.m_Rows.size(); ++r) {
                std::size_t column = 0;
                for (std::size_t c = 0; c < texts[r].size(); ++c) {
                    const std::size_t span = static_cast<std::size_t>(table.m_Rows[r].m_Cells[c].m_iColumnSpan);
                    const std::size_t need = CharacterCount(texts[r][c]);
                    if (spanning && span > 1) {
                        const std::size_t have = SpanWidth(widths, column, span);
                        if (need > have)
                            widths[column + span - 1] += need - have;
                    } else if (!spanning && span == 1) {
                        widths[column] = std::max(widths[column], need);
                    }
                    column += span;
                }
            }
        }
        return widths;
    }

    void Row(const CQvtRow& row, const std::vector<std::string>& texts, const std::vector<std::size_t>& widths)
    {
        std::string line;
        std::size_t column = 0;
        for (std::size_t c = 0; c < texts.size(); ++c) {
            const std::size_t span = static_cast<std::size_t>(row.m_Cells[c].m_iColumnSpan);
            if (c > 0)
                line += kColumnGap;
            line += Padded(texts[c], SpanWidth(widths, column, span), row.m_Cells[c].Align());
            column += span;
        }
        AppendLine(m_Out, std::move(line));
    }

    std::string& m_Out;
    bool m_bAfterTable = false;
};

} // namespace

std::unique_ptr<Private::CBlockWriter> Private::MakeTextWriter(std::string& out)
{
    return std::make_unique<CTextWriter>(out);
}

std::string RenderText(const CQvtDocument& document)
{
    return CQvtRenderer::RenderWhole(QvtExportForm::TEXT, document);
}

} // namespace Tarko
