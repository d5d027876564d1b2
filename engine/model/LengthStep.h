// Varnek::LengthStep and IsAnalysedAtItsEnds: the step between the lengths of a pile's range, and the one rule by which a range stepped too finely is analysed at its two ends alone.
#pragma once

#include <optional>
#include <string>
#include <vector>

class CPileData;
class PileGeometry;

namespace Varnek {

class CLevels;

// m: a range of lengths stepped by less than this is analysed at its two ends alone, the shortest
// and the longest length.
inline constexpr double kLeastLengthStep = 1e-6;

// A ratio of two values as entered (a range over its step, a step over the least step) within this
// share of a whole number is that number: the double arithmetic of the values as entered rounds it
// by far less, and no range is entered to a millionth of a step.
inline constexpr double kEnteredRatioTolerance = 1e-6;

// The step (m) between two lengths of the pile's range as the analyses take it: divided into equal
// steps, the range over the number of steps in single precision; stepped by an increment size,
// that size.
double LengthStep(const PileGeometry& pile);

// The same step as entered: the range's ends and the size as they were entered (Varnek::AsEntered),
// whatever single precision keeps them as. 20 m to 20.001 m is kept as 20 m to 20.000999 m, whose
// 1000 equal steps are 9.9945e-7 m, but were entered as 1e-6 m, as a size of 1e-6 m is.
double EnteredLengthStep(const PileGeometry& pile);

// The number of steps of a range stepped by an increment size, as the analyses take it, from its top,
// base and size (m) as the model keeps them: the range over the size, each as entered
// (Varnek::AsEntered), counted as the whole number it lies within kEnteredRatioTolerance of, else
// rounded down. 1.1 m to 1.4 m by 0.1 m is 3 steps, although the double ratio of the three is
// 2.9999999999999996; 10 m to 20 m by 0.1 m, kept as 99.9999985 steps, is 100. Not finite where
// the ratio is not (a size of 0). The lengths page shows this as the range's number of increments.
double StepsBySize(double top, double base, double size);

// The lengths (m) of the pile, one for each pile the analyses take, in their order. `asEntered`
// false: as the analyses take them (CPileData::GetLengthsArray), from the range's top and step as
// single precision keeps them; true: the same lengths from the top and step as entered, as the user
// named them. The fourteenth length of 9.49 m to 9.51 m by 1 mm is taken as 9.50299977 m, from the
// top kept as 9.48999977 m, whose toe single precision keeps a unit in the last place from the toe
// of 9.503 m; it was entered as 9.503 m.
std::vector<double> PileLengths(const PileGeometry& pile, bool asEntered);

// A toe of one of the pile's lengths as the capacity analysis keeps it in a soil profile: the level
// (m, the datum's coordinate) and the length as entered (m).
struct CKeptToe
{
    float m_fLevel = 0.0f;
    double m_dLength = 0.0;
};

// The toes of the lengths the analyses take, in their order: each the float of the level its length
// gives below the profile's head (CLevels::ToeLevel), with that length as entered (PileLengths). A
// toe that is not finite (a damaged model's) is left out.
std::vector<CKeptToe> KeptToes(const CPileData& model, const CLevels& levels);

// The length as entered (m) of the pile whose toe the analyses keep at `toe` in the profile of
// `levels`, the shortest where single precision keeps the toes of several there; none at a level
// that is no pile's toe (a layer's top the analysis adds a result at, a level of a test).
std::optional<double> EnteredLengthAt(const CPileData& model, const CLevels& levels, float toe);

// Whether the pile's lengths are a range whose step as entered is below kLeastLengthStep, which the
// analyses take at its two ends alone (CPileData::GetLengthsArray): a range is analysed alike
// wherever it starts and however its step is given. Every door a model reaches a run through tells
// it with AnalysedAtItsEndsMessage: the data check warns, and the capacity solver, unless silent,
// shows it as a message when it sets the levels of a run.
bool IsAnalysedAtItsEnds(const PileGeometry& pile);

// The message that says so, without a line end: the engine's string 606.
std::string AnalysedAtItsEndsMessage();

// m: the finest step between the lengths of a range whose toes the model keeps as levels apart:
// the spacing of the levels single precision keeps (Varnek::KeptLevelSpacing) at the largest size
// a ground, a head or a toe of the range reaches in any soil profile of the model, rounded up to two
// significant figures, so that it is named in figures that, entered, are taken: 0.00049 m from a
// ground of 4096 m, 0.00098 m from 8192 m. Toes entered closer would be kept as one level.
double FinestLengthStep(const CPileData& model);

// Whether the model's lengths are a range whose step as entered (EnteredLengthStep) is finer than
// FinestLengthStep, which the data check refuses; a step below kLeastLengthStep is not: its range is
// analysed at its two ends alone.
bool IsFinerThanTheLevels(const CPileData& model);

} // namespace Varnek
