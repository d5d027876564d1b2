// Tests of the diagnostic switches and of trace lines.
#include "support/Diagnostics.h"

#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

class DiagnosticsTest : public ::testing::Test
{
protected:
    KelmTest::CKelmTestEnvironment m_Environment;
};

TEST_F(DiagnosticsTest, ConsoleTraceWritesTimeStampedLinesToStandardOutput)
{
    ::testing::internal::CaptureStdout();
    Kelm::trace("off %d\n", 1);
    Kelm::Private::switches().m_bConsoleTrace = true;
    Kelm::trace("value=%d\n", 42);
    Kelm::traceLine("no line end");
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(std::regex_match(out, std::regex(R"(\[\d\d:\d\d:\d\d\] value=42\n\[\d\d:\d\d:\d\d\] no line end)"))) << out;
}

} // namespace
