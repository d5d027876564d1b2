// The capacity data pages' shared steps: first showing, taking the controls back, messages.
#include "app/dialogs/core/CapacityDataPage.h"

#include "app/document/ShellPrompt.h"
#include "framework/Unit.h"

#include <cassert>
#include <utility>

// Carries the steps common to the wizard's pages: filling the controls from the members, reading
// them back and putting messages to the user. Both directions run through the derived page's
// DoDataExchange, told apart by the last argument of CDialogExchange, and share m_Controls and
// m_Shown. LoadData has to come before the first OnSetActive, since the controls are filled just
// once.
CCapacityDataPage::CCapacityDataPage(int templateId, std::string caption, int helpContext, int buttons,
                                     IShellPrompt& prompt)
    : CCapacityDataPropPage(templateId),
      m_sCaption(std::move(caption)),
      m_nHelpContext(helpContext),
      m_nButtons(buttons),
      m_Prompt(prompt)
{
}

void CCapacityDataPage::OnSetActive()
{
    // A page returned to keeps what its controls hold; only Refresh runs again.
    if (!m_bShown) {
        CDialogExchange exchange(m_Controls, m_Shown, false);
        DoDataExchange(exchange);
        m_bShown = true;
    }
    Refresh();
}

bool CCapacityDataPage::UpdateData()
{
    CDialogExchange exchange(m_Controls, m_Shown, true);
    DoDataExchange(exchange);
    // Cleared first, so that a successful pass does not leave the control of an earlier refusal
    // behind.
    m_nRefusedControl = 0;
    if (const auto& refusal = exchange.GetRefusal()) {
        m_nRefusedControl = refusal->m_nControl;
        m_Prompt.Ask(refusal->m_sMessage, IShellPrompt::ICON_WARNING, IShellPrompt::BUTTONS_OK);
        return false;
    }
    return true;
}

void CCapacityDataPage::Tell(const std::string& text) const
{
    m_Prompt.Ask(text, IShellPrompt::ICON_WARNING, IShellPrompt::BUTTONS_OK);
}

bool CCapacityDataPage::AskOkCancel(const std::string& text) const
{
    return m_Prompt.Ask(text, IShellPrompt::ICON_QUESTION, IShellPrompt::BUTTONS_OK_CANCEL) == IShellPrompt::ANSWER_YES;
}

bool CCapacityDataPage::DeleteResultsAsking() const
{
    // Without a callback the answer is false, the same as when the callback declines.
    return m_pfnDeleteResults != nullptr && m_pfnDeleteResults(m_pDocument, 1);
}

const Tarko::Data::CUnit& CCapacityDataPage::Units() const
{
    assert(m_pUnits && "a page converts values only once LoadData has given it the units");
    return *m_pUnits;
}

std::string CCapacityDataPage::UnitLabel(Tarko::Dimension dimension) const
{
    return m_pUnits ? m_pUnits->Label(dimension, true, false) : "";
}

bool CCapacityDataPage::SelectRadio(int control, int first, int count)
{
    // With first 1061 and count 3, ids 1061 to 1063 belong to the group; 1064 returns false and
    // changes no mark.
    if (control < first || control >= first + count)
        return false;
    for (int radio = first; radio < first + count; ++radio)
        m_Controls.SetCheck(radio, radio == control);
    return true;
}
