// CFrictionProfileLevels: the level set of the limiting shaft friction table.
#include "engine/settlement/FrictionProfileLevels.h"

#include "engine/model/LevelSign.h"
#include "engine/model/ModelLookups.h"
#include "engine/model/PileData.h"

#include <algorithm>
#include <cmath>
#include <functional>

void CFrictionProfileLevels::Build()
{
    m_Levels.clear();
    m_Layers.clear();
    m_iSign = Varnek::LevelSign(m_pPileData->m_AnalysisOptions.GetDatum(), m_iSign);
    const PileGeometry& pile = m_pPileData->m_PileGeometry;
    const CSoilProfile& profile = Varnek::ProfileOf(*m_pPileData, m_iStage, m_iSoilProfile);

    // The head in single precision, as the settlement run places it; the bottom is the toe of the
    // longest pile.
    const float head =
        static_cast<float>(m_iSign) * Varnek::LayerOf(profile, 0).GetTopLevel() - pile.GetPileTopPosition();
    m_dHeadLevel = head;
    m_dBottomLevel = m_dHeadLevel - pile.GetDeepestToeDepth();

    m_Levels = {m_dHeadLevel, m_dBottomLevel};
    const auto addBetween = [this](double level) {
        const bool between = m_dBottomLevel < level && level < m_dHeadLevel;
        const bool near = std::any_of(m_Levels.begin(), m_Levels.end(),
                                      [level](double taken) { return std::fabs(taken - level) < kLevelTolerance; });
        if (between && !near)
            m_Levels.push_back(level);
    };
    for (const PileGeoLayer& layer : profile.m_Layers)
        addBetween(m_iSign * static_cast<double>(layer.GetTopLevel()));
    std::vector<double> lengths;
    m_pPileData->GetLengthsArray(lengths);
    for (const double length : lengths)
        addBetween(m_dHeadLevel - length);
    std::sort(m_Levels.begin(), m_Levels.end(), std::greater<>());

    // A level above the ground carries the layer of the level before it (the first layer for the
    // head): the friction there is 0 whatever the layer.
    for (const double level : m_Levels) {
        const int layer = DeepestLayerAtOrAbove(profile, m_iSign, level);
        m_Layers.push_back(layer >= 0 ? layer : (m_Layers.empty() ? 0 : m_Layers.back()));
    }
}

int CFrictionProfileLevels::DeepestLayerAtOrAbove(const CSoilProfile& profile, int iSign, double dSignedLevel)
{
    const auto below = std::find_if(profile.m_Layers.begin(), profile.m_Layers.end(), [&](const PileGeoLayer& layer) {
        return !(dSignedLevel <= iSign * static_cast<double>(layer.GetTopLevel()));
    });
    return static_cast<int>(below - profile.m_Layers.begin()) - 1;
}
