// Tests of the elastic continuum's slip step against values worked apart from the analysis: a pile whose
// every shaft point is at its limit leaves the base the rest of the load, reached in a few passes
// whichever modulus its elements take; a load exactly at what the soil carries converges with every point
// at its limit; and a factorisation kept from an earlier increment serves only the points it was made for.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/model/EngineInterfaces.h"
#include "engine/model/PileData.h"

#include "tests/engine/settlement/ContinuumTestModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using PileTest::ContinuumPile;
using PileTest::ExpectContinuumSolution;
using PileTest::LastStoredResult;

// The pile of ContinuumPile: three elements of 10/3 m in soil of 20 MPa.
constexpr double kSlipPi = 3.141592653589793;
// The model's diameter and the soil's Poisson's ratio, in single precision as the model holds them.
constexpr double kSlipD = 0.6f;
constexpr double kSlipNu = 0.3f;
constexpr double kSlipSoilModulus = 2e7;                  // Pa
constexpr double kSlipElement = 10.0 / 3.0;               // m
const double kSlipArea = kSlipPi * kSlipD * kSlipD / 4.0; // m2
// N: the limit of each element, 25 kPa over its shaft, and of the base, 450 kPa under it.
const double kSlipShaftLimit = 25e3 * kSlipPi * kSlipD * kSlipElement;
const double kSlipBaseLimit = 450e3 * kSlipArea;

void RunSlipStepStage(CPileData& model, CDravikAnalysis& analysis)
{
    analysis.m_iStage = 0;
    analysis.m_iSoilProfile = 0;
    analysis.m_bSilent = 1;
    ASSERT_TRUE(analysis.DoAnalysis(model, nullptr));
    // No retry with more increments: the stored increment is the one increment asked for.
    ASSERT_EQ(model.m_AnalysisOptions.GetNum_Load_Inc(), 1);
}

// Every element at its limit and the base short of its own: the soil forces are known, and the rest
// of the pile follows by hand. The base, uncoupled from the shaft at the pile, is the rigid footing on
// the surface, so the toe settles (1 - nu^2) / (D E_s) times the base force F_b = Q - 3 P. The pile's
// rows (each element's balance about its mid-point, s = E_p A / dl, the toe half an element below
// mid-point 3), with the soil forces F and the loads Q at the points:
//   toe:         2 s (u3 - u4) = F_b - Q_toe        so u3 = u4 + (F_b - Q_toe) / 2s
//   mid-point 3: s (u2 - 3 u3 + 2 u4) = P           so u2 = 3 u3 - 2 u4 + P / s
//   mid-point 2: s (u1 - 2 u2 + u3) = P             so u1 = 2 u2 - u3 + P / s
// A head load leaves the elements in compression; a load at the toe drags the shaft down behind it,
// every element in tension, and the pile's elements take the tension modulus (a tenth or a
// third of the compression modulus here) before the increment ends; with a tenth, the set of
// points at their limits goes from the base alone to the lowest element alone on the way.
//
// Every point but the base is at its limit: the slip step moves the three together against the slip
// stiffness of the pile as it then is, so they reach their limits in the pass and the increment ends
// a few passes later where the hand calculation puts it, well within the displacement tolerance.
TEST(DravikAnalysisSlipStepTest, EveryShaftPointAtItsLimitLeavesTheBaseTheRestInAFewPasses)
{
    struct Case
    {
        const char* note;
        double load;       // N
        double level;      // m
        float compression; // Pa
        float tension;     // Pa; 0: one modulus
        double modulus;    // Pa: the modulus the elements end on
    };
    const Case cases[] = {
        {"540 kN at the head", 540e3, 0.0, 30e9f, 0.0f, 30e9f},
        {"580 kN at the head", 580e3, 0.0, 30e9f, 0.0f, 30e9f},
        {"580 kN at the head of a rigid pile", 580e3, 0.0, 1e15f, 0.0f, 1e15f},
        {"590 kN at the toe, the elements in tension", 590e3, 10.0, 30e9f, 3e9f, 3e9f},
        {"590 kN at the toe, tension a third", 590e3, 10.0, 30e9f, 10e9f, 10e9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        auto model = ContinuumPile(c.load, c.compression, static_cast<float>(kSlipSoilModulus), 3, c.level);
        if (c.tension > 0.0f) {
            model->m_PileGeometry.SetYoungsModulusCompTens(1);
            model->m_PileGeometry.SetYoungsModulus_Tension(c.tension);
        }
        CDravikAnalysis analysis;
        RunSlipStepStage(*model, analysis);

        const double P = kSlipShaftLimit;
        const double Fb = c.load - 3.0 * P;
        ASSERT_GT(Fb, 0.0);
        ASSERT_LT(Fb, kSlipBaseLimit);
        const double s = c.modulus * kSlipArea / kSlipElement;
        const double toeLoad = c.level > 0.0 ? c.load : 0.0;
        const double u4 = (1.0 - kSlipNu * kSlipNu) / (kSlipD * kSlipSoilModulus) * Fb;
        const double u3 = u4 + (Fb - toeLoad) / (2.0 * s);
        const double u2 = 3.0 * u3 - 2.0 * u4 + P / s;
        const double u1 = 2.0 * u2 - u3 + P / s;
        const double expected[] = {u1, u2, u3, u4};

        const CPile_Soil_Results& result = LastStoredResult(*model);
        ASSERT_EQ(result.GetFailureOption(), CPile_Soil_Results::Converged);
        EXPECT_LE(result.GetIterationNumber(), 6);
        ASSERT_EQ(result.m_vecLevelResults.size(), 4u);
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_NEAR(result.m_vecLevelResults[k].m_dPileDisplacement, expected[k], 1e-9) << "level " << k;
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(result.m_vecLevelResults[k].m_dShaftSkinFriction, 25e3, 1e-3) << "element " << k + 1;
        EXPECT_NEAR(result.m_vecLevelResults[3].m_dShaftSkinFriction, Fb / kSlipArea, 1e-6 * Fb / kSlipArea);
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(analysis.m_vecYoungsModulus.GetAt(i), c.modulus) << "element " << i;
    }
}

// A head load exactly at what the soil carries, the sum of the points' limits (downward: 3 x 157.08 kN of
// shaft and 127.23 kN of base; upward: the shaft's alone, the base carrying no tension), is no load
// beyond it: the increment converges, with nothing said, on a state with every point at its limit. The
// pile may then stand anywhere at or beyond where its last point reached its limit (every point slips
// on together), but its forces and its shape are those of the hand calculation of the test above:
//   downward, F_b = the base limit:  u3 = u4 + F_b / 2s, u2 = 3 u3 - 2 u4 + P / s, u1 = 2 u2 - u3 + P / s
//   upward, the base apart (no force): u3 = u4, u2 = 3 u3 - 2 u4 - P / s, u1 = 2 u2 - u3 - P / s
// and every point has slipped the way its limit lets it, or not at all: down past its soil (the toe
// too, its soil settling (1 - nu^2) / (D E_s) F_b under the base) downward, up from it upward. The
// load is the sum of the limits the run takes, which agree with these hand values.
TEST(DravikAnalysisSlipStepTest, ALoadAtWhatTheSoilCarriesConvergesWithEveryPointAtItsLimit)
{
    std::vector<double> limits;
    {
        auto model = ContinuumPile(0.0, 30e9f);
        CDravikAnalysis analysis;
        RunSlipStepStage(*model, analysis);
        for (int j = 1; j <= 4; ++j)
            limits.push_back(analysis.m_vecLimitingNodalForce.GetAt(j));
    }
    for (std::size_t j = 0; j < 3; ++j)
        ASSERT_NEAR(limits[j], kSlipShaftLimit, 1e-6 * kSlipShaftLimit) << "element " << j + 1;
    ASSERT_NEAR(limits[3], kSlipBaseLimit, 1e-6 * kSlipBaseLimit);
    // In the order the run sums them.
    double most = 0.0;
    double least = 0.0;
    for (std::size_t j = 0; j < 4; ++j) {
        most += limits[j];
        if (j < 3)
            least -= limits[j];
    }

    const double s = 30e9 * kSlipArea / kSlipElement;
    const double P = kSlipShaftLimit;
    const double tolerance = 1e-5; // m, the run's displacement tolerance
    for (const bool downward : {true, false}) {
        SCOPED_TRACE(downward ? "downward at the sum of every limit" : "upward at the sum of the shaft's");
        auto model = ContinuumPile(downward ? most : least, 30e9f);
        CDravikAnalysis analysis;
        RunSlipStepStage(*model, analysis);
        EXPECT_TRUE(model->m_Stages[0].m_Messages.empty());
        const CPile_Soil_Results& result = LastStoredResult(*model);
        ASSERT_EQ(result.GetFailureOption(), CPile_Soil_Results::Converged);
        EXPECT_LE(result.GetIterationNumber(), 6);
        ASSERT_EQ(result.m_vecLevelResults.size(), 4u);
        const std::vector<CPile_Soil_Results_Level>& levels = result.m_vecLevelResults;

        const double side = downward ? 1.0 : -1.0;
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(levels[k].m_dShaftSkinFriction, side * 25e3, 1e-3) << "element " << k + 1;
        const double Fb = downward ? kSlipBaseLimit : 0.0;
        EXPECT_NEAR(levels[3].m_dShaftSkinFriction * kSlipArea, Fb, 1e-6 * kSlipBaseLimit);

        const double u4 = levels[3].m_dPileDisplacement;
        const double u3 = u4 + Fb / (2.0 * s);
        const double u2 = 3.0 * u3 - 2.0 * u4 + side * P / s;
        const double u1 = 2.0 * u2 - u3 + side * P / s;
        const double shape[] = {u1, u2, u3};
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(levels[k].m_dPileDisplacement, shape[k], 1e-9) << "level " << k;
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_GE(side * (levels[k].m_dPileDisplacement - levels[k].m_dSoilDisplacementAtPile), -tolerance)
                << "level " << k;
        const double baseSoil = (1.0 - kSlipNu * kSlipNu) / (kSlipD * kSlipSoilModulus) * Fb;
        EXPECT_NEAR(levels[3].m_dSoilDisplacementAtPile, baseSoil, 1e-9);
    }
}

// At the start of each increment (after the matrices are built), leaves the slip step a factorisation
// of the slip stiffness of the points `kept` (0-based) as an earlier increment that slipped them
// would have left it.
class CKeptSlipFactor : public IRunStop
{
public:
    CKeptSlipFactor(CDravikAnalysis& analysis, std::vector<Eigen::Index> kept) : m_Analysis(analysis), m_Kept(kept) {}

    bool IsStopRequested() override
    {
        const Eigen::MatrixXd& Ks = m_Analysis.m_matSoilStiffness.GetEigen();
        const Eigen::MatrixXd& F = m_Analysis.m_matSystemFlexibility.GetEigen();
        if (F.rows() == 0 || F.rows() != Ks.rows())
            return false;
        m_Analysis.m_SlipStiffness = Ks - Ks * F * Ks;
        EXPECT_TRUE(m_Analysis.FactorSlipStiffness(m_Kept));
        return false;
    }

private:
    CDravikAnalysis& m_Analysis;
    std::vector<Eigen::Index> m_Kept;
};

// The 30 GPa pile under 500 kN at the head, solved outside the analysis in DravikAnalysisHandCheckedTest
// (Mindlin's point load integrated with mpmath, the lowest element at its limit): the lowest element
// alone slips. An earlier increment of the same system may leave the factorisation of another single
// point (the base, or the top element) kept: it is of as many points, but not of these, and the
// increment reaches the solution as it does from nothing kept.
TEST(DravikAnalysisSlipStepTest, AFactorisationKeptFromAnEarlierIncrementServesOnlyItsOwnPoints)
{
    const double solution[] = {3.96671707070e-3, 3.82460687010e-3, 3.74352930916e-3, 3.73385472395e-3}; // m
    const std::vector<std::vector<Eigen::Index>> kept = {{}, {3}, {0}, {2}};
    for (const std::vector<Eigen::Index>& points : kept) {
        SCOPED_TRACE(testing::Message() << "kept " << (points.empty() ? -1 : points.front()));
        auto model = ContinuumPile(500e3, 30e9f);
        model->m_ConvergenceControl.SetToleranceForDisplacement(2e-9);
        CDravikAnalysis analysis;
        CKeptSlipFactor planted(analysis, points);
        if (!points.empty())
            analysis.m_pRunStop = &planted;
        RunSlipStepStage(*model, analysis);
        const CPile_Soil_Results& result = LastStoredResult(*model);
        ASSERT_EQ(result.GetFailureOption(), CPile_Soil_Results::Converged);
        EXPECT_LE(result.GetIterationNumber(), 4);
        ASSERT_EQ(result.m_vecLevelResults.size(), 4u);
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_NEAR(result.m_vecLevelResults[k].m_dPileDisplacement, solution[k], 5e-9) << "level " << k;
        EXPECT_NEAR(result.m_vecLevelResults[2].m_dShaftSkinFriction, 25e3, 1e-3);
    }
}

// A modulus of next to nothing below the toe leaves the base out: it carries a few micronewtons and the
// shaft takes the load as if there were no base. The solution, from the listing of
// DravikAnalysisHandCheckedTest with the shaft's flexibility times 2e7 / E_s, the base's stiffness
// D E_b / (1 - nu^2), and the elements at their limits found by trying each set (the others within
// +-P, the slips of those at it downward, the base in compression):
//
//   def run(Es, Eb, Q, Ep, yielding):  # F: the 3 x 3 shaft block of the listing's F at 2e7 Pa
//       F = matrix(4, 4)
//       for a in range(3):
//           for j in range(3): F[a, j] = F20[a][j] * mpf(2e7) / Es
//       F[3, 3] = (1 - nu**2) / D / Eb
//       Ks = inverse(F); ...  # then as solve() of the listing
//   run(2e7, 1e-3, 400e3, f32(30e9), [2]); run(1e10, 1e-3, 200e3, f32(30e9), [0])
//   run(1e10, 1e-3, 400e3, f32(30e9), [0, 1])
//
// The base's slip stiffness is then some 1e-11 of the shaft's, yet the points at their limits, the base
// among them, are sound: their slip is solved, and each of the four increments ends on the solution in a
// few passes at the default tolerance. Swept one point at a time, the slips crept on by the base's own
// small stiffness, and the passes stopped within the tolerance but short of the solution: 2 um on the
// clay, 11% of the displacement on the rock.
TEST(DravikAnalysisSlipStepTest, ABaseOnSoilOfNextToNoStiffnessLeavesTheShaftItsOwnSolution)
{
    struct Case
    {
        const char* note;
        float soilModulus;                 // Pa, above the toe
        double load;                       // N at the head
        std::vector<double> displacements; // m, the three mid-points and the toe
        std::vector<bool> yielding;        // the elements at their 25 kPa
    };
    const Case cases[] = {
        {"clay of 20 MPa, 400 kN: the lowest element at its limit",
         2e7f,
         400e3,
         {3.3883755588e-3, 3.27678992603e-3, 3.21506153552e-3, 3.21506153552e-3},
         {false, false, true}},
        {"rock of 10 GPa, 200 kN: the top element at its limit",
         1e10f,
         200e3,
         {1.98973531033e-5, 3.03071890841e-6, 1.48570840427e-6, 1.48570840427e-6},
         {true, false, false}},
        {"rock of 10 GPa, 400 kN: the two upper elements at their limits",
         1e10f,
         400e3,
         {1.34063998749e-4, 3.86023398574e-5, 4.86907146762e-6, 4.86907146762e-6},
         {true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        auto model = ContinuumPile(c.load, 30e9f, c.soilModulus);
        model->m_AnalysisOptions.SetYoungsModulus_Below_ToeLevel(1e-3f);
        model->m_AnalysisOptions.SetNum_Load_Inc(4);
        CDravikAnalysis analysis;
        analysis.m_iStage = 0;
        analysis.m_iSoilProfile = 0;
        analysis.m_bSilent = 1;
        ASSERT_TRUE(analysis.DoAnalysis(*model, nullptr));
        const CPile_Soil_Results& result = LastStoredResult(*model);
        ExpectContinuumSolution(result, c.displacements, c.yielding);
        EXPECT_LE(result.GetIterationNumber(), 6);
    }
}

} // namespace
