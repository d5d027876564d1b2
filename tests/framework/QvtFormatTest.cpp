// The report mark-up builder: calls parse back to themselves, raw text between calls is kept, damage is refused.
#include "framework/QvtFormat.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Tarko::CQvtCall;
using Tarko::CQvtFormat;

// Builds an expected call from a default CQvtCall, setting kind and text alone; the other members
// keep their defaults, so a caller adds just the arguments its kind carries.
CQvtCall Call(CQvtCall::KIND kind, std::string text = std::string())
{
    CQvtCall call;
    call.m_Kind = kind;
    call.m_Text = std::move(text);
    return call;
}

// Takes style before level, the order AddHeader writes them in. Both are plain ints, so swapped
// arguments would compile and only show up as a failed comparison.
CQvtCall Header(std::string title, int style, int level)
{
    CQvtCall call = Call(CQvtCall::HEADER, std::move(title));
    call.m_iStyle = style;
    call.m_iLevel = level;
    return call;
}

// Serves header and data cells alike. AddTableHeader has no inline mark-up argument, and a header
// cell is expected to read back with the flag true, which is why that is the default here.
CQvtCall Cell(CQvtCall::KIND kind, std::string text, int style, int span, int extent, bool inlineMarkup = true)
{
    CQvtCall call = Call(kind, std::move(text));
    call.m_iStyle = style;
    call.m_iColumnSpan = span;
    call.m_iSecondExtent = extent;
    call.m_bInlineMarkup = inlineMarkup;
    return call;
}

// A small striped table under a heading, the way the report writers build one.
TEST(QvtFormatTest, TableAndHeaderParseBackToTheSameCalls)
{
    const int widths[] = {8, 15, 12};
    // Texts that a careless format would split: line breaks, inline mark-up, the call opening,
    // a length-like prefix, the raw stripe tags and non-ASCII letters.
    const std::string awkward = "q<sub>s</sub> &Delta; <symbol>d</symbol>\nline 2 <qvt:EndTable>\n";
    // Written with its own length in front, this becomes 13:3:<backcolor>. The reader must count
    // 13 characters from the first colon; taking the inner 3 as a length, or the tag as a raw
    // stripe, would split the cell.
    const std::string stripe = "3:<backcolor>";
    // Nine bytes but eight characters, as the first letter takes two bytes; writer and reader must
    // count the length in the same unit or the text is cut. The space after \xb3 also matters: a
    // hex digit there would join the escape.
    const std::string unicode = "\xce\xb3 = 1.35";

    std::string report;
    CQvtFormat::AddHeader(report, "CAPACITY RESULTS", 9, 2);
    CQvtFormat::AddBlankLine(report);
    CQvtFormat::StartTable(report, 3, widths, 0, nullptr, "");
    CQvtFormat::StartTableRow(report);
    CQvtFormat::AddTableHeader(report, "Forces", 0x400001, 2, 2);
    CQvtFormat::AddTableHeader(report, awkward, 0x200001, 1, 1);
    CQvtFormat::EndTableRow(report);
    // Stripe tags are appended straight to the string, not through CQvtFormat. The opening tag
    // stands before the row starts and the closing one before the row ends, so each must come back
    // as a RAW call at exactly that place.
    report += "<backcolor>";
    CQvtFormat::StartTableRow(report);
    CQvtFormat::AddTableData(report, stripe, 0x200000, 1, 1, true);
    CQvtFormat::AddTableData(report, "", 0x100000, 1, 1, false);
    report += "</backcolor>";
    CQvtFormat::EndTableRow(report);
    CQvtFormat::StartTableRow(report);
    CQvtFormat::AddTableData(report, unicode, 0, 1, 1, true);
    CQvtFormat::EndTableRow(report);
    CQvtFormat::EndTable(report);
    CQvtFormat::AddString(report, "Note:\r\nsecond line", 1);

    CQvtCall table = Call(CQvtCall::START_TABLE);
    table.m_iColumns = 3;
    table.m_Widths = std::vector<int>{8, 15, 12};
    // Each call's closing line end belongs to the call, so no RAW entry holding just a line break
    // appears between neighbours.
    const std::vector<CQvtCall> expected = {
        Header("CAPACITY RESULTS", 9, 2),
        Call(CQvtCall::BLANK_LINE),
        table,
        Call(CQvtCall::START_TABLE_ROW),
        Cell(CQvtCall::TABLE_HEADER, "Forces", 0x400001, 2, 2),
        Cell(CQvtCall::TABLE_HEADER, awkward, 0x200001, 1, 1),
        Call(CQvtCall::END_TABLE_ROW),
        Call(CQvtCall::RAW, "<backcolor>"),
        Call(CQvtCall::START_TABLE_ROW),
        Cell(CQvtCall::TABLE_DATA, stripe, 0x200000, 1, 1, true),
        Cell(CQvtCall::TABLE_DATA, "", 0x100000, 1, 1, false),
        Call(CQvtCall::RAW, "</backcolor>"),
        Call(CQvtCall::END_TABLE_ROW),
        Call(CQvtCall::START_TABLE_ROW),
        Cell(CQvtCall::TABLE_DATA, unicode, 0, 1, 1, true),
        Call(CQvtCall::END_TABLE_ROW),
        Call(CQvtCall::END_TABLE),
        [] {
            // Built in a lambda called on the spot, because Call has no style parameter and the
            // list needs a finished value.
            CQvtCall paragraph = Call(CQvtCall::STRING, "Note:\r\nsecond line");
            paragraph.m_iStyle = 1;
            return paragraph;
        }(),
    };
    EXPECT_EQ(CQvtFormat::Parse(report), expected);
}

TEST(QvtFormatTest, TableStartKeepsWidthsSecondArrayFlagsAndCaption)
{
    const int widths[] = {5, 70, 99}; // only as many as the count are read
    const int second[] = {-1, 0};
    struct Row
    {
        const char* m_Note;
        int m_iColumns;
        const int* m_Widths;
        int m_iFlags;
        const int* m_Second;
        std::string m_Caption;
        // Unset stands for a null array, an empty vector for an array given with a count of zero
        // or less. With -3 columns the widths read back empty, while m_iColumns still holds -3
        // unclamped.
        std::optional<std::vector<int>> m_ExpectedWidths;
        std::optional<std::vector<int>> m_ExpectedSecond;
    };
    const Row rows[] = {
        {"automatic table: no count, no widths", 0, nullptr, 0, nullptr, "", std::nullopt, std::nullopt},
        {"count and widths", 2, widths, 0, nullptr, "", std::vector<int>{5, 70}, std::nullopt},
        {"both arrays, flags and caption", 2, widths, 7, second, "Caption\nwith break", std::vector<int>{5, 70},
         std::vector<int>{-1, 0}},
        {"widths given for no columns", 0, widths, 0, nullptr, "", std::vector<int>{}, std::nullopt},
        {"negative count reads no widths", -3, widths, -1, nullptr, "", std::vector<int>{}, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Note);
        std::string report;
        CQvtFormat::StartTable(report, row.m_iColumns, row.m_Widths, row.m_iFlags, row.m_Second, row.m_Caption);
        const std::vector<CQvtCall> calls = CQvtFormat::Parse(report);
        // Must be an ASSERT: calls[0] below would be out of range on an empty result. A failure
        // leaves the whole test, so later rows do not run.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].m_Kind, CQvtCall::START_TABLE);
        EXPECT_EQ(calls[0].m_iColumns, row.m_iColumns);
        EXPECT_EQ(calls[0].m_Widths, row.m_ExpectedWidths);
        EXPECT_EQ(calls[0].m_iTableFlags, row.m_iFlags);
        EXPECT_EQ(calls[0].m_SecondWidths, row.m_ExpectedSecond);
        EXPECT_EQ(calls[0].m_Text, row.m_Caption);
    }
}

TEST(QvtFormatTest, CallsAppendInOrderToWhatIsThere)
{
    std::string report = "</backcolor>";
    CQvtFormat::AddBlankLine(report);
    // Copied before the next append, so the prefix check compares against the report as it stood
    // then.
    const std::string first = report;
    CQvtFormat::AddString(report, "x", 0);
    EXPECT_EQ(report.substr(0, first.size()), first); // earlier calls are never rewritten

    // The trailing text goes into a temporary and has no call after it; the reader must still
    // return it at the end of input.
    const std::vector<CQvtCall> calls = CQvtFormat::Parse(report + "trailing raw");
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], Call(CQvtCall::RAW, "</backcolor>"));
    EXPECT_EQ(calls[1].m_Kind, CQvtCall::BLANK_LINE);
    EXPECT_EQ(calls[2].m_Kind, CQvtCall::STRING);
    EXPECT_EQ(calls[3], Call(CQvtCall::RAW, "trailing raw"));
    EXPECT_TRUE(CQvtFormat::Parse("").empty());
}

TEST(QvtFormatTest, DamagedCallsAreRefused)
{
    std::string good;
    CQvtFormat::AddTableData(good, "abc", 0x200000, 1, 1, true); // "<qvt:AddTableData 2097152 1 1 1 3:abc>\n"
    // Lengths are checked against what follows: 5:abc takes the closing bracket and line end as
    // text, 2:abc leaves a c where the bracket belongs. The last two entries cut the good call:
    // one character less loses the line end, four less leave 3:a, two characters short of its
    // stated length.
    const std::string damaged[] = {
        "<qvt:",
        "<qvt:Nothing>\n",
        "<qvt:AddBlankLine>",            // no line end
        "<qvt:AddBlankLine x>\n",        // stray argument
        "<qvt:AddHeader 1 2 9:short>\n", // text longer than the report
        "<qvt:AddHeader 1 2 99999999999999999999999:a>\n",
        "<qvt:AddHeader 1 2 -1:a>\n",
        "<qvt:AddHeader 1 2 5:abc>\n",         // text swallows the end
        "<qvt:AddHeader 1 2 2:abc>\n",         // text ends early
        "<qvt:AddHeader 99999999999 2 1:a>\n", // integer out of range
        "<qvt:AddString 1 a>\n",
        "<qvt:StartTable 2 [5,] 0 - 0:>\n",
        "<qvt:StartTable 2 [5,70 0 - 0:>\n",
        "<qvt:StartTable 2 5,70 0 - 0:>\n",
        "<qvt:AddTableData 0 1 1 2 1:a>\n", // flag other than 0 or 1
        good.substr(0, good.size() - 1),
        good.substr(0, good.size() - 4),
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        EXPECT_THROW(CQvtFormat::Parse(text), std::runtime_error);
    }
    // The uncut call must still parse, which shows that the shortened copies are refused for the
    // cut and not for their arguments.
    EXPECT_EQ(CQvtFormat::Parse(good).size(), 1u);
}

} // namespace
