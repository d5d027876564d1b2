// Tests of the data check as a whole: its result, numbering across the checks, repeats, the range test, bad references.
#include "engine/capacity/Solver.h"

#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/DataCheckHelpers.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using PileTest::CCapacityModelBuilder;
using PileTest::NumberedErrors;
using PileTest::NumberedWarnings;
using PileTest::RunDataCheck;

namespace {

// A sound model: the data check's clay over sand.
std::unique_ptr<CPileData> SoundModel() { return PileTest::ClayOverSandModel("Borehole 1"); }

// Most tests here build a model, spoil chosen fields through its setters, run RunDataCheck on it
// and compare the counts, the continue flag and the two message texts of the result. The
// CheckRange tests work without a model and walk through tables of values and bounds. Where a
// whole text is compared, the wording, order, numbers and line ends of the messages are all fixed,
// so a change to a message has to be made here too. Warnings are also looked for in the lists of
// the model, which the check fills while it runs. The tests share no model, so they can run in any
// order.
TEST(SolverCheckData, SoundModelPassesWithContinueFlag)
{
    auto model = SoundModel();
    const CAnalCheckResult result = RunDataCheck(*model);
    EXPECT_EQ(result.m_nErrors, 0);
    EXPECT_EQ(result.m_nWarnings, 0);
    EXPECT_NE(result.m_bContinue, 0);
    // The heading stands even with no message under it, so a clean result is not an empty string.
    EXPECT_EQ(result.m_strErrors, "Errors:\r\n");
    EXPECT_EQ(result.m_strWarnings, "Warnings:\r\n");
}

TEST(SolverCheckData, EmptyModelGivesFiveNumberedErrors)
{
    CCapacityModelBuilder builder;
    builder.Model().m_PileGeometry.GetPileDimArray().clear();
    // Both analyses have to be off, since the first expected message is about neither being
    // selected.
    builder.Model().m_AnalysisOptions.SetCalcCapacity(false);
    builder.Model().m_AnalysisOptions.SetCalcSettlements(false);
    auto model = builder.Build();

    const CAnalCheckResult result = RunDataCheck(*model);
    // Comparing the whole text fixes the order of the five messages as well as their number. The
    // message on stage 0 shows that a model built without any content still has that stage.
    EXPECT_EQ(result.m_strErrors,
              NumberedErrors({
                  "Both Capacity Analysis and Settlement analysis are not selected.Select at least one.\r\n",
                  "No soil profile is defined in stage 0. Define at least one soil profile.\r\n",
                  "No pile cross section dimension are defined! Define at least one pile cross section.\r\n",
                  "Dimensions not specified. (Davo Properties)\r\n",
                  "There are no materials defined. Define at least one material. (Material Properties)\r\n",
              }));
    EXPECT_EQ(result.m_nErrors, 5);
    EXPECT_EQ(result.m_bContinue, 0);
    EXPECT_EQ(result.m_nWarnings, 0);
    EXPECT_EQ(result.m_strWarnings, "Warnings:\r\n");
}

// Errors and warnings are numbered separately, each without gaps across its three checks.
TEST(SolverCheckData, NumbersRunOnAcrossTheThreeChecks)
{
    auto model = SoundModel();
    model->m_AnalysisOptions.SetCalcSettlements(true);
    // This level adds no message of its own. The expected texts hold only what the six settings
    // below bring about, one error and one warning for each of the three checks.
    model->m_AnalysisOptions.SetRigidBoundaryLevel(30.0f);
    // The appended copy keeps the name "Clay" and becomes record 2. The message names the later
    // record first, and both records count from 1.
    model->m_UndrainedMaterials.push_back(model->m_UndrainedMaterials.front());      // same name: common error
    model->m_DrainedMaterials.front().SetEBCompMethod(PileDrainedMaterial::IS_2911); // capacity error
    model->m_AnalysisOptions.SetOutputFreq(0);                                       // settlement error
    model->m_PileGeometry.SetPileTopPosition(-1.0f);                                 // common warning
    model->m_Stages[0].SetNonCyclicThermalLoadApplied(1);                            // capacity warning
    // The expected text speaks of stages having thermal loading, so the load put on stage 0 just
    // above matters for this warning as well.
    model->m_PileGeometry.SetYoungsModulusCompTens(1);                               // settlement warning

    const CAnalCheckResult result = RunDataCheck(*model);
    // The messages come in the order common, capacity, settlement, and the numbers run from 1 to 3
    // without starting again at each check.
    EXPECT_EQ(result.m_strErrors,
              NumberedErrors({
                  "Materials in record 2 in undrained materials and record 1 in undrained materials have the same "
                  "description\n\"Clay\".(Material Properties)\r\n",
                  "For End Bearing computation method to be IS_2911, the calculation method in Capacity Data must be "
                  "Code Based and Country Code must be set to IS_2911.(Material- 1 in Drained Materials) \r\n",
                  "Output frequency should be at least 1. (Analysis Options)\r\n",
              }));
    EXPECT_EQ(result.m_nErrors, 3);
    // The warning texts are held in variables because they are compared twice, once numbered in
    // the result and once bare in the list of the model.
    const std::string thermal = "Stage 0: Thermal and cyclic loads are not considered in capacity calculations.\r\n";
    const std::string moduli =
        "Stage 0: Different Young's moduli in tension and compression will not be considered in stages having "
        "thermal loading. The program assumes tensile Young's modulus to be the same as the compresive Young's "
        "modulus.\r\n";
    const std::string protruding = "- Davo top is protruding out of topmost soil layer. (Davo Properties)\r\n";
    EXPECT_EQ(result.m_strWarnings, NumberedWarnings({protruding, thermal, moduli}));
    EXPECT_EQ(result.m_nWarnings, 3);
    EXPECT_EQ(result.m_bContinue, 0);
    // General warnings are kept without their numbers.
    EXPECT_EQ(std::vector<std::string>(model->m_Warnings), (std::vector<std::string>{protruding, thermal, moduli}));
}

// The lists of the model hold the warnings of the last check only.
TEST(SolverCheckData, RepeatedCheckRefillsTheSameLists)
{
    auto model = SoundModel();
    model->m_PileGeometry.SetPileTopPosition(-1.0f);                // general list
    model->m_Stages[0].m_SoilProfiles[0].SetGroundWaterProfile(-1); // stage list
    // Both lists get an entry that no check wrote. If the check only appended, each list would
    // hold two entries after the first run instead of one.
    model->m_Warnings.push_back("left from before");
    model->m_Stages[0].m_Messages.push_back("run message");

    const CAnalCheckResult first = RunDataCheck(*model);
    // The lists are copied before the second run, because that run fills the same lists again and
    // a reference would compare them with themselves.
    const auto general = model->m_Warnings;
    const auto stage = model->m_Stages[0].m_Messages;
    const CAnalCheckResult second = RunDataCheck(*model);

    EXPECT_EQ(first, second);
    // One warning goes to the general list and one to the list of the stage, and the result counts
    // both.
    EXPECT_EQ(first.m_nWarnings, 2);
    EXPECT_EQ(general.size(), 1u);
    EXPECT_EQ(stage.size(), 1u);
    EXPECT_EQ(model->m_Warnings, general);
    EXPECT_EQ(model->m_Stages[0].m_Messages, stage);
}

TEST(SolverCheckData, CheckRangeWritesTheBoundsAsTheValue)
{
    CSolver solver(nullptr, true);
    // Both bounds belong to the range: 0.001 passes against a minimum of 0.001, and 1e18 against a
    // maximum of 1e18. The message gives the bounds, not the rejected value, and in short form, so
    // 0.000001 appears as 1e-06. Not-a-number needs its own row because each comparison of it with
    // a bound is false: a test that asks only whether the value is below the minimum or above the
    // maximum would let it through.
    const struct
    {
        const char* note;
        const char* name;
        double value;
        double min;
        double max;
        const char* group;
        const char* message; // empty: in range
    } rows[] = {
        {"zero Poisson's ratio", "Poisson's ratio", 0.0, 0.001, 1e18, "Analysis Options",
         "Poisson's ratio should be in between 0.001 - 1e+18. (Analysis Options)\r\n"},
        {"zero damping", "Damping coefficient", 0.0, 0.000001, 1e18, "Convergence Control Data",
         "Damping coefficient should be in between 1e-06 - 1e+18. (Convergence Control Data)\r\n"},
        {"Poisson's ratio 0.5", "Poisson's ratio", 0.5, 0.001, 1e18, "Analysis Options", ""},
        {"lower bound is inside", "Poisson's ratio", 0.001, 0.001, 1e18, "Analysis Options", ""},
        {"upper bound is inside", "Rigid boundary level", 1e18, -1e18, 1e18, "Analysis Options", ""},
        {"negative bound", "Rigid boundary level", -2e18, -1e18, 1e18, "Analysis Options",
         "Rigid boundary level should be in between -1e+18 - 1e+18. (Analysis Options)\r\n"},
        {"not a number", "Tolerance for displacement", std::numeric_limits<double>::quiet_NaN(), 0.000001, 1e18,
         "Convergence Control Data",
         "Tolerance for displacement should be in between 1e-06 - 1e+18. (Convergence Control Data)\r\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        // The text is filled beforehand so that a value in range must also clear it, not merely
        // leave it alone.
        std::string message = "stale";
        // The expected return value follows from the expected text: an empty one starts with the
        // terminating zero and means true. The call must come before the comparison of the text,
        // which it writes.
        EXPECT_EQ(solver.CheckRange(row.name, row.value, row.min, row.max, message, row.group), *row.message == '\0');
        EXPECT_EQ(message, row.message);
    }
}

TEST(SolverCheckData, CheckRangeOfIntegers)
{
    CSolver solver(nullptr, true);
    const struct
    {
        int value;
        // The rows sit on both sides of each bound: 1 and 1000 pass, 0 and 1001 fail.
        bool inRange;
    } rows[] = {{0, false}, {1, true}, {1000, true}, {1001, false}, {-5, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        std::string message = "stale";
        EXPECT_EQ(solver.CheckRange("Number of pile elements", row.value, 1, 1000, message, "Analysis Options"),
                  row.inRange);
        EXPECT_EQ(message,
                  row.inRange ? "" : "Number of pile elements should be in between 1 - 1000. (Analysis Options)\r\n");
    }
}

// References that designate nothing (left by edits or found in damaged files) are reported, never followed.
TEST(SolverCheckData, NonsenseReferencesGiveErrorsWithoutCrashing)
{
    // The model is first built with valid names, which makes the layers alternate between
    // undrained clay and drained sand. The lines below then overwrite only the numbers in the
    // first four layers, so each keeps its kind of material.
    auto model = CCapacityModelBuilder()
                     .Undrained("Clay", 40e3f, 80e3f)
                     .Drained("Sand", 32.0f)
                     .Profile("Borehole 1")
                     .Layer(0.0f, "Clay")
                     .Layer(2.0f, "Sand")
                     .Layer(4.0f, "Clay")
                     .Layer(6.0f, "Sand")
                     .Layer(8.0f, "Clay")
                     .Groundwater({{0.0, 0.0}, {20.0, 200e3}})
                     .Build();
    // This reference points into the stage list and must not be used once the stages are cleared
    // near the end of the test.
    CSoilProfile& profile = model->m_Stages[0].m_SoilProfiles[0];
    profile[0].SetMaterial(0);  // undrained 0
    profile[1].SetMaterial(-4); // drained -4
    profile[2].SetMaterial(99); // undrained 99
    profile[3].SetMaterial(7);  // drained 7
    profile[4].SetMaterialType(9);
    profile.SetGroundWaterProfile(12);
    PileDrainedMaterial& sand = model->m_DrainedMaterials[0];
    sand.SetEBCompMethod(PileDrainedMaterial::BEREZANTZEV);
    sand.SetNonLinear(57);
    // Neither 999 nor -5 designates a curve in this model, and the check is expected to report
    // both as curves not associated with drained material 1.
    sand.SetTZCurve(999);
    sand.SetTipLoadCurve(-5);
    model->m_UndrainedMaterials[0].SetTZCurve(2);
    model->m_UndrainedMaterials[0].SetTipLoadCurve(2);
    AnalysisOptions& options = model->m_AnalysisOptions;
    options.SetCalcSettlements(true);
    options.SetSettlementCalcMethod(AnalysisOptions::T_Z);
    model->m_ElasPlasTZCurves.emplace_back();
    model->m_iCurrentStage = 7;
    model->m_Stages[0].m_StressIncrements.emplace_back();
    model->m_Stages[0].m_UDLSurcharges.emplace_back();
    model->m_DisplacementRadii.emplace_back(0.1, CPileData::kDisplacementRadiusID);

    const CAnalCheckResult result = RunDataCheck(*model, nullptr, 9);
    // The exact count is left open, as the damage may give more errors than the ones listed below.
    EXPECT_GT(result.m_nErrors, 0);
    EXPECT_EQ(result.m_bContinue, 0);
    // The texts are searched for without their numbers, so other messages may stand between them.
    // Layers count from 1: profile[1] with material -4 is reported as layer 2.
    for (
        const char* expected : {
            "Stage 0 - Layer 1 in Borehole 1 refers to undrained material 0.  This material has not been defined. \r\n",
            "Stage 0 - Layer 2 in Borehole 1 refers to drained material -4.  This material has not been defined. \r\n",
            "Stage 0 - Layer 3 in Borehole 1 refers to undrained material 99.  This material has not been defined. \r\n",
            "Stage 0 - Layer 4 in Borehole 1 refers to drained material 7.  This material has not been defined. \r\n",
            "Material \"Sand\" references Nq-Phi curve \"\", which has no data points.",
            "Drained material 1 does not have a t-z curve associated to it.\r\n",
            "Drained material 1 does not have a Tip load curve associated to it.\r\n",
        }) {
        EXPECT_NE(result.m_strErrors.find(expected), std::string::npos) << expected;
    }

    // Without stages, the checks that read a stage have nothing to read.
    model->m_Stages.clear();
    // The damaged materials and the current stage 7 remain in place, so other errors may still
    // appear.
    const CAnalCheckResult stageless = RunDataCheck(*model);
    // The search is case-sensitive and finds only messages with a capital "Stage", such as those
    // on the layers.
    EXPECT_EQ(stageless.m_strErrors.find("Stage"), std::string::npos);
    EXPECT_EQ(stageless.m_strWarnings.find("above ground"), std::string::npos);
}

} // namespace
