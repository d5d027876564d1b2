// CEC7_UKPage: the capacity data wizard's page of the code-based method under Eurocode 7 with the UK National Annex and the BS 8004:2015 serviceability check.
#pragma once

#include "app/dialogs/core/EC7PageBase.h"

// The Eurocode 7 page's design approach, pile type and concrete items, of a CEC7_UK code object,
// with: design approach DA1 only (DA2 and DA3 stay disabled, and the factors keep the DA1 layout);
// the model factor only shown, 1.2 when a maintained load test verified the resistance and 1.4
// otherwise, and never written; the two verification switches, which choose the annex's factors;
// the partial factors on negative skin friction of the action sets A1 and A2; the BS 8004:2015
// check with its shaft-only factors; and a hidden switch for detailed results, still exchanged.
class CEC7_UKPage : public CEC7PageBase
{
public:
    static constexpr int kTemplateId = 1512;
    static constexpr int kHelpContext = 3230;
    enum CONTROL {
        IDC_DA1 = 15121, // "DA1(C1 + C2)", "DA2", "DA3"
        IDC_DA2,
        IDC_DA3,
        IDC_DRIVEN, // "Driven", "Bored", "CFA"
        IDC_BORED,
        IDC_CFA,
        IDC_MODEL_FACTOR,
        IDC_SLS_VERIFIED, // "Serviceability is verified by load tests..."
        IDC_ML_VERIFIED,  // "Resistance is verified by a maintained load test..."
        IDC_A1_FACTOR,
        IDC_A2_FACTOR,
        IDC_DETAILED_RESULTS,
        IDC_BS8004, // "Enable serviceability check by applying Fos on shaft capacity"
        IDC_SHAFT_ONLY_COMP,
        IDC_SHAFT_ONLY_TENS,
        IDC_FACTOR_GROUP_1, // the sub-groups "DA1 C1" and "DA1 C2"
        IDC_FACTOR_GROUP_2,
        IDC_FACTOR_LABEL_1,                                       // six labels (CSharedControls)
        IDC_FACTOR_1 = IDC_FACTOR_LABEL_1 + 2 * kFactorsPerGroup, // six read-only factors
        IDC_LIMIT_CONCRETE = IDC_FACTOR_1 + 2 * kFactorsPerGroup,
        IDC_CONCRETE_CALCULATION,
        IDC_CONCRETE_STRESS,
        IDC_STRESS_UNIT,
    };
    static constexpr CSharedControls kControls = {
        IDC_DA1,
        IDC_DRIVEN,
        IDC_MODEL_FACTOR,
        IDC_FACTOR_GROUP_1,
        IDC_FACTOR_LABEL_1,
        IDC_FACTOR_1,
        {IDC_LIMIT_CONCRETE, IDC_CONCRETE_CALCULATION, IDC_CONCRETE_STRESS, IDC_STRESS_UNIT}};
    static constexpr const char* kMaintainedLoadTestFactor = "1.2";
    static constexpr const char* kModelFactor = "1.4";

    explicit CEC7_UKPage(IShellPrompt& prompt);

    void LoadData(CPileData* model, const Tarko::Data::CUnit* units) override;
    void SaveData(CPileData* model) override;
    void OnControlChanged(int control) override;

    int m_bSLSVerified = 0;
    int m_bMLVerified = 0;
    double m_dA1Factor = 1.0;
    double m_dA2Factor = 1.0;
    int m_bDetailedResults = 0;
    int m_bBS8004 = 0;
    double m_dShaftOnlyComp = 0.0;
    double m_dShaftOnlyTens = 0.0;

protected:
    void DoDataExchange(CDialogExchange& exchange) override;
    void Refresh() override;
};
