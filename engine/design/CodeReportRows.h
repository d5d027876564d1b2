// Rows of the design codes' section of the input echo (private to the capacity sources).
#pragma once

#include "engine/design/CodeSettings.h"

#include "framework/Dimension.h"
#include "framework/QvtFormat.h"
#include "framework/Storage.h"
#include "framework/Unit.h"

#include <array>
#include <charconv>
#include <string>

namespace Varnek::CodeReportRows {

// Style of a text cell of the report table.
inline constexpr int kTextCell = 0x100000;

// One row of the table the caller has started: a label cell and a value cell.
inline void Row(std::string& report, const std::string& label, const std::string& value)
{
    Tarko::CQvtFormat::StartTableRow(report);
    Tarko::CQvtFormat::AddTableData(report, label, kTextCell, 1, 1, true);
    Tarko::CQvtFormat::AddTableData(report, value, kTextCell, 1, 1, true);
    Tarko::CQvtFormat::EndTableRow(report);
}

inline std::string YesNo(bool value) { return value ? "Yes" : "No"; }

// A number with a fixed count of decimals, as "%.<decimals>f" writes it in the C locale.
inline std::string Fixed(double value, int decimals)
{
    // The widest fixed text of a double: 309 integer digits, sign, point and the decimals.
    std::array<char, 400> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    return std::string(buffer.data(), result.ptr);
}

// The display units a code labels and converts with. A code is given the document's unit set before
// a report is written; one that has not been given any reports in the default units rather than failing.
inline const Tarko::Data::CUnit& DisplayUnits(const Tarko::Data::CUnit* unit)
{
    static const Tarko::Data::CUnit defaults;
    return unit ? *unit : defaults;
}

// The Eurocode pile types (DRIVEN, BORED, CFA) as the report names them.
inline std::string EurocodePileTypeText(int type)
{
    static constexpr const char* kTexts[] = {"Driven", "Bored", "CFA"};
    return type >= 0 && type < 3 ? kTexts[type] : "";
}

// The unit label that follows a label text directly, "[kPa]".
inline std::string UnitLabel(const Tarko::Data::CUnit& units, Tarko::Dimension dimension)
{
    return units.Label(dimension, true, false);
}
// The same for a stored member, in the dimension its storage names.
template <class T>
std::string UnitLabel(const Tarko::Data::CUnit& units, const Tarko::Storage<T>& storage)
{
    return units.Label(storage, true, false);
}

// The rows of the limit of the compressive capacity by the pile material strength, shared by every
// code: whether it applies; how the strength is obtained; and a user-defined strength (Pa) in the
// display unit of its member.
inline void MaterialLimitRows(std::string& report, bool limited, int calculationType,
                              const Tarko::Storage<double>& userStrength, const Tarko::Data::CUnit& units)
{
    Row(report, "Is pile capacity limited by pile material compressive strength?", YesNo(limited));
    if (!limited)
        return;
    Row(report, "Davo material compressive strength calculation type",
        calculationType == CMaterialLimit::BY_GRADE ? "Grade based" : "User-defined");
    if (calculationType != CMaterialLimit::BY_GRADE) {
        Row(report, "Limiting pile material compressive strength" + UnitLabel(units, userStrength),
            Fixed(units.Shown(userStrength), 6));
    }
}

} // namespace Varnek::CodeReportRows
