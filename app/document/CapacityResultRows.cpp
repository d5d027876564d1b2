// Checked reads of the capacity results, and the pile length of a result row.
#include "app/document/CapacityResultRows.h"

#include "engine/model/Levels.h"
#include "engine/model/ModelLookups.h"

namespace Davo::CapacityResults {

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
    if (sectionResult == nullptr)
        return {};
    return sectionResult->GetLoadResultArray();
}

float PileLengthOfRow(const CPileData& model, int stage, int profile, float level)
{
    const CSoilProfile* soil = Varnek::FindProfile(model, stage, profile);
    return static_cast<float>(Varnek::CLevels(model, soil ? *soil : CSoilProfile()).DepthBelowHeadAsEntered(level));
}

} // namespace Davo::CapacityResults
