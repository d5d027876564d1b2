// Test helper: a pile in clay with one load-transfer curve of every kind, and an analysis set up on one length and section of it.
#pragma once

#include "engine/settlement/DravikAnalysis.h"

#include "engine/model/PileData.h"

#include "tests/common/CapacityModelBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace PileTest {

inline constexpr double kPi = 3.141592653589793; // the double nearest pi, as 2 asin(1) gives it

// Global t-z indexes of the curves of LoadTransferModel (1 is "None"), in the order of the model's
// blocks: elastic-plastic, Chin & Poulos, API 1993 (sand, then clay), Vijayvergiya, user, log.
enum TZIndex {
    TZ_NONE = 1,
    TZ_EP = 2,
    TZ_CP = 3,
    TZ_API_SAND = 4,
    TZ_API_CLAY = 5,
    TZ_VIJ = 6,
    TZ_USER = 7,
    TZ_LOG = 8
};
enum TipIndex { TIP_NONE = 1, TIP_EP = 2, TIP_CP = 3, TIP_API = 4, TIP_VIJ = 5, TIP_USER = 6, TIP_LOG = 7 };

// Node geometry of the set-up section: pile 10 m of 0.6 m (stored in single precision) from the
// ground in 4 elements: nodes at depths 0, 2.5, 5, 7.5 and 10 m, shaft lengths 1.25 m at the head
// and the toe and 2.5 m between.
inline constexpr double kD = 0.6f;
inline double ShaftLength(int node) { return node == 1 || node == 5 ? 1.25 : 2.5; }
inline double ShaftArea(int node) { return kPi * kD * ShaftLength(node); }
inline constexpr double kBaseArea = kPi * kD * kD / 4.0;
// Unit end bearing at the toe: 9 c_u of the clay, c_u 50 kPa throughout.
inline constexpr double kEndBearing = 9.0 * 50e3;

// The t-z and tip-load indexes of the clay (the first undrained material).
inline void SetCurves(CPileData& model, int tz, int tip)
{
    model.m_UndrainedMaterials.at(0).SetTZCurve(tz);
    model.m_UndrainedMaterials.at(0).SetTipLoadCurve(tip);
}

// Clay of c_u 50 kPa and N_c 9 from the ground (depth datum) under the load-transfer method. Curves, every
// parametric one of E 20 MPa at its layer's top, nu 0.3: t-z elastic-plastic (r_m 10), Chin &
// Poulos (R_f 0.9), API sand (z 0.0025 m), API clay (residual ratio 0.8), Vijayvergiya (z_c 0.01),
// user (normalised: (0, 0), (0.01, 0.5), (0.02, 1)), log (defaults, r_m 10); tip load
// elastic-plastic (eta 1), Chin & Poulos (R_f 0.9), API ((0, 0), (0.05, 0.6), (0.1, 1)),
// Vijayvergiya (z_c 0.02), user (absolute: (0, 0), (0.004, 0.5), (0.012, 1)), log (defaults).
// The clay takes the elastic-plastic t-z and tip-load curves.
inline std::unique_ptr<CPileData> LoadTransferModel()
{
    CCapacityModelBuilder builder;
    builder.Undrained("Clay", 50e3f, 50e3f).Profile("A").Layer(0.0f, "Clay");
    CPileData& model = builder.Model();
    model.m_UndrainedMaterials.at(0).SetEBCompMethod(PileUndrainedMaterial::USER_SPEC_NC);
    model.m_UndrainedMaterials.at(0).SetNc(9.0f);
    AnalysisOptions& options = model.m_AnalysisOptions;
    options.SetSettlementCalcMethod(AnalysisOptions::T_Z);
    options.SetNum_Pile_Elements(4);
    options.SetNum_Load_Inc(4);
    options.SetOutputFreq(1);
    options.SetIncType(AnalysisOptions::LOAD_ONLY);

    auto elastic = [](auto& curve) {
        curve.m_YoungsModulus = 20e6;
        curve.m_YoungsModulusGradient = 0.0;
        curve.m_PoissonsRatio = 0.3;
        return curve;
    };
    CElasPlasTZCurve ep;
    model.m_ElasPlasTZCurves.assign(1, elastic(ep));
    CChinPoulosTZCurve cp;
    cp.m_Rf = 0.9;
    model.m_ChinPoulosTZCurves.assign(1, elastic(cp));
    CEmpiricalCurveAPI1993 sand;
    sand.SetZ(0.0025);
    CEmpiricalCurveAPI1993 clay;
    clay.SetMaterial(CEmpiricalCurveAPI1993::CLAY);
    clay.SetTrexTmaxRatio(0.8);
    model.m_API1993TZCurves = {sand, clay};
    CEmpiricalCurve vij;
    vij.SetZ(0.01);
    model.m_VijayvergiyaTZCurves.assign(1, vij);
    GeoPileCurve user;
    user.m_bAbsolute = false;
    user.m_Curve.GetPoints() = {{0.0, 0.0}, {0.01, 0.5}, {0.02, 1.0}};
    model.m_UserTZCurves.assign(1, user);
    CLogTZCurve log;
    model.m_LogTZCurves.assign(1, elastic(log));

    CElasPlasTipLoadCurve epTip;
    model.m_ElasPlasTipLoadCurves.assign(1, elastic(epTip));
    CChinPoulosTipLoadCurve cpTip;
    cpTip.m_Rf = 0.9;
    model.m_ChinPoulosTipLoadCurves.assign(1, elastic(cpTip));
    GeoPileCurve api;
    api.m_Curve.GetPoints() = {{0.0, 0.0}, {0.05, 0.6}, {0.1, 1.0}};
    model.m_APITipLoadCurves.assign(1, api);
    CEmpiricalCurve vijTip;
    vijTip.SetZ(0.02);
    model.m_VijayvergiyaTipLoadCurves.assign(1, vijTip);
    GeoPileCurve userTip;
    userTip.m_bAbsolute = true;
    userTip.m_Curve.GetPoints() = {{0.0, 0.0}, {0.004, 0.5}, {0.012, 1.0}};
    model.m_UserTipLoadCurves.assign(1, userTip);
    CLogTipLoadCurve logTip;
    model.m_LogTipLoadCurves.assign(1, elastic(logTip));

    SetCurves(model, TZ_EP, TIP_EP);
    return builder.Build();
}

// Stage 0 of the model without loads, heated by `degrees` (alpha 1e-5 per degree) with the pile's
// head held.
inline void HeatWithTheHeadHeld(CPileData& model, double degrees)
{
    model.m_Stages.at(0).m_AppliedLoads.clear();
    model.m_Stages.at(0).SetNonCyclicThermalLoadApplied(1);
    model.m_Stages.at(0).SetTempRange(degrees);
    model.m_PileGeometry.SetCoeffThermal(1e-5);
    model.m_PileGeometry.SetFixedHead(true);
}

// An analysis of stage `stage` with the geometry, loads and limiting forces of length 0 and
// section 0 set up (the stiffness is made to fail on purpose, so no increment is solved).
inline CDravikAnalysis SetUpSection(CPileData& model, int stage = 0)
{
    CDravikAnalysis analysis;
    analysis.m_iStage = stage;
    analysis.m_Seam.StiffnessBuilt = [](const CDravikAnalysis&, int) { return false; };
    analysis.PrepareAnalysis(model);
    CDravikVector<CPile_Soil_Results> results;
    double length = 0.0;
    std::vector<double> lengths;
    model.GetLengthsArray(lengths);
    length = lengths.front();
    EXPECT_FALSE(analysis.CalculateSettlements_Solid_Circular(0, 0, length, kD, kD, results, nullptr));
    analysis.m_Seam = {};
    return analysis;
}

// A limiting-friction vector of the five nodes.
inline Tarko::Matrix::CVector Friction(double tau)
{
    Tarko::Matrix::CVector friction(5);
    friction.Fill(tau);
    return friction;
}

} // namespace PileTest
