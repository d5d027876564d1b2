// Checked reads of the capacity results, and the pile length of a result row.
#include "app/document/CapacityResultRows.h"

#include "engine/model/LengthStep.h"
#include "engine/model/Levels.h"
#include "engine/model/ModelLookups.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Davo::CapacityResults {

// Finds the results of a stage, profile and section step by step, so that an index without results
// gives null or no rows, and names the pile length of a row by its level. LoadRowsOf goes down
// from StageResultsOf. CEnteredRowLengths collects the toe levels once, when made, and falls back
// on PileLengthOfRow for a level that is no toe.
const CStageResults* StageResultsOf(const CPileData& model, int stage)
{
    return Varnek::FindElement(model.m_StageResults, stage);
}

std::span<const CLoadResult> LoadRowsOf(const CPileData& model, int stage, int profile, int section)
{
    const CStageResults* results = StageResultsOf(model, stage);
    const CSoilProfileResult* result =
        results == nullptr ? nullptr : Varnek::FindElement(results->m_SoilProfileResults, profile);
    const CSectionResult* sectionResult =
        result == nullptr ? nullptr : Varnek::FindElement(result->m_SectionResults, section);
    // A null from a higher step is carried down to here, so one test covers all three. The span
    // returned owns no rows.
    if (sectionResult == nullptr)
        return {};
    return sectionResult->GetLoadResultArray();
}

float PileLengthOfRow(const CPileData& model, int stage, int profile, float level)
{
    const CSoilProfile* soil = Varnek::FindProfile(model, stage, profile);
    return static_cast<float>(Varnek::CLevels(model, soil ? *soil : CSoilProfile()).DepthBelowHeadAsEntered(level));
}

// The model is kept by reference and must outlive this object; the toes are not renewed when the
// model changes later.
CEnteredRowLengths::CEnteredRowLengths(const CPileData& model, int stage, int profile)
    : m_Model(model), m_iStage(stage), m_iProfile(profile)
{
    const CSoilProfile* soil = Varnek::FindProfile(model, stage, profile);
    const Varnek::CLevels levels(model, soil ? *soil : CSoilProfile());
    for (const Varnek::CKeptToe& toe : Varnek::KeptToes(model, levels)) {
        const auto [at, added] = m_ByToe.try_emplace(toe.m_fLevel, toe.m_dLength);
        // If the toes of 9.500 m and 9.501 m fell on one level, 9.500 would be kept, whichever
        // came first.
        if (!added)
            at->second = std::min(at->second, toe.m_dLength);
    }
}

double CEnteredRowLengths::LengthOf(float level) const
{
    // A NaN is neither less nor greater than a key, so the map would take it for a match.
    const auto found = std::isfinite(level) ? m_ByToe.find(level) : m_ByToe.end();
    return found != m_ByToe.end() ? found->second : PileLengthOfRow(m_Model, m_iStage, m_iProfile, level);
}

} // namespace Davo::CapacityResults
