// CAnalCheckResult: the outcome of a data check or an analysis (counts, continue flag, texts); its numbered entries.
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
    int m_bContinue = 0;     // non-zero: the analysis may proceed
    std::string m_strErrors; // a heading line and the numbered entries
    std::string m_strWarnings;

    bool operator==(const CAnalCheckResult&) const = default;
};

namespace Varnek {

// The one numbering of errors and warnings: the count grows by one and the text gets the engine's
// entry number (string 602, "<count>. ") followed by the message, which carries its own line end.
void AppendNumbered(int& count, std::string& text, const std::string& message);

// A numbered error; any error also clears the continue flag.
void AddError(CAnalCheckResult& result, const std::string& message);
// A numbered warning.
void AddWarning(CAnalCheckResult& result, const std::string& message);

} // namespace Varnek
