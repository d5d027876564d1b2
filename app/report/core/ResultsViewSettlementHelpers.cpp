// Rules shared by the tables of the settlement results.
#include "app/report/core/ResultsViewSettlementHelpers.h"

#include "app/report/core/ResultsViewInputCells.h"

#include "engine/model/Levels.h"
#include "engine/model/ModelLookups.h"

#include <algorithm>
#include <cstddef>

namespace Davo::SettlementReport {

using Varnek::FindElement;

// The span views the list inside the model rather than copying it, so it must not outlive the
// model or a change to that list. A stage without a cyclic record gives an empty span, which
// callers read as having no sub-stages.
std::span<const CStageResults> SubStageResultsOf(const CPileData& model, int stage)
{
    const CCyclicStageData* cyclic = FindElement(model.m_CyclicStageData, stage);
    if (cyclic == nullptr)
        return {};
    return cyclic->m_SubStageResults;
}

const CStageResults* PassResultsOf(const CPileData& model, int stage, bool hasSubStages, int subStage)
{
    // A single sub-stage's results are the stage's own, which its heading was taken from.
    const std::span<const CStageResults> subStages = SubStageResultsOf(model, stage);
    // With three sub-stages, subStage 2 picks the third; with one or none, subStage is ignored and
    // the stage's own results are used.
    if (hasSubStages && subStages.size() > 1)
        return FindElement(subStages, subStage);
    return FindElement(model.m_StageResults, stage);
}

// Takes the pointer from PassResultsOf unchecked: null results, an unknown profile or an index out
// of range all end in an empty optional.
std::optional<CPile_Soil_Results> StoredResultOf(const CStageResults* results, int profile, int length, int section,
                                                 int increment)
{
    if (results == nullptr)
        return std::nullopt;
    const CSoilProfileResult* profileResult = FindElement(results->m_SoilProfileResults, profile);
    if (profileResult == nullptr)
        return std::nullopt;
    const CPile_Soil_Results_Len_Sec_Inc& set = profileResult->m_SettlementResults;
    // For 2 lengths, 1 section and 5 increments, the last valid indexes are 1, 0 and 4, and the
    // list must hold 10 results.
    const bool within = length >= 0 && length < set.m_iNumLengths.Get() && section >= 0 &&
                        section < set.m_iNumSections.Get() && increment >= 0 && increment < set.m_iNumIncrements.Get();
    // Indexes within the numbers address the list only when it holds exactly their product.
    if (!within || static_cast<std::size_t>(set.GetSize()) != set.GetResultCount())
        return std::nullopt;
    return set.GetPileSoilResults(length, section, increment);
}

// Looks only at the stage's own results, not its sub-stages; a result that is not stored counts as
// not shown.
bool StageResultShown(const CPileData& model, int stage, int profile, int length, int section, int increment)
{
    const std::optional<CPile_Soil_Results> own =
        StoredResultOf(FindElement(model.m_StageResults, stage), profile, length, section, increment);
    return own && own->GetFailureOption() != CPile_Soil_Results::NotConverged;
}

bool StageSettlementConverged(const CPileData& model, int stage)
{
    const auto converged = [](const CStageResults& results) {
        return std::all_of(
            results.m_SoilProfileResults.begin(), results.m_SoilProfileResults.end(),
            [](const CSoilProfileResult& profile) { return profile.m_SettlementResults.AllConverged(); });
    };
    const CStageResults* own = Varnek::FindElement(model.m_StageResults, stage);
    const std::span<const CStageResults> subStages = SubStageResultsOf(model, stage);
    // Missing stage results, an empty profile list and an empty sub-stage list each pass as
    // converged, so true does not prove that any result exists.
    return (own == nullptr || converged(*own)) && std::all_of(subStages.begin(), subStages.end(), converged);
}

// The stored level stays unchanged; the sign from the analysis options is applied only to the
// returned value.
double NodeDatumValue(const CPileData& model, const CPile_Soil_Results_Level& node)
{
    return Varnek::LevelSign(model.m_AnalysisOptions) * node.m_dLevel.Get();
}

} // namespace Davo::SettlementReport
