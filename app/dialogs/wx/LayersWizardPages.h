// The Layers Wizard's windows: the layouts of its five pages and the wizard run over a window.
#pragma once

#include "app/dialogs/wx/WizardShell.h"

#include <map>
#include <memory>

class CMatWizPropertySheet;
class CPileData;
class IShellPrompt;
class wxWindow;

namespace Davo::LayersWizard {

// The layouts of the general page and the four parameter pages, by page id.
std::map<int, CWizardShell::PageLayout> PageLayouts();
// The soil layers table's Layers Wizard shown over the parent (see RunLayersWizard): the sheet
// after Finish, nothing after Cancel.
std::unique_ptr<CMatWizPropertySheet> RunWizardWindow(wxWindow* parent, CPileData& model, int profile, int row,
                                                      IShellPrompt& prompt);

} // namespace Davo::LayersWizard
