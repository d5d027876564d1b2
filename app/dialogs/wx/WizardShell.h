// CWizardShell: a toolkit wizard over a display-free CWizardPresenter, and the runner that shows one modally.
#pragma once

#include "app/dialogs/core/ModalRunner.h"

#include <wx/wizard.h>

#include <functional>
#include <map>
#include <vector>

class CPresenterPage;
class CWizardPresenter;

// One CPresenterPage per presenter page, laid out by the layout of its page id (a page without
// one stays empty). Back and Next run the presenter's step before the page changes (a step that
// stays vetoes the change); Next on a page without a next page is Finish, which ends the wizard
// only when the presenter allows it. F1 opens the current page's help topic.
class CWizardShell : public wxWizard
{
public:
    using PageLayout = std::function<void(CPresenterPage&)>;

    CWizardShell(wxWindow* parent, CWizardPresenter& presenter, const std::map<int, PageLayout>& layouts);

    CWizardPresenter& GetPresenter() const { return m_Presenter; }
    // The toolkit's page of the presenter's current page.
    CPresenterPage* GetCurrentPresenterPage() const;
    // What a page's GetNext and GetPrev answer while they offer the button: the presenter's current
    // page once a step has moved there, and before that a page of no layout that leads nowhere (the
    // toolkit follows the pages' chain to size the wizard, so the chain must end).
    wxWizardPage* GetTarget() const;
    // Runs the wizard modally from the presenter's first page (the presenter is started); true when
    // it ended with Finish. Only through wxWizard::RunWizard: a wizard shown any other way is freed
    // twice when it finishes.
    bool Run();

private:
    void OnBeforePageChanged(wxWizardEvent& event);
    void OnPageChanging(wxWizardEvent& event);
    void OnPageChanged(wxWizardEvent& event);
    void OnCharHook(wxKeyEvent& event);
    // After a refusal: the presenter's states shown and the refused control focused.
    void ShowRefusal(CPresenterPage& page);

    CWizardPresenter& m_Presenter;
    std::vector<CPresenterPage*> m_Pages; // children of the wizard, in the presenter's order
    wxWizardPageSimple* m_pLeadsOn;       // never shown
    bool m_bStepped = false;              // from a step's end until the page changed
};

// The program's runner: a wizard, or the Length Wizard's dialog, shown over the parent window (the
// dialog through the program's dialog runner). Messages go through the prompt the presenters were
// given.
class CWizardShellRunner : public IModalRunner
{
public:
    CWizardShellRunner(wxWindow* parent, std::map<int, CWizardShell::PageLayout> layouts)
        : m_pParent(parent), m_Layouts(std::move(layouts))
    {
    }
    bool RunWizard(CWizardPresenter& wizard) override;
    void RunLengthWizard(CPileLengthWizardDlg& dialog) override;

private:
    wxWindow* m_pParent;
    std::map<int, CWizardShell::PageLayout> m_Layouts;
};
