// Tests of the elastic continuum moved by its soil, held to the exact solve of its discrete model (every combination of points at their limits tried): a pile dragged down by its soil in one increment, a pile in downdrag under a head load, the path of several increments, a base lifted off its soil and pressed down again, the yielding points of each increment, a later stage's start, and the judgement of a state as the increment's answer.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/model/EngineInterfaces.h"
#include "engine/model/PileData.h"

#include "tests/common/CapacityModelBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace {

using PileTest::CCapacityModelBuilder;

constexpr double kDragPi = 3.141592653589793;
constexpr int kDragElements = 5;
constexpr double kDragLength = 10.5;                               // m
constexpr double kDragD = 0.5;                                     // m
constexpr double kDragElement = kDragLength / kDragElements;       // m
constexpr double kDragStiffTop = 6.0;                              // m: depth of the stiffer clay's top
constexpr double kDragShaftArea = kDragPi * kDragD * kDragElement; // m2 of shaft at a point
constexpr double kDragBaseArea = kDragPi * kDragD * kDragD / 4.0;  // m2

// The soil of a row: the undrained strengths of the clay from the ground and of the stiffer clay
// from 6 m (Pa, alpha 0.5, N_c 9), the soil's movement at the ground and at `middleDepth` (m, down
// positive; nothing at the toe, linear between), and the load at the head (N).
struct CDragSoil
{
    float softCu;
    float stiffCu;
    double ground;
    double middle;
    double middleDepth;
    double headLoad;
};

// The pile of 10.5 m and 0.5 m (34 GPa) in five elements, its head at the ground, soil of 8 MPa above
// the toe and 80 MPa below it, nu 0.45 and the rigid boundary at 31.5 m; loads and soil movement
// spread over the increments.
std::unique_ptr<CPileData> DraggedPile(const CDragSoil& soil, int increments = 1, float damping = 1.0f)
{
    auto model = CCapacityModelBuilder()
                     .SolidCircular(static_cast<float>(kDragD))
                     .SingleLength(static_cast<float>(kDragLength))
                     .Undrained("Clay", soil.softCu, soil.softCu)
                     .Undrained("Stiff clay", soil.stiffCu, soil.stiffCu)
                     .Profile("A")
                     .Layer(0.0f, "Clay")
                     .Layer(static_cast<float>(kDragStiffTop), "Stiff clay")
                     .LoadRow(0.0, soil.headLoad, soil.ground)
                     .LoadRow(soil.middleDepth, 0.0, soil.middle)
                     .LoadRow(kDragLength, 0.0, 0.0)
                     .Build();
    for (PileUndrainedMaterial& clay : model->m_UndrainedMaterials) {
        clay.SetSFCompMethod(PileUndrainedMaterial::USER_SPEC_ALPHA);
        clay.SetAlpha(0.5f);
        clay.SetEBCompMethod(PileUndrainedMaterial::USER_SPEC_NC);
        clay.SetNc(9.0f);
    }
    AnalysisOptions& options = model->m_AnalysisOptions;
    options.SetCalcSettlements(true);
    options.SetSettlementCalcMethod(AnalysisOptions::ELASTIC_PLASTIC);
    options.SetNum_Pile_Elements(kDragElements);
    options.SetRigidBoundaryLevel(31.5f);
    options.SetNum_Load_Inc(increments);
    options.SetOutputFreq(1);
    options.SetIncType(AnalysisOptions::LOAD_AND_DISP);
    options.SetPoissonRatio_Soil(0.45f);
    options.SetYoungsModulus_Above_ToeLevel(8e6f);
    options.SetYoungsModulus_Below_ToeLevel(80e6f);
    model->m_PileGeometry.SetYoungsModulus_Compression(34e9f);
    model->m_ConvergenceControl.SetDampingCoefficient(damping);
    return model;
}

void RunDraggedStage(CPileData& model, CDravikAnalysis& analysis)
{
    analysis.m_iStage = 0;
    analysis.m_iSoilProfile = 0;
    analysis.m_bSilent = 1;
    ASSERT_TRUE(analysis.DoAnalysis(model, nullptr));
}

// The discrete model of the pile: at the five mid-points and the toe, the soil forces
// F = K_s (u + p - soil movement), the pile's rows K_p u, and F = load + K_p u. The soil stiffness is
// the inverse of the analysis's flexibility, whose Mindlin coefficients DravikAnalysisHandCheckedTest
// holds to an independent integration; the rest is written here by hand.
struct CDragModel
{
    Eigen::MatrixXd Ks;    // N/m
    Eigen::MatrixXd Kp;    // N/m
    Eigen::VectorXd limit; // N: the shaft points' limits both ways, the base's in compression only
    Eigen::VectorXd soil;  // m: the soil's movement at the points
    Eigen::VectorXd load;  // N
};

CDragModel DragModelOf(const CDragSoil& soil, const CDravikAnalysis& analysis)
{
    CDragModel model;
    const int n = kDragElements + 1;
    model.Ks = analysis.m_matSoilFlexibility.GetEigen().inverse();
    // Each element's balance about its mid-point: s (u_k - u_k+1) between mid-points, 2 s (u_5 -
    // u_toe) over the half element down to the toe.
    const double s = static_cast<double>(34e9f) * kDragBaseArea / kDragElement;
    model.Kp = Eigen::MatrixXd::Zero(n, n);
    for (int k = 0; k < kDragElements; ++k) {
        const double below = k + 1 < kDragElements ? 1.0 : 2.0;
        model.Kp(k, k) -= below * s;
        model.Kp(k, k + 1) += below * s;
        model.Kp(k + 1, k) += below * s;
        model.Kp(k + 1, k + 1) -= below * s;
    }
    model.limit.resize(n);
    model.soil.resize(n);
    for (int k = 0; k < kDragElements; ++k) {
        const double depth = (k + 0.5) * kDragElement;
        const double cu = depth < kDragStiffTop ? soil.softCu : soil.stiffCu;
        model.limit(k) = 0.5 * cu * kDragShaftArea;
        model.soil(k) = depth < soil.middleDepth
                            ? soil.ground + (soil.middle - soil.ground) * depth / soil.middleDepth
                            : soil.middle * (kDragLength - depth) / (kDragLength - soil.middleDepth);
    }
    model.limit(kDragElements) = 9.0 * static_cast<double>(soil.stiffCu) * kDragBaseArea;
    model.soil(kDragElements) = 0.0;
    model.load = Eigen::VectorXd::Zero(n);
    model.load(0) = soil.headLoad;
    return model;
}

// A state of the discrete model: pile displacements, slips (soil at the pile less the pile) and soil
// forces, and each point's side: -1 at its upper limit, +1 at its lower, 0 elastic.
struct CDragState
{
    Eigen::VectorXd u, p, F;
    std::vector<int> side;
};

// Every solution of the increment that applies the share of the loads and soil movement, from the
// slips p0 of the increment before: each point elastic (slip p0, force within its limits), at its
// upper limit (its slip from p0 down or none) or at its lower (up or none). All 3^6 combinations are
// tried.
std::vector<CDragState> DragSolutions(const CDragModel& model, double share, const Eigen::VectorXd& p0)
{
    const int n = static_cast<int>(model.Ks.rows());
    const Eigen::VectorXd soil = share * model.soil;
    std::vector<CDragState> found;
    int combinations = 1;
    for (int k = 0; k < n; ++k)
        combinations *= 3;
    for (int c = 0; c < combinations; ++c) {
        std::vector<int> side(static_cast<std::size_t>(n));
        for (int k = 0, rest = c; k < n; ++k, rest /= 3)
            side[static_cast<std::size_t>(k)] = rest % 3 == 0 ? 0 : (rest % 3 == 1 ? -1 : 1);
        // Unknowns (u, p): K_s (u + p - soil) - K_p u = load, then per point p = p0 or F = limit.
        Eigen::MatrixXd M = Eigen::MatrixXd::Zero(2 * n, 2 * n);
        Eigen::VectorXd r = Eigen::VectorXd::Zero(2 * n);
        M.topLeftCorner(n, n) = model.Ks - model.Kp;
        M.topRightCorner(n, n) = model.Ks;
        r.head(n) = share * model.load + model.Ks * soil;
        for (int k = 0; k < n; ++k) {
            const int held = side[static_cast<std::size_t>(k)];
            if (held == 0) {
                M(n + k, n + k) = 1.0;
                r(n + k) = p0(k);
                continue;
            }
            M.row(n + k).head(n) = model.Ks.row(k);
            M.row(n + k).tail(n) = model.Ks.row(k);
            const double lower = k + 1 < n ? -model.limit(k) : 0.0;
            r(n + k) = (held < 0 ? model.limit(k) : lower) + model.Ks.row(k).dot(soil);
        }
        const Eigen::FullPivLU<Eigen::MatrixXd> lu(M);
        if (lu.rank() < 2 * n)
            continue;
        const Eigen::VectorXd x = lu.solve(r);
        CDragState state{x.head(n), x.tail(n), Eigen::VectorXd(), side};
        state.F = model.Ks * (state.u + state.p - soil);
        bool solves = true;
        for (int k = 0; k < n; ++k) {
            const double lower = k + 1 < n ? -model.limit(k) : 0.0;
            const double slack = 1e-9 * model.limit(k);
            const double slip = state.p(k) - p0(k);
            const int held = side[static_cast<std::size_t>(k)];
            if ((held == 0 && (state.F(k) > model.limit(k) + slack || state.F(k) < lower - slack)) ||
                (held < 0 && slip > 1e-15) || (held > 0 && slip < -1e-15))
                solves = false;
        }
        if (solves)
            found.push_back(state);
    }
    return found;
}

// The plastic displacements of an increment that starts without slips, one per point.
CDravikAnalysis::CVector NoDragSlips()
{
    CDravikAnalysis::CVector slips(kDragElements + 1);
    slips.Fill(0.0);
    return slips;
}

// The slips the increment after one that ended in `state` starts from, when this one started from
// `start`: each shaft point's own, and the base's contact with its soil (the least slip it has had,
// none at first). A base lifted off its soil keeps its contact; the slip it has above it is its gap,
// which closes before the base carries again.
Eigen::VectorXd NextDragStart(const Eigen::VectorXd& start, const CDragState& state)
{
    Eigen::VectorXd next = state.p;
    next(kDragElements) = std::min(start(kDragElements), state.p(kDragElements));
    return next;
}

// The soil force a stored level carries: its friction over the shaft of its point, the base pressure
// under the base.
double StoredForce(const CPile_Soil_Results& record, std::size_t k)
{
    return record.m_vecLevelResults[k].m_dShaftSkinFriction * (k < kDragElements ? kDragShaftArea : kDragBaseArea);
}

// Holds a stored increment to a state of the model: displacements within `displacement` (m), soil
// forces within `friction` (Pa) over their areas.
void ExpectState(const CPile_Soil_Results& record, const CDragState& state, double displacement, double friction)
{
    ASSERT_EQ(record.GetFailureOption(), CPile_Soil_Results::Converged);
    ASSERT_EQ(record.m_vecLevelResults.size(), static_cast<std::size_t>(kDragElements) + 1);
    for (std::size_t k = 0; k <= kDragElements; ++k) {
        SCOPED_TRACE(testing::Message() << "point " << k + 1);
        const double area = k < kDragElements ? kDragShaftArea : kDragBaseArea;
        EXPECT_NEAR(record.m_vecLevelResults[k].m_dPileDisplacement, state.u(static_cast<Eigen::Index>(k)),
                    displacement);
        EXPECT_NEAR(StoredForce(record, k), state.F(static_cast<Eigen::Index>(k)), friction * area);
    }
}

const CPile_Soil_Results& StoredDragged(const CPileData& model, int increment)
{
    return model.m_StageResults.at(0).m_SoilProfileResults.at(0).m_SettlementResults.GetPileSoilResultsRef(0, 0,
                                                                                                           increment);
}

// The pile dragged by 30 mm of soil movement at the ground, 15 mm at 5.263 m and none at the toe,
// without load: its soil forces at the top pull it down, those below hold it up. In the first pass
// the pile stands where the increment starts while the soil moves, and the points near the top slip;
// the pile then moves with the soil and those slips are more than their forces call for. Kept, they
// left points well inside their limits off their soil and the head short of the model's: 4.865 mm
// against 4.982 mm on the first row, where every point is inside its limits, 1.3 and 3.6 % on the
// next two. Each row is held to the model's one solution; at a damping of 0.5 the passes close on it
// within the run's tolerances.
TEST(DravikAnalysisMovingSoilTest, ADraggedPileInOneIncrementIsTheSolutionOfItsModel)
{
    struct Case
    {
        const char* note;
        CDragSoil soil;
        float damping;
        std::vector<int> sides; // of the model's solution
    };
    const Case cases[] = {
        {"clay of 165 kPa over 500 kPa: every point inside its limits",
         {165e3f, 500e3f, 0.030, 0.015, 5.263, 0.0},
         1.0f,
         {0, 0, 0, 0, 0, 0}},
        {"clay of 40 kPa over 500 kPa: the three upper points dragged at their limits",
         {40e3f, 500e3f, 0.030, 0.015, 5.263, 0.0},
         1.0f,
         {1, 1, 1, 0, 0, 0}},
        {"clay of 165 kPa over 150 kPa: the base pushed through its limit",
         {165e3f, 150e3f, 0.030, 0.015, 5.263, 0.0},
         1.0f,
         {0, 0, 0, 0, 0, -1}},
        {"the first row at a damping of 0.5", {165e3f, 500e3f, 0.030, 0.015, 5.263, 0.0}, 0.5f, {0, 0, 0, 0, 0, 0}},
        {"the third row at a damping of 0.5", {165e3f, 150e3f, 0.030, 0.015, 5.263, 0.0}, 0.5f, {0, 0, 0, 0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        auto model = DraggedPile(c.soil, 1, c.damping);
        CDravikAnalysis analysis;
        RunDraggedStage(*model, analysis);
        ASSERT_EQ(model->m_AnalysisOptions.GetNum_Load_Inc(), 1);

        const std::vector<CDragState> solutions =
            DragSolutions(DragModelOf(c.soil, analysis), 1.0, Eigen::VectorXd::Zero(kDragElements + 1));
        ASSERT_EQ(solutions.size(), 1u);
        EXPECT_EQ(solutions.front().side, c.sides);
        // Damped, the passes stop within the tolerances the run states (0.01 mm, 1 kPa).
        const bool damped = c.damping < 1.0f;
        ExpectState(StoredDragged(*model, 0), solutions.front(), damped ? 1e-5 : 1e-9, damped ? 1e3 : 1e-3);
    }
}

// The passes stopped in states such as this: the first row's pile balanced on a slip of 1.76 mm up at
// its top point, whose force then stays well inside its limits while it moves off its soil. Judged by
// the measures the run states, that is no solution; the model's answer is.
TEST(DravikAnalysisMovingSoilTest, AStateWithAPointOffItsSoilInsideItsLimitsIsNoSolution)
{
    const CDragSoil soil{165e3f, 500e3f, 0.030, 0.015, 5.263, 0.0};
    auto model = DraggedPile(soil);
    CDravikAnalysis analysis;
    RunDraggedStage(*model, analysis);
    const CDragModel drag = DragModelOf(soil, analysis);
    constexpr int n = kDragElements + 1;
    const CDravikAnalysis::CVector none = NoDragSlips();
    const double stress = model->m_ConvergenceControl.GetToleranceForSkinFriction();       // Pa
    const double displacement = model->m_ConvergenceControl.GetToleranceForDisplacement(); // m

    const auto judge = [&](const Eigen::VectorXd& u, const Eigen::VectorXd& p) {
        for (int k = 1; k <= n; ++k) {
            analysis.m_vecDisplacement(k) = u(k - 1);
            analysis.m_vecElasticCorrection(k) = p(k - 1);
        }
        CDravikAnalysis::CVector forces;
        return analysis.ContinuumResidue(none, stress, forces);
    };
    // The pile balanced on the slips p: K_s (u + p - soil) - K_p u = 0.
    const auto balanced = [&](const Eigen::VectorXd& p) {
        return Eigen::VectorXd((drag.Ks - drag.Kp).lu().solve(drag.Ks * (drag.soil - p)));
    };

    const Eigen::VectorXd elastic = Eigen::VectorXd::Zero(n);
    const CDravikAnalysis::CIncrementResidue answer = judge(balanced(elastic), elastic);
    EXPECT_EQ(answer.m_dOffSoil, 0.0);
    EXPECT_TRUE(CDravikAnalysis::IsSolution(answer, stress, displacement));

    Eigen::VectorXd slipped = elastic;
    slipped(0) = 1.76e-3;
    const Eigen::VectorXd u = balanced(slipped);
    const double force = drag.Ks.row(0).dot(u + slipped - drag.soil);
    EXPECT_LT(std::fabs(force), 0.9 * drag.limit(0));
    const CDravikAnalysis::CIncrementResidue off = judge(u, slipped);
    EXPECT_NEAR(off.m_dOffSoil, 1.76e-3, 1e-12);
    EXPECT_FALSE(CDravikAnalysis::IsSolution(off, stress, displacement));
}

// A state of the pile balanced on its soil forces, with no point off its soil, is no solution while a
// point's force lies beyond its limits, either way: the pile dragged down by its soil without slips
// over clay of 40 kPa pulls its upper points beyond their lower limits; over clay of 150 kPa under
// its toe, it pushes the base beyond its upper one. What lies beyond is the largest excess over its
// area, worked here from the model's forces.
TEST(DravikAnalysisMovingSoilTest, AStateWithAPointBeyondEitherOfItsLimitsIsNoSolution)
{
    struct Case
    {
        const char* note;
        CDragSoil soil;
        bool below; // beyond a lower limit, else an upper one
    };
    const Case cases[] = {
        {"upper points dragged below their lower limits", {40e3f, 500e3f, 0.030, 0.015, 5.263, 0.0}, true},
        {"the base pushed beyond its upper limit", {165e3f, 150e3f, 0.030, 0.015, 5.263, 0.0}, false},
    };
    constexpr int n = kDragElements + 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        auto model = DraggedPile(c.soil);
        CDravikAnalysis analysis;
        RunDraggedStage(*model, analysis);
        const CDragModel drag = DragModelOf(c.soil, analysis);
        const double stress = model->m_ConvergenceControl.GetToleranceForSkinFriction();       // Pa
        const double displacement = model->m_ConvergenceControl.GetToleranceForDisplacement(); // m

        // The pile balanced without slips: K_s (u - soil) - K_p u = 0.
        const Eigen::VectorXd u = (drag.Ks - drag.Kp).lu().solve(drag.Ks * drag.soil);
        const Eigen::VectorXd F = drag.Ks * (u - drag.soil);
        double above = 0.0; // Pa
        double beneath = 0.0;
        for (int k = 0; k < n; ++k) {
            const double area = k < kDragElements ? kDragShaftArea : kDragBaseArea;
            const double lower = k < kDragElements ? -drag.limit(k) : 0.0;
            above = std::max(above, (F(k) - drag.limit(k)) / area);
            beneath = std::max(beneath, (lower - F(k)) / area);
        }
        // One side only, and far beyond the tolerance.
        EXPECT_EQ(c.below ? above : beneath, 0.0);
        EXPECT_GT(c.below ? beneath : above, 10.0 * stress);

        for (int k = 1; k <= n; ++k) {
            analysis.m_vecDisplacement(k) = u(k - 1);
            analysis.m_vecElasticCorrection(k) = 0.0;
        }
        CDravikAnalysis::CVector forces;
        const CDravikAnalysis::CIncrementResidue residue = analysis.ContinuumResidue(NoDragSlips(), stress, forces);
        EXPECT_EQ(residue.m_dOffSoil, 0.0);
        EXPECT_NEAR(residue.m_dOffLimit, std::max(above, beneath), 1e-6 * std::max(above, beneath));
        EXPECT_FALSE(CDravikAnalysis::IsSolution(residue, stress, displacement));
    }
}

// Each measure of a residue is held to its own tolerance, and just past any one the state is no
// solution: 1 kPa beyond a limit, 0.01 mm off the soil, and a ten-thousandth of the load (plus a
// milligram's worth of newtons) uncarried. Residues built by hand at 0.9 and 1.1 times each bound,
// and at ten times the friction tolerance.
TEST(DravikAnalysisMovingSoilTest, AStateIsASolutionOnlyWithinEachToleranceOfItsResidue)
{
    constexpr double stress = 1e3;        // Pa
    constexpr double displacement = 1e-5; // m
    constexpr double load = 1e6;          // N: 100.001 N of it may be left uncarried
    struct Case
    {
        const char* note;
        double uncarried, offLimit, offSoil;
        bool solution;
    };
    const Case cases[] = {
        {"nothing left", 0.0, 0.0, 0.0, true},
        {"900 Pa beyond a limit", 0.0, 900.0, 0.0, true},
        {"1.1 kPa beyond a limit", 0.0, 1.1e3, 0.0, false},
        {"9 kPa beyond a limit", 0.0, 9e3, 0.0, false},
        {"9 um off the soil", 0.0, 0.0, 9e-6, true},
        {"11 um off the soil", 0.0, 0.0, 11e-6, false},
        {"90 N uncarried", 90.0, 0.0, 0.0, true},
        {"110 N uncarried", 110.0, 0.0, 0.0, false},
        {"110 N carried too much", -110.0, 0.0, 0.0, false},
        {"every measure just inside", -90.0, 900.0, 9e-6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        CDravikAnalysis::CIncrementResidue residue;
        residue.m_dUncarried = c.uncarried;
        residue.m_dLoad = load;
        residue.m_dOffLimit = c.offLimit;
        residue.m_dOffSoil = c.offSoil;
        EXPECT_EQ(CDravikAnalysis::IsSolution(residue, stress, displacement), c.solution);
    }
}

// Without load, what the soil forces leave uncarried is measured against the soil forces themselves
// (their sum of magnitudes, some 1.08 MN here): the model's answer moved down as a whole by a tenth of
// a micrometre or so leaves half or twice their ten-thousandth uncarried, within the measure or
// beyond it. Against the loads alone (nothing) no state of a dragged pile would carry its load.
TEST(DravikAnalysisMovingSoilTest, ThePileWithoutLoadIsMeasuredAgainstItsSoilForces)
{
    const CDragSoil soil{165e3f, 500e3f, 0.030, 0.015, 5.263, 0.0};
    auto model = DraggedPile(soil);
    CDravikAnalysis analysis;
    RunDraggedStage(*model, analysis);
    const CDragModel drag = DragModelOf(soil, analysis);
    constexpr int n = kDragElements + 1;
    const CDravikAnalysis::CVector none = NoDragSlips();
    const std::vector<CDragState> solutions = DragSolutions(drag, 1.0, Eigen::VectorXd::Zero(n));
    ASSERT_EQ(solutions.size(), 1u);
    const CDragState& answer = solutions.front();
    const double magnitudes = answer.F.cwiseAbs().sum(); // N
    ASSERT_GT(magnitudes, 1e6);
    // An equal settlement of every point moves every soil force by its row of K_s, the pile's rows not
    // at all (they sum to nothing).
    const double stiffness = drag.Ks.sum(); // N/m
    for (const double share : {0.5, 2.0}) {
        SCOPED_TRACE(share);
        const double shift = share * 1e-4 * magnitudes / stiffness; // m
        for (int k = 1; k <= n; ++k) {
            analysis.m_vecDisplacement(k) = answer.u(k - 1) + shift;
            analysis.m_vecElasticCorrection(k) = 0.0;
        }
        CDravikAnalysis::CVector forces;
        const CDravikAnalysis::CIncrementResidue residue =
            analysis.ContinuumResidue(none, model->m_ConvergenceControl.GetToleranceForSkinFriction(), forces);
        EXPECT_NEAR(residue.m_dUncarried, -share * 1e-4 * magnitudes, 1e-3 * share * 1e-4 * magnitudes);
        EXPECT_EQ(CDravikAnalysis::IsSolution(residue, model->m_ConvergenceControl.GetToleranceForSkinFriction(),
                                              model->m_ConvergenceControl.GetToleranceForDisplacement()),
                  share < 1.0);
    }
}

// The neutral plane: the depth (m) at which the friction of the mid-points turns from pulling the pile
// down above to holding it up below, linear between the two mid-points around it.
double NeutralPlane(const std::vector<double>& friction)
{
    for (std::size_t k = 0; k + 1 < friction.size(); ++k) {
        if (friction[k] < 0.0 && friction[k + 1] >= 0.0)
            return (k + 0.5 + friction[k] / (friction[k] - friction[k + 1])) * kDragElement;
    }
    return -1.0;
}

// A pile under a head load in soil that settles 30 mm at the ground and nothing from 5.263 m down
// (downdrag): the upper points pull the pile down, at their limits or short of them, the lower ones
// and the base carry the load and that drag. Kept slips once left the heads of these rows 5, 12 and
// 15 % short of the model's, and with them the friction near the neutral plane and the force left for
// the toe.
TEST(DravikAnalysisMovingSoilTest, APileInDowndragHasTheFrictionNeutralPlaneAndToeForceOfItsModel)
{
    struct Case
    {
        const char* note;
        double load;            // N
        std::vector<int> sides; // of the model's solution
    };
    const Case cases[] = {
        {"300 kN: the two upper points dragged at their limits", 300e3, {1, 1, 0, 0, 0, 0}},
        {"600 kN: the top point dragged, the third and the base at their limits", 600e3, {1, 0, -1, 0, 0, -1}},
        {"900 kN: the same, the second point close to the neutral plane", 900e3, {1, 0, -1, 0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        const CDragSoil soil{80e3f, 300e3f, 0.030, 0.0, 5.263, c.load};
        auto model = DraggedPile(soil);
        CDravikAnalysis analysis;
        RunDraggedStage(*model, analysis);
        ASSERT_EQ(model->m_AnalysisOptions.GetNum_Load_Inc(), 1);
        const std::vector<CDragState> solutions =
            DragSolutions(DragModelOf(soil, analysis), 1.0, Eigen::VectorXd::Zero(kDragElements + 1));
        ASSERT_EQ(solutions.size(), 1u);
        const CDragState& answer = solutions.front();
        EXPECT_EQ(answer.side, c.sides);

        const CPile_Soil_Results& record = StoredDragged(*model, 0);
        ExpectState(record, answer, 1e-9, 1e-3);
        std::vector<double> stored, exact;
        for (std::size_t k = 0; k < kDragElements; ++k) {
            stored.push_back(record.m_vecLevelResults[k].m_dShaftSkinFriction);
            exact.push_back(answer.F(static_cast<Eigen::Index>(k)) / kDragShaftArea);
            EXPECT_EQ(stored.back() < 0.0, exact.back() < 0.0) << "point " << k + 1;
        }
        ASSERT_GT(NeutralPlane(exact), 0.0);
        EXPECT_NEAR(NeutralPlane(stored), NeutralPlane(exact), 1e-6);
        const double toe = answer.F(kDragElements);
        EXPECT_NEAR(StoredForce(record, kDragElements), toe, 1e-6 * toe);
    }
}

// In several increments the pile follows the path solved increment by increment: each increment
// from the slips the one before left, a point slipping only once its force reaches its limit. A
// point that slipped in an earlier increment and has since unloaded keeps its slip inside its
// limits: that is its answer, and the friction is compatible with it (it was once judged against the
// whole slip and not the increment's, and the run was repeated with 40 and 400 increments and ended
// with a warning to check results that were right).
TEST(DravikAnalysisMovingSoilTest, SeveralIncrementsFollowThePathSolvedIncrementByIncrement)
{
    struct Case
    {
        const char* note;
        CDragSoil soil;
        bool unloads; // a point slipped on the way ends inside its limits
    };
    const Case cases[] = {
        {"dragged over clay of 40 kPa", {40e3f, 500e3f, 0.030, 0.015, 5.263, 0.0}, false},
        {"600 kN in downdrag", {80e3f, 300e3f, 0.030, 0.0, 5.263, 600e3}, false},
        {"810 kN in downdrag, a dragged point unloads", {29.3e3f, 241.7e3f, 0.0266, 0.00144, 8.267, 809.9e3}, true},
    };
    constexpr int increments = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        auto model = DraggedPile(c.soil, increments);
        CDravikAnalysis analysis;
        RunDraggedStage(*model, analysis);
        ASSERT_EQ(model->m_AnalysisOptions.GetNum_Load_Inc(), increments);
        const CDragModel drag = DragModelOf(c.soil, analysis);
        Eigen::VectorXd slips = Eigen::VectorXd::Zero(kDragElements + 1);
        bool slipped = false;
        for (int k = 1; k <= increments; ++k) {
            SCOPED_TRACE(testing::Message() << "increment " << k);
            const std::vector<CDragState> solutions = DragSolutions(drag, static_cast<double>(k) / increments, slips);
            ASSERT_EQ(solutions.size(), 1u);
            ExpectState(StoredDragged(*model, k - 1), solutions.front(), 1e-9, 1e-3);
            // A point slips in the path, so that it is a path of slips.
            slipped = slipped || (solutions.front().p - slips).cwiseAbs().maxCoeff() > 1e-6;
            slips = NextDragStart(slips, solutions.front());
        }
        EXPECT_TRUE(slipped);
        EXPECT_TRUE(model->m_Stages[0].m_Messages.empty());
        if (c.unloads) {
            const CDragState last = DragSolutions(drag, 1.0, slips).front();
            bool unloaded = false;
            for (std::size_t k = 0; k < kDragElements; ++k)
                unloaded = unloaded || (last.side[k] == 0 && std::fabs(last.p(static_cast<Eigen::Index>(k))) > 1e-4);
            EXPECT_TRUE(unloaded) << "no point ends inside its limits with a slip of more than 0.1 mm";
        }
    }
}

// Soil heaving 12.4 mm at the ground and 9.2 mm at 6.9 m (nothing at the toe) drags the pile up with
// it and lifts it off its base, which then carries nothing; the growing head load (360 kN) presses the
// pile down again, and from the increment in which its gap closes the base carries once more. The same
// with the whole heave at once (14.3 mm at the ground, 10.2 mm at 5.8 m) and the load (620 kN) spread
// over the increments. Soil that
// settles more at the toe than at the ground leaves the base the same way: only the soil's movement
// relative to the toe's counts, the rest moves the pile with it. The increment where the gap closed
// once ran out of its passes: the base closing was counted as a slip, and a base that then carried
// inside its limit looked off its soil, so that the state that solves the model could never pass.
// Every increment of each row is held to the path solved increment by increment, the base's slip
// measured from where it touches its soil (a slip above that is its gap).
TEST(DravikAnalysisMovingSoilTest, ABaseLiftedOffItsSoilCarriesAgainOnceTheLoadClosesItsGap)
{
    struct Case
    {
        const char* note;
        CDragSoil soil;
        AnalysisOptions::INC_TYPE type;
        int increments;
        int closing; // the increment in which the base's gap closes
    };
    const CDragSoil heave{33e3f, 129e3f, -0.0124, -0.0092, 6.9, 360e3};
    const CDragSoil heaveAtOnce{92e3f, 211e3f, -0.0143, -0.0102, 5.8, 620e3};
    const Case cases[] = {
        {"load and heave spread over 4 increments", heave, AnalysisOptions::LOAD_AND_DISP, 4, 3},
        {"load and heave spread over 10 increments", heave, AnalysisOptions::LOAD_AND_DISP, 10, 6},
        {"the whole heave at once, the load over 4 increments", heaveAtOnce, AnalysisOptions::LOAD_ONLY, 4, 3},
        {"the whole heave at once, the load over 10 increments", heaveAtOnce, AnalysisOptions::LOAD_ONLY, 10, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        auto model = DraggedPile(c.soil, c.increments);
        model->m_AnalysisOptions.SetIncType(c.type);
        CDravikAnalysis analysis;
        RunDraggedStage(*model, analysis);
        ASSERT_EQ(model->m_AnalysisOptions.GetNum_Load_Inc(), c.increments);
        EXPECT_TRUE(model->m_Stages[0].m_Messages.empty());
        const CDragModel drag = DragModelOf(c.soil, analysis);
        Eigen::VectorXd start = Eigen::VectorXd::Zero(kDragElements + 1);
        for (int k = 1; k <= c.increments; ++k) {
            SCOPED_TRACE(testing::Message() << "increment " << k);
            const double share = static_cast<double>(k) / c.increments;
            CDragModel applied = drag;
            applied.load *= share;
            if (c.type != AnalysisOptions::LOAD_ONLY)
                applied.soil *= share;
            const std::vector<CDragState> solutions = DragSolutions(applied, 1.0, start);
            ASSERT_EQ(solutions.size(), 1u);
            const CDragState& answer = solutions.front();
            // The base apart from its soil before the closing increment, carrying from it on.
            const double gap = answer.p(kDragElements) - std::min(start(kDragElements), answer.p(kDragElements));
            EXPECT_EQ(gap > 1e-6, k < c.closing) << "gap " << gap;
            EXPECT_EQ(answer.F(kDragElements) > 1.0, k >= c.closing) << "base force " << answer.F(kDragElements);
            ExpectState(StoredDragged(*model, k - 1), answer, 1e-9, 1e-3);
            start = NextDragStart(start, answer);
        }
    }
}

// A base pushed through its limit touches its soil where the push left it: lifted from there, the
// slip it has above that contact is its gap, which it closes before it carries. Worked by hand on a
// base of 50 kN/mm coupled to no other point, pushed 2 mm through (contact at a slip of -2 mm) and
// lifted 1 mm (a slip of -1 mm), whose soil force at that slip reads 70 kN: closing the gap of 1 mm
// takes 50 kN of it, and the base carries 20 kN. Measured from no slip, the base at -1 mm would
// touch its soil and carry all 70 kN.
TEST(DravikAnalysisMovingSoilTest, ABasePushedThroughItsLimitAndLiftedCarriesFromWhereItTouchesItsSoil)
{
    const CDragSoil soil{80e3f, 150e3f, 0.0, 0.0, 5.263, 500e3};
    auto model = DraggedPile(soil);
    CDravikAnalysis analysis;
    RunDraggedStage(*model, analysis); // binds the model and sets the pile up
    constexpr int n = kDragElements + 1;
    constexpr double stiffness = 50e6; // N/m
    CDravikAnalysis::CMatrix Ks;
    Ks.Resize(n, n);
    CDravikAnalysis::CVector none(n), limits(n), displacement(n), plastic(n), forces;
    none.Fill(0.0);
    limits.Fill(1e6);
    displacement.Fill(0.0);
    plastic.Fill(0.0);
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c)
            Ks(r, c) = r == c ? stiffness : 0.0;
    analysis.m_dBaseContact = -2e-3;
    plastic(n) = -1e-3;
    displacement(n) = 70e3 / stiffness - plastic(n);
    ASSERT_TRUE(analysis.CalculateFinalNodalSoilForces(2, 0.0, Ks, none, displacement, plastic, limits, none, forces));
    EXPECT_NEAR(forces(n), 20e3, 1e-6);
    for (int k = 1; k < n; ++k)
        EXPECT_EQ(forces(k), 0.0) << "point " << k;
}

// Where the base touches its soil is the base's own in each run of the stage: a pile of two sections
// alike, loaded to 800 kN in four increments, whose base the first section's run pushes through its
// limit from the third increment on, starts the second section's run touching its soil at no slip,
// and both follow the one path solved increment by increment. Carried over from the first section,
// the second's base would start apart from its soil by the slip it had at the start of the last
// increment and carry nothing until that gap closed.
TEST(DravikAnalysisMovingSoilTest, WhereTheBaseTouchesItsSoilStartsAfreshWithEachRun)
{
    const CDragSoil soil{80e3f, 150e3f, 0.0, 0.0, 5.263, 800e3};
    constexpr int increments = 4;
    auto model = DraggedPile(soil, increments);
    std::vector<CPileCrossSectionDim>& sections = model->m_PileGeometry.GetPileDimArray();
    sections.push_back(sections.front());
    CDravikAnalysis analysis;
    RunDraggedStage(*model, analysis);
    ASSERT_EQ(model->m_AnalysisOptions.GetNum_Load_Inc(), increments);
    const CDragModel drag = DragModelOf(soil, analysis);
    const CPile_Soil_Results_Len_Sec_Inc& set =
        model->m_StageResults.at(0).m_SoilProfileResults.at(0).m_SettlementResults;
    ASSERT_EQ(set.m_iNumSections, 2);
    for (int section = 0; section < 2; ++section) {
        Eigen::VectorXd start = Eigen::VectorXd::Zero(kDragElements + 1);
        for (int k = 1; k <= increments; ++k) {
            SCOPED_TRACE(testing::Message() << "section " << section + 1 << ", increment " << k);
            const std::vector<CDragState> solutions = DragSolutions(drag, static_cast<double>(k) / increments, start);
            ASSERT_EQ(solutions.size(), 1u);
            EXPECT_EQ(solutions.front().side[kDragElements], k >= 3 ? -1 : 0);
            ExpectState(set.GetPileSoilResultsRef(0, section, k - 1), solutions.front(), 1e-9, 1e-3);
            start = NextDragStart(start, solutions.front());
        }
    }
}

// Records the yielding flags of each increment as the next one starts (the run asks whether to stop
// at the start of every increment), so that each increment's flags are seen.
class CDragFlagsSeen : public IRunStop
{
public:
    explicit CDragFlagsSeen(const CDravikAnalysis& analysis) : m_Analysis(analysis) {}

    bool IsStopRequested() override
    {
        if (!m_Analysis.m_vbSlipping.empty())
            m_Seen.push_back(m_Analysis.m_vbSlipping);
        return false;
    }

    std::vector<std::vector<bool>> m_Seen;

private:
    const CDravikAnalysis& m_Analysis;
};

// The yielding points of a converged increment are those that slip in it and those at a limit. In the
// downdrag path below, a point dragged in an earlier increment unloads and ends inside its limits with
// its slip of then: it moves with its soil now and yields no more, whatever it slipped before (judged
// by its whole slip, it would be flagged, and the friction check that reads the flags would take an
// elastic point for a yielding one).
TEST(DravikAnalysisMovingSoilTest, TheYieldingPointsOfAnIncrementAreThoseThatSlipInItOrSitAtALimit)
{
    const CDragSoil soil{29.3e3f, 241.7e3f, 0.0266, 0.00144, 8.267, 809.9e3};
    constexpr int increments = 4;
    auto model = DraggedPile(soil, increments);
    CDravikAnalysis analysis;
    CDragFlagsSeen flags(analysis);
    analysis.m_pRunStop = &flags;
    RunDraggedStage(*model, analysis);
    ASSERT_EQ(model->m_AnalysisOptions.GetNum_Load_Inc(), increments);
    flags.m_Seen.push_back(analysis.m_vbSlipping); // the last increment's
    ASSERT_EQ(flags.m_Seen.size(), static_cast<std::size_t>(increments));

    const CDragModel drag = DragModelOf(soil, analysis);
    Eigen::VectorXd start = Eigen::VectorXd::Zero(kDragElements + 1);
    bool unloaded = false;
    for (int k = 1; k <= increments; ++k) {
        SCOPED_TRACE(testing::Message() << "increment " << k);
        const std::vector<CDragState> solutions = DragSolutions(drag, static_cast<double>(k) / increments, start);
        ASSERT_EQ(solutions.size(), 1u);
        const CDragState& answer = solutions.front();
        // A point at a limit yields; one inside its limits keeps the slip it started the increment
        // with, so that it slips in the increment only at a limit.
        std::vector<bool> yielding;
        for (int j = 0; j <= kDragElements; ++j) {
            const bool atLimit = answer.side[static_cast<std::size_t>(j)] != 0;
            // No point inside its limits lies near one: its flag is plain.
            if (!atLimit) {
                const double lower = j < kDragElements ? -drag.limit(j) : 0.0;
                EXPECT_GT(std::min(drag.limit(j) - answer.F(j), answer.F(j) - lower), 0.01 * drag.limit(j))
                    << "point " << j + 1;
            }
            yielding.push_back(atLimit);
            unloaded = unloaded || (!atLimit && std::fabs(answer.p(j)) > 1e-4);
        }
        EXPECT_EQ(flags.m_Seen[static_cast<std::size_t>(k) - 1], yielding);
        start = NextDragStart(start, answer);
    }
    EXPECT_TRUE(unloaded) << "no point ends an increment inside its limits with a slip of more than 0.1 mm";
}

// A later stage starts from where the last one left the pile, with the slips it had there, and
// measures its first increment's slips from them. Here the first stage pushes the base through its
// limit (1.85 mm of slip under 500 kN); unloaded to 200 kN in the second, the base carries inside its
// limit from there, and the pile stands 2.739 mm down at its top point, not the 1.538 mm of a pile
// never pushed so far. Loaded again to 500 kN in the third, the base starts inside its limits with
// that slip, which the pile held where the second stage left it cannot find again: at 250 kN the
// head stands 3.1237 mm down and the base carries 102.5 kN, where a pile that lost the slip starts
// afresh (1.9231 mm, 162.6 kN). Every stage runs in two increments, each held to the path solved
// increment by increment.
TEST(DravikAnalysisMovingSoilTest, ALaterStageStartsFromTheSlipsItsLastStageLeft)
{
    const CDragSoil first{80e3f, 150e3f, 0.0, 0.0, 5.263, 500e3};
    const double loads[] = {500e3, 200e3, 500e3}; // N: each stage's head load
    constexpr int stages = 3;
    constexpr int increments = 2;
    auto model = DraggedPile(first, increments);
    for (int stage = 1; stage < stages; ++stage) {
        model->m_Stages.push_back(model->m_Stages.front());
        model->m_Stages.back().m_AppliedLoads.front().SetAppliedLoad(loads[stage]);
    }
    CCapacityModelBuilder::SizeResultsForRun(*model);

    Eigen::VectorXd start = Eigen::VectorXd::Zero(kDragElements + 1);
    for (int stage = 0; stage < stages; ++stage) {
        CDravikAnalysis run;
        run.m_iStage = stage;
        run.m_iSoilProfile = 0;
        run.m_bSilent = 1;
        ASSERT_TRUE(run.DoAnalysis(*model, nullptr));
        ASSERT_EQ(model->m_AnalysisOptions.GetNum_Load_Inc(), increments);
        EXPECT_TRUE(model->m_Stages[static_cast<std::size_t>(stage)].m_Messages.empty());
        CDragSoil soil = first;
        soil.headLoad = loads[stage];
        const CDragModel drag = DragModelOf(soil, run);
        for (int k = 1; k <= increments; ++k) {
            SCOPED_TRACE(testing::Message() << "stage " << stage + 1 << ", increment " << k);
            const std::vector<CDragState> solutions = DragSolutions(drag, static_cast<double>(k) / increments, start);
            // The third stage's last increment brings the base back to its limit exactly: elastic
            // and at its limit without a further slip are then one state.
            ASSERT_FALSE(solutions.empty());
            for (const CDragState& other : solutions)
                EXPECT_LT((other.u - solutions.front().u).cwiseAbs().maxCoeff(), 1e-12);
            const CDragState& answer = solutions.front();
            if (stage == 0 && k == increments) {
                EXPECT_EQ(answer.side, (std::vector<int>{0, 0, 0, 0, 0, -1}));
                EXPECT_NEAR(answer.p(kDragElements), -1.846e-3, 1e-6);
            }
            if (stage == 1 || (stage == 2 && k < increments)) {
                EXPECT_EQ(answer.side, (std::vector<int>(kDragElements + 1, 0)));
            }
            if (stage == 1 && k == increments) {
                EXPECT_NEAR(answer.u(0), 2.739123e-3, 2e-9);
            }
            if (stage == 2 && k == 1) {
                EXPECT_NEAR(answer.u(0), 3.1237e-3, 1e-7);
                EXPECT_NEAR(answer.F(kDragElements), 102.5e3, 0.1e3);
            }
            ExpectState(model->m_StageResults.at(static_cast<std::size_t>(stage))
                            .m_SoilProfileResults.at(0)
                            .m_SettlementResults.GetPileSoilResultsRef(0, 0, k - 1),
                        answer, 1e-9, 1e-3);
            start = NextDragStart(start, answer);
        }
    }
}

// The record of an increment that is not iterated (every one of a stage whose last stage failed)
// holds that failure and its load alone, never what the run before it left: a pile of 0.5 m and one
// of 0.2 m, whose soil carries 405 kN by hand (half of 80 and 150 kPa over 6 and 4.5 m of its shaft,
// 9 x 150 kPa under its base), take 500 kN and then 200 kN. The thin pile fails the first stage, so
// in the second its increments, run after the thick pile's, name no passes, displacement, node or
// error, only their loads of 100 and 200 kN.
TEST(DravikAnalysisMovingSoilTest, AnIncrementNotIteratedKeepsNothingOfTheRunBeforeIt)
{
    const CDragSoil soil{80e3f, 150e3f, 0.0, 0.0, 5.263, 500e3};
    constexpr int increments = 2;
    auto model = DraggedPile(soil, increments);
    std::vector<CPileCrossSectionDim>& sections = model->m_PileGeometry.GetPileDimArray();
    sections.push_back(sections.front());
    sections.back().SetShaftDia(0.2f);
    sections.back().SetSideWidth(0.2f);
    sections.back().m_VaryingCrossSections.assign(1, {0.0, 0.2f});
    model->m_Stages.push_back(model->m_Stages.front());
    model->m_Stages[1].m_AppliedLoads.front().SetAppliedLoad(200e3);
    CCapacityModelBuilder::SizeResultsForRun(*model);
    for (int stage = 0; stage < 2; ++stage) {
        CDravikAnalysis run;
        run.m_iStage = stage;
        run.m_iSoilProfile = 0;
        run.m_bSilent = 1;
        ASSERT_TRUE(run.DoAnalysis(*model, nullptr));
    }
    const auto stored = [&](int stage, int section, int k) -> const CPile_Soil_Results& {
        return model->m_StageResults.at(static_cast<std::size_t>(stage))
            .m_SoilProfileResults.at(0)
            .m_SettlementResults.GetPileSoilResultsRef(0, section, k);
    };
    EXPECT_EQ(stored(0, 1, 1).GetFailureOption(), CPile_Soil_Results::DisplacementExceeded);
    for (int k = 0; k < increments; ++k) {
        SCOPED_TRACE(testing::Message() << "increment " << k + 1);
        const CPile_Soil_Results& thick = stored(1, 0, k);
        ASSERT_EQ(thick.GetFailureOption(), CPile_Soil_Results::Converged);
        EXPECT_GT(thick.GetIterationNumber(), 0);
        const CPile_Soil_Results& thin = stored(1, 1, k);
        EXPECT_EQ(thin.GetFailureOption(), CPile_Soil_Results::DisplacementExceeded);
        EXPECT_EQ(thin.GetIncrementNumber(), k + 1);
        EXPECT_NEAR(thin.GetAppliedLoad_Total(), 100e3 * (k + 1), 1e-6);
        EXPECT_EQ(thin.GetIterationNumber(), 0);
        EXPECT_EQ(thin.GetMax_Disp(), 0.0);
        EXPECT_EQ(thin.GetMax_Disp_Node(), 0);
        EXPECT_EQ(thin.GetDispError(), 0.0);
        EXPECT_EQ(thin.GetStressError(), 0.0);
        EXPECT_TRUE(thin.m_vecLevelResults.empty());
    }
}

// A load the soil cannot carry is said once, of the run whose results are kept: the failed last
// increment is judged by its failure, not by the friction of a state that is no answer, so the run
// is not repeated with more increments (which cannot make the soil carry more), and the options keep
// their increments.
TEST(DravikAnalysisMovingSoilTest, ALoadPastWhatTheSoilCarriesIsSaidOfTheRunKept)
{
    const CDragSoil soil{22.2e3f, 108.4e3f, 0.0193, 0.001, 8.143, 1148e3};
    auto model = DraggedPile(soil, 4);
    CDravikAnalysis analysis;
    RunDraggedStage(*model, analysis);
    const int increments = model->m_AnalysisOptions.GetNum_Load_Inc();
    ASSERT_EQ(increments, 4);
    const std::vector<std::string>& messages = model->m_Stages[0].m_Messages;
    ASSERT_EQ(messages.size(), 1u);
    const std::size_t at = messages[0].find(" at increment ");
    ASSERT_NE(at, std::string::npos) << messages[0];
    const int failing = std::stoi(messages[0].substr(at + 14));
    // The first increment beyond the limits of the kept run: the stored ones before it converged,
    // those from it on did not.
    const CPile_Soil_Results_Len_Sec_Inc& set =
        model->m_StageResults.at(0).m_SoilProfileResults.at(0).m_SettlementResults;
    for (int k = 0; k < set.m_iNumIncrements; ++k) {
        const CPile_Soil_Results& record = set.GetPileSoilResultsRef(0, 0, k);
        SCOPED_TRACE(testing::Message() << "increment " << record.GetIncrementNumber());
        EXPECT_EQ(record.GetFailureOption() == CPile_Soil_Results::Converged, record.GetIncrementNumber() < failing);
    }
}

} // namespace
