// CSolver: design capacities per criterion and the governing criterion of an interval, at both toe positions.
#include "engine/capacity/Solver.h"

#include "engine/capacity/IntervalEnd.h"
#include "engine/capacity/SolverDesignLimits.h"
#include "engine/capacity/SolverToolkit.h"
#include "engine/model/PileData.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {

using Varnek::Capacity::CConstIntervalEnd;
using Varnek::Capacity::CIntervalEnd;

// A criterion that does not apply keeps the largest finite double, so it never governs.
constexpr double kNoValue = std::numeric_limits<double>::max();

enum SHAPE : int { SQUARE = 0, CIRCULAR = 1 };

// The area (m2) of a cross-section that the criteria multiply by a limiting stress. A stepped solid
// section takes its dimension at the pile head; a hollow section its wall at the base. An unknown
// pile type or shape gives the largest float, so that such a criterion never governs.
float CriteriaSectionArea(const PileGeometry& pile, int section)
{
    const std::vector<CPileCrossSectionDim>& sections = pile.GetPileDimArray();
    if (section < 0 || static_cast<std::size_t>(section) >= sections.size())
        throw std::out_of_range("invalid vector subscript");
    const CPileCrossSectionDim& dim = sections[static_cast<std::size_t>(section)];
    const float pi = Varnek::Capacity::Pi();
    const int shape = pile.GetCircular();
    switch (pile.GetSolid()) {
    case Varnek::Capacity::kHollow: {
        const float t = dim.GetBaseWallThickness();
        if (shape == CIRCULAR)
            return pi * t * (dim.GetShaftDia() - t);
        if (shape == SQUARE)
            return 4.0f * t * (dim.GetSideWidth() - t);
        break;
    }
    case Varnek::Capacity::kSolid: {
        if (dim.IsUniformSection()) {
            if (shape == CIRCULAR)
                return pi * dim.GetShaftDia() * dim.GetShaftDia() * 0.25f;
            if (shape == SQUARE)
                return dim.GetSideWidth() * dim.GetSideWidth();
            break;
        }
        const float d = static_cast<float>(dim.GetCrossSectionDimAtDepth(0.0));
        if (shape == CIRCULAR)
            return pi * d * d * 0.25f;
        if (shape == SQUARE)
            return d * d;
        break;
    }
    case Varnek::Capacity::kHSection:
        return (dim.GetWebDepth() - 2.0f * dim.GetFlangeThickness()) * dim.GetWebThickness() +
               2.0f * dim.GetFlangeWidth() * dim.GetFlangeThickness();
    default: break;
    }
    return std::numeric_limits<float>::max();
}

// Element 0 (the working-load and design-resistance methods use the first material set only).
double First(const std::vector<double>& values) { return values.empty() ? 0.0 : values.front(); }

// The resistances with the toe at one position of interval a: the shaft friction accumulated down to
// the toe (none above the first interval), the end bearing of interval a at the toe.
struct CToePosition
{
    double m_dExternal = 0.0;            // E
    double m_dInternal = 0.0;            // I1, internal soil at ground level
    double m_dInternalPlugLimited = 0.0; // I2, internal friction as limited by the plug
    double m_dPluggedBase = 0.0;         // P; also B of a non-hollow section
    double m_dUnpluggedBase = 0.0;       // U, the section's own base
};

CToePosition ToePosition(const std::vector<CMaterialLayer>& intervals, int a, bool top)
{
    const CConstIntervalEnd toe(intervals.at(static_cast<std::size_t>(a)), top);
    const CMaterialLayer* above = a > 0 ? &intervals[static_cast<std::size_t>(a - 1)] : nullptr;
    const CMaterialLayer* shaft = top ? above : &toe.Interval();
    CToePosition p;
    if (shaft) {
        p.m_dExternal = First(shaft->m_ExtSF_F);
        p.m_dInternal = First(shaft->m_IntSF_F);
        p.m_dInternalPlugLimited = First(shaft->m_IntSFPlug_F);
    }
    p.m_dPluggedBase = First(toe.PlugEndBearingSets());
    p.m_dUnpluggedBase = First(toe.EndBearingSets());
    return p;
}

// Entry i (0-based) of a work array; an entry beyond the criteria the solver was bound with is dropped.
void SetEntry(std::vector<double>& entries, std::size_t i, double value)
{
    if (i < entries.size())
        entries[i] = value;
}

// Copies the work arrays into the interval's lists of the position with the governing criteria and,
// when asked, their capacities.
void StorePosition(CSolver& solver, CMaterialLayer& r, bool top, bool withCapacities)
{
    double compression = 0.0;
    double tension = 0.0;
    const int compressionCriterion = solver.GetMinimumCapacityCombination(true, compression);
    const int tensionCriterion = solver.GetMinimumCapacityCombination(false, tension);
    const CIntervalEnd toe(r, top);
    toe.CompCriteriaCap() = solver.m_CompCriteriaCap;
    toe.Criterion() = compressionCriterion;
    toe.TensCriteriaCap() = solver.m_TensCriteriaCap;
    toe.CriterionTension() = tensionCriterion;
    if (withCapacities) {
        toe.DesignCap() = static_cast<float>(compression);
        toe.DesignCapTension() = static_cast<float>(tension);
    }
}

// IS 2911 takes no end bearing from a drained layer less than two base dimensions below an undrained
// layer above it: the toe counts as at the base of the undrained layer. Returns the interval whose
// bottom is that base, or -1 when the position is not shifted. The toe at the top of interval a (top)
// stands in the soil just below its level, at its bottom in the soil just above; whether it moves is
// the model's one answer, which the report's mark gives too. When every interval from a up to the
// pile head lies in drained soil there is no undrained base above to move to, and nothing shifts.
int IS2911ShiftedInterval(const CSolver& solver, int section, int a, float toeLevel, bool top)
{
    const CPileData& model = *solver.m_pPileData;
    if (!model.IsToeMovedUp_IS2911(solver.m_iStage, section, solver.m_iSoilProfile, toeLevel, top))
        return -1;
    const std::vector<CMaterialLayer>& intervals = solver.m_MatArray;
    const std::vector<PileGeoLayer>& layers = Varnek::Capacity::CurrentProfile(solver).GetLayersArray();
    const auto inDrainedLayer = [&](const CMaterialLayer& interval) {
        return interval.m_iLayer >= 0 && static_cast<std::size_t>(interval.m_iLayer) < layers.size() &&
               layers[static_cast<std::size_t>(interval.m_iLayer)].GetMaterialType() == PileGeoLayer::DRAINED;
    };
    int shifted = a;
    while (shifted >= 0 && inDrainedLayer(intervals.at(static_cast<std::size_t>(shifted))))
        --shifted;
    return shifted;
}

// The code-based method: the design code forms every criterion from the per-set resistances of the
// position (or of the shifted toe under IS 2911).
void CodeBasedDesignLoad(CSolver& solver, int section, int a, float area)
{
    const CPileData& model = *solver.m_pPileData;
    const PileGeometry& pile = model.m_PileGeometry;
    const CGeoPileCode& code = *model.m_AnalysisOptions.m_pDesignCode;
    const bool solid = pile.GetSolid() != Varnek::Capacity::kHollow;
    const bool autoPlugging = pile.GetAutoPlugging() != 0;
    const bool is2911 = solver.m_CodeSettings.m_pIS2911 != nullptr;

    // The grade-based strength is read only when the code's material-strength criterion uses it.
    const CMaterialLimit& limit = solver.m_MaterialLimit;
    const double materialStrength = limit.IsByGrade() ? GetGradeMaterialStrength(pile) : 0.0;

    std::vector<CMaterialLayer>& intervals = solver.m_MatArray;
    CMaterialLayer& r = intervals.at(static_cast<std::size_t>(a));
    for (const bool top : {true, false}) {
        CMaterialLayer* shaft = top ? (a > 0 ? &intervals[static_cast<std::size_t>(a - 1)] : nullptr) : &r;
        CMaterialLayer& zero = intervals.front();
        std::vector<double>* external = shaft ? &shaft->m_ExtSF_F : &zero.m_Zero_F;
        std::vector<double>* internal = shaft ? &shaft->m_IntSF_F : &zero.m_Zero_F;
        std::vector<double>* internalAuto = shaft ? &shaft->m_IntSFPlug_F : &zero.m_Zero_F;
        const CIntervalEnd toe(r, top);
        std::vector<double>* base = &toe.EndBearingSets();
        std::vector<double>* plugged = &toe.PlugEndBearingSets();
        std::vector<double>* internalNegative = shaft ? &shaft->m_IntNegSF_F : &zero.m_Zero_F;
        std::vector<double>* externalNegative = shaft ? &shaft->m_ExtNegSF_F : &zero.m_Zero_F;
        if (is2911) {
            const int s = IS2911ShiftedInterval(solver, section, a, toe.Level(), top);
            if (s >= 0) {
                CMaterialLayer& moved = intervals[static_cast<std::size_t>(s)];
                external = &moved.m_ExtSF_F;
                internal = &moved.m_IntSF_F;
                internalAuto = &moved.m_IntSFPlug_F;
                base = &moved.m_EndBearingBottom_F;
                plugged = &moved.m_PlugEndBearingBottom_F;
                internalNegative = &moved.m_IntNegSF_F;
                externalNegative = &moved.m_ExtNegSF_F;
            }
        }
        code.CalculateResistancesForAllCriteria(solid, materialStrength, area, true, external, internal, internalAuto,
                                                base, plugged, internalNegative, externalNegative,
                                                &solver.m_CompCriteriaCap, autoPlugging);
        code.CalculateResistancesForAllCriteria(solid, materialStrength, area, false, external, internal, internalAuto,
                                                base, plugged, internalNegative, externalNegative,
                                                &solver.m_TensCriteriaCap, autoPlugging);
        StorePosition(solver, r, top, true);
    }
}

// The design-resistance method's limiting stress of the pile material (Pa).
double DesignResistanceMaterialStrength(const CSolver& solver)
{
    return GetLimitingMaterialStrength(solver.m_MaterialLimit, solver.m_pPileData->m_PileGeometry);
}

} // namespace

void CSolver::CalculateDesignLoadAndCriterion(int iSection, int iLevel)
{
    const PileGeometry& pile = m_pPileData->m_PileGeometry;
    const AnalysisOptions& options = m_pPileData->m_AnalysisOptions;
    const float area = CriteriaSectionArea(pile, iSection);
    const bool solid = pile.GetSolid() != Varnek::Capacity::kHollow;
    const auto asFloat = [](double value) { return static_cast<double>(static_cast<float>(value)); };
    int reference = 0;

    switch (options.GetDesignOp()) {
    case AnalysisOptions::DESIGN_RESISTANCE: {
        const double shaft = options.GetShaftResfact_DR();
        const double base = options.GetBaseResfact_DR();
        const double total = asFloat(options.GetTotalFactor_DR());
        const double shaftTension = asFloat(options.GetShaft_T_DR());
        const double modelCompression = asFloat(options.GetModelComp());
        const double modelTension = asFloat(options.GetModelTens());
        if (solid)
            CalculateDR_DesignLoad_Solid(iLevel, area, shaft, base, total, shaftTension, modelCompression, modelTension,
                                         reference);
        else
            CalculateDR_DesignLoad_Hollow(iLevel, area, shaft, base, total, shaftTension, modelCompression,
                                          modelTension, reference);
        break;
    }
    case AnalysisOptions::WORKING_LOAD: {
        const double partialShaft = options.GetPartialshaftFOS_WL();
        const double partialBase = options.GetPartialBaseFOS_WL();
        const double global = options.GetGlobalFos_WL();
        const double shaftOnly = options.GetShaftOnlyFOS_WL();
        const double shaftOnlyTension = asFloat(options.GetShaftOnlyFOS_T_WL());
        if (solid)
            CalculateWL_DesignLoad_Solid(iLevel, area, partialShaft, partialBase, global, shaftOnly, shaftOnlyTension,
                                         reference);
        else
            CalculateWL_DesignLoad_Hollow(iLevel, area, partialShaft, partialBase, global, shaftOnly, shaftOnlyTension,
                                          reference);
        break;
    }
    default: CodeBasedDesignLoad(*this, iSection, iLevel, area); break;
    }
}

void CSolver::CalculateWL_DesignLoad_Solid(int iLevel, double dArea, double dPartialShaftFOS, double dPartialBaseFOS,
                                           double dGlobalFOS, double dShaftOnlyFOS, double dShaftOnlyFOSTension, int&)
{
    const AnalysisOptions& options = m_pPileData->m_AnalysisOptions;
    CMaterialLayer& r = m_MatArray.at(static_cast<std::size_t>(iLevel));
    for (const bool top : {true, false}) {
        InitCombinationResultsTemp();
        const CToePosition p = ToePosition(m_MatArray, iLevel, top);
        const double S = p.m_dExternal;
        const double B = p.m_dPluggedBase;
        if (options.IsPartialFOS_WL())
            SetEntry(m_CompCriteriaCap, 0, B / dPartialBaseFOS + S / dPartialShaftFOS);
        if (options.IsGlobalFOS_WL())
            SetEntry(m_CompCriteriaCap, 1, (S + B) / dGlobalFOS);
        if (options.IsShaftOnlyFOS_WL())
            SetEntry(m_CompCriteriaCap, 2, S / dShaftOnlyFOS);
        if (options.IsLimitingPileStress_WL())
            SetEntry(m_CompCriteriaCap, 3, static_cast<double>(options.GetLimitPileStress_WL()) * dArea);
        SetEntry(m_TensCriteriaCap, 0, S / dShaftOnlyFOSTension);
        if (options.IsLimitingPileStress_T_WL())
            SetEntry(m_TensCriteriaCap, 1, dArea * options.GetLimitingPileStress_T_WL());
        StorePosition(*this, r, top, false);
    }
}

void CSolver::CalculateWL_DesignLoad_Hollow(int iLevel, double dArea, double dPartialShaftFOS, double dPartialBaseFOS,
                                            double dGlobalFOS, double dShaftOnlyFOS, double dShaftOnlyFOSTension, int&)
{
    const AnalysisOptions& options = m_pPileData->m_AnalysisOptions;
    CMaterialLayer& r = m_MatArray.at(static_cast<std::size_t>(iLevel));
    for (const bool top : {true, false}) {
        InitCombinationResultsTemp();
        const CToePosition p = ToePosition(m_MatArray, iLevel, top);
        const double E = p.m_dExternal;
        const double I1 = p.m_dInternal + E;
        const double I2 = p.m_dInternalPlugLimited + E;
        const double P = p.m_dPluggedBase;
        const double U = p.m_dUnpluggedBase;
        const double F = dGlobalFOS;
        // Plugged, unplugged, and unplugged with plug-limited internal friction; each by partial
        // factors, the global factor and the shaft-only factor. The switches do not apply to these.
        const double entries[] = {P / dPartialBaseFOS + E / dPartialShaftFOS,  P / F + E / F,  E / dShaftOnlyFOS,
                                  U / dPartialBaseFOS + I1 / dPartialShaftFOS, U / F + I1 / F, I1 / dShaftOnlyFOS,
                                  U / dPartialBaseFOS + I2 / dPartialShaftFOS, U / F + I2 / F, I2 / dShaftOnlyFOS};
        for (std::size_t i = 0; i < std::size(entries); ++i)
            SetEntry(m_CompCriteriaCap, i, entries[i]);
        if (options.IsLimitingPileStress_WL())
            SetEntry(m_CompCriteriaCap, 9, static_cast<double>(options.GetLimitPileStress_WL()) * dArea);
        SetEntry(m_TensCriteriaCap, 0, E / dShaftOnlyFOSTension);
        if (options.IsLimitingPileStress_T_WL())
            SetEntry(m_TensCriteriaCap, 1, dArea * options.GetLimitingPileStress_T_WL());
        StorePosition(*this, r, top, false);
    }
}

void CSolver::CalculateDR_DesignLoad_Solid(int iLevel, double dArea, double dShaftFactor, double dBaseFactor,
                                           double dTotalFactor, double dShaftTensionFactor,
                                           double dModelFactorCompression, double dModelFactorTension, int&)
{
    const AnalysisOptions& options = m_pPileData->m_AnalysisOptions;
    CMaterialLayer& r = m_MatArray.at(static_cast<std::size_t>(iLevel));
    const bool limited = options.IsCompressiveCapacityLimitedByPileMaterialStrength();
    const double strength = limited ? DesignResistanceMaterialStrength(*this) : 0.0;
    for (const bool top : {true, false}) {
        InitCombinationResultsTemp();
        const CToePosition p = ToePosition(m_MatArray, iLevel, top);
        const double S = p.m_dExternal;
        const double B = p.m_dPluggedBase;
        if (options.IsDRPartialFactors())
            SetEntry(m_CompCriteriaCap, 0, (B / dBaseFactor + S / dShaftFactor) / dModelFactorCompression);
        if (options.IsDRGlobalFactors())
            SetEntry(m_CompCriteriaCap, 1, ((S + B) / dTotalFactor) / dModelFactorCompression);
        if (limited)
            SetEntry(m_CompCriteriaCap, 2, strength * dArea);
        SetEntry(m_TensCriteriaCap, 0, (S / dShaftTensionFactor) / dModelFactorTension);
        StorePosition(*this, r, top, true);
    }
}

void CSolver::CalculateDR_DesignLoad_Hollow(int iLevel, double dArea, double dShaftFactor, double dBaseFactor,
                                            double dTotalFactor, double dShaftTensionFactor,
                                            double dModelFactorCompression, double dModelFactorTension, int&)
{
    const AnalysisOptions& options = m_pPileData->m_AnalysisOptions;
    CMaterialLayer& r = m_MatArray.at(static_cast<std::size_t>(iLevel));
    const bool limited = options.IsCompressiveCapacityLimitedByPileMaterialStrength();
    const double strength = limited ? DesignResistanceMaterialStrength(*this) : 0.0;
    for (const bool top : {true, false}) {
        InitCombinationResultsTemp();
        const CToePosition p = ToePosition(m_MatArray, iLevel, top);
        const double E = p.m_dExternal;
        const double I1 = p.m_dInternal + E;
        const double I2 = p.m_dInternalPlugLimited + E;
        const double P = p.m_dPluggedBase;
        const double U = p.m_dUnpluggedBase;
        const double t = dTotalFactor;
        const double entries[] = {P / dBaseFactor + E / dShaftFactor,  P / t + E / t,
                                  U / dBaseFactor + I1 / dShaftFactor, U / t + I1 / t,
                                  U / dBaseFactor + I2 / dShaftFactor, U / t + I2 / t};
        for (std::size_t i = 0; i < std::size(entries); ++i)
            SetEntry(m_CompCriteriaCap, i, entries[i] / dModelFactorCompression);
        if (limited)
            SetEntry(m_CompCriteriaCap, 6, strength * dArea);
        SetEntry(m_TensCriteriaCap, 0, (E / dShaftTensionFactor) / dModelFactorTension);
        StorePosition(*this, r, top, true);
    }
}

void CSolver::InitCombinationResultsTemp()
{
    m_CompCriteriaCap.assign(static_cast<std::size_t>(std::max(m_iNumCompCriteria, 0)), kNoValue);
    m_TensCriteriaCap.assign(static_cast<std::size_t>(std::max(m_iNumTensCriteria, 0)), kNoValue);
}

int CSolver::GetMinimumCapacityCombination(bool bCompression, double& dMinimum) const
{
    const std::vector<double>& entries = bCompression ? m_CompCriteriaCap : m_TensCriteriaCap;
    dMinimum = kNoValue;
    int index = 1;
    // "Not larger" rather than "smaller": of equal entries the last governs; a NaN never does.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (dMinimum >= entries[i]) {
            dMinimum = entries[i];
            index = static_cast<int>(i) + 1;
        }
    }
    return index;
}
