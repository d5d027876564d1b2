// CDravikAnalysis: provisional bodies of the stiffness, iteration and curve-table steps, with the test seam over their outcomes.
#include "engine/settlement/DravikAnalysis.h"

#include <cstddef>

bool CDravikAnalysis::CalculateTZSoilStiffnessMatrix(int /*iSection*/, const CVector& /*vecLimitingFriction*/)
{
    // Provisional: a spring of 1 MN/m at every node, so that the load-transfer system matrix can be
    // inverted until the springs come from the curves.
    const int nodes = m_iNumNodes;
    m_matSoilStiffness.Resize(nodes, nodes);
    for (int c = 1; c <= nodes; ++c)
        for (int r = 1; r <= nodes; ++r)
            m_matSoilStiffness(r, c) = r == c ? 1e6 : 0.0;
    return true;
}

namespace {

// The node records of a stored increment: the node levels (stored) and the pile displacements.
void FillNodeRecords(CPile_Soil_Results& record, const Tarko::Matrix::CVector& levels,
                     const Tarko::Matrix::CVector& displacements, int nodes, int sign)
{
    record.m_vecLevelResults.assign(static_cast<std::size_t>(nodes), CPile_Soil_Results_Level());
    for (int k = 1; k <= nodes; ++k) {
        CPile_Soil_Results_Level& node = record.m_vecLevelResults[static_cast<std::size_t>(k) - 1];
        node.m_dLevel = sign * levels.GetAt(k);
        node.m_dPileDisplacement = displacements.GetAt(k);
    }
}

} // namespace

int CDravikAnalysis::GetTZ(int /*iNode*/) const { return 0; }

int CDravikAnalysis::GetTipLoad(int /*iNode*/) const { return 0; }

void CDravikAnalysis::GetTZCurveTableAtNode(int /*iNode*/, int /*iTZIndex*/, const CVector& /*vecLimitingFriction*/,
                                            Tarko::Data::CTable& table, std::vector<std::string>& /*messages*/,
                                            bool /*bReport*/)
{
    table = Tarko::Data::CTable();
}

Tarko::Data::CTable CDravikAnalysis::GetTipLoadCurveTable_LastNode(int /*iTipLoadIndex*/, int /*iSection*/,
                                                                    std::vector<std::string>& /*messages*/,
                                                                    bool /*bReport*/)
{
    return Tarko::Data::CTable();
}

void CDravikAnalysis::CalculateIntitialTZCurves(int iSection, int /*iLength*/, const CVector& /*vecLimitingFriction*/,
                                                std::vector<std::string>& messages)
{
    if (m_Seam.InitialCurveMessages)
        messages = m_Seam.InitialCurveMessages(*this, iSection);
}

int CDravikAnalysis::alp3() { return 0; }

int CDravikAnalysis::alp4(int /*iStoredCount*/, int /*iLength*/, int /*iSection*/, int iIncrement,
                          const CVector& /*vecLimitingFriction*/, const CDravikVector<CPile_Soil_Results>& /*results*/)
{
    m_iTZStatus = m_Seam.TZStatus ? m_Seam.TZStatus(*this, iIncrement) : 0;
    return 0;
}

int CDravikAnalysis::alp5() { return 0; }

void CDravikAnalysis::Offset_TZ_Tables(int /*iIncrement*/, int /*iSection*/, int /*iLength*/,
                                       const CVector& /*vecLimitingFriction*/)
{
}

bool CDravikAnalysis::CalculatePileForces_Displacements(int iStoredIndex, int /*iIncrement*/,
                                                        CDravikVector<CPile_Soil_Results>& results)
{
    CPile_Soil_Results& record = results[static_cast<std::size_t>(iStoredIndex) - 1];
    FillNodeRecords(record, m_vecNodeLevel, m_vecTZDisplacement, m_iNumNodes, m_iLevelSign);
    record.m_vecNodeCurves = m_vecNodeCurveTables;
    record.m_vecLogCurvesData = m_vecLogCurves;
    return true;
}
