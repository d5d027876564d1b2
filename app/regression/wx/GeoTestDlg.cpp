// The Batch testing dialog's controls.
#include "app/regression/wx/GeoTestDlg.h"

#include <wx/button.h>
#include <wx/filepicker.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

// Lays out two folder pickers and a pair of radio buttons in one vertical sizer, and exposes their
// state as UTF-8 strings and a bool. The controls themselves hold the state: the getters read them
// and the setters write to them, so there is no second copy to keep in step. Whether the choice
// changes by a click or through SetUpdate, UpdateReportState runs afterwards and leaves the report
// folder enabled only for a comparison.
GeoTestDlg::GeoTestDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Batch testing")
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    const wxSizerFlags label = wxSizerFlags().Border(wxLEFT | wxRIGHT | wxTOP, 10);
    const wxSizerFlags field = wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT, 10);
    sizer->Add(new wxStaticText(this, wxID_ANY, "Folder of test files (.pls, .plt):"), label);
    m_pFolder = new wxDirPickerCtrl(this, wxID_ANY, "", "Folder of test files", wxDefaultPosition, wxSize(420, -1),
                                    wxDIRP_USE_TEXTCTRL | wxDIRP_DIR_MUST_EXIST);
    sizer->Add(m_pFolder, field);
    // wxRB_GROUP opens a radio group, and m_pCompare, created next without the flag, joins it. The
    // two are therefore exclusive, and IsUpdate needs to read only one of them.
    m_pUpdate =
        new wxRadioButton(this, wxID_ANY, "Update the stored results", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_pCompare = new wxRadioButton(this, wxID_ANY, "Compare new results with the stored ones");
    sizer->Add(m_pUpdate, label);
    sizer->Add(m_pCompare, label);
    sizer->Add(new wxStaticText(this, wxID_ANY, "Report folder (empty: the folder of test files):"), label);
    m_pReportFolder = new wxDirPickerCtrl(this, wxID_ANY, "", "Report folder", wxDefaultPosition, wxSize(420, -1),
                                          wxDIRP_USE_TEXTCTRL | wxDIRP_DIR_MUST_EXIST);
    sizer->Add(m_pReportFolder, field);
    sizer->Add(CreateButtonSizer(wxOK | wxCANCEL), wxSizerFlags().Expand().Border(wxALL, 10));
    SetSizerAndFit(sizer);
    m_pCompare->SetValue(true);
    m_pUpdate->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateReportState(); });
    m_pCompare->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateReportState(); });
    // SetValue sends no wxEVT_RADIOBUTTON, so choosing the default above ran no handler; this call
    // brings the report picker into line with it.
    UpdateReportState();
}

std::string GeoTestDlg::GetFolder() const { return m_pFolder->GetPath().utf8_string(); }

bool GeoTestDlg::IsUpdate() const { return m_pUpdate->GetValue(); }

std::string GeoTestDlg::GetReportFolder() const { return m_pReportFolder->GetPath().utf8_string(); }

void GeoTestDlg::SetFolder(const std::string& folder) { m_pFolder->SetPath(wxString::FromUTF8(folder)); }

void GeoTestDlg::SetUpdate(bool update)
{
    (update ? m_pUpdate : m_pCompare)->SetValue(true);
    // Called directly because a radio button set from code raises no event.
    UpdateReportState();
}

void GeoTestDlg::SetReportFolder(const std::string& folder) { m_pReportFolder->SetPath(wxString::FromUTF8(folder)); }

void GeoTestDlg::UpdateReportState()
{
    // Updating writes no report.
    m_pReportFolder->Enable(!IsUpdate());
}
