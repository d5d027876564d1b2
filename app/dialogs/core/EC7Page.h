// CEC7Page: the capacity data wizard's page of the code-based method under Eurocode 7 without a national annex.
#pragma once

#include "app/dialogs/core/EC7PageBase.h"

// Design approach, pile type, design procedure with its model factor, the load transfer between
// piles and the concrete items of a CEC7 code object (a CEC7_UK passes too). The procedure "Model
// pile" fixes the model factor at 1.0 and offers the load transfer; "Alternative method" offers
// the model factor. "Number of profiles" counts the soil profiles of the model's current stage; it
// is only shown, and never range-checked, so that no model is kept from finishing the page. Every
// refresh takes the controls back with their ranges.
class CEC7Page : public CEC7PageBase
{
public:
    static constexpr int kTemplateId = 1520;
    static constexpr int kHelpContext = 3220;
    enum CONTROL {
        IDC_DA1 = 15201, // "DA1(C1 + C2)", "DA2", "DA3"
        IDC_DA2,
        IDC_DA3,
        IDC_DRIVEN, // "Driven", "Bored", "CFA"
        IDC_BORED,
        IDC_CFA,
        IDC_MODEL_PILE,  // "Model pile"
        IDC_ALTERNATIVE, // "Alternative method"
        IDC_MODEL_FACTOR,
        IDC_NUM_PROFILES,
        IDC_LOAD_TRANSFER,
        IDC_FACTOR_GROUP_1, // the two sub-groups of "Partial Resistance Factors"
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
    enum PROCEDURE { MODEL_PILE = 0, ALTERNATIVE_METHOD = 1 };
    static constexpr const char* kModelPileFactor = "1.0";

    explicit CEC7Page(IShellPrompt& prompt);

    void LoadData(CPileData* model, const Tarko::Data::CUnit* units) override;
    void SaveData(CPileData* model) override;
    void OnControlChanged(int control) override;

    int m_nProcedure = MODEL_PILE;
    int m_nNumProfiles = 1;
    int m_bLoadTransfer = 0;

protected:
    void DoDataExchange(CDialogExchange& exchange) override;
    void Refresh() override;
};
