// Least-squares polynomial fit, evaluation and equation text.
#include "framework/Polynomial.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <limits>
#include <numeric>

namespace Tarko::Data {

namespace {

// Shortest text of value with the given significant figures (0 = round-trip precision), C locale.
std::string FormatNumber(double value, int sigFigs)
{
    char buffer[64];
    const auto result = sigFigs > 0
                            ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, sigFigs)
                            : std::to_chars(buffer, buffer + sizeof buffer, value);
    assert(result.ec == std::errc() && "64 characters hold any double");
    return std::string(buffer, result.ptr);
}

int ClampSigFigs(int sigFigs) { return std::clamp(sigFigs, 1, std::numeric_limits<double>::max_digits10); }

// Coefficients in x of p(t) = sum a_k t^k with t = (x - centre) / scale: Horner's scheme on
// polynomials, q <- q * (x - centre) / scale + a_k from the highest k down.
Eigen::VectorXd ToPowersOfX(const Eigen::VectorXd& a, double centre, double scale)
{
    const Eigen::Index n = a.size();
    Eigen::VectorXd q = Eigen::VectorXd::Zero(n);
    for (Eigen::Index k = n - 1; k >= 0; --k) {
        // q * (x - centre) / scale: shift up by one power, then subtract centre times q.
        Eigen::VectorXd shifted = Eigen::VectorXd::Zero(n);
        shifted.tail(n - 1) = q.head(n - 1);
        q = (shifted - centre * q) / scale;
        q(0) += a(k);
    }
    return q;
}

} // namespace

void CPolynomial::SetDataCoords(const std::vector<Coord>& coords)
{
    m_DataCoords = coords;
    DropFit();
}

const CPolynomial::Coord& CPolynomial::GetDataCoord(int index) const
{
    assert(index >= 1 && index <= NumDataCoords() && "data coordinate index is 1-based");
    return m_DataCoords[static_cast<std::size_t>(index - 1)];
}

double CPolynomial::GetMinDataX() const
{
    if (m_DataCoords.empty())
        return std::numeric_limits<double>::quiet_NaN();
    return std::ranges::min(m_DataCoords, {}, &Coord::x).x;
}

double CPolynomial::GetMaxDataX() const
{
    if (m_DataCoords.empty())
        return std::numeric_limits<double>::quiet_NaN();
    return std::ranges::max(m_DataCoords, {}, &Coord::x).x;
}

void CPolynomial::SetOrder(int order)
{
    if (order != m_iOrder)
        DropFit();
    m_iOrder = order;
}

void CPolynomial::DropFit()
{
    m_Coeffs.clear();
    m_RSquared = 0.0;
}

int CPolynomial::CalculateCoeffs()
{
    DropFit();
    // The order comes from files and grids: check it before it sizes anything.
    if (m_iOrder < 0 || NumDataCoords() <= m_iOrder)
        return 0;
    const bool allFinite =
        std::ranges::all_of(m_DataCoords, [](const Coord& c) { return std::isfinite(c.x) && std::isfinite(c.y); });
    if (!allFinite)
        return 0;

    // Powers of raw x are nearly collinear over narrow ranges far from 0 (phi 24..40 degrees):
    // fit in t = (x - centre) / scale, which spans -1..1, so that the rank test means
    // "distinct x", then convert the coefficients back to powers of x.
    const double xMin = GetMinDataX();
    const double xMax = GetMaxDataX();
    const double centre = 0.5 * (xMin + xMax);
    const double scale = xMax > xMin ? 0.5 * (xMax - xMin) : 1.0;

    const Eigen::Index rows = NumDataCoords();
    const Eigen::Index cols = m_iOrder + 1;
    Eigen::MatrixXd vandermonde(rows, cols);
    Eigen::VectorXd y(rows);
    for (Eigen::Index i = 0; i < rows; ++i) {
        const Coord& c = m_DataCoords[static_cast<std::size_t>(i)];
        const double t = (c.x - centre) / scale;
        vandermonde(i, 0) = 1.0;
        for (Eigen::Index k = 1; k < cols; ++k)
            vandermonde(i, k) = vandermonde(i, k - 1) * t;
        y(i) = c.y;
    }

    const Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(vandermonde);
    if (qr.rank() < cols)
        return 0;
    const Eigen::VectorXd coeffs = ToPowersOfX(qr.solve(y), centre, scale);
    if (!coeffs.allFinite())
        return 0;
    m_Coeffs.assign(coeffs.data(), coeffs.data() + coeffs.size());

    const double meanY = y.mean();
    const double totalSquares = (y.array() - meanY).square().sum();
    const double residualSquares =
        std::transform_reduce(m_DataCoords.begin(), m_DataCoords.end(), 0.0, std::plus<>(),
                              [this](const Coord& c) { return std::pow(c.y - GetPolynomialY(c.x), 2); });
    m_RSquared = totalSquares > 0.0 ? 1.0 - residualSquares / totalSquares : 1.0;
    return 1;
}

double CPolynomial::GetPolynomialY(double x) const
{
    return std::accumulate(m_Coeffs.rbegin(), m_Coeffs.rend(), 0.0, [x](double sum, double c) { return sum * x + c; });
}

std::string CPolynomial::StringifyEquation(bool bSignificantFigures) const
{
    const int sigFigs = bSignificantFigures ? ClampSigFigs(m_iSigFigs) : 0;
    std::string text;
    for (std::size_t k = 0; k < m_Coeffs.size(); ++k) {
        const double c = m_Coeffs[k];
        if (k == 0) {
            text += FormatNumber(c, sigFigs);
            continue;
        }
        text += std::signbit(c) ? " - " : " + ";
        text += FormatNumber(std::fabs(c), sigFigs);
        text += 'x';
        if (k >= 2) {
            text += '^';
            text += std::to_string(k);
        }
    }
    return text;
}

std::string CPolynomial::StringifyRSquared() const
{
    if (!IsPolynomialValid())
        return "-";
    return FormatNumber(m_RSquared, ClampSigFigs(m_iSigFigs));
}

} // namespace Tarko::Data
