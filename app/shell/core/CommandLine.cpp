// The program's command line: switches first, then at most one file; "--" ends the switches.
#include "app/shell/core/CommandLine.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace {

// Tested as a prefix, so the number must be joined to the switch: "--fd=7" is read, while "--fd 7"
// ends in the unknown-switch error. "--report-dir" instead takes the next argument as its value.
constexpr std::string_view kFdPrefix = "--fd=";
constexpr std::string_view kReportFolderSwitch = "--report-dir";

// A descriptor number: decimal digits only, within an int.
std::optional<int> ParseDescriptor(std::string_view text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "7x" leaves ptr short of end, and
    // a number too large for an int sets ec. It accepts a minus sign, which the last test refuses
    // even for "-0". The empty test must precede front(), which needs a character.
    if (text.empty() || ec != std::errc() || ptr != end || text.front() == '-')
        return std::nullopt;
    return value;
}

} // namespace

// Gathers modes, positionals and the report folder in one pass and checks their combinations only
// afterwards, so switches may come in any order. The reset at the start keeps a reused object from
// carrying over values of an earlier call.
bool CCommandLine::Parse(const std::vector<std::string>& args, std::string& error)
{
    *this = CCommandLine();
    bool automation = false;
    bool fdGiven = false;
    bool switchesEnded = false;
    // Counts mode switches, not distinct modes, so "--register --register" is refused too.
    int modes = 0;
    std::vector<std::string> positionals;
    std::optional<std::string> reportFolder;
    bool reportFolderNext = false;
    auto setMode = [&](SHELL_COMMAND mode) {
        ++modes;
        m_nShellCommand = mode;
    };

    for (const std::string& arg : args) {
        // Comes before the other tests: the argument after "--report-dir" is its folder whatever
        // it looks like, so "--report-dir --" names a folder "--" and does not end the switches.
        if (reportFolderNext) {
            reportFolderNext = false;
            reportFolder = arg;
            continue;
        }
        // A lone "-" and an empty argument count as positionals.
        const bool isSwitch = !switchesEnded && arg.size() > 1 && arg.front() == '-';
        if (!isSwitch)
            positionals.push_back(arg);
        else if (arg == "--")
            switchesEnded = true;
        else if (arg == "--automation") {
            automation = true;
            setMode(SHELL_AUTOMATION);
        } else if (arg.starts_with(kFdPrefix)) {
            const std::optional<int> fd = ParseDescriptor(std::string_view(arg).substr(kFdPrefix.size()));
            if (!fd) {
                error = "the switch \"" + arg + "\" needs a descriptor number";
                return false;
            }
            if (fdGiven) {
                error = "the switch \"--fd=N\" is given twice";
                return false;
            }
            fdGiven = true;
            m_nAutomationFd = *fd;
        } else if (arg == "--register")
            setMode(SHELL_REGISTER);
        else if (arg == "--unregister")
            setMode(SHELL_UNREGISTER);
        else if (arg == "--batch-test")
            setMode(SHELL_BATCH_TEST);
        else if (arg == kReportFolderSwitch) {
            if (reportFolder) {
                error = "the switch \"--report-dir\" is given twice";
                return false;
            }
            reportFolderNext = true;
        } else {
            error = "unknown switch \"" + arg + "\"";
            return false;
        }
    }

    if (automation && !fdGiven) {
        error = "the switch \"--automation\" needs \"--fd=N\", the descriptor of the client's socket";
        return false;
    }
    if (fdGiven && !automation) {
        error = "the switch \"--fd=N\" is only valid with \"--automation\"";
        return false;
    }
    if (modes > 1) {
        error = "only one of \"--automation\", \"--register\", \"--unregister\" and \"--batch-test\" may be given";
        return false;
    }
    // Still set here only when "--report-dir" was the last argument.
    if (reportFolderNext) {
        error = "the switch \"--report-dir\" needs a folder";
        return false;
    }
    if (m_nShellCommand == SHELL_BATCH_TEST) {
        // Here the positionals are the mode word and the folder, so the one-file limit below does
        // not apply.
        if (!ParseBatchTest(positionals, error))
            return false;
        m_strReportFolder = reportFolder.value_or("");
    } else {
        if (reportFolder) {
            error = "the switch \"--report-dir\" is only valid with \"--batch-test\"";
            return false;
        }
        if (positionals.size() > 1) {
            error = "more than one file given: \"" + positionals[0] + "\" and \"" + positionals[1] + "\"";
            return false;
        }
        if (!positionals.empty())
            m_strFileName = positionals.front();
    }
    // A mode switch keeps its mode: "--automation --fd=7 a.pls" stores the file name but stays
    // SHELL_AUTOMATION.
    if (modes == 0 && !positionals.empty())
        m_nShellCommand = SHELL_OPEN;
    m_bShowSplash = m_nShellCommand == SHELL_NEW || m_nShellCommand == SHELL_OPEN;
    error.clear();
    return true;
}

bool CCommandLine::ParseBatchTest(const std::vector<std::string>& arguments, std::string& error)
{
    constexpr const char* usage = "the switch \"--batch-test\" needs \"update\" or \"compare\" and a folder";
    if (arguments.size() != 2) {
        // A count that is neither two nor below two is at least three, so arguments[2] exists.
        error = arguments.size() < 2 ? usage
                                     : "more than one folder given to \"--batch-test\": \"" + arguments[1] +
                                           "\" and \"" + arguments[2] + "\"";
        return false;
    }
    if (arguments[0] == "update")
        m_nBatchMode = BATCH_UPDATE;
    else if (arguments[0] == "compare")
        m_nBatchMode = BATCH_COMPARE;
    else {
        error = std::string(usage) + ", not \"" + arguments[0] + "\"";
        return false;
    }
    m_strBatchFolder = arguments[1];
    return true;
}
