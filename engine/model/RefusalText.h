// Varnek::InputRanges refusal texts: how every window and door words the refusal of a value entered outside its range.
#pragma once

#include "engine/model/InputRanges.h"

#include <string>

namespace Varnek::InputRanges {

// The refusal of a value outside [minimum, maximum]: "Enter a value from %s to %s." with each limit
// as "%g" gives it in the C locale ("0", "70", "0.25", "1e-06", "100000", "1e+10"), with more
// significant figures only where six do not give the value back.
std::string RangeRefusalText(double minimum, double maximum);
// The same for a range of the model's inputs, "Enter a value above %s to %s." where the range refuses
// its minimum itself, "... to below %s." where it refuses its maximum. The limits of a value the
// model keeps in single precision (`single`: a length, a float cell) are named in the fewest figures
// single precision leaves them within (Varnek::ValueText), where the value is taken within a float's
// rounding of them (CValueRange::HoldsStored): a longest length from a shortest kept as 12.3409996 m
// is "from 12.342 to 1012.341".
std::string RangeRefusalText(const CValueRange& range, bool single = false);
// The name of a field as a refusal gives it: its name, then its unit's label ("[kPa]", as
// CUnit::Label gives it with brackets) where it has one: "Young's modulus in compression [kPa]".
std::string FieldName(const std::string& name, const std::string& unitLabel);
// A refusal of what was entered in a field, as every page, table and pane words it: the field's name
// (FieldName) and the text, "Pile length [m]: Enter a value from 0.001 to 1e+06."; the text alone
// where no name is given.
std::string FieldRefusalText(const std::string& field, const std::string& text);
// The refusal of a field's value outside its range, the range read in the unit the field shows.
std::string RangeRefusalText(const std::string& field, const CValueRange& range, bool single = false);

} // namespace Varnek::InputRanges
