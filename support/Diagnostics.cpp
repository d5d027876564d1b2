// Diagnostic switches, trace lines, the working and final logs and the header that describes the machine.
#include "support/Diagnostics.h"

#include "support/Assertions.h"
#include "support/BaseUtil.h"
#include "support/Exceptions.h"
#include "support/FileUtilities.h"
#include "support/GUIConsole.h"
#include "support/Locator.h"
#include "support/TextConversion.h"
#include "support/private/LibraryState.h"
#include "support/private/RegularFile.h"

#include <fcntl.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <boost/algorithm/string/predicate.hpp>
#include <boost/algorithm/string/trim.hpp>

#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <system_error>
#include <thread>

namespace Kelm {

namespace {

// Together with the delay this bounds the wait for one log line: 99 pauses of 10 ms, about one
// second plus the time of the attempts themselves.
constexpr int LOG_ATTEMPTS = 100;
constexpr auto LOG_RETRY_DELAY = std::chrono::milliseconds(10);
// /proc/stat gives the boot time as the wall clock less the time since boot, which can move by a
// second as the clock is adjusted; logs named within this many seconds count as this boot's.
constexpr std::time_t BOOT_STAMP_TOLERANCE = 2;
// Stands in for the boot stamp when the boot time cannot be read. It has the 14 digits of a real
// stamp, so log names keep their layout.
constexpr const char* UNKNOWN_BOOT_STAMP = "00000000000000";

// Holds the console from startDiagnostics until endDiagnostics resets it; null outside that span.
std::unique_ptr<CGUIConsole>& console()
{
    static std::unique_ptr<CGUIConsole> instance;
    return instance;
}

// Log names are fixed on first use for the rest of the process, per diagnostics folder and prefix.
std::map<std::string, std::string>& workingLogNames()
{
    static std::map<std::string, std::string> names;
    return names;
}

// A log line written while a log line is written (a failed check in the writer) is not written.
thread_local bool t_bWritingLog = false;

// Returns "" when the time cannot be split into its parts, and also when the result does not fit
// the buffer, since strftime then reports a length of 0.
std::string formatTime(const char* format, std::time_t time, bool utc)
{
    std::tm parts{};
    if ((utc ? gmtime_r(&time, &parts) : localtime_r(&time, &parts)) == nullptr)
        return {};
    char buffer[128];
    const std::size_t length = std::strftime(buffer, sizeof buffer, format, &parts);
    return std::string(buffer, length);
}

// Lets log names be built even when the boot time cannot be read, by turning the exception of
// getBootTimeStamp into the placeholder.
std::string bootStampOrUnknown()
{
    try {
        return getBootTimeStamp();
    } catch (const CExceptionBase&) {
        return UNKNOWN_BOOT_STAMP;
    }
}

// Parses a stamp of 14 digits "%Y%m%d%H%M%S" (UTC); false when it is not one.
bool parseStamp(const std::string& text, std::time_t& time)
{
    // Only the first 14 characters must be digits, so a file name that goes on after its stamp is
    // accepted. When all characters are digits the search gives npos, which is larger than 14 and
    // passes as well.
    if (text.size() < 14 || text.find_first_not_of("0123456789") < 14)
        return false;
    std::tm parts{};
    // tm counts years from 1900 and months from 0: "20240305120000" gives tm_year 124 and tm_mon
    // 2.
    parts.tm_year = std::stoi(text.substr(0, 4)) - 1900;
    parts.tm_mon = std::stoi(text.substr(4, 2)) - 1;
    parts.tm_mday = std::stoi(text.substr(6, 2));
    parts.tm_hour = std::stoi(text.substr(8, 2));
    parts.tm_min = std::stoi(text.substr(10, 2));
    parts.tm_sec = std::stoi(text.substr(12, 2));
    // timegm reads the parts as UTC, matching the stamps, which are formatted with utc set. mktime
    // would shift them by the local offset.
    time = timegm(&parts);
    return true;
}

// The log of this boot: named with the boot stamp, or with a stamp within the tolerance of it.
bool isLogOfThisBoot(const std::string& fileName, const std::string& prefix, const std::string& bootStamp)
{
    if (Util::startsWithNoCase(fileName, prefix + "." + bootStamp))
        return true;
    std::time_t boot = 0;
    std::time_t named = 0;
    // The placeholder is no time to compare with, so without a known boot time only the exact
    // match above counts. The substr needs a name that starts with the prefix and a dot, which the
    // caller has checked. With a boot stamp ending in 120000, a log stamped 120002 is kept and one
    // stamped 120003 is not.
    return bootStamp != UNKNOWN_BOOT_STAMP && parseStamp(bootStamp, boot) &&
           parseStamp(fileName.substr(prefix.size() + 1), named) && std::abs(named - boot) <= BOOT_STAMP_TOLERANCE;
}

// Deletes the working logs that earlier boots left behind for this program. Logs of this boot
// stay, because another running instance may still be writing to them.
void removeStaleWorkingLogs()
{
    const std::string prefix = getLogPrefix();
    const std::string folder = getDiagnosticsFolder();
    if (prefix.empty() || folder.empty())
        return;
    const std::string finalLog = getFinalLogPath(prefix);
    const std::string bootStamp = bootStampOrUnknown();
    // The folder is listed and the names matched here: the folder's path is the user's and may hold
    // characters that a pattern would read as wildcards, matching logs in other folders.
    std::error_code error;
    // The paths are collected first and deleted afterwards, so the folder does not change while it
    // is being listed.
    std::set<std::string> logs;
    // If the folder cannot be opened, the error code is set instead of an exception and the loop
    // has nothing to visit.
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (boost::algorithm::ends_with(name, ".log") && Util::startsWithNoCase(name, prefix + "."))
            logs.insert(entry.path().string());
    }
    for (const std::string& path : logs) {
        const std::string name = KelmFile::GetFileName(path, "");
        // The final log, prefix.log, also starts with the prefix and a dot and ends in .log, so it
        // passes the filter above and must be spared here.
        if (boost::algorithm::iequals(path, finalLog))
            continue;
        // KELM_CHECK evaluates its condition whether or not assertions are on, so the deletion
        // inside it takes place either way.
        if (!isLogOfThisBoot(name, prefix, bootStamp))
            KELM_CHECK(::unlink(path.c_str()) == 0, "::DeleteFile(sLogPath)");
    }
}

// write may take only part of the text or be interrupted by a signal, so it is repeated from where
// it stopped. A result of 0 counts as failure, as the loop could otherwise spin forever. On false,
// part of the text may already be in the file.
bool writeAll(int descriptor, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(descriptor, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// RETRY is for failures that may pass, and makes writeLogLine try again; WRITTEN and SKIP both end
// its loop.
enum class LogWrite { WRITTEN, RETRY, SKIP };

// One attempt: appends to an existing log, or makes a new one that starts with the header. A log is
// never truncated; something other than a regular file in its place (a link, a FIFO, a device) is
// neither followed nor waited on: the line is skipped at once.
LogWrite appendToLog(const std::string& path, const std::string& line)
{
    int descriptor = Private::openRegularFile(path.c_str(), O_WRONLY | O_APPEND);
    std::string text;
    if (descriptor < 0 && errno == ENOENT) {
        // O_EXCL makes the creation fail if another writer has made the file since the first open.
        // Only the one that created it adds the header; the other can append on a later attempt.
        descriptor = Private::openRegularFile(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL);
        if (descriptor >= 0) {
            for (const std::string& headerLine : getDiagnosticHeader())
                text += headerLine + "\n";
        }
    }
    // errno still belongs to the last open here, since the header is built only when that open
    // succeeded.
    if (descriptor < 0)
        return Private::isNotRegularFileError(errno) ? LogWrite::SKIP : LogWrite::RETRY;
    // Header and line go out from one buffer, so the header always comes before the first line.
    text += line + "\n";
    const bool written = writeAll(descriptor, text);
    // close stands first in the condition so that the descriptor is released even when the write
    // failed. An error reported by close also counts as a failed attempt.
    return ::close(descriptor) == 0 && written ? LogWrite::WRITTEN : LogWrite::RETRY;
}

void writeLogLine(std::string line)
{
    // appendToLog ends the line itself, so newlines brought along by the caller would leave blank
    // lines in the log.
    while (!line.empty() && line.back() == '\n')
        line.pop_back();
    // Folder and path are looked up anew on each attempt, so a folder removed in the meantime is
    // made again. After the last attempt the line is dropped without notice.
    for (int attempt = 0; attempt < LOG_ATTEMPTS; ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(LOG_RETRY_DELAY);
        if (!ensureDiagnosticsFolder())
            continue;
        const std::string path = getLocation(LOCATION_FILE_LOG);
        if (path.empty())
            continue;
        if (appendToLog(path, line) != LogWrite::RETRY)
            return;
    }
}

// Gives "" when the file is missing or cannot be read; the header then leaves the entry out.
std::string readFirstLine(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return boost::algorithm::trim_copy(line);
}

// "NAME=value" of /etc/os-release, without the quotes around the value.
std::map<std::string, std::string> readOsRelease()
{
    std::map<std::string, std::string> values;
    std::ifstream in("/etc/os-release");
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        std::string value = line.substr(equals + 1);
        // The length test keeps a value that is a lone quote from being taken for a quoted pair.
        // Only matching quotes are removed: "Some Linux" in double quotes loses both.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        values[line.substr(0, equals)] = value;
    }
    return values;
}

// Leaves out a value that could not be found, so the header has no entries with nothing after the
// equals sign.
void addValueLine(std::vector<std::string>& lines, const char* section, const char* name, const std::string& value)
{
    if (!value.empty())
        lines.push_back(Format("%s::%s=%s", section, name, value.c_str()));
}

void addTimeZoneLines(std::vector<std::string>& lines, std::time_t now)
{
    // localtime_r need not set timezone and tzname, which are read below, so tzset has to run
    // first.
    tzset();
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        lines.emplace_back("GetTimeZoneInformation Error");
        return;
    }
    // Biases in minutes, as UTC less local time.
    const long standardBias = timezone / 60;
    // A negative tm_isdst means that daylight saving is unknown; it is treated as not active.
    if (local.tm_isdst <= 0) {
        lines.push_back(std::string("Timezone name: ") + tzname[0] + " no DST");
        lines.push_back(Format("Standard bias: %.1f (%ld)", standardBias / 60.0, standardBias));
    } else {
        // tm_gmtoff counts seconds east of UTC, while timezone counts them west, hence the minus
        // sign. For a zone one hour east in summer, timezone is -3600 and tm_gmtoff 7200: the
        // standard bias is -60, and -120 less -60 leaves a daylight bias of -60, printed as -1.0.
        const long daylightBias = -(local.tm_gmtoff / 60) - standardBias;
        lines.push_back(std::string("DST active. Timezone: ") + tzname[1]);
        lines.push_back(std::string("Standard Timezone name: ") + tzname[0]);
        lines.push_back(Format("Standard bias: %.1f", standardBias / 60.0));
        lines.push_back(Format("Daylight bias: %.1f", daylightBias / 60.0));
    }
}

} // namespace

// These read the switches shared by the whole library. startDiagnostics turns all three on;
// endDiagnostics turns off only the file trace.
bool isAssertionEnabled() { return Private::switches().m_bAssertions; }
bool isFileTraceEnabled() { return Private::switches().m_bFileTrace; }
bool isConsoleTraceEnabled() { return Private::switches().m_bConsoleTrace; }
void enableAssertions() { Private::switches().m_bAssertions = true; }

void trace(const char* format, ...)
{
    // Tested before formatting, so a trace call costs little while both outputs are off.
    if (!isFileTraceEnabled() && !isConsoleTraceEnabled())
        return;
    va_list arguments;
    va_start(arguments, format);
    std::string text;
    try {
        text = FormatV(format, arguments);
    } catch (...) {
        // va_end has to run on every path out of the function, including the one where formatting
        // throws.
        va_end(arguments);
        return;
    }
    va_end(arguments);
    traceLine(text);
}

// Sends one time-stamped line to the console, the log or both. Since it is noexcept, an exception
// that got past the handler below would end the process.
void traceLine(const std::string& text) noexcept
{
    if (!isFileTraceEnabled() && !isConsoleTraceEnabled())
        return;
    try {
        const std::string line = formatTime("[%H:%M:%S]", std::time(nullptr), false) + " " + text;
        if (isConsoleTraceEnabled()) {
            // Written by length and not as a format, so percent signs in the text are harmless. No
            // newline is added: on the console the text must bring its own.
            std::fwrite(line.data(), 1, line.size(), stdout);
            std::fflush(stdout);
        }
        // Building the header or making the folder can trace or fail a check on this thread. Such
        // nested lines still reach the console but skip the log, which would otherwise recurse
        // into its own writer.
        if (isFileTraceEnabled() && !t_bWritingLog) {
            t_bWritingLog = true;
            writeLogLine(line);
            t_bWritingLog = false;
        }
    } catch (...) {
        // Tracing must never disturb its caller: a line that cannot be written is dropped.
        t_bWritingLog = false;
    }
}

// Starts a fresh log and turns on all outputs. The old log is removed before file tracing is on,
// so that the next line creates the file anew, with its header.
void startDiagnostics()
{
    const std::string log = getLocation(LOCATION_FILE_LOG);
    if (!log.empty() && KelmFile::IsExistingFile(log))
        ::unlink(log.c_str());
    if (!console())
        console() = std::make_unique<CGUIConsole>();
    Private::CSwitches& switches = Private::switches();
    switches.m_bConsoleTrace = true;
    switches.m_bFileTrace = true;
    // Assertions go on before the stale logs are removed, so a log that cannot be deleted is
    // reported.
    switches.m_bAssertions = true;
    if (switches.m_bWorkingLogMode)
        removeStaleWorkingLogs();
}

// In working log mode, moves the working log to its final name, replacing the one from an earlier
// run. Without a working log it leaves the final log untouched, so a second call does no harm.
void endDiagnostics()
{
    console().reset();
    // File tracing stops before the move; a line traced later could otherwise create a new log
    // under the working name. A failed check below therefore reaches the reporter and the console
    // trace, but not the log.
    Private::switches().m_bFileTrace = false;
    if (!Private::switches().m_bWorkingLogMode)
        return;
    const std::string workingLog = getLocation(LOCATION_FILE_WORKINGLOG);
    const std::string finalLog = getLocation(LOCATION_FILE_FINALLOG);
    if (workingLog.empty() || finalLog.empty() || !KelmFile::IsExistingFile(workingLog))
        return;
    if (KelmFile::IsExistingFile(finalLog))
        KELM_CHECK(::unlink(finalLog.c_str()) == 0, "::DeleteFile(sFinalLog)");
    KELM_CHECK(::rename(workingLog.c_str(), finalLog.c_str()) == 0, "::MoveFile(sWorkingLog, sFinalLog)");
}

// The path ends in a slash, so callers append file names directly. "" means that the user's state
// folder is unknown, and callers must test for it before building a path.
std::string getDiagnosticsFolder()
{
    const std::string state = Util::getSpecialFolder(Util::SPECIAL_FOLDER_LOCAL_APPDATA, true);
    return state.empty() ? std::string() : state + "Tarko/Diagnostics/";
}

bool ensureDiagnosticsFolder()
{
    const std::string folder = getDiagnosticsFolder();
    if (!folder.empty() && KelmFile::DirectoryExists(folder))
        return true;
    // The folder is requested with mode 0700, which gives access to its owner only. KELM_CHECK
    // hands back its condition, so a failure is both reported and returned to the caller.
    return KELM_CHECK(KelmFile::RecursiveCreateDirectory(folder, 0700),
                      "KelmFile::RecursiveCreateDirectory(sDirectory)");
}

// Links are resolved first, so a program started through a link logs under the name of the real
// file.
std::string getLogPrefix()
{
    return KelmFile::GetFileName(Util::getLongPathName(getLocation(LOCATION_FILE_MODULE)), "");
}

std::string getWorkingLogPath(const std::string& prefix)
{
    const std::string folder = getDiagnosticsFolder();
    if (folder.empty() || prefix.empty())
        return {};
    // The entry is filled only when it is new, so later calls return the same path although the
    // time has moved on. The folder is part of the key: if it changes, a new name is made.
    auto [entry, added] = workingLogNames().try_emplace(folder + prefix);
    if (added) {
        // The boot stamp must come right after the prefix and dot, where isLogOfThisBoot looks for
        // it. The start time and process id keep instances apart, as in
        // prefix.20240305080000_20240305093015_4711.log.
        entry->second = folder + prefix + "." + bootStampOrUnknown() + "_" +
                        formatTime("%Y%m%d%H%M%S", std::time(nullptr), true) + "_" +
                        ToString(static_cast<unsigned long>(::getpid())) + ".log";
    }
    return entry->second;
}

// Carries no stamp, so there is one final log per prefix and each finished run replaces the last.
std::string getFinalLogPath(const std::string& prefix)
{
    const std::string folder = getDiagnosticsFolder();
    return folder.empty() || prefix.empty() ? std::string() : folder + prefix + ".log";
}

// Finds the word btime in /proc/stat and reads the number after it, in seconds since 1970. Throws
// when the file cannot be read, the word is absent or the number is not positive.
std::time_t getBootTime()
{
    std::ifstream stat("/proc/stat");
    std::string word;
    while (stat >> word) {
        if (word == "btime") {
            long long seconds = 0;
            if (stat >> seconds && seconds > 0)
                return static_cast<std::time_t>(seconds);
            break;
        }
    }
    throw CGenericException("Unable to retrieve net statistics", "");
}

// If getBootTime throws, the static stays uninitialised and the next call tries again; only a
// successful reading is kept.
std::string getBootTimeStamp()
{
    // Read once: every log name of the process then carries the same stamp.
    static const std::string stamp = formatTime("%Y%m%d%H%M%S", getBootTime(), true);
    return stamp;
}

// Gathers the lines that open a new log. appendToLog calls it while a line is being written, so
// anything traced from here on that thread does not go to the log.
std::vector<std::string> getDiagnosticHeader()
{
    std::vector<std::string> lines;
    const std::time_t now = std::time(nullptr);
    lines.push_back("Diagnostics started (LOCAL time): " + formatTime("%c", now, false));
    lines.push_back("UTC time: " + formatTime("%c", now, true));
    addTimeZoneLines(lines, now);
    lines.push_back("::HostName=" + getComputerName());

    const std::map<std::string, std::string> release = readOsRelease();
    const auto releaseValue = [&release](const char* name) {
        const auto found = release.find(name);
        return found == release.end() ? std::string() : found->second;
    };
    struct utsname system = {};
    addValueLine(lines, "OS", "ProductName", releaseValue("PRETTY_NAME"));
    addValueLine(lines, "OS", "CurrentVersion", releaseValue("VERSION_ID"));
    // On Linux the release field of uname is the kernel release, not a number of the distribution.
    addValueLine(lines, "OS", "CurrentBuildNumber",
                 ::uname(&system) == 0 ? std::string(system.release) : std::string());
    addValueLine(lines, "Folders", "Common AppData", Util::getSpecialFolder(Util::SPECIAL_FOLDER_COMMON_APPDATA, true));
    addValueLine(lines, "Folders", "ProgramFilesDir", Util::getSpecialFolder(Util::SPECIAL_FOLDER_PROGRAM_FILES, true));
    addValueLine(lines, "Folders", "CommonFilesDir",
                 Util::getSpecialFolder(Util::SPECIAL_FOLDER_PROGRAM_FILES_COMMON, true));
    addValueLine(lines, "Hardware", "SystemBiosDate", readFirstLine("/sys/class/dmi/id/bios_date"));
    const std::string biosVersion = readFirstLine("/sys/class/dmi/id/bios_version");
    if (!biosVersion.empty())
        lines.push_back(Format("%s::%s (%d)=%s", "Hardware", "SystemBiosVersion", 0, biosVersion.c_str()));
    lines.push_back(getHardwareId());
    // Each location is paired with its name as text because an enumerator's name is not available
    // at run time.
    for (const auto& [name, where] : {std::pair{"LOCATION_FILE_MODULE", LOCATION_FILE_MODULE},
                                      std::pair{"LOCATION_DIR_PROGRAM", LOCATION_DIR_PROGRAM},
                                      std::pair{"LOCATION_DIR_USERTARKODATA", LOCATION_DIR_USERTARKODATA}})
        lines.push_back(Format("PathLocation::%s=%s", name, getLocation(where).c_str()));
    lines.emplace_back(":-------------------------");
    lines.emplace_back(":");
    return lines;
}

std::string getComputerName()
{
    char name[256] = {};
    // One byte less than the buffer is offered, so the last byte stays zero: gethostname may leave
    // a shortened name without its terminator.
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0')
        return "Unknown";
    return name;
}

// Builds the id from clock rate, vendor and model in /proc/cpuinfo, taking the first value found
// for each. If one of them is missing the result is "".
std::string getHardwareId()
{
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    std::string megahertz, vendor, model;
    while (std::getline(cpuinfo, line) && (megahertz.empty() || vendor.empty() || model.empty())) {
        const std::size_t colon = line.find(':');
        // Blank lines separate the processors in this file and have no colon.
        if (colon == std::string::npos)
            continue;
        // Names are padded with tabs before the colon, so they match only after trimming.
        // Splitting at the first colon keeps later ones in the value.
        const std::string name = boost::algorithm::trim_copy(line.substr(0, colon));
        const std::string value = boost::algorithm::trim_copy(line.substr(colon + 1));
        if (name == "cpu MHz" && megahertz.empty())
            megahertz = value;
        else if (name == "vendor_id" && vendor.empty())
            vendor = value;
        else if (name == "model name" && model.empty())
            model = value;
    }
    if (megahertz.empty() || vendor.empty() || model.empty())
        return {};
    // The fraction of the clock rate is cut off, not rounded: 2399.998 is shown as 2399 MHz.
    return Format("Hardware::id= %d MHz, %s, %s", static_cast<int>(std::atof(megahertz.c_str())), vendor.c_str(),
                  model.c_str());
}

} // namespace Kelm
