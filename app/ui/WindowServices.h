// IWindowServices: what a window asks of the program around it, without knowing the program.
#pragma once

#include "app/document/ShellPrompt.h"

#include <functional>

class CPileDoc;
class wxAuiMDIParentFrame;
class wxDialog;
class wxDocument;
class wxView;
class wxWindow;

class IWindowServices
{
public:
    virtual ~IWindowServices() = default;

    // Where questions and messages go.
    virtual IShellPrompt& GetPrompt() = 0;
    // Help on one topic of the help book.
    virtual void ShowHelp(int context) = 0;
    // Runs a modal dialog as the main frame runs its own (tests answer them); its end code.
    virtual int RunModalDialog(wxDialog& dialog) = 0;
    // The frame the model's windows open in; null before it is made or after it is gone.
    virtual wxAuiMDIParentFrame* GetParentFrame() = 0;
    // Opens the window of a kind (Davo::WINDOW_KIND) for the document, or brings the open one
    // forward; null when it could not be made (the user was told why).
    virtual wxView* OpenWindow(int kind, wxDocument& document) = 0;
    // The document's open window of a kind, or null.
    virtual wxView* GetWindow(const wxDocument& document, int kind) = 0;
    // The Length Wizard on a stage of the document (its checks first); the soil profile and
    // cross-section are those the calling window shows (0 when it shows none).
    virtual void RunLengthWizard(CPileDoc& document, int stage, int profile, int section) = 0;
};

namespace Davo {

// The program's services; null while no program runs (a window made alone, in a test).
IWindowServices* WindowServices();
// The frame the model's windows open in; null without the program or its frame.
wxAuiMDIParentFrame* ParentFrame();
// F1 and the help event in a window (and the windows inside it) call show: help on the window,
// before the frame's help on the active view.
void BindHelp(wxWindow& window, std::function<void()> show);

} // namespace Davo
