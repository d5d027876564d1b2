// Varnek::LengthStep and IsAnalysedAtItsEnds: a range of lengths stepped below the least step.
#include "engine/model/LengthStep.h"

#include "engine/model/PileGeometry.h"
#include "engine/model/VarnekStrings.h"

#include <cmath>

namespace {

// The engine's string: "Increment size is less tha 1e-6. Defaulting to 1 increment."
constexpr unsigned kAnalysedAtItsEnds = 606;

} // namespace

double Varnek::LengthStep(const PileGeometry& pile)
{
    if (pile.GetIncType() == PileGeometry::NUM_INC)
        return (pile.GetRangeBase() - pile.GetRangeTop()) / static_cast<float>(pile.GetNumberInc());
    return pile.GetIncSize();
}

bool Varnek::IsAnalysedAtItsEnds(const PileGeometry& pile)
{
    // The step is kept, or made, in single precision: a size entered as the least step is kept as the
    // float nearest to it, a rounding below it, and is the least step.
    return pile.GetCalcProf() != 0 && std::fabs(LengthStep(pile)) < static_cast<float>(kLeastLengthStep);
}

std::string Varnek::AnalysedAtItsEndsMessage() { return LoadStringResourceFromVarnek(kAnalysedAtItsEnds); }
