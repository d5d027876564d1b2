// Direction-cosine matrix of a local axis system.
#include "numeric/DirCos.h"

#include "numeric/InverseTrig.h"

#include <cmath>
#include <stdexcept>

namespace Tarko::Util {
namespace {
// Builds, combines and applies a matrix whose columns are three local axes in global components.
// Create and Assign refill the object in place, while Transform, TransformAlt and both forms of
// Rotate leave it alone and return a new one. GtoL and LtoG use the transpose in place of an
// inverse, so they undo each other only while the axes are orthonormal.
Eigen::Vector4d ToEigen(const Vec3<double>& v) { return {v.x, v.y, v.z, v.w}; }

Vec3<double> FirstThree(const Eigen::Vector4d& v) { return {v(0), v(1), v(2)}; }

// +1 for a result of exactly 0: an angle of zero counts as positive.
double SignOf(double angle) { return angle >= 0 ? 1.0 : -1.0; }

// Each vector divided by its length over all four components; a zero vector stays zero.
Eigen::Vector4d Column(const Vec3<double>& v, bool normalise)
{
    Eigen::Vector4d column = ToEigen(v);
    if (normalise) {
        // The w component counts too: (3, 0, 0, 4) has length 5 and becomes (0.6, 0, 0, 0.8).
        const double length = column.norm();
        if (length > 0)
            column /= length;
    }
    return column;
}

// The public constructor takes a non-const reference to a column-major matrix, which a product
// cannot bind to, so the values go in through Inner().
CDirCos FromMatrix(const CDirCos::Matrix& matrix)
{
    CDirCos result;
    result.Inner() = matrix;
    return result;
}
} // namespace

CDirCos::CDirCos() : m_Matrix(Matrix::Identity()) {}

CDirCos::CDirCos(Eigen::Matrix<double, 4, 4>& m) : m_Matrix(m) {}

CDirCos::CDirCos(const Vec3<double>& x, const Vec3<double>& y, const Vec3<double>& z, bool normalise)
    : m_Matrix(Matrix::Identity())
{
    CDirCos::Assign(x, y, z, normalise);
}

bool CDirCos::operator==(const CDirCos& other) const
{
    for (int axis = 0; axis < 3; ++axis) {
        const Vec3<double> difference(m_Matrix(0, axis) - other.m_Matrix(0, axis),
                                      m_Matrix(1, axis) - other.m_Matrix(1, axis),
                                      m_Matrix(2, axis) - other.m_Matrix(2, axis));
        if (!IsZero(difference))
            return false;
    }
    return true;
}

void CDirCos::Unit() { m_Matrix.setIdentity(); }

void CDirCos::Create(Vec3<double> x, const Vec3<double>& v)
{
    // Set first so that both early returns leave the identity.
    m_Matrix.setIdentity();
    if (IsZero(x))
        return;
    x = Normalise(x);
    // For x = (1, 0, 0) and v = (1, 2, 0) this is (0, 0, 2), so z becomes (0, 0, 1) and y becomes
    // (0, 1, 0), on the side of x that v points to.
    const Vec3<double> normal = Cross(x, v);
    if (IsZero(normal))
        return;
    const Vec3<double> z = Normalise(normal);
    const Vec3<double> y = Cross(z, x);
    m_Matrix.col(0) = ToEigen(x);
    m_Matrix.col(1) << y.x, y.y, y.z, 0.0;
    m_Matrix.col(2) << z.x, z.y, z.z, 0.0;
}

void CDirCos::Assign(const CDirCos& other) { m_Matrix = other.m_Matrix; }

void CDirCos::Assign(const Vec3<double>& a, const Vec3<double>& b, const Vec3<double>& c, bool normalise)
{
    m_Matrix.setIdentity();
    m_Matrix.col(0) = Column(a, normalise);
    m_Matrix.col(1) = Column(b, normalise);
    m_Matrix.col(2) = Column(c, normalise);
}

// Done in place because assigning a matrix its own transpose would overwrite entries still to be
// read.
void CDirCos::Transpose() { m_Matrix.transposeInPlace(); }

CDirCos CDirCos::Transform(const CDirCos& other) const { return FromMatrix(m_Matrix * other.m_Matrix); }

CDirCos CDirCos::TransformAlt(const CDirCos& other) const { return FromMatrix(m_Matrix.transpose() * other.m_Matrix); }

CDirCos CDirCos::Rotate(Direction direction, double angle) const
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    Matrix rotation = Matrix::Identity();
    // A quarter turn about Z has c = 0 and s = 1, which makes the new local x the old local y.
    switch (direction) {
    case Direction::X: rotation.block<2, 2>(1, 1) << c, -s, s, c; break;
    case Direction::Y:
        rotation(0, 0) = c;
        rotation(0, 2) = s;
        rotation(2, 0) = -s;
        rotation(2, 2) = c;
        break;
    case Direction::Z: rotation.block<2, 2>(0, 0) << c, -s, s, c; break;
    default: break;
    }
    // Post-multiplying turns the axes about their own local axis.
    return FromMatrix(m_Matrix * rotation);
}

TensSym3<double> CDirCos::GtoL(const TensSym3<double>& s) const
{
    return TensSym3<double>(m_Matrix.transpose() * s.m_Matrix * m_Matrix);
}

Vec3<double> CDirCos::GtoL(const Vec3<double>& v) const { return FirstThree(m_Matrix.transpose() * ToEigen(v)); }

TensSym3<double> CDirCos::LtoG(const TensSym3<double>& s) const
{
    return TensSym3<double>(m_Matrix * s.m_Matrix * m_Matrix.transpose());
}

Vec3<double> CDirCos::LtoG(const Vec3<double>& v) const { return FirstThree(m_Matrix * ToEigen(v)); }

Vec3<double> CDirCos::AxisVec(Direction direction, bool column) const
{
    // Checked before indexing: RotX would give k = 3, the homogeneous row or column.
    if (direction != Direction::X && direction != Direction::Y && direction != Direction::Z)
        throw std::runtime_error("Unknown axis");
    const int k = static_cast<int>(direction) - 1;
    if (column)
        return {m_Matrix(0, k), m_Matrix(1, k), m_Matrix(2, k)};
    return {m_Matrix(k, 0), m_Matrix(k, 1), m_Matrix(k, 2)};
}

CDirCos CDirCos::Rotate(const Vec3<double>& axis, double angle) const
{
    // Tested before the axis, so that a null rotation vector, whose angle is zero, returns a copy
    // instead of throwing.
    if (angle == 0.0)
        return *this;
    if (LengthSquared(axis) == 0.0)
        throw std::logic_error("rotation about a null vector");

    // Rodrigues: a' = a cos + (k x a) sin + k (k . a)(1 - cos).
    const Vec3<double> k = Normalise(axis);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const auto turn = [&](const Vec3<double>& a) { return a * c + Cross(k, a) * s + k * (Dot(k, a) * (1.0 - c)); };
    const Vec3<double> x = turn(AxisVec(Direction::X, true));
    const Vec3<double> y = turn(AxisVec(Direction::Y, true));
    // Only x and y are turned; taking z as their cross product makes the result right-handed even
    // if this system is not.
    return CDirCos(x, y, Cross(x, y), true);
}

CDirCos CDirCos::Rotate(const Vec3<double>& r) const { return Rotate(r, Length(r)); }

Vec3<double> CDirCos::RotationAngle() const
{
    const double beta = Detail::ArcSin(m_Matrix(2, 0));
    const double cosBeta = std::cos(beta);
    double alpha = 0.0;
    double gamma = 0.0;
    if (std::abs(cosBeta) < 1e-10) {
        // Gimbal lock: alpha and gamma turn about the same axis; put it all in gamma.
        gamma = SignOf(Detail::ArcSin(m_Matrix(0, 1))) * Detail::ArcCos(m_Matrix(1, 1));
    } else {
        // The arccosine gives the size, up to pi, and the arcsine only the sign. The angles run
        // opposite to Rotate: the identity turned by 2.5 about Z has M(0, 0) = -0.80 and M(1, 0) =
        // 0.60, so gamma is -2.5, where the arcsine alone would give -0.64.
        alpha = SignOf(Detail::ArcSin(-m_Matrix(2, 1) / cosBeta)) * Detail::ArcCos(m_Matrix(2, 2) / cosBeta);
        gamma = SignOf(Detail::ArcSin(-m_Matrix(1, 0) / cosBeta)) * Detail::ArcCos(m_Matrix(0, 0) / cosBeta);
    }
    return {alpha, beta, gamma};
}
} // namespace Tarko::Util
