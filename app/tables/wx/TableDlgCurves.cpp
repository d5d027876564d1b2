// The curve page-edit dialog: its controls, which buttons read the title, and its answer.
#include "app/tables/wx/TableDlgCurves.h"

#include "app/ui/WindowServices.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

namespace Tarko {

// Lets the user edit a curve's name or choose an action on the curve, and hands back one button
// code with a title. The constructor builds the controls and binds their events; Run shows the
// dialog, and each handler ends it with an id that Run then translates. m_strTitle starts as the
// given title and takes the edit's text only through ReadTitle, which therefore has to run before
// EndModal where the edit is accepted.
CTableDlgCurves::CTableDlgCurves(wxWindow* parent, const std::string& title)
    : wxDialog(parent, wxID_ANY, kCaption), m_strTitle(title)
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Page title");
    m_pTitle = new wxTextCtrl(group->GetStaticBox(), ID_TITLE, wxString::FromUTF8(title), wxDefaultPosition,
                              wxSize(240, -1), wxTE_PROCESS_ENTER);
    group->Add(m_pTitle, wxSizerFlags().Expand().Border(wxALL, 5));
    auto* editButtons = new wxBoxSizer(wxHORIZONTAL);
    editButtons->Add(new wxButton(group->GetStaticBox(), ID_APPLY, "Apply"), wxSizerFlags().Border(wxALL, 5));
    editButtons->Add(new wxButton(group->GetStaticBox(), ID_UNDO, "Undo"), wxSizerFlags().Border(wxALL, 5));
    group->Add(editButtons, wxSizerFlags().Right());

    auto* curveButtons = new wxBoxSizer(wxHORIZONTAL);
    curveButtons->Add(new wxButton(this, ID_COPY, "Copy curve"), wxSizerFlags().Border(wxALL, 5));
    curveButtons->Add(new wxButton(this, ID_DELETE, "Delete curve"), wxSizerFlags().Border(wxALL, 5));

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(group, wxSizerFlags().Expand().Border(wxALL, 8));
    sizer->Add(curveButtons, wxSizerFlags().Centre().Border(wxBOTTOM, 8));
    SetSizerAndFit(sizer);

    // The dialog has no Cancel button for the toolkit to press on Escape: it cancels itself.
    Bind(wxEVT_CHAR_HOOK, &CTableDlgCurves::OnCharHook, this);
    // One handler serves the four buttons by their ids. A further button needs its own Bind here
    // and its id in Run's test, or Run would report it as Cancel.
    Bind(wxEVT_BUTTON, &CTableDlgCurves::OnButton, this, ID_APPLY);
    Bind(wxEVT_BUTTON, &CTableDlgCurves::OnButton, this, ID_UNDO);
    Bind(wxEVT_BUTTON, &CTableDlgCurves::OnButton, this, ID_COPY);
    Bind(wxEVT_BUTTON, &CTableDlgCurves::OnButton, this, ID_DELETE);
    m_pTitle->Bind(wxEVT_TEXT_ENTER, &CTableDlgCurves::OnEnter, this);
    m_pTitle->SetFocus();
}

void CTableDlgCurves::ReadTitle() { m_strTitle = m_pTitle->GetValue().utf8_string(); }

void CTableDlgCurves::OnButton(wxCommandEvent& event)
{
    // With "A" given and "B" typed, Apply returns "B", while Copy curve still returns "A".
    if (event.GetId() == ID_APPLY)
        ReadTitle();
    EndModal(event.GetId());
}

void CTableDlgCurves::OnCharHook(wxKeyEvent& event)
{
    // Other keys must be skipped on, or the title edit would get no typing.
    if (event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE)
        EndModal(wxID_CANCEL);
    else
        event.Skip();
}

void CTableDlgCurves::OnEnter(wxCommandEvent&)
{
    ReadTitle();
    EndModal(wxID_OK);
}

CPageEditResult CTableDlgCurves::Run()
{
    IWindowServices* services = Davo::WindowServices();
    const int code = services ? services->RunModalDialog(*this) : ShowModal();
    int button = code;
    // The toolkit's OK becomes BUTTON_OK, the four button ids pass unchanged, and any other code,
    // such as wxID_CANCEL, counts as Cancel. The title goes back in every case.
    if (code == wxID_OK)
        button = CPageEditResult::BUTTON_OK;
    else if (code != ID_APPLY && code != ID_UNDO && code != ID_COPY && code != ID_DELETE)
        button = CPageEditResult::BUTTON_CANCEL;
    return {button, m_strTitle};
}

} // namespace Tarko
