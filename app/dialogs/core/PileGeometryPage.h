// CPileGeometryPage: a page of the pile properties sheet as the wizard's presenter sees it: its controls, its data exchange with the sheet's working values and its messages.
#pragma once

#include "app/dialogs/core/DialogExchange.h"
#include "app/dialogs/core/WizardPresenter.h"
#include "app/document/ShellPrompt.h"

#include <string>

class CPileGeometry;

// The page reads its working values from the model the first time it becomes current
// (OnInitDialog), and takes them back from its controls each time it is left; a refused value is
// shown through the sheet's prompt and keeps the page. Finish is possible only while the page
// shows it.
class CPileGeometryPage : public IPagePresenter
{
public:
    CPileGeometryPage(CPileGeometry& sheet, int templateId, std::string caption, int helpContext);

    int GetPageId() const override { return m_nTemplateId; }
    std::string GetCaption() const override { return m_sCaption; }
    int GetHelpContext() const override { return m_nHelpContext; }
    int GetButtons() const override { return m_nButtons; }
    CControlStates& Controls() override { return m_Controls; }
    const CControlStates& Controls() const { return m_Controls; }
    // OnInitDialog the first time, then OnActivate.
    void OnSetActive() override;
    void OnControlChanged(int control) override { (void)control; }
    bool UpdateData() override;
    int GetRefusedControl() const override { return m_nRefusedControl; }
    bool OnWizardFinish() override;

    // True once the page has read its working values from the model.
    bool IsInitialised() const { return m_bInitialised; }

protected:
    // Reads the page's working values from the model and shows them.
    virtual void OnInitDialog() = 0;
    // Each time the page becomes current: its buttons, then what it shows.
    virtual void OnActivate() = 0;
    // Names every control with its working value (CDialogExchange).
    virtual void DoDataExchange(CDialogExchange& exchange) = 0;
    // The working values into the controls.
    void ShowValues();
    void SetButtons(int buttons) { m_nButtons = buttons; }
    // A message with OK.
    void Tell(const std::string& text, IShellPrompt::ICON icon) const;

    CPileGeometry& m_Sheet;

private:
    int m_nTemplateId;
    std::string m_sCaption;
    int m_nHelpContext;
    int m_nButtons = 0;
    CControlStates m_Controls;
    CDialogExchange::ShownNumbers m_Shown;
    bool m_bInitialised = false;
    int m_nRefusedControl = 0;
};
