// CPileAutomation: the static loads and prescribed soil displacements of a stage.
#include "app/automation/core/AutomationInputHelpers.h"

#include <string>
#include <utility>

using namespace Davo::AutomationModel;

namespace {

// The row's load, displacement and level, and one load factor of 1.0 per action-factor set of the
// model: a row changed by a client starts unfactored under the model's current code. A value outside
// the load table's range is refused before the row changes.
void FillLoad(const CPileData& model, CPileSoilInterfaceData& row, double appliedLoad, double displacement,
              double level)
{
    const double load = Within(appliedLoad, Varnek::InputRanges::kLoad, "load");
    const double prescribed = Within(displacement, Varnek::InputRanges::kDisplacement, "prescribed displacement");
    const double at = Within(level, Varnek::InputRanges::kLevel, "level");
    row.SetAppliedLoad(load);
    row.SetPrescribedSoilDisplacement(prescribed);
    row.SetLevel(at);
    row.ResetActionFactors(model.GetNumActionFactorSets());
}

// A new row named so ("Applied Load/Disp #" for an empty name), appended to the stage.
void AppendLoad(CPileData& model, short stage, const std::string& name, double appliedLoad, double displacement,
                double level)
{
    CStageData& data = Stage(model, stage);
    CPileSoilInterfaceData row(name.empty() ? CPileSoilInterfaceData::kDefaultName : name);
    FillLoad(model, row, appliedLoad, displacement, level);
    data.m_AppliedLoads.push_back(std::move(row));
}

} // namespace

short CPileAutomation::GetNumStaticLoads(short stage, short& count)
{
    return ModelCall([&](CPileData& model) { count = Convert<short>(Stage(model, stage).m_AppliedLoads.size()); });
}

short CPileAutomation::AddStaticLoad(short stage, double appliedLoad, double level)
{
    return ModelChange([&](CPileData& model) { AppendLoad(model, stage, "", appliedLoad, 0.0, level); });
}

short CPileAutomation::AddNamedStaticLoad(short stage, std::string name, double appliedLoad, double displacement,
                                          double level)
{
    return ModelChange([&](CPileData& model) { AppendLoad(model, stage, name, appliedLoad, displacement, level); });
}

short CPileAutomation::DeleteStaticLoad(short stage, short load)
{
    return ModelChange([&](CPileData& model) { EraseAt(Stage(model, stage).m_AppliedLoads, load, "load"); });
}

short CPileAutomation::SetStaticLoad(short stage, short load, double appliedLoad, double level)
{
    return ModelChange([&](CPileData& model) {
        CPileSoilInterfaceData& row = StaticLoad(model, stage, load);
        FillLoad(model, row, appliedLoad, row.GetPrescribedSoilDisplacement(), level);
    });
}

short CPileAutomation::SetNamedStaticLoad(short stage, short load, std::string name, double appliedLoad,
                                          double displacement, double level)
{
    return ModelChange([&](CPileData& model) {
        CPileSoilInterfaceData& row = StaticLoad(model, stage, load);
        FillLoad(model, row, appliedLoad, displacement, level);
        row.SetName(name);          // after the values, which a refusal leaves as they were
        model.NameUnnamedRecords(); // a nameless row is named as the opening would name it
    });
}

short CPileAutomation::GetStaticLoad(short stage, short load, double& appliedLoad, double& level)
{
    return ModelCall([&](CPileData& model) {
        const CPileSoilInterfaceData& row = StaticLoad(model, stage, load);
        appliedLoad = row.GetAppliedLoad();
        level = row.GetLevel();
    });
}

short CPileAutomation::GetNamedStaticLoad(short stage, short load, std::string& name, double& appliedLoad,
                                          double& displacement, double& level)
{
    return ModelCall([&](CPileData& model) {
        const CPileSoilInterfaceData& row = StaticLoad(model, stage, load);
        name = row.Name();
        appliedLoad = row.GetAppliedLoad();
        displacement = row.GetPrescribedSoilDisplacement();
        level = row.GetLevel();
    });
}
