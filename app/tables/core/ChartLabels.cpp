// CChartLabels: the chart labels table, its unit lists and its record moves.
#include "app/tables/core/ChartLabels.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "app/tables/core/ProfileTables.h"
#include "engine/model/InputRanges.h"

#include "framework/BaseUnits.h"

namespace {

// Shows one of the model's two chart label lists, chosen by the page, as an editable table.
// DefineTable lays out the same five fields for both pages and shows just the unit field that
// belongs to the page. Loading, saving and moving all reach the list through PageLabels, with
// record n standing for element n - 1. Changes are then reported through CommitModelChange, with
// the chart label hint for saves and moves and without a hint for the marks that commands set
// beforehand.
constexpr int kLengthUnitField = 1;
constexpr int kForceUnitField = 2;
constexpr int kValueField = 3;
constexpr int kTextField = 4;
constexpr int kVisibleField = 5;
constexpr int kHorizontalPage = 0;
constexpr int kChartTitleRows = 2;

// The catalogue's units of a dimension, each text followed by `suffix`.
std::vector<std::string> UnitTexts(Tarko::Dimension dimension, const std::string& suffix)
{
    // Texts are added from unit 0 upward, so a text's index is its unit number in the catalogue.
    // Leaving one out would shift the numbers of those after it.
    std::vector<std::string> texts;
    for (int unit = 0; unit < Tarko::Data::CBaseUnits::NumUnits(dimension); ++unit)
        texts.push_back(Tarko::Data::CBaseUnits::String(dimension, unit) + suffix);
    return texts;
}

} // namespace

CChartLabels::CChartLabels(CPileDoc& document, IShellPrompt& prompt) : CTableView(document, prompt) {}

// Returns the model's own list, not a copy, so writing through it changes the document even though
// the method is const. Any page other than 0 gets the vertical labels.
std::vector<CPileCapacityChartLabel>& CChartLabels::PageLabels() const
{
    CPileData& model = GetDocument().m_PileData;
    return GetPage() == kHorizontalPage ? model.m_HorizontalChartLabels : model.m_VerticalChartLabels;
}

// A label holds a single unit, which goes through field 1 or field 2 depending on the page.
int CChartLabels::UnitField() const { return GetPage() == kHorizontalPage ? kLengthUnitField : kForceUnitField; }

// Passes no hint, unlike SaveRecord and MoveRecords, which send HINT_CHART_LABELS.
void CChartLabels::MarkModified() { CommitModelChange(&GetDocument(), GetSender(), std::nullopt); }

// ---- Definition ----

void CChartLabels::DefineTable()
{
    // The datum is read when the table is defined, so the " OD" suffix follows a change of datum
    // only once DefineTable runs again.
    const bool elevation = GetDocument().m_PileData.m_AnalysisOptions.GetDatum() == AnalysisOptions::ELEVATION;
    m_LengthUnits = UnitTexts(Tarko::DIMENSION_LENGTH, elevation ? " OD" : "");
    m_ForceUnits = UnitTexts(Tarko::DIMENSION_FORCE, "");
    // The order is fixed by the stored values: LoadRecord writes 0 for hidden and 1 for visible.
    m_YesNo = {"No", "Yes"};

    AddPage("Horizontal Labels");
    AddPage("Vertical Labels");
    SetInitialPage(kHorizontalPage);
    // Asked for after the pages are added and the initial one is set, because the answer decides
    // which unit column is visible.
    const bool horizontal = GetPage() == kHorizontalPage;

    Header(0, kChartTitleRows - 1, 0, 0, kTitle);
    Header(0, kChartTitleRows - 1, kLengthUnitField, kLengthUnitField, "Unit type");
    Header(0, kChartTitleRows - 1, kForceUnitField, kForceUnitField, "Unit type");
    Header(0, kChartTitleRows - 1, kValueField, kValueField, "Value");
    Header(0, kChartTitleRows - 1, kTextField, kTextField, "Description");
    Header(0, kChartTitleRows - 1, kVisibleField, kVisibleField, "Visible?");
    // The fields are added in the order of the field constants. Both unit fields are added on
    // either page, one of them hidden, so value, text and visibility keep the numbers 3 to 5.
    AddComboField(10, EDITABLE, m_LengthUnits, 0, 3, horizontal);
    AddComboField(10, EDITABLE, m_ForceUnits, 0, 3, !horizontal);
    AddDoubleField(10, 3, EDITABLE, Varnek::InputRanges::kChartLabelValue, 'f', 0, true);
    AddStringField(50, EDITABLE, 0, true);
    AddBOOLField(8, EDITABLE, m_YesNo, 0, true);

    Tarko::CTableViewSetUp setUp;
    setUp.SetTitle(kTitle);
    setUp.m_nRecords = LabelCount();
    setUp.m_bAppendRow = true;
    setUp.m_bInsertDelete = true;
    SetUp(setUp);
}

// ---- Records ----

void CChartLabels::LoadRecord(int rec)
{
    // The append row lies past the list and has no label to load: with three labels, records 1 to
    // 3 are filled and record 4 is left alone.
    if (rec < 1 || rec > LabelCount())
        return;
    const CPileCapacityChartLabel& label = PageLabels()[static_cast<std::size_t>(rec - 1)];
    SetFieldValue(rec, UnitField(), label.GetUnit());
    SetFieldValue(rec, kValueField, label.GetValue());
    SetFieldValue(rec, kTextField, label.GetLabel());
    SetFieldValue(rec, kVisibleField, label.IsVisible() ? 1 : 0);
}

void CChartLabels::SaveRecord(int rec)
{
    // The kit appends a record typed on the append row before saving it; nothing is written past the list.
    if (rec < 1 || rec > LabelCount())
        return;
    // The label is built afresh and replaces the old one whole, so a property added to the label
    // class would fall back to its default here unless it is also set below.
    CPileCapacityChartLabel label;
    label.SetValue(GetDoubleFieldValue(rec, kValueField));
    label.SetLabel(GetStringFieldValue(rec, kTextField));
    label.SetVisible(GetBOOLFieldValue(rec, kVisibleField) != 0);
    label.SetUnit(GetComboFieldValue(rec, UnitField()));
    PageLabels()[static_cast<std::size_t>(rec - 1)] = label;
    CommitModelChange(&GetDocument(), GetSender(), HINT_CHART_LABELS);
}

int CChartLabels::MoveRecords(int type, int first, int last, int count)
{
    // A move that is turned down returns 0 before anything is committed. The default label passed
    // along serves as the pattern for new records.
    if (!Davo::ProfileTables::MoveListRecords(PageLabels(), type, first, last, count, CPileCapacityChartLabel()))
        return 0;
    CommitModelChange(&GetDocument(), GetSender(), HINT_CHART_LABELS);
    return 1;
}

int CChartLabels::ValidateField(int rec, int field)
{
    // A record still in the new state passes without a question; other records are left to
    // AskIfBlank.
    return GetRecordState(rec) == RECORD_NEW ? 1 : Davo::ProfileTables::AskIfBlank(*this, rec, field);
}

int CChartLabels::DoUpdateTableView(const IDocumentObserver*, long hint, const void*) { return hint == HINT_UNITS; }

// Blank means that no label stands behind the record, not that its cells are empty: a label
// without text is not blank.
int CChartLabels::IsRecordBlank(int rec) { return rec <= 0 || rec > LabelCount() ? 1 : 0; }

// ---- Commands ----

bool CChartLabels::OnEditPaste(const std::string& text)
{
    MarkModified();
    return CTableView::OnEditPaste(text);
}

bool CChartLabels::InsertRecords()
{
    MarkModified();
    return CTableView::InsertRecords();
}

bool CChartLabels::DeleteRecords()
{
    MarkModified();
    // Checked before the base class runs, so a selection that reaches the append row removes none
    // of the labels selected with it.
    if (Davo::ProfileTables::RefuseDeletingAppendRow(*this, LabelCount()))
        return false;
    return CTableView::DeleteRecords();
}
