// Varnek::LeastEffectiveStress: the least vertical effective stress of a soil profile, looked for where it can be least.
#include "engine/model/LeastEffectiveStress.h"

#include "engine/design/CodeSettings.h"
#include "engine/design/IS_2911.h"
#include "engine/model/CriticalDepth.h"
#include "engine/model/Levels.h"
#include "engine/model/ModelLookups.h"
#include "engine/model/PileData.h"
#include "engine/model/SkinFrictionCalculation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

// A level the stresses are read at, with the values it is made from (Varnek::LevelText).
struct CReadLevel
{
    double m_dLevel = 0.0;
    std::vector<double> m_MadeFrom;
};

// The deepest level the analyses read a profile's stresses at: the toe of the longest pile below its
// head, and the IS 2911 critical depths, which both analyses measure from the ground; each as the
// capacity analysis keeps it among its calculation levels, so that a toe entered at a layer's top
// is read at that top as kept, not a rounding above or below it.
CReadLevel DeepestReadLevel(const CPileData& model, const Varnek::CLevels& levels)
{
    const PileGeometry& pile = model.m_PileGeometry;
    const double length = pile.GetDeepestToeDepth();
    CReadLevel deepest{Varnek::CalculationLevel(levels.ToeLevel(length)),
                       {levels.GroundLevel(), pile.GetPileTopPosition(), length}};
    if (model.IsIS2911Active()) {
        const CIS_2911& code = *Varnek::ReadCodeSettings(model.m_AnalysisOptions.m_pDesignCode.get()).m_pIS2911;
        for (int section = 0; section < static_cast<int>(pile.GetPileDimArray().size()); ++section) {
            const double depth = Varnek::CriticalDepth(model, code, section);
            const double level = Varnek::CalculationLevel(levels.LevelBelowGround(depth));
            // The depth is a product (diameters times a size), written as single precision keeps it.
            if (levels.IsBelow(level, deepest.m_dLevel))
                deepest = {level, {levels.GroundLevel(), static_cast<float>(depth)}};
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

// The groundwater profile a soil profile uses, or null.
const PileGroundWater* WaterOf(const CStageData& stage, const CSoilProfile& profile)
{
    const int water = profile.GetGroundWaterProfile();
    if (water < 0 || static_cast<std::size_t>(water) >= stage.m_GroundWater.size())
        return nullptr;
    return &stage.m_GroundWater[static_cast<std::size_t>(water)];
}

// The rate (Pa per m) at which the groundwater's own pressure changes with the level, as the
// soil-stress calculator reads it: nothing above the first point, the slope between the two points
// around the level, the water's unit weight below the last point; and nothing at a point itself,
// whose pressure is its own, which no rounding of its level moves.
double WaterRate(const PileGroundWater* water, const Varnek::CLevels& levels, double level)
{
    if (water == nullptr || water->m_WaterPoints.empty())
        return 0.0;
    const std::vector<PileGroundWater::Point>& points = water->m_WaterPoints;
    if (levels.IsAtOrAbove(level, points.front().y))
        return 0.0;
    if (levels.IsBelow(level, points.back().y))
        return water->GetUnitWeight();
    // Strictly between two points: a level at a point (one level with it) has no rate.
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        if (levels.IsBelow(level, points[i].y) && levels.IsAbove(level, points[i + 1].y))
            return std::fabs((points[i].z - points[i + 1].z) / (points[i].y - points[i + 1].y));
    return 0.0;
}

// The rate (Pa per m) at which the stage's vertical stress increments change with the level: the
// slope between the two increments around it, nothing beyond them, and nothing at an increment's own
// level, whose stress is its own.
double IncrementRate(const std::vector<CStressIncrement>& increments, const Varnek::CLevels& levels, double level)
{
    const CStressIncrement* above = nullptr;
    const CStressIncrement* below = nullptr;
    for (const CStressIncrement& increment : increments) {
        const double at = increment.Getlevel();
        if (levels.IsSame(level, at))
            return 0.0;
        if (levels.IsAbove(at, level) && (above == nullptr || levels.IsBelow(at, above->Getlevel())))
            above = &increment;
        if (levels.IsBelow(at, level) && (below == nullptr || levels.IsAbove(at, below->Getlevel())))
            below = &increment;
    }
    if (above == nullptr || below == nullptr)
        return 0.0;
    return std::fabs((above->GetVstress() - below->GetVstress()) / (above->Getlevel() - below->Getlevel()));
}

// How far the stresses at the least level may lie from those of the levels as entered (Pa). Each
// level the model keeps may be rounded, which moves the least level against the levels its stresses
// are made from by up to the tolerance; whatever is entered at the level itself (a layer's top, a
// groundwater point, a stress increment, a surcharge) is rounded as one with it. So each stress
// moves by its rate at the level times the tolerance, where the rates are:
// - the total stress's: the weight of the soil in the interval above the level, which the rounding of
//   the levels above makes thicker or thinner (the water's rate in air or void, where the total
//   stress is the water's pressure), and the increments' rate;
// - the pore pressure's: the groundwater's rate, and in undrained soil below the last point, where
//   the increments load the water too, theirs;
// none of them at a level of its own: a groundwater point's pressure and an increment's stress are
// the point's own at its level, however steeply they fall away beside it.
void SetLevelRounding(const CPileData& model, const CStageData& stage, const CSoilProfile& profile,
                      const Varnek::CLevels& levels, int layer, Varnek::CStressAtLevel& at)
{
    const double level = at.m_dLevel;
    const std::vector<PileGeoLayer>& layers = profile.GetLayersArray();
    const PileGroundWater* water = WaterOf(stage, profile);
    const double waterRate = WaterRate(water, levels, level);
    const double incrementRate = IncrementRate(stage.m_StressIncrements, levels, level);

    // A level at its layer's top closes the interval of the layer above.
    const int above =
        layer > 0 && levels.IsSame(level, layers[static_cast<std::size_t>(layer)].GetTopLevel()) ? layer - 1 : layer;
    const PileGeoLayer& soilAbove = Varnek::LayerOf(profile, above);
    double totalRate = waterRate;
    if (soilAbove.GetMaterialType() == PileGeoLayer::UNDRAINED)
        totalRate = Varnek::UndrainedMaterialOf(model, soilAbove).GetUnitWeight() + incrementRate;
    else if (soilAbove.GetMaterialType() == PileGeoLayer::DRAINED)
        totalRate = Varnek::DrainedMaterialOf(model, soilAbove).GetUnitWeight() + incrementRate;

    double poreRate = waterRate;
    if (Varnek::LayerOf(profile, layer).GetMaterialType() == PileGeoLayer::UNDRAINED && water != nullptr &&
        !water->m_WaterPoints.empty() && levels.IsAtOrBelow(level, water->m_WaterPoints.back().y))
        poreRate += incrementRate;

    const double tolerance = levels.Tolerance(level, level);
    at.m_dTotalRounding = totalRate * tolerance;
    at.m_dPoreRounding = poreRate * tolerance;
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

    const Varnek::CLevels levelsOfTheProfile(model, soil, sign);
    const CReadLevel deepest = DeepestReadLevel(model, levelsOfTheProfile);
    const std::vector<double> breakpoints = Breakpoints(stageData, soil);
    CSkinFrictionCalculation calculator(&model, sign);
    calculator.SetStage(stage);
    calculator.SetProfile(profile);

    // A level read that is one with the deepest level read is that level (the toe, or a critical
    // depth), named in the figures it is made from, whichever is read there: a layer's top entered
    // at 10.000001 m under a 10 m pile is read at 10 m.
    const auto named = [&](double level, std::vector<double> madeFrom) {
        return CReadLevel{level, levelsOfTheProfile.IsSame(level, deepest.m_dLevel) ? deepest.m_MadeFrom : madeFrom};
    };
    std::optional<CStressAtLevel> least;
    int leastLayer = 0;
    for (std::size_t l = 0; l < layers.size(); ++l) {
        // A layer whose top lies at the deepest level read is read at its top, however single
        // precision rounded the two, and nowhere above it.
        const double top = layers[l].GetTopLevel();
        if (levelsOfTheProfile.IsBelow(top, deepest.m_dLevel))
            break;
        std::vector<CReadLevel> read{named(top, {top})};
        if (l + 1 < layers.size() && levelsOfTheProfile.IsAtOrAbove(layers[l + 1].GetTopLevel(), deepest.m_dLevel)) {
            const double next = layers[l + 1].GetTopLevel();
            read.push_back(named(next, {next}));
        } else if (!levelsOfTheProfile.IsSame(top, deepest.m_dLevel)) {
            read.push_back(deepest);
        }
        const double bottom = read.back().m_dLevel;
        // A point at the layer's bottom is read there as well: its own pressure at its own level,
        // which the next layer's top as kept may miss by a rounding. A point at the layer's top is
        // read as the bottom of the layer above.
        for (const double level : breakpoints)
            if (std::isfinite(level) && levelsOfTheProfile.IsBelow(level, top) &&
                levelsOfTheProfile.IsAtOrAbove(level, bottom))
                read.push_back(named(level, {level}));
        const int layer = static_cast<int>(l);
        for (const CReadLevel& level : read)
            // Both sides of a surcharge's level: as the top of the interval below and the bottom of the one above.
            for (const bool asBottom : {false, true}) {
                CStressAtLevel at;
                at.m_dLevel = level.m_dLevel;
                at.m_dTotal = calculator.FindVertStress(layer, level.m_dLevel, asBottom);
                at.m_dPorePressure = calculator.FindPorePressure(level.m_dLevel, layer, asBottom);
                at.m_LevelMadeFrom = level.m_MadeFrom;
                if (!least || at.Effective() < least->Effective()) {
                    least = at;
                    leastLayer = layer;
                }
            }
    }
    if (least)
        SetLevelRounding(model, stageData, soil, levelsOfTheProfile, leastLayer, *least);
    return least;
}
