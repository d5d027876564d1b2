// Tests of the numbering of a check result's errors and warnings.
#include "engine/model/AnalCheckResult.h"

#include <gtest/gtest.h>

#include <string>

TEST(AnalCheckResult, ErrorsAndWarningsAreNumberedApart)
{
    CAnalCheckResult result;
    result.m_bContinue = 1;
    result.m_strErrors = "Errors:\r\n";
    result.m_strWarnings = "Warnings:\r\n";

    Varnek::AddWarning(result, "first warning\r\n");
    EXPECT_EQ(result.m_bContinue, 1) << "a warning lets the analysis go on";
    Varnek::AddError(result, "first error\r\n");
    Varnek::AddWarning(result, "second warning\r\n");
    Varnek::AddError(result, "second error\r\n");

    EXPECT_EQ(result.m_nErrors, 2);
    EXPECT_EQ(result.m_nWarnings, 2);
    EXPECT_EQ(result.m_bContinue, 0);
    EXPECT_EQ(result.m_strErrors, "Errors:\r\n1. first error\r\n2. second error\r\n");
    EXPECT_EQ(result.m_strWarnings, "Warnings:\r\n1. first warning\r\n2. second warning\r\n");
}

// A list kept apart from any result (the shaft-friction calculator's) continues from its own count.
TEST(AnalCheckResult, AppendNumberedContinuesFromTheCountGiven)
{
    int count = 9;
    std::string text = "earlier";
    Varnek::AppendNumbered(count, text, "psi above 3\r\n");
    EXPECT_EQ(count, 10);
    EXPECT_EQ(text, "earlier10. psi above 3\r\n");
}
