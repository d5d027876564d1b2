// CSolver: the calculation levels of a soil profile, the interval records between them, and the stresses they need.
#include "engine/capacity/Solver.h"

#include "engine/capacity/SolverToolkit.h"
#include "engine/design/CodeSettings.h"
#include "engine/design/IS_2911.h"
#include "engine/model/CriticalDepth.h"
#include "engine/model/DepthInProfile.h"
#include "engine/model/EngineInterfaces.h"
#include "engine/model/LengthStep.h"
#include "engine/model/Levels.h"
#include "engine/model/PileData.h"
#include "engine/model/SkinFrictionCalculation.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <optional>

namespace {

using Varnek::Capacity::BoundCalculator;

constexpr float kNoBearingFactor = -100.0f; // a bearing factor no end-bearing method has written

// Sorts the levels from the top down: ascending depths (s = -1), descending elevations (s = +1).
void SortFromTheTop(std::vector<float>& levels, float s)
{
    std::sort(levels.begin(), levels.end(), [s](float a, float b) { return s * a > s * b; });
}

// Adds an extra level, as the calculation levels keep it, unless it is one level with a level
// already there. An extra level is where the soil's stresses step (a surcharge) or bend (a stress
// increment), or where the pile's section steps, so an interval across it would spread the step
// over the whole interval: a toe a millimetre below a surcharge would carry it over its last
// interval, and a toe a millimetre below a step would take the section above the step down to the
// toe, where the same length in a range of lengths, whose toes make the levels finer, takes the
// section below. Split there, every interval has one section and stresses linear along it, so a
// length alone and the same length in a range have the same intervals' worth of soil.
void InsertExtraLevel(std::vector<float>& levels, const Varnek::CLevels& profile, double level)
{
    const double x = Varnek::CalculationLevel(level);
    if (std::any_of(levels.begin(), levels.end(), [&](float kept) { return profile.IsSame(x, kept); }))
        return;
    levels.push_back(static_cast<float>(x));
    SortFromTheTop(levels, static_cast<float>(profile.Sign()));
}

std::string CriticalDepthWarning(int profile, int section)
{
    char text[256];
    std::snprintf(text, sizeof text,
                  "The vertical effective stress at critical depth is nearly zero for soil profile %d and pile "
                  "cross section %d. Please check the soil profile and cross section data.\r\n",
                  profile, section);
    return text;
}

} // namespace

void CSolver::SetDepthArray()
{
    const float s = static_cast<float>(m_iSign);
    const Varnek::CLevels levels = Varnek::Capacity::Levels(*this);
    const float head = levels.HeadLevel();
    const PileGeometry& pile = m_pPileData->m_PileGeometry;
    m_PileBaseLevels.clear();
    m_UnderreamTopLevels.clear();
    m_UnderreamNoSFLevels.clear();
    m_DepthArray.clear();
    m_CriticalDepthLevels.clear();
    m_CriticalDepthVertEffStress.clear();

    // Toe levels from the model's lengths, so that the length index of every result is the same.
    // A range stepped below the least step leaves its two ends, which the user is told about.
    if (Varnek::IsAnalysedAtItsEnds(pile) && !m_bSilent)
        m_pPileData->GetUserPrompt().Message(Varnek::AnalysedAtItsEndsMessage());
    std::vector<double> lengths;
    m_pPileData->GetLengthsArray(lengths);
    for (const double length : lengths) {
        const float toe = static_cast<float>(levels.ToeLevel(length));
        m_PileBaseLevels.push_back(toe);
        if (pile.GetUnderream() != 0 && pile.GetUnderHeight() > 1e-6f) {
            m_UnderreamTopLevels.push_back(static_cast<float>(levels.LevelAbove(toe, pile.GetUnderHeight())));
            if (pile.GetUnderNoSF() > 1e-6f)
                m_UnderreamNoSFLevels.push_back(
                    static_cast<float>(levels.LevelAbove(toe, pile.GetUnderHeight() + pile.GetUnderNoSF())));
        }
    }

    // IS 2911: the critical depth of every cross-section, warned about where no stress acts there.
    if (m_pPileData->IsIS2911Active()) {
        const CIS_2911& code = *Varnek::ReadCodeSettings(m_pPileData->m_AnalysisOptions.m_pDesignCode.get()).m_pIS2911;
        const int sections = static_cast<int>(pile.GetPileDimArray().size());
        for (int c = 0; c < sections; ++c) {
            const double depth = Varnek::CriticalDepth(*m_pPileData, code, c);
            m_CriticalDepthLevels.push_back(static_cast<float>(levels.LevelBelowHead(depth)));
            const double stress = GetVerticalEffectiveStressAtDepth(depth);
            m_CriticalDepthVertEffStress.push_back(static_cast<float>(stress));
            if (std::fabs(stress) < 0.001)
                AddWarning(CriticalDepthWarning(m_iSoilProfile + 1, c + 1));
        }
    }

    // Merge of the levels where something changes, each list from the top down, down to the deepest
    // toe: layer tops, groundwater points, toes, under-ream levels, the pile head, critical depths.
    const CStageData& stage = Varnek::Capacity::CurrentStage(*this);
    const CSoilProfile& profile = Varnek::Capacity::CurrentProfile(*this);
    // Values that are not finite (a damaged model) take no part: they would stall the merge.
    const auto finite = [](const auto& values) {
        std::vector<float> kept;
        for (const auto value : values) {
            if (std::isfinite(value))
                kept.push_back(static_cast<float>(value));
        }
        return kept;
    };
    std::vector<float> layerTops;
    for (const PileGeoLayer& layer : profile.GetLayersArray())
        layerTops.push_back(layer.GetTopLevel());
    std::vector<double> waterLevels;
    if (m_iGWProfile >= 0 && static_cast<std::size_t>(m_iGWProfile) < stage.m_GroundWater.size()) {
        for (const PileGroundWater::Point& point :
             stage.m_GroundWater[static_cast<std::size_t>(m_iGWProfile)].m_WaterPoints)
            waterLevels.push_back(point.y);
    }
    const std::array<std::vector<float>, 7> lists{finite(layerTops),
                                                  finite(waterLevels),
                                                  finite(m_PileBaseLevels),
                                                  finite(m_UnderreamTopLevels),
                                                  finite(m_UnderreamNoSFLevels),
                                                  finite(std::vector<float>{head}),
                                                  finite(m_CriticalDepthLevels)};
    constexpr std::size_t kToes = 2;
    std::array<std::size_t, 7> cursors{};
    const auto left = [&](std::size_t list) { return cursors[list] < lists[list].size(); };
    const auto current = [&](std::size_t list) { return static_cast<double>(lists[list][cursors[list]]); };
    while (left(kToes)) {
        // The highest candidate left: an order, as a sort's, so strict; every candidate that is one
        // level with it, as levels compare, is taken with it.
        std::optional<double> highest;
        for (std::size_t list = 0; list < lists.size(); ++list) {
            if (left(list) && (!highest || s * current(list) > s * *highest))
                highest = current(list);
        }
        for (std::size_t list = 0; list < lists.size(); ++list) {
            if (left(list) && levels.IsSame(current(list), *highest))
                ++cursors[list];
        }
        m_DepthArray.push_back(static_cast<float>(*highest));
    }

    // Extra levels: the steps of varying sections above the deepest toe, then the surcharges and the
    // stress increments of the stage, wherever they lie; each once, and none where a level is already.
    if (m_DepthArray.empty())
        return;
    const double deepestToe = m_PileBaseLevels.back();
    for (const CPileCrossSectionDim& section : pile.GetPileDimArray()) {
        if (section.IsUniformSection())
            continue;
        for (std::size_t pair = 1; pair < section.m_VaryingCrossSections.size(); ++pair) {
            const double step = levels.LevelBelowHead(section.m_VaryingCrossSections[pair].first);
            if (std::isfinite(step) && levels.IsAbove(step, deepestToe))
                InsertExtraLevel(m_DepthArray, levels, step);
        }
    }
    for (const CUDLSurcharges& surcharge : stage.m_UDLSurcharges) {
        if (std::isfinite(surcharge.Getlevel()))
            InsertExtraLevel(m_DepthArray, levels, surcharge.Getlevel());
    }
    for (const CStressIncrement& increment : stage.m_StressIncrements) {
        if (std::isfinite(increment.Getlevel()))
            InsertExtraLevel(m_DepthArray, levels, increment.Getlevel());
    }
}

void CSolver::SetMatArray(IProgress* pProgress)
{
    const int sets = m_pPileData->m_AnalysisOptions.GetNumMaterialDesignFactorSets();
    const CMaterialLayer blank(sets);
    const std::size_t records = m_DepthArray.empty() ? 0 : m_DepthArray.size() - 1;
    m_MatArray.assign(records, blank);
    const int startPosition = pProgress ? pProgress->GetPos() : 0;
    const float s = static_cast<float>(m_iSign);
    const CSkinFrictionCalculation calc = BoundCalculator(*this);

    for (std::size_t j = 0; j < records; ++j) {
        if (pProgress)
            pProgress->SetPos(startPosition +
                              static_cast<int>(3.0f * static_cast<float>(j) / static_cast<float>(records)));
        CMaterialLayer& r = m_MatArray[j];
        r.m_fTopLevel = m_DepthArray[j];
        r.m_fBottomLevel = m_DepthArray[j + 1];
        r.m_fThickness = (r.m_fTopLevel - r.m_fBottomLevel) * s;
        r.m_iLayer = FindMaterialLayer(r.m_fTopLevel, r.m_fBottomLevel);

        // The soil at the two levels; the bottom level is flagged so that a surcharge at it loads
        // the interval below, not this one.
        const int l = r.m_iLayer;
        const double top = r.m_fTopLevel;
        const double bottom = r.m_fBottomLevel;
        r.m_fCuTop = static_cast<float>(calc.FindCu(l, top));
        r.m_fCuBottom = static_cast<float>(calc.FindCu(l, bottom));
        r.m_fQsTop = static_cast<float>(calc.Find_qs(l, top));
        r.m_fQsBottom = static_cast<float>(calc.Find_qs(l, bottom));
        r.m_fQbTop = static_cast<float>(calc.Find_qb(l, top));
        r.m_fQbBottom = static_cast<float>(calc.Find_qb(l, bottom));
        r.m_fVertStressTop = static_cast<float>(calc.FindVertStress(l, top, false));
        r.m_fVertStressBottom = static_cast<float>(calc.FindVertStress(l, bottom, true));
        r.m_fPorePressureTop = static_cast<float>(calc.FindPorePressure(top, l, false));
        r.m_fPorePressureBottom = static_cast<float>(calc.FindPorePressure(bottom, l, true));
        r.m_fVertEffStressTop = static_cast<float>(calc.FindVertEffStress(l, top, false, FLT_MAX, false));
        r.m_fVertEffStressBottom = static_cast<float>(calc.FindVertEffStress(l, bottom, false, FLT_MAX, true));
        r.m_fHorzEffStressTop = static_cast<float>(calc.FindHorzEffStress(l, top, false, FLT_MAX, false));
        r.m_fHorzEffStressBottom = static_cast<float>(calc.FindHorzEffStress(l, bottom, false, FLT_MAX, true));

        for (float* factor : {&r.m_fNqTop, &r.m_fAlphaTTop, &r.m_fAkTop, &r.m_fBkTop, &r.m_fNqBottom,
                              &r.m_fAlphaTBottom, &r.m_fAkBottom, &r.m_fBkBottom})
            *factor = kNoBearingFactor;
        for (std::vector<double>* list : {&r.m_AkTop_F, &r.m_AkBottom_F, &r.m_BkTop_F, &r.m_BkBottom_F,
                                          &r.m_AlphaTTop_F, &r.m_AlphaTBottom_F, &r.m_NqTop_F, &r.m_NqBottom_F})
            std::fill(list->begin(), list->end(), static_cast<double>(kNoBearingFactor));
    }
}

int CSolver::FindMaterialLayer(float topLevel, float bottomLevel) const
{
    const CSoilProfile& profile = Varnek::Capacity::CurrentProfile(*this);
    const Varnek::CLevels levels = Varnek::Capacity::Levels(*this);
    const int n = profile.GetNumLayers();
    for (int i = 0; i + 1 < n; ++i) {
        if (levels.IsAtOrBelow(topLevel, profile[i].GetTopLevel()) &&
            levels.IsAtOrAbove(bottomLevel, profile[i + 1].GetTopLevel()))
            return i;
    }
    if (n > 0 && levels.IsAtOrBelow(topLevel, profile[n - 1].GetTopLevel()))
        return n - 1;
    return -1;
}

double CSolver::GetVerticalEffectiveStressAtDepth(double dDepth)
{
    const std::vector<PileGeoLayer>& layers = Varnek::Capacity::CurrentProfile(*this).GetLayersArray();
    if (layers.empty())
        return 0.0;
    // Above the ground the last layer is taken; the solver asks only at critical depths, never above it.
    const Varnek::CDepthInProfile at =
        Varnek::LocateDepth(layers, Varnek::Capacity::Levels(*this), dDepth, static_cast<int>(layers.size()) - 1);
    const CSkinFrictionCalculation calc = BoundCalculator(*this);
    return calc.FindVertStress(at.m_iLayer, at.m_dLevel, true) - calc.FindPorePressure(at.m_dLevel, at.m_iLayer, true);
}
