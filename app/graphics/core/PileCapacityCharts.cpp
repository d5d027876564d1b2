// The three capacity charts: their drop-lists, subtitles and curves.
#include "app/graphics/core/PileCapacityCharts.h"

#include "engine/model/LoadResult.h"
#include "engine/model/ModelLookups.h"
#include "engine/model/PileData.h"

#include "support/TextConversion.h"

#include <algorithm>

namespace {

constexpr double kLegendWidth = 100.0;            // mm
constexpr double kCombinationLegendWidth = 125.0; // mm: the criteria's texts are longer

} // namespace

// The base gets the lists that narrow the chart. There is no cross-section list here, because
// FillCurves draws every section at once and tells them apart by curve.
CViewPileCrossSectionsCapacityChart::CViewPileCrossSectionsCapacityChart()
    : CViewPileResultsChart(kChartName, {DROPLIST_SOIL_PROFILE, DROPLIST_CAPACITY_TYPE, DROPLIST_INPUT_TYPE}, "",
                            kSectionColours, kLegendWidth)
{
}

std::string CViewPileCrossSectionsCapacityChart::SubTitle() const
{
    // Selections count from 0 and the text from 1, so m_iSoilProfile 0 reads "Soil profile 1".
    return Kelm::Format("Stage %d: Soil profile %d - %s", CurrentStage(), m_Selection.m_iSoilProfile + 1,
                        CapacityTypeName().c_str());
}

void CViewPileCrossSectionsCapacityChart::FillCurves()
{
    // The old curves go first, so a pile that now has fewer sections leaves none of its former
    // curves behind.
    DeleteCurves();
    // Model() is dereferenced without a test, so a model must be in place before the curves are
    // filled.
    const CPileData& model = *Model();
    const int type = m_Selection.m_iCapacityType;
    const int sections = static_cast<int>(model.m_PileGeometry.GetPileDimArray().size());
    // Only the section varies and the soil profile stays the selected one. With three pile
    // dimensions, sections 0 to 2 become curves 0 to 2, named "Section 1" to "Section 3". The
    // lambda captures locals by reference, so AddCurve has to be done with it before this method
    // returns.
    for (int section = 0; section < sections; ++section)
        AddCurve(section,
                 Kelm::Format("Section %d: %s", section + 1, model.GetCrosssectionDescription(section).c_str()),
                 Levels(m_Selection.m_iSoilProfile, section), m_Selection.m_iSoilProfile,
                 [&](const CLoadResult& level) { return CapacityOfLevel(model, level, type); });
}

CViewPileSoilProfilesCapacityChart::CViewPileSoilProfilesCapacityChart()
    : CViewPileResultsChart(kChartName, {DROPLIST_CROSS_SECTION, DROPLIST_CAPACITY_TYPE, DROPLIST_INPUT_TYPE},
                            "Cross Section ", kSectionColours, kLegendWidth)
{
}

std::string CViewPileSoilProfilesCapacityChart::SubTitle() const
{
    return Kelm::Format("Stage %d: Cross section %d - %s", CurrentStage(), m_Selection.m_iCrossSection + 1,
                        CapacityTypeName().c_str());
}

void CViewPileSoilProfilesCapacityChart::FillCurves()
{
    DeleteCurves();
    const CPileData& model = *Model();
    const int type = m_Selection.m_iCapacityType;
    // The stage may be null. The loop tests it before anything else, so the chart then stays empty
    // and the pointer is never followed.
    const CStageData* stage = Varnek::FindStage(model, CurrentStage());
    // The profile number serves as curve index, as index into m_SoilProfiles and as the key for
    // Levels, so NumSoilProfiles() must not exceed the size of the stage's list.
    for (int profile = 0; stage && profile < NumSoilProfiles(); ++profile)
        AddCurve(profile,
                 Kelm::Format("Soil profile %d: %s", profile + 1,
                              stage->m_SoilProfiles[static_cast<std::size_t>(profile)].Name().c_str()),
                 Levels(profile, m_Selection.m_iCrossSection), profile,
                 [&](const CLoadResult& level) { return CapacityOfLevel(model, level, type); });
}

CViewPileCombinationCapacityChart::CViewPileCombinationCapacityChart()
    : CViewPileResultsChart(kChartName,
                            {DROPLIST_SOIL_PROFILE, DROPLIST_CROSS_SECTION, DROPLIST_CAPACITY, DROPLIST_INPUT_TYPE},
                            "Cross-Section ", kCombinationColours, kCombinationLegendWidth)
{
}

std::string CViewPileCombinationCapacityChart::SubTitle() const
{
    return Kelm::Format("Stage %d: Soil profile %d, Cross section %d - %s", CurrentStage(),
                        m_Selection.m_iSoilProfile + 1, m_Selection.m_iCrossSection + 1,
                        m_Selection.m_bCompression ? "Compression" : "Tension");
}

void CViewPileCombinationCapacityChart::FillCurves()
{
    DeleteCurves();
    const CPileData& model = *Model();
    const bool compression = m_Selection.m_bCompression;
    const bool solid = model.m_PileGeometry.GetSolid() != 0;
    const std::span<const CLoadResult> levels = Levels(m_Selection.m_iSoilProfile, m_Selection.m_iCrossSection);
    // The return type is spelled out to keep the reference. A deduced one would copy the list, and
    // the entry pointer taken from it further down would outlive that copy.
    const auto criteriaOf = [compression](const CLoadResult& level) -> const CLoadResult::CValueList& {
        return compression ? level.DesignCapCriteria : level.DesignCapTensionCriteria;
    };
    // Stays 0 for a design option the switch does not name, which leaves the chart without curves.
    int curves = 0;
    switch (model.m_AnalysisOptions.GetDesignOp()) {
    case AnalysisOptions::WORKING_LOAD:
    // Both options take the full count of criteria, whatever the levels hold, so a curve can exist
    // without points.
    case AnalysisOptions::DESIGN_RESISTANCE: curves = model.NumCriteriaDescription(compression, solid); break;
    // The first level stands for all of them: with 5 values there and 7 named criteria, 5 curves
    // are drawn.
    case AnalysisOptions::CODE_BASED:
        // As many as the first level holds, within the criteria the code can name.
        curves = levels.empty() ? 0
                                : std::min(static_cast<int>(criteriaOf(levels.front()).size()),
                                           model.NumCriteriaDescription(compression, solid));
        break;
    }
    for (int g = 0; g < curves; ++g) {
        // The position, not g, picks the value in each level's list, so the curve number and the
        // place in the list may differ.
        int position = 0;
        const std::string text = model.GetCriteriaDescription(g, compression, solid, position);
        // A level whose list lacks the criterion's entry gives the curve no point there.
        AddCurve(g, Kelm::Format("Combination %d: %s %s ", g + 1, text.c_str(), compression ? "(C)" : "(T)"), levels,
                 m_Selection.m_iSoilProfile, [&](const CLoadResult& level) -> std::optional<double> {
                     // The pointer separates a missing value from a stored 0.0, which still gives
                     // a point.
                     const auto* entry = Varnek::FindElement(criteriaOf(level), position);
                     return entry ? std::optional<double>(*entry) : std::nullopt;
                 });
    }
}
