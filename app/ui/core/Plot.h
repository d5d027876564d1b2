// Tarko::CPlot: the plot base of the graphics view and the curve editors; its palette of line colours, pens and brushes.
#pragma once

#include "app/ui/core/Painter.h"

namespace Tarko {

class CPlot
{
public:
    // Palette entry index: -1 grey, 0 black, 1 to 15 distinct hues, any other index taken modulo 16.
    static CPaintColour LineColor(int index);
    // Printers and screens draw the same colours.
    static CPaintColour LineColor(int index, const IPainter& painter);

    // Plot pen (c, a, b): colour c at tint a (0 and 1 full, 2 half-way to white, 3 three quarters to
    // white), b page units wide, solid.
    static CPaintPen SelectPen(int c, int a, double b);
    // Plot brush (c, a, hatched): the pen's colour and tint, solid or cross-hatched.
    static CPaintBrush SelectBrush(int c, int a, bool hatched);
};

} // namespace Tarko
