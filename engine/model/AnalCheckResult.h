// CAnalCheckResult: the outcome of a data check or an analysis (counts, continue flag, texts).
#pragma once

#include <string>

// Filled by the data check and the analyses, shown by the shell. Copies carry all five members.
// A new result has no errors, no warnings and a continue flag of 0: whoever starts a check sets the
// flag before reporting, so an unset result never lets an analysis run by accident.
class CAnalCheckResult
{
public:
    int m_nErrors = 0;
    int m_nWarnings = 0;
    int m_bContinue = 0;        // non-zero: the analysis may proceed
    std::string m_strErrors;    // a heading line and the numbered entries
    std::string m_strWarnings;

    bool operator==(const CAnalCheckResult&) const = default;
};
