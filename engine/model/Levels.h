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

// m: the distance within which two levels are one level where no level is rounded. Levels a model
// keeps in single precision are rounded, and levels made from them (a head from the ground, a toe
// from the head) carry that rounding: LevelTolerance widens this by it.
inline constexpr double kLevelTolerance = 1e-6;

// m: a surcharge this close to the bottom of a calculation interval lies at it, and loads the
// interval below, not that one. Calculation levels are never added closer than 1 cm to each other,
// so a surcharge this close to one is at it.
inline constexpr double kSurchargeLevelTolerance = 0.001;

// m: the calculation levels added where something lies between the main ones (a section's step, a
// surcharge, a stress increment) are not added closer than this to a level already there.
inline constexpr double kExtraLevelSpacing = 0.01;

// m: the resolution of the settlement analysis's limiting shaft friction table: a level closer than
// this to one the table already has is not added as a level of its own.
inline constexpr double kFrictionTableSpacing = 0.001;

// m: two prescribed soil displacements closer than this (or than the tolerance of their levels,
// where that is wider) are entered at one level, and contradict each other when they differ.
inline constexpr double kDisplacementLevelSpacing = 0.00001;

// A level as the soil's levels and the capacity analysis's calculation levels keep it: the float
// nearest to it, which may lie a little above or below the level entered (7.1 m is kept as 7.0999999 m).
inline double CalculationLevel(double level) { return static_cast<float>(level); }

// m: how far single precision can move one level made from a few values no larger than `size` (m),
// each rounded once, from the level they give as entered: two units in the last place at that size.
// Two such levels may lie twice that apart, which LevelTolerance holds.
inline double SinglePrecisionRounding(double size) { return 2.0 * FLT_EPSILON * std::fabs(size); }

// m: how far apart two levels may lie and still be one. `kept` are the levels they are made from:
// the compared levels themselves and whatever they were computed from (the ground, a layer's top,
// the head made from it). Each of those may have been rounded to single precision, by up to half a
// unit in its last place, and a level made from several carries each rounding: the ground of 100.1
// m is kept 1.5e-6 m low, 42.9 m 1.5e-6 m high, more than kLevelTolerance. So the tolerance is
// kLevelTolerance widened by four units in the last place at the size of the largest of them (4.8e-5
// m at 100 m, 4.8e-6 m at 10 m), which holds every such rounding whichever way it went and lies far
// below any distance between two levels an engineer means as two: twice what single precision can
// move either.
inline double LevelTolerance(std::initializer_list<double> kept)
{
    double size = 0.0;
    for (const double level : kept)
        size = std::max(size, std::fabs(level));
    return kLevelTolerance + 2.0 * SinglePrecisionRounding(size);
}

// The order of two signed levels (m, growing upwards) within a tolerance (m): less when `a` lies
// below `b` by more than the tolerance, greater above it by more, equivalent when they are one
// level. A value that is not a number is no level: unordered, it lies at no level and on no side of
// any, so that every question asked of it (the same? above? at or below?) is answered no. Every
// comparison of two levels of the model comes down to this.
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

// Whether two levels, or two depths, lie closer than `spacing` by more than `tolerance` (m, that of
// the values they are made from): two levels entered `spacing` apart are that far apart, and not
// closer, however single precision rounded them.
inline bool AreCloserThan(double a, double b, double spacing, double tolerance)
{
    return CompareLevels(std::fabs(a - b), spacing, tolerance) < 0;
}

// The order of two levels of the datum (sign as LevelSign gives it) that belong to no soil profile
// (a stage's groundwater points, its stress increments, its prescribed displacements), within the
// tolerance of the two levels alone.
inline std::partial_ordering CompareDatumLevels(double a, double b, int sign)
{
    return CompareLevels(sign * a, sign * b, LevelTolerance({a, b}));
}

// Whether a surcharge's level lies at a level, within kSurchargeLevelTolerance (either coordinate):
// a surcharge at the bottom of a calculation interval loads the interval below, not that one.
inline bool IsAtSurchargeLevel(double surcharge, double level)
{
    return CompareLevels(surcharge, level, kSurchargeLevelTolerance) == 0;
}

// The head and the toe of a pile of one length in a soil profile, as signed levels (m, growing
// upwards: sign x the level of the datum), with the ground they are made from. A level entered
// within the tolerance of an end lies at that end.
struct CPileEnds
{
    double m_dGround = 0.0; // m, signed
    double m_dHead = 0.0;   // m, signed
    double m_dToe = 0.0;    // m, signed

    double Tolerance() const { return LevelTolerance({m_dGround, m_dHead, m_dToe}); }
    bool IsAboveHead(double signedLevel) const { return CompareLevels(signedLevel, m_dHead, Tolerance()) > 0; }
    bool IsBelowToe(double signedLevel) const { return CompareLevels(signedLevel, m_dToe, Tolerance()) < 0; }
    // From the head down to the toe, both ends included as levels compare.
    bool IsOnThePile(double signedLevel) const
    {
        const double tolerance = Tolerance();
        return CompareLevels(signedLevel, m_dHead, tolerance) <= 0 &&
               CompareLevels(signedLevel, m_dToe, tolerance) >= 0;
    }
    // The level moved onto the end it lies at within the tolerance; any other level as it is.
    double OnThePile(double signedLevel) const;
};

// The levels of a pile in one soil profile, as both analyses place them, and the comparison of any
// two levels of the model there.
//
// The ground is the top of the profile's first layer (0 for a profile without layers, which has no
// ground to measure from). The head is the ground moved down by the pile top position, in single
// precision as both analyses keep it. A toe lies a pile length below the head (in double precision:
// the capacity analysis keeps it as CalculationLevel of it among its calculation levels).
//
// Levels are given in the datum's own coordinate (a depth or an elevation) unless a name says
// "Signed": then sign x level, growing upwards. Two levels compare by CompareLevels with the
// tolerance of the profile: LevelTolerance of the ground, the head and the two levels, so that a
// level entered at a layer top, a groundwater point, the head or a toe is at it however single
// precision rounded either.
class CLevels
{
public:
    // With the level sign the caller keeps (the analyses keep theirs when the datum is unknown).
    CLevels(const CPileData& model, const CSoilProfile& profile, int sign);
    // With the sign of the model's datum.
    CLevels(const CPileData& model, const CSoilProfile& profile);

    int Sign() const { return m_iSign; }
    double Signed(double level) const { return m_iSign * level; }

    float GroundLevel() const { return m_fGround; }
    float HeadLevel() const { return m_fHead; }
    // The level a depth (m) below a level, or a height above it, and the depth of a level below
    // another (negative above it), in the datum's own coordinate.
    double LevelBelow(double from, double depth) const { return from - m_iSign * depth; }
    double LevelAbove(double from, double height) const { return from + m_iSign * height; }
    double DepthBelow(double level, double from) const { return m_iSign * (from - level); }
    // The same from the ground: a depth in the soil profile, as the bearing factors and the
    // critical depth of the effective stress measure it.
    double LevelBelowGround(double depth) const { return LevelBelow(m_fGround, depth); }
    double DepthBelowGround(double level) const { return DepthBelow(level, m_fGround); }
    // The same from the head: the pile's stepped sections and the IS 2911 critical depth are
    // measured from the head, as its length is.
    double LevelBelowHead(double depth) const { return LevelBelow(m_fHead, depth); }
    double DepthBelowHead(double level) const { return DepthBelow(level, m_fHead); }
    double ToeLevel(double length) const { return LevelBelowHead(length); }
    // The depth below the head (m) of a level the model keeps in single precision, as entered: the
    // depth with the fewest figures whose level the model keeps as `level` (a toe is kept as the
    // float of the level its length gives), the depth itself where none is. Single precision moves a
    // level by up to half a millimetre at a ground of 9999.99 m, where the toe of a 9.491 m pile
    // lies 9.4912 m below the head; its depth as entered is 9.491 m.
    double DepthBelowHeadAsEntered(float level) const;
    // The ends of a pile of `length` (m), signed.
    CPileEnds Ends(double length) const;

    // m: the tolerance of two levels of the profile (either coordinate): LevelTolerance of the
    // ground, the head and the two.
    double Tolerance(double a, double b) const { return LevelTolerance({m_dSize, a, b}); }

    // Two levels of the datum compared upwards within the tolerance.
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
    // section's step (or 0, the head) the level lies at within the tolerance, else the level's own
    // depth. So a pile whose toe is at a step takes the section above the step however single
    // precision rounded the toe, the step and the ground they are measured from.
    double SectionDepth(const CPileCrossSectionDim& section, double level) const;

    // A level of the profile (datum) named where the values it is made from are not known: in the
    // fewest figures single precision leaves it within at the size of the ground, the head and the
    // level (Varnek::RoundedLevelText).
    std::string Text(double level) const;

private:
    std::partial_ordering Compare(double a, double b) const { return CompareSigned(m_iSign * a, m_iSign * b); }
    std::partial_ordering CompareSigned(double a, double b) const { return CompareLevels(a, b, Tolerance(a, b)); }

    int m_iSign = 1;
    float m_fGround = 0.0f; // m, datum
    float m_fHead = 0.0f;   // m, datum
    double m_dSize = 0.0;   // m, the larger size of the ground and the head
};

} // namespace Varnek
