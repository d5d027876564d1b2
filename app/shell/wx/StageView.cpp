// The "New Stage Title" dialog: the title field, the stage number field and OK's whole-number check.
#include "app/shell/wx/StageView.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/valnum.h>

#include <algorithm>
#include <charconv>
#include <string>

// m_Values starts as a copy of the preset, so a title the user never touches is still returned.
StageView::StageView(wxWindow* parent, const CNewStage& preset)
    : wxDialog(parent, wxID_ANY, "New Stage Title"), m_Values(preset)
{
    m_pTitle = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(preset.m_sTitle));
    // Typing is limited to whole numbers; OK checks what was pasted.
    m_pAfter = new wxTextCtrl(this, wxID_ANY, std::to_string(preset.m_nAfter), wxDefaultPosition, wxDefaultSize, 0,
                              wxIntegerValidator<int>());
    m_pTitle->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_Values.m_sTitle = m_pTitle->GetValue().utf8_string(); });

    auto* fields = new wxFlexGridSizer(2, wxSize(8, 8));
    fields->AddGrowableCol(1);
    fields->Add(new wxStaticText(this, wxID_ANY, "Title"), wxSizerFlags().CenterVertical());
    fields->Add(m_pTitle, wxSizerFlags().Expand());
    fields->Add(new wxStaticText(this, wxID_ANY, "Insert after Stage "), wxSizerFlags().CenterVertical());
    fields->Add(m_pAfter, wxSizerFlags().Expand());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(fields, wxSizerFlags(1).Expand().Border(wxALL, 10));
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), wxSizerFlags().Expand().Border(wxALL, 10));
    SetSizerAndFit(sizer);
    // Widens the fitted dialog to at least 360 pixels: a fitted width of 250 becomes 360, one of
    // 420 stays. The height is kept.
    SetSize(wxSize(std::max(GetSize().GetWidth(), 360), GetSize().GetHeight()));
    m_pTitle->SetFocus();
    Bind(wxEVT_BUTTON, &StageView::OnOK, this, wxID_OK);
}

// Blanks around the number are dropped and the rest must be consumed entirely: " 12 " gives 12,
// while "12a" stops at the letter and is refused, as is a number too large for int. On refusal
// m_Values keeps its earlier stage number.
bool StageView::TakeValues()
{
    const std::string text = m_pAfter->GetValue().Strip(wxString::both).utf8_string();
    int after = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, after);
    if (text.empty() || error != std::errc() || stop != end) {
        m_pAfter->SetFocus();
        m_pAfter->SelectAll();
        return false;
    }
    m_Values.m_nAfter = after;
    return true;
}

// The event is not skipped, so the toolkit's own OK handling does not run and the dialog closes
// only through EndModal.
void StageView::OnOK(wxCommandEvent&)
{
    if (TakeValues())
        EndModal(wxID_OK);
    else
        wxBell();
}
