// Helpers of the data check shared by its source files: engine texts, the model's warning lists, safe look-ups, the load-transfer curves in use.
#pragma once

#include "engine/model/AnalCheckResult.h"
#include "engine/model/InputRanges.h"
#include "engine/model/PileData.h"
#include "engine/model/VarnekStrings.h"
#include "framework/Unit.h"
#include "support/TextConversion.h"

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <list>
#include <set>
#include <string>
#include <vector>

namespace Varnek::SolverCheck {

// Engine string numbers of the data check that more than one file uses.
inline constexpr unsigned kErrorsHeading = 607;
inline constexpr unsigned kWarningsHeading = 608;

// The engine string `id` with its placeholders filled by printf rules (texts as const char*).
template <class... Args>
std::string EngineText(unsigned id, Args... args)
{
    const std::string format = Varnek::LoadEngineString(id);
    if constexpr (sizeof...(Args) == 0)
        return format;
    else
        return Kelm::Format(format.c_str(), args...);
}

// Appends a numbered warning to the result and the message alone to the model's list (the general
// list or a stage's), where the report shows it.
inline void ReportWarning(CAnalCheckResult& result, std::vector<std::string>& list, const std::string& message)
{
    Varnek::AddWarning(result, message);
    list.push_back(message);
}

// Element `index` (0-based) of a model list, or null when the index lies outside it: stored files
// and earlier edits can leave references that designate nothing.
template <class List>
const typename List::value_type* ElementAt(const List& list, long index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        return nullptr;
    return &*std::next(list.begin(), index);
}

// The material a layer designates (1-based number of its kind), or null.
inline const PileUndrainedMaterial* UndrainedMaterial(const CPileData& model, int number)
{
    return ElementAt(model.m_UndrainedMaterials, static_cast<long>(number) - 1);
}
inline const PileDrainedMaterial* DrainedMaterial(const CPileData& model, int number)
{
    return ElementAt(model.m_DrainedMaterials, static_cast<long>(number) - 1);
}

// A value of the model, by the name the refusal gives it, with the range the windows and automation
// hold it to.
struct CRangedValue
{
    const char* m_Name;
    double m_dValue;
    Varnek::InputRanges::CValueRange m_Range;
};

// Each value finite and within its range, as the setters and tables take it; one error for each that
// is not, naming the item, the value and the range ("above 0" where the minimum itself is refused,
// "below 1" where the maximum is), and the group where the user enters it.
void RequireRanges(CAnalCheckResult& result, const std::string& item, const char* group,
                   std::initializer_list<CRangedValue> values);

// The input values no analysis can take, whoever wrote the file: numbers of the materials layers
// use that are not finite; unit weights of 0 or less (unless the effective stresses are the user's);
// material values, layer levels and effective stresses, surcharges, stress increments, loads and
// their factors, groundwater points, the pile's dimensions, under-ream, moduli, lengths and top
// position outside their ranges; a stepped section's steps out of order and a longest length outside its
// span beyond the shortest; material factors and the Eurocode factors outside their ranges where
// the method uses them. One error each.
void CheckInputValues(const CPileData& model, CAnalCheckResult& result);

// No ground holds a pore pressure above its total vertical stress: for every soil profile of every
// stage, one error where the vertical effective stress the analyses would read is least, when it is
// negative, naming the stage, the profile, the level and both stresses, in the units of `units`:
// the level in the figures of the values it is made from, each stress in the figures single precision
// keeps it in, as the results keep stresses. The stresses are computed from the layers, materials,
// groundwater and loads, so this runs only on a model whose other checks found nothing.
void CheckEffectiveStresses(CPileData& model, int sign, const Tarko::Data::CUnit& units, CAnalCheckResult& result);

// The pile length the checks use: the single length, or the shortest of the range (m).
inline float CheckedPileLength(const PileGeometry& geometry)
{
    return geometry.GetCalcProf() == 0 ? geometry.GetPileBaseDepth() : geometry.GetRangeTop();
}

// The parametric load-transfer curve of a global index: its common part, and its shaft boundary
// radius when it is a t-z curve of a kind that has one. Null for the point-wise and empirical kinds.
struct CParametricCurve
{
    const CElasPlasTZTipLoadCurve* m_pCurve = nullptr;
    const double* m_pShaftBoundaryRadius = nullptr; // m
};

template <class Curve>
CParametricCurve CurveOf(const Curve* curve)
{
    if (curve == nullptr)
        return {};
    return {curve, &curve->m_ShaftBoundaryRadius.Get()};
}

inline CParametricCurve ParametricTZCurve(const CPileData& model, int index)
{
    if (model.IsElasticPlasticTZCurve(index))
        return CurveOf(ElementAt(model.m_ElasPlasTZCurves, model.GetElasticPlasticTZCurve_FromGlobal(index) - 1));
    if (model.IsChinPoulosTZCurve(index))
        return CurveOf(ElementAt(model.m_ChinPoulosTZCurves, model.GetChinPoulosTZCurve_FromGlobal(index) - 1));
    if (model.IsLogTZCurve(index))
        return CurveOf(ElementAt(model.m_LogTZCurves, model.GetLogTZCurve_FromGlobal(index) - 1));
    return {};
}

inline const CElasPlasTZTipLoadCurve* ParametricTipLoadCurve(const CPileData& model, int index)
{
    if (model.IsElasticPlasticTipLoadCurve(index))
        return ElementAt(model.m_ElasPlasTipLoadCurves, model.GetElasticPlasticTipLoadCurve_FromGlobal(index) - 1);
    if (model.IsChinPoulosTipLoadCurve(index))
        return ElementAt(model.m_ChinPoulosTipLoadCurves, model.GetChinPoulosTipLoadCurve_FromGlobal(index) - 1);
    if (model.IsLogTipLoadCurve(index))
        return ElementAt(model.m_LogTipLoadCurves, model.GetLogTipLoadCurve_FromGlobal(index) - 1);
    return nullptr;
}

// The global t-z and tip-load indexes of the materials that some layer of some stage uses.
inline void CurvesUsedByLayers(const CPileData& model, std::set<int>& tzCurves, std::set<int>& tipLoadCurves)
{
    for (const CStageData& stage : model.m_Stages)
        for (const CSoilProfile& profile : stage.m_SoilProfiles)
            for (const PileGeoLayer& layer : profile.GetLayersArray()) {
                const PileBaseMaterial* material = nullptr;
                if (layer.GetMaterialType() == PileGeoLayer::UNDRAINED)
                    material = UndrainedMaterial(model, layer.GetMaterial());
                else if (layer.GetMaterialType() == PileGeoLayer::DRAINED)
                    material = DrainedMaterial(model, layer.GetMaterial());
                if (material == nullptr)
                    continue;
                tzCurves.insert(material->GetTZCurve());
                tipLoadCurves.insert(material->GetTipLoadCurve());
            }
}

} // namespace Varnek::SolverCheck
