// CDravikAnalysis: one increment of the load-transfer method (passes, relaxed out-of-balance corrections, commit) and its stored node records.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/model/ModelLookups.h"
#include "engine/model/PileData.h"
#include "support/TextConversion.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>
#include <optional>
#include <utility>

namespace {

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

// A node's iteration spring is at least this share of its initial spring or of the bars beside it.
constexpr double kLeastSpringShare = 1e-6;
// Where the energy's slope along the correction, at the whole correction, is no more than this
// share of its slope at the start, the whole correction lies within about that share of the line
// minimum, and a line minimum that close to it is the whole correction (a correction of the
// rounding of the displacements points nowhere in particular): it is taken as it is, and the
// passes that follow close what is left.
constexpr double kStationary = 1e-5;

// The window of shares the line minimum is first looked for in, and how much further each next
// window reaches while the energy still falls: far enough, a correction whose energy falls for
// ever (a pile that plunges) moves the pile beyond the displacement that counts as diverged.
constexpr double kGrowth = 4.0;
constexpr int kMostWindows = 40;

// The first pass that may close an increment (two changes tell the rate of the passes), and the
// passes after which an increment not yet closed is slow: a carried load takes a handful, near
// failure a dozen or two.
constexpr int kFirstClosingPass = 3;
constexpr int kSlowPasses = 20;

// m: a change this small is the rounding of the displacements, not a step towards the answer.
constexpr double kRoundingChange = 1e-12;

// Whether some node's table falls or stays flat somewhere between its ends. Where none does, each
// node's force grows with its displacement, so that the pile, followed from its toe, carries the
// more the further down its toe: its loads are carried at one toe displacement, and there is no
// other answer to pass over. A table that falls holds answers apart from each other, one that is
// flat (a slack stretch, a residual force) a stretch of them, of which the pile stops at the first
// it meets.
bool AnyTableHoldsSeveralAnswers(const CNodeCurveTables& tables)
{
    for (int k = 1; k <= tables.Nodes(); ++k) {
        const auto& points = tables.NodeTable(k).m_Points;
        for (std::size_t i = 1; i < points.size(); ++i)
            if (!(points[i].y > points[i - 1].y))
                return true;
    }
    return false;
}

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
    m_PathCarried.reset();
    m_sIncrementFailure.clear();
    if (m_Seam.TZStatus) {
        m_iTZStatus = m_Seam.TZStatus(*this, iIncrement);
        if (m_iTZStatus != 0)
            m_sIncrementFailure = "The load-transfer passes did not converge";
        return 0;
    }
    const CPassSettings settings = PassSettings(m_pPileData->m_ConvergenceControl);
    const int N = m_iNumElements;
    const bool heldHead = IsThermalWithFixedHead();
    const int first = heldHead ? 2 : 1;
    // The passes start from the pile carried with the soil's movement of the increment, where each
    // node stands on its curve as the last increment left it. From the pile left behind, soil that
    // moves further than a node's elastic reach puts every such node on a flat end of its curve,
    // and the slopes there tell nothing of where the pile must go.
    CVector soil(N + 1); // m: the soil displacement applied so far
    m_vecTZDispIncrement.Resize(N + 1);
    m_vecTZDispIncrement.Fill(0.0);
    for (int k = 1; k <= N + 1; ++k) {
        soil(k) = SoilDisplacementAppliedSoFar(k, iIncrement);
        if (k >= first)
            m_vecTZDispIncrement(k) = soil(k) - SoilDisplacementBefore(k, iIncrement);
    }
    m_vecTZOutOfBalance.Resize(N + 1);
    m_iTZStatus = 1;
    m_iMaxDispNode = 0;

    // Each pass balances the whole load so far, so whatever an earlier increment left unbalanced
    // is carried in. The curves soften as they are mobilised: a system of the initial springs,
    // stiffer than the curves' slopes, closes only the share slope / spring of what is left in a
    // pass, next to nothing near failure; with the slopes themselves the passes close it in a few.
    // A held head does not move, but the soil beside it still holds it with its curve's force.
    // The pile's energy falls from pass to pass, so the passes cannot cycle between the segments
    // around a kink, nor creep by slivers of their corrections.
    for (int k = 1; k <= N + 1; ++k)
        alp4c(k, 0, 0, iSection, iIncrement, vecLimitingFriction, results);
    m_dForceError = alp4a();
    // A pile loaded past what it carries plunges, and no number of passes closes its increment: it
    // fails as soon as that is known. An increment that the first passes do not close is asked
    // whether its load lies beyond what the node tables reach at all; one that the passes are slow
    // to close, whether the pile followed along its curves carries it (where they soften, less than
    // their peaks give), and where it does, the pile is put where it does.
    const auto plunges = [&](int passes, const char* why) {
        m_iIterations = passes;
        m_iTZStatus = -passes;
        m_sIncrementFailure = why;
        return 0;
    };
    // Passes that give up, and why.
    const auto givesUp = [&](int passes, std::string why) {
        m_iIterations = passes;
        m_sIncrementFailure = std::move(why);
        return 0;
    };
    constexpr const char* kCarriedNowhere = "The pile followed along its load-transfer curves carries its load nowhere";
    constexpr const char* kBeyondAnswers = "A pass took the pile beyond where its load-transfer curves can balance it";
    // Where an answer can lie: no node further than the reach of the bars beyond where its table
    // ends (WhereAnAnswerLies). Near a softening pile's capacity the first answer lies in a narrow
    // hollow of the pile's energy, and a pass that overshoots it may find the energy falling on
    // beyond the hump behind it, down to where every node reads a flat end of its table and the
    // pile's forces no longer change: from there no pass comes back, and one went on down by tens
    // of kilometres a pass. A pass that would take a node beyond where an answer can lie is lost.
    // The tables' own extent is asked first, the bars' reach (which needs every table's largest
    // force) only of a pass beyond it.
    CNodeCurveTables::CAnswerBounds answers(m_NodeTables, soil, [&] { return WhereAnAnswerLies(iIncrement); });
    // A lost or slow free pile is put where it carries its load along its tables (the answer the
    // passes seek), once: where it reaches following its load from where its toe stood; false
    // where it carries it nowhere.
    const double toeStood = m_vecTZDisplacement(N + 1); // m
    bool placed = false;
    bool justPlaced = false; // put there since the last pass
    double lastChange = 0.0; // m
    bool lastWhole = false;  // the last pass took its correction whole
    const auto placeAt = [&](const CVector& answer) {
        justPlaced = true;
        m_dMaxDisp = 0.0;
        for (int k = 1; k <= N + 1; ++k) {
            m_vecTZDispIncrement(k) = answer(k) - m_vecTZDisplacement(k);
            if (std::fabs(answer(k)) > m_dMaxDisp) {
                m_dMaxDisp = std::fabs(answer(k));
                m_iMaxDispNode = k;
            }
            alp4c(k, 0, 0, iSection, iIncrement, vecLimitingFriction, results);
        }
        m_dForceError = alp4a();
        // No rate of the passes is taken across the move.
        lastWhole = false;
    };
    const auto toThePath = [&] {
        double carried = 0.0;
        CVector answer;
        const CNodeCurveTables::WALK found = CarriedAlongThePath(iIncrement, carried, &answer, toeStood);
        if (found == CNodeCurveTables::WALK::NOT_CARRIED) {
            m_PathCarried = carried;
        } else if (found == CNodeCurveTables::WALK::CARRIED) {
            placed = true;
            placeAt(answer);
        }
        return found;
    };
    // Where the tables hold several answers, the passes may close on one the load never reaches
    // from where the pile stood: one farther along than the first, or anywhere along a stretch of
    // them. An increment the passes close is asked, once, for the first answer the pile meets
    // following its load from where its toe stood, and is put there where any of its nodes stands
    // further from it than the passes' displacement tolerance: answers that lie within a fraction
    // of a micrometre at the toe may lie millimetres apart at the head of a long pile. The passes
    // go on from there.
    bool firstAsked = false;
    const auto passedTheFirstAnswer = [&] {
        firstAsked = true;
        if (!AnyTableHoldsSeveralAnswers(m_NodeTables))
            return false;
        double carried = 0.0;
        CVector answer;
        if (CarriedAlongThePath(iIncrement, carried, &answer, toeStood) != CNodeCurveTables::WALK::CARRIED)
            return false;
        double apart = 0.0; // m: the furthest a node of the passes' state stands from the first answer
        for (int k = 1; k <= N + 1; ++k)
            apart = std::max(apart, std::fabs(m_vecTZDispIncrement(k) + m_vecTZDisplacement(k) - answer(k)));
        if (!(apart > settings.m_dDisplacementTolerance))
            return false;
        placeAt(answer);
        return true;
    };
    Eigen::VectorXd factorised; // the springs of the factorised system; empty: to factorise
    CVector relative(N + 1);    // m: each node's displacement relative to the soil
    for (int pass = 1;;) {
        // Where the pile was put, it stays when it is a solution of the model there: the answer a
        // walk finds may be one the pile's energy falls away from on either side (on a falling
        // stretch), and a pass from it went on to the next answer down the energy.
        if (justPlaced) {
            justPlaced = false;
            if (IsSolution(TZResidue(), settings.m_dStressTolerance, settings.m_dDisplacementTolerance)) {
                if (CorrectStiffsMatIfCompTensYoungModAssumpnIsWrong(iIncrement, m_vecTZTrialSoilForce)) {
                    // Nothing is still to come of an answer the walk found.
                    m_dDispChange = 0.0;
                    m_iIterations = pass;
                    m_iTZStatus = 0;
                    return 0;
                }
                if (m_bStiffnessRebuildFailed) {
                    m_iIterations = pass;
                    return 0;
                }
                factorised.resize(0);
                m_dForceError = alp4a();
            }
        }
        for (int k = 1; k <= N + 1; ++k)
            relative(k) = m_vecTZDispIncrement(k) + m_vecTZDisplacement(k) - soil(k);
        const Eigen::VectorXd springs = IterationSprings(relative);
        const bool refactorised = factorised.size() != springs.size() || factorised != springs;
        if (refactorised) {
            if (!FactorTZSystem(springs))
                return givesUp(pass, "The system of the pile's bars and its soil's springs could not be factorised");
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

        // The pass goes (the damping of) the way to where the pile's energy is least along the
        // correction: the whole correction where the springs are the curves' slopes and no node
        // passes a point of its curve, less where the curves stiffen on the way, further where they
        // soften or the springs are held up above flat curves. The whole correction is tried first:
        // where the energy no longer changes along it there, it is its minimum.
        const CVector start = m_vecTZDispIncrement;
        double descent = 0.0; // J per share: the energy's fall along the correction at its start
        for (int k = first; k <= N + 1; ++k)
            descent += correction(k) * m_vecTZOutOfBalance(k);
        double change = 0.0; // m
        // Moves the pile by the share of the correction; false when that takes a node beyond where an
        // answer can lie.
        const auto go = [&](double share) {
            m_dMaxDisp = 0.0;
            change = 0.0;
            double low = std::numeric_limits<double>::infinity();   // m
            double high = -std::numeric_limits<double>::infinity(); // m
            for (int k = first; k <= N + 1; ++k) {
                const double step = share * correction(k);
                change = std::max(change, std::fabs(step));
                m_vecTZDispIncrement(k) = start(k) + step;
                const double total = m_vecTZDispIncrement(k) + m_vecTZDisplacement(k);
                low = std::min(low, total);
                high = std::max(high, total);
                if (std::fabs(total) > m_dMaxDisp) {
                    m_dMaxDisp = std::fabs(total);
                    m_iMaxDispNode = k;
                }
                alp4c(k, 0, 0, iSection, iIncrement, vecLimitingFriction, results);
            }
            if (!answers.Holds(low, high))
                return false;
            m_dForceError = alp4a();
            return true;
        };
        double share = settings.m_dDamping;
        bool moved = go(share);
        if (moved) {
            double along = 0.0; // J per share: minus the energy's slope at the share taken
            for (int k = first; k <= N + 1; ++k)
                along += correction(k) * m_vecTZOutOfBalance(k);
            if (!(std::fabs(along) <= kStationary * descent)) {
                const double minimum = settings.m_dDamping * TZLineMinimum(relative, correction, descent);
                if (std::fabs(minimum - share) > kStationary * share) {
                    share = minimum;
                    moved = go(share);
                }
            }
        } else {
            // The whole correction goes beyond where an answer can lie: its line minimum may not.
            share = settings.m_dDamping * TZLineMinimum(relative, correction, descent);
            moved = go(share);
        }
        if (!moved) {
            // A held head holds a pile that no path from the toe follows.
            if (heldHead)
                return plunges(pass, kBeyondAnswers);
            if (placed)
                return givesUp(pass,
                               std::string(kBeyondAnswers) + " after it was put where it carries its load along them");
            const CNodeCurveTables::WALK found = toThePath();
            if (found == CNodeCurveTables::WALK::NOT_CARRIED)
                return plunges(pass, kCarriedNowhere);
            if (found == CNodeCurveTables::WALK::UNDECIDED)
                return givesUp(pass, std::string(kBeyondAnswers) +
                                         ", and its elements are too soft against its soil's springs for the pile "
                                         "to be followed along its curves");
            lastChange = 0.0;
            ++pass;
            continue;
        }
        // A change tells the rate of the passes against the last one only where the last pass took
        // its correction whole. One that stopped at a line minimum short of its correction, or
        // beyond it, changed by what the curves on the way allowed: near failure the line minima
        // of one system may alternate between two shares, and the ratio of two such changes,
        // taken for a rate, ended increments with the head up to 1.5 % short of the answer. The
        // pass's own change may come from another system or a line minimum: where the curves
        // soften on the way it is the larger for it and the rest it foretells the longer, and
        // where they stiffen, so that the pile's answer lies nearer than the rate says, the
        // stiffer pile leaves out of balance more than the passes let an increment leave
        // uncarried (IsSolution) until it is there.
        const bool whole = share == settings.m_dDamping;
        const double remaining = RemainingChange(change, lastWhole ? lastChange : 0.0);
        m_dDispChange = std::isfinite(remaining) ? remaining : change;
        lastChange = change;
        lastWhole = whole;

        if (pass > 2 && remaining <= settings.m_dDisplacementTolerance &&
            IsSolution(TZResidue(), settings.m_dStressTolerance, settings.m_dDisplacementTolerance)) {
            if (CorrectStiffsMatIfCompTensYoungModAssumpnIsWrong(iIncrement, m_vecTZTrialSoilForce)) {
                if (!heldHead && !firstAsked && passedTheFirstAnswer()) {
                    lastChange = 0.0;
                    ++pass;
                    continue;
                }
                m_iIterations = pass;
                m_iTZStatus = 0;
                return 0;
            }
            // The run says why.
            if (m_bStiffnessRebuildFailed) {
                m_iIterations = pass;
                return 0;
            }
            // Another modulus changes the bars: what is left out of balance with them.
            factorised.resize(0);
            m_dForceError = alp4a();
        }
        if (!heldHead && pass == kFirstClosingPass && !IsWithinWhatIsCarried(LoadRangeTheSoilCarries()))
            return plunges(pass, "The load lies beyond what the load-transfer curves of the nodes give together");
        if (!heldHead && pass == kSlowPasses && !placed && toThePath() == CNodeCurveTables::WALK::NOT_CARRIED)
            return plunges(pass, kCarriedNowhere);
        if (++pass > settings.m_iMaxPasses)
            return givesUp(pass, Kelm::Format("The load-transfer passes did not converge within %d passes",
                                              settings.m_iMaxPasses));
    }
}

double CDravikAnalysis::TZLineMinimum(const CVector& vecRelative, const CVector& vecCorrection, double dDescent) const
{
    const int N = m_iNumElements;
    const int first = IsThermalWithFixedHead() ? 2 : 1;
    // Along the correction c the energy's slope is -c . (what is left out of balance), and its
    // curvature that of the bars, c . K_p c, and of the node curves, c_k^2 times each one's slope,
    // which changes where the node passes a point of its table: the slope is piecewise linear in
    // the share, and its first zero is the line minimum.
    const CVector bars = TZBarForces(vecCorrection);
    double slope = -dDescent;  // J per share
    double barCurvature = 0.0; // J per share squared
    for (int k = first; k <= N + 1; ++k)
        barCurvature += vecCorrection.GetAt(k) * bars.GetAt(k);
    // A correction that does not point down the energy is the rounding of one that is all but
    // nothing: it goes on whole, and the passes that follow judge it.
    if (!(slope < 0.0))
        return 1.0;
    std::vector<CNodeCurveTables::CKink> kinks;
    double at = 0.0; // the share reached
    for (int window = 0; window < kMostWindows; ++window) {
        const double to = window == 0 ? 1.0 : at * kGrowth;
        kinks.clear();
        double curvature = barCurvature;
        for (int k = first; k <= N + 1; ++k) {
            const double c = vecCorrection.GetAt(k);
            const double x = vecRelative.GetAt(k);
            curvature += c * c * m_NodeTables.Kinks(k, x, c, at, to, kinks);
        }
        std::sort(kinks.begin(), kinks.end(), [](const auto& a, const auto& b) { return a.m_dShare < b.m_dShare; });
        for (const CNodeCurveTables::CKink& kink : kinks) {
            if (curvature > 0.0 && at - slope / curvature <= kink.m_dShare)
                return at - slope / curvature;
            slope += curvature * (kink.m_dShare - at);
            at = kink.m_dShare;
            curvature += kink.m_dCurvature;
        }
        if (curvature > 0.0 && at - slope / curvature <= to)
            return at - slope / curvature;
        slope += curvature * (to - at);
        at = to;
    }
    return at;
}

Eigen::VectorXd CDravikAnalysis::IterationSprings(const CVector& vecRelative) const
{
    const int N = m_iNumElements;
    Eigen::VectorXd springs(N + 1);
    for (int k = 1; k <= N + 1; ++k) {
        const double relative = vecRelative.GetAt(k);
        const double slope = m_NodeTables.Slope(k, relative);
        // A node on a flat or falling part of its curve holds a millionth of its initial spring,
        // only so that the system stays regular when the whole pile slips: how far the pass goes
        // along the correction is the line minimum's to say, so the springs can be the curves' own
        // slopes wherever these rise. Held up to a thousandth, the springs of flat curves made each
        // correction a few times too short, the line minima then alternated between two shares and
        // the passes took tens of them to close what was left. Nor is it more than a millionth of
        // the bars beside it: bars far softer than the soil (a tension modulus of a few pascals)
        // stretch by metres to kilometres while the nodes they pull slip on flat curves, and held
        // up by a millionth of the soil's spring each such node took a pass a sliver of the way.
        double least = m_vecTZSpring.GetAt(k);
        for (const int element : {k - 1, k})
            if (element >= 1 && element <= N)
                least = std::min(least, m_vecYoungsModulus.GetAt(element) * m_vecArea.GetAt(element) /
                                            m_vecElementSize.GetAt(element));
        springs(k - 1) = std::max(slope, kLeastSpringShare * least);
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
    m_vecLimitingNodalForce(iNode) = m_NodeTables.Force(iNode, relative);
    return 0;
}

int CDravikAnalysis::alp4c_Final(int iNode, int iTZIndex, int iTipLoadIndex, int iIncrement)
{
    // The toe reads its t-z table joined with its tip-load table, as every node reads its own.
    return alp4c_Intermediate(iNode, iTZIndex, iTipLoadIndex, iIncrement);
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
    record.m_vecNodeCurves.AssignSharing(m_NodeTables.Entries(), points, earlier.m_vecNodeCurves);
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
