// Diagnostic switches, trace lines, the working and final logs and the header that describes the machine.
#pragma once

#include <ctime>
#include <string>
#include <vector>

namespace Kelm {

// Formats the text and passes it to traceLine, but only while the file or the console trace is on:
// with both off the arguments are not even formatted.
void trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Writes "[HH:MM:SS] text" to standard output (console trace, unchanged) and appends it, without its
// trailing line feeds, as one line to the working log (file trace). A missing log is made with the
// header first; an existing one is only appended to. A log that cannot be written is tried 100 times,
// 10 ms apart, then the line is dropped. Never throws and never reports a failure.
void traceLine(const std::string& text) noexcept;

bool isAssertionEnabled();
bool isFileTraceEnabled();
bool isConsoleTraceEnabled();
void enableAssertions();

// Called by initialise: removes the working log of this process if it exists (fixing its name),
// makes the console, switches console trace, file trace and assertions on and, in working-log mode,
// removes the working logs of the program left from an earlier boot.
void startDiagnostics();
// Called by terminate: deletes the console, switches the file trace off and, in working-log mode,
// moves the working log to the final log.
void endDiagnostics();

// $XDG_STATE_HOME/Tarko/Diagnostics/, private to the user; "" without a home folder.
std::string getDiagnosticsFolder();
// Makes the folder (0700) when it does not exist; false when that fails.
bool ensureDiagnosticsFolder();
// The log prefix is the module file's name: "<prefix>.<boot stamp>_<UTC now>_<process id>.log",
// fixed at first use for the rest of the process; and "<prefix>.log".
std::string getWorkingLogPath(const std::string& prefix);
std::string getFinalLogPath(const std::string& prefix);
std::string getLogPrefix();

// Boot time (seconds since 1970) from /proc/stat; throws CGenericException "Unable to retrieve net
// statistics" when it cannot be read. The stamp is that time in UTC as "%Y%m%d%H%M%S".
std::time_t getBootTime();
std::string getBootTimeStamp();

std::vector<std::string> getDiagnosticHeader();
std::string getComputerName(); // the full host name, or "Unknown"
std::string getHardwareId();   // "Hardware::id= <MHz> MHz, <vendor>, <model>", or ""

} // namespace Kelm
