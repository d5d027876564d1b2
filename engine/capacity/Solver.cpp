// CSolver: construction, binding to the model, the run of one soil profile and its warnings.
#include "engine/capacity/Solver.h"
#include "engine/capacity/SolverDesignLimits.h"
#include "engine/model/Levels.h"

#include "engine/capacity/SolverToolkit.h"
#include "engine/model/AnalCheckResult.h"
#include "engine/model/EngineInterfaces.h"
#include "engine/model/MaterialLimit.h"
#include "engine/model/PileData.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

namespace {

// The criteria counts of the working-load and design-resistance methods.
struct CriteriaCounts
{
    int m_iCompression;
    int m_iTension;
};

CriteriaCounts WorkingLoadCriteriaCounts(bool solid) { return solid ? CriteriaCounts{4, 2} : CriteriaCounts{10, 4}; }

CriteriaCounts DesignResistanceCriteriaCounts(bool solid, bool limitedByMaterialStrength)
{
    const int limit = limitedByMaterialStrength ? 1 : 0;
    return {(solid ? 2 : 6) + limit, 1};
}

// The friction members of an interval that hold totals from the pile head down to its bottom.
constexpr float CMaterialLayer::*kFrictionTotals[] = {&CMaterialLayer::m_fFrictionPerPerimeter,
                                                      &CMaterialLayer::m_fTotalSF,
                                                      &CMaterialLayer::m_fIntSF,
                                                      &CMaterialLayer::m_fIntSFPlug,
                                                      &CMaterialLayer::m_fExtSF,
                                                      &CMaterialLayer::m_fIntNegSF,
                                                      &CMaterialLayer::m_fIntNegSFPlug,
                                                      &CMaterialLayer::m_fExtNegSF};
constexpr std::vector<double> CMaterialLayer::*kFrictionTotalsPerSet[] = {
    &CMaterialLayer::m_IntSF_F,    &CMaterialLayer::m_IntSFPlug_F,    &CMaterialLayer::m_ExtSF_F,
    &CMaterialLayer::m_IntNegSF_F, &CMaterialLayer::m_IntNegSFPlug_F, &CMaterialLayer::m_ExtNegSF_F};

// The friction members of an interval that Solve accumulates, emptied before each cross-section.
void ResetAccumulation(CMaterialLayer& r, int factorSets)
{
    r.m_iNumFactorSets = factorSets;
    r.m_fFrictionPerPerimeterAbove = 0.0f;
    for (const auto total : kFrictionTotals)
        r.*total = 0.0f;
    const std::size_t sets = static_cast<std::size_t>(factorSets);
    for (std::vector<double>* list :
         {&r.m_IntSF_F, &r.m_IntSFPlug_F, &r.m_ExtSF_F, &r.m_IntNegSF_F, &r.m_IntNegSFPlug_F, &r.m_ExtNegSF_F,
          &r.m_EndBearingTop_F, &r.m_EndBearingBottom_F, &r.m_PlugEndBearingTop_F, &r.m_PlugEndBearingBottom_F}) {
        // The records are built for the run's number of sets; a record from elsewhere grows to it.
        if (list->size() < sets)
            list->resize(sets, 0.0);
        std::fill_n(list->begin(), sets, 0.0);
    }
}

// The friction totals of the interval above, as the start of this one's (both reset for the run's sets).
void CarryFrictionTotals(const CMaterialLayer& above, CMaterialLayer& r, std::size_t sets)
{
    for (const auto total : kFrictionTotals)
        r.*total = above.*total;
    for (const auto list : kFrictionTotalsPerSet)
        std::copy_n((above.*list).begin(), sets, (r.*list).begin());
}

// Adds the shaft friction of interval k, in soil below the pile head, to the totals it holds: positive
// friction, or negative friction in a layer that loads the pile. Of an open section under the legacy
// handler the plug takes the interval's internal friction only while its extra end bearing exceeds
// what the plug carries with it; under the other handlers the auto-plugging step limits it.
void AddIntervalFriction(CSolver& solver, int i, int k, int sets, bool hollow, bool legacyPlug, bool positive)
{
    CMaterialLayer& r = solver.m_MatArray[static_cast<std::size_t>(k)];
    const bool negative = !positive;
    const float perPerimeter = solver.GetFrictionPerUnitPerimeter(i, k, negative, false, -1);
    const float internal = solver.GetSkinFriction_Int(i, k, negative, false, -1);
    const float external = solver.GetSkinFriction_Ext(i, k, negative, false, -1);
    const float plugCarried = r.m_fIntSFPlug - r.m_fIntNegSFPlug;
    const float plugMargin = r.m_fPlugEndBearingBottom - r.m_fEndBearingBottom;
    if (positive) {
        r.m_fFrictionPerPerimeter += perPerimeter;
        r.m_fIntSF += internal;
        r.m_fExtSF += external;
        r.m_fTotalSF += internal + external;
    } else {
        r.m_fFrictionPerPerimeter -= perPerimeter;
        r.m_fIntNegSF += internal;
        r.m_fExtNegSF += external;
    }
    std::vector<double>& internalPerSet = positive ? r.m_IntSF_F : r.m_IntNegSF_F;
    std::vector<double>& externalPerSet = positive ? r.m_ExtSF_F : r.m_ExtNegSF_F;
    for (int f = 0; f < sets; ++f) {
        internalPerSet[static_cast<std::size_t>(f)] += solver.GetSkinFriction_Int(i, k, negative, true, f);
        externalPerSet[static_cast<std::size_t>(f)] += solver.GetSkinFriction_Ext(i, k, negative, true, f);
    }
    if (!hollow)
        return;
    if (!legacyPlug) {
        solver.EvaluateAutopluggingSkinFriction(k, i, negative);
        return;
    }
    if (positive ? plugMargin > internal + plugCarried : plugMargin > plugCarried - internal) {
        (positive ? r.m_fIntSFPlug : r.m_fIntNegSFPlug) += internal;
        std::vector<double>& plugPerSet = positive ? r.m_IntSFPlug_F : r.m_IntNegSFPlug_F;
        for (int f = 0; f < sets; ++f)
            plugPerSet[static_cast<std::size_t>(f)] += solver.GetSkinFriction_Int(i, k, negative, true, f);
    }
}

} // namespace

CSolver::CSolver(Tarko::Data::CUnit* pUnit, bool bSilent) : m_pUnit(pUnit), m_bSilent(bSilent) {}

void CSolver::GetInputData(CPileData* pPileData)
{
    assert(pPileData && "the solver is bound to a model");
    m_pPileData = pPileData;
    const AnalysisOptions& options = m_pPileData->m_AnalysisOptions;

    m_iSign = Varnek::LevelSign(options.GetDatum(), m_iSign); // an unknown datum keeps the sign it had

    // Solid sections and H-sections count alike; only open (hollow) sections differ.
    const bool solid = m_pPileData->m_PileGeometry.GetSolid() != 0;
    CriteriaCounts counts{m_iNumCompCriteria, m_iNumTensCriteria};
    switch (options.GetDesignOp()) {
    case AnalysisOptions::WORKING_LOAD: counts = WorkingLoadCriteriaCounts(solid); break;
    case AnalysisOptions::DESIGN_RESISTANCE:
        counts = DesignResistanceCriteriaCounts(solid, options.IsCompressiveCapacityLimitedByPileMaterialStrength());
        break;
    case AnalysisOptions::CODE_BASED:
        counts = {options.m_pDesignCode->GetNumCriteria(true, solid),
                  options.m_pDesignCode->GetNumCriteria(false, solid)};
        break;
    default: break;
    }
    m_iNumCompCriteria = counts.m_iCompression;
    m_iNumTensCriteria = counts.m_iTension;
    m_bIS2911Active = m_pPileData->IsIS2911Active();
    m_CodeSettings = Varnek::ReadCodeSettings(options.m_pDesignCode.get());
    m_MaterialLimit = Varnek::MaterialLimitOf(options);
}

void CSolver::SetSoilProfile(int iProfile)
{
    m_iSoilProfile = iProfile;
    m_iGWProfile = Varnek::Capacity::CurrentProfile(*this).GetGroundWaterProfile();
}

void CSolver::SetProgressBarSize(bool bWithSettlement) { m_iProgressBarSize = bWithSettlement ? 45 : 95; }

float CSolver::GetPileHeadLevel() const { return Varnek::Capacity::Levels(*this).HeadLevel(); }

void CSolver::AddWarning(const std::string& text) { Varnek::AddWarning(m_CheckResult, text); }

CAnalCheckResult CSolver::Solve(IProgress* pProgress)
{
    assert(m_pPileData && "GetInputData binds the model before a run");
    const PileGeometry& pile = m_pPileData->m_PileGeometry;
    const AnalysisOptions& options = m_pPileData->m_AnalysisOptions;
    const CSoilProfile& profile = Varnek::Capacity::CurrentProfile(*this);
    const Varnek::CLevels levels = Varnek::Capacity::Levels(*this);
    const double head = levels.HeadLevel();
    const int startPosition = pProgress ? pProgress->GetPos() : 0;
    int steps = 0;

    const int records = static_cast<int>(m_MatArray.size());
    const int sections = static_cast<int>(pile.GetPileDimArray().size());
    const int sets = options.GetNumMaterialDesignFactorSets();
    const int underream = pile.GetUnderream();
    const bool hollow = pile.GetSolid() == 0;
    const bool legacyPlug = options.m_eNegSFHandler == AnalysisOptions::LEGACY;

    std::vector<CSectionResult>& sectionResults = Varnek::Capacity::CurrentProfileResult(*this).GetSectionResultArray();
    sectionResults.resize(static_cast<std::size_t>(sections));

    // The Bolton record the end-bearing step leaves in the model, kept when the base is at a pile toe.
    const auto boltonAtToe = [this](bool atToe, std::vector<std::pair<double, double>>& target) {
        if (atToe)
            target = m_pPileData->m_BoltonPairs;
        else
            target.clear();
    };

    // Whether each record's bottom is a pile toe, the same for every cross-section. Both Bolton
    // records of a record are kept by its bottom level: a toe is only ever an interval's bottom.
    std::vector<bool> bottomAtToe;
    bottomAtToe.reserve(m_MatArray.size());
    for (const CMaterialLayer& r : m_MatArray)
        bottomAtToe.push_back(m_pPileData->GetPileHeadToe(r.m_fBottomLevel, m_iSoilProfile, m_iStage) == 2);

    for (int i = 0; i < sections; ++i) {
        // Each cross-section may show the Bolton messages once; the API method 1 flags last for the solver.
        m_bBoltonLowStressMsg = false;
        m_bBoltonNoConvergeMsg = false;
        m_bBoltonPhiRangeMsg = false;
        const CMaterialLayer* totals = nullptr; // the last record in soil: the friction totals so far
        bool frictionBelowFirst = false;        // an interval below the first has added friction

        // Strictly from the top down: every record reads the completed records above it.
        for (int k = 0; k < records; ++k) {
            CMaterialLayer& r = m_MatArray[static_cast<std::size_t>(k)];
            Varnek::StopIfRequested(m_pRunStop);
            if (pProgress) {
                ++steps;
                const float share =
                    static_cast<float>(steps * m_iProgressBarSize) / static_cast<float>(records * sections);
                pProgress->SetPos(startPosition + static_cast<int>(share));
            }
            ResetAccumulation(r, sets);

            const bool atToe = bottomAtToe[static_cast<std::size_t>(k)];
            r.m_fEndBearingTop = GetEndBearing(true, i, k, 0, underream, false, -1);
            boltonAtToe(atToe, r.m_BoltonTop);
            r.m_fEndBearingBottom = GetEndBearing(false, i, k, 0, underream, false, -1);
            boltonAtToe(atToe, r.m_BoltonBottom);
            r.m_fPlugEndBearingTop = GetEndBearing(true, i, k, 1, underream, false, -1);
            r.m_fPlugEndBearingBottom = GetEndBearing(false, i, k, 1, underream, false, -1);

            r.m_BoltonTop_F.resize(static_cast<std::size_t>(sets));
            r.m_BoltonBottom_F.resize(static_cast<std::size_t>(sets));
            for (int f = 0; f < sets; ++f) {
                const std::size_t set = static_cast<std::size_t>(f);
                r.m_EndBearingTop_F[set] = GetEndBearing(true, i, k, 0, underream, true, f);
                if (atToe)
                    r.m_BoltonTop_F[set] = m_pPileData->m_BoltonPairs;
                else
                    r.m_BoltonTop_F.clear();
                r.m_EndBearingBottom_F[set] = GetEndBearing(false, i, k, 0, underream, true, f);
                if (atToe)
                    r.m_BoltonBottom_F[set] = m_pPileData->m_BoltonPairs;
                else
                    r.m_BoltonBottom_F.clear();
                r.m_PlugEndBearingTop_F[set] = GetEndBearing(true, i, k, 1, underream, true, f);
                r.m_PlugEndBearingBottom_F[set] = GetEndBearing(false, i, k, 1, underream, true, f);
            }

            // Shaft friction from the pile head down to the bottom of record k: the totals down to the
            // interval above, then this interval's own friction when it lies in soil below the head.
            // Only intervals in soil add to the totals, so the last of them above holds them. The
            // additions are those of summing every interval from the head down, in the same order,
            // so the totals are the same to the last bit as such a sum.
            if (r.m_iLayer != -1) {
                if (totals)
                    CarryFrictionTotals(*totals, r, static_cast<std::size_t>(sets));
                totals = &r;
                const bool belowHead = levels.IsBelow(r.m_fBottomLevel, head);
                frictionBelowFirst = frictionBelowFirst || (belowHead && k > 0);
                if (frictionBelowFirst)
                    r.m_fFrictionPerPerimeterAbove =
                        m_MatArray[static_cast<std::size_t>(k - 1)].m_fFrictionPerPerimeter;
                if (belowHead)
                    AddIntervalFriction(*this, i, k, sets, hollow, legacyPlug, profile[r.m_iLayer].IsSFPositive() != 0);
            }

            const CMaterialLayer* above = k > 0 ? &m_MatArray[static_cast<std::size_t>(k - 1)] : nullptr;
            if (hollow) {
                const auto external = [](const CMaterialLayer& x) { return x.m_fExtSF - x.m_fExtNegSF; };
                const auto internal = [](const CMaterialLayer& x) { return x.m_fIntSF - x.m_fIntNegSF; };
                const auto plugLimited = [](const CMaterialLayer& x) { return x.m_fIntSFPlug - x.m_fIntNegSFPlug; };
                r.m_fPluggedCapTop = GetEndBearing(true, i, k, 1, 0, false, -1) + (above ? external(*above) : 0.0f);
                r.m_fPluggedCapBottom = GetEndBearing(false, i, k, 1, 0, false, -1) + external(r);
                if (!above) {
                    r.m_fUnpluggedCapTop = GetEndBearing(true, i, k, 0, 0, false, -1);
                    r.m_fUnpluggedCapPlugTop = r.m_fUnpluggedCapTop;
                } else {
                    r.m_fUnpluggedCapTop = internal(*above) + external(*above) + r.m_fEndBearingTop;
                    r.m_fUnpluggedCapPlugTop = plugLimited(*above) + external(*above) + r.m_fEndBearingTop;
                }
                r.m_fUnpluggedCapBottom = internal(r) + external(r) + r.m_fEndBearingBottom;
                r.m_fUnpluggedCapPlugBottom = plugLimited(r) + external(r) + r.m_fEndBearingBottom;

                if (pile.GetAutoPlugging() != 0) {
                    r.m_fUltimateCapTop =
                        std::min({r.m_fPluggedCapTop, r.m_fUnpluggedCapTop, r.m_fUnpluggedCapPlugTop});
                    r.m_fUltimateCapBottom =
                        std::min({r.m_fPluggedCapBottom, r.m_fUnpluggedCapBottom, r.m_fUnpluggedCapPlugBottom});
                } else {
                    r.m_fUltimateCapTop = std::min(r.m_fPluggedCapTop, r.m_fUnpluggedCapTop);
                    r.m_fUltimateCapBottom = std::min(r.m_fPluggedCapBottom, r.m_fUnpluggedCapBottom);
                }
                r.m_fUltimateCapTensionTop = above ? above->m_fExtSF : 0.0f;
                r.m_fUltimateCapTensionBottom = r.m_fExtSF;
            } else {
                r.m_fUltimateCapTop = r.m_fEndBearingTop + (above ? above->m_fTotalSF - above->m_fExtNegSF : 0.0f);
                r.m_fUltimateCapBottom = r.m_fTotalSF + r.m_fEndBearingBottom - r.m_fExtNegSF;
                r.m_fUltimateCapTensionTop = above ? above->m_fTotalSF : 0.0f;
                r.m_fUltimateCapTensionBottom = r.m_fTotalSF;
            }

            CalculateDesignLoadAndCriterion(i, k);
        }
        StoreResults(pProgress, i);
    }
    return m_CheckResult;
}
