// Varnek::CLevels and Varnek::CPileEnds: the one home of levels: the datum sign, the ground, the pile head and toe, the tolerance within which two levels are one, and the comparison of two levels.
#pragma once

#include "engine/model/AnalysisOptions.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <compare>
#include <initializer_list>
#include <string>

class CPileCrossSectionDim;
class CPileData;
class CSoilProfile;

namespace Varnek {

// ---- The datum sign ----

// -1 for the depth datums (DEPTH, DEPTH_MUDLINE), +1 for the elevation datums (ELEVATION,
// USER_DEF); sign x level then grows upwards. A datum outside the enumeration gives `unknown`, so
// that an analysis keeps the sign it had.
int LevelSign(AnalysisOptions::DATUM datum, int unknown);
// The sign of the model's datum; one outside the enumeration counts as the default datum, an elevation.
int LevelSign(const AnalysisOptions& options);

// ---- How levels are kept, and when two are one ----

// m: the distance within which two levels are one level however they are kept: the finest figure a
// level is entered with (a micrometre).
inline constexpr double kLevelTolerance = 1e-6;

// m: the resolution of the settlement analysis's limiting shaft friction table: a level closer than
// this to one the table already has is not added as a level of its own.
inline constexpr double kFrictionTableSpacing = 0.001;

// m: two prescribed soil displacements closer than this (or one level as levels compare) are
// entered at one level, and contradict each other when they differ.
inline constexpr double kDisplacementLevelSpacing = 0.00001;

// A level as the soil's levels and the capacity analysis's calculation levels keep it: the float
// nearest to it, which may lie a little above or below the level entered (7.1 m is kept as 7.0999999 m).
inline double CalculationLevel(double level) { return static_cast<float>(level); }

// m: how far single precision can move one level made from a few values no larger than `size` (m),
// each rounded once, from the level they give as entered: two units in the last place at that size.
// What a level named without its sources is rounded to (Varnek::RoundedLevelText).
inline double SinglePrecisionRounding(double size) { return 2.0 * FLT_EPSILON * std::fabs(size); }

// m: the distance between two neighbouring levels single precision keeps at the size of `size` (m):
// 0.49 mm from 4096 to 8192 m, 0.98 mm from 8192 to 16384 m. Two levels entered closer than this
// may be kept as one, so no step of levels finer than it is taken.
double KeptLevelSpacing(double size);

// m: how far the distance between two levels as the model keeps them may lie from their distance as
// entered: each is kept within half of KeptLevelSpacing of its figures, so the two within one
// spacing at the size of the largest of `kept`, and never less than kLevelTolerance. For questions
// of distance (two levels closer than a spacing); whether two levels are one is CompareLevels(a, b).
inline double LevelTolerance(std::initializer_list<double> kept)
{
    double size = 0.0;
    for (const double level : kept)
        size = std::max(size, std::fabs(level));
    return kLevelTolerance + KeptLevelSpacing(size);
}

// The order of two signed levels (m, growing upwards) within a tolerance (m): less when `a` lies
// below `b` by more than the tolerance, greater above it by more, equivalent when they are one
// level. A value that is not a number is no level: unordered, it lies at no level and on no side of
// any, so that every question asked of it (the same? above? at or below?) is answered no.
inline std::partial_ordering CompareLevels(double a, double b, double tolerance)
{
    if (std::isnan(a) || std::isnan(b))
        return std::partial_ordering::unordered;
    if (a > b + tolerance)
        return std::partial_ordering::greater;
    if (a < b - tolerance)
        return std::partial_ordering::less;
    return std::partial_ordering::equivalent;
}

// The order of two levels of the model (m, growing upwards), the one reading of a level every
// comparison of two levels comes down to. Each is a level the model keeps (a float member: a layer's
// top, the ground) or one made from the figures entered (a toe: the head as entered less the length;
// a groundwater point), and each is read as single precision keeps it: the float nearest to it. Two
// levels are one when they are kept as one float, or lie within kLevelTolerance (the finest figure a
// level is entered with); else they are in the order of their floats. So two levels are one only
// where they were entered as one, at any ground: levels entered 1 mm apart are two floats wherever
// single precision keeps levels closer than that (below 16384 m). Unordered with a value that is not
// a number.
inline std::partial_ordering CompareLevels(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::partial_ordering::unordered;
    const float keptA = static_cast<float>(a);
    const float keptB = static_cast<float>(b);
    if (keptA == keptB || std::fabs(a - b) <= kLevelTolerance)
        return std::partial_ordering::equivalent;
    return keptA < keptB ? std::partial_ordering::less : std::partial_ordering::greater;
}

// The order of two levels of the datum (sign as LevelSign gives it) that belong to no soil profile
// (a stage's groundwater points, its stress increments, its prescribed displacements).
inline std::partial_ordering CompareDatumLevels(double a, double b, int sign)
{
    return CompareLevels(sign * a, sign * b);
}

// Whether a surcharge's level lies at a level (either coordinate): one level with it, as levels
// compare, and nowhere else. A surcharge at the bottom of a calculation interval loads the interval
// below, not that one, and a base at it does not carry it; a base a millimetre below it does.
inline bool IsAtSurchargeLevel(double surcharge, double level) { return CompareLevels(surcharge, level) == 0; }

// The head and the toe of a pile of one length in a soil profile, as signed levels (m, growing
// upwards: sign x the level of the datum) made from the figures entered, with the ground they are
// made from. A level that is one with an end, as levels compare, lies at that end.
struct CPileEnds
{
    double m_dGround = 0.0; // m, signed
    double m_dHead = 0.0;   // m, signed
    double m_dToe = 0.0;    // m, signed

    bool IsAboveHead(double signedLevel) const { return CompareLevels(signedLevel, m_dHead) > 0; }
    bool IsBelowToe(double signedLevel) const { return CompareLevels(signedLevel, m_dToe) < 0; }
    // From the head down to the toe, both ends included as levels compare.
    bool IsOnThePile(double signedLevel) const
    {
        return CompareLevels(signedLevel, m_dHead) <= 0 && CompareLevels(signedLevel, m_dToe) >= 0;
    }
    // The level moved onto the end it is one with; any other level as it is.
    double OnThePile(double signedLevel) const;
};

// The levels of a pile in one soil profile, as both analyses place them, and the comparison of any
// two levels of the model there.
//
// The ground is the top of the profile's first layer (0 for a profile without layers, which has no
// ground to measure from), read as entered: the fewest figures that read back as the float kept
// (Varnek::AsEntered). The head is that ground moved down by the pile top position as entered, and a
// level below the head or the ground (a toe, a section's step, a critical depth) is made from it
// and the depth as entered, in double precision: the capacity analysis keeps it as CalculationLevel
// of it among its calculation levels. So a toe entered at a layer top is kept as the very float the
// top is, at any ground, and one entered a millimetre from it as another.
//
// Levels are given in the datum's own coordinate (a depth or an elevation) unless a name says
// "Signed": then sign x level, growing upwards. Two levels compare by CompareLevels(a, b): one only
// where they were entered as one.
class CLevels
{
public:
    // With the level sign the caller keeps (the analyses keep theirs when the datum is unknown).
    CLevels(const CPileData& model, const CSoilProfile& profile, int sign);
    // With the sign of the model's datum.
    CLevels(const CPileData& model, const CSoilProfile& profile);

    int Sign() const { return m_iSign; }
    double Signed(double level) const { return m_iSign * level; }

    // The ground and the head as single precision keeps them.
    float GroundLevel() const { return m_fGround; }
    float HeadLevel() const { return m_fHead; }
    // The level a depth (m) below a level, or a height above it, and the depth of a level below
    // another (negative above it), in the datum's own coordinate.
    double LevelBelow(double from, double depth) const { return from - m_iSign * depth; }
    double LevelAbove(double from, double height) const { return from + m_iSign * height; }
    double DepthBelow(double level, double from) const { return m_iSign * (from - level); }
    // The same from the ground: a depth in the soil profile, as the bearing factors and the
    // critical depth of the effective stress measure it.
    // A depth the model keeps in single precision is read as entered (Varnek::AsEntered).
    double LevelBelowGround(double depth) const;
    double DepthBelowGround(double level) const { return DepthBelow(level, m_dGround); }
    // The same from the head: the pile's stepped sections and the IS 2911 critical depth are
    // measured from the head, as its length is.
    double LevelBelowHead(double depth) const;
    double DepthBelowHead(double level) const { return DepthBelow(level, m_dHead); }
    double ToeLevel(double length) const { return LevelBelowHead(length); }
    // The depth below the head (m) of a level the model keeps in single precision, as entered: the
    // depth with the fewest figures whose level the model keeps as `level` (a toe is kept as the
    // float of the level its length gives), the depth itself where none is. Single precision moves a
    // level by up to half a millimetre at a ground of 9999.99 m, where the toe of a 9.491 m pile
    // lies 9.4912 m below the head; its depth as entered is 9.491 m.
    double DepthBelowHeadAsEntered(float level) const;
    // The ends of a pile of `length` (m), signed.
    CPileEnds Ends(double length) const;

    // m: the tolerance of a distance between two levels of the profile (either coordinate):
    // LevelTolerance of the ground, the head and the two.
    double Tolerance(double a, double b) const { return LevelTolerance({m_dSize, a, b}); }

    // Two levels of the datum compared upwards, as CompareLevels(a, b) reads them.
    bool IsSame(double a, double b) const { return Compare(a, b) == 0; }
    bool IsAbove(double a, double b) const { return Compare(a, b) > 0; }
    bool IsBelow(double a, double b) const { return Compare(a, b) < 0; }
    bool IsAtOrAbove(double a, double b) const { return Compare(a, b) >= 0; }
    bool IsAtOrBelow(double a, double b) const { return Compare(a, b) <= 0; }
    // `a` as `at` when the two are one level, else `a` itself.
    double OnLevel(double a, double at) const { return IsSame(a, at) ? at : a; }

    // The same for signed levels.
    bool IsSameSigned(double a, double b) const { return CompareSigned(a, b) == 0; }
    bool IsAboveSigned(double a, double b) const { return CompareSigned(a, b) > 0; }
    bool IsBelowSigned(double a, double b) const { return CompareSigned(a, b) < 0; }
    bool IsAtOrAboveSigned(double a, double b) const { return CompareSigned(a, b) >= 0; }
    bool IsAtOrBelowSigned(double a, double b) const { return CompareSigned(a, b) <= 0; }

    // The depth below the head (m) at which a stepped section is read for a level: the depth of the
    // section's step (or 0, the head) the level is one with, else the level's own depth. So a pile
    // whose toe is at a step takes the section above the step however single precision rounded the
    // toe, the step and the ground they are measured from.
    double SectionDepth(const CPileCrossSectionDim& section, double level) const;

    // A level of the profile (datum) named where the values it is made from are not known: in the
    // fewest figures single precision leaves it within at the size of the ground, the head and the
    // level (Varnek::RoundedLevelText).
    std::string Text(double level) const;

private:
    std::partial_ordering Compare(double a, double b) const { return CompareSigned(m_iSign * a, m_iSign * b); }
    std::partial_ordering CompareSigned(double a, double b) const { return CompareLevels(a, b); }

    int m_iSign = 1;
    float m_fGround = 0.0f; // m, datum, as kept
    float m_fHead = 0.0f;   // m, datum, as kept
    double m_dGround = 0.0; // m, datum, as entered
    double m_dHead = 0.0;   // m, datum, as entered
    double m_dSize = 0.0;   // m, the larger size of the ground and the head
};

} // namespace Varnek
