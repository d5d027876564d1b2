// CDravikAnalysis: the first steps of a run (level sign, calculator, IS 2911 critical-depth stresses).
#include "engine/settlement/DravikAnalysis.h"

#include "engine/design/CodeSettings.h"
#include "engine/design/IS_2911.h"
#include "engine/model/CriticalDepth.h"
#include "engine/model/Levels.h"
#include "engine/model/PileData.h"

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
