// CLoggingUserPrompt: messages and questions traced, defaults answered.
#include "app/document/LoggingUserPrompt.h"

#include "support/Diagnostics.h"

// Writes each message and question to the trace and answers at once with the caller's default, so
// that a run with no user goes on without waiting.
void CLoggingUserPrompt::Message(const std::string& text) { Kelm::traceLine("message: " + text); }

bool CLoggingUserPrompt::Question(const std::string& text, bool defaultAnswer)
{
    Kelm::traceLine("question: " + text + " -> " + (defaultAnswer ? "OK" : "Cancel") + " (default)");
    return defaultAnswer;
}
