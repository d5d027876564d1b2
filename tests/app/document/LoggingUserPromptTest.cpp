// The non-blocking prompt and the local usage log: defaults answered, texts traced, nothing recorded unless enabled.
#include "app/document/LoggingUserPrompt.h"
#include "app/document/UsageLog.h"

#include "support/Locator.h"
#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using KelmTest::CKelmTestEnvironment;

namespace {

// Runs the silent prompt and the usage log inside a test environment and reads the working log
// back as text, so that both the returned values and the traced lines are checked. The file trace
// switch is set before a test body runs, and the searches for traced text depend on it.
class LoggingUserPromptTest : public ::testing::Test
{
protected:
    // Traces go to the working log only (no console), as in a run with diagnostics on.
    LoggingUserPromptTest() { Kelm::Private::switches().m_bFileTrace = true; }

    std::string Log() const { return CKelmTestEnvironment::readFile(Kelm::getLocation(Kelm::LOCATION_FILE_LOG)); }

    // As a member it is constructed before the constructor body above runs, so the trace switch is
    // set with the environment already in place.
    CKelmTestEnvironment m_Environment;
};

TEST_F(LoggingUserPromptTest, QuestionsTakeTheirDefaultAndEveryTextIsTraced)
{
    CLoggingUserPrompt prompt;
    prompt.Message("Stage 2 has no soil profile.");
    EXPECT_FALSE(prompt.Question("Delete the results?", false));
    EXPECT_TRUE(prompt.Question("Continue the run?", true));

    const std::string log = Log();
    EXPECT_NE(log.find("message: Stage 2 has no soil profile."), std::string::npos) << log;
    EXPECT_NE(log.find("question: Delete the results? -> Cancel (default)"), std::string::npos) << log;
    EXPECT_NE(log.find("question: Continue the run? -> OK (default)"), std::string::npos) << log;
}

TEST_F(LoggingUserPromptTest, TheUsageLogRecordsNothingUntilEnabled)
{
    CLocalUsageLog usage;
    EXPECT_FALSE(usage.IsEnabled());
    usage.LogFeatureUsage("file::new");
    EXPECT_TRUE(usage.GetKeys().empty());
    EXPECT_EQ(Log().find("file::new"), std::string::npos);

    usage.Enable(true);
    usage.LogFeatureUsage("file::open::pls");
    usage.LogFeatureUsage("feature::COM");
    EXPECT_EQ(usage.GetKeys(), (std::vector<std::string>{"file::open::pls", "feature::COM"}));
    EXPECT_NE(Log().find("usage: feature::COM"), std::string::npos);

    // Switching off stops further recording but keeps what is held: two keys before, a third call,
    // still two.
    usage.Enable(false);
    usage.LogFeatureUsage("file::new");
    EXPECT_EQ(usage.GetKeys().size(), 2u);
}

} // namespace
