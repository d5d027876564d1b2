// Diagnostic switches and trace lines.
#include "support/Diagnostics.h"

#include "support/TextConversion.h"
#include "support/private/LibraryState.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>

namespace Kelm {

namespace {

std::string localTimeStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char buffer[32] = "[??:??:??]";
    if (localtime_r(&now, &local) != nullptr)
        std::strftime(buffer, sizeof buffer, "[%H:%M:%S]", &local);
    return buffer;
}

} // namespace

bool isAssertionEnabled() { return Private::switches().m_bAssertions; }
bool isFileTraceEnabled() { return Private::switches().m_bFileTrace; }
bool isConsoleTraceEnabled() { return Private::switches().m_bConsoleTrace; }
void enableAssertions() { Private::switches().m_bAssertions = true; }

void trace(const char* format, ...)
{
    if (!isFileTraceEnabled() && !isConsoleTraceEnabled())
        return;
    va_list arguments;
    va_start(arguments, format);
    std::string text;
    try {
        text = FormatV(format, arguments);
    } catch (...) {
        va_end(arguments);
        return;
    }
    va_end(arguments);
    traceLine(text);
}

void traceLine(const std::string& text) noexcept
{
    if (!isFileTraceEnabled() && !isConsoleTraceEnabled())
        return;
    try {
        const std::string line = localTimeStamp() + " " + text;
        if (isConsoleTraceEnabled()) {
            std::fwrite(line.data(), 1, line.size(), stdout);
            std::fflush(stdout);
        }
    } catch (...) {
        // A trace line that cannot be built is dropped: tracing must never disturb its caller.
    }
}

} // namespace Kelm
