// Tarko::CThermalPropGridUtils: the Thermal and Cyclic Loading pane's eight properties over the current stage.
#pragma once

#include "app/dialogs/core/PilePropGridUtils.h"

class CStageData;
class IShellPrompt;

namespace Tarko {

// The stage the shell made current (CPileData::m_iCurrentStage): its non-cyclic temperature change
// and its load cycles, either thermal (an amplitude of temperature) or mechanical (a level and an
// amplitude of load). Only the properties that apply are shown: the temperature change while the
// non-cyclic load is applied, the cycles' properties while the stage is cyclic, and of those the
// amplitudes of the load type chosen. A model whose current stage does not exist shows nothing.
// Each number takes the range the model states for it (Varnek::InputRanges: kTemperatureChange for
// both temperatures, either sign, kCycleCount, kLevel and kLoad), as the data check holds them.
class CThermalPropGridUtils : public CPilePropGridUtils
{
public:
    enum FIELD {
        NON_CYCLIC = 1,
        TEMPERATURE_CHANGE,
        CYCLIC,
        CYCLES,
        LOAD_TYPE,
        TEMPERATURE_AMPLITUDE,
        LEVEL,
        LOAD_AMPLITUDE
    };

    static constexpr const char* kThermalExpansionReminder =
        "Please ensure that coefficient of thermal expansion in the Davo Properties dialog is set to a suitable value";

    // prompt: where the reminder of the thermal expansion goes.
    CThermalPropGridUtils(CPropertyList& list, IShellPrompt& prompt) : CPilePropGridUtils(list), m_Prompt(prompt) {}

    void AddProperties() override;
    // Reads the stage, so the edit must have been stored first: after an edit of the non-cyclic
    // switch, the temperature change; of the cyclic switch, the cycles' properties and then as for
    // the load type; of the load type, the amplitudes of that type; any other edit changes nothing.
    void SetFields(int changedId) override;
    int LastGridFieldID() const override { return LOAD_AMPLITUDE; }
    std::string CreatePropertyDesc(int id) const override;

protected:
    // The group "Non Cyclic Loading" is the one given; "Cyclic Loading" follows it.
    std::string GetGroupName() const override { return "Non Cyclic Loading"; }
    void AddGroupProperties(CPropertyGroup& group, bool editable) override;
    // Reminds of the thermal expansion while no stage had thermal or cyclic loading before the
    // edit, then stores the switches, the temperature change and the cycles' count and type, and
    // the amplitudes of that type only.
    void WriteModel() override;
    // The stage's values, shown as after an edit of both switches.
    void ReadModel() override;

private:
    // The current stage; null without a model or when the model has no such stage.
    CStageData* Stage() const;

    IShellPrompt& m_Prompt;
};

} // namespace Tarko
