// CSolver: the steps of the run whose computation comes with its own work (soil stresses, shaft
// friction, end bearing, plug limits, design criteria, storing); until then each does the least
// that keeps the run's loops meaningful, and says so.
#include "engine/capacity/Solver.h"

#include "engine/model/PileData.h"

#include <cmath>
#include <cstddef>

float CSolver::GetEndBearing(bool, int, int, int, int, bool, int)
{
    return 0.0f;  // no end-bearing method yet: no base resistance
}

float CSolver::GetFrictionPerUnitPerimeter(int, int, bool, bool, int)
{
    return 0.0f;  // no shaft-friction method yet: no friction
}

float CSolver::GetSkinFriction_Int(int, int, bool, bool, int) { return 0.0f; }

float CSolver::GetSkinFriction_Ext(int, int, bool, bool, int) { return 0.0f; }

void CSolver::EvaluateAutopluggingSkinFriction(int, int, bool)
{
    // The plug-limited friction stays as Solve reset it (none) until the auto-plugging evaluation lands.
}

void CSolver::CalculateDesignLoadAndCriterion(int, int)
{
    // The design capacities and governing criteria stay unset (-1) until the criteria step lands.
}

double CSolver::GetVerticalEffectiveStressAtDepth(double dDepth)
{
    // A nominal effective unit weight (N/m3) until the soil-stress calculator lands: no stress at the
    // ground surface, some below it, so that only a critical depth at the surface is warned about.
    constexpr double kNominalEffectiveUnitWeight = 10000.0;
    return kNominalEffectiveUnitWeight * std::fmax(dDepth, 0.0);
}

void CSolver::StoreResults(IProgress*, int iSection)
{
    // One result at the toe of every analysed length, from the interval whose bottom it is; the
    // top-of-layer records, profile records, per-set lists and allowable capacities come with the
    // full storing step.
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
        result.NumFactorSets = r.m_iNumFactorSets;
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
