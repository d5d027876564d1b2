// CWorkingLoadPage: the capacity data wizard's page of the working-load method: the factors of safety and the limiting pile stress, each a criterion switched on for compression or tension.
#pragma once

#include "app/dialogs/core/CapacityDataPage.h"

class CPileData;

// The switches are BOOL members (0 or 1); the factors are shown as entered; the two limiting
// stresses are held in the document's stress unit. Back and Finish first check that some capacity
// and criterion are chosen; a value is range-checked only while its criterion and its capacity are
// both on.
class CWorkingLoadPage : public CCapacityDataPage
{
public:
    static constexpr int kTemplateId = 375;
    static constexpr int kHelpContext = 2730;
    enum CONTROL {
        IDC_CALC_COMP = 3751, // "Calculate compressive capacity"
        IDC_GLOBAL,           // "Use global FoS criterion"
        IDC_FG,
        IDC_PARTIAL, // "Use partial FoS criterion"
        IDC_FS1,
        IDC_FB,
        IDC_SHAFT, // "Use shaft FoS criterion" (compression)
        IDC_FS2,
        IDC_STRESS, // "Use limiting pile stress criterion" (compression)
        IDC_LIMIT_STRESS,
        IDC_STRESS_UNIT,
        IDC_CALC_TENS, // "Calculate tensile capacity"
        IDC_SHAFT_T,   // "Use shaft FoS criterion" (tension)
        IDC_FS2_T,
        IDC_STRESS_T, // "Use limiting pile stress criterion" (tension)
        IDC_LIMIT_STRESS_T,
        IDC_STRESS_UNIT_T,
    };
    static constexpr const char* kNoCriterion = "Select at least one criterion.";

    explicit CWorkingLoadPage(IShellPrompt& prompt);

    void LoadData(CPileData* model, const Tarko::Data::CUnit* units) override;
    void SaveData(CPileData* model) override;
    void OnControlChanged(int control) override;
    int OnWizardBack() override;
    // The criteria check, the controls taken back with their ranges, then the results question.
    bool OnWizardFinish() override;

    int m_bCalcComp = 1;
    int m_bGlobalFOS = 1;
    double m_dGlobalFOS = 1.0;
    int m_bPartialFOS = 1;
    double m_dPartialShaftFOS = 1.0;
    double m_dPartialBaseFOS = 1.0;
    int m_bShaftFOS = 1;
    double m_dShaftFOS = 1.1;
    int m_bLimitingStress = 0;
    double m_dLimitingStress = 0.0; // display stress unit
    int m_bCalcTens = 1;
    int m_bShaftFOS_T = 1;
    double m_dShaftFOS_T = 1.0;
    int m_bLimitingStress_T = 1;
    double m_dLimitingStress_T = 0.0; // display stress unit

protected:
    void DoDataExchange(CDialogExchange& exchange) override;
    void Refresh() override;

private:
    // Some capacity and, for each one chosen, some criterion checked in the controls; the
    // message shown when not.
    bool CheckCriteria() const;
};
