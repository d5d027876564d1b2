// Named least-squares polynomial y = c0 + c1 x + ... + cn x^n fitted to a list of (x, y) points.
#pragma once

#include <string>
#include <vector>

namespace Tarko::Data {

class CPolynomial
{
public:
    // One data point of the fit.
    struct Coord
    {
        double x = 0.0;
        double y = 0.0;
        bool operator==(const Coord&) const = default;
    };

    CPolynomial() = default;
    virtual ~CPolynomial() = default;
    CPolynomial(const CPolynomial&) = default;
    CPolynomial& operator=(const CPolynomial&) = default;

    const std::string& GetName() const { return m_Name; }
    void SetName(const std::string& name) { m_Name = name; }

    // The data points, kept in the order they were given. Setting them drops a previous fit.
    const std::vector<Coord>& GetDataCoords() const { return m_DataCoords; }
    void SetDataCoords(const std::vector<Coord>& coords);
    int NumDataCoords() const { return static_cast<int>(m_DataCoords.size()); }
    // 1-based, as the tables and graphs count rows; the index must lie in 1..NumDataCoords().
    const Coord& GetDataCoord(int index) const;
    // Smallest and largest data x; NaN when there are no points.
    double GetMinDataX() const;
    double GetMaxDataX() const;

    // Order n of the fitted polynomial (n + 1 coefficients). Changing it drops a previous fit.
    int GetOrder() const { return m_iOrder; }
    void SetOrder(int order);
    // Significant figures of the coefficients in the equation text.
    int GetSigFigs() const { return m_iSigFigs; }
    void SetSigFigs(int sigFigs) { m_iSigFigs = sigFigs; }

    // Fits the coefficients by least squares. Returns 1 on success and 0 when the fit is not
    // possible: a negative order, no more points than the order, a point that is not finite, or
    // fewer distinct x than coefficients (the system is singular). On failure the polynomial
    // holds no coefficients and is not valid.
    int CalculateCoeffs();
    bool IsPolynomialValid() const { return !m_Coeffs.empty(); }
    // c0 .. cn of the last successful fit; empty when there is none.
    const std::vector<double>& GetCoeffs() const { return m_Coeffs; }
    // The fitted polynomial at x; 0 when there is no valid fit.
    double GetPolynomialY(double x) const;
    // Coefficient of determination of the last fit over the data points (1 when every y is equal
    // and the fit passes through them); 0 when there is no valid fit.
    double GetRSquared() const { return m_RSquared; }

    // The right-hand side of the equation, e.g. "1 + 2x - 3x^2", in the C locale. With
    // bSignificantFigures the coefficients are shown to the polynomial's significant figures
    // (clamped to 1..17), otherwise in full. Empty when there is no valid fit.
    std::string StringifyEquation(bool bSignificantFigures) const;
    // R squared to the significant figures, or "-" when there is no valid fit.
    std::string StringifyRSquared() const;

    bool operator==(const CPolynomial&) const = default;

private:
    void DropFit();

    std::string m_Name;
    std::vector<Coord> m_DataCoords;
    int m_iOrder = 1;
    int m_iSigFigs = 6;
    std::vector<double> m_Coeffs; // c0 .. cn of the last fit
    double m_RSquared = 0.0;
};

} // namespace Tarko::Data
