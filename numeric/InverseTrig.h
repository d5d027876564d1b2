// Inverse cosine and sine that accept arguments a hair outside [-1, 1]; internal to the numeric library.
#pragma once

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Tarko::Detail {
// Rounding in a product of unit vectors can push a cosine just past 1; anything further out is a caller's error.
inline constexpr double InverseTrigArgumentLimit = 1.000001;

// Radians; throws std::runtime_error "ArcCos: function value out of range" beyond the limit.
inline double ArcCos(double x)
{
    if (x > InverseTrigArgumentLimit || x < -InverseTrigArgumentLimit)
        throw std::runtime_error("ArcCos: function value out of range");
    return std::acos(std::clamp(x, -1.0, 1.0));
}

// Radians; throws std::runtime_error "ArcSin: function value out of range" beyond the limit.
inline double ArcSin(double x)
{
    if (x > InverseTrigArgumentLimit || x < -InverseTrigArgumentLimit)
        throw std::runtime_error("ArcSin: function value out of range");
    return std::asin(std::clamp(x, -1.0, 1.0));
}
} // namespace Tarko::Detail
