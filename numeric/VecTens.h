// Small value types of the numeric library (2-D and 3-D vectors, 2-D tensors) and their arithmetic; the symmetric
// 3-D tensor, which needs Eigen, is in TensSym3.h.
#pragma once

#include <cmath>
#include <type_traits>

namespace Tarko {
// Below this length (the double epsilon) a vector has no usable direction: normalising it gives the zero vector.
inline constexpr double NormaliseLengthLimit = 2.220446049250313e-16;

// Components below this magnitude count as zero in IsZero.
inline constexpr double ZeroComponentLimit = 1e-10;
} // namespace Tarko

template <class T>
struct Vec2
{
    T x{};
    T y{};

    constexpr Vec2() = default;
    constexpr Vec2(T xValue, T yValue) : x(xValue), y(yValue) {}
};

// Four consecutive values so that one vector is one 4-wide SIMD value. The fourth component w takes no part in
// lengths, dot or cross products; the sums and differences take it from their left operand.
template <class T>
struct alignas(4 * sizeof(T)) Vec3
{
    T x{};
    T y{};
    T z{};
    T w{};

    constexpr Vec3() = default;
    constexpr Vec3(T xValue, T yValue, T zValue, T wValue = T(0)) : x(xValue), y(yValue), z(zValue), w(wValue) {}
};

// A two-dimensional second-order tensor; the three-value constructor builds a symmetric one.
template <class T>
struct Tens2
{
    T xx{};
    T xy{};
    T yx{};
    T yy{};

    constexpr Tens2() = default;
    constexpr Tens2(T xxValue, T yyValue, T xyValue) : xx(xxValue), xy(xyValue), yx(xyValue), yy(yyValue) {}

    // Principal values as a diagonal tensor, the larger first.
    Tens2 Principal() const;
    // Unit directions of the two principal axes; a null pointer is skipped.
    void PrincipalPlane(Vec2<double>* first, Vec2<double>* second) const;
    // The tensor seen in axes turned by the angle (radians), as a symmetric tensor.
    Tens2 RotateTo(const double& angle) const;
};

template <>
Tens2<float> Tens2<float>::Principal() const;
template <>
Tens2<double> Tens2<double>::Principal() const;
template <>
void Tens2<double>::PrincipalPlane(Vec2<double>* first, Vec2<double>* second) const;
template <>
Tens2<double> Tens2<double>::RotateTo(const double& angle) const;

// ---- Vec2 arithmetic ----

template <class T>
constexpr Vec2<T> operator+(const Vec2<T>& a, const Vec2<T>& b)
{
    return {a.x + b.x, a.y + b.y};
}

template <class T>
constexpr Vec2<T> operator-(const Vec2<T>& a, const Vec2<T>& b)
{
    return {a.x - b.x, a.y - b.y};
}

template <class T>
constexpr Vec2<T> operator-(const Vec2<T>& a)
{
    return {-a.x, -a.y};
}

template <class T>
constexpr Vec2<T> operator*(std::type_identity_t<T> s, const Vec2<T>& a)
{
    return {s * a.x, s * a.y};
}

template <class T>
constexpr Vec2<T> operator*(const Vec2<T>& a, std::type_identity_t<T> s)
{
    return s * a;
}

template <class T>
constexpr T Dot(const Vec2<T>& a, const Vec2<T>& b)
{
    return a.x * b.x + a.y * b.y;
}

template <class T>
T Length(const Vec2<T>& a)
{
    return std::sqrt(Dot(a, a));
}

template <class T>
Vec2<T> Normalise(const Vec2<T>& a)
{
    const T length = Length(a);
    if (length < Tarko::NormaliseLengthLimit)
        return {};
    return {a.x / length, a.y / length};
}

// ---- Vec3 arithmetic ----

template <class T>
constexpr Vec3<T> operator+(const Vec3<T>& a, const Vec3<T>& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w};
}

template <class T>
constexpr Vec3<T> operator-(const Vec3<T>& a, const Vec3<T>& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w};
}

template <class T>
constexpr Vec3<T> operator-(const Vec3<T>& a)
{
    return {-a.x, -a.y, -a.z, -a.w};
}

template <class T>
constexpr Vec3<T> operator*(std::type_identity_t<T> s, const Vec3<T>& a)
{
    return {s * a.x, s * a.y, s * a.z, a.w};
}

template <class T>
constexpr Vec3<T> operator*(const Vec3<T>& a, std::type_identity_t<T> s)
{
    return s * a;
}

template <class T>
constexpr Vec3<T> Cross(const Vec3<T>& a, const Vec3<T>& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

template <class T>
constexpr T Dot(const Vec3<T>& a, const Vec3<T>& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

template <class T>
constexpr T LengthSquared(const Vec3<T>& a)
{
    return Dot(a, a);
}

template <class T>
T Length(const Vec3<T>& a)
{
    return std::sqrt(LengthSquared(a));
}

// x, y and z divided by the length, w kept; a vector shorter than the double epsilon becomes zero, w included.
template <class T>
Vec3<T> Normalise(const Vec3<T>& a)
{
    const T length = Length(a);
    if (length < Tarko::NormaliseLengthLimit)
        return {};
    return {a.x / length, a.y / length, a.z / length, a.w};
}

template <class T>
bool IsZero(const Vec3<T>& a)
{
    return std::abs(a.x) < Tarko::ZeroComponentLimit && std::abs(a.y) < Tarko::ZeroComponentLimit &&
           std::abs(a.z) < Tarko::ZeroComponentLimit;
}

// Relative comparison: each component difference against the mean length of the two vectors. Two vectors at the
// origin are equal whatever the tolerance.
template <class T>
bool IsEqual(const Vec3<T>& a, const Vec3<T>& b, T tolerance)
{
    if (a.x == 0 && a.y == 0 && a.z == 0 && b.x == 0 && b.y == 0 && b.z == 0)
        return true;
    const T meanLength = (Length(a) + Length(b)) / 2;
    return tolerance > std::abs(a.x - b.x) / meanLength && tolerance > std::abs(a.y - b.y) / meanLength &&
           tolerance > std::abs(a.z - b.z) / meanLength;
}

// ---- Magnitudes of complex-valued quantities, component by component (not matrix norms) ----

Vec2<double> ComplexMag(const Vec2<double>& re, const Vec2<double>& im);
// w of the result is 0.
Vec3<double> ComplexMag(const Vec3<double>& re, const Vec3<double>& im);
// Built from xx, yy and xy of both inputs; their yx members are not read.
Tens2<double> ComplexMag(const Tens2<double>& re, const Tens2<double>& im);
