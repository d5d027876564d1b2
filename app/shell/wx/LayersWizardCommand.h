// The soil profiles' window with its Layers Wizard: the table kit's window given the dialogs' wizard.
#pragma once

#include <memory>

class CPileData;
class ILayersWizardSheet;
class wxView;
class wxWindow;

namespace Davo::LayersWizard {

// The wizard over the parent, its messages through the program's prompt; the finished sheet as the
// soil layers table takes it, null after Cancel (or without the program's services).
std::unique_ptr<ILayersWizardSheet> RunCommand(wxWindow* parent, CPileData& model, int profile, int row);
// A new soil profiles window whose table runs the wizard.
wxView* MakeSoilProfilesView();

} // namespace Davo::LayersWizard
