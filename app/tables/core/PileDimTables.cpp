// The pile properties sheet's cross-section grids: their fields by section kind, their records and the stepped grid's row rules.
#include "app/tables/core/PileDimTables.h"

#include "app/document/PileDoc.h"
#include "engine/model/PileCrossSectionDim.h"
#include "engine/model/PileGeometry.h"
#include "engine/model/RefusalText.h"
#include "framework/BaseUnits.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Shows the sheet's working cross sections as grid rows and writes edited rows back to the same
// list, which both grids reach through the shared base. DefineTable adds the fields and finishes
// with SetUpTable; after that LoadRecord copies a section into its cells and SaveRecord copies the
// cells into the section. Saves and row moves go through ValidateMove first, so a change that
// would outdate the results can still be refused. Cell values pass unconverted, since the list is
// already in the section unit; the input ranges are scaled to match.
constexpr int kLength = 7;                                                 // characters of a number field
constexpr int kDecimals = 4;                                               // decimals shown
const double kMissingDimension = std::numeric_limits<double>::quiet_NaN(); // a pair added without values

// A uniform grid's column: its header, width and default.
struct CColumn
{
    const char* m_sHeader;
    int m_nWidth;
    double m_dDefault;
};

} // namespace

// ---- Shared by both grids ----

CPileDimTableBase::CPileDimTableBase(CPileDoc& document, IShellPrompt& prompt, CPileDimWorking working)
    : Tarko::CTableView(document, prompt), m_Working(std::move(working))
{
}

// Called last by both DefineTable methods, when the fields exist. The record count is read from
// the working list at that moment.
void CPileDimTableBase::SetUpTable()
{
    Tarko::CTableViewSetUp setUp;
    setUp.SetTitle(kTitle);
    setUp.m_nRecords = SectionCount();
    setUp.m_bAppendRow = true;
    setUp.m_bInsertDelete = true;
    SetUp(setUp);
}

// ShownRange asks the small unit object for each converted value; the object ignores the dimension
// it is given and multiplies by the section factor. With a factor of 1000, a stored 0.6 reads as
// 600. The sheet must have set m_Conversion before the fields are defined.
Varnek::InputRanges::CValueRange CPileDimTableBase::Shown(const Varnek::InputRanges::CValueRange& range) const
{
    // The section unit is the sheet's own, not the document's: one factor from metres.
    struct CSectionUnit
    {
        double m_dConversion;
        double Shown(double stored, Tarko::Dimension) const { return stored * m_dConversion; }
    };
    return Varnek::InputRanges::ShownRange(range, CSectionUnit{m_Working.m_Conversion()});
}

// The range goes in as stored and is converted here, so callers pass the model's range untouched.
// The number returned for the new field is then used to attach the section unit to that same
// field.
void CPileDimTableBase::AddRangedField(const Varnek::InputRanges::CValueRange& range, int flag, bool single, bool shown)
{
    const Varnek::InputRanges::CValueRange inUnit = Shown(range);
    const int field = single ? AddFloatField(kLength, kDecimals, flag, inUnit, 'f', 0, shown)
                             : AddDoubleField(kLength, kDecimals, flag, inUnit, 'f', 0, shown);
    SetFieldUnit(field, SectionUnit());
}

// The sheet gives only a factor, so the unit is found by comparing it with the factor of each
// length unit. The comparison is exact: the sheet's factor must be the very value CBaseUnits
// holds, as one that is merely close selects nothing and leaves the unit set as constructed.
Tarko::CFieldUnit CPileDimTableBase::SectionUnit() const
{
    if (!m_Working.m_Conversion)
        return {};
    const double conversion = m_Working.m_Conversion();
    Tarko::Data::CUnit units;
    for (int index = 0; index < Tarko::Data::CBaseUnits::NumUnits(Tarko::DIMENSION_LENGTH); ++index) {
        if (Tarko::Data::CBaseUnits::Factor(Tarko::DIMENSION_LENGTH, index) == conversion)
            units.SetCurSel(Tarko::DIMENSION_LENGTH, index);
    }
    return Tarko::CFieldUnit::Of(units, Tarko::DIMENSION_LENGTH).InItsOwnUnit();
}

std::string CPileDimTableBase::FieldLabel(int field) const
{
    return Varnek::InputRanges::FieldName(CTableView::FieldLabel(field),
                                          m_Working.m_UnitLabel ? m_Working.m_UnitLabel() : std::string());
}

int CPileDimTableBase::SectionCount() const { return static_cast<int>(m_Working.m_pSections->size()); }

// Records count from 1 and the list from 0, so record 1 is element 0. Record 0 or one past the
// list makes at() throw, which is why loads and saves test IsRecordBlank first.
CPileCrossSectionDim& CPileDimTableBase::Section(int rec) const
{
    return m_Working.m_pSections->at(static_cast<std::size_t>(rec - 1));
}

// The question is asked only when results exist; without them the answer is true at once and the
// user sees nothing.
bool CPileDimTableBase::ValidateMove()
{
    return !GetDocument().m_PileData.HasResults() || DeleteResults(&GetDocument(), true);
}

bool CPileDimTableBase::GuardSave(int rec)
{
    if (ValidateMove())
        return true;
    // The refused values are still in the cells, so the row is loaded again from its section. The
    // caller must then stop, as its typed values are gone.
    LoadRecord(rec);
    return false;
}

int CPileDimTableBase::MoveRecords(int type, int first, int last, int count)
{
    // Asked before the list is touched; 0 tells the kit that nothing moved.
    if (!ValidateMove())
        return 0;
    std::vector<CPileCrossSectionDim>& sections = *m_Working.m_pSections;
    // Turns a record number into a position and holds it within the list. In a list of 3, record 4
    // and anything above give the end, so an insert at the append row adds after the last section.
    const auto at = [&sections](int rec) {
        return sections.begin() + std::clamp(rec - 1, 0, static_cast<int>(sections.size()));
    };
    // A new section is made as every door makes one, in the unit the grid shows.
    CPileCrossSectionDim fresh = PileGeometry::NewCrossSection(Kind(), Circular() ? 1 : 0);
    fresh.Scale(m_Working.m_Conversion());
    // A negative count becomes 0; cast straight to an unsigned size it would turn into a huge
    // number of sections.
    const auto added = static_cast<std::size_t>(std::max(count, 0));
    switch (type) {
    // The end of an erased range is exclusive, hence last + 1: records 2 to 3 remove elements 1
    // and 2.
    case MOVE_ERASE: sections.erase(at(first), at(last + 1)); return 1;
    case MOVE_APPEND: sections.resize(sections.size() + added, fresh); return 1;
    case MOVE_INSERT: sections.insert(at(first), added, fresh); return 1;
    default: return 0;
    }
}

// Blank here means that no working section stands behind the record, as with the append row; the
// cells' contents play no part.
int CPileDimTableBase::IsRecordBlank(int rec) { return rec <= 0 || rec > SectionCount() ? 1 : 0; }

// ---- One size along the pile ----

void CPileDimTableDlg::DefineTable()
{
    const int kind = Kind();
    const char* const main = Circular() ? "Diameter" : "Width";
    // Both lists have four columns so that the field numbers stay the same for each kind. Outside
    // H sections the fourth has no header and is never shown.
    const std::vector<CColumn> columns =
        kind == CPileDimWorking::KIND_H
            ? std::vector<CColumn>{{"Flange width", 6, 0.6},
                                   {"Web depth", 6, 0.6},
                                   {"Flange thickness", 10, 0.1},
                                   {"Web thickness", 10, 0.1}}
            : std::vector<CColumn>{
                  {main, 8, 0.6}, {"Shaft Thickness", 11, 0.1}, {"Base Thickness", 11, 0.1}, {"", 0, 0.0}};
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const int field = static_cast<int>(i) + 1;
        // Hollow sections show three fields, solid ones the first alone; H sections all four.
        const bool shown =
            kind == CPileDimWorking::KIND_H || field == 1 || (kind == CPileDimWorking::KIND_HOLLOW && field <= 3);
        // The lines below address this column as i + 1, so the fields must be added in column
        // order and nothing may be added before them.
        AddRangedField(Varnek::InputRanges::kSectionDimension, EDITABLE, true, shown);
        (*this)[field] = columns[i].m_nWidth;
        SetFieldDefault(field, columns[i].m_dDefault);
        Header(0, 1, field, field, columns[i].m_sHeader);
    }
    SetUpTable();
}

void CPileDimTableDlg::LoadRecord(int rec)
{
    if (IsRecordBlank(rec))
        return;
    const CPileCrossSectionDim& section = Section(rec);
    switch (Kind()) {
    case CPileDimWorking::KIND_H:
        SetFieldValue(rec, 1, static_cast<double>(section.GetFlangeWidth()));
        SetFieldValue(rec, 2, static_cast<double>(section.GetWebDepth()));
        SetFieldValue(rec, 3, static_cast<double>(section.GetFlangeThickness()));
        SetFieldValue(rec, 4, static_cast<double>(section.GetWebThickness()));
        return;
    case CPileDimWorking::KIND_SOLID:
        // Only the size of the top pair is shown, not its depth. A solid section without pairs
        // leaves the cell as it is.
        if (!section.m_VaryingCrossSections.empty())
            SetFieldValue(rec, 1, section.m_VaryingCrossSections.front().second);
        return;
    default:
        SetFieldValue(rec, 1, static_cast<double>(Circular() ? section.GetShaftDia() : section.GetSideWidth()));
        SetFieldValue(rec, 2, static_cast<double>(section.GetShaftWallThickness()));
        SetFieldValue(rec, 3, static_cast<double>(section.GetBaseWallThickness()));
        return;
    }
}

void CPileDimTableDlg::SaveRecord(int rec)
{
    // GuardSave comes before any setter, so a refused save leaves the section as it was.
    if (IsRecordBlank(rec) || !GuardSave(rec))
        return;
    CPileCrossSectionDim& section = Section(rec);
    switch (Kind()) {
    case CPileDimWorking::KIND_H:
        section.SetFlangeWidth(GetFloatFieldValue(rec, 1));
        section.SetWebDepth(GetFloatFieldValue(rec, 2));
        section.SetFlangeThickness(GetFloatFieldValue(rec, 3));
        section.SetWebThickness(GetFloatFieldValue(rec, 4));
        return;
    case CPileDimWorking::KIND_SOLID:
        // A solid section of one size is exactly one pair at the top, whatever it held before.
        section.m_VaryingCrossSections.resize(1, {kMissingDimension, kMissingDimension});
        // The top pair starts at depth 0. A section held as (0, 0.6), (5, 0.4) and saved with 0.5
        // typed ends as (0, 0.5) alone.
        section.m_VaryingCrossSections.front() = {0.0, GetFloatFieldValue(rec, 1)};
        return;
    default:
        if (Circular())
            section.SetShaftDia(GetFloatFieldValue(rec, 1));
        else
            section.SetSideWidth(GetFloatFieldValue(rec, 1));
        section.SetShaftWallThickness(GetFloatFieldValue(rec, 2));
        section.SetBaseWallThickness(GetFloatFieldValue(rec, 3));
        return;
    }
}

// ---- Stepped in depth ----

void CPileVaryingDimTableDlg::DefineTable()
{
    const bool circular = Circular();
    const std::vector<const char*> headers =
        circular ? std::vector<const char*>{"No. of cross sections", "Top dia.",        "Second dia. depth",
                                            "Second dia.",           "Third dia depth", "Third dia."}
                 : std::vector<const char*>{"No. of cross sections", "Top width",         "Second width depth",
                                            "Second width",          "Third width depth", "Third width"};
    constexpr int kWidths[] = {9, 6, 7, 7, 7, 7};
    // Added first so that it becomes field 1, which is FIELD_COUNT; the loop below then adds the
    // other five in the order of the enum.
    AddComboField(kLength, EDITABLE, m_Counts, 0, 0, true);
    // Each row's cells are made editable by its number (SetRowFlags); a row without one, the append
    // row among them, shows them not applicable.
    for (int field = FIELD_TOP; field <= FIELD_VALUE3; ++field) {
        // The two depth cells are held to the range of step depths, the three sizes to that of
        // section dimensions.
        const bool depth = field == FIELD_DEPTH2 || field == FIELD_DEPTH3;
        AddRangedField(depth ? Varnek::InputRanges::kStepDepth : Varnek::InputRanges::kSectionDimension, NOT_APPLICABLE,
                       false, true);
    }
    for (int field = FIELD_COUNT; field <= FIELD_VALUE3; ++field) {
        (*this)[field] = kWidths[field - 1];
        Header(0, 2, field, field, headers[static_cast<std::size_t>(field - 1)]);
    }
    // A new row has no number yet: its cells stay not applicable until one is chosen.
    SetFieldDefault(FIELD_COUNT, 0.0);
    SetFieldDefault(FIELD_TOP, 1.0);
    for (int field = FIELD_DEPTH2; field <= FIELD_VALUE3; ++field)
        SetFieldDefault(field, 0.0);
    SetUpTable();
}

void CPileVaryingDimTableDlg::SetRowFlags(int rec)
{
    // The number comes from the cell, not from the section, so the cell must be up to date before
    // this is called. With 2 chosen, the top size and the second depth and size are editable, and
    // the third pair is not applicable.
    const int count = GetComboFieldValue(rec, FIELD_COUNT);
    const auto flag = [count](int needed) { return count >= needed ? EDITABLE : NOT_APPLICABLE; };
    SetDisplayFlag(rec, FIELD_TOP, flag(1), Tarko::RGB_UNDEF, Tarko::RGB_UNDEF);
    for (const int field : {FIELD_DEPTH2, FIELD_VALUE2})
        SetDisplayFlag(rec, field, flag(2), Tarko::RGB_UNDEF, Tarko::RGB_UNDEF);
    for (const int field : {FIELD_DEPTH3, FIELD_VALUE3})
        SetDisplayFlag(rec, field, flag(3), Tarko::RGB_UNDEF, Tarko::RGB_UNDEF);
}

void CPileVaryingDimTableDlg::LoadRecord(int rec)
{
    if (IsRecordBlank(rec)) {
        SetRowFlags(rec);
        return;
    }
    const auto& pairs = Section(rec).m_VaryingCrossSections;
    const int count = static_cast<int>(pairs.size());
    // Set before SetRowFlags, which reads this cell. The combo's value is the number of pairs
    // itself, so choice 1 means one pair.
    SetFieldValue(rec, FIELD_COUNT, count);
    SetRowFlags(rec);
    // Cells past the number of pairs are not written and keep what they held.
    if (count >= 1)
        SetFieldValue(rec, FIELD_TOP, pairs[0].second);
    if (count >= 2) {
        SetFieldValue(rec, FIELD_DEPTH2, pairs[1].first);
        SetFieldValue(rec, FIELD_VALUE2, pairs[1].second);
    }
    if (count >= 3) {
        SetFieldValue(rec, FIELD_DEPTH3, pairs[2].first);
        SetFieldValue(rec, FIELD_VALUE3, pairs[2].second);
    }
}

void CPileVaryingDimTableDlg::SaveRecord(int rec)
{
    if (IsRecordBlank(rec) || !GuardSave(rec))
        return;
    // Held to 0 to 3, the number of choices in m_Counts. With 0 the section is left without pairs.
    const int count = std::clamp(GetComboFieldValue(rec, FIELD_COUNT), 0, static_cast<int>(m_Counts.size()));
    auto& pairs = Section(rec).m_VaryingCrossSections;
    // Going from 3 to 1 drops the two lower pairs. Going from 1 to 3 adds two NaN pairs, and both
    // are overwritten from the cells below.
    pairs.resize(static_cast<std::size_t>(count), {kMissingDimension, kMissingDimension});
    SetRowFlags(rec);
    // Values are read as floats, as the grid's cells show them, and kept as doubles.
    const auto value = [this, rec](int field) {
        // The detour through float rounds the value: a typed 0.1 is kept as about 0.1000000015.
        return static_cast<double>(static_cast<float>(GetDoubleFieldValue(rec, field)));
    };
    if (count >= 1)
        pairs[0] = {0.0, value(FIELD_TOP)};
    if (count >= 2)
        pairs[1] = {value(FIELD_DEPTH2), value(FIELD_VALUE2)};
    if (count >= 3)
        pairs[2] = {value(FIELD_DEPTH3), value(FIELD_VALUE3)};
}

void CPileVaryingDimTableDlg::OnEndEditing(int rec, int field)
{
    CPileDimTableBase::OnEndEditing(rec, field);
    // Runs after the base has ended the edit, so that a newly chosen number opens or closes the
    // row's other cells at once.
    SetRowFlags(rec);
}

int CPileVaryingDimTableDlg::ValidateRecord(int rec)
{
    SetRowFlags(rec);
    // The third step is checked only while the row has one: its cells keep values when it does not.
    const std::vector<std::pair<double, double>> steps = {
        {0.0, 0.0}, {GetDoubleFieldValue(rec, FIELD_DEPTH2), 0.0}, {GetDoubleFieldValue(rec, FIELD_DEPTH3), 0.0}};
    // A row with fewer than three steps, or with its third depth still empty, passes without the
    // order being tested. The pairs handed over carry the depths alone, with 0 for each size.
    if (GetComboFieldValue(rec, FIELD_COUNT) >= 3 && !GetFieldText(rec, FIELD_DEPTH3).empty() &&
        Varnek::InputRanges::StepOutOfOrder(steps) != 0) {
        GetPrompt().Ask(kLocationMessage, IShellPrompt::ICON_WARNING, IShellPrompt::BUTTONS_OK);
        return 0;
    }
    return 1;
}
