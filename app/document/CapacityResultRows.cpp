// Checked reads of the capacity results, and the pile length of a result row.
#include "app/document/CapacityResultRows.h"

#include "engine/model/Levels.h"
#include "engine/model/ModelLookups.h"

#include <array>
#include <charconv>
#include <limits>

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
    const Varnek::CLevels levels(model, soil ? *soil : CSoilProfile());
    const double depth = levels.DepthBelowHead(level);
    // The level is kept in single precision, which at a high ground moves it by up to half a
    // millimetre: a toe 9.491 m below a head at 9999.99 m lies 9.4912 m below it. The length with the
    // fewest figures whose level is kept as this one is the length as entered (the analysis keeps a
    // toe as the float of the level its length gives), or the fewest figures the level's rounding
    // leaves it within.
    for (int figures = 1; figures <= std::numeric_limits<double>::max_digits10; ++figures) {
        std::array<char, 32> text{};
        const auto written =
            std::to_chars(text.data(), text.data() + text.size(), depth, std::chars_format::general, figures);
        double candidate = depth;
        std::from_chars(text.data(), written.ptr, candidate);
        if (static_cast<float>(levels.LevelBelowHead(candidate)) == level)
            return static_cast<float>(candidate);
    }
    return static_cast<float>(depth);
}

} // namespace Davo::CapacityResults
