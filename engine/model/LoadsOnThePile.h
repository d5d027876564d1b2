// Varnek::CPileEnds and the loads that act on a pile: where the settlement run puts a pile's head and toe, whether a load entered lies between them, and which rows and cyclic loads carry a load at all.
#pragma once

#include "engine/model/LevelTolerance.h"

class CPileData;
class CPileSoilInterfaceData;
class CSoilProfile;
class CStageData;

namespace Varnek {

// N: a smaller load is none; the settlement run applies no such load, wherever it lies.
inline constexpr double kLeastLoad = 0.001;

// The head and the toe of a pile of one length in a soil profile, as signed levels (m, growing
// upwards: sign x the level of the datum). The head is the profile's ground (its first layer's top)
// moved down by the pile top position, in single precision as the analyses keep it; the toe lies
// the length below it. A level entered within the tolerance of an end lies at that end: single
// precision may keep the ground, and with it both ends, a rounding away from the level entered.
struct CPileEnds
{
    double m_dGround = 0.0; // m, signed
    double m_dHead = 0.0;   // m, signed
    double m_dToe = 0.0;    // m, signed

    double Tolerance() const { return LevelTolerance({m_dGround, m_dHead, m_dToe}); }
    bool IsAboveHead(double signedLevel) const { return signedLevel > m_dHead + Tolerance(); }
    bool IsBelowToe(double signedLevel) const { return signedLevel < m_dToe - Tolerance(); }
    // The level moved onto the end it lies at within the tolerance; any other level as it is.
    double OnThePile(double signedLevel) const;
};

// The ends of a pile of `length` (m) in `profile`, which has layers; `sign` is the level sign of
// the datum (Varnek::LevelSign).
CPileEnds PileEndsOf(const CPileData& model, const CSoilProfile& profile, int sign, double length);

// Whether a row of a stage's loads carries a load the settlement run applies.
bool CarriesLoad(const CPileSoilInterfaceData& row);

// Whether the stage's cycles put a load on the pile at the stage's cyclic load location: a cyclic
// stage of mechanical loading with a cycle or more, whose amplitude as its sub-stages keep it
// (single precision) is a load. A thermal cycle, no cycle or no amplitude loads no level, and the
// location is then never read.
bool AppliesCyclicLoad(const CStageData& stage);

} // namespace Varnek
