// The display-free part of the results report.
#include "app/report/core/ResultsView.h"

#include "framework/QvtFormat.h"
#include "framework/Unit.h"

#include <algorithm>
#include <cassert>

namespace {

using Tarko::CQvtFormat;

// The sizes of the two width arrays a new view starts with; they grow past them when a table needs.
constexpr std::size_t kColWidthsStart = 24;
constexpr std::size_t kColWidths2Start = 25;

constexpr std::string_view kStripeStart = "<backcolor>";
constexpr std::string_view kStripeEnd = "</backcolor>";

// Sets the column count and overwrites only the leading widths, so the count and the list may
// differ in length. With {5, 70} on 25 zeros, entries 0 and 1 become 5 and 70 and the other 23
// stay as they were.
void SetLayout(int& nCols, std::vector<int>& widths, int count, std::initializer_list<int> first)
{
    nCols = count;
    if (widths.size() < first.size())
        widths.resize(first.size(), 0);
    std::copy(first.begin(), first.end(), widths.begin());
}

void StartLayoutTable(std::string& markup, int nCols, std::vector<int>& widths)
{
    // A negative count is taken as 0 here; cast directly it would become a huge size.
    const std::size_t count = static_cast<std::size_t>(std::max(nCols, 0));
    // SetLayout sizes the array by the widths given, not by the count: 30 columns with two widths
    // could leave 25 entries. StartTable gets a bare pointer, so each column must have its entry
    // before the call.
    if (widths.size() < count)
        widths.resize(count, 0);
    CQvtFormat::StartTable(markup, nCols, widths.data());
}

} // namespace

ResultsView::ResultsView() : m_ColWidths(kColWidthsStart, 0), m_ColWidths2(kColWidths2Start, 0)
{
    // Gives the three formats a usable state before the first build sets them from the preference.
    SetNumberFormats(Tarko::Util::CNumFormat{});
}

std::string ResultsView::GetReportTitle() const { return "Tabular Output"; }

void ResultsView::SetDocument(CPileDoc* doc, const Tarko::Data::CUnit& units)
{
    m_pDoc = doc;
    m_pUnits = &units;
}

void ResultsView::SetNumberFormats(const Tarko::Util::CNumFormat& preference)
{
    m_EngFormat = preference.WithKind(Tarko::Util::NumFormat::ENGINEERING);
    m_SciFormat = preference.WithKind(Tarko::Util::NumFormat::SCIENTIFIC);
    m_GeneralFormat = m_EngFormat;
}

std::string ResultsView::FormatNumber(float value, Tarko::Dimension dimension, Tarko::Util::CNumFormat format) const
{
    // A dimensionless value returns before the units are touched, so it can be formatted without a
    // document.
    if (dimension == Tarko::DIMENSION_NONE)
        return Kelm::StringFrom(value, format);
    assert(m_pUnits && "a view converts units only once it has a document");
    return Kelm::StringFrom(m_pUnits->ScaleByUnitConversion(dimension, &value), format);
}

std::string ResultsView::FormatNumber(double value, Tarko::Dimension dimension, Tarko::Util::CNumFormat format) const
{
    if (dimension == Tarko::DIMENSION_NONE)
        return Kelm::StringFrom(value, format);
    assert(m_pUnits && "a view converts units only once it has a document");
    return Kelm::StringFrom(m_pUnits->Shown(value, dimension), format);
}

void ResultsView::StartStripedRow(std::string& markup, int stripe) const
{
    if (IsUseAltBackColour() && stripe != 0)
        markup += kStripeStart;
    CQvtFormat::StartTableRow(markup);
}

void ResultsView::EndStripedRow(std::string& markup, int stripe) const
{
    // Must see the same stripe flag and colour setting as StartStripedRow did for this row, or one
    // mark would be left without its partner.
    if (IsUseAltBackColour() && stripe != 0)
        markup += kStripeEnd;
    CQvtFormat::EndTableRow(markup);
}

void ResultsView::StartDataRow(int index)
{
    // Kept in a member so that EndDataRow closes the row with the value that opened it.
    m_bStripe = index % 2 == 0 ? 1 : 0;
    StartStripedRow(m_Markup, m_bStripe);
}

void ResultsView::EndDataRow()
{
    // The row is closed before the size is tested, so a cut made here falls between two rows and
    // not inside one.
    EndStripedRow(m_Markup, m_bStripe);
    // A table of a long pile is handed on by its rows, so that no table's whole mark-up is held.
    if (m_Markup.size() >= kHandOverBytes)
        HandOver();
}

void ResultsView::HandOver()
{
    if (!m_Sink || m_Markup.empty())
        return;
    // The sink gets a view into m_Markup, which the next statement empties, so it must use or copy
    // the text before it returns.
    m_Sink(m_Markup);
    m_Markup.clear();
}

void ResultsView::SetColumns(int nCols, std::initializer_list<int> widths)
{
    SetLayout(m_nCols, m_ColWidths, nCols, widths);
}

void ResultsView::SetColumns2(int nCols, std::initializer_list<int> widths)
{
    SetLayout(m_nCols2, m_ColWidths2, nCols, widths);
}

void ResultsView::StartTable() { StartLayoutTable(m_Markup, m_nCols, m_ColWidths); }

void ResultsView::StartTable2() { StartLayoutTable(m_Markup, m_nCols2, m_ColWidths2); }
