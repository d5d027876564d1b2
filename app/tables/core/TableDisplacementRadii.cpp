// CTableDisplacementRadii: the radii loaded, saved and moved, their colours, and the edit commands behind the results question.
#include "app/tables/core/TableDisplacementRadii.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "app/tables/core/ProfileTables.h"
#include "engine/model/InputRanges.h"
#include "engine/model/PileData.h"

#include <algorithm>

namespace {

// Edits the model's displacement radii in a one-column grid. SaveRecord asks the results question
// itself, while MoveRecords asks nothing, so the insert, delete and paste commands and the start
// of editing ask it before they go on. Saves and moves both finish in NotifyRadiiChanged, which
// commits the change and informs the other views.
constexpr int kWidth = 15;
constexpr int kRadiiDecimals = 2;
constexpr const char* kRadiusPromptText = "Enter radius from pile center at which soil displacements are required";

// The dimension of every radius, from the model's storage of one.
Tarko::Dimension RadiusDimension() { return CPileData::DisplacementRadius(0.0).GetDimension(); }

} // namespace

CTableDisplacementRadii::CTableDisplacementRadii(CPileDoc& document, IShellPrompt& prompt)
    : CTableView(document, prompt)
{
}

int CTableDisplacementRadii::RadiusCount() const
{
    return static_cast<int>(GetDocument().m_PileData.m_DisplacementRadii.size());
}

void CTableDisplacementRadii::NotifyRadiiChanged()
{
    CommitModelChange(&GetDocument(), GetSender(), HINT_DISPLACEMENT_RADII);
}

std::string CTableDisplacementRadii::GetPromptText(int promptId) const
{
    return promptId == kRadiusPrompt ? kRadiusPromptText : std::string();
}

// ---- Definition and records ----

void CTableDisplacementRadii::DefineTable()
{
    Header(0, 0, kRadiusField, kRadiusField, "Radius ");
    // The label is taken from the document's units when the table is defined, so a change of units
    // has to define the table again; DoUpdateTableView answers 1 for that hint alone.
    Header(1, 1, kRadiusField, kRadiusField, GetDocument().m_Units.Label(RadiusDimension(), true, false));
    AddDoubleField(kWidth, kRadiiDecimals, EDITABLE, ShownRange(Varnek::InputRanges::kDisplacementRadius), 'f',
                   kRadiusPrompt, true);
    (*this)[kRadiusField] = kWidth;
    SetFieldDefault(kRadiusField, 0.0);
    SetFieldUnit(kRadiusField, Tarko::CFieldUnit::Of(GetDocument().m_Units, RadiusDimension()));
    Tarko::CTableViewSetUp setUp;
    setUp.SetTitle(kTitle);
    setUp.m_nRecords = RadiusCount();
    setUp.m_bAppendRow = true;
    setUp.m_bInsertDelete = true;
    SetUp(setUp);
}

void CTableDisplacementRadii::LoadRecord(int rec)
{
    if (rec < 1 || rec > RadiusCount())
        return;
    // Loading and saving both go through the stored-value calls, so the unit set with SetFieldUnit
    // applies in both directions and the model keeps its own unit.
    const double radius = GetDocument().m_PileData.m_DisplacementRadii[static_cast<std::size_t>(rec - 1)].Get();
    SetStoredFieldValue(rec, kRadiusField, radius);
}

void CTableDisplacementRadii::SaveRecord(int rec)
{
    if (rec < 1)
        return;
    if (!AskDeleteResults()) {
        // After a refusal the row shows the model's radius again; for the append row LoadRecord
        // finds no radius and returns at once.
        LoadRecord(rec);
        return;
    }
    CPileData& model = GetDocument().m_PileData;
    // Saving the append row lengthens the list first: with 2 radii, record 3 resizes it to 3, then
    // element 2 is written.
    if (rec > RadiusCount())
        model.m_DisplacementRadii.resize(static_cast<std::size_t>(rec), CPileData::DisplacementRadius(0.0));
    model.m_DisplacementRadii[static_cast<std::size_t>(rec - 1)] = GetStoredFieldValue(rec, kRadiusField);
    // Record 3 uses item 3 + 4 = 7. With 6 items present, item 7 gets its default colour; with 7
    // or more, the colour already there is kept.
    if (model.m_ItemColours.NumItems() < rec + kFixedColours)
        model.m_ItemColours.SetDefaultColourToItem(rec + kFixedColours);
    NotifyRadiiChanged();
}

int CTableDisplacementRadii::MoveRecords(int type, int first, int last, int count)
{
    auto& radii = GetDocument().m_PileData.m_DisplacementRadii;
    const int size = RadiusCount();
    // A negative count becomes 0 here; cast directly to size_t it would turn into a huge number of
    // radii.
    const std::size_t added = static_cast<std::size_t>(std::max(count, 0));
    switch (type) {
    case MOVE_ERASE:
        // The range may reach past the radii: with 3 radii, erasing records 3 to 4 removes element
        // 2 only, and a range that starts at record 4 removes nothing.
        last = std::min(last, size);
        if (first >= 1 && first <= last)
            radii.erase(radii.begin() + (first - 1), radii.begin() + last);
        break;
    case MOVE_APPEND: radii.insert(radii.end(), added, CPileData::DisplacementRadius(0.0)); break;
    // As many radii as rows inserted, so that the rows and the radii stay one to one.
    case MOVE_INSERT:
        // Record 1 inserts before element 0, and a record past the end inserts at the end, so the
        // iterator stays within the list.
        radii.insert(radii.begin() + std::clamp(first - 1, 0, size), added, CPileData::DisplacementRadius(0.0));
        break;
    default: return 0;
    }
    Invalidate();
    NotifyRadiiChanged();
    return 1;
}

int CTableDisplacementRadii::DoUpdateTableView(const IDocumentObserver*, long hint, const void*)
{
    return hint == HINT_UNITS ? 1 : 0;
}

int CTableDisplacementRadii::IsRecordBlank(int rec) { return rec <= 0 || rec > RadiusCount() ? 1 : 0; }

// ---- Commands ----

bool CTableDisplacementRadii::InsertRecords() { return AskDeleteResults() && CTableView::InsertRecords(); }

bool CTableDisplacementRadii::DeleteRecords()
{
    if (!AskDeleteResults() || Davo::ProfileTables::RefuseDeletingAppendRow(*this, RadiusCount()))
        return false;
    return CTableView::DeleteRecords();
}

bool CTableDisplacementRadii::OnEditPaste(const std::string& text)
{
    return AskDeleteResults() && CTableView::OnEditPaste(text);
}

int CTableDisplacementRadii::OnStartEditing(int rec, int field)
{
    // Rows below 1 are not records, so starting there changes no radius and needs no question.
    if (rec > 0 && !AskDeleteResults())
        return 0;
    if (Davo::ProfileTables::RefuseAfterBlankRecord(*this, rec, kRadiusField))
        return 0;
    return CTableView::OnStartEditing(rec, field);
}

void CTableDisplacementRadii::OnInitCurrentCell(int row, int col)
{
    CTableView::OnInitCurrentCell(row, col);
    Invalidate();
}
