// Varnek::InputRanges refusal texts: how every window and door words the refusal of a value entered outside its range.
#include "engine/model/RefusalText.h"

#include <array>
#include <charconv>

namespace Varnek::InputRanges {

std::string RangeRefusalText(double minimum, double maximum) { return RangeRefusalText({minimum, maximum}); }

std::string RangeRefusalText(const CValueRange& range)
{
    // Each limit as "%g" shows it (six significant figures, the exponent from 1e6 and below 1e-4),
    // with more figures only when six do not read back to the same value. std::to_chars never
    // consults the locale.
    const auto shown = [](double value) {
        std::array<char, 32> buffer{};
        for (int precision = 6;; ++precision) {
            const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                              std::chars_format::general, precision);
            std::string text(buffer.data(), result.ptr);
            double back = 0.0;
            std::from_chars(text.data(), text.data() + text.size(), back);
            if (back == value || precision >= 17)
                return text;
        }
    };
    return std::string("Enter a value ") + (range.m_bAboveMin ? "above " : "from ") + shown(range.m_dMin) + " to " +
           (range.m_bBelowMax ? "below " : "") + shown(range.m_dMax) + ".";
}

std::string FieldName(const std::string& name, const std::string& unitLabel)
{
    return unitLabel.empty() ? name : name + " " + unitLabel;
}

std::string FieldRefusalText(const std::string& field, const std::string& text)
{
    return field.empty() ? text : field + ": " + text;
}

std::string RangeRefusalText(const std::string& field, const CValueRange& range)
{
    return FieldRefusalText(field, RangeRefusalText(range));
}

} // namespace Varnek::InputRanges
