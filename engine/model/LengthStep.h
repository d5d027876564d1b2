// Varnek::LengthStep and IsAnalysedAtItsEnds: the step between the lengths of a pile's range, and the one rule by which a range stepped too finely is analysed at its two ends alone.
#pragma once

#include <string>

class PileGeometry;

namespace Varnek {

// m: a range of lengths stepped by less than this is analysed at its two ends alone, the shortest
// and the longest length.
inline constexpr double kLeastLengthStep = 1e-6;

// The step (m) between two lengths of the pile's range as the analyses take it: divided into equal
// steps, the range over the number of steps in single precision; stepped by an increment size,
// that size.
double LengthStep(const PileGeometry& pile);

// Whether the pile's lengths are a range whose step is below kLeastLengthStep, which the analyses
// take at its two ends alone (CPileData::GetLengthsArray). Every door a model reaches a run through
// tells it with AnalysedAtItsEndsMessage: the data check warns, and the capacity solver, unless
// silent, shows it as a message when it sets the levels of a run.
bool IsAnalysedAtItsEnds(const PileGeometry& pile);

// The message that says so, without a line end: the engine's string 606.
std::string AnalysedAtItsEndsMessage();

} // namespace Varnek
