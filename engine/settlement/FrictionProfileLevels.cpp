// CFrictionProfileLevels: the level set of the limiting shaft friction table.
#include "engine/settlement/FrictionProfileLevels.h"

#include "engine/model/Levels.h"
#include "engine/model/ModelLookups.h"
#include "engine/model/PileData.h"

#include <algorithm>
#include <functional>

void CFrictionProfileLevels::Build()
{
    m_Levels.clear();
    m_Layers.clear();
    m_iSign = Varnek::LevelSign(m_pPileData->m_AnalysisOptions.GetDatum(), m_iSign);
    const PileGeometry& pile = m_pPileData->m_PileGeometry;
    const CSoilProfile& profile = Varnek::ProfileOf(*m_pPileData, m_iStage, m_iSoilProfile);
    Varnek::LayerOf(profile, 0); // a profile without layers has no ground: reported
    const Varnek::CLevels levels(*m_pPileData, profile, m_iSign);

    // The head as the settlement run places it; the bottom is the toe of the longest pile.
    m_dHeadLevel = levels.Signed(levels.HeadLevel());
    m_dBottomLevel = levels.Signed(levels.ToeLevel(pile.GetDeepestToeDepth()));

    m_Levels = {m_dHeadLevel, m_dBottomLevel};
    const auto addBetween = [&](double level) {
        const bool between = levels.IsBelowSigned(level, m_dHeadLevel) && levels.IsAboveSigned(level, m_dBottomLevel);
        const bool near = std::any_of(m_Levels.begin(), m_Levels.end(), [level](double taken) {
            return Varnek::CompareLevels(level, taken, Varnek::kFrictionTableSpacing) == 0;
        });
        if (between && !near)
            m_Levels.push_back(level);
    };
    for (const PileGeoLayer& layer : profile.m_Layers)
        addBetween(levels.Signed(layer.GetTopLevel()));
    std::vector<double> lengths;
    m_pPileData->GetLengthsArray(lengths);
    for (const double length : lengths)
        addBetween(levels.Signed(levels.ToeLevel(length)));
    std::sort(m_Levels.begin(), m_Levels.end(), std::greater<>());

    // A level above the ground carries the layer of the level before it (the first layer for the
    // head): the friction there is 0 whatever the layer.
    for (const double level : m_Levels) {
        const int layer = DeepestLayerAtOrAbove(profile, levels, level);
        m_Layers.push_back(layer >= 0 ? layer : (m_Layers.empty() ? 0 : m_Layers.back()));
    }
}

int CFrictionProfileLevels::DeepestLayerAtOrAbove(const CSoilProfile& profile, const Varnek::CLevels& levels,
                                                  double dSignedLevel)
{
    const auto below = std::find_if(profile.m_Layers.begin(), profile.m_Layers.end(), [&](const PileGeoLayer& layer) {
        return levels.IsAboveSigned(dSignedLevel, levels.Signed(layer.GetTopLevel()));
    });
    return static_cast<int>(below - profile.m_Layers.begin()) - 1;
}
