// CDravikAnalysis: the passes of one elastic-continuum increment, the plastic correction of the nodal soil forces, and the limiting-friction bookkeeping.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/model/ModelLookups.h"
#include "engine/model/PileData.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>

namespace {

const double kPi = 2.0 * std::asin(1.0);

// m: a pile displacement beyond this ends the increment as exceeded.
constexpr double kMostDisplacement = 0.5;
// The largest change of a pass is stored and compared slightly enlarged (x 1.001, against 1000 x
// the tolerance), so that a change at the tolerance does not count as within it.
constexpr double kChangeScale = 1001.0;
// m: a plastic displacement smaller than this is none.
constexpr double kLeastPlasticDisplacement = 1e-10;

// The convergence settings of the elastic continuum, with the substitutes for values that would
// never let a pass converge or stop.
struct CElasticSettings
{
    int m_iMaxPasses = 0;
    double m_dDisplacementTolerance = 0.0; // m x 1000, compared with kChangeScale x the change
    double m_dFrictionTolerance = 0.0;     // Pa
    double m_dDamping = 0.0;

    explicit CElasticSettings(const CConvergenceControl& control)
    {
        m_iMaxPasses = control.GetMax_Num_Iterations() < 1 ? 100 : control.GetMax_Num_Iterations();
        m_dDisplacementTolerance = 1000.0 * control.GetToleranceForDisplacement();
        if (m_dDisplacementTolerance < 1e-6)
            m_dDisplacementTolerance = 0.002;
        m_dFrictionTolerance =
            control.GetToleranceForSkinFriction() < 0.001 ? 100.0 : control.GetToleranceForSkinFriction();
        m_dDamping = control.GetDampingCoefficient();
    }
};

} // namespace

double CDravikAnalysis::CorrectionStep(int iType, const CMatrix& matSoilStiffness, const CVector& vecDisplacement,
                                       CVector& vecPlasticDisplacement, const CVector& vecLimitingForce,
                                       const CVector& vecSoilDispForce, CVector& vecSoilForce, CVector& vecOutput)
{
    const int N = m_iNumElements;
    const double damping = m_pPileData->m_ConvergenceControl.GetDampingCoefficient();
    if (m_vbSlipping.size() < static_cast<std::size_t>(N) + 1)
        m_vbSlipping.resize(static_cast<std::size_t>(N) + 1, false);
    vecSoilForce = matSoilStiffness * (vecDisplacement + vecPlasticDisplacement);
    // A slip at one point moves the soil forces at every point. Each point's excess is read with
    // the slips of the points before it in this step already in the forces (a Gauss-Seidel sweep):
    // taken all from the forces before the step, the slips together overshoot wherever the
    // neighbours' terms of the soil stiffness outweigh its diagonal, as on a fine mesh, and the
    // passes diverge; swept, the step converges for any mesh.
    Eigen::VectorXd moved = vecSoilForce.GetEigen();
    vecOutput.Resize(N + 1);
    double error = 0.0;
    for (int j = 1; j <= N + 1; ++j) {
        const double induced = vecSoilDispForce.GetAt(j);
        vecSoilForce(j) = moved(j - 1);
        double F = vecSoilForce.GetAt(j) - induced;
        double e = 0.0;
        // A base that has separated from the soil (positive plastic displacement) carries nothing,
        // and the base never carries tension.
        const double upper = j == N + 1 && vecPlasticDisplacement.GetAt(j) > 0.0 ? 0.0 : vecLimitingForce.GetAt(j);
        const double lower = j == N + 1 ? 0.0 : -vecLimitingForce.GetAt(j);
        if (F > upper) {
            vecSoilForce(j) = upper + induced;
            m_vbSlipping[static_cast<std::size_t>(j) - 1] = true;
            e = upper - F;
            F = upper;
        }
        if (F < lower) {
            vecSoilForce(j) = lower + induced;
            m_vbSlipping[static_cast<std::size_t>(j) - 1] = true;
            e = lower - F;
        }
        if (e != 0.0) {
            const double slip = e * damping / matSoilStiffness(j, j);
            vecPlasticDisplacement(j) += slip;
            moved += matSoilStiffness.GetEigen().col(j - 1) * slip;
        }
        const double area = j <= N ? kPi * m_vecDiameter.GetAt(j) * m_vecShaftLength.GetAt(j) : m_vecArea.GetAt(N + 1);
        error = std::max(error, std::fabs(e) / area);
        if (iType == 2)
            vecOutput(j) = vecSoilForce.GetAt(j) - induced;
    }
    if (iType == 1)
        vecOutput = matSoilStiffness * vecPlasticDisplacement;
    return error;
}

bool CDravikAnalysis::CalculateFinalNodalSoilForces(int iType, double& dStressError)
{
    dStressError = CorrectionStep(iType, m_matSoilStiffness, m_vecPrevDisplacement, m_vecElasticCorrection,
                                  m_vecLimitingNodalForce, m_vecSoilDispForce, m_vecSoilForce, m_vecCorrectionForce);
    return true;
}

bool CDravikAnalysis::CalculateFinalNodalSoilForces(int iType, double, CMatrix matSoilStiffness, CVector vecSoilForce,
                                                    CVector vecDisplacement, CVector vecPlasticDisplacement,
                                                    CVector vecLimitingForce, CVector vecSoilDispForce,
                                                    CVector& vecOutput)
{
    CorrectionStep(iType, matSoilStiffness, vecDisplacement, vecPlasticDisplacement, vecLimitingForce, vecSoilDispForce,
                   vecSoilForce, vecOutput);
    return true;
}

bool CDravikAnalysis::IterateRoutine(int iIncrement, CDravikVector<CPile_Soil_Results>& /*results*/)
{
    assert(m_pPileData && "the run binds the model first");
    const int N = m_iNumElements;
    const CElasticSettings settings(m_pPileData->m_ConvergenceControl);

    double total = 0.0;
    for (int k = 1; k <= N + 1; ++k)
        total += m_vecIncrementLoad.GetAt(k);
    m_vecSoilDispForce = m_matSoilStiffness * m_vecIncrementSoilDisp;

    // The state at the start of the increment, to start again from after a modulus switch.
    const CVector soilForce = m_vecSoilForce;
    const CVector prevDisplacement = m_vecPrevDisplacement;
    const CVector plastic = m_vecElasticCorrection;
    const CVector displacement = m_vecDisplacement;
    const CVector effectiveLoad = m_vecEffectiveLoad;
    const CVector correctionForce = m_vecCorrectionForce;

    // A held head in a thermal stage takes the force that holds it in place of its load.
    const bool heldHead =
        Varnek::StageOf(*m_pPileData, m_iStage).IsThermal() != 0 && m_pPileData->m_PileGeometry.IsHeadFixed();
    if (heldHead) {
        m_dSavedHeadLoad = m_vecIncrementLoad(1);
        m_vecIncrementLoad(1) = m_dThermalHeadForce;
    }

    CPile_Soil_Results::FailureOption status = CPile_Soil_Results::NotConverged;
    double stressError = 0.0;
    double change = 0.0;
    double largest = 0.0;
    int largestNode = 0;
    int j = 1;
    for (;;) {
        CalculateFinalNodalSoilForces(1, stressError);
        m_vecEffectiveLoad = m_vecIncrementLoad + m_vecSoilDispForce - m_vecCorrectionForce;
        m_vecDisplacement = m_matSystemFlexibility * m_vecEffectiveLoad;

        const Eigen::VectorXd& u = m_vecDisplacement.GetEigen();
        Eigen::Index at = 0;
        largest = u.cwiseAbs().maxCoeff(&at); // the first node on ties
        largestNode = static_cast<int>(at) + 1;
        change = (u - m_vecPrevDisplacement.GetEigen()).cwiseAbs().maxCoeff() * kChangeScale;
        m_vecPrevDisplacement = m_vecDisplacement;

        if (largest > kMostDisplacement) {
            status = CPile_Soil_Results::DisplacementExceeded;
            break;
        }
        if (j > 2 && change <= settings.m_dDisplacementTolerance && stressError <= settings.m_dFrictionTolerance) {
            CVector forces;
            CalculateFinalNodalSoilForces(2, 0.0, m_matSoilStiffness, m_vecSoilForce, m_vecDisplacement,
                                          m_vecElasticCorrection, m_vecLimitingNodalForce, m_vecSoilDispForce, forces);
            if (CorrectStiffsMatIfCompTensYoungModAssumpnIsWrong(iIncrement, forces)) {
                status = CPile_Soil_Results::Converged;
                break;
            }
            if (m_bStiffnessRebuildFailed)
                break;
            // New moduli: the increment starts again from where it started.
            m_vecSoilForce = soilForce;
            m_vecPrevDisplacement = prevDisplacement;
            m_vecElasticCorrection = plastic;
            m_vecDisplacement = displacement;
            m_vecEffectiveLoad = effectiveLoad;
            m_vecCorrectionForce = correctionForce;
            std::fill(m_vbSlipping.begin(), m_vbSlipping.end(), false);
            m_vecSoilDispForce = m_matSoilStiffness * m_vecIncrementSoilDisp;
            j = 1;
        }
        if (++j > settings.m_iMaxPasses)
            break;
    }
    m_iIterations = j;
    CalculateFinalNodalSoilForces(2, stressError);

    m_dMaxDisp = largest;
    m_iMaxDispNode = largestNode;
    m_dDispChange = change;
    m_IncrementResult = CPile_Soil_Results();
    m_IncrementResult.SetAppliedLoad_Total(total);
    m_IncrementResult.SetFailureOption(status);
    m_IncrementResult.SetIterationNumber(j);
    m_IncrementResult.SetMax_Disp(largest);
    m_IncrementResult.SetMax_Disp_Node(largestNode);
    m_IncrementResult.SetDispError(change / 1000.0);
    m_IncrementResult.SetStressError(stressError);

    if (heldHead)
        m_vecIncrementLoad(1) = m_dSavedHeadLoad;
    return !m_bStiffnessRebuildFailed;
}

void CDravikAnalysis::UpdateLSFCorrVector()
{
    if (!m_bUpdateLSFCorrection)
        return;
    const int N = m_iNumElements;
    const double tolerance = CElasticSettings(m_pPileData->m_ConvergenceControl).m_dFrictionTolerance;
    m_bLSFCorrectionNeeded = false;
    if (m_vbLSFCorrected.size() < static_cast<std::size_t>(N) + 1)
        m_vbLSFCorrected.resize(static_cast<std::size_t>(N) + 1, false);
    int picked = 0;
    double largest = 0.0;
    for (int j = 1; j <= N + 1; ++j) {
        const double P = m_vecLimitingNodalForce.GetAt(j);
        const double F = m_vecSoilForce.GetAt(j) - m_vecSoilDispForce.GetAt(j);
        const double e = std::max(-P - F, F - P);
        if (e <= tolerance)
            continue;
        m_bLSFCorrectionNeeded = true;
        if (!m_vbLSFCorrected[static_cast<std::size_t>(j) - 1] && m_iNumLSFCorrections < m_iMaxLSFCorrections &&
            (picked == 0 || e > largest)) {
            picked = j;
            largest = e;
        }
    }
    if (picked == 0)
        return;
    m_vbLSFCorrected[static_cast<std::size_t>(picked) - 1] = true;
    if (m_iNumLSFCorrections < N + 1)
        ++m_iNumLSFCorrections;
}

bool CDravikAnalysis::DoNonNullElasticNodalCorrectionsExist()
{
    const int N = m_iNumElements;
    const double tolerance = CElasticSettings(m_pPileData->m_ConvergenceControl).m_dFrictionTolerance;
    const CVector F = m_matSoilStiffness * (m_vecDisplacement + m_vecElasticCorrection);
    for (int k = 1; k <= N; ++k) {
        const double P = m_vecLimitingNodalForce.GetAt(k);
        if (P - tolerance > F.GetAt(k) && F.GetAt(k) > -P + tolerance &&
            std::fabs(m_vecElasticCorrection.GetAt(k)) >= kLeastPlasticDisplacement)
            return true;
    }
    return false;
}

void CDravikAnalysis::PrintMatrix(CMatrix& /*matrix*/, std::string /*sTitle*/) {}
