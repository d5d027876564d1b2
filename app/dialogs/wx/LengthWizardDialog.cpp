// The Length Wizard's window: its controls, the states copied both ways and Calculate.
#include "app/dialogs/wx/LengthWizardDialog.h"

#include "app/dialogs/core/PileLengthWizardDlg.h"
#include "app/dialogs/wx/DialogLayout.h"
#include "app/dialogs/wx/WizardShell.h"
#include "app/ui/WindowServices.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

using Dialog = CPileLengthWizardDlg;

constexpr int kExplanationWidth = 420; // px, where the explanation wraps
constexpr int kLengthListWidth = 160;  // px, the load edit and the lists
// The result label's caption until a length is found: room for " No result found.".
constexpr const char* kResultRoom = " No result found.   ";

} // namespace

// The constructor starts the presenter, builds the controls and files those that have a presenter
// id in m_Controls. It then copies the states over, fits the window and binds the handlers. The
// order matters: ApplyStates looks up its controls in the map without a null check, so it can't
// run before they are filed. The presenter is held by reference and has to outlive the dialog.
CLengthWizardDialog::CLengthWizardDialog(wxWindow* parent, CPileLengthWizardDlg& presenter)
    : wxDialog(parent, wxID_ANY, Dialog::kCaption), m_Presenter(presenter)
{
    // Comes before the first read of the states, as the explanation below is taken from them.
    presenter.OnInitDialog();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // Written once: a label written again loses its wrapping.
    auto* explanation = new wxStaticText(this, Dialog::IDC_EXPLANATION, "");
    explanation->SetLabel(wxString::FromUTF8(presenter.Controls().GetLabel(Dialog::IDC_EXPLANATION)));
    explanation->Wrap(kExplanationWidth);
    m_Controls[Dialog::IDC_EXPLANATION] = explanation;
    sizer->Add(explanation, 0, wxEXPAND | wxALL, Davo::kControlGap);

    auto* input = new wxStaticBoxSizer(wxVERTICAL, this, "Input");
    wxWindow* inputBox = input->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, Davo::kControlGap, Davo::kControlGap);
    grid->AddGrowableCol(0, 1);
    // Adds one caption and control to the two-column grid. A caption without an id of its own
    // stays out of the map: wxID_ANY is no presenter id, and several such captions would share one
    // key.
    const auto addRow = [&](int captionId, const wxString& caption, wxWindow* control) {
        auto* label = new wxStaticText(inputBox, captionId, caption);
        if (captionId != wxID_ANY)
            m_Controls[captionId] = label;
        grid->Add(label, 0, wxALIGN_CENTER_VERTICAL);
        control->SetMinSize(wxSize(kLengthListWidth, -1));
        grid->Add(control, 0, wxALIGN_CENTER_VERTICAL);
        // Filed under the control's window id, which is the presenter's id given to it when it was
        // made.
        m_Controls[control->GetId()] = control;
    };
    auto* load = new wxTextCtrl(inputBox, Dialog::IDC_LOAD);
    addRow(Dialog::IDC_LOAD_CAPTION, "", load);
    addRow(wxID_ANY, "Soil profile", new wxChoice(inputBox, Dialog::IDC_SOIL_PROFILE));
    addRow(wxID_ANY, "Cross section", new wxChoice(inputBox, Dialog::IDC_CROSS_SECTION));
    input->Add(grid, 0, wxEXPAND | wxALL, Davo::kControlGap);
    sizer->Add(input, 0, wxEXPAND | wxLEFT | wxRIGHT, Davo::kControlGap);

    auto* calculate = new wxButton(this, Dialog::IDC_CALCULATE, "Calculate");
    // Enter pressed in the load edit starts the calculation.
    calculate->SetDefault();
    m_Controls[Dialog::IDC_CALCULATE] = calculate;
    sizer->Add(calculate, 0, wxALIGN_RIGHT | wxALL, Davo::kControlGap);

    auto* output = new wxStaticBoxSizer(wxHORIZONTAL, this, "Output");
    wxWindow* outputBox = output->GetStaticBox();
    auto* lengthCaption = new wxStaticText(outputBox, Dialog::IDC_LENGTH_CAPTION, "");
    auto* result = new wxStaticText(outputBox, Dialog::IDC_RESULT, kResultRoom);
    m_Controls[Dialog::IDC_LENGTH_CAPTION] = lengthCaption;
    m_Controls[Dialog::IDC_RESULT] = result;
    output->Add(lengthCaption, 0, wxALIGN_CENTER_VERTICAL | wxALL, Davo::kControlGap);
    output->Add(result, 1, wxALIGN_CENTER_VERTICAL | wxALL, Davo::kControlGap);
    sizer->Add(output, 0, wxEXPAND | wxLEFT | wxRIGHT, Davo::kControlGap);

    sizer->Add(new wxButton(this, wxID_CANCEL, "Close"), 0, wxALIGN_RIGHT | wxALL, Davo::kControlGap);
    // Escape acts as the "Close" button.
    SetEscapeId(wxID_CANCEL);

    // Before the fit, so that the captions and the list entries count in the window's first size.
    ApplyStates();
    SetSizerAndFit(sizer);

    // Bound after the first ApplyStates, so filling the controls can't reach the presenter as a
    // user's change.
    calculate->Bind(wxEVT_BUTTON, &CLengthWizardDialog::OnCalculate, this);
    load->Bind(wxEVT_TEXT, &CLengthWizardDialog::OnChanged, this);
    for (const int list : {Dialog::IDC_SOIL_PROFILE, Dialog::IDC_CROSS_SECTION})
        m_Controls[list]->Bind(wxEVT_CHOICE, &CLengthWizardDialog::OnChanged, this);
}

wxWindow* CLengthWizardDialog::FindControl(int id) const
{
    // A lookup with find adds nothing to the map; operator[] would leave a null entry behind for
    // an unknown id and can't be used in a const method.
    const auto found = m_Controls.find(id);
    return found == m_Controls.end() ? nullptr : found->second;
}

// Copies what the user can edit into the presenter's states: the load's text as UTF-8 and the two
// selections. Captions and the result travel the other way, in ApplyStates. A list with nothing
// chosen hands on wxNOT_FOUND, which is -1.
void CLengthWizardDialog::ReadControls()
{
    CControlStates& states = m_Presenter.Controls();
    states.SetLabel(Dialog::IDC_LOAD,
                    static_cast<wxTextCtrl*>(FindControl(Dialog::IDC_LOAD))->GetValue().utf8_string());
    for (const int list : {Dialog::IDC_SOIL_PROFILE, Dialog::IDC_CROSS_SECTION})
        states.SetSelection(list, static_cast<wxChoice*>(FindControl(list))->GetSelection());
}

void CLengthWizardDialog::ApplyStates()
{
    // While this is set OnChanged returns at once, so an event raised by the writes below can't
    // read half-updated controls back into the presenter.
    m_bApplying = true;
    const CControlStates& states = m_Presenter.Controls();
    for (const int label : {Dialog::IDC_LOAD_CAPTION, Dialog::IDC_LENGTH_CAPTION, Dialog::IDC_RESULT})
        FindControl(label)->SetLabel(wxString::FromUTF8(states.GetLabel(label)));
    auto* load = static_cast<wxTextCtrl*>(FindControl(Dialog::IDC_LOAD));
    const wxString loadText = wxString::FromUTF8(states.GetLabel(Dialog::IDC_LOAD));
    // ApplyStates also runs after each keystroke in this edit. Writing the same text again would
    // move the caret, so an edit that already shows "12" for the state "12" is left alone.
    // ChangeValue, unlike SetValue, sends no text event.
    if (load->GetValue() != loadText)
        load->ChangeValue(loadText);
    for (const int id : {Dialog::IDC_SOIL_PROFILE, Dialog::IDC_CROSS_SECTION}) {
        auto* list = static_cast<wxChoice*>(FindControl(id));
        // The entries are appended just while the list is empty, so they aren't doubled by later
        // calls. A list once filled keeps its entries, even if those in the states change; the
        // selection is set on each call.
        if (list->IsEmpty())
            for (const std::string& entry : states.GetEntries(id))
                list->Append(wxString::FromUTF8(entry));
        list->SetSelection(states.GetSelection(id));
    }
    m_bApplying = false;
}

void CLengthWizardDialog::OnCalculate(wxCommandEvent&)
{
    // The presenter calculates from its states, not from the controls, so these are read first and
    // the result is copied back afterwards.
    ReadControls();
    m_Presenter.OnCalculate();
    ApplyStates();
    // The captions may have changed their length, so the sizers place them again within the
    // present window size.
    Layout();
}

void CLengthWizardDialog::OnChanged(wxCommandEvent& event)
{
    if (m_bApplying)
        return;
    // Read, tell the presenter which control changed, show the outcome: OnControlChanged must find
    // the new value in the states, and whatever it alters there reaches the window through
    // ApplyStates.
    ReadControls();
    m_Presenter.OnControlChanged(event.GetId());
    ApplyStates();
}

namespace Davo::LengthWizard {

void RunWindow(wxWindow* parent, CPileDoc& document, int stage, int profile, int section, IShellPrompt& prompt)
{
    // The layout map is empty, as this command brings a dialog of its own and no wizard pages. The
    // runner is a local and lives until RunLengthWizard returns.
    CWizardShellRunner runner(parent, {});
    RunLengthWizard(document, stage, profile, section, runner, prompt);
}

} // namespace Davo::LengthWizard
