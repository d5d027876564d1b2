// Varnek::LeastEffectiveStress: the least vertical effective stress of a soil profile, looked for where it can be least.
#include "engine/model/LeastEffectiveStress.h"

#include "engine/design/CodeSettings.h"
#include "engine/design/IS_2911.h"
#include "engine/model/CriticalDepth.h"
#include "engine/model/Levels.h"
#include "engine/model/ModelLookups.h"
#include "engine/model/PileData.h"
#include "engine/model/SkinFrictionCalculation.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace {

// The deepest level the analyses read a profile's stresses at: the toe of the longest pile below its
// head, and the IS 2911 critical depths, which both analyses measure from the ground.
double DeepestReadLevel(const CPileData& model, int sign, double ground)
{
    const double s = sign;
    const PileGeometry& pile = model.m_PileGeometry;
    double deepest =
        ground - s * (static_cast<double>(pile.GetPileTopPosition()) + static_cast<double>(pile.GetDeepestToeDepth()));
    if (model.IsIS2911Active()) {
        const CIS_2911& code = *Varnek::ReadCodeSettings(model.m_AnalysisOptions.m_pDesignCode.get()).m_pIS2911;
        for (int section = 0; section < static_cast<int>(pile.GetPileDimArray().size()); ++section) {
            const double level = ground - s * Varnek::CriticalDepth(model, code, section);
            if (s * level < s * deepest)
                deepest = level;
        }
    }
    return deepest;
}

// The levels where either stress may change its slope or step: the groundwater points of the
// profile, the surcharges' levels as the calculation levels keep them, and the stress increments'.
std::vector<double> Breakpoints(const CStageData& stage, const CSoilProfile& profile)
{
    std::vector<double> levels;
    const int water = profile.GetGroundWaterProfile();
    if (water >= 0 && static_cast<std::size_t>(water) < stage.m_GroundWater.size())
        for (const PileGroundWater::Point& point : stage.m_GroundWater[static_cast<std::size_t>(water)].m_WaterPoints)
            levels.push_back(point.y);
    for (const CUDLSurcharges& surcharge : stage.m_UDLSurcharges)
        levels.push_back(Varnek::CalculationLevel(surcharge.Getlevel()));
    for (const CStressIncrement& increment : stage.m_StressIncrements)
        levels.push_back(Varnek::CalculationLevel(increment.Getlevel()));
    return levels;
}

} // namespace

std::optional<Varnek::CStressAtLevel> Varnek::LeastEffectiveStress(CPileData& model, int sign, int stage, int profile)
{
    if (model.m_AnalysisOptions.GetEStress() == AnalysisOptions::USER_DEFINED)
        return std::nullopt;
    const CStageData& stageData = StageOf(model, stage);
    const CSoilProfile& soil = ProfileOf(model, stage, profile);
    const std::vector<PileGeoLayer>& layers = soil.GetLayersArray();
    if (layers.empty())
        return std::nullopt;

    const double s = sign;
    const double deepest = DeepestReadLevel(model, sign, layers.front().GetTopLevel());
    const std::vector<double> breakpoints = Breakpoints(stageData, soil);
    CSkinFrictionCalculation calculator(&model, sign);
    calculator.SetStage(stage);
    calculator.SetProfile(profile);

    std::optional<CStressAtLevel> least;
    for (std::size_t l = 0; l < layers.size(); ++l) {
        const double top = layers[l].GetTopLevel();
        if (s * top < s * deepest)
            break;
        const double next = l + 1 < layers.size() ? static_cast<double>(layers[l + 1].GetTopLevel()) : deepest;
        const double bottom = s * next < s * deepest ? deepest : next;
        std::vector<double> levels{top, bottom};
        for (const double level : breakpoints)
            if (std::isfinite(level) && s * level < s * top && s * level > s * bottom)
                levels.push_back(level);
        const int layer = static_cast<int>(l);
        for (const double level : levels)
            // Both sides of a surcharge's level: as the top of the interval below and the bottom of the one above.
            for (const bool asBottom : {false, true}) {
                const CStressAtLevel at{level, calculator.FindVertStress(layer, level, asBottom),
                                        calculator.FindPorePressure(level, layer, asBottom)};
                if (!least || at.Effective() < least->Effective())
                    least = at;
            }
    }
    return least;
}
