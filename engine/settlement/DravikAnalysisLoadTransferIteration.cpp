// CDravikAnalysis: one increment of the load-transfer method (passes, relaxed out-of-balance corrections, commit) and its stored node records.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/design/ClampedTableRead.h"
#include "engine/model/ModelLookups.h"
#include "engine/model/PileData.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>

namespace {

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

// A node's iteration spring is at least this share of its initial spring.
constexpr double kLeastSpringShare = 1e-3;
// Passes whose change is no smaller than the one before, after which the slopes (that may cycle
// between the segments around a kink that bends upwards) give way to the initial springs.
constexpr int kMostStalledPasses = 10;
// Halvings of a correction that leaves more out of balance than the pass started with.
constexpr int kMostCuts = 30;

// m: a change this small is the rounding of the displacements, not a step towards the answer.
constexpr double kRoundingChange = 1e-12;

} // namespace

double CDravikAnalysis::RemainingChange(double dChange, double dLast)
{
    if (dChange <= kRoundingChange)
        return dChange;
    if (!(dChange < dLast))
        return std::numeric_limits<double>::infinity();
    const double r = dChange / dLast;
    return dChange * r / (1.0 - r);
}

bool CDravikAnalysis::IsThermalWithFixedHead() const
{
    return Varnek::StageOf(*m_pPileData, m_iStage).IsThermal() != 0 && m_pPileData->m_PileGeometry.IsHeadFixed();
}

int CDravikAnalysis::alp3(int iIncrement)
{
    for (int k = 1; k <= m_iNumElements + 1; ++k)
        m_vecTZLoad(k) = LoadChangeAppliedSoFar(k, iIncrement) + m_vecPrevStageLoad(k);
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
    m_iTZStatus = 1;
    m_iMaxDispNode = 0;

    // Each pass balances the whole load so far, so whatever an earlier increment left unbalanced
    // is carried in. The curves soften as they are mobilised: a system of the initial springs,
    // stiffer than the curves' slopes, closes only the share slope / spring of what is left in a
    // pass, next to nothing near failure; with the slopes themselves the passes close it in a few.
    // A held head does not move, but the soil beside it still holds it with its curve's force.
    for (int k = 1; k <= N + 1; ++k)
        alp4c(k, 0, 0, iSection, iIncrement, vecLimitingFriction, results);
    m_dForceError = alp4a();
    Eigen::VectorXd factorised; // the springs of the factorised system; empty: to factorise
    double lastChange = 0.0;    // m
    bool lastWhole = false;     // the last pass took its correction whole
    int stalled = 0;
    for (int pass = 1;;) {
        const bool initial = stalled >= kMostStalledPasses;
        const Eigen::VectorXd springs = IterationSprings(iIncrement, initial);
        const bool refactorised = factorised.size() != springs.size() || factorised != springs;
        if (refactorised) {
            if (!FactorTZSystem(springs)) {
                m_iIterations = pass;
                return 0;
            }
            factorised = springs;
        }
        CVector correction(N + 1);
        correction.Fill(0.0);
        if (heldHead) {
            // The head is held: the system without its row and column moves nodes 2..N+1 only.
            assert(m_TZSystem.GetSize() == N && "the held head's system is reduced");
            const Eigen::VectorXd moved = m_TZSystem.Solve(m_vecTZOutOfBalance.GetEigen().tail(N));
            for (int k = 2; k <= N + 1; ++k)
                correction(k) = moved(k - 2);
        } else {
            assert(m_TZSystem.GetSize() == N + 1 && "the system is factorised");
            const Eigen::VectorXd moved = m_TZSystem.Solve(m_vecTZOutOfBalance.GetEigen());
            for (int k = 1; k <= N + 1; ++k)
                correction(k) = moved(k - 1);
        }

        // The correction goes on in full (times the damping) when that leaves less out of balance,
        // else in halves until it does: on the flat part of a curve the slope (held up by its
        // least share) sends a node far beyond where the rest of the pile lets it go. The initial
        // springs, stiffer than the curves, need no such check.
        const CVector start = m_vecTZDispIncrement;
        const double before = m_vecTZOutOfBalance.GetEigen().norm();
        double share = settings.m_dDamping;
        double change = 0.0; // m
        for (int cut = 0;; ++cut) {
            m_dMaxDisp = 0.0;
            change = 0.0;
            for (int k = first; k <= N + 1; ++k) {
                const double step = share * correction(k);
                change = std::max(change, std::fabs(step));
                m_vecTZDispIncrement(k) = start(k) + step;
                const double total = std::fabs(m_vecTZDispIncrement(k) + m_vecTZDisplacement(k));
                if (total > m_dMaxDisp) {
                    m_dMaxDisp = total;
                    m_iMaxDispNode = k;
                }
                alp4c(k, 0, 0, iSection, iIncrement, vecLimitingFriction, results);
            }
            if (!(m_dMaxDisp <= kDivergedDisplacement)) {
                m_iIterations = pass;
                m_iTZStatus = -pass;
                return 0;
            }
            m_dForceError = alp4a();
            if (initial || m_vecTZOutOfBalance.GetEigen().norm() < before || cut == kMostCuts + 1)
                break;
            // No share of the correction leaves less (at a kink of a curve the slopes may point
            // past it): it goes on in full, and the passes that follow judge it.
            share = cut == kMostCuts ? settings.m_dDamping : share / 2.0;
        }
        if (pass > 1 && change >= lastChange)
            ++stalled;
        // Two changes tell the rate of the passes only when one system made both and the passes
        // took both whole. A correction cut short says nothing of what is left: near failure the
        // halvings may leave a step of a tenth of the last one while the pile still has a
        // millimetre to go, and its rate would end the increment there.
        const bool whole = share == settings.m_dDamping;
        const double remaining = RemainingChange(change, refactorised || !whole || !lastWhole ? 0.0 : lastChange);
        m_dDispChange = std::isfinite(remaining) ? remaining : change;
        lastChange = change;
        lastWhole = whole;

        if (pass > 2 && remaining <= settings.m_dDisplacementTolerance &&
            IsSolution(TZResidue(), settings.m_dStressTolerance, settings.m_dDisplacementTolerance)) {
            if (CorrectStiffsMatIfCompTensYoungModAssumpnIsWrong(iIncrement, m_vecTZTrialSoilForce)) {
                m_iIterations = pass;
                m_iTZStatus = 0;
                return 0;
            }
            if (m_bStiffnessRebuildFailed) {
                m_iIterations = pass;
                return 0;
            }
            // Another modulus changes the bars: what is left out of balance with them.
            factorised.resize(0);
            m_dForceError = alp4a();
        }
        if (++pass > settings.m_iMaxPasses) {
            m_iIterations = pass;
            return 0;
        }
    }
}

Eigen::VectorXd CDravikAnalysis::IterationSprings(int iIncrement, bool bInitial) const
{
    const int N = m_iNumElements;
    if (bInitial)
        return m_vecTZSpring.GetEigen();
    Eigen::VectorXd springs(N + 1);
    for (int k = 1; k <= N + 1; ++k) {
        const double relative =
            m_vecTZDispIncrement(k) + m_vecTZDisplacement(k) - SoilDisplacementAppliedSoFar(k, iIncrement);
        const std::size_t node = static_cast<std::size_t>(k) - 1;
        double slope = Varnek::ClampedTableSlope(m_vecNodeCurveTables[node], relative);
        if (k == N + 1)
            slope += Varnek::ClampedTableSlope(m_vecNodeCurveTables[node + 1], relative);
        // A slipping node still holds a little, so that the system stays regular when most of the
        // pile slips. A softening one holds as little: a slope that falls would send the passes
        // away from the answer, and its initial spring, stiffer than the rest of the pile near
        // failure together, would let each pass close a fraction of a percent of what is left.
        springs(k - 1) = std::max(slope, kLeastSpringShare * m_vecTZSpring.GetAt(k));
    }
    return springs;
}

CDravikAnalysis::CIncrementResidue CDravikAnalysis::TZResidue() const
{
    // What a held head's force carries is no out-of-balance: the rest of the pile is judged. Each
    // node's force is read from its curve at its displacement relative to its soil, so no node is
    // off its soil beyond what its curve gives it.
    const int first = IsThermalWithFixedHead() ? 2 : 1;
    const int count = m_iNumElements + 2 - first;
    const Eigen::VectorXd& Q = m_vecTZLoad.GetEigen();
    const Eigen::VectorXd& F = m_vecTZTrialSoilForce.GetEigen();
    CIncrementResidue residue;
    residue.m_dUncarried = m_vecTZOutOfBalance.GetEigen().tail(count).sum();
    residue.m_dLoad = std::max(Q.tail(count).cwiseAbs().sum(), F.tail(count).cwiseAbs().sum());
    residue.m_dOffLimit = m_dForceError;
    return residue;
}

double CDravikAnalysis::alp4a()
{
    const int N = m_iNumElements;
    const CVector bars = TZBarForces(m_vecTZDispIncrement + m_vecTZDisplacement);
    double error = 0.0; // Pa
    const int first = IsThermalWithFixedHead() ? 2 : 1;
    if (first == 2) {
        // The held head's force balances its node, whatever the soil there carries.
        m_vecTZTrialSoilForce(1) = m_vecLimitingNodalForce(1);
        m_vecTZOutOfBalance(1) = 0.0;
    }
    for (int k = first; k <= N + 1; ++k) {
        m_vecTZTrialSoilForce(k) = m_vecLimitingNodalForce(k);
        m_vecTZOutOfBalance(k) = m_vecTZLoad(k) - bars(k) - m_vecLimitingNodalForce(k);
        error = std::max(error, std::fabs(m_vecTZOutOfBalance(k)) /
                                    (std::numbers::pi * m_vecDiameter(k) * m_vecShaftLength(k)));
    }
    return error;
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
        m_vecTZShaftStress(k) = m_vecTZTrialSoilForce(k) / (std::numbers::pi * m_vecDiameter(k) * m_vecShaftLength(k));
        m_vecTZSoilForce(k) = m_vecTZTrialSoilForce(k);
    }
    return 0;
}

bool CDravikAnalysis::IterateRoutine_TZ(int iStoredCount, int iLength, int iSection, int iIncrement,
                                        CDravikVector<CPile_Soil_Results>& results, const CVector& vecLimitingFriction)
{
    alp3(iIncrement);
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
