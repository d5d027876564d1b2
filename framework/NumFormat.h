// Tarko::Util::CNumFormat, the number format of the report and panes, and Kelm::StringFrom, the text of a number under it.
#pragma once

#include <string>

namespace Tarko::Util {

// The kinds of number format; the numbers are those the preferences keep.
// FIXED is the property panes' kind; the preferences offer the other two.
enum class NumFormat : int { ENGINEERING = 1, FIXED = 2, SCIENTIFIC = 3 };

// The preferences' defaults, which a new format starts with.
constexpr int kDefaultDecimalPlaces = 3;        // read by the property panes only
constexpr int kDefaultEngSigFigs = 5;           // significant figures of the engineering kind
constexpr int kDefaultSciSigFigs = 5;           // significant figures of the scientific kind
constexpr double kDefaultZeroThreshold = 1e-10; // in the shown unit

// A number format. The preferences hold one of them; the report copies it into one format per
// kind. Each kind reads its own count of significant figures.
class CNumFormat
{
public:
    NumFormat m_Kind = NumFormat::ENGINEERING;
    int m_iDecimalPlaces = kDefaultDecimalPlaces;
    int m_iEngSigFigs = kDefaultEngSigFigs;
    int m_iSciSigFigs = kDefaultSciSigFigs;
    double m_dZeroThreshold = kDefaultZeroThreshold;

    // The same format with another kind.
    CNumFormat WithKind(NumFormat kind) const
    {
        CNumFormat format = *this;
        format.m_Kind = kind;
        return format;
    }

    bool operator==(const CNumFormat&) const = default;
};

} // namespace Tarko::Util

namespace Kelm {

// The text of a value (already in the shown unit) under a format, in the C locale whatever the
// process locale:
// - NaN gives "NaN" (whatever its sign), infinities "Infinity" and "-Infinity".
// - Zero, -0 and every value whose magnitude is below the zero threshold give "0".
// - Engineering (and any kind other than scientific): the value rounded to s = m_iEngSigFigs
//   significant figures; when its decimal exponent e (after rounding) lies in -5 < e < 9, fixed
//   notation with max(0, s-1-e) decimals, trailing zeros and a bare point dropped; otherwise
//   "%.{s}g". With s = 5: 769.2307 "769.23", 1000 "1000", 312.5 "312.5", 2e7 "20000000",
//   123456.7 "123460", 1.2e-5 "1.2e-05", 3.4028235e38 "3.4028e+38".
// - Fixed: "%.{d}f" with d = m_iDecimalPlaces (1e-5 "0.000" would hide the value, so a value that
//   rounds to zero takes the engineering form instead: 1e-5 "1e-05", 0.01 "0.010").
// - Scientific: "%.{s-1}e" with s = m_iSciSigFigs (so "%.4e" at the default, 1234.5 "1.2345e+03").
// Significant figures and decimal places are taken between 1 (0 places) and 17 (17 tell every double apart).
// Named as its callers spell it; it lives beside the format it reads.
std::string StringFrom(double value, const Tarko::Util::CNumFormat& format);

} // namespace Kelm
