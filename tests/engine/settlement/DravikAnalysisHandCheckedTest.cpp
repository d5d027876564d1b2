// Tests of settlement results against values worked outside the analysis: the elastic continuum of a
// three-element pile against Mindlin's point load integrated independently, a held pile head under a
// temperature change in both methods, and the damping of the load-transfer passes.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/model/PileData.h"

#include "tests/common/CapacityModelBuilder.h"
#include "tests/engine/settlement/ContinuumTestModel.h"
#include "tests/engine/settlement/LoadTransferTestModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using PileTest::CCapacityModelBuilder;
using PileTest::ContinuumPile;
using PileTest::ExpectContinuumSolution;
using PileTest::LastStoredResult;

// Runs stage 0; the analysis is kept for its matrices.
void RunHandCheckedStage(CPileData& model, CDravikAnalysis& analysis)
{
    analysis.m_iStage = 0;
    analysis.m_iSoilProfile = 0;
    ASSERT_TRUE(analysis.DoAnalysis(model, nullptr));
}

// The flexibility F(a, j) (m/N) is the displacement at point a from a unit force spread along element j,
// from Mindlin's vertical point load in a half-space, averaged over the 25 perimeter angles of the
// method and integrated along the element numerically. The listing (Python with mpmath, 30 digits; the
// diameter and nu in single precision as the model holds them):
//
//   from mpmath import mp, mpf, quad, sqrt, pi, cos, matrix, lu_solve, inverse
//   import struct
//   mp.dps = 30
//   f32 = lambda v: mpf(struct.unpack('f', struct.pack('f', v))[0])
//   nu, D, E, L, dl = f32(0.3), f32(0.6), mpf(2e7), mpf(10), mpf(10) / 3
//   def mindlin(z, c, rho):  # Mindlin's bracket: point at depth z, load at depth c
//       R1, R2 = sqrt(rho**2 + (z - c)**2), sqrt(rho**2 + (z + c)**2)
//       return ((3 - 4*nu)/R1 + (5 - 12*nu + 8*nu**2)/R2 + (z - c)**2/R1**3
//               + ((3 - 4*nu)*(z + c)**2 - 2*c*z)/R2**3 + 6*c*z*(z + c)**2/R2**5)
//   def shaft(b, c1, c2, x):
//       total = 0
//       for l in range(1, 26):
//           rho = sqrt(x**2 + D**2/4 + x*D*cos(2*(l - mpf(0.5))*(pi/2)/25))
//           total += quad(lambda c: mindlin(b, c, rho), [c1, b, c2] if c1 < b < c2 else [c1, c2])
//       return (1 + nu) / (8*pi*(1 - nu)) * total / 25 / (c2 - c1) / E
//   nodes, mids = [0, dl, 2*dl, L], [dl/2, 1.5*dl, 2.5*dl]
//   F = matrix(4, 4)
//   for a in range(3):
//       for j in range(a + 1):
//           F[a, j] = F[j, a] = shaft(mids[a], nodes[j], nodes[j+1], D/2)   # at the pile's surface
//   F[3, 3] = (1 - nu**2) / D / E                                           # the base, uncoupled
//   Ks, A = inverse(F), pi*D**2/4
//   def Kp(Ep):  # the pile's rows of the method (each element's force balance, the toe half an
//                # element below the last mid-point), times E_p A / dl
//       return matrix([[-1, 1, 0, 0], [1, -2, 1, 0], [0, 1, -3, 2], [0, 0, 2, -2]]) * Ep*A/dl
//   def solve(Q, Ep, yielding, limit):  # K_s (u + p) - K_p u = Q; at a yielding node the soil force is its limit
//       n = 4 + len(yielding); M = matrix(n, n); r = matrix(n, 1); r[0] = Q; K = Kp(Ep)
//       for i in range(4):
//           for j in range(4): M[i, j] = Ks[i, j] - K[i, j]
//           for m, k in enumerate(yielding): M[i, 4 + m] = Ks[i, k]
//       for m, k in enumerate(yielding):
//           for j in range(4): M[4 + m, j] = Ks[k, j]
//           for m2, k2 in enumerate(yielding): M[4 + m, 4 + m2] = Ks[k, k2]
//           r[4 + m] = limit
//       return lu_solve(M, r)[:4]
//   P = 25e3 * pi * D * dl
//   solve(100e3, f32(30e9), [], P); solve(500e3, f32(30e9), [2], P); solve(500e3, mpf(1e15), [1, 2], P)
//   # the rigid pile: the rows' columns sum to nothing, so the soil forces sum to the load and
//   # u = Q / (1' K_s 1)
//   100e3 / sum(Ks[i, j] for i in range(4) for j in range(4))
TEST(DravikAnalysisHandCheckedTest, ContinuumOfThreeElementsAgainstMindlinIntegratedIndependently)
{
    {
        // The flexibility of the 100 kN case.
        auto model = ContinuumPile(100e3, 30e9f);
        CDravikAnalysis analysis;
        RunHandCheckedStage(*model, analysis);
        const double F[4][4] = {{1.83936257988e-8, 5.89755925663e-9, 3.21862739841e-9, 0.0},
                                {5.89755925663e-9, 1.46338841728e-8, 4.68402084490e-9, 0.0},
                                {3.21862739841e-9, 4.68402084490e-9, 1.39000531594e-8, 0.0},
                                {0.0, 0.0, 0.0, 7.58333297239e-8}};
        ASSERT_EQ(analysis.m_matSoilFlexibility.GetRows(), 4);
        for (int a = 1; a <= 4; ++a)
            for (int j = 1; j <= 4; ++j)
                EXPECT_NEAR(analysis.m_matSoilFlexibility(a, j), F[a - 1][j - 1], 1e-6 * F[a - 1][j - 1])
                    << a << ", " << j;
    }

    struct Case
    {
        const char* note;
        double load;                       // N
        float pileModulus;                 // Pa
        double tolerance;                  // m; 0: the default
        std::vector<double> displacements; // m, the three mid-points and the toe
        std::vector<bool> yielding;        // the elements at their 25 kPa
    };
    // The rigid pile moves as one, its soil forces summing to the load: u = 100 kN / (1' K_s 1).
    const double rigid = 7.34759415853e-4;
    // The plastic cases are run to a displacement tolerance of 2e-9 m, so that they stand within 5e-9 m
    // of the limit they converge to; at the default 1e-5 m the rigid pile stops 18 um short of it, and
    // at 2e-6 m (the substitute for a tolerance taken as 1000 times too small) the 30 GPa pile 0.2 um.
    const Case cases[] = {
        {"100 kN, 30 GPa",
         100e3,
         30e9f,
         0.0,
         {7.65371992115e-4, 7.36392359354e-4, 7.18486963480e-4, 7.16630142609e-4},
         {false, false, false}},
        {"100 kN, rigid", 100e3, 1e15f, 0.0, {rigid, rigid, rigid, rigid}, {false, false, false}},
        {"500 kN, 30 GPa: the lowest element at its limit",
         500e3,
         30e9f,
         2e-9,
         {3.96671707070e-3, 3.82460687010e-3, 3.74352930916e-3, 3.73385472395e-3},
         {false, false, true}},
        {"500 kN, rigid: the two lower elements at their limits",
         500e3,
         1e15f,
         2e-9,
         {3.90345722138e-3, 3.90345291084e-3, 3.90345045214e-3, 3.90345014872e-3},
         {false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        auto run = ContinuumPile(c.load, c.pileModulus);
        if (c.tolerance > 0.0)
            run->m_ConvergenceControl.SetToleranceForDisplacement(c.tolerance);
        CDravikAnalysis solved;
        RunHandCheckedStage(*run, solved);
        const CPile_Soil_Results& result = LastStoredResult(*run);
        ExpectContinuumSolution(result, c.displacements, c.yielding);
    }
}

// The same pile in two elements (mid-points at 2.5 and 7.5 m, 235.62 kN of friction each), the listing
// above with nodes [0, 5, 10] and mid-points [2.5, 7.5]: the pile's rows are the first element's and
// the last's, the toe half an element below the last mid-point,
//   [[-1, 1, 0], [1, -3, 2], [0, 2, -2]] * E_p A / dl,
//   solve(100e3, f32(30e9), [], P); solve(500e3, f32(30e9), [1], P)
// Under 500 kN the lower element is at its limit and carries 235.62 kN, the upper 214.95 kN and the
// base 49.43 kN (below its 127.23 kN).
TEST(DravikAnalysisHandCheckedTest, ContinuumOfTwoElementsAgainstMindlinIntegratedIndependently)
{
    {
        auto model = ContinuumPile(100e3, 30e9f, 2e7f, 2);
        CDravikAnalysis analysis;
        RunHandCheckedStage(*model, analysis);
        const double F[3][3] = {{1.39428600173e-8, 3.96296111479e-9, 0.0},
                                {3.96296111479e-9, 1.13760256183e-8, 0.0},
                                {0.0, 0.0, 7.58333297239e-8}};
        ASSERT_EQ(analysis.m_matSoilFlexibility.GetRows(), 3);
        for (int a = 1; a <= 3; ++a)
            for (int j = 1; j <= 3; ++j)
                EXPECT_NEAR(analysis.m_matSoilFlexibility(a, j), F[a - 1][j - 1], 1e-6 * F[a - 1][j - 1])
                    << a << ", " << j;
    }
    struct Case
    {
        const char* note;
        double load;                       // N
        double tolerance;                  // m; 0: the default
        std::vector<double> displacements; // m, the two mid-points and the toe
        std::vector<double> friction;      // Pa, the two elements
    };
    const double perElement = PileTest::kPi * 0.6f * 5.0; // m2 of shaft
    const Case cases[] = {
        {"100 kN",
         100e3,
         0.0,
         {7.63167518650e-4, 7.28129300090e-4, 7.25310332640e-4},
         {40559.056 / perElement, 49876.412 / perElement}},
        {"500 kN: the lower element at its limit",
         500e3,
         2e-9,
         {3.93081605198e-3, 3.76279172339e-3, 3.74822399842e-3},
         {214953.41 / perElement, 25e3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        auto run = ContinuumPile(c.load, 30e9f, 2e7f, 2);
        if (c.tolerance > 0.0)
            run->m_ConvergenceControl.SetToleranceForDisplacement(c.tolerance);
        CDravikAnalysis solved;
        RunHandCheckedStage(*run, solved);
        const CPile_Soil_Results& result = LastStoredResult(*run);
        ASSERT_EQ(result.GetFailureOption(), CPile_Soil_Results::Converged);
        ASSERT_EQ(result.m_vecLevelResults.size(), 3u);
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(result.m_vecLevelResults[k].m_dPileDisplacement, c.displacements[k], 5e-9) << "level " << k;
        for (std::size_t k = 0; k < 2; ++k)
            EXPECT_NEAR(result.m_vecLevelResults[k].m_dShaftSkinFriction, c.friction[k], 1.0) << "element " << k + 1;
    }
}

// The continuum's plastic correction moves a yielding point by its excess force times the damping
// over the point's own stiffness: with damping 1 one correction takes the whole excess at that point,
// with 0.5 half of it, so the passes grow while every pass still heads for the same limit. The
// three-element pile under 500 kN (its lowest element at its limit, worked above) converges to that
// solution with either damping, in more passes with the smaller.
TEST(DravikAnalysisHandCheckedTest, DampingSlowsTheContinuumPassesToTheSameSolution)
{
    const std::vector<double> solution = {3.96671707070e-3, 3.82460687010e-3, 3.74352930916e-3, 3.73385472395e-3};
    int passes[2] = {0, 0};
    const double dampings[2] = {1.0, 0.5};
    for (int d = 0; d < 2; ++d) {
        SCOPED_TRACE(dampings[d]);
        auto model = ContinuumPile(500e3, 30e9f);
        model->m_ConvergenceControl.SetToleranceForDisplacement(2e-9);
        model->m_ConvergenceControl.SetDampingCoefficient(dampings[d]);
        CDravikAnalysis analysis;
        RunHandCheckedStage(*model, analysis);
        const CPile_Soil_Results& result = LastStoredResult(*model);
        ASSERT_EQ(result.GetFailureOption(), CPile_Soil_Results::Converged);
        ASSERT_EQ(result.m_vecLevelResults.size(), 4u);
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_NEAR(result.m_vecLevelResults[k].m_dPileDisplacement, solution[k], 5e-9) << "level " << k;
        EXPECT_NEAR(result.m_vecLevelResults[2].m_dShaftSkinFriction, 25e3, 1e-3);
        passes[d] = result.GetIterationNumber();
    }
    EXPECT_GT(passes[1], passes[0]) << "damping 0.5 needs more passes than 1";
}

// A pile of 30 GPa and 10 m with its head held, warmed by 1 degree (alpha 1e-5 per degree): restrained
// along its length it carries E alpha dT = 300 kPa; in soil that holds nothing, the head alone is held.
TEST(DravikAnalysisHandCheckedTest, HeldHeadUnderATemperatureChange)
{
    const double free = 1e-5; // the free strain alpha dT
    const double restrained = 30e9f * free;
    const auto warm = [](CPileData& model) {
        model.m_Stages[0].m_AppliedLoads.clear();
        model.m_Stages[0].SetNonCyclicThermalLoadApplied(1);
        model.m_Stages[0].SetTempRange(1.0);
        model.m_PileGeometry.SetCoeffThermal(1e-5);
        model.m_PileGeometry.SetFixedHead(true);
        model.m_PileGeometry.SetYoungsModulus_Compression(30e9f);
    };
    // The last stored increment of the warmed model.
    const auto warmed = [&warm](CPileData& model) {
        warm(model);
        CDravikAnalysis analysis;
        RunHandCheckedStage(model, analysis);
        return LastStoredResult(model);
    };

    // Load transfer, four elements, nodes at 0, 2.5, 5, 7.5 and 10 m: the thermal pair acts at the head
    // and the toe. Springs a million times stiffer than the pile restrain it along its length; springs of
    // 1 Pa let it grow by alpha dT z from the held head, without stress.
    for (const float soil : {20e12f, 1.0f}) {
        SCOPED_TRACE(soil > 1.0f ? "load transfer, restrained" : "load transfer, head held only");
        auto model = PileTest::LoadTransferModel();
        model->m_ElasPlasTZCurves[0].m_YoungsModulus = soil;
        model->m_ElasPlasTipLoadCurves[0].m_YoungsModulus = soil;
        const CPile_Soil_Results result = warmed(*model);
        ASSERT_EQ(result.GetFailureOption(), CPile_Soil_Results::Converged);
        ASSERT_EQ(result.m_vecLevelResults.size(), 5u);
        for (std::size_t k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            const CPile_Soil_Results_Level& level = result.m_vecLevelResults[k];
            if (soil > 1.0f) {
                EXPECT_NEAR(level.m_dPileStress, restrained, 1e-4 * restrained);
            } else {
                EXPECT_NEAR(level.m_dPileStress, 0.0, 1.0);
                EXPECT_NEAR(level.m_dPileDisplacement, free * 2.5 * static_cast<double>(k), 1e-9);
            }
        }
    }

    // Elastic continuum, three elements, mid-points at 5/3, 5 and 25/3 m: restrained by a soil of
    // 2e13 Pa, every mid-point carries E alpha dT; the last, half an element above the toe whose
    // soil takes the pair's lower force with a finite stiffness, to within 0.1 %.
    {
        SCOPED_TRACE("elastic continuum, restrained");
        const CPile_Soil_Results result = warmed(*ContinuumPile(0.0, 30e9f, 2e13f));
        ASSERT_EQ(result.GetFailureOption(), CPile_Soil_Results::Converged);
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(result.m_vecLevelResults[k].m_dPileStress, restrained, (k < 2 ? 1e-4 : 1e-3) * restrained) << k;
    }
    {
        // Soil of 1 Pa: the head alone is held. By hand, with s = E_p A / dl and the pair's lower force
        // F = E_p alpha dT A = s alpha dT dl at the toe, the rows read
        //   -3 u1 + u2 = 0,  u1 - 2 u2 + u3 = 0,  u2 - 3 u3 + 2 u4 = 0,  2 u3 - 2 u4 = -F/s,
        // so u2 = 3 u1, u3 = 5 u1, u4 = 6 u1 and u1 = alpha dT dl / 2: the pile grows by alpha dT z
        // from its held head. The held head's stress is E_p alpha dT less E_p times the strain of the
        // top half element, 2 u1 / dl: nothing, and nothing below it.
        SCOPED_TRACE("elastic continuum, head held only");
        const CPile_Soil_Results result = warmed(*ContinuumPile(0.0, 30e9f, 1.0f));
        ASSERT_EQ(result.GetFailureOption(), CPile_Soil_Results::Converged);
        const double dl = 10.0 / 3.0;
        EXPECT_NEAR(result.m_vecLevelResults[0].m_dPileDisplacement, free * dl / 2.0, 1e-10);
        EXPECT_NEAR(result.m_vecLevelResults[3].m_dPileDisplacement, free * 10.0, 1e-10);
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(result.m_vecLevelResults[k].m_dPileStress, 0.0, 1e-6 * restrained) << k;
    }
}

// The 500 kN load-transfer case (the clay of the load-transfer model, elastic-plastic curves, 125 kN in
// the first of four increments, every spring still elastic there). By hand, springs pi L E / (1.3
// ln(10/0.3)) of 17229216 N/m at the head (1.25 m), 34458432 N/m between, and at the toe 17229216 +
// 0.6 x 20e6 / 0.91 = 30416030 N/m; bars of E_p A / 2.5 = 2e10 x 0.282743 / 2.5 = 2261946890 N/m; the
// tridiagonal system under 125 kN at the head gives a head displacement of 0.905690 mm. Damping 0.5
// halves each correction, so pass i leaves 125 kN / 2^i out of balance: the soil forces carry the
// load to a ten-thousandth of it from pass 14 on (2^-14 < 1e-4 < 2^-13), where the head is within
// 0.9 mm / 2^14 (55 nm) of the same solution.
TEST(DravikAnalysisHandCheckedTest, DampingSlowsTheLoadTransferPassesToTheSameSolution)
{
    struct Case
    {
        double damping;
        int passes;
        double within; // m
    };
    for (const Case& c : {Case{1.0, 3, 1e-9}, Case{0.5, 14, 6e-8}}) {
        SCOPED_TRACE(c.damping);
        auto model = PileTest::LoadTransferModel();
        model->m_Stages[0].m_AppliedLoads.clear();
        CPileSoilInterfaceData head;
        head.SetLevel(0.0);
        head.SetAppliedLoad(500e3);
        model->m_Stages[0].m_AppliedLoads.push_back(head);
        model->m_ConvergenceControl.SetDampingCoefficient(c.damping);
        CDravikAnalysis analysis;
        RunHandCheckedStage(*model, analysis);
        const CPile_Soil_Results& first =
            model->m_StageResults.at(0).m_SoilProfileResults.at(0).m_SettlementResults.GetPileSoilResults(0, 0, 0);
        EXPECT_EQ(first.GetFailureOption(), CPile_Soil_Results::Converged);
        EXPECT_EQ(first.GetIterationNumber(), c.passes);
        EXPECT_NEAR(first.m_vecLevelResults.front().m_dPileDisplacement, 9.05689913513e-4, c.within);
    }
}

} // namespace
