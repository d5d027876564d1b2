// Checked reads of the capacity results and layers, and the pile length of a result row.
#include "app/document/CapacityResultRows.h"

namespace Davo::CapacityResults {

int DatumSign(const AnalysisOptions& options) { return options.GetDatum() == AnalysisOptions::DEPTH ? -1 : 1; }

const CStageResults* StageResultsOf(const CPileData& model, int stage)
{
    return ElementOf(model.m_StageResults, stage);
}

const CSoilProfileResult* ProfileResultOf(const CPileData& model, int stage, int profile)
{
    const CStageResults* results = StageResultsOf(model, stage);
    return results == nullptr ? nullptr : ElementOf(results->m_SoilProfileResults, profile);
}

std::span<const CLoadResult> LoadRowsOf(const CPileData& model, int stage, int profile, int section)
{
    const CSoilProfileResult* result = ProfileResultOf(model, stage, profile);
    const CSectionResult* sectionResult = result == nullptr ? nullptr : ElementOf(result->m_SectionResults, section);
    if (sectionResult == nullptr)
        return {};
    return sectionResult->GetLoadResultArray();
}

const PileGeoLayer* LayerOf(const CPileData& model, int stage, int profile, int layer)
{
    const CStageData* stageData = ElementOf(model.m_Stages, stage);
    const CSoilProfile* soil = stageData == nullptr ? nullptr : ElementOf(stageData->m_SoilProfiles, profile);
    return soil == nullptr ? nullptr : ElementOf(soil->m_Layers, layer);
}

float PileLengthOfRow(const CPileData& model, int stage, int profile, float level)
{
    const PileGeoLayer* first = LayerOf(model, stage, profile, 0);
    const float top = first != nullptr ? first->GetTopLevel() : 0.0f;
    const float sign = static_cast<float>(DatumSign(model.m_AnalysisOptions));
    return sign * top - model.m_PileGeometry.GetPileTopPosition() - sign * level;
}

} // namespace Davo::CapacityResults
