// The start window's two choices.
#include "app/shell/wx/GeoStartDlg.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

// Puts a two-way choice into a pair of radio buttons and translates between the pressed button and
// the CHOICE values. The choice lives only in the controls, so GetChoice and SetChoice work
// straight on them.
GeoStartDlg::GeoStartDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Starting Davo...")
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    const wxSizerFlags item = wxSizerFlags().Border(wxLEFT | wxRIGHT | wxTOP, 12);
    sizer->Add(new wxStaticText(this, wxID_ANY, "What would you like to do?"), item);
    // wxRB_GROUP starts a group that the next radio button joins, so setting one clears the other.
    m_pNewModel =
        new wxRadioButton(this, wxID_ANY, "Create a &new model", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_pOpenModel = new wxRadioButton(this, wxID_ANY, "&Open an existing model");
    sizer->Add(m_pNewModel, item);
    sizer->Add(m_pOpenModel, item);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), wxSizerFlags().Expand().Border(wxALL, 12));
    SetSizerAndFit(sizer);
    Centre();
    m_pNewModel->SetValue(true);
}

Davo::StartChoice::CHOICE GeoStartDlg::GetChoice() const
{
    return m_pOpenModel->GetValue() ? Davo::StartChoice::CHOICE_OPEN_MODEL : Davo::StartChoice::CHOICE_NEW_MODEL;
}

// This window has no button for CHOICE_RECENT_FILE, so that value presses the new-model button.
void GeoStartDlg::SetChoice(Davo::StartChoice::CHOICE choice)
{
    (choice == Davo::StartChoice::CHOICE_OPEN_MODEL ? m_pOpenModel : m_pNewModel)->SetValue(true);
}
