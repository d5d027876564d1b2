// CMatWizPage: a page of the Layers Wizard as the wizard's presenter sees it: the model, the profile row, the chosen material's index, its controls and its messages.
#pragma once

#include "app/dialogs/core/DialogExchange.h"
#include "app/dialogs/core/WizardPresenter.h"

#include "framework/Dimension.h"
#include "framework/Storage.h"
#include "framework/Unit.h"

#include <array>
#include <string>
#include <type_traits>

class CPileData;
class CSoilProfile;
class IShellPrompt;

// A value a page shows of a float member of a model object (the owner): shown and stored in the
// unit of the member's storage, which the unit control beside it (0: none) names.
template <class Page, class Owner>
struct CMatWizStoredField
{
    double Page::*m_Value;
    int m_nUnitControl;
    const Tarko::Storage<float>& (Owner::*m_Storage)() const;
    void (Owner::*m_Set)(float);
};

// What every page of the wizard is given: the model, the soil profile (0-based, of the current
// stage) and the row the new layer goes before, the index of the chosen material (shared by the
// pages, owned by the sheet) and the prompt of the page's messages.
struct CMatWizContext
{
    CPileData* m_pModel = nullptr;
    int m_nProfile = 0;
    int m_nRow = 0;
    int* m_pMaterialIndex = nullptr;
    IShellPrompt* m_pPrompt = nullptr;
    // How many times the general page has chosen the working material (an existing one copied, or
    // the type changed); null for none. A parameter page shown before a later choice shows the
    // working material afresh, so that it never writes the previous choice's values into this one.
    int* m_pMaterialChoice = nullptr;
};

// A page is initialised the first time it becomes current (OnInitDialog, then its members shown in
// the controls); each time it becomes current, and after each change of a list or check box, it
// sets its labels and enabling from its controls (Refresh). Its members are taken back from the
// controls each time it is left; a refused value is shown through the prompt and keeps the page.
// Values are shown in the model's unit set.
class CMatWizPage : public IPagePresenter
{
public:
    // The controls the four parameter pages share: the method list, the limiting stresses at the
    // top and base of the layer with their units, the maximum limiting value with its unit, and the
    // group of material factors (M1, M2, M3 and their captions).
    enum COMMON_CONTROL {
        IDC_METHOD = 2001,
        IDC_TOP,
        IDC_TOP_UNIT,
        IDC_BASE,
        IDC_BASE_UNIT,
        IDC_MAX_VALUE,
        IDC_MAX_UNIT,
        IDC_FACTOR_GROUP,
        IDC_M1_LABEL,
        IDC_M1,
        IDC_M2_LABEL,
        IDC_M2,
        IDC_M3_LABEL,
        IDC_M3,
        IDC_PAGE_CONTROLS, // the first id of a page's own controls
    };
    CMatWizPage(int pageId, std::string caption, int buttons, const CMatWizContext& context);

    int GetPageId() const override { return m_nPageId; }
    std::string GetCaption() const override { return m_sCaption; }
    int GetHelpContext() const override { return 0; }
    int GetButtons() const override { return m_nButtons; }
    CControlStates& Controls() override { return m_Controls; }
    const CControlStates& Controls() const { return m_Controls; }
    void OnSetActive() override;
    // A list or check box changed: the labels and enabling again.
    void OnControlChanged(int control) override;
    bool UpdateData() override;
    int GetRefusedControl() const override { return m_nRefusedControl; }

    // Factors are shown for the code-based method under a design code other than IS 2911.
    static bool AreFactorsShown(const CPileData& model);

protected:
    // The members from the working objects and the lists filled, before they are first shown (and,
    // on a page that follows the material chosen, again after each later choice).
    virtual void OnInitDialog() {}
    // Whether the page shows the working material afresh after the general page chose another.
    virtual bool FollowsMaterialChoice() const { return false; }
    // Names every control with its member (CDialogExchange).
    virtual void DoDataExchange(CDialogExchange& exchange) = 0;
    // The labels and enabling from the controls' states.
    virtual void Refresh() {}

    const CMatWizContext& Context() const { return m_Context; }
    CPileData& Model() const { return *m_Context.m_pModel; }
    // The profile the layer goes into; null when the current stage has no such profile.
    const CSoilProfile* Profile() const;
    // The model's unit set, which the pages show values in, and a unit's label.
    const Tarko::Data::CUnit& Units() const;
    std::string UnitLabel(Tarko::Dimension dimension) const;
    void Tell(const std::string& text) const;
    // An exchange that shows members in their controls, for a page that shows some of them again.
    CDialogExchange Showing() { return CDialogExchange(m_Controls, m_Shown, false); }

    // A method list's entry, index 0-based: shown when the list has it, no entry shown otherwise;
    // taken back only when an entry is chosen, so that a method the list lacks is kept.
    void MethodList(CDialogExchange& exchange, int control, int& index) const;
    // A number of the model's float members with the range the model states for it, read in the
    // unit the page shows it in; a refusal of it begins with its name (its row's label) and unit.
    void Value(CDialogExchange& exchange, int control, double& value, const Varnek::InputRanges::CValueRange& range,
               const std::string& name) const;
    // M1, M2 and M3 with their ranges.
    void Factors(CDialogExchange& exchange);
    // M1 1.0; M2 and M3 the factors of sets 1 and 2 where the model has that many sets.
    template <class FactorOf>
    void LoadFactors(FactorOf factorOf);
    // The factors of sets 0 to the model's count - 1: 1.0, M2, then M3 for every further set.
    template <class SetFactor>
    void StoreFactors(SetFactor setFactor) const;
    // The entry a list shows, or the member when it shows none.
    int ShownIndex(int control, int member) const;
    // The shared enabling: M1 to M3 disabled, M3 hidden, and the group with M1 and M2 shown (M2
    // enabled) only while factors are shown.
    void RefreshFactors();
    // The owner's members of the fields into the page's values, the values back into the owner,
    // and the fields' unit controls labelled.
    template <class Page, class Owner, std::size_t N>
    void LoadStored(Page& page, const std::type_identity_t<Owner>& owner,
                    const std::array<CMatWizStoredField<Page, Owner>, N>& fields) const
    {
        for (const CMatWizStoredField<Page, Owner>& field : fields)
            page.*field.m_Value = Units().Shown((owner.*field.m_Storage)());
    }
    template <class Page, class Owner, std::size_t N>
    void StoreStored(const Page& page, std::type_identity_t<Owner>& owner,
                     const std::array<CMatWizStoredField<Page, Owner>, N>& fields) const
    {
        for (const CMatWizStoredField<Page, Owner>& field : fields)
            (owner.*field.m_Set)(Units().Stored(page.*field.m_Value, (owner.*field.m_Storage)()));
    }
    template <class Page, class Owner, std::size_t N>
    void LabelStored(const std::type_identity_t<Owner>& owner,
                     const std::array<CMatWizStoredField<Page, Owner>, N>& fields)
    {
        for (const CMatWizStoredField<Page, Owner>& field : fields) {
            if (field.m_nUnitControl != 0)
                m_Controls.SetLabel(field.m_nUnitControl, UnitLabel((owner.*field.m_Storage)().GetDimension()));
        }
    }

    double m_dFactor1 = 1.0; // M1, always 1.0
    double m_dFactor2 = 1.0; // M2, the factor of set 1
    double m_dFactor3 = 1.0; // M3, the factor of every further set

private:
    int FactorSetCount() const;

    int m_nPageId;
    std::string m_sCaption;
    int m_nButtons;
    CMatWizContext m_Context;
    CControlStates m_Controls;
    CDialogExchange::ShownNumbers m_Shown;
    bool m_bInitialised = false;
    int m_nChoiceShown = 0; // the material choice the members were taken from
    int m_nRefusedControl = 0;
};

template <class FactorOf>
void CMatWizPage::LoadFactors(FactorOf factorOf)
{
    const int sets = FactorSetCount();
    m_dFactor1 = 1.0;
    if (sets >= 2)
        m_dFactor2 = factorOf(1);
    if (sets >= 3)
        m_dFactor3 = factorOf(2);
}

template <class SetFactor>
void CMatWizPage::StoreFactors(SetFactor setFactor) const
{
    const int sets = FactorSetCount();
    for (int set = 0; set < sets; ++set)
        setFactor(set, static_cast<float>(set == 0 ? 1.0 : set == 1 ? m_dFactor2 : m_dFactor3));
}
