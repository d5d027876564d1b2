// CTableMaterialBase: the shared commands, refusals, reference shifts, option lists and factor columns of the materials tables.
#include "app/tables/core/TableMaterialBase.h"

#include "app/document/PileDoc.h"
#include "engine/model/InputRanges.h"
#include "engine/model/ModelLookups.h"
#include "engine/model/PileData.h"
#include "support/TextConversion.h"

#include <algorithm>
#include <utility>

// Supplies the column builders, cell helpers and guarded commands that the undrained and drained
// materials tables share. m_bUndrained selects the kind of material whose layer references are
// shifted and searched, m_nHint is sent after a change, and m_Regenerating holds the hints that
// call for a new definition. InsertRecords and DeleteRecords ask the results question, refuse a
// multiple selection, run the kit's command, then shift the layers' references and commit.
// ReadFactorSets has to run before the factor columns are added or opened, because both steps loop
// over the count it stores.
CTableMaterialBase::CTableMaterialBase(CPileDoc& document, IShellPrompt& prompt, bool undrained, long hint,
                                       std::vector<long> regenerating)
    : CTableView(document, prompt), m_bUndrained(undrained), m_nHint(hint), m_Regenerating(std::move(regenerating))
{
}

CPileData& CTableMaterialBase::Model() const { return GetDocument().m_PileData; }

const Tarko::Data::CUnit& CTableMaterialBase::Units() const { return GetDocument().m_Units; }

// A negative count becomes 0, so the loops over the factor sets simply do nothing.
void CTableMaterialBase::ReadFactorSets() { m_nFactorSets = std::max(0, Model().GetNumMaterialFactorSets()); }

std::vector<std::string> CTableMaterialBase::TZCurveOptions() const
{
    std::vector<std::string> options{"None"};
    // Curve indices start at 2 because "None" takes place 1. With 3 curves the loop reads 2, 3 and
    // 4, and an option's place in the list, counted from 1, equals its curve index.
    for (int index = 2; index <= Model().NumTZCurves() + 1; ++index)
        options.push_back(Model().GetTZCurveName(index));
    return options;
}

std::vector<std::string> CTableMaterialBase::TipLoadCurveOptions() const
{
    std::vector<std::string> options{"None"};
    // Numbered like the T-Z curves: with 2 curves the indices read are 2 and 3, after "None" at 1.
    for (int index = 2; index <= Model().NumTipLoadCurves() + 1; ++index)
        options.push_back(Model().GetTipLoadCurveName(index));
    return options;
}

void CTableMaterialBase::AddPages()
{
    // The order of these calls fixes the position of each page, which the page constants rely on.
    AddPage("All");
    AddPage("General");
    AddPage("Friction");
    AddPage("Bearing");
    SetInitialPage(PAGE_ALL);
}

bool CTableMaterialBase::FactorColumnsShown() const { return Model().AreMaterialFactorSetsActive(); }

// Both conditions are needed: with settlements switched off, a T-Z method still selected does not
// bring the curve columns up.
bool CTableMaterialBase::CurveColumnsShown() const
{
    const AnalysisOptions& options = Model().m_AnalysisOptions;
    return options.GetCalcSettlements() && options.GetSettlementCalcMethod() == AnalysisOptions::T_Z;
}

bool CTableMaterialBase::UserDefinedEffectiveStress() const
{
    return Model().m_AnalysisOptions.GetEStress() == AnalysisOptions::USER_DEFINED;
}

// Either route is enough: the design resistance option, or IS 2911 active together with its own
// material factors. IS 2911 alone does not count.
bool CTableMaterialBase::SoilStrengthFactorApplies() const
{
    return Model().m_AnalysisOptions.GetDesignOp() == AnalysisOptions::DESIGN_RESISTANCE ||
           (Model().IsIS2911Active() && Model().AreMaterialFactorsEnabledinIS2911());
}

void CTableMaterialBase::SetUpMaterials(const std::string& title, std::size_t count)
{
    Tarko::CTableViewSetUp setUp;
    setUp.SetTitle(title);
    setUp.m_nRecords = static_cast<int>(count);
    setUp.m_bAppendRow = true;
    setUp.m_bInsertDelete = true;
    SetUp(setUp);
}

void CTableMaterialBase::AddNameAndUnitWeight()
{
    // The name has to stay field 1 and be added first, since LayersNaming reads the material's
    // name from that field.
    const int name = AddStringField(20, EDITABLE, 1340, true);
    FullHeader(name, "Material description");
    (*this)[name] = 12;
    // With user-defined effective stress the column stays in place but its cells are not
    // applicable, so the numbers of the fields after it do not change.
    const int unitWeight = AddFloatField(13, 2, UserDefinedEffectiveStress() ? NOT_APPLICABLE : EDITABLE,
                                         ShownRange(Varnek::InputRanges::kUnitWeight), 'f', 1341, OnPage(PAGE_GENERAL));
    FullHeader(unitWeight, "Bulk unit weight");
    (*this)[unitWeight] = 9;
}

// Returns the top field; the base field follows directly, so callers reach it as the result plus
// one. The title spans both columns, with "Top" and "Base" in the row below it.
int CTableMaterialBase::AddTopBasePair(const std::string& title, int length,
                                       const Varnek::InputRanges::CValueRange& range, int topPrompt, int basePrompt,
                                       bool shown)
{
    const int top = AddFloatField(length, 2, EDITABLE, ShownRange(range), 'f', topPrompt, shown);
    const int base = AddFloatField(length, 2, EDITABLE, ShownRange(range), 'f', basePrompt, shown);
    Header(kFirstTitleRow, kFirstTitleRow + 1, top, base, title, 18);
    Header(kLastTitleRow, kLastTitleRow, top, top, "Top");
    Header(kLastTitleRow, kLastTitleRow, base, base, "Base");
    for (const int field : {top, base})
        (*this)[field] = 8;
    return top;
}

// The choice is a yes/no field or a list of limit types, depending on checkBox. Returns the choice
// field, and the value field is the next one.
int CTableMaterialBase::AddLimitPair(bool checkBox, int choicePrompt, int valueLength, int valuePrompt, bool shown)
{
    const int choice = checkBox ? AddBOOLField(12, EDITABLE, LimitSpecifiedOptions(), choicePrompt, shown)
                                : AddComboField(12, EDITABLE, LimitTypeOptions(), choicePrompt, 3, shown);
    const int value = AddFloatField(valueLength, 2, EDITABLE, ShownRange(Varnek::InputRanges::kLimitingValue), 'f',
                                    valuePrompt, shown);
    Header(kFirstTitleRow, kFirstTitleRow + 1, choice, value, "Limiting value");
    Header(kLastTitleRow, kLastTitleRow, choice, choice, checkBox ? "Specified" : "Limit type");
    Header(kLastTitleRow, kLastTitleRow, value, value, "Value");
    (*this)[choice] = 8;
    (*this)[value] = 8;
    return choice;
}

int CTableMaterialBase::AddCurveField(const std::string& title, const std::vector<std::string>& options, bool shown)
{
    const int field = AddComboField(20, EDITABLE, options, 1370, 3, shown);
    TitleHeader(field, title);
    return field;
}

int CTableMaterialBase::AddFactorGroup(const std::string& title, int narrowWidth, bool shown)
{
    // Worked out before any field is added: with 5 columns and 3 sets, first is 6 and last is 8,
    // titled M1 to M3. With no sets last would be smaller than first, hence the test before the
    // header.
    const int first = GetColCount() + 1;
    const int last = first + m_nFactorSets - 1;
    if (m_nFactorSets > 0)
        Header(kFirstTitleRow, kFirstTitleRow + 1, first, last, title, 18);
    for (int set = 1; set <= m_nFactorSets; ++set) {
        // The first set is shown but cannot be typed over, so a new record keeps the default 1.0
        // there.
        const int field =
            AddFloatField(13, 2, set == 1 ? READ_ONLY : EDITABLE, Varnek::InputRanges::kMaterialFactor, 'f', 0, shown);
        Header(kLastTitleRow, kLastTitleRow, field, field, std::string("M").append(std::to_string(set)));
        (*this)[field] = m_nFactorSets == 1 ? 16 : narrowWidth;
        SetFieldDefault(field, 1.0);
    }
    return first;
}

// Leaves the group row above the title free for a heading over several columns; FullHeader covers
// that row as well.
void CTableMaterialBase::TitleHeader(int field, const std::string& text, int rich)
{
    Header(kFirstTitleRow, kLastTitleRow, field, field, text, rich);
}

void CTableMaterialBase::FullHeader(int field, const std::string& text, int rich)
{
    Header(kGroupRow, kLastTitleRow, field, field, text, rich);
}

void CTableMaterialBase::Open(int rec, int field, int flag, bool refill)
{
    SetDisplayFlag(rec, field, flag, Tarko::RGB_UNDEF, Tarko::RGB_UNDEF, -1);
    // A cell that becomes usable is filled from the model again, as it may have held nothing while
    // not applicable. Cells turned off are not loaded.
    if (refill && flag != NOT_APPLICABLE)
        LoadField(rec, field);
}

// Takes the field that AddFactorGroup returned. With firstField 6 and 3 sets, field 6 becomes
// read-only and 7 and 8 editable, the same split as at definition; when not applicable, all three
// are closed.
void CTableMaterialBase::OpenFactorGroup(int rec, int firstField, bool applicable, bool refill)
{
    for (int set = 0; set < m_nFactorSets; ++set)
        Open(rec, firstField + set, !applicable ? NOT_APPLICABLE : set == 0 ? READ_ONLY : EDITABLE, refill);
}

void CTableMaterialBase::CommitChange() { CommitModelChange(&GetDocument(), GetSender(), m_nHint); }

int CTableMaterialBase::DoUpdateTableView(const IDocumentObserver*, long hint, const void*)
{
    return std::find(m_Regenerating.begin(), m_Regenerating.end(), hint) != m_Regenerating.end() ? 1 : 0;
}

// The result reads the other way round from the bool commands: 1 means the paste was refused here,
// 0 that it was not.
int CTableMaterialBase::PasteRecords() { return RefuseMultipleSelection() ? 1 : 0; }

// ---- Commands ----

bool CTableMaterialBase::RefuseMultipleSelection()
{
    // Counts separate ranges, not rows: one block of ten rows passes, two single rows apart do
    // not. ShiftReferences describes a change by one first record and one count, which cannot
    // express scattered rows.
    if (GetSelectedRows().size() < 2)
        return false;
    GetPrompt().Ask(kMultipleSelectionText, IShellPrompt::ICON_WARNING, IShellPrompt::BUTTONS_OK);
    OnEditSelectNone();
    Invalidate();
    return true;
}

int CTableMaterialBase::FirstSelectedRecord() const
{
    const std::vector<Tarko::CRowRange> ranges = GetSelectedRows();
    // Falls back to the current record when nothing is selected. The max covers a range that
    // starts above the first record, where the row converts to a number below 1.
    return ranges.empty() ? GetCurrentRecord() : std::max(1, RowToRec(ranges.front().m_nFirst));
}

// The change is passed as a positive number in both directions: 10 records down to 7 gives 3
// deleted, 7 up to 9 gives 2 inserted. It is measured from the real counts, so it holds even if
// the kit moved fewer rows than were selected.
void CTableMaterialBase::ShiftReferences(bool deleted, int first, int before)
{
    const int change = deleted ? before - GetRecordCount() : GetRecordCount() - before;
    Model().UpdateMaterialReferences(m_bUndrained, deleted, first, change);
}

bool CTableMaterialBase::InsertRecords()
{
    if (!AskDeleteResults() || RefuseMultipleSelection())
        return false;
    // Both values are read before the kit's command runs, since it changes the record count and
    // may change the selection.
    const int first = FirstSelectedRecord();
    const int before = GetRecordCount();
    if (!CTableView::InsertRecords())
        return false;
    ShiftReferences(false, first, before);
    CommitChange();
    return true;
}

bool CTableMaterialBase::DeleteRecords()
{
    if (!AskDeleteResults() || RefuseMultipleSelection())
        return false;
    const std::vector<Tarko::CRowRange> ranges = GetSelectedRows();
    // Either end of a range may lie on the append row. With 5 records, a range from 4 to 6 is
    // refused as a whole rather than cut down to the real records.
    const bool reachesAppendRow = std::any_of(ranges.begin(), ranges.end(), [this](const Tarko::CRowRange& range) {
        return RowToRec(range.m_nFirst) > GetRecordCount() || RowToRec(range.m_nLast) > GetRecordCount();
    });
    if (reachesAppendRow) {
        GetPrompt().Ask(kAppendRecordText, IShellPrompt::ICON_WARNING, IShellPrompt::BUTTONS_OK);
        Invalidate();
        return false;
    }
    const int first = FirstSelectedRecord();
    const int before = GetRecordCount();
    if (!CTableView::DeleteRecords())
        return false;
    // Runs after the records are gone, because the number deleted comes from the new count, and
    // before the commit, so other windows see layers already renumbered.
    ShiftReferences(true, first, before);
    CommitChange();
    return true;
}

bool CTableMaterialBase::OnEditPaste(const std::string& text)
{
    // The records a paste inserts shift the references as any insert does (InsertRecords).
    if (!AskDeleteResults() || !CTableView::OnEditPaste(text))
        return false;
    CommitChange();
    return true;
}

// Searches every stage for layers that use the given records, which are inclusive ranges. Each hit
// adds a piece such as: Clay: stage 0, profile "Soil Profile 1", layer 2. Pieces are joined by
// semicolons, stages are printed from 0 and layers from 1, and an empty result means no layer uses
// them.
std::string CTableMaterialBase::LayersNaming(const std::vector<std::pair<int, int>>& records) const
{
    const int kind = m_bUndrained ? PileGeoLayer::UNDRAINED : PileGeoLayer::DRAINED;
    std::string named;
    const CPileData& model = Model();
    for (std::size_t stage = 0; stage < model.m_Stages.size(); ++stage) {
        const CStageData* data = Varnek::FindStage(model, static_cast<int>(stage));
        // A stage that is not found gives null, and the loop condition then passes over it.
        for (std::size_t profile = 0; data != nullptr && profile < data->m_SoilProfiles.size(); ++profile) {
            const CSoilProfile& soil = data->m_SoilProfiles[profile];
            for (int layer = 0; layer < soil.GetNumLayers(); ++layer) {
                const PileGeoLayer& geo = soil[layer];
                const int rec = geo.GetMaterial(); // numbered from 1, as the records are
                const bool chosen =
                    std::any_of(records.begin(), records.end(), [rec](const std::pair<int, int>& range) {
                        return rec >= range.first && rec <= range.second;
                    });
                // The kind is tested as well as the number, since undrained 2 and drained 2 are
                // different materials with the same number.
                if (geo.GetMaterialType() != kind || !chosen)
                    continue;
                named += Kelm::Format("%s%s: stage %d, profile \"%s\", layer %d", named.empty() ? "" : "; ",
                                      GetStringFieldValue(rec, 1).c_str(), static_cast<int>(stage), soil.Name().c_str(),
                                      layer + 1);
            }
        }
    }
    return named;
}

// True means the cut must not go on. The selection is checked first, so the search through the
// layers runs for a single range at most.
bool CTableMaterialBase::RefuseCut(const std::vector<std::pair<int, int>>& records)
{
    if (RefuseMultipleSelection())
        return true;
    const std::string named = LayersNaming(records);
    if (named.empty())
        return false;
    GetPrompt().Ask(std::string(kNamedMaterialCutText) + " (" + named + ").", IShellPrompt::ICON_WARNING,
                    IShellPrompt::BUTTONS_OK);
    return true;
}

int CTableMaterialBase::OnStartEditing(int rec, int)
{
    // The append row lies past the record count, so typing there begins without the question.
    if (rec >= 1 && rec <= GetRecordCount() && !AskDeleteResults())
        return 0;
    return 1;
}
