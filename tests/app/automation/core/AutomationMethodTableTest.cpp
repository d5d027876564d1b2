// The automation method table: every slot once in the interface's order, kinds read from the members' signatures, calls through values.
#include "app/automation/core/AutomationMethodTable.h"

#include "app/automation/core/AutomationHeadlessHost.h"
#include "app/automation/core/AutomationObject.h"
#include "app/document/PileAppState.h"
#include "app/document/UsageLog.h"
#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using K = EAutomationKind;

// The interface's table of functions from slot 7 on, copied once from the interface's description.
const std::vector<std::string> kSlotOrder = {
    "Show",
    "Open",
    "Analyse",
    "DeleteResults",
    "Save",
    "SaveAs",
    "Close",
    "GetCalcCapacity",
    "GetCalcSettlements",
    "GetNumStages",
    "GetNumSoilProfiles",
    "GetNumDrainedMaterials",
    "GetNumUndrainedMaterials",
    "GetNumGroundwaterProfiles",
    "GetProfileGroundwater",
    "SetProfileGroundwater",
    "GetNumLayers",
    "GetLayer",
    "SetLayer",
    "GetNumCrossSections",
    "GetPileType",
    "SetPileType",
    "GetVaryingSection",
    "GetDiameter",
    "SetDiameter",
    "GetShaftWallThickness",
    "SetShaftWallThickness",
    "GetBaseWallThickness",
    "SetBaseWallThickness",
    "GetSideWidth",
    "SetSideWidth",
    "GetFlangeWidth",
    "SetFlangeWidth",
    "GetWebDepth",
    "SetWebDepth",
    "GetFlangeThickness",
    "SetFlangeThickness",
    "GetWebThickness",
    "SetWebThickness",
    "GetYoungsModulusCompression",
    "SetYoungsModulusCompression",
    "GetYoungsModulusTension",
    "SetYoungsModulusTension",
    "GetYoungsModulusDiffCompTens",
    "SetYoungsModulusCompTens",
    "GetCalcProf",
    "SetCalcProf",
    "GetPileBaseDepth",
    "SetPileBaseDepth",
    "GetRangeTop",
    "SetRangeTop",
    "GetRangeBase",
    "SetRangeBase",
    "GetIncrementType",
    "SetIncrementType",
    "GetNumberInc",
    "SetNumberInc",
    "GetIncSize",
    "SetIncSize",
    "GetPileTopPosition",
    "SetPileTopPosition",
    "GetSettlementMethod",
    "SetSettlementMethod",
    "GetSettlementIncrementType",
    "SetSettlementIncrementType",
    "GetNumLoadInc",
    "SetNumLoadInc",
    "GetNumPileElements",
    "SetNumPileElements",
    "GetYoungsModulusBelowToe",
    "SetYoungsModulusBelowToe",
    "GetYoungsModulusAboveToe",
    "SetYoungsModulusAboveToe",
    "GetRigidBoundaryLevel",
    "SetRigidBoundaryLevel",
    "GetPoissonRatioSoil",
    "SetPoissonRatioSoil",
    "GetIncludeSoilAboveBase",
    "SetIncludeSoilAboveBase",
    "GetOutputFreq",
    "SetOutputFreq",
    "GetCalcMethod",
    "SetCalcMethod",
    "GetDesignCode",
    "SetDesignCode",
    "GetNumStaticLoads",
    "AddStaticLoad",
    "DeleteStaticLoad",
    "SetStaticLoad",
    "GetStaticLoad",
    "AddNamedStaticLoad",
    "SetNamedStaticLoad",
    "GetNamedStaticLoad",
    "GetNumPileLengths",
    "GetEndBearing",
    "GetExternalSF",
    "GetInternalSF",
    "GetExternalNegSF",
    "GetInternalNegSF",
    "GetUltimateCapacity",
    "GetAllowableCapacity",
    "GetDesignCapacity",
    "GetCriterion",
    "GetUltimateCapacityTension",
    "GetAllowableCapacityTension",
    "GetDesignCapacityTension",
    "GetCriterionTension",
    "GetNumNodes",
    "GetNodeLevel",
    "GetNodeShaftFriction",
    "GetNodePileStress",
    "GetNodeDisplacement",
    "GetHeadDisplacement",
    "GetBaseDisplacement",
    "GetDatum",
    "SetDatum",
    "SetNumCrossSections",
    "SetTwoStepSection",
    "SetThreeStepSection",
    "GetTwoStepSection",
    "GetThreeStepSection",
    "GetNumVaryingSections",
    "GetUndrainedName",
    "SetUndrainedName",
    "GetUndrainedUnitWeight",
    "SetUndrainedUnitWeight",
    "GetCuTop",
    "SetCuTop",
    "GetCuBase",
    "SetCuBase",
    "GetUndrainedSFMethod",
    "SetUndrainedSFMethod",
    "GetAlpha",
    "SetAlpha",
    "GetUndrainedQsTop",
    "SetUndrainedQsTop",
    "GetUndrainedQsBase",
    "SetUndrainedQsBase",
    "GetUndrainedLSFSpecified",
    "SetUndrainedLSFSpecified",
    "GetLSFTotal",
    "SetLSFTotal",
    "GetUndrainedEBMethod",
    "SetUndrainedEBMethod",
    "GetNc",
    "SetNc",
    "GetUndrainedQbTop",
    "SetUndrainedQbTop",
    "GetUndrainedQbBase",
    "SetUndrainedQbBase",
    "GetLEBTotalSpecified",
    "SetLEBTotalSpecified",
    "GetLEBTotal",
    "SetLEBTotal",
    "AddUndrainedMaterial",
    "DeleteUndrainedMaterial",
    "GetDrainedName",
    "SetDrainedName",
    "GetDrainedUnitWeight",
    "SetDrainedUnitWeight",
    "GetDrainedSFMethod",
    "SetDrainedSFMethod",
    "GetBeta",
    "SetBeta",
    "GetDelta",
    "SetDelta",
    "GetK",
    "SetK",
    "GetDrainedQsTop",
    "SetDrainedQsTop",
    "GetDrainedQsBase",
    "SetDrainedQsBase",
    "GetDrainedLSFSpecified",
    "SetDrainedLSFSpecified",
    "GetLSFEff",
    "SetLSFEff",
    "GetDrainedEBMethod",
    "SetDrainedEBMethod",
    "GetNq",
    "SetNq",
    "GetPhi",
    "SetPhi",
    "GetPhiD",
    "SetPhiD",
    "GetPhiCv",
    "SetPhiCv",
    "GetId",
    "SetId",
    "GetDrainedQbTop",
    "SetDrainedQbTop",
    "GetDrainedQbBase",
    "SetDrainedQbBase",
    "GetLEBEffSpecified",
    "SetLEBEffSpecified",
    "GetLEBEff",
    "SetLEBEff",
    "GetNqPhiCurve",
    "SetNqPhiCurve",
    "AddDrainedMaterial",
    "DeleteDrainedMaterial",
    "AddSoilProfile",
    "DeleteSoilProfile",
    "AddLayer",
    "DeleteLayer",
    "DeleteAllSoilProfiles",
    "DeleteAllDrainedMaterials",
    "DeleteAllUndrainedMaterials",
    "GetBaseStress",
    "SetQsFactor",
    "SetQbFactor",
    "SetNcFactor",
    "SetNqFactor",
    "AddGroundwaterProfile",
    "DeleteGroundwaterProfile",
    "GetNumWaterPoints",
    "AddWaterPoint",
    "DeleteWaterPoint",
    "SetWaterPoint",
    "GetWaterUnitWeight",
    "SetWaterUnitWeight",
    "ClearWaterPoints",
    "DeleteAllGroundwaterProfiles",
    "GetWaterPointLevel",
    "GetWaterPointPressure",
    "GetEd",
    "SetEd",
    "GetKo",
    "SetKo",
    "New",
    "GetCodeBasedCapacity",
};

// Three lists must agree here: the table, the expected names in kSlotOrder and the lookup by name.
// A method added, dropped or moved in the table has to be matched in kSlotOrder, or this test
// fails.
TEST(AutomationMethodTableTest, HoldsEverySlotFrom7To236OnceInTheInterfacesOrder)
{
    // The addresses compared below mean that this table must be the same storage
    // FindAutomationMethod points into; a copy of the entries would have equal contents but fail.
    const auto table = AutomationMethods();
    // Slots 7 to 236 inclusive make 236 - 7 + 1 = 230 entries. Both sizes are asserted, not merely
    // expected, because the loop uses one index for both lists and would read past the end of a
    // shorter one.
    ASSERT_EQ(table.size(), 230u);
    ASSERT_EQ(kSlotOrder.size(), 230u);
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Names the expected method in a failure message, so two swapped entries show up as two
        // named mismatches instead of bare indexes.
        SCOPED_TRACE(kSlotOrder[i]);
        // Position and slot run together without gaps: index 0 is Show at slot 7, index 229 is
        // GetCodeBasedCapacity at slot 236.
        EXPECT_EQ(table[i].m_nSlot, static_cast<int>(7 + i));
        EXPECT_EQ(table[i].m_sName, kSlotOrder[i]);
        // Comparing addresses rather than names also catches a name entered twice: one lookup can
        // give only one address, so one of the two entries would fail.
        EXPECT_EQ(FindAutomationMethod(kSlotOrder[i]), &table[i]);
        // Tests only that a callable is there; an empty handler would otherwise come to light when
        // a client first calls the method.
        EXPECT_TRUE(table[i].m_Handler);
    }
    // In COM the slots 0 to 6 belong to IUnknown and IDispatch. QueryInterface is one of those, so
    // it must not be found by name, and the lookup answers null instead of throwing.
    EXPECT_EQ(FindAutomationMethod("QueryInterface"), nullptr);
    EXPECT_EQ(FindAutomationMethod("show"), nullptr) << "names are matched exactly";
}

// Checks the description that each entry carries of its method's parameters, on a sample with
// differing shapes: no parameters, inputs only, several outputs, and a method without a status.
TEST(AutomationMethodTableTest, KindsComeFromTheMembersSignatures)
{
    struct Row
    {
        const char* name;
        std::vector<K> inputs;
        // Outputs are the variables a method fills in, listed apart from the inputs. GetLayer thus
        // has three inputs and four outputs, not seven parameters in one list.
        std::vector<K> outputs;
        bool status;
        // A bit mask over the inputs, the lowest bit standing for the first. SetQsFactor's 0b1000
        // marks its fourth input and AddLayer's 0b100 its third, each the D of its row; a D held
        // in double stays unmarked.
        std::uint32_t floatInputs;
    };
    const Row rows[] = {
        {"GetLayer", {K::S, K::S, K::S}, {K::S, K::S, K::D, K::L}, true, 0},
        {"GetInternalSF", {K::S, K::S, K::S, K::S, K::S}, {K::D}, true, 0},
        {"SetQsFactor", {K::S, K::S, K::S, K::D}, {}, true, 0b1000},
        {"New", {K::B}, {}, true, 0},
        {"Show", {}, {}, false, 0},
        {"GetNamedStaticLoad", {K::S, K::S}, {K::B, K::D, K::D, K::D}, true, 0},
        // Loads are held in double: no float limit.
        {"AddNamedStaticLoad", {K::S, K::B, K::D, K::D, K::D}, {}, true, 0},
        {"AddLayer", {K::S, K::S, K::D, K::S, K::S, K::L}, {}, true, 0b100},
        {"GetCodeBasedCapacity", {K::S, K::S, K::S, K::S, K::S, K::S}, {K::D}, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CAutomationMethod* method = FindAutomationMethod(row.name);
        // Ends the test at an unknown name, since the checks below dereference the pointer; the
        // rows after it are then not tried.
        ASSERT_NE(method, nullptr);
        EXPECT_EQ(method->m_Inputs, row.inputs);
        EXPECT_EQ(method->m_Outputs, row.outputs);
        EXPECT_EQ(method->m_bHasStatus, row.status);
        // Inserting a parameter ahead of a marked one shifts its bit: with one more leading input,
        // 0b100 would have to become 0b1000.
        EXPECT_EQ(method->m_FloatInputs, row.floatInputs);
    }
}

// Calls handlers as a caller holding only names and values would, with one object and one outputs
// vector reused throughout, so anything left over from an earlier call would show.
TEST(AutomationMethodTableTest, AHandlerPassesInputsInOrderAndReturnsOutputsOfTheirKinds)
{
    KelmTest::CKelmTestEnvironment environment;
    CPileAppState state;
    state.m_bAutomationServer = true;
    CLocalUsageLog usage;
    // The host is built on the state and the usage log, and the object on the host. Declared in
    // this order, they are destroyed in reverse, the object first.
    CHeadlessAutomationHost host(state, usage);
    CPileAutomation object(host);
    // Starts with a stale value on purpose, so that the empty vector after New proves the handler
    // replaces what it is given.
    std::vector<CAutomationValue> outputs{CAutomationValue(short{9})};

    // New takes its text; the object then holds "a.pls".
    EXPECT_EQ(FindAutomationMethod("New")->m_Handler(object, {std::string("a")}, outputs), 0);
    EXPECT_EQ(object.GetPath(), "a.pls");
    // A handler that only appended would leave the 9 here, and GetLayer below would then give five
    // values instead of four.
    EXPECT_TRUE(outputs.empty());
    // A model method that fails answers -1 with its reason, and its outputs still have their kinds.
    EXPECT_EQ(FindAutomationMethod("GetLayer")->m_Handler(object, {short{0}, short{1}, short{1}}, outputs), -1);
    // Stage 0 exists in a new model, as stages count from 0, but it has no soil profiles, so
    // profile 1 is the first thing refused.
    EXPECT_EQ(object.LastError(), "soil profile 1 out of range: there are none");
    // Asserted because the next lines index four elements.
    ASSERT_EQ(outputs.size(), 4u);
    // Only the type held is checked, not the value, as the call failed. The types follow the S, S,
    // D, L that the test above expects for GetLayer.
    EXPECT_TRUE(std::holds_alternative<short>(outputs[0]));
    EXPECT_TRUE(std::holds_alternative<short>(outputs[1]));
    EXPECT_TRUE(std::holds_alternative<double>(outputs[2]));
    EXPECT_TRUE(std::holds_alternative<std::int32_t>(outputs[3]));
    // A missing input is a fault of the caller's, not a crash.
    EXPECT_THROW(FindAutomationMethod("SaveAs")->m_Handler(object, {}, outputs), std::out_of_range);
    // Success here also shows that the exception left the object usable and its document still
    // held: without a document Close answers -1.
    EXPECT_EQ(FindAutomationMethod("Close")->m_Handler(object, {}, outputs), 0);
}

} // namespace
