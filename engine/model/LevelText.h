// Varnek::LevelText: a level of the model written as it was entered, for the messages that name one.
#pragma once

#include <array>
#include <charconv>
#include <string>

namespace Varnek {

// The level (m) as the model keeps its levels, in single precision, written in the fewest figures
// that read back as that float: the layer top entered as 88.88 m is kept as 88.879997 m and written
// "88.88", and so is a level made from it in double precision (a toe, a level between two kept
// levels) that single precision rounds to the same. In the C locale whatever the process's.
inline std::string LevelText(double level)
{
    std::array<char, 32> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), static_cast<float>(level));
    return {buffer.data(), written.ptr};
}

} // namespace Varnek
