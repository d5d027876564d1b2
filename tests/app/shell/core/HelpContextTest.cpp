// The help topics chosen by window title and by the active view, and the help book's path.
#include "app/shell/core/HelpContext.h"

#include <gtest/gtest.h>

namespace {

// Checks the help lookups as plain functions, with no window opened: a title or a description of
// the active view goes in, and a topic number comes out. A title is compared whole, ignoring
// letter case but counting each blank, so "units " gives 2570 while "Units" falls through to 6700,
// the answer for an unmatched title. The help book's path is worked out from the program's own
// path.
TEST(HelpContextTest, TitlesMatchWithoutLetterCaseButWithTheirBlanks)
{
    const struct
    {
        const char* title;
        int context;
    } rows[] = {
        {"units ", 2570}, // the trailing blank is part of the title
        {"Units", 6700},  // without it the title is another
        {"starting davo...", 2540},
        {"DAVO PROPERTIES", 2930},
        {"Cross-section dimensions", 2940},
        {"Under-ream", 2950},
        {"Davo Length Data", 3070},
        {"Analysis Options", 2580},
        {"Capacity Calculations", 3180},
        {"Working Load", 2730},
        {"Design Resistance", 3210},
        {"Settlement Data", 3190},
        {"Eurocode 7", 3220},
        {"EUROCODE 7 (U.K.)", 3230},
        {"Eurocode 7 (U.K.) ", 6700},
        {"", 6700},
        {"Davo - Pile1", 6700},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.title);
        EXPECT_EQ(Davo::HelpContext::ForWindowTitle(row.title), row.context);
    }
}

// There are two different misses. With no view at all the answer is the general 6700, but an
// active view without a topic gives 0, so a caller must not treat the two alike.
TEST(HelpContextTest, F1GoesByTheActiveView)
{
    const struct
    {
        const char* note;
        Davo::HelpContext::CActiveView view;
        int context;
    } rows[] = {
        {"no view", {false, false, ""}, 6700},
        {"titles view", {true, true, "Titles"}, 2550},
        {"graphics, any case", {true, false, "graphical output"}, 2640},
        {"graphics", {true, false, "Graphical Output"}, 2640},
        {"another view: no help here", {true, false, "Undrained"}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        EXPECT_EQ(Davo::HelpContext::ForActiveView(row.view), row.context);
    }
}

TEST(HelpContextTest, TheBookLiesBesideTheProgramAndItsAbsenceNamesThePath)
{
    // The program has no extension here, so .htb is added.
    EXPECT_EQ(Davo::HelpContext::BookPath("/opt/davo/bin/davo"), "/opt/davo/bin/davo.htb");
    // An existing extension is replaced instead, and the dot in the folder name davo.2 must not be
    // taken for the start of one.
    EXPECT_EQ(Davo::HelpContext::BookPath("/opt/davo.2/bin/davo.exe"), "/opt/davo.2/bin/davo.htb");
    EXPECT_EQ(Davo::HelpContext::BookNotFoundMessage("/opt/davo/bin/davo.htb"),
              "Help file not found: /opt/davo/bin/davo.htb");
}

} // namespace
