// The empirical curve tables: the Vijayvergiya kinds' lists and rows, and the API 1993 table with its soil-type rule.
#include "app/tables/core/TableEmpiricalCurves.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "engine/model/InputRanges.h"
#include "engine/model/PileData.h"

namespace {

using CurveList = CTableCurveList;

// Shows the model's empirical curves as grids, one row per curve, and writes edited rows back. The
// two Vijayvergiya tables run the same code and differ by a kind record of texts, flags and member
// pointers; the API 1993 table has its own code because its soil type opens and closes cells. A
// definition binds m_Columns first, then adds the fields, since defaults and units are read from
// the binding. After that LoadRecord copies a curve into cells, and StoreCurve gathers the cells
// into a new curve for the model's setter. Field constants must match the order of the Add calls.
constexpr int kDescriptionWidth = 33;
constexpr int kNumberWidth = 16;
constexpr int kMaterialWidth = 12;
constexpr int kLastTitleRow = 1;
constexpr int kEmpiricalUnitRow = 2;
// The closing tags are written with a backslash, which the literal has to double. AddNumber passes
// these titles with kRichSize.
constexpr const char* kDisplacementTitle = "z<sub>c<\\sub>";
constexpr const char* kRatioTitle = "t<sub>RES<\\sub>/t<sub>max<\\sub>";

const CTableEmpiricalVijayvergiya::CKind& VijayvergiyaTZKind()
{
    // Static because the table keeps only a reference to its kind (m_Kind): the record has to
    // outlive every table built on it.
    static const CTableEmpiricalVijayvergiya::CKind kind{"Vijayvergiya t-z Curves",
                                                         HINT_TZ_CURVES,
                                                         CTableCurveList::BLANK_SAVED_RECORDS,
                                                         &CPileData::m_VijayvergiyaTZCurves,
                                                         &CPileData::m_DefaultVijayvergiyaTZCurve,
                                                         &CPileData::SetEmpiricalVijayvergiyaTZCurve,
                                                         &CPileData::InsertEmpiricalVijayvergiyaTZCurves,
                                                         &CPileData::DeleteEmpiricalVijayvergiyaTZCurves,
                                                         false};
    return kind;
}

const CTableEmpiricalVijayvergiya::CKind& VijayvergiyaTipLoadKind()
{
    // Besides its own list and operations, this kind sends the tip-load hint, takes the typed-only
    // blank rule and sets m_bTipLoad.
    static const CTableEmpiricalVijayvergiya::CKind kind{"Vijayvergiya Tip Load Curves",
                                                         HINT_TIP_LOAD_CURVES,
                                                         CTableCurveList::BLANK_SAVED_RECORDS_TYPED_ONLY,
                                                         &CPileData::m_VijayvergiyaTipLoadCurves,
                                                         &CPileData::m_DefaultVijayvergiyaTipLoadCurve,
                                                         &CPileData::SetEmpiricalVijayvergiyaTipLoadCurve,
                                                         &CPileData::InsertEmpiricalVijayvergiyaTipLoadCurves,
                                                         &CPileData::DeleteEmpiricalVijayvergiyaTipLoadCurves,
                                                         true};
    return kind;
}

// "Ref." and "Description" over the title rows.
void AddDescription(Tarko::CTableView& table, const std::string& name)
{
    table.Header(0, kLastTitleRow, 0, 0, "Ref.");
    table.Header(0, kLastTitleRow, CTableEmpiricalVijayvergiya::kDescriptionField,
                 CTableEmpiricalVijayvergiya::kDescriptionField, "Description");
    // Has to be the first field added, so that it gets number 1, which kDescriptionField stands
    // for in the header call above and in the load and store code.
    const int field = table.AddStringField(kDescriptionWidth, CurveList::EDITABLE, 0, true);
    table[field] = kDescriptionWidth;
    table.SetFieldDefault(field, name);
}

// A number column under a rich title, taking the range the model states for it; gives its field.
int AddNumber(Tarko::CTableView& table, const char* title, int flag, const Varnek::InputRanges::CValueRange& range,
              double value)
{
    // The range is converted to the shown unit here, but value must arrive already converted
    // (callers use m_Columns.Shown). A stored value passed by mistake would give new rows a wrong
    // default whenever the two units differ.
    const int field =
        table.AddDoubleField(kNumberWidth, CurveList::kDecimals, flag, table.ShownRange(range), 'f', 0, true);
    // The title goes to the number the add has just returned, so one helper serves field 2 of the
    // Vijayvergiya tables and fields 3 and 4 of the API table.
    table.Header(0, kLastTitleRow, field, field, title, CurveList::kRichSize);
    table[field] = kNumberWidth;
    table.SetFieldDefault(field, value);
    return field;
}

} // namespace

// ---- Vijayvergiya ----

CTableEmpiricalVijayvergiya::CTableEmpiricalVijayvergiya(CPileDoc& document, IShellPrompt& prompt, const CKind& kind)
    : CTableCurveList(document, prompt, kind.m_nHint, kind.m_eBlankRule, kind.m_bTipLoad,
                      CPileData::VIJAYVERGIYA_CURVES),
      m_Kind(kind)
{
}

// Goes through the kind's member pointer on each call, so the table holds no reference to the list
// across inserts and deletes.
std::vector<CEmpiricalCurve>& CTableEmpiricalVijayvergiya::Curves() const { return Model().*m_Kind.m_pList; }

int CTableEmpiricalVijayvergiya::CurveCount() const { return static_cast<int>(Curves().size()); }

void CTableEmpiricalVijayvergiya::DefineTable()
{
    const CEmpiricalCurve& curveTemplate = Model().*m_Kind.m_pTemplate;
    // The binding starts over with the document's units at each definition. It must be complete
    // before AddNumber and the unit header, which read the default and the unit text from it.
    m_Columns.Clear(GetDocument().m_Units);
    m_Columns.AddStored(kDisplacementField, &CEmpiricalCurve::m_Z);
    AddDescription(*this, curveTemplate.Name());
    AddNumber(*this, kDisplacementTitle, CurveList::EDITABLE, Varnek::InputRanges::kCriticalDisplacement,
              m_Columns.Shown(kDisplacementField, curveTemplate));
    Header(kEmpiricalUnitRow, kEmpiricalUnitRow, kDisplacementField, kDisplacementField,
           m_Columns.Unit(kDisplacementField));
    // Comes after the Add calls because the units are told to fields that must already exist.
    m_Columns.DeclareUnits(*this);
    SetUpCurves(m_Kind.m_szTitle);
}

void CTableEmpiricalVijayvergiya::LoadRecord(int rec)
{
    // Records count from 1 and the list from 0: with 3 curves, records 1 to 3 read elements 0 to
    // 2, while 0 and 4 return with their cells untouched.
    if (rec < 1 || rec > CurveCount())
        return;
    const CEmpiricalCurve& curve = Curves()[static_cast<std::size_t>(rec - 1)];
    SetFieldValue(rec, kDescriptionField, curve.Name());
    m_Columns.LoadAll(*this, rec, curve);
}

void CTableEmpiricalVijayvergiya::StoreCurve(int rec)
{
    // The row is gathered in a separate curve and not written into the list's element, so the list
    // is changed through the model's own setter.
    CEmpiricalCurve curve(true, GetStringFieldValue(rec, kDescriptionField));
    m_Columns.SaveAll(*this, rec, curve);
    (Model().*m_Kind.m_pSet)(rec, curve);
}

// The brackets around the member-pointer access are required, as a call binds tighter than the .*
// operator. A delete takes a first and last record, an insert a first record and a count.
void CTableEmpiricalVijayvergiya::DeleteCurves(int first, int last) { (Model().*m_Kind.m_pDelete)(first, last); }

void CTableEmpiricalVijayvergiya::InsertCurves(int first, int count) { (Model().*m_Kind.m_pInsert)(first, count); }

CTableEmpiricalVijayvergiyaTZ::CTableEmpiricalVijayvergiyaTZ(CPileDoc& document, IShellPrompt& prompt)
    : CTableEmpiricalVijayvergiya(document, prompt, VijayvergiyaTZKind())
{
}

CTableEmpiricalVijayvergiyaTipLoad::CTableEmpiricalVijayvergiyaTipLoad(CPileDoc& document, IShellPrompt& prompt)
    : CTableEmpiricalVijayvergiya(document, prompt, VijayvergiyaTipLoadKind())
{
}

// ---- API 1993 ----

CTableEmpiricalAPI1993TZ::CTableEmpiricalAPI1993TZ(CPileDoc& document, IShellPrompt& prompt)
    : CTableCurveList(document, prompt, HINT_TZ_CURVES, BLANK_SAVED_RECORDS, false, CPileData::API_CURVES)
{
}

int CTableEmpiricalAPI1993TZ::CurveCount() const { return static_cast<int>(Model().m_API1993TZCurves.size()); }

// Doubles as the test for a known type: StoreCurve looks only at whether there is a result, and
// DefineTable opens both columns when there is none.
auto CTableEmpiricalAPI1993TZ::SoilTypeFlags(int material) -> std::optional<CSoilTypeFlags>
{
    switch (material) {
    case CEmpiricalCurveAPI1993::SAND: return CSoilTypeFlags{CurveList::EDITABLE, CurveList::NOT_APPLICABLE};
    case CEmpiricalCurveAPI1993::CLAY: return CSoilTypeFlags{CurveList::NOT_APPLICABLE, CurveList::EDITABLE};
    default: return std::nullopt;
    }
}

void CTableEmpiricalAPI1993TZ::ApplySoilTypeRule(int rec)
{
    // Reads the type from the grid cell and not from the model, so the flags also follow a choice
    // that has not been saved yet.
    if (const std::optional<CSoilTypeFlags> flags = SoilTypeFlags(GetComboFieldValue(rec, kMaterialField))) {
        // Closing a cell does not erase it: NOT_APPLICABLE shows it empty and keeps its value, so
        // a row switched from clay to sand and back shows its ratio again.
        SetDisplayFlag(rec, kDisplacementField, flags->m_nDisplacement, Tarko::RGB_UNDEF, Tarko::RGB_UNDEF, -1);
        SetDisplayFlag(rec, kRatioField, flags->m_nRatio, Tarko::RGB_UNDEF, Tarko::RGB_UNDEF, -1);
    }
}

void CTableEmpiricalAPI1993TZ::DefineTable()
{
    const CEmpiricalCurveAPI1993& curveTemplate = Model().m_DefaultAPI1993TZCurve;
    m_Columns.Clear(GetDocument().m_Units);
    m_Columns.AddStored(kDisplacementField, &CEmpiricalCurveAPI1993::m_Z);
    m_Columns.AddStored(kRatioField, &CEmpiricalCurveAPI1993::m_TrexTmaxRatio);
    AddDescription(*this, curveTemplate.Name());
    // The list's texts are filled again at each definition.
    const int material = AddComboField(kMaterialWidth, CurveList::EDITABLE, {"Sand", "Clay"}, 0, 3, true);
    Header(0, kLastTitleRow, material, material, "Material Type");
    (*this)[material] = kMaterialWidth;
    // List values count from 1, so 1 shows "Sand" and 2 shows "Clay". The material is cast
    // straight to and from these values, so the order of the texts must agree with EMP_MATERIAL.
    SetFieldDefault(material, static_cast<double>(curveTemplate.GetMaterial()));
    // A new row's cells as its material (the template's) has them.
    const CSoilTypeFlags flags =
        SoilTypeFlags(curveTemplate.GetMaterial()).value_or(CSoilTypeFlags{CurveList::EDITABLE, CurveList::EDITABLE});
    // These flags are the columns' defaults. With a sand template the displacement starts open and
    // the ratio closed; ApplySoilTypeRule then gives a row's cells flags of their own.
    AddNumber(*this, kDisplacementTitle, flags.m_nDisplacement, Varnek::InputRanges::kCriticalDisplacement,
              m_Columns.Shown(kDisplacementField, curveTemplate));
    AddNumber(*this, kRatioTitle, flags.m_nRatio, Varnek::InputRanges::kCurveRatio,
              m_Columns.Shown(kRatioField, curveTemplate));
    Header(kEmpiricalUnitRow, kEmpiricalUnitRow, kDisplacementField, kDisplacementField,
           m_Columns.Unit(kDisplacementField));
    m_Columns.DeclareUnits(*this);
    SetUpCurves(kTitle);
}

void CTableEmpiricalAPI1993TZ::LoadRecord(int rec)
{
    if (rec < 1 || rec > CurveCount())
        return;
    const CEmpiricalCurveAPI1993& curve = Model().m_API1993TZCurves[static_cast<std::size_t>(rec - 1)];
    SetFieldValue(rec, kDescriptionField, curve.Name());
    SetFieldValue(rec, kMaterialField, static_cast<int>(curve.GetMaterial()));
    m_Columns.LoadAll(*this, rec, curve);
    // Must follow the material cell's value, which the rule reads; run earlier, it would go by
    // what the cell held before.
    ApplySoilTypeRule(rec);
}

void CTableEmpiricalAPI1993TZ::StoreCurve(int rec)
{
    CEmpiricalCurveAPI1993 curve(true, GetStringFieldValue(rec, kDescriptionField));
    // A list value that is neither type (an empty cell) keeps the new curve's sand.
    if (const int material = GetComboFieldValue(rec, kMaterialField); SoilTypeFlags(material))
        curve.SetMaterial(static_cast<CEmpiricalCurveAPI1993::EMP_MATERIAL>(material));
    // Both numbers are handed over whatever the type; nothing here leaves out the one the
    // soil-type rule has closed.
    m_Columns.SaveAll(*this, rec, curve);
    Model().SetEmpiricalAPI1993TZCurve(rec, curve);
}

void CTableEmpiricalAPI1993TZ::SaveRecord(int rec)
{
    // The base does the saving and returns no result, so the rule runs whether or not the row was
    // stored. That does no harm to the model, as the rule only reads a cell and sets display
    // flags.
    CTableCurveList::SaveRecord(rec);
    ApplySoilTypeRule(rec);
}

// The rule runs after a check of any field, not just the material, and the answer is 1 whatever
// the row holds. The base's check is replaced, not extended: a test added there would not run for
// this table.
int CTableEmpiricalAPI1993TZ::ValidateField(int rec, int)
{
    ApplySoilTypeRule(rec);
    return 1;
}

// Sets the flags again when a row is checked as a whole, so they do not depend on ValidateField
// having run for its material cell.
int CTableEmpiricalAPI1993TZ::ValidateRecord(int rec)
{
    ApplySoilTypeRule(rec);
    return 1;
}

// Called by name, without a kind record, because this class serves a single list.
void CTableEmpiricalAPI1993TZ::DeleteCurves(int first, int last)
{
    Model().DeleteEmpiricalAPI1993TZCurves(first, last);
}

void CTableEmpiricalAPI1993TZ::InsertCurves(int first, int count)
{
    Model().InsertEmpiricalAPI1993TZCurves(first, count);
}
