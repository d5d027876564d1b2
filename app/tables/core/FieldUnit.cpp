// Tarko::CFieldUnit: a field's unit with the other units of its quantity, and numbers as decimal text in a unit.
#include "app/tables/core/FieldUnit.h"

#include "framework/BaseUnits.h"
#include "framework/NumberText.h"

#include <array>
#include <boost/algorithm/string/trim.hpp>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace Tarko {

namespace {

// The power of ten a ratio of two unit factors is, when it is one (catalogue factors are written
// as decimals, so a ratio of two is a power of ten within a double's rounding).
std::optional<int> PowerOfTen(double ratio)
{
    // Written as a negated comparison so that NaN is turned away together with zero and negative
    // ratios, for which the logarithm has no finite value.
    if (!(ratio > 0.0) || !std::isfinite(ratio))
        return std::nullopt;
    const double exponent = std::round(std::log10(ratio));
    // The tolerance is relative. A ratio of 0.3048 rounds to exponent -1, but 0.3048 / 0.1 is far
    // from 1, so it is no power of ten.
    if (std::abs(ratio / std::pow(10.0, exponent) - 1.0) > 1e-12)
        return std::nullopt;
    return static_cast<int>(exponent);
}

// The decimal digits[0].digits[1..] x 10^exponent, its sign in front, as text: fixed notation from
// 1e-5 up to 1e17, exponent form outside; no trailing zeros.
std::string DecimalText(bool negative, std::string digits, int exponent)
{
    // One digit is kept, so "000" becomes "0" and meets the zero case below.
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::string text = negative ? "-" : "";
    if (digits == "0")
        return text + digits; // no exponent moves a zero
    const int count = static_cast<int>(digits.size());
    // The digits "15" with exponent 17 become "1.5e17"; with exponent -5 they are still written
    // out, as "0.000015".
    if (exponent < -5 || exponent >= 17) {
        text += digits.front();
        if (count > 1)
            text.append(".").append(digits, 1);
        return text.append("e").append(std::to_string(exponent));
    }
    if (exponent < 0)
        return text.append("0.").append(static_cast<std::size_t>(-exponent - 1), '0').append(digits);
    // All digits stand before the decimal point, and zeros fill up the rest: "5" with exponent 2
    // gives "500".
    if (count <= exponent + 1)
        return text.append(digits).append(static_cast<std::size_t>(exponent + 1 - count), '0');
    return text.append(digits, 0, static_cast<std::size_t>(exponent + 1))
        .append(".")
        .append(digits, static_cast<std::size_t>(exponent + 1));
}

// A finite value with `figures` significant figures, times 10^shift, as DecimalText writes it.
std::string FiguresText(double value, int figures, int shift)
{
    // Ample for the longest text, 17 figures with sign, point and exponent, so the conversion's
    // error code is not examined. The value must be finite, since the code below relies on finding
    // an 'e'.
    std::array<char, 64> buffer{};
    const auto written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific, figures - 1);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(written.ptr - buffer.data()));
    const bool negative = text.front() == '-';
    const std::size_t mark = text.find('e');
    std::string digits;
    for (const char c : text.substr(negative ? 1 : 0, mark - (negative ? 1 : 0))) {
        if (c != '.')
            digits += c;
    }
    const int exponent = std::atoi(std::string(text.substr(mark + 1)).c_str());
    // The shift is added to the exponent, so the digits themselves go through no multiplication.
    // 500123.4 with 7 figures and shift -3 is written as "5.001234e+05" and comes out as
    // "500.1234".
    return DecimalText(negative, digits, exponent + shift);
}

} // namespace

CFieldUnit CFieldUnit::Of(const Data::CUnit& units, Dimension dimension, const std::string& suffix)
{
    CFieldUnit unit;
    const int count = Data::CBaseUnits::NumUnits(dimension);
    if (count == 0 && suffix.empty())
        return unit;
    unit.m_dFactor = units.Conversion(dimension);
    unit.m_sLabel = units.Label(dimension, false, false) + suffix;
    for (int index = 0; index < count; ++index) {
        const double factor = Data::CBaseUnits::Factor(dimension, index);
        // Each unit is entered twice with the same factor, in its usual and its ASCII spelling, so
        // that FactorOf recognises either.
        unit.m_Units.push_back({Data::CBaseUnits::String(dimension, index) + suffix, factor});
        unit.m_Units.push_back({Data::CBaseUnits::AsciiString(dimension, index) + suffix, factor});
    }
    // A dimension without units of its own still has its suffix as a label that can be looked up.
    if (count == 0)
        unit.m_Units.push_back({suffix, 1.0});
    return unit;
}

CFieldUnit CFieldUnit::Of(const Data::CUnit& units, Davo::CompoundUnits::QUANTITY quantity)
{
    CFieldUnit unit;
    unit.m_dFactor = Davo::CompoundUnits::Conversion(units, quantity);
    unit.m_sLabel = Davo::CompoundUnits::Label(units, quantity, false, false);
    // Every choice of the dimensions the quantity is made of.
    std::vector<Data::CUnit> choices{units};
    // Builds every combination step by step: each pass replaces the list by one copy of every
    // choice per unit of the dimension. Two dimensions with 3 and 4 units give 12 choices, each
    // listed below in both spellings.
    for (const Dimension dimension : Davo::CompoundUnits::Dimensions(quantity)) {
        std::vector<Data::CUnit> more;
        for (const Data::CUnit& choice : choices) {
            for (int index = 0; index < Data::CBaseUnits::NumUnits(dimension); ++index) {
                // Copied from the choice so far, which keeps the units already picked for the
                // earlier dimensions.
                Data::CUnit chosen = choice;
                chosen.SetCurSel(dimension, index);
                more.push_back(chosen);
            }
        }
        choices = std::move(more);
    }
    for (const Data::CUnit& choice : choices) {
        const double factor = Davo::CompoundUnits::Conversion(choice, quantity);
        for (const bool ascii : {false, true})
            unit.m_Units.push_back({Davo::CompoundUnits::Label(choice, quantity, false, ascii), factor});
    }
    return unit;
}

CFieldUnit CFieldUnit::Named(std::string label)
{
    CFieldUnit unit;
    unit.m_sLabel = std::move(label);
    // Reads the member, because the parameter has been moved from.
    unit.m_Units.push_back({unit.m_sLabel, 1.0});
    return unit;
}

CFieldUnit CFieldUnit::InItsOwnUnit() const
{
    CFieldUnit unit = *this;
    // Divides by this object's factor, which stays unchanged while the copy is altered. With a
    // factor of 0.001 for the current unit, a unit listed at 1 becomes 1000 and the current one
    // becomes 1.
    for (CNamedFactor& other : unit.m_Units)
        other.m_dFactor /= m_dFactor;
    unit.m_dFactor = 1.0;
    return unit;
}

std::optional<double> CFieldUnit::FactorOf(std::string_view label) const
{
    // The unit's own label is tried before the list, so its factor wins over a listed unit of the
    // same label. The comparison is exact, including case and blanks.
    if (label == m_sLabel)
        return m_dFactor;
    for (const CNamedFactor& other : m_Units) {
        if (other.m_sLabel == label)
            return other.m_dFactor;
    }
    return std::nullopt;
}

std::optional<double> NumberInUnit(std::string_view text, double from, double to)
{
    const std::string trimmed = boost::algorithm::trim_copy(std::string(text));
    const std::optional<double> number = FileIO::ParseDouble(trimmed);
    // Equal factors return the number as parsed, since dividing and multiplying could change its
    // last digit. Text that is no number gives an empty result, and an infinite value is passed on
    // unchanged.
    if (!number || !std::isfinite(*number) || from == to)
        return number;
    const std::optional<int> shift = PowerOfTen(to / from);
    if (!shift)
        return *number / from * to;
    // The figures written, their decimal point moved: "500.1234567" kN read as "500.1234567e3" N.
    const std::size_t mark = trimmed.find_first_of("eE");
    std::string_view written =
        mark == std::string::npos ? std::string_view("0") : std::string_view(trimmed).substr(mark + 1);
    if (!written.empty() && written.front() == '+')
        written.remove_prefix(1);
    const std::optional<int> exponent = FileIO::ParseInt(written);
    if (exponent) {
        // Without an exponent the mark is npos and the substring is the whole text. With a shift
        // of 3, "2.5e-3" becomes "2.5e0", so the parser gets the digits as typed instead of a
        // product of rounded steps.
        const std::string moved = trimmed.substr(0, mark) + "e" + std::to_string(*exponent + *shift);
        if (const std::optional<double> value = FileIO::ParseDouble(moved))
            return value;
    }
    // Reached when the written exponent or the moved text does not parse; plain arithmetic then
    // gives the value.
    return *number / from * to;
}

std::string StoredValueText(double stored, double factor, bool single)
{
    if (!std::isfinite(stored) || !std::isfinite(stored * factor))
        return FileIO::FormatDouble(stored * factor);
    const std::optional<int> shift = PowerOfTen(factor);
    // Looks for the shortest text that reads back to the stored value. 17 figures are enough to
    // tell any two doubles apart, so more would add nothing.
    for (int figures = 1; figures <= 17; ++figures) {
        std::string text = shift ? FiguresText(stored, figures, *shift) : FiguresText(stored * factor, figures, 0);
        // Reads the text back through NumberInUnit, the conversion for typed text, so the result
        // is checked against the same rounding. For a single value the comparison is made after
        // narrowing: the float nearest 0.1 is shown as "0.1", though as a double it needs many
        // more figures.
        const std::optional<double> back = NumberInUnit(text, factor, 1.0);
        if (back && (single ? static_cast<double>(FileIO::NarrowToFloat(*back)) : *back) == stored)
            return text;
    }
    // A factor that is no power of ten can round so that none of the 17 texts reads back exactly;
    // the product is then written as it is.
    return FileIO::FormatDouble(stored * factor);
}

} // namespace Tarko
