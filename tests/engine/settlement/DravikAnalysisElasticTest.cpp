// Tests of the elastic continuum: soil flexibility, pile and system stiffness, the increment passes with plastic and modulus corrections, stored soil displacements, failed matrices, and a pile near failure against tight tolerances, more increments and its own load.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/model/PileData.h"

#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/ScriptedUserPrompt.h"
#include "tests/engine/settlement/ContinuumTestModel.h"
#include "tests/engine/settlement/LoadTransferTestModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

using PileTest::CCapacityModelBuilder;
using PileTest::CScriptedUserPrompt;
using CMatrix = CDravikAnalysis::CMatrix;
using CVector = CDravikAnalysis::CVector;

const double kPi = 2.0 * std::asin(1.0);

// Clay of cu 50 kPa from the ground (depth datum), a solid pile of 0.6 m and 10 m with its head at
// the ground, N elements, the rigid boundary at 30 m; a head load row of `load` N.
std::unique_ptr<CPileData> ClayPile(int elements, double load, int increments = 10)
{
    auto model = CCapacityModelBuilder()
                     .Undrained("Clay", 50e3f, 50e3f)
                     .Profile("A")
                     .Layer(0.0f, "Clay")
                     .LoadRow(0.0, load, 0.0)
                     .Build();
    AnalysisOptions& options = model->m_AnalysisOptions;
    options.SetSettlementCalcMethod(AnalysisOptions::ELASTIC_PLASTIC);
    options.SetNum_Pile_Elements(elements);
    options.SetRigidBoundaryLevel(30.0f);
    options.SetNum_Load_Inc(increments);
    options.SetOutputFreq(1);
    options.SetIncType(AnalysisOptions::LOAD_AND_DISP);
    model->m_PileGeometry.SetYoungsModulus_Compression(30e9f);
    return model;
}

// The geometry of length 10 m and the first section set up, as the run sets it, without solving
// (the system stiffness is made to fail): the matrix steps can then be called one by one.
CDravikAnalysis SetUpOnly(CPileData& model, double diameter = 0.6)
{
    CDravikAnalysis analysis;
    analysis.m_Seam.StiffnessBuilt = [](const CDravikAnalysis&, int) { return false; };
    analysis.PrepareAnalysis(model);
    analysis.m_dShaftDiameter = analysis.m_dBaseDiameter = diameter;
    CDravikVector<CPile_Soil_Results> results;
    EXPECT_FALSE(analysis.CalculateSettlements_Solid_Circular(0, 0, 10.0, diameter, diameter, results, nullptr));
    analysis.m_Seam = {};
    return analysis;
}

CMatrix Zeros(int n)
{
    CMatrix m;
    m.Resize(n, n);
    for (int c = 1; c <= n; ++c)
        for (int r = 1; r <= n; ++r)
            m(r, c) = 0.0;
    return m;
}

const CPile_Soil_Results_Len_Sec_Inc& StoredElastic(const CPileData& model)
{
    return model.m_StageResults.at(0).m_SoilProfileResults.at(0).m_SettlementResults;
}

// Runs stage 0 of the model; the analysis object is kept for inspection.
bool RunStage(CPileData& model, CDravikAnalysis& analysis)
{
    analysis.m_iStage = 0;
    analysis.m_iSoilProfile = 0;
    analysis.SetProgressBarSize(false);
    return analysis.DoAnalysis(model, nullptr);
}

TEST(DravikAnalysisElasticTest, BaseOnTheSurfaceIsTheRigidFooting)
{
    // (1 - nu^2)/D for a rigid circular footing of diameter D on the surface: 0.91 for nu = 0.3 and
    // D = 1 m (nu is stored in single precision).
    auto model = ClayPile(4, 1000.0);
    model->m_AnalysisOptions.SetPoissonRatio_Soil(0.3f);
    model->m_AnalysisOptions.SetIncludeSoilAboveBase(false);
    CDravikAnalysis analysis = SetUpOnly(*model, 1.0);
    CMatrix M = Zeros(5);
    ASSERT_TRUE(analysis.CalculatSoilFlexibilityMatrixForBaseNode(M, 1, 0.0));
    EXPECT_NEAR(M(5, 5), 0.91, 1e-7);

    // Buried under the soil above it the base is stiffer than on the surface.
    model->m_AnalysisOptions.SetIncludeSoilAboveBase(true);
    ASSERT_TRUE(analysis.CalculatSoilFlexibilityMatrixForBaseNode(M, 1, 0.0));
    EXPECT_GT(M(5, 5), 0.0);
    EXPECT_LT(M(5, 5), 0.91);
}

TEST(DravikAnalysisElasticTest, TheBaseIsCoupledToTheShaftOnlyAwayFromThePile)
{
    auto model = ClayPile(4, 1000.0);
    CDravikAnalysis analysis = SetUpOnly(*model);
    CMatrix atPile;
    CMatrix away;
    ASSERT_TRUE(analysis.CalculateSoilFlexibilityMatrix(atPile, 1, 0.0));
    ASSERT_TRUE(analysis.CalculateSoilFlexibilityMatrix(away, 2, 1.5));
    ASSERT_EQ(atPile.GetRows(), 5);
    ASSERT_EQ(atPile.GetColumns(), 5);
    for (int j = 1; j <= 4; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(atPile(5, j), 0.0);
        EXPECT_EQ(atPile(j, 5), 0.0);
        EXPECT_GT(away(5, j), 0.0);
        EXPECT_GT(away(j, 5), 0.0);
        // Soil moves less 1.5 m from the axis than at the pile's surface.
        EXPECT_LT(away(j, j), atPile(j, j));
    }
    EXPECT_GT(atPile(5, 5), 0.0);
    // The stiffness of the soil at the pile exists and is the flexibility's inverse.
    CDravikAnalysis built = analysis;
    ASSERT_TRUE(built.CalculateStiffnessMatrices(nullptr, 0, CVector(5)));
    const Eigen::MatrixXd product = built.m_matSoilStiffness.GetEigen() * built.m_matSoilFlexibility.GetEigen();
    EXPECT_LE((product - Eigen::MatrixXd::Identity(5, 5)).cwiseAbs().maxCoeff(), 1e-9);
}

TEST(DravikAnalysisElasticTest, OneSoilModulusGivesTheSymmetricCoefficientsOverThatModulus)
{
    auto model = ClayPile(5, 1000.0);
    AnalysisOptions& options = model->m_AnalysisOptions;
    for (const int form : {1, 2}) {
        SCOPED_TRACE(form);
        CDravikAnalysis analysis = SetUpOnly(*model);
        options.SetYoungsModulus_Above_ToeLevel(1e7f);
        options.SetYoungsModulus_Below_ToeLevel(1e7f);
        CMatrix soft;
        analysis.CalculateSoilFlexibilityMatrix(soft, form, 2.0);
        options.SetYoungsModulus_Above_ToeLevel(4e7f);
        options.SetYoungsModulus_Below_ToeLevel(4e7f);
        CMatrix stiff;
        analysis.CalculateSoilFlexibilityMatrix(stiff, form, 2.0);
        for (int r = 1; r <= 6; ++r) {
            for (int c = 1; c <= 6; ++c) {
                EXPECT_EQ(soft(r, c), soft(c, r)) << r << ", " << c;
                EXPECT_NEAR(soft(r, c) * 1e7, stiff(r, c) * 4e7, 1e-12 * std::fabs(soft(r, c) * 1e7)) << r << ", " << c;
            }
        }
        // A stiffer soil below the toe takes only the toe's own displacement, and the couplings of
        // the toe, down to the stiffer scaling.
        options.SetYoungsModulus_Below_ToeLevel(16e7f);
        CMatrix twoLayer;
        analysis.CalculateSoilFlexibilityMatrix(twoLayer, form, 2.0);
        EXPECT_NEAR(twoLayer(6, 6) * 16e7, stiff(6, 6) * 4e7, 1e-12);
        EXPECT_LE(twoLayer(1, 1), stiff(1, 1));
        if (form == 2) {
            EXPECT_LT(twoLayer(6, 1), stiff(6, 1));
        }
        options.SetYoungsModulus_Below_ToeLevel(4e7f);
    }
}

// s_i = E A / dl for the 0.6 m pile of 30 GPa.
double ElementStiffness(int elements)
{
    const double area = kPi / 4.0 * 0.6 * 0.6;                    // the diameter the set-up is given
    return static_cast<double>(30e9f) * area / (10.0 / elements); // the modulus is stored in single precision
}

TEST(DravikAnalysisElasticTest, PileStiffnessRowsOfEachMethod)
{
    struct Case
    {
        const char* note;
        AnalysisOptions::SETT_CALC_METH method;
        int elements;
        bool thermalFixedHead;
        std::vector<std::vector<double>> rows; // in units of s
    };
    const Case cases[] = {
        {"continuum, 4 elements",
         AnalysisOptions::ELASTIC_PLASTIC,
         4,
         false,
         {{-1, 1, 0, 0, 0}, {1, -2, 1, 0, 0}, {0, 1, -2, 1, 0}, {0, 0, 1, -3, 2}, {0, 0, 0, 2, -2}}},
        {"continuum, held head in a thermal stage",
         AnalysisOptions::ELASTIC_PLASTIC,
         4,
         true,
         {{-3, 1, 0, 0, 0}, {1, -2, 1, 0, 0}, {0, 1, -2, 1, 0}, {0, 0, 1, -3, 2}, {0, 0, 0, 2, -2}}},
        {"continuum, one element: held at the head and joined to the toe, each half an element away",
         AnalysisOptions::ELASTIC_PLASTIC,
         1,
         true,
         {{-4, 2}, {2, -2}}},
        {"continuum, one element, free head", AnalysisOptions::ELASTIC_PLASTIC, 1, false, {{-2, 2}, {2, -2}}},
        {"load transfer, bar elements",
         AnalysisOptions::T_Z,
         3,
         false,
         {{1, -1, 0, 0}, {-1, 2, -1, 0}, {0, -1, 2, -1}, {0, 0, -1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        auto model = ClayPile(c.elements, 1000.0);
        model->m_AnalysisOptions.SetSettlementCalcMethod(c.method);
        if (c.thermalFixedHead) {
            model->m_Stages[0].SetNonCyclicThermalLoadApplied(1);
            model->m_PileGeometry.SetFixedHead(true);
        }
        CDravikAnalysis analysis = SetUpOnly(*model);
        CMatrix K;
        ASSERT_TRUE(analysis.CalculatePileStiffnessMatrix(K));
        const int n = c.elements + 1;
        ASSERT_EQ(K.GetRows(), n);
        const double s = ElementStiffness(c.elements);
        for (int r = 1; r <= n; ++r)
            for (int col = 1; col <= n; ++col)
                EXPECT_NEAR(K(r, col), c.rows[r - 1][col - 1] * s, 1e-9 * s) << r << ", " << col;
    }
}

TEST(DravikAnalysisElasticTest, AHeldHeadLeavesTheLoadTransferSystemWithoutTheHead)
{
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held);
        // Clay whose nodes take elastic-plastic t-z and tip-load curves, so that the springs build.
        auto model = PileTest::LoadTransferModel();
        model->m_Stages[0].SetNonCyclicThermalLoadApplied(1);
        model->m_PileGeometry.SetFixedHead(held);
        CDravikAnalysis analysis = PileTest::SetUpSection(*model);
        ASSERT_TRUE(analysis.CalculateStiffnessMatrices(nullptr, 0, PileTest::Friction(25e3)));
        const int n = held ? 4 : 5;
        ASSERT_EQ(analysis.m_TZSystem.GetSize(), n);
        // The whole system, springs plus the pile's elements, solved against a dense form of it.
        CMatrix K;
        ASSERT_TRUE(analysis.CalculatePileStiffnessMatrix(K));
        Eigen::MatrixXd system = K.GetEigen();
        system.diagonal() += analysis.m_vecTZSpring.GetEigen();
        const Eigen::MatrixXd block = system.bottomRightCorner(n, n);
        const Eigen::VectorXd rhs = Eigen::VectorXd::LinSpaced(n, 1e5, 3e5);
        const Eigen::VectorXd x = analysis.m_TZSystem.Solve(rhs);
        EXPECT_LE((block * x - rhs).cwiseAbs().maxCoeff(), 1e-9 * rhs.cwiseAbs().maxCoeff());
    }
}

TEST(DravikAnalysisElasticTest, AMatrixThatIsNotFiniteOrSingularFailsTheStiffness)
{
    struct Case
    {
        const char* note;
        AnalysisOptions::SETT_CALC_METH method;
        float modulusAbove; // Pa
        bool seamFails;
    };
    const Case cases[] = {
        {"continuum, system made non-finite", AnalysisOptions::ELASTIC_PLASTIC, 2e7f, true},
        {"load transfer, system made non-finite", AnalysisOptions::T_Z, 2e7f, true},
        {"continuum, no soil modulus: infinite flexibility", AnalysisOptions::ELASTIC_PLASTIC, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        auto model = ClayPile(4, 1000.0);
        model->m_AnalysisOptions.SetSettlementCalcMethod(c.method);
        model->m_AnalysisOptions.SetYoungsModulus_Above_ToeLevel(c.modulusAbove);
        CDravikAnalysis analysis = SetUpOnly(*model);
        if (c.seamFails)
            analysis.m_Seam.StiffnessBuilt = [](const CDravikAnalysis&, int) { return false; };
        EXPECT_FALSE(analysis.CalculateStiffnessMatrices(nullptr, 0, CVector(5)));

        // In a run the length and section fail, saying why, and are not retried.
        auto run = ClayPile(4, 1000.0);
        run->m_AnalysisOptions.SetSettlementCalcMethod(c.method);
        run->m_AnalysisOptions.SetYoungsModulus_Above_ToeLevel(c.modulusAbove);
        CDravikAnalysis failing;
        failing.m_Seam = analysis.m_Seam;
        EXPECT_FALSE(RunStage(*run, failing));
        const std::string why = c.method == AnalysisOptions::T_Z
                                    ? "- The soil's springs at the nodes (the initial slopes of their load-transfer "
                                      "curves) are not finite or hold the pile nowhere"
                                    : "- The soil's stiffness matrix could not be formed";
        EXPECT_EQ(
            run->m_Stages[0].m_Messages,
            (CDravikVector<std::string>{why + " for pile length 10 m, cross-section 1.\r\n",
                                        "- Settlement analysis failed for pile length 10 m, cross-section 1.\r\n"}));
        EXPECT_EQ(run->m_AnalysisOptions.GetNum_Load_Inc(), 10);
        // It keeps no record that says it converged: each increment it stores is not converged,
        // numbered, without node results.
        const CPile_Soil_Results_Len_Sec_Inc& set =
            run->m_StageResults.at(0).m_SoilProfileResults.at(0).m_SettlementResults;
        ASSERT_GT(set.GetResultCount(), 0u);
        EXPECT_FALSE(set.AllConverged());
        for (const CPile_Soil_Results& record : set.GetPile_Soil_Results()) {
            EXPECT_EQ(record.GetFailureOption(), CPile_Soil_Results::NotConverged);
            EXPECT_GT(record.GetIncrementNumber(), 0);
            EXPECT_TRUE(record.m_vecLevelResults.empty());
        }
    }
}

// A pile of different compression (30 GPa) and tension (20 GPa) moduli, or the same twice.
void Moduli(CPileData& model, float tension)
{
    model.m_PileGeometry.SetYoungsModulusCompTens(1);
    model.m_PileGeometry.SetYoungsModulus_Tension(tension);
}

TEST(DravikAnalysisElasticTest, EqualModuliNeverRebuildAndAnElementSwitchedFourTimesStaysInCompression)
{
    // Uplift of 100 kN on a pile whose tension modulus equals its compression modulus: the matrices
    // are built once.
    auto same = ClayPile(4, -100e3, 2);
    Moduli(*same, 30e9f);
    CDravikAnalysis sameAnalysis;
    int builds = 0;
    sameAnalysis.m_Seam.StiffnessBuilt = [&builds](const CDravikAnalysis&, int) { return ++builds, true; };
    ASSERT_TRUE(RunStage(*same, sameAnalysis));
    EXPECT_EQ(builds, 1);

    // Different moduli, the head load turned each time: the element switches four times, then
    // stays on the compression modulus without rebuilding.
    auto model = ClayPile(4, 100e3, 1);
    Moduli(*model, 20e9f);
    CDravikAnalysis analysis;
    builds = 0;
    analysis.m_Seam.StiffnessBuilt = sameAnalysis.m_Seam.StiffnessBuilt;
    ASSERT_TRUE(RunStage(*model, analysis));
    ASSERT_EQ(builds, 1);
    const CVector none = [] {
        CVector v(5);
        v.Fill(0.0);
        return v;
    }();
    const std::vector<double> heads = {-1e5, 1e5, -1e5, 1e5, -1e5, 1e5};
    const std::vector<bool> unchanged = {false, false, false, false, true, true};
    const double Ec = 30e9f;
    const double Et = 20e9f;
    const std::vector<double> moduli = {Et, Ec, Et, Ec, Ec, Ec};
    for (std::size_t t = 0; t < heads.size(); ++t) {
        SCOPED_TRACE(t);
        analysis.m_vecIncrementLoad.Fill(0.0);
        analysis.m_vecIncrementLoad(1) = heads[t];
        EXPECT_EQ(analysis.CorrectStiffsMatIfCompTensYoungModAssumpnIsWrong(1, none), unchanged[t]);
        EXPECT_EQ(analysis.m_vecYoungsModulus.GetAt(1), moduli[t]);
    }
    EXPECT_EQ(analysis.m_vecModulusState[1], 4);
    EXPECT_EQ(builds, 5);
}

TEST(DravikAnalysisElasticTest, PassesNeededAndTheStoredDisplacementError)
{
    // Elastic soil throughout: the displacements settle at the first pass and the third converges.
    auto model = ClayPile(4, 100e3, 2);
    CDravikAnalysis analysis;
    ASSERT_TRUE(RunStage(*model, analysis));
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(StoredElastic(*model).GetPileSoilResults(0, 0, k).GetIterationNumber(), 3);
        EXPECT_EQ(StoredElastic(*model).GetPileSoilResults(0, 0, k).GetFailureOption(), CPile_Soil_Results::Converged);
    }

    // Pulled at the head and pushed at the toe (the base stays in compression, nothing yields), with
    // a softer tension modulus: the third pass switches the moduli, the next counts as the second,
    // so the increment again converges at the third.
    auto uplift = ClayPile(4, -50e3, 1);
    uplift->m_Stages[0].m_AppliedLoads.push_back(uplift->m_Stages[0].m_AppliedLoads.front());
    uplift->m_Stages[0].m_AppliedLoads.back().SetLevel(10.0);
    uplift->m_Stages[0].m_AppliedLoads.back().SetAppliedLoad(100e3);
    Moduli(*uplift, 20e9f);
    CDravikAnalysis upliftAnalysis;
    ASSERT_TRUE(RunStage(*uplift, upliftAnalysis));
    EXPECT_EQ(StoredElastic(*uplift).GetPileSoilResults(0, 0, 0).GetIterationNumber(), 3);
    EXPECT_EQ(upliftAnalysis.m_vecYoungsModulus.GetAt(1), static_cast<double>(20e9f));
    EXPECT_EQ(upliftAnalysis.m_vecModulusState[1], 1);

    // One pass allowed: the increment stops unconverged after it (the count is the maximum plus
    // one), and its change from the zero start is the largest displacement itself, stored x 1.001.
    auto once = ClayPile(4, 100e3, 1);
    once->m_ConvergenceControl.SetMax_Num_Iterations(1);
    CDravikAnalysis onceAnalysis;
    ASSERT_TRUE(RunStage(*once, onceAnalysis));
    const CPile_Soil_Results result = StoredElastic(*once).GetPileSoilResults(0, 0, 0);
    EXPECT_EQ(result.GetFailureOption(), CPile_Soil_Results::NotConverged);
    EXPECT_EQ(result.GetIterationNumber(), 2);
    EXPECT_EQ(result.GetMax_Disp_Node(), 1);
    EXPECT_GT(result.GetMax_Disp(), 0.0);
    EXPECT_NEAR(result.GetDispError(), 1.001 * result.GetMax_Disp(), 1e-15);
}

// A pile of 5 m and 0.6 m in clay of c_u 50 kPa (alpha 0.5, N_c 9: about 360 kN) and soil of 20 MPa,
// nu 0.3, under 200 kN in 10 increments, in a half-space. Meshes of 100 and 250 elements, of 5 and 2
// cm: the finer is shorter than the 25 perimeter samples are close to the point (1.9 cm) and its
// slips, each stepped against its own stiffness alone, outweigh what they correct. Every increment
// converges on both meshes, to the same head settlement, and nothing stored is NaN or infinite.
TEST(DravikAnalysisElasticTest, TheContinuumConvergesAsTheMeshIsRefined)
{
    const auto solve = [](int elements) {
        auto model = PileTest::ContinuumPile(200e3, 30e9f, 20e6f, elements);
        model->m_PileGeometry.SetPileBaseDepth(5.0f);
        model->m_AnalysisOptions.SetNum_Load_Inc(10);
        CDravikAnalysis analysis;
        analysis.m_bSilent = 1;
        EXPECT_TRUE(RunStage(*model, analysis));
        const CPile_Soil_Results_Len_Sec_Inc& set = StoredElastic(*model);
        for (int i = 0; i < set.m_iNumIncrements; ++i) {
            const CPile_Soil_Results result = set.GetPileSoilResults(0, 0, i);
            EXPECT_EQ(result.GetFailureOption(), CPile_Soil_Results::Converged) << "increment " << i + 1;
            for (const CPile_Soil_Results_Level& level : result.m_vecLevelResults)
                EXPECT_TRUE(std::isfinite(level.m_dPileDisplacement) && std::isfinite(level.m_dPileStress) &&
                            std::isfinite(level.m_dShaftSkinFriction))
                    << "increment " << i + 1;
        }
        return set.GetPileSoilResults(0, 0, set.m_iNumIncrements - 1).m_vecLevelResults.front().m_dPileDisplacement;
    };
    const double coarse = solve(100);
    const double fine = solve(250);
    EXPECT_GT(coarse, 2e-3);
    EXPECT_NEAR(fine, coarse, 0.01 * coarse);
}

// The base carries no tension; pulled off its soil it carries nothing until its gap closes, and then
// moves with its soil again (a plastic displacement above its contact, 0 here, is its gap).
TEST(DravikAnalysisElasticTest, TheBaseCarriesNoTensionAndNothingUntilItsGapCloses)
{
    auto model = ClayPile(2, 1000.0);
    CDravikAnalysis analysis = SetUpOnly(*model);
    // Unit springs of 1 MN/m, limits of 50 kN at the shaft and 200 kN at the base, no soil movement.
    CMatrix K = Zeros(3);
    for (int k = 1; k <= 3; ++k)
        K(k, k) = 1e6;
    CVector limits(3);
    limits(1) = limits(2) = 50e3;
    limits(3) = 200e3;
    CVector zero(3);
    zero.Fill(0.0);
    struct Case
    {
        const char* note;
        std::vector<double> displacement; // m
        double basePlastic;               // m
        std::vector<double> forces;       // N
    };
    const Case cases[] = {
        {"within the limits", {0.01, -0.02, 0.1}, 0.0, {10e3, -20e3, 100e3}},
        {"shaft capped both ways, base beyond its limit", {0.08, -0.06, 0.3}, 0.0, {50e3, -50e3, 200e3}},
        {"base pulled: no tension", {0.0, 0.0, -0.05}, 0.0, {0.0, 0.0, 0.0}},
        {"base 0.1 apart, the pile 0.05 above its soil: the gap does not close, nothing",
         {0.0, 0.0, -0.05},
         0.1,
         {0.0, 0.0, 0.0}},
        {"base 0.1 apart, the pile 0.05 into its soil: the gap closes, 1 MN/m x 0.05 m",
         {0.0, 0.0, 0.05},
         0.1,
         {0.0, 0.0, 50e3}},
        {"base 0.1 apart, the pile 0.25 into its soil: closed and pushed to its limit",
         {0.0, 0.0, 0.25},
         0.1,
         {0.0, 0.0, 200e3}},
        {"a negative plastic displacement keeps the base's limit", {0.0, 0.0, 0.15}, -0.1, {0.0, 0.0, 50e3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        CVector u(3);
        for (int k = 1; k <= 3; ++k)
            u(k) = c.displacement[static_cast<std::size_t>(k) - 1];
        CVector plastic = zero;
        plastic(3) = c.basePlastic;
        CVector out;
        analysis.CalculateFinalNodalSoilForces(2, 0.0, K, zero, u, plastic, limits, zero, out);
        for (int k = 1; k <= 3; ++k)
            EXPECT_NEAR(out.GetAt(k), c.forces[static_cast<std::size_t>(k) - 1], 1e-6) << "node " << k;
    }

    // Over the passes of the member form: pulled 0.05 m off its soil, the base carries nothing while
    // the pile is above its soil and carries again once the pile is pushed into it, 0.02 m here.
    analysis.m_matSoilStiffness = K;
    analysis.m_vecLimitingNodalForce = limits;
    analysis.m_vecSoilDispForce = zero;
    analysis.m_vecElasticCorrection = zero;
    analysis.m_vecPrevDisplacement = zero;
    analysis.m_vecPrevDisplacement(3) = -0.05;
    double error = 0.0;
    analysis.CalculateFinalNodalSoilForces(2, error);
    EXPECT_NEAR(analysis.m_vecCorrectionForce.GetAt(3), 0.0, 1e-9);
    EXPECT_GT(analysis.m_vecElasticCorrection.GetAt(3), 0.0);
    EXPECT_NEAR(error, 50e3 / (kPi / 4.0 * 0.6 * 0.6), 1e-6); // the excess over the base area
    EXPECT_NEAR(analysis.m_vecElasticCorrection.GetAt(3), 0.05, 1e-12);
    analysis.m_vecPrevDisplacement(3) = -0.02;
    analysis.CalculateFinalNodalSoilForces(2, error);
    EXPECT_NEAR(analysis.m_vecCorrectionForce.GetAt(3), 0.0, 1e-9);
    EXPECT_NEAR(analysis.m_vecElasticCorrection.GetAt(3), 0.02, 1e-12);
    analysis.m_vecPrevDisplacement(3) = 0.02;
    analysis.CalculateFinalNodalSoilForces(2, error);
    EXPECT_NEAR(analysis.m_vecCorrectionForce.GetAt(3), 20e3, 1e-6);
    EXPECT_NEAR(analysis.m_vecElasticCorrection.GetAt(3), 0.0, 1e-12);
}

TEST(DravikAnalysisElasticTest, ClayPileUnderWorkingLoadIsLinearAndSoilDisplacementsFallAway)
{
    // 100 kN at the head of a 0.6 m, 10 m pile in clay of cu 50 kPa: the limits (about 0.9 MN of
    // shaft friction and 0.13 MN at the base) are far away.
    const std::vector<double> radii = {0.3 + 5e-5, 0.3 + 1e-4, 0.5, 2.0};
    const auto solve = [&radii](double load) {
        auto model = ClayPile(4, load, 5);
        for (const double r : radii)
            model->m_DisplacementRadii.push_back(Tarko::Storage<double>(r, 846, Tarko::DIMENSION_LENGTH));
        CDravikAnalysis analysis;
        EXPECT_TRUE(RunStage(*model, analysis));
        return StoredElastic(*model).GetPile_Soil_Results();
    };
    const CDravikVector<CPile_Soil_Results> single = solve(100e3);
    const CDravikVector<CPile_Soil_Results> twice = solve(200e3);
    ASSERT_EQ(single.size(), 5u);
    for (std::size_t k = 0; k < single.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(single[k].GetFailureOption(), CPile_Soil_Results::Converged);
        EXPECT_EQ(twice[k].GetFailureOption(), CPile_Soil_Results::Converged);
        ASSERT_EQ(single[k].m_vecLevelResults.size(), 5u);
    }
    const CPile_Soil_Results_Level& head = single.back().m_vecLevelResults.front();
    EXPECT_GT(head.m_dPileDisplacement, 0.0);
    EXPECT_NEAR(twice.back().m_vecLevelResults.front().m_dPileDisplacement, 2.0 * head.m_dPileDisplacement, 1e-5);
    EXPECT_NEAR(single.back().GetAppliedLoad_Total(), 100e3, 1e-6);

    for (const CPile_Soil_Results_Level& level : single.back().m_vecLevelResults) {
        SCOPED_TRACE(level.m_dLevel);
        ASSERT_EQ(level.m_vecSoilDisplacements.size(), radii.size());
        // At the pile's surface within 0.1 mm, elsewhere less and less with distance.
        EXPECT_EQ(level.m_vecSoilDisplacements[0], level.m_dSoilDisplacementAtPile);
        EXPECT_EQ(level.m_vecSoilDisplacements[1], level.m_dSoilDisplacementAtPile);
        EXPECT_LT(level.m_vecSoilDisplacements[2], level.m_dSoilDisplacementAtPile);
        EXPECT_LT(level.m_vecSoilDisplacements[3], level.m_vecSoilDisplacements[2]);
        // No slip: the soil at the pile moves with it.
        EXPECT_NEAR(level.m_dPileDisplacement, level.m_dSoilDisplacementAtPile, 1e-9);
    }
    // Levels: element mid-points, then the toe, signed (growing upwards) under the depth datum.
    EXPECT_DOUBLE_EQ(single.back().m_vecLevelResults[0].m_dLevel, -1.25);
    EXPECT_DOUBLE_EQ(single.back().m_vecLevelResults[4].m_dLevel, -10.0);
}

TEST(DravikAnalysisElasticTest, AFailedRebuildOfTheModulusCorrectionFailsTheSectionWithoutRetry)
{
    auto model = ClayPile(4, -100e3, 10);
    Moduli(*model, 20e9f);
    CScriptedUserPrompt prompt({true});
    model->SetUserPrompt(&prompt);
    CDravikAnalysis analysis;
    int builds = 0;
    analysis.m_Seam.StiffnessBuilt = [&builds](const CDravikAnalysis&, int) { return ++builds == 1; };
    EXPECT_FALSE(RunStage(*model, analysis));
    EXPECT_TRUE(analysis.m_bStiffnessRebuildFailed);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(model->m_Stages[0].m_Messages,
              (CDravikVector<std::string>{
                  "- The pile's stiffness could not be formed again for its modulus in tension for pile length 10 m, "
                  "cross-section 1.\r\n",
                  "- Settlement analysis failed for pile length 10 m, cross-section 1.\r\n"}));
    EXPECT_TRUE(prompt.Questions().empty());
    EXPECT_EQ(model->m_AnalysisOptions.GetNum_Load_Inc(), 10);
    model->SetUserPrompt(nullptr);
}

} // namespace

namespace {

TEST(DravikAnalysisElasticTest, LimitingFrictionCorrectionsPickTheLargestExcessOnce)
{
    auto model = ClayPile(2, 1000.0);
    CDravikAnalysis analysis = SetUpOnly(*model);
    analysis.m_vecLimitingNodalForce.Fill(10e3);
    analysis.m_vecSoilDispForce.Resize(3);
    analysis.m_vecSoilDispForce.Fill(0.0);
    analysis.m_vecSoilForce.Resize(3);
    // Excesses beyond the limits of 10 kN: 5 kN, 20 kN (pulled), none.
    analysis.m_vecSoilForce(1) = 15e3;
    analysis.m_vecSoilForce(2) = -30e3;
    analysis.m_vecSoilForce(3) = 5e3;
    analysis.m_iMaxLSFCorrections = 2;

    // Not asked for: nothing changes.
    analysis.m_bLSFCorrectionNeeded = true;
    analysis.UpdateLSFCorrVector();
    EXPECT_TRUE(analysis.m_bLSFCorrectionNeeded);
    EXPECT_EQ(analysis.m_iNumLSFCorrections, 0);

    analysis.m_bUpdateLSFCorrection = true;
    const std::vector<std::vector<bool>> corrected = {{false, true, false}, {true, true, false}, {true, true, false}};
    const std::vector<int> counts = {1, 2, 2};
    for (std::size_t call = 0; call < corrected.size(); ++call) {
        SCOPED_TRACE(call);
        analysis.UpdateLSFCorrVector();
        EXPECT_TRUE(analysis.m_bLSFCorrectionNeeded);
        EXPECT_EQ(analysis.m_vbLSFCorrected, corrected[call]);
        EXPECT_EQ(analysis.m_iNumLSFCorrections, counts[call]);
    }

    // 500 N beyond the limits, under the skin-friction tolerance (1000, compared with the force
    // itself): no correction needed.
    analysis.m_vecSoilForce.Fill(10.5e3);
    analysis.UpdateLSFCorrVector();
    EXPECT_FALSE(analysis.m_bLSFCorrectionNeeded);
}

// Near failure.

// The pile: 12 m of 0.6 m and 25 GPa in clay of c_u 60 kPa (alpha 0.5, N_c 9) in 24 elements, the
// rigid boundary at 24 m. Its limits: 0.5 x 60 kPa over the shaft and 9 x 60 kPa under the base.
constexpr int kClayElements = 24;
constexpr double kClayLength = 12.0;                      // m
constexpr double kClayD = 0.6f;                           // m, stored in single precision
constexpr double kClayCu = 60e3;                          // Pa
constexpr double kClayShaftLimit = 0.5 * kClayCu;         // Pa
const double kClayBaseArea = kPi * kClayD * kClayD / 4.0; // m2
const double kClayCapacity =
    kClayShaftLimit * kPi * kClayD * kClayLength + 9.0 * kClayCu * kClayBaseArea; // N, 831.3 kN

std::unique_ptr<CPileData> ClayPileNearFailure(double load, int increments, int elements = kClayElements)
{
    auto model = ClayPile(elements, load, increments);
    model->m_PileGeometry.SetPileBaseDepth(static_cast<float>(kClayLength));
    model->m_PileGeometry.SetYoungsModulus_Compression(25e9f);
    model->m_AnalysisOptions.SetRigidBoundaryLevel(24.0f);
    PileUndrainedMaterial& clay = model->m_UndrainedMaterials.at(0);
    clay.SetCuTop(static_cast<float>(kClayCu));
    clay.SetCuBase(static_cast<float>(kClayCu));
    clay.SetEBCompMethod(PileUndrainedMaterial::USER_SPEC_NC);
    clay.SetNc(9.0f);
    return model;
}

// The tightest settings the data check accepts, with passes enough to reach them.
void Tight(CPileData& model)
{
    model.m_ConvergenceControl.SetToleranceForSkinFriction(0.001);
    model.m_ConvergenceControl.SetToleranceForDisplacement(1e-9);
    model.m_ConvergenceControl.SetMax_Num_Iterations(100000);
}

double Head(const CPileData& model)
{
    const CPile_Soil_Results_Len_Sec_Inc& set = StoredElastic(model);
    return set.GetPileSoilResultsRef(0, 0, set.m_iNumIncrements - 1).m_vecLevelResults.front().m_dPileDisplacement;
}

// The soil forces a stored increment holds: shaft friction over each shaft point's share of the
// shaft (0.5 m in 24 elements), base pressure over the base.
double CarriedForce(const CPile_Soil_Results& record)
{
    const std::size_t elements = record.m_vecLevelResults.size() - 1;
    double carried = 0.0;
    for (std::size_t k = 0; k < record.m_vecLevelResults.size(); ++k) {
        const double area = k < elements ? kPi * kClayD * kClayLength / static_cast<double>(elements) : kClayBaseArea;
        carried += record.m_vecLevelResults[k].m_dShaftSkinFriction * area;
    }
    return carried;
}

TEST(DravikAnalysisElasticTest, NinetyFivePercentInTwoIncrementsNeedsNoMoreIncrements)
{
    const double load = 0.95 * kClayCapacity; // 789.7 kN
    auto model = ClayPileNearFailure(load, 2);
    CDravikAnalysis analysis;
    analysis.m_bSilent = 1;
    ASSERT_TRUE(RunStage(*model, analysis));

    // No retry: the increments and the output frequency stay as the user set them, the friction
    // is compatible and no warning is left.
    EXPECT_EQ(model->m_AnalysisOptions.GetNum_Load_Inc(), 2);
    EXPECT_EQ(model->m_AnalysisOptions.GetOutputFreq(), 1);
    EXPECT_TRUE(analysis.m_bFrictionCompatible);
    EXPECT_TRUE(model->m_Stages[0].m_Messages.empty());
    const CPile_Soil_Results_Len_Sec_Inc& set = StoredElastic(*model);
    ASSERT_EQ(set.m_iNumIncrements, 2);
    for (int k = 0; k < 2; ++k)
        EXPECT_EQ(set.GetPileSoilResultsRef(0, 0, k).GetFailureOption(), CPile_Soil_Results::Converged);

    // The settlement is the one of very tight tolerances, and of ten times the increments.
    auto tight = ClayPileNearFailure(load, 2);
    Tight(*tight);
    CDravikAnalysis tightAnalysis;
    tightAnalysis.m_bSilent = 1;
    ASSERT_TRUE(RunStage(*tight, tightAnalysis));
    auto fine = ClayPileNearFailure(load, 20);
    CDravikAnalysis fineAnalysis;
    fineAnalysis.m_bSilent = 1;
    ASSERT_TRUE(RunStage(*fine, fineAnalysis));
    EXPECT_EQ(fine->m_AnalysisOptions.GetNum_Load_Inc(), 20);
    EXPECT_GT(Head(*model), 0.0);
    EXPECT_NEAR(Head(*model), Head(*tight), 0.005 * Head(*tight));
    EXPECT_NEAR(Head(*fine), Head(*model), 1e-4 * Head(*model));

    // What the soil carries is the head load.
    EXPECT_NEAR(CarriedForce(set.GetPileSoilResultsRef(0, 0, 1)), load, 1e-4 * load);
}

TEST(DravikAnalysisElasticTest, EveryStoredIncrementIsASolutionOfItsLoad)
{
    // At 97 % of the capacity in 20 increments, each stored increment: its soil forces carry its
    // load; no shaft friction beyond its limit; and every shaft point short of its limit moves with
    // the soil beside it (the soil displacement of the stored forces), within the displacement
    // tolerance.
    const double load = 0.97 * kClayCapacity;
    auto model = ClayPileNearFailure(load, 20);
    CDravikAnalysis analysis;
    analysis.m_bSilent = 1;
    ASSERT_TRUE(RunStage(*model, analysis));
    EXPECT_EQ(model->m_AnalysisOptions.GetNum_Load_Inc(), 20);
    const double tolerance = model->m_ConvergenceControl.GetToleranceForDisplacement();
    const double frictionTolerance = model->m_ConvergenceControl.GetToleranceForSkinFriction();
    const CPile_Soil_Results_Len_Sec_Inc& set = StoredElastic(*model);
    ASSERT_EQ(set.m_iNumIncrements, 20);
    int slipping = 0;
    for (int k = 0; k < 20; ++k) {
        SCOPED_TRACE(testing::Message() << "increment " << k + 1);
        const CPile_Soil_Results& record = set.GetPileSoilResultsRef(0, 0, k);
        ASSERT_EQ(record.GetFailureOption(), CPile_Soil_Results::Converged);
        const double applied = load * (k + 1) / 20.0;
        EXPECT_NEAR(record.GetAppliedLoad_Total(), applied, 1e-6 * applied);
        EXPECT_NEAR(CarriedForce(record), applied, 1e-4 * applied);
        for (int j = 0; j < kClayElements; ++j) {
            const CPile_Soil_Results_Level& level = record.m_vecLevelResults.at(static_cast<std::size_t>(j));
            EXPECT_LE(std::fabs(level.m_dShaftSkinFriction), kClayShaftLimit * (1.0 + 1e-6)) << "point " << j + 1;
            if (std::fabs(level.m_dShaftSkinFriction) < kClayShaftLimit - frictionTolerance)
                EXPECT_NEAR(level.m_dPileDisplacement, level.m_dSoilDisplacementAtPile, tolerance) << "point " << j + 1;
            else if (k == 19)
                ++slipping;
        }
    }
    // Near failure the check meets both: points that slip and points that hold.
    EXPECT_GT(slipping, 0);
    EXPECT_LT(slipping, kClayElements);
}

TEST(DravikAnalysisElasticTest, AFinePileNearFailureConvergesInAFewPassesAnIncrement)
{
    // The pile in 120 elements at 97 % of its capacity in 10 increments. The points at their limits
    // slip together and reach them in the pass; another pass is needed only where a slip brings
    // more points to a limit or lets one go, so an increment takes a handful of passes, not the
    // hundreds of a sweep that slips one point at a time with the pile held.
    const double load = 0.97 * kClayCapacity;
    auto model = ClayPileNearFailure(load, 10, 120);
    CDravikAnalysis analysis;
    analysis.m_bSilent = 1;
    ASSERT_TRUE(RunStage(*model, analysis));
    EXPECT_EQ(model->m_AnalysisOptions.GetNum_Load_Inc(), 10);
    // Each point's friction is within the friction tolerance of its limit: what the stored friction
    // leaves of the load is at most that tolerance over the shaft.
    const double shaftArea = kPi * kClayD * kClayLength;                                             // m2
    const double unbalanced = model->m_ConvergenceControl.GetToleranceForSkinFriction() * shaftArea; // N
    auto tight = ClayPileNearFailure(load, 10, 120);
    Tight(*tight);
    CDravikAnalysis tightAnalysis;
    tightAnalysis.m_bSilent = 1;
    ASSERT_TRUE(RunStage(*tight, tightAnalysis));
    for (const CPileData* run : {model.get(), tight.get()}) {
        const CPile_Soil_Results_Len_Sec_Inc& set = StoredElastic(*run);
        ASSERT_EQ(set.m_iNumIncrements, 10);
        for (int k = 0; k < 10; ++k) {
            SCOPED_TRACE(testing::Message() << (run == model.get() ? "default" : "tight") << " increment " << k + 1);
            const CPile_Soil_Results& record = set.GetPileSoilResultsRef(0, 0, k);
            ASSERT_EQ(record.GetFailureOption(), CPile_Soil_Results::Converged);
            EXPECT_LE(record.GetIterationNumber(), 12);
            const double applied = load * (k + 1) / 10.0;
            EXPECT_NEAR(CarriedForce(record), applied, run == model.get() ? unbalanced : 1e-6 * applied);
        }
    }
    // The settlement is the one of very tight tolerances.
    EXPECT_GT(Head(*model), 0.0);
    EXPECT_NEAR(Head(*model), Head(*tight), 0.005 * Head(*tight));
}

// The soft clay pile's points reach their limits (66.869 kN together) one by one as the load grows.
// Within those limits the increment converges and its soil forces carry the load. Beyond them no
// soil forces carry it: every point held within the friction tolerance of its limit (1 kPa over a
// shaft point of 3.3 m2) once left loads 2 to 10 % beyond the limits carried by nothing, and read
// "Converged" with a settlement of 12 to 17 mm; later such increments ran their thousand passes.
// Now the increment fails at once, before any pass, as a pile that plunges: no pass stood anywhere,
// and the result names no displacement, node or error. The stage says why with the load and what
// the soil carries: once for the length and section, however many increments lie beyond the limits
// (150 % in four increments: the third and the fourth), and with the digits that tell a load a
// ten-millionth past the limits from the limits. Pulled up, the base carries no tension, and the
// shaft alone holds the pile: 55.418 kN.
TEST(DravikAnalysisElasticTest, ALoadPastWhatTheSoilCarriesFailsAndSaysSo)
{
    const double shaftArea = kPi * static_cast<double>(0.45f) * 14.0 / 6.0;                      // m2, an element's
    const double baseArea = kPi / 4.0 * static_cast<double>(0.45f) * static_cast<double>(0.45f); // m2
    // N: 2.8 kPa (8 kPa x alpha 0.35) over the shaft of 0.45 m x 14 m.
    const double shaftLimits = 8e3 * static_cast<double>(0.35f) * kPi * static_cast<double>(0.45f) * 14.0;
    ASSERT_NEAR(shaftLimits, 55.418e3, 1.0);
    struct Case
    {
        double load;    // N, at the last increment
        int increments; // of the load
        int failing;    // the first increment beyond the limits; 0: none
        double carried; // N: what the soil carries the other way
    };
    const double limits = PileTest::kSoftClayLimits;
    const Case cases[] = {{0.99 * limits, 1, 0, 0.0},
                          {1.02 * limits, 1, 1, limits},
                          {1.1 * limits, 1, 1, limits},
                          {1.5 * limits, 4, 3, limits},
                          {(1.0 + 1e-7) * limits, 1, 1, limits},
                          {-0.99 * shaftLimits, 1, 0, 0.0},
                          {-1.01 * shaftLimits, 1, 1, -shaftLimits},
                          {-2.0 * shaftLimits, 4, 3, -shaftLimits}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.load / 1000.0 << " kN in " << c.increments << " increments");
        auto model = PileTest::SoftClayPile(c.load);
        model->m_AnalysisOptions.SetNum_Load_Inc(c.increments);
        CDravikAnalysis analysis;
        analysis.m_bSilent = 1;
        ASSERT_TRUE(RunStage(*model, analysis));
        const CPile_Soil_Results& result = PileTest::LastStoredResult(*model);
        const std::vector<std::string>& messages = model->m_Stages[0].m_Messages;
        if (c.failing == 0) {
            ASSERT_EQ(result.GetFailureOption(), CPile_Soil_Results::Converged);
            ASSERT_EQ(result.m_vecLevelResults.size(), 7u);
            double carried = result.m_vecLevelResults[6].m_dShaftSkinFriction * baseArea;
            for (std::size_t k = 0; k < 6; ++k)
                carried += result.m_vecLevelResults[k].m_dShaftSkinFriction * shaftArea;
            EXPECT_NEAR(carried, c.load, 1e-4 * std::fabs(c.load));
            EXPECT_TRUE(messages.empty());
            continue;
        }
        EXPECT_EQ(result.GetFailureOption(), CPile_Soil_Results::DisplacementExceeded);
        EXPECT_EQ(result.GetIterationNumber(), 0) << "failed before any pass";
        EXPECT_EQ(result.GetMax_Disp(), 0.0);
        EXPECT_EQ(result.GetMax_Disp_Node(), 0);
        EXPECT_EQ(result.GetDispError(), 0.0);
        EXPECT_EQ(result.GetStressError(), 0.0);
        ASSERT_EQ(messages.size(), 1u);
        std::smatch said;
        ASSERT_TRUE(std::regex_match(messages[0], said,
                                     std::regex("- The (upward )?load of ([0-9.]+) kN is more than the ([0-9.]+) kN "
                                                "the soil can carry for pile length 14 m, cross-section 1 at "
                                                "increment ([0-9]+)\\.\r\n")))
            << messages[0];
        EXPECT_EQ(said[1].matched, c.load < 0.0);
        const double applied = std::fabs(c.load) * c.failing / c.increments;
        EXPECT_NEAR(std::stod(said[2]), applied / 1000.0, 1e-5 * applied / 1000.0);
        EXPECT_NEAR(std::stod(said[3]), std::fabs(c.carried) / 1000.0, 1e-5 * std::fabs(c.carried) / 1000.0);
        EXPECT_GT(std::stod(said[2]), std::stod(said[3]));
        EXPECT_EQ(std::stoi(said[4]), c.failing);
    }
}

TEST(DravikAnalysisElasticTest, ALoadBeyondTheCapacityFails)
{
    auto model = ClayPileNearFailure(1.01 * kClayCapacity, 2);
    CDravikAnalysis analysis;
    analysis.m_bSilent = 1;
    ASSERT_TRUE(RunStage(*model, analysis));
    const CPile_Soil_Results_Len_Sec_Inc& set = StoredElastic(*model);
    ASSERT_GE(set.m_iNumIncrements, 1);
    EXPECT_NE(set.GetPileSoilResultsRef(0, 0, set.m_iNumIncrements - 1).GetFailureOption(),
              CPile_Soil_Results::Converged);
}

} // namespace
