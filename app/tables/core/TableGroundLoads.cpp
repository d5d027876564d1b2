// CTableGroundLoads and its surcharge and stress-increment tables: the level column by datum, the saves, moves and edit rules.
#include "app/tables/core/TableGroundLoads.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "app/tables/core/ProfileTables.h"

namespace {

// Edits the ground loads of the current stage, one row per element of its surcharge or
// stress-increment list. The base class holds the steps both tables share, and each derived class
// supplies its list, columns and element type through RecordCount, StoreRecord and MoveList. A
// save or move first asks about existing results, then changes the list, then commits with the
// table's hint; that order keeps a refusal from touching the list. The stage is looked up at each
// call, so the table has to be refreshed when another stage is shown.
constexpr int kDescriptionField = 1;
constexpr int kSurchargeLevelField = 2;
constexpr int kGroundPressureField = 3;

// Field numbers follow the order of the Add calls in each DefineTable. The level is field 1 here
// but field 2 for surcharges, so code shared by both tables takes the level field as an argument.
constexpr int kIncrementLevelField = 1;
constexpr int kHorizontalField = 2;
constexpr int kVerticalField = 3;

} // namespace

CTableGroundLoads::CTableGroundLoads(CPileDoc& document, IShellPrompt& prompt, long saveHint, long moveHint)
    : CTableView(document, prompt), m_nSaveHint(saveHint), m_nMoveHint(moveHint)
{
}

// Looked up each time and not kept, so the table holds no pointer to a stage that may since have
// been deleted.
CStageData* CTableGroundLoads::Stage() const { return Davo::ProfileTables::CurrentStage(GetDocument()); }

// ---- Definition ----

void CTableGroundLoads::AddTitleAndLevelHeaders(const std::string& title, int field, Tarko::Dimension dimension)
{
    // Title and unit come from one call because both depend on the datum; taking them separately
    // could pair a title with the wrong unit.
    const Davo::ProfileTables::CLevelHeader level = Davo::ProfileTables::LevelHeader(
        GetDocument().m_Units, dimension, GetDocument().m_PileData.m_AnalysisOptions.GetDatum());
    // With kUnitRow at 3, the titles span grid rows 0 to 2 and the unit stands on row 3.
    Header(0, kUnitRow - 1, 0, 0, title);
    Header(0, kUnitRow - 1, field, field, level.m_sTitle);
    Header(kUnitRow, kUnitRow, field, field, level.m_sUnit);
}

int CTableGroundLoads::AddNumberField(const Varnek::InputRanges::CValueRange& range)
{
    const int field = AddDoubleField(10, 2, EDITABLE, ShownRange(range), 'f', 0, true);
    SetFieldDefault(field, 0.0);
    // The tables in this file ignore this number and rely on calling in the order of their field
    // constants.
    return field;
}

void CTableGroundLoads::SetUpTable(const std::string& title)
{
    Tarko::CTableViewSetUp setUp;
    setUp.SetTitle(title);
    // Without a stage the count is 0, leaving only the append row.
    setUp.m_nRecords = RecordCount();
    setUp.m_bAppendRow = true;
    setUp.m_bInsertDelete = true;
    SetUp(setUp);
}

// ---- Records ----

void CTableGroundLoads::SaveRecord(int rec)
{
    // The range test stands first so that the results question is not asked for a row that cannot
    // be stored. With 2 elements, records 0 and 3 return here without a question.
    if (IsRecordBlank(rec) != 0 || !DeleteResults(&GetDocument(), true))
        return; // the kit shows the row again from the model
    StoreRecord(rec);
    CommitModelChange(&GetDocument(), GetSender(), m_nSaveHint);
}

// DeleteResults stands before MoveList in the condition, so a refused question leaves the list as
// it was. A refusal by either returns 0.
int CTableGroundLoads::MoveRecords(int type, int first, int last, int count)
{
    // Asked here as well: the kit appends a record typed on the append row before it saves it.
    if (!DeleteResults(&GetDocument(), true) || !MoveList(type, first, last, count))
        return 0;
    // Reached only once the list has changed, so observers are not told of a refused move.
    CommitModelChange(&GetDocument(), GetSender(), m_nMoveHint);
    return 1;
}

int CTableGroundLoads::ValidateField(int rec, int field) { return Davo::ProfileTables::AskIfBlank(*this, rec, field); }

int CTableGroundLoads::DoUpdateTableView(const IDocumentObserver*, long hint, const void*)
{
    // Another stage shown, or stages added or deleted: the table would otherwise show one stage and
    // save into another.
    if (Davo::IsStageHint(hint))
        return 1;
    // Units affect headings, ranges and shown values, which are set when the table is defined and
    // loaded. Hints not listed give 0, so a new kind of change that alters these rows or headings
    // has to be added here.
    switch (hint) {
    case HINT_SOIL_PROFILES:
    case HINT_GROUNDWATER:
    case HINT_UNITS: return 1;
    default: return 0;
    }
}

// Blank means outside the list, not a row of empty cells: with 2 elements, records 1 and 2 give 0,
// while 0 and 3 give 1. LoadRecord and SaveRecord rely on this as their bounds check.
int CTableGroundLoads::IsRecordBlank(int rec) { return rec <= 0 || rec > RecordCount() ? 1 : 0; }

// ---- Commands ----

bool CTableGroundLoads::OnEditPaste(const std::string& text)
{
    return Davo::ProfileTables::PasteAndSendSoilProfiles(*this, text);
}

bool CTableGroundLoads::InsertRecords() { return Davo::ProfileTables::InsertAndSendSoilProfiles(*this); }

// The count is passed along so that a selection reaching the append row, record RecordCount() + 1,
// can be recognised.
bool CTableGroundLoads::DeleteRecords() { return Davo::ProfileTables::DeleteAndSendSoilProfiles(*this, RecordCount()); }

int CTableGroundLoads::OnStartEditing(int rec, int field)
{
    // The rule about the record before is asked first; the base's own answer counts only when that
    // rule agrees.
    return Davo::ProfileTables::MayStartEditing(*this, rec) ? CTableView::OnStartEditing(rec, field) : 0;
}

// ---- UDL surcharges ----

CTableUDLSurcharges::CTableUDLSurcharges(CPileDoc& document, IShellPrompt& prompt)
    : CTableGroundLoads(document, prompt, HINT_UDL_SURCHARGES, HINT_UDL_SURCHARGES)
{
}

std::vector<CUDLSurcharges>* CTableUDLSurcharges::List() const
{
    CStageData* stage = Stage();
    return stage != nullptr ? &stage->m_UDLSurcharges : nullptr;
}

int CTableUDLSurcharges::RecordCount() const { return List() != nullptr ? static_cast<int>(List()->size()) : 0; }

void CTableUDLSurcharges::DefineTable()
{
    m_Columns.Clear(GetDocument().m_Units);
    // Bound through getter and setter pairs on the stored values, so an edited number reaches the
    // element by way of its setter. FieldDimension below needs this binding in place.
    m_Columns.AddStored(kSurchargeLevelField, &CUDLSurcharges::GetLevelStorage, &CUDLSurcharges::Setlevel);
    m_Columns.AddStored(kGroundPressureField, &CUDLSurcharges::GetSurchargeStorage, &CUDLSurcharges::SetSurcharge);
    AddTitleAndLevelHeaders("Surcharge", kSurchargeLevelField, m_Columns.FieldDimension(kSurchargeLevelField));
    Header(0, kUnitRow - 1, kDescriptionField, kDescriptionField, "Description");
    Header(0, kUnitRow - 1, kGroundPressureField, kGroundPressureField, "Pressure");
    Header(kUnitRow, kUnitRow, kGroundPressureField, kGroundPressureField, m_Columns.UnitLabel(kGroundPressureField));
    AddStringField(15, EDITABLE, 0, true);
    SetFieldDefault(kDescriptionField, 0.0);
    AddNumberField(Varnek::InputRanges::kLevel);
    AddNumberField(Varnek::InputRanges::kGroundStress);
    // Follows the three Add calls because the units are told to existing fields.
    DeclareUnits(m_Columns, kSurchargeLevelField);
    SetUpTable(kTitle);
}

void CTableUDLSurcharges::LoadRecord(int rec)
{
    // Also covers a missing stage: the count is then 0, every record is blank, and the null list
    // is not dereferenced.
    if (IsRecordBlank(rec) != 0)
        return;
    const CUDLSurcharges& surcharge = (*List())[static_cast<std::size_t>(rec - 1)];
    SetFieldValue(rec, kDescriptionField, surcharge.Name());
    m_Columns.LoadAll(*this, rec, surcharge);
}

void CTableUDLSurcharges::StoreRecord(int rec)
{
    // Writes into the element in place without a check of its own. The caller must have ruled out
    // a missing stage and a record outside the list, as SaveRecord does.
    CUDLSurcharges& surcharge = (*List())[static_cast<std::size_t>(rec - 1)];
    surcharge.SetName(GetStringFieldValue(rec, kDescriptionField));
    m_Columns.SaveAll(*this, rec, surcharge);
}

bool CTableUDLSurcharges::MoveList(int type, int first, int last, int count)
{
    // The null test must stay on the left, as the call dereferences the list. The
    // default-constructed surcharge is the record used for new rows.
    return List() != nullptr &&
           Davo::ProfileTables::MoveListRecords(*List(), type, first, last, count, CUDLSurcharges());
}

// ---- Stress increments ----

CTableStressIncrement::CTableStressIncrement(CPileDoc& document, IShellPrompt& prompt)
    : CTableGroundLoads(document, prompt, HINT_SOIL_PROFILES, HINT_STRESS_INCREMENTS)
{
}

std::vector<CStressIncrement>* CTableStressIncrement::List() const
{
    CStageData* stage = Stage();
    return stage != nullptr ? &stage->m_StressIncrements : nullptr;
}

int CTableStressIncrement::RecordCount() const { return List() != nullptr ? static_cast<int>(List()->size()) : 0; }

void CTableStressIncrement::DefineTable()
{
    m_Columns.Clear(GetDocument().m_Units);
    m_Columns.AddStored(kIncrementLevelField, &CStressIncrement::GetLevelStorage, &CStressIncrement::Setlevel);
    m_Columns.AddStored(kHorizontalField, &CStressIncrement::GetHstressStorage, &CStressIncrement::SetHstress);
    m_Columns.AddStored(kVerticalField, &CStressIncrement::GetVstressStorage, &CStressIncrement::SetVstress);
    AddTitleAndLevelHeaders("Stress Increment", kIncrementLevelField, m_Columns.FieldDimension(kIncrementLevelField));
    Header(0, kUnitRow - 1, kHorizontalField, kHorizontalField, "Horizontal Stress Increment");
    Header(kUnitRow, kUnitRow, kHorizontalField, kHorizontalField, m_Columns.UnitLabel(kHorizontalField));
    Header(0, kUnitRow - 1, kVerticalField, kVerticalField, "Vertical Stress Increment");
    Header(kUnitRow, kUnitRow, kVerticalField, kVerticalField, m_Columns.UnitLabel(kVerticalField));
    // No description comes first, so these calls give the level field 1, the horizontal increment
    // 2 and the vertical 3. The last two share a range, so a mix-up of their order would not show
    // in the limits.
    AddNumberField(Varnek::InputRanges::kLevel);
    AddNumberField(Varnek::InputRanges::kGroundStress);
    AddNumberField(Varnek::InputRanges::kGroundStress);
    DeclareUnits(m_Columns, kIncrementLevelField);
    SetUpTable(kTitle);
}

void CTableStressIncrement::LoadRecord(int rec)
{
    if (IsRecordBlank(rec) != 0)
        return;
    m_Columns.LoadAll(*this, rec, (*List())[static_cast<std::size_t>(rec - 1)]);
}

void CTableStressIncrement::StoreRecord(int rec)
{
    // The columns carry the whole row, as there is no text to store: record 1 goes to element 0.
    // It relies on SaveRecord's range test in the same way as the surcharges.
    m_Columns.SaveAll(*this, rec, (*List())[static_cast<std::size_t>(rec - 1)]);
}

bool CTableStressIncrement::MoveList(int type, int first, int last, int count)
{
    // A missing stage counts as a refusal, so MoveRecords returns 0 and sends no hint.
    return List() != nullptr &&
           Davo::ProfileTables::MoveListRecords(*List(), type, first, last, count, CStressIncrement());
}
