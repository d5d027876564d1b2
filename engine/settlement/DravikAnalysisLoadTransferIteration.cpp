// CDravikAnalysis: one increment of the load-transfer method (passes, relaxed out-of-balance corrections, commit) and its stored node records.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/design/ClampedTableRead.h"
#include "engine/model/ModelLookups.h"
#include "engine/model/PileData.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>

namespace {

const double kPi = 2.0 * std::asin(1.0);

// m: a displacement beyond this has diverged.
constexpr double kDivergedDisplacement = 2e20;

// The settings of the passes, with the substitutes for values too small to use.
struct CPassSettings
{
    int m_iMaxPasses;
    double m_dDisplacementTolerance; // m
    double m_dStressTolerance;       // Pa
    double m_dDamping;
};

CPassSettings PassSettings(const CConvergenceControl& control)
{
    // Thresholds and substitutes as the settings are stored, in single precision.
    CPassSettings settings{control.GetMax_Num_Iterations(), control.GetToleranceForDisplacement(),
                           control.GetToleranceForSkinFriction(), control.GetDampingCoefficient()};
    if (settings.m_iMaxPasses < 1)
        settings.m_iMaxPasses = 50;
    // The passes compare displacement changes in metres: a tolerance below the threshold becomes
    // the threshold itself, not a millimetre.
    if (settings.m_dDisplacementTolerance < static_cast<double>(1e-6f))
        settings.m_dDisplacementTolerance = static_cast<double>(1e-6f);
    if (settings.m_dStressTolerance < static_cast<double>(1e-6f))
        settings.m_dStressTolerance = static_cast<double>(0.1f);
    if (settings.m_dDamping < static_cast<double>(0.01f))
        settings.m_dDamping = 1.0;
    return settings;
}

} // namespace

bool CDravikAnalysis::IsThermalWithFixedHead() const
{
    return Varnek::StageOf(*m_pPileData, m_iStage).IsThermal() != 0 && m_pPileData->m_PileGeometry.IsHeadFixed();
}

// The springs times a vector of node displacements (the soil stiffness is diagonal).
CDravikAnalysis::CVector CDravikAnalysis::TZSpringForces(const CVector& vecDisplacement) const
{
    CVector forces(vecDisplacement.GetSize());
    for (int k = 1; k <= vecDisplacement.GetSize(); ++k)
        forces(k) = m_vecTZSpring.GetAt(k) * vecDisplacement.GetAt(k);
    return forces;
}

int CDravikAnalysis::alp3()
{
    m_vecSoilDispForce = TZSpringForces(m_vecIncrementSoilDisp);
    m_vecTZLoad = m_vecIncrementLoad + m_vecSoilDispForce;
    return 0;
}

int CDravikAnalysis::alp4(int /*iStoredCount*/, int /*iLength*/, int iSection, int iIncrement,
                          const CVector& vecLimitingFriction, const CDravikVector<CPile_Soil_Results>& results)
{
    if (m_Seam.TZStatus) {
        m_iTZStatus = m_Seam.TZStatus(*this, iIncrement);
        return 0;
    }
    const CPassSettings settings = PassSettings(m_pPileData->m_ConvergenceControl);
    const int N = m_iNumElements;
    const bool heldHead = IsThermalWithFixedHead();
    const int first = heldHead ? 2 : 1;
    m_vecTZDispIncrement.Resize(N + 1);
    m_vecTZDispIncrement.Fill(0.0);
    m_vecTZOutOfBalance.Resize(N + 1);
    m_vecTZOutOfBalance.Fill(0.0);
    m_iTZStatus = 1;
    m_iMaxDispNode = 0;

    for (int pass = 1;;) {
        m_dForceError = 0.0;
        alp4a(1, &m_dForceError, settings.m_dDamping);
        const CVector residual = m_vecTZLoad - m_vecTZTrialSoilForce;
        CVector candidate(N + 1);
        candidate.Fill(0.0);
        if (heldHead) {
            // The head is held: the system without its row and column moves nodes 2..N+1 only; the
            // stiffness build and every rebuild factorise that block.
            assert(m_TZSystem.GetSize() == N && "the held head's system is reduced");
            const Eigen::VectorXd moved = m_TZSystem.Solve(residual.GetEigen().tail(N));
            for (int k = 2; k <= N + 1; ++k)
                candidate(k) = moved(k - 2);
        } else {
            assert(m_TZSystem.GetSize() == N + 1 && "the system is factorised");
            const Eigen::VectorXd moved = m_TZSystem.Solve(residual.GetEigen());
            for (int k = 1; k <= N + 1; ++k)
                candidate(k) = moved(k - 1);
        }

        m_dMaxDisp = 0.0;
        m_dDispChange = 0.0;
        for (int k = first; k <= N + 1; ++k) {
            const double total = std::fabs(m_vecTZDispIncrement(k) + m_vecTZDisplacement(k));
            if (total > m_dMaxDisp) {
                m_dMaxDisp = total;
                m_iMaxDispNode = k;
            }
            m_dDispChange = std::max(m_dDispChange, std::fabs(candidate(k) - m_vecTZDispIncrement(k)));
            m_vecTZDispIncrement(k) = candidate(k);
            alp4c(k, 0, 0, iSection, iIncrement, vecLimitingFriction, results);
        }
        if (m_dMaxDisp > kDivergedDisplacement) {
            m_iIterations = pass;
            m_iTZStatus = -pass;
            return 0;
        }

        const CVector trial = m_vecTZSoilForce + TZSpringForces(m_vecTZDispIncrement - m_vecIncrementSoilDisp);
        if (pass > 2 && m_dDispChange <= settings.m_dDisplacementTolerance &&
            m_dForceError <= settings.m_dStressTolerance) {
            if (CorrectStiffsMatIfCompTensYoungModAssumpnIsWrong(iIncrement, trial)) {
                m_iIterations = pass;
                m_iTZStatus = 0;
                break;
            }
            if (m_bStiffnessRebuildFailed) {
                m_iIterations = pass;
                return 0;
            }
        }
        if (++pass > settings.m_iMaxPasses) {
            m_iIterations = pass;
            return 0;
        }
    }
    m_dForceError = 0.0;
    alp4a(2, &m_dForceError, settings.m_dDamping);
    return 0;
}

int CDravikAnalysis::alp4a(int iType, double* pError, double dDamping)
{
    const int N = m_iNumElements;
    const CVector change = TZSpringForces(m_vecTZDispIncrement - m_vecIncrementSoilDisp);
    for (int k = IsThermalWithFixedHead() ? 2 : 1; k <= N + 1; ++k) {
        const double total = change(k) + m_vecTZSoilForce(k);
        const double curve = m_vecLimitingNodalForce(k);
        double& outOfBalance = m_vecTZOutOfBalance(k);
        const double excess = curve - total - outOfBalance;
        *pError = std::max(*pError, std::fabs(excess) / (kPi * m_vecDiameter(k) * m_vecShaftLength(k)));
        outOfBalance += dDamping * excess;
        m_vecTZTrialSoilForce(k) = iType == 1 ? outOfBalance : outOfBalance + total;
    }
    return 0;
}

int CDravikAnalysis::alp4c(int iNode, int iTZIndex, int iTipLoadIndex, int /*iSection*/, int iIncrement,
                           const CVector& /*vecLimitingFriction*/, const CDravikVector<CPile_Soil_Results>& /*results*/)
{
    return iNode <= m_iNumElements ? alp4c_Intermediate(iNode, iTZIndex, iTipLoadIndex, iIncrement)
                                   : alp4c_Final(iNode, iTZIndex, iTipLoadIndex, iIncrement);
}

int CDravikAnalysis::alp4c_Intermediate(int iNode, int /*iTZIndex*/, int /*iTipLoadIndex*/, int iIncrement)
{
    const double relative =
        m_vecTZDispIncrement(iNode) + m_vecTZDisplacement(iNode) - SoilDisplacementAppliedSoFar(iNode, iIncrement);
    m_vecLimitingNodalForce(iNode) =
        Varnek::ClampedTableValue(m_vecNodeCurveTables[static_cast<std::size_t>(iNode) - 1], relative);
    return 0;
}

int CDravikAnalysis::alp4c_Final(int iNode, int /*iTZIndex*/, int /*iTipLoadIndex*/, int iIncrement)
{
    const double relative =
        m_vecTZDispIncrement(iNode) + m_vecTZDisplacement(iNode) - SoilDisplacementAppliedSoFar(iNode, iIncrement);
    const std::size_t toe = static_cast<std::size_t>(iNode) - 1;
    m_vecLimitingNodalForce(iNode) =
        Varnek::ClampedTableValue(GetCombinedTable(m_vecNodeCurveTables[toe], m_vecNodeCurveTables[toe + 1]), relative);
    return 0;
}

int CDravikAnalysis::alp5()
{
    for (int k = 1; k <= m_iNumElements + 1; ++k) {
        m_vecTZDisplacement(k) += m_vecTZDispIncrement(k);
        m_vecTZShaftStress(k) = m_vecTZTrialSoilForce(k) / (kPi * m_vecDiameter(k) * m_vecShaftLength(k));
        m_vecTZSoilForce(k) = m_vecTZTrialSoilForce(k);
    }
    return 0;
}

bool CDravikAnalysis::IterateRoutine_TZ(int iStoredCount, int iLength, int iSection, int iIncrement,
                                        CDravikVector<CPile_Soil_Results>& results, const CVector& vecLimitingFriction)
{
    alp3();
    alp4(iStoredCount, iLength, iSection, iIncrement, vecLimitingFriction, results);
    alp5();
    return true;
}

bool CDravikAnalysis::CalculatePileForces_Displacements(int iStoredIndex, int iIncrement,
                                                        CDravikVector<CPile_Soil_Results>& results)
{
    const int N = m_iNumElements;
    CPile_Soil_Results& record = results[static_cast<std::size_t>(iStoredIndex) - 1];
    record.m_vecLevelResults.resize(static_cast<std::size_t>(N) + 1);
    // A node's table and curve state that this increment left as the increment stored before it
    // left them are shared with that record rather than copied (under monotonic loading nearly all).
    static const CPile_Soil_Results kNoneStored;
    const CPile_Soil_Results& earlier =
        iStoredIndex > 1 ? results[static_cast<std::size_t>(iStoredIndex) - 2] : kNoneStored;
    const std::size_t points = static_cast<std::size_t>(N) + 2;
    record.m_vecNodeCurves.AssignSharing(m_vecNodeCurveTables, points, earlier.m_vecNodeCurves);
    record.m_vecLogCurvesData.AssignSharing(m_vecLogCurves, points, earlier.m_vecLogCurvesData);

    // The pile's load so far at each node, and the soil's force on it.
    auto Q = [&](int k) { return LoadChangeAppliedSoFar(k, iIncrement) + m_vecPrevStageLoad(k); };
    const CVector& F = m_vecTZTrialSoilForce;

    // A temperature change strains a free pile without stress: the thermal pair's share in the loads
    // is given back at the share of the change applied so far. A held head adds the stress of the
    // force that holds it.
    const PileGeometry& pile = m_pPileData->m_PileGeometry;
    const double Ec = pile.GetYoungsModulus_Compression();
    const double thermal = ThermalStressAppliedSoFar(iIncrement);
    const double head = IsThermalWithFixedHead()
                            ? (m_vecTZDisplacement(1) - m_vecTZDisplacement(2)) * Ec / m_vecElementSize(1) +
                                  F(1) / m_vecArea(1) - Q(1) / m_vecArea(1)
                            : 0.0;

    double axial = 0.0; // N, compression positive
    for (int k = 1; k <= N + 1; ++k) {
        if (k == 1)
            axial = Q(1);
        else if (k == 2)
            axial += Q(2) - F(1) - F(2) / 2.0;
        else
            axial += Q(k) - (F(k - 1) + F(k)) / 2.0;
        CPile_Soil_Results_Level& level = record.m_vecLevelResults[static_cast<std::size_t>(k) - 1];
        if (k <= N) {
            level.m_dPileStress = axial / m_vecArea(k) + thermal + head;
            level.m_dShaftSkinFriction = m_vecTZShaftStress(k);
        }
        level.m_dPileDisplacement = m_vecTZDisplacement(k);
        level.m_dLevel = m_vecNodeLevel(k); // signed: growing upwards whatever the datum
    }
    return true;
}
