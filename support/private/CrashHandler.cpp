// Handlers of fatal signals and std::terminate that write a crash report and start the crash-report sender.
#include "support/private/CrashHandler.h"

#include "support/private/RegularFile.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstring>
#include <exception>

// Turns a fatal signal or std::terminate into a report file and a started sender program, then
// lets the process die as it would have. installCrashHandlers prepares all the global state in
// advance: the setup copy, the sender's arguments, the alternate stack and the replaced handlers.
// Both handlers go through reportCrash and then pass control to what they replaced.
// uninstallCrashHandlers puts the old handlers back but keeps the setup and stack memory for a
// later installation.
extern char** environ;

namespace Kelm::Private {

namespace {

constexpr std::array<int, 5> FATAL_SIGNALS = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int MAX_FRAMES = 128;
constexpr std::size_t ALTERNATE_STACK_BYTES = 64 * 1024;

// Everything the handlers read is prepared before a crash: they may not allocate. The setup and the
// alternate stack are never freed, so that a crash during the process's exit still finds them.
CCrashSetup* g_pSetup = nullptr;
char* g_pAlternateStack = nullptr;
// The argument list for execve: the sender's path, the program's path and the closing null, which
// must stay last. A null first entry means there is no sender.
const char* g_SenderArguments[3] = {nullptr, nullptr, nullptr};
std::array<struct sigaction, FATAL_SIGNALS.size()> g_PreviousActions{};
std::terminate_handler g_PreviousTerminate = nullptr;
stack_t g_PreviousAlternateStack{};
bool g_bAlternateStackInstalled = false;
bool g_bInstalled = false;
volatile sig_atomic_t g_bHandlingCrash = 0;
char g_TerminateReason[512];

void writeText(int descriptor, const char* text)
{
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t written = ::write(descriptor, text, left);
        // A short write continues with the rest; an error or no progress gives up, since a
        // crashing process has nobody to report it to.
        if (written <= 0)
            return;
        text += written;
        left -= static_cast<std::size_t>(written);
    }
}

const char* signalName(int signal)
{
    switch (signal) {
    case SIGSEGV: return "SIGSEGV (invalid memory access)";
    case SIGBUS: return "SIGBUS (bus error)";
    case SIGILL: return "SIGILL (illegal instruction)";
    case SIGFPE: return "SIGFPE (arithmetic error)";
    case SIGABRT: return "SIGABRT (abort)";
    default: return "fatal signal";
    }
}

void writeReport(const char* reason)
{
    const int descriptor = openRegularFile(g_pSetup->m_sReportPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
    if (descriptor < 0)
        return;
    writeText(descriptor, "Crash report\nProgram: ");
    writeText(descriptor, g_pSetup->m_sExecutable.c_str());
    writeText(descriptor, "\nReason: ");
    writeText(descriptor, reason);
    writeText(descriptor, "\nBacktrace:\n");
    void* frames[MAX_FRAMES];
    const int count = ::backtrace(frames, MAX_FRAMES);
    ::backtrace_symbols_fd(frames, count, descriptor);
    ::close(descriptor);
}

void startSender()
{
    if (g_SenderArguments[0] == nullptr || ::access(g_SenderArguments[0], X_OK) != 0)
        return;
    // _Fork runs no pthread_atfork handlers, which may take locks the crashed thread already
    // holds, so it can be called from a signal handler where fork is not dependable.
    const pid_t child = ::_Fork();
    if (child == 0) {
        ::close_range(3, ~0U, 0);
        ::execve(g_SenderArguments[0], const_cast<char* const*>(g_SenderArguments), environ);
        ::_exit(127);
    }
}

// Writes the report and starts the sender once per process, whichever handler runs first.
void reportCrash(const char* reason)
{
    // onTerminate normally ends in abort, which raises SIGABRT and enters onFatalSignal as well.
    // The flag makes that second pass skip the report, so the exception's text is not overwritten
    // by "SIGABRT (abort)".
    if (g_bHandlingCrash)
        return;
    g_bHandlingCrash = 1;
    writeReport(reason);
    startSender();
}

void onFatalSignal(int signal, siginfo_t*, void*)
{
    reportCrash(signalName(signal));
    // Hand the signal on: reinstate what was there before and raise it again. It is delivered when
    // this handler returns (a fault that was not raised would also recur at once).
    for (std::size_t i = 0; i < FATAL_SIGNALS.size(); ++i) {
        if (FATAL_SIGNALS[i] != signal)
            continue;
        struct sigaction previous = g_PreviousActions[i];
        // If the signal was ignored before, raising it again would have no effect and the process
        // would run on after the crash, so the default action is used instead. sa_handler is
        // meaningful only without SA_SIGINFO.
        if (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler == SIG_IGN)
            previous.sa_handler = SIG_DFL;
        ::sigaction(signal, &previous, nullptr);
    }
    ::raise(signal);
}

void onTerminate()
{
    const char* reason = "std::terminate";
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& exception) {
            // The fixed buffer spares an allocation for the message. Its last byte is never
            // written by strncpy and stays zero. The prefix takes 45 characters, so strncat may
            // add at most 512 - 45 - 1 = 466 from what() and cuts off the rest.
            std::strncpy(g_TerminateReason,
                         "std::terminate after an unhandled exception: ", sizeof g_TerminateReason - 1);
            std::strncat(g_TerminateReason, exception.what(),
                         sizeof g_TerminateReason - std::strlen(g_TerminateReason) - 1);
            reason = g_TerminateReason;
        } catch (...) {
            reason = "std::terminate after an unhandled exception";
        }
    }
    reportCrash(reason);
    if (g_PreviousTerminate != nullptr)
        g_PreviousTerminate();
    std::abort();
}

} // namespace

void installCrashHandlers(const CCrashSetup& setup)
{
    // Without this, a second installation would record onFatalSignal as the previous action, and
    // handing a signal on would lead back to it without end.
    if (g_bInstalled)
        uninstallCrashHandlers();
    if (g_pSetup == nullptr)
        g_pSetup = new CCrashSetup;
    *g_pSetup = setup;
    // These pointers refer into the strings of g_pSetup, so they must be set again after each
    // assignment to it.
    g_SenderArguments[0] = g_pSetup->m_sSender.empty() ? nullptr : g_pSetup->m_sSender.c_str();
    g_SenderArguments[1] = g_pSetup->m_sExecutable.c_str();
    g_bHandlingCrash = 0;

    // The first call of backtrace() loads the unwinder, which a signal handler must not do.
    void* frame[1];
    ::backtrace(frame, 1);

    stack_t current{};
    // An alternate stack that is already in place is left alone. sigaltstack acts on the calling
    // thread only, so it is this thread that gets the new stack.
    if (::sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
        if (g_pAlternateStack == nullptr)
            g_pAlternateStack = new char[ALTERNATE_STACK_BYTES];
        stack_t ours{};
        ours.ss_sp = g_pAlternateStack;
        ours.ss_size = ALTERNATE_STACK_BYTES;
        g_PreviousAlternateStack = current;
        g_bAlternateStackInstalled = ::sigaltstack(&ours, nullptr) == 0;
    }

    struct sigaction action = {};
    action.sa_sigaction = onFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < FATAL_SIGNALS.size(); ++i)
        ::sigaction(FATAL_SIGNALS[i], &action, &g_PreviousActions[i]);
    g_PreviousTerminate = std::set_terminate(onTerminate);
    g_bInstalled = true;
}

void uninstallCrashHandlers()
{
    if (!g_bInstalled)
        return;
    for (std::size_t i = 0; i < FATAL_SIGNALS.size(); ++i)
        ::sigaction(FATAL_SIGNALS[i], &g_PreviousActions[i], nullptr);
    std::set_terminate(g_PreviousTerminate);
    // Only a stack installed here is replaced; its memory is kept and used again by the next
    // installation.
    if (g_bAlternateStackInstalled) {
        ::sigaltstack(&g_PreviousAlternateStack, nullptr);
        g_bAlternateStackInstalled = false;
    }
    g_bInstalled = false;
}

bool areCrashHandlersInstalled() { return g_bInstalled; }

} // namespace Kelm::Private
