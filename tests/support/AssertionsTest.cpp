// Tests of assertion checks, their reports and the stack walker.
#include "support/Assertions.h"

#include "support/Diagnostics.h"
#include "support/StackWalker.h"
#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <boost/algorithm/string/predicate.hpp>

#include <algorithm>
#include <sstream>

namespace {

// Drives the check macro and the stack walker and compares what they report, character by
// character where the text is fixed. The fixture installs a reporter that stores each caption and
// text as a record, so a failed check can be inspected by the test instead of reaching the default
// output. That reporter is process-wide state, hence the swap in SetUp and the restore in
// TearDown. Tests that expect a report switch assertions on first. The walker is also tested
// directly, without the fixture, with recursion supplying a stack of known minimum depth.
struct CReport
{
    std::string m_sCaption;
    std::string m_sText;
};

class AssertionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The lambda captures this, so it must not stay installed after the fixture is gone; the
        // returned predecessor is kept for TearDown.
        m_Previous = Kelm::setAssertionReporter([this](const std::string& caption, const std::string& text) {
            m_Reports.push_back({caption, text});
        });
    }
    void TearDown() override { Kelm::setAssertionReporter(m_Previous); }

    KelmTest::CKelmTestEnvironment m_Environment;
    std::vector<CReport> m_Reports;
    Kelm::AssertionReporter m_Previous;
};

TEST_F(AssertionsTest, OffReportsNothingButEvaluatesTheCondition)
{
    int evaluated = 0;
    // The comma expression counts its evaluations and yields false, so the count of 1 shows that
    // side effects in a condition happen exactly once even with assertions off.
    const bool result = KELM_CHECK((++evaluated, false), "never true");
    EXPECT_FALSE(result);
    EXPECT_EQ(evaluated, 1);
    EXPECT_TRUE(m_Reports.empty());
}

TEST_F(AssertionsTest, OnReportsOnceWithModuleExpressionFileLineAndStack)
{
    Kelm::enableAssertions();
    EXPECT_TRUE(KELM_CHECK(1 + 1 == 2, "holds"));
    EXPECT_TRUE(m_Reports.empty()) << "a check that holds reports nothing";

    // The number is that of the next line, so the check has to stay directly below.
    const int line = __LINE__ + 1;
    const bool result = KELM_CHECK(false, "G_bLibraryInitialised");
    EXPECT_FALSE(result) << "the caller goes on with the result";
    ASSERT_EQ(m_Reports.size(), 1u);
    EXPECT_EQ(m_Reports[0].m_sCaption, "Assertion Failure: kelm_tests");
    const std::string& text = m_Reports[0].m_sText;
    const std::string head = "Module : <kelm_tests>\nAssertion : <G_bLibraryInitialised>\nFile : <" +
                             std::string(__FILE__) + ">\nLine : " + std::to_string(line) + "\n\n";
    ASSERT_TRUE(boost::algorithm::starts_with(text, head)) << text;
    // What follows the head is the stack, one frame a line; its content varies by build, so just
    // the number of lines is bounded.
    std::istringstream stack(text.substr(head.size()));
    std::size_t lines = 0;
    for (std::string frame; std::getline(stack, frame);)
        ++lines;
    EXPECT_GT(lines, 0u);
    EXPECT_LE(lines, 50u);
}

TEST_F(AssertionsTest, ReportGoesToTheConsoleTraceWhenItIsOn)
{
    Kelm::enableAssertions();
    Kelm::Private::switches().m_bConsoleTrace = true;
    ::testing::internal::CaptureStdout();
    const int line = __LINE__ + 1;
    KELM_CHECK(false, "traced check");
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(std::string(__FILE__) + "(" + std::to_string(line) +
                       "): Assertion in \"kelm_tests\" (traced check).\n"),
              std::string::npos)
        << out;
}

TEST_F(AssertionsTest, DefaultReporterWritesToStandardError)
{
    // Null selects the default reporter; TearDown still puts back the one saved in SetUp.
    Kelm::setAssertionReporter(nullptr);
    Kelm::enableAssertions();
    ::testing::internal::CaptureStderr();
    KELM_CHECK(false, "to stderr");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Assertion Failure: kelm_tests\nModule : <kelm_tests>\nAssertion : <to stderr>"),
              std::string::npos)
        << err;
}

// Each level must cost a real stack frame, so inlining is forbidden: depth 60 gives 61 frames of
// this function alone, above the 60 the test asks to exceed.
__attribute__((noinline)) std::size_t walkAtDepth(int depth)
{
    if (depth == 0)
        return Kelm::CStackWalker().getLines(1000).size();
    const std::size_t lines = walkAtDepth(depth - 1);
    asm volatile("" ::: "memory"); // keeps the recursion from becoming a loop
    return lines;
}

TEST(StackWalker, LinesAreCutToTheCountAsked)
{
    EXPECT_GT(walkAtDepth(60), 60u);
    const Kelm::CStackWalker walker;
    const std::vector<std::string> all = walker.getLines(1000);
    ASSERT_FALSE(all.empty());
    // A smaller count keeps the innermost end of the stack, the first lines, and drops the rest.
    EXPECT_EQ(walker.getLines(1), std::vector<std::string>(all.begin(), all.begin() + 1));
    EXPECT_TRUE(walker.getLines(0).empty());
    for (const std::string& line : all)
        EXPECT_TRUE(line.empty() || !std::isspace(static_cast<unsigned char>(line.back()))) << line;
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](const std::string& line) {
        return line.find("LinesAreCutToTheCountAsked") != std::string::npos;
    })) << "frames are named";
}

TEST_F(AssertionsTest, DeepStackIsCutToFiftyLines)
{
    Kelm::enableAssertions();
    struct CDeep
    {
        __attribute__((noinline)) static void fail(int depth)
        {
            if (depth == 0) {
                KELM_CHECK(false, "deep");
                return;
            }
            fail(depth - 1);
            asm volatile("" ::: "memory");
        }
    };
    // 81 nested calls exceed the limit of 50 lines, so the report has to be cut.
    CDeep::fail(80);
    ASSERT_EQ(m_Reports.size(), 1u);
    const std::string& text = m_Reports[0].m_sText;
    // The first blank line ends the head; the stack starts two characters after its position.
    const std::string stack = text.substr(text.find("\n\n") + 2);
    // Fifty lines have 49 separators, as no line feed follows the last one.
    EXPECT_EQ(std::count(stack.begin(), stack.end(), '\n'), 49) << "fifty lines joined by line feeds";
}

} // namespace
