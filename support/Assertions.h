// Assertion checks of the support library, their reports and the reporter the program can set.
#pragma once

#include <functional>
#include <string>

namespace Kelm {

// Receives each report: caption "Assertion Failure: <module title>" and the full text with the stack.
using AssertionReporter = std::function<void(const std::string& caption, const std::string& text)>;

// Sets the reporter and returns the previous one; an empty reporter restores the default, which
// writes the caption and the text to standard error. A reporter must not block a process that
// shows no window.
AssertionReporter setAssertionReporter(AssertionReporter reporter);

// The condition is always evaluated. When it is false and assertions are on, the failure is
// reported once (reportAssertion) and an attached debugger is stopped; the caller goes on either
// way. Returns the condition.
bool checkAssertion(bool condition, const char* file, int line, const char* expression);

// Reports a failed check: module, expression, file, line and at most 50 lines of call stack go to
// the reporter, then the log line and the stack to the trace.
void reportAssertion(const std::string& file, int line, const std::string& expression);

} // namespace Kelm

// An assertion check with the text that names it in reports.
#define KELM_CHECK(condition, expression)                                                                              \
    ::Kelm::checkAssertion(static_cast<bool>(condition), __FILE__, __LINE__, expression)
