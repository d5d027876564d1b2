// The Layers Wizard's sheet: its pages made in order, the material placed in its list and the new layer made on Finish.
#include "app/dialogs/core/MatWizPropertySheet.h"

#include "app/dialogs/core/ModalRunner.h"

#include "engine/model/PileData.h"

#include <boost/algorithm/string/trim.hpp>

#include <initializer_list>

// Gathers a new layer and its material in working objects and writes the material to the model
// only in SaveData. LoadData must run first, because it makes the pages that SaveData and the page
// accessors dereference. RunLayersWizard does that, runs the pages and returns the sheet after
// Finish, leaving SaveData to its caller. SaveData completes m_Layer but does not insert it into
// the profile.
CMatWizPropertySheet::CMatWizPropertySheet(IShellPrompt& prompt) : m_Prompt(prompt), m_Presenter(kCaption) {}

void CMatWizPropertySheet::LoadData(CPileData& model, int profile, int row, bool vesic)
{
    m_pModel = &model;
    const int sets = model.GetNumMaterialFactorSets();
    m_DrainedMaterial.ResetMaterialFactorSets(sets);
    m_UndrainedMaterial.ResetMaterialFactorSets(sets);
    if (model.IsIS2911Active()) {
        m_DrainedMaterial.SetEBCompMethod(PileDrainedMaterial::IS_2911);
        m_UndrainedMaterial.SetSFCompMethod(PileUndrainedMaterial::IS_2911);
    }
    // The context holds the addresses of the sheet's own index and choice counter, so all five
    // pages see the same chosen material. The sheet must therefore stay alive and in place while
    // its pages are used.
    const CMatWizContext context{&model, profile, row, &m_iMaterialIndex, &m_Prompt, &m_nMaterialChoice};
    m_pGeneral = std::make_unique<CMatWizGeneralData>(context, m_Layer, m_DrainedMaterial, m_UndrainedMaterial);
    m_pDrainedSF = std::make_unique<CMatWizDrainedSF>(context, m_DrainedMaterial);
    m_pDrainedEB = std::make_unique<CMatWizDrainedEB>(context, m_DrainedMaterial, vesic);
    m_pUndrainedSF = std::make_unique<CMatWizUndrainedSF>(context, m_UndrainedMaterial);
    m_pUndrainedEB = std::make_unique<CMatWizUndrainedEB>(context, m_UndrainedMaterial);
    // The presenter is given references, while the sheet's unique_ptr members own the pages. As
    // m_Presenter is declared after them, it is destroyed before them.
    for (IPagePresenter* page : std::initializer_list<IPagePresenter*>{
             m_pGeneral.get(), m_pDrainedSF.get(), m_pDrainedEB.get(), m_pUndrainedSF.get(), m_pUndrainedEB.get()})
        m_Presenter.AddPage(*page);
}

template <class Material>
void CMatWizPropertySheet::TakeGeneralData(const std::vector<Material>& materials, Material& material) const
{
    const CMatWizGeneralData& general = *m_pGeneral;
    // An index equal to the list's size means a new material: with 3 in the list, index 3 resets
    // the factor sets and index 2 keeps those the working material has. The reset comes first so
    // that the values stored afterwards go into sets of the model's count.
    if (m_iMaterialIndex >= static_cast<int>(materials.size()))
        material.ResetMaterialFactorSets(m_pModel->GetNumMaterialFactorSets());
    material.SetName(boost::algorithm::trim_copy(general.m_sName));
    general.StoreMaterial(material);
}

template <class Material>
int CMatWizPropertySheet::Place(std::vector<Material>& materials, const Material& material) const
{
    // Index 1 in a list of 3 overwrites the second material and returns 2; index 3 appends and
    // returns 4. The size is read after push_back, so it already is the 1-based number.
    if (m_iMaterialIndex >= 0 && m_iMaterialIndex < static_cast<int>(materials.size())) {
        materials[static_cast<std::size_t>(m_iMaterialIndex)] = material;
        return m_iMaterialIndex + 1;
    }
    materials.push_back(material);
    return static_cast<int>(materials.size());
}

void CMatWizPropertySheet::SaveData()
{
    CPileData& model = *m_pModel;
    const CMatWizGeneralData& general = *m_pGeneral;
    int number = 0;
    int type = 0;
    // Only the material of the chosen type is stored; the other working material is left out of
    // the model. Place copies the material into the list, so it has to follow every Store call, or
    // later values would miss the model.
    if (general.m_nType == CMatWizGeneralData::TYPE_UNDRAINED) {
        TakeGeneralData(model.m_UndrainedMaterials, m_UndrainedMaterial);
        general.StoreStrength(m_UndrainedMaterial);
        m_pUndrainedSF->Store(m_UndrainedMaterial);
        m_pUndrainedEB->Store(m_UndrainedMaterial);
        number = Place(model.m_UndrainedMaterials, m_UndrainedMaterial);
        type = PileGeoLayer::UNDRAINED;
    } else {
        TakeGeneralData(model.m_DrainedMaterials, m_DrainedMaterial);
        m_pDrainedSF->Store(m_DrainedMaterial);
        m_pDrainedEB->Store(m_DrainedMaterial);
        number = Place(model.m_DrainedMaterials, m_DrainedMaterial);
        type = PileGeoLayer::DRAINED;
    }
    // The number counts within one type's list, so drained 2 and undrained 2 are different
    // materials. Number and type must be set together.
    m_Layer.SetMaterial(number);
    m_Layer.SetMaterialType(type);
    general.StoreLevel(m_Layer);
    // The page's value is stored inverted: 0 becomes 1, and any other value becomes 0.
    m_Layer.SetNegSF(general.m_bNegativeSF == 0 ? 1 : 0);
}

std::unique_ptr<CMatWizPropertySheet> Davo::LayersWizard::RunLayersWizard(CPileData& model, int profile, int row,
                                                                          IModalRunner& runner, IShellPrompt& prompt)
{
    auto sheet = std::make_unique<CMatWizPropertySheet>(prompt);
    sheet->LoadData(model, profile, row, true);
    if (!runner.RunWizard(sheet->Presenter()))
        return nullptr;
    return sheet;
}
