// Varnek::CriticalDepth: the IS 2911 critical depth of a pile cross-section, as both analyses take it.
#pragma once

class CIS_2911;
class CPileData;

namespace Varnek {

// The size of a cross-section (m) that a critical depth given in diameters multiplies: the larger
// of web depth and flange width for an H-section, the outer diameter or side width for an open
// section, and otherwise the dimension of the section's first (depth, dimension) pair.
double CriticalDepthSize(const CPileData& model, int section);

// The critical depth below the top of the ground (m): the code's number of diameters times the
// section's size, or the code's depth itself when it is given in metres.
double CriticalDepth(const CPileData& model, const CIS_2911& code, int section);

} // namespace Varnek
