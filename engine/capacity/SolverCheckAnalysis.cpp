// CSolver's data check: the errors of the capacity analysis and of the settlement analysis, with their ranges.
#include "engine/capacity/Solver.h"

#include "engine/capacity/SolverCheckHelpers.h"
#include "engine/capacity/SolverDesignLimits.h"
#include "engine/capacity/SolverToolkit.h"
#include "engine/model/InputRanges.h"
#include "engine/model/LevelText.h"
#include "engine/model/Levels.h"
#include "engine/model/LoadsOnThePile.h"
#include "engine/model/MaterialLimit.h"
#include "engine/model/PileData.h"
#include "engine/model/SettlementMemory.h"
#include "support/TextConversion.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

using namespace Varnek::SolverCheck;
using Varnek::AddError;

namespace {

const char* const kNoSteppedDimensions =
    " There are no stepped-dimensions specified in Davo Cross-section Dimensions for record-%d.(Davo Properties)\r\n";
const char* const kVaryingNotSolid = "Capacity calculations are only supported for solid square/circular "
                                     "cross-sections when they vary with depth. Check cross section %d.\r\n";
const char* const kVaryingUnderream = "Capacity calculations are not supported for under-reamed piles having "
                                      "cross-sections that vary with depth. Check cross section %d.\r\n";
const char* const kVaryingLimitingStress =
    "The limiting pile stress option is not supported for stepped pile cross-sections. Check cross section %d.\r\n";
const char* const kLimitingStressNegativeFriction = "The limiting pile stress option is not supported when there "
                                                    "are layers contributing to negative skin friction.\r\n";
// A limit by grade on a concrete pile whose grade is none of its concrete code's: the stored grade
// (a 0-based index) and the code's name.
const char* const kConcreteGradeOfNoGrade =
    "The pile's concrete grade (stored as %d) is none of the grades of its concrete code \"%s\": choose its grade "
    "again. (Pile Properties)\r\n";
const char* const kSurchargeSettlement = "Surcharge calculations can not be performed for Settlement analysis. \r\n";
const char* const kStressIncrementSettlement =
    "Stress Increment calculations can not be performed for Settlement analysis.\r\n";
// A load, or the cyclic load of a stage's cycles, at a level off the pile: the level and the end's
// level in the datum (m).
const char* const kLoadBelowToe = "Stage %d - Applied load level at %d (%s m) is below %s (%s m) in %s. (Applied Loads "
                                  "& Displacements)\r\n";
const char* const kCyclicLoadAboveHead =
    "Stage %d - Cyclic load level (%s m) is above the pile head level (%s m) in %s. (Thermal and Cyclic Loading)\r\n";
const char* const kCyclicLoadBelowToe =
    "Stage %d - Cyclic load level (%s m) is below %s (%s m) in %s. (Thermal and Cyclic Loading)\r\n";
const char* const kToeOfThePile = "the pile toe level";
const char* const kToeOfTheLongestPile = "the toe level of the longest pile";
const char* const kCyclicNotTZ = "Stage %d: Cyclic loading is allowed only for t-z curves option.\r\n";
const char* const kThermalCyclic = "Thermal and Cyclic Loading";
const char* const kNoTZCurves = "There are no t-z curves defined for this analysis.\r\n";
const char* const kNoTipLoadCurves = "There are no Tip load curves defined for this analysis.\r\n";
const char* const kMultipleStagesMindlin =
    "Multiple stages are not supported for Mindlin settlement calculation option. (Analysis Options)\r\n";
const char* const kVaryingSettlement =
    "Settlement calculations are not supported for cross-sections that vary with depth. Check cross section %d.\r\n";
const char* const kLineEnd = "\r\n";
const char* const kCurvePointOutOfRange = "%s curve associated to %s material %i has a point outside its range: "
                                          "the displacement should be 0 or more and %s from 0 to 1.";

// Inputs that would make an analysis divide by zero or take the logarithm of a value that is not
// positive; they are reported after the checks above, so that a valid model keeps its numbering.
const char* const kSteppedDimensionNotPositive =
    "Davo cross section %d: The stepped dimensions should be greater than zero. (Davo Properties)\r\n";
const char* const kWebDepthNotPositive =
    "Davo cross section %d: The web depth should be greater than zero. (Davo Properties)\r\n";
const char* const kFlangeWidthNotPositive =
    "Davo cross section %d: The flange width should be greater than zero. (Davo Properties)\r\n";
const char* const kTZRadiusTooSmall =
    "Shaft boundary radius of t-z curve \"%s\" should be greater than the pile radius. (t-z Curves)\r\n";
const char* const kOutputFrequencyTooSmall = "Output frequency should be at least 1. (Analysis Options)\r\n";

// A first groundwater point's pressure at or above this is not zero (Pa).
constexpr double kTopPressureLimit = 0.005;

// The user-specified curve of a global index, or null.
const GeoPileCurve* UserTZCurve(const CPileData& model, int index)
{
    if (!model.IsUserSpecifiedTZCurve(index))
        return nullptr;
    return ElementAt(model.m_UserTZCurves, model.GetUserSpecifiedTZCurve_FromGlobal(index) - 1);
}

const GeoPileCurve* UserTipLoadCurve(const CPileData& model, int index)
{
    if (!model.IsUserSpecifiedTipLoadCurve(index))
        return nullptr;
    return ElementAt(model.m_UserTipLoadCurves, model.GetUserSpecifiedTipLoadCurve_FromGlobal(index) - 1);
}

// The parameters every parametric curve has: Young's modulus at the top, its gradient and Poisson's
// ratio.
void RequireCommonParameters(CAnalCheckResult& result, const std::string& item, const char* group,
                             const CElasPlasTZTipLoadCurve& curve)
{
    using namespace Varnek::InputRanges;
    RequireRanges(result, item, group,
                  {{"Young's modulus at the top", curve.m_YoungsModulus, kCurveModulus},
                   {"gradient of Young's modulus", curve.m_YoungsModulusGradient, kCurveModulusGradient},
                   {"Poisson's ratio", curve.m_PoissonsRatio, kCurvePoissonRatio}});
}

void RequireChinPoulosParameters(CAnalCheckResult& result, const std::string& item, const char* group, double rf,
                                 double ru, double rr, double degradation)
{
    using namespace Varnek::InputRanges;
    RequireRanges(result, item, group,
                  {{"hyperbolic curve fitting constant", rf, kHyperbolicConstant},
                   {"unloading curve fitting constant", ru, kChinPoulosConstant},
                   {"reloading curve fitting constant", rr, kChinPoulosConstant},
                   {"degradation constant", degradation, kChinPoulosConstant}});
}

// The parameters of the t-z curve of a global index, within the ranges its table takes; nothing for
// the user-specified kind, whose points are checked with the material, and for an index of no curve.
void CheckTZCurveParameters(const CPileData& model, int index, CAnalCheckResult& result)
{
    using namespace Varnek::InputRanges;
    const std::string item = Kelm::Format("t-z curve \"%s\"", model.GetTZCurveName(index).c_str());
    const char* const group = "t-z Curves";
    if (model.IsElasticPlasticTZCurve(index)) {
        if (const CElasPlasTZCurve* curve =
                ElementAt(model.m_ElasPlasTZCurves, model.GetElasticPlasticTZCurve_FromGlobal(index) - 1)) {
            RequireCommonParameters(result, item, group, *curve);
            RequireRanges(result, item, group,
                          {{"shaft boundary radius", curve->m_ShaftBoundaryRadius, kShaftBoundaryRadius}});
        }
    } else if (model.IsChinPoulosTZCurve(index)) {
        if (const CChinPoulosTZCurve* curve =
                ElementAt(model.m_ChinPoulosTZCurves, model.GetChinPoulosTZCurve_FromGlobal(index) - 1)) {
            RequireCommonParameters(result, item, group, *curve);
            RequireChinPoulosParameters(result, item, group, curve->m_Rf, curve->m_Ru, curve->m_Rr,
                                        curve->m_Degradation);
            RequireRanges(result, item, group,
                          {{"shaft boundary radius", curve->m_ShaftBoundaryRadius, kShaftBoundaryRadius}});
        }
    } else if (model.IsLogTZCurve(index)) {
        if (const CLogTZCurve* curve = ElementAt(model.m_LogTZCurves, model.GetLogTZCurve_FromGlobal(index) - 1)) {
            RequireCommonParameters(result, item, group, *curve);
            RequireRanges(result, item, group,
                          {{"shaft boundary radius", curve->m_ShaftBoundaryRadius, kShaftBoundaryRadius},
                           {"xi", curve->m_Xi, kYieldRatio},
                           {"w peak", curve->m_WPeak, kPeakDisplacement},
                           {"xi soft", curve->m_XiSoft, kResidualRatio},
                           {"w res", curve->m_WRes, kResidualDisplacement},
                           {"eta", curve->m_Eta, kSofteningExponent}});
        }
    } else if (model.IsEmpiricalAPI1993TZCurve(index)) {
        if (const CEmpiricalCurveAPI1993* curve =
                ElementAt(model.m_API1993TZCurves, model.GetEmpiricalAPI1993TZCurve_FromGlobal(index) - 1)) {
            // A sand curve reads its critical displacement alone, a clay curve its residual ratio alone.
            if (curve->IsSand())
                RequireRanges(result, item, group, {{"critical displacement", curve->GetZ(), kCriticalDisplacement}});
            else
                RequireRanges(result, item, group, {{"t res/t max", curve->GetTrexTmaxRatio(), kCurveRatio}});
        }
    } else if (model.IsEmpiricalVijayvergiyaTZCurve(index)) {
        if (const CEmpiricalCurve* curve =
                ElementAt(model.m_VijayvergiyaTZCurves, model.GetEmpiricalVijayvergiyaTZCurve_FromGlobal(index) - 1))
            RequireRanges(result, item, group, {{"critical displacement", curve->GetZ(), kCriticalDisplacement}});
    }
}

void CheckTipLoadCurveParameters(const CPileData& model, int index, CAnalCheckResult& result)
{
    using namespace Varnek::InputRanges;
    const std::string item = Kelm::Format("Tip load curve \"%s\"", model.GetTipLoadCurveName(index).c_str());
    const char* const group = "Tip Load Curves";
    if (model.IsElasticPlasticTipLoadCurve(index)) {
        if (const CElasPlasTipLoadCurve* curve =
                ElementAt(model.m_ElasPlasTipLoadCurves, model.GetElasticPlasticTipLoadCurve_FromGlobal(index) - 1)) {
            RequireCommonParameters(result, item, group, *curve);
            RequireRanges(result, item, group,
                          {{"base curve coefficient", curve->m_BaseCurveCoefficient, kBaseCurveCoefficient}});
        }
    } else if (model.IsChinPoulosTipLoadCurve(index)) {
        if (const CChinPoulosTipLoadCurve* curve =
                ElementAt(model.m_ChinPoulosTipLoadCurves, model.GetChinPoulosTipLoadCurve_FromGlobal(index) - 1)) {
            RequireCommonParameters(result, item, group, *curve);
            RequireChinPoulosParameters(result, item, group, curve->m_Rf, curve->m_Ru, curve->m_Rr,
                                        curve->m_Degradation);
        }
    } else if (model.IsLogTipLoadCurve(index)) {
        if (const CLogTipLoadCurve* curve =
                ElementAt(model.m_LogTipLoadCurves, model.GetLogTipLoadCurve_FromGlobal(index) - 1)) {
            RequireCommonParameters(result, item, group, *curve);
            RequireRanges(result, item, group,
                          {{"xi", curve->m_Xi, kYieldRatio}, {"w peak", curve->m_WPeak, kPeakDisplacement}});
        }
    } else if (model.IsEmpiricalVijayvergiyaTipLoadCurve(index)) {
        if (const CEmpiricalCurve* curve = ElementAt(model.m_VijayvergiyaTipLoadCurves,
                                                     model.GetEmpiricalVijayvergiyaTipLoadCurve_FromGlobal(index) - 1))
            RequireRanges(result, item, group, {{"critical displacement", curve->GetZ(), kCriticalDisplacement}});
    }
}

// The radius of the widest pile section anywhere along the pile (m).
double LargestPileRadius(const PileGeometry& geometry)
{
    double widest = 0.0;
    for (const CPileCrossSectionDim& section : geometry.GetPileDimArray()) {
        if (section.m_VaryingCrossSections.empty())
            widest = std::max(widest, static_cast<double>(section.GetShaftDia()));
        for (const auto& step : section.m_VaryingCrossSections)
            widest = std::max(widest, step.second);
    }
    return 0.5 * widest;
}

// Zero (or negative) dimensions that the section kind uses: the stepped values of a solid section,
// the web depth and flange width of an H-section. Hollow sections are covered by the wall tests.
void CheckSectionDimensions(const PileGeometry& geometry, CAnalCheckResult& result)
{
    const auto& sections = geometry.GetPileDimArray();
    for (std::size_t k = 0; k < sections.size(); ++k) {
        const CPileCrossSectionDim& section = sections[k];
        const int number = static_cast<int>(k) + 1;
        if (geometry.GetSolid() == 1) {
            const auto& steps = section.m_VaryingCrossSections;
            if (std::any_of(steps.begin(), steps.end(), [](const auto& step) { return step.second <= 0.0; }))
                AddError(result, Kelm::Format(kSteppedDimensionNotPositive, number));
        } else if (geometry.GetSolid() == 2) {
            if (section.GetWebDepth() <= 0.0f)
                AddError(result, Kelm::Format(kWebDepthNotPositive, number));
            if (section.GetFlangeWidth() <= 0.0f)
                AddError(result, Kelm::Format(kFlangeWidthNotPositive, number));
        }
    }
}

} // namespace

void CSolver::CheckData_Capacity_Err(CAnalCheckResult& result)
{
    const CPileData& model = *m_pPileData;
    const AnalysisOptions& options = model.m_AnalysisOptions;
    const PileGeometry& geometry = model.m_PileGeometry;
    const auto& sections = geometry.GetPileDimArray();
    const int s = m_iSign;
    const bool solid = geometry.GetSolid() == 1;
    if (m_SectionNoStepsError.size() < sections.size())
        m_SectionNoStepsError.resize(sections.size(), false);

    if (solid)
        for (std::size_t k = 0; k < sections.size(); ++k)
            if (sections[k].NumVaryingCrossSections() == 0) {
                m_SectionNoStepsError[k] = true;
                AddError(result, Kelm::Format(kNoSteppedDimensions, static_cast<int>(k) + 1));
            }

    if (geometry.GetUnderream() != 0) {
        const float remaining = CheckedPileLength(geometry) - (geometry.GetUnderHeight() + geometry.GetUnderNoSF());
        if (remaining < 0.000001f)
            AddError(result, EngineText(624));
    }

    if (solid)
        for (std::size_t k = 0; k < sections.size(); ++k) {
            if (m_SectionNoStepsError[k] || sections[k].NumVaryingCrossSections() == 0)
                continue;
            const float d = static_cast<float>(sections[k].m_VaryingCrossSections.front().second);
            if (geometry.GetUnderream() != 0 && d > geometry.GetUnderDia())
                AddError(result, EngineText(625, static_cast<int>(k) + 1));
        }

    // A curve number beyond the list designates a curve without points.
    for (const PileDrainedMaterial& material : model.m_DrainedMaterials)
        if (material.GetEBCompMethod() != PileDrainedMaterial::USER_SPEC_NQ && material.GetNonLinear() >= 3) {
            const Tarko::Data::GeoCurve* curve = ElementAt(model.m_NqPhiCurves, material.GetNonLinear() - 3);
            if (curve == nullptr || curve->NumPoints() == 0)
                AddError(result, EngineText(626, material.Name().c_str(), curve ? curve->GetName().c_str() : ""));
        }

    const char* const compare = s == -1 ? "greater" : "lesser";
    const char* const order = s == -1 ? "increasing" : "decreasing";
    for (std::size_t stageIndex = 0; stageIndex < model.m_Stages.size(); ++stageIndex) {
        const CStageData& stage = model.m_Stages[stageIndex];
        const int i = static_cast<int>(stageIndex);
        for (const PileGroundWater& water : stage.m_GroundWater) {
            const auto& points = water.m_WaterPoints;
            // Each point below the one above as levels compare (the points are kept in double precision
            // and the calculation levels made for them in single).
            for (std::size_t q = 0; q + 1 < points.size(); ++q) {
                const double level = points[q].y;
                const double next = points[q + 1].y;
                if (Varnek::CompareDatumLevels(next, level, s) >= 0)
                    AddError(result, EngineText(627, i, static_cast<int>(q) + 1, compare, static_cast<int>(q) + 2,
                                                water.Name().c_str(), order));
            }
            if (!points.empty() && points.front().z >= kTopPressureLimit)
                AddError(result, EngineText(628, i));
        }
        for (const CSoilProfile& profile : stage.m_SoilProfiles) {
            if (profile.GetNumLayers() == 0)
                continue;
            // A groundwater index beyond the stage's profiles designates none.
            const PileGroundWater* water = ElementAt(stage.m_GroundWater, profile.GetGroundWaterProfile());
            if (water == nullptr)
                continue;
            const Varnek::CLevels levels(model, profile, s);
            for (std::size_t q = 0; q < water->m_WaterPoints.size(); ++q)
                if (levels.IsAbove(water->m_WaterPoints[q].y, levels.GroundLevel()))
                    AddError(result, EngineText(629, i, static_cast<int>(q) + 1, profile.Name().c_str()));
        }
    }

    bool limited = false;
    switch (options.GetDesignOp()) {
    case AnalysisOptions::WORKING_LOAD: limited = options.IsLimitingPileStress_WL(); break;
    case AnalysisOptions::DESIGN_RESISTANCE:
    case AnalysisOptions::CODE_BASED: limited = Varnek::MaterialLimitOf(options).m_bOn; break;
    }
    bool negativeFriction = false;
    for (const CStageData& stage : model.m_Stages)
        for (const CSoilProfile& profile : stage.m_SoilProfiles)
            for (const PileGeoLayer& layer : profile.GetLayersArray())
                negativeFriction = negativeFriction || !layer.IsSFPositive();

    for (std::size_t k = 0; k < sections.size(); ++k) {
        if (sections[k].IsUniformSection() || sections[k].NumVaryingCrossSections() <= 1)
            continue;
        const int number = static_cast<int>(k) + 1;
        if (!solid)
            AddError(result, Kelm::Format(kVaryingNotSolid, number));
        else if (geometry.GetUnderream() == 1)
            AddError(result, Kelm::Format(kVaryingUnderream, number));
        if (limited)
            AddError(result, Kelm::Format(kVaryingLimitingStress, number));
    }
    if (limited && negativeFriction)
        AddError(result, kLimitingStressNegativeFriction);
    // A limit by grade takes its stress from the grade, which names one of the concrete code's.
    if (Varnek::MaterialLimitOf(options).IsByGrade() && geometry.GetMaterialType() == PileGeometry::CONCRETE &&
        !IsConcreteGradeHeld(geometry))
        AddError(result, Kelm::Format(kConcreteGradeOfNoGrade, geometry.GetConcreteGrade(),
                                      geometry.GetConcCodeName().c_str()));

    const bool indianCode =
        options.GetDesignOp() == AnalysisOptions::CODE_BASED && options.GetDesCode() == AnalysisOptions::IS2911;
    for (std::size_t m = 0; m < model.m_DrainedMaterials.size(); ++m)
        if (model.m_DrainedMaterials[m].GetEBCompMethod() == PileDrainedMaterial::IS_2911 && !indianCode)
            AddError(result, EngineText(1457, static_cast<int>(m) + 1));

    CheckSectionDimensions(geometry, result);
}

void CSolver::CheckData_Settlement_Err(CAnalCheckResult& result)
{
    const CPileData& model = *m_pPileData;
    const AnalysisOptions& options = model.m_AnalysisOptions;
    const PileGeometry& geometry = model.m_PileGeometry;
    const CConvergenceControl& convergence = model.m_ConvergenceControl;
    const int s = m_iSign;
    const bool loadTransfer = options.GetSettlementCalcMethod() == AnalysisOptions::T_Z;

    // The lengths the run analyses: the deepest toe is the longest one's.
    std::vector<double> lengths;
    model.GetLengthsArray(lengths);
    const double longest = lengths.empty() ? 0.0 : *std::max_element(lengths.begin(), lengths.end());
    const bool range = lengths.size() > 1;

    for (std::size_t stageIndex = 0; stageIndex < model.m_Stages.size(); ++stageIndex) {
        const CStageData& stage = model.m_Stages[stageIndex];
        const int i = static_cast<int>(stageIndex);
        for (const CSoilProfile& profile : stage.m_SoilProfiles) {
            if (profile.GetNumLayers() == 0)
                continue;
            const Varnek::CLevels levels(model, profile, s);
            if (!loadTransfer) {
                // A rigid boundary entered at the toe of the longest pile is at it, however single
                // precision rounded the ground the toe is made from.
                if (levels.IsAbove(options.GetRigidBoundaryLevel(), levels.ToeLevel(geometry.GetDeepestToeDepth())))
                    AddError(result, EngineText(631, i, profile.Name().c_str()));
            }
            // Loads act on the pile from its head down, wherever the head lies against the ground. The
            // ends are the settlement run's: a load entered at one may lie a rounding beyond it, and
            // the run puts such a load at that end.
            const Varnek::CPileEnds deepest = levels.Ends(longest);
            // The ends named in the figures of the values they are made from: the ground, the pile top
            // position and the length as single precision keeps them.
            const float ground = levels.GroundLevel();
            const float top = geometry.GetPileTopPosition();
            const std::string headText = Varnek::LevelText(s * deepest.m_dHead, {ground, top});
            const std::string toeText =
                Varnek::LevelText(s * deepest.m_dToe, {ground, top, static_cast<float>(longest)});
            for (std::size_t q = 0; q < stage.m_AppliedLoads.size(); ++q)
                if (deepest.IsAboveHead(s * stage.m_AppliedLoads[q].GetLevel()))
                    AddError(result, EngineText(632, i, static_cast<int>(q) + 1, profile.Name().c_str()));
            // Nor does a load below the toe of the longest pile act on any pile analysed. One below the
            // toes of the shorter lengths of a range only fails those lengths in the run.
            const char* const toe = range ? kToeOfTheLongestPile : kToeOfThePile;
            for (std::size_t q = 0; q < stage.m_AppliedLoads.size(); ++q) {
                const CPileSoilInterfaceData& row = stage.m_AppliedLoads[q];
                if (Varnek::CarriesLoad(row) && deepest.IsBelowToe(s * row.GetLevel()))
                    AddError(result, Kelm::Format(kLoadBelowToe, i, static_cast<int>(q) + 1,
                                                  Varnek::LevelText(row.GetLevel()).c_str(), toe, toeText.c_str(),
                                                  profile.Name().c_str()));
            }
            // The cycles of a mechanical cyclic stage load the pile at the cyclic load location.
            if (Varnek::AppliesCyclicLoad(stage)) {
                const double location = stage.GetCyclicLoadLocation();
                if (deepest.IsAboveHead(s * location))
                    AddError(result, Kelm::Format(kCyclicLoadAboveHead, i, Varnek::LevelText(location).c_str(),
                                                  headText.c_str(), profile.Name().c_str()));
                else if (deepest.IsBelowToe(s * location))
                    AddError(result, Kelm::Format(kCyclicLoadBelowToe, i, Varnek::LevelText(location).c_str(), toe,
                                                  toeText.c_str(), profile.Name().c_str()));
            }
        }
        // The thermal and cyclic values the run reads of the stage, within the ranges the pane takes.
        const std::string item = Kelm::Format("Stage %d", i);
        using Varnek::InputRanges::kTemperatureChange;
        if (stage.IsThermal())
            RequireRanges(result, item, kThermalCyclic,
                          {{"temperature change over ambient", stage.GetTempRange(), kTemperatureChange}});
        if (stage.IsCyclic()) {
            RequireRanges(
                result, item, kThermalCyclic,
                {{"number of cycles", static_cast<double>(stage.GetNumCycles()), Varnek::InputRanges::kCycleCount}});
            if (stage.IsCyclicThermal())
                RequireRanges(
                    result, item, kThermalCyclic,
                    {{"amplitude of the temperature cycle", stage.GetCyclicTempChange(), kTemperatureChange}});
            else
                RequireRanges(result, item, kThermalCyclic,
                              {{"level of the cyclic load", stage.GetCyclicLoadLocation(), Varnek::InputRanges::kLevel},
                               {"amplitude of the load cycle", stage.GetCyclicMechLoad(), Varnek::InputRanges::kLoad}});
        }
        if (!stage.m_UDLSurcharges.empty())
            AddError(result, kSurchargeSettlement);
        if (!stage.m_StressIncrements.empty())
            AddError(result, kStressIncrementSettlement);
        if (stage.IsCyclic() && !loadTransfer)
            AddError(result, Kelm::Format(kCyclicNotTZ, i));
    }

    if (!(geometry.GetSolid() == 1 && geometry.GetCircular() == 1 && geometry.GetUnderream() == 0))
        AddError(result, EngineText(630));

    struct CRangeRow
    {
        const char* m_Name;
        double m_dValue;
        double m_dMin;
        double m_dMax;
        const char* m_Group;
    };
    const char* const analysisOptions = "Analysis Options";
    const char* const convergenceControl = "Convergence Control Data";
    std::string message;
    auto report = [&](bool inRange) {
        if (!inRange)
            AddError(result, message);
    };
    // The elastic continuum's soil (which the windows show, and the analysis reads, for that method
    // alone), within the ranges the windows and automation hold it to.
    using namespace Varnek::InputRanges;
    if (!loadTransfer)
        RequireRanges(
            result, "Settlement data", analysisOptions,
            {{"rigid boundary level", options.GetRigidBoundaryLevel(), kLevel},
             {"Poisson's ratio of soil", options.GetPoissonRatio_Soil(), kPoissonRatio},
             {"Young's modulus of soil above toe level", options.GetYoungsModulus_Above_ToeLevel(), kSoilModulus},
             {"Young's modulus of soil below toe level", options.GetYoungsModulus_Below_ToeLevel(), kSoilModulus}});
    // The whole numbers and the convergence control within the ranges their panes take.
    const auto whole = [](double bound) { return static_cast<int>(bound); };
    report(CheckRange("Number of pile elements", options.GetNum_Pile_Elements(), whole(kElementCount.m_dMin),
                      whole(kElementCount.m_dMax), message, analysisOptions));
    report(CheckRange("Number of load and/or disp. increments", options.GetNum_Load_Inc(),
                      whole(kIncrementCount.m_dMin), whole(kIncrementCount.m_dMax), message, analysisOptions));
    report(CheckRange("Maximum number of iterations", convergence.GetMax_Num_Iterations(),
                      whole(kIterationCount.m_dMin), whole(kIterationCount.m_dMax), message, convergenceControl));
    const CRangeRow convergenceRows[] = {
        {"Damping coefficient", convergence.GetDampingCoefficient(), kDampingCoefficient.m_dMin,
         kDampingCoefficient.m_dMax, convergenceControl},
        {"Tolerance for displacement", convergence.GetToleranceForDisplacement(), kDisplacementTolerance.m_dMin,
         kDisplacementTolerance.m_dMax, convergenceControl},
        {"Tolerance for skin friction", convergence.GetToleranceForSkinFriction(), kSkinFrictionTolerance.m_dMin,
         kSkinFrictionTolerance.m_dMax, convergenceControl},
    };
    for (const CRangeRow& row : convergenceRows)
        report(CheckRange(row.m_Name, row.m_dValue, row.m_dMin, row.m_dMax, message, row.m_Group));
    // The displacement radii the elastic continuum reports at.
    for (std::size_t r = 0; r < model.m_DisplacementRadii.size(); ++r)
        RequireRanges(result, Kelm::Format("Displacement radius %d", static_cast<int>(r) + 1), "Displacement Radii",
                      {{"radius", model.m_DisplacementRadii[r].Get(), kDisplacementRadius}});

    if (loadTransfer) {
        // An index beyond every list designates no curve, like "None".
        const int tzCount = model.NumTZCurves();
        const int tipLoadCount = model.NumTipLoadCurves();
        auto checkCurves = [&](auto curveOf, const GeoPileCurve* (*userCurve)(const CPileData&, int), const char* kind,
                               int count, unsigned missingUndrained, unsigned incompleteUndrained,
                               unsigned missingDrained, unsigned incompleteDrained) {
            auto checkMaterial = [&](const PileBaseMaterial& material, const char* materialKind, int number,
                                     unsigned missing, unsigned incomplete) {
                const int c = curveOf(material);
                if (c < 2 || c > count + 1) {
                    AddError(result, EngineText(missing, number) + kLineEnd);
                } else if (const GeoPileCurve* curve = userCurve(model, c)) {
                    if (curve->m_Curve.NumPoints() < 2)
                        AddError(result, EngineText(incomplete, number) + kLineEnd);
                    else if (!Varnek::InputRanges::ArePointsInRange(*curve))
                        AddError(result, Kelm::Format(kCurvePointOutOfRange, kind, materialKind, number,
                                                      kind == std::string("t-z") ? "t/tmax" : "Q/Qmax") +
                                             kLineEnd);
                }
            };
            for (std::size_t m = 0; m < model.m_UndrainedMaterials.size(); ++m)
                checkMaterial(model.m_UndrainedMaterials[m], "undrained", static_cast<int>(m) + 1, missingUndrained,
                              incompleteUndrained);
            for (std::size_t m = 0; m < model.m_DrainedMaterials.size(); ++m)
                checkMaterial(model.m_DrainedMaterials[m], "drained", static_cast<int>(m) + 1, missingDrained,
                              incompleteDrained);
        };
        if (tzCount < 1)
            AddError(result, kNoTZCurves);
        else
            checkCurves([](const PileBaseMaterial& material) { return material.GetTZCurve(); }, &UserTZCurve, "t-z",
                        tzCount, 636, 637, 638, 639);
        if (tipLoadCount < 1)
            AddError(result, kNoTipLoadCurves);
        else
            checkCurves([](const PileBaseMaterial& material) { return material.GetTipLoadCurve(); }, &UserTipLoadCurve,
                        "Tip load", tipLoadCount, 640, 641, 642, 643);
    } else if (model.m_Stages.size() > 1) {
        AddError(result, kMultipleStagesMindlin);
    }

    const auto& sections = geometry.GetPileDimArray();
    for (std::size_t k = 0; k < sections.size(); ++k)
        if (!sections[k].IsUniformSection() && sections[k].NumVaryingCrossSections() > 1)
            AddError(result, Kelm::Format(kVaryingSettlement, static_cast<int>(k) + 1));

    // The capacity check reports the section dimensions when it runs.
    if (!options.GetCalcCapacity())
        CheckSectionDimensions(geometry, result);

    if (loadTransfer) {
        std::set<int> tzCurves;
        std::set<int> tipLoadCurves;
        CurvesUsedByLayers(model, tzCurves, tipLoadCurves);
        const double pileRadius = LargestPileRadius(geometry);
        for (const int c : tzCurves) {
            CheckTZCurveParameters(model, c, result);
            // A radius within its range lies beyond the pile, the shaft's stiffness dividing by the
            // logarithm of their ratio.
            const CParametricCurve curve = ParametricTZCurve(model, c);
            if (curve.m_pCurve != nullptr && *curve.m_pShaftBoundaryRadius > 0.0 &&
                *curve.m_pShaftBoundaryRadius <= pileRadius)
                AddError(result, Kelm::Format(kTZRadiusTooSmall, model.GetTZCurveName(c).c_str()));
        }
        for (const int c : tipLoadCurves)
            CheckTipLoadCurveParameters(model, c, result);
    }
    if (!kOutputFrequency.Holds(options.GetOutputFreq()))
        AddError(result, kOutputFrequencyTooSmall);

    // What the run would keep in memory, once the counts it is made of are within their ranges: a
    // model beyond the budget would otherwise run until the system ends the program.
    const int elements = options.GetNum_Pile_Elements();
    const int increments = options.GetNum_Load_Inc();
    if (elements >= 1 && elements <= Varnek::InputRanges::kMaxElements && increments >= 1 &&
        increments <= Varnek::InputRanges::kMaxIncrements && options.GetOutputFreq() >= 1) {
        const Varnek::Settlement::CMemoryEstimate estimate =
            Varnek::Settlement::EstimateMemory(model, increments, options.GetOutputFreq());
        const double budget = Varnek::Settlement::MemoryBudget();
        if (estimate.Total() > budget)
            AddError(result, Varnek::Settlement::OverBudgetMessage(estimate, budget));
    }
}
