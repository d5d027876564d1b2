// The materials a layer may name and the IS 2911 methods a material may hold.
#include "engine/model/MaterialReferences.h"

#include "engine/model/PileData.h"

namespace {

// The refusal texts of a change away from IS 2911, around its drained and its undrained list.
constexpr const char* kIS2911DrainedHead =
    "The following drained materials have end bearing computation method set to IS2911: \n";
constexpr const char* kIS2911UndrainedHead =
    "\n\nThe following undrained materials have skin friciton computation method set to IS2911: \n";
constexpr const char* kIS2911ChangeTail =
    "\n\nPlease change these data appropriately before changing the country code from IS 2911.";
// Ends in mid-sentence: MisplacedIS2911MethodsMessage continues it in lower case with one or both
// of its lists.
constexpr const char* kMisplacedIS2911Head = "Though the design code is not \"IS 2911\", ";
constexpr const char* kMisplacedIS2911Tail =
    "\n\nA file would not keep these methods: choose other methods for these materials, or the code-based "
    "calculation method with IS 2911, before saving.";

// "\n<position>. <name>" for each material of the list whose method (the one method reads) is IS 2911.
template <class Material, class Method>
std::string IS2911MaterialList(const std::vector<Material>& materials, Method method)
{
    // IS_2911 is taken from the material's own class, so each material type used here must define
    // it. When the second and third of three materials B and C match, the text is "\n2. B\n3. C";
    // no match gives an empty string, which CIS2911Materials::Empty relies on.
    std::string list;
    for (std::size_t i = 0; i < materials.size(); ++i)
        if (method(materials[i]) == Material::IS_2911)
            list.append("\n").append(std::to_string(i + 1)).append(". ").append(materials[i].Name());
    return list;
}

// "2 drained materials", "1 undrained material", "no drained material".
std::string MaterialCount(std::size_t count, const char* kind)
{
    if (count == 0)
        return std::string("no ") + kind + " material";
    return std::to_string(count) + " " + kind + (count == 1 ? " material" : " materials");
}

} // namespace

bool Varnek::IsDefinedMaterialReference(const CPileData& model, int materialType, int material)
{
    // The size is cast to int to keep the comparison signed, so 0 and negative numbers fail the
    // lower bound. With two materials in the list 1 and 2 pass and 3 fails; an empty list rejects
    // every number. For Air/Void the number is not looked at.
    switch (materialType) {
    case PileGeoLayer::UNDRAINED:
        return material >= 1 && material <= static_cast<int>(model.m_UndrainedMaterials.size());
    case PileGeoLayer::DRAINED: return material >= 1 && material <= static_cast<int>(model.m_DrainedMaterials.size());
    case PileGeoLayer::AIR_VOID: return true;
    default: return false;
    }
}

std::vector<Varnek::CUndefinedMaterial> Varnek::UndefinedMaterialReferences(const CPileData& model)
{
    std::vector<CUndefinedMaterial> undefined;
    for (std::size_t stage = 0; stage < model.m_Stages.size(); ++stage) {
        const std::vector<CSoilProfile>& profiles = model.m_Stages[stage].m_SoilProfiles;
        for (std::size_t profile = 0; profile < profiles.size(); ++profile) {
            const std::vector<PileGeoLayer>& layers = profiles[profile].m_Layers;
            for (std::size_t layer = 0; layer < layers.size(); ++layer) {
                const int type = layers[layer].GetMaterialType();
                const int material = layers[layer].GetMaterial();
                // The entry stores positions and the held values rather than pointers, so it
                // matches the model only until stages, profiles or layers are added, removed or
                // reordered.
                if (!IsDefinedMaterialReference(model, type, material))
                    undefined.push_back({stage, profile, layer, type, material});
            }
        }
    }
    return undefined;
}

std::string Varnek::MaterialReferenceFault(const CPileData& model, int materialType, int material)
{
    // This only words the fault and does not test for one: call it for a reference that
    // IsDefinedMaterialReference has rejected. Air/Void has no case here and would be worded as an
    // unknown type.
    switch (materialType) {
    case PileGeoLayer::UNDRAINED:
        return "undrained material " + std::to_string(material) + ", where the model holds " +
               MaterialCount(model.m_UndrainedMaterials.size(), "undrained");
    case PileGeoLayer::DRAINED:
        return "drained material " + std::to_string(material) + ", where the model holds " +
               MaterialCount(model.m_DrainedMaterials.size(), "drained");
    default:
        return "material type " + std::to_string(materialType) +
               ", which is none of 1 (undrained), 2 (drained) and 3 " + "(Air/Void)";
    }
}

std::string Varnek::UndefinedMaterialMessage(const CPileData& model, const CUndefinedMaterial& reference)
{
    // at() throws std::out_of_range when the stage or profile is no longer in the model. The layer
    // index is only printed, not looked up: m_Stage 0 with m_Layer 1 reads "Stage 0 - Layer 2".
    const CSoilProfile& profile = model.m_Stages.at(reference.m_Stage).m_SoilProfiles.at(reference.m_Profile);
    return "Stage " + std::to_string(reference.m_Stage) + " - Layer " + std::to_string(reference.m_Layer + 1) + " in " +
           profile.Name() + " refers to " + MaterialReferenceFault(model, reference.m_Type, reference.m_Material) +
           ": choose one of the model's materials or Air/Void as its material. (Soil Layers)";
}

// The layers are matched by the numbers they hold now, so call this before the deletion resets or
// renumbers them, although the text speaks of the deletion as done.
std::string Varnek::LayersLeftWithoutMaterial(const CPileData& model, bool undrained, int first, int count)
{
    const int kind = undrained ? PileGeoLayer::UNDRAINED : PileGeoLayer::DRAINED;
    std::string text;
    for (std::size_t stage = 0; stage < model.m_Stages.size(); ++stage)
        for (const CSoilProfile& profile : model.m_Stages[stage].m_SoilProfiles)
            for (std::size_t layer = 0; layer < profile.m_Layers.size(); ++layer) {
                const PileGeoLayer& held = profile.m_Layers[layer];
                // The range is half open: first 3 and count 2 match materials 3 and 4 but not 5,
                // and a count of 0 matches none. The kind is compared as well, because drained and
                // undrained numbers both start at 1.
                if (held.GetMaterialType() == kind && held.GetMaterial() >= first && held.GetMaterial() < first + count)
                    text += (text.empty() ? "" : "\n") + std::string("Stage ") + std::to_string(stage) + " - Layer " +
                            std::to_string(layer + 1) + " in " + profile.Name() +
                            ": its material was deleted; it is Air/Void now";
            }
    return text;
}

std::string Varnek::MaterialsNamingCurves(const CPileData& model, bool tipLoad, int first, int last)
{
    std::string named;
    // The lambda is generic because the two lists hold different material types; both must offer
    // GetTipLoadCurve and GetTZCurve.
    const auto list = [&](const auto& materials, const char* kind) {
        for (std::size_t i = 0; i < materials.size(); ++i) {
            const int curve = tipLoad ? materials[i].GetTipLoadCurve() : materials[i].GetTZCurve();
            // Both ends are included, so a single curve is asked for with first equal to last.
            if (curve >= first && curve <= last)
                named.append(named.empty() ? "" : "; ")
                    .append(materials[i].Name())
                    .append(": ")
                    .append(kind)
                    .append(" material ")
                    .append(std::to_string(i + 1));
        }
    };
    list(model.m_DrainedMaterials, "drained");
    list(model.m_UndrainedMaterials, "undrained");
    return named;
}

bool Varnek::IS2911MethodsApply(const AnalysisOptions& options)
{
    // The code alone does not decide: with IS 2911 chosen but the working-load method active, this
    // is false.
    return options.GetDesignOp() == AnalysisOptions::CODE_BASED && options.GetDesCode() == AnalysisOptions::IS2911;
}

Varnek::CIS2911Materials Varnek::IS2911MethodMaterials(const CPileData& model)
{
    // The initializers follow the member order of CIS2911Materials, drained then undrained;
    // swapping them would still compile, since both are strings.
    return {
        IS2911MaterialList(model.m_DrainedMaterials, [](const PileDrainedMaterial& m) { return m.GetEBCompMethod(); }),
        IS2911MaterialList(model.m_UndrainedMaterials,
                           [](const PileUndrainedMaterial& m) { return m.GetSFCompMethod(); })};
}

std::string Varnek::IS2911MaterialsMessage(const CPileData& model)
{
    // The model's current method and code are not consulted, so the caller decides whether a
    // change really leaves IS 2911. Once either list has an entry, both headings are written.
    const CIS2911Materials materials = IS2911MethodMaterials(model);
    if (materials.Empty())
        return "";
    return std::string(kIS2911DrainedHead)
        .append(materials.m_Drained)
        .append(kIS2911UndrainedHead)
        .append(materials.m_Undrained)
        .append(kIS2911ChangeTail);
}

std::string Varnek::MisplacedIS2911MethodsMessage(const CPileData& model)
{
    // This test comes first because materials may hold these methods where they apply, and then
    // there is nothing to refuse.
    if (IS2911MethodsApply(model.m_AnalysisOptions))
        return "";
    const CIS2911Materials materials = IS2911MethodMaterials(model);
    if (materials.Empty())
        return "";
    std::string text = kMisplacedIS2911Head;
    if (!materials.m_Drained.empty())
        text += "the following drained materials have end bearing computation method set to IS2911: \n" +
                materials.m_Drained;
    // The "and" joins the two parts only when the drained part was written, so an undrained list
    // alone follows the head directly. The std::string is needed because the conditional yields a
    // plain character pointer, which cannot be added to the next literal.
    if (!materials.m_Undrained.empty())
        text += std::string(materials.m_Drained.empty() ? "" : "\n\nand ") +
                "the following undrained materials have skin friction computation method set to IS2911: \n" +
                materials.m_Undrained;
    return text + kMisplacedIS2911Tail;
}
