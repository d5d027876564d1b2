// Fuzz target: arbitrary bytes parsed as report mark-up; what parses is rendered in the three export
// forms and must rebuild to the same calls, and read in pieces into the same blocks.
#include "framework/QvtDocument.h"
#include "framework/QvtFormat.h"
#include "framework/QvtRender.h"

#include <cstddef>
#include <optional>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Tarko::CQvtCall;
using Tarko::CQvtFormat;

const int* Data(const std::optional<std::vector<int>>& values)
{
    static const int none = 0;
    if (!values)
        return nullptr;
    return values->empty() ? &none : values->data();
}

// Whether the builder can write this table start: each array given holds one width per column.
bool Buildable(const CQvtCall& call)
{
    const std::size_t count = call.m_iColumns > 0 ? static_cast<std::size_t>(call.m_iColumns) : 0;
    return (!call.m_Widths || call.m_Widths->size() == count) &&
           (!call.m_SecondWidths || call.m_SecondWidths->size() == count);
}

// Makes the call again through the builder.
void Replay(const CQvtCall& call, std::string& report)
{
    switch (call.m_Kind) {
    case CQvtCall::RAW: report += call.m_Text; break;
    case CQvtCall::HEADER: CQvtFormat::AddHeader(report, call.m_Text, call.m_iStyle, call.m_iLevel); break;
    case CQvtCall::BLANK_LINE: CQvtFormat::AddBlankLine(report); break;
    case CQvtCall::STRING: CQvtFormat::AddString(report, call.m_Text, call.m_iStyle); break;
    case CQvtCall::START_TABLE:
        CQvtFormat::StartTable(report, call.m_iColumns, Data(call.m_Widths), call.m_iTableFlags,
                               Data(call.m_SecondWidths), call.m_Text);
        break;
    case CQvtCall::START_TABLE_ROW: CQvtFormat::StartTableRow(report); break;
    case CQvtCall::END_TABLE_ROW: CQvtFormat::EndTableRow(report); break;
    case CQvtCall::END_TABLE: CQvtFormat::EndTable(report); break;
    case CQvtCall::TABLE_HEADER:
        CQvtFormat::AddTableHeader(report, call.m_Text, call.m_iStyle, call.m_iColumnSpan, call.m_iSecondExtent);
        break;
    case CQvtCall::TABLE_DATA:
        CQvtFormat::AddTableData(report, call.m_Text, call.m_iStyle, call.m_iColumnSpan, call.m_iSecondExtent,
                                 call.m_bInlineMarkup);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<CQvtCall> calls;
    try {
        calls = CQvtFormat::Parse(bytes);
    } catch (const std::runtime_error&) {
        return 0;
    }
    // Every parsed report renders, whatever order its calls come in.
    const Tarko::CQvtDocument document = Tarko::CQvtDocument::FromCalls(calls);
    if (Tarko::RenderHtml(document, "report").empty())
        __builtin_trap();
    Tarko::RenderText(document);
    Tarko::RenderCsv(document);
    // The builder writes as many widths as the table has columns; a table start read from arbitrary
    // bytes may disagree, and then cannot be made again. Every other report must rebuild exactly.
    for (const CQvtCall& call : calls) {
        if (call.m_Kind == CQvtCall::START_TABLE && !Buildable(call))
            return 0;
    }
    std::string rebuilt;
    std::vector<std::size_t> ends; // where each call's mark-up ends in the rebuilt report
    for (const CQvtCall& call : calls) {
        Replay(call, rebuilt);
        ends.push_back(rebuilt.size());
    }
    if (CQvtFormat::Parse(rebuilt) != calls)
        __builtin_trap();
    // Handed over a call at a time, as the report view hands over its sections, it reads into the
    // same blocks: an open table, row or stripe carries over from one piece to the next.
    Tarko::CQvtDocument streamed;
    Tarko::CQvtBlockReader reader(
        [&streamed](Tarko::CQvtBlock&& block) { streamed.m_Blocks.push_back(std::move(block)); });
    std::size_t start = 0;
    for (const std::size_t end : ends) {
        reader.Add(std::string_view(rebuilt).substr(start, end - start));
        start = end;
    }
    reader.Finish();
    if (streamed != document)
        __builtin_trap();
    return 0;
}
