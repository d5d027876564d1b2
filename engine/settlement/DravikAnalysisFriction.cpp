// CDravikAnalysis: the limiting shaft friction table and its values at levels, and the prescribed soil displacements at levels.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/model/ModelLookups.h"
#include "engine/model/PileData.h"
#include "engine/settlement/FrictionProfileLevels.h"
#include "engine/settlement/RunLevels.h"

#include <algorithm>
#include <cassert>
#include <cfloat>
#include <cmath>
#include <cstddef>

namespace {

// Rows of the table per interval between consecutive levels, both ends included.
constexpr int kRowsPerInterval = 11;

} // namespace

bool CDravikAnalysis::IsIS2911CodeBased() const { return m_pPileData->IsIS2911Active(); }

double CDravikAnalysis::CriticalDepthCap(int iSection) const
{
    if (!IsIS2911CodeBased())
        return FLT_MAX;
    return Varnek::CheckedAt(m_vecCriticalDepthStress, iSection, "critical-depth stress of cross-section");
}

double CDravikAnalysis::LayerFriction(int iLayer, double dLevel, int iSection) const
{
    // The soil's stresses at a level are read as the capacity analysis reads them at its
    // calculation levels, which keep each level made from the figures entered as its float: a node
    // at a toe or a layer's top meets the stresses the capacity analysis finds there at any ground.
    return m_SkinFriction.GetLimitingShaftSkinFriction(iLayer, Varnek::CalculationLevel(dLevel), IsIS2911CodeBased(),
                                                       CriticalDepthCap(iSection), m_bSilent != 0, false);
}

bool CDravikAnalysis::IsAboveGround(double dSignedLevel) const
{
    // The capacity analysis gives no friction above the ground, so neither does the settlement
    // analysis: a layer's strength extrapolated above its top, with a negative effective stress,
    // would be made up. A level at the top itself, as levels compare (a head made from the ground in
    // single precision among them), keeps the first layer's value.
    assert(m_pPileData && "PrepareAnalysis binds the model first");
    const CSoilProfile& profile = Varnek::ProfileOf(*m_pPileData, m_iStage, m_iSoilProfile);
    if (profile.m_Layers.empty())
        return false;
    const Varnek::CLevels levels = Varnek::Settlement::RunLevels(*this);
    return levels.IsAboveSigned(dSignedLevel, levels.Signed(levels.GroundLevel()));
}

void CDravikAnalysis::CalculateLimitingShaftSkinFrictionProfile()
{
    assert(m_pPileData && "PrepareAnalysis binds the model first");
    std::vector<CLimitingShaftFriction_Cal>& table =
        Varnek::ProfileResultOf(*m_pPileData, m_iStage, m_iSoilProfile).m_LimitingShaftFriction;
    table.clear();

    CFrictionProfileLevels levels(m_pPileData, m_iSoilProfile, m_iStage);
    levels.Build();
    const int sections = static_cast<int>(m_pPileData->m_PileGeometry.GetPileDimArray().size());
    const double s = levels.m_iSign;
    for (std::size_t i = 0; i + 1 < levels.m_Levels.size(); ++i) {
        const double upper = levels.m_Levels[i];
        const double lower = levels.m_Levels[i + 1];
        const int layer = levels.m_Layers[i];
        for (int p = 0; p < kRowsPerInterval; ++p) {
            const double level = p * (s * lower - s * upper) / (kRowsPerInterval - 1) + s * upper; // stored
            CLimitingShaftFriction_Cal row;
            row.SetLevel(level);
            row.SetNumSect(sections);
            const bool aboveGround = IsAboveGround(s * level);
            for (int c = 0; c < sections; ++c)
                row.SetLimitingShaftFriction(c, aboveGround ? 0.0 : LayerFriction(layer, level, c));
            table.push_back(row);
        }
    }
}

double CDravikAnalysis::GetLimitingShaftSkinFriction(int iSection, double dLevel) const
{
    const double x = m_iLevelSign * dLevel;
    if (IsAboveGround(x))
        return 0.0;
    const CSoilProfile& profile = Varnek::ProfileOf(*m_pPileData, m_iStage, m_iSoilProfile);
    const int count = static_cast<int>(profile.m_Layers.size());
    const Varnek::CLevels levels = Varnek::Settlement::RunLevels(*this);
    const int layer = std::max(CFrictionProfileLevels::DeepestLayerAtOrAbove(profile, levels, x), 0);

    // At a layer boundary the weaker of the two layers governs; the last layer's top is the start
    // of the last layer alone. The layer found is the one whose top the level is at, when it is at one.
    const bool atItsTop = levels.IsSame(dLevel, profile.m_Layers[static_cast<std::size_t>(layer)].GetTopLevel());
    if (atItsTop && layer >= 1 && layer != count - 1)
        return std::min(LayerFriction(layer - 1, dLevel, iSection), LayerFriction(layer, dLevel, iSection));
    return LayerFriction(layer, dLevel, iSection);
}

void CDravikAnalysis::InterPolate_Priscribed_Displacement(const CDravikVector<CPileSoilInterfaceData>& points,
                                                          const CVector& vecLevels, CVector& vecOutput,
                                                          int iCount) const
{
    for (int k = 1; k <= iCount; ++k) {
        const double v = vecLevels.GetAt(k);
        for (std::size_t q = 0; q + 1 < points.size(); ++q) {
            const double upper = points[q].GetLevel();
            const double lower = points[q + 1].GetLevel();
            // Two points at one level have no slope between them (the data check lets equal
            // duplicates through); the pairs around them decide.
            if (!(upper > lower))
                continue;
            if (lower <= v && v <= upper) {
                const double slope =
                    (points[q + 1].GetPrescribedSoilDisplacement() - points[q].GetPrescribedSoilDisplacement()) /
                    (upper - lower);
                vecOutput(k) = points[q].GetPrescribedSoilDisplacement() + (upper - v) * slope;
            }
        }
    }
}

void CDravikAnalysis::InterPolate_Limit_Pile_Soil_Shear_Stress_N(int iSection, const CVector& vecLevels,
                                                                 CVector& vecOutput, int iCount) const
{
    for (int k = 1; k <= iCount; ++k)
        vecOutput(k) = GetLimitingShaftSkinFriction(iSection, m_iLevelSign * vecLevels.GetAt(k));
}

void CDravikAnalysis::InterPolate_Limit_Pile_Soil_Shear_Stress(int /*iSection*/, const CVector& vecLevels,
                                                               CVector& vecOutput, int iCount) const
{
    const CDravikVector<CPileSoilInterfaceData>& rows = Varnek::StageOf(*m_pPileData, m_iStage).m_AppliedLoads;
    for (int k = 1; k <= iCount; ++k) {
        const double v = vecLevels.GetAt(k);
        for (std::size_t q = 0; q + 1 < rows.size(); ++q) {
            const double upper = m_iLevelSign * rows[q].GetLevel();
            const double lower = m_iLevelSign * rows[q + 1].GetLevel();
            if (lower <= v && v < upper) {
                const double slope =
                    (rows[q + 1].GetLimitingShaftSkinFriction() - rows[q].GetLimitingShaftSkinFriction()) /
                    (upper - lower);
                vecOutput(k) = rows[q].GetLimitingShaftSkinFriction() + (upper - v) * slope;
                break;
            }
        }
    }
}
