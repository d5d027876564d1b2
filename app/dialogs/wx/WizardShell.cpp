// The toolkit's wizard over a wizard presenter: the pages, the steps on Back, Next and Finish, and F1.
#include "app/dialogs/wx/WizardShell.h"

#include "app/dialogs/core/WizardPresenter.h"
#include "app/dialogs/wx/LengthWizardDialog.h"
#include "app/dialogs/wx/PresenterPage.h"
#include "app/ui/WindowServices.h"

#include <wx/sizer.h>

// Puts a toolkit wizard in front of a presenter that holds the state. The toolkit's events carry
// what the controls hold into the presenter, whose answer decides whether the page may change. A
// step back or forward runs in OnBeforePageChanged, GetTarget then answers the page it led to, and
// OnPageChanged ends the step; Finish is decided in OnPageChanging. The pages stand in the
// presenter's order, so its current index picks the page to show.
CWizardShell::CWizardShell(wxWindow* parent, CWizardPresenter& presenter, const std::map<int, PageLayout>& layouts)
    : wxWizard(parent, wxID_ANY, wxString::FromUTF8(presenter.GetCaption())),
      m_Presenter(presenter),
      m_pLeadsOn(new wxWizardPageSimple(this))
{
    m_pLeadsOn->Hide();
    for (int i = 0; i < presenter.GetPageCount(); ++i) {
        auto* page = new CPresenterPage(*this, presenter.GetPage(i));
        if (const auto layout = layouts.find(presenter.GetPage(i).GetPageId()); layout != layouts.end())
            layout->second(*page);
        page->Layout();
        // Before any step the chain of pages ends at the hidden page, so sizing along it would not
        // reach the later pages. Adding each page to the sizer lets all of them count.
        GetPageAreaSizer()->Add(page);
        m_Pages.push_back(page);
    }
    Bind(wxEVT_WIZARD_BEFORE_PAGE_CHANGED, &CWizardShell::OnBeforePageChanged, this);
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &CWizardShell::OnPageChanging, this);
    Bind(wxEVT_WIZARD_PAGE_CHANGED, &CWizardShell::OnPageChanged, this);
    Bind(wxEVT_CHAR_HOOK, &CWizardShell::OnCharHook, this);
}

CPresenterPage* CWizardShell::GetCurrentPresenterPage() const
{
    const int current = m_Presenter.GetCurrent();
    // A negative index means that no page is current. An index past the pages throws from at()
    // instead of reading outside the list.
    return current < 0 ? nullptr : m_Pages.at(static_cast<std::size_t>(current));
}

wxWizardPage* CWizardShell::GetTarget() const
{
    return m_bStepped ? static_cast<wxWizardPage*>(GetCurrentPresenterPage()) : m_pLeadsOn;
}

bool CWizardShell::Run()
{
    if (!m_Presenter.Start())
        return false;
    // A successful Start must leave a page current, since the pointer is used untested.
    CPresenterPage* first = GetCurrentPresenterPage();
    first->ApplyStates();
    return RunWizard(first);
}

void CWizardShell::OnBeforePageChanged(wxWizardEvent& event)
{
    auto* page = dynamic_cast<CPresenterPage*>(event.GetPage());
    // Next on a page without a next page is Finish, which the page-changing event decides.
    if (!page || (event.GetDirection() && !page->GetNext()))
        return;
    page->ReadControls();
    // This event comes before the toolkit asks the page for its neighbour, so the flag set here
    // makes GetTarget answer the page the presenter has just moved to.
    m_bStepped = event.GetDirection() ? m_Presenter.Next() : m_Presenter.Back();
    if (!m_bStepped) {
        event.Veto();
        ShowRefusal(*page);
    }
}

void CWizardShell::OnPageChanging(wxWizardEvent& event)
{
    auto* page = dynamic_cast<CPresenterPage*>(event.GetPage());
    // Back, and Next on a page that has a next one, were settled by the earlier event; only Finish
    // goes on from here.
    if (!page || !event.GetDirection() || page->GetNext())
        return;
    page->ReadControls();
    if (!m_Presenter.Finish()) {
        event.Veto();
        ShowRefusal(*page);
    }
}

void CWizardShell::OnPageChanged(wxWizardEvent& event)
{
    // Left set, the flag would make GetTarget go on answering the current page itself, and the
    // chain would no longer end.
    m_bStepped = false;
    if (auto* page = dynamic_cast<CPresenterPage*>(event.GetPage()))
        page->ApplyStates();
    event.Skip();
}

void CWizardShell::ShowRefusal(CPresenterPage& page)
{
    page.ApplyStates();
    if (wxWindow* control = page.FindControl(page.GetPresenter().GetRefusedControl()))
        control->SetFocus();
}

void CWizardShell::OnCharHook(wxKeyEvent& event)
{
    const CPresenterPage* page = GetCurrentPresenterPage();
    IWindowServices* services = Davo::WindowServices();
    if (event.GetKeyCode() != WXK_F1 || !page || !services || page->GetPresenter().GetHelpContext() == 0) {
        // The hook sees a key before the focused control does; without Skip nothing typed would
        // reach the controls.
        event.Skip();
        return;
    }
    services->ShowHelp(page->GetPresenter().GetHelpContext());
}

bool CWizardShellRunner::RunWizard(CWizardPresenter& wizard)
{
    // Made on the heap and destroyed by the toolkit: a wizard is a top-level window.
    auto* shell = new CWizardShell(m_pParent, wizard, m_Layouts);
    const bool finished = shell->Run();
    // The result is read before this call, as the shell must not be used after it.
    shell->Destroy();
    return finished;
}

void CWizardShellRunner::RunLengthWizard(CPileLengthWizardDlg& dialog)
{
    CLengthWizardDialog window(m_pParent, dialog);
    if (IWindowServices* services = Davo::WindowServices())
        services->RunModalDialog(window);
    else
        window.ShowModal();
}
