// CMatWizPropertySheet: the Layers Wizard without a display: a new soil layer with a new or an existing material, its five pages and what Finish stores.
#pragma once

#include "app/dialogs/core/MatWizGeneralData.h"
#include "app/dialogs/core/MatWizMaterialPages.h"
#include "app/dialogs/core/WizardPresenter.h"

#include "engine/model/PileDrainedMaterial.h"
#include "engine/model/PileGeoLayer.h"
#include "engine/model/PileUndrainedMaterial.h"

#include <memory>

class CPileData;
class IModalRunner;
class IShellPrompt;

// The sheet "Layers Wizard": the general page, then the skin-friction and end-bearing pages of a
// drained or an undrained material. The pages fill the working layer and materials; the model
// changes only in SaveData, after Finish.
//
// The chosen material (m_iMaterialIndex, 0-based in the list of its type) is the list's count for a
// new material, which SaveData appends. An existing material takes the pages' values in place, at
// its own index, so that every other layer keeps its material. A row whose layer is of air or void,
// or refers to a material its list lacks, starts a new material.
class CMatWizPropertySheet
{
public:
    static constexpr const char* kCaption = "Layers Wizard";

    explicit CMatWizPropertySheet(IShellPrompt& prompt);
    CMatWizPropertySheet(const CMatWizPropertySheet&) = delete;
    CMatWizPropertySheet& operator=(const CMatWizPropertySheet&) = delete;

    // The model (outliving the sheet), the soil profile (0-based, of the current stage) and the row
    // (0-based) the new layer goes before; the row equal to the profile's layer count appends it.
    // vesic: "Vesic" is offered among the drained end-bearing methods. The working materials get the
    // model's factor sets (and the IS 2911 methods while that code is active), and the pages are
    // made.
    void LoadData(CPileData& model, int profile, int row, bool vesic);
    // After Finish: the material stored in its list and the working layer made to refer to it.
    void SaveData();

    CWizardPresenter& Presenter() { return m_Presenter; }
    CMatWizGeneralData& GeneralPage() { return *m_pGeneral; }
    CMatWizDrainedSF& DrainedSFPage() { return *m_pDrainedSF; }
    CMatWizDrainedEB& DrainedEBPage() { return *m_pDrainedEB; }
    CMatWizUndrainedSF& UndrainedSFPage() { return *m_pUndrainedSF; }
    CMatWizUndrainedEB& UndrainedEBPage() { return *m_pUndrainedEB; }

    int m_iMaterialIndex = 0;
    int m_nMaterialChoice = 0; // the general page's choices of a material, counted
    PileGeoLayer m_Layer;
    PileDrainedMaterial m_DrainedMaterial{0};
    PileUndrainedMaterial m_UndrainedMaterial{0};

private:
    // The general page's name, unit weight and strength factor into the material; a new one gets
    // the model's factor sets first.
    template <class Material>
    void TakeGeneralData(const std::vector<Material>& materials, Material& material) const;
    // The material into its list at the chosen index (appended when new); its 1-based number.
    template <class Material>
    int Place(std::vector<Material>& materials, const Material& material) const;

    IShellPrompt& m_Prompt;
    CPileData* m_pModel = nullptr;
    std::unique_ptr<CMatWizGeneralData> m_pGeneral;
    std::unique_ptr<CMatWizDrainedSF> m_pDrainedSF;
    std::unique_ptr<CMatWizDrainedEB> m_pDrainedEB;
    std::unique_ptr<CMatWizUndrainedSF> m_pUndrainedSF;
    std::unique_ptr<CMatWizUndrainedEB> m_pUndrainedEB;
    CWizardPresenter m_Presenter;
};

namespace Davo::LayersWizard {

// The soil layers table's Layers Wizard: the sheet for the row of the profile, "Vesic" offered,
// run by the runner; the sheet after Finish (its SaveData not yet called), nothing after Cancel.
std::unique_ptr<CMatWizPropertySheet> RunLayersWizard(CPileData& model, int profile, int row, IModalRunner& runner,
                                                      IShellPrompt& prompt);

} // namespace Davo::LayersWizard
