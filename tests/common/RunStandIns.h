// Test helper: a model copied into a document, and analyses that record a run's calls and stand in for settlement.
#pragma once

#include "app/document/PileDoc.h"
#include "app/document/PileRunSequence.h"
#include "engine/capacity/Solver.h"
#include "engine/model/VarnekStrings.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace PileTest {

// The document's model takes the input and results of the given model (a CPileData cannot be
// copied whole: it owns its prompt seam and working lists).
inline void LoadIntoDocument(const CPileData& model, CPileDoc& document)
{
    CPileData& target = document.m_PileData;
    target.m_AnalysisOptions = model.m_AnalysisOptions;
    target.m_PileGeometry = model.m_PileGeometry;
    // Assignment leaves the target's cross-sections: they belong to the geometry's own model.
    target.m_PileGeometry.GetPileDimArray() = model.m_PileGeometry.GetPileDimArray();
    target.m_UndrainedMaterials = model.m_UndrainedMaterials;
    target.m_DrainedMaterials = model.m_DrainedMaterials;
    target.m_Stages = model.m_Stages;
    target.m_StageResults = model.m_StageResults;
    target.m_ComparisonStageResults = model.m_ComparisonStageResults;
    target.m_CyclicStageData = model.m_CyclicStageData;
    target.m_ElasPlasTZCurves = model.m_ElasPlasTZCurves;
    target.m_ChinPoulosTZCurves = model.m_ChinPoulosTZCurves;
    target.m_LogTZCurves = model.m_LogTZCurves;
    target.m_UserTZCurves = model.m_UserTZCurves;
    target.m_ElasPlasTipLoadCurves = model.m_ElasPlasTipLoadCurves;
    target.m_ChinPoulosTipLoadCurves = model.m_ChinPoulosTipLoadCurves;
    target.m_LogTipLoadCurves = model.m_LogTipLoadCurves;
    target.m_UserTipLoadCurves = model.m_UserTipLoadCurves;
    target.m_DisplacementRadii = model.m_DisplacementRadii;
    target.m_ConvergenceControl = model.m_ConvergenceControl;
}

// Results as their positional file text: results hold NaN markers for values that do not apply,
// so two equal lists compare equal only as written.
inline std::string ResultsText(const std::vector<CStageResults>& results)
{
    Tarko::FileIO::CDataFile file = Tarko::FileIO::CDataFile::CreatePositional();
    for (const CStageResults& result : results)
        result.Write(file);
    return std::string(file.Bytes());
}

// What the stand-in analyses do and what they saw.
struct CRunScript
{
    // Warnings the solver gets just before it solves a (stage, profile).
    std::map<std::pair<int, int>, std::vector<std::string>> m_SolverWarnings;
    // The (stage, profile) whose settlement analysis fails; every other one completes.
    std::vector<std::pair<int, int>> m_SettlementFailures;
    // The (stage, profile) whose completed settlement analysis stores one increment that did not
    // converge; every other one stores nothing.
    std::vector<std::pair<int, int>> m_UnconvergedSettlements;
    // The (stage, profile) whose completed settlement analysis kept friction incompatible with its
    // relative displacements: the stage gets the engine's message that says so.
    std::vector<std::pair<int, int>> m_IncompatibleSettlements;
    // The solver throws when this stage is set (-1: never).
    int m_iThrowAtStage = -1;
    // Called once, when the run sets its first stage.
    std::function<void()> m_OnRunStart;

    // Every call, in order: "stage 0", "profile 1", "solve", "settlement 0 1 silent", "model pile".
    std::vector<std::string> m_Calls;
};

// The engine's solver, with the script's warnings and exception, and a settlement analysis that
// completes or fails as the script says without computing anything.
class CStandInAnalyses : public CEngineRunAnalyses
{
public:
    CStandInAnalyses(CSolver& solver, CRunScript& script) : CEngineRunAnalyses(solver), m_Script(script) {}

    void SetStage(int stage) override
    {
        if (m_Script.m_Calls.empty() && m_Script.m_OnRunStart)
            m_Script.m_OnRunStart();
        m_Script.m_Calls.push_back("stage " + std::to_string(stage));
        if (stage == m_Script.m_iThrowAtStage)
            throw std::runtime_error("stand-in solver: stage " + std::to_string(stage));
        m_iStage = stage;
        CEngineRunAnalyses::SetStage(stage);
    }
    void SetSoilProfile(int profile) override
    {
        m_Script.m_Calls.push_back("profile " + std::to_string(profile));
        m_iProfile = profile;
        CEngineRunAnalyses::SetSoilProfile(profile);
    }
    CAnalCheckResult Solve(IProgress* progress) override
    {
        m_Script.m_Calls.push_back("solve");
        for (const std::string& warning : m_Script.m_SolverWarnings[{m_iStage, m_iProfile}])
            m_Solver.AddWarning(warning);
        return CEngineRunAnalyses::Solve(progress);
    }
    void CalculateModelPileResults() override
    {
        m_Script.m_Calls.push_back("model pile");
        CEngineRunAnalyses::CalculateModelPileResults();
    }
    bool AnalyseSettlement(CPileData& model, int stage, int profile, bool silent, bool, IProgress*) override
    {
        m_Script.m_Calls.push_back("settlement " + std::to_string(stage) + " " + std::to_string(profile) +
                                   (silent ? " silent" : ""));
        const auto listed = [&](const std::vector<std::pair<int, int>>& list) {
            return std::find(list.begin(), list.end(), std::make_pair(stage, profile)) != list.end();
        };
        if (listed(m_Script.m_UnconvergedSettlements)) {
            CPile_Soil_Results_Len_Sec_Inc& set = model.m_StageResults.at(static_cast<std::size_t>(stage))
                                                      .m_SoilProfileResults.at(static_cast<std::size_t>(profile))
                                                      .m_SettlementResults;
            set.SetSize(1, 1, 1);
            CPile_Soil_Results result;
            result.SetFailureOption(CPile_Soil_Results::NotConverged);
            set.SetPileSoilResults(0, 0, 0, result);
        }
        if (listed(m_Script.m_IncompatibleSettlements))
            model.m_Stages.at(static_cast<std::size_t>(stage)).m_Messages.push_back(Varnek::LoadEngineString(601));
        return !listed(m_Script.m_SettlementFailures);
    }

private:
    CRunScript& m_Script;
    int m_iStage = 0;
    int m_iProfile = 0;
};

// Makes the document's runs use the stand-ins of the script.
inline void UseStandIns(CPileDoc& document, CRunScript& script)
{
    document.SetRunAnalysesFactory(
        [&script](CSolver& solver) { return std::make_unique<CStandInAnalyses>(solver, script); });
}

} // namespace PileTest
