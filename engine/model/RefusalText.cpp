// Varnek::InputRanges refusal texts: how every window and door words the refusal of a value entered outside its range.
#include "engine/model/RefusalText.h"

#include "engine/model/LevelText.h"

namespace Varnek::InputRanges {

std::string RangeRefusalText(double minimum, double maximum) { return RangeRefusalText({minimum, maximum}); }

std::string RangeRefusalText(const CValueRange& range, bool single)
{
    return std::string("Enter a value ") + (range.m_bAboveMin ? "above " : "from ") + ValueText(range.m_dMin, single) +
           " to " + (range.m_bBelowMax ? "below " : "") + ValueText(range.m_dMax, single) + ".";
}

std::string FieldName(const std::string& name, const std::string& unitLabel)
{
    return unitLabel.empty() ? name : name + " " + unitLabel;
}

std::string FieldRefusalText(const std::string& field, const std::string& text)
{
    return field.empty() ? text : field + ": " + text;
}

std::string RangeRefusalText(const std::string& field, const CValueRange& range, bool single)
{
    return FieldRefusalText(field, RangeRefusalText(range, single));
}

} // namespace Varnek::InputRanges
