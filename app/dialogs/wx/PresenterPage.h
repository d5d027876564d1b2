// CPresenterPage: a wizard page of the toolkit over a display-free page presenter: its controls, the states copied onto them and the user's input passed back.
#pragma once

#include <wx/wizard.h>

#include <map>
#include <string>
#include <vector>

class CWizardShell;
class IPagePresenter;
class wxCheckBox;
class wxChoice;
class wxComboBox;
class wxRadioButton;
class wxStaticBoxSizer;
class wxStaticText;
class wxTextCtrl;

// The page's layout adds its controls through the Add functions, each under the presenter's
// control id; every other decision (what is checked, enabled or written, and where Back and Next
// lead) is the presenter's. GetNext and GetPrev only tell the wizard which buttons to show: the
// page reached is the one the presenter makes current.
class CPresenterPage : public wxWizardPage
{
public:
    CPresenterPage(CWizardShell& shell, IPagePresenter& presenter);

    IPagePresenter& GetPresenter() const { return m_Presenter; }

    // Next is offered while the presenter shows Next; null otherwise, which makes it Finish.
    wxWizardPage* GetNext() const override;
    // Back is offered while the presenter shows Back.
    wxWizardPage* GetPrev() const override;

    // ---- Layout: controls made on parent (the page or a group's box) under their ids ----
    wxCheckBox* AddCheck(wxWindow* parent, int id, const wxString& caption);
    // first: the first button of its group.
    wxRadioButton* AddRadio(wxWindow* parent, int id, const wxString& caption, bool first);
    wxTextCtrl* AddEdit(wxWindow* parent, int id);
    // A read-only text of several lines.
    wxTextCtrl* AddNote(wxWindow* parent, int id, const wxSize& size);
    wxChoice* AddChoice(wxWindow* parent, int id, const std::vector<std::string>& entries);
    // A window of another kind (a grid) shown, hidden and enabled by the presenter's id.
    wxWindow* AddWindow(int id, wxWindow* window);
    // A list whose text can also be typed; its entries are the presenter's.
    wxComboBox* AddCombo(wxWindow* parent, int id);
    // A group's box on parent, whose caption the presenter may write and which it may hide.
    wxStaticBoxSizer* AddGroup(wxWindow* parent, int id, const wxString& caption);
    // A fixed caption (id wxID_ANY) or one the presenter writes.
    wxStaticText* AddLabel(wxWindow* parent, int id, const wxString& caption);
    // The sizer the page's layout fills, under the page's caption.
    wxSizer* GetBodySizer() const { return m_pBody; }

    // The user's input (texts, checks, choices) into the presenter's states; the states onto the
    // controls.
    void ReadControls();
    void ApplyStates();
    // The control of a presenter id; null when the page has none.
    wxWindow* FindControl(int id) const;

private:
    void OnChanged(wxCommandEvent& event);
    void OnEditChanged(wxCommandEvent& event);
    void OnEditFocus(wxFocusEvent& event);

    CWizardShell& m_Shell;
    IPagePresenter& m_Presenter;
    wxSizer* m_pBody = nullptr;
    std::map<int, wxWindow*> m_Controls;
};
