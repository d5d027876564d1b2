// IModalRunner: how a command runs its modal window, so that tests can stand in for the user.
#pragma once

class CPileLengthWizardDlg;
class CWizardPresenter;

// The program shows the window and returns when the user ends it; a test drives the presenter's
// steps itself. Nothing of the model may change inside: the command writes after a Finish.
class IModalRunner
{
public:
    virtual ~IModalRunner() = default;
    // Runs the wizard from its first page; true when it ended with Finish, false for Cancel, the
    // Escape key or the close box.
    virtual bool RunWizard(CWizardPresenter& wizard) = 0;
    // Runs the Length Wizard's dialog until the user closes it; a runner of wizards alone shows none.
    virtual void RunLengthWizard(CPileLengthWizardDlg& dialog) { (void)dialog; }
};
