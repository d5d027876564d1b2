// The start dialog's controls and what they give back.
#include "app/shell/wx/GeoTipDlg.h"

#include "app/ui/DialogFocus.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

// Offers three ways to start and holds the answer in its controls until the caller reads it with
// GetChoice, GetPath and IsShowAtStartup. The list box and m_RecentFiles share one index, which
// turns a selected row back into a path. User clicks and the setter SelectRecentFile both end in
// OnRecentSelected, so picking a file also presses the third radio button.
GeoTipDlg::GeoTipDlg(wxWindow* parent, const std::vector<std::string>& recentFiles, bool showAtStartup)
    : wxDialog(parent, wxID_ANY, "Starting Davo..."), m_RecentFiles(recentFiles)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    const wxSizerFlags item = wxSizerFlags().Border(wxLEFT | wxRIGHT | wxTOP, 12);
    sizer->Add(new wxStaticText(this, wxID_ANY, "What would you like to do?"), item);
    m_pNewModel =
        new wxRadioButton(this, wxID_ANY, "Create a &new model", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_pOpenModel = new wxRadioButton(this, wxID_ANY, "&Open an existing model");
    m_pRecentFile = new wxRadioButton(this, wxID_ANY, "Open a &recent model:");
    sizer->Add(m_pNewModel, item);
    sizer->Add(m_pOpenModel, item);
    sizer->Add(m_pRecentFile, item);

    wxArrayString paths;
    // The rows keep the order of m_RecentFiles and the list is not sorted; GetPath and
    // SelectRecentFile would pick the wrong file otherwise.
    for (const std::string& path : m_RecentFiles)
        paths.Add(wxString::FromUTF8(path));
    m_pRecentList = new wxListBox(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(460, 140)), paths, wxLB_SINGLE);
    // The list sits under its choice, indented like the choice's label.
    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    listRow->AddSpacer(FromDIP(24));
    listRow->Add(m_pRecentList, wxSizerFlags(1).Expand());
    sizer->Add(listRow, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT | wxTOP, 12));

    m_pShowAtStartup = new wxCheckBox(this, wxID_ANY, "&Show this dialog at start-up");
    m_pShowAtStartup->SetValue(showAtStartup);
    sizer->Add(m_pShowAtStartup, wxSizerFlags().Border(wxALL, 12));
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), wxSizerFlags().Expand().Border(wxBOTTOM | wxRIGHT, 12));
    SetSizerAndFit(sizer);
    Centre();

    // Setting a radio button from code sends no event, so the list's state is brought up to date
    // by the direct call at the end.
    m_pNewModel->SetValue(true);
    for (wxRadioButton* button : {m_pNewModel, m_pOpenModel, m_pRecentFile})
        button->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateListState(); });
    m_pRecentList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnRecentSelected(); });
    // A double-click on a recent file opens it at once.
    m_pRecentList->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
        // The choice has to be set before the dialog ends, since the caller reads it from the
        // controls afterwards.
        OnRecentSelected();
        EndModal(wxID_OK);
    });
    UpdateListState();
    Davo::TakeFocusWhenShown(*this);
}

Davo::StartChoice::CHOICE GeoTipDlg::GetChoice() const
{
    if (m_pOpenModel->GetValue())
        return Davo::StartChoice::CHOICE_OPEN_MODEL;
    if (m_pRecentFile->GetValue())
        return Davo::StartChoice::CHOICE_RECENT_FILE;
    return Davo::StartChoice::CHOICE_NEW_MODEL;
}

// Reads the list alone, not the choice: a file selected earlier is still returned after the user
// goes back to another radio button, so the caller has to look at GetChoice first.
std::string GeoTipDlg::GetPath() const
{
    const int selection = m_pRecentList->GetSelection();
    if (selection == wxNOT_FOUND || selection >= static_cast<int>(m_RecentFiles.size()))
        return {};
    return m_RecentFiles[static_cast<std::size_t>(selection)];
}

bool GeoTipDlg::IsShowAtStartup() const { return m_pShowAtStartup->GetValue(); }

// Choosing CHOICE_RECENT_FILE here selects no row, so GetPath stays empty until a file is picked.
void GeoTipDlg::SetChoice(Davo::StartChoice::CHOICE choice)
{
    switch (choice) {
    case Davo::StartChoice::CHOICE_NEW_MODEL: m_pNewModel->SetValue(true); break;
    case Davo::StartChoice::CHOICE_OPEN_MODEL: m_pOpenModel->SetValue(true); break;
    case Davo::StartChoice::CHOICE_RECENT_FILE: m_pRecentFile->SetValue(true); break;
    }
    UpdateListState();
}

void GeoTipDlg::SelectRecentFile(int index)
{
    // An index outside the list changes neither the selection nor the choice: with 3 files, 0 to 2
    // are taken and 3 is ignored.
    if (index < 0 || index >= static_cast<int>(m_RecentFiles.size()))
        return;
    // SetSelection sends no list event, so the handler is called by hand to press the third
    // button.
    m_pRecentList->SetSelection(index);
    OnRecentSelected();
}

void GeoTipDlg::SetShowAtStartup(bool show) { m_pShowAtStartup->SetValue(show); }

void GeoTipDlg::OnRecentSelected()
{
    m_pRecentFile->SetValue(true);
    UpdateListState();
}

void GeoTipDlg::UpdateListState()
{
    // The list stays usable: picking a file in it is the quickest way to the third choice.
    m_pRecentList->Enable(!m_RecentFiles.empty());
}
