// Conversion of a concrete strength between cube and cylinder specimens.
#include "framework/ConcGrade.h"

#include "framework/MatConc.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace Tarko::Data::Design {

namespace {

struct StrengthPair
{
    double cylinder; // MPa
    double cube;     // MPa
};

// Strength classes of EN 1992-1-1 Table 3.1, fck (cylinder) / fck,cube.
constexpr std::array<StrengthPair, 15> kClasses{{
    {8, 10},
    {12, 15},
    {16, 20},
    {20, 25},
    {25, 30},
    {30, 37},
    {35, 45},
    {40, 50},
    {45, 55},
    {50, 60},
    {55, 67},
    {60, 75},
    {70, 85},
    {80, 95},
    {90, 105},
}};

// Maps `value` (MPa) given on the axis `from` onto the axis `to` of the class table.
double Interpolate(double value, double StrengthPair::*from, double StrengthPair::*to)
{
    const auto upper = std::upper_bound(kClasses.begin(), kClasses.end(), value,
                                        [from](double v, const StrengthPair& p) { return v < p.*from; });
    if (upper == kClasses.begin())
        return value * (kClasses.front().*to / kClasses.front().*from);
    if (upper == kClasses.end())
        return value * (kClasses.back().*to / kClasses.back().*from);
    const StrengthPair& lo = *std::prev(upper);
    const double t = (value - lo.*from) / (upper->*from - lo.*from);
    return lo.*to + t * (upper->*to - lo.*to);
}

} // namespace

double CConcGrade::ConvertTo(int type, double strength)
{
    if (!(strength > 0.0))
        return strength;
    constexpr double kMPa = 1.0e6;
    switch (type) {
    case CMatConc::CYLINDER: return Interpolate(strength / kMPa, &StrengthPair::cube, &StrengthPair::cylinder) * kMPa;
    case CMatConc::CUBE: return Interpolate(strength / kMPa, &StrengthPair::cylinder, &StrengthPair::cube) * kMPa;
    default: return strength;
    }
}

} // namespace Tarko::Data::Design
