// The Layers Wizard's general page: the working layer and material chosen, the names and level checked, and the labels by datum and method.
#include "app/dialogs/core/MatWizGeneralData.h"

#include "engine/model/InputRanges.h"
#include "engine/model/Levels.h"
#include "engine/model/PileData.h"
#include "engine/model/RefusalText.h"
#include "support/TextConversion.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/algorithm/string/trim.hpp>

#include <algorithm>
#include <optional>

namespace {

// Lets the user pick an existing soil material for one layer, or start a new one, and checks name
// and level before the wizard moves on. OnInitDialog copies the layer at the context's row and its
// material into working objects, from which the page's members are filled. OnControlChanged
// follows changes of type and name. Both keep the context's shared material index, which runs from
// 0 to the number of materials of the type; that last value means the new-material entry.
// OnWizardNext tests the controls and chooses the next page by type, and the Store methods copy
// the members out.
template <class Material>
std::vector<std::string> NamesOfList(const std::vector<Material>& materials)
{
    std::vector<std::string> names;
    for (const Material& material : materials)
        names.push_back(material.Name());
    return names;
}

// Blanks around the text and differences in letter case are ignored, so a variant of the
// placeholder cannot pass as a real material name.
bool IsNewMaterialEntry(const std::string& text)
{
    return boost::algorithm::iequals(boost::algorithm::trim_copy(text), CMatWizGeneralData::kNewMaterial);
}

} // namespace

CMatWizGeneralData::CMatWizGeneralData(const CMatWizContext& context, PileGeoLayer& layer, PileDrainedMaterial& drained,
                                       PileUndrainedMaterial& undrained)
    : CMatWizPage(kPageId, kCaption, BUTTON_NEXT, context), m_Layer(layer), m_Drained(drained), m_Undrained(undrained)
{
}

// Loading, storing and labelling all walk this one table, so a field added here takes part in all
// three. The strength factor has 0 in place of a unit label's id.
const std::array<CMatWizStoredField<CMatWizGeneralData, PileBaseMaterial>, 2> CMatWizGeneralData::kMaterialFields{{
    {&CMatWizGeneralData::m_dUnitWeight, IDC_UNIT_WEIGHT_UNIT, &PileBaseMaterial::GetUnitWeightStorage,
     &PileBaseMaterial::SetUnitWeight},
    {&CMatWizGeneralData::m_dStrengthFactor, 0, &PileBaseMaterial::GetMFSoilStrengthStorage,
     &PileBaseMaterial::SetMFSoilStrength},
}};

// Kept apart from the common fields because only undrained materials have these two strengths.
const std::array<CMatWizStoredField<CMatWizGeneralData, PileUndrainedMaterial>, 2> CMatWizGeneralData::kStrengthFields{{
    {&CMatWizGeneralData::m_dCuTop, IDC_CU_TOP_UNIT, &PileUndrainedMaterial::GetCuTopStorage,
     &PileUndrainedMaterial::SetCuTop},
    {&CMatWizGeneralData::m_dCuBottom, IDC_CU_BOTTOM_UNIT, &PileUndrainedMaterial::GetCuBaseStorage,
     &PileUndrainedMaterial::SetCuBase},
}};

// Has no label id because Refresh writes the level's unit itself, with " OD" added under an
// elevation datum.
const std::array<CMatWizStoredField<CMatWizGeneralData, PileGeoLayer>, 1> CMatWizGeneralData::kLevelFields{{
    {&CMatWizGeneralData::m_dLevel, 0, &PileGeoLayer::GetTopLevelStorage, &PileGeoLayer::SetTopLevel},
}};

// Any type other than TYPE_UNDRAINED, including -1 for no selection, gives the drained names.
std::vector<std::string> CMatWizGeneralData::NamesOf(int type) const
{
    return type == TYPE_UNDRAINED ? NamesOfList(Model().m_UndrainedMaterials) : NamesOfList(Model().m_DrainedMaterials);
}

void CMatWizGeneralData::FillNames(int type)
{
    std::vector<std::string> entries = NamesOf(type);
    // Appended last so that its index equals the number of names: with three materials they take 0
    // to 2 and the new entry takes 3.
    entries.emplace_back(kNewMaterial);
    Controls().SetEntries(IDC_NAME, std::move(entries));
}

void CMatWizGeneralData::OnInitDialog()
{
    // A reference into the context, so every assignment below changes the index the wizard shares
    // and not a local copy.
    int& index = *Context().m_pMaterialIndex;
    const CSoilProfile* profile = Profile();
    const int row = Context().m_nRow;
    // A row outside the profile, such as one just past the last layer, gets a blank layer and no
    // material.
    if (profile != nullptr && row >= 0 && row < profile->GetNumLayers()) {
        m_Layer = (*profile)[row];
        // Layers number materials from 1 and the lists from 0: material 3 becomes index 2, and 0
        // becomes -1, which is treated as missing below.
        index = m_Layer.GetMaterial() - 1;
    } else {
        m_Layer = PileGeoLayer();
        index = -1;
    }
    m_nType = m_Layer.GetMaterialType() == PileGeoLayer::UNDRAINED ? TYPE_UNDRAINED : TYPE_DRAINED;
    // A layer of air or void, or one whose material is missing, starts a new material.
    const int count = static_cast<int>(NamesOf(m_nType).size());
    // The count belongs to the list of m_nType, so the type has to be settled first. With four
    // materials, a layer naming number 6 gives index 5, which becomes 4, the new entry.
    if (m_Layer.GetMaterialType() == PileGeoLayer::AIR_VOID || index < 0 || index >= count)
        index = count;
    LoadStored(*this, m_Layer, kLevelFields);
    // The layer stores whether skin friction is positive, while the box asks the opposite, so the
    // flag is inverted.
    m_bNegativeSF = m_Layer.IsSFPositive() == 0 ? 1 : 0;
    if (index < count)
        CopyMaterial(m_nType, index);
    else {
        // With -1 the working material is kept and only the fields are filled from it. The name is
        // replaced afterwards because CopyMaterial sets m_sName too.
        CopyMaterial(m_nType, -1);
        m_sName = kNewMaterial;
    }
    FillNames(m_nType);
    Controls().SetSelection(IDC_NAME, index);
}

// Copies the model's material into the working object and then fills the members from that copy,
// leaving the model unchanged. A negative index skips the first step; one past the end makes at()
// throw, so callers compare it with the list's size first.
void CMatWizGeneralData::CopyMaterial(int type, int index)
{
    const PileBaseMaterial* material = nullptr;
    if (type == TYPE_UNDRAINED) {
        if (index >= 0)
            m_Undrained = Model().m_UndrainedMaterials.at(static_cast<std::size_t>(index));
        LoadStored(*this, m_Undrained, kStrengthFields);
        material = &m_Undrained;
    } else {
        if (index >= 0)
            m_Drained = Model().m_DrainedMaterials.at(static_cast<std::size_t>(index));
        // A drained material has no Cu, so the values left by an undrained one are cleared.
        m_dCuTop = 0.0;
        m_dCuBottom = 0.0;
        material = &m_Drained;
    }
    m_sName = material->Name();
    LoadStored(*this, *material, kMaterialFields);
}

// Writes the fields of the table only; the name is not among them and has to be set separately.
void CMatWizGeneralData::StoreMaterial(PileBaseMaterial& material) const
{
    StoreStored(*this, material, kMaterialFields);
}

void CMatWizGeneralData::StoreStrength(PileUndrainedMaterial& material) const
{
    StoreStored(*this, material, kStrengthFields);
}

void CMatWizGeneralData::StoreLevel(PileGeoLayer& layer) const { StoreStored(*this, layer, kLevelFields); }

void CMatWizGeneralData::DoDataExchange(CDialogExchange& exchange)
{
    exchange.ListIndex(IDC_TYPE, m_nType);
    exchange.Text(IDC_NAME, m_sName);
    Value(exchange, IDC_UNIT_WEIGHT, m_dUnitWeight, Varnek::InputRanges::kUnitWeight, "Unit weight");
    const bool elevation = Model().m_AnalysisOptions.GetDatum() == AnalysisOptions::ELEVATION;
    // No range is applied to the level here; its place between the neighbouring layers is tested
    // by IsLevelInOrder.
    exchange.Number(IDC_LEVEL, m_dLevel,
                    Varnek::InputRanges::FieldName(elevation ? kLevelCaption : kDepthCaption,
                                                   Units().Label(m_Layer.GetTopLevelStorage(), true, false)),
                    CDialogExchange::kFloatDigits);
    Value(exchange, IDC_STRENGTH_FACTOR, m_dStrengthFactor, Varnek::InputRanges::kWizardStrengthFactor,
          "Material factor for soil strength");
    Value(exchange, IDC_CU_TOP, m_dCuTop, Varnek::InputRanges::kUndrainedShearStrength, "Cu at top of layer");
    Value(exchange, IDC_CU_BOTTOM, m_dCuBottom, Varnek::InputRanges::kUndrainedShearStrength, "Cu at bottom of layer");
    exchange.Check(IDC_NEGATIVE_SF, m_bNegativeSF);
}

// Shows only what belongs to the material, so a level or a skin friction choice not yet exchanged
// survives picking another material.
void CMatWizGeneralData::ShowMaterial()
{
    CDialogExchange exchange = Showing();
    exchange.Text(IDC_NAME, m_sName);
    exchange.Number(IDC_UNIT_WEIGHT, m_dUnitWeight, CDialogExchange::kFloatDigits);
    exchange.Number(IDC_STRENGTH_FACTOR, m_dStrengthFactor, CDialogExchange::kFloatDigits);
    exchange.Number(IDC_CU_TOP, m_dCuTop, CDialogExchange::kFloatDigits);
    exchange.Number(IDC_CU_BOTTOM, m_dCuBottom, CDialogExchange::kFloatDigits);
}

void CMatWizGeneralData::Refresh()
{
    CControlStates& controls = Controls();
    const AnalysisOptions& options = Model().m_AnalysisOptions;
    const bool elevation = options.GetDatum() == AnalysisOptions::ELEVATION;
    LabelStored(m_Drained, kMaterialFields);
    LabelStored(m_Undrained, kStrengthFields);
    controls.SetLabel(IDC_LEVEL_UNIT,
                      UnitLabel(m_Layer.GetTopLevelStorage().GetDimension()) + (elevation ? " OD" : ""));
    controls.SetLabel(IDC_LEVEL_CAPTION, elevation ? kLevelCaption : kDepthCaption);
    const bool undrained = controls.GetSelection(IDC_TYPE) == TYPE_UNDRAINED;
    controls.Enable(IDC_CU_TOP, undrained);
    controls.Enable(IDC_CU_BOTTOM, undrained);
    controls.Enable(IDC_STRENGTH_FACTOR, options.GetDesignOp() == AnalysisOptions::DESIGN_RESISTANCE);
}

void CMatWizGeneralData::OnControlChanged(int control)
{
    CControlStates& controls = Controls();
    int& index = *Context().m_pMaterialIndex;
    if (control == IDC_TYPE) {
        const int type = controls.GetSelection(IDC_TYPE);
        // Choosing the same type again must not discard the chosen material, and a negative
        // selection means there is none.
        if (type == m_nType || type < 0)
            return;
        m_nType = type;
        NoteMaterialChoice();
        FillNames(type);
        // The old index refers to the other type's list, so the choice moves to the new entry.
        // CopyMaterial is not called, and the numbers already on the page stay as a starting
        // point.
        index = static_cast<int>(NamesOf(type).size());
        controls.SetSelection(IDC_NAME, index);
        controls.SetLabel(IDC_NAME, kNewMaterial);
    } else if (control == IDC_NAME) {
        const int selected = controls.GetSelection(IDC_NAME);
        // Typed text that matches no entry leaves the index alone, so renaming a material does not
        // lose track of which one it is.
        if (selected < 0)
            return;
        index = selected;
        // Picking the new entry moves the index only; the fields keep their values for the
        // material being started.
        if (selected < static_cast<int>(NamesOf(m_nType).size())) {
            CopyMaterial(m_nType, selected);
            NoteMaterialChoice();
            ShowMaterial();
        }
    }
    Refresh();
}

// Counts choices instead of setting a flag, so picking the same material again also changes the
// value. The pointer may be null, and then nothing is noted.
void CMatWizGeneralData::NoteMaterialChoice() const
{
    if (int* choice = Context().m_pMaterialChoice)
        ++*choice;
}

void CMatWizGeneralData::OnNameFocus()
{
    if (!IsNewMaterialEntry(Controls().GetLabel(IDC_NAME)))
        return;
    Controls().SetLabel(IDC_NAME, "");
    // With the selection cleared, IsNameFree falls back on the context's index to know which entry
    // is being edited.
    Controls().SetSelection(IDC_NAME, -1);
}

bool CMatWizGeneralData::IsNameFree(const std::string& name) const
{
    // The edited entry is exempt, so a material may keep its own name. For a new one this index
    // equals the number of names and matches none, so all are compared. Letter case counts: "Clay"
    // and "clay" are different names.
    int own = Controls().GetSelection(IDC_NAME);
    if (own < 0)
        own = *Context().m_pMaterialIndex;
    const std::vector<std::string> names = NamesOf(Controls().GetSelection(IDC_TYPE));
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        if (i != own && boost::algorithm::trim_copy(names[static_cast<std::size_t>(i)]) == name)
            return false;
    }
    return true;
}

bool CMatWizGeneralData::IsLevelInOrder() const
{
    const CSoilProfile* profile = Profile();
    const int count = profile != nullptr ? profile->GetNumLayers() : 0;
    // A row past the end is treated as an addition: with 3 layers, row 5 becomes 3, so the layer
    // above is the last one, at index 2.
    const int row = std::min(Context().m_nRow, count);
    if (count == 0 || row <= 0)
        return true;
    // A level that is no number is refused by the exchange that follows.
    const std::optional<double> typed = CDialogExchange::ParseNumber(Controls().GetLabel(IDC_LEVEL));
    if (!typed)
        return true;
    // The typed number is in the display unit, so it is converted to the stored unit before being
    // compared with the profile's levels.
    const double level = Units().Stored(*typed, m_Layer.GetTopLevelStorage().GetDimension());
    // Strictly between the layer above and the one below, as levels compare.
    const Varnek::CLevels levels(Model(), *profile);
    const bool belowAbove = levels.IsBelow(level, (*profile)[row - 1].GetTopLevel());
    const bool aboveBelow = row >= count || levels.IsAbove(level, (*profile)[row].GetTopLevel());
    return belowAbove && aboveBelow;
}

int CMatWizGeneralData::OnWizardNext()
{
    // Reads the control and not m_sName, which may be older than the text on the page. The checks
    // then stop at the first failure, so the user gets one message at a time.
    const std::string name = boost::algorithm::trim_copy(Controls().GetLabel(IDC_NAME));
    if (name.empty()) {
        Tell(kNameEmpty);
        return kStay;
    }
    if (IsNewMaterialEntry(name)) {
        Tell(kEnterName);
        return kStay;
    }
    if (!IsNameFree(name)) {
        Tell(Kelm::Format(kNameUsed, name.c_str()));
        return kStay;
    }
    if (!IsLevelInOrder()) {
        Tell(kLevelOutOfOrder);
        return kStay;
    }
    return Controls().GetSelection(IDC_TYPE) == TYPE_UNDRAINED ? kUndrainedSFPage : kDrainedSFPage;
}
