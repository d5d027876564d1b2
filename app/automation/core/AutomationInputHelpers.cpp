// The model methods' index lookups, pile-type gates and conversion faults.
#include "app/automation/core/AutomationInputHelpers.h"

#include "engine/model/LevelText.h"
#include "engine/model/ModelLookups.h"
#include "engine/model/RefusalText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace Davo::AutomationModel {

namespace {

// The shortest text that reads back as the value, in the C locale.
std::string NumberText(double value)
{
    // The longest shortest-form text of a double has 24 characters, as in
    // -2.2250738585072014e-308, so 32 are enough and the question mark is only a fallback.
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc() ? std::string(buffer.data(), end) : std::string("?");
}

[[noreturn]] void FailRange(short index, std::size_t count, std::size_t first, const char* what)
{
    std::string message = std::string(what) + " " + std::to_string(index) + " out of range";
    // An empty list gets its own words, because the upper limit below would be 0 + 0 - 1 for
    // stages and wrap round in size_t. Otherwise three items read 0..2 when counted from 0 and
    // 1..3 when counted from 1.
    if (count == 0)
        message += ": there are none";
    else
        message += " " + std::to_string(first) + ".." + std::to_string(first + count - 1);
    Fail(message);
}

} // namespace

void Fail(const std::string& message) { throw CCallFault(message); }

void FailSinglePrecision(double value) { Fail(NumberText(value) + " does not fit the model's single-precision value"); }

void FailShort(long long value) { Fail("the value " + std::to_string(value) + " does not fit the interface's short"); }

void FailNotFinite(double value) { Fail(NumberText(value) + " is not a finite number"); }

double Within(double value, const Varnek::InputRanges::CValueRange& range, const char* what, bool single)
{
    if (single ? range.HoldsStored(value) : range.Holds(value))
        return value;
    // Reached only once the range has refused the value; NaN or an infinity is named as such
    // instead of being set against limits.
    if (!std::isfinite(value))
        Fail(std::string(what) + " " + NumberText(value) + " is not a finite number");
    // The tables' words, with the minimum itself excluded where the range says so; a value a float
    // member keeps named in its float's figures, as the limits are.
    Fail(std::string(what) + " " + (single ? Varnek::ValueText(value, true) : NumberText(value)) +
         " out of range: " + Varnek::InputRanges::RangeRefusalText(range, single));
}

short InRange(short value, int first, int last, const char* what)
{
    if (value < first || value > last)
        Fail(std::string(what) + " " + std::to_string(value) + " out of range " + std::to_string(first) + ".." +
             std::to_string(last));
    return value;
}

short OnOff(short value, const char* what) { return InRange(value, 0, 1, what); }

std::int32_t OnOff(std::int32_t value, const char* what)
{
    // Tested at full width instead of through InRange, which takes a short: 65536 narrowed to a
    // short would be 0 and pass as off.
    if (value != 0 && value != 1)
        Fail(std::string(what) + " " + std::to_string(value) + " out of range 0..1");
    return value;
}

std::size_t OneBased(short index, std::size_t count, const char* what)
{
    // The first test is what catches index 0: the second would let it through, and the subtraction
    // would turn it into the largest size_t.
    if (index < 1 || static_cast<std::size_t>(index) > count)
        FailRange(index, count, 1, what);
    return static_cast<std::size_t>(index - 1);
}

CStageData& Stage(CPileData& model, short stage)
{
    CStageData* found = Varnek::FindStage(model, stage);
    // Stages alone count from 0 in the interface, hence the 0 given as first: with three stages, a
    // stage not found is reported against 0..2.
    if (found == nullptr)
        FailRange(stage, model.m_Stages.size(), 0, "stage");
    return *found;
}

CSoilProfile& SoilProfile(CPileData& model, short stage, short profile)
{
    // The outer index is resolved first, so when stage and profile are both wrong the fault names
    // the stage.
    return ItemAt(Stage(model, stage).m_SoilProfiles, profile, "soil profile");
}

PileGeoLayer& Layer(CPileData& model, short stage, short profile, short layer)
{
    return ItemAt(SoilProfile(model, stage, profile).GetLayersArray(), layer, "layer");
}

PileUndrainedMaterial& UndrainedMaterial(CPileData& model, short material)
{
    return ItemAt(model.m_UndrainedMaterials, material, "undrained material");
}

PileDrainedMaterial& DrainedMaterial(CPileData& model, short material)
{
    return ItemAt(model.m_DrainedMaterials, material, "drained material");
}

PileBaseMaterial& Material(CPileData& model, short materialType, short material)
{
    switch (materialType) {
    case PileGeoLayer::UNDRAINED: return UndrainedMaterial(model, material);
    case PileGeoLayer::DRAINED: return DrainedMaterial(model, material);
    // Fail does not return, so the switch needs no value after it and no caller gets a reference
    // for another type.
    default: Fail("material type " + std::to_string(materialType) + " must be 1 (undrained) or 2 (drained)");
    }
}

CPileCrossSectionDim& CrossSection(CPileData& model, short section)
{
    return ItemAt(model.m_PileGeometry.GetPileDimArray(), section, "cross-section");
}

PileGroundWater& Groundwater(CPileData& model, short stage, short gw)
{
    return ItemAt(Stage(model, stage).m_GroundWater, gw, "groundwater profile");
}

PileGroundWater::Point& WaterPoint(PileGroundWater& water, short point)
{
    return ItemAt(water.m_WaterPoints, point, "water point");
}

CPileSoilInterfaceData& StaticLoad(CPileData& model, short stage, short load)
{
    return ItemAt(Stage(model, stage).m_AppliedLoads, load, "load");
}

int MaterialFactorSet(const CPileData& model, short set)
{
    const int count = model.GetNumMaterialFactorSets();
    // A negative count is raised to 0 before the cast, which would otherwise make it huge and let
    // any positive index pass.
    return static_cast<int>(OneBased(set, static_cast<std::size_t>(std::max(count, 0)), "factor set"));
}

bool IsPileKind(const PileGeometry& pile, EPileKind kind)
{
    // GetSolid: 1 solid, 2 H-section, any other value hollow. An H-section is neither circular
    // nor square, whatever its circular flag holds.
    const int solid = pile.GetSolid();
    const bool hSection = solid == 2;
    // The kinds overlap, so a pile can answer true to two of them: solid 0 with circular 1 is both
    // CIRCULAR and HOLLOW. Only H_SECTION excludes all the others.
    switch (kind) {
    case EPileKind::CIRCULAR: return !hSection && pile.GetCircular() != 0;
    case EPileKind::SQUARE: return !hSection && pile.GetCircular() == 0;
    case EPileKind::HOLLOW: return solid != 1 && !hSection;
    case EPileKind::SOLID: return solid == 1;
    case EPileKind::H_SECTION: return hSection;
    }
    // Reached only for a value that is none of the enumerators; RequirePileKind then refuses the
    // call.
    return false;
}

void RequirePileKind(const PileGeometry& pile, EPileKind kind)
{
    if (!IsPileKind(pile, kind))
        Fail("not applicable to this pile type");
}

} // namespace Davo::AutomationModel
