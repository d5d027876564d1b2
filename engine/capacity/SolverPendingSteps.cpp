// CSolver: the steps of the run whose computation comes with its own work (soil stresses, shaft
// friction, end bearing, plug limits, design criteria, storing); until then each does the least
// that keeps the run's loops meaningful, and says so.
#include "engine/capacity/Solver.h"

#include "engine/model/PileData.h"

#include <cmath>
#include <cstddef>

void CSolver::EvaluateAutopluggingSkinFriction(int, int, bool)
{
    // The plug-limited friction stays as Solve reset it (none) until the auto-plugging evaluation lands.
}

void CSolver::CalculateDesignLoadAndCriterion(int, int)
{
    // The design capacities and governing criteria stay unset (-1) until the criteria step lands.
}

void CSolver::StoreResults(IProgress*, int iSection)
{
    // One result at the toe of every analysed length, from the interval whose bottom it is; the
    // top-of-layer records, profile records, under-ream deductions, design and allowable capacities
    // come with the full storing step.
    std::vector<CLoadResult>& results = m_pPileData->m_StageResults.at(static_cast<std::size_t>(m_iStage))
                                            .m_SoilProfileResults.at(static_cast<std::size_t>(m_iSoilProfile))
                                            .GetSectionResultArray()
                                            .at(static_cast<std::size_t>(iSection))
                                            .GetLoadResultArray();
    results.clear();
    const bool hollow = m_pPileData->m_PileGeometry.GetSolid() == 0;
    std::size_t n = 0;
    for (const float level : m_PileBaseLevels) {
        while (n < m_MatArray.size() && std::fabs(static_cast<double>(level - m_MatArray[n].m_fBottomLevel)) > 1e-6)
            ++n;
        if (n == m_MatArray.size())
            break;
        const CMaterialLayer& r = m_MatArray[n];
        CLoadResult result;
        // Every per-set list holds one entry per material factor set, as the stored record requires.
        const auto copy = [](CLoadResult::CValueList& list, const std::vector<double>& values) {
            list.clear();
            for (const double value : values)
                list.emplace_back(value, Tarko::StorageName{});
        };
        copy(result.IntNegSFSets, r.m_IntNegSF_F);
        copy(result.IntNegSFAutoSets, r.m_IntNegSFPlug_F);
        copy(result.ExtNegSFSets, r.m_ExtNegSF_F);
        copy(result.IntSFSets, r.m_IntSF_F);
        copy(result.IntSFAutoSets, r.m_IntSFPlug_F);
        copy(result.ExtSFSets, r.m_ExtSF_F);
        copy(result.EndBearTopSets, r.m_EndBearingTop_F);
        copy(result.EndBearSets, r.m_EndBearingBottom_F);
        copy(result.PlugEndBearTopSets, r.m_PlugEndBearingTop_F);
        copy(result.PlugEndBearSets, r.m_PlugEndBearingBottom_F);
        copy(result.AkSets, r.m_AkBottom_F);
        copy(result.BkSets, r.m_BkBottom_F);
        copy(result.AlphaTSets, r.m_AlphaTBottom_F);
        copy(result.NqSets, r.m_NqBottom_F);
        copy(result.Nq_starSets, r.m_NqStarBottom_F);
        result.BoltonIterations = r.m_BoltonBottom;
        result.BoltonIterationSets.assign(static_cast<std::size_t>(r.m_iNumFactorSets), {});
        if (!r.m_BoltonBottom_F.empty())
            result.BoltonIterationSets = r.m_BoltonBottom_F;
        result.NumFactorSets = static_cast<int>(result.BoltonIterationSets.size());
        result.SetDepth(r.m_fBottomLevel);
        if (hollow) {
            result.SetWallEndBear(r.m_fEndBearingBottom);
            result.SetPlugEndBear(r.m_fPlugEndBearingBottom);
        } else {
            result.SetEndBear(r.m_fEndBearingBottom);
        }
        result.SetExtSF(r.m_fExtSF);
        result.SetExtSFTension(r.m_fExtSF);
        result.SetIntSF(r.m_fIntSF);
        result.SetIntSFAuto(r.m_fIntSFPlug);
        result.SetExtNegSF(r.m_fExtNegSF);
        result.SetIntNegSF(r.m_fIntNegSF);
        result.SetIntNegSFAuto(r.m_fIntNegSFPlug);
        result.SetUltSF(r.m_fTotalSF);
        result.SetUltSFTension(r.m_fTotalSF);
        result.SetUltimateCap(r.m_fUltimateCapBottom);
        result.SetUltimateCapTension(r.m_fUltimateCapTensionBottom);
        results.push_back(result);
    }
}
