// CDravikAnalysis: the load and soil-displacement increments of one pile length and cross-section, with the carry-over from the previous stage.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/model/EngineInterfaces.h"
#include "engine/model/LoadsOnThePile.h"
#include "engine/model/ModelLookups.h"
#include "engine/model/PileData.h"
#include "engine/settlement/LoadTransferCurves.h"
#include "framework/Range.h"
#include "support/TextConversion.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>

namespace {

// The share of the load that the soil forces of a converged increment may leave uncarried.
constexpr double kUncarriedShare = 1e-4;
// N: so small a force is none, as so small a load is none to the run.
constexpr double kLeastUncarried = Varnek::kLeastLoad;

} // namespace

bool CDravikAnalysis::CarriesTheLoad(double dUncarried, double dLoad)
{
    return std::fabs(dUncarried) <= kUncarriedShare * dLoad + kLeastUncarried;
}

bool CDravikAnalysis::IsSolution(const CIncrementResidue& residue, double dStressTolerance,
                                 double dDisplacementTolerance)
{
    return CarriesTheLoad(residue.m_dUncarried, residue.m_dLoad) && residue.m_dOffLimit <= dStressTolerance &&
           residue.m_dOffSoil <= dDisplacementTolerance;
}

std::pair<double, double> CDravikAnalysis::LoadRangeTheSoilCarries() const
{
    const int N = m_iNumElements;
    double least = 0.0;
    double most = 0.0;
    // Each node can give the pile at most what its table reaches, the toe with its tip-load table.
    if (Varnek::IsTZ(*m_pPileData))
        return m_NodeTables.ForceRange();
    for (int j = 1; j <= N + 1; ++j) {
        // The base carries no tension.
        if (j <= N)
            least -= m_vecLimitingNodalForce.GetAt(j);
        most += m_vecLimitingNodalForce.GetAt(j);
    }
    return {least, most};
}

void CDravikAnalysis::SayWhyTheIncrementFailed(double dLoad, int iSection, int iIncrement)
{
    // A held head carries whatever the soil does not.
    if (!IsThermalWithFixedHead() && SayIfTheSoilCannotCarry(dLoad, iSection, iIncrement))
        return;
    if (m_sIncrementFailure.empty())
        return;
    Varnek::CheckedAt(m_pPileData->m_Stages, m_iStage, "stage")
        .m_Messages.push_back(Kelm::Format("- %s for pile length %g m, cross-section %d at increment %d.\r\n",
                                           m_sIncrementFailure.c_str(), m_dPileLength, iSection + 1, iIncrement));
}

bool CDravikAnalysis::SayIfTheSoilCannotCarry(double dLoad, int iSection, int iIncrement)
{
    double beyond = 0.0; // N: the most (or least) load carried, which dLoad lies beyond
    if (Varnek::IsTZ(*m_pPileData)) {
        if (m_PathCarried)
            beyond = *m_PathCarried;
        else if (CarriedAlongThePath(iIncrement, beyond) != CNodeCurveTables::WALK::NOT_CARRIED)
            return false;
    } else {
        const auto [least, most] = LoadRangeTheSoilCarries();
        if (least <= dLoad && dLoad <= most)
            return false;
        beyond = dLoad < least ? least : most;
    }
    const bool upward = dLoad < beyond;
    const double load = std::fabs(dLoad) / 1000.0;     // kN
    const double carried = std::fabs(beyond) / 1000.0; // kN
    // Six significant figures, or as many more as tell a load just past the limit from the limit.
    int digits = 6;
    while (digits < 17 && Kelm::Format("%.*g", digits, load) == Kelm::Format("%.*g", digits, carried))
        ++digits;
    Varnek::CheckedAt(m_pPileData->m_Stages, m_iStage, "stage")
        .m_Messages.push_back(Kelm::Format("- The %sload of %.*g kN is more than the %.*g kN the soil can carry for "
                                           "pile length %g m, cross-section %d at increment %d.\r\n",
                                           upward ? "upward " : "", digits, load, digits, carried, m_dPileLength,
                                           iSection + 1, iIncrement));
    return true;
}

bool CDravikAnalysis::IsLoadSpread() const
{
    return m_pPileData->m_AnalysisOptions.GetIncType() != AnalysisOptions::DISP_ONLY;
}

bool CDravikAnalysis::IsSoilDisplacementSpread() const
{
    return m_pPileData->m_AnalysisOptions.GetIncType() != AnalysisOptions::LOAD_ONLY;
}

double CDravikAnalysis::LoadChangeAppliedSoFar(int k, int iIncrement) const
{
    const double share = IsLoadSpread() ? static_cast<double>(iIncrement) / m_iIncrements : 1.0;
    return share * (m_vecNodalLoad.GetAt(k) - m_vecPrevStageLoad.GetAt(k));
}

double CDravikAnalysis::ThermalStressAppliedSoFar(int iIncrement) const
{
    const PileGeometry& pile = m_pPileData->m_PileGeometry;
    const auto stress = [&](int iStage) {
        const CStageData& stage = Varnek::StageOf(*m_pPileData, iStage);
        return stage.IsThermal() != 0
                   ? pile.GetYoungsModulus_Compression() * pile.GetCoeffThermal() * stage.GetTempRange()
                   : 0.0;
    };
    const bool tz = m_pPileData->m_AnalysisOptions.GetSettlementCalcMethod() == AnalysisOptions::T_Z;
    const double before = tz && m_iStage > 0 ? stress(m_iStage - 1) : 0.0;
    const double share = IsLoadSpread() ? static_cast<double>(iIncrement) / m_iIncrements : 1.0;
    return before + share * (stress(m_iStage) - before);
}

double CDravikAnalysis::SoilDisplacementAppliedSoFar(int k, int iIncrement) const
{
    const double share = IsSoilDisplacementSpread() ? static_cast<double>(iIncrement) / m_iIncrements : 1.0;
    return m_vecPrevStageSoilDisp.GetAt(k) +
           share * (m_vecPrescribedSoilDisp.GetAt(k) - m_vecPrevStageSoilDisp.GetAt(k));
}

double CDravikAnalysis::SoilDisplacementBefore(int k, int iIncrement) const
{
    return iIncrement > 1 ? SoilDisplacementAppliedSoFar(k, iIncrement - 1) : m_vecPrevStageSoilDisp.GetAt(k);
}

std::optional<CPile_Soil_Results> CDravikAnalysis::PreviousStageRecord(int iLength, int iSection) const
{
    if (m_iStage <= 0 || static_cast<std::size_t>(m_iStage - 1) >= m_pPileData->m_StageResults.size())
        return std::nullopt;
    const std::vector<CSoilProfileResult>& profiles =
        m_pPileData->m_StageResults[static_cast<std::size_t>(m_iStage - 1)].m_SoilProfileResults;
    if (m_iSoilProfile < 0 || static_cast<std::size_t>(m_iSoilProfile) >= profiles.size())
        return std::nullopt;
    const CPile_Soil_Results_Len_Sec_Inc& set = profiles[static_cast<std::size_t>(m_iSoilProfile)].m_SettlementResults;
    const int lengths = set.m_iNumLengths;
    const int sections = set.m_iNumSections;
    const int increments = set.m_iNumIncrements;
    if (iLength >= lengths || iSection >= sections || increments < 1)
        return std::nullopt;
    const long long index = (static_cast<long long>(iLength) * sections + iSection) * increments + increments - 1;
    if (index >= static_cast<long long>(set.GetResultCount()))
        return std::nullopt;
    return set.GetPileSoilResults(iLength, iSection, increments - 1);
}

void CDravikAnalysis::CarryPreviousStageLoads()
{
    const CStageData& previous = Varnek::StageOf(*m_pPileData, m_iStage - 1);
    ShareLoads(previous.m_AppliedLoads, m_vecPrevStageLoad);
    if (previous.IsThermal()) {
        const PileGeometry& pile = m_pPileData->m_PileGeometry;
        const double F =
            pile.GetYoungsModulus_Compression() * pile.GetCoeffThermal() * previous.GetTempRange() * m_vecArea(1);
        m_vecPrevStageLoad(1) -= F;
        m_vecPrevStageLoad(m_iNumNodes) += F;
    }
}

void CDravikAnalysis::CarryPreviousStageSoilDisplacements()
{
    InterpolatePrescribed(Varnek::StageOf(*m_pPileData, m_iStage - 1).m_AppliedLoads, m_vecPrevStageSoilDisp);
}

std::pair<double, double> CDravikAnalysis::ToeForces(int iIncrement) const
{
    const int N = m_iNumElements;
    const double d = m_vecTZDisplacement.GetAt(N + 1) - SoilDisplacementAppliedSoFar(N + 1, iIncrement);
    return m_NodeTables.ToeParts(d);
}

void CDravikAnalysis::StoreTZIncrement(int iStoredIndex, int iIncrement, int iFailure,
                                       std::pair<double, double> toeForces, CDravikVector<CPile_Soil_Results>& results)
{
    const int N = m_iNumElements;
    CPile_Soil_Results& record = results[static_cast<std::size_t>(iStoredIndex) - 1];
    record.SetIncrementNumber(iIncrement);
    record.SetStressError(m_dForceError);
    record.SetDispError(m_dDispChange);
    record.SetIterationNumber(m_iIterations);
    record.SetMax_Disp(m_dMaxDisp);
    record.SetMax_Disp_Node(m_iMaxDispNode);
    double total = 0.0;
    for (int k = 1; k <= N + 1; ++k)
        total += LoadChangeAppliedSoFar(k, iIncrement) + m_vecPrevStageLoad(k);
    record.SetAppliedLoad_Total(total);
    if (iFailure != 0) {
        record.SetFailureOption(static_cast<CPile_Soil_Results::FailureOption>(iFailure));
        // A pile that plunged (its load past what it carries, or its passes lost beyond where an
        // answer can lie) stood nowhere the model rests: the record names no displacement, node or
        // error, rather than where the passes happened to be.
        if (iFailure == CPile_Soil_Results::DisplacementExceeded) {
            record.SetMax_Disp(0.0);
            record.SetMax_Disp_Node(0);
            record.SetDispError(0.0);
            record.SetStressError(0.0);
        }
        return;
    }
    record.SetFailureOption(CPile_Soil_Results::Converged);
    CalculatePileForces_Displacements(iStoredIndex, iIncrement, results);

    // The toe split into its shaft and its base as the passes read them.
    if (record.m_vecLevelResults.size() < static_cast<std::size_t>(N) + 1)
        return;
    const auto [shaft, tip] = toeForces;
    CPile_Soil_Results_Level& toe = record.m_vecLevelResults[static_cast<std::size_t>(N)];
    toe.m_dPileStress = tip / m_vecArea(N + 1);
    record.SetEndBearingStress(tip / m_vecArea(N + 1));
    toe.m_dShaftSkinFriction = shaft / (std::numbers::pi * m_vecDiameter(N + 1) * m_vecShaftLength(N + 1));
}

bool CDravikAnalysis::IterateForSolutionForEachLoadIncrement(int iLength, int iSection,
                                                             CDravikVector<CPile_Soil_Results>& results,
                                                             IProgress* /*progress*/,
                                                             const CVector& vecLimitingFriction)
{
    const AnalysisOptions& options = m_pPileData->m_AnalysisOptions;
    const bool tz = options.GetSettlementCalcMethod() == AnalysisOptions::T_Z;
    const int N = m_iNumElements;
    const std::size_t nodes = static_cast<std::size_t>(N) + 1;
    const std::size_t points = static_cast<std::size_t>(N) + 2;
    const int n = options.GetNum_Load_Inc();
    const int f = EffectiveOutputFrequency(options.GetOutputFreq());
    m_iIncrements = n;

    // 1. Sizes.
    results.clear();
    results.resize(static_cast<std::size_t>(StoredIncrements(n, f)));
    for (CVector* v : {&m_vecIncrementLoad, &m_vecIncrementSoilDisp, &m_vecDisplacement, &m_vecEffectiveLoad,
                       &m_vecCorrectionForce, &m_vecPrevDisplacement, &m_vecElasticCorrection, &m_vecSoilForce,
                       &m_vecTZLoad, &m_vecTZDispIncrement, &m_vecTZOutOfBalance, &m_vecTZSoilForce,
                       &m_vecTZTrialSoilForce, &m_vecPrevTZSoilForce, &m_vecPrevTZDisplacement, &m_vecTZDisplacement,
                       &m_vecTZShaftStress, &m_vecPrevStageLoad, &m_vecPrevStageSoilDisp}) {
        v->Resize(N + 1);
        v->Fill(0.0);
    }

    // 2. A failed previous increment passes its failure on; one that is missing, or converged but
    // without the lists carried over, counts as not converged: nothing may be read past its lists.
    const std::optional<CPile_Soil_Results> previous = PreviousStageRecord(iLength, iSection);
    int failure = 0;
    if (m_iStage > 0) {
        if (!previous)
            failure = CPile_Soil_Results::NotConverged;
        else if (previous->GetFailureOption() != CPile_Soil_Results::Converged)
            failure = previous->GetFailureOption();
        else if (previous->m_vecLevelResults.size() < nodes || previous->m_vecNodeCurves.size() < points ||
                 previous->m_vecLogCurvesData.size() < points)
            failure = CPile_Soil_Results::NotConverged;
        // The stage's failure is that of the stage before, whose messages say why: this one says
        // so, so that each failed stage gives its own reason.
        if (failure != 0)
            Varnek::CheckedAt(m_pPileData->m_Stages, m_iStage, "stage")
                .m_Messages.push_back(Kelm::Format("- The stage before this one failed for pile length %g m, "
                                                   "cross-section %d: this stage starts from no answer, and its "
                                                   "increments are not analysed.\r\n",
                                                   m_dPileLength, iSection + 1));
    }

    // 3. Curve state.
    m_vecLogCurves.assign(points, CLogCurvesData());
    m_vecPrevLogCurves.assign(points, CLogCurvesData());
    std::vector<Tarko::Data::CTable> tables(points);
    if (m_iStage == 0) {
        std::vector<std::string> dropped;
        for (int k = 1; k <= N + 1; ++k)
            GetTZCurveTableAtNode(k, GetTZ(k), vecLimitingFriction, tables[static_cast<std::size_t>(k) - 1], dropped,
                                  false);
        tables[points - 1] = GetTipLoadCurveTable_LastNode(GetTipLoad(N + 1), iSection, dropped, false);
    } else if (failure == 0) {
        std::copy_n(previous->m_vecNodeCurves.begin(), points, tables.begin());
    }
    m_NodeTables.Assign(std::move(tables));

    // 4. Carry-over from the previous stage.
    if (m_iStage > 0) {
        if (tz) {
            CarryPreviousStageLoads();
            CarryPreviousStageSoilDisplacements();
            if (failure == 0)
                std::copy_n(previous->m_vecLogCurvesData.begin(), points, m_vecLogCurves.begin());
        }
        if (failure == 0) {
            for (int k = 1; k <= N + 1; ++k) {
                const CPile_Soil_Results_Level& node = previous->m_vecLevelResults[static_cast<std::size_t>(k) - 1];
                if (!tz) {
                    m_vecPrevDisplacement(k) = node.m_dPileDisplacement;
                    continue;
                }
                m_vecTZDisplacement(k) = node.m_dPileDisplacement;
                m_vecTZSoilForce(k) =
                    std::numbers::pi * node.m_dShaftSkinFriction * m_vecShaftLength(k) * m_vecDiameter(k);
                if (k == N + 1)
                    m_vecTZSoilForce(k) +=
                        0.25 * std::numbers::pi * m_vecDiameter(k) * m_vecDiameter(k) * previous->GetEndBearingStress();
                m_vecLimitingNodalForce(k) = m_vecTZSoilForce(k);
            }
        }
    }

    // 5. The increments. A continuum record of an increment not iterated (one after a failed
    // increment, or every one after a failed stage) is made from this, never from what another
    // length or section left.
    m_IncrementResult = CPile_Soil_Results();
    bool accepted = true;
    int stored = 0;
    std::pair<double, double> toeForces; // N: t-z, the toe's shaft and base forces the passes judged
    for (int k = 1; k <= n; ++k) {
        Varnek::StopIfRequested(m_pRunStop);
        m_vecPrevTZDisplacement = m_vecTZDisplacement;
        m_vecPrevTZSoilForce = m_vecTZSoilForce;
        m_vecPrevLogCurves = m_vecLogCurves;

        if (tz) {
            if (k == 1) {
                std::vector<std::string> messages;
                CalculateIntitialTZCurves(iSection, iLength, vecLimitingFriction, messages);
                if (!messages.empty()) {
                    if (!m_bSilent)
                        m_pPileData->GetUserPrompt().Message(messages.front());
                    // The stage keeps every reason, which the run's failure then gives.
                    std::vector<std::string>& said =
                        Varnek::CheckedAt(m_pPileData->m_Stages, m_iStage, "stage").m_Messages;
                    said.insert(said.end(), messages.begin(), messages.end());
                    return false;
                }
            }
            // The change that the increment type spreads goes on in n equal parts; the other goes
            // on whole at the first increment.
            for (int p = 1; p <= N + 1; ++p) {
                const double load = m_vecNodalLoad(p) - m_vecPrevStageLoad(p);
                const double soil = m_vecPrescribedSoilDisp(p) - m_vecPrevStageSoilDisp(p);
                m_vecIncrementLoad(p) = IsLoadSpread() ? load / n : (k == 1 ? load : 0.0);
                m_vecIncrementSoilDisp(p) = IsSoilDisplacementSpread() ? soil / n : (k == 1 ? soil : 0.0);
            }
        } else {
            const double lambda = static_cast<double>(k) / n;
            for (int p = 1; p <= N + 1; ++p) {
                m_vecIncrementLoad(p) = (IsLoadSpread() ? lambda : 1.0) * m_vecNodalLoad(p);
                m_vecIncrementSoilDisp(p) = (IsSoilDisplacementSpread() ? lambda : 1.0) * m_vecPrescribedSoilDisp(p);
            }
        }
        m_vbSlipping.assign(nodes, false);
        // An element held on the compression modulus after its stress changed sign with its modulus
        // too often is held for this increment only: in a later one whose stress is plainly of one
        // sign it takes that sign's modulus.
        std::fill(m_vecModulusState.begin(), m_vecModulusState.end(), 0);

        if (failure == 0) {
            if (tz) {
                try {
                    alp3(k);
                    alp4(stored, iLength, iSection, k, vecLimitingFriction, results);
                    alp5();
                    if (m_iTZStatus == 0) {
                        toeForces = ToeForces(k);
                        if (!ChangesNothing(k))
                            Offset_TZ_Tables(k, iSection, iLength, vecLimitingFriction);
                    } else {
                        failure = m_iTZStatus < 0 ? CPile_Soil_Results::DisplacementExceeded
                                                  : CPile_Soil_Results::NotConverged;
                        SayWhyTheIncrementFailed(m_vecTZLoad.GetEigen().sum(), iSection, k);
                    }
                } catch (const Tarko::Util::CRange<float>&) {
                    // A load-transfer table that has no single answer to a look-up (say a force
                    // reached on several segments) cannot carry this section further: the
                    // increments left carry the failure and the run goes on with the next section.
                    failure = CPile_Soil_Results::tzCurve;
                    Varnek::CheckedAt(m_pPileData->m_Stages, m_iStage, "stage")
                        .m_Messages.push_back(Kelm::Format(
                            "- Load-transfer curve failure for pile length %g m, cross-section %d at increment %d.\r\n",
                            m_dPileLength, iSection + 1, k));
                }
            } else {
                IterateRoutine(k, results);
                // An increment that starts from a failed one is no answer of the model: the failure
                // marks every increment after it, stored or not, as it does in t-z.
                if (m_IncrementResult.GetFailureOption() != CPile_Soil_Results::Converged) {
                    failure = m_IncrementResult.GetFailureOption();
                    SayWhyTheIncrementFailed(m_vecIncrementLoad.GetEigen().sum(), iSection, k);
                }
            }
            // A modulus correction that could not rebuild the matrices leaves nothing to go on with.
            if (m_bStiffnessRebuildFailed)
                return false;
        }

        if (k % f == 0 || k == n) {
            ++stored;
            if (tz) {
                StoreTZIncrement(stored, k, failure, toeForces, results);
            } else {
                CPile_Soil_Results& record = results[static_cast<std::size_t>(stored) - 1];
                record = m_IncrementResult;
                record.SetIncrementNumber(k);
                if (failure == 0) {
                    CalculatePileForces_DisplacementsAtAndAwayFromPile(stored, k, results);
                } else {
                    // The failure with the passes of the increment that failed, at this
                    // increment's load; no node records, as the failed state is no answer.
                    record.SetFailureOption(static_cast<CPile_Soil_Results::FailureOption>(failure));
                    record.SetAppliedLoad_Total(m_vecIncrementLoad.GetEigen().sum());
                }
                // A failed increment is judged by its failure, wherever the storing falls: its
                // friction asks for no repeat with more increments.
                m_bFrictionCompatible = failure != 0 || IsSkinFrictionCompatibleWithRelativeDisp(stored, results);
            }
        }
        if (!tz && k == n && !m_bFrictionCompatible) {
            m_bSolutionAccepted = false;
            accepted = false;
        }
    }
    return accepted;
}
