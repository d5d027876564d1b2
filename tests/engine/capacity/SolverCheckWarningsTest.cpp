// Tests of the data check's warnings: their texts, numbering and the model's general and stage lists.
#include "engine/capacity/Solver.h"

#include "engine/design/EC7.h"
#include "engine/design/IS_2911.h"
#include "framework/Unit.h"
#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/DataCheckHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using PileTest::NumberedWarnings;
using PileTest::RunDataCheck;

namespace {

using Texts = std::vector<std::string>;

// A case expects warnings either in the general list or in the list of stage 0; the numbered text
// holds them in the same order.
struct WarningCase
{
    // Goes into the scoped trace, so a failed check names the case it came from.
    const char* note;
    // Edits a fresh model in place. It should change only what the case is about, because the rest
    // of the check runs too and an extra warning fails the comparison.
    std::function<void(CPileData&)> change;
    // Texts without their numbers, in the order the check adds them. A case with both lists empty
    // expects no warning at all.
    Texts general;
    Texts stage;
};

// Builds a new model for each case, so no change leaks into the next one. The result is compared
// as numbered text, as a count and as the two lists kept in the model, so a message that lands in
// the wrong list fails even if its text is right.
void ExpectWarnings(const std::vector<WarningCase>& cases)
{
    for (const WarningCase& row : cases) {
        SCOPED_TRACE(row.note);
        // The numbered text below is built from one list alone, so a case filling both could not
        // be compared. ASSERT leaves the function here, and the cases after the faulty one do not
        // run.
        ASSERT_TRUE(row.general.empty() || row.stage.empty()) << "one list per case";
        auto model = PileTest::ClayOverSandModel();
        row.change(*model);
        const CAnalCheckResult result = RunDataCheck(*model);
        // The cases need a model that the check accepts; the error texts are printed if a change
        // made it invalid.
        EXPECT_EQ(result.m_nErrors, 0) << result.m_strErrors;
        // With both lists empty this falls to the stage list, which is empty as well, so the
        // expected text is that of no warnings.
        EXPECT_EQ(result.m_strWarnings, NumberedWarnings(row.general.empty() ? row.stage : row.general));
        EXPECT_EQ(result.m_nWarnings, static_cast<int>(row.general.size() + row.stage.size()));
        // The whole list is compared, so for a stage case this also proves that nothing reached
        // the general list.
        EXPECT_EQ(Texts(model->m_Warnings), row.general);
        EXPECT_EQ(Texts(model->m_Stages[0].m_Messages), row.stage);
    }
}

// Returns a reference, so edits through it reach the model. Index 0 is the upper layer, the clay,
// and index 1 the sand below it.
CSoilProfile& WarningProfile(CPileData& model) { return PileTest::FirstProfile(model); }

// Sections are counted from 1 here, though the array of sections starts at 0. The text is compared
// character by character, line ending included.
std::string LengthToDiameter(int section)
{
    return "- Davo length to diameter ratio for cross-section " + std::to_string(section) +
           " is less than 2. Nc will be taken as zero. (Davo Properties)\r\n";
}

TEST(SolverCheckWarnings, PileShape)
{
    ExpectWarnings({
        {"a stepped solid section uses its widest step",
         [](CPileData& m) {
             // 1.5 / 0.9 = 1.67 is below 2, while the first step alone would give 1.5 / 0.6 = 2.5
             // and no warning, so the case passes only if the widest step is used.
             m.m_PileGeometry.SetPileBaseDepth(1.5f);
             auto& section = m.m_PileGeometry.GetPileDimArray()[0];
             section.SetUniformSection(false);
             section.m_VaryingCrossSections = {{0.0, 0.6}, {1.0, 0.9}};
         },
         {LengthToDiameter(1)},
         {}},
        {"a solid section of 0.75 on 1.5 m",
         [](CPileData& m) {
             // 1.5 / 0.75 is exactly 2, and both numbers are exact in binary, so this tests that
             // the limit itself gives no warning.
             m.m_PileGeometry.SetPileBaseDepth(1.5f);
             m.m_PileGeometry.GetPileDimArray()[0].m_VaryingCrossSections = {{0.0, 0.75}};
         },
         {},
         {}},
        {"an H-section uses the larger of web depth and flange width",
         [](CPileData& m) {
             // The flange gives 1.5 / 0.8 = 1.875 and the warning; the web depth would give 1.5 /
             // 0.5 = 3 and none.
             m.m_PileGeometry.SetSolid(2);
             m.m_PileGeometry.SetPileBaseDepth(1.5f);
             m.m_PileGeometry.GetPileDimArray()[0].SetWebDepth(0.5f);
             m.m_PileGeometry.GetPileDimArray()[0].SetFlangeWidth(0.8f);
         },
         {LengthToDiameter(1)},
         {}},
        {"a hollow square section uses its side width",
         [](CPileData& m) {
             m.m_PileGeometry.SetSolid(0);
             m.m_PileGeometry.SetCircular(0);
             m.m_PileGeometry.SetPileBaseDepth(1.5f);
             auto& section = m.m_PileGeometry.GetPileDimArray()[0];
             // 1.5 / 0.8 = 1.875, just under the limit of 2.
             section.SetSideWidth(0.8f);
             section.SetShaftWallThickness(0.05f);
             section.SetBaseWallThickness(0.05f);
         },
         {LengthToDiameter(1)},
         {}},
        {"the shortest length of a range",
         [](CPileData& m) {
             // Lengths run from 1 m to 12 m. On the model's 0.6 m pile the shortest gives 1 / 0.6
             // = 1.67 and the longest 20, so only a check of the short end can warn.
             m.m_PileGeometry.SetCalcProf(1);
             m.m_PileGeometry.SetRangeTop(1.0f);
             m.m_PileGeometry.SetRangeBase(12.0f);
         },
         {LengthToDiameter(1)},
         {}},
        {"a pile top above the soil",
         [](CPileData& m) { m.m_PileGeometry.SetPileTopPosition(-0.5f); },
         {"- Davo top is protruding out of topmost soil layer. (Davo Properties)\r\n"},
         {}},
    });
}

// A range stepped below 1e-6 m is analysed at its two ends alone, which the check says before every
// run; a step of 1e-6 m itself, kept as the float just below it, is the least step and not below it.
// 10 m to 10.001 m (kept as 10.00100040 m): 9999 equal steps of 1.0e-7 m, 1000 of 1.0004e-6 m.
TEST(SolverCheckWarnings, ARangeSteppedBelowTheLeastStepIsAnalysedAtItsEnds)
{
    // Both the number and the size of the steps are set, but the type decides which one counts.
    // The unused value is chosen to mislead: 9999 steps come with a harmless size of 1 m, and 1000
    // steps with a size of 1e-7 m that would warn if it were read.
    const auto range = [](PileGeometry::INC_TYPE type, int steps, float size) {
        // Captures by copy, because the returned function runs after this call has ended and its
        // arguments are gone.
        return [=](CPileData& m) {
            PileGeometry& pile = m.m_PileGeometry;
            pile.SetCalcProf(1);
            pile.SetRangeTop(10.0f);
            pile.SetRangeBase(10.001f);
            pile.SetIncType(type);
            pile.SetNumberInc(steps);
            pile.SetIncSize(size);
        };
    };
    const std::string atItsEnds = "Increment size is less tha 1e-6. Defaulting to 1 increment.\r\n";
    ExpectWarnings({
        {"9999 equal steps", range(PileGeometry::NUM_INC, 9999, 1.0f), {atItsEnds}, {}},
        {"1000 equal steps", range(PileGeometry::NUM_INC, 1000, 1e-7f), {}, {}},
        {"by 9e-7 m", range(PileGeometry::INC_SIZE, 1000, 9e-7f), {atItsEnds}, {}},
        {"by 1e-6 m", range(PileGeometry::INC_SIZE, 1, 1e-6f), {}, {}},
    });
}

// A solid section without steps is an error of the capacity check and is left out here.
TEST(SolverCheckWarnings, SectionWithoutStepsIsSkipped)
{
    // Calls the check directly instead of through ExpectWarnings, which demands zero errors: the
    // empty section is an error in the capacity run.
    for (const bool capacity : {true, false}) {
        SCOPED_TRACE(capacity ? "capacity" : "settlement");
        auto model = PileTest::ClayOverSandModel();
        model->m_AnalysisOptions.SetCalcCapacity(capacity);
        // The opposite of the capacity flag, so exactly one of the two calculations is on in each
        // pass.
        model->m_AnalysisOptions.SetCalcSettlements(!capacity);
        model->m_AnalysisOptions.SetRigidBoundaryLevel(30.0f);
        // At 1 m the ratio is 1 / 0.6 = 1.67, so a section that still has its steps must warn.
        model->m_PileGeometry.SetPileBaseDepth(1.0f);
        // The copy has to come before the steps are cleared: section 2 then keeps its width, and
        // section 1 is the only one without any.
        model->m_PileGeometry.GetPileDimArray().push_back(model->m_PileGeometry.GetPileDimArray()[0]);
        model->m_PileGeometry.GetPileDimArray()[0].m_VaryingCrossSections.clear();
        // Far inside the pile radius of 0.3 m, so the settlement pass has a reason to compare this
        // radius with each section.
        model->m_DisplacementRadii.emplace_back(0.05, CPileData::kDisplacementRadiusID);
        const CAnalCheckResult result = RunDataCheck(*model);
        // The space after the 1 keeps the search from also matching section 10 and above.
        EXPECT_EQ(result.m_strWarnings.find("cross-section 1 "), std::string::npos);
        // Shows that the check went on to section 2, so the missing texts for section 1 are not
        // due to an early stop.
        EXPECT_NE(result.m_strWarnings.find(LengthToDiameter(2)), std::string::npos);
        EXPECT_EQ(result.m_strWarnings.find("for section 1."), std::string::npos);
    }
}

TEST(SolverCheckWarnings, SoilProfiles)
{
    // The stage is numbered from 0 in this text, but the soil profile from 1.
    const std::string groundwater = "Stage 0 - Soil profile 1: BH has no associated groundwater profile. Please review "
                                    "\"Soil Profile - Groundwater Map\" table as necessary.\r\n";
    ExpectWarnings({
        {"soil above the ground level",
         [](CPileData& m) {
             // Under the model's own datum a first layer starting at 0.5 brings this warning, as
             // do the tops of -1.0 and -1.5 in the model pile test below; a top of 0 does not.
             WarningProfile(m)[0].SetTopLevel(0.5f);
             // The first water point moves with the soil, so the groundwater still starts at the
             // top of the profile.
             m.m_Stages[0].m_GroundWater[0].m_WaterPoints.front().y = 0.5;
         },
         {},
         {"- Stage 0 - Soil layers exist above ground level/mudline. (Soil Profiles)\r\n"}},
        {"an elevation datum may start anywhere",
         [](CPileData& m) {
             m.m_AnalysisOptions.SetDatum(AnalysisOptions::ELEVATION);
             WarningProfile(m)[0].SetTopLevel(12.0f);
             WarningProfile(m)[1].SetTopLevel(7.0f);
             // Elevations fall with depth: the water runs from 12 down to -8, and 2e5 Pa over
             // those 20 m is 10 kPa per metre.
             m.m_Stages[0].m_GroundWater[0].m_WaterPoints = {{0.0, 12.0, 0.0}, {0.0, -8.0, 2e5}};
         },
         {},
         {}},
        {"groundwater profile 0", [](CPileData& m) { WarningProfile(m).SetGroundWaterProfile(0); }, {}, {}},
        {"no groundwater profile",
         [](CPileData& m) { WarningProfile(m).SetGroundWaterProfile(-1); },
         {},
         {groundwater}},
    });
}

TEST(SolverCheckWarnings, BerezantzevAndBolton)
{
    // These texts call the first stage "Stage 1", while others in this file call the same stage
    // "Stage 0". The profile text comes once and ahead of the texts for its layers.
    const std::string profile =
        "Stage 1 Soil profile 1[ BH]: This soil profile has some layers using Berezantzev/Bolton methods. In "
        "calculating Nq by Berezantzev method, the program uses the PhiD value for the layer at the location of pile "
        "toe depth as the equivalent PhiD for the overburden soil surrounding the pile shaft.\r\n";
    // Given once for each layer concerned, with the material's name. The limit is strict: phi 20
    // brings it and phi 24 does not.
    auto low = [](const char* material) {
        return "Stage 1-Soil profile 1 [ BH - " + std::string(material) +
               "]: For this material, Berezantzev method has been specified and Phi is less than 24 degrees. Linear "
               "interpolation would be used to calculate Ak and Bk values between Phi = 0 and 24 degrees assuming Ak "
               "and Bk to be zero at Phi of 0 degrees.\r\n";
    };
    // Strict as well: phi 40 gives no such text and phi 41 does.
    const std::string high =
        "Stage 1-Soil profile 1[ BH - Sand]: For this material, Berezantzev method has been specified and Phi is "
        "greater than 40 degrees. Ak and Bk for Phi greater than 40 degrees are limited to the corresponding values at "
        "Phi = 40 degrees.\r\n";
    const std::string akbk =
        "Stage 1-Soil profile 1 [ BH - Sand]: For this material, \"Berezantzev Ak Bk Curves\" option has been selected. "
        "Hence, Ak term (equivalent to Ngamma) is also included in calculating beanring capacity. If Ak term needs to "
        "be excluded, please select \"Berezantzev - Only Bk Curve\" option. \r\n";
    // The last argument picks the Nq source: 2 is the Ak and Bk curves, 3 a user curve, and the
    // default of 1 neither of them.
    auto method = [](int ebMethod, float phi, int nonLinear = 1) {
        return [=](CPileData& m) {
            m.m_DrainedMaterials[0].SetEBCompMethod(ebMethod);
            m.m_DrainedMaterials[0].SetPhi(phi);
            m.m_DrainedMaterials[0].SetNonLinear(nonLinear);
        };
    };
    ExpectWarnings({
        {"two Berezantzev layers with phi 20",
         [&](CPileData& m) {
             // Must run before the material is copied, so that the copy also has the Berezantzev
             // method and phi 20.
             method(PileDrainedMaterial::BEREZANTZEV, 20.0f)(m);
             m.m_DrainedMaterials.push_back(m.m_DrainedMaterials[0]);
             m.m_DrainedMaterials[1].SetName("Loose sand");
             PileGeoLayer third = WarningProfile(m)[1];
             third.SetTopLevel(8.0f);
             // Materials are numbered from 1 in a layer, so 2 means m_DrainedMaterials[1], the
             // "Loose sand" just added.
             third.SetMaterial(2);
             WarningProfile(m).GetLayersArray().push_back(third);
         },
         {},
         {profile, low("Sand"), low("Loose sand")}},
        {"phi 24", method(PileDrainedMaterial::BEREZANTZEV, 24.0f), {}, {profile}},
        {"phi 40", method(PileDrainedMaterial::BEREZANTZEV, 40.0f), {}, {profile}},
        {"phi 41 with the Ak and Bk curves",
         method(PileDrainedMaterial::BEREZANTZEV, 41.0f, 2),
         {},
         {profile, high, akbk}},
        {"Bolton with the Ak and Bk curves", method(PileDrainedMaterial::BOLTON, 20.0f, 2), {}, {profile, akbk}},
        {"a user Nq-phi curve",
         [&](CPileData& m) {
             // Phi 20 would bring the low phi text with the default source; with a user curve only
             // the profile text is left.
             method(PileDrainedMaterial::BEREZANTZEV, 20.0f, 3)(m);
             m.m_NqPhiCurves.emplace_back("Curve A");
             m.m_NqPhiCurves.back().GetPoints().resize(2);
         },
         {},
         {profile}},
        {"a single-layer profile",
         [&](CPileData& m) {
             method(PileDrainedMaterial::BEREZANTZEV, 20.0f)(m);
             // With the clay erased the sand becomes layer 0, and its top is then raised to 0 so
             // the profile still starts at the ground. A profile of one layer gets the text for
             // its material but not the one for the profile.
             WarningProfile(m).GetLayersArray().erase(WarningProfile(m).GetLayersArray().begin());
             WarningProfile(m)[0].SetTopLevel(0.0f);
         },
         {},
         {low("Sand")}},
    });
}

TEST(SolverCheckWarnings, BottomLayer)
{
    const std::string cohesion =
        "- Stage 0 - The bottom most layer in BH is assigned \"Total stress\" material. For this layer the cohesion is "
        "assumed to be constant at \"Cu-Top\", i.e cohesion specified at the top of this layer. The user specified "
        "value of cohesion at the bottom of this layer, \"Cu-Bottom\" is ignored. (Material Properties)\r\n";
    const std::string friction =
        "- Stage 0 - For the bottom most layer in BH, the user specified skin friction stress is assumed to be constant "
        "equal to the value at the top of the layer. The user specified value of skin friction stress at the bottom of "
        "this layer is ignored. (Material Properties)\r\n";
    const std::string bearing =
        "- Stage 0 - For the bottom most layer in BH, the user specified end bearing stress is assumed to be constant "
        "equal to the value at the top of the layer. The user specified value of end bearing stress at the bottom of "
        "this layer is ignored. (Material Properties)\r\n";
    // Turns the bottom layer into clay with a material of its own. Being a copy, that material can
    // be changed by a case without touching the upper clay, which keeps material 1.
    auto clayAtBottom = [](CPileData& m) {
        WarningProfile(m)[1].SetMaterialType(1);
        WarningProfile(m)[1].SetMaterial(2);
        m.m_UndrainedMaterials.push_back(m.m_UndrainedMaterials[0]);
        m.m_UndrainedMaterials[1].SetName("Stiff clay");
    };
    ExpectWarnings({
        {"undrained at the bottom", clayAtBottom, {}, {cohesion}},
        {"undrained, user shaft friction 10 and 20",
         [&](CPileData& m) {
             // Has to come first, since m_UndrainedMaterials[1] does not exist before it.
             clayAtBottom(m);
             m.m_UndrainedMaterials[1].SetSFCompMethod(PileUndrainedMaterial::DIRECT_QS);
             // 10 and 20 differ, which is what brings the friction text. The next case has 5e6 at
             // both ends and so gets no bearing text.
             m.m_UndrainedMaterials[1].SetUserSpec_qs_Top(10.0f);
             m.m_UndrainedMaterials[1].SetUserSpec_qs_Base(20.0f);
         },
         {},
         {cohesion, friction}},
        {"undrained, equal user end bearing",
         [&](CPileData& m) {
             clayAtBottom(m);
             m.m_UndrainedMaterials[1].SetEBCompMethod(PileUndrainedMaterial::DIRECT_QB);
             m.m_UndrainedMaterials[1].SetUserSpec_qb_Top(5e6f);
             m.m_UndrainedMaterials[1].SetUserSpec_qb_Base(5e6f);
         },
         {},
         {cohesion}},
        {"drained, both user values differing",
         [](CPileData& m) {
             PileDrainedMaterial& sand = m.m_DrainedMaterials[0];
             sand.SetSFCompMethod(PileDrainedMaterial::DIRECT_QS);
             // Only one end of each pair is set; the other keeps its default, which is enough to
             // make the two values differ.
             sand.SetUserSpec_qs_Base(1.0f);
             sand.SetEBCompMethod(PileDrainedMaterial::DIRECT_QB);
             sand.SetUserSpec_qb_Top(1.0f);
         },
         {},
         {friction, bearing}},
        {"drained, a differing value that its method does not use",
         [](CPileData& m) { m.m_DrainedMaterials[0].SetUserSpec_qs_Base(1.0f); },
         {},
         {}},
    });
}

TEST(SolverCheckWarnings, GroundLevelsForTheModelPileProcedure)
{
    auto twoProfiles = [](float secondTop, bool modelPile) {
        return [=](CPileData& m) {
            // Casting to a reference throws if the model's design code is not EC7, so a changed
            // default model stops the test instead of leaving the option unset.
            dynamic_cast<CEC7&>(*m.m_AnalysisOptions.m_pDesignCode).SetModelPileProcedure(modelPile);
            m.m_Stages[0].m_SoilProfiles.push_back(WarningProfile(m));
            // Taken after push_back, which may move the profiles and leave an earlier reference
            // dangling.
            CSoilProfile& second = m.m_Stages[0].m_SoilProfiles[1];
            second.SetName("BH2");
            second[0].SetTopLevel(secondTop);
        };
    };
    // For one pile of 10 m the limit is 1 m: a difference of 1.5 m is above it, and exactly 1.0 m
    // is not.
    const std::string single = "Stage 0 - Variation in ground levels across different soil profiles is more than 10% "
                               "of pile length. Check the suitability of applying model pile procedure.\r\n";
    const std::string range = "Stage 0 - Variation in ground levels across different soil profiles is more than 10% "
                              "of minimum pile length. Check the suitability of applying model pile procedure.\r\n";
    // Expected in every case here, because the second profile always starts at a negative level;
    // it comes before the model pile text.
    const std::string aboveGround = "- Stage 0 - Soil layers exist above ground level/mudline. (Soil Profiles)\r\n";
    ExpectWarnings({
        {"tops 0 and -1.5 on a 10 m pile", twoProfiles(-1.5f, true), {}, {aboveGround, single}},
        {"tops 0 and -1.0: exactly 10%", twoProfiles(-1.0f, true), {}, {aboveGround}},
        {"without the model pile procedure", twoProfiles(-1.5f, false), {}, {aboveGround}},
        {"a range of lengths",
         [&](CPileData& m) {
             twoProfiles(-1.5f, true)(m);
             m.m_PileGeometry.SetCalcProf(1);
             // The shortest pile is now 8 m, so the limit is 0.8 m and the 1.5 m difference
             // exceeds it; the text then speaks of the minimum length.
             m.m_PileGeometry.SetRangeTop(8.0f);
         },
         {},
         {aboveGround, range}},
    });
}

TEST(SolverCheckWarnings, LimitsOfIS2911)
{
    auto code = [](CIS_2911::PILE_TYPE type, int ebMethod, float nq, float qbTop, float qbBase) {
        return [=](CPileData& m) {
            m.m_AnalysisOptions.SetDesignOp(AnalysisOptions::CODE_BASED);
            // Must precede the cast below, which throws unless the design code is already the IS
            // 2911 one.
            m.m_AnalysisOptions.SetDesCode(AnalysisOptions::IS2911);
            dynamic_cast<CIS_2911&>(*m.m_AnalysisOptions.m_pDesignCode).SetPileType(type);
            PileDrainedMaterial& sand = m.m_DrainedMaterials[0];
            sand.SetEBCompMethod(ebMethod);
            // Nq and the bearing stresses are all set, whatever the method; the cases give the
            // unused ones values under the limits, 50 or 0.
            sand.SetNq(nq);
            sand.SetUserSpec_qb_Top(qbTop);
            sand.SetUserSpec_qb_Base(qbBase);
        };
    };
    const int userNq = PileDrainedMaterial::USER_SPEC_NQ;
    const int directQb = PileDrainedMaterial::DIRECT_QB;
    // Stresses are entered in Pa, so 15e6 is 15 MPa. The cases also cross the limits over: bored
    // piles pass with 15 MPa and driven ones with Nq 125, since each limit belongs to certain pile
    // types. The text for the base comes before that for the top.
    ExpectWarnings({
        {"driven precast, 15 MPa",
         code(CIS_2911::DRIVEN_PRECAST, directQb, 50.0f, 15e6f, 15e6f),
         {"Drained Material 1: Sand has base end bearing stress value above 14.71 MPa. Please review the material data "
          "as necessary.",
          "Drained Material 1: Sand has top end bearing stress value above 14.71 MPa. Please review the material data "
          "as necessary."},
         {}},
        {"driven precast, 14.7 MPa", code(CIS_2911::DRIVEN_PRECAST, directQb, 50.0f, 14.7e6f, 14.7e6f), {}, {}},
        {"driven cast in situ, 11 MPa at both ends",
         code(CIS_2911::DRIVEN_CAST_INSITU, directQb, 50.0f, 11e6f, 11e6f),
         {"Drained Material 1: Sand has base end bearing stress value above 10.79 MPa. Please review the material data "
          "as necessary.",
          "Drained Material 1: Sand has top end bearing stress value above 10.79 MPa. Please review the material data "
          "as necessary."},
         {}},
        {"bored, 15 MPa", code(CIS_2911::BORED_PRECAST, directQb, 50.0f, 15e6f, 15e6f), {}, {}},
        {"bored, Nq 125",
         code(CIS_2911::BORED_CAST_INSITU, userNq, 125.0f, 0.0f, 0.0f),
         {"Drained Material 1: Sand has Nq value above 120.00. Please review the material data as necessary."},
         {}},
        {"driven, Nq 125", code(CIS_2911::DRIVEN_PRECAST, userNq, 125.0f, 0.0f, 0.0f), {}, {}},
        {"working load",
         [&](CPileData& m) {
             code(CIS_2911::BORED_CAST_INSITU, userNq, 125.0f, 0.0f, 0.0f)(m);
             // Set after the shared change, which selects the code based design. The same Nq of
             // 125 warns there but not under working load.
             m.m_AnalysisOptions.SetDesignOp(AnalysisOptions::WORKING_LOAD);
         },
         {},
         {}},
    });
}

TEST(SolverCheckWarnings, LoadsAboveTheGround)
{
    auto loads = [](double incrementLevel, double surchargeLevel) {
        return [=](CPileData& m) {
            CStressIncrement increment;
            increment.Setlevel(incrementLevel);
            // Two equal increments, to show that each row brings its own message and that equal
            // texts are not merged.
            m.m_Stages[0].m_StressIncrements.assign(2, increment);
            CUDLSurcharges surcharge;
            surcharge.Setlevel(surchargeLevel);
            m.m_Stages[0].m_UDLSurcharges.push_back(surcharge);
        };
    };
    ExpectWarnings({
        {"above the ground",
         loads(-1.0, -2.0),
         {"Stress increment table contains data above ground level.\n",
          "Stress increment table contains data above ground level.\n",
          "Applied UDL surcharge is above ground level.\n"},
         {}},
        {"at the ground", loads(0.0, 0.0), {}, {}},
        {"at a ground whose level single precision keeps 1.5e-6 m lower than entered",
         [&](CPileData& m) {
             m.m_AnalysisOptions.SetDatum(AnalysisOptions::ELEVATION);
             // As a float 100.1 becomes about 100.0999985, while the loads keep 100.1 as a double.
             // An exact comparison would put them above the ground, so the check has to allow for
             // this difference.
             WarningProfile(m)[0].SetTopLevel(100.1f);
             WarningProfile(m)[1].SetTopLevel(95.1f);
             m.m_Stages[0].m_GroundWater[0].m_WaterPoints.front().y = 100.1;
             m.m_Stages[0].m_GroundWater[0].m_WaterPoints.back().y = 80.1;
             loads(100.1, 100.1)(m);
         },
         {},
         {}},
        {"another stage selected",
         [&](CPileData& m) {
             loads(-1.0, -2.0)(m);
             // Stage 0 keeps its loads above the ground and the copy loses them. As stage 1 is the
             // selected one, no warning is expected: the loads of other stages are not looked at.
             m.m_Stages.push_back(m.m_Stages[0]);
             m.m_Stages[1].m_StressIncrements.clear();
             m.m_Stages[1].m_UDLSurcharges.clear();
             m.m_iCurrentStage = 1;
         },
         {},
         {}},
    });

    // The solver's soil profile may be one of an earlier model: then there is no ground to compare.
    auto model = PileTest::ClayOverSandModel();
    // With a matching profile these loads give three warnings. The model has one soil profile, so
    // index 1 lies past the end and -1 before the start; both must be handled without reading a
    // profile.
    loads(-1.0, -2.0)(*model);
    EXPECT_EQ(RunDataCheck(*model, nullptr, 1).m_nWarnings, 0);
    EXPECT_EQ(RunDataCheck(*model, nullptr, -1).m_nWarnings, 0);
}

TEST(SolverCheckWarnings, CapacityWarnings)
{
    const std::string api = "For API Method 1, Effective stress calculation are not affected by surcharges. \r\n";
    auto apiWithSurcharge = [](CPileData& m) {
        m.m_UndrainedMaterials[0].SetSFCompMethod(PileUndrainedMaterial::API1);
        // A surcharge with default values is enough: its presence counts, not its size.
        m.m_Stages[0].m_UDLSurcharges.emplace_back();
    };
    ExpectWarnings({
        {"a cyclic stage",
         [](CPileData& m) { m.m_Stages[0].SetCyclic(1); },
         {"Stage 0: Thermal and cyclic loads are not considered in capacity calculations.\r\n"},
         {}},
        {"API method 1 with a surcharge, once per profile",
         [&](CPileData& m) {
             apiWithSurcharge(m);
             m.m_UndrainedMaterials.push_back(m.m_UndrainedMaterials[0]);
             m.m_UndrainedMaterials[1].SetName("Soft clay");
             PileGeoLayer soft = WarningProfile(m)[0];
             soft.SetTopLevel(2.0f);
             soft.SetMaterial(2);
             // Inserted between the clay and the sand to keep the layers in order of depth. Two
             // layers now use API method 1, yet the text is expected only once.
             WarningProfile(m).GetLayersArray().insert(WarningProfile(m).GetLayersArray().begin() + 1, soft);
         },
         {},
         {api}},
        {"API method 1 without a surcharge",
         [](CPileData& m) { m.m_UndrainedMaterials[0].SetSFCompMethod(PileUndrainedMaterial::API1); },
         {},
         {}},
        {"settlement only",
         [&](CPileData& m) {
             apiWithSurcharge(m);
             m.m_Stages[0].m_UDLSurcharges.clear();
             // A thermal load would matter to the capacity warning, but that calculation is
             // switched off, so nothing is expected.
             m.m_Stages[0].SetNonCyclicThermalLoadApplied(1);
             m.m_AnalysisOptions.SetCalcCapacity(false);
             m.m_AnalysisOptions.SetCalcSettlements(true);
             m.m_AnalysisOptions.SetRigidBoundaryLevel(30.0f);
         },
         {},
         {}},
    });
}

TEST(SolverCheckWarnings, SettlementWarnings)
{
    auto settlement = [](CPileData& m) {
        m.m_AnalysisOptions.SetCalcCapacity(false);
        m.m_AnalysisOptions.SetCalcSettlements(true);
        m.m_AnalysisOptions.SetRigidBoundaryLevel(30.0f);
    };
    auto radii = [&](std::vector<double> values) {
        return [=](CPileData& m) {
            // Runs before the radii are added and switches the calculation from capacity to
            // settlement. The number in the warning is the radius's place in the table counted
            // from 1, so 0.1 after 0.5 is reported "at 2". A radius of 0.2995 is only 0.5 mm
            // inside the pile and is let through.
            settlement(m);
            for (const double radius : values)
                m.m_DisplacementRadii.emplace_back(radius, CPileData::kDisplacementRadiusID);
        };
    };
    const std::string moduli =
        "Stage 0: Different Young's moduli in tension and compression will not be considered in stages having thermal "
        "loading. The program assumes tensile Young's modulus to be the same as the compresive Young's modulus.\r\n";
    ExpectWarnings({
        {"radius 0.1 inside a pile of radius 0.3",
         radii({0.5, 0.1}),
         {"- The dispalcement radius at 2 should not be less than pile shaft/base radius (0.300 m). Soil displacements "
          "are calculated at the interface of the pile and soil for section 1. (Displacement Radii) \r\n"},
         {}},
        {"radius within a millimetre of the pile", radii({0.2995}), {}, {}},
        {"different moduli in a thermal stage",
         [&](CPileData& m) {
             settlement(m);
             // Different moduli and a thermal load are both set, the combination the warning is
             // about; the next case has the same two under the t-z method and expects none.
             m.m_PileGeometry.SetYoungsModulusCompTens(1);
             m.m_Stages[0].SetNonCyclicThermalLoadApplied(1);
         },
         {moduli},
         {}},
        {"different moduli under the t-z method",
         [&](CPileData& m) {
             settlement(m);
             m.m_AnalysisOptions.SetSettlementCalcMethod(AnalysisOptions::T_Z);
             // A modulus above 0 keeps the warning about a curve without stiffness out of this
             // case.
             m.m_ElasPlasTZCurves.emplace_back().m_YoungsModulus = 30e6;
             m.m_UndrainedMaterials[0].SetTZCurve(2);
             m.m_UndrainedMaterials[0].SetTipLoadCurve(2);
             m.m_DrainedMaterials[0].SetTZCurve(2);
             m.m_DrainedMaterials[0].SetTipLoadCurve(2);
             m.m_PileGeometry.SetYoungsModulusCompTens(1);
             m.m_Stages[0].SetNonCyclicThermalLoadApplied(1);
         },
         {},
         {}},
    });

    // A parametric curve with neither a modulus nor a gradient has no stiffness at any depth: the
    // layers that use it would carry nothing. Clay and sand use t-z index 2 and tip-load index 2.
    auto loadTransfer = [&](double tzModulus, double tzGradient, double tipModulus, bool secondCurveUsed) {
        return [=](CPileData& m) {
            settlement(m);
            m.m_AnalysisOptions.SetSettlementCalcMethod(AnalysisOptions::T_Z);
            CElasPlasTZCurve shaft(true, "Shaft");
            // Both values must be 0 for the warning. Modulus 0 with a gradient of 1e6 gains
            // stiffness with depth and gives none.
            shaft.m_YoungsModulus = tzModulus;
            shaft.m_YoungsModulusGradient = tzGradient;
            CElasPlasTZCurve other(true, "Other");
            other.m_YoungsModulus = 30e6;
            // Index 2 refers to the first curve of this list. Putting "Other" in front therefore
            // leaves "Shaft" unused, and its zero modulus must then bring no warning.
            m.m_ElasPlasTZCurves = secondCurveUsed ? std::vector<CElasPlasTZCurve>{other, shaft}
                                                   : std::vector<CElasPlasTZCurve>{shaft, other};
            CChinPoulosTipLoadCurve base(true, "Base");
            base.m_YoungsModulus = tipModulus;
            m.m_ChinPoulosTipLoadCurves = {base};
            // The casts give both pointers one type, as the braced list needs, so clay and sand
            // can be set in the same loop.
            for (PileBaseMaterial* material : {static_cast<PileBaseMaterial*>(&m.m_UndrainedMaterials[0]),
                                               static_cast<PileBaseMaterial*>(&m.m_DrainedMaterials[0])}) {
                material->SetTZCurve(2);
                material->SetTipLoadCurve(2);
            }
        };
    };
    // Names the curve and not the layers, so it is expected once although clay and sand both use
    // it. When both texts apply, this one comes before the tip load text.
    const std::string noShaftStiffness =
        "t-z curve \"Shaft\" has no stiffness at any depth (Young's modulus and gradient 0): the layers that use it "
        "give the pile no shaft friction. (t-z Curves)\r\n";
    const std::string noBaseStiffness =
        "Tip load curve \"Base\" has no stiffness at any depth (Young's modulus and gradient 0): a pile toe in the "
        "layers that use it carries no load. (Tip Load Curves)\r\n";
    ExpectWarnings({
        {"t-z and tip-load curves of 30 MPa", loadTransfer(30e6, 0.0, 30e6, false), {}, {}},
        {"a t-z curve in use of modulus 0", loadTransfer(0.0, 0.0, 30e6, false), {noShaftStiffness}, {}},
        {"a t-z curve of modulus 0 growing with depth", loadTransfer(0.0, 1e6, 30e6, false), {}, {}},
        {"a t-z curve of modulus 0 that no layer uses", loadTransfer(0.0, 0.0, 30e6, true), {}, {}},
        {"a tip-load curve in use of modulus 0", loadTransfer(30e6, 0.0, 0.0, false), {noBaseStiffness}, {}},
        {"both", loadTransfer(0.0, 0.0, 0.0, false), {noShaftStiffness, noBaseStiffness}, {}},
        {"the elastic continuum reads no curve",
         [&](CPileData& m) {
             loadTransfer(0.0, 0.0, 0.0, false)(m);
             // Comes after the shared change, which would otherwise set the method back to t-z.
             m.m_AnalysisOptions.SetSettlementCalcMethod(AnalysisOptions::ELASTIC_PLASTIC);
         },
         {},
         {}},
    });

    // The radius is written in the display unit of length.
    auto model = PileTest::ClayOverSandModel();
    radii({0.1})(*model);
    Tarko::Data::CUnit units;
    // Selects millimetres, so the pile radius of 0.300 m has to appear as 300.000 mm. Without that
    // selection the search below would prove nothing, hence ASSERT.
    ASSERT_TRUE(units.SetCurSel(Tarko::DIMENSION_LENGTH, 1));
    const CAnalCheckResult result = RunDataCheck(*model, &units);
    EXPECT_NE(result.m_strWarnings.find("(300.000 mm)"), std::string::npos) << result.m_strWarnings;
}

} // namespace
