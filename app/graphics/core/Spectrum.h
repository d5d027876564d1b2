// Tarko::Data::CSpectrum: the colours of a graph's curves by index.
#pragma once

#include "app/ui/core/Painter.h"

namespace Tarko::Data {

class CSpectrum
{
public:
    // A fixed table of ten distinct colours, repeated; curve 0 is red (238, 0, 0).
    static CPaintColour CurveColor(int index);
};

} // namespace Tarko::Data
