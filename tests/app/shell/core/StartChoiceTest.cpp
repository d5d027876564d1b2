// The start dialog's choices: which command each runs, and the recent file that has gone.
#include "app/shell/core/StartChoice.h"

#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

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
        StartChoice::CHOICE m_Choice;
        std::string m_sPath;
        StartChoice::ACTION m_Expected;
    };
    const Row rows[] = {
        {"a new model whatever the path", StartChoice::CHOICE_NEW_MODEL, file, StartChoice::ACTION_FILE_NEW},
        {"open a model whatever the path", StartChoice::CHOICE_OPEN_MODEL, missing, StartChoice::ACTION_FILE_OPEN},
        {"no recent file chosen", StartChoice::CHOICE_RECENT_FILE, "", StartChoice::ACTION_FILE_OPEN},
        {"a folder", StartChoice::CHOICE_RECENT_FILE, folder, StartChoice::ACTION_FILE_OPEN},
        {"an existing file", StartChoice::CHOICE_RECENT_FILE, file, StartChoice::ACTION_OPEN_PATH},
        {"a file gone since", StartChoice::CHOICE_RECENT_FILE, missing, StartChoice::ACTION_MISSING},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_szNote);
        EXPECT_EQ(StartChoice::ActionFor(row.m_Choice, row.m_sPath), row.m_Expected);
    }
    EXPECT_EQ(StartChoice::MissingFileMessage("/m/a b.pls"), "File /m/a b.pls no longer exists");
}

} // namespace
