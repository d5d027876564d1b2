// The pile properties sheet's windows: the layouts of its four pages, their pictures, and the command run on the program's frame.
#pragma once

#include "app/dialogs/wx/WizardShell.h"

#include <map>

class CPileDoc;
class IDocumentObserver;
class IShellPrompt;
class wxWindow;

namespace Davo::PileProperties {

// The layouts of the pages (dialogs 1507, 1510, 1506 and 1508) by page id.
std::map<int, CWizardShell::PageLayout> PageLayouts();
// The Davo Properties command with its sheet shown over the parent; sender: the frame's active
// view as the document's observer (null when it is none).
bool RunWizardCommand(CPileDoc* document, wxWindow* parent, IShellPrompt& prompt, const IDocumentObserver* sender);

} // namespace Davo::PileProperties
