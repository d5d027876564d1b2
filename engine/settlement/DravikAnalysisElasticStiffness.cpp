// CDravikAnalysis: pile, soil and system stiffness matrices of both methods, and the compression/tension modulus correction.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/model/EngineInterfaces.h"
#include "engine/model/ModelLookups.h"
#include "engine/model/PileData.h"
#include "engine/settlement/LoadTransferCurves.h"

#include <cassert>
#include <cmath>
#include <cstddef>
#include <limits>

namespace {

// Pa: moduli closer than this are one modulus.
constexpr double kModulusTolerance = 1e-5;
// An element whose modulus has been switched this often is held on the compression modulus, so
// that an element whose stress changes sign with its modulus cannot switch for ever.
constexpr int kMostModulusSwitches = 3;

void Zero(Tarko::Matrix::CMatrix<1>& matrix, int n)
{
    matrix.Resize(n, n);
    for (int c = 1; c <= n; ++c)
        for (int r = 1; r <= n; ++r)
            matrix(r, c) = 0.0;
}

bool IsFinite(const Tarko::Matrix::CMatrix<1>& matrix) { return matrix.GetEigen().allFinite(); }

} // namespace

bool CDravikAnalysis::CalculatePileStiffnessMatrix(CMatrix& K)
{
    assert(m_pPileData && "the run binds the model first");
    const int N = m_iNumElements;
    Zero(K, N + 1);
    if (Varnek::IsTZ(*m_pPileData)) {
        for (int i = 1; i <= N; ++i) {
            const double k = m_vecYoungsModulus.GetAt(i) * m_vecArea.GetAt(i) / m_vecElementSize.GetAt(i);
            K(i, i) += k;
            K(i + 1, i + 1) += k;
            K(i, i + 1) -= k;
            K(i + 1, i) -= k;
        }
        return true;
    }

    // The force balance of each element about its mid-point: the axial force between two mid-points
    // is s (u_k - u_k+1); between mid-point N and the toe, half an element apart, 2 s (u_N - u_toe);
    // a held head, half an element above mid-point 1, holds it with 2 s (u_head - u_1), whose head
    // term is the held head's force on the right-hand side. The toe row balances the base force
    // against the axial force at the toe, so the rows sum to nothing and a load is carried whole by
    // the soil forces.
    const auto s = [this](int i) { return m_vecYoungsModulus.GetAt(i) * m_vecArea.GetAt(i) / m_dElementLength; };
    for (int i = 1; i <= N; ++i) {
        const double above = i > 1 ? 1.0 : (IsThermalWithFixedHead() ? 2.0 : 0.0);
        const double below = i < N ? 1.0 : 2.0;
        if (i > 1)
            K(i, i - 1) = s(i);
        K(i, i) = -(above + below) * s(i);
        K(i, i + 1) = below * s(i);
    }
    K(N + 1, N) = 2.0 * s(N);
    K(N + 1, N + 1) = -2.0 * s(N);
    return true;
}

bool CDravikAnalysis::BuildTZSystem()
{
    Eigen::VectorXd springs = m_vecTZSpring.GetEigen();
    if (m_Seam.StiffnessBuilt && !m_Seam.StiffnessBuilt(*this, m_iStiffnessSection))
        springs(0) = std::numeric_limits<double>::quiet_NaN();
    m_matPileStiffness.Resize(0, 0);
    m_matSystemStiffness.Resize(0, 0);
    m_matSystemFlexibility.Resize(0, 0);
    return FactorTZSystem(springs);
}

bool CDravikAnalysis::FactorTZSystem(const Eigen::VectorXd& springs)
{
    // The springs on the diagonal plus the elements' axial stiffness E A / l between their nodes.
    const int N = m_iNumElements;
    Eigen::VectorXd diagonal = springs;
    Eigen::VectorXd lower = Eigen::VectorXd::Zero(N + 1);
    Eigen::VectorXd upper = Eigen::VectorXd::Zero(N + 1);
    for (int i = 1; i <= N; ++i) {
        const double k = m_vecYoungsModulus.GetAt(i) * m_vecArea.GetAt(i) / m_vecElementSize.GetAt(i);
        diagonal(i - 1) += k;
        diagonal(i) += k;
        upper(i - 1) -= k;
        lower(i) -= k;
    }
    // A held head: the head's row and column leave the system.
    if (IsThermalWithFixedHead()) {
        const bool finite = std::isfinite(diagonal(0));
        return m_TZSystem.Factor(lower.tail(N), diagonal.tail(N), upper.tail(N)) && finite;
    }
    return m_TZSystem.Factor(lower, diagonal, upper);
}

CDravikAnalysis::CVector CDravikAnalysis::TZBarForces(const CVector& vecDisplacement) const
{
    // Each element's axial force E A / l (u_i - u_i+1) pushes its upper node up and its lower down.
    const int N = m_iNumElements;
    CVector forces(N + 1);
    forces.Fill(0.0);
    for (int i = 1; i <= N; ++i) {
        const double axial = m_vecYoungsModulus.GetAt(i) * m_vecArea.GetAt(i) / m_vecElementSize.GetAt(i) *
                             (vecDisplacement.GetAt(i) - vecDisplacement.GetAt(i + 1));
        forces(i) += axial;
        forces(i + 1) -= axial;
    }
    return forces;
}

bool CDravikAnalysis::BuildSystemMatrices()
{
    if (Varnek::IsTZ(*m_pPileData))
        return BuildTZSystem();
    CalculatePileStiffnessMatrix(m_matPileStiffness);
    m_matSystemStiffness = m_matSoilStiffness - m_matPileStiffness;
    m_SlipStiffness.resize(0, 0);
    m_SlipPoints.clear();
    if (m_Seam.StiffnessBuilt && !m_Seam.StiffnessBuilt(*this, m_iStiffnessSection))
        m_matSystemStiffness(1, 1) = std::numeric_limits<double>::quiet_NaN();
    // The inverse is formed in every case; an input that is not finite makes a meaningless one.
    const bool inverted = m_matSystemStiffness.Inverse(m_matSystemFlexibility);
    return IsFinite(m_matSystemStiffness) && inverted;
}

bool CDravikAnalysis::CalculateStiffnessMatrices(IProgress* /*progress*/, int iSection,
                                                 const CVector& vecLimitingFriction)
{
    assert(m_pPileData && "the run binds the model first");
    m_iStiffnessSection = iSection;
    m_bStiffnessRebuildFailed = false;
    m_RadiusFlexibility.clear();

    bool built = true;
    if (Varnek::IsTZ(*m_pPileData)) {
        built = CalculateTZSoilStiffnessMatrix(iSection, vecLimitingFriction);
    } else {
        CalculateSoilFlexibilityMatrix(m_matSoilFlexibility, 1, 0.0);
        // Each factorisation of a long pile's matrix takes a moment of its own: a stop is asked
        // for before it.
        Varnek::StopIfRequested(m_pRunStop);
        built = m_matSoilFlexibility.Inverse(m_matSoilStiffness);
        Varnek::StopIfRequested(m_pRunStop);
    }
    built = (Varnek::IsTZ(*m_pPileData) ? m_vecTZSpring.GetEigen().allFinite() : IsFinite(m_matSoilStiffness)) && built;
    return BuildSystemMatrices() && built;
}

CDravikAnalysis::CVector CDravikAnalysis::AxialForces(const CVector& vecLoad, const CVector& vecSoilForce) const
{
    const int N = m_iNumElements;
    CVector P(N);
    P(1) = vecLoad.GetAt(1) - vecSoilForce.GetAt(1) / 2.0;
    for (int i = 2; i <= N; ++i)
        P(i) = P(i - 1) + vecLoad.GetAt(i) - (vecSoilForce.GetAt(i - 1) + vecSoilForce.GetAt(i)) / 2.0;
    return P;
}

bool CDravikAnalysis::CorrectStiffsMatIfCompTensYoungModAssumpnIsWrong(int iIncrement, CVector vecSoilForce)
{
    assert(m_pPileData && "the run binds the model first");
    const PileGeometry& pile = m_pPileData->m_PileGeometry;
    const double compression = pile.GetYoungsModulus_Compression();
    const double tension = pile.GetYoungsModulus_Tension();
    if (!pile.IsYoungsModulusDiffCompTens() || std::fabs(compression - tension) < kModulusTolerance)
        return true;

    const int N = m_iNumElements;
    CVector load = m_vecIncrementLoad;
    if (Varnek::IsTZ(*m_pPileData)) {
        // The load on the pile so far: the previous stage's and the part of this stage's change
        // applied up to this increment.
        for (int i = 1; i <= N + 1; ++i)
            load(i) = LoadChangeAppliedSoFar(i, iIncrement) + m_vecPrevStageLoad.GetAt(i);
    }
    const CVector P = AxialForces(load, vecSoilForce);

    if (m_vecModulusState.size() < static_cast<std::size_t>(N) + 1)
        m_vecModulusState.resize(static_cast<std::size_t>(N) + 2, 0);
    bool unchanged = true;
    for (int i = 1; i <= N; ++i) {
        const double sigma = P.GetAt(i) / m_vecArea.GetAt(i);
        double& modulus = m_vecYoungsModulus(i);
        const bool toTension = std::fabs(modulus - compression) < kModulusTolerance && sigma < 0.0;
        const bool toCompression = std::fabs(modulus - tension) < kModulusTolerance && sigma > 0.0;
        if (!toTension && !toCompression)
            continue;
        int& switches = m_vecModulusState[static_cast<std::size_t>(i)];
        if (switches <= kMostModulusSwitches) {
            modulus = toTension ? tension : compression;
            ++switches;
            unchanged = false;
        } else {
            modulus = compression;
        }
    }
    if (!unchanged && !BuildSystemMatrices())
        m_bStiffnessRebuildFailed = true;
    return unchanged;
}
