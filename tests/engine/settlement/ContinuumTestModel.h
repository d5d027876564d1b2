// Test helper: the elastic continuum of a short pile in clay whose soil forces and displacements are worked by hand.
#pragma once

#include "engine/model/PileData.h"

#include "engine/model/PileSoilResults.h"

#include "tests/common/CapacityModelBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

namespace PileTest {

// The elastic continuum of a solid pile 10 m long and 0.6 m across in three elements, head at the
// ground, in one increment: clay of c_u 50 kPa with alpha 0.5 (25 kPa of shaft friction, 157.08 kN per
// element) and N_c 9 (450 kPa at the base), soil of E 20 MPa above and below the toe, nu 0.3, the base
// on the surface form ((1 - nu^2)/D), and the rigid boundary 1e7 m down, so that its mirror terms fall
// below 1e-6 of the half-space's. The load acts at the depth `level` (m: 0 the head, 10 the toe).
inline std::unique_ptr<CPileData> ContinuumPile(double load, float pileModulus, float soilModulus = 2e7f,
                                                int elements = 3, double level = 0.0)
{
    auto model = CCapacityModelBuilder()
                     .Undrained("Clay", 50e3f, 50e3f)
                     .Profile("A")
                     .Layer(0.0f, "Clay")
                     .LoadRow(level, load, 0.0)
                     .Build();
    PileUndrainedMaterial& clay = model->m_UndrainedMaterials.at(0);
    clay.SetSFCompMethod(PileUndrainedMaterial::USER_SPEC_ALPHA);
    clay.SetAlpha(0.5f);
    clay.SetEBCompMethod(PileUndrainedMaterial::USER_SPEC_NC);
    clay.SetNc(9.0f);
    AnalysisOptions& options = model->m_AnalysisOptions;
    options.SetSettlementCalcMethod(AnalysisOptions::ELASTIC_PLASTIC);
    options.SetNum_Pile_Elements(elements);
    options.SetRigidBoundaryLevel(1e7f);
    options.SetNum_Load_Inc(1);
    options.SetOutputFreq(1);
    options.SetIncType(AnalysisOptions::LOAD_AND_DISP);
    options.SetPoissonRatio_Soil(0.3f);
    options.SetYoungsModulus_Above_ToeLevel(soilModulus);
    options.SetYoungsModulus_Below_ToeLevel(soilModulus);
    options.SetIncludeSoilAboveBase(false);
    model->m_PileGeometry.SetYoungsModulus_Compression(pileModulus);
    return model;
}

// N: the sum of the limits of ContinuumPile's points, 25 kPa x pi x 0.6 m x 10 m of shaft and 450 kPa
// x pi / 4 x (0.6 m)^2 of base, with the diameter the model keeps in single precision: 598.473 kN.
inline const double kContinuumPileLimits =
    25e3 * 3.141592653589793 * static_cast<double>(0.6f) * 10.0 +
    450e3 * 3.141592653589793 / 4.0 * static_cast<double>(0.6f) * static_cast<double>(0.6f);

// ContinuumPile in 6 elements, capacity and settlement on, under 2.2 times kContinuumPileLimits in
// 10 increments stored every 3 (increments 3, 6, 9 and 10): 0.88 of the limits at increment 4, and
// 1.1 at increment 5, the first beyond them, which no increment stores. The run fails there, with
// the load of 658.32 kN and the 598.473 kN the soil carries.
inline std::unique_ptr<CPileData> ContinuumPilePastItsLimitsAtAnUnstoredIncrement()
{
    auto model = ContinuumPile(2.2 * kContinuumPileLimits, 30e9f, 2e7f, 6);
    AnalysisOptions& options = model->m_AnalysisOptions;
    options.SetCalcCapacity(true);
    options.SetCalcSettlements(true);
    options.SetNum_Load_Inc(10);
    options.SetOutputFreq(3);
    return model;
}

// ContinuumPile in 6 elements in soil of 0.5 MPa, capacity and settlement on, under 0.97 times
// kContinuumPileLimits in 10 increments stored every 3, load only, the soil heaving 0.55 m at every
// point: the whole heave comes at the first increment with a tenth of the load, and the pile rising
// with its soil lies beyond the 0.5 m the run follows at the first increments, which no increment
// stores; later ones would press it back within that.
inline std::unique_ptr<CPileData> ContinuumPileHeavedPastTheCapAtUnstoredIncrements()
{
    auto model = ContinuumPile(0.97 * kContinuumPileLimits, 30e9f, 0.5e6f, 6);
    AnalysisOptions& options = model->m_AnalysisOptions;
    options.SetCalcCapacity(true);
    options.SetCalcSettlements(true);
    options.SetNum_Load_Inc(10);
    options.SetOutputFreq(3);
    options.SetIncType(AnalysisOptions::LOAD_ONLY);
    CDravikVector<CPileSoilInterfaceData>& rows = model->m_Stages.at(0).m_AppliedLoads;
    rows.at(0).SetPrescribedSoilDisplacement(-0.55);
    rows.push_back(rows.at(0));
    rows.back().SetLevel(10.0);
    rows.back().SetAppliedLoad(0.0);
    return model;
}

// The elastic continuum of a solid pile 14 m long and 0.45 m across (35 GPa) in six elements, head at
// the ground, in one increment at the default settings: one clay layer of c_u 8 kPa with alpha 0.35
// (2.8 kPa of shaft friction) and N_c 9 (72 kPa at the base), soil of 60 MPa above the toe and 1 MPa
// below it, nu 0.3, the rigid boundary at 21 m. The limits of its points sum to 2.8 kPa x pi x 0.45 m
// x 14 m + 72 kPa x pi / 4 x 0.45^2 m2 = 55.418 + 11.451 = 66.869 kN (kSoftClayLimits); `load` (N)
// acts at the head.
inline std::unique_ptr<CPileData> SoftClayPile(double load)
{
    auto model = CCapacityModelBuilder()
                     .SolidCircular(0.45f)
                     .SingleLength(14.0f)
                     .Undrained("Soft clay", 8e3f, 8e3f)
                     .Profile("A")
                     .Layer(0.0f, "Soft clay")
                     .LoadRow(0.0, load, 0.0)
                     .Build();
    PileUndrainedMaterial& clay = model->m_UndrainedMaterials.at(0);
    clay.SetSFCompMethod(PileUndrainedMaterial::USER_SPEC_ALPHA);
    clay.SetAlpha(0.35f);
    clay.SetEBCompMethod(PileUndrainedMaterial::USER_SPEC_NC);
    clay.SetNc(9.0f);
    AnalysisOptions& options = model->m_AnalysisOptions;
    options.SetCalcSettlements(true);
    options.SetSettlementCalcMethod(AnalysisOptions::ELASTIC_PLASTIC);
    options.SetNum_Pile_Elements(6);
    options.SetRigidBoundaryLevel(21.0f);
    options.SetPoissonRatio_Soil(0.3f);
    options.SetYoungsModulus_Above_ToeLevel(60e6f);
    options.SetYoungsModulus_Below_ToeLevel(1e6f);
    model->m_PileGeometry.SetYoungsModulus_Compression(35e9f);
    return model;
}
// N: the sum of the limits of SoftClayPile's points, the shaft's and the base's, with the model's
// single-precision diameter and alpha.
inline const double kSoftClayLimits =
    8e3 * static_cast<double>(0.35f) * 3.141592653589793 * static_cast<double>(0.45f) * 14.0 +
    9.0 * 8e3 * 3.141592653589793 / 4.0 * static_cast<double>(0.45f) * static_cast<double>(0.45f);

// The last increment stored for stage 0 of the first profile, length and section.
inline const CPile_Soil_Results& LastStoredResult(const CPileData& model)
{
    const CPile_Soil_Results_Len_Sec_Inc& set =
        model.m_StageResults.at(0).m_SoilProfileResults.at(0).m_SettlementResults;
    return set.GetPileSoilResultsRef(0, 0, set.m_iNumIncrements - 1);
}

// Holds a converged result of ContinuumPile to a solution worked outside the analysis: the displacements
// (m) of the three mid-points and the toe within 5e-9 m, and which elements are at their 25 kPa.
inline void ExpectContinuumSolution(const CPile_Soil_Results& result, const std::vector<double>& displacements,
                                    const std::vector<bool>& yielding)
{
    ASSERT_EQ(result.GetFailureOption(), CPile_Soil_Results::Converged);
    ASSERT_EQ(result.m_vecLevelResults.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_NEAR(result.m_vecLevelResults[k].m_dPileDisplacement, displacements[k], 5e-9) << "level " << k;
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_EQ(std::fabs(result.m_vecLevelResults[k].m_dShaftSkinFriction - 25e3) < 1e-3, yielding[k])
            << "element " << k + 1;
}

} // namespace PileTest
