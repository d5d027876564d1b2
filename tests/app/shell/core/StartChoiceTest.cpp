// The start dialog's choices: which command each runs, and the recent file that has gone.
#include "app/shell/core/StartChoice.h"

#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each row gives a choice and a path to ActionFor and names the action that must come back. The
// file and the folder are really on disk and gone.pls is never written, because a recent file's
// action depends on what stands at its path.
TEST(StartChoiceTest, EachChoiceRunsItsCommandAndARecentFileIsLookedAt)
{
    KelmTest::CKelmTestEnvironment environment;
    const std::string file = environment.path("home/a.pls");
    KelmTest::CKelmTestEnvironment::writeFile(file, "x");
    const std::string folder = environment.path("home");
    const std::string missing = environment.path("home/gone.pls");

    struct Row
    {
        const char* m_szNote;
        Davo::StartChoice::CHOICE m_Choice;
        std::string m_sPath;
        Davo::StartChoice::ACTION m_Expected;
    };
    // The first two rows carry paths that would give ACTION_OPEN_PATH and ACTION_MISSING as a
    // recent file, which proves that these choices ignore the path. An empty path and a folder
    // both fall back to the Open dialog's action, not to the missing-file one.
    const Row rows[] = {
        {"a new model whatever the path", Davo::StartChoice::CHOICE_NEW_MODEL, file,
         Davo::StartChoice::ACTION_FILE_NEW},
        {"open a model whatever the path", Davo::StartChoice::CHOICE_OPEN_MODEL, missing,
         Davo::StartChoice::ACTION_FILE_OPEN},
        {"no recent file chosen", Davo::StartChoice::CHOICE_RECENT_FILE, "", Davo::StartChoice::ACTION_FILE_OPEN},
        {"a folder", Davo::StartChoice::CHOICE_RECENT_FILE, folder, Davo::StartChoice::ACTION_FILE_OPEN},
        {"an existing file", Davo::StartChoice::CHOICE_RECENT_FILE, file, Davo::StartChoice::ACTION_OPEN_PATH},
        {"a file gone since", Davo::StartChoice::CHOICE_RECENT_FILE, missing, Davo::StartChoice::ACTION_MISSING},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_szNote);
        EXPECT_EQ(Davo::StartChoice::ActionFor(row.m_Choice, row.m_sPath), row.m_Expected);
    }
    // The path goes into the sentence as it is, with its space and without quotes.
    EXPECT_EQ(Davo::StartChoice::MissingFileMessage("/m/a b.pls"), "File /m/a b.pls no longer exists");
}

} // namespace
