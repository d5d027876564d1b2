// RunBatchTest: the command line's regression test run over one folder.
#include "app/shell/core/BatchTest.h"

#include "app/shell/core/LoggingUserPrompt.h"
#include "app/shell/core/PileAppState.h"
#include "app/shell/core/PileDoc.h"
#include "app/shell/core/TestProcedure.h"
#include "app/shell/core/UsageLog.h"

#include "framework/GeoGlobal.h"

#include <boost/algorithm/string/trim_all.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Procedure = Tarko::CGeoTestProcedure;

// The refusal of a file that was not opened, on one line after the outcome's.
std::string Because(const std::string& refusal)
{
    if (refusal.empty())
        return "";
    std::string line = refusal;
    std::replace(line.begin(), line.end(), '\n', ' ');
    boost::algorithm::trim_all(line);
    return " (" + line + ")";
}

std::string Describe(const Procedure::CFileOutcome& outcome, const std::string& refusal)
{
    switch (outcome.m_Outcome) {
    case Procedure::OUTCOME_UPDATED: return "updated: " + outcome.m_sPath;
    case Procedure::OUTCOME_NOT_UPDATED: return "not updated: " + outcome.m_sPath + Because(refusal);
    case Procedure::OUTCOME_NOT_OPENED: return "not opened: " + outcome.m_sPath + Because(refusal);
    case Procedure::OUTCOME_SAME: return "same results: " + outcome.m_sPath + " (report " + outcome.m_sReportPath + ")";
    case Procedure::OUTCOME_DIFFERENT:
        return "different results: " + outcome.m_sPath + " (report " + outcome.m_sReportPath + ")";
    case Procedure::OUTCOME_NO_REPORT:
        return "report not written: " + outcome.m_sPath + " (report " + outcome.m_sReportPath + ")";
    }
    return "unknown outcome: " + outcome.m_sPath;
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
        out << Describe(outcome, procedure.GetOpenRefusal(outcome.m_sPath)) << "\n";
    const bool allGood = std::all_of(outcomes.begin(), outcomes.end(), [](const Procedure::CFileOutcome& outcome) {
        return outcome.m_Outcome == Procedure::OUTCOME_UPDATED || outcome.m_Outcome == Procedure::OUTCOME_SAME;
    });
    return allGood ? 0 : 1;
}
