// Varnek::CLevels and Varnek::CPileEnds: the datum sign, the pile's ends, the tolerance and the comparison of two levels.
#include "engine/model/Levels.h"

#include "engine/model/LevelText.h"
#include "engine/model/PileData.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <limits>

namespace Varnek {

// Works out where a pile's ground, head and toe lie in the datum's coordinate and snaps nearby
// levels onto them. A CLevels object rebuilds the ground and head once from their entered figures;
// toes, steps and depths are then derived from those doubles, so float rounding does not
// accumulate. Multiplying by the sign lets one comparison serve depths and elevations alike.
int LevelSign(AnalysisOptions::DATUM datum, int unknown)
{
    switch (datum) {
    case AnalysisOptions::DEPTH:
    case AnalysisOptions::DEPTH_MUDLINE: return -1;
    case AnalysisOptions::ELEVATION:
    case AnalysisOptions::USER_DEF: return 1;
    default: return unknown;
    }
}

int LevelSign(const AnalysisOptions& options) { return LevelSign(options.GetDatum(), 1); }

double KeptLevelSpacing(double size)
{
    const float kept = static_cast<float>(std::fabs(size));
    // A NaN, or a size beyond the float range, has no neighbouring float to measure to, so the
    // spacing becomes infinite.
    if (!std::isfinite(kept))
        return std::numeric_limits<double>::infinity();
    return static_cast<double>(std::nextafter(kept, std::numeric_limits<float>::infinity())) - kept;
}

double CPileEnds::OnThePile(double signedLevel) const
{
    // The head is tested first, so with a zero length, where both ends coincide, the head wins.
    // NaN equals neither end and is returned unchanged.
    if (CompareLevels(signedLevel, m_dHead) == 0)
        return m_dHead;
    if (CompareLevels(signedLevel, m_dToe) == 0)
        return m_dToe;
    return signedLevel;
}

CLevels::CLevels(const CPileData& model, const CSoilProfile& profile, int sign) : m_iSign(sign)
{
    m_fGround = profile.GetNumLayers() > 0 ? profile[0].GetTopLevel() : 0.0f;
    m_dGround = AsEntered(m_fGround);
    // Built from the double ground, not m_fGround, so the ground's rounding is not carried into
    // the head and every level below it.
    m_dHead = LevelBelow(m_dGround, AsEntered(model.m_PileGeometry.GetPileTopPosition()));
    m_fHead = static_cast<float>(m_dHead);
    m_dSize = std::max(std::fabs(m_fGround), std::fabs(m_fHead));
}

double CLevels::LevelBelowGround(double depth) const { return LevelBelow(m_dGround, AsEntered(depth)); }

double CLevels::LevelBelowHead(double depth) const { return LevelBelow(m_dHead, AsEntered(depth)); }

CLevels::CLevels(const CPileData& model, const CSoilProfile& profile)
    : CLevels(model, profile, LevelSign(model.m_AnalysisOptions))
{
}

CPileEnds CLevels::Ends(double length) const
{
    CPileEnds ends;
    ends.m_dGround = Signed(m_dGround);
    ends.m_dHead = Signed(m_dHead);
    ends.m_dToe = Signed(ToeLevel(length));
    return ends;
}

double CLevels::SectionDepth(const CPileCrossSectionDim& section, double level) const
{
    if (IsSame(level, m_dHead))
        return 0.0;
    for (const auto& step : section.m_VaryingCrossSections) {
        // Returns the step's own depth instead of a recomputed one, so the result equals the
        // stored key exactly.
        if (IsSame(level, LevelBelowHead(step.first)))
            return step.first;
    }
    return DepthBelowHead(level);
}

double CLevels::DepthBelowHeadAsEntered(float level) const
{
    const double depth = DepthBelowHead(level);
    if (!std::isfinite(depth))
        return depth;
    // Tries ever more figures until one rounds back to the same float. With an elevation datum and
    // the head at 9999.99 m, a toe kept as 9990.4990234 m gives 9.4909766 m; 9, 9.5 and 9.49 land
    // on other floats, and 9.491 is returned.
    for (int figures = 1; figures <= std::numeric_limits<double>::max_digits10; ++figures) {
        std::array<char, 32> text{};
        const auto written =
            std::to_chars(text.data(), text.data() + text.size(), depth, std::chars_format::general, figures);
        double candidate = depth;
        std::from_chars(text.data(), written.ptr, candidate);
        if (static_cast<float>(LevelBelowHead(candidate)) == level)
            return candidate;
    }
    return depth;
}

std::string CLevels::Text(double level) const { return RoundedLevelText(level, m_dSize); }

} // namespace Varnek
