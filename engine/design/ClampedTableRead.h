// Varnek::ClampedTableValue: the force of a load-transfer curve table at a displacement, held at its end values outside it, and its slope.
#pragma once

#include "framework/Table.h"

namespace Varnek {

// The y of a table of ascending x at x, in double: the first point's y at or before the first x
// (and for a one-point table), the last point's y at or beyond the last x, linear interpolation
// between. A load-transfer curve keeps its end forces beyond its ends, so the reading never fails
// as the table's own look-up does. An empty table (a node without a curve) reads 0.
double ClampedTableValue(const Tarko::Data::CTable& table, double x);

// The slope dy/dx of that reading at x: the segment that starts at or before x (at a point, the
// segment beyond it), 0 outside the table and for a table of fewer than two points.
double ClampedTableSlope(const Tarko::Data::CTable& table, double x);

} // namespace Varnek
