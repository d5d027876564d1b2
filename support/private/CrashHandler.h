// Handlers of fatal signals and std::terminate that write a crash report and start the crash-report sender.
#pragma once

#include <string>

namespace Kelm::Private {

struct CCrashSetup
{
    std::string m_sReportPath; // the report file, made private to the user (0600), never through a link
    std::string m_sExecutable; // the program named in the report and handed to the sender
    std::string m_sSender;     // absolute path of the sender program; "" for none
};

// Installs the handlers for SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT (on an alternate stack, so
// that a stack overflow is caught too) and for std::terminate, keeping those they replace. On a
// crash the first handler to run writes the report (reason and backtrace) with async-signal-safe
// calls only, starts the sender when it is an executable file (its one argument the program's path,
// no shell, not waited for), then hands the crash on to the handler it replaced, so the process ends
// as it would have. Each crash overwrites the report of the one before.
void installCrashHandlers(const CCrashSetup& setup);
// Reinstates the handlers that were there before; nothing when none are installed.
void uninstallCrashHandlers();
bool areCrashHandlersInstalled();

} // namespace Kelm::Private
