// The frame every design code fills its criteria's design resistances in (private to the capacity sources).
#pragma once

#include "engine/design/CodeSettings.h"
#include "engine/design/GeoPileCode.h"

#include <cassert>
#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

namespace Varnek::CriteriaResistances {

// The resistances accumulated to one level, each taken from the material factor set that the
// criterion uses (element m of the vectors the solver passes).
struct CLevelResistances
{
    double m_ExternalShaft = 0.0;
    double m_InternalShaft = 0.0;     // internal soil at ground level
    double m_InternalShaftAuto = 0.0; // internal soil level following the pile (auto-plugging)
    double m_SectionBase = 0.0;       // full base of a solid section, annulus of a hollow one
    double m_PluggedBase = 0.0;
};

// The resistance vectors of CalculateResistancesForAllCriteria, by pointer as the solver passes them.
struct CResistanceVectors
{
    const std::vector<double>* m_ExternalShaft;
    const std::vector<double>* m_InternalShaft;
    const std::vector<double>* m_InternalShaftAuto;
    const std::vector<double>* m_SectionBase;
    const std::vector<double>* m_PluggedBase;

    CLevelResistances OfSet(int materialSet) const
    {
        const auto at = [materialSet](const std::vector<double>* values) {
            assert(values && materialSet >= 0 && static_cast<std::size_t>(materialSet) < values->size() &&
                   "one resistance per material factor set");
            return (*values)[static_cast<std::size_t>(materialSet)];
        };
        return {at(m_ExternalShaft), at(m_InternalShaft), at(m_InternalShaftAuto), at(m_SectionBase),
                at(m_PluggedBase)};
    }
};

// Fills results with one design resistance per criterion of (compression, solid):
//  - every entry starts as the largest finite double;
//  - the last compression criterion of a code with the material limit is strength x area, where the
//    strength is the user-defined one for calculation type 1 and the grade-based argument otherwise;
//    no model factor applies to it;
//  - any other criterion i is formula(i, fs, fb, resistances of its material set), divided by the
//    model factor; a formula that does not apply (returns nothing) leaves the initial value, which
//    is divided by the model factor all the same.
template <class Formula>
void Fill(const CGeoPileCode& code, bool solid, bool compression, double materialStrength, double area,
          const CMaterialLimit& limit, double modelFactor, const CResistanceVectors& vectors,
          std::vector<double>* results, Formula&& formula)
{
    assert(results && "the solver passes a result vector");
    constexpr double kNoValue = std::numeric_limits<double>::max();
    const int count = code.GetNumCriteria(compression, solid);
    results->clear();
    results->resize(static_cast<std::size_t>(count > 0 ? count : 0), kNoValue);
    for (int i = 0; i < count; ++i) {
        double& result = (*results)[static_cast<std::size_t>(i)];
        if (i == count - 1 && limit.m_bOn && compression) {
            const double strength = limit.IsUserDefined() ? limit.m_dUserDefinedStrength : materialStrength;
            result = strength * area;
            break;
        }
        const double shaftFactor = code.GetCriteriaShaftFactor(i, compression, solid);
        const double baseFactor = code.GetCriteriaBaseFactor(i, compression, solid);
        const int materialSet = code.GetCriteriaMaterialCombinationIndex(i, compression, solid);
        const std::optional<double> value = formula(i, shaftFactor, baseFactor, vectors.OfSet(materialSet));
        result = value.value_or(result) / modelFactor;
    }
}

// The design resistance of one end condition of an open section in compression; nothing for the
// auto-plugging condition while auto-plugging is off.
inline std::optional<double> HollowCompression(CGeoPileCode::PILE_END_CONDITION end, double shaftFactor,
                                               double baseFactor, const CLevelResistances& r, bool autoPlugging)
{
    switch (end) {
    case CGeoPileCode::PLUGGED: return r.m_ExternalShaft / shaftFactor + r.m_PluggedBase / baseFactor;
    case CGeoPileCode::UNPLUGGED:
        return (r.m_InternalShaft + r.m_ExternalShaft) / shaftFactor + r.m_SectionBase / baseFactor;
    case CGeoPileCode::UNPLUGGED_AUTO:
        if (!autoPlugging)
            return std::nullopt;
        return (r.m_ExternalShaft + r.m_InternalShaftAuto) / shaftFactor + r.m_SectionBase / baseFactor;
    }
    return std::nullopt;
}

} // namespace Varnek::CriteriaResistances
