// Tests of what a load-transfer stage takes over from the stage before it, against a pile solved by hand:
// the force that held the head of a heated pile stays on it as a load when the next stage frees the head.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/model/PileData.h"

#include "tests/engine/settlement/LoadTransferTestModel.h"

#include <gtest/gtest.h>

#include <Eigen/Dense>

#include <cmath>
#include <memory>

namespace {

using namespace PileTest;

// The elastic springs of the four-element pile of LoadTransferModel (N/m), nodes at 0, 2.5, 5, 7.5 and
// 10 m: pi L E / (1.3 ln(r_m / r_0)) of E 20 MPa, r_m 10 m and r_0 D / 2 over each node's shaft length
// L; the toe's also the rigid base's D E / (1 - nu^2), nu 0.3.
Eigen::VectorXd CarryOverSprings()
{
    Eigen::VectorXd springs(5);
    for (int k = 0; k < 5; ++k)
        springs(k) = kPi * ShaftLength(k + 1) * 20e6 / (1.3 * std::log(10.0 / (kD / 2.0)));
    springs(4) += kD * 20e6 / (1.0 - 0.09);
    return springs;
}

// The pile's stiffness on those springs, with bars of E_p A / 2.5 m between the nodes.
Eigen::MatrixXd CarryOverPileStiffness(double pileModulus)
{
    Eigen::MatrixXd K = CarryOverSprings().asDiagonal();
    const double bar = pileModulus * kBaseArea / 2.5;
    for (int k = 0; k < 4; ++k) {
        K(k, k) += bar;
        K(k + 1, k + 1) += bar;
        K(k, k + 1) -= bar;
        K(k + 1, k) -= bar;
    }
    return K;
}

// Stage 1 heats the pile of LoadTransferModel by 20 degrees (alpha 1e-5 per degree) with its head
// held; stage 2 is at the first temperature again, without loads, and leaves the head free. By hand:
// heated, the pile is loaded by the thermal pair E_p alpha dT A at the toe (and the head, which is
// held: its row and column leave the system), and the springs of nodes 2 to 5 hold back sum k u,
// which the held head's force R balances (the pair sums to nothing). The next stage takes the pair
// off again; the force that held the head is what the stage before left out of balance there, and it
// stays on the head, now free, as a load: the pile settles to K u = R e_1 on its elastic springs (no
// spring reaches its limit).
TEST(DravikAnalysisStageCarryOverTest, TheForceThatHeldAHeatedHeadStaysOnItInTheNextStage)
{
    auto model = LoadTransferModel();
    HeatWithTheHeadHeld(*model, 20.0);
    model->m_Stages.push_back(model->m_Stages[0]);
    model->m_Stages[1].SetNonCyclicThermalLoadApplied(0);
    model->m_Stages[1].SetTempRange(0.0);
    CCapacityModelBuilder::SizeResultsForRun(*model);

    const double Ep = model->m_PileGeometry.GetYoungsModulus_Compression();
    const Eigen::MatrixXd K = CarryOverPileStiffness(Ep);
    Eigen::VectorXd pair = Eigen::VectorXd::Zero(4);
    pair(3) = Ep * 1e-5 * 20.0 * kBaseArea;
    const Eigen::VectorXd heated = K.bottomRightCorner(4, 4).partialPivLu().solve(pair);
    const double held = CarryOverSprings().tail(4).dot(heated); // N
    Eigen::VectorXd headLoad = Eigen::VectorXd::Zero(5);
    headLoad(0) = held;
    const Eigen::VectorXd freed = K.partialPivLu().solve(headLoad);
    // The heated pile's nodes and the held force as the hand solution of the held head's test has them.
    ASSERT_NEAR(heated(3), 1.80845302587e-3, 1e-9);
    ASSERT_NEAR(held, 146167.234758, 0.01);

    for (int stage = 0; stage < 2; ++stage) {
        SCOPED_TRACE(testing::Message() << "stage " << stage + 1);
        CDravikAnalysis analysis;
        analysis.m_iStage = stage;
        analysis.m_bSilent = 1;
        ASSERT_TRUE(analysis.DoAnalysis(*model, nullptr));
        const CPile_Soil_Results_Len_Sec_Inc& set =
            model->m_StageResults.at(static_cast<std::size_t>(stage)).m_SoilProfileResults.at(0).m_SettlementResults;
        const CPile_Soil_Results& last = set.GetPileSoilResultsRef(0, 0, set.m_iNumIncrements - 1);
        ASSERT_EQ(last.GetFailureOption(), CPile_Soil_Results::Converged);
        ASSERT_EQ(last.m_vecLevelResults.size(), 5u);
        for (int k = 0; k < 5; ++k) {
            const double expected = stage == 0 ? (k == 0 ? 0.0 : heated(k - 1)) : freed(k);
            EXPECT_NEAR(last.m_vecLevelResults[static_cast<std::size_t>(k)].m_dPileDisplacement, expected, 1e-8)
                << "node " << k + 1;
        }
        if (stage == 1) {
            // The soil carries the head's force, and nothing is left of the thermal pair.
            double carried = 0.0;
            for (int k = 1; k <= 5; ++k)
                carried += analysis.m_vecTZSoilForce(k);
            EXPECT_NEAR(carried, held, 1e-4 * held);
        }
    }
}

} // namespace
