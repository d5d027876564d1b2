// Cells, rows and texts shared by the input-echo writers of the results view (private to app/report/core).
#pragma once

#include "app/report/core/ResultsView.h"

#include "framework/Dimension.h"
#include "framework/QvtFormat.h"
#include "framework/Unit.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace Davo::ResultsViewInput {

// Cell styles of the report tables: header cells add 1 to their data style.
inline constexpr int kTextCell = 0x100000;
inline constexpr int kNumberCell = 0x200000;
inline constexpr int kTextHeader = 0x100001;
inline constexpr int kNumberHeader = 0x200001;
inline constexpr int kGroupHeader = 0x400001;

// Shown where a list holds no entry for an index the model names, so that nothing is read outside it.
inline constexpr const char* kMissing = "-";
inline constexpr const char* kNA = "NA";

// One header cell: its text, style, the columns it covers and its second extent.
struct HeaderCell
{
    std::string m_Text;
    int m_iStyle = kNumberHeader;
    int m_iSpan = 1;
    int m_iExtent = 1;
};

// A header row (plain row operations) of the cells given, left to right.
inline void HeaderCells(std::string& markup, const std::vector<HeaderCell>& cells)
{
    Tarko::CQvtFormat::StartTableRow(markup);
    for (const HeaderCell& cell : cells)
        Tarko::CQvtFormat::AddTableHeader(markup, cell.m_Text, cell.m_iStyle, cell.m_iSpan, cell.m_iExtent);
    Tarko::CQvtFormat::EndTableRow(markup);
}

// A header row of single cells of one style.
inline void HeaderRow(std::string& markup, std::initializer_list<std::string> texts, int style = kNumberHeader)
{
    Tarko::CQvtFormat::StartTableRow(markup);
    for (const std::string& text : texts)
        Tarko::CQvtFormat::AddTableHeader(markup, text, style, 1, 1);
    Tarko::CQvtFormat::EndTableRow(markup);
}

inline void DataCell(std::string& markup, const std::string& text, int style = kNumberCell)
{
    Tarko::CQvtFormat::AddTableData(markup, text, style, 1, 1, true);
}

// A plain (never striped) row of a label and its value, both text cells.
inline void TextRow(std::string& markup, const std::string& label, const std::string& value)
{
    Tarko::CQvtFormat::StartTableRow(markup);
    DataCell(markup, label, kTextCell);
    DataCell(markup, value, kTextCell);
    Tarko::CQvtFormat::EndTableRow(markup);
}

inline std::string YesNo(bool value) { return value ? "Yes" : "No"; }

// A number followed by one blank and the bare unit label, as sentences and option values show it.
inline std::string WithUnit(const std::string& number, const Tarko::Data::CUnit& units, Tarko::Dimension dimension)
{
    return number + " " + units.Label(dimension, false, false);
}
// A stored member's value so, in the dimension its storage names.
template <class T>
std::string StoredWithUnit(const ResultsView& view, const Tarko::Storage<T>& stored, const Tarko::Data::CUnit& units,
                           Tarko::Util::CNumFormat format)
{
    return WithUnit(view.FormatNumber(stored, format), units, stored.GetDimension());
}

} // namespace Davo::ResultsViewInput
