// Varnek::LengthStep and IsAnalysedAtItsEnds: a range of lengths stepped below the least step.
#include "engine/model/LengthStep.h"

#include "engine/model/InputRanges.h"
#include "engine/model/LevelText.h"
#include "engine/model/Levels.h"
#include "engine/model/PileData.h"
#include "engine/model/PileGeometry.h"
#include "engine/model/VarnekStrings.h"

#include <algorithm>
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

// Lengths of a range: with NUM_INC the step is the range over the number of increments (single
// precision) and there are increments + 1 lengths; with INC_SIZE the step is the increment size and
// the count floor(range / step) + 1, the range and the step taken as entered (single precision keeps
// 10 m to 20 m by 0.1 m as 99.9999985 steps, 20 m to 20.001 m by 1e-6 m as 999.45), and a number of
// steps within a millionth of a whole one counting as that, so that an increment dividing the range
// reaches its base. Lengths are top + i * step in double precision (as entered, each as entered; the
// count and the cases are the analyses' in both). A step below Varnek::kLeastLengthStep gives the two ends
// of the range, top and base (Varnek::IsAnalysedAtItsEnds, which every run tells). So does a rule
// that yields no usable list: fewer than one length, a step or count that is not finite (0
// increments), or more lengths than a range gives (InputRanges::kMaxLengths, which every door and
// the data check hold a range to, so that no analysis meets it). A descending range under NUM_INC
// is kept as the rule gives it (lengths from top down to base).
std::vector<double> Varnek::PileLengths(const PileGeometry& geometry, bool asEntered)
{
    // As entered: each value the model keeps read back in the figures it was entered with.
    const auto kept = [asEntered](double value) { return asEntered ? AsEntered(value) : value; };
    if (geometry.GetCalcProf() == 0)
        return {kept(geometry.GetPileBaseDepth())};

    const double top = geometry.GetRangeTop();
    const double base = geometry.GetRangeBase();
    const double taken = LengthStep(geometry);
    double count = 0.0;
    if (geometry.GetIncType() == PileGeometry::NUM_INC) {
        count = static_cast<double>(geometry.GetNumberInc()) + 1.0;
    } else {
        count = StepsBySize(top, base, geometry.GetIncSize()) + 1.0;
    }

    const bool usable = !IsAnalysedAtItsEnds(geometry) && std::isfinite(taken) && std::isfinite(count) &&
                        count >= 1.0 && count <= InputRanges::kMaxLengths;
    if (!usable)
        return {kept(top), kept(base)};
    const int n = static_cast<int>(count);
    const double step = asEntered ? EnteredLengthStep(geometry) : taken;
    const double first = kept(top);
    std::vector<double> lengths;
    lengths.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        lengths.push_back(first + i * step);
    return lengths;
}

std::string Varnek::AnalysedAtItsEndsMessage() { return LoadStringResourceFromVarnek(kAnalysedAtItsEnds); }

double Varnek::FinestLengthStep(const CPileData& model)
{
    const PileGeometry& pile = model.m_PileGeometry;
    const double longest = std::max(AsEntered(pile.GetRangeTop()), AsEntered(pile.GetRangeBase()));
    double size = 0.0;
    for (const CStageData& stage : model.m_Stages)
        for (const CSoilProfile& profile : stage.m_SoilProfiles) {
            const CLevels levels(model, profile);
            for (const double level : {static_cast<double>(levels.GroundLevel()),
                                       static_cast<double>(levels.HeadLevel()), levels.ToeLevel(longest)})
                if (std::isfinite(level))
                    size = std::max(size, std::fabs(level));
        }
    const double spacing = KeptLevelSpacing(size);
    // Up to two significant figures: 4.8828125e-4 m is 4.9e-4 m.
    const double unit = std::pow(10.0, std::floor(std::log10(spacing)) - 1.0);
    return std::ceil(spacing / unit) * unit;
}

bool Varnek::IsFinerThanTheLevels(const CPileData& model)
{
    const PileGeometry& pile = model.m_PileGeometry;
    if (pile.GetCalcProf() == 0 || IsAnalysedAtItsEnds(pile))
        return false;
    return std::fabs(EnteredLengthStep(pile)) < FinestLengthStep(model) * (1.0 - kEnteredRatioTolerance);
}

std::vector<Varnek::CKeptToe> Varnek::KeptToes(const CPileData& model, const CLevels& levels)
{
    const std::vector<double> taken = PileLengths(model.m_PileGeometry, false);
    const std::vector<double> entered = PileLengths(model.m_PileGeometry, true);
    std::vector<CKeptToe> toes;
    for (std::size_t i = 0; i < taken.size() && i < entered.size(); ++i) {
        const float toe = static_cast<float>(levels.ToeLevel(taken[i]));
        if (std::isfinite(toe))
            toes.push_back({toe, entered[i]});
    }
    return toes;
}

std::optional<double> Varnek::EnteredLengthAt(const CPileData& model, const CLevels& levels, float toe)
{
    const std::vector<double> taken = PileLengths(model.m_PileGeometry, false);
    const std::vector<double> entered = PileLengths(model.m_PileGeometry, true);
    const std::size_t n = std::min(taken.size(), entered.size());
    if (n == 0 || !std::isfinite(toe))
        return std::nullopt;
    // The lengths step evenly (or are a range's two ends), so only those whose toes can lie at the
    // level are looked at: around the length of the level's depth, as many steps either side as the
    // levels kept there are steps apart, and the ends. Every toe is a level made from its length.
    std::vector<std::size_t> near{0, n - 1};
    const double step = n > 1 ? taken[1] - taken[0] : 0.0;
    if (n > 2 && std::isfinite(step) && step != 0.0) {
        const double at = (levels.DepthBelowHead(toe) - taken[0]) / step;
        const double reach = std::ceil(KeptLevelSpacing(toe) / std::fabs(step)) + 2.0;
        if (std::isfinite(at) && std::isfinite(reach)) {
            const double first = std::clamp(std::floor(at - reach), 0.0, static_cast<double>(n - 1));
            const double last = std::clamp(std::ceil(at + reach), 0.0, static_cast<double>(n - 1));
            for (auto i = static_cast<std::size_t>(first); i <= static_cast<std::size_t>(last); ++i)
                near.push_back(i);
        }
    }
    std::optional<double> shortest;
    for (const std::size_t i : near)
        if (static_cast<float>(levels.ToeLevel(taken[i])) == toe && (!shortest || entered[i] < *shortest))
            shortest = entered[i];
    return shortest;
}
