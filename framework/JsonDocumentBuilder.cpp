// The keyed file's JSON parsing: where a text starts, its faults, and its document built.
#include "framework/JsonDocumentBuilder.h"

#include <rapidjson/error/en.h>

#include <array>

namespace Tarko::FileIO {

namespace {

// The UTF-8 byte-order mark a text may start with.
constexpr std::array<unsigned char, 3> kByteOrderMark = {0xEF, 0xBB, 0xBF};

} // namespace

// Only called by PassNumber once from_chars has reported out of range, to tell overflow from
// underflow by the sign of the result.
long long DecimalOrder(const char* text, const char* end)
{
    const char* exponentMark = std::find_if(text, end, [](char c) { return c == 'e' || c == 'E'; });
    long long exponent = 0;
    if (exponentMark != end) {
        const char* digits = exponentMark + 1;
        const bool negative = digits != end && *digits == '-';
        if (digits != end && (*digits == '-' || *digits == '+'))
            ++digits;
        // from_chars takes no leading '+', so the sign is passed over by hand above; a failed
        // conversion leaves exponent at 0, hence the explicit far value, which then gets its sign
        // below.
        if (std::from_chars(digits, end, exponent).ec != std::errc())
            exponent = 1'000'000'000LL; // more digits than a long long holds: far out either way
        if (negative)
            exponent = -exponent;
    }
    // Without a point this gives exponentMark, which is where the point would stand: 1234e-2 has
    // position 3 and order 1.
    const char* point = std::find(text, exponentMark, '.');
    const char* first = std::find_if(text, exponentMark, [](char c) { return c >= '1' && c <= '9'; });
    if (first == exponentMark)
        return -1; // all zeros: underflow is the only way out of range
    // 123.4e5 gives 3 - 1 = 2, plus 5 is 7; 0.00123 has its 1 three characters after the point and
    // gives -3.
    const long long position = first < point ? (point - first) - 1 : -(first - point);
    return position + exponent;
}

std::string ParseFaultText(rapidjson::ParseErrorCode code, std::size_t offset)
{
    return std::string("read error (json): ") + rapidjson::GetParseError_En(code) + " at offset " +
           std::to_string(offset);
}

std::size_t TextStart(std::string_view text)
{
    std::size_t from = 0;
    for (const unsigned char mark : kByteOrderMark) {
        // Each byte is matched on its own, so a text starting with only EF BB gives 2.
        if (from < text.size() && static_cast<unsigned char>(text[from]) == mark)
            ++from;
    }
    return from;
}

std::string ParseFault(std::string_view text, std::size_t from, std::size_t to)
{
    CSpanStream stream(text, from, to);
    // This handler drops every event, so only the syntax is checked: no document is built and no
    // budget applies.
    rapidjson::BaseReaderHandler<> ignore;
    rapidjson::Reader reader;
    if (reader.Parse<kParseFlags>(stream, ignore).IsError())
        return ParseFaultText(reader.GetParseErrorCode(), reader.GetErrorOffset());
    return {};
}

std::string WholeTextFault(std::string_view text) { return ParseFault(text, TextStart(text), text.size()); }

std::string BuildDocument(rapidjson::Document& document, std::string_view text, std::size_t from, std::size_t to,
                          std::span<const CJsonSpan> longArrays, std::size_t budget, std::size_t* end,
                          std::size_t* spent)
{
    CSpanStream stream(text, from, to);
    rapidjson::Reader reader;
    bool overBudget = false;
    // Populate takes the finished root from the document's stack only when this returns true.
    auto generate = [&](rapidjson::Document& target) {
        CDocumentBuilder builder(target, stream, longArrays, budget);
        const bool parsed =
            end == nullptr ? !reader.Parse<kParseFlags>(stream, builder).IsError()
                           : !reader.Parse<kParseFlags | rapidjson::kParseStopWhenDoneFlag>(stream, builder).IsError();
        overBudget = builder.OverBudget();
        // Set even when the parse fails, unlike end.
        if (spent != nullptr)
            *spent = builder.Spent();
        return parsed;
    };
    document.Populate(generate);
    // A refused charge also ends the parse as a termination error, so the budget must be tested
    // first to get its own message.
    if (overBudget)
        return "read error (json): too many values for a file of its size, at offset " +
               std::to_string(reader.GetErrorOffset());
    if (reader.HasParseError())
        return ParseFaultText(reader.GetParseErrorCode(), reader.GetErrorOffset());
    // With the stop flag the stream stands just past the value here.
    if (end != nullptr)
        *end = stream.Tell();
    return {};
}

} // namespace Tarko::FileIO
