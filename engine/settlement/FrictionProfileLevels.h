// CFrictionProfileLevels: the levels of a soil profile at which the limiting shaft friction table changes interval, with their layers.
#pragma once

#include <vector>

class CPileData;
class CSoilProfile;

namespace Varnek {
class CLevels;
}

// The level set of the limiting shaft friction table of one stage and soil profile: the pile head,
// the toe of the longest pile, every layer top and every analysed pile toe between them, in
// descending signed level, each with the layer that lies below it. Levels are signed (sign x
// stored level, growing upwards). A candidate closer than the table's resolution
// (Varnek::kFrictionTableSpacing) to a level already taken is not added.
class CFrictionProfileLevels
{
public:
    CFrictionProfileLevels(const CPileData* pPileData, int iSoilProfile, int iStage)
        : m_pPileData(pPileData), m_iSoilProfile(iSoilProfile), m_iStage(iStage)
    {
    }

    // Fills the levels and their layers. A stage or soil profile outside the model, or a profile
    // without layers, throws std::runtime_error naming it.
    void Build();

    // The deepest layer of the profile whose top is at or above the signed level (as levels compare,
    // Varnek::CLevels), scanning from the top; -1 when the level lies above the first layer's top or
    // the profile has none.
    static int DeepestLayerAtOrAbove(const CSoilProfile& profile, const Varnek::CLevels& levels, double dSignedLevel);

    int m_iSign = 1;                        // -1 depth datums, +1 elevation datums
    std::vector<double> m_Levels;           // m, signed, descending
    std::vector<int> m_Layers;              // 0-based layer below each level
    const CPileData* m_pPileData = nullptr; // not owned
    double m_dHeadLevel = 0.0;              // m, signed pile head
    double m_dBottomLevel = 0.0;            // m, signed toe of the longest pile
    int m_iSoilProfile = 0;
    int m_iStage = 0;
};
