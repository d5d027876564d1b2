// CTablePileSoilInterfaceData: the static loads table, its columns by method and code, its saves and record moves.
#include "app/tables/core/TablePileSoilInterfaceData.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "app/tables/core/ProfileTables.h"
#include "engine/model/InputRanges.h"

#include "support/TextConversion.h"

#include <array>
#include <utility>

namespace {

// A partial factor multiplies its load: a favourable action may take less than 1, none a negative one.
constexpr int kUnitRow = 2; // the titles fill the rows above
// List values of the flags.
constexpr int kYes = 1;
// Both values are tied to the order of m_YesNo, which DefineTable fills with "Yes" first and "No"
// second. Reordering that list without changing these would swap the meaning of the flags on load
// and save.
constexpr int kNo = 2;

constexpr int kLoadPrompt = 1375;
constexpr int kDisplacementPrompt = 1376;
constexpr std::array<std::pair<int, const char*>, 4> kInterfacePrompts{{
    {Davo::ProfileTables::kLayerDepthPrompt, "Enter depth below ground level"},
    {Davo::ProfileTables::kLayerLevelPrompt, "Enter level of the top of the soil layer"},
    {kLoadPrompt, "Enter applied load (downward positive and upward negative)"},
    {kDisplacementPrompt, "Enter prescribed displacement (negative movement or heave is upwards, and positive "
                          "movement or settlements is downwards)"},
}};

// SaveRecord does the reverse by comparing with kYes, so a cell holding anything else is stored as
// false.
int FlagValue(bool flag) { return flag ? kYes : kNo; }

} // namespace

CTablePileSoilInterfaceData::CTablePileSoilInterfaceData(CPileDoc& document, IShellPrompt& prompt)
    : CTableView(document, prompt)
{
}

// Looked up afresh on each call, as the current stage can change while the table is open. The
// result can be null, so callers test it or rely on RecordCount being 0 in that case.
CStageData* CTablePileSoilInterfaceData::Stage() const { return Davo::ProfileTables::CurrentStage(GetDocument()); }

int CTablePileSoilInterfaceData::RecordCount() const
{
    const CStageData* stage = Stage();
    return stage != nullptr ? static_cast<int>(stage->m_AppliedLoads.size()) : 0;
}

// The number of load factors comes from m_nFactorSets, so DefineTable must have run for the
// current method before a record is built here. The column defaults, saves, list extension and
// record moves all start from this one record, which keeps them in agreement.
CPileSoilInterfaceData CTablePileSoilInterfaceData::NewRecord() const
{
    CPileSoilInterfaceData record(CPileSoilInterfaceData::kDefaultName);
    record.ResetActionFactors(m_nFactorSets);
    return record;
}

void CTablePileSoilInterfaceData::Commit() { CommitModelChange(&GetDocument(), GetSender(), HINT_STATIC_LOADS); }

std::string CTablePileSoilInterfaceData::GetPromptText(int promptId) const
{
    return Davo::ProfileTables::PromptText(kInterfacePrompts, promptId);
}

// ---- Definition ----

void CTablePileSoilInterfaceData::DefineTable()
{
    const CPileData& model = GetDocument().m_PileData;
    const AnalysisOptions& options = model.m_AnalysisOptions;
    const Tarko::Data::CUnit& units = GetDocument().m_Units;
    // Set before anything else uses it: NewRecord below, the factor columns, and later LoadRecord
    // and SaveRecord all count by it.
    m_nFactorSets = model.GetNumActionFactorSets();
    m_YesNo = {"Yes", "No"};
    // Design by code counts only while capacity is calculated. With capacity and settlement both
    // on, CODE_BASED and EC7, codeBased is true, so displacement is false, flags is true and
    // factors is false. With capacity off, the same options give displacement true and the other
    // two false.
    const bool codeBased = options.GetCalcCapacity() && options.GetDesignOp() == AnalysisOptions::CODE_BASED;
    const bool displacement = options.GetCalcSettlements() && !codeBased;
    const bool flags = codeBased && options.GetDesCode() == AnalysisOptions::EC7;
    const bool factors = codeBased && options.GetDesCode() == AnalysisOptions::EC7_UK;

    // The stored columns are registered before the headers and fields, because the level header,
    // the unit labels and the shown ranges below are derived from them.
    m_Columns.Clear(units);
    m_Columns.AddStored(LEVEL, &CPileSoilInterfaceData::GetLevelStorage, &CPileSoilInterfaceData::SetLevel);
    m_Columns.AddStored(LOAD, &CPileSoilInterfaceData::GetAppliedLoadStorage, &CPileSoilInterfaceData::SetAppliedLoad);
    m_Columns.AddStored(DISPLACEMENT, &CPileSoilInterfaceData::GetPrescribedSoilDisplacementStorage,
                        &CPileSoilInterfaceData::SetPrescribedSoilDisplacement);

    const AnalysisOptions::DATUM datum = options.GetDatum();
    const Davo::ProfileTables::CLevelHeader level =
        Davo::ProfileTables::LevelHeader(units, m_Columns.FieldDimension(LEVEL), datum);
    // A datum other than DEPTH or ELEVATION gets prompt 0, the value also passed for fields that
    // have no entry in kInterfacePrompts.
    const int levelPrompt = datum == AnalysisOptions::DEPTH       ? Davo::ProfileTables::kLayerDepthPrompt
                            : datum == AnalysisOptions::ELEVATION ? Davo::ProfileTables::kLayerLevelPrompt
                                                                  : 0;
    Header(0, kUnitRow - 1, DESCRIPTION, DESCRIPTION, "Description");
    Header(0, kUnitRow - 1, LEVEL, LEVEL, level.m_sTitle);
    Header(kUnitRow, kUnitRow, LEVEL, LEVEL, level.m_sUnit);
    Header(0, kUnitRow - 1, LOAD, LOAD, "Applied load ");
    Header(kUnitRow, kUnitRow, LOAD, LOAD, m_Columns.UnitLabel(LOAD));
    Header(0, kUnitRow - 1, DISPLACEMENT, DISPLACEMENT, "Prescribed soil displacement ");
    Header(kUnitRow, kUnitRow, DISPLACEMENT, DISPLACEMENT, m_Columns.UnitLabel(DISPLACEMENT));
    Header(0, kUnitRow - 1, FAVOURABLE, FAVOURABLE, "Favourable?");
    Header(0, kUnitRow - 1, PERMANENT, PERMANENT, "Permanent?");

    const CPileSoilInterfaceData fresh = NewRecord();
    // Fields take their numbers from the order of these calls, which must match the FIELD enum.
    // Columns that don't apply are still added, with false as the last argument, so the numbers
    // after them never shift.
    AddStringField(15, EDITABLE, 0, true);
    SetFieldDefault(DESCRIPTION, CPileSoilInterfaceData::kDefaultName);
    AddDoubleField(10, 2, EDITABLE, ShownRange(Varnek::InputRanges::kLevel), 'f', levelPrompt, true);
    AddDoubleField(10, 2, EDITABLE, ShownRange(Varnek::InputRanges::kLoad), 'f', kLoadPrompt, true);
    AddDoubleField(15, 3, EDITABLE, ShownRange(Varnek::InputRanges::kDisplacement), 'f', kDisplacementPrompt,
                   displacement);
    for (const int field : {LEVEL, LOAD, DISPLACEMENT})
        SetFieldDefault(field, 0.0);
    // The append row shows what a new record holds, so that a record typed there keeps it.
    AddComboField(10, EDITABLE, m_YesNo, 0, 3, flags);
    SetFieldDefault(FAVOURABLE, FlagValue(fresh.IsFavourable()));
    AddComboField(10, EDITABLE, m_YesNo, 0, 3, flags);
    SetFieldDefault(PERMANENT, FlagValue(fresh.IsPermanent()));
    // The set number is one-based in the title and zero-based in the record. For set 1 the field
    // is 7, which is FIRST_FACTOR, the title is "A1" and the default is load factor 0; set 2 gives
    // field 8, "A2" and factor 1.
    for (int set = 1; set <= m_nFactorSets; ++set) {
        const int field = AddDoubleField(10, 2, EDITABLE, Varnek::InputRanges::kLoadFactor, 'f', 0, factors);
        Header(0, kUnitRow - 1, field, field, Kelm::Format("A%d", set));
        SetFieldDefault(field, fresh.GetLoadFactor(set - 1));
    }
    m_Columns.SetSuffix(LEVEL, Davo::ProfileTables::LevelUnitSuffix(datum));
    m_Columns.DeclareUnits(*this);

    Tarko::CTableViewSetUp setUp;
    setUp.SetTitle(kTitle);
    setUp.m_nRecords = RecordCount();
    setUp.m_bAppendRow = true;
    setUp.m_bInsertDelete = true;
    SetUp(setUp);
}

// ---- Records ----

void CTablePileSoilInterfaceData::LoadRecord(int rec)
{
    // This also guards the dereference below: without a stage RecordCount is 0, so every record
    // counts as blank.
    if (IsRecordBlank(rec) != 0)
        return;
    const CPileSoilInterfaceData& load = Stage()->m_AppliedLoads[static_cast<std::size_t>(rec - 1)];
    SetFieldValue(rec, DESCRIPTION, load.Name());
    m_Columns.LoadAll(*this, rec, load);
    // Flags and factors are loaded even when their columns are not shown, because SaveRecord
    // starts from a new record and reads these fields back whatever the method.
    SetFieldValue(rec, FAVOURABLE, FlagValue(load.IsFavourable()));
    SetFieldValue(rec, PERMANENT, FlagValue(load.IsPermanent()));
    for (int set = 0; set < m_nFactorSets; ++set)
        SetFieldValue(rec, FIRST_FACTOR + set, load.GetLoadFactor(set));
}

void CTablePileSoilInterfaceData::SaveRecord(int rec)
{
    CStageData* stage = Stage();
    // The question about results comes last, so it is not asked when there is nothing to save
    // into.
    if (stage == nullptr || rec <= 0 || !DeleteResults(&GetDocument(), true))
        return; // the kit shows the row again from the model
    CPileSoilInterfaceData load = NewRecord();
    load.SetName(GetStringFieldValue(rec, DESCRIPTION));
    m_Columns.SaveAll(*this, rec, load);
    load.SetFavourable(GetComboFieldValue(rec, FAVOURABLE) == kYes);
    load.SetPermanent(GetComboFieldValue(rec, PERMANENT) == kYes);
    for (int set = 0; set < m_nFactorSets; ++set)
        load.SetLoadFactorSet(set, GetDoubleFieldValue(rec, FIRST_FACTOR + set));

    std::vector<CPileSoilInterfaceData>& loads = stage->m_AppliedLoads;
    // Saving record 5 into a list of 3 grows it to 5: record 4 stays a new record and record 5 is
    // overwritten below.
    if (static_cast<int>(loads.size()) < rec)
        loads.resize(static_cast<std::size_t>(rec), NewRecord());
    loads[static_cast<std::size_t>(rec - 1)] = load;
    Commit();
}

int CTablePileSoilInterfaceData::MoveRecords(int type, int first, int last, int count)
{
    // The conditions run in order, so the list is touched only after the results question is
    // accepted, and Commit runs only if the move succeeded. A return of 0 means that nothing was
    // moved.
    CStageData* stage = Stage();
    // Asked here as well: the kit appends a record typed on the append row before it saves it.
    if (stage == nullptr || !DeleteResults(&GetDocument(), true) ||
        !Davo::ProfileTables::MoveListRecords<CPileSoilInterfaceData>(stage->m_AppliedLoads, type, first, last, count,
                                                                      NewRecord()))
        return 0;
    Commit();
    return 1;
}

int CTablePileSoilInterfaceData::DoUpdateTableView(const IDocumentObserver*, long hint, const void*)
{
    // Another stage shown, or stages added or deleted: the table would otherwise show one stage and
    // save into another.
    if (Davo::IsStageHint(hint))
        return 1;
    // Analysis options decide which columns show and how the level is titled, and units decide the
    // labels and shown figures, so both need the table defined again.
    switch (hint) {
    case HINT_ANALYSIS_OPTIONS:
    case HINT_UNITS:
    case HINT_CAPACITY_DATA: return 1;
    default: return 0;
    }
}

// Blank means outside the list, not empty cells. With 3 loads, records 0 and 4 are blank, while
// record 2 is not, even if its description is empty.
int CTablePileSoilInterfaceData::IsRecordBlank(int rec) { return rec <= 0 || rec > RecordCount() ? 1 : 0; }

// ---- Commands ----

bool CTablePileSoilInterfaceData::OnEditPaste(const std::string& text)
{
    // The question precedes the base paste, so a refusal leaves the records as they were.
    if (!AskDeleteResults() || !CTableView::OnEditPaste(text))
        return false;
    Commit();
    return true;
}

bool CTablePileSoilInterfaceData::InsertRecords()
{
    if (!AskDeleteResults() || !CTableView::InsertRecords())
        return false;
    if (!IsPasting())
        RegenerateTableView();
    Commit();
    return true;
}

bool CTablePileSoilInterfaceData::DeleteRecords()
{
    if (!AskDeleteResults() || Davo::ProfileTables::RefuseDeletingAppendRow(*this, RecordCount()) ||
        !CTableView::DeleteRecords())
        return false;
    Commit();
    return true;
}

int CTablePileSoilInterfaceData::OnStartEditing(int rec, int field)
{
    // Only the description of the record before must be filled in.
    return Davo::ProfileTables::MayStartEditing(*this, rec, DESCRIPTION) ? CTableView::OnStartEditing(rec, field) : 0;
}

void CTablePileSoilInterfaceData::OnInitCurrentCell(int row, int col)
{
    CTableView::OnInitCurrentCell(row, col);
    Invalidate();
}
