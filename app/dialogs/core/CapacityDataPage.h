// CCapacityDataPage: a page of the capacity data wizard as the wizard's presenter sees it: the engine's page base with its controls, its data exchange and its messages.
#pragma once

#include "app/dialogs/core/DialogExchange.h"
#include "app/dialogs/core/WizardPresenter.h"

#include "engine/model/CapacityDataPropPage.h"
#include "framework/Dimension.h"
#include "framework/Storage.h"

#include <string>

class IShellPrompt;

// The members are shown in the controls when the page first becomes current, and taken back from
// them each time it is left; a refused value is shown through the prompt and keeps the page.
class CCapacityDataPage : public CCapacityDataPropPage, public IPagePresenter
{
public:
    static constexpr int kMethodPage = 106; // where Back leads from every other page
    static constexpr const char* kNoCapacity = "Select either tension or compression capacity calculations.";

    // buttons: the BUTTON bits the page shows; helpContext 0 for a page without help.
    CCapacityDataPage(int templateId, std::string caption, int helpContext, int buttons, IShellPrompt& prompt);

    int GetPageId() const override { return GetTemplateId(); }
    std::string GetCaption() const override { return m_sCaption; }
    int GetHelpContext() const override { return m_nHelpContext; }
    int GetButtons() const override { return m_nButtons; }
    CControlStates& Controls() override { return m_Controls; }
    const CControlStates& Controls() const { return m_Controls; }
    // The members shown the first time, then Refresh.
    void OnSetActive() override;
    void OnControlChanged(int control) override { (void)control; }
    bool UpdateData() override;
    int GetRefusedControl() const override { return m_nRefusedControl; }

protected:
    // Names every control with its member (CDialogExchange).
    virtual void DoDataExchange(CDialogExchange& exchange) = 0;
    // Enables the controls and sets their texts from the controls' own states.
    virtual void Refresh() {}
    // A message with OK; and a question with OK and Cancel, true for OK.
    void Tell(const std::string& text) const;
    bool AskOkCancel(const std::string& text) const;
    // The results callback with ask set: true when the results are gone or there were none.
    bool DeleteResultsAsking() const;
    // The display units LoadData gives the page, which its values are shown in; the sheet loads
    // every page before it is shown.
    const Tarko::Data::CUnit& Units() const;
    // The unit's label in brackets ("" before LoadData).
    std::string UnitLabel(Tarko::Dimension dimension) const;
    // The label of the unit a stored member is shown in, from the dimension its storage names.
    template <class T>
    std::string UnitLabel(const Tarko::Storage<T>& storage) const
    {
        return UnitLabel(storage.GetDimension());
    }
    // When control is one of the radio buttons first, first + 1, ... of a group of count: it alone
    // checked, and true.
    bool SelectRadio(int control, int first, int count);

private:
    std::string m_sCaption;
    int m_nHelpContext;
    int m_nButtons;
    IShellPrompt& m_Prompt;
    CControlStates m_Controls;
    CDialogExchange::ShownNumbers m_Shown;
    bool m_bShown = false;
    int m_nRefusedControl = 0;
};
