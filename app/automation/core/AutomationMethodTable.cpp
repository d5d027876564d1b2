// The method table, each row made from its member's signature by one template.
#include "app/automation/core/AutomationMethodTable.h"

#include "app/automation/core/AutomationObject.h"

#include <algorithm>
#include <cassert>
#include <tuple>
#include <type_traits>
#include <utility>

namespace {

// Maps one C++ type to its kind letter by exact match, so a caller strips const and reference
// first, as Row does with remove_cvref_t. A short and a std::int32_t stay apart as S and L;
// neither is widened to the other.
template <class T>
constexpr EAutomationKind KindOf()
{
    if constexpr (std::is_same_v<T, short>)
        return EAutomationKind::S;
    else if constexpr (std::is_same_v<T, double>)
        return EAutomationKind::D;
    else if constexpr (std::is_same_v<T, std::string>)
        return EAutomationKind::B;
    else {
        // The condition depends on T, so it is tested only for a type that reached this last
        // branch: a method with, say, a float or bool parameter stops the build at its row instead
        // of being given the wrong kind.
        static_assert(std::is_same_v<T, std::int32_t>, "a parameter of the interface is S, D, B or L");
        return EAutomationKind::L;
    }
}

// Declared without a body on purpose of matching: a row whose member does not fit the
// specialization below, such as a const member function, fails to compile.
template <auto Member>
struct MemberTraits;

// Result and Args are deduced from the member pointer itself. Row describes the signature and Call
// carries it out, both expanding the same Args, so the kinds listed in a row and the values its
// handler takes and returns cannot drift apart when a signature changes.
template <class Result, class... Args, Result (CPileAutomation::*Member)(Args...)>
struct MemberTraits<Member>
{
    // Outputs are the parameters taken by reference; every other one is an input.
    template <class Arg>
    static constexpr bool IsOutput = std::is_lvalue_reference_v<Arg>;

    // The comma fold visits the parameters from left to right and appends each kind to one of two
    // lists, so each list keeps the parameter order. GetLayer, with three shorts by value and then
    // short&, short&, double& and std::int32_t&, gives inputs S, S, S and outputs S, S, D, L.
    static CAutomationMethod Row(int slot, const char* name, bool floatInputs)
    {
        CAutomationMethod row;
        row.m_nSlot = slot;
        row.m_sName = name;
        row.m_bHasStatus = !std::is_void_v<Result>;
        (((IsOutput<Args> ? row.m_Outputs : row.m_Inputs).push_back(KindOf<std::remove_cvref_t<Args>>())), ...);
        if (floatInputs) {
            // Bit i stands for the i-th input counted from 0, with outputs left out of the count.
            // SetLayer has its only double at input 5, so its mask is 1u << 5 = 32; AddLayer has
            // it at input 2, giving 4. An input index must stay below the bit width of unsigned
            // int for the shift to be valid.
            for (std::size_t i = 0; i < row.m_Inputs.size(); ++i)
                if (row.m_Inputs[i] == EAutomationKind::D)
                    row.m_FloatInputs |= 1u << i;
        }
        // Call is static and the member is a template argument, so each row gets the address of
        // its own instantiation and the object is supplied only at the call.
        row.m_Handler = &Call;
        return row;
    }

    // Runs the member in three passes over one tuple: fill the inputs, call, copy the outputs
    // back. The inputs list holds values for the by-value parameters only, in the order of the
    // row's m_Inputs. Nothing is caught here, so an exception from a pass reaches the caller.
    static short Call(CPileAutomation& object, const std::vector<CAutomationValue>& inputs,
                      std::vector<CAutomationValue>& outputs)
    {
        // The tuple value-initialises its elements, so an output the member leaves unassigned, for
        // instance after an early failure, is returned as 0 or an empty string rather than as an
        // indeterminate value.
        std::tuple<std::remove_cvref_t<Args>...> arguments;
        std::size_t input = 0;
        // Only an input advances the index; an output is skipped and keeps its initial value. The
        // fold's left-to-right order pairs the values correctly. A list that is too short makes
        // at() throw before the member is called, and std::get asks for the exact type, with no
        // conversion between S and L.
        std::apply(
            [&](auto&... argument) {
                ((IsOutput<Args> ? void() : void(argument = std::get<std::remove_cvref_t<Args>>(inputs.at(input++)))),
                 ...);
            },
            arguments);
        short status = 0;
        // The elements are passed as lvalues: a by-value parameter copies its element, while a
        // reference parameter binds to it, so the member writes its results straight into the
        // tuple.
        std::apply(
            [&](auto&... argument) {
                // A void result cannot be assigned, hence the compile-time branch. Status then
                // stays 0, and m_bHasStatus in the row tells such a method from one that returned
                // 0.
                if constexpr (std::is_void_v<Result>)
                    (object.*Member)(argument...);
                else
                    status = (object.*Member)(argument...);
            },
            arguments);
        // Cleared only after the call, so the caller's list is untouched if unpacking or the
        // member throws.
        outputs.clear();
        // Outputs are appended in parameter order, matching m_Outputs index by index, whatever the
        // status is.
        std::apply([&](auto&... argument) { ((IsOutput<Args> ? void(outputs.emplace_back(argument)) : void()), ...); },
                   arguments);
        return status;
    }
};

// Comma-separated, so that the method name is written once per row.
#define ROW(name) MemberTraits<&CPileAutomation::name>::Row(slot++, #name, false)
// Marks every double input of the method, with no choice per parameter. Both macros advance the
// local variable slot, so they work only where one of that name is in scope.
#define FLOAT_ROW(name) MemberTraits<&CPileAutomation::name>::Row(slot++, #name, true)

std::vector<CAutomationMethod> MakeTable()
{
    // Elements of a braced list are evaluated in order, which makes the repeated slot++ well
    // defined: Show gets 7, Open 8, and GetCalcCapacity, the eighth row, 14.
    int slot = 7;
    // The interface's order: a row added or moved here renumbers every later slot.
    std::vector<CAutomationMethod> rows{
        ROW(Show),
        ROW(Open),
        ROW(Analyse),
        ROW(DeleteResults),
        ROW(Save),
        ROW(SaveAs),
        ROW(Close),
        ROW(GetCalcCapacity),
        ROW(GetCalcSettlements),
        ROW(GetNumStages),
        ROW(GetNumSoilProfiles),
        ROW(GetNumDrainedMaterials),
        ROW(GetNumUndrainedMaterials),
        ROW(GetNumGroundwaterProfiles),
        ROW(GetProfileGroundwater),
        ROW(SetProfileGroundwater),
        ROW(GetNumLayers),
        ROW(GetLayer),
        FLOAT_ROW(SetLayer),
        ROW(GetNumCrossSections),
        ROW(GetPileType),
        ROW(SetPileType),
        ROW(GetVaryingSection),
        ROW(GetDiameter),
        FLOAT_ROW(SetDiameter),
        ROW(GetShaftWallThickness),
        FLOAT_ROW(SetShaftWallThickness),
        ROW(GetBaseWallThickness),
        FLOAT_ROW(SetBaseWallThickness),
        ROW(GetSideWidth),
        FLOAT_ROW(SetSideWidth),
        ROW(GetFlangeWidth),
        FLOAT_ROW(SetFlangeWidth),
        ROW(GetWebDepth),
        FLOAT_ROW(SetWebDepth),
        ROW(GetFlangeThickness),
        FLOAT_ROW(SetFlangeThickness),
        ROW(GetWebThickness),
        FLOAT_ROW(SetWebThickness),
        ROW(GetYoungsModulusCompression),
        FLOAT_ROW(SetYoungsModulusCompression),
        ROW(GetYoungsModulusTension),
        FLOAT_ROW(SetYoungsModulusTension),
        ROW(GetYoungsModulusDiffCompTens),
        ROW(SetYoungsModulusCompTens),
        ROW(GetCalcProf),
        ROW(SetCalcProf),
        ROW(GetPileBaseDepth),
        FLOAT_ROW(SetPileBaseDepth),
        ROW(GetRangeTop),
        FLOAT_ROW(SetRangeTop),
        ROW(GetRangeBase),
        FLOAT_ROW(SetRangeBase),
        ROW(GetIncrementType),
        ROW(SetIncrementType),
        ROW(GetNumberInc),
        ROW(SetNumberInc),
        ROW(GetIncSize),
        FLOAT_ROW(SetIncSize),
        ROW(GetPileTopPosition),
        FLOAT_ROW(SetPileTopPosition),
        ROW(GetSettlementMethod),
        ROW(SetSettlementMethod),
        ROW(GetSettlementIncrementType),
        ROW(SetSettlementIncrementType),
        ROW(GetNumLoadInc),
        ROW(SetNumLoadInc),
        ROW(GetNumPileElements),
        ROW(SetNumPileElements),
        ROW(GetYoungsModulusBelowToe),
        FLOAT_ROW(SetYoungsModulusBelowToe),
        ROW(GetYoungsModulusAboveToe),
        FLOAT_ROW(SetYoungsModulusAboveToe),
        ROW(GetRigidBoundaryLevel),
        FLOAT_ROW(SetRigidBoundaryLevel),
        ROW(GetPoissonRatioSoil),
        FLOAT_ROW(SetPoissonRatioSoil),
        ROW(GetIncludeSoilAboveBase),
        ROW(SetIncludeSoilAboveBase),
        ROW(GetOutputFreq),
        ROW(SetOutputFreq),
        ROW(GetCalcMethod),
        ROW(SetCalcMethod),
        ROW(GetDesignCode),
        ROW(SetDesignCode),
        ROW(GetNumStaticLoads),
        ROW(AddStaticLoad),
        ROW(DeleteStaticLoad),
        ROW(SetStaticLoad),
        ROW(GetStaticLoad),
        ROW(AddNamedStaticLoad),
        ROW(SetNamedStaticLoad),
        ROW(GetNamedStaticLoad),
        ROW(GetNumPileLengths),
        ROW(GetEndBearing),
        ROW(GetExternalSF),
        ROW(GetInternalSF),
        ROW(GetExternalNegSF),
        ROW(GetInternalNegSF),
        ROW(GetUltimateCapacity),
        ROW(GetAllowableCapacity),
        ROW(GetDesignCapacity),
        ROW(GetCriterion),
        ROW(GetUltimateCapacityTension),
        ROW(GetAllowableCapacityTension),
        ROW(GetDesignCapacityTension),
        ROW(GetCriterionTension),
        ROW(GetNumNodes),
        ROW(GetNodeLevel),
        ROW(GetNodeShaftFriction),
        ROW(GetNodePileStress),
        ROW(GetNodeDisplacement),
        ROW(GetHeadDisplacement),
        ROW(GetBaseDisplacement),
        ROW(GetDatum),
        ROW(SetDatum),
        ROW(SetNumCrossSections),
        ROW(SetTwoStepSection),
        ROW(SetThreeStepSection),
        ROW(GetTwoStepSection),
        ROW(GetThreeStepSection),
        ROW(GetNumVaryingSections),
        ROW(GetUndrainedName),
        ROW(SetUndrainedName),
        ROW(GetUndrainedUnitWeight),
        FLOAT_ROW(SetUndrainedUnitWeight),
        ROW(GetCuTop),
        FLOAT_ROW(SetCuTop),
        ROW(GetCuBase),
        FLOAT_ROW(SetCuBase),
        ROW(GetUndrainedSFMethod),
        ROW(SetUndrainedSFMethod),
        ROW(GetAlpha),
        FLOAT_ROW(SetAlpha),
        ROW(GetUndrainedQsTop),
        FLOAT_ROW(SetUndrainedQsTop),
        ROW(GetUndrainedQsBase),
        FLOAT_ROW(SetUndrainedQsBase),
        ROW(GetUndrainedLSFSpecified),
        ROW(SetUndrainedLSFSpecified),
        ROW(GetLSFTotal),
        FLOAT_ROW(SetLSFTotal),
        ROW(GetUndrainedEBMethod),
        ROW(SetUndrainedEBMethod),
        ROW(GetNc),
        FLOAT_ROW(SetNc),
        ROW(GetUndrainedQbTop),
        FLOAT_ROW(SetUndrainedQbTop),
        ROW(GetUndrainedQbBase),
        FLOAT_ROW(SetUndrainedQbBase),
        ROW(GetLEBTotalSpecified),
        ROW(SetLEBTotalSpecified),
        ROW(GetLEBTotal),
        FLOAT_ROW(SetLEBTotal),
        ROW(AddUndrainedMaterial),
        ROW(DeleteUndrainedMaterial),
        ROW(GetDrainedName),
        ROW(SetDrainedName),
        ROW(GetDrainedUnitWeight),
        FLOAT_ROW(SetDrainedUnitWeight),
        ROW(GetDrainedSFMethod),
        ROW(SetDrainedSFMethod),
        ROW(GetBeta),
        FLOAT_ROW(SetBeta),
        ROW(GetDelta),
        FLOAT_ROW(SetDelta),
        ROW(GetK),
        FLOAT_ROW(SetK),
        ROW(GetDrainedQsTop),
        FLOAT_ROW(SetDrainedQsTop),
        ROW(GetDrainedQsBase),
        FLOAT_ROW(SetDrainedQsBase),
        ROW(GetDrainedLSFSpecified),
        ROW(SetDrainedLSFSpecified),
        ROW(GetLSFEff),
        FLOAT_ROW(SetLSFEff),
        ROW(GetDrainedEBMethod),
        ROW(SetDrainedEBMethod),
        ROW(GetNq),
        FLOAT_ROW(SetNq),
        ROW(GetPhi),
        FLOAT_ROW(SetPhi),
        ROW(GetPhiD),
        FLOAT_ROW(SetPhiD),
        ROW(GetPhiCv),
        FLOAT_ROW(SetPhiCv),
        ROW(GetId),
        FLOAT_ROW(SetId),
        ROW(GetDrainedQbTop),
        FLOAT_ROW(SetDrainedQbTop),
        ROW(GetDrainedQbBase),
        FLOAT_ROW(SetDrainedQbBase),
        ROW(GetLEBEffSpecified),
        ROW(SetLEBEffSpecified),
        ROW(GetLEBEff),
        FLOAT_ROW(SetLEBEff),
        ROW(GetNqPhiCurve),
        ROW(SetNqPhiCurve),
        ROW(AddDrainedMaterial),
        ROW(DeleteDrainedMaterial),
        ROW(AddSoilProfile),
        ROW(DeleteSoilProfile),
        FLOAT_ROW(AddLayer),
        ROW(DeleteLayer),
        ROW(DeleteAllSoilProfiles),
        ROW(DeleteAllDrainedMaterials),
        ROW(DeleteAllUndrainedMaterials),
        ROW(GetBaseStress),
        FLOAT_ROW(SetQsFactor),
        FLOAT_ROW(SetQbFactor),
        FLOAT_ROW(SetNcFactor),
        FLOAT_ROW(SetNqFactor),
        ROW(AddGroundwaterProfile),
        ROW(DeleteGroundwaterProfile),
        ROW(GetNumWaterPoints),
        ROW(AddWaterPoint),
        ROW(DeleteWaterPoint),
        ROW(SetWaterPoint),
        ROW(GetWaterUnitWeight),
        FLOAT_ROW(SetWaterUnitWeight),
        ROW(ClearWaterPoints),
        ROW(DeleteAllGroundwaterProfiles),
        ROW(GetWaterPointLevel),
        ROW(GetWaterPointPressure),
        ROW(GetEd),
        FLOAT_ROW(SetEd),
        ROW(GetKo),
        FLOAT_ROW(SetKo),
        ROW(New),
        ROW(GetCodeBasedCapacity),
    };
    // 7 + 230 rows leaves slot at 237. An added or dropped row trips this in builds with
    // assertions on; two swapped rows do not, so the order itself has to be kept by hand.
    assert(slot == 237 && rows.size() == 230 && "slots 7 to 236");
    return rows;
}

#undef ROW
#undef FLOAT_ROW

} // namespace

std::span<const CAutomationMethod> AutomationMethods()
{
    // Built once, on the first call, and not changed afterwards, so the spans and row pointers
    // handed out stay valid until the program's static objects are destroyed.
    static const std::vector<CAutomationMethod> table = MakeTable();
    return table;
}

// A linear search by exact, case-sensitive name; a name without a row gives null, which the caller
// must test for.
const CAutomationMethod* FindAutomationMethod(const std::string& name)
{
    const std::span<const CAutomationMethod> table = AutomationMethods();
    const auto row = std::find_if(table.begin(), table.end(),
                                  [&](const CAutomationMethod& method) { return method.m_sName == name; });
    // The address is that of the element in the static table, not of anything in the local span,
    // so it outlives this call.
    return row == table.end() ? nullptr : &*row;
}
