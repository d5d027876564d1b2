// The curve colours: ten that stay apart on screen and on paper.
#include "app/graphics/core/Spectrum.h"

#include <array>

namespace Tarko::Data {

namespace {

constexpr std::array<CPaintColour, 10> kCurveColours{{
    {238, 0, 0},
    {0, 0, 238},
    {0, 150, 0},
    {238, 128, 0},
    {150, 0, 150},
    {0, 150, 150},
    {128, 80, 0},
    {0, 0, 0},
    {238, 0, 150},
    {100, 100, 100},
}};

} // namespace

CPaintColour CSpectrum::CurveColor(int index)
{
    const int size = static_cast<int>(kCurveColours.size());
    return kCurveColours[static_cast<std::size_t>(((index % size) + size) % size)];
}

} // namespace Tarko::Data
