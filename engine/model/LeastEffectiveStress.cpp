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
#include <limits>
#include <vector>

namespace {

// The deepest level the analyses read a profile's stresses at: the toe of the longest pile below its
// head, and the IS 2911 critical depths, which both analyses measure from the ground.
double DeepestReadLevel(const CPileData& model, const Varnek::CLevels& levels)
{
    const PileGeometry& pile = model.m_PileGeometry;
    double deepest = levels.ToeLevel(pile.GetDeepestToeDepth());
    if (model.IsIS2911Active()) {
        const CIS_2911& code = *Varnek::ReadCodeSettings(model.m_AnalysisOptions.m_pDesignCode.get()).m_pIS2911;
        for (int section = 0; section < static_cast<int>(pile.GetPileDimArray().size()); ++section) {
            const double level = levels.GroundLevel() - levels.Sign() * Varnek::CriticalDepth(model, code, section);
            if (levels.Signed(level) < levels.Signed(deepest))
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

// How far the stresses at `at` move when the levels they come from move by their single-precision
// rounding: each stress's change over that distance into the interval the level bounds (above it as
// the bottom of an interval, below it as the top of one), where both are linear, added. The ground
// entered and a groundwater point entered 9 m below it may be kept 9 m less a few micrometres apart,
// which leaves hundredths of a pascal of a ground with no effective stress below zero.
double LevelRounding(CSkinFrictionCalculation& calculator, const Varnek::CStressAtLevel& at, int layer, bool asBottom,
                     double s, double ground)
{
    const double tolerance = Varnek::LevelTolerance({ground, at.m_dLevel});
    const double moved = at.m_dLevel + (asBottom ? s : -s) * tolerance;
    const auto change = [](double from, double to) {
        const double by = std::fabs(to - from);
        // A pressure the calculator cannot find (the largest double) moves nothing it can tell.
        return by < std::numeric_limits<double>::max() ? by : 0.0;
    };
    return change(at.m_dTotal, calculator.FindVertStress(layer, moved, asBottom)) +
           change(at.m_dPorePressure, calculator.FindPorePressure(moved, layer, asBottom));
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
    const Varnek::CLevels levelsOfTheProfile(model, soil, sign);
    const double deepest = DeepestReadLevel(model, levelsOfTheProfile);
    const std::vector<double> breakpoints = Breakpoints(stageData, soil);
    CSkinFrictionCalculation calculator(&model, sign);
    calculator.SetStage(stage);
    calculator.SetProfile(profile);

    std::optional<CStressAtLevel> least;
    int leastLayer = 0;
    bool leastAsBottom = false;
    for (std::size_t l = 0; l < layers.size(); ++l) {
        // A layer whose top lies at the deepest level read is read at its top, however single
        // precision rounded the two.
        const double top = layers[l].GetTopLevel();
        if (levelsOfTheProfile.IsBelow(top, deepest))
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
                if (!least || at.Effective() < least->Effective()) {
                    least = at;
                    leastLayer = layer;
                    leastAsBottom = asBottom;
                }
            }
    }
    if (least)
        least->m_dRounding =
            LevelRounding(calculator, *least, leastLayer, leastAsBottom, s, layers.front().GetTopLevel());
    return least;
}
