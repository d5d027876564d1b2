// Private to the settlement analysis: whether it runs on t-z curves, the kind of a global t-z or tip-load curve index and the model's record behind it.
#pragma once

#include "engine/model/PileData.h"

#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <list>
#include <vector>

namespace Varnek {

// Whether the settlement analysis runs on t-z curves (rather than the elastic continuum).
inline bool IsTZ(const CPileData& model)
{
    return model.m_AnalysisOptions.GetSettlementCalcMethod() == AnalysisOptions::T_Z;
}

// The kinds a global curve index can name; NONE for "None", 0 and anything outside the lists.
enum class CurveKind { NONE, ELASTIC_PLASTIC, CHIN_POULOS, API_1993, VIJAYVERGIYA, USER, LOGARITHMIC };

inline CurveKind TZCurveKind(const CPileData& model, int index)
{
    if (model.IsElasticPlasticTZCurve(index))
        return CurveKind::ELASTIC_PLASTIC;
    if (model.IsChinPoulosTZCurve(index))
        return CurveKind::CHIN_POULOS;
    if (model.IsEmpiricalAPI1993TZCurve(index))
        return CurveKind::API_1993;
    if (model.IsEmpiricalVijayvergiyaTZCurve(index))
        return CurveKind::VIJAYVERGIYA;
    if (model.IsUserSpecifiedTZCurve(index))
        return CurveKind::USER;
    if (model.IsLogTZCurve(index))
        return CurveKind::LOGARITHMIC;
    return CurveKind::NONE;
}

inline CurveKind TipLoadCurveKind(const CPileData& model, int index)
{
    if (model.IsElasticPlasticTipLoadCurve(index))
        return CurveKind::ELASTIC_PLASTIC;
    if (model.IsChinPoulosTipLoadCurve(index))
        return CurveKind::CHIN_POULOS;
    if (model.IsEmpiricalAPI1993TipLoadCurve(index))
        return CurveKind::API_1993;
    if (model.IsEmpiricalVijayvergiyaTipLoadCurve(index))
        return CurveKind::VIJAYVERGIYA;
    if (model.IsUserSpecifiedTipLoadCurve(index))
        return CurveKind::USER;
    if (model.IsLogTipLoadCurve(index))
        return CurveKind::LOGARITHMIC;
    return CurveKind::NONE;
}

// The record at a 1-based position of a list; the callers have checked the index's kind, which
// keeps the position within the list.
template <class Record>
const Record& CurveAt(const std::vector<Record>& list, int position)
{
    assert(position >= 1 && position <= static_cast<int>(list.size()) && "a curve index of the list's kind");
    return list[static_cast<std::size_t>(position) - 1];
}

inline const GeoPileCurve& CurveAt(const std::list<GeoPileCurve>& list, int position)
{
    assert(position >= 1 && position <= static_cast<int>(list.size()) && "a curve index of the list's kind");
    return *std::next(list.begin(), position - 1);
}

// The records behind indexes of the named kind.
inline const CElasPlasTZCurve& ElasticPlasticTZCurve(const CPileData& m, int index)
{
    return CurveAt(m.m_ElasPlasTZCurves, m.GetElasticPlasticTZCurve_FromGlobal(index));
}
inline const CChinPoulosTZCurve& ChinPoulosTZCurve(const CPileData& m, int index)
{
    return CurveAt(m.m_ChinPoulosTZCurves, m.GetChinPoulosTZCurve_FromGlobal(index));
}
inline const CEmpiricalCurveAPI1993& API1993TZCurve(const CPileData& m, int index)
{
    return CurveAt(m.m_API1993TZCurves, m.GetEmpiricalAPI1993TZCurve_FromGlobal(index));
}
inline const CEmpiricalCurve& VijayvergiyaTZCurve(const CPileData& m, int index)
{
    return CurveAt(m.m_VijayvergiyaTZCurves, m.GetEmpiricalVijayvergiyaTZCurve_FromGlobal(index));
}
inline const GeoPileCurve& UserTZCurve(const CPileData& m, int index)
{
    return CurveAt(m.m_UserTZCurves, m.GetUserSpecifiedTZCurve_FromGlobal(index));
}
inline const CLogTZCurve& LogTZCurve(const CPileData& m, int index)
{
    return CurveAt(m.m_LogTZCurves, m.GetLogTZCurve_FromGlobal(index));
}
inline const CElasPlasTipLoadCurve& ElasticPlasticTipLoadCurve(const CPileData& m, int index)
{
    return CurveAt(m.m_ElasPlasTipLoadCurves, m.GetElasticPlasticTipLoadCurve_FromGlobal(index));
}
inline const CChinPoulosTipLoadCurve& ChinPoulosTipLoadCurve(const CPileData& m, int index)
{
    return CurveAt(m.m_ChinPoulosTipLoadCurves, m.GetChinPoulosTipLoadCurve_FromGlobal(index));
}
inline const CEmpiricalCurve& VijayvergiyaTipLoadCurve(const CPileData& m, int index)
{
    return CurveAt(m.m_VijayvergiyaTipLoadCurves, m.GetEmpiricalVijayvergiyaTipLoadCurve_FromGlobal(index));
}
inline const GeoPileCurve& UserTipLoadCurve(const CPileData& m, int index)
{
    return CurveAt(m.m_UserTipLoadCurves, m.GetUserSpecifiedTipLoadCurve_FromGlobal(index));
}
inline const CLogTipLoadCurve& LogTipLoadCurve(const CPileData& m, int index)
{
    return CurveAt(m.m_LogTipLoadCurves, m.GetLogTipLoadCurve_FromGlobal(index));
}
// The elastic part of a Chin & Poulos or logarithmic tip-load index.
inline const CElasPlasTZTipLoadCurve& ParametricTipLoadCurve(const CPileData& m, int index)
{
    if (TipLoadCurveKind(m, index) == CurveKind::CHIN_POULOS)
        return ChinPoulosTipLoadCurve(m, index);
    return LogTipLoadCurve(m, index);
}

// Vijayvergiya's curves as force over its limit at a displacement ratio r = z / z_c (0 to 1):
// t / tmax = 2 sqrt(r) - r on the shaft, q / qmax = r^(1/3) at the base. Both are tabulated at
// r = 0.1, 0.2, ..., 1, and both are infinitely steep at the origin, so the springs of the passes
// take the chord to the first point: the steepest segment of the table, which an initial-stiffness
// iteration needs to converge.
inline constexpr double kVijayvergiyaFirstRatio = 0.1;
inline double VijayvergiyaShaftRatio(double r) { return 2.0 * std::sqrt(r) - r; }
inline double VijayvergiyaBaseRatio(double r) { return std::cbrt(r); }

// The API 1993 t-z curve of clay (API RP 2A): displacement over diameter against t / tmax, the
// last two points at the residual ratio. Single precision, as the curve is tabulated.
inline constexpr std::array<float, 8> kApiClayDisplacements = {0.0f,   0.0016f, 0.0031f, 0.0057f,
                                                               0.008f, 0.01f,   0.02f,   0.05f};
inline constexpr std::array<float, 6> kApiClayForceRatios = {0.0f, 0.3f, 0.5f, 0.75f, 0.9f, 1.0f};

} // namespace Varnek
