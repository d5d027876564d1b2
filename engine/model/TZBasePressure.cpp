// Varnek::TZBasePressure: the tip-load curve read at the toe's displacement relative to the prescribed soil displacement.
#include "engine/model/TZBasePressure.h"

#include "engine/model/Levels.h"
#include "engine/model/PileData.h"

#include "framework/Range.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace {

constexpr double kQuarterPi = 0.7853981633974483;

} // namespace

namespace Varnek {

std::optional<double> BaseDiameterOf(const CPileData& model, int section)
{
    const auto& sections = model.m_PileGeometry.GetPileDimArray();
    if (section < 0 || static_cast<std::size_t>(section) >= sections.size())
        return std::nullopt;
    const CPileCrossSectionDim& dim = sections[static_cast<std::size_t>(section)];
    if (dim.m_VaryingCrossSections.empty())
        return model.GetSectionDimAtDepth(section, 0.0);
    return dim.m_VaryingCrossSections.front().second;
}

double PrescribedDisplacementAt(const CStageData& stage, int levelSign, double top, double bottom)
{
    // (level, displacement), highest first; rows of one level keep their order.
    std::vector<std::pair<double, double>> points;
    for (const CPileSoilInterfaceData& row : stage.m_AppliedLoads)
        points.emplace_back(levelSign * row.GetLevel(), row.GetPrescribedSoilDisplacement());
    if (points.empty())
        return 0.0;
    std::stable_sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // The head is kept in single precision: a row entered at it may lie a rounding above it.
    const auto onPile =
        std::find_if(points.begin(), points.end(), [&](const auto& p) { return CompareLevels(p.first, top) <= 0; });
    points.erase(points.begin(), onPile == points.end() ? std::prev(points.end()) : onPile);
    // The bottom compares with the rows as levels do: a row entered at the toe is at it.
    const auto order = [](double a, double b) { return CompareLevels(a, b); };
    if (order(bottom, points.front().first) >= 0)
        return points.front().second;
    if (order(points.back().first, bottom) > 0)
        points.emplace_back(bottom, points.back().second);
    // On the segment that holds the level; where segments meet at it, the lower one decides. At a
    // row the displacement is the row's.
    double at = points.back().second;
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        const auto& [upper, d] = points[k];
        const auto& [lower, next] = points[k + 1];
        if (order(bottom, lower) < 0 || order(bottom, upper) > 0)
            continue;
        if (order(bottom, lower) == 0)
            at = next;
        else if (order(bottom, upper) == 0)
            at = d;
        else
            at = d + (upper - bottom) * (next - d) / (upper - lower);
    }
    return at;
}

std::optional<double> TZBasePressure(const CPileData& model, int stage, int section, const CPile_Soil_Results& result)
{
    const auto& nodes = result.m_vecLevelResults;
    const std::optional<double> diameter = BaseDiameterOf(model, section);
    if (nodes.empty() || nodes.size() >= result.m_vecNodeCurves.size() || !diameter)
        return std::nullopt;
    const Tarko::Data::CTable& curve = result.m_vecNodeCurves[nodes.size()];
    if (curve.GetNumPoints() == 0)
        return std::nullopt;
    double soil = 0.0;
    if (stage >= 0 && static_cast<std::size_t>(stage) < model.m_Stages.size())
        soil =
            PrescribedDisplacementAt(model.m_Stages[static_cast<std::size_t>(stage)],
                                     LevelSign(model.m_AnalysisOptions), nodes.front().m_dLevel, nodes.back().m_dLevel);
    const double x = nodes.back().m_dPileDisplacement - soil;
    const auto& first = curve.GetPoint(0);
    const auto& last = curve.GetPoint(-1);
    double force = 0.0;
    if (x > last.x) {
        force = last.y;
    } else if (x < first.x) {
        force = first.y;
    } else {
        try {
            force = curve.GetY(static_cast<float>(x));
        } catch (const Tarko::Util::CRange<float>&) {
            return std::nullopt;
        }
    }
    return force / (kQuarterPi * *diameter * *diameter);
}

} // namespace Varnek
