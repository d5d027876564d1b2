// CAnalCheckResult: the numbering of its errors and warnings.
#include "engine/model/AnalCheckResult.h"

#include "engine/model/VarnekStrings.h"

#include "support/TextConversion.h"

namespace Varnek {

namespace {

// Numbers the messages of a check result. AddError and AddWarning both go through AppendNumbered
// with their own count and text, so errors and warnings are numbered separately.
constexpr unsigned kEntryNumberString = 602; // "%d. "

} // namespace

void AppendNumbered(int& count, std::string& text, const std::string& message)
{
    // Counted before formatting, so from a count of 0 the first entry reads "1. ".
    ++count;
    text += Kelm::Format(LoadEngineString(kEntryNumberString).c_str(), count);
    text += message;
}

void AddError(CAnalCheckResult& result, const std::string& message)
{
    AppendNumbered(result.m_nErrors, result.m_strErrors, message);
    result.m_bContinue = 0;
}

void AddWarning(CAnalCheckResult& result, const std::string& message)
{
    AppendNumbered(result.m_nWarnings, result.m_strWarnings, message);
}

} // namespace Varnek
