// CCalcMethodPage: the capacity data wizard's first page: the calculation method and the design code.
#pragma once

#include "app/dialogs/core/CapacityDataPage.h"

#include <array>

class CPileData;

// Chooses working load, design resistance or code based, and the code of the code-based method;
// Next leads to the page of that choice after the questions a change of method or code needs. It
// never finishes the wizard. LoadData and SaveData carry the method and the code; a change that
// needs the factor sets of materials and loads rebuilt sets m_bResetFactorSets, which the command
// reads after Finish.
class CCalcMethodPage : public CCapacityDataPage
{
public:
    static constexpr int kTemplateId = 106;
    static constexpr int kHelpContext = 3180;
    // Controls of the page.
    enum CONTROL {
        IDC_WORKING_LOAD = 1061, // the three method radio buttons, one group in method order
        IDC_DESIGN_RESISTANCE,
        IDC_CODE_BASED,
        IDC_COUNTRY_CODE, // drop-down list of kCountryCodes
        IDC_NOTE,         // read-only note on the methods
    };
    // The country-code list: entry n stands for the design code n - 1.
    static constexpr std::array<const char*, 4> kCountryCodes = {"<Select>", "EC7 (No National Annex)",
                                                                 "EC7 (U.K. National Annex)", "IS 2911"};

    static constexpr const char* kSelectCountryCode = "Select a valid country code!";
    static constexpr const char* kMethodQuestion =
        "Changing the calculation method from \"Code Based\" may necessitate changes in the materials data.\n\n"
        "Where possible materials data will be updated automatically, but all material data will need to be "
        "checked.\n\nDo you wish to continue?";
    static constexpr const char* kCodeQuestion =
        "Changing the design code may necessitate changes\nin the materials data.\n\n"
        "Where possible materials data will be updated automatically,\nbut all material data will need to be "
        "checked.\n\nDo you wish to continue?";
    static constexpr const char* kNote =
        "Note:\r\n1. In Working Load approach, user-defined partial/global factors\r\nare applied to skin friction "
        "and end bearing components. Negative\r\nskin friction is included in computation of allowable "
        "bearing\r\ncapacity.\r\n\r\n2. In Design Resistance approach, user-defined partial/global\r\nfactors are "
        "still applied to skin friction and bearing components.\r\nHowever, user needs to specify material and "
        "model factors too.\r\nNegative skin friction is excluded in the calculation of design\r\nresistance."
        "\r\n\r\n3. In Code Based approach, FoS are taken directly from the code.\r\nThey are not defined by the "
        "user unlike the above two methods.";

    explicit CCalcMethodPage(IShellPrompt& prompt);

    void LoadData(CPileData* model, const Tarko::Data::CUnit* units) override;
    void SaveData(CPileData* model) override;
    // The template id of the page of the method and code chosen, or kStay.
    int OnWizardNext() override;
    void OnControlChanged(int control) override;

    // The IS 2911 materials message for the materials whose methods belong to IS 2911; "" when
    // the model's code is not IS 2911 or no material uses them.
    static std::string IS2911MaterialsMessage(const CPileData& model);

    CPileData* m_pModel = nullptr;
    int m_nCalcMethod = 0;  // AnalysisOptions::CALC_METH
    int m_nCountryCode = 0; // entry of kCountryCodes
    bool m_bResetFactorSets = false;

protected:
    void DoDataExchange(CDialogExchange& exchange) override;
    void Refresh() override;

private:
    // The question of a change from the model's method or code: Cancel, or an IS 2911 material
    // left, keeps the page; otherwise the factor sets are to be reset.
    bool ConfirmChange(const char* question);
};
