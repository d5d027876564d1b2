// The main frame's display-free rules: the autosave interval and write, the stage field, whole-number preferences, the stored window rectangle.
#include "app/shell/core/FrameRules.h"

#include "app/document/PileDoc.h"
#include "tests/common/ScriptedUserPrompt.h"
#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Minutes become milliseconds by a factor of 60000. The upper limit comes from a signed 32-bit
// count: 35791 minutes are 2147460000 ms, just under 2147483647, while 35792 would be 2147520000
// and overflow.
TEST(FrameRulesTest, AnIntervalOfZeroOrLessMeansNoAutosave)
{
    EXPECT_EQ(Davo::FrameRules::AutosaveMilliseconds(10), 600000);
    EXPECT_EQ(Davo::FrameRules::AutosaveMilliseconds(5), 300000);
    EXPECT_EQ(Davo::FrameRules::AutosaveMilliseconds(1), 60000);
    // Zero gives an empty optional and not a period of 0, so the caller can tell "no timer" from a
    // timer value.
    EXPECT_EQ(Davo::FrameRules::AutosaveMilliseconds(0), std::nullopt);
    EXPECT_EQ(Davo::FrameRules::AutosaveMilliseconds(-3), std::nullopt);
    // An interval beyond what a timer counts is held at the longest whole minute it can count.
    EXPECT_EQ(Davo::FrameRules::AutosaveMilliseconds(1'000'000), 35791 * 60000);
}

TEST(FrameRulesTest, TheStageFieldShowsTheActiveModelsCurrentStageAndNothingWithoutOne)
{
    KelmTest::CKelmTestEnvironment environment;
    CPileAppState app;
    PileTest::CScriptedUserPrompt prompt;
    CLocalUsageLog log;
    CPileDoc document(app, prompt, log);
    document.m_PileData.m_Stages.resize(3);
    // The number shown is the zero-based index itself, so the first stage reads "Stage 0".
    EXPECT_EQ(Davo::FrameRules::StageFieldText(&document), "Stage 0");
    document.m_PileData.m_iCurrentStage = 2;
    EXPECT_EQ(Davo::FrameRules::StageFieldText(&document), "Stage 2");
    EXPECT_EQ(Davo::FrameRules::StageFieldText(nullptr), "");
}

// Calls Autosave in four situations on one document: no document, results present, results gone,
// and a path that cannot be written. The order matters, because the check that no file exists must
// come before the call that creates it.
TEST(FrameRulesTest, OnlyADocumentWithoutResultsIsAutosavedAndItKeepsItsNameAndMark)
{
    KelmTest::CKelmTestEnvironment environment;
    CPileAppState app;
    PileTest::CScriptedUserPrompt prompt;
    CLocalUsageLog log;
    CPileDoc document(app, prompt, log);
    document.SetTitle("Pile1");
    ASSERT_TRUE(document.OnNewDocument());
    // Set so that the check after the autosave can see whether the mark survived.
    document.SetModifiedFlag(true);
    const std::string backup = document.m_sBackupPath;
    // With an empty path the later check that no file exists would pass whatever Autosave did, so
    // the test stops here.
    ASSERT_FALSE(backup.empty());

    EXPECT_FALSE(Davo::FrameRules::Autosave(nullptr));

    document.m_PileData.m_StageResults.resize(1);
    EXPECT_FALSE(Davo::FrameRules::Autosave(&document));
    EXPECT_FALSE(std::filesystem::exists(backup)) << "results present: nothing written";

    // Clearing the results is the sole change between the two calls, so it alone turns the refusal
    // into a write.
    document.m_PileData.m_StageResults.clear();
    EXPECT_TRUE(Davo::FrameRules::Autosave(&document));
    EXPECT_TRUE(std::filesystem::exists(backup));
    // The backup is a copy on the side: the document keeps its title, still has no path of its own
    // and still counts as modified.
    EXPECT_EQ(document.GetTitle(), "Pile1");
    EXPECT_EQ(document.GetPathName(), "");
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(document.m_bSaveUpdatesTitles);

    // A backup that cannot be written is no silent tick: the frame is told where and why.
    document.m_sBackupPath = environment.path("no such folder/Pile1_bak.pls");
    const CPileRunSequence::CBackupOutcome failed = Davo::FrameRules::Autosave(&document);
    EXPECT_FALSE(failed);
    // A null document also gives a false outcome, so Failed() is asked as well, to show that a
    // write was tried and went wrong.
    EXPECT_TRUE(failed.Failed());
    EXPECT_EQ(failed.m_sReason, "No such file or directory");
    EXPECT_EQ(failed.m_sPath, document.m_sBackupPath);
    // The frame's status bar says it with the reason first, which a narrow window still shows.
    EXPECT_EQ(CPileRunSequence::BackupFailureMessage(failed),
              "The backup file could not be written: No such file or directory (" + document.m_sBackupPath + ")");
    // Puts back the path of the file that was really written, so that closing the document does
    // not work with the unwritable one.
    document.m_sBackupPath = backup;
    document.OnCloseDocument();
}

TEST(FrameRulesTest, PreferencesTakeWholeNumbersOnly)
{
    // Blanks around the number and one leading sign are accepted; anything left over after the
    // digits rejects the whole text. The long row of nines exceeds a 32-bit int and gives no value
    // instead of a clipped one. "+-1" has its own row because dropping the plus and parsing the
    // rest would wrongly yield -1.
    const struct
    {
        const char* text;
        std::optional<int> value;
    } rows[] = {
        {"5", 5},
        {" 10 ", 10},
        {"0", 0},
        {"-2", -2},
        {"+7", 7},
        {"", std::nullopt},
        {"5.5", std::nullopt},
        {"5 min", std::nullopt},
        {"five", std::nullopt},
        {"99999999999", std::nullopt},
        {"+", std::nullopt},
        {"+-1", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        // Optionals are compared, so a parsed 0 and "no number" stay different results.
        EXPECT_EQ(Davo::FrameRules::ParseWholeNumber(row.text), row.value);
    }
}

TEST(FrameRulesTest, TheStoredRectangleAndTheDisplaysThatShowIt)
{
    // Bottom above top (a placement stored upside down) still gives a positive height.
    EXPECT_EQ(Davo::FrameRules::CreationRectangle({50, 60, 950, 760, false}),
              (Davo::FrameRules::CRect{50, 60, 900, 700}));
    // The height is the distance between 760 and 60, which is 700, and the stored top of 760 is
    // kept as it is.
    EXPECT_EQ(Davo::FrameRules::CreationRectangle({50, 760, 950, 60, false}),
              (Davo::FrameRules::CRect{50, 760, 900, 700}));
    // The way back from size to edges: 50 + 900 = 950 and 60 + 700 = 760, with the flag carried
    // along.
    EXPECT_EQ(Davo::FrameRules::PlacementOf({50, 60, 900, 700}, true),
              (Tarko::CWindowPlacement{50, 60, 950, 760, true}));

    // The displays lie side by side: the second starts at x = 1280 and ends at 1280 + 1920 = 3200.
    const std::vector<Davo::FrameRules::CRect> two = {{0, 0, 1280, 900}, {1280, 0, 1920, 1080}};
    const struct
    {
        const char* note;
        // Left, top, width, height. The sliver starts at 3170 and leaves 30 of its 900 units on
        // the second display, which is too little. The window at -600 still shows 300 and passes.
        // The one with its top at -300 overlaps the first display by 400 in height but fails,
        // because its title bar is out of reach.
        Davo::FrameRules::CRect rect;
        bool shown;
    } rows[] = {
        {"inside the first", {50, 60, 900, 700}, true},
        {"on the second", {1400, 100, 800, 600}, true},
        {"far off every display", {-5000, -5000, 900, 700}, false},
        {"title bar above the displays", {100, -300, 900, 700}, false},
        {"only a sliver on the right edge", {1900 + 1280 - 10, 100, 900, 700}, false},
        {"partly off the left edge, title bar reachable", {-600, 100, 900, 700}, true},
        {"no size", {50, 60, 0, 700}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        EXPECT_EQ(Davo::FrameRules::IsOnSomeDisplay(row.rect, two), row.shown);
    }
}

} // namespace
