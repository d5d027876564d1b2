// CDravikAnalysis: the passes of one elastic-continuum increment, the plastic correction of the nodal soil forces, and the limiting-friction bookkeeping.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/model/ModelLookups.h"
#include "engine/model/PileData.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>
#include <vector>

namespace {

// m: a pile displacement beyond this ends the increment as exceeded.
constexpr double kMostDisplacement = 0.5;
// The largest change of a pass is stored and compared slightly enlarged (x 1.001, against 1000 x
// the tolerance), so that a change at the tolerance does not count as within it.
constexpr double kChangeScale = 1001.0;
// m: a plastic displacement smaller than this is none.
constexpr double kLeastPlasticDisplacement = 1e-10;
// A soil force within this share of its limit is at the limit: the slips of a pass leave the forces
// of the slipping points there up to rounding.
constexpr double kAtLimitShare = 1e-9;
// The slip stiffness of the points at their limits, scaled to a unit diagonal, is taken as singular
// when a pivot is smaller than this share of the largest: they hold the pile by rounding alone, and
// their slips would throw it arbitrarily far. Unscaled, a point on soil far softer than the rest (a
// soft base carrying nothing) makes a pivot as small without making the set any less sound.
constexpr double kLeastPivotShare = 1e-10;

// m2: the area a point's soil force acts on, the shaft's around a shaft point, the base's at the toe.
double PointArea(const CDravikAnalysis& analysis, int j)
{
    const int N = analysis.m_iNumElements;
    return j <= N ? std::numbers::pi * analysis.m_vecDiameter.GetAt(j) * analysis.m_vecShaftLength.GetAt(j)
                  : analysis.m_vecArea.GetAt(N + 1);
}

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
    vecSoilForce = matSoilStiffness * (vecDisplacement + vecPlasticDisplacement);
    return SweepToLimits(iType, matSoilStiffness, vecPlasticDisplacement, vecLimitingForce, vecSoilDispForce,
                         vecSoilForce, vecOutput);
}

double CDravikAnalysis::SweepToLimits(int iType, const CMatrix& matSoilStiffness, CVector& vecPlasticDisplacement,
                                      const CVector& vecLimitingForce, const CVector& vecSoilDispForce,
                                      CVector& vecSoilForce, CVector& vecOutput)
{
    const int N = m_iNumElements;
    const double damping = m_pPileData->m_ConvergenceControl.GetDampingCoefficient();
    if (m_vbSlipping.size() < static_cast<std::size_t>(N) + 1)
        m_vbSlipping.resize(static_cast<std::size_t>(N) + 1, false);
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
        const auto [lower, upper] = SoilForceLimits(j, vecPlasticDisplacement, vecLimitingForce);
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
        error = std::max(error, std::fabs(e) / PointArea(*this, j));
        if (iType == 2)
            vecOutput(j) = vecSoilForce.GetAt(j) - induced;
    }
    if (iType == 1)
        vecOutput = matSoilStiffness * vecPlasticDisplacement;
    return error;
}

std::pair<double, double> CDravikAnalysis::SoilForceLimits(int j, const CVector& vecPlasticDisplacement,
                                                           const CVector& vecLimitingForce) const
{
    if (j <= m_iNumElements)
        return {-vecLimitingForce.GetAt(j), vecLimitingForce.GetAt(j)};
    // A base that has separated from the soil (positive plastic displacement) carries nothing, and
    // the base never carries tension.
    return {0.0, vecPlasticDisplacement.GetAt(j) > 0.0 ? 0.0 : vecLimitingForce.GetAt(j)};
}

double CDravikAnalysis::SlipToLimits()
{
    const int N = m_iNumElements;
    const double damping = m_pPileData->m_ConvergenceControl.GetDampingCoefficient();
    if (m_vbSlipping.size() < static_cast<std::size_t>(N) + 1)
        m_vbSlipping.resize(static_cast<std::size_t>(N) + 1, false);
    const Eigen::MatrixXd& Ks = m_matSoilStiffness.GetEigen();
    m_vecSoilForce = m_matSoilStiffness * (m_vecPrevDisplacement + m_vecElasticCorrection);
    const Eigen::VectorXd force = m_vecSoilForce.GetEigen() - m_vecSoilDispForce.GetEigen();

    // The excess of each point over its limits, and the points at a limit with the direction a
    // slip there may take (-1 at the upper limit, +1 at the lower).
    Eigen::VectorXd excess = Eigen::VectorXd::Zero(N + 1);
    std::vector<Eigen::Index> atLimit;
    std::vector<double> direction;
    atLimit.reserve(static_cast<std::size_t>(N) + 1);
    direction.reserve(static_cast<std::size_t>(N) + 1);
    double error = 0.0;
    for (int j = 1; j <= N + 1; ++j) {
        const auto [lower, upper] = SoilForceLimits(j, m_vecElasticCorrection, m_vecLimitingNodalForce);
        const double F = force(j - 1);
        const double near = kAtLimitShare * std::max(std::fabs(lower), std::fabs(upper));
        const bool atUpper = F >= upper - near;
        if (atUpper || F <= lower + near) {
            atLimit.push_back(j - 1);
            direction.push_back(atUpper ? -1.0 : 1.0);
            excess(j - 1) = (atUpper ? upper : lower) - F;
        }
        if (F > upper || F < lower) {
            m_vbSlipping[static_cast<std::size_t>(j) - 1] = true;
            error = std::max(error, std::max(F - upper, lower - F) / PointArea(*this, j));
        }
    }

    // Every point at a limit: nothing holds the pile, which plunges as far as the passes take it one
    // point at a time. The slip stiffness of them all is singular (an equal slip of every point
    // moves the pile with it and changes no force), so it is not factorised only to find that out:
    // beyond failure every pass of an increment comes here, at the cost of the sweep alone.
    if (atLimit.size() == static_cast<std::size_t>(N) + 1)
        return SweepToLimits(1, m_matSoilStiffness, m_vecElasticCorrection, m_vecLimitingNodalForce, m_vecSoilDispForce,
                             m_vecSoilForce, m_vecCorrectionForce);

    // Slipped one point at a time with the pile held, the points near failure hand their excess to
    // each other pass after pass and the passes close only a sliver of what is left; slipped
    // together against the slip stiffness they reach their limits in the pass, and the passes that
    // follow only take in the points a slip has brought to a limit.
    Eigen::VectorXd slip = Eigen::VectorXd::Zero(N + 1);
    while (!atLimit.empty()) {
        if (m_SlipStiffness.rows() != N + 1) {
            m_SlipStiffness = Ks - Ks * m_matSystemFlexibility.GetEigen() * Ks;
            m_SlipPoints.clear();
        }
        bool sound = atLimit == m_SlipPoints || FactorSlipStiffness(atLimit);
        if (sound) {
            const Eigen::VectorXd pivots = m_SlipFactor.matrixLU().diagonal().cwiseAbs();
            sound = pivots.minCoeff() > kLeastPivotShare * pivots.maxCoeff();
        }
        if (!sound) {
            // The points at a limit hold the pile by rounding alone: as when every point is at one.
            return SweepToLimits(1, m_matSoilStiffness, m_vecElasticCorrection, m_vecLimitingNodalForce,
                                 m_vecSoilDispForce, m_vecSoilForce, m_vecCorrectionForce);
        }
        const Eigen::VectorXd slips =
            m_SlipScale.cwiseProduct(m_SlipFactor.solve(m_SlipScale.cwiseProduct(excess(atLimit))));
        std::vector<Eigen::Index> kept;
        std::vector<double> keptDirection;
        for (std::size_t i = 0; i < atLimit.size(); ++i) {
            if (slips(static_cast<Eigen::Index>(i)) * direction[i] < 0.0)
                continue;
            kept.push_back(atLimit[i]);
            keptDirection.push_back(direction[i]);
        }
        if (kept.size() == atLimit.size()) {
            slip(atLimit) = slips;
            break;
        }
        // A point whose slip would turn against its force unloads elastically: the others again.
        atLimit = std::move(kept);
        direction = std::move(keptDirection);
    }
    for (int j = 1; j <= N + 1; ++j) {
        m_vecElasticCorrection(j) += damping * slip(j - 1);
        if (slip(j - 1) != 0.0)
            m_vbSlipping[static_cast<std::size_t>(j) - 1] = true;
    }
    m_vecCorrectionForce = m_matSoilStiffness * m_vecElasticCorrection;
    m_vecSoilForce = m_matSoilStiffness * (m_vecPrevDisplacement + m_vecElasticCorrection);
    return error;
}

bool CDravikAnalysis::FactorSlipStiffness(const std::vector<Eigen::Index>& points)
{
    const Eigen::MatrixXd stiffness = m_SlipStiffness(points, points);
    // A diagonal term of zero, below zero or not a number gives a scale that is not finite.
    m_SlipScale = stiffness.diagonal().cwiseSqrt().cwiseInverse();
    // Served by no factorisation until this one is made: a failed one is tried again when asked for.
    m_SlipPoints.clear();
    if (!m_SlipScale.allFinite())
        return false;
    m_SlipFactor.compute(m_SlipScale.asDiagonal() * stiffness * m_SlipScale.asDiagonal());
    m_SlipPoints = points;
    return true;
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
    double change = 0.0;     // the displacement still to come, else the last change where that is unknown
    double lastChange = 0.0; // m: the change of the pass before
    double largest = 0.0;
    int largestNode = 0;
    int j = 1;
    for (;;) {
        // The whole load so far against the soil forces of the state so far: what a pass or an
        // increment leaves out of balance is what the next one starts from. The first pass slips
        // the points at the displacement the increment starts from, one at a time with the pile
        // held: a stage begins without plastic displacements, and this pass finds again those of
        // the previous stage's displacement before the new load moves the pile.
        if (j == 1)
            CalculateFinalNodalSoilForces(1, stressError);
        else
            stressError = SlipToLimits();
        m_vecEffectiveLoad = m_vecIncrementLoad + m_vecSoilDispForce - m_vecCorrectionForce;
        m_vecDisplacement = m_matSystemFlexibility * m_vecEffectiveLoad;

        const Eigen::VectorXd& u = m_vecDisplacement.GetEigen();
        Eigen::Index at = 0;
        largest = u.cwiseAbs().maxCoeff(&at); // the first node on ties
        largestNode = static_cast<int>(at) + 1;
        const double step = (u - m_vecPrevDisplacement.GetEigen()).cwiseAbs().maxCoeff(); // m
        m_vecPrevDisplacement = m_vecDisplacement;
        // The passes stop on what is left: the excess over the limits the pass began with and the
        // displacement still to come, estimated from the rate of the last two changes. The estimate
        // takes metres, as it tells the rounding of the displacements from a step towards the
        // answer in metres.
        const double remaining = RemainingChange(step, lastChange) * kChangeScale;
        change = std::isfinite(remaining) ? remaining : step * kChangeScale;
        lastChange = step;

        if (largest > kMostDisplacement) {
            status = CPile_Soil_Results::DisplacementExceeded;
            break;
        }
        // Each point within the friction tolerance of its limit may still leave the pile a load that
        // nothing carries (that tolerance over the area of every point, kilonewtons on a long shaft):
        // the soil forces must also carry the load itself. What the pile's rows leave of the loads and
        // the soil forces is that part; the rows of a free pile sum to nothing, a held head's row
        // holds the force that holds it.
        CVector forces;
        const auto carried = [&] {
            CalculateFinalNodalSoilForces(2, 0.0, m_matSoilStiffness, m_vecSoilForce, m_vecDisplacement,
                                          m_vecElasticCorrection, m_vecLimitingNodalForce, m_vecSoilDispForce, forces);
            const Eigen::VectorXd& Q = m_vecIncrementLoad.GetEigen();
            const Eigen::VectorXd& F = forces.GetEigen();
            const double rows = (m_matPileStiffness.GetEigen() * m_vecDisplacement.GetEigen()).sum();
            return CarriesTheLoad(Q.sum() - F.sum() + rows, std::max(Q.cwiseAbs().sum(), F.cwiseAbs().sum()));
        };
        if (j > 2 && remaining <= settings.m_dDisplacementTolerance && stressError <= settings.m_dFrictionTolerance &&
            carried()) {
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
            lastChange = 0.0;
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
