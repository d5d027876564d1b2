// CDravikAnalysis: the soil flexibility of the elastic continuum from Mindlin's point-load solution, at the pile and away from it.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/model/EngineInterfaces.h"
#include "engine/model/PileData.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace {

// The perimeter of a circle is sampled at this many angles over a quarter turn (the kernel is
// symmetric about the diameter through the point and repeats every half turn of 2 theta).
constexpr int kPerimeterAngles = 25;

// The angles that sample a shaft of diameter D for elements of length dl: no fewer than the
// usual, and so many that the sample closest to the point (about pi D / (4 n) from it) stays
// within half an element. With fewer, an element shorter than the samples' spacing sees a kernel
// smoother than the shaft's, and the flexibility of a fine mesh stops being positive definite: its
// inverse then has negative stiffness terms and the passes diverge.
int ShaftPerimeterAngles(double D, double dl)
{
    return std::max(kPerimeterAngles, static_cast<int>(std::ceil(std::numbers::pi * D / (2.0 * dl))));
}
// Below this the logarithm of the kernel terms would leave the reals.
constexpr double kLogGuard = 1e-12;

// Angle theta_l (rad) of the sample l = 1..n, at the middle of its interval.
double PerimeterAngle(int l, int n = kPerimeterAngles) { return (l - 0.5) * (std::numbers::pi / 2.0) / n; }

// Squared horizontal distance (m2) between a point at x from the axis and the point at angle
// 2 theta on a circle of diameter D.
double SquaredDistance(double D, double theta, double x) { return x * x + D * D / 4.0 + x * D * std::cos(2.0 * theta); }

// The kernel terms at vertical offset u from a point at squared horizontal distance rho2 (m2): the
// source term, and the image term for a point at depth z. The fill takes rho2 once per element and
// angle, as it holds for every term of them.
double Term5(double u, double rho2, double nu)
{
    const double R = std::sqrt(rho2 + u * u);
    return u / R - 4.0 * (1.0 - nu) * std::log(std::max(kLogGuard, u + R));
}

double Term6(double u, double rho2, double nu, double z)
{
    const double R = std::sqrt(rho2 + u * u);
    return 8.0 * (1.0 - 2.0 * nu + nu * nu) * std::log(std::max(kLogGuard, u + R)) +
           (2.0 * z * z * u / rho2 - 4.0 * z - (3.0 - 4.0 * nu) * u) / R +
           2.0 * (z * rho2 - z * z * u * u * u / rho2) / (R * R * R);
}

} // namespace

double CDravikAnalysis::PST5(const double& u, const double& D, const double& nu, const double& theta,
                             const double& x) const
{
    return Term5(u, SquaredDistance(D, theta, x), nu);
}

double CDravikAnalysis::PST6(const double& u, const double& D, const double& nu, const double& theta, const double& z,
                             const double& x) const
{
    return Term6(u, SquaredDistance(D, theta, x), nu, z);
}

bool CDravikAnalysis::CalculateSoilFlexibilityMatrixAtEachNode(CMatrix& M, int iForm, double x)
{
    const int N = m_iNumElements;
    const double nu = m_dPoissonRatio;
    const double H = m_dRigidBoundaryDepth;
    for (int a = 1; a <= N + 1; ++a) {
        // A fill of a long pile takes seconds: a stop is asked for at each of its rows, a cost of one
        // question per row against a row's thousands of kernel terms.
        Varnek::StopIfRequested(m_pRunStop);
        const double b = m_vecDepthBelowHead.GetAt(a);
        for (int j = 1; j <= std::min(a, N); ++j) {
            const double c1 = m_vecNodeDistance.GetAt(j);
            const double c2 = m_vecNodeDistance.GetAt(j + 1);
            const double D = m_vecDiameter.GetAt(j);
            const double r = iForm == 1 ? (a <= N ? D / 2.0 : 0.0) : x;
            const int angles = ShaftPerimeterAngles(D, m_vecShaftLength.GetAt(j));
            double S = 0.0;
            for (int l = 1; l <= angles; ++l) {
                const double rho2 = SquaredDistance(D, PerimeterAngle(l, angles), r);
                // The source along the element, its image in the ground surface, and both mirrored
                // about the rigid boundary; the image terms always take the depth b of the point.
                S += (Term5(b - c2, rho2, nu) - Term5(b - c1, rho2, nu)) +
                     (Term6(b + c2, rho2, nu, b) - Term6(b + c1, rho2, nu, b)) -
                     (Term5(2.0 * H - b - c2, rho2, nu) - Term5(2.0 * H - b - c1, rho2, nu)) -
                     (Term6(2.0 * H - b + c2, rho2, nu, b) - Term6(2.0 * H - b + c1, rho2, nu, b));
            }
            // Per unit force on the element's shaft area.
            M(a, j) = (1.0 + nu) * S / ((1.0 - nu) * 8.0 * angles) / (std::numbers::pi * m_vecShaftLength.GetAt(j));
        }
    }
    if (iForm == 1) {
        // At the pile the base on its axis is taken as uncoupled from the shaft.
        for (int k = 1; k <= N; ++k)
            M(N + 1, k) = M(k, N + 1) = 0.0;
    }
    return true;
}

bool CDravikAnalysis::CalculatSoilFlexibilityMatrixForBaseNode(CMatrix& M, int iForm, double x)
{
    const int N = m_iNumElements;
    const double nu = m_dPoissonRatio;
    const double D = m_dBaseDiameter;
    if (iForm == 1) {
        // A rigid circular footing at depth h/2 (its image twice as deep); with h = 0 this is
        // (1 - nu^2)/D, the footing on the surface.
        const double h =
            m_pPileData->m_AnalysisOptions.GetIncludeSoilAboveBase() ? 2.0 * (m_dPileHeadLevel - m_dToeLevel) : 0.0;
        const double R = std::sqrt(D * D / 4.0 + h * h);
        const double bracket = 0.5 * (h - h * h * h * h / (R * R * R)) + (5.0 - 12.0 * nu + 8.0 * nu * nu) * (R - h) +
                               (3.0 - 4.0 * nu) * D / 2.0 + 0.5 * (5.0 - 8.0 * nu) * (h - h * h / R);
        M(N + 1, N + 1) =
            bracket * (1.0 + nu) * std::numbers::pi / (16.0 * (1.0 - nu) * D) / (std::numbers::pi / 4.0) / D;
    } else {
        double S = 0.0;
        for (int i = 1; i <= kPerimeterAngles; ++i) {
            const double t = PerimeterAngle(i);
            S += std::cos(t) * std::cos(t) / std::sqrt(x * x - D * D / 4.0 * std::sin(t) * std::sin(t));
        }
        M(N + 1, N + 1) = (1.0 - nu * nu) * 0.08 * S / (std::numbers::pi / 2.0) / std::numbers::pi;
    }
    return true;
}

bool CDravikAnalysis::CalculateSoilFlexibilityMatrix(CMatrix& F, int iForm, double x)
{
    assert(m_pPileData && "the run binds the model first");
    const int n = m_iNumNodes;
    CMatrix M;
    M.Resize(n, n);
    for (int c = 1; c <= n; ++c)
        for (int r = 1; r <= n; ++r)
            M(r, c) = 0.0;
    CalculateSoilFlexibilityMatrixAtEachNode(M, iForm, x);
    CalculatSoilFlexibilityMatrixForBaseNode(M, iForm, x);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j < i; ++j)
            M(j, i) = M(i, j);

    // The part of a point's displacement above the toe takes the soil modulus above the toe, the
    // toe's own displacement (row N+1) the modulus below it; each coupling takes the softer of the
    // two points' scalings.
    const AnalysisOptions& options = m_pPileData->m_AnalysisOptions;
    const double above = options.GetYoungsModulus_Above_ToeLevel();
    const double below = options.GetYoungsModulus_Below_ToeLevel();
    CVector scale(n);
    F = M;
    for (int i = 1; i <= n; ++i) {
        F(i, i) = (M(i, i) - M(n, i)) / above + M(n, i) / below;
        scale(i) = F(i, i) / M(i, i);
    }
    for (int l = 1; l <= n; ++l)
        for (int j = 1; j <= n; ++j)
            if (j != l)
                F(j, l) = std::min(scale(j), scale(l)) * M(j, l);
    return true;
}
