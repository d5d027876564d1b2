// CSolver: the EC7 model-pile results of a stage (characteristic resistance over the soil profiles
// with the correlation factors xi3 and xi4 of EN 1997-1 7.6.2.3, then the design resistance).
#include "engine/capacity/Solver.h"

#include "engine/capacity/SolverToolkit.h"
#include "engine/design/CodeSettings.h"
#include "engine/design/EC7.h"
#include "engine/model/Levels.h"
#include "engine/model/PileData.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <stdexcept>

namespace {

// The Eurocode 7 code of the model: the model-pile procedure belongs to no other code.
const CEC7& EurocodeOf(const CPileData& model)
{
    const CEC7* code = Varnek::ReadCodeSettings(model.m_AnalysisOptions.m_pDesignCode.get()).m_pEurocode;
    if (code == nullptr)
        throw std::runtime_error("model-pile results: the design code is not Eurocode 7");
    return *code;
}

// The resistances of one load result in its governing end condition: total, shaft, base and
// negative skin friction (N), unfactored and of the second material factor set.
struct CProfileResistance
{
    double m_Total = 0.0;
    double m_Shaft = 0.0;
    double m_Base = 0.0;
    double m_Negative = 0.0;
    double m_Shaft2 = 0.0;
    double m_Base2 = 0.0;
    double m_Negative2 = 0.0;
};

// Element 1 (the second material factor set) of a per-set list; 0 when the list has no such element.
double SecondSet(const CLoadResult::CValueList& list) { return list.size() > 1 ? list[1].Get() : 0.0; }

CProfileResistance ResistanceOf(const CLoadResult& r, bool hollow)
{
    const double ext = r.GetExtSF();
    const double extNeg = r.GetExtNegSF();
    // The base lists of the level: a layer-boundary record carries the toe just inside the lower layer.
    const bool top = r.AtLayerBoundary;
    const double sectionBase2 = SecondSet(top ? r.EndBearTopSets : r.EndBearSets);
    CProfileResistance v;
    if (!hollow) {
        v.m_Total = static_cast<double>(r.GetEndBear()) + ext;
        v.m_Shaft = ext;
        v.m_Base = r.GetEndBear();
        v.m_Negative = extNeg;
        v.m_Shaft2 = SecondSet(r.ExtSFSets);
        v.m_Base2 = sectionBase2;
        v.m_Negative2 = SecondSet(r.ExtNegSFSets);
        return v;
    }

    const double wall = r.GetWallEndBear();
    const double plugged = static_cast<double>(r.GetPluggedEndBear()) + ext;
    const double unplugged = wall + ext + r.GetIntSF();
    const double autoPlugged = wall + ext + r.GetIntSFAuto();
    if (unplugged > plugged) {
        v.m_Shaft = ext;
        v.m_Base = r.GetPluggedEndBear();
        v.m_Negative = extNeg;
        v.m_Shaft2 = SecondSet(r.ExtSFSets);
        v.m_Base2 = SecondSet(top ? r.PlugEndBearTopSets : r.PlugEndBearSets);
        v.m_Negative2 = SecondSet(r.ExtNegSFSets);
    } else {
        v.m_Shaft = ext + r.GetIntSF();
        v.m_Base = wall;
        v.m_Negative = extNeg + r.GetIntNegSF();
        v.m_Shaft2 = SecondSet(r.ExtSFSets) + SecondSet(r.IntSFSets);
        v.m_Base2 = sectionBase2;
        v.m_Negative2 = SecondSet(r.ExtNegSFSets) + SecondSet(r.IntNegSFSets);
    }
    // The plug-limited internal friction replaces both when it gives less.
    if (std::min(unplugged, plugged) > autoPlugged) {
        v.m_Shaft = ext + r.GetIntSFAuto();
        v.m_Base = wall;
        v.m_Negative = extNeg + r.GetIntNegSFAuto();
        v.m_Shaft2 = SecondSet(r.ExtSFSets) + SecondSet(r.IntSFAutoSets);
        v.m_Base2 = sectionBase2;
        v.m_Negative2 = SecondSet(r.ExtNegSFSets) + SecondSet(r.IntNegSFAutoSets);
    }
    v.m_Total = std::min({autoPlugged, unplugged, plugged});
    return v;
}

} // namespace

void CSolver::CalculateModelPileResults()
{
    if (m_pPileData == nullptr || !m_pPileData->IsModelPileProcedure())
        return;
    if (m_iStage < 0 || static_cast<std::size_t>(m_iStage) >= m_pPileData->m_StageResults.size())
        return;
    const CEC7& code = EurocodeOf(*m_pPileData);
    const PileGeometry& pile = m_pPileData->m_PileGeometry;
    std::vector<std::vector<CModelPileResult>>& lists =
        m_pPileData->m_StageResults[static_cast<std::size_t>(m_iStage)].m_ModelPileResults;
    const std::size_t sections = pile.GetPileDimArray().size();
    lists.resize(sections);

    const CEC7::DESIGN_APPROACH_TYPE approach = code.GetDesignApproach();
    const bool useSecondSet = approach == CEC7::DA3;
    // Entry j belongs to length j of the model's lengths, the order every result of the run keeps.
    std::vector<double> lengths;
    if (pile.GetCalcProf() != 0)
        m_pPileData->GetLengthsArray(lengths);

    const int pileType = code.GetPileType();
    const bool knownType = pileType >= CEC7::DRIVEN && pileType < CEC7::NUM_PILE_TYPES;
    const auto factor = [&](int set, int column) { return CEC7::RFACTORS_STR_GEO[pileType][set][column]; };

    for (std::size_t i = 0; i < sections; ++i) {
        std::vector<CModelPileResult>& list = lists[i];
        list.assign(lengths.size(), CModelPileResult());
        for (std::size_t j = 0; j < lengths.size(); ++j) {
            CModelPileResult& entry = list[j];
            entry.SetLevel(-1.0);
            entry.SetLength(lengths[j]);
            int profile = -1;
            double shaft = 0.0;
            double base = 0.0;
            double negative = 0.0;
            const bool minimum =
                IsMinGoverningCriteria(static_cast<int>(i), lengths[j], useSecondSet, profile, shaft, base, negative);
            if (profile < 0)
                continue; // no load result for this length: the entry keeps no resistance
            entry.SetMinCriterion(minimum);
            entry.SetMinCapSoilProfileIndex(profile);

            double compression = 0.0;
            int criterion = 1;
            double tension = 0.0;
            int criterionTension = 1;
            double loadFactor = 1.0;
            const auto designs = [&](int set, int actionSet) {
                compression = shaft / factor(set, CEC7::SHAFT_COMPRESSION) + base / factor(set, CEC7::BASE);
                tension = shaft / factor(set, CEC7::SHAFT_TENSION);
                loadFactor = code.GetCriteriaLoadFactor(actionSet, true, false);
            };
            if (knownType) {
                switch (approach) {
                case CEC7::DA1: {
                    designs(CEC7::R1, 0);
                    // C2 governs only when strictly smaller; equal values keep C1.
                    const double c2 =
                        shaft / factor(CEC7::R4, CEC7::SHAFT_COMPRESSION) + base / factor(CEC7::R4, CEC7::BASE);
                    if (compression > c2) {
                        compression = c2;
                        criterion = 2;
                        loadFactor = code.GetCriteriaLoadFactor(1, true, false);
                    }
                    const double t2 = shaft / factor(CEC7::R4, CEC7::SHAFT_TENSION);
                    if (tension > t2) {
                        tension = t2;
                        criterionTension = 2;
                    }
                    break;
                }
                case CEC7::DA2: designs(CEC7::R2, 0); break;
                case CEC7::DA3: designs(CEC7::R3, 1); break;
                default: break;
                }
            }
            entry.SetDesignResistance(compression);
            entry.SetDesignCriterion(criterion);
            entry.SetDesignResistanceTens(tension);
            entry.SetDesignCriterionTens(criterionTension);
            entry.SetNSF(loadFactor * negative);
        }
    }
}

bool CSolver::IsMinGoverningCriteria(int iSection, double dLength, bool bUseSecondSet, int& iProfile,
                                     double& dShaftResistance, double& dBaseResistance, double& dNegativeFriction)
{
    iProfile = -1;
    dShaftResistance = 0.0;
    dBaseResistance = 0.0;
    dNegativeFriction = 0.0;
    const CStageResults& stageResults =
        Varnek::Capacity::CheckedAt(m_pPileData->m_StageResults, m_iStage, "stage result");
    const CStageData& stage = Varnek::Capacity::CurrentStage(*this);
    const std::size_t n = stageResults.m_SoilProfileResults.size();
    if (n == 0 || stage.m_SoilProfiles.size() < n)
        return false;
    const bool hollow = m_pPileData->m_PileGeometry.GetSolid() == 0;

    int minimumProfile = 0;
    CProfileResistance minimum;
    minimum.m_Total = std::numeric_limits<double>::max();
    double maxNegative = 0.0;
    double maxNegative2 = 0.0;
    CProfileResistance sum;
    for (std::size_t p = 0; p < n; ++p) {
        // The toe of the length as the run placed it in this profile.
        const double toe = Varnek::CLevels(*m_pPileData, stage.m_SoilProfiles[p], m_iSign).ToeLevel(dLength);
        const int r = FindLoadResultIndex(static_cast<int>(p), toe);
        const std::vector<CSectionResult>& sectionResults =
            stageResults.m_SoilProfileResults[p].GetSectionResultArray();
        if (r < 0 || static_cast<std::size_t>(iSection) >= sectionResults.size() ||
            static_cast<std::size_t>(r) >= sectionResults[static_cast<std::size_t>(iSection)].m_LoadResults.size())
            return false; // a profile without a result at this length: no characteristic value
        const CProfileResistance v =
            ResistanceOf(sectionResults[static_cast<std::size_t>(iSection)].GetLoadResult(r), hollow);
        if (v.m_Total < minimum.m_Total) {
            minimumProfile = static_cast<int>(p);
            minimum = v;
        }
        maxNegative = std::max(maxNegative, v.m_Negative);
        maxNegative2 = std::max(maxNegative2, v.m_Negative2);
        sum.m_Total += v.m_Total;
        sum.m_Shaft += v.m_Shaft;
        sum.m_Base += v.m_Base;
        sum.m_Shaft2 += v.m_Shaft2;
        sum.m_Base2 += v.m_Base2;
    }

    const CEC7& code = EurocodeOf(*m_pPileData);
    const int profiles = static_cast<int>(n);
    const double xi3 = code.GetCorrelationFactor(false, profiles);
    const double xi4 = code.GetCorrelationFactor(true, profiles);
    const double mean = sum.m_Total / static_cast<double>(n);
    iProfile = minimumProfile;
    dNegativeFriction = bUseSecondSet ? maxNegative2 : maxNegative;
    if (mean / xi3 >= minimum.m_Total / xi4) {
        dShaftResistance = (bUseSecondSet ? minimum.m_Shaft2 : minimum.m_Shaft) / xi4;
        dBaseResistance = (bUseSecondSet ? minimum.m_Base2 : minimum.m_Base) / xi4;
        return true;
    }
    const double divisor = static_cast<double>(n) * xi3;
    dShaftResistance = (bUseSecondSet ? sum.m_Shaft2 : sum.m_Shaft) / divisor;
    dBaseResistance = (bUseSecondSet ? sum.m_Base2 : sum.m_Base) / divisor;
    return false;
}

int CSolver::FindLoadResultIndex(int iSoilProfile, double dLevel)
{
    if (m_iStage < 0 || static_cast<std::size_t>(m_iStage) >= m_pPileData->m_StageResults.size())
        return -1;
    const std::vector<CSoilProfileResult>& profiles =
        m_pPileData->m_StageResults[static_cast<std::size_t>(m_iStage)].m_SoilProfileResults;
    if (iSoilProfile < 0 || static_cast<std::size_t>(iSoilProfile) >= profiles.size())
        return -1;
    const std::vector<CSectionResult>& sections =
        profiles[static_cast<std::size_t>(iSoilProfile)].GetSectionResultArray();
    if (sections.empty())
        return -1;
    const std::vector<CSoilProfile>& soil = Varnek::Capacity::CurrentStage(*this).m_SoilProfiles;
    if (static_cast<std::size_t>(iSoilProfile) >= soil.size())
        return -1;
    const Varnek::CLevels levels(*m_pPileData, soil[static_cast<std::size_t>(iSoilProfile)], m_iSign);
    const std::vector<CLoadResult>& results = sections.front().m_LoadResults;
    // The record of the toe: of those at the level, the nearest, for the toes of a range may lie
    // closer together than the levels' tolerance and each keeps a record of its own.
    const auto distance = [&](const CLoadResult& r) { return std::fabs(static_cast<double>(r.GetDepth()) - dLevel); };
    auto found = results.end();
    for (auto r = results.begin(); r != results.end(); ++r) {
        if (levels.IsSame(r->GetDepth(), dLevel) && (found == results.end() || distance(*r) < distance(*found)))
            found = r;
    }
    if (found == results.end())
        return -1;

    // A layer boundary at the level holds a second record there, at the same level: keep the smaller
    // end bearing.
    std::size_t i = static_cast<std::size_t>(found - results.begin());
    std::size_t kept = i;
    while (i + 1 < results.size() && results[i].GetDepth() == results[i + 1].GetDepth()) {
        ++i;
        if (results[i].GetEndBear() < results[kept].GetEndBear())
            kept = i;
    }
    return static_cast<int>(kept);
}
