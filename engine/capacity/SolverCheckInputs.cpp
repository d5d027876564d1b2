// CSolver's data check: the input values no analysis can take (numbers that are not finite, values outside the ranges the windows and automation hold), whoever wrote the file.
#include "engine/capacity/SolverCheckHelpers.h"

#include "engine/design/CodeSettings.h"
#include "engine/design/EC7.h"
#include "engine/design/EC7_UK.h"
#include "engine/model/InputRanges.h"
#include "engine/model/LengthStep.h"
#include "engine/model/LevelText.h"
#include "engine/model/PileData.h"
#include "support/TextConversion.h"

#include <cmath>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Varnek::AddError;
using Varnek::SolverCheck::CRangedValue;
using Varnek::SolverCheck::RequireRanges;

// Adds one error for each input value that is not finite or lies outside its range, walking the
// model from the materials its layers use, through the stages and the pile, to the factors of the
// chosen capacity method. CheckInputValues runs these parts in turn over one shared result, and
// none of them stops at a first error. Each part names an item and hands a list of named values to
// RequireRanges, or to RequireFinite where only a finite number is asked for. The model is only
// read. CheckData_Common_Err sets the result's counts and headings before it calls in here, so
// that order must stay.
const char* const kNotFinite = "%s: %s is not a finite number. (%s)\r\n";
// The arguments run item, name, value, word before the minimum, minimum, word before the maximum,
// maximum, group. The two words carry their own trailing space or are empty, so a range open at
// the bottom reads "above 0 to 5" and a closed one "0 to 5".
const char* const kOutOfRange = "%s: %s %s is outside its range %s%s to %s%s. (%s)\r\n";
// The first length is printed through std::fabs, so the message gives the distance between lengths
// whichever sign the entered step has.
const char* const kFinerThanTheLevels = "%s: the pile lengths are %s m apart, closer than the levels kept at the "
                                        "ground; the finest step there is %s m. (%s)\r\n";
// The unit is part of the text because the value is printed as the model holds it, without
// conversion. CheckEffectiveStresses differs: it converts its values and takes its labels from a
// CUnit.
const char* const kUnitWeightNotPositive =
    "%s: the unit weight %s N/m3 should be greater than zero. (Material Properties)\r\n";

// The counterpart of CRangedValue for values that have no range to be held to. Float values from
// the model widen to double exactly, so the finite test sees the same number.
struct CNamedValue
{
    // Borrowed, not copied: the text must live until the call that takes the list returns.
    // Literals do, and so does the c_str() of a string that outlives the call.
    const char* m_Name;
    double m_dValue;
};

// Every value finite; an error for each that is not.
void RequireFinite(CAnalCheckResult& result, const std::string& item, const char* group,
                   std::initializer_list<CNamedValue> values)
{
    // std::isfinite refuses NaN and both infinities. The loop goes on after an error, so two bad
    // values in one list give two errors.
    for (const CNamedValue& value : values)
        if (!std::isfinite(value.m_dValue))
            AddError(result, Kelm::Format(kNotFinite, item.c_str(), value.m_Name, group));
}

// A value finite and within minimum..maximum (limits included); one error when it is not.
void RequireRange(CAnalCheckResult& result, const std::string& item, const char* group, const char* name, double value,
                  double minimum, double maximum)
{
    // Going through RequireRanges keeps the finite test, the tolerance for stored values and the
    // wording the same as for ranges declared as constants.
    RequireRanges(result, item, group, {{name, value, {minimum, maximum}}});
}

// The 1-based numbers of the materials of each kind that some layer of some stage uses.
void MaterialsUsedByLayers(const CPileData& model, std::set<int>& undrained, std::set<int>& drained)
{
    // The sets make each material appear once however many layers share it, so its errors are not
    // repeated, and they hand the numbers back in ascending order. Numbers are taken as the layers
    // hold them, including 0 or one past the list, so the caller must look each one up and allow
    // for null. Materials no layer uses are left out.
    for (const CStageData& stage : model.m_Stages)
        for (const CSoilProfile& profile : stage.m_SoilProfiles)
            for (const PileGeoLayer& layer : profile.GetLayersArray()) {
                if (layer.GetMaterialType() == PileGeoLayer::UNDRAINED)
                    undrained.insert(layer.GetMaterial());
                else if (layer.GetMaterialType() == PileGeoLayer::DRAINED)
                    drained.insert(layer.GetMaterial());
            }
}

// What a material of either kind shares: its unit weight (above 0 unless the effective stresses are
// the user's own, when the analysis never reads it), the values the user specifies (within the
// range of the kind's table) and its factor lists (within the materials'
// range where the method divides by them, else finite).
void CheckBaseMaterial(CAnalCheckResult& result, const CPileData& model, const PileBaseMaterial& material,
                       const std::string& item, const char* group, const Varnek::InputRanges::CValueRange& specified,
                       std::initializer_list<std::pair<const char*, std::vector<float>>> factorLists)
{
    // The caller supplies what differs between the kinds: the range for user-specified resistances
    // and the named factor lists, with Nc as the third list for undrained materials and Nq for
    // drained ones.
    const AnalysisOptions& options = model.m_AnalysisOptions;
    // The three branches give at most one error for the unit weight. A weight of 0 or -5 takes the
    // "greater than zero" message and never reaches the range test. NaN is not <= 0, so it falls
    // through to RequireRanges, which reports it as not finite.
    if (options.GetEStress() == AnalysisOptions::USER_DEFINED)
        RequireFinite(result, item, group, {{"unit weight", material.GetUnitWeight()}});
    else if (material.GetUnitWeight() <= 0.0f)
        AddError(result, Kelm::Format(kUnitWeightNotPositive, item.c_str(),
                                      Varnek::KeptValueText(material.GetUnitWeight()).c_str()));
    else
        RequireRanges(result, item, group,
                      {{"unit weight", material.GetUnitWeight(), Varnek::InputRanges::kUnitWeight}});
    // Only finiteness is asked here. CheckData_Common_Err reports a factor below 1 under the
    // design-resistance method, but its comparison is false for NaN, so this line is what catches
    // that value.
    RequireFinite(result, item, group, {{"material factor for soil strength", material.GetMFSoilStrength()}});
    // What the user specifies for either kind, within its table's range.
    RequireRanges(result, item, group,
                  {{"shaft friction at the top", material.GetUserSpec_qs_Top(), specified},
                   {"shaft friction at the base", material.GetUserSpec_qs_Base(), specified},
                   {"end bearing at the top", material.GetUserSpec_qb_Top(), specified},
                   {"end bearing at the base", material.GetUserSpec_qb_Base(), specified}});
    // The design-resistance method factors the soil strength alone; the other methods divide by
    // the sets' factors.
    const bool factorsDivide = options.GetDesignOp() != AnalysisOptions::DESIGN_RESISTANCE;
    // A factor list may be longer than the number of sets in the model. The loop stops at the
    // shorter of the two: with five stored factors and three sets, only M1 to M3 are tested and
    // the rest are ignored.
    const int sets = model.GetNumMaterialFactorSets();
    for (const auto& [name, factors] : factorLists)
        for (std::size_t set = 0; set < factors.size() && static_cast<int>(set) < sets; ++set) {
            // Sets count from 0 in the list and from 1 in the message, so index 0 is named M1. The
            // string is kept in a variable because the calls below borrow its characters.
            const std::string factor = Kelm::Format("%s factor of set M%d", name, static_cast<int>(set) + 1);
            if (factorsDivide)
                RequireRange(result, item, group, factor.c_str(), factors[set], Varnek::InputRanges::kMinMaterialFactor,
                             Varnek::InputRanges::kMaxMaterialFactor);
            else
                RequireFinite(result, item, group, {{factor.c_str(), factors[set]}});
        }
}

// Collects a material's factors through a pointer to its getter, so one function serves the qs,
// qb, Nc and Nq lists. For getters declared in PileBaseMaterial the callers must write
// Factors<PileBaseMaterial>: the object would deduce the derived type and the member pointer the
// base type, and the call would not compile.
template <class Material>
std::vector<float> Factors(const Material& material, float (Material::*factorOf)(int) const, int size)
{
    // The getter is called with 0 to size - 1, so the size must be the one belonging to the same
    // list. A size of 0 gives an empty vector, for which CheckBaseMaterial tests nothing.
    std::vector<float> factors;
    for (int set = 0; set < size; ++set)
        factors.push_back((material.*factorOf)(set));
    return factors;
}

// Undrained materials come first, then drained ones, then the Nq-phi curves whose indexes are
// gathered while the drained materials are walked. The curves therefore have to come last.
void CheckMaterials(const CPileData& model, CAnalCheckResult& result)
{
    std::set<int> undrained;
    std::set<int> drained;
    MaterialsUsedByLayers(model, undrained, drained);
    for (const int number : undrained) {
        // The look-up turns the 1-based number into a 0-based index and returns null outside the
        // list: number 1 reads element 0, while number 0 becomes index -1 and gives null.
        const PileUndrainedMaterial* material = Varnek::SolverCheck::UndrainedMaterial(model, number);
        if (material == nullptr)
            continue; // reported by the layer check
        const std::string item = Kelm::Format("Undrained material %d (%s)", number, material->Name().c_str());
        const char* group = "Undrained Materials";
        CheckBaseMaterial(
            result, model, *material, item, group, Varnek::InputRanges::kUndrainedUserResistance,
            {{"qs",
              Factors<PileBaseMaterial>(*material, &PileBaseMaterial::GetQsFactor, material->GetQsFactorArraySize())},
             {"qb",
              Factors<PileBaseMaterial>(*material, &PileBaseMaterial::GetQbFactor, material->GetQbFactorArraySize())},
             {"Nc", Factors(*material, &PileUndrainedMaterial::GetNcFactor, material->GetNcFactorArraySize())}});
        using namespace Varnek::InputRanges;
        // A negative strength has an error of its own (the layer check); any other is held to the
        // table's range, which a refusal names as the table does.
        for (const auto& [name, strength] : {std::pair{"undrained shear strength at the top", material->GetCuTop()},
                                             std::pair{"undrained shear strength at the base", material->GetCuBase()}})
            if (!(strength < 0.0f))
                RequireRanges(result, item, group, {{name, strength, kUndrainedShearStrength}});
        // These values are tested whichever skin-friction and end-bearing methods the material
        // selects, so a value the selected method has no use for can still raise an error.
        RequireRanges(result, item, group,
                      {{"alpha", material->GetAlpha(), kAlpha},
                       {"limiting shaft friction", material->GetLSFTotal(), kLimitingValue},
                       {"Nc", material->GetNc(), kNc},
                       {"limiting end bearing", material->GetLEBTotal(), kLimitingValue}});
    }
    // Being a set, it has a curve shared by several materials tested once.
    std::set<int> nqPhiCurves; // 0-based, of the materials whose end bearing reads one
    for (const int number : drained) {
        const PileDrainedMaterial* material = Varnek::SolverCheck::DrainedMaterial(model, number);
        if (material == nullptr)
            continue;
        // Values from 3 upwards designate a curve of the model's list, offset by 3: 3 is curve 0
        // and 5 is curve 2. Smaller values designate none, and a material with a user-specified Nq
        // is passed over even when its curve number is set.
        if (material->GetEBCompMethod() != PileDrainedMaterial::USER_SPEC_NQ && material->GetNonLinear() >= 3)
            nqPhiCurves.insert(material->GetNonLinear() - 3);
        const std::string item = Kelm::Format("Drained material %d (%s)", number, material->Name().c_str());
        const char* group = "Drained Materials";
        CheckBaseMaterial(
            result, model, *material, item, group, Varnek::InputRanges::kDrainedUserResistance,
            {{"qs",
              Factors<PileBaseMaterial>(*material, &PileBaseMaterial::GetQsFactor, material->GetQsFactorArraySize())},
             {"qb",
              Factors<PileBaseMaterial>(*material, &PileBaseMaterial::GetQbFactor, material->GetQbFactorArraySize())},
             {"Nq", Factors(*material, &PileDrainedMaterial::GetMaterialFactorNq, material->GetNqFactorArraySize())}});
        // These two are asked only to be finite, while the single K below is also held to a range.
        RequireFinite(result, item, group,
                      {{"K at the top", material->GetKTop()}, {"K at the base", material->GetKBase()}});
        using namespace Varnek::InputRanges;
        // As for the undrained materials, the selected methods play no part in which of these
        // values are tested.
        RequireRanges(result, item, group,
                      {{"beta", material->GetBeta(), kBeta},
                       {"delta", material->GetDelta(), kDelta},
                       {"K", material->GetK(), kEarthPressureK},
                       {"limiting shaft friction", material->GetLSFEff(), kLimitingValue},
                       {"Nq", material->GetNq(), kNq},
                       {"phi", material->GetPhi(), kAngle},
                       {"phi'", material->GetPhiD(), kAngle},
                       {"phi cv", material->GetPhiCv(), kAngle},
                       {"Id", material->GetId(), kRelativeDensity},
                       {"limiting end bearing", material->GetLEBEff(), kLimitingValue},
                       {"Ed", material->GetEd(), kEd},
                       {"Ko", material->GetKo(), kKo}});
    }
    // The points of the Nq-phi curves those materials read, as the curve editor takes them (a curve
    // beyond the list, or without points, has an error of its own).
    for (const int index : nqPhiCurves) {
        // The index may lie past the end of the list, since it comes straight from the material;
        // ElementAt then gives null and the curve is skipped.
        const Tarko::Data::GeoCurve* curve = Varnek::SolverCheck::ElementAt(model.m_NqPhiCurves, index);
        if (curve == nullptr)
            continue;
        // The x of a point is the angle and the y its Nq, each with a range of its own. Points are
        // named from 1, and a curve without points adds nothing here.
        const auto& points = curve->GetPoints();
        for (std::size_t q = 0; q < points.size(); ++q)
            RequireRanges(
                result, Kelm::Format("Nq-Phi curve \"%s\" point %d", curve->GetName().c_str(), static_cast<int>(q) + 1),
                "Nq-Phi Curves",
                {{"phi'", points[q].x, Varnek::InputRanges::kNqPhiCurveAngle},
                 {"Nq", points[q].y, Varnek::InputRanges::kNqPhiCurveNq}});
    }
}

// The layers, surcharges, stress increments and applied loads of every stage.
void CheckStages(const CPileData& model, CAnalCheckResult& result)
{
    // The messages give the stage by its 0-based index, but layers, surcharges, increments, loads
    // and groundwater points from 1. The first layer of the first stage is thus "Stage 0 - Layer
    // 1", the same numbering CheckData_Common_Err uses.
    for (std::size_t s = 0; s < model.m_Stages.size(); ++s) {
        const CStageData& stage = model.m_Stages[s];
        const int i = static_cast<int>(s);
        for (const CSoilProfile& profile : stage.m_SoilProfiles)
            for (int k = 0; k < profile.GetNumLayers(); ++k) {
                const PileGeoLayer& layer = profile[k];
                const EffectiveStressProfiles& stresses = layer.m_EffectiveStressProfile;
                const std::string item = Kelm::Format("Stage %d - Layer %d in %s", i, k + 1, profile.Name().c_str());
                const Varnek::InputRanges::CValueRange& stress = Varnek::InputRanges::kGroundStress;
                // The four stresses are held to their range even when the effective stresses are
                // not user-defined, so figures left in a layer from an earlier choice count too.
                RequireRanges(result, item, "Soil Profiles",
                              {{"level", layer.GetTopLevel(), Varnek::InputRanges::kLevel},
                               {"vertical stress at the top", stresses.GetVTopStress(), stress},
                               {"vertical stress at the base", stresses.GetVBaseStress(), stress},
                               {"horizontal stress at the top", stresses.GetHTopStress(), stress},
                               {"horizontal stress at the base", stresses.GetHBaseStress(), stress}});
            }
        for (std::size_t k = 0; k < stage.m_UDLSurcharges.size(); ++k) {
            const CUDLSurcharges& surcharge = stage.m_UDLSurcharges[k];
            RequireRanges(result, Kelm::Format("Stage %d - Surcharge %d", i, static_cast<int>(k) + 1), "UDL Surcharges",
                          {{"level", surcharge.Getlevel(), Varnek::InputRanges::kLevel},
                           {"pressure", surcharge.GetSurcharge(), Varnek::InputRanges::kGroundStress}});
        }
        // Every stage's increments are tested for their values here. Their order from higher to
        // lower elevation is a separate test in CheckData_Common_Err, which looks at the current
        // stage alone.
        for (std::size_t k = 0; k < stage.m_StressIncrements.size(); ++k) {
            const CStressIncrement& increment = stage.m_StressIncrements[k];
            RequireRanges(result, Kelm::Format("Stage %d - Stress increment %d", i, static_cast<int>(k) + 1),
                          "Stress Increment",
                          {{"level", increment.Getlevel(), Varnek::InputRanges::kLevel},
                           {"horizontal stress", increment.GetHstress(), Varnek::InputRanges::kGroundStress},
                           {"vertical stress", increment.GetVstress(), Varnek::InputRanges::kGroundStress}});
        }
        for (std::size_t k = 0; k < stage.m_AppliedLoads.size(); ++k) {
            const CPileSoilInterfaceData& load = stage.m_AppliedLoads[k];
            const std::string item = Kelm::Format("Stage %d - Applied load %d", i, static_cast<int>(k) + 1);
            RequireRanges(result, item, "Applied Loads & Displacements",
                          {{"level", load.GetLevel(), Varnek::InputRanges::kLevel},
                           {"load", load.GetAppliedLoad(), Varnek::InputRanges::kLoad},
                           {"prescribed soil displacement", load.GetPrescribedSoilDisplacement(),
                            Varnek::InputRanges::kDisplacement}});
            // The factors form a list of varying length, so they are tested one by one rather than
            // with the fixed values above. An empty list adds nothing.
            for (const double factor : load.GetLoadFactorVector())
                RequireRanges(result, item, "Applied Loads & Displacements",
                              {{"load factor", factor, Varnek::InputRanges::kLoadFactor}});
        }
        for (const PileGroundWater& water : stage.m_GroundWater) {
            // A profile without points gives no pore pressure: its unit weight is never read.
            if (!water.m_WaterPoints.empty())
                RequireRanges(result, Kelm::Format("Stage %d - Groundwater profile %s", i, water.Name().c_str()),
                              "Groundwater",
                              {{"unit weight of water", water.GetUnitWeight(), Varnek::InputRanges::kUnitWeight}});
            for (std::size_t q = 0; q < water.m_WaterPoints.size(); ++q) {
                const PileGroundWater::Point& point = water.m_WaterPoints[q];
                const std::string item = Kelm::Format("Stage %d - Groundwater datapoint %d in %s", i,
                                                      static_cast<int>(q) + 1, water.Name().c_str());
                // A groundwater point keeps its level in y and its pore pressure in z. Swapping
                // them would hold each to the other's range.
                RequireRanges(result, item, "Groundwater",
                              {{"level", point.y, Varnek::InputRanges::kLevel},
                               {"pore pressure", point.z, Varnek::InputRanges::kPorePressure}});
            }
        }
    }
}

// The pile's dimensions that its kind uses, its lengths and the level of its head. A size of 0 or
// less of a stepped section, and a web depth or flange width of 0 or less, have errors of their own
// (the section checks): here only what lies beyond them.
void CheckPile(const PileGeometry& geometry, CAnalCheckResult& result)
{
    using namespace Varnek::InputRanges;
    const char* const group = "Davo Properties";
    const bool circular = geometry.GetCircular() == 1;
    const auto& sections = geometry.GetPileDimArray();
    for (std::size_t k = 0; k < sections.size(); ++k) {
        const CPileCrossSectionDim& section = sections[k];
        const std::string item = Kelm::Format("Davo cross section %d", static_cast<int>(k) + 1);
        // Passes over sizes of 0 or less, so that one bad size does not give two errors. The test
        // is written as !(value <= 0.0) rather than value > 0.0 because NaN fails both
        // comparisons: in this form it still reaches RequireRanges and is reported as not finite.
        const auto size = [&](const char* name, double value) {
            if (!(value <= 0.0))
                RequireRanges(result, item, group, {{name, value, kSectionDimension}});
        };
        // Only the size that belongs to the pile's shape is tested; the other may hold anything.
        const CRangedValue main = circular ? CRangedValue{"diameter", section.GetShaftDia(), kSectionDimension}
                                           : CRangedValue{"side width", section.GetSideWidth(), kSectionDimension};
        // The kind decides which sizes are read: 0 has walls, 1 is solid and may be stepped, 2 has
        // a flange and a web. For another value no section size is tested here.
        switch (geometry.GetSolid()) {
        case 0:
            // Each size is tested alone here. Whether the walls fit inside the section is left to
            // CheckData_Common_Err: with a diameter of 0.5 and a wall of 0.25, it refuses the wall
            // because 0.25 >= 0.5 * 0.5.
            RequireRanges(result, item, group,
                          {main,
                           {"shaft wall thickness", section.GetShaftWallThickness(), kSectionDimension},
                           {"base wall thickness", section.GetBaseWallThickness(), kSectionDimension}});
            break;
        case 1: {
            if (section.IsUniformSection())
                RequireRanges(result, item, group, {main});
            // Each step is a pair of depth and dimension. StepOutOfOrder below returns a 1-based
            // number, or 0 when there is nothing to report. A result of 3 means steps[2] is tested
            // against the range that begins beyond steps[1]; the number must be at least 2, or the
            // index of the step before would run off the front.
            const auto& steps = section.m_VaryingCrossSections;
            for (std::size_t j = 0; j < steps.size(); ++j) {
                const int number = static_cast<int>(j) + 1;
                // The formatted name is a temporary, and its characters stay valid until the whole
                // call ends. That suffices because RequireRanges formats its messages at once and
                // keeps no pointer.
                RequireRanges(result, item, group,
                              {{Kelm::Format("depth %d", number).c_str(), steps[j].first, kStepDepth}});
                size(Kelm::Format("dimension %d", number).c_str(), steps[j].second);
            }
            // The steps in order, as the stepped grid keeps them.
            if (const int number = StepOutOfOrder(steps))
                RequireRanges(result, item, group,
                              {{Kelm::Format("depth %d", number).c_str(), steps[number - 1].first,
                                StepDepthBelow(steps[number - 2].first)}});
            break;
        }
        case 2:
            // Width and depth go through the lambda, which leaves 0 or less alone. The two
            // thicknesses go straight to RequireRanges, so a zero or negative one is held to the
            // range here.
            size("flange width", section.GetFlangeWidth());
            size("web depth", section.GetWebDepth());
            RequireRanges(result, item, group,
                          {{"flange thickness", section.GetFlangeThickness(), kSectionDimension},
                           {"web thickness", section.GetWebThickness(), kSectionDimension}});
            break;
        default: break;
        }
    }
    const std::string item = "Davo";
    // The under-ream of a solid pile that has one, as the under-ream page takes it.
    if (geometry.GetSolid() == 1 && geometry.GetUnderream() != 0)
        RequireRanges(
            result, item, group,
            {{"under-ream diameter", geometry.GetUnderDia(), kUnderreamSize},
             {"under-ream height", geometry.GetUnderHeight(), kUnderreamSize},
             {"height without skin friction above the under-ream", geometry.GetUnderNoSF(), kUnderreamNoFriction}});
    // A value of 0 means a single length, anything else a range of lengths, the same choice
    // CheckedPileLength makes. Only the members of the mode in use are tested.
    if (geometry.GetCalcProf() == 0)
        RequireRanges(result, item, group, {{"pile base depth", geometry.GetPileBaseDepth(), kPileLength}});
    else {
        // The longest length lies within the span the length page allows beyond the shortest, once
        // the shortest is itself within its range.
        // The ranges one member leaves the others are made from it as entered, as the lengths page
        // and the setters make them: a shortest length entered as 10.3 m leaves the longest from
        // 10.301 m, not from a float's rounding of it.
        const double shortest = geometry.GetRangeTop();
        // Guards the ranges derived below. If the shortest length is itself refused, the longest
        // is held to the plain kPileLength range, so one wrong entry does not produce a second
        // error from a range built on it.
        const bool shortestHeld = kPileLength.HoldsStored(shortest);
        const double shortestEntered = Varnek::AsEntered(shortest);
        const CValueRange longest =
            shortestHeld ? Varnek::InputRanges::MadeFromEntered(LongestLengthRange(shortestEntered)) : kPileLength;
        RequireRanges(result, item, group,
                      {{"shortest pile length", shortest, kPileLength},
                       {"longest pile length", geometry.GetRangeBase(), longest}});
        // No more lengths than a range gives, once its two ends are within their ranges.
        const bool endsHeld = shortestHeld && longest.HoldsStored(geometry.GetRangeBase());
        // Either the number of increments or their size is tested, whichever the pile's type uses.
        // The limits for the size depend on both ends, so they are derived only when both are
        // within their ranges; otherwise the general kLengthIncrement applies.
        if (geometry.GetIncType() == PileGeometry::NUM_INC)
            RequireRanges(result, item, group,
                          {{"number of increments", static_cast<double>(geometry.GetNumberInc()), kLengthSteps}});
        else
            RequireRanges(result, item, group,
                          {{"length increment", geometry.GetIncSize(),
                            endsHeld ? Varnek::InputRanges::MadeFromEntered(LengthIncrementRange(
                                           shortestEntered, Varnek::AsEntered(geometry.GetRangeBase())))
                                     : kLengthIncrement}});
    }
    RequireRanges(result, item, group, {{"pile top position", geometry.GetPileTopPosition(), kPileTopPosition}});
    // The pile's moduli, which a file may hold whether or not the settlement run reads them.
    RequireRanges(result, item, group,
                  {{"Young's modulus in compression", geometry.GetYoungsModulus_Compression(), kPileModulus}});
    // Without separate moduli the tension value is not tested, whatever it holds.
    if (geometry.IsYoungsModulusDiffCompTens())
        RequireRanges(result, item, group,
                      {{"Young's modulus in tension", geometry.GetYoungsModulus_Tension(), kPileModulus}});
}

// The working-load and design-resistance factors, where the method uses them.
void CheckMethodOwnFactors(const AnalysisOptions& options, CAnalCheckResult& result)
{
    // One line of the factor table below. Building the table first lets one loop test both
    // methods' factors in the same way.
    struct CFactorRow
    {
        // False where the selected directions or the kind of factor leave the value out. The value
        // is still copied into its row, but it is not tested, so a leftover NaN or 0 there gives
        // no error.
        bool m_bUsed;
        const char* m_Name;
        double m_dValue;
        double m_dMinimum;
    };
    // Model factors have their own lower limit; all rows share the upper one.
    const double factor = Varnek::InputRanges::kMinMethodFactor;
    const double model = Varnek::InputRanges::kMinMethodModelFactor;
    // For a method that is neither of the two below, the table stays empty and item stays null.
    // The loop then never runs, which matters because RequireRange would build a std::string from
    // that null pointer.
    std::vector<CFactorRow> rows;
    const char* item = nullptr;
    if (options.GetDesignOp() == AnalysisOptions::WORKING_LOAD) {
        item = "Working load";
        const bool compression = options.IsWLCalcComp();
        const bool tension = options.IsWLCalcTens();
        // A row counts only when its direction is calculated and its kind of factor is selected.
        // With compression and partial factors on and all else off, the shaft and base partial
        // factors are tested and the other three rows are skipped.
        rows = {{compression && options.IsGlobalFOS_WL(), "global factor of safety", options.GetGlobalFos_WL(), factor},
                {compression && options.IsPartialFOS_WL(), "partial factor of safety on shaft",
                 options.GetPartialshaftFOS_WL(), factor},
                {compression && options.IsPartialFOS_WL(), "partial factor of safety on base",
                 options.GetPartialBaseFOS_WL(), factor},
                {compression && options.IsShaftOnlyFOS_WL(), "shaft factor of safety", options.GetShaftOnlyFOS_WL(),
                 factor},
                {tension && options.IsShaftOnlyFOS_T_WL(), "shaft factor of safety (tension)",
                 options.GetShaftOnlyFOS_T_WL(), factor}};
    } else if (options.GetDesignOp() == AnalysisOptions::DESIGN_RESISTANCE) {
        item = "Design resistance";
        const bool compression = options.IsDRCalcComp();
        const bool tension = options.IsDRCalcTens();
        // The partial and global choices govern only the first three rows. The model factors and
        // the tension shaft factor depend on their direction alone.
        rows = {{compression && options.IsDRPartialFactors(), "shaft resistance factor", options.GetShaftResfact_DR(),
                 factor},
                {compression && options.IsDRPartialFactors(), "base resistance factor", options.GetBaseResfact_DR(),
                 factor},
                {compression && options.IsDRGlobalFactors(), "total resistance factor", options.GetTotalFactor_DR(),
                 factor},
                {compression, "model factor (compression)", options.GetModelComp(), model},
                {tension, "shaft resistance factor (tension)", options.GetShaft_T_DR(), factor},
                {tension, "model factor (tension)", options.GetModelTens(), model}};
    }
    for (const CFactorRow& row : rows)
        if (row.m_bUsed)
            RequireRange(result, item, "Capacity Data", row.m_Name, row.m_dValue, row.m_dMinimum,
                         Varnek::InputRanges::kMaxMethodFactor);
}

// The factors the capacity method divides or multiplies by, where the method uses them.
void CheckMethodFactors(const CPileData& model, CAnalCheckResult& result)
{
    const AnalysisOptions& options = model.m_AnalysisOptions;
    // This comes before the early return below, which leaves for every method that is not
    // code-based; moved after it, the working-load and design-resistance factors would go
    // untested.
    CheckMethodOwnFactors(options, result);
    if (options.GetDesignOp() != AnalysisOptions::CODE_BASED)
        return;
    // The two pointers read from the settings may be null. Without a Eurocode there is nothing to
    // test, and without the UK annex only the model factor is.
    const CCodeSettings code = Varnek::ReadCodeSettings(options.m_pDesignCode.get());
    const CEC7* eurocode = code.m_pEurocode;
    if (eurocode == nullptr)
        return;
    const char* const group = "Capacity Data";
    const std::string item = "Eurocode 7";
    RequireRange(result, item, group, "model factor", eurocode->GetModelFactor(),
                 Varnek::InputRanges::kMinEurocodeModelFactor, Varnek::InputRanges::kMaxEurocodeModelFactor);
    if (const CEC7_UK* uk = code.m_pUKAnnex) {
        RequireRange(result, item, group, "partial factor on negative skin friction (A1)", uk->GetA1_NSF_Factor(),
                     Varnek::InputRanges::kMinEurocodePartialFactor, Varnek::InputRanges::kMaxEurocodePartialFactor);
        RequireRange(result, item, group, "partial factor on negative skin friction (A2)", uk->GetA2_NSF_Factor(),
                     Varnek::InputRanges::kMinEurocodePartialFactor, Varnek::InputRanges::kMaxEurocodePartialFactor);
        // The shaft-only resistance factors are tested only while this option is active, whereas
        // the negative skin friction factors above are tested whenever the annex is present.
        if (uk->IsBS8004SLS_Active()) {
            RequireRange(result, item, group, "shaft only resistance factor (compression)", uk->GetShaftFoS_Comp(),
                         Varnek::InputRanges::kMinEurocodePartialFactor,
                         Varnek::InputRanges::kMaxEurocodePartialFactor);
            RequireRange(result, item, group, "shaft only resistance factor (tension)", uk->GetShaftFoS_Tens(),
                         Varnek::InputRanges::kMinEurocodePartialFactor,
                         Varnek::InputRanges::kMaxEurocodePartialFactor);
        }
    }
}

} // namespace

void Varnek::SolverCheck::RequireRanges(CAnalCheckResult& result, const std::string& item, const char* group,
                                        std::initializer_list<CRangedValue> values)
{
    // A value gives at most one error, and the finite test comes first so that NaN or infinity
    // gets its own message. HoldsStored takes the place of a plain comparison because the model
    // keeps many values in single precision: 0.1 stored as a float widens to about 0.1000000015,
    // which a strict comparison would put above a limit of 0.1.
    for (const CRangedValue& value : values) {
        if (!std::isfinite(value.m_dValue))
            AddError(result, Kelm::Format(kNotFinite, item.c_str(), value.m_Name, group));
        else if (!value.m_Range.HoldsStored(value.m_dValue))
            // The value as the model keeps it, and the limits in the figures single precision leaves
            // them within, which the check takes them within.
            AddError(result, Kelm::Format(kOutOfRange, item.c_str(), value.m_Name,
                                          Varnek::KeptValueText(value.m_dValue).c_str(),
                                          value.m_Range.m_bAboveMin ? "above " : "",
                                          Varnek::ValueText(value.m_Range.m_dMin, true).c_str(),
                                          value.m_Range.m_bBelowMax ? "below " : "",
                                          Varnek::ValueText(value.m_Range.m_dMax, true).c_str(), group));
    }
}

void Varnek::SolverCheck::CheckInputValues(const CPileData& model, CAnalCheckResult& result)
{
    // The order of the calls is the order of the errors in the result. No part depends on an
    // earlier one having passed, so each copes with out-of-range data by itself.
    CheckMaterials(model, result);
    CheckStages(model, result);
    CheckPile(model.m_PileGeometry, result);
    // A range stepped finer than the levels kept at its ground would keep toes entered apart as one
    // level.
    if (Varnek::IsFinerThanTheLevels(model))
        AddError(
            result,
            Kelm::Format(kFinerThanTheLevels, "Davo",
                         Varnek::ValueText(std::fabs(Varnek::EnteredLengthStep(model.m_PileGeometry)), true).c_str(),
                         Varnek::ValueText(Varnek::FinestLengthStep(model), true).c_str(), "Davo Properties"));
    // Runs even when the checks above have added errors, so a single pass reports the bad factors
    // too.
    CheckMethodFactors(model, result);
}
