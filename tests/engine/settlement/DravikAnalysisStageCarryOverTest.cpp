// Tests of what a load-transfer stage takes over from the stage before it, against a pile solved by hand:
// stages that hold the head of a heated and cooled pile, and a stage that frees it again, whose soil
// forces carry its load once the force that held the head is gone.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/design/ClampedTableRead.h"
#include "engine/model/PileData.h"

#include "tests/engine/settlement/LoadTransferTestModel.h"

#include <gtest/gtest.h>

#include <Eigen/Dense>

#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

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

// The node displacements of the pile on its elastic springs under nodal loads: with the head free,
// K u = loads; with the head held where it stands (head), its row leaves the system and the head's
// column goes to the right-hand side.
Eigen::VectorXd CarryOverSolve(const Eigen::MatrixXd& K, const Eigen::VectorXd& loads, bool held, double head)
{
    if (!held)
        return K.partialPivLu().solve(loads);
    Eigen::VectorXd u(5);
    u(0) = head;
    u.tail(4) = K.bottomRightCorner(4, 4).partialPivLu().solve(loads.tail(4) - K.col(0).tail(4) * head);
    return u;
}

// The soil forces a stored increment holds at its nodes (N): shaft friction over each node's shaft,
// and at the toe the base pressure over the base too.
Eigen::VectorXd StoredSoilForces(const CPile_Soil_Results& record)
{
    Eigen::VectorXd forces(5);
    for (int k = 0; k < 5; ++k)
        forces(k) = record.m_vecLevelResults.at(static_cast<std::size_t>(k)).m_dShaftSkinFriction * ShaftArea(k + 1);
    forces(4) += record.GetEndBearingStress() * kBaseArea;
    return forces;
}

// Stages of the pile (alpha 1e-5 per degree, its head held where a stage is thermal) under `headLoad`
// (N) at its head throughout: the first as the model has it, each later one a copy with its
// temperature change (degrees, over the first) applied with the head held where `held` says.
template <std::size_t Stages>
void HeldThenFreedStages(CPileData& model, double headLoad, const double (&temperatures)[Stages],
                         const bool (&held)[Stages])
{
    model.m_PileGeometry.SetCoeffThermal(1e-5);
    model.m_PileGeometry.SetFixedHead(true);
    CPileSoilInterfaceData head;
    head.SetLevel(0.0);
    head.SetAppliedLoad(headLoad);
    model.m_Stages.at(0).m_AppliedLoads.assign(1, head);
    for (std::size_t stage = 1; stage < Stages; ++stage) {
        model.m_Stages.push_back(model.m_Stages.front());
        model.m_Stages.back().SetNonCyclicThermalLoadApplied(held[stage] ? 1 : 0);
        model.m_Stages.back().SetTempRange(temperatures[stage]);
    }
    CCapacityModelBuilder::SizeResultsForRun(model);
}

// The pile of LoadTransferModel in clay of c_u 200 kPa, so that no spring reaches its limit, under
// 161.3 kN at its head throughout four stages of four increments: stage 1 loads it; stage 2 heats it
// by 50 degrees (alpha 1e-5 per degree) and stage 3 cools it to 10 degrees below where it started,
// both with its head held; stage 4 applies no temperature change and frees the head. A temperature
// change is the pair E_p alpha dT A pulling at the head and pushing at the toe, each stage's spread
// over its increments from the last stage's.
//
// By hand, every increment: the free pile settles to K u = Q e_1 + pair; the held one keeps its head
// where stage 1 left it and its other nodes solve their rows with the head's column on the right-hand
// side; every node's soil force is its spring times its displacement, the held head's too (the soil
// beside it still holds it). The stage that frees the head starts from the cooled pile without the
// force that held it: its soil forces carry the head load and what is left of the pair (nothing, the
// pair sums to nothing), and nothing else.
TEST(DravikAnalysisStageCarryOverTest, AStageThatFreesAHeldHeadCarriesItsLoadWithoutTheForceThatHeldIt)
{
    constexpr double kHeadLoad = 161.3e3; // N
    constexpr int kStages = 4;
    constexpr int kIncrements = 4;
    const double temperatures[kStages] = {0.0, 50.0, -10.0, 0.0}; // degrees, over the first
    const bool held[kStages] = {false, true, true, false};

    auto model = LoadTransferModel();
    model->m_UndrainedMaterials.at(0).SetCuTop(200e3f);
    model->m_UndrainedMaterials.at(0).SetCuBase(200e3f);
    HeldThenFreedStages(*model, kHeadLoad, temperatures, held);

    const double Ep = model->m_PileGeometry.GetYoungsModulus_Compression();
    const Eigen::MatrixXd K = CarryOverPileStiffness(Ep);
    const Eigen::VectorXd springs = CarryOverSprings();
    const auto pair = [&](int stage) {
        Eigen::VectorXd loads = Eigen::VectorXd::Zero(5);
        const double F = Ep * 1e-5 * temperatures[stage] * kBaseArea;
        loads(0) = -F;
        loads(4) = F;
        return loads;
    };
    Eigen::VectorXd load = Eigen::VectorXd::Zero(5);
    load(0) = kHeadLoad;
    double heldHead = 0.0; // m: where the held stages keep the head

    for (int stage = 0; stage < kStages; ++stage) {
        SCOPED_TRACE(testing::Message() << "stage " << stage + 1);
        CDravikAnalysis analysis;
        analysis.m_iStage = stage;
        analysis.m_bSilent = 1;
        ASSERT_TRUE(analysis.DoAnalysis(*model, nullptr));
        const CPile_Soil_Results_Len_Sec_Inc& set =
            model->m_StageResults.at(static_cast<std::size_t>(stage)).m_SoilProfileResults.at(0).m_SettlementResults;
        ASSERT_EQ(set.m_iNumIncrements, kIncrements);
        for (int k = 1; k <= kIncrements; ++k) {
            SCOPED_TRACE(testing::Message() << "increment " << k);
            const double share = static_cast<double>(k) / kIncrements;
            const Eigen::VectorXd loads =
                stage == 0 ? Eigen::VectorXd(share * load)
                           : Eigen::VectorXd(load + pair(stage - 1) + share * (pair(stage) - pair(stage - 1)));
            const Eigen::VectorXd u = CarryOverSolve(K, loads, held[stage], heldHead);
            const CPile_Soil_Results& record = set.GetPileSoilResultsRef(0, 0, k - 1);
            ASSERT_EQ(record.GetFailureOption(), CPile_Soil_Results::Converged);
            ASSERT_EQ(record.m_vecLevelResults.size(), 5u);
            const Eigen::VectorXd forces = StoredSoilForces(record);
            for (int node = 0; node < 5; ++node) {
                SCOPED_TRACE(testing::Message() << "node " << node + 1);
                EXPECT_NEAR(record.m_vecLevelResults[static_cast<std::size_t>(node)].m_dPileDisplacement, u(node),
                            1e-9);
                EXPECT_NEAR(forces(node), springs(node) * u(node), 1e-6 * kHeadLoad);
            }
            // A free pile's soil forces carry its load; a held one's leave the held head's force.
            if (!held[stage]) {
                EXPECT_NEAR(record.GetAppliedLoad_Total(), loads.sum(), 1e-6);
                EXPECT_NEAR(forces.sum(), loads.sum(), 1e-6 * kHeadLoad);
            }
        }
        if (stage == 0)
            heldHead = CarryOverSolve(K, load, false, 0.0)(0);
    }
    // The cooled pile's head was held with a force of 73 kN, which the freed stage lets go.
    const Eigen::VectorXd cooled = CarryOverSolve(K, load + pair(2), true, heldHead);
    EXPECT_GT(std::fabs((K * cooled - load - pair(2))(0)), 0.4 * kHeadLoad);
}

// A pile of 18 m and 1.0 m in clay of c_u 60 kPa on Chin & Poulos t-z and tip-load curves (E 50 MPa,
// R_f 0.9), 4 elements of 4.5 m, loaded at its head with 60 % of what its shaft and base limits
// carry by hand, 0.6 x (0.5 x 60 kPa x pi x 1.0 m x 18 m + 9 x 60 kPa x pi x 1.0^2 / 4 m2) =
// 0.6 x (1,696.46 + 424.12) kN = 1,272.35 kN, in 4 increments; then heated by 40 degrees and cooled
// to 40 below where it started (alpha 1e-5 per degree), 4 increments each with its head held, then
// freed and brought back to the first temperature in 10 increments. Heating and cooling turn the
// nodes back on their curves, whose offset tables then carry reloading paths.
//
// After a converged increment the offset step rewrites the tables from the current point, and where
// a reloading path rose above the node's initial curve it holds the table down to that curve: at
// the toe it moved the current point itself. The toe was read again from the rewritten tables and
// stored other forces than the passes had judged: 8.2 kN off at the cooled stage's last increment,
// which the freed stage took over, and 8.85 kN short at the freed stage's increment 3, which read
// "Converged" with 0.7 % of its load carried by nothing while its displacements solved the pile.
//
// Every stored increment is held to the discrete pile it was solved on: each node's stored soil
// force (shaft friction over its shaft area, at the toe also the base pressure over the base) is
// the force its table gives at its displacement, in the tables of the stored increment before it
// (the initial tables for the first); each node below a held head balances its load, the bars'
// forces E_p A (u_k - u_k+1) / 4.5 m and its soil force within the run's skin-friction tolerance
// (1 kPa over its shaft area); and where the head is free the soil forces carry the whole load
// within the run's ten-thousandth.
TEST(DravikAnalysisStageCarryOverTest, AChinPoulosPileFreedAfterHeldStagesStoresTheSolutionOfEveryIncrement)
{
    constexpr double kDiameter = 1.0;
    constexpr double kPileLength = 18.0; // m
    constexpr double kElement = kPileLength / 4.0;
    constexpr double kArea = kPi * kDiameter * kDiameter / 4.0;                                     // m2
    constexpr double kCu = 60e3;                                                                    // Pa
    const double kHeadLoad = 0.6 * (0.5 * kCu * kPi * kDiameter * kPileLength + 9.0 * kCu * kArea); // N
    constexpr int kStages = 4;
    const double temperatures[kStages] = {0.0, 40.0, -40.0, 0.0}; // degrees, over the first
    const bool held[kStages] = {false, true, true, false};
    const int increments[kStages] = {4, 4, 4, 10};

    auto model = LoadTransferModel();
    SetCurves(*model, TZ_CP, TIP_CP);
    model->m_ChinPoulosTZCurves.at(0).m_YoungsModulus = 50e6;
    model->m_ChinPoulosTipLoadCurves.at(0).m_YoungsModulus = 50e6;
    model->m_UndrainedMaterials.at(0).SetCuTop(static_cast<float>(kCu));
    model->m_UndrainedMaterials.at(0).SetCuBase(static_cast<float>(kCu));
    model->m_PileGeometry.SetPileBaseDepth(static_cast<float>(kPileLength));
    CPileCrossSectionDim& section = model->m_PileGeometry.GetPileDimArray().at(0);
    section.SetShaftDia(static_cast<float>(kDiameter));
    section.SetSideWidth(static_cast<float>(kDiameter));
    section.m_VaryingCrossSections.assign(1, {0.0, kDiameter});
    HeldThenFreedStages(*model, kHeadLoad, temperatures, held);

    const double Ep = model->m_PileGeometry.GetYoungsModulus_Compression();
    const double bar = Ep * kArea / kElement; // N/m
    const double shaftArea[5] = {kPi * kDiameter * kElement / 2.0, kPi * kDiameter * kElement,
                                 kPi * kDiameter * kElement, kPi * kDiameter * kElement,
                                 kPi * kDiameter * kElement / 2.0}; // m2
    std::vector<Tarko::Data::CTable> tables; // the tables the next increment is solved on: nodes 1..5, the base
    for (int stage = 0; stage < kStages; ++stage) {
        SCOPED_TRACE(testing::Message() << "stage " << stage + 1);
        model->m_AnalysisOptions.SetNum_Load_Inc(increments[stage]);
        CDravikAnalysis analysis;
        analysis.m_iStage = stage;
        analysis.m_bSilent = 1;
        ASSERT_TRUE(analysis.DoAnalysis(*model, nullptr));
        const CPile_Soil_Results_Len_Sec_Inc& set =
            model->m_StageResults.at(static_cast<std::size_t>(stage)).m_SoilProfileResults.at(0).m_SettlementResults;
        ASSERT_EQ(set.m_iNumIncrements, increments[stage]);
        if (stage == 0) {
            tables = set.m_vecInitialTZTables;
            tables.push_back(set.m_InitialTipLoadTable);
        }
        ASSERT_EQ(tables.size(), 6u);
        for (int k = 1; k <= increments[stage]; ++k) {
            SCOPED_TRACE(testing::Message() << "increment " << k);
            const CPile_Soil_Results& record = set.GetPileSoilResultsRef(0, 0, k - 1);
            ASSERT_EQ(record.GetFailureOption(), CPile_Soil_Results::Converged);
            ASSERT_EQ(record.m_vecLevelResults.size(), 5u);
            // The thermal pair: E_p alpha dT A pulling at the head and pushing at the toe, spread
            // from the last stage's temperature to this one's.
            const double before = stage == 0 ? 0.0 : temperatures[stage - 1];
            const double T = before + (temperatures[stage] - before) * k / increments[stage];
            const double pair = Ep * 1e-5 * T * kArea;
            // The first stage spreads the head load over its increments; the others keep it.
            const double headLoad = stage == 0 ? kHeadLoad * k / increments[0] : kHeadLoad;
            const double loads[5] = {headLoad - pair, 0.0, 0.0, 0.0, pair};
            double u[5];
            double carried = 0.0;
            for (std::size_t node = 0; node < 5; ++node) {
                SCOPED_TRACE(testing::Message() << "node " << node + 1);
                const CPile_Soil_Results_Level& level = record.m_vecLevelResults[node];
                u[node] = level.m_dPileDisplacement;
                double stored = level.m_dShaftSkinFriction * shaftArea[node];
                double curve = Varnek::ClampedTableValue(tables[node], u[node]);
                if (node == 4) {
                    stored += record.GetEndBearingStress() * kArea;
                    curve += Varnek::ClampedTableValue(tables[5], u[node]);
                }
                EXPECT_NEAR(stored, curve, 1e-6 * kHeadLoad);
                carried += stored;
            }
            for (std::size_t node = held[stage] ? 1 : 0; node < 5; ++node) {
                SCOPED_TRACE(testing::Message() << "node " << node + 1);
                const double above = node == 0 ? 0.0 : bar * (u[node - 1] - u[node]);
                const double below = node == 4 ? 0.0 : bar * (u[node] - u[node + 1]);
                const double soil = record.m_vecLevelResults[node].m_dShaftSkinFriction * shaftArea[node] +
                                    (node == 4 ? record.GetEndBearingStress() * kArea : 0.0);
                EXPECT_NEAR(loads[node] + above - below - soil, 0.0, 1e3 * shaftArea[node]);
            }
            if (!held[stage]) {
                EXPECT_NEAR(record.GetAppliedLoad_Total(), headLoad, 1e-9 * kHeadLoad);
                EXPECT_NEAR(carried, headLoad, 1e-4 * headLoad);
            }
            tables.assign(record.m_vecNodeCurves.begin(), record.m_vecNodeCurves.end());
        }
    }
}

} // namespace
