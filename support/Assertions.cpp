// Assertion checks of the support library, their reports and the reporter the program can set.
#include "support/Assertions.h"

#include "support/BaseUtil.h"
#include "support/Diagnostics.h"
#include "support/FileUtilities.h"
#include "support/Locator.h"
#include "support/StackWalker.h"
#include "support/TextConversion.h"

#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <fstream>

namespace Kelm {

namespace {

void reportToStandardError(const std::string& caption, const std::string& text)
{
    std::fprintf(stderr, "%s\n%s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
}

AssertionReporter& reporter()
{
    static AssertionReporter instance = reportToStandardError;
    return instance;
}

bool isDebuggerAttached()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("TracerPid:", 0) == 0)
            return std::strtol(line.c_str() + 10, nullptr, 10) != 0;
    }
    return false;
}

// A check that fails while a report is being made is not reported again.
thread_local bool t_bReporting = false;

constexpr std::size_t MAX_STACK_LINES = 50;

} // namespace

AssertionReporter setAssertionReporter(AssertionReporter newReporter)
{
    AssertionReporter previous = reporter();
    reporter() = newReporter ? std::move(newReporter) : AssertionReporter(reportToStandardError);
    return previous;
}

bool checkAssertion(bool condition, const char* file, int line, const char* expression)
{
    if (condition || !isAssertionEnabled() || t_bReporting)
        return condition;
    reportAssertion(file, line, expression);
    if (isDebuggerAttached())
        std::raise(SIGTRAP);
    return condition;
}

void reportAssertion(const std::string& file, int line, const std::string& expression)
{
    if (t_bReporting)
        return;
    t_bReporting = true;
    try {
        const CStackWalker walker;
        const std::string stack = Util::join(walker.getLines(MAX_STACK_LINES), '\n');
        const std::string moduleTitle = KelmFile::GetFileTitle(getLocation(LOCATION_FILE_MODULE));
        const std::string logLine =
            Format("%s(%d): Assertion in \"%s\" (%s).\n", file.c_str(), line, moduleTitle.c_str(), expression.c_str());
        const std::string text = Format("Module : <%s>\nAssertion : <%s>\nFile : <%s>\nLine : %d\n\n%s",
                                        moduleTitle.c_str(), expression.c_str(), file.c_str(), line, stack.c_str());
        reporter()("Assertion Failure: " + moduleTitle, text);
        traceLine(logLine);
        traceLine(stack);
    } catch (...) {
        // A report that cannot be made is dropped; the failing code goes on as it would anyway.
    }
    t_bReporting = false;
}

} // namespace Kelm
