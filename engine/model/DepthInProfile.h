// Varnek::LocateDepth: where a depth below the top of a soil profile lies, for both analyses.
#pragma once

#include "engine/model/Levels.h"
#include "engine/model/PileGeoLayer.h"

#include <algorithm>
#include <vector>

namespace Varnek {

// Where a depth below the top of a profile's first layer lies: its level, and the layer whose
// stresses describe it, the one above the first layer whose top lies below the level (the last layer
// when no top does). A level above the first layer's top gets the layer aboveGround: the soil-stress
// calculator extends the first layer upwards there, the solver the last one. No layers: layer -1.
struct CDepthInProfile
{
    double m_dLevel = 0.0;
    int m_iLayer = -1;
};

inline CDepthInProfile LocateDepth(const std::vector<PileGeoLayer>& layers, const CLevels& levels, double depth,
                                   int aboveGround)
{
    if (layers.empty())
        return {};
    CDepthInProfile at;
    // The depth is measured from the top of the first layer, the ground of `levels` (made from the
    // same profile), whatever the datum. A level at a layer's top lies in that layer.
    at.m_dLevel = levels.LevelBelowGround(depth);
    const auto below = std::find_if(layers.begin(), layers.end(), [&](const PileGeoLayer& layer) {
        return levels.IsAbove(at.m_dLevel, layer.GetTopLevel());
    });
    if (below == layers.begin())
        at.m_iLayer = aboveGround;
    else if (below == layers.end())
        at.m_iLayer = static_cast<int>(layers.size()) - 1;
    else
        at.m_iLayer = static_cast<int>(below - layers.begin()) - 1;
    return at;
}

} // namespace Varnek
