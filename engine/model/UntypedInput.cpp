// Varnek::UntypedInputValues: the values of a model's input that a grid made to be typed in and that were left without a number.
#include "engine/model/UntypedInput.h"

#include "engine/model/GeoPileCurve.h"
#include "engine/model/PileData.h"

#include <cmath>

namespace {

// The messages of the points of a curve whose x or y is not finite: "Point 3 of the t-z curve
// "Clay 1" ...", with the names of its two values as the grid heads them.
void AddUntypedPoints(std::vector<std::string>& messages, const Tarko::Data::GeoCurve& curve, const char* kind,
                      const char* values)
{
    const auto& points = curve.GetPoints();
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (std::isfinite(points[i].x) && std::isfinite(points[i].y))
            continue;
        messages.push_back("Point " + std::to_string(i + 1) + " of the " + kind + " curve \"" + curve.GetName() +
                           "\" has no number typed in: type its " + values + ", or delete the row, before saving.");
    }
}

} // namespace

std::vector<std::string> Varnek::UntypedInputValues(const CPileData& model)
{
    std::vector<std::string> messages;
    for (const GeoPileCurve& curve : model.m_UserTZCurves)
        AddUntypedPoints(messages, curve.m_Curve, "t-z", "displacement and t/tmax");
    for (const GeoPileCurve& curve : model.m_UserTipLoadCurves)
        AddUntypedPoints(messages, curve.m_Curve, "tip-load", "displacement and q/qmax");
    for (const Tarko::Data::GeoCurve& curve : model.m_NqPhiCurves)
        AddUntypedPoints(messages, curve, "Nq-Phi", "Phi' and Nq");
    const auto& sections = model.m_PileGeometry.GetPileDimArray();
    for (std::size_t section = 0; section < sections.size(); ++section) {
        const auto& pairs = sections[section].m_VaryingCrossSections;
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            if (std::isfinite(pairs[i].first) && std::isfinite(pairs[i].second))
                continue;
            messages.push_back("Cross section " + std::to_string(i + 1) + " of the pile's section " +
                               std::to_string(section + 1) +
                               " has no number typed in: type its depth and size, or lower the number of cross "
                               "sections, before saving.");
        }
    }
    return messages;
}
