// Varnek::LevelText: a level written in the figures of the values it is made from.
#include "engine/model/LevelText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

int Varnek::KeptPlaces(double value)
{
    if (!std::isfinite(value))
        return 0;
    std::array<char, 400> buffer{};
    const float single = static_cast<float>(value);
    const auto written =
        static_cast<double>(single) == value
            ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), single, std::chars_format::fixed)
            : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    const std::string_view figures(buffer.data(), static_cast<std::size_t>(written.ptr - buffer.data()));
    const std::size_t point = figures.find('.');
    if (point == std::string_view::npos)
        return 0;
    return std::min(static_cast<int>(figures.size() - point - 1), kLevelTextPlaces);
}

std::string Varnek::LevelText(double level, std::span<const double> madeFrom)
{
    int places = 0;
    for (const double value : madeFrom)
        places = std::max(places, KeptPlaces(value));
    std::array<char, 400> buffer{};
    const auto written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), level, std::chars_format::fixed, places);
    std::string text(buffer.data(), written.ptr);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    // A level that rounds to zero is written without a sign.
    if (text == "-0")
        text = "0";
    return text;
}
