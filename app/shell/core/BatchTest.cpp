// RunBatchTest: the command line's regression test run over one folder.
#include "app/shell/core/BatchTest.h"

#include "app/document/LoggingUserPrompt.h"
#include "app/document/PileAppState.h"
#include "app/document/PileDoc.h"
#include "app/regression/core/TestProcedure.h"
#include "app/document/UsageLog.h"

#include "framework/GeoGlobal.h"

#include <boost/algorithm/string/join.hpp>
#include <boost/algorithm/string/trim_all.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Procedure = Tarko::CGeoTestProcedure;

// The path as one line can hold it: a backslash and every control character (a line feed or carriage
// return in a file name would split or overwrite the verdict line) written as a C escape.
std::string Printable(const std::string& path)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (const char c : path) {
        const auto code = static_cast<unsigned char>(c);
        switch (c) {
        case '\\': text += "\\\\"; break;
        case '\n': text += "\\n"; break;
        case '\r': text += "\\r"; break;
        case '\t': text += "\\t"; break;
        default:
            if (code < 0x20 || code == 0x7f)
                text += std::string("\\x") + kHex[code >> 4] + kHex[code & 0xf];
            else
                text += c;
        }
    }
    return text;
}

// The refusal of a file that was not opened, on one line after the outcome's.
std::string Because(const std::string& refusal)
{
    if (refusal.empty())
        return "";
    std::string line = refusal;
    std::replace(line.begin(), line.end(), '\n', ' ');
    boost::algorithm::trim_all(line);
    return " (" + Printable(line) + ")";
}

// What the opening of a file changed in its model, each as the windows tell it, on the file's line.
std::string OnOpening(const std::vector<std::string>& notices)
{
    if (notices.empty())
        return "";
    return Because("on opening: " + boost::algorithm::join(notices, " "));
}

std::string Describe(const Procedure::CFileOutcome& outcome, const std::string& refusal)
{
    const std::string path = Printable(outcome.m_sPath);
    const std::string report = " (report " + Printable(outcome.m_sReportPath) + ")";
    switch (outcome.m_Outcome) {
    case Procedure::OUTCOME_UPDATED: return "updated: " + path;
    case Procedure::OUTCOME_NOT_UPDATED: return "not updated: " + path + Because(refusal);
    case Procedure::OUTCOME_NOT_OPENED: return "not opened: " + path + Because(refusal);
    case Procedure::OUTCOME_SAME: return "same results: " + path + report;
    case Procedure::OUTCOME_DIFFERENT: return "different results: " + path + report;
    case Procedure::OUTCOME_NO_REPORT:
        return "report not written: " + path + " (report " + Printable(outcome.m_sReportPath) + ": " +
               outcome.m_sReason + ")";
    case Procedure::OUTCOME_NO_RESULTS: return "no stored results: not compared: " + path + report;
    case Procedure::OUTCOME_SKIPPED: return "skipped, " + outcome.m_sReason + ": " + path;
    }
    return "unknown outcome: " + path;
}

} // namespace

int RunBatchTest(const CCommandLine& commandLine, std::ostream& out)
{
    const bool update = commandLine.m_nBatchMode == CCommandLine::BATCH_UPDATE;
    const std::string& folder = commandLine.m_strBatchFolder;
    const std::string reportFolder = commandLine.m_strReportFolder.empty() ? folder : commandLine.m_strReportFolder;
    std::error_code code;
    if (!std::filesystem::is_directory(folder, code)) {
        out << "davo: \"" << folder << "\" is no folder\n";
        return 1;
    }
    if (!update && !std::filesystem::is_directory(reportFolder, code)) {
        out << "davo: the report folder \"" << reportFolder << "\" is no folder\n";
        return 1;
    }

    CPileAppState app;
    Tarko::GeoGlobal::SetGeoUnitDefaults(app.m_Units);
    CLoggingUserPrompt prompt;
    CLocalUsageLog usageLog;
    CTestProcedure procedure(app, [&] { return std::make_unique<CPileDoc>(app, prompt, usageLog); });

    std::string error;
    const std::vector<Procedure::CFileOutcome> outcomes =
        update ? procedure.Update(folder, error) : procedure.RunBatch(folder, reportFolder, error);
    if (!error.empty()) {
        out << "davo: " << error << "\n";
        return 1;
    }
    for (const Procedure::CFileOutcome& outcome : outcomes)
        out << Describe(outcome, procedure.GetOpenRefusal(outcome.m_sPath))
            << OnOpening(procedure.GetOpenNotices(outcome.m_sPath)) << "\n";
    // A file without stored results has nothing a change could show in: it neither passes nor fails.
    const bool allGood = std::all_of(outcomes.begin(), outcomes.end(), [](const Procedure::CFileOutcome& outcome) {
        // An entry that is no regular file was never a file of the test.
        return outcome.m_Outcome == Procedure::OUTCOME_UPDATED || outcome.m_Outcome == Procedure::OUTCOME_SAME ||
               outcome.m_Outcome == Procedure::OUTCOME_NO_RESULTS || outcome.m_Outcome == Procedure::OUTCOME_SKIPPED;
    });
    return allGood ? 0 : 1;
}
