// The program's command line: switches first, then at most one file; "--" ends the switches.
#include "app/shell/core/CommandLine.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace {

constexpr std::string_view FD_PREFIX = "--fd=";

// A descriptor number: decimal digits only, within an int.
std::optional<int> ParseDescriptor(std::string_view text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || text.front() == '-')
        return std::nullopt;
    return value;
}

} // namespace

bool CCommandLine::Parse(const std::vector<std::string>& args, std::string& error)
{
    *this = CCommandLine();
    bool automation = false;
    bool fdGiven = false;
    bool switchesEnded = false;
    int modes = 0;
    bool hasFile = false;
    auto setMode = [&](SHELL_COMMAND mode) {
        ++modes;
        m_nShellCommand = mode;
    };

    for (const std::string& arg : args)
    {
        const bool isSwitch = !switchesEnded && arg.size() > 1 && arg.front() == '-';
        if (!isSwitch)
        {
            if (hasFile)
            {
                error = "more than one file given: \"" + m_strFileName + "\" and \"" + arg + "\"";
                return false;
            }
            hasFile = true;
            m_strFileName = arg;
        }
        else if (arg == "--")
            switchesEnded = true;
        else if (arg == "--automation")
        {
            automation = true;
            setMode(SHELL_AUTOMATION);
        }
        else if (arg.starts_with(FD_PREFIX))
        {
            const std::optional<int> fd = ParseDescriptor(std::string_view(arg).substr(FD_PREFIX.size()));
            if (!fd)
            {
                error = "the switch \"" + arg + "\" needs a descriptor number";
                return false;
            }
            if (fdGiven)
            {
                error = "the switch \"--fd=N\" is given twice";
                return false;
            }
            fdGiven = true;
            m_nAutomationFd = *fd;
        }
        else if (arg == "--register")
            setMode(SHELL_REGISTER);
        else if (arg == "--unregister")
            setMode(SHELL_UNREGISTER);
        else if (arg == "--batch-test")
            setMode(SHELL_BATCH_TEST);
        else
        {
            error = "unknown switch \"" + arg + "\"";
            return false;
        }
    }

    if (automation && !fdGiven)
    {
        error = "the switch \"--automation\" needs \"--fd=N\", the descriptor of the client's socket";
        return false;
    }
    if (fdGiven && !automation)
    {
        error = "the switch \"--fd=N\" is only valid with \"--automation\"";
        return false;
    }
    if (modes > 1)
    {
        error = "only one of \"--automation\", \"--register\", \"--unregister\" and \"--batch-test\" may be given";
        return false;
    }
    if (modes == 0 && hasFile)
        m_nShellCommand = SHELL_OPEN;
    m_bShowSplash = m_nShellCommand == SHELL_NEW || m_nShellCommand == SHELL_OPEN;
    error.clear();
    return true;
}
