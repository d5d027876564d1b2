// CLengthWizardDialog: the Length Wizard's window over its display-free dialog, and the command run over a window.
#pragma once

#include <wx/dialog.h>

#include <map>

class CPileDoc;
class CPileLengthWizardDlg;
class IShellPrompt;

// Dialog 361 "Length Wizard": the explanation, group "Input" (the load's caption and edit, the
// "Soil profile" and "Cross section" lists), "Calculate" (the default button), group "Output" (the
// length's caption and the result) and "Close". The dialog initialises the presenter, shows its
// states and passes the user's input and changes back.
class CLengthWizardDialog : public wxDialog
{
public:
    CLengthWizardDialog(wxWindow* parent, CPileLengthWizardDlg& presenter);

    CPileLengthWizardDlg& GetPresenter() const { return m_Presenter; }
    // The control of a presenter id; null when the dialog has none.
    wxWindow* FindControl(int id) const;

private:
    void ReadControls();
    void ApplyStates();
    void OnCalculate(wxCommandEvent& event);
    void OnChanged(wxCommandEvent& event);

    CPileLengthWizardDlg& m_Presenter;
    std::map<int, wxWindow*> m_Controls;
    bool m_bApplying = false; // the states going onto the controls are no change of the user's
};

namespace Davo::LengthWizard {

// The Length Wizard command (RunLengthWizard) with its dialog shown over the parent through the
// program's dialog runner.
void RunWindow(wxWindow* parent, CPileDoc& document, int stage, int profile, int section, IShellPrompt& prompt);

} // namespace Davo::LengthWizard
