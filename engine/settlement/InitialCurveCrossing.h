// Where a rewritten load-transfer table crosses a node's initial curve, and the initial curve's clamped force.
#pragma once

#include "framework/Table.h"

#include <optional>

namespace Varnek::Settlement {

// The initial curve's force at x: its first force left of the table, its last force right of it,
// linear between. An empty curve has no force: 0.
double InitialForceAt(const Tarko::Data::CTable& initial, double x);

// The point where the segment p1-p2 of a rewritten table meets the chord of the initial curve
// taken at the same two displacements, counted only when the segment runs from below that chord
// to above it and the meeting point lies on both; nothing otherwise.
std::optional<Tarko::Data::CTablePoint<double>> CrossingFromBelow(const Tarko::Data::CTablePoint<float>& p1,
                                                                  const Tarko::Data::CTablePoint<float>& p2,
                                                                  const Tarko::Data::CTable& initial);

} // namespace Varnek::Settlement
