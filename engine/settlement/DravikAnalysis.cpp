// CDravikAnalysis: the first steps of a run (level sign, calculator, IS 2911 critical-depth stresses) and the levels of its stages.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/design/CodeSettings.h"
#include "engine/design/IS_2911.h"
#include "engine/model/CriticalDepth.h"
#include "engine/model/Levels.h"
#include "engine/model/ModelLookups.h"
#include "engine/model/PileData.h"

#include <bit>
#include <cassert>
#include <cstdint>

void CDravikAnalysis::PrepareAnalysis(CPileData& model)
{
    m_pPileData = &model;
    m_iLevelSign = Varnek::LevelSign(model.m_AnalysisOptions.GetDatum(), m_iLevelSign);

    m_SkinFriction.SetPileData(&model);
    m_SkinFriction.SetSign(m_iLevelSign);
    m_SkinFriction.SetStage(m_iStage);
    m_SkinFriction.SetProfile(m_iSoilProfile); // takes the profile's groundwater profile too

    if (!model.IsIS2911Active())
        return;
    const CIS_2911& code = *Varnek::ReadCodeSettings(model.m_AnalysisOptions.m_pDesignCode.get()).m_pIS2911;
    const int sections = static_cast<int>(model.m_PileGeometry.GetPileDimArray().size());
    m_vecCriticalDepthStress.clear();
    for (int c = 0; c < sections; ++c) {
        const double depth = Varnek::CriticalDepth(model, code, c);
        m_vecCriticalDepthStress.push_back(static_cast<float>(m_SkinFriction.GetVerticalEffectiveStressAtDepth(depth)));
    }
}

Varnek::CLevels CDravikAnalysis::StageLevels(int iStage) const
{
    assert(m_pPileData && "the run binds the model first");
    const CSoilProfile& profile = Varnek::ProfileOf(*m_pPileData, iStage, m_iSoilProfile);
    const float ground = profile.GetNumLayers() > 0 ? profile[0].GetTopLevel() : 0.0f;
    const float pileTop = m_pPileData->m_PileGeometry.GetPileTopPosition();
    CKeptLevels& kept = m_KeptLevels[iStage & 1];
    // Compared as bits: a ground that is no number is kept as such, and found again.
    const auto same = [](float a, float b) {
        return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
    };
    if (!kept.m_Levels || kept.m_pModel != m_pPileData || kept.m_iStage != iStage ||
        kept.m_iSoilProfile != m_iSoilProfile || kept.m_iSign != m_iLevelSign || !same(kept.m_fGround, ground) ||
        !same(kept.m_fPileTop, pileTop))
        kept = {m_pPileData,
                iStage,
                m_iSoilProfile,
                m_iLevelSign,
                ground,
                pileTop,
                Varnek::CLevels(*m_pPileData, profile, m_iLevelSign)};
    return *kept.m_Levels;
}
