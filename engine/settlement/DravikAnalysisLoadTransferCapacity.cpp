// CDravikAnalysis: the questions a load-transfer increment asks of its node tables as they stand: where an answer can lie, what the pile carries along them.
#include "engine/settlement/DravikAnalysis.h"

namespace {

// The share of a load that the rounding of sums of forces may take it past what is carried.
constexpr double kRoundingShare = 1e-9;

} // namespace

CNodeCurveTables::CPile CDravikAnalysis::PileOnTheTables(int iIncrement) const
{
    const int n = m_iNumElements + 1;
    CNodeCurveTables::CPile pile;
    for (std::vector<double>* v : {&pile.m_Soil, &pile.m_Loads, &pile.m_Bars})
        v->reserve(static_cast<std::size_t>(n));
    for (int k = 1; k <= n; ++k) {
        pile.m_Soil.push_back(SoilDisplacementAppliedSoFar(k, iIncrement));
        pile.m_Loads.push_back(m_vecTZLoad.GetAt(k));
        pile.m_Bars.push_back(k < n ? m_vecYoungsModulus.GetAt(k) * m_vecArea.GetAt(k) / m_vecElementSize.GetAt(k)
                                    : 0.0);
    }
    return pile;
}

CNodeCurveTables::WALK CDravikAnalysis::CarriedAlongThePath(int iIncrement, double& dCarried, CVector* pAnswer,
                                                            std::optional<double> toeStood) const
{
    return m_NodeTables.CarriedAlong(PileOnTheTables(iIncrement), dCarried, pAnswer, toeStood);
}

std::pair<double, double> CDravikAnalysis::WhereAnAnswerLies(int iIncrement) const
{
    return m_NodeTables.WhereAnAnswerLies(PileOnTheTables(iIncrement));
}

bool CDravikAnalysis::IsWithinWhatIsCarried(std::pair<double, double> range) const
{
    // Past the most the pile carries no state balances the load, though one that leaves the share
    // of it that a converged increment may leave uncarried may still be found: such a load fails
    // rather than read "Converged" once here and not once there. Only the rounding of the sums is
    // forgiven.
    const Eigen::VectorXd& Q = m_vecTZLoad.GetEigen();
    const double load = Q.sum();
    const double rounding = kRoundingShare * Q.cwiseAbs().sum();
    return range.first - rounding <= load && load <= range.second + rounding;
}
