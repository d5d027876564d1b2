// Checked reads of the capacity results, and the pile length of a result row.
#include "app/document/CapacityResultRows.h"

#include "engine/model/ModelLookups.h"

namespace Davo::CapacityResults {

int DatumSign(const AnalysisOptions& options) { return options.GetDatum() == AnalysisOptions::DEPTH ? -1 : 1; }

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
    const PileGeoLayer* first = Varnek::FindLayer(model, stage, profile, 0);
    const float top = first != nullptr ? first->GetTopLevel() : 0.0f;
    const float sign = static_cast<float>(DatumSign(model.m_AnalysisOptions));
    return sign * top - model.m_PileGeometry.GetPileTopPosition() - sign * level;
}

} // namespace Davo::CapacityResults
