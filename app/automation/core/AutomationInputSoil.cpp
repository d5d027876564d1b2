// CPileAutomation: the soil profiles and layers of a stage, and its groundwater profiles with their points.
#include "app/automation/core/AutomationInputHelpers.h"

#include "engine/model/GroundwaterReferences.h"
#include "engine/model/MaterialReferences.h"

#include <string>
#include <utility>

using namespace Davo::AutomationModel;

namespace {

// The layer's members from the client's values; the top level, the material type, the material (one
// the model holds, as a file keeps it: the opening resets a layer naming none to Air/Void and deletes
// the results) and the skin-friction flag (1 positive, 0 negative) are checked before anything changes.
void FillLayer(const CPileData& model, PileGeoLayer& layer, double topLevel, short materialType, short material,
               std::int32_t skinFriction)
{
    const float level = Narrowed<float>(topLevel, Varnek::InputRanges::kLevel, "top level");
    const std::int32_t positive = OnOff(skinFriction, "skin-friction flag");
    InRange(materialType, PileGeoLayer::UNDRAINED, PileGeoLayer::AIR_VOID, "material type");
    if (!Varnek::IsDefinedMaterialReference(model, materialType, material))
        Fail("the layer would refer to " + Varnek::MaterialReferenceFault(model, materialType, material) +
             ": add the material first");
    layer.SetMaterialType(materialType);
    layer.SetMaterial(material);
    layer.SetTopLevel(level);
    layer.SetNegSF(positive);
}

// A point's level or pore pressure as the text form keeps it, in single precision, so that the
// model holds from the start what either form gives back.
double WaterPointValue(double value, const Varnek::InputRanges::CValueRange& range, const char* what)
{
    return static_cast<double>(Narrowed<float>(value, range, what));
}

// The first point of a groundwater profile is its water table, which stays while the profile does.
PileGroundWater::Point& MovableWaterPoint(PileGroundWater& water, short point)
{
    PileGroundWater::Point& found = WaterPoint(water, point);
    if (point == 1)
        Fail("water point 1 is the water table: only points 2 and later can be changed or deleted");
    return found;
}

} // namespace

// ---- Soil profiles ----

short CPileAutomation::AddSoilProfile(short stage, std::string name)
{
    return ModelChange([&](CPileData& model) {
        CStageData& data = Stage(model, stage);
        CSoilProfile profile;
        profile.SetName(name);
        data.m_SoilProfiles.push_back(std::move(profile));
        model.NameUnnamedRecords(); // a nameless profile is named as the opening would name it
    });
}

short CPileAutomation::DeleteSoilProfile(short stage, short profile)
{
    return ModelChange([&](CPileData& model) { EraseAt(Stage(model, stage).m_SoilProfiles, profile, "soil profile"); });
}

short CPileAutomation::DeleteAllSoilProfiles(short stage)
{
    return ModelChange([&](CPileData& model) { Stage(model, stage).m_SoilProfiles.clear(); });
}

// ---- Layers ----

short CPileAutomation::AddLayer(short stage, short profile, double topLevel, short materialType, short material,
                                std::int32_t skinFriction)
{
    return ModelChange([&](CPileData& model) {
        CSoilProfile& soil = SoilProfile(model, stage, profile);
        PileGeoLayer layer;
        FillLayer(model, layer, topLevel, materialType, material, skinFriction);
        soil.GetLayersArray().push_back(std::move(layer));
    });
}

short CPileAutomation::DeleteLayer(short stage, short profile, short layer)
{
    return ModelChange(
        [&](CPileData& model) { EraseAt(SoilProfile(model, stage, profile).GetLayersArray(), layer, "layer"); });
}

short CPileAutomation::GetLayer(short stage, short profile, short layer, short& materialType, short& material,
                                double& topLevel, std::int32_t& skinFriction)
{
    return ModelCall([&](CPileData& model) {
        const PileGeoLayer& found = Layer(model, stage, profile, layer);
        const short type = Convert<short>(found.GetMaterialType());
        const short number = Convert<short>(found.GetMaterial());
        materialType = type;
        material = number;
        topLevel = found.GetTopLevel();
        skinFriction = found.IsSFPositive();
    });
}

short CPileAutomation::SetLayer(short stage, short profile, short layer, short materialType, short material,
                                double topLevel, std::int32_t skinFriction)
{
    return ModelChange([&](CPileData& model) {
        PileGeoLayer& found = Layer(model, stage, profile, layer);
        FillLayer(model, found, topLevel, materialType, material, skinFriction);
    });
}

// ---- Groundwater profiles ----

short CPileAutomation::AddGroundwaterProfile(short stage, std::string name)
{
    return ModelChange([&](CPileData& model) {
        CStageData& data = Stage(model, stage);
        PileGroundWater water;
        water.SetName(name);
        data.m_GroundWater.push_back(std::move(water));
        model.NameUnnamedRecords(); // a nameless profile is named as the opening would name it
    });
}

short CPileAutomation::DeleteGroundwaterProfile(short stage, short gw)
{
    return ModelChange([&](CPileData& model) {
        CStageData& data = Stage(model, stage);
        const std::size_t deleted = OneBased(gw, data.m_GroundWater.size(), "groundwater profile");
        if (deleted == 0)
            Fail("groundwater profile 1 cannot be deleted: the first profile stays");
        EraseAt(data.m_GroundWater, gw, "groundwater profile");
        Varnek::ForgetGroundwater(data, static_cast<int>(deleted));
    });
}

// Emptying the list deletes each profile as DeleteGroundwaterProfile does: the soil profiles that
// used one are left with none (said in LastErrorDetails), as a file would keep them.
short CPileAutomation::DeleteAllGroundwaterProfiles(short stage)
{
    return ModelChange([&](CPileData& model) {
        CStageData& data = Stage(model, stage);
        std::string emptied;
        for (std::size_t profile = 0; profile < data.m_SoilProfiles.size(); ++profile) {
            const CSoilProfile& soil = data.m_SoilProfiles[profile];
            const int reference = soil.GetGroundWaterProfile();
            if (reference >= 0 && static_cast<std::size_t>(reference) < data.m_GroundWater.size())
                emptied += (emptied.empty() ? "" : "\n") + std::string("Stage ") + std::to_string(stage) +
                           " - Soil profile " + std::to_string(profile + 1) + " (" + soil.Name() +
                           "): its groundwater profile was deleted; it has none now";
        }
        for (int deleted = static_cast<int>(data.m_GroundWater.size()) - 1; deleted >= 0; --deleted)
            Varnek::ForgetGroundwater(data, deleted);
        data.m_GroundWater.clear();
        m_sLastErrorDetails = emptied;
    });
}

short CPileAutomation::GetWaterUnitWeight(short stage, short gw, double& value)
{
    return ModelCall([&](CPileData& model) { value = Groundwater(model, stage, gw).GetUnitWeight(); });
}

short CPileAutomation::SetWaterUnitWeight(short stage, short gw, double value)
{
    return ModelChange([&](CPileData& model) {
        PileGroundWater& water = Groundwater(model, stage, gw);
        water.SetUnitWeight(Narrowed<float>(value, Varnek::InputRanges::kUnitWeight, "unit weight of water"));
    });
}

short CPileAutomation::GetNumWaterPoints(short stage, short gw, short& count)
{
    return ModelCall(
        [&](CPileData& model) { count = Convert<short>(Groundwater(model, stage, gw).m_WaterPoints.size()); });
}

short CPileAutomation::AddWaterPoint(short stage, short gw, double level, double pressure)
{
    // x is 0, as the editors make it.
    return ModelChange([&](CPileData& model) {
        PileGroundWater& water = Groundwater(model, stage, gw);
        water.m_WaterPoints.emplace_back(
            0.0, WaterPointValue(level, Varnek::InputRanges::kLevel, "level"),
            WaterPointValue(pressure, Varnek::InputRanges::kPorePressure, "pore pressure"));
    });
}

short CPileAutomation::DeleteWaterPoint(short stage, short gw, short point)
{
    return ModelChange([&](CPileData& model) {
        PileGroundWater& water = Groundwater(model, stage, gw);
        MovableWaterPoint(water, point);
        EraseAt(water.m_WaterPoints, point, "water point");
    });
}

short CPileAutomation::SetWaterPoint(short stage, short gw, short point, double level, double pressure)
{
    return ModelChange([&](CPileData& model) {
        PileGroundWater::Point& found = MovableWaterPoint(Groundwater(model, stage, gw), point);
        const double at = WaterPointValue(level, Varnek::InputRanges::kLevel, "level");
        found.z = WaterPointValue(pressure, Varnek::InputRanges::kPorePressure, "pore pressure");
        found.y = at;
    });
}

short CPileAutomation::ClearWaterPoints(short stage, short gw)
{
    return ModelChange([&](CPileData& model) { Groundwater(model, stage, gw).Empty(); });
}

short CPileAutomation::GetWaterPointLevel(short stage, short gw, short point, double& value)
{
    return ModelCall([&](CPileData& model) { value = WaterPoint(Groundwater(model, stage, gw), point).y; });
}

short CPileAutomation::GetWaterPointPressure(short stage, short gw, short point, double& value)
{
    return ModelCall([&](CPileData& model) { value = WaterPoint(Groundwater(model, stage, gw), point).z; });
}
