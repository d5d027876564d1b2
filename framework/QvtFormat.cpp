// Tarko::CQvtFormat: writing the report mark-up call by call and reading it back.
#include "framework/QvtFormat.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace Tarko {

namespace {

// Turns builder operations into tagged text records appended to the caller's string, and turns
// such text back into CQvtCall values. On the way out, each operation makes a temporary
// CCallWriter that writes the opening, the chained arguments and, in its destructor, the end. On
// the way in, Parse cuts the report into raw stretches and calls, and ReadCall reads each call
// field by field through a CCallReader. Both sides share kNames and the two literals, and the
// argument order in each builder must match the order of reads in ReadCall.
constexpr std::string_view kCallStart = "<qvt:";
constexpr std::string_view kCallEnd = ">\n";

struct KindName
{
    CQvtCall::KIND m_Kind;
    std::string_view m_Name;
};

// The writer searches this table by kind, the reader by name. A new kind of call needs an entry
// here and a case in ReadCall. RAW has no entry because raw text is stored without an opening.
constexpr KindName kNames[] = {
    {CQvtCall::HEADER, "AddHeader"},
    {CQvtCall::BLANK_LINE, "AddBlankLine"},
    {CQvtCall::STRING, "AddString"},
    {CQvtCall::START_TABLE, "StartTable"},
    {CQvtCall::START_TABLE_ROW, "StartTableRow"},
    {CQvtCall::END_TABLE_ROW, "EndTableRow"},
    {CQvtCall::END_TABLE, "EndTable"},
    {CQvtCall::TABLE_HEADER, "AddTableHeader"},
    {CQvtCall::TABLE_DATA, "AddTableData"},
};

// Appends the pieces of one call: its opening with the name, its arguments, its end.
class CCallWriter
{
public:
    CCallWriter(std::string& report, CQvtCall::KIND kind) : m_Report(report)
    {
        // The result is used without a test for the end of the table, so the kind must be listed
        // in kNames; the builder operations below pass only listed kinds.
        const auto found = std::find_if(std::begin(kNames), std::end(kNames),
                                        [kind](const KindName& entry) { return entry.m_Kind == kind; });
        m_Report.append(kCallStart).append(found->m_Name);
    }
    // The temporary dies at the end of the full expression, after the chained arguments, so the
    // end lands last: the string "abc" in style 1 becomes "<qvt:AddString 1 3:abc>" and a line
    // feed.
    ~CCallWriter() { m_Report.append(kCallEnd); }
    // A copy would append a second end to the same report when it is destroyed.
    CCallWriter(const CCallWriter&) = delete;
    CCallWriter& operator=(const CCallWriter&) = delete;

    CCallWriter& Int(int value)
    {
        m_Report.append(" ").append(std::to_string(value));
        return *this;
    }
    CCallWriter& Ints(const int* values, int count)
    {
        m_Report.append(" ");
        // A null array is written as "-" and an array with a count of 0 as "[]", so the reader can
        // tell none given from given but empty.
        if (!values) {
            m_Report.append("-");
            return *this;
        }
        m_Report.append("[");
        for (int i = 0; i < count; ++i)
            m_Report.append(i ? "," : "").append(std::to_string(values[i]));
        m_Report.append("]");
        return *this;
    }
    CCallWriter& Text(const std::string& text)
    {
        m_Report.append(" ").append(std::to_string(text.size())).append(":").append(text);
        return *this;
    }

private:
    std::string& m_Report;
};

// A literal for a message, its line feeds spelled out.
std::string Escaped(std::string_view literal)
{
    std::string text;
    for (const char c : literal)
        text += c == '\n' ? std::string("\\n") : std::string(1, c);
    return text;
}

// Reads the arguments of one call; every failure names the byte offset in the whole report.
class CCallReader
{
public:
    // Takes the whole report and a start offset rather than a cut-out piece, so Position and the
    // offsets in messages need no conversion. The report is only viewed and must outlive the
    // reader.
    CCallReader(std::string_view report, std::size_t position) : m_Report(report), m_Pos(position) {}

    std::size_t Position() const { return m_Pos; }

    // The offset is where reading stands: the start of a literal or number that failed, but just
    // after a bad flag such as 2, whose digit is already consumed.
    [[noreturn]] void Fail(const std::string& what) const
    {
        throw std::runtime_error(std::string("report mark-up: ") + what + " at byte " + std::to_string(m_Pos));
    }

    void Expect(std::string_view literal)
    {
        // Near the end of the report substr gives a shorter or empty view, so a cut-off report
        // fails here as a mismatch. m_Pos moves only past bytes that were found, so it never
        // exceeds the size.
        if (m_Report.substr(m_Pos, literal.size()) != literal)
            Fail("expected \"" + Escaped(literal) + "\"");
        m_Pos += literal.size();
    }

    CQvtCall::KIND Name()
    {
        // The longest name that matches, so that "EndTableRow" is not taken for "EndTable".
        const KindName* best = nullptr;
        for (const KindName& entry : kNames) {
            if (m_Report.substr(m_Pos, entry.m_Name.size()) == entry.m_Name &&
                (!best || entry.m_Name.size() > best->m_Name.size()))
                best = &entry;
        }
        if (!best)
            Fail("unknown call");
        m_Pos += best->m_Name.size();
        return best->m_Kind;
    }

    int Int()
    {
        Expect(" ");
        return Number();
    }

    bool Flag()
    {
        const int value = Int();
        if (value != 0 && value != 1)
            Fail("flag other than 0 or 1");
        return value == 1;
    }

    std::optional<std::vector<int>> Ints()
    {
        Expect(" ");
        // A "-" means no array only with a space after it, which is there because another argument
        // follows both arrays of StartTable. Anything else must open with "[".
        if (m_Report.substr(m_Pos, 1) == "-" && m_Report.substr(m_Pos + 1, 1) == " ") {
            ++m_Pos;
            return std::nullopt;
        }
        Expect("[");
        std::vector<int> values;
        if (m_Report.substr(m_Pos, 1) == "]") {
            ++m_Pos;
            return values;
        }
        for (;;) {
            values.push_back(Number());
            if (m_Report.substr(m_Pos, 1) == "]") {
                ++m_Pos;
                return values;
            }
            Expect(",");
        }
    }

    std::string Text()
    {
        Expect(" ");
        std::size_t length = 0;
        const char* first = m_Report.data() + m_Pos;
        const char* last = m_Report.data() + m_Report.size();
        const auto [end, error] = std::from_chars(first, last, length);
        if (error != std::errc() || end == first)
            Fail("bad text length");
        m_Pos += static_cast<std::size_t>(end - first);
        Expect(":");
        // Comparing with the bytes left avoids adding length to m_Pos, a sum that could wrap
        // around for a huge length.
        if (length > m_Report.size() - m_Pos)
            Fail("text longer than the report");
        std::string text(m_Report.substr(m_Pos, length));
        m_Pos += length;
        return text;
    }

private:
    int Number()
    {
        int value = 0;
        const char* first = m_Report.data() + m_Pos;
        const char* last = m_Report.data() + m_Report.size();
        // from_chars takes a minus but no plus or leading blank, and reports a value outside int
        // as an error, so "+5" and "99999999999" both fail.
        const auto [end, error] = std::from_chars(first, last, value);
        if (error != std::errc() || end == first)
            Fail("bad integer");
        m_Pos += static_cast<std::size_t>(end - first);
        return value;
    }

    std::string_view m_Report;
    std::size_t m_Pos;
};

CQvtCall ReadCall(CCallReader& in)
{
    in.Expect(kCallStart);
    CQvtCall call;
    call.m_Kind = in.Name();
    switch (call.m_Kind) {
    case CQvtCall::HEADER:
        call.m_iStyle = in.Int();
        call.m_iLevel = in.Int();
        call.m_Text = in.Text();
        break;
    case CQvtCall::STRING:
        call.m_iStyle = in.Int();
        call.m_Text = in.Text();
        break;
    case CQvtCall::START_TABLE:
        call.m_iColumns = in.Int();
        call.m_Widths = in.Ints();
        call.m_iTableFlags = in.Int();
        call.m_SecondWidths = in.Ints();
        call.m_Text = in.Text();
        break;
    case CQvtCall::TABLE_HEADER:
        call.m_iStyle = in.Int();
        call.m_iColumnSpan = in.Int();
        call.m_iSecondExtent = in.Int();
        call.m_Text = in.Text();
        break;
    case CQvtCall::TABLE_DATA:
        call.m_iStyle = in.Int();
        call.m_iColumnSpan = in.Int();
        call.m_iSecondExtent = in.Int();
        call.m_bInlineMarkup = in.Flag();
        call.m_Text = in.Text();
        break;
    case CQvtCall::BLANK_LINE:
    case CQvtCall::START_TABLE_ROW:
    case CQvtCall::END_TABLE_ROW:
    case CQvtCall::END_TABLE:
    // Name never returns RAW, since kNames does not list it; the case keeps the switch complete.
    case CQvtCall::RAW: break;
    }
    in.Expect(kCallEnd);
    return call;
}

} // namespace

void CQvtFormat::AddHeader(std::string& report, const std::string& title, int style, int level)
{
    CCallWriter(report, CQvtCall::HEADER).Int(style).Int(level).Text(title);
}

void CQvtFormat::AddBlankLine(std::string& report) { CCallWriter(report, CQvtCall::BLANK_LINE); }

void CQvtFormat::AddString(std::string& report, const std::string& text, int style)
{
    CCallWriter(report, CQvtCall::STRING).Int(style).Text(text);
}

void CQvtFormat::StartTable(std::string& report, int columns, const int* widths, int flags, const int* secondWidths,
                            const std::string& caption)
{
    // Only the array length is clamped; the column count is written as given, so -1 with widths
    // yields "-1 []".
    const int count = std::max(columns, 0);
    CCallWriter(report, CQvtCall::START_TABLE)
        .Int(columns)
        .Ints(widths, count)
        .Int(flags)
        .Ints(secondWidths, count)
        .Text(caption);
}

void CQvtFormat::StartTableRow(std::string& report) { CCallWriter(report, CQvtCall::START_TABLE_ROW); }

void CQvtFormat::EndTableRow(std::string& report) { CCallWriter(report, CQvtCall::END_TABLE_ROW); }

void CQvtFormat::EndTable(std::string& report) { CCallWriter(report, CQvtCall::END_TABLE); }

void CQvtFormat::AddTableHeader(std::string& report, const std::string& text, int style, int columnSpan,
                                int secondExtent)
{
    CCallWriter(report, CQvtCall::TABLE_HEADER).Int(style).Int(columnSpan).Int(secondExtent).Text(text);
}

void CQvtFormat::AddTableData(std::string& report, const std::string& text, int style, int columnSpan, int secondExtent,
                              bool inlineMarkup)
{
    CCallWriter(report, CQvtCall::TABLE_DATA)
        .Int(style)
        .Int(columnSpan)
        .Int(secondExtent)
        .Int(inlineMarkup ? 1 : 0)
        .Text(text);
}

std::vector<CQvtCall> CQvtFormat::Parse(std::string_view report)
{
    std::vector<CQvtCall> calls;
    Parse(report, [&calls](CQvtCall&& call) { calls.push_back(std::move(call)); });
    return calls;
}

void CQvtFormat::Parse(std::string_view report, const std::function<void(CQvtCall&&)>& visit)
{
    std::size_t position = 0;
    while (position < report.size()) {
        // When no call is left, find gives npos and min turns that into the end of the report. The
        // search starts between items, never inside a call, so a call opening within a text is not
        // seen.
        const std::size_t next = std::min(report.find(kCallStart, position), report.size());
        if (next > position) {
            CQvtCall raw;
            raw.m_Text = std::string(report.substr(position, next - position));
            visit(std::move(raw));
            position = next;
            continue;
        }
        CCallReader in(report, position);
        visit(ReadCall(in));
        position = in.Position();
    }
}

} // namespace Tarko
