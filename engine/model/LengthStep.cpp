// Varnek::LengthStep and IsAnalysedAtItsEnds: a range of lengths stepped below the least step.
#include "engine/model/LengthStep.h"

#include "engine/model/LevelText.h"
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

double Varnek::EnteredLengthStep(const PileGeometry& pile)
{
    if (pile.GetIncType() == PileGeometry::NUM_INC)
        return (AsEntered(pile.GetRangeBase()) - AsEntered(pile.GetRangeTop())) / pile.GetNumberInc();
    return AsEntered(pile.GetIncSize());
}

double Varnek::StepsBySize(double top, double base, double size)
{
    const double steps = (AsEntered(base) - AsEntered(top)) / AsEntered(size);
    const double whole = std::round(steps);
    if (whole >= 1.0 && std::abs(steps - whole) <= kEnteredRatioTolerance * whole)
        return whole;
    return std::floor(steps);
}

bool Varnek::IsAnalysedAtItsEnds(const PileGeometry& pile)
{
    return pile.GetCalcProf() != 0 &&
           std::fabs(EnteredLengthStep(pile)) < kLeastLengthStep * (1.0 - kEnteredRatioTolerance);
}

std::string Varnek::AnalysedAtItsEndsMessage() { return LoadStringResourceFromVarnek(kAnalysedAtItsEnds); }
