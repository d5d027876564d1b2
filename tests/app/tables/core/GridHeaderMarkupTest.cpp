// Header mark-up: runs, symbol letters, line breaks and rich sizes.
#include "app/tables/core/GridHeaderMarkup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Tarko::CHeaderRun;

// Checks how ParseGridHeaderMarkup splits a header's text into styled runs and how RichSizePoints
// turns a rich size into points. The first test drives the parser from a table of texts with the
// runs expected of each; the second compares three sizes directly.
TEST(GridHeaderMarkupTest, TextsBecomeRunsOfTheirStyles)
{
    const struct
    {
        const char* note;
        std::string text;
        std::vector<CHeaderRun> runs;
    } rows[] = {
        {"symbol, subscript, plain",
         "<sym>f<\\sym><sub>cv<\\sub>'",
         {{CHeaderRun::SYMBOL, "\u03C6"}, {CHeaderRun::SUBSCRIPT, "cv"}, {CHeaderRun::PLAIN, "'"}}},
        {"two subscripts",
         "t<sub>RES<\\sub>/t<sub>max<\\sub>",
         {{CHeaderRun::PLAIN, "t"},
          {CHeaderRun::SUBSCRIPT, "RES"},
          {CHeaderRun::PLAIN, "/t"},
          {CHeaderRun::SUBSCRIPT, "max"}}},
        {"superscript and a line break",
         "Area\n(m<sup>2<\\sup>)",
         {{CHeaderRun::PLAIN, "Area"},
          {CHeaderRun::LINE_BREAK, ""},
          {CHeaderRun::PLAIN, "(m"},
          {CHeaderRun::SUPERSCRIPT, "2"},
          {CHeaderRun::PLAIN, ")"}}},
        {"every symbol letter; others kept",
         "<sym>abdfhnxq<\\sym>",
         {{CHeaderRun::SYMBOL, "\u03B1\u03B2\u03B4\u03C6\u03B7\u03BD\u03BEq"}}},
        {"a span left open runs to the end", "c<sub>u", {{CHeaderRun::PLAIN, "c"}, {CHeaderRun::SUBSCRIPT, "u"}}},
        {"a stray '<' and closing tag are text", "a < b<\\sub>", {{CHeaderRun::PLAIN, "a < b<\\sub>"}}},
        {"empty", "", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        // The whole vector is compared, so style, text, order and number of runs must all match:
        // an empty text gives no run, not one empty run, and a stray tag stays inside a single
        // plain run.
        EXPECT_EQ(Tarko::ParseGridHeaderMarkup(row.text), row.runs);
    }
}

TEST(GridHeaderMarkupTest, RichSizesAreHalfPoints)
{
    EXPECT_DOUBLE_EQ(Tarko::RichSizePoints(22), 11.0);
    EXPECT_DOUBLE_EQ(Tarko::RichSizePoints(18), 9.0);
    // An odd size keeps its half point: 19 / 2 is 9.5, where integer division would give 9.
    EXPECT_DOUBLE_EQ(Tarko::RichSizePoints(19), 9.5);
}

} // namespace
