// IPagePresenter and CWizardPresenter: the pages of a wizard and the steps between them, without a display.
#pragma once

#include "app/dialogs/core/ControlStates.h"

#include <string>
#include <utility>
#include <vector>

// What a wizard page decides: its controls' states, its data exchange and its answers to Back,
// Next and Finish. The window shows the states and hands the user's input back.
class IPagePresenter
{
public:
    enum BUTTON { BUTTON_BACK = 1, BUTTON_NEXT = 2, BUTTON_FINISH = 4 };
    // OnWizardBack and OnWizardNext answer the page id to show, or one of these.
    static constexpr int kStay = -1;
    static constexpr int kDefaultPage = 0; // the page before or after in the wizard's order

    virtual ~IPagePresenter() = default;

    // The page's id (its dialog template) and caption.
    virtual int GetPageId() const = 0;
    virtual std::string GetCaption() const = 0;
    // The help topic of F1 on the page; 0: none.
    virtual int GetHelpContext() const = 0;
    // The buttons the page shows (BUTTON bits), as its OnSetActive set them.
    virtual int GetButtons() const = 0;

    virtual CControlStates& Controls() = 0;
    // Each time the page becomes the current one: its buttons and controls refreshed (the members
    // shown in the controls the first time).
    virtual void OnSetActive() = 0;
    // The user changed a check box, radio button or list (its new state is in Controls()).
    virtual void OnControlChanged(int control) = 0;
    // The user typed in an edit box (its new text is in Controls()).
    virtual void OnEditChanged(int control) { (void)control; }
    // An edit box got the focus (gained) or lost it.
    virtual void OnEditFocus(int control, bool gained)
    {
        (void)control;
        (void)gained;
    }
    // The controls taken into the members; false, with the refusal shown, when one is refused.
    virtual bool UpdateData() = 0;
    // The control of the last refusal (0: none), for the window to give it the focus.
    virtual int GetRefusedControl() const = 0;

    virtual int OnWizardBack() { return kDefaultPage; }
    virtual int OnWizardNext() { return kDefaultPage; }
    // True when the wizard may end with Finish on this page; the page takes its controls itself.
    virtual bool OnWizardFinish() { return UpdateData(); }
};

// The steps of a wizard over its pages (not owned, each outliving the wizard), in the order added.
// Back and Next ask the current page first, then take its controls (a refusal stays), then make
// the page asked for current.
class CWizardPresenter
{
public:
    explicit CWizardPresenter(std::string caption) : m_sCaption(std::move(caption)) {}

    void AddPage(IPagePresenter& page) { m_Pages.push_back(&page); }
    int GetPageCount() const { return static_cast<int>(m_Pages.size()); }
    IPagePresenter& GetPage(int index) const { return *m_Pages.at(static_cast<std::size_t>(index)); }
    // The index of the page with an id; -1 when none has it.
    int IndexOf(int pageId) const;
    const std::string& GetCaption() const { return m_sCaption; }

    // The first page made current; false when the wizard has no page.
    bool Start();
    // The current page's index (-1 before Start) and the page itself.
    int GetCurrent() const { return m_nCurrent; }
    IPagePresenter& Current() const { return GetPage(m_nCurrent); }

    // One step from the current page; true when another page became current.
    bool Next();
    bool Back();
    // True when the wizard may end with Finish on the current page.
    bool Finish();

private:
    // The page an answer of OnWizardBack or OnWizardNext leads to (-1: stay); step is -1 or +1.
    int Target(int answer, int step) const;
    bool Step(int answer, int step);
    void MakeCurrent(int index);

    std::string m_sCaption;
    std::vector<IPagePresenter*> m_Pages;
    int m_nCurrent = -1;
};
