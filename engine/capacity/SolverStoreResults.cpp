// CSolver::StoreResults: the capacity results of one cross-section into the model (level records, profile points).
#include "engine/capacity/Solver.h"

#include "engine/capacity/IntervalEnd.h"
#include "engine/capacity/SolverToolkit.h"
#include "engine/model/EngineInterfaces.h"
#include "engine/model/Levels.h"
#include "engine/model/PileData.h"
#include "support/TextConversion.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>
#include <vector>

namespace {

constexpr float kNoFloat = std::numeric_limits<float>::max();

// The per-set list of a record from an interval's list, every element under an empty storage name.
void CopyList(CLoadResult::CValueList& target, const std::vector<double>& source)
{
    target.clear();
    for (const double value : source)
        target.emplace_back(value, Tarko::StorageName{});
}

// Element-wise into a list already sized to the number of material factor sets.
void CopyOverSets(CLoadResult::CValueList& target, const std::vector<double>& source)
{
    const std::size_t n = std::min(target.size(), source.size());
    for (std::size_t i = 0; i < n; ++i)
        target[i] = source[i];
}

// A criterion's capacity less the under-ream friction that its shaft factor would have divided.
double LessUnderreamFriction(double capacity, float underreamFriction, double factor)
{
    return capacity - static_cast<double>(underreamFriction / static_cast<float>(factor));
}

// The factors by which the criteria of the run divide the shaft friction.
class CShaftFactors
{
public:
    CShaftFactors(const AnalysisOptions& options, bool solid)
        : m_Options(options),
          m_Code(*options.m_pDesignCode),
          m_bSolid(solid),
          m_dModelFactor(Varnek::ReadCodeSettings(&m_Code).m_dModelFactor)
    {
    }

    // The factor of the level's own design capacity, from its governing (1-based) criterion.
    float Level(int criterion, bool compression) const
    {
        switch (m_Options.GetDesignOp()) {
        case AnalysisOptions::WORKING_LOAD: return 1.0f;
        case AnalysisOptions::DESIGN_RESISTANCE:
            return compression ? static_cast<float>(m_Options.GetShaftResfact_DR() * m_Options.GetModelComp())
                               : static_cast<float>(m_Options.GetShaft_T_DR() * m_Options.GetModelTens());
        default: return static_cast<float>(Code(criterion - 1, compression));
        }
    }

    // The factor of the 0-based criterion i of the per-criterion lists. The design-resistance method
    // takes the factors of the criterion's own formula: the shaft factor for the partial-factor
    // criteria, the total factor for the total-resistance criteria, each times the model factor of
    // the direction.
    double Criterion(int i, bool compression) const
    {
        switch (m_Options.GetDesignOp()) {
        case AnalysisOptions::WORKING_LOAD: return m_Options.GetWLCriteriaShaftFactor(i, compression, m_bSolid);
        case AnalysisOptions::DESIGN_RESISTANCE: {
            if (!compression)
                return m_Options.GetShaft_T_DR() * m_Options.GetModelTens();
            // Solid: 0 partial, 1 total; hollow: even partial, odd total.
            const bool total = m_bSolid ? i == 1 : i % 2 == 1;
            return (total ? m_Options.GetTotalFactor_DR() : m_Options.GetShaftResfact_DR()) * m_Options.GetModelComp();
        }
        default: return Code(i, compression);
        }
    }

private:
    double Code(int i, bool compression) const
    {
        return m_Code.GetCriteriaShaftFactor(i, compression, m_bSolid) * m_dModelFactor;
    }

    const AnalysisOptions& m_Options;
    const CGeoPileCode& m_Code;
    bool m_bSolid;
    double m_dModelFactor;
};

using Varnek::Capacity::CConstIntervalEnd;
using Varnek::Capacity::CIntervalEnd;

} // namespace

void CSolver::StoreResults(IProgress* pProgress, int iSection)
{
    const AnalysisOptions& options = m_pPileData->m_AnalysisOptions;
    const PileGeometry& pile = m_pPileData->m_PileGeometry;
    const AnalysisOptions::CALC_METH method = options.GetDesignOp();
    const bool workingLoad = method == AnalysisOptions::WORKING_LOAD;
    const bool solid = pile.GetSolid() != 0;
    const bool limited = m_MaterialLimit.m_bOn;
    const CShaftFactors factors(options, solid);

    const CStageData& stage = Varnek::Capacity::CurrentStage(*this);
    const CSoilProfile& profile = Varnek::Capacity::CurrentProfile(*this);
    const Varnek::CLevels levelsOfTheProfile = Varnek::Capacity::Levels(*this);
    CSoilProfileResult& profileResult = Varnek::Capacity::CurrentProfileResult(*this);
    std::vector<CLoadResult>& levels =
        profileResult.GetSectionResultArray().at(static_cast<std::size_t>(iSection)).GetLoadResultArray();
    // A record at every toe and at most one more at a layer boundary below each but the last.
    levels.reserve(2 * m_PileBaseLevels.size());
    // The profile points of earlier cross-sections keep their unit friction at those sections' indices.
    std::vector<CProfileResults> earlierPoints;
    earlierPoints.swap(profileResult.m_ProfileResults);

    const float F = options.GetGlobalFos_WL();
    const float partialShaft = options.GetPartialshaftFOS_WL();
    const float partialBase = options.GetPartialBaseFOS_WL();
    const float shaftOnly = options.GetShaftOnlyFOS_WL();
    const float shaftOnlyTension = static_cast<float>(options.GetShaftOnlyFOS_T_WL());
    const std::size_t sets = static_cast<std::size_t>(std::max(options.GetNumMaterialDesignFactorSets(), 0));

    CLoadResult record;
    for (CLoadResult::CValueList* list :
         {&record.AkSets, &record.BkSets, &record.AlphaTSets, &record.NqSets, &record.Nq_starSets})
        list->assign(sets, Tarko::Storage<double>(0.0, Tarko::StorageName{}));
    record.BoltonIterationSets.resize(sets);
    const int startPosition = pProgress ? pProgress->GetPos() : 0;
    const std::size_t intervals = m_MatArray.size();

    // Fills the record with the toe at the bottom of interval n (top false) or at the top of interval
    // n+1 just inside the next layer (top true); the friction is that accumulated down to n's bottom.
    const auto fill = [&](std::size_t n, bool top) {
        CMaterialLayer& r = m_MatArray[n];
        // The base: the top of the next interval, or the bottom of this one; its end bearing applies.
        const CIntervalEnd toe(top ? m_MatArray[n + 1] : r, top);
        const float underream = RemoveUnderreamFriction(iSection, static_cast<int>(n));

        record.SetDepth(toe.Level());
        const float endBearing = toe.EndBearing();
        const float plugEndBearing = toe.PlugEndBearing();
        if (solid) {
            record.SetEndBear(endBearing);
        } else {
            record.SetWallEndBear(endBearing);
            record.SetPlugEndBear(plugEndBearing);
        }
        record.SetNq(toe.Nq());
        record.SetAlphaT(toe.AlphaT());
        record.SetAk(toe.Ak());
        record.SetBk(toe.Bk());
        record.SetNq_star(toe.NqStar());
        CopyOverSets(record.NqSets, toe.NqSets());
        CopyOverSets(record.AlphaTSets, toe.AlphaTSets());
        CopyOverSets(record.AkSets, toe.AkSets());
        CopyOverSets(record.BkSets, toe.BkSets());
        CopyOverSets(record.Nq_starSets, toe.NqStarSets());
        record.BoltonIterations = toe.Bolton();
        if (!toe.BoltonSets().empty())
            record.BoltonIterationSets = toe.BoltonSets();

        record.SetExtSF(r.m_fExtSF - underream);
        record.SetExtSFTension(r.m_fExtSF - underream);
        record.SetIntSF(r.m_fIntSF);
        record.SetIntSFAuto(r.m_fIntSFPlug);
        record.SetExtNegSF(r.m_fExtNegSF);
        record.SetIntNegSF(r.m_fIntNegSF);
        record.SetIntNegSFAuto(r.m_fIntNegSFPlug);
        CopyList(record.IntNegSFSets, r.m_IntNegSF_F);
        CopyList(record.IntNegSFAutoSets, r.m_IntNegSFPlug_F);
        CopyList(record.ExtNegSFSets, r.m_ExtNegSF_F);
        CopyList(record.IntSFSets, r.m_IntSF_F);
        CopyList(record.IntSFAutoSets, r.m_IntSFPlug_F);
        CopyList(record.ExtSFSets, r.m_ExtSF_F);
        // Both ends' end bearing of the base interval, whichever end the base is at.
        const CMaterialLayer& at = toe.Interval();
        CopyList(record.EndBearTopSets, at.m_EndBearingTop_F);
        CopyList(record.EndBearSets, at.m_EndBearingBottom_F);
        CopyList(record.PlugEndBearTopSets, at.m_PlugEndBearingTop_F);
        CopyList(record.PlugEndBearSets, at.m_PlugEndBearingBottom_F);
        // Past a layer boundary the negative friction of the layers above loads the pile.
        record.SetUltSF(top ? r.m_fTotalSF - underream - r.m_fIntNegSF - r.m_fExtNegSF : r.m_fTotalSF - underream);
        record.SetUltSFTension(r.m_fTotalSF - underream);
        // A non-hollow section has no plugged or unplugged capacities: they keep the unset -1.
        const float plugged = toe.PluggedCap();
        const float unplugged = toe.UnpluggedCap();
        const float unpluggedAuto = toe.UnpluggedCapPlug();
        record.SetPlugCap(plugged);
        record.SetUnplugCap(plugged <= unplugged ? plugged : unplugged);
        record.SetUnplugCapAuto(plugged <= unpluggedAuto ? plugged : unpluggedAuto);
        record.SetUltimateCap(toe.UltimateCap() - underream);
        record.SetUltimateCapTension(toe.UltimateCapTension() - underream);

        // Design capacities: the governing criterion's, and every criterion's, less the under-ream
        // friction divided by the shaft factor that divided it.
        const float design = toe.DesignCap();
        const int criterion = toe.Criterion();
        const std::vector<double>& compression = toe.CompCriteriaCap();
        const bool materialGoverns = !workingLoad && limited && criterion == static_cast<int>(compression.size());
        record.SetDesignCap(materialGoverns ? design : design - underream / factors.Level(criterion, true));
        record.DesignCapCriteria.clear();
        for (std::size_t i = 0; i < compression.size(); ++i) {
            // The material-strength criterion holds no shaft friction; a working-load criterion
            // without a shaft term (factor 0) has none to take off either.
            const double factor = factors.Criterion(static_cast<int>(i), true);
            const bool keep =
                (!workingLoad && limited && i + 1 == compression.size()) || (workingLoad && factor == 0.0);
            const double entry = keep ? compression[i] : LessUnderreamFriction(compression[i], underream, factor);
            record.DesignCapCriteria.emplace_back(entry, Tarko::StorageName{});
        }
        if (!workingLoad)
            record.SetCriterion(criterion);

        const float designTension = toe.DesignCapTension();
        const int criterionTension = toe.CriterionTension();
        const std::vector<double>& tension = toe.TensCriteriaCap();
        record.SetDesignCapTension(designTension - underream / factors.Level(criterionTension, false));
        record.DesignCapTensionCriteria.clear();
        for (std::size_t i = 0; i < tension.size(); ++i) {
            const double factor = factors.Criterion(static_cast<int>(i), false);
            // A working-load criterion without a shaft term (factor 0) has nothing to take off.
            const double entry =
                workingLoad && factor == 0.0 ? tension[i] : LessUnderreamFriction(tension[i], underream, factor);
            record.DesignCapTensionCriteria.emplace_back(entry, Tarko::StorageName{});
        }
        if (!workingLoad)
            record.SetCriterionTension(criterionTension);

        // Allowable capacities of the working-load method, computed whatever the method.
        const float area = static_cast<float>(GetMinimumCrossSectionArea(iSection, r.m_fBottomLevel));
        const float limitCompression = area * options.GetLimitPileStress_WL();
        const float limitTension = area * static_cast<float>(options.GetLimitingPileStress_T_WL());
        float allowable = kNoFloat;
        int allowableCriterion = 0;
        if (solid) {
            const float S = r.m_fTotalSF - underream;
            const float B = endBearing;
            const float N = top ? r.m_fExtNegSF + r.m_fIntNegSF : r.m_fExtNegSF;
            const float c1 = options.IsGlobalFOS_WL() ? (B + S) / F - N : kNoFloat;
            const float c2 = options.IsPartialFOS_WL() ? B / partialBase + S / partialShaft - N : kNoFloat;
            const float c3 = options.IsShaftOnlyFOS_WL() ? S / shaftOnly : kNoFloat;
            if (c2 > c1) {
                allowable = c3 <= c1 ? c3 : c1;
                allowableCriterion = c3 <= c1 ? 3 : 1;
            } else {
                allowable = c3 <= c2 ? c3 : c2;
                allowableCriterion = c3 <= c2 ? 3 : 2;
            }
            if (options.IsLimitingPileStress_WL() && allowable > limitCompression) {
                allowable = limitCompression;
                allowableCriterion = 4;
            }
        } else {
            const float e = r.m_fExtSF;
            const float i1 = r.m_fIntSF;
            const float i2 = r.m_fIntSFPlug;
            const float eN = r.m_fExtNegSF;
            const float iN = r.m_fIntNegSF;
            const float U = endBearing;
            const float P = plugEndBearing;
            const bool global = options.IsGlobalFOS_WL();
            const bool partial = options.IsPartialFOS_WL();
            const struct
            {
                bool m_bOn;
                float m_fValue;
            } candidates[] = {
                {global, (i1 + e + U) / F - eN - iN},
                {global, (i2 + e + U) / F - eN - iN},
                {global, (P + e) / F - eN},
                {partial, (i1 + e) / partialShaft + U / partialBase - eN - iN},
                {partial, (i2 + e) / partialShaft + U / partialBase - eN - iN},
                {partial, P / partialBase + e / partialShaft - eN},
                {options.IsShaftOnlyFOS_WL(), e / shaftOnly},
                {options.IsLimitingPileStress_WL(), limitCompression},
            };
            for (std::size_t c = 0; c < std::size(candidates); ++c) {
                if (candidates[c].m_bOn && candidates[c].m_fValue < allowable) {
                    allowable = candidates[c].m_fValue;
                    allowableCriterion = static_cast<int>(c) + 1;
                }
            }
        }
        float allowableTension = kNoFloat;
        int allowableTensionCriterion = -1;
        if (options.IsShaftOnlyFOS_T_WL()) {
            allowableTension = (r.m_fExtSF - underream) / shaftOnlyTension;
            allowableTensionCriterion = 1;
        }
        if (options.IsLimitingPileStress_T_WL() && allowableTension > limitTension) {
            allowableTension = limitTension;
            allowableTensionCriterion = 2;
        }
        toe.AllowableCap() = allowable;
        toe.WLCriterion() = allowableCriterion;
        toe.AllowableCapTension() = allowableTension;
        toe.WLCriterionTension() = allowableTensionCriterion;
        record.SetAllowableCap(allowable);
        record.SetAllowableCapTension(allowableTension);
        if (workingLoad) {
            record.SetCriterion(allowableCriterion);
            record.SetCriterionTension(allowableTensionCriterion);
        }
    };

    // Level records: one at every output level, and one more just inside the next layer where the
    // soil layer changes at an output level above the last.
    // The records of an earlier run are overwritten in place, so that their lists keep their storage;
    // those left over go at the end.
    std::size_t stored = 0;
    const auto store = [&]() {
        if (stored < levels.size())
            levels[stored] = record;
        else
            levels.push_back(record);
        ++stored;
    };
    // Each toe took a calculation level of its own when the levels were merged, below the one of the
    // toe above it, however close the two lie: toes closer than the levels' tolerance (1 mm steps at
    // a ground of 2468 m) are still two lengths. So each is looked for below the previous toe's
    // interval, never at it, and every length keeps its own result.
    std::size_t n = 0;
    for (std::size_t j = 0; j < m_PileBaseLevels.size(); ++j) {
        record.AtLayerBoundary = false;
        if (pProgress && intervals > 0)
            pProgress->SetPos(startPosition +
                              static_cast<int>(static_cast<float>(3 * j) / static_cast<float>(intervals)));
        const float level = m_PileBaseLevels[j];
        if (j > 0)
            ++n;
        while (n < intervals && !levelsOfTheProfile.IsSame(level, m_MatArray[n].m_fBottomLevel))
            ++n;
        if (n == intervals) {
            // The levels are built from the toes, so this is a damaged run; nothing past it is stored.
            Varnek::AddError(m_CheckResult, Kelm::Format("Output level %s not found among the calculation levels.\r\n",
                                                         levelsOfTheProfile.Text(level).c_str()));
            break;
        }
        record.NumFactorSets = m_MatArray[n].m_iNumFactorSets;
        fill(n, false);
        store();
        if (j + 1 == m_PileBaseLevels.size())
            break;
        record.AtLayerBoundary = true;
        if (n + 1 < intervals && m_MatArray[n + 1].m_iLayer != m_MatArray[n].m_iLayer) {
            fill(n, true);
            store();
        }
    }

    levels.erase(levels.begin() + static_cast<std::ptrdiff_t>(stored), levels.end());

    // Profile points: the top of every interval, and its bottom where a layer or a surcharge changes
    // the stresses there, down to the deepest output level.
    const int profileStart = pProgress ? pProgress->GetPos() : 0;
    // The top of every interval and at most the bottom of each as well.
    profileResult.m_ProfileResults.reserve(2 * intervals);
    CProfileResults point;
    const auto setSoil = [&](const CConstIntervalEnd& end) {
        const int layer = end.Interval().m_iLayer;
        const PileGeoLayer* soil = layer >= 0 && layer < profile.GetNumLayers() ? &profile[layer] : nullptr;
        point.SetLayer(layer);
        point.SetMaterial(soil ? soil->GetMaterial() - 1 : -1);
        const int type = soil ? soil->GetMaterialType() : PileGeoLayer::AIR_VOID;
        if (type == PileGeoLayer::AIR_VOID) {
            point.SetHorzEffStress(0.0f);
            point.SetUndrainedCohesion(0.0f);
        } else if (type == PileGeoLayer::UNDRAINED) {
            point.SetHorzEffStress(0.0f);
            point.SetUndrainedCohesion(end.Cu());
        } else if (type == PileGeoLayer::DRAINED) {
            point.SetHorzEffStress(end.HorzEffStress());
            point.SetUndrainedCohesion(0.0f);
        }
        point.SetDepth(end.Level());
        point.SetVertEffStress(end.VertEffStress());
        point.SetWaterPressure(end.PorePressure());
        point.SetVerticalStress(end.VertStress());
    };
    // Each point holds the unit friction of the cross-sections stored so far, this one's at its index.
    const auto append = [&](float unitFriction) {
        const std::size_t k = profileResult.m_ProfileResults.size();
        point.m_UnitFriction.clear();
        if (iSection > 0 && k < earlierPoints.size()) {
            const std::vector<float>& earlier = earlierPoints[k].m_UnitFriction;
            point.m_UnitFriction.assign(earlier.begin(),
                                        earlier.begin() + std::min<std::ptrdiff_t>(iSection, std::ssize(earlier)));
        }
        point.SetUnitFriction(iSection, unitFriction);
        profileResult.m_ProfileResults.push_back(point);
    };
    const std::vector<CUDLSurcharges>& surcharges = stage.m_UDLSurcharges;
    for (std::size_t j = 0; j < intervals; ++j) {
        if (pProgress)
            pProgress->SetPos(profileStart +
                              static_cast<int>(static_cast<float>(2 * j) / static_cast<float>(intervals)));
        const CMaterialLayer& r = m_MatArray[j];
        const CConstIntervalEnd top(r, true);
        setSoil(top);
        append(top.FrictionPerPerimeter());

        const bool last = j + 1 == intervals;
        const bool layerChanges = !last && m_MatArray[j + 1].m_iLayer != r.m_iLayer;
        const bool surcharged = std::any_of(surcharges.begin(), surcharges.end(), [&](const CUDLSurcharges& surcharge) {
            return Varnek::IsAtSurchargeLevel(surcharge.Getlevel(), r.m_fBottomLevel);
        });
        if (last || layerChanges || surcharged) {
            const CConstIntervalEnd bottom(r, false);
            setSoil(bottom);
            append(bottom.FrictionPerPerimeter());
            const bool atDeepestToe =
                !m_PileBaseLevels.empty() && levelsOfTheProfile.IsSame(m_PileBaseLevels.back(), r.m_fBottomLevel);
            if (last || atDeepestToe)
                break;
        }
    }
}
