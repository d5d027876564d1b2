// CDravikAnalysis: the stored node values of an elastic-continuum increment (stress, friction, pile and soil displacements) and their compatibility check.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/model/ModelLookups.h"
#include "engine/model/PileData.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace {

// m: an output radius this little beyond the pile's surface is taken as at the surface, where the
// form away from the pile would divide by nearly nothing.
constexpr double kSurfaceTolerance = 1e-4;

} // namespace

const CDravikAnalysis::CMatrix& CDravikAnalysis::FlexibilityAtRadius(double r)
{
    // The soil matrices hold for the whole length and section (CalculateStiffnessMatrices clears
    // these), so each radius is built at its first stored increment only.
    const auto found = std::find_if(m_RadiusFlexibility.begin(), m_RadiusFlexibility.end(),
                                    [r](const std::pair<double, CMatrix>& entry) { return entry.first == r; });
    if (found != m_RadiusFlexibility.end())
        return found->second;
    CMatrix F;
    CalculateSoilFlexibilityMatrix(F, 2, r);
    m_RadiusFlexibility.emplace_back(r, std::move(F));
    return m_RadiusFlexibility.back().second;
}

bool CDravikAnalysis::CalculatePileForces_DisplacementsAtAndAwayFromPile(int iStoredIndex, int iIncrement,
                                                                         CDravikVector<CPile_Soil_Results>& results)
{
    assert(m_pPileData && "the run binds the model first");
    const int N = m_iNumElements;
    const PileGeometry& pile = m_pPileData->m_PileGeometry;
    const CStageData& stage = Varnek::StageOf(*m_pPileData, m_iStage);
    CPile_Soil_Results& record = results[static_cast<std::size_t>(iStoredIndex) - 1];
    record.m_vecLevelResults.assign(static_cast<std::size_t>(N) + 1, CPile_Soil_Results_Level());
    record.m_vecNodeCurves.resize(static_cast<std::size_t>(N) + 2);
    // A later stage starts from this record and reads as many curve states as curve tables.
    record.m_vecLogCurvesData.resize(static_cast<std::size_t>(N) + 2);

    // Thermal stress, and the stress that holds a fixed head at its displacement.
    const double Ec = pile.GetYoungsModulus_Compression();
    const CVector& Fs = m_vecCorrectionForce; // final nodal soil forces
    const CVector& u = m_vecDisplacement;
    double thermal = 0.0;
    double held = 0.0;
    if (stage.IsThermal() != 0) {
        thermal = ThermalStressAppliedSoFar(iIncrement);
        if (pile.IsHeadFixed())
            held = (m_dThermalHeadDisp - u.GetAt(1)) * 2.0 * Ec / m_vecShaftLength.GetAt(1) -
                   m_vecIncrementLoad.GetAt(1) / m_vecArea.GetAt(1);
    }

    const CVector P = AxialForces(m_vecIncrementLoad, Fs);
    const std::size_t radii = m_pPileData->m_DisplacementRadii.size();
    for (int k = 1; k <= N + 1; ++k) {
        CPile_Soil_Results_Level& level = record.m_vecLevelResults[static_cast<std::size_t>(k) - 1];
        if (k <= N) {
            level.m_dPileStress = P.GetAt(k) / m_vecArea.GetAt(k) + thermal + held;
            level.m_dShaftSkinFriction =
                Fs.GetAt(k) / (std::numbers::pi * m_vecShaftLength.GetAt(k) * m_vecDiameter.GetAt(k));
        } else {
            level.m_dShaftSkinFriction = Fs.GetAt(k) / m_vecArea.GetAt(k); // the base pressure
        }
        level.m_dPileDisplacement = u.GetAt(k);
        level.m_dLevel = m_vecElementLevel.GetAt(k); // signed: growing upwards whatever the datum
        level.m_vecSoilDisplacements.assign(radii, 0.0);
    }

    // Soil displacements at the pile (the flexibility of the stiffness) and at each radius.
    const Eigen::VectorXd& diameters = m_vecDiameter.GetEigen();
    const double B = diameters.head(N + 1).maxCoeff();
    const CVector atPile = m_matSoilFlexibility * Fs + m_vecIncrementSoilDisp;
    for (int k = 1; k <= N + 1; ++k)
        record.m_vecLevelResults[static_cast<std::size_t>(k) - 1].m_dSoilDisplacementAtPile = atPile.GetAt(k);
    for (std::size_t r = 0; r < radii; ++r) {
        const double radius = m_pPileData->m_DisplacementRadii[r];
        const CVector soil =
            radius <= B / 2.0 + kSurfaceTolerance ? atPile : FlexibilityAtRadius(radius) * Fs + m_vecIncrementSoilDisp;
        for (int k = 1; k <= N + 1; ++k)
            record.m_vecLevelResults[static_cast<std::size_t>(k) - 1].m_vecSoilDisplacements[r] = soil.GetAt(k);
    }
    return true;
}

bool CDravikAnalysis::IsSkinFrictionCompatibleWithRelativeDisp(int iStoredIndex,
                                                               CDravikVector<CPile_Soil_Results>& results)
{
    if (m_Seam.FrictionCompatible)
        return m_Seam.FrictionCompatible(*this,
                                         results[static_cast<std::size_t>(iStoredIndex) - 1].GetIncrementNumber());
    const CConvergenceControl& control = m_pPileData->m_ConvergenceControl;
    const double displacementTolerance = control.GetToleranceForDisplacement();
    const double frictionTolerance = control.GetToleranceForSkinFriction();
    const CPile_Soil_Results& record = results[static_cast<std::size_t>(iStoredIndex) - 1];
    const std::size_t shaftNodes =
        std::min(record.m_vecLevelResults.size(), static_cast<std::size_t>(std::max(m_iNumElements, 0)));
    for (std::size_t k = 0; k < shaftNodes; ++k) {
        const CPile_Soil_Results_Level& level = record.m_vecLevelResults[k];
        // The pile less its soil, less what the slips before the increment left of it.
        const double before = k < static_cast<std::size_t>(m_vecIncrementStartSlip.GetSize())
                                  ? -m_vecIncrementStartSlip.GetAt(static_cast<int>(k) + 1)
                                  : 0.0;
        const double d = level.m_dPileDisplacement - level.m_dSoilDisplacementAtPile - before;
        const double tau = level.m_dShaftSkinFriction;
        const bool yielding = k < m_vbSlipping.size() && m_vbSlipping[k];
        if (std::fabs(d) > displacementTolerance &&
            (!yielding || (std::fabs(tau) > frictionTolerance && d * tau < 0.0)))
            return false;
    }
    return true;
}
