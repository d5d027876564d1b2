// CDravikAnalysis: the passes of one elastic-continuum increment, the plastic correction of the nodal soil forces, and the limiting-friction bookkeeping.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/model/ModelLookups.h"
#include "engine/model/PileData.h"
#include "support/TextConversion.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <optional>
#include <tuple>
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
// of the points held there up to rounding.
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
        const double F = vecSoilForce.GetAt(j) - induced;
        const auto [lower, upper] = SoilForceLimits(j, vecLimitingForce);
        // The force the point's slip leaves it: a force beyond a limit slips back to it. A base apart
        // from its soil first slips down by its gap (closing it) as far as its force goes: it carries
        // once the gap has closed, and nothing while it is open.
        const double gap = j == N + 1 ? std::max(vecPlasticDisplacement.GetAt(j) - m_dBaseContact, 0.0) : 0.0;
        const double slipped = std::max(lower, std::min(F - matSoilStiffness(j, j) * gap, upper));
        const double e = slipped - F;
        if (e != 0.0) {
            vecSoilForce(j) = slipped + induced;
            m_vbSlipping[static_cast<std::size_t>(j) - 1] = true;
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

std::pair<double, double> CDravikAnalysis::SoilForceLimits(int j, const CVector& vecLimitingForce) const
{
    // The base never carries tension.
    return {j <= m_iNumElements ? -vecLimitingForce.GetAt(j) : 0.0, vecLimitingForce.GetAt(j)};
}

double CDravikAnalysis::SlipToLimits(const CVector& vecStartPlastic)
{
    const int N = m_iNumElements;
    const Eigen::Index points = N + 1;
    const double damping = m_pPileData->m_ConvergenceControl.GetDampingCoefficient();
    if (m_vbSlipping.size() < static_cast<std::size_t>(points))
        m_vbSlipping.resize(static_cast<std::size_t>(points), false);
    const Eigen::MatrixXd& Ks = m_matSoilStiffness.GetEigen();
    m_vecSoilForce = m_matSoilStiffness * (m_vecPrevDisplacement + m_vecElasticCorrection);
    const Eigen::VectorXd force = m_vecSoilForce.GetEigen() - m_vecSoilDispForce.GetEigen();
    // What each point has slipped so far in the increment.
    const Eigen::VectorXd slipped = m_vecElasticCorrection.GetEigen() - vecStartPlastic.GetEigen();

    // Each point's limits, and the side it is held at: -1 at the upper limit (its slip in the
    // increment may only go down), +1 at the lower (up), 0 elastic (no slip in the increment). The
    // step starts from the points at or beyond a limit and the points that have slipped in the
    // increment (held towards the limit their slip went).
    Eigen::VectorXd lower(points), upper(points), near(points);
    std::vector<double> side(static_cast<std::size_t>(points), 0.0);
    std::vector<bool> reached(static_cast<std::size_t>(points), false); // at or beyond a limit
    double error = 0.0;
    for (Eigen::Index i = 0; i < points; ++i) {
        const int j = static_cast<int>(i) + 1;
        std::tie(lower(i), upper(i)) = SoilForceLimits(j, m_vecLimitingNodalForce);
        near(i) = kAtLimitShare * std::max(std::fabs(lower(i)), std::fabs(upper(i)));
        const double F = force(i);
        const bool atUpper = F >= upper(i) - near(i);
        const bool atLower = F <= lower(i) + near(i);
        double& held = side[static_cast<std::size_t>(i)];
        if (upper(i) <= lower(i)) // limits that meet (no strength): the side its slip went, else its force lies
            held = slipped(i) != 0.0 ? (slipped(i) > 0.0 ? 1.0 : -1.0) : (F > upper(i) ? -1.0 : 1.0);
        else if (atUpper || atLower)
            held = atUpper ? -1.0 : 1.0;
        else if (slipped(i) != 0.0)
            held = slipped(i) < 0.0 ? -1.0 : 1.0;
        reached[static_cast<std::size_t>(i)] = atUpper || atLower;
        if (F > upper(i) || F < lower(i)) {
            m_vbSlipping[static_cast<std::size_t>(i)] = true;
            error = std::max(error, std::max(F - upper(i), lower(i) - F) / PointArea(*this, j));
        }
    }

    // A free pile: its soil forces sum to its load whatever the points slip (an equal slip of every
    // point moves the pile with it and changes no force), so that its points can never all be held
    // at limits; a load beyond what they carry never comes here (IterateRoutine).
    const bool free = !IsThermalWithFixedHead();
    const double load = m_vecIncrementLoad.GetEigen().sum();
    // A free pile held at every point: the sides held carry more than the load (or less), so one
    // held at its upper limit (or its lower) is let go, the first inside its limits if any, and not
    // `pushed`, a point just taken to its limit. Sides that carry the load exactly (a load at what
    // the soil carries) leave the pile free to move with their slips: one of either side is let go.
    const auto letOneGo = [&](Eigen::Index pushed) {
        double sides = 0.0;
        for (Eigen::Index i = 0; i < points; ++i)
            sides += side[static_cast<std::size_t>(i)] < 0.0 ? upper(i) : lower(i);
        for (const double wanted : {-1.0, 1.0}) {
            if ((wanted < 0.0 && sides < load) || (wanted > 0.0 && sides > load))
                continue;
            for (const bool any : {false, true}) {
                for (Eigen::Index i = 0; i < points; ++i) {
                    if (i != pushed && side[static_cast<std::size_t>(i)] == wanted &&
                        (any || !reached[static_cast<std::size_t>(i)])) {
                        side[static_cast<std::size_t>(i)] = 0.0;
                        return true;
                    }
                }
            }
        }
        return false;
    };
    const auto allHeld = [&] {
        return std::none_of(side.begin(), side.end(), [](double held) { return held == 0.0; });
    };
    if (free && allHeld() && !letOneGo(-1))
        return SweepToLimits(1, m_matSoilStiffness, m_vecElasticCorrection, m_vecLimitingNodalForce, m_vecSoilDispForce,
                             m_vecSoilForce, m_vecCorrectionForce);
    if (m_SlipStiffness.rows() != points) {
        m_SlipStiffness = Ks - Ks * m_matSystemFlexibility.GetEigen() * Ks;
        m_SlipPoints.clear();
    }

    // The slips of the increment that leave every point either elastic (no slip, its force within
    // its limits) or at a limit with its slip going the way that limit lets it, the pile moving
    // with them (the slip stiffness): a complementarity problem, solved by principal pivoting.
    // Each round holds the points of their sides at their limits, the others without slip, and
    // turns the points that break the rule: a held point whose slip would go the other way is
    // let go, an elastic point pushed beyond a limit is held there. All such points turn at once
    // while that leaves fewer of them; after rounds that do not, only the first one turns, which
    // ends whatever the points (the least-index rule).
    const Eigen::Index rounds = 4 * points + 10;
    std::size_t fewest = static_cast<std::size_t>(points) + 1;
    int unimproved = 0;
    bool oneAtATime = false;
    Eigen::VectorXd slip = -slipped; // the change of each point's slip in the pass
    for (Eigen::Index round = 0;; ++round) {
        std::vector<Eigen::Index> held;
        for (Eigen::Index i = 0; i < points; ++i) {
            if (side[static_cast<std::size_t>(i)] != 0.0)
                held.push_back(i);
        }
        slip = -slipped;
        if (!held.empty()) {
            bool sound = held == m_SlipPoints || FactorSlipStiffness(held);
            if (sound) {
                const Eigen::VectorXd pivots = m_SlipFactor.matrixLU().diagonal().cwiseAbs();
                sound = pivots.minCoeff() > kLeastPivotShare * pivots.maxCoeff();
            }
            if (!sound) {
                // The points at a limit hold the pile by rounding alone: as when every point is at one.
                return SweepToLimits(1, m_matSoilStiffness, m_vecElasticCorrection, m_vecLimitingNodalForce,
                                     m_vecSoilDispForce, m_vecSoilForce, m_vecCorrectionForce);
            }
            // The held points' forces reach their limits once the others have given their slips back.
            Eigen::VectorXd rest(static_cast<Eigen::Index>(held.size()));
            for (std::size_t k = 0; k < held.size(); ++k) {
                const Eigen::Index i = held[k];
                rest(static_cast<Eigen::Index>(k)) =
                    (side[static_cast<std::size_t>(i)] < 0.0 ? upper(i) : lower(i)) - force(i);
            }
            slip(held).setZero();
            if ((slip.array() != 0.0).any())
                rest -= m_SlipStiffness(held, Eigen::all) * slip;
            slip(held) = m_SlipScale.cwiseProduct(m_SlipFactor.solve(m_SlipScale.cwiseProduct(rest)));
        }
        if (round + 1 >= rounds)
            break;
        // The points that break the rule at these slips.
        const Eigen::VectorXd moved = force + m_SlipStiffness * slip;
        std::vector<Eigen::Index> breaking;
        for (Eigen::Index i = 0; i < points; ++i) {
            const double held = side[static_cast<std::size_t>(i)];
            if (held != 0.0 ? (slipped(i) + slip(i)) * held < 0.0
                            : moved(i) > upper(i) + near(i) || moved(i) < lower(i) - near(i))
                breaking.push_back(i);
        }
        if (breaking.empty())
            break;
        if (breaking.size() < fewest) {
            fewest = breaking.size();
            unimproved = 0;
        } else if (++unimproved >= 3) {
            oneAtATime = true;
        }
        const std::vector<double> before = side;
        for (const Eigen::Index i : oneAtATime ? std::vector<Eigen::Index>{breaking.front()} : breaking) {
            double& held = side[static_cast<std::size_t>(i)];
            held = held != 0.0 ? 0.0 : (moved(i) > upper(i) ? -1.0 : 1.0);
        }
        if (free && allHeld()) {
            // The last elastic point pushed beyond a limit: the others carry too little (or too
            // much), and one of them that does is let go in its place.
            side = before;
            const Eigen::Index pushed = *std::find_if(breaking.begin(), breaking.end(), [&](Eigen::Index i) {
                return before[static_cast<std::size_t>(i)] == 0.0;
            });
            side[static_cast<std::size_t>(pushed)] = moved(pushed) > upper(pushed) ? -1.0 : 1.0;
            if (!letOneGo(pushed)) {
                side = before;
                break;
            }
        }
    }
    for (Eigen::Index i = 0; i < points; ++i) {
        if (side[static_cast<std::size_t>(i)] != 0.0 && slip(i) != 0.0)
            m_vbSlipping[static_cast<std::size_t>(i)] = true;
        m_vecElasticCorrection(static_cast<int>(i) + 1) += damping * slip(i);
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

CDravikAnalysis::CIncrementResidue CDravikAnalysis::ContinuumResidue(const CVector& vecStartPlastic,
                                                                     double dStressTolerance, CVector& vecForces)
{
    const int N = m_iNumElements;
    CalculateFinalNodalSoilForces(2, 0.0, m_matSoilStiffness, m_vecSoilForce, m_vecDisplacement, m_vecElasticCorrection,
                                  m_vecLimitingNodalForce, m_vecSoilDispForce, vecForces);
    const Eigen::VectorXd force =
        m_matSoilStiffness.GetEigen() * (m_vecDisplacement.GetEigen() + m_vecElasticCorrection.GetEigen()) -
        m_vecSoilDispForce.GetEigen();
    CIncrementResidue residue;
    for (int j = 1; j <= N + 1; ++j) {
        const auto [lower, upper] = SoilForceLimits(j, m_vecLimitingNodalForce);
        const double F = force(j - 1);
        const double area = PointArea(*this, j);
        residue.m_dOffLimit = std::max(residue.m_dOffLimit, std::max({F - upper, lower - F, 0.0}) / area);
        // A point off its soil pulls the soil with it as hard as its limit lets it, in the direction
        // it slipped: a slip down (negative) at the upper limit, up at the lower.
        const double slipped = m_vecElasticCorrection.GetAt(j) - vecStartPlastic.GetAt(j);
        const double inside = slipped < 0.0 ? upper - F : F - lower;
        if (slipped != 0.0 && inside > dStressTolerance * area)
            residue.m_dOffSoil = std::max(residue.m_dOffSoil, std::fabs(slipped));
    }
    // Each point within the friction tolerance of its limit may still leave the pile a load that
    // nothing carries (that tolerance over the area of every point, kilonewtons on a long shaft):
    // the soil forces must also carry the load itself. What the pile's rows leave of the loads and
    // the soil forces is that part; the rows of a free pile sum to nothing, a held head's row holds
    // the force that holds it.
    const Eigen::VectorXd& Q = m_vecIncrementLoad.GetEigen();
    const Eigen::VectorXd& F = vecForces.GetEigen();
    residue.m_dUncarried = Q.sum() - F.sum() + (m_matPileStiffness.GetEigen() * m_vecDisplacement.GetEigen()).sum();
    residue.m_dLoad = std::max(Q.cwiseAbs().sum(), F.cwiseAbs().sum());
    return residue;
}

void CDravikAnalysis::CarryPreviousStageSlips(int iLength, int iSection)
{
    const int N = m_iNumElements;
    m_vecStageStartSlip.Resize(N + 1);
    m_vecStageStartSlip.Fill(0.0);
    const std::optional<CPile_Soil_Results> previous = PreviousStageRecord(iLength, iSection);
    if (!previous || previous->GetFailureOption() != CPile_Soil_Results::Converged ||
        previous->m_vecLevelResults.size() < static_cast<std::size_t>(N) + 1)
        return;
    // The soil at the pile is the pile moved by its slip: a point that slipped and then unloaded
    // keeps its slip inside its limits, where the pile held at its displacement could not find it.
    for (int k = 1; k <= N + 1; ++k) {
        const CPile_Soil_Results_Level& point = previous->m_vecLevelResults[static_cast<std::size_t>(k) - 1];
        m_vecStageStartSlip(k) = point.m_dSoilDisplacementAtPile - point.m_dPileDisplacement;
    }
}

bool CDravikAnalysis::IterateRoutine(int iIncrement, CDravikVector<CPile_Soil_Results>& /*results*/)
{
    assert(m_pPileData && "the run binds the model first");
    const int N = m_iNumElements;
    const CElasticSettings settings(m_pPileData->m_ConvergenceControl);
    m_sIncrementFailure.clear();
    // A later stage starts from the slips its last stage left, as from its displacement.
    if (iIncrement == 1 && m_iStage > 0 && m_vecStageStartSlip.GetSize() == N + 1)
        m_vecElasticCorrection = m_vecStageStartSlip;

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
    // The plastic displacement the increment's slips are measured from (set by the first pass). The
    // base's is where it touches its soil: the least it has had at the start of an increment, none
    // before the section's first; above it, the base is apart from its soil.
    if (iIncrement == 1)
        m_dBaseContact = 0.0;
    m_dBaseContact = std::min(m_dBaseContact, plastic.GetAt(N + 1));
    CVector start;

    // A held head in a thermal stage takes the force that holds it in place of its load.
    const bool heldHead =
        Varnek::StageOf(*m_pPileData, m_iStage).IsThermal() != 0 && m_pPileData->m_PileGeometry.IsHeadFixed();

    // A free pile's soil forces sum to its load however its points slip, and no soil force lies
    // beyond its limits: a load beyond what they sum to has no state that balances it, and the pile
    // plunges. The increment fails before its passes, as the load-transfer method's does once it
    // knows; no pass has stood anywhere, and the result says no displacement or error. A load at
    // what the soil carries is no load beyond it.
    if (!heldHead) {
        const auto [least, most] = LoadRangeTheSoilCarries();
        if (total > most || total < least) {
            m_iIterations = 0;
            m_dMaxDisp = 0.0;
            m_iMaxDispNode = 0;
            m_dDispChange = 0.0;
            m_IncrementResult = CPile_Soil_Results();
            m_IncrementResult.SetAppliedLoad_Total(total);
            m_IncrementResult.SetFailureOption(CPile_Soil_Results::DisplacementExceeded);
            m_sIncrementFailure = "The load lies beyond what the soil's limits at the points give together";
            return true;
        }
    }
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
        // held: a later stage begins with the slips its last stage left, and this pass takes to
        // its limits any point whose limits the stage has narrowed before the new load moves the pile.
        if (j == 1) {
            CalculateFinalNodalSoilForces(1, stressError);
            // What the first increment of a later stage finds is where that stage starts from;
            // after it, a slip of the pile held is a first guess, given back where the passes find
            // that the point's force does not call for it.
            start = m_iStage > 0 && iIncrement == 1 ? m_vecElasticCorrection : plastic;
            m_dBaseContact = std::min(m_dBaseContact, start.GetAt(N + 1)); // a base found pushed through
            start(N + 1) = m_dBaseContact;
        } else {
            stressError = SlipToLimits(start);
        }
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
            m_sIncrementFailure = Kelm::Format("The pile's displacement of %g m at node %d passed the limit of %g m",
                                               largest, largestNode, kMostDisplacement);
            break;
        }
        // The state of the pass is the increment's answer only when it is a solution of the model
        // (ContinuumResidue): within the tolerances its soil forces carry the load, and every point
        // moves with its soil or sits at the limit its slip goes towards.
        CVector forces;
        if (j > 2 && remaining <= settings.m_dDisplacementTolerance && stressError <= settings.m_dFrictionTolerance &&
            IsSolution(ContinuumResidue(start, settings.m_dFrictionTolerance, forces), settings.m_dFrictionTolerance,
                       settings.m_dDisplacementTolerance / 1000.0)) {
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
        if (++j > settings.m_iMaxPasses) {
            m_sIncrementFailure =
                Kelm::Format("The elastic-continuum passes did not converge within %d passes", settings.m_iMaxPasses);
            break;
        }
    }
    m_iIterations = j;
    m_vecIncrementStartSlip = start;
    CalculateFinalNodalSoilForces(2, stressError);
    if (status == CPile_Soil_Results::Converged) {
        // The points that yield in the increment's answer: those that slipped in it and those at a
        // limit, each within the tolerances (what the passes capped on the way may have unloaded).
        const double tolerance = settings.m_dDisplacementTolerance / 1000.0; // m
        for (int k = 1; k <= N + 1; ++k) {
            const auto [lower, upper] = SoilForceLimits(k, m_vecLimitingNodalForce);
            const double F = m_vecCorrectionForce.GetAt(k);
            const double near = settings.m_dFrictionTolerance * PointArea(*this, k);
            m_vbSlipping[static_cast<std::size_t>(k) - 1] =
                std::fabs(m_vecElasticCorrection.GetAt(k) - start.GetAt(k)) > tolerance || F >= upper - near ||
                F <= lower + near;
        }
    }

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
