// Diagnostic switches and trace lines.
#pragma once

#include <string>

namespace Kelm {

// Formats the text and passes it to traceLine, but only while the file or the console trace is on:
// with both off the arguments are not even formatted.
void trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Writes "[HH:MM:SS] text" to standard output (console trace) and to the working log (file trace).
// Never throws and never reports a failure.
void traceLine(const std::string& text) noexcept;

bool isAssertionEnabled();
bool isFileTraceEnabled();
bool isConsoleTraceEnabled();
void enableAssertions();

} // namespace Kelm
