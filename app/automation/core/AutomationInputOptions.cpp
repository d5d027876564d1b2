// CPileAutomation: the counts of the model's lists and the analysis options.
#include "app/automation/core/AutomationInputHelpers.h"

#include "engine/model/LevelText.h"
#include "engine/model/MaterialReferences.h"

#include <limits>
#include <string>

using namespace Davo::AutomationModel;

namespace {

// Counts that size lists or divide the result readers: a client's count below 1 is refused, and
// one above the most the analysis takes.
void RequireCount(short count, const char* what, int most)
{
    if (count < 1)
        Fail(std::string(what) + " " + std::to_string(count) + " must be at least 1");
    InRange(count, 1, most, what);
}

template <class Setter>
auto WriteCount(Setter set, short count, const char* what, int most = std::numeric_limits<short>::max())
{
    return [set, count, what, most](CPileData& model) {
        RequireCount(count, what, most);
        set(model, count);
    };
}

// A change that leaves IS 2911 (of the method or the code) is refused while materials hold its
// methods, as the capacity data wizard refuses it: a file would not keep them (the opening resets
// them and keeps results computed with them).
void RequireNoIS2911Methods(const CPileData& model)
{
    if (!Varnek::IS2911MethodsApply(model.m_AnalysisOptions))
        return;
    if (const std::string refusal = Varnek::IS2911MaterialsMessage(model); !refusal.empty())
        Fail(refusal);
}

} // namespace

// ---- Counts ----

short CPileAutomation::GetCalcCapacity(short& calcCapacity)
{
    return ModelCall(Read(Options, &AnalysisOptions::GetCalcCapacity, calcCapacity));
}

short CPileAutomation::GetCalcSettlements(short& calcSettlements)
{
    return ModelCall(Read(Options, &AnalysisOptions::GetCalcSettlements, calcSettlements));
}

short CPileAutomation::GetNumStages(short& count)
{
    return ModelCall([&](CPileData& model) { count = Convert<short>(model.m_Stages.size()); });
}

short CPileAutomation::GetNumSoilProfiles(short stage, short& count)
{
    return ModelCall([&](CPileData& model) { count = Convert<short>(Stage(model, stage).m_SoilProfiles.size()); });
}

short CPileAutomation::GetNumDrainedMaterials(short& count)
{
    return ModelCall([&](CPileData& model) { count = Convert<short>(model.m_DrainedMaterials.size()); });
}

short CPileAutomation::GetNumUndrainedMaterials(short& count)
{
    return ModelCall([&](CPileData& model) { count = Convert<short>(model.m_UndrainedMaterials.size()); });
}

short CPileAutomation::GetNumGroundwaterProfiles(short stage, short& count)
{
    return ModelCall([&](CPileData& model) { count = Convert<short>(Stage(model, stage).m_GroundWater.size()); });
}

short CPileAutomation::GetProfileGroundwater(short stage, short profile, short& gw)
{
    // The profile holds a 0-based index, -1 for none: the client sees 1-based, 0 for none.
    return ModelCall(
        [&](CPileData& model) { gw = Convert<short>(SoilProfile(model, stage, profile).GetGroundWaterProfile() + 1); });
}

short CPileAutomation::SetProfileGroundwater(short stage, short profile, short gw)
{
    // 0 chooses none, as the getter answers for a profile without groundwater.
    return ModelChange([&](CPileData& model) {
        CSoilProfile& soil = SoilProfile(model, stage, profile);
        const std::size_t count = Stage(model, stage).m_GroundWater.size();
        if (gw < 0 || static_cast<std::size_t>(gw) > count)
            Fail("groundwater profile " + std::to_string(gw) + " out of range 0.." + std::to_string(count) +
                 " (0 for none)");
        soil.SetGroundWaterProfile(gw - 1);
    });
}

short CPileAutomation::GetNumLayers(short stage, short profile, short& count)
{
    return ModelCall(
        [&](CPileData& model) { count = Convert<short>(SoilProfile(model, stage, profile).GetNumLayers()); });
}

// ---- Pile lengths of the capacity profile ----

short CPileAutomation::GetIncrementType(short& value)
{
    return ModelCall([&](CPileData& model) { value = Geometry(model).GetIncType() == PileGeometry::NUM_INC ? 1 : 2; });
}

short CPileAutomation::SetIncrementType(short value)
{
    return ModelChange([&](CPileData& model) {
        const short type = InRange(value, 1, 2, "increment type");
        PileGeometry& pile = Geometry(model);
        const PileGeometry::INC_TYPE kind = type == 1 ? PileGeometry::NUM_INC : PileGeometry::INC_SIZE;
        // The increment size held steps the range from now on: no more lengths than a range gives.
        if (kind == PileGeometry::INC_SIZE)
            NarrowedBetweenStored<float>(
                pile.GetIncSize(),
                Varnek::InputRanges::MadeFromEntered(Varnek::InputRanges::LengthIncrementRange(
                    Varnek::AsEntered(pile.GetRangeTop()), Varnek::AsEntered(pile.GetRangeBase()))),
                "length increment");
        pile.SetIncType(kind);
    });
}

short CPileAutomation::GetNumberInc(short& value)
{
    return ModelCall(Read(Geometry, &PileGeometry::GetNumberInc, value));
}

short CPileAutomation::SetNumberInc(short value)
{
    return ModelChange(WriteCount([](CPileData& model, short count) { Geometry(model).SetNumberInc(count); }, value,
                                  "number of increments", static_cast<int>(Varnek::InputRanges::kLengthSteps.m_dMax)));
}

short CPileAutomation::GetIncSize(double& value) { return ModelCall(Read(Geometry, &PileGeometry::GetIncSize, value)); }

short CPileAutomation::SetIncSize(double value)
{
    // Stepped by it, the range gives no more lengths than the most a range gives.
    return ModelChange([value](CPileData& model) {
        namespace Ranges = Varnek::InputRanges;
        PileGeometry& pile = Geometry(model);
        const Ranges::CValueRange steps = Ranges::MadeFromEntered(Ranges::LengthIncrementRange(
            Varnek::AsEntered(pile.GetRangeTop()), Varnek::AsEntered(pile.GetRangeBase())));
        pile.SetIncSize(NarrowedRangeMember(pile, value, Ranges::kLengthIncrement, Ranges::kLengthIncrement, steps,
                                            "length increment"));
    });
}

short CPileAutomation::GetPileTopPosition(double& value)
{
    return ModelCall(Read(Geometry, &PileGeometry::GetPileTopPosition, value));
}

short CPileAutomation::SetPileTopPosition(double value)
{
    return ModelChange(Write(Geometry, &PileGeometry::SetPileTopPosition, value, Varnek::InputRanges::kPileTopPosition,
                             "pile top position"));
}

// ---- Settlement ----

short CPileAutomation::GetSettlementMethod(short& value)
{
    return ModelCall(
        [&](CPileData& model) { value = Options(model).GetSettlementCalcMethod() == AnalysisOptions::T_Z ? 1 : 0; });
}

short CPileAutomation::SetSettlementMethod(short value)
{
    return ModelChange([&](CPileData& model) {
        const short method = InRange(value, 0, 1, "settlement method");
        Options(model).SetSettlementCalcMethod(method == 1 ? AnalysisOptions::T_Z : AnalysisOptions::ELASTIC_PLASTIC);
    });
}

short CPileAutomation::GetSettlementIncrementType(short& value)
{
    return ModelCall([&](CPileData& model) {
        const int type = Options(model).GetIncType();
        if (type < AnalysisOptions::LOAD_ONLY || type > AnalysisOptions::LOAD_AND_DISP)
            Fail("the stored settlement increment type " + std::to_string(type) + " is none of 0, 1 and 2");
        value = static_cast<short>(type);
    });
}

short CPileAutomation::SetSettlementIncrementType(short value)
{
    return ModelChange([&](CPileData& model) {
        if (value < AnalysisOptions::LOAD_ONLY || value > AnalysisOptions::LOAD_AND_DISP)
            Fail("settlement increment type " + std::to_string(value) + " must be 0, 1 or 2");
        Options(model).SetIncType(static_cast<AnalysisOptions::INC_TYPE>(value));
    });
}

short CPileAutomation::GetNumLoadInc(short& value)
{
    return ModelCall(Read(Options, &AnalysisOptions::GetNum_Load_Inc, value));
}

short CPileAutomation::SetNumLoadInc(short value)
{
    return ModelChange(WriteCount([](CPileData& model, short count) { Options(model).SetNum_Load_Inc(count); }, value,
                                  "number of load increments"));
}

short CPileAutomation::GetNumPileElements(short& value)
{
    return ModelCall(Read(Options, &AnalysisOptions::GetNum_Pile_Elements, value));
}

short CPileAutomation::SetNumPileElements(short value)
{
    return ModelChange(WriteCount([](CPileData& model, short count) { Options(model).SetNum_Pile_Elements(count); },
                                  value, "number of pile elements", Varnek::InputRanges::kMaxElements));
}

short CPileAutomation::GetYoungsModulusBelowToe(double& value)
{
    return ModelCall(Read(Options, &AnalysisOptions::GetYoungsModulus_Below_ToeLevel, value));
}

short CPileAutomation::SetYoungsModulusBelowToe(double value)
{
    return ModelChange(Write(Options, &AnalysisOptions::SetYoungsModulus_Below_ToeLevel, value,
                             Varnek::InputRanges::kSoilModulus, "Young's modulus of soil below toe level"));
}

short CPileAutomation::GetYoungsModulusAboveToe(double& value)
{
    return ModelCall(Read(Options, &AnalysisOptions::GetYoungsModulus_Above_ToeLevel, value));
}

short CPileAutomation::SetYoungsModulusAboveToe(double value)
{
    return ModelChange(Write(Options, &AnalysisOptions::SetYoungsModulus_Above_ToeLevel, value,
                             Varnek::InputRanges::kSoilModulus, "Young's modulus of soil above toe level"));
}

short CPileAutomation::GetRigidBoundaryLevel(double& value)
{
    return ModelCall(Read(Options, &AnalysisOptions::GetRigidBoundaryLevel, value));
}

short CPileAutomation::SetRigidBoundaryLevel(double value)
{
    return ModelChange(Write(Options, &AnalysisOptions::SetRigidBoundaryLevel, value, Varnek::InputRanges::kLevel,
                             "rigid boundary level"));
}

short CPileAutomation::GetPoissonRatioSoil(double& value)
{
    return ModelCall(Read(Options, &AnalysisOptions::GetPoissonRatio_Soil, value));
}

short CPileAutomation::SetPoissonRatioSoil(double value)
{
    return ModelChange(Write(Options, &AnalysisOptions::SetPoissonRatio_Soil, value, Varnek::InputRanges::kPoissonRatio,
                             "Poisson's ratio of soil"));
}

short CPileAutomation::GetIncludeSoilAboveBase(short& value)
{
    return ModelCall(Read(Options, &AnalysisOptions::GetIncludeSoilAboveBase, value));
}

short CPileAutomation::SetIncludeSoilAboveBase(short value)
{
    return ModelChange(WriteOnOff(Options, &AnalysisOptions::SetIncludeSoilAboveBase, value, "soil above base switch"));
}

short CPileAutomation::GetOutputFreq(short& value)
{
    return ModelCall(Read(Options, &AnalysisOptions::GetOutputFreq, value));
}

short CPileAutomation::SetOutputFreq(short value)
{
    return ModelChange(WriteCount([](CPileData& model, short count) { Options(model).SetOutputFreq(count); }, value,
                                  "output frequency"));
}

// ---- Capacity method and design code ----

short CPileAutomation::GetCalcMethod(short& value)
{
    return ModelCall([&](CPileData& model) { value = Convert<short>(static_cast<int>(Options(model).GetDesignOp())); });
}

short CPileAutomation::SetCalcMethod(short value)
{
    return ModelChange([&](CPileData& model) {
        if (value < AnalysisOptions::WORKING_LOAD || value > AnalysisOptions::CODE_BASED)
            Fail("calculation method " + std::to_string(value) + " must be 0, 1 or 2");
        if (value != AnalysisOptions::CODE_BASED)
            RequireNoIS2911Methods(model);
        AnalysisOptions& options = Options(model);
        const auto method = static_cast<AnalysisOptions::CALC_METH>(value);
        if (method == options.GetDesignOp())
            return;
        // The files keep a design code only under the code-based method: leaving it, the code goes
        // back to a new model's, as the reopened file has it, and coming back starts from there.
        if (options.GetDesignOp() == AnalysisOptions::CODE_BASED)
            options.ResetDesignCode();
        options.SetDesignOp(method);
        // Another method has its own number of factor sets; as the capacity data wizard does, every
        // material's and load's factors start over, so that entering the code-based method makes the
        // code's sets at once rather than at the next opening.
        model.ResetMaterialFactorSets();
        model.ResetActionFactorSets();
    });
}

short CPileAutomation::GetDesignCode(short& value)
{
    return ModelCall([&](CPileData& model) { value = Convert<short>(static_cast<int>(Options(model).GetDesCode())); });
}

short CPileAutomation::SetDesignCode(short value)
{
    return ModelChange([&](CPileData& model) {
        if (value < AnalysisOptions::EC7 || value > AnalysisOptions::IS2911)
            Fail("design code " + std::to_string(value) + " must be 0, 1 or 2");
        AnalysisOptions& options = Options(model);
        const auto code = static_cast<AnalysisOptions::DESIGN_CODE>(value);
        if (code == options.GetDesCode())
            return;
        // The engine keeps the code of a method that is not code based; reporting success there
        // would leave the client believing the code was set.
        if (options.GetDesignOp() != AnalysisOptions::CODE_BASED)
            Fail("the design code is set only under the code-based calculation method");
        RequireNoIS2911Methods(model);
        options.SetDesCode(code);
        // A code of its own number of factor sets: every material's and load's factors start over.
        model.ResetMaterialFactorSets();
        model.ResetActionFactorSets();
    });
}

// ---- Level datum ----

short CPileAutomation::GetDatum(short& value)
{
    return ModelCall([&](CPileData& model) { value = Options(model).GetDatum() != AnalysisOptions::DEPTH ? 1 : 0; });
}

short CPileAutomation::SetDatum(short value)
{
    return ModelChange([&](CPileData& model) {
        if (value != 0 && value != 1)
            Fail("datum " + std::to_string(value) + " must be 0 (depth) or 1 (level)");
        Options(model).SetDatum(value == 1 ? AnalysisOptions::ELEVATION : AnalysisOptions::DEPTH);
    });
}
