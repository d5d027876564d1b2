// The model's bearing-capacity factor routines: Berezantzev, Nq-phi curves, Bolton, IS 2911 Nq, Vesic, mean unit weight.
#include "engine/model/PileData.h"

#include "engine/design/BearingCapacityFactors.h"
#include "engine/design/IS_2911.h"
#include "engine/design/MaterialLayer.h"
#include "engine/model/AnalCheckResult.h"
#include "tests/common/CapacityModelBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using PileTest::CCapacityModelBuilder;

// Ak and Bk at 30 degrees by a 30-digit evaluation of the closed forms.
constexpr double kAk30 = 16.62904688185553;
constexpr double kBk30 = 33.39480168696064;
// The pile's diameter as the model holds it (single precision).
const double kD = static_cast<double>(0.6f);

// Keeps the messages the model shows.
class CRecordingPrompt : public IUserPrompt
{
public:
    void Message(const std::string& text) override { m_Messages.push_back(text); }
    // A question gets its offered default as the answer and is not recorded, so m_Messages holds
    // plain messages alone.
    bool Question(const std::string&, bool defaultAnswer) override { return defaultAnswer; }
    std::vector<std::string> m_Messages;
};

// One drained layer from the surface (datum DEPTH), a solid pile 0.6 m wide.
std::unique_ptr<CPileData> SandModel(int method, float phi = 30.0f)
{
    // The angle goes in twice, through the builder and through SetPhiD, because the routines
    // differ in the one they read: Get_IS2911_Nq follows SetPhi.
    auto model = CCapacityModelBuilder().Drained("Sand", phi, 19000.0f).Profile("P").Layer(0.0f, "Sand").Build();
    PileDrainedMaterial& sand = model->m_DrainedMaterials.at(0);
    sand.SetEBCompMethod(method);
    sand.SetPhiD(phi);
    // This number selects the bearing curve. 2 uses Ak and Bk together, 1 leaves out the Ak weight
    // term below the surface, and 3 takes the first entry of m_NqPhiCurves.
    sand.SetNonLinear(2);
    return model;
}

TEST(PileDataBearingFactorsTest, ModelCurvesFallToTheOriginBelowAndStayConstantAbove)
{
    // Below 24 degrees the Ak and Bk curves run straight to the origin from 6 and 13, so 23.9
    // degrees gives 5.975 and about 12.946. Above 40 degrees the end values 104 and 184 hold.
    const CPileData model;
    EXPECT_DOUBLE_EQ(model.CurveInterpolation(23.9, CAkBkCurve::PHI_AK, false, true), 6.0 * 23.9 / 24.0);
    EXPECT_DOUBLE_EQ(model.CurveInterpolation(23.9, CAkBkCurve::PHI_BK, false, true), 13.0 * 23.9 / 24.0);
    EXPECT_EQ(model.CurveInterpolation(40.1, CAkBkCurve::PHI_AK, false, true), 104.0);
    EXPECT_EQ(model.CurveInterpolation(40.1, CAkBkCurve::PHI_BK, false, true), 184.0);
    EXPECT_NEAR(model.CurveInterpolation(25.0, CAkBkCurve::IS2911_BORED, false, true), 10.0, 1e-12);
    EXPECT_NEAR(model.CurveInterpolation(20.0, CAkBkCurve::IS2911_DRIVEN, false, true), 10.0, 1e-12);
    EXPECT_EQ(model.CurveInterpolation(0.0, CAkBkCurve::IS2911_DRIVEN, false, true), 0.0);
    // The model's static functions must return exactly what the design routines return, hence
    // EXPECT_EQ without a tolerance.
    EXPECT_EQ(CPileData::GetBerezantzevAkClosedForm(30.0), Varnek::BearingCapacity::BerezantzevAk(30.0));
    EXPECT_EQ(CPileData::GetBerezantzevBkClosedForm(40.0), Varnek::BearingCapacity::BerezantzevBk(40.0));
}

TEST(PileDataBearingFactorsTest, BerezantzevAutomaticAtDepthWritesItsFactors)
{
    auto model = SandModel(PileDrainedMaterial::BEREZANTZEV);
    // Two records are passed and index 1 is chosen, so a write to the wrong record shows up in
    // record 0. Entries that were not written keep -1.
    std::vector<CMaterialLayer> records(2, CMaterialLayer(1));
    // The overburden is 6 m of soil at 19000, which gives 114000.
    const double sigmaV = 6.0 * 19000.0;
    const double q =
        model->GetBerezantzevAutomatic(records, 1, 0, true, sigmaV, 6.0, -1, 0, 0, 0, -1.0, false, 1.0, -1);

    const double alphaT = Varnek::BearingCapacity::BerezantzevAlphaT(6.0 / kD, 30.0, 30.0);
    EXPECT_NEAR(alphaT, 0.666, 0.001);
    // The unit end bearing is Ak * gamma * D + Bk * alphaT * sigmaV. Here that is about 189,600
    // for the weight term and about 2,535,000 for the overburden term, together about 2.72
    // million.
    EXPECT_NEAR(q, kAk30 * 19000.0 * kD + kBk30 * alphaT * sigmaV, 1e-6 * q);
    EXPECT_FLOAT_EQ(records[1].m_fAkTop, static_cast<float>(kAk30));
    EXPECT_FLOAT_EQ(records[1].m_fBkTop, static_cast<float>(kBk30));
    EXPECT_FLOAT_EQ(records[1].m_fAlphaTTop, static_cast<float>(alphaT));
    // The call asked for the top of the layer, so the bottom entry of the same record must stay
    // unset.
    EXPECT_EQ(records[1].m_fAkBottom, -1.0f);
    EXPECT_EQ(records[0].m_fAkTop, -1.0f);

    // Factored: both angles reduced, the set's entries written at the bottom.
    const double reduced = Varnek::BearingCapacity::ReducedFrictionAngle(30.0, 1.25);
    const double factored =
        model->GetBerezantzevAutomatic(records, 0, 0, false, sigmaV, 6.0, -1, 0, 0, 0, -1.0, true, 1.25, 0);
    // Reducing 30 degrees by 1.25 gives about 24.8 degrees, still above 24, so the closed forms
    // apply and not the curves. Both angles given to alphaT are the reduced one.
    const double reducedAlphaT = Varnek::BearingCapacity::BerezantzevAlphaT(6.0 / kD, reduced, reduced);
    EXPECT_NEAR(factored,
                Varnek::BearingCapacity::BerezantzevAk(reduced) * 19000.0 * kD +
                    Varnek::BearingCapacity::BerezantzevBk(reduced) * reducedAlphaT * sigmaV,
                1e-9 * factored);
    EXPECT_DOUBLE_EQ(records[0].m_AkBottom_F[0], Varnek::BearingCapacity::BerezantzevAk(reduced));
    EXPECT_DOUBLE_EQ(records[0].m_AlphaTBottom_F[0], reducedAlphaT);
    // A factored call fills the entries of its set and leaves the unfactored field of the same
    // record alone.
    EXPECT_EQ(records[0].m_fAkBottom, -1.0f);

    // "Only Bk Curve": the weight term is left out, but not at the surface.
    model->m_DrainedMaterials[0].SetNonLinear(1);
    // An empty list with record index -1 asks for the returned value alone, with nothing to store.
    std::vector<CMaterialLayer> none;
    EXPECT_NEAR(model->GetBerezantzevAutomatic(none, -1, 0, true, sigmaV, 6.0, -1, 0, 0, 0, -1.0, false, 1.0, -1),
                kBk30 * alphaT * sigmaV, 1e-6 * sigmaV);
    // At zero stress and depth the Bk term vanishes. Selection 1 would then return 0 if it still
    // dropped the weight term, so both selections must give Ak * gamma * D, about 189,600.
    for (int curves : {1, 2}) {
        SCOPED_TRACE(curves);
        model->m_DrainedMaterials[0].SetNonLinear(curves);
        EXPECT_NEAR(model->GetBerezantzevAutomatic(none, -1, 0, true, 0.0, 0.0, -1, 0, 0, 0, -1.0, false, 1.0, -1),
                    kAk30 * 19000.0 * kD, 1e-9);
    }
}

TEST(PileDataBearingFactorsTest, BerezantzevAutomaticUsesCurvesOutsideItsRangeAndTheBuoyantWeight)
{
    std::vector<CMaterialLayer> none;
    const double sigmaV = 50000.0;
    // The material holds phi in single precision.
    const double low = static_cast<double>(23.9f);
    struct Case
    {
        float phi;
        double ak;
        double bk;
    };
    // The two angles lie just outside the 24 to 40 degree range of the closed forms. 23.9 falls on
    // the line to the origin, and 41 takes the values at 40 degrees.
    const Case cases[] = {{23.9f, 6.0 * low / 24.0, 13.0 * low / 24.0}, {41.0f, 104.0, 184.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phi);
        auto model = SandModel(PileDrainedMaterial::BEREZANTZEV, c.phi);
        // The expected value uses the widened float, as the model does; the literal 23.9 as a
        // double would differ slightly.
        const double phi = static_cast<double>(c.phi);
        // A negative alphaT counts as 0, so the overburden term can vanish but never reduces the
        // bearing.
        const double alphaT = std::max(0.0, Varnek::BearingCapacity::BerezantzevAlphaT(6.0 / kD, phi, phi));
        EXPECT_NEAR(model->GetBerezantzevAutomatic(none, -1, 0, true, sigmaV, 6.0, -1, 0, 0, 0, -1.0, false, 1.0, -1),
                    c.ak * 19000.0 * kD + c.bk * alphaT * sigmaV, 1e-6);
    }

    // Water from 2 m depth: below it the weight term uses gamma - gamma_w.
    auto wet = CCapacityModelBuilder()
                   .Drained("Sand", 30.0f, 19000.0f)
                   .Profile("P")
                   .Layer(0.0f, "Sand")
                   .Groundwater({{2.0, 0.0}, {20.0, 180e3}})
                   .Build();
    // The pressure rises by 180,000 over the 18 m from depth 2 to 20, so gamma_w is 10,000 and the
    // buoyant weight is 19,000 - 10,000 = 9,000.
    wet->m_DrainedMaterials[0].SetEBCompMethod(PileDrainedMaterial::BEREZANTZEV);
    wet->m_DrainedMaterials[0].SetPhiD(30.0f);
    wet->m_DrainedMaterials[0].SetNonLinear(2);
    // The toe at depth 0 lies above the water, so the weight term keeps the full 19,000.
    EXPECT_NEAR(wet->GetBerezantzevAutomatic(none, -1, 0, true, 0.0, 0.0, -1, 0, 0, 0, -1.0, false, 1.0, -1),
                kAk30 * 19000.0 * kD, 1e-9);
    const double alphaT = Varnek::BearingCapacity::BerezantzevAlphaT(6.0 / kD, 30.0, 30.0);
    // The overburden stress is passed in and is not corrected for water, so compared with the dry
    // model only the weight term changes.
    EXPECT_NEAR(wet->GetBerezantzevAutomatic(none, -1, 0, true, sigmaV, 6.0, -1, 0, 0, 0, -1.0, false, 1.0, -1),
                kAk30 * 9000.0 * kD + kBk30 * alphaT * sigmaV, 1e-6);
}

TEST(PileDataBearingFactorsTest, NqPhiCurveOfTheMaterial)
{
    auto model = SandModel(PileDrainedMaterial::BEREZANTZEV, 35.0f);
    CRecordingPrompt prompt;
    model->SetUserPrompt(&prompt);
    Tarko::Data::GeoCurve curve("Nq");
    // Given out of order: the routine sorts a copy.
    curve.GetPoints() = {{40.0, 200.0}, {30.0, 40.0}, {20.0, 10.0}};
    model->m_NqPhiCurves.push_back(curve);
    // Selection 3 reads the curve just added. At the material's 35 degrees, halfway between (30,
    // 40) and (40, 200), Nq is 40 + 0.5 * 160 = 120; the 12.0 passed below plays no part.
    model->m_DrainedMaterials[0].SetNonLinear(3);

    // The Berezantzev method reads at the material's phi, whatever is passed.
    EXPECT_DOUBLE_EQ(model->GetBerezantzevNq(0, 0, 0, 12.0, false, 1.0, false), 120.0);
    // The point at 40 degrees is still first in the model, so the lookup has not reordered the
    // stored curve.
    EXPECT_EQ(model->m_NqPhiCurves.front().GetPoints().front().x, 40.0);
    // Other methods (Bolton) pass their trial angle; factored, the angle is reduced first.
    model->m_DrainedMaterials[0].SetEBCompMethod(PileDrainedMaterial::BOLTON);
    // The passed 25 degrees is used now: halfway between (20, 10) and (30, 40) gives 25.
    EXPECT_DOUBLE_EQ(model->GetBerezantzevNq(0, 0, 0, 25.0, false, 1.0, false), 25.0);
    const double reduced = Varnek::BearingCapacity::ReducedFrictionAngle(35.0, 1.25);
    // 35 degrees reduced by 1.25 is about 29.26, on the segment with slope 3, so Nq is about 37.8.
    EXPECT_NEAR(model->GetBerezantzevNq(0, 0, 0, 35.0, true, 1.25, false), 10.0 + (reduced - 20.0) * 3.0, 1e-9);
    // Outside its points this curve keeps the end values: 10 below 20 degrees and 200 above 40. It
    // does not fall to the origin as the Ak and Bk curves do.
    EXPECT_DOUBLE_EQ(model->GetBerezantzevNq(0, 0, 0, 10.0, false, 1.0, false), 10.0);
    EXPECT_DOUBLE_EQ(model->GetBerezantzevNq(0, 0, 0, 50.0, false, 1.0, false), 200.0);
    EXPECT_TRUE(prompt.m_Messages.empty());

    // Coincident points: their mean, with the message unless silent.
    model->m_NqPhiCurves.front().GetPoints() = {{20.0, 10.0}, {30.0, 40.0}, {30.0, 60.0}, {40.0, 200.0}};
    EXPECT_DOUBLE_EQ(model->GetBerezantzevNq(0, 0, 0, 30.0, false, 1.0, true), 40.0); // first pair: (20, 30)
    // The two middle points are now 1e-7 degrees apart and the angle lies between them, so the
    // lookup reaches that pair. It returns the mean of 40 and 60 instead of interpolating over so
    // small a width.
    model->m_NqPhiCurves.front().GetPoints() = {{20.0, 10.0}, {30.0, 40.0}, {30.0000001, 60.0}, {40.0, 200.0}};
    EXPECT_DOUBLE_EQ(model->GetBerezantzevNq(0, 0, 0, 30.00000005, false, 1.0, true), 50.0);
    EXPECT_TRUE(prompt.m_Messages.empty());
    EXPECT_DOUBLE_EQ(model->GetBerezantzevNq(0, 0, 0, 30.00000005, false, 1.0, false), 50.0);
    ASSERT_EQ(prompt.m_Messages.size(), 1u);
    EXPECT_EQ(prompt.m_Messages[0], "Points too close or coincident. Computing average value.");

    // A curve without points, or a selection past the list, gives 0 without reading outside.
    model->m_NqPhiCurves.front().Empty();
    EXPECT_EQ(model->GetBerezantzevNq(0, 0, 0, 30.0, false, 1.0, true), 0.0);
    // Only one curve exists, so selection 7 points past the end of the list.
    model->m_DrainedMaterials[0].SetNonLinear(7);
    EXPECT_EQ(model->GetBerezantzevNq(0, 0, 0, 30.0, false, 1.0, true), 0.0);
}

TEST(PileDataBearingFactorsTest, BoltonAtZeroStressStopsWithItsLowStressWarning)
{
    auto model = SandModel(PileDrainedMaterial::BOLTON);
    CRecordingPrompt prompt;
    model->SetUserPrompt(&prompt);
    CAnalCheckResult result;
    // Starting from two warnings shows that the new one is numbered from the running count: it
    // becomes "3.".
    result.m_nWarnings = 2;
    bool lowStress = false;
    bool noConverge = false;
    bool phiRange = false;
    const double nq =
        model->GetBoltonNq(result, -1, 0, 0, 0, 0, 0.0, 0.0, false, 1.0, -1, false, lowStress, noConverge, phiRange);
    EXPECT_EQ(nq, 1.0); // no overburden: Nq taken as 1
    ASSERT_EQ(model->m_BoltonPairs.size(), 1u);
    // The first trial angle is phi_cv + 3 I_D. SandModel sets neither value, so this uses the 25
    // degrees and 0.9 the material holds, which gives 27.7. The loop stops there, hence the single
    // pair.
    EXPECT_DOUBLE_EQ(model->m_BoltonPairs[0].first, 25.0 + 3.0 * static_cast<double>(0.9f));
    EXPECT_EQ(result.m_nWarnings, 3);
    EXPECT_EQ(result.m_strWarnings,
              "3. Nq calculation by Bolton's method - Layer 1- Mean stress below or near zero.\r\n Please check Nq-Phi "
              "curve and stress profiles in this layer at 0 m.\r\n");
    EXPECT_TRUE(lowStress);
    ASSERT_EQ(prompt.m_Messages.size(), 1u);
    EXPECT_NE(prompt.m_Messages[0].find("Switching from Bolton to Berezantzev"), std::string::npos);

    // Once shown, the box stays away; the warning is added every time. Silent: no box, no flag.
    model->GetBoltonNq(result, -1, 0, 0, 0, 0, 0.0, 3.5, false, 1.0, -1, false, lowStress, noConverge, phiRange);
    // lowStress came back true from the first call and is passed in again, which keeps the box
    // away. The warning is still added, with its own number and the new depth.
    EXPECT_EQ(prompt.m_Messages.size(), 1u);
    EXPECT_EQ(result.m_nWarnings, 4);
    EXPECT_NE(result.m_strWarnings.find("4. Nq calculation by Bolton's method - Layer 1-"), std::string::npos);
    EXPECT_NE(result.m_strWarnings.find("in this layer at 3.5 m."), std::string::npos);
    // A separate flag that is still false shows that silence, and not an earlier message,
    // suppresses the box here.
    bool silentFlag = false;
    model->GetBoltonNq(result, -1, 0, 0, 0, 0, 0.0, 0.0, false, 1.0, -1, true, silentFlag, noConverge, phiRange);
    EXPECT_FALSE(silentFlag);
    EXPECT_EQ(prompt.m_Messages.size(), 1u);
}

TEST(PileDataBearingFactorsTest, BoltonConvergesOnItsRelation)
{
    // The factored pass must meet the same relation, with phi_cv reduced before the first trial.
    for (bool factored : {false, true}) {
        SCOPED_TRACE(factored);
        auto model = SandModel(PileDrainedMaterial::BOLTON);
        PileDrainedMaterial& sand = model->m_DrainedMaterials[0];
        sand.SetPhiCv(30.0f);
        sand.SetId(0.6f);
        CAnalCheckResult result;
        bool lowStress = false;
        bool noConverge = false;
        bool phiRange = false;
        const double sigmaV = 8.0 * 19000.0;
        const double factor = factored ? 1.25 : 1.0;
        const double nq = model->GetBoltonNq(result, -1, 0, 0, 0, 0, sigmaV, 8.0, factored, factor, 0, true, lowStress,
                                             noConverge, phiRange);

        const double phiCv = factored ? Varnek::BearingCapacity::ReducedFrictionAngle(30.0, 1.25) : 30.0;
        // At least two pairs show that the angle was iterated and that the first guess was not
        // simply returned.
        ASSERT_GE(model->m_BoltonPairs.size(), 2u);
        // Unfactored, the iteration starts at 30 + 3 * 0.6 = 31.8 degrees.
        EXPECT_DOUBLE_EQ(model->m_BoltonPairs.front().first, phiCv + 3.0 * static_cast<double>(0.6f));
        const auto [phi, lastNq] = model->m_BoltonPairs.back();
        // The result belongs to the last recorded trial, so the relation below can be checked with
        // that trial's angle.
        EXPECT_EQ(lastNq, nq);
        // The last trial satisfies phi = phi_cv + 3 (I_D (10 - ln p') - 1) to the stopping tolerance.
        const double pKpa = std::sqrt(nq) * sigmaV * 0.001;
        // p' is sqrt(Nq) * sigma'v in kPa. An Nq of 36, for example, would give 6 * 152 = 912 kPa,
        // ln p' of about 6.82 and a new angle of about 30 + 2.7 = 32.7 degrees.
        const double phiNew = phiCv + 3.0 * (static_cast<double>(0.6f) * (10.0 - std::log(pKpa)) - 1.0);
        // The bound is 0.2 % of the mean of both angles, roughly 0.07 degrees near 33.
        EXPECT_LE(std::fabs(phi - phiNew), 0.001 * (phi + phiNew));
        // Nq is Berezantzev's unit end bearing over sigma'v at the trial angle (only phi_D is factored).
        std::vector<CMaterialLayer> none;
        const double reducedPhiD = factored ? Varnek::BearingCapacity::ReducedFrictionAngle(30.0, 1.25) : 30.0;
        // alphaT takes two angles: phi_D, reduced when factored, and the trial angle. The trial
        // angle already starts from the reduced phi_cv and is not reduced a second time.
        const double alphaT = Varnek::BearingCapacity::BerezantzevAlphaT(8.0 / kD, reducedPhiD, phi);
        const double q = Varnek::BearingCapacity::BerezantzevAk(phi) * 19000.0 * kD +
                         Varnek::BearingCapacity::BerezantzevBk(phi) * std::max(0.0, alphaT) * sigmaV;
        EXPECT_NEAR(nq, q / sigmaV, 1e-9 * nq);
        EXPECT_EQ(result.m_nWarnings, 0);
        EXPECT_FALSE(phiRange);
    }
}

TEST(PileDataBearingFactorsTest, BoltonOutsideTheClosedFormsWarnsOnce)
{
    auto model = SandModel(PileDrainedMaterial::BOLTON);
    // With phi_cv 38 and I_D 0.9 the first trial is 38 + 2.7 = 40.7 degrees, already above the 40
    // degree limit. The range warning must appear once, however many trials exceed the limit.
    model->m_DrainedMaterials[0].SetPhiCv(38.0f);
    model->m_DrainedMaterials[0].SetId(0.9f);
    CRecordingPrompt prompt;
    model->SetUserPrompt(&prompt);
    CAnalCheckResult result;
    bool lowStress = false;
    bool noConverge = false;
    bool phiRange = false;
    model->GetBoltonNq(result, -1, 0, 0, 0, 0, 20000.0, 1.0, false, 1.0, -1, false, lowStress, noConverge, phiRange);
    EXPECT_TRUE(phiRange);
    EXPECT_EQ(result.m_nWarnings, 1);
    const std::string text =
        "Nq calculation by Bolton's method and automatic Berezantzev Ak-Bk curves - Soil profile 1: Layer 1- Phi is "
        "greater than 40 degrees. Ak and Bk values are limited to corresponding values at 40 degrees.";
    // The stored warning adds the number and the line end; the message box shows the bare text.
    EXPECT_EQ(result.m_strWarnings, "1. " + text + "\r\n");
    ASSERT_EQ(prompt.m_Messages.size(), 1u);
    EXPECT_EQ(prompt.m_Messages[0], text);
}

TEST(PileDataBearingFactorsTest, Is2911NqByPileType)
{
    auto model = SandModel(PileDrainedMaterial::IS_2911, 10.0f);
    // Another code knows no pile type: no IS 2911 Nq.
    EXPECT_EQ(model->Get_IS2911_Nq(0, 0, 0, 0, 1e5, 5.0, false, 1.0), 0.0);

    model->m_AnalysisOptions.SetDesignOp(AnalysisOptions::CODE_BASED);
    model->m_AnalysisOptions.SetDesCode(AnalysisOptions::IS2911);
    // The design code has to be selected first, so that the options hold a CIS_2911. The cast to a
    // reference throws std::bad_cast if they hold another type, which fails the test.
    auto& code = dynamic_cast<CIS_2911&>(*model->m_AnalysisOptions.m_pDesignCode);
    struct Case
    {
        CIS_2911::PILE_TYPE type;
        float phi;
        double nq;
    };
    // The two rows at 45 degrees tell the curves apart: 350 for driven piles and 374 for bored
    // ones. 50 degrees keeps the last bored value, and 0 degrees gives 0.
    const Case cases[] = {
        {CIS_2911::DRIVEN_CAST_INSITU, 10.0f, 5.0}, {CIS_2911::DRIVEN_PRECAST, 20.0f, 10.0},
        {CIS_2911::DRIVEN_PRECAST, 45.0f, 350.0},   {CIS_2911::BORED_CAST_INSITU, 45.0f, 374.0},
        {CIS_2911::BORED_PRECAST, 25.0f, 10.0},     {CIS_2911::BORED_PRECAST, 50.0f, 374.0},
        {CIS_2911::DRIVEN_CAST_INSITU, 0.0f, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phi);
        code.SetPileType(c.type);
        // Only SetPhi changes here while phi_D stays at 10 degrees, so a routine reading the wrong
        // angle would return the same Nq for both rows of a pile type.
        model->m_DrainedMaterials[0].SetPhi(c.phi);
        EXPECT_NEAR(model->Get_IS2911_Nq(0, 0, 0, 0, 1e5, 5.0, false, 1.0), c.nq, 1e-9);
    }
    // Between points the curve is read in ln Nq; factored, at the reduced angle.
    code.SetPileType(CIS_2911::BORED_CAST_INSITU);
    model->m_DrainedMaterials[0].SetPhi(35.0f);
    const double reduced = Varnek::BearingCapacity::ReducedFrictionAngle(35.0, 1.25); // 29.26
    // The reduced angle of 29.26 lies between 29 degrees (17.8) and 30 degrees (20.2).
    // Interpolating in ln Nq gives about 18.39.
    const double expected = std::exp(std::log(17.8) + std::log(20.2 / 17.8) * (reduced - 29.0));
    EXPECT_NEAR(model->Get_IS2911_Nq(0, 0, 0, 0, 1e5, 5.0, true, 1.25), expected, 1e-9);
}

TEST(PileDataBearingFactorsTest, VesicThroughTheModelAndMeanUnitWeight)
{
    auto model = SandModel(PileDrainedMaterial::VESIC, 35.0f);
    // With 0 as the sixth argument the model answers 0; the call below passes 1e7 in that place.
    EXPECT_EQ(model->GetVesic_Nq_star(2e5, 12.0, 0.6, 35.0, 60.0, 0.0, false, 1.0), 0.0);
    const double reduced = Varnek::BearingCapacity::ReducedFrictionAngle(35.0, 1.25);
    // The model receives the unreduced 35 degrees and reduces it itself, while the expected value
    // is given the reduced angle directly.
    EXPECT_DOUBLE_EQ(model->GetVesic_Nq_star(2e5, 12.0, 0.6, 35.0, 60.0, 1e7, true, 1.25),
                     Varnek::BearingCapacity::VesicNqStar(2e5, 12.0, 0.6, reduced, 60.0, 1e7));

    auto layered = CCapacityModelBuilder()
                       .Undrained("Clay", 40e3f, 40e3f, 18000.0f)
                       .Drained("Sand", 32.0f, 20000.0f)
                       .Profile("P")
                       .Layer(0.0f, "Clay")
                       .Layer(4.0f, "Sand")
                       .Build();
    EXPECT_DOUBLE_EQ(layered->GetGammaD(0, 2.0, -1, 0, 0), 18000.0);
    // The mean is weighted by thickness: 4 m at 18,000 and 6 m at 20,000 over 10 m give 19,200. At
    // 2 m only the clay counts, and a depth above the surface gives 0.
    EXPECT_DOUBLE_EQ(layered->GetGammaD(0, 10.0, -1, 0, 0), (4.0 * 18000.0 + 6.0 * 20000.0) / 10.0);
    EXPECT_EQ(layered->GetGammaD(0, -1.0, -1, 0, 0), 0.0);
}

} // namespace
