// The About box: the program's name and the version of each of its files.
#include "app/shell/wx/AboutBox.h"

#include <wx/button.h>
#include <wx/font.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <boost/algorithm/string/replace.hpp>

namespace Tarko {

CStatusDialog::CStatusDialog(wxWindow* parent) : wxDialog(parent, wxID_ANY, "About Davo")
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* name = new wxStaticText(this, wxID_ANY, "Davo");
    name->SetFont(name->GetFont().Scaled(1.6f).Bold());
    sizer->Add(name, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxTOP, 12));
    sizer->Add(new wxStaticText(this, wxID_ANY, "Version " DAVO_VERSION), wxSizerFlags().Border(wxLEFT | wxRIGHT, 12));
    sizer->Add(new wxStaticText(this, wxID_ANY, "Geotechnical design of a single pile: capacity and settlement."),
               wxSizerFlags().Border(wxLEFT | wxRIGHT | wxTOP, 12));
    sizer->Add(new wxStaticText(this, wxID_ANY, "Components:"), wxSizerFlags().Border(wxLEFT | wxRIGHT | wxTOP, 12));
    // Selectable, so that the versions can be copied into a support request.
    m_pComponents = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, FromDIP(wxSize(420, 90)),
                                   wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP);
    m_pComponents->SetMargins(FromDIP(6), FromDIP(4));
    sizer->Add(m_pComponents, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT | wxTOP, 12));
    sizer->Add(CreateStdDialogButtonSizer(wxOK), wxSizerFlags().Expand().Border(wxALL, 12));
    SetSizerAndFit(sizer);
    Centre();
}

void CStatusDialog::SetComponents(const std::string& components)
{
    // The lines end in "\r\n"; the text control wants plain line ends and no trailing empty line.
    std::string text = boost::algorithm::replace_all_copy(components, "\r\n", "\n");
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    m_pComponents->SetValue(wxString::FromUTF8(text));
}

std::string CStatusDialog::GetComponentsText() const { return std::string(m_pComponents->GetValue().utf8_str()); }

} // namespace Tarko
