// The Thermal and Cyclic Loading pane's properties: the current stage's loads, the reminder before the first thermal or cyclic load, the properties shown by load.
#include "app/dialogs/core/ThermalPropGridUtils.h"

#include "app/document/PileDoc.h"
#include "app/document/ShellPrompt.h"

#include "engine/model/ModelLookups.h"

namespace Tarko {

namespace {

// The list of load types: thermal first.
constexpr int kThermalEntry = 0;
// Both indices must match the order of the entries AddGroupProperties gives the "Load Type" list,
// since WriteModel and ReadModel know the choice by its index alone.
constexpr int kMechanicalEntry = 1;

// Each of these two texts serves as both the property's name in the grid and its description in
// CreatePropertyDesc, so the two cannot drift apart.
constexpr const char* kTemperatureChange = "Temperature change over ambient";
constexpr const char* kTemperatureAmplitude = "Amplitude of Temperature cycle";

} // namespace

// The stage is looked up afresh on each call, so the pane follows a change of the current stage.
// The result may be null, and callers test it before use.
CStageData* CThermalPropGridUtils::Stage() const
{
    if (!HasModelData())
        return nullptr;
    CPileData& model = Document().m_PileData;
    return Varnek::FindStage(model, model.m_iCurrentStage);
}

std::string CThermalPropGridUtils::CreatePropertyDesc(int id) const
{
    switch (id) {
    case NON_CYCLIC: return "Non-cyclic";
    case TEMPERATURE_CHANGE: return kTemperatureChange;
    case CYCLIC: return "Cyclic";
    case CYCLES: return "Number of cycles";
    case LOAD_TYPE: return "Load Type";
    case TEMPERATURE_AMPLITUDE: return kTemperatureAmplitude;
    case LEVEL: return "Level";
    case LOAD_AMPLITUDE: return "Amplitude of Load cycle";
    default: return "";
    }
}

void CThermalPropGridUtils::AddProperties()
{
    // This test is what lets AddGroupProperties dereference Stage() without one of its own.
    if (Stage())
        CPilePropGridUtils::AddProperties();
}

void CThermalPropGridUtils::AddGroupProperties(CPropertyGroup& nonCyclic, bool editable)
{
    const CStageData& stage = *Stage();
    AddBoolItem("Non-cyclic", nonCyclic, editable, stage.IsNonCyclicThermalLoadApplied() != 0, NON_CYCLIC);
    AddStoredItem(kTemperatureChange, nonCyclic, editable, stage.GetTempRangeStorage(),
                  Varnek::InputRanges::kTemperatureChange, TEMPERATURE_CHANGE, Util::NumFormat::FIXED);
    // The first group's reference ends here: a new group may move it.
    CPropertyGroup& cyclic = GetList().AddGroup("Cyclic Loading");
    // Every property is added whatever the switches say. Hiding those that do not apply is left to
    // SetFields.
    AddBoolItem("Cyclic", cyclic, editable, stage.IsCyclic() != 0, CYCLIC);
    AddIntItem("Number of cycles", cyclic, editable, stage.GetNumCycles(), Varnek::InputRanges::kCycleCount, CYCLES);
    AddComboItem("Load Type", cyclic, {"Thermal", "Mechanical"}, editable,
                 stage.IsCyclicThermal() ? kThermalEntry : kMechanicalEntry, LOAD_TYPE);
    AddStoredItem(kTemperatureAmplitude, cyclic, editable, stage.GetCyclicTempChangeStorage(),
                  Varnek::InputRanges::kTemperatureChange, TEMPERATURE_AMPLITUDE, Util::NumFormat::FIXED);
    AddStoredItem("Level", cyclic, editable, stage.GetCyclicLoadLocationStorage(), Varnek::InputRanges::kLevel, LEVEL,
                  Util::NumFormat::FIXED);
    AddStoredItem("Amplitude of load cycle", cyclic, editable, stage.GetCyclicMechLoadStorage(),
                  Varnek::InputRanges::kLoad, LOAD_AMPLITUDE, Util::NumFormat::FIXED);
}

void CThermalPropGridUtils::WriteModel()
{
    CStageData* stage = Stage();
    if (!stage)
        return;
    // The question must come before the setters below: once they have run, the edited stage could
    // itself count as loaded, and the first load would go in without the reminder.
    if (!Document().m_PileData.DoesAnyStageHaveThermalCyclicLoading())
        m_Prompt.Ask(kThermalExpansionReminder, IShellPrompt::ICON_WARNING, IShellPrompt::BUTTONS_OK);
    stage->SetNonCyclicThermalLoadApplied(GetBoolValue(NON_CYCLIC) ? 1 : 0);
    stage->SetTempRange(GetStoredValue(TEMPERATURE_CHANGE, stage->GetTempRangeStorage()));
    stage->SetCyclic(GetBoolValue(CYCLIC) ? 1 : 0);
    stage->SetNumCycles(GetIntValue(CYCLES));
    // The type is stored before the branch below reads it back, so the amplitudes written are
    // those of the type just chosen. After a change from Thermal to Mechanical the index is 1, the
    // type becomes mechanical, the level and the load amplitude are written, and the stored
    // temperature amplitude stays as it was.
    stage->SetCyclicThermal(GetComboIndex(LOAD_TYPE) == kThermalEntry);
    if (stage->IsCyclicThermal()) {
        stage->SetCyclicTempChange(GetStoredValue(TEMPERATURE_AMPLITUDE, stage->GetCyclicTempChangeStorage()));
    } else {
        stage->SetLoadLocation(GetStoredValue(LEVEL, stage->GetCyclicLoadLocationStorage()));
        stage->SetCyclicMechLoad(GetStoredValue(LOAD_AMPLITUDE, stage->GetCyclicMechLoadStorage()));
    }
}

void CThermalPropGridUtils::ReadModel()
{
    const CStageData* stage = Stage();
    if (!stage)
        return;
    SetBoolValue(stage->IsNonCyclicThermalLoadApplied() != 0, NON_CYCLIC);
    SetStoredValue(stage->GetTempRangeStorage(), TEMPERATURE_CHANGE);
    SetBoolValue(stage->IsCyclic() != 0, CYCLIC);
    SetIntValue(stage->GetNumCycles(), CYCLES);
    SetComboIndex(stage->IsCyclicThermal() ? kThermalEntry : kMechanicalEntry, LOAD_TYPE);
    // The amplitudes of both load types are filled in, though only one type's are shown, so that a
    // change of type uncovers the model's values.
    SetStoredValue(stage->GetCyclicTempChangeStorage(), TEMPERATURE_AMPLITUDE);
    SetStoredValue(stage->GetCyclicLoadLocationStorage(), LEVEL);
    SetStoredValue(stage->GetCyclicMechLoadStorage(), LOAD_AMPLITUDE);
    // These two calls settle the visibility of every switched property: the CYCLIC case goes on to
    // the amplitudes, so LOAD_TYPE needs no call of its own.
    SetFields(NON_CYCLIC);
    SetFields(CYCLIC);
}

void CThermalPropGridUtils::SetFields(int changedId)
{
    const CStageData* stage = Stage();
    if (!stage)
        return;
    const bool cyclic = stage->IsCyclic() != 0;
    // A case that breaks goes on to the three amplitude lines after the switch, while one that
    // returns skips them. The non-cyclic switch governs the temperature change alone, so it
    // returns at once.
    switch (changedId) {
    case NON_CYCLIC: ShowProperty(TEMPERATURE_CHANGE, stage->IsNonCyclicThermalLoadApplied() != 0); return;
    case CYCLIC:
        ShowProperty(CYCLES, cyclic);
        ShowProperty(LOAD_TYPE, cyclic);
        break;
    case LOAD_TYPE: break;
    default: return;
    }
    // The cyclic flag is part of each condition, so a stage that is not cyclic hides all three
    // whatever its load type. A cyclic mechanical stage hides the temperature amplitude and shows
    // the level and the load amplitude.
    ShowProperty(TEMPERATURE_AMPLITUDE, cyclic && stage->IsCyclicThermal());
    ShowProperty(LEVEL, cyclic && !stage->IsCyclicThermal());
    ShowProperty(LOAD_AMPLITUDE, cyclic && !stage->IsCyclicThermal());
}

} // namespace Tarko
