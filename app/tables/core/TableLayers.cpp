// CTableLayers: the soil layers table, its pages of soil profiles, its sort and the Layers Wizard command.
#include "app/tables/core/TableLayers.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "app/tables/core/ProfileTables.h"
#include "app/ui/core/CommandIds.h"
#include "engine/model/InputRanges.h"

#include "support/TextConversion.h"

#include <algorithm>
#include <boost/algorithm/string/trim.hpp>

namespace {

// Shows the soil profiles of the current stage as pages of layer rows and writes accepted edits
// back into the model. DefineTable rebuilds the pages, the material list and the columns;
// LoadRecord and SaveRecord then carry one row between the cells and its PileGeoLayer, with
// m_MaterialIndex turning a list position into a material type and number and back. Row saves, row
// moves and page commands keep one order: the results question, the write, then Commit. Stage and
// profile are looked up at each use, because page commands and the wizard can change the lists
// they point into.
constexpr int kLevelField = 1;
constexpr int kMaterialField = 2;
constexpr int kFrictionField = 3;
constexpr const char* kProfileName = "Soil Profile %d";

// String ids of the fields' status prompts.
constexpr int kMaterialPrompt = 352;
constexpr int kFrictionPrompt = 366;

// The last header row holds the units; the titles span the rows above it.
constexpr int kLayerTitleRows = 3;

// Material list part of one material type: numbers 1 to the larger of the list's count and the
// highest number a layer of the profile refers to, named from the list or by prefix and number.
template <class Material>
void AddMaterials(std::vector<std::string>& texts, MaterialIndex& index, const std::vector<Material>& materials,
                  const CSoilProfile* profile, int type, const char* prefix)
{
    int count = static_cast<int>(materials.size());
    if (profile != nullptr) {
        // Layers may refer to numbers past the end of the list. With 2 materials and a layer that
        // refers to number 5, count becomes 5 and the entries are the two names, then U3, U4 and
        // U5 for prefix "U".
        for (const PileGeoLayer& layer : profile->GetLayersArray()) {
            if (layer.GetMaterialType() == type)
                count = std::max(count, layer.GetMaterial());
        }
    }
    for (int number = 1; number <= count; ++number) {
        texts.push_back(number <= static_cast<int>(materials.size())
                            ? materials[static_cast<std::size_t>(number - 1)].Name()
                            : std::string(prefix).append(Kelm::ToString(number)));
        // One index entry goes in for each text, in the same order. SaveRecord relies on this to
        // read the type and number back from the position chosen in the list.
        index.AddMaterialIndex(type, number);
    }
}

} // namespace

CTableLayers::CTableLayers(CPileDoc& document, IShellPrompt& prompt)
    // The cell shows whether the layer contributes to negative skin friction; the model stores the
    // opposite flag (positive skin friction), so list index 0 ("Yes") is flag 0.
    : CTableView(document, prompt), m_YesNo{"Yes", "No"}
{
}

CStageData* CTableLayers::Stage() const { return Davo::ProfileTables::CurrentStage(GetDocument()); }

// Without a stage a null list is passed on, so callers have one null test to make for both a
// missing stage and a missing page.
CSoilProfile* CTableLayers::PageProfile() const
{
    CStageData* stage = Stage();
    return Davo::ProfileTables::PageProfile(stage != nullptr ? &stage->m_SoilProfiles : nullptr, GetPage());
}

bool CTableLayers::AskDeleteResults() { return DeleteResults(&GetDocument(), true); }

void CTableLayers::Commit(std::optional<long> hint) { CommitModelChange(&GetDocument(), GetSender(), hint); }

// ---- Definition ----

void CTableLayers::MakeMaterialList(const CSoilProfile* profile)
{
    const CPileData& model = GetDocument().m_PileData;
    m_Materials.clear();
    m_MaterialIndex.clear();
    AddMaterials(m_Materials, m_MaterialIndex, model.m_UndrainedMaterials, profile, PileGeoLayer::UNDRAINED, "U");
    AddMaterials(m_Materials, m_MaterialIndex, model.m_DrainedMaterials, profile, PileGeoLayer::DRAINED, "D");
    m_Materials.emplace_back(kAirVoid);
    m_MaterialIndex.AddMaterialIndex(PileGeoLayer::AIR_VOID, 0);
}

// The order of steps matters: the level column is registered in m_Columns before its unit label or
// dimension is asked for, and the material list is made before the combo field that takes it.
void CTableLayers::DefineTable()
{
    if (CStageData* stage = Stage())
        Davo::ProfileTables::AddProfilePages(*this, stage->m_SoilProfiles, Kelm::Format(kProfileName, 1));
    const CSoilProfile* profile = PageProfile();
    MakeMaterialList(profile);

    const Tarko::Data::CUnit& units = GetDocument().m_Units;
    m_Columns.Clear(units);
    m_Columns.AddStored(kLevelField, &PileGeoLayer::GetTopLevelStorage, &PileGeoLayer::SetTopLevel);
    std::string level;
    std::string unit;
    int levelPrompt = 0;
    // The datum decides the title, the unit text and the status prompt of the level field
    // together. Another datum value leaves both texts empty and the prompt at 0.
    switch (GetDocument().m_PileData.m_AnalysisOptions.GetDatum()) {
    case AnalysisOptions::DEPTH:
        level = "Depth below ground level ";
        unit = m_Columns.UnitLabel(kLevelField);
        levelPrompt = Davo::ProfileTables::kLayerDepthPrompt;
        break;
    case AnalysisOptions::ELEVATION:
        level = "Level at layer top ";
        unit = Davo::ProfileTables::ElevationUnit(units, m_Columns.FieldDimension(kLevelField));
        levelPrompt = Davo::ProfileTables::kLayerLevelPrompt;
        break;
    default: break;
    }
    Header(0, kLayerTitleRows - 1, 0, 0, "Layer");
    Header(0, kLayerTitleRows - 1, kLevelField, kLevelField, level);
    Header(kLayerTitleRows, kLayerTitleRows, kLevelField, kLevelField, unit);
    Header(0, kLayerTitleRows - 1, kMaterialField, kMaterialField, "Material");
    Header(0, kLayerTitleRows - 1, kFrictionField, kFrictionField, "Contributes to negative skin friction");

    // These three calls create the fields in the order that kLevelField, kMaterialField and
    // kFrictionField count them, so a field put in between means renumbering the constants.
    AddFloatField(10, 2, EDITABLE, ShownRange(Varnek::InputRanges::kLevel), 'f', levelPrompt, true);
    AddComboField(16, EDITABLE, m_Materials, kMaterialPrompt, 3, true);
    AddBOOLField(12, EDITABLE, m_YesNo, kFrictionPrompt, true);
    SetFieldDefault(kLevelField, 0.0);
    // The cell holds the stored flag, so 1 selects list index 1: a new layer starts with "No".
    SetFieldDefault(kFrictionField, 1.0);
    m_Columns.SetSuffix(kLevelField,
                        Davo::ProfileTables::LevelUnitSuffix(GetDocument().m_PileData.m_AnalysisOptions.GetDatum()));
    m_Columns.DeclareUnits(*this);

    Tarko::CTableViewSetUp setUp;
    setUp.SetTitle(kTitle);
    // Without a profile the table has no layer rows, and MoveRecords then refuses to add one.
    setUp.m_nRecords = profile != nullptr ? profile->GetNumLayers() : 0;
    setUp.m_bAppendRow = true;
    setUp.m_bInsertDelete = true;
    setUp.m_bPageCommands = true;
    SetUp(setUp);
}

// ---- Records ----

void CTableLayers::LoadRecord(int rec)
{
    // The append row has no layer behind it yet: with 4 layers, record 5 returns here and its
    // cells are left as they are. Records count from 1 and layers from 0.
    const CSoilProfile* profile = PageProfile();
    if (rec <= 0 || profile == nullptr || rec > profile->GetNumLayers())
        return;
    const PileGeoLayer& layer = (*profile)[rec - 1];
    m_Columns.Load(*this, rec, kLevelField, layer);
    SetFieldValue(rec, kMaterialField, m_MaterialIndex.GetMaterialIndex(layer.GetMaterialType(), layer.GetMaterial()));
    SetFieldValue(rec, kFrictionField, layer.IsSFPositive());
}

void CTableLayers::SaveRecord(int rec)
{
    if (PageProfile() == nullptr || !AskDeleteResults())
        return; // the kit shows the row again from the model
    // Fetched after the question rather than before it, so that no pointer is held while results
    // are being deleted. The record must already have its layer; MoveRecords adds it for a row
    // newly typed.
    CSoilProfile* profile = PageProfile();
    if (rec <= 0 || rec > profile->GetNumLayers())
        return;
    PileGeoLayer& layer = (*profile)[rec - 1];
    m_Columns.Save(*this, rec, kLevelField, layer);
    // A layer whose material is not in the list (an empty cell) keeps it.
    const int position = GetComboFieldValue(rec, kMaterialField);
    if (position >= 1 && position <= static_cast<int>(m_Materials.size())) {
        layer.SetMaterialType(m_MaterialIndex.GetType(position));
        layer.SetMaterial(m_MaterialIndex.GetMaterial(position));
    }
    layer.SetNegSF(GetBOOLFieldValue(rec, kFrictionField));
    Commit(HINT_SOIL_PROFILES);
}

int CTableLayers::MoveRecords(int type, int first, int last, int count)
{
    // Asked here as well: the kit appends the record being typed before it saves it.
    if (PageProfile() == nullptr || !AskDeleteResults())
        return 0;
    // Works on the profile's own layer vector, so rows and layers shift together. When it reports
    // failure, the function leaves before Commit and no hint is sent.
    if (!Davo::ProfileTables::MoveListRecords(PageProfile()->GetLayersArray(), type, first, last, count,
                                              PileGeoLayer()))
        return 0;
    Commit(HINT_SOIL_PROFILES);
    return 1;
}

int CTableLayers::ValidateField(int rec, int field)
{
    // New records, pasted cells and cells that cannot be edited are accepted as they are; the
    // blank test is for existing rows edited by hand.
    if (GetRecordState(rec) == RECORD_NEW || IsPasting() || DisplayFlag(rec, field) != EDITABLE)
        return 1;
    // Trimmed first, so a text of spaces counts as blank too.
    if (!boost::algorithm::trim_copy(GetFieldText(rec, field)).empty())
        return 1;
    // A list entry without text (a material without a name).
    return Davo::ProfileTables::AskBlankEntry(*this);
}

int CTableLayers::DoUpdateTableView(const IDocumentObserver*, long hint, const void*)
{
    // Another stage shown, or stages added or deleted: the table would otherwise show one stage and
    // save into another.
    if (Davo::IsStageHint(hint))
        return 1;
    // The datum, the units and the material names are read while the table is defined, so a change
    // to one of them calls for a new definition. HINT_SOIL_PROFILES, which this table's own row
    // edits send, falls to the default and answers 0.
    switch (hint) {
    case HINT_ANALYSIS_OPTIONS:
    case HINT_GENERAL_MATERIALS:
    case HINT_UNDRAINED_MATERIALS:
    case HINT_DRAINED_MATERIALS:
    case HINT_UNITS:
    case HINT_SOIL_LAYERS: return 1;
    default: return 0;
    }
}

// With 4 layers, records 1 to 4 answer 0 and the append row, record 5, answers 1. OnStartEditing
// uses this to tell existing layers from a row still to be made.
int CTableLayers::IsRecordBlank(int rec)
{
    const CSoilProfile* profile = PageProfile();
    return rec <= 0 || profile == nullptr || rec > profile->GetNumLayers() ? 1 : 0;
}

// ---- Pages ----

int CTableLayers::MovePage(int type, int, const std::string& name)
{
    CStageData* stage = Stage();
    const CSoilProfile* profile = PageProfile();
    if (stage == nullptr || profile == nullptr || !AskDeleteResults())
        return 0;
    std::vector<CSoilProfile>& profiles = stage->m_SoilProfiles;
    // PageProfile was not null, so the page is within the list. A push_back can invalidate this
    // iterator, so the cases that add a profile must not use it afterwards.
    const auto shown = profiles.begin() + GetPage();
    switch (type) {
    case PAGE_DELETE:
        profiles.erase(shown);
        SetNextPage(0);
        break;
    case PAGE_ADD: {
        CSoilProfile added;
        // The number is the count plus one: with 2 profiles the new one is "Soil Profile 3", and
        // page index 2 is shown next.
        added.SetName(Kelm::Format(kProfileName, static_cast<int>(profiles.size()) + 1));
        profiles.push_back(added);
        SetNextPage(static_cast<int>(profiles.size()) - 1);
        break;
    }
    case PAGE_COPY: {
        // Copied into a local before the list grows, since push_back may move the profiles and
        // leave the pointer dangling.
        CSoilProfile copy = *profile;
        copy.SetName(name);
        profiles.push_back(copy);
        break;
    }
    case PAGE_RENAME:
        shown->SetName(name);
        SetNextPage(static_cast<int>(profiles.size()) - 1);
        break;
    default: return 0;
    }
    Commit(HINT_SOIL_PROFILES);
    return 1;
}

// ---- Commands ----

void CTableLayers::ModifyMenu(std::vector<Tarko::CTableMenuItem>& menu) { Davo::ProfileTables::AppendSortMenu(menu); }

bool CTableLayers::OnMenuCommand(int id)
{
    if (id == Davo::Commands::ID_LAYERS_WIZARD)
        return OnLayersWizard();
    // Any id other than the wizard's goes to the sort helper, with a null list when no profile is
    // shown. The lambda supplies the sort key, the layer's top level.
    CSoilProfile* profile = PageProfile();
    return Davo::ProfileTables::SortTableByLevel(
        *this, id, profile != nullptr ? &profile->GetLayersArray() : nullptr,
        [](const PileGeoLayer& layer) { return static_cast<double>(layer.GetTopLevel()); });
}

bool CTableLayers::OnEditPaste(const std::string& text)
{
    if (!AskDeleteResults())
        return false;
    // Marks the document without a hint. The other windows are told once, after the kit has pasted
    // successfully, instead of while rows are still changing.
    Commit(std::nullopt);
    if (!CTableView::OnEditPaste(text))
        return false;
    UpdateAllViewsAndPanes(&GetDocument(), GetSender(), HINT_SOIL_PROFILES);
    return true;
}

bool CTableLayers::InsertRecords()
{
    if (!AskDeleteResults())
        return false;
    // No hint yet, because the layers have not changed at this point; MoveRecords sends it once
    // they have.
    Commit(std::nullopt);
    return CTableView::InsertRecords();
}

bool CTableLayers::DeleteRecords()
{
    if (!AskDeleteResults())
        return false;
    Commit(std::nullopt);
    const CSoilProfile* profile = PageProfile();
    // The layer count marks where the append row begins: with 3 layers, a selection of records 3
    // and 4 is refused. Without a profile the count is 0.
    if (Davo::ProfileTables::RefuseDeletingAppendRow(*this, profile != nullptr ? profile->GetNumLayers() : 0))
        return false;
    return CTableView::DeleteRecords();
}

int CTableLayers::OnStartEditing(int rec, int field)
{
    // A blank record skips the question here, as there is no layer to change yet; MoveRecords asks
    // it when the row is added.
    if (IsRecordBlank(rec) == 0 && !AskDeleteResults())
        return 0;
    if (Davo::ProfileTables::RefuseAfterBlankRecord(*this, rec))
        return 0;
    return CTableView::OnStartEditing(rec, field);
}

void CTableLayers::OnEndEditing(int, int field)
{
    // Cells filled by a paste are skipped, since OnEditPaste sends the same hint once at its end.
    if (field == kMaterialField && !IsPasting())
        UpdateAllViewsAndPanes(&GetDocument(), GetSender(), HINT_SOIL_PROFILES);
}

bool CTableLayers::OnLayersWizard()
{
    const int rec = GetCurrentRecord();
    const CSoilProfile* profile = PageProfile();
    // One past the last layer is allowed, so the wizard can add at the bottom. ForceSaveRec stands
    // last, so a pending row is saved only when the wizard can run, and the wizard then reads a
    // model that includes it.
    if (!m_RunLayersWizard || profile == nullptr || rec < 1 || rec > profile->GetNumLayers() + 1 || !ForceSaveRec())
        return false;
    const int page = GetPage();
    CPileData& model = GetDocument().m_PileData;
    const std::unique_ptr<ILayersWizardSheet> sheet = m_RunLayersWizard(model, page, rec - 1);
    // Asked after the wizard has finished, so a cancelled wizard costs no results, but before
    // SaveData, which is the first write to the model.
    if (!sheet || (model.HasResults() && !AskDeleteResults()))
        return false;
    const auto materialCount = [&model] { return model.m_DrainedMaterials.size() + model.m_UndrainedMaterials.size(); };
    // Counted before SaveData, so that the comparison further down can tell whether the wizard
    // added a material.
    const std::size_t materials = materialCount();
    sheet->SaveData();
    // Found again: the wizard may have changed the model's lists.
    CSoilProfile* target = PageProfile();
    if (target == nullptr)
        return false;
    std::vector<PileGeoLayer>& layers = target->GetLayersArray();
    // Record 3 goes in at index 2, and the former record 3 becomes 4. The min keeps the position
    // within the vector should SaveData have left fewer layers than before.
    layers.insert(layers.begin() + std::min(rec - 1, static_cast<int>(layers.size())), sheet->GetLayer());
    // Sent with a null sender, unlike Commit, so this table is not named as the origin of the
    // change.
    CommitModelChange(&GetDocument(), nullptr, HINT_SOIL_LAYERS);
    // A material the wizard made shows at once in the explorer's counts and the materials' tables.
    if (materialCount() != materials)
        UpdateAllViewsAndPanes(&GetDocument(), nullptr, HINT_GENERAL_MATERIALS);
    // The table is rebuilt before the cursor is placed, so that the row of the inserted layer
    // exists; that layer now has the number rec.
    RegenerateTableView();
    SetCurrentCell(RecToRow(rec), GetCurrentCol());
    return true;
}
