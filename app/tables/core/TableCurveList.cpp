// CTableCurveList: the shared saves, record moves, blank rule and display units of the curve tables.
#include "app/tables/core/TableCurveList.h"

#include "app/document/CompoundUnits.h"
#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "engine/model/PileData.h"
#include "framework/Dimension.h"

namespace {

// The dimension of a quantity's unit; none for a coefficient and for a modulus gradient, which the
// unit set converts by a rule of its own.
Tarko::Dimension DimensionOf(CTableCurveList::QUANTITY quantity)
{
    switch (quantity) {
    case CTableCurveList::STRESS: return Tarko::DIMENSION_STRESS;
    case CTableCurveList::LENGTH: return Tarko::DIMENSION_LENGTH;
    case CTableCurveList::DISPLACEMENT: return Tarko::DIMENSION_DISPLACEMENT;
    case CTableCurveList::COEFFICIENT:
    case CTableCurveList::MODULUS_GRADIENT: break;
    }
    return Tarko::DIMENSION_NONE;
}

constexpr auto kModulusGradient = Davo::CompoundUnits::QUANTITY::STRESS_PER_LENGTH;

} // namespace

CTableCurveList::CTableCurveList(CPileDoc& document, IShellPrompt& prompt, long hint, BLANK_RULE blankRule)
    : CTableView(document, prompt), m_nHint(hint), m_eBlankRule(blankRule)
{
}

CPileData& CTableCurveList::Model() const { return GetDocument().m_PileData; }

double CTableCurveList::Shown(double stored, QUANTITY quantity) const
{
    const Tarko::Data::CUnit& units = GetDocument().m_Units;
    return quantity == MODULUS_GRADIENT ? Davo::CompoundUnits::Shown(units, stored, kModulusGradient)
                                        : units.Shown(stored, DimensionOf(quantity));
}

double CTableCurveList::Stored(double shown, QUANTITY quantity) const
{
    const Tarko::Data::CUnit& units = GetDocument().m_Units;
    return quantity == MODULUS_GRADIENT ? Davo::CompoundUnits::Stored(units, shown, kModulusGradient)
                                        : units.Stored(shown, DimensionOf(quantity));
}

std::string CTableCurveList::UnitLabel(QUANTITY quantity) const
{
    const Tarko::Data::CUnit& units = GetDocument().m_Units;
    if (quantity == MODULUS_GRADIENT)
        return units.Label(Tarko::DIMENSION_STRESS, false, false) + "/" +
               units.Label(Tarko::DIMENSION_LENGTH, false, false);
    return units.Label(DimensionOf(quantity), false, false);
}

void CTableCurveList::SetUpCurves(const std::string& title)
{
    Tarko::CTableViewSetUp setUp;
    setUp.SetTitle(title);
    setUp.m_nRecords = CurveCount();
    setUp.m_bAppendRow = true;
    setUp.m_bInsertDelete = true;
    SetUp(setUp);
}

void CTableCurveList::SaveRecord(int rec)
{
    if (rec < 1)
        return;
    if (!DeleteResults(&GetDocument(), true)) {
        if (rec <= CurveCount())
            LoadRecord(rec);
        return;
    }
    StoreCurve(rec);
    CommitModelChange(&GetDocument(), GetSender(), m_nHint);
}

int CTableCurveList::MoveRecords(int type, int first, int last, int count)
{
    switch (type) {
    case MOVE_ERASE: DeleteCurves(first, last); break;
    case MOVE_INSERT: InsertCurves(first, count); break;
    case MOVE_APPEND:
        // The curve is added by the save that follows.
        UpdateAllViewsAndPanes(&GetDocument(), GetSender(), m_nHint);
        return 1;
    default: return 0;
    }
    // Marked modified: a curve inserted or deleted is a change of the file like any other.
    CommitModelChange(&GetDocument(), GetSender(), m_nHint);
    return 1;
}

int CTableCurveList::DoUpdateTableView(const IDocumentObserver*, long hint, const void*)
{
    return hint == HINT_UNITS ? 1 : 0;
}

int CTableCurveList::IsRecordBlank(int rec) { return rec <= 0 || rec > CurveCount() ? 1 : 0; }

bool CTableCurveList::AsksBlankEntry(int rec, int)
{
    switch (m_eBlankRule) {
    case BLANK_ALL_RECORDS: return true;
    case BLANK_SAVED_RECORDS_TYPED_ONLY:
        if (IsPasting())
            return false;
        break;
    case BLANK_SAVED_RECORDS: break;
    }
    return GetRecordState(rec) != RECORD_NEW && IsRecordBlank(rec) == 0;
}

bool CTableCurveList::InsertRecords() { return AskDeleteResults() && CTableView::InsertRecords(); }

bool CTableCurveList::DeleteRecords() { return AskDeleteResults() && CTableView::DeleteRecords(); }
