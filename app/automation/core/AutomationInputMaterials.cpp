// CPileAutomation: the undrained and drained materials, their parameters and their material factors.
#include "app/automation/core/AutomationInputHelpers.h"

#include "engine/model/InputRanges.h"
#include "engine/model/MaterialReferences.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

using namespace Davo::AutomationModel;

namespace {

// A unit weight (N/m3) the analyses can use: above 0 and within a float, else a fault.
float UnitWeight(double value) { return Narrowed<float>(value, Varnek::InputRanges::kUnitWeight, "unit weight"); }

// A new material of the list's kind named so, with one factor per material factor set of the model.
template <class Material>
void AppendMaterial(CPileData& model, std::vector<Material>& list, const std::string& name)
{
    // The material is completed aside and appended last, so an exception while naming it or sizing
    // its factor lists leaves the model's list as it was.
    Material material(0);
    material.SetName(name);
    // This gives the factor lists the length WriteFactor later tests against; a set the lists do
    // not hold is refused there, even when the model has that set.
    material.ResetMaterialFactorSets(model.GetNumMaterialFactorSets());
    // The new material takes the highest number: in a list of 3 it becomes material 4 and the
    // others keep theirs. The vector may reallocate here, so a reference to a material obtained
    // earlier must not be used afterwards.
    list.push_back(std::move(material));
}

// Removes materials first..first + count - 1 (1-based) of a list; the layers follow their materials
// as they do when a material is deleted in its table: a layer of a removed material is left with none
// (Air/Void), a layer of a later one keeps it under its new number rather than silently taking the
// next material's parameters. Gives the layers left with none, one a line, as the data check names
// layers (stage from 0, layer from 1).
template <class Material>
std::string DeleteMaterials(CPileData& model, std::vector<Material>& list, short first, std::size_t count,
                            bool undrained)
{
    // The layers have to be collected before the references are updated: afterwards a layer
    // emptied by this deletion looks the same as one that had no material to begin with.
    const std::string emptied = Varnek::LayersLeftWithoutMaterial(model, undrained, first, static_cast<int>(count));
    // The 1-based number becomes an iterator offset. With first 2 and count 1 in a list of 4, the
    // range is begin() + 1 to begin() + 2, so the second material goes and the old third becomes
    // number 2. A count of 0 gives an empty range and erases nothing.
    list.erase(list.begin() + (first - 1), list.begin() + (first - 1) + static_cast<std::ptrdiff_t>(count));
    // This needs the same first and count as the erase, or the numbers in the layers drift from
    // the list. After the example above, a layer that used material 3 must refer to 2.
    model.UpdateMaterialReferences(undrained, true, first, static_cast<int>(count));
    return emptied;
}

// Deletes one material by its 1-based number. The list and the undrained flag must name the same
// kind: the list decides which materials go, the flag which layers are searched and renumbered, so
// a mismatched pair would alter layers of the other kind.
template <class Material>
std::string DeleteMaterial(CPileData& model, std::vector<Material>& list, short material, bool undrained)
{
    // The erase in DeleteMaterials does no bounds check of its own, so the number is tested first:
    // material 0 would otherwise give an iterator before begin(). The flag only picks the wording
    // here.
    OneBased(material, list.size(), undrained ? "undrained material" : "drained material");
    return DeleteMaterials(model, list, material, 1, undrained);
}

// A method of a material that is kept only while IS 2911 methods apply: refused otherwise, as a file
// would not keep it (the opening resets it) and the windows do not offer it.
short IS2911MethodAllowed(const CPileData& model, short method, int is2911, const char* what)
{
    // Only the IS 2911 method is tested against the analysis options; any other number passes
    // through, even one that is no method at all. Callers therefore check the range before they
    // call this.
    if (method == is2911 && !Varnek::IS2911MethodsApply(model.m_AnalysisOptions))
        Fail(std::string(what) + " " + std::to_string(method) +
             " (IS 2911) applies only under the code-based calculation method with the IS 2911 design code");
    // The method is handed back so that the check can stand inside the setter's argument, where a
    // refusal comes before the setter runs.
    return method;
}

// The limiting-skin-friction switch of a material: read as 1 when a limit of any kind applies; a
// client's value is stored as the limiting type (0 none, 1 peak, 2 average), refused outside them
// like the method switches.
template <class Find, class Material>
auto ReadLimitSwitch(Find find, int (Material::*type)() const, short& specified)
{
    // The lambda outlives this function, so the finder and the member pointer are copied into it,
    // while specified refers to the caller's own output variable. The material is looked up only
    // when the lambda receives the model. A stored 2 (average) reads as 1: the result tells
    // whether a limit applies, not which kind.
    return [=, &specified](CPileData& model) { specified = (find(model).*type)() != 0 ? 1 : 0; };
}

// Writes factor `set` (1-based) of a material's factor list. A set beyond the model's factor sets
// is refused; so is one the material's list does not hold (its sets never reset), which the
// engine would otherwise skip while the client is told it was stored. The first set factors
// nothing: every opening makes its factor 1.0 again and its cells in the tables are read-only, so
// any other value is refused rather than used until the file is opened again, and refused as that,
// before the range of the other sets: a refusal names only values the set takes (1 for the first,
// never "from 1 to 10", whose 10 it would refuse in turn).
template <class Material>
void WriteFactor(const CPileData& model, Material& material, void (Material::*setFactor)(int, float),
                 int (Material::*listSize)() const, short set, double value, const char* what)
{
    // Sets are numbered from 1 for the client and from 0 in the lists: set 1 gives index 0 and set
    // 3 gives index 2.
    const int index = MaterialFactorSet(model, set);
    const std::string name = std::string(what) + " factor";
    const Varnek::InputRanges::CValueRange range{Varnek::InputRanges::kMinMaterialFactor,
                                                 Varnek::InputRanges::kMaxMaterialFactor};
    // The comparison is made as a float, the precision the factor is stored in: 1.00000001 rounds
    // to 1.0f and is accepted, 1.01 is refused. A NaN or an infinity skips this message and goes
    // on to the range check below.
    if (index == 0 && std::isfinite(value) && static_cast<float>(value) != 1.0f)
        Fail("the " + name + " of set 1 is 1 and cannot be changed: the first factor set applies no material factor");
    const float factor = Narrowed<float>(value, range, name.c_str());
    // MaterialFactorSet tested the set against the model, this tests it against the material's own
    // list: with a list of 2 factors, set 3 has index 2 and is refused. The write comes after all
    // the checks, so a refused call leaves the list as it was.
    if (index >= (material.*listSize)())
        Fail(std::string("the material holds no ") + what + " factor for set " + std::to_string(set));
    (material.*setFactor)(index, factor);
}

// After materials were deleted: the layers they left Air/Void (emptied, one a line) invalidate the
// stored results, which go as the opening deletes them when it makes such layers Air/Void; both said.
std::string AfterMaterialsDeleted(CPileDoc& document, std::string emptied)
{
    // An empty text means that the deletion took the material from no layer, so stored results
    // stay: deleting an unused material does not cost the client a calculation. Without stored
    // results only the layers are reported.
    if (emptied.empty() || !document.m_PileData.HasResults())
        return emptied;
    ::DeleteResults(&document, false);
    // The text is not empty at this point, so the line break separates the sentence from the last
    // layer: two emptied layers give three lines.
    return emptied + "\nThe results have been deleted.";
}

} // namespace

// ---- Undrained materials ----

short CPileAutomation::AddUndrainedMaterial(std::string name)
{
    // The name is stored as given: unlike a static load, a material with an empty name gets no
    // default one here.
    return ModelChange([&](CPileData& model) { AppendMaterial(model, model.m_UndrainedMaterials, name); });
}

// Later materials move down by one, so a client that deletes several by number should begin with
// the highest: to remove 2 and 4, delete 4 first, as deleting 2 first turns 4 into 3.
short CPileAutomation::DeleteUndrainedMaterial(short material)
{
    return ModelChange([&](CPileData& model) {
        // The deletion is an argument, so it has finished before AfterMaterialsDeleted looks at
        // the results. A deletion that empties no layer assigns an empty text, which replaces the
        // details of an earlier call.
        m_sLastErrorDetails =
            AfterMaterialsDeleted(*m_pDocument, DeleteMaterial(model, model.m_UndrainedMaterials, material, true));
    });
}

// Deleting materials leaves the layers that used them Air/Void, as a file would keep them, and then
// deletes the results they invalidate; both said in LastErrorDetails. Emptying a list deletes each
// of its materials alike.
short CPileAutomation::DeleteAllUndrainedMaterials()
{
    return ModelChange([&](CPileData& model) {
        // The whole list goes as one range, so the layers are collected once, before any
        // renumbering. The size is read before the erase, and an empty list passes a count of 0,
        // which is why this way has no check of a material number.
        m_sLastErrorDetails =
            AfterMaterialsDeleted(*m_pDocument, DeleteMaterials(model, model.m_UndrainedMaterials, 1,
                                                                model.m_UndrainedMaterials.size(), true));
    });
}

short CPileAutomation::GetUndrainedName(short material, std::string& name)
{
    return ModelCall(Read(UndrainedAt(material), &PileUndrainedMaterial::Name, name));
}

short CPileAutomation::SetUndrainedName(short material, std::string name)
{
    return ModelChange(Write(UndrainedAt(material), &PileUndrainedMaterial::SetName, name));
}

// Answers only 0 or 1, although the setter below takes 0 to 2: a material set to average reads as
// 1.
short CPileAutomation::GetUndrainedLSFSpecified(short material, short& specified)
{
    return ModelCall(ReadLimitSwitch(UndrainedAt(material), &PileUndrainedMaterial::GetLSFTotalType, specified));
}

// Chooses the kind of limit, not its value, which goes in through SetLSFTotal. The type is written
// only after both the material number and the type have been accepted.
short CPileAutomation::SetUndrainedLSFSpecified(short material, short specified)
{
    return ModelChange([&](CPileData& model) {
        UndrainedMaterial(model, material)
            .SetLSFTotalType(InRange(specified, PileUndrainedMaterial::NONE, PileUndrainedMaterial::AVERAGE,
                                     "limiting skin-friction type"));
    });
}

short CPileAutomation::GetLEBTotalSpecified(short material, short& specified)
{
    return ModelCall(Read(UndrainedAt(material), &PileUndrainedMaterial::IsLEBTotal, specified));
}

// A plain on/off switch, unlike the skin-friction one, which also carries the kind of limit. The
// limiting value itself is given through SetLEBTotal.
short CPileAutomation::SetLEBTotalSpecified(short material, short specified)
{
    return ModelChange(WriteOnOff(UndrainedAt(material), &PileUndrainedMaterial::SetLEBTotalSpec, specified,
                                  "limiting end-bearing switch"));
}

// The set counts from 1 here, while the material's own SetNcFactor takes the index from 0;
// WriteFactor converts between them. For set 1 only the value 1 is accepted.
short CPileAutomation::SetNcFactor(short material, short set, double value)
{
    return ModelChange([&](CPileData& model) {
        // The two member pointers must belong to the same factor list, since the size read through
        // one guards the write through the other. Both must also be declared in the very class of
        // the material passed, or the template argument cannot be deduced.
        WriteFactor(model, UndrainedMaterial(model, material), &PileUndrainedMaterial::SetNcFactor,
                    &PileUndrainedMaterial::GetNcFactorArraySize, set, value, "Nc");
    });
}

short CPileAutomation::GetUndrainedUnitWeight(short material, double& value)
{
    return ModelCall(Read(UndrainedAt(material), &PileUndrainedMaterial::GetUnitWeight, value));
}

// The value is in N/m3, so 18 kN/m3 is passed as 18000. It is narrowed to a float by UnitWeight
// before the material's setter sees it.
short CPileAutomation::SetUndrainedUnitWeight(short material, double value)
{
    return ModelChange([=](CPileData& model) { UndrainedMaterial(model, material).SetUnitWeight(UnitWeight(value)); });
}

short CPileAutomation::GetCuTop(short material, double& value)
{
    return ModelCall(Read(UndrainedAt(material), &PileUndrainedMaterial::GetCuTop, value));
}

// The top and base values are set by separate calls and are not compared with each other here, so
// cu may rise or fall between them.
short CPileAutomation::SetCuTop(short material, double value)
{
    return ModelChange(Write(UndrainedAt(material), &PileUndrainedMaterial::SetCuTop, value,
                             Varnek::InputRanges::kUndrainedShearStrength, "cu at the top"));
}

short CPileAutomation::GetCuBase(short material, double& value)
{
    return ModelCall(Read(UndrainedAt(material), &PileUndrainedMaterial::GetCuBase, value));
}

short CPileAutomation::SetCuBase(short material, double value)
{
    return ModelChange(Write(UndrainedAt(material), &PileUndrainedMaterial::SetCuBase, value,
                             Varnek::InputRanges::kUndrainedShearStrength, "cu at the base"));
}

short CPileAutomation::GetUndrainedSFMethod(short material, short& method)
{
    return ModelCall(Read(UndrainedAt(material), &PileUndrainedMaterial::GetSFCompMethod, method));
}

// Which methods are accepted depends on the analysis options at the time of the call, so a client
// that wants the IS 2911 method must set up the calculation method and design code first.
short CPileAutomation::SetUndrainedSFMethod(short material, short method)
{
    return ModelChange([&](CPileData& model) {
        PileUndrainedMaterial& found = UndrainedMaterial(model, material);
        // Called for its refusal alone; the returned value is not used. It has to come before
        // IS2911MethodAllowed, which would let a number outside the list through.
        InRange(method, PileUndrainedMaterial::USER_SPEC_ALPHA, PileUndrainedMaterial::IS_2911, "skin-friction method");
        found.SetSFCompMethod(
            IS2911MethodAllowed(model, method, PileUndrainedMaterial::IS_2911, "skin-friction method"));
    });
}

short CPileAutomation::GetAlpha(short material, double& value)
{
    return ModelCall(Read(UndrainedAt(material), &PileUndrainedMaterial::GetAlpha, value));
}

// The value is stored whatever skin-friction method is selected, so a client may set alpha before
// or after the method.
short CPileAutomation::SetAlpha(short material, double value)
{
    return ModelChange(
        Write(UndrainedAt(material), &PileUndrainedMaterial::SetAlpha, value, Varnek::InputRanges::kAlpha, "alpha"));
}

short CPileAutomation::GetUndrainedQsTop(short material, double& value)
{
    return ModelCall(Read(UndrainedAt(material), &PileUndrainedMaterial::GetUserSpec_qs_Top, value));
}

// The user-specified qs and qb of an undrained material, top and base alike, are held to one
// common range, so a change to that range reaches all four setters.
short CPileAutomation::SetUndrainedQsTop(short material, double value)
{
    return ModelChange(Write(UndrainedAt(material), &PileUndrainedMaterial::SetUserSpec_qs_Top, value,
                             Varnek::InputRanges::kUndrainedUserResistance, "qs at the top"));
}

short CPileAutomation::GetUndrainedQsBase(short material, double& value)
{
    return ModelCall(Read(UndrainedAt(material), &PileUndrainedMaterial::GetUserSpec_qs_Base, value));
}

short CPileAutomation::SetUndrainedQsBase(short material, double value)
{
    return ModelChange(Write(UndrainedAt(material), &PileUndrainedMaterial::SetUserSpec_qs_Base, value,
                             Varnek::InputRanges::kUndrainedUserResistance, "qs at the base"));
}

short CPileAutomation::GetLSFTotal(short material, double& value)
{
    return ModelCall(Read(UndrainedAt(material), &PileUndrainedMaterial::GetLSFTotal, value));
}

// Stores the limiting value without touching the limiting type, which SetUndrainedLSFSpecified
// writes; a client that wants the limit applied has to make both calls.
short CPileAutomation::SetLSFTotal(short material, double value)
{
    return ModelChange(Write(UndrainedAt(material), &PileUndrainedMaterial::SetLSFTotal, value,
                             Varnek::InputRanges::kLimitingValue, "limiting skin friction"));
}

short CPileAutomation::GetUndrainedEBMethod(short material, short& method)
{
    return ModelCall(Read(UndrainedAt(material), &PileUndrainedMaterial::GetEBCompMethod, method));
}

// The accepted methods run from USER_SPEC_NC to DIRECT_QB, and none of them is tied to the design
// code here, so the range check is enough.
short CPileAutomation::SetUndrainedEBMethod(short material, short method)
{
    return ModelChange([&](CPileData& model) {
        UndrainedMaterial(model, material)
            .SetEBCompMethod(InRange(method, PileUndrainedMaterial::USER_SPEC_NC, PileUndrainedMaterial::DIRECT_QB,
                                     "end-bearing method"));
    });
}

short CPileAutomation::GetNc(short material, double& value)
{
    return ModelCall(Read(UndrainedAt(material), &PileUndrainedMaterial::GetNc, value));
}

// Sets the bearing capacity factor itself; the material factor applied per set goes in through
// SetNcFactor.
short CPileAutomation::SetNc(short material, double value)
{
    return ModelChange(
        Write(UndrainedAt(material), &PileUndrainedMaterial::SetNc, value, Varnek::InputRanges::kNc, "Nc"));
}

short CPileAutomation::GetUndrainedQbTop(short material, double& value)
{
    return ModelCall(Read(UndrainedAt(material), &PileUndrainedMaterial::GetUserSpec_qb_Top, value));
}

short CPileAutomation::SetUndrainedQbTop(short material, double value)
{
    return ModelChange(Write(UndrainedAt(material), &PileUndrainedMaterial::SetUserSpec_qb_Top, value,
                             Varnek::InputRanges::kUndrainedUserResistance, "qb at the top"));
}

short CPileAutomation::GetUndrainedQbBase(short material, double& value)
{
    return ModelCall(Read(UndrainedAt(material), &PileUndrainedMaterial::GetUserSpec_qb_Base, value));
}

short CPileAutomation::SetUndrainedQbBase(short material, double value)
{
    return ModelChange(Write(UndrainedAt(material), &PileUndrainedMaterial::SetUserSpec_qb_Base, value,
                             Varnek::InputRanges::kUndrainedUserResistance, "qb at the base"));
}

short CPileAutomation::GetLEBTotal(short material, double& value)
{
    return ModelCall(Read(UndrainedAt(material), &PileUndrainedMaterial::GetLEBTotal, value));
}

// Writes the value only; whether a limit is specified is held by the switch of
// SetLEBTotalSpecified.
short CPileAutomation::SetLEBTotal(short material, double value)
{
    return ModelChange(Write(UndrainedAt(material), &PileUndrainedMaterial::SetLEBTotal, value,
                             Varnek::InputRanges::kLimitingValue, "limiting end bearing"));
}

// ---- Drained materials ----

short CPileAutomation::AddDrainedMaterial(std::string name)
{
    // Drained materials have a list and a numbering of their own: drained material 1 and undrained
    // material 1 are different records.
    return ModelChange([&](CPileData& model) { AppendMaterial(model, model.m_DrainedMaterials, name); });
}

short CPileAutomation::DeleteDrainedMaterial(short material)
{
    return ModelChange([&](CPileData& model) {
        // The flag false goes with the drained list, so only references to drained materials are
        // renumbered and a layer with an undrained material of the same number keeps it.
        m_sLastErrorDetails =
            AfterMaterialsDeleted(*m_pDocument, DeleteMaterial(model, model.m_DrainedMaterials, material, false));
    });
}

short CPileAutomation::DeleteAllDrainedMaterials()
{
    // Works as the undrained counterpart does: one range from 1 to the size of the list, with the
    // emptied layers and the deletion of results reported together.
    return ModelChange([&](CPileData& model) {
        m_sLastErrorDetails = AfterMaterialsDeleted(
            *m_pDocument, DeleteMaterials(model, model.m_DrainedMaterials, 1, model.m_DrainedMaterials.size(), false));
    });
}

short CPileAutomation::GetDrainedName(short material, std::string& name)
{
    return ModelCall(Read(DrainedAt(material), &PileDrainedMaterial::Name, name));
}

short CPileAutomation::SetDrainedName(short material, std::string name)
{
    return ModelChange(Write(DrainedAt(material), &PileDrainedMaterial::SetName, name));
}

short CPileAutomation::GetDrainedLSFSpecified(short material, short& specified)
{
    return ModelCall(ReadLimitSwitch(DrainedAt(material), &PileDrainedMaterial::GetLSFEffType, specified));
}

// Takes the type 0 to 2, while the getter above gives back only 0 or 1. The limiting value is a
// separate call, SetLSFEff.
short CPileAutomation::SetDrainedLSFSpecified(short material, short specified)
{
    return ModelChange([&](CPileData& model) {
        DrainedMaterial(model, material)
            .SetLSFEffType(InRange(specified, PileDrainedMaterial::NONE, PileDrainedMaterial::AVERAGE,
                                   "limiting skin-friction type"));
    });
}

short CPileAutomation::GetLEBEffSpecified(short material, short& specified)
{
    return ModelCall(Read(DrainedAt(material), &PileDrainedMaterial::IsLEBEff, specified));
}

short CPileAutomation::SetLEBEffSpecified(short material, short specified)
{
    return ModelChange(
        WriteOnOff(DrainedAt(material), &PileDrainedMaterial::SetLEBEffSpec, specified, "limiting end-bearing switch"));
}

// Follows the rules of SetNcFactor with the drained list of Nq factors: sets count from 1, and set
// 1 stays at 1.
short CPileAutomation::SetNqFactor(short material, short set, double value)
{
    return ModelChange([&](CPileData& model) {
        WriteFactor(model, DrainedMaterial(model, material), &PileDrainedMaterial::SetNqFactor,
                    &PileDrainedMaterial::GetNqFactorArraySize, set, value, "Nq");
    });
}

short CPileAutomation::GetDrainedUnitWeight(short material, double& value)
{
    return ModelCall(Read(DrainedAt(material), &PileDrainedMaterial::GetUnitWeight, value));
}

// In N/m3 and under the same limits as an undrained unit weight, since both go through UnitWeight.
short CPileAutomation::SetDrainedUnitWeight(short material, double value)
{
    return ModelChange([=](CPileData& model) { DrainedMaterial(model, material).SetUnitWeight(UnitWeight(value)); });
}

short CPileAutomation::GetDrainedSFMethod(short material, short& method)
{
    return ModelCall(Read(DrainedAt(material), &PileDrainedMaterial::GetSFCompMethod, method));
}

// The drained skin-friction methods run from BETA to DIRECT_QS and need no test of the design
// code, unlike the drained end-bearing methods.
short CPileAutomation::SetDrainedSFMethod(short material, short method)
{
    return ModelChange([&](CPileData& model) {
        DrainedMaterial(model, material)
            .SetSFCompMethod(
                InRange(method, PileDrainedMaterial::BETA, PileDrainedMaterial::DIRECT_QS, "skin-friction method"));
    });
}

short CPileAutomation::GetBeta(short material, double& value)
{
    return ModelCall(Read(DrainedAt(material), &PileDrainedMaterial::GetBeta, value));
}

// Beta, delta and K are each stored without regard to the selected skin-friction method, so the
// order of these calls and of SetDrainedSFMethod is free.
short CPileAutomation::SetBeta(short material, double value)
{
    return ModelChange(
        Write(DrainedAt(material), &PileDrainedMaterial::SetBeta, value, Varnek::InputRanges::kBeta, "beta"));
}

short CPileAutomation::GetDelta(short material, double& value)
{
    return ModelCall(Read(DrainedAt(material), &PileDrainedMaterial::GetDelta, value));
}

short CPileAutomation::SetDelta(short material, double value)
{
    return ModelChange(
        Write(DrainedAt(material), &PileDrainedMaterial::SetDelta, value, Varnek::InputRanges::kDelta, "delta"));
}

short CPileAutomation::GetK(short material, double& value)
{
    return ModelCall(Read(DrainedAt(material), &PileDrainedMaterial::GetK, value));
}

short CPileAutomation::SetK(short material, double value)
{
    return ModelChange(
        Write(DrainedAt(material), &PileDrainedMaterial::SetK, value, Varnek::InputRanges::kEarthPressureK, "K"));
}

short CPileAutomation::GetDrainedQsTop(short material, double& value)
{
    return ModelCall(Read(DrainedAt(material), &PileDrainedMaterial::GetUserSpec_qs_Top, value));
}

// Drained user-specified resistances have a range of their own, apart from the undrained one,
// shared by qs and qb at the top and the base.
short CPileAutomation::SetDrainedQsTop(short material, double value)
{
    return ModelChange(Write(DrainedAt(material), &PileDrainedMaterial::SetUserSpec_qs_Top, value,
                             Varnek::InputRanges::kDrainedUserResistance, "qs at the top"));
}

short CPileAutomation::GetDrainedQsBase(short material, double& value)
{
    return ModelCall(Read(DrainedAt(material), &PileDrainedMaterial::GetUserSpec_qs_Base, value));
}

short CPileAutomation::SetDrainedQsBase(short material, double value)
{
    return ModelChange(Write(DrainedAt(material), &PileDrainedMaterial::SetUserSpec_qs_Base, value,
                             Varnek::InputRanges::kDrainedUserResistance, "qs at the base"));
}

short CPileAutomation::GetLSFEff(short material, double& value)
{
    return ModelCall(Read(DrainedAt(material), &PileDrainedMaterial::GetLSFEff, value));
}

short CPileAutomation::SetLSFEff(short material, double value)
{
    return ModelChange(Write(DrainedAt(material), &PileDrainedMaterial::SetLSFEff, value,
                             Varnek::InputRanges::kLimitingValue, "limiting skin friction"));
}

short CPileAutomation::GetDrainedEBMethod(short material, short& method)
{
    return ModelCall(Read(DrainedAt(material), &PileDrainedMaterial::GetEBCompMethod, method));
}

short CPileAutomation::SetDrainedEBMethod(short material, short method)
{
    return ModelChange([&](CPileData& model) {
        PileDrainedMaterial& found = DrainedMaterial(model, material);
        // VESIC is the upper end here, not IS_2911 as for undrained skin friction, so the IS 2911
        // method lies inside the range and needs the separate test on the next line.
        InRange(method, PileDrainedMaterial::USER_SPEC_NQ, PileDrainedMaterial::VESIC, "end-bearing method");
        // The setter is reached only when both tests have passed, so a refused method leaves the
        // earlier one in place.
        found.SetEBCompMethod(IS2911MethodAllowed(model, method, PileDrainedMaterial::IS_2911, "end-bearing method"));
    });
}

short CPileAutomation::GetNq(short material, double& value)
{
    return ModelCall(Read(DrainedAt(material), &PileDrainedMaterial::GetNq, value));
}

short CPileAutomation::SetNq(short material, double value)
{
    return ModelChange(Write(DrainedAt(material), &PileDrainedMaterial::SetNq, value, Varnek::InputRanges::kNq, "Nq"));
}

short CPileAutomation::GetPhi(short material, double& value)
{
    return ModelCall(Read(DrainedAt(material), &PileDrainedMaterial::GetPhi, value));
}

// Phi', phi D and phi cv' share one range of angles but are not checked against each other, so
// they can be set in any order.
short CPileAutomation::SetPhi(short material, double value)
{
    return ModelChange(
        Write(DrainedAt(material), &PileDrainedMaterial::SetPhi, value, Varnek::InputRanges::kAngle, "phi'"));
}

short CPileAutomation::GetPhiD(short material, double& value)
{
    return ModelCall(Read(DrainedAt(material), &PileDrainedMaterial::GetPhiD, value));
}

short CPileAutomation::SetPhiD(short material, double value)
{
    return ModelChange(
        Write(DrainedAt(material), &PileDrainedMaterial::SetPhiD, value, Varnek::InputRanges::kAngle, "phi D"));
}

short CPileAutomation::GetPhiCv(short material, double& value)
{
    return ModelCall(Read(DrainedAt(material), &PileDrainedMaterial::GetPhiCv, value));
}

short CPileAutomation::SetPhiCv(short material, double value)
{
    return ModelChange(
        Write(DrainedAt(material), &PileDrainedMaterial::SetPhiCv, value, Varnek::InputRanges::kAngle, "phi cv'"));
}

short CPileAutomation::GetId(short material, double& value)
{
    return ModelCall(Read(DrainedAt(material), &PileDrainedMaterial::GetId, value));
}

short CPileAutomation::SetId(short material, double value)
{
    return ModelChange(
        Write(DrainedAt(material), &PileDrainedMaterial::SetId, value, Varnek::InputRanges::kRelativeDensity, "Id"));
}

short CPileAutomation::GetDrainedQbTop(short material, double& value)
{
    return ModelCall(Read(DrainedAt(material), &PileDrainedMaterial::GetUserSpec_qb_Top, value));
}

short CPileAutomation::SetDrainedQbTop(short material, double value)
{
    return ModelChange(Write(DrainedAt(material), &PileDrainedMaterial::SetUserSpec_qb_Top, value,
                             Varnek::InputRanges::kDrainedUserResistance, "qb at the top"));
}

short CPileAutomation::GetDrainedQbBase(short material, double& value)
{
    return ModelCall(Read(DrainedAt(material), &PileDrainedMaterial::GetUserSpec_qb_Base, value));
}

short CPileAutomation::SetDrainedQbBase(short material, double value)
{
    return ModelChange(Write(DrainedAt(material), &PileDrainedMaterial::SetUserSpec_qb_Base, value,
                             Varnek::InputRanges::kDrainedUserResistance, "qb at the base"));
}

short CPileAutomation::GetLEBEff(short material, double& value)
{
    return ModelCall(Read(DrainedAt(material), &PileDrainedMaterial::GetLEBEff, value));
}

// The end-bearing limit and the skin-friction limit of both kinds of material use the same range
// of limiting values. The switch is written separately by SetLEBEffSpecified.
short CPileAutomation::SetLEBEff(short material, double value)
{
    return ModelChange(Write(DrainedAt(material), &PileDrainedMaterial::SetLEBEff, value,
                             Varnek::InputRanges::kLimitingValue, "limiting end bearing"));
}

short CPileAutomation::GetNqPhiCurve(short material, short& nonLinear)
{
    return ModelCall(Read(DrainedAt(material), &PileDrainedMaterial::GetNonLinear, nonLinear));
}

short CPileAutomation::SetNqPhiCurve(short material, short nonLinear)
{
    // As the curve list of the table offers it: 1 the Bk curve, 2 the Ak and Bk curves, then the
    // model's own Nq-phi curves.
    return ModelChange([=](CPileData& model) {
        // The material number is looked up first, so an unknown material is refused before the
        // curve number is considered.
        PileDrainedMaterial& found = DrainedMaterial(model, material);
        // The model's own curves follow the two built-in choices: with 3 of them the numbers 1 to
        // 5 are accepted and 3 is the model's first curve; with none only 1 and 2 are. The size is
        // read at the time of the call, so a curve must be in the model before a material can
        // choose it.
        found.SetNonLinear(InRange(nonLinear, 1, 2 + static_cast<int>(model.m_NqPhiCurves.size()), "Nq-phi curve"));
    });
}

short CPileAutomation::GetEd(short material, double& value)
{
    return ModelCall(Read(DrainedAt(material), &PileDrainedMaterial::GetEd, value));
}

short CPileAutomation::SetEd(short material, double value)
{
    return ModelChange(Write(DrainedAt(material), &PileDrainedMaterial::SetEd, value, Varnek::InputRanges::kEd, "Ed"));
}

short CPileAutomation::GetKo(short material, double& value)
{
    return ModelCall(Read(DrainedAt(material), &PileDrainedMaterial::GetKo, value));
}

short CPileAutomation::SetKo(short material, double value)
{
    return ModelChange(Write(DrainedAt(material), &PileDrainedMaterial::SetKo, value, Varnek::InputRanges::kKo, "Ko"));
}

// ---- Factors of either kind ----

short CPileAutomation::SetQsFactor(short materialType, short material, short set, double value)
{
    return ModelChange([&](CPileData& model) {
        // The qs factors belong to the base class, so one call serves both kinds: materialType
        // picks the list and the number then counts within it. The member pointers name
        // PileBaseMaterial to match the type WriteFactor deduces from the material.
        WriteFactor(model, Material(model, materialType, material), &PileBaseMaterial::SetQsFactor,
                    &PileBaseMaterial::GetQsFactorArraySize, set, value, "qs");
    });
}

short CPileAutomation::SetQbFactor(short materialType, short material, short set, double value)
{
    return ModelChange([&](CPileData& model) {
        // Same path as the qs factor, with setter and size both taken from the qb list; mixing the
        // two lists would let the size of one guard a write to the other.
        WriteFactor(model, Material(model, materialType, material), &PileBaseMaterial::SetQbFactor,
                    &PileBaseMaterial::GetQbFactorArraySize, set, value, "qb");
    });
}
