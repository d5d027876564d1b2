// The report's tables as CSV.
#include "framework/QvtBlockWriter.h"
#include "framework/QvtInline.h"
#include "framework/QvtRender.h"

#include <algorithm>
#include <string_view>

namespace Tarko {

namespace {

std::string Field(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string field = "\"";
    for (const char c : text)
        field += c == '"' ? std::string("\"\"") : std::string(1, c);
    return field + "\"";
}

void AppendTable(const CQvtTable& table, std::string& out)
{
    if (!table.m_Caption.empty())
        out += Field(Private::InlineFlat(table.m_Caption, true, "\n")) + "\n";
    const int columns = table.ColumnCount();
    for (const CQvtRow& row : table.m_Rows) {
        std::string line;
        int written = 0;
        for (const CQvtCell& cell : row.m_Cells) {
            if (written > 0)
                line += ',';
            line += Field(Private::InlineFlat(cell.m_Text, cell.m_bInlineMarkup, "\n"));
            line.append(static_cast<std::size_t>(cell.m_iColumnSpan - 1), ',');
            written += cell.m_iColumnSpan;
        }
        for (; written < columns; ++written)
            line += written > 0 ? "," : "";
        out += line + "\n";
    }
}

// Headings and table titles are rows of one cell: they tell one block of rows from the next
// (a stage, a soil profile, a load increment). A table is set off by a blank line from what follows it.
class CCsvWriter : public Private::CBlockWriter
{
public:
    explicit CCsvWriter(std::string& out) : m_Out(out) {}

    void Add(const CQvtBlock& block) override
    {
        if (const auto* heading = std::get_if<CQvtHeading>(&block)) {
            Title(heading->m_Text);
        } else if (const auto* paragraph = std::get_if<CQvtParagraph>(&block)) {
            if (paragraph->m_iStyle == 1)
                Title(paragraph->m_Text);
            else
                Lines(paragraph->m_Text);
        } else if (const auto* table = std::get_if<CQvtTable>(&block)) {
            if (m_bAfterTable)
                m_Out += '\n';
            AppendTable(*table, m_Out);
            // A table of header rows alone heads the table after it.
            m_bAfterTable = std::any_of(table->m_Rows.begin(), table->m_Rows.end(),
                                        [](const CQvtRow& row) { return !row.IsHeader(); });
        }
    }

private:
    void Title(const std::string& text)
    {
        AfterTable();
        m_Out += Field(Private::InlineFlat(text, true, "\n")) + "\n";
    }

    // A paragraph's text (a load, a note, a key to a column) is a row of one cell per line: the
    // values the text export carries beside the tables are in the CSV too.
    void Lines(const std::string& text)
    {
        AfterTable();
        const std::string flat = Private::InlineFlat(text, true, "\n");
        std::string_view rest = flat;
        while (!rest.empty()) {
            const std::size_t end = std::min(rest.find('\n'), rest.size());
            if (const std::string_view line = rest.substr(0, end); !line.empty())
                m_Out += Field(line) + "\n";
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
    }

    void AfterTable()
    {
        if (m_bAfterTable)
            m_Out += '\n';
        m_bAfterTable = false;
    }

    std::string& m_Out;
    bool m_bAfterTable = false;
};

} // namespace

std::unique_ptr<Private::CBlockWriter> Private::MakeCsvWriter(std::string& out)
{
    return std::make_unique<CCsvWriter>(out);
}

std::string RenderCsv(const CQvtDocument& document) { return CQvtRenderer::RenderWhole(QvtExportForm::CSV, document); }

} // namespace Tarko
