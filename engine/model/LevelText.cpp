// Varnek::LevelText: a level written in the figures of the values it is made from.
#include "engine/model/LevelText.h"

#include "engine/model/Levels.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>

namespace {

// The fewest figures, in fixed notation, that read back as the value as the model keeps it: a float's
// when the value is one, else the double's.
std::string KeptFigures(double value)
{
    std::array<char, 400> buffer{};
    const float single = static_cast<float>(value);
    const auto written =
        static_cast<double>(single) == value
            ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), single, std::chars_format::fixed)
            : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    return {buffer.data(), written.ptr};
}

} // namespace

int Varnek::KeptPlaces(double value)
{
    if (!std::isfinite(value))
        return 0;
    const std::string figures = KeptFigures(value);
    const std::size_t point = figures.find('.');
    if (point == std::string::npos)
        return 0;
    return std::min(static_cast<int>(figures.size() - point - 1), kLevelTextPlaces);
}

double Varnek::AsEntered(double kept)
{
    if (!std::isfinite(kept))
        return kept;
    const std::string figures = KeptFigures(kept);
    double entered = kept;
    std::from_chars(figures.data(), figures.data() + figures.size(), entered);
    return entered;
}

std::string Varnek::ValueText(double value, bool single)
{
    // Single precision's figures only for a value a float holds; a text that reads back beyond the
    // largest float would not be taken for one.
    const auto fits = [](double x) { return std::fabs(x) <= static_cast<double>(FLT_MAX); };
    const bool asFloat = single && fits(value);
    std::array<char, 400> buffer{};
    for (int precision = 6;; ++precision) {
        const auto written =
            std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, precision);
        std::string text(buffer.data(), written.ptr);
        double back = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        const bool givenBack =
            asFloat ? fits(back) && static_cast<float>(back) == static_cast<float>(value) : back == value;
        if (givenBack || precision >= 17 || !std::isfinite(value))
            return text;
    }
}

std::string Varnek::ValueTextWithin(double value, double rounding)
{
    if (!std::isfinite(value))
        return ValueText(value, false);
    rounding = std::fabs(rounding);
    std::array<char, 400> buffer{};
    const auto general = [&](int precision) {
        const auto written =
            std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, precision);
        return std::string(buffer.data(), written.ptr);
    };
    // Fewer figures than "%g" writes only where they need no exponent "%g" would not write.
    const bool exponent = general(6).find('e') != std::string::npos;
    for (int precision = 1;; ++precision) {
        const std::string text = general(precision);
        double back = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        const bool written = precision >= 6 || exponent || text.find('e') == std::string::npos;
        const bool asItsFloat =
            std::fabs(back) <= static_cast<double>(FLT_MAX) && static_cast<float>(back) == static_cast<float>(value);
        if ((written && (asItsFloat || std::fabs(back - value) <= rounding)) || precision >= 17)
            return text;
    }
}

std::string Varnek::KeptValueText(double value)
{
    const bool isFloat =
        std::fabs(value) <= static_cast<double>(FLT_MAX) && static_cast<double>(static_cast<float>(value)) == value;
    return ValueText(value, isFloat);
}

namespace {

// The level in fixed notation with `places` after the point, without trailing zeros, and without a
// sign when it rounds to zero.
std::string FixedLevel(double level, int places)
{
    std::array<char, 400> buffer{};
    const auto written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), level, std::chars_format::fixed, places);
    std::string text(buffer.data(), written.ptr);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    if (text == "-0")
        text = "0";
    return text;
}

} // namespace

std::string Varnek::LevelText(double level, std::span<const double> madeFrom)
{
    int places = 0;
    for (const double value : madeFrom)
        places = std::max(places, KeptPlaces(value));
    return FixedLevel(level, places);
}

std::string Varnek::RoundedLevelText(double level, double size)
{
    if (!std::isfinite(level))
        return FixedLevel(level, 0);
    // The decimal is one level with it within what rounding can have moved it.
    const double rounding = SinglePrecisionRounding(std::max(std::fabs(size), std::fabs(level)));
    for (int places = 0; places < kLevelTextPlaces; ++places) {
        const std::string text = FixedLevel(level, places);
        double decimal = level;
        std::from_chars(text.data(), text.data() + text.size(), decimal);
        if (CompareLevels(decimal, level, rounding) == 0)
            return text;
    }
    return FixedLevel(level, kLevelTextPlaces);
}
