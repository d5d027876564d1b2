// CMatWizGeneralData: the Layers Wizard's first page: the material's type and name (a new or an existing one), its unit weight and strength, and the level of the new layer's top.
#pragma once

#include "app/dialogs/core/MatWizPage.h"

#include <array>
#include <string>
#include <vector>

class PileBaseMaterial;
class PileDrainedMaterial;
class PileGeoLayer;
class PileUndrainedMaterial;

// The page starts from the layer at the row (a copy, with its material) or, on the append row, from
// a default layer and a new undrained material. Choosing an existing name copies that material into
// the working material; typing a name keeps the index chosen last. Next checks the name and the
// level, then goes to the skin-friction page of the type.
class CMatWizGeneralData : public CMatWizPage
{
public:
    static constexpr int kPageId = 107;
    static constexpr const char* kCaption = "General Material Data";
    static constexpr const char* kNewMaterial = "<Add new material>";
    static constexpr const char* kNameEmpty = "Material name cannot be empty.";
    static constexpr const char* kEnterName = "Enter a new material name.";
    static constexpr const char* kNameUsed = "Material name %s has already been used. Please enter a new name.";
    static constexpr const char* kLevelOutOfOrder = "Level of top of this layer should be be lower than the level of "
                                                    "layer above it and higher than the one below it.";
    static constexpr const char* kLevelCaption = "Level at top of the layer";
    static constexpr const char* kDepthCaption = "Depth of top of the layer below ground level";
    static constexpr int kDrainedSFPage = 1516;
    static constexpr int kUndrainedSFPage = 1518;
    enum TYPE { TYPE_DRAINED = 0, TYPE_UNDRAINED = 1 };
    enum CONTROL {
        IDC_TYPE = IDC_PAGE_CONTROLS, // "Drained", "Undrained"
        IDC_NAME,                     // editable list of names
        IDC_UNIT_WEIGHT,
        IDC_UNIT_WEIGHT_UNIT,
        IDC_LEVEL_CAPTION,
        IDC_LEVEL,
        IDC_LEVEL_UNIT,
        IDC_STRENGTH_FACTOR,
        IDC_CU_TOP,
        IDC_CU_TOP_UNIT,
        IDC_CU_BOTTOM,
        IDC_CU_BOTTOM_UNIT,
        IDC_NEGATIVE_SF, // "Layer contributes to negative skin friction"
    };

    // layer, drained, undrained: the sheet's working objects, which the page fills.
    CMatWizGeneralData(const CMatWizContext& context, PileGeoLayer& layer, PileDrainedMaterial& drained,
                       PileUndrainedMaterial& undrained);

    void OnControlChanged(int control) override;
    // The name list got the focus: "<Add new material>" is cleared for a name to be typed.
    void OnNameFocus();
    int OnWizardNext() override;
    // The values into a material of either type, into the undrained material's strength and into
    // the layer's level (on Finish).
    void StoreMaterial(PileBaseMaterial& material) const;
    void StoreStrength(PileUndrainedMaterial& material) const;
    void StoreLevel(PileGeoLayer& layer) const;

    // The page's values of float members, by owner: the material (either type), the undrained
    // material's strength and the layer. The level's unit is labelled with the datum, by Refresh.
    static const std::array<CMatWizStoredField<CMatWizGeneralData, PileBaseMaterial>, 2> kMaterialFields;
    static const std::array<CMatWizStoredField<CMatWizGeneralData, PileUndrainedMaterial>, 2> kStrengthFields;
    static const std::array<CMatWizStoredField<CMatWizGeneralData, PileGeoLayer>, 1> kLevelFields;

    // The members in the shown units.
    int m_nType = TYPE_UNDRAINED;
    std::string m_sName;
    double m_dUnitWeight = 0.0;
    double m_dLevel = 0.0;
    double m_dStrengthFactor = 1.0;
    double m_dCuTop = 0.0;
    double m_dCuBottom = 0.0;
    int m_bNegativeSF = 0;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDialogExchange& exchange) override;
    void Refresh() override;

private:
    // The names of the materials of a type, in list order.
    std::vector<std::string> NamesOf(int type) const;
    // The name list for a type: its materials, then "<Add new material>".
    void FillNames(int type);
    // Material index of the type into the working material, and its values into the members.
    void CopyMaterial(int type, int index);
    // The copied material's values shown.
    void ShowMaterial();
    // Another material chosen: the parameter pages show the working material afresh.
    void NoteMaterialChoice() const;
    // The typed name differs from every other material's of the type.
    bool IsNameFree(const std::string& name) const;
    // The typed level lies between the layers above and below the row (no check on the first row).
    bool IsLevelInOrder() const;

    PileGeoLayer& m_Layer;
    PileDrainedMaterial& m_Drained;
    PileUndrainedMaterial& m_Undrained;
};
