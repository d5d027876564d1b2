// The pile properties pages' shared steps: first showing, taking the controls back, messages.
#include "app/dialogs/core/PileGeometryPage.h"

#include "app/dialogs/core/PileGeometrySheet.h"

#include <utility>

// Carries the steps the pages of the sheet have in common. The first activation runs OnInitDialog
// and each one runs OnActivate. A page's DoDataExchange moves values both ways: ShowValues sends
// them to the controls, UpdateData brings them back and reports a refusal. Both directions share
// m_Controls and m_Shown, and messages go through the sheet's prompt.
CPileGeometryPage::CPileGeometryPage(CPileGeometry& sheet, int templateId, std::string caption, int helpContext)
    : m_Sheet(sheet), m_nTemplateId(templateId), m_sCaption(std::move(caption)), m_nHelpContext(helpContext)
{
}

void CPileGeometryPage::OnSetActive()
{
    if (!m_bInitialised) {
        // Set before the call, so OnInitDialog runs once only and a return to the page does not
        // read the model over the working values.
        m_bInitialised = true;
        OnInitDialog();
    }
    OnActivate();
}

void CPileGeometryPage::ShowValues()
{
    CDialogExchange exchange(m_Controls, m_Shown, false);
    DoDataExchange(exchange);
}

bool CPileGeometryPage::UpdateData()
{
    CDialogExchange exchange(m_Controls, m_Shown, true);
    DoDataExchange(exchange);
    // Cleared at every attempt, so after a successful one no control from an earlier refusal
    // remains recorded.
    m_nRefusedControl = 0;
    if (const auto& refusal = exchange.GetRefusal()) {
        m_nRefusedControl = refusal->m_nControl;
        Tell(refusal->m_sMessage, IShellPrompt::ICON_WARNING);
        return false;
    }
    return true;
}

// Without the Finish button the controls are not even read; with it, a refused value keeps the
// sheet open.
bool CPileGeometryPage::OnWizardFinish() { return (m_nButtons & BUTTON_FINISH) != 0 && UpdateData(); }

void CPileGeometryPage::Tell(const std::string& text, IShellPrompt::ICON icon) const
{
    m_Sheet.GetPrompt().Ask(text, icon, IShellPrompt::BUTTONS_OK);
}
