// CTableVertStress: the effective stress profiles table, its pages of soil profiles and its layer names.
#include "app/tables/core/TableVertStress.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "app/tables/core/ProfileTables.h"
#include "engine/model/InputRanges.h"

#include "support/TextConversion.h"

#include <array>
#include <utility>

namespace {

// Shows and saves the four effective stresses of each layer in one soil profile, with a page for
// each profile of the current stage. DefineTable adds the pages, ties fields 2 to 5 to the getters
// and setters of the layer's stresses and takes the row count from the profile; LoadRecord and
// SaveRecord then move a row through m_Columns. Stage, PageProfile and Layer look their object up
// again at every call and give null when it is missing, so no pointer into the model outlives a
// call.
constexpr int kLayerField = 1;
constexpr int kVerticalTopField = 2;
constexpr int kVerticalBaseField = 3;
constexpr int kHorizontalTopField = 4;
constexpr int kHorizontalBaseField = 5;
constexpr const char* kPageName = "Soil Profile %d";
constexpr const char* kLayerName = "Layer %d: %s";

// The last header row holds the units.
constexpr int kStressUnitRow = 3;

// String ids of the fields' status prompts and their texts.
constexpr std::array<std::pair<int, const char*>, 5> kPrompts{{
    {353, "Name of the soil layer"},
    {354, "Enter vertical effective stress at the top of soil layer"},
    {355, "Enter vertical effective stress at the bottom of soil layer"},
    {356, "Enter horizontal effective stress at the top of soil layer"},
    {357, "Enter horizontal effective stress at the bottom of soil layer"},
}};

// The name of material `number` (from 1) of a list, or the prefix and the number beyond it.
template <class Material>
std::string NameIn(const std::vector<Material>& materials, int number, const char* prefix)
{
    // Numbers start at 1 and the vector at 0. With three undrained materials, number 2 gives the
    // second one's name, while 5 gives "U5", so a layer pointing past its list still shows what it
    // refers to.
    if (number >= 1 && number <= static_cast<int>(materials.size()))
        return materials[static_cast<std::size_t>(number - 1)].Name();
    return std::string(prefix).append(Kelm::ToString(number));
}

} // namespace

CTableVertStress::CTableVertStress(CPileDoc& document, IShellPrompt& prompt) : CTableView(document, prompt) {}

CStageData* CTableVertStress::Stage() const { return Davo::ProfileTables::CurrentStage(GetDocument()); }

CSoilProfile* CTableVertStress::PageProfile() const
{
    CStageData* stage = Stage();
    // GetPage() already counts from 0 and goes in as it is, unlike the record number in Layer,
    // which counts from 1. Without a stage the list is null and so is the result.
    return Davo::ProfileTables::PageProfile(stage != nullptr ? &stage->m_SoilProfiles : nullptr, GetPage());
}

PileGeoLayer* CTableVertStress::Layer(int rec) const
{
    CSoilProfile* profile = PageProfile();
    return Davo::ProfileTables::PageProfile(profile != nullptr ? &profile->GetLayersArray() : nullptr, rec - 1);
}

// The layer's material number counts within the list of its own type, so the type has to pick the
// list first. A type not handled here gives an empty name, and the cell then reads "Layer n: "
// with nothing after it.
std::string CTableVertStress::MaterialName(const PileGeoLayer& layer) const
{
    const CPileData& model = GetDocument().m_PileData;
    switch (layer.GetMaterialType()) {
    case PileGeoLayer::UNDRAINED: return NameIn(model.m_UndrainedMaterials, layer.GetMaterial(), "U");
    case PileGeoLayer::DRAINED: return NameIn(model.m_DrainedMaterials, layer.GetMaterial(), "D");
    case PileGeoLayer::AIR_VOID: return kAirVoid;
    default: return {};
    }
}

std::string CTableVertStress::GetPromptText(int promptId) const
{
    return Davo::ProfileTables::PromptText(kPrompts, promptId);
}

// ---- Definition ----

void CTableVertStress::DefineTable()
{
    const int profiles = Stage() != nullptr ? static_cast<int>(Stage()->m_SoilProfiles.size()) : 0;
    for (int page = 1; page <= profiles; ++page)
        AddPage(Kelm::Format(kPageName, page));
    SetInitialPage(0);

    using E = EffectiveStressProfiles;
    // DefineTable runs again at every rebuild, so the old column bindings go first, and the
    // document's present units are taken for the new ones.
    m_Columns.Clear(GetDocument().m_Units);
    m_Columns.AddStored(kVerticalTopField, &E::GetVTopStressStorage, &E::SetVTopStress);
    m_Columns.AddStored(kVerticalBaseField, &E::GetVBaseStressStorage, &E::SetVBaseStress);
    m_Columns.AddStored(kHorizontalTopField, &E::GetHTopStressStorage, &E::SetHTopStress);
    m_Columns.AddStored(kHorizontalBaseField, &E::GetHBaseStressStorage, &E::SetHBaseStress);
    Header(0, kStressUnitRow - 1, kLayerField, kLayerField, "Layer:Material");
    // Rows 0 and 1 carry the group title, row 2 "Top of layer" or "Base of layer", and row 3 the
    // unit. The highest row used sets the number of header rows, here 4.
    Header(0, 1, kVerticalTopField, kVerticalBaseField, "Vertical effective stress");
    Header(0, 1, kHorizontalTopField, kHorizontalBaseField, "Horizontal effective stress");
    for (const int field : {kVerticalTopField, kHorizontalTopField}) {
        Header(2, 2, field, field, "Top of layer");
        Header(2, 2, field + 1, field + 1, "Base of layer");
    }
    for (int field = kVerticalTopField; field <= kHorizontalBaseField; ++field)
        Header(kStressUnitRow, kStressUnitRow, field, field, m_Columns.UnitLabel(field));

    AddStringField(20, READ_ONLY, kPrompts[0].first, true);
    (*this)[kLayerField] = 15;
    // The prompts are listed in field order from 0, so field 2 takes kPrompts[1], id 354. The
    // range is converted to the units shown because entries are checked in them.
    for (int field = kVerticalTopField; field <= kHorizontalBaseField; ++field) {
        AddFloatField(14, 2, EDITABLE, ShownRange(Varnek::InputRanges::kGroundStress), 'f',
                      kPrompts[static_cast<std::size_t>(field - 1)].first, true);
        (*this)[field] = 10;
        SetFieldDefault(field, 0.0);
    }
    m_Columns.DeclareUnits(*this);

    const CSoilProfile* profile = PageProfile();
    Tarko::CTableViewSetUp setUp;
    setUp.SetTitle(kTitle);
    // Without a profile the table has no rows, as there is no append row to fall back on.
    setUp.m_nRecords = profile != nullptr ? profile->GetNumLayers() : 0;
    // With any other source of effective stress the values can be read and copied, but
    // StartEditing refuses every cell.
    setUp.m_bEditable = GetDocument().m_PileData.m_AnalysisOptions.GetEStress() == AnalysisOptions::USER_DEFINED;
    SetUp(setUp);
}

// ---- Records ----

void CTableVertStress::LoadRecord(int rec)
{
    const PileGeoLayer* layer = Layer(rec);
    // The row then keeps the defaults put in before this call, 0 for the stresses.
    if (layer == nullptr)
        return;
    SetFieldValue(rec, kLayerField, Kelm::Format(kLayerName, rec, MaterialName(*layer).c_str()));
    m_Columns.LoadAll(*this, rec, layer->m_EffectiveStressProfile);
}

void CTableVertStress::SaveRecord(int rec)
{
    // Asked here as well: a paste changes the stresses without starting an edit.
    if (Layer(rec) == nullptr || !DeleteResults(&GetDocument(), true))
        return; // the kit shows the row again from the model
    // The layer is looked up again instead of being held across DeleteResults. Nothing has been
    // written if that question was refused.
    m_Columns.SaveAll(*this, rec, Layer(rec)->m_EffectiveStressProfile);
    CommitModelChange(&GetDocument(), GetSender(), std::nullopt);
}

int CTableVertStress::ValidateField(int rec, int field) { return Davo::ProfileTables::AskIfBlank(*this, rec, field); }

int CTableVertStress::DoUpdateTableView(const IDocumentObserver*, long hint, const void*)
{
    // The pages are the current stage's profiles: without these a save would write the stresses
    // shown into another stage's layers.
    if (Davo::IsStageHint(hint))
        return 1;
    // Analysis options decide whether the cells take edits, material changes can alter the names
    // in field 1, profile changes alter pages and rows, and units alter the figures. A 1 makes
    // OnUpdate rebuild the table.
    switch (hint) {
    case HINT_ANALYSIS_OPTIONS:
    case HINT_GENERAL_MATERIALS:
    case HINT_SOIL_PROFILES:
    case HINT_UNITS: return 1;
    default: return 0;
    }
}

// Asks the model instead of the row count, so a record whose layer has gone counts as blank too.
int CTableVertStress::IsRecordBlank(int rec) { return Layer(rec) == nullptr ? 1 : 0; }

int CTableVertStress::OnStartEditing(int rec, int field)
{
    // A record without a layer has no stresses to change, so the question is skipped for it.
    if (IsRecordBlank(rec) == 0 && !AskDeleteResults())
        return 0;
    return CTableView::OnStartEditing(rec, field);
}
