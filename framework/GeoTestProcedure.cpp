// Tarko::CGeoTestProcedure: the walk over a folder of data files, the update and comparison runs, and the report files.
#include "framework/GeoTestProcedure.h"

#include "support/FileUtilities.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace Tarko {

namespace {

// Compares the lengths as well, so "dat" matches "DAT" but not "data". The characters are taken as
// unsigned char because std::tolower is undefined for negative values.
bool EqualIgnoringCase(const std::string& a, const std::string& b)
{
    return std::ranges::equal(a, b,
                              [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// What an entry that is no regular file is, for its verdict line.
std::string DescribeType(fs::file_type type)
{
    // The symlink case can only be reached because both callers pass a type from symlink_status,
    // which does not follow links.
    switch (type) {
    case fs::file_type::symlink: return "a symbolic link";
    case fs::file_type::directory: return "a folder";
    case fs::file_type::fifo: return "a FIFO";
    case fs::file_type::socket: return "a socket";
    case fs::file_type::block:
    case fs::file_type::character: return "a device";
    default: return "not a regular file";
    }
}

// Reports are no secret: readable by all, as a file made under the usual mask is.
constexpr mode_t kReportMode = 0644;

// The comparison report of a file: "<file name>.html" in the report folder.
std::string ReportPath(const std::string& reportFolder, const std::string& path)
{
    // The data file's own extension stays in the name, so "a.dat" and "a.tst" get separate
    // reports, "a.dat.html" and "a.tst.html".
    return (fs::path(reportFolder) / (fs::path(path).filename().string() + ".html")).string();
}

} // namespace

void CTestReport::Write(const std::string& text)
{
    if (!m_bClosed)
        m_sText += text;
}

void CTestReport::Close()
{
    if (m_bClosed)
        return;
    // Set before anything can fail: a failed write is not tried again, and the text stays as it
    // was at the first Close.
    m_bClosed = true;
    if (m_sPath.empty())
        return;
    std::error_code code;
    // A missing file is the normal case: its status does not count as existing, so control goes on
    // to the write. The same holds when the status cannot be found out, and the write then
    // decides.
    const fs::file_status status = fs::symlink_status(m_sPath, code);
    if (fs::exists(status) && status.type() != fs::file_type::regular) {
        m_sError = DescribeType(status.type()) + " is in its place";
        return;
    }
    // The rename replaces whatever has taken the name since: a link put there is replaced, never followed.
    m_bWritten = KelmFile::ReplaceFileWhole(m_sPath, m_sText, kReportMode);
    if (!m_bWritten)
        m_sError = "it cannot be written in its folder";
}

std::vector<std::string> CGeoTestProcedure::GetTestFiles(const std::string& folder, std::string& error) const
{
    std::vector<std::string> files;
    for (const CFolderEntry& entry : GetEntries(folder, error)) {
        if (entry.m_sSkipReason.empty())
            files.push_back(entry.m_sPath);
    }
    return files;
}

std::vector<CGeoTestProcedure::CFolderEntry> CGeoTestProcedure::GetEntries(const std::string& folder,
                                                                           std::string& error) const
{
    // An error left from an earlier run would otherwise look like one of this run.
    error.clear();
    std::vector<CFolderEntry> taken;
    std::error_code code;
    fs::directory_iterator entries(folder, code);
    if (code) {
        error = "cannot read the folder \"" + folder + "\": " + code.message();
        return taken;
    }
    const auto isTaken = [this](const fs::path& path) {
        std::string extension = path.extension().string();
        // The extension comes with its dot, which is removed before comparing. A name such as
        // ".dat" has none and is passed over. "name." leaves an empty text, which must not match
        // an extension that was never set.
        if (extension.empty())
            return false;
        extension.erase(0, 1);
        return (!m_sDataFileExtension.empty() && EqualIgnoringCase(extension, m_sDataFileExtension)) ||
               (!m_sTestFileExtension.empty() && EqualIgnoringCase(extension, m_sTestFileExtension));
    };
    for (const fs::directory_entry& entry : entries) {
        if (!isTaken(entry.path()))
            continue;
        // The entry's own type: a symbolic link counts as a link, whatever it points at.
        const fs::file_type type = entry.symlink_status(code).type();
        // A type that cannot be determined also gets a skip reason, "not a regular file", so the
        // entry is listed but not opened.
        taken.push_back({entry.path().string(), type == fs::file_type::regular && !code ? "" : DescribeType(type)});
    }
    // A directory is iterated in no specified order; sorting makes runs repeatable. The comparison
    // is by character code, so "B.dat" comes before "a.dat".
    std::ranges::sort(taken, {}, &CFolderEntry::m_sPath);
    return taken;
}

// An unreadable folder gives an empty list, with the reason passed on through error.
std::vector<CGeoTestProcedure::CFileOutcome> CGeoTestProcedure::Update(const std::string& folder, std::string& error)
{
    std::vector<CFileOutcome> outcomes;
    for (const CFolderEntry& entry : GetEntries(folder, error)) {
        if (!entry.m_sSkipReason.empty())
            outcomes.push_back({entry.m_sPath, OUTCOME_SKIPPED, "", entry.m_sSkipReason});
        else
            outcomes.push_back(
                {entry.m_sPath, ReanalyseAndSave(entry.m_sPath) ? OUTCOME_UPDATED : OUTCOME_NOT_UPDATED, "", ""});
    }
    return outcomes;
}

std::vector<CGeoTestProcedure::CFileOutcome> CGeoTestProcedure::RunBatch(const std::string& folder,
                                                                         const std::string& reportFolder,
                                                                         std::string& error)
{
    std::vector<CFileOutcome> outcomes;
    // The list is complete before any report is written, so files that the run creates cannot join
    // it, even when both folders are the same.
    const std::vector<CFolderEntry> entries = GetEntries(folder, error);
    // Reports a killed run was writing go before this run writes any.
    for (const CFolderEntry& entry : entries)
        KelmFile::RemoveStaleReplacements(ReportPath(reportFolder, entry.m_sPath));
    for (const CFolderEntry& entry : entries) {
        const std::string& path = entry.m_sPath;
        if (!entry.m_sSkipReason.empty()) {
            outcomes.push_back({path, OUTCOME_SKIPPED, "", entry.m_sSkipReason});
            continue;
        }
        CFileOutcome outcome{path, OUTCOME_NOT_OPENED, "", ""};
        OpenForComparison(path);
        // Relies on OpenForComparison leaving null after a failure; a document left from the
        // previous file would be compared under this file's name. With null, the outcome stays
        // OUTCOME_NOT_OPENED with no report path.
        if (GetActiveDocument()) {
            outcome.m_sReportPath = ReportPath(reportFolder, path);
            CTestReport report(outcome.m_sReportPath);
            report.Write("<html><body>" + m_sReportHeading + "\n");
            const int flag = CompareResults(report);
            // Has no effect when CompareResults has closed the report, and writes it when it has
            // not. Either way IsWritten is settled before it is asked below.
            report.Close();
            // A report that was not written outranks the result of the comparison. Any flag other
            // than 1 or 0 counts as different, not only kResultsDiffer.
            outcome.m_Outcome = !report.IsWritten()        ? OUTCOME_NO_REPORT
                                : flag == kNothingCompared ? OUTCOME_NO_RESULTS
                                : flag == kResultsAgree    ? OUTCOME_SAME
                                                           : OUTCOME_DIFFERENT;
            outcome.m_sReason = report.GetError();
        }
        outcomes.push_back(outcome);
    }
    return outcomes;
}

} // namespace Tarko
