// Tarko::CGeoTestProcedure: the walk over a folder of data files, the update and comparison runs, and the report files.
#include "framework/GeoTestProcedure.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace Tarko {

namespace {

bool EqualIgnoringCase(const std::string& a, const std::string& b)
{
    return std::ranges::equal(a, b,
                              [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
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
    m_bClosed = true;
    if (m_sPath.empty())
        return;
    std::ofstream out(m_sPath, std::ios::binary | std::ios::trunc);
    out.write(m_sText.data(), static_cast<std::streamsize>(m_sText.size()));
    out.close();
    m_bWritten = static_cast<bool>(out);
}

std::vector<std::string> CGeoTestProcedure::GetTestFiles(const std::string& folder, std::string& error) const
{
    error.clear();
    std::vector<std::string> files;
    std::error_code code;
    fs::directory_iterator entries(folder, code);
    if (code) {
        error = "cannot read the folder \"" + folder + "\": " + code.message();
        return files;
    }
    const auto taken = [this](const fs::path& path) {
        std::string extension = path.extension().string();
        if (extension.empty())
            return false;
        extension.erase(0, 1);
        return (!m_sDataFileExtension.empty() && EqualIgnoringCase(extension, m_sDataFileExtension)) ||
               (!m_sTestFileExtension.empty() && EqualIgnoringCase(extension, m_sTestFileExtension));
    };
    for (const fs::directory_entry& entry : entries) {
        // The entry's own type: a symbolic link counts as a link, whatever it points at.
        if (entry.symlink_status(code).type() == fs::file_type::regular && !code && taken(entry.path()))
            files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<CGeoTestProcedure::CFileOutcome> CGeoTestProcedure::Update(const std::string& folder, std::string& error)
{
    std::vector<CFileOutcome> outcomes;
    for (const std::string& path : GetTestFiles(folder, error))
        outcomes.push_back({path, ReanalyseAndSave(path) ? OUTCOME_UPDATED : OUTCOME_NOT_UPDATED, ""});
    return outcomes;
}

std::vector<CGeoTestProcedure::CFileOutcome> CGeoTestProcedure::RunBatch(const std::string& folder,
                                                                         const std::string& reportFolder,
                                                                         std::string& error)
{
    std::vector<CFileOutcome> outcomes;
    for (const std::string& path : GetTestFiles(folder, error)) {
        CFileOutcome outcome{path, OUTCOME_NOT_OPENED, ""};
        OpenForComparison(path);
        if (GetActiveDocument()) {
            outcome.m_sReportPath = (fs::path(reportFolder) / (fs::path(path).filename().string() + ".html")).string();
            CTestReport report(outcome.m_sReportPath);
            report.Write("<html><body>" + m_sReportHeading + "\n");
            const int flag = CompareResults(report);
            report.Close();
            outcome.m_Outcome = !report.IsWritten()        ? OUTCOME_NO_REPORT
                                : flag == kNothingCompared ? OUTCOME_NO_RESULTS
                                : flag == kResultsAgree    ? OUTCOME_SAME
                                                           : OUTCOME_DIFFERENT;
        }
        outcomes.push_back(outcome);
    }
    return outcomes;
}

} // namespace Tarko
