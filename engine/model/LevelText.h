// Varnek::LevelText: a level of the model written in the figures of the values it comes from, for the messages that name one.
#pragma once

#include <initializer_list>
#include <span>
#include <string>

namespace Varnek {

// The most places after the point a level is written with: a micrometre, below which two levels
// are one wherever they lie (kLevelTolerance), so that a finer figure names no other level.
inline constexpr int kLevelTextPlaces = 6;

// The places after the point of a value as the model keeps it, written in the fewest figures that
// read back as it: a value that is a float in the float's figures (the layer top entered as 88.88 m
// is kept as 88.879997 m, whose figures are "88.88"), any other in the double's (a groundwater
// point entered as 79.88 m). No more than kLevelTextPlaces.
int KeptPlaces(double value);

// A value the model keeps, read back from those figures: the range base entered as 20.001 m and kept
// as 20.000999 m is 20.001 m again, the step entered as 1e-6 m 1e-6 m again. What a ratio or a
// difference of values means as entered is found from these.
double AsEntered(double kept);

// A value a message names, in general notation as "%g" writes it (six significant figures, the
// exponent from 1e6 and below 1e-4, "1e+06", "1e-06"), with more figures only where six do not give
// it back, in the C locale whatever the process's. For a value the model keeps in single precision
// (`single`: a length, a float member, a limit of one) given back means read back as the same float,
// so that it is named in the figures it was entered with or the fewest single precision leaves it
// within: a limit made from the shortest length kept as 12.3409996 m, 12.3419996 m, is "12.342";
// for any other value, read back as the double itself. Every message that names a value or a limit
// of the model's inputs goes through here.
std::string ValueText(double value, bool single);

// A value the model computes in single precision's figures, known to within `rounding` (in its
// unit): what the rounding of the levels and values it comes from can have moved it by (a stress
// from unit weights, levels and pressures the model keeps as floats). Named as "%g" names it, in the
// fewest significant figures that read back as its float (ValueText) or lie within that rounding of
// it, without an exponent "%g" would not write. The total stress under 8 m of a unit weight of
// 0.1 N/m3, kept as 0.100000001 N/m3, computed as 0.800000012 Pa and known to a few micropascals,
// is "0.8" Pa, "0.0008" kPa, never "0.00080000001"; a groundwater point's pressure, which no
// rounding moves, is named as ValueText names a float.
std::string ValueTextWithin(double value, double rounding);

// A value as the model keeps it, named by ValueText: in a float's figures when it is a float (the
// longest length entered as 33.3309 m and kept as 33.3308983 m is "33.3309"), else in the double's.
std::string KeptValueText(double value);

// The level (m) written with as many places as the finest of the values it is made from, each as
// the model keeps it, and no trailing zeros: a toe 16.37 m below a ground of 100.1 m, which single
// precision leaves at 83.7299976 m, is "83.73"; the level 90 m is "90". In the C locale whatever
// the process's.
std::string LevelText(double level, std::span<const double> madeFrom);
inline std::string LevelText(double level, std::initializer_list<double> madeFrom)
{
    return LevelText(level, std::span<const double>(madeFrom.begin(), madeFrom.size()));
}

// A level the model keeps itself (a layer top, a groundwater point, a surcharge's level), in its own figures.
inline std::string LevelText(double level) { return LevelText(level, {level}); }

// A level whose sources are not known where it is named (a calculation level, which may be a toe
// or a layer's top; the level of a stored result), written with the fewest places (at most
// kLevelTextPlaces) at which a decimal lies within what single precision can have moved a level
// made from a few values no larger than `size` (m) from the level they give as entered: two units
// in the last place at that size (the levels' tolerance allows twice that, for two levels each so
// moved). The toe of a pile 16.37 m long below a ground of 100.1 m, kept at 83.7299957 m, is
// "83.73"; the toe at 4983.625 m, kept exactly, "4983.625".
std::string RoundedLevelText(double level, double size);

} // namespace Varnek
