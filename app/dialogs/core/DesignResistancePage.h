// CDesignResistancePage: the capacity data wizard's page of the design-resistance method: partial or global resistance factors, model factors, the tension shaft factor and the limit by concrete strength.
#pragma once

#include "app/dialogs/core/CapacityDataPage.h"
#include "app/dialogs/core/ConcreteStrengthControls.h"

class CPileData;

// The switches are BOOL members (0 or 1); the limiting concrete stress is held in the document's
// stress unit. Back and Finish first check that some capacity is chosen and, for compression, some
// kind of factor; a value is range-checked only while the switches it belongs to are on, so a
// capacity switched off keeps its values unchecked and writes them back as they are.
class CDesignResistancePage : public CCapacityDataPage
{
public:
    static constexpr int kTemplateId = 1511;
    static constexpr int kHelpContext = 3210;
    enum CONTROL {
        IDC_CALC_COMP = 15111, // "Calculate compressive capacity"
        IDC_PARTIAL,           // "Use partial factors"
        IDC_SHAFT_FACTOR,
        IDC_BASE_FACTOR,
        IDC_GLOBAL, // "Use global factors"
        IDC_TOTAL_FACTOR,
        IDC_MODEL_COMP,
        IDC_CALC_TENS, // "Calculate tensile capacity"
        IDC_SHAFT_FACTOR_T,
        IDC_MODEL_TENS,
        IDC_LIMIT_CONCRETE,
        IDC_CONCRETE_CALCULATION,
        IDC_CONCRETE_STRESS,
        IDC_STRESS_UNIT,
    };
    static constexpr CConcreteStrengthControls kConcrete = {IDC_LIMIT_CONCRETE, IDC_CONCRETE_CALCULATION,
                                                            IDC_CONCRETE_STRESS, IDC_STRESS_UNIT};
    static constexpr const char* kNoOption = "Select at least one option under compression capacity calculations.";

    explicit CDesignResistancePage(IShellPrompt& prompt);

    void LoadData(CPileData* model, const Tarko::Data::CUnit* units) override;
    void SaveData(CPileData* model) override;
    void OnControlChanged(int control) override;
    int OnWizardBack() override;
    // The options check, the controls taken back with their ranges, then the results question.
    bool OnWizardFinish() override;

    int m_bCalcComp = 1;
    int m_bPartialFactors = 1;
    double m_dShaftResFactor = 1.0;
    double m_dBaseResFactor = 1.0;
    int m_bGlobalFactors = 1;
    double m_dTotalFactor = 1.0;
    double m_dModelComp = 1.0;
    int m_bCalcTens = 1;
    double m_dShaftFactor_T = 1.0;
    double m_dModelTens = 1.0;
    int m_bLimitedByConcrete = 0;
    int m_nCalculationType = CConcreteStrengthControls::GRADE_BASED;
    double m_dLimitingStress = 0.0; // display stress unit

protected:
    void DoDataExchange(CDialogExchange& exchange) override;
    // Enabling from the switch members; the concrete items from their controls.
    void Refresh() override;

private:
    // Some capacity checked in the controls and, with compression, some kind of factor; the message
    // shown when not.
    bool CheckOptions() const;
};
