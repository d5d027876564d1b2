// A wizard page over its presenter: the controls made, the states copied both ways and the changes passed on.
#include "app/dialogs/wx/PresenterPage.h"

#include "app/dialogs/core/WizardPresenter.h"
#include "app/dialogs/wx/WizardShell.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/font.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// Only texts the user can type are read back; the others are the presenter's to write.
bool IsEditable(const wxTextCtrl& text) { return text.IsEditable(); }

// Line ends as the toolkit's text boxes want them.
wxString DisplayText(const std::string& text)
{
    wxString shown = wxString::FromUTF8(text);
    // ApplyStates compares this form with what the box returns, so "a\r\nb" from the presenter has
    // to become "a\nb" here; otherwise an unchanged text would look different and be rewritten
    // each time.
    shown.Replace("\r\n", "\n");
    return shown;
}

// The entries a presenter gives a list, when they differ from those shown (none given: the
// layout's own stay; an empty list given: the list is emptied).
template <class List>
void FillEntries(List& list, const std::optional<std::vector<std::string>>& entries)
{
    if (!entries)
        return;
    wxArrayString shown;
    for (const std::string& entry : *entries)
        shown.Add(wxString::FromUTF8(entry));
    // Set drops the list's selection, so it runs only for entries that differ, and callers put the
    // selection back after this call.
    if (list.GetStrings() != shown)
        list.Set(shown);
}

} // namespace

// The presenter is held by reference and must outlive the page. The controls come later, from the
// layout that fills the body sizer.
CPresenterPage::CPresenterPage(CWizardShell& shell, IPagePresenter& presenter)
    : wxWizardPage(&shell), m_Shell(shell), m_Presenter(presenter)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* caption = new wxStaticText(this, wxID_ANY, wxString::FromUTF8(presenter.GetCaption()));
    caption->SetFont(caption->GetFont().Bold().Larger());
    sizer->Add(caption, 0, wxBOTTOM, 8);
    m_pBody = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pBody, 1, wxEXPAND);
    SetSizer(sizer);
}

wxWizardPage* CPresenterPage::GetNext() const
{
    // Only null or not null matters to the wizard's buttons: with BUTTON_NEXT cleared the null
    // makes the page look like the last one.
    return (m_Presenter.GetButtons() & IPagePresenter::BUTTON_NEXT) ? m_Shell.GetTarget() : nullptr;
}

wxWizardPage* CPresenterPage::GetPrev() const
{
    return (m_Presenter.GetButtons() & IPagePresenter::BUTTON_BACK) ? m_Shell.GetTarget() : nullptr;
}

wxCheckBox* CPresenterPage::AddCheck(wxWindow* parent, int id, const wxString& caption)
{
    auto* check = new wxCheckBox(parent, id, caption);
    check->Bind(wxEVT_CHECKBOX, &CPresenterPage::OnChanged, this);
    m_Controls[id] = check;
    return check;
}

wxRadioButton* CPresenterPage::AddRadio(wxWindow* parent, int id, const wxString& caption, bool first)
{
    // wxRB_GROUP starts a group that the radio buttons made after it join, so a layout must add a
    // group's buttons one after another, the first with first set.
    auto* radio = new wxRadioButton(parent, id, caption, wxDefaultPosition, wxDefaultSize, first ? wxRB_GROUP : 0);
    radio->Bind(wxEVT_RADIOBUTTON, &CPresenterPage::OnChanged, this);
    m_Controls[id] = radio;
    return radio;
}

wxTextCtrl* CPresenterPage::AddEdit(wxWindow* parent, int id)
{
    auto* text = new wxTextCtrl(parent, id);
    text->Bind(wxEVT_TEXT, &CPresenterPage::OnEditChanged, this);
    text->Bind(wxEVT_SET_FOCUS, &CPresenterPage::OnEditFocus, this);
    text->Bind(wxEVT_KILL_FOCUS, &CPresenterPage::OnEditFocus, this);
    m_Controls[id] = text;
    return text;
}

wxTextCtrl* CPresenterPage::AddNote(wxWindow* parent, int id, const wxSize& size)
{
    // No event is bound: the text is read-only, and ReadControls skips it through IsEditable.
    auto* text = new wxTextCtrl(parent, id, "", wxDefaultPosition, size, wxTE_MULTILINE | wxTE_READONLY);
    m_Controls[id] = text;
    return text;
}

wxChoice* CPresenterPage::AddChoice(wxWindow* parent, int id, const std::vector<std::string>& entries)
{
    auto* choice = new wxChoice(parent, id);
    for (const std::string& entry : entries)
        choice->Append(wxString::FromUTF8(entry));
    choice->Bind(wxEVT_CHOICE, &CPresenterPage::OnChanged, this);
    m_Controls[id] = choice;
    return choice;
}

wxWindow* CPresenterPage::AddWindow(int id, wxWindow* window)
{
    // The map holds one window per id, so adding a second under the same id replaces the first,
    // which then gets no more states.
    m_Controls[id] = window;
    return window;
}

wxComboBox* CPresenterPage::AddCombo(wxWindow* parent, int id)
{
    auto* combo = new wxComboBox(parent, id);
    // Only a pick from the list is passed on at once; typed text reaches the states with the next
    // ReadControls.
    combo->Bind(wxEVT_COMBOBOX, &CPresenterPage::OnChanged, this);
    m_Controls[id] = combo;
    return combo;
}

wxStaticBoxSizer* CPresenterPage::AddGroup(wxWindow* parent, int id, const wxString& caption)
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, parent, caption);
    // The box is registered because a sizer is no window and could not be enabled, shown or
    // labelled by ApplyStates.
    m_Controls[id] = group->GetStaticBox();
    return group;
}

wxStaticText* CPresenterPage::AddLabel(wxWindow* parent, int id, const wxString& caption)
{
    auto* label = new wxStaticText(parent, id, caption);
    // Fixed captions share wxID_ANY; registered, they would overwrite one another in the map and
    // ApplyStates would treat the last as the presenter's.
    if (id != wxID_ANY)
        m_Controls[id] = label;
    return label;
}

wxWindow* CPresenterPage::FindControl(int id) const
{
    const auto found = m_Controls.find(id);
    return found == m_Controls.end() ? nullptr : found->second;
}

void CPresenterPage::ReadControls()
{
    CControlStates& states = m_Presenter.Controls();
    for (const auto& [id, window] : m_Controls) {
        // The order of the casts matters: in common ports wxComboBox derives from wxChoice, so the
        // combo must be tested first or its typed text would be lost.
        if (auto* check = dynamic_cast<wxCheckBox*>(window))
            states.SetCheck(id, check->GetValue());
        else if (auto* radio = dynamic_cast<wxRadioButton*>(window))
            states.SetCheck(id, radio->GetValue());
        else if (auto* combo = dynamic_cast<wxComboBox*>(window)) {
            // Index and text are both kept: for a text that matches no entry the index is -1 and
            // the label alone carries the input.
            states.SetSelection(id, combo->GetSelection());
            states.SetLabel(id, combo->GetValue().utf8_string());
        } else if (auto* choice = dynamic_cast<wxChoice*>(window))
            states.SetSelection(id, choice->GetSelection());
        else if (auto* text = dynamic_cast<wxTextCtrl*>(window); text && IsEditable(*text))
            states.SetLabel(id, text->GetValue().utf8_string());
    }
}

void CPresenterPage::ApplyStates()
{
    const CControlStates& states = m_Presenter.Controls();
    for (const auto& [id, window] : m_Controls) {
        const CControlState state = states.Get(id);
        window->Enable(state.m_bEnabled);
        window->Show(state.m_bShown);
        if (auto* check = dynamic_cast<wxCheckBox*>(window))
            check->SetValue(state.m_nChecked != 0);
        else if (auto* radio = dynamic_cast<wxRadioButton*>(window)) {
            // Only the checked button is set, and the toolkit clears the rest of its group. With
            // states 0 and 1 the second is set and the first goes off by itself.
            if (state.m_nChecked != 0)
                radio->SetValue(true);
        } else if (auto* combo = dynamic_cast<wxComboBox*>(window)) {
            FillEntries(*combo, state.m_Entries);
            // The selection goes before the text because selecting an entry overwrites the box. A
            // selection of -1 is skipped, leaving the text to the label below.
            if (state.m_nSelection >= 0 && combo->GetSelection() != state.m_nSelection)
                combo->SetSelection(state.m_nSelection);
            if (combo->GetValue() != wxString::FromUTF8(state.m_sLabel))
                combo->ChangeValue(wxString::FromUTF8(state.m_sLabel));
        } else if (auto* choice = dynamic_cast<wxChoice*>(window)) {
            FillEntries(*choice, state.m_Entries);
            // Set after the entries, which may have just been replaced; -1 leaves nothing
            // selected.
            choice->SetSelection(state.m_nSelection);
        } else if (auto* text = dynamic_cast<wxTextCtrl*>(window)) {
            // An equal text is left alone, so the caret stays put while the user types.
            // ChangeValue sends no wxEVT_TEXT; SetValue would, and would lead back into
            // OnEditChanged from here.
            const wxString shown = DisplayText(state.m_sLabel);
            if (text->GetValue() != shown)
                text->ChangeValue(shown);
        } else if (states.All().count(id) != 0)
            window->SetLabel(wxString::FromUTF8(state.m_sLabel)); // an empty label too, once written
    }
    // Showing or hiding controls does not move their neighbours until the sizers run again.
    Layout();
}

void CPresenterPage::OnChanged(wxCommandEvent& event)
{
    // Every control is read before the presenter is told, so it decides on current input, and its
    // answer is applied last; applying first would overwrite what the user just entered.
    ReadControls();
    m_Presenter.OnControlChanged(event.GetId());
    ApplyStates();
}

void CPresenterPage::OnEditChanged(wxCommandEvent& event)
{
    ReadControls();
    m_Presenter.OnEditChanged(event.GetId());
    ApplyStates();
}

void CPresenterPage::OnEditFocus(wxFocusEvent& event)
{
    // Skipped first, before the early return, because the toolkit's text box needs its focus
    // events to work properly.
    event.Skip();
    // A page being hidden loses its focus too: only the page shown answers.
    if (!IsShownOnScreen())
        return;
    ReadControls();
    // One handler serves both events: true when the box gains the focus, false when it loses it.
    m_Presenter.OnEditFocus(event.GetId(), event.GetEventType() == wxEVT_SET_FOCUS);
    ApplyStates();
}
