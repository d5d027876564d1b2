// The capacity data wizard's windows: the layouts of its pages, and the command run on the program's frame.
#pragma once

#include "app/dialogs/wx/WizardShell.h"

#include <map>

class CPileDoc;
class IDocumentObserver;
class IShellPrompt;
class wxWindow;

namespace Davo::CapacityData {

// The layouts of the pages built, by page id.
std::map<int, CWizardShell::PageLayout> PageLayouts();
// The Capacity Data command with its wizard shown over the parent; sender: the frame's active view
// as the document's observer (null when it is none).
bool RunWizardCommand(CPileDoc* document, wxWindow* parent, IShellPrompt& prompt, const IDocumentObserver* sender);

} // namespace Davo::CapacityData
