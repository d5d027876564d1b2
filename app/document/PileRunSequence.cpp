// The analysis run's shared steps: old results, backup, the stage loop over both analyses, feature keys.
#include "app/document/PileRunSequence.h"

#include "app/document/PileDataModules.h"
#include "app/document/PileDoc.h"
#include "app/document/PileDocOpenSave.h"

#include "engine/capacity/Solver.h"
#include "engine/design/CodeSettings.h"
#include "engine/design/EC7_UK.h"
#include "engine/model/CyclicRunGuard.h"
#include "engine/model/EngineInterfaces.h"
#include "engine/model/Levels.h"
#include "engine/model/MaterialLimit.h"
#include "engine/model/ModelLookups.h"
#include "engine/model/NonFiniteResults.h"
#include "engine/model/VarnekStrings.h"
#include "engine/settlement/DravikAnalysis.h"

#include "framework/DataFileBound.h"
#include "framework/ModelFileForms.h"

#include "support/Diagnostics.h"
#include "support/FileUtilities.h"
#include "support/TextConversion.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/algorithm/string/trim.hpp>

#include <algorithm>
#include <array>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>
#include <utility>

namespace {

// The engine's message of a settlement analysis that kept friction incompatible with its relative
// displacements.
constexpr unsigned kIncompatibleFrictionMessage = 601;

// A curve kind of the feature keys: the model's test of a global curve index, and its key.
struct CurveKind
{
    bool (CPileData::*m_IsKind)(int) const;
    const char* m_Key;
};

// Tested in this order; the first kind that holds an index is the one counted.
constexpr std::array<CurveKind, 6> kTZCurveKinds{{
    {&CPileData::IsElasticPlasticTZCurve, "feature::t_z_curve::elastic_plastic"},
    {&CPileData::IsChinPoulosTZCurve, "feature::t_z_curve::chin_poulos"},
    {&CPileData::IsLogTZCurve, "feature::t_z_curve::logarithmic"},
    {&CPileData::IsEmpiricalVijayvergiyaTZCurve, "feature::t_z_curve::emperical_vijay"},
    {&CPileData::IsEmpiricalAPI1993TZCurve, "feature::t_z_curve::api_1993"},
    {&CPileData::IsUserSpecifiedTZCurve, "feature::t_z_curve::user_defined"},
}};
constexpr std::array<CurveKind, 6> kTipLoadCurveKinds{{
    {&CPileData::IsElasticPlasticTipLoadCurve, "feature::tip_load_curve::elastic_plastic"},
    {&CPileData::IsChinPoulosTipLoadCurve, "feature::tip_load_curve::chin_poulos"},
    {&CPileData::IsLogTipLoadCurve, "feature::tip_load_curve::logarithmic"},
    {&CPileData::IsEmpiricalVijayvergiyaTipLoadCurve, "feature::tip_load_curve::emperical_vijay"},
    {&CPileData::IsEmpiricalAPI1993TipLoadCurve, "feature::tip_load_curve::api_1993"},
    {&CPileData::IsUserSpecifiedTipLoadCurve, "feature::tip_load_curve::user_defined"},
}};

// Where stage `stage` of the run's list, in which each cyclic stage stands expanded into its
// sub-stages, stands among the entered stages: the entered stage (0-based) and, for a cyclic one, its
// place among that stage's sub-stages (0-based; -1 for a stage that is not cyclic).
struct CEnteredPlace
{
    int m_iStage;
    int m_iSubStage;
};

CEnteredPlace EnteredPlace(const CPileData& model, int stage)
{
    if (model.m_bSubStagesCreated) {
        int first = 0; // the run's index of the entered stage's first sub-stage
        for (std::size_t k = 0; k < model.m_OriginalStages.size(); ++k) {
            const bool cyclic = model.m_OriginalStages[k].IsCyclic() != 0;
            const int count = cyclic && k < model.m_SubStageCounts.size() ? std::max(model.m_SubStageCounts[k], 1) : 1;
            if (stage < first + count)
                return {static_cast<int>(k), cyclic ? stage - first : -1};
            first += count;
        }
    }
    return {stage, -1};
}

// A settlement failure of stage `stage` of the run's list and soil profile `profile`: the entered
// stage numbered as the windows and the data check number it (the first is stage 0), in the plain
// form or, for a sub-stage, in the form that also names it.
std::string SettlementFailure(const CPileData& model, int stage, int profile, const char* plainFormat,
                              const char* subStageFormat)
{
    const CEnteredPlace place = EnteredPlace(model, stage);
    return place.m_iSubStage < 0 ? Kelm::Format(plainFormat, place.m_iStage, profile + 1)
                                 : Kelm::Format(subStageFormat, place.m_iStage, place.m_iSubStage + 1, profile + 1);
}

// A stage of the run's list as the windows number it (from 0): "stage 1", or "stage 1, sub-stage 1".
std::string StageText(const CPileData& model, int stage)
{
    const CEnteredPlace place = EnteredPlace(model, stage);
    return place.m_iSubStage < 0 ? Kelm::Format("stage %d", place.m_iStage)
                                 : Kelm::Format("stage %d, sub-stage %d", place.m_iStage, place.m_iSubStage + 1);
}

// The error for a value that is not finite in the results of a stage (and soil profile, from 0; -1
// for the stage's own lists).
std::string NonFiniteError(const CPileData& model, int stage, int profile, const Varnek::CNonFiniteResult& found)
{
    using LIST = Varnek::CNonFiniteResult;
    std::string where = StageText(model, stage);
    // The level a result holds, named as single precision leaves it near the profile's ground.
    const auto level = [&] {
        const CSoilProfile* soil = Varnek::FindProfile(model, stage, profile);
        return Varnek::CLevels(model, soil ? *soil : CSoilProfile()).Text(found.m_dLevel);
    };
    if (profile >= 0)
        where += Kelm::Format(", soil profile %d", profile + 1);
    const char* list = "";
    switch (found.m_eList) {
    case LIST::CAPACITY:
    case LIST::MODEL_PILE:
        list = found.m_eList == LIST::CAPACITY ? "capacity results" : "model-pile results";
        where += Kelm::Format(", cross-section %d, length %d (level %s m)", found.m_iSection + 1, found.m_iLength + 1,
                              level().c_str());
        break;
    case LIST::SETTLEMENT:
        list = "settlement results";
        where += Kelm::Format(", cross-section %d, length %d, stored increment %d", found.m_iSection + 1,
                              found.m_iLength + 1, found.m_iIncrement + 1);
        break;
    case LIST::STRESS_PROFILE:
    case LIST::LIMITING_SHAFT_FRICTION:
        list = found.m_eList == LIST::STRESS_PROFILE ? "stress profile" : "limiting shaft friction";
        where += Kelm::Format(", level %s m", level().c_str());
        break;
    }
    return Kelm::Format(CPileRunSequence::kNonFiniteResultError, found.m_sQuantity.c_str(), list, where.c_str());
}

// Holds the document's save-updates-titles flag false for one write, and restores it.
class CTitlesHeld
{
public:
    explicit CTitlesHeld(CPileDoc& document) : m_Document(document), m_bSaved(document.m_bSaveUpdatesTitles)
    {
        m_Document.m_bSaveUpdatesTitles = false;
    }
    ~CTitlesHeld() { m_Document.m_bSaveUpdatesTitles = m_bSaved; }
    CTitlesHeld(const CTitlesHeld&) = delete;
    CTitlesHeld& operator=(const CTitlesHeld&) = delete;

private:
    CPileDoc& m_Document;
    bool m_bSaved;
};

} // namespace

// ---- The engine's analyses ----

void CEngineRunAnalyses::SetStage(int stage) { m_Solver.SetStage(stage); }
void CEngineRunAnalyses::SetSoilProfile(int profile) { m_Solver.SetSoilProfile(profile); }
void CEngineRunAnalyses::SetProgressBarSize(bool bothAnalyses) { m_Solver.SetProgressBarSize(bothAnalyses); }
void CEngineRunAnalyses::SetSilent(bool silent) { m_Solver.m_bSilent = silent; }
void CEngineRunAnalyses::SetRunStop(IRunStop* stop)
{
    m_pRunStop = stop;
    m_Solver.m_pRunStop = stop;
}
void CEngineRunAnalyses::SetDepthArray() { m_Solver.SetDepthArray(); }
void CEngineRunAnalyses::SetMatArray(IProgress* progress) { m_Solver.SetMatArray(progress); }
CAnalCheckResult CEngineRunAnalyses::Solve(IProgress* progress) { return m_Solver.Solve(progress); }
void CEngineRunAnalyses::CalculateModelPileResults() { m_Solver.CalculateModelPileResults(); }

bool CEngineRunAnalyses::AnalyseSettlement(CPileData& model, int stage, int profile, bool silent, bool bothAnalyses,
                                           IProgress* progress)
{
    // Made for this stage and profile alone, and gone when it is done.
    auto analysis = std::make_unique<CDravikAnalysis>();
    analysis->m_bSilent = silent ? 1 : 0;
    analysis->m_iStage = stage;
    analysis->m_iSoilProfile = profile;
    analysis->m_pRunStop = m_pRunStop;
    analysis->SetProgressBarSize(bothAnalyses);
    return analysis->DoAnalysis(model, progress);
}

// ---- The sequence ----

bool CPileRunSequence::CapacityOn() const { return m_Document.m_PileData.m_AnalysisOptions.GetCalcCapacity(); }
bool CPileRunSequence::SettlementOn() const { return m_Document.m_PileData.m_AnalysisOptions.GetCalcSettlements(); }

void CPileRunSequence::RemoveOldResults()
{
    CPileData& model = m_Document.m_PileData;
    if (m_eVariant != VARIANT_BATCH) {
        if (!model.HasResults())
            return;
        m_Document.PrintSectionFlags.m_bCapacityResults = true;
    }
    model.m_StageResults.clear();
    model.m_CyclicStageData.assign(model.m_Stages.size(), CCyclicStageData());
}

CPileRunSequence::CBackupOutcome CPileRunSequence::WriteBackup(CPileDoc& document)
{
    const CTitlesHeld held(document);
    const std::string& path = document.m_sBackupPath;
    if (path.empty())
        return {};
    // A backup the program would refuse to open is no backup.
    if (std::string unsavable = Davo::UnsavableInputMessage(document.m_PileData); !unsavable.empty())
        return {false, std::move(unsavable), path};
    const bool keyed = boost::algorithm::iends_with(path, ".json");
    document.m_PileData.GetProgTitles().SetProgramVersion(ProgramVersionText());
    using FAULT = Davo::CDataFileWritten::FAULT;
    const std::uintmax_t expected = Davo::StoredResultsBytes(document.m_PileData, keyed);
    const Davo::CDataFileWritten written = Davo::ReplaceFileWithDataFile(
        path, keyed,
        [&document](Tarko::FileIO::CDataFile& file) {
            try {
                Tarko::WriteTarkoHeader(file, document.m_PileData);
            } catch (const std::exception&) {
                return FAULT::HEADER;
            }
            return document.WriteModules(file) ? FAULT::NONE : FAULT::DATA;
        },
        0666, true, expected);
    switch (written.m_Fault) {
    case FAULT::NONE: break;
    case FAULT::HEADER:
    case FAULT::DATA: return {false, "the model could not be written", path};
    // A backup the program would refuse to open is no backup.
    case FAULT::TOO_LARGE: return {false, Davo::TooLargeToSaveMessage(expected), path};
    case FAULT::WRITE:
    case FAULT::OPEN: return {false, KelmFile::ErrorText(written.m_Error), path};
    }
    return {true, {}, path};
}

std::string CPileRunSequence::BackupFailureMessage(const CBackupOutcome& outcome)
{
    return std::string(kBackupNotWritten) + " " + outcome.m_sReason + " (" + outcome.m_sPath + ")";
}

void CPileRunSequence::Log(const std::string& key)
{
    if (m_eVariant != VARIANT_BATCH)
        m_Document.GetUsageLog().LogFeatureUsage(key);
}

void CPileRunSequence::LogRunKeys(int stages)
{
    const CPileData& model = m_Document.m_PileData;
    const AnalysisOptions& options = model.m_AnalysisOptions;
    const bool interactive = m_eVariant == VARIANT_INTERACTIVE;
    constexpr const char* kConcreteGrades = "feature::concrete_grades_comp_strength";
    if (CapacityOn()) {
        Log("analysis::capacity");
        const CCodeSettings code = Varnek::ReadCodeSettings(options.m_pDesignCode.get());
        // Interactive runs note the use of the concrete grades' strength.
        const bool byGrade = interactive && Varnek::MaterialLimitOf(options).IsByGrade();
        switch (options.GetDesignOp()) {
        case AnalysisOptions::WORKING_LOAD: Log("analysis::capacity::working_load"); break;
        case AnalysisOptions::DESIGN_RESISTANCE:
            Log("analysis::capacity::design_resistance");
            if (byGrade)
                Log(kConcreteGrades);
            break;
        case AnalysisOptions::CODE_BASED:
            Log("analysis::capacity::code_based");
            switch (options.GetDesCode()) {
            case AnalysisOptions::EC7:
                Log("analysis::capacity::ec7_generic");
                if (byGrade)
                    Log(kConcreteGrades);
                break;
            case AnalysisOptions::EC7_UK: {
                Log("analysis::capacity::ec7_uk");
                if (interactive && code.m_pUKAnnex != nullptr && code.m_pUKAnnex->IsBS8004SLS_Active())
                    Log("analysis::capacity::ec7_uk_bs8004_sls");
                if (byGrade)
                    Log(kConcreteGrades);
                break;
            }
            case AnalysisOptions::IS2911:
                Log("analysis::capacity::is_2911");
                if (byGrade)
                    Log(kConcreteGrades);
                break;
            default: break;
            }
            break;
        }
    }
    if (SettlementOn())
        Log(options.GetSettlementCalcMethod() != AnalysisOptions::ELASTIC_PLASTIC ? "analysis::settlement::t_z"
                                                                                  : "analysis::settlement::mindlin");
    const std::vector<CPileCrossSectionDim>& sections = model.m_PileGeometry.GetPileDimArray();
    if (!sections.empty() && !sections.front().IsUniformSection() &&
        std::any_of(sections.begin(), sections.end(),
                    [](const CPileCrossSectionDim& section) { return section.NumVaryingCrossSections() > 1; }))
        Log("analysis::capacity::varying_pile_cross_section");
    if (stages > 1)
        Log("feature::multiple_stages");
}

void CPileRunSequence::ClassifyCurves(int stage)
{
    const CPileData& model = m_Document.m_PileData;
    const auto classify = [&](const auto& kinds, int index, std::size_t offset) {
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            if ((model.*kinds[k].m_IsKind)(index)) {
                m_CurveKindsUsed[offset + k] = true;
                return;
            }
        }
    };
    // A layer of another kind, or whose material is missing, names no curve: it adds nothing.
    for (const CSoilProfile& profile : Varnek::StageOf(model, stage).m_SoilProfiles) {
        for (const PileGeoLayer& layer : profile.GetLayersArray()) {
            const PileBaseMaterial* material = Varnek::FindMaterial(model, layer);
            if (material == nullptr)
                continue;
            classify(kTZCurveKinds, material->GetTZCurve(), 0);
            classify(kTipLoadCurveKinds, material->GetTipLoadCurve(), kTZCurveKinds.size());
        }
    }
}

void CPileRunSequence::LogCurveKeys()
{
    for (std::size_t k = 0; k < kTZCurveKinds.size(); ++k) {
        if (m_CurveKindsUsed[k])
            Log(kTZCurveKinds[k].m_Key);
    }
    for (std::size_t k = 0; k < kTipLoadCurveKinds.size(); ++k) {
        if (m_CurveKindsUsed[kTZCurveKinds.size() + k])
            Log(kTipLoadCurveKinds[k].m_Key);
    }
}

void CPileRunSequence::SetProgressPos(int position)
{
    if (m_pProgress != nullptr)
        m_pProgress->SetPos(position);
}

CPileRunSequence::COutcome CPileRunSequence::RunStages()
{
    CPileData& model = m_Document.m_PileData;
    COutcome outcome;
    m_bMultipleProfilesLogged = false;
    m_bThermalLoadsLogged = false;
    m_UnconvergedNoted.clear();
    m_CurveKindsUsed.assign(kTZCurveKinds.size() + kTipLoadCurveKinds.size(), false);
    m_Analyses.SetRunStop(m_pRunStop);
    try {
        CCyclicRunGuard subStages(model);
        const int stages = static_cast<int>(model.m_Stages.size());
        if (m_pProgress != nullptr)
            m_pProgress->SetRange(0, stages * kProgressPerStage);
        LogRunKeys(stages);
        for (int stage = 0; stage < stages; ++stage)
            AnalyseStage(stage, outcome);
        LogCurveKeys();
        subStages.Restore();
        outcome.m_bCompleted = true;
    } catch (const CRunCancelled&) {
        outcome.m_bCancelled = true;
        DropRunResults(outcome, kRunCancelled);
        return outcome;
    } catch (const std::exception& error) {
        Kelm::traceLine(std::string("analysis run stopped: ") + error.what());
        DropRunResults(outcome, kRunStoppedError + std::string(error.what()));
        return outcome;
    }
    // A settlement that failed fails the run: an error, which every door reads as a failure.
    for (const std::string& failure : outcome.m_SettlementFailures)
        Varnek::AddError(outcome.m_Result, failure);
    // Each profile's Solve replaced the result: these errors are added once the last is in.
    for (const std::string& error : outcome.m_NonFiniteResults)
        Varnek::AddError(outcome.m_Result, error);
    return outcome;
}

void CPileRunSequence::DropRunResults(COutcome& outcome, const std::string& error)
{
    // The guard has restored the entered stages. When the run made no sub-stages the results it
    // left are those of the stages it reached: they go too, so that nothing half done is saved or
    // reported as the model's results.
    CPileData& model = m_Document.m_PileData;
    model.m_StageResults.clear();
    model.m_CyclicStageData.assign(model.m_Stages.size(), CCyclicStageData());
    Varnek::AddError(outcome.m_Result, error + "\r\n");
    outcome.m_SettlementFailures.clear();
    outcome.m_NonFiniteResults.clear();
}

void CPileRunSequence::AnalyseStage(int stage, COutcome& outcome)
{
    CPileData& model = m_Document.m_PileData;
    const std::size_t s = static_cast<std::size_t>(stage);
    m_Analyses.SetStage(stage);
    if (m_pStageDisplay != nullptr)
        m_pStageDisplay->ShowStage(Kelm::Format(kStageLabel, stage));

    const CStageData& data = Varnek::StageOf(model, stage);
    const std::size_t profiles = data.m_SoilProfiles.size();
    if (model.m_StageResults.size() <= s)
        model.m_StageResults.resize(s + 1);
    model.m_StageResults[s].m_SoilProfileResults.resize(profiles);

    if (profiles > 1 && !m_bMultipleProfilesLogged) {
        Log("feature::multiple_soil_profiles");
        m_bMultipleProfilesLogged = true;
    }
    if (data.IsNonCyclicThermalLoadApplied() == 1 && !m_bThermalLoadsLogged) {
        Log("feature::thermal_loads");
        m_bThermalLoadsLogged = true;
    }
    ClassifyCurves(stage);

    for (int profile = 0; profile < static_cast<int>(profiles); ++profile)
        AnalyseSoilProfile(stage, profile, outcome);
    m_Analyses.CalculateModelPileResults();
    DropNonFiniteResults(stage, -1, outcome);
}

void CPileRunSequence::DropNonFiniteResults(int stage, int profile, COutcome& outcome)
{
    CPileData& model = m_Document.m_PileData;
    const std::size_t s = static_cast<std::size_t>(stage);
    if (s >= model.m_StageResults.size())
        return;
    CStageResults& results = model.m_StageResults[s];
    std::vector<Varnek::CNonFiniteResult> found;
    if (profile < 0)
        found = Varnek::DropNonFiniteResults(results.m_ModelPileResults);
    else if (static_cast<std::size_t>(profile) < results.m_SoilProfileResults.size())
        found = Varnek::DropNonFiniteResults(results.m_SoilProfileResults[static_cast<std::size_t>(profile)]);
    for (const Varnek::CNonFiniteResult& entry : found)
        outcome.m_NonFiniteResults.push_back(NonFiniteError(model, stage, profile, entry));
}

void CPileRunSequence::AnalyseSoilProfile(int stage, int profile, COutcome& outcome)
{
    CPileData& model = m_Document.m_PileData;
    const bool capacity = CapacityOn();
    const bool settlement = SettlementOn();
    const bool both = capacity && settlement;
    const int band = stage * kProgressPerStage;
    // The analyses advance the bar from here within the stage's band.
    constexpr int kAnalysesStart = 2;

    Varnek::StopIfRequested(m_pRunStop);
    m_Analyses.SetSoilProfile(profile);
    if (capacity) {
        if (m_eVariant != VARIANT_AUTOMATION)
            m_Analyses.SetProgressBarSize(both);
        m_Analyses.SetSilent(m_eVariant != VARIANT_INTERACTIVE);
        SetProgressPos(band);
        m_Analyses.SetDepthArray();
        SetProgressPos(band + kAnalysesStart);
        m_Analyses.SetMatArray(m_pProgress);
        outcome.m_Result = m_Analyses.Solve(m_pProgress);
    }
    if (settlement) {
        const bool silent = m_eVariant == VARIANT_BATCH;
        const std::size_t messages = Varnek::StageOf(model, stage).m_Messages.size();
        if (m_Analyses.AnalyseSettlement(model, stage, profile, silent, both, m_pProgress)) {
            // The analysis kept friction that its relative displacements do not bear out: the
            // stage's messages say so, and so does the run.
            const std::vector<std::string>& said = Varnek::StageOf(model, stage).m_Messages;
            if (std::find(said.begin() + static_cast<std::ptrdiff_t>(std::min(messages, said.size())), said.end(),
                          Varnek::LoadEngineString(kIncompatibleFrictionMessage)) != said.end())
                outcome.m_SettlementFailures.push_back(SettlementFailure(
                    model, stage, profile, kSettlementIncompatibleError, kSubStageSettlementIncompatibleError));
            m_Document.ProcessStageData(stage);
            NoteUnconvergedIncrements(stage, profile, messages, outcome);
        } else {
            // The analysis's own reasons follow, one a line, so that the run says why and what to change.
            std::string failure =
                SettlementFailure(model, stage, profile, kSettlementFailedError, kSubStageSettlementFailedError);
            const std::vector<std::string>& said = Varnek::StageOf(model, stage).m_Messages;
            for (std::size_t k = std::min(messages, said.size()); k < said.size(); ++k)
                failure += boost::algorithm::trim_copy(said[k]) + "\r\n";
            outcome.m_SettlementFailures.push_back(failure);
        }
    }
    DropNonFiniteResults(stage, profile, outcome);
    SetProgressPos(band + kProgressPerStage);
}

void CPileRunSequence::NoteUnconvergedIncrements(int stage, int profile, std::size_t firstMessage, COutcome& outcome)
{
    const CPileData& model = m_Document.m_PileData;
    const CSoilProfileResult* result = Varnek::FindProfileResult(model, stage, profile);
    if (result == nullptr || result->m_SettlementResults.AllConverged())
        return;
    // Once per entered stage and soil profile: the sub-stages after the first that failed carry its
    // failure on, and would each repeat it.
    if (!m_UnconvergedNoted.insert({EnteredPlace(model, stage).m_iStage, profile}).second)
        return;
    // The reasons the analysis gave follow, one a line (such as a load the soil cannot carry), but
    // not the incompatible friction, which is said on its own.
    std::string failure =
        SettlementFailure(model, stage, profile, kSettlementNotConvergedError, kSubStageSettlementNotConvergedError);
    const std::vector<std::string>& said = Varnek::StageOf(model, stage).m_Messages;
    for (std::size_t k = std::min(firstMessage, said.size()); k < said.size(); ++k) {
        if (said[k] != Varnek::LoadEngineString(kIncompatibleFrictionMessage))
            failure += boost::algorithm::trim_copy(said[k]) + "\r\n";
    }
    outcome.m_SettlementFailures.push_back(failure);
}
