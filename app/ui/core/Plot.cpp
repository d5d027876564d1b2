#include "app/ui/core/Plot.h"

#include <array>

namespace Tarko {

namespace {

constexpr CPaintColour kGrey{128, 128, 128};

// Entries 0 to 15: black, then hues far enough apart to tell series apart on screen and on paper.
constexpr std::array<CPaintColour, 16> kPalette{{
    {0, 0, 0},
    {0, 0, 255},
    {255, 0, 0},
    {0, 128, 0},
    {255, 0, 255},
    {0, 160, 160},
    {128, 64, 0},
    {255, 128, 0},
    {128, 0, 128},
    {0, 0, 128},
    {128, 0, 0},
    {96, 160, 0},
    {0, 128, 255},
    {255, 0, 128},
    {128, 128, 0},
    {64, 64, 64},
}};

std::uint8_t Tint(std::uint8_t channel, int tint)
{
    // The share of the way to white that each tint takes, in quarters.
    const int quarters = tint == 2 ? 2 : tint == 3 ? 3 : 0;
    return static_cast<std::uint8_t>(channel + (255 - channel) * quarters / 4);
}

CPaintColour Tinted(int c, int a)
{
    const CPaintColour colour = CPlot::LineColor(c);
    return {Tint(colour.m_Red, a), Tint(colour.m_Green, a), Tint(colour.m_Blue, a)};
}

} // namespace

CPaintColour CPlot::LineColor(int index)
{
    if (index == -1)
        return kGrey;
    const int entry = ((index % 16) + 16) % 16;
    return kPalette[static_cast<std::size_t>(entry)];
}

CPaintColour CPlot::LineColor(int index, const IPainter&) { return LineColor(index); }

CPaintPen CPlot::SelectPen(int c, int a, double b) { return {Tinted(c, a), b, CPaintPen::STYLE_SOLID}; }

CPaintBrush CPlot::SelectBrush(int c, int a, bool hatched)
{
    return {Tinted(c, a), hatched ? CPaintBrush::STYLE_HATCHED : CPaintBrush::STYLE_SOLID, CPaintBrush::HATCH_CROSS};
}

} // namespace Tarko
