// Tensor operations and complex magnitudes of the numeric library's value types.
#include "numeric/VecTens.h"
#include "numeric/TensSym3.h"

#include <cmath>

namespace {
constexpr double HalfPi = 1.5707963267948966;

// Mohr's circle: centre m, radius c.
template <class T>
Tens2<T> PrincipalOf(const Tens2<T>& t)
{
    const T radius = std::hypot((t.xx - t.yy) * T(0.5), t.xy);
    const T centre = (t.xx + t.yy) * T(0.5);
    return Tens2<T>(centre + radius, centre - radius, T(0));
}
double Magnitude(double re, double im) { return std::sqrt(re * re + im * im); }
} // namespace

template <>
Tens2<float> Tens2<float>::Principal() const
{
    return PrincipalOf(*this);
}

template <>
Tens2<double> Tens2<double>::Principal() const
{
    return PrincipalOf(*this);
}

template <>
void Tens2<double>::PrincipalPlane(Vec2<double>* first, Vec2<double>* second) const
{
    double theta = -0.5 * std::atan2(2.0 * xy, std::abs(xx - yy));
    // atan2 over |xx - yy| gives the axis of the larger value only when xx is the larger; otherwise turn a quarter.
    if (yy > xx)
        theta = theta > 0 ? HalfPi - theta : -theta - HalfPi;
    if (first != nullptr)
        *first = {std::cos(theta), std::sin(theta)};
    if (second != nullptr)
        *second = {std::cos(theta + HalfPi), std::sin(theta + HalfPi)};
}

template <>
Tens2<double> Tens2<double>::RotateTo(const double& angle) const
{
    // R T R^T with R = [[c, s], [-s, c]], written out.
    const double s = std::sin(angle);
    const double c = std::cos(angle);
    const double xxRotated = c * c * xx + c * s * (xy + yx) + s * s * yy;
    const double yyRotated = s * s * xx - c * s * (xy + yx) + c * c * yy;
    const double xyRotated = -c * s * xx + c * c * xy - s * s * yx + c * s * yy;
    return Tens2<double>(xxRotated, yyRotated, xyRotated);
}

Vec2<double> ComplexMag(const Vec2<double>& re, const Vec2<double>& im)
{
    return {Magnitude(re.x, im.x), Magnitude(re.y, im.y)};
}

Vec3<double> ComplexMag(const Vec3<double>& re, const Vec3<double>& im)
{
    return {Magnitude(re.x, im.x), Magnitude(re.y, im.y), Magnitude(re.z, im.z)};
}

Tens2<double> ComplexMag(const Tens2<double>& re, const Tens2<double>& im)
{
    return Tens2<double>(Magnitude(re.xx, im.xx), Magnitude(re.yy, im.yy), Magnitude(re.xy, im.xy));
}

TensSym3<double> ComplexMag(const TensSym3<double>& re, const TensSym3<double>& im)
{
    const Eigen::Matrix3d magnitude =
        (re.m_Matrix.topLeftCorner<3, 3>().array().square() + im.m_Matrix.topLeftCorner<3, 3>().array().square())
            .sqrt()
            .matrix();
    TensSym3<double> result;
    result.m_Matrix.topLeftCorner<3, 3>() = magnitude.selfadjointView<Eigen::Upper>();
    result.m_Matrix(3, 3) = 1.0;
    return result;
}
