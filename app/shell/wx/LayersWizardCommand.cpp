// The soil profiles' window with its Layers Wizard: the dialogs' finished sheet handed to the table.
#include "app/shell/wx/LayersWizardCommand.h"

#include "app/dialogs/core/MatWizPropertySheet.h"
#include "app/dialogs/wx/LayersWizardPages.h"
#include "app/tables/core/TableLayers.h"
#include "app/tables/wx/TableWindows.h"
#include "app/ui/WindowServices.h"

#include <utility>

namespace {

// The table's view of the finished sheet.
class CFinishedLayersWizard : public ILayersWizardSheet
{
public:
    explicit CFinishedLayersWizard(std::unique_ptr<CMatWizPropertySheet> sheet) : m_pSheet(std::move(sheet)) {}
    void SaveData() override { m_pSheet->SaveData(); }
    const PileGeoLayer& GetLayer() const override { return m_pSheet->m_Layer; }

private:
    std::unique_ptr<CMatWizPropertySheet> m_pSheet;
};

} // namespace

namespace Davo::LayersWizard {

std::unique_ptr<ILayersWizardSheet> RunCommand(wxWindow* parent, CPileData& model, int profile, int row)
{
    IWindowServices* services = Davo::WindowServices();
    if (services == nullptr)
        return nullptr;
    std::unique_ptr<CMatWizPropertySheet> sheet = RunWizardWindow(parent, model, profile, row, services->GetPrompt());
    if (!sheet)
        return nullptr;
    return std::make_unique<CFinishedLayersWizard>(std::move(sheet));
}

wxView* MakeSoilProfilesView() { return Davo::TableWindows::MakeSoilProfilesView(RunCommand); }

} // namespace Davo::LayersWizard
