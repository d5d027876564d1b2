// CDravikAnalysis: the first steps of a run (level sign, calculator, IS 2911 critical-depth stresses) and the levels of its stages.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/design/CodeSettings.h"
#include "engine/design/IS_2911.h"
#include "engine/model/CriticalDepth.h"
#include "engine/model/LevelText.h"
#include "engine/model/Levels.h"
#include "engine/model/ModelLookups.h"
#include "engine/model/PileData.h"

#include <bit>
#include <cassert>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Two floats compared as bits: a value that is no number is kept as such, and found again.
bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

} // namespace

void CDravikAnalysis::PrepareAnalysis(CPileData& model)
{
    m_pPileData = &model;
    // The sign held is the fallback for an unknown datum, so a second run on the same object can
    // start from the first run's sign.
    m_iLevelSign = Varnek::LevelSign(model.m_AnalysisOptions.GetDatum(), m_iLevelSign);

    m_SkinFriction.SetPileData(&model);
    m_SkinFriction.SetSign(m_iLevelSign);
    m_SkinFriction.SetStage(m_iStage);
    m_SkinFriction.SetProfile(m_iSoilProfile); // takes the profile's groundwater profile too

    if (!model.IsIS2911Active())
        return;
    // Dereferenced without a test: this relies on IsIS2911Active being true only when the design
    // code holds IS 2911 settings.
    const CIS_2911& code = *Varnek::ReadCodeSettings(model.m_AnalysisOptions.m_pDesignCode.get()).m_pIS2911;
    const int sections = static_cast<int>(model.m_PileGeometry.GetPileDimArray().size());
    // Cleared so that a repeated run does not append: entry c belongs to cross-section c.
    m_vecCriticalDepthStress.clear();
    for (int c = 0; c < sections; ++c) {
        const double depth = Varnek::CriticalDepth(model, code, c);
        m_vecCriticalDepthStress.push_back(static_cast<float>(m_SkinFriction.GetVerticalEffectiveStressAtDepth(depth)));
    }
}

CDravikAnalysis::CKeptLevels& CDravikAnalysis::KeptLevels(int iStage) const
{
    assert(m_pPileData && "the run binds the model first");
    const CSoilProfile& profile = Varnek::ProfileOf(*m_pPileData, iStage, m_iSoilProfile);
    const float ground = profile.GetNumLayers() > 0 ? profile[0].GetTopLevel() : 0.0f;
    const float pileTop = m_pPileData->m_PileGeometry.GetPileTopPosition();
    // Parity picks the slot, so a stage and the one before it never displace each other: stages 3
    // and 2 use slots 1 and 0. Asking for stage 1 replaces stage 3, and a reference returned
    // earlier for that slot then sees the new contents.
    CKeptLevels& kept = m_KeptLevels[iStage & 1];
    // Compared as bits because NaN is unequal to itself under ==, which would rebuild the levels
    // at each call. Rebuilding also empties m_Tops, whose entries belong to what was kept before.
    if (!kept.m_Levels || kept.m_pModel != m_pPileData || kept.m_iStage != iStage ||
        kept.m_iSoilProfile != m_iSoilProfile || kept.m_iSign != m_iLevelSign || !SameBits(kept.m_fGround, ground) ||
        !SameBits(kept.m_fPileTop, pileTop))
        kept = {m_pPileData,
                iStage,
                m_iSoilProfile,
                m_iLevelSign,
                ground,
                pileTop,
                Varnek::CLevels(*m_pPileData, profile, m_iLevelSign),
                {}};
    return kept;
}

Varnek::CLevels CDravikAnalysis::StageLevels(int iStage) const { return *KeptLevels(iStage).m_Levels; }

double CDravikAnalysis::LayerTopAsEntered(int iStage, int iLayer) const
{
    const float top = Varnek::LayerOf(Varnek::ProfileOf(*m_pPileData, iStage, m_iSoilProfile), iLayer).GetTopLevel();
    std::vector<std::pair<float, double>>& tops = KeptLevels(iStage).m_Tops;
    const std::size_t layer = static_cast<std::size_t>(iLayer);
    // NaN marks a layer not yet read: its bits differ from those of a numeric top, so the test
    // below fills the entry at first use.
    if (tops.size() <= layer)
        tops.resize(layer + 1, {std::numeric_limits<float>::quiet_NaN(), 0.0});
    // Checked for each layer because KeptLevels watches only the first layer's top: a change to a
    // deeper top refreshes that entry alone.
    if (!SameBits(tops[layer].first, top))
        tops[layer] = {top, m_iLevelSign * Varnek::AsEntered(top)};
    return tops[layer].second;
}
