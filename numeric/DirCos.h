// Direction-cosine matrix of a local axis system: conversion of vectors and tensors between global and local axes,
// composition, rotation and rotation angles.
#pragma once

#include "numeric/Direction.h"
#include "numeric/TensSym3.h"

#include <Eigen/Core>

namespace Tarko::Util {
// Held as a homogeneous 4x4 matrix M so that every product runs on whole 4-wide rows. The upper-left 3x3 block
// holds the local axes as columns: M(i, k) is the i-th global component of local axis k. Row 3 and column 3 are
// (0, 0, 0, 1) in every matrix the class builds; vectors given to Assign carry their w into row 3.
class alignas(32) CDirCos
{
public:
    using Matrix = Eigen::Matrix<double, 4, 4, Eigen::RowMajor>;

    // The identity: local axes = global axes.
    CDirCos();
    CDirCos(const CDirCos&) = default;
    CDirCos(CDirCos&&) = default;
    CDirCos& operator=(const CDirCos&) = default;
    CDirCos& operator=(CDirCos&&) = default;
    // Takes the sixteen values element by element.
    explicit CDirCos(Eigen::Matrix<double, 4, 4>& m);
    // As Assign with the same arguments.
    CDirCos(const Vec3<double>& x, const Vec3<double>& y, const Vec3<double>& z, bool normalise);

    // Every global component of each of the three local axes within 1e-10 (IsZero of the difference); row 3 and
    // column 3 are not compared.
    bool operator==(const CDirCos& other) const;

    virtual void Unit();
    // A right-handed system with local x along x and the local x-y plane containing v. A zero x, or a v that is
    // zero or parallel to x, leaves the identity.
    virtual void Create(Vec3<double> x, const Vec3<double>& v);
    virtual void Assign(const CDirCos& other);
    // M becomes the identity with columns 0, 1 and 2 replaced by a, b and c, all four components each. With
    // `normalise` each vector is first divided by its length over all four components, when that is positive.
    // Orthogonality is the caller's concern.
    virtual void Assign(const Vec3<double>& a, const Vec3<double>& b, const Vec3<double>& c, bool normalise);
    // Transposes the whole 4x4 matrix: global-to-local becomes local-to-global.
    virtual void Transpose();
    // M * other.M.
    virtual CDirCos Transform(const CDirCos& other) const;
    // M^T * other.M.
    virtual CDirCos TransformAlt(const CDirCos& other) const;
    // The axes turned about their own local axis X, Y or Z by the angle (radians, right-hand rule); any other
    // direction returns the matrix unchanged.
    virtual CDirCos Rotate(Direction direction, double angle) const;
    // M^T S M over the full 4x4 matrices.
    virtual TensSym3<double> GtoL(const TensSym3<double>& s) const;
    // The first three components of M^T v (v.w included in the products); w of the result is 0.
    virtual Vec3<double> GtoL(const Vec3<double>& v) const;
    // M S M^T.
    virtual TensSym3<double> LtoG(const TensSym3<double>& s) const;
    // The first three components of M v (v.w included in the products); w of the result is 0.
    virtual Vec3<double> LtoG(const Vec3<double>& v) const;

    // Local axis X, Y or Z in global components (column) or row X, Y or Z of M; w is 0. Throws std::runtime_error
    // "Unknown axis" for a rotation or a value outside the directions.
    Vec3<double> AxisVec(Direction direction, bool column) const;
    Matrix& Inner() { return m_Matrix; }
    const Matrix& Inner() const { return m_Matrix; }
    // The axis system turned about a global axis by the angle (radians), by Rodrigues' formula, with the new axes
    // normalised. A zero angle returns a copy; a zero axis with a non-zero angle throws std::logic_error
    // "rotation about a null vector".
    CDirCos Rotate(const Vec3<double>& axis, double angle) const;
    // Rotation vector: about r by Length(r) radians.
    CDirCos Rotate(const Vec3<double>& r) const;
    // Rotation angles (alpha, beta, gamma) with beta = asin M(2, 0); w is 0. Throws std::runtime_error
    // "ArcSin: function value out of range" or "ArcCos: function value out of range" when M is not a rotation.
    Vec3<double> RotationAngle() const;

private:
    Matrix m_Matrix;
};
} // namespace Tarko::Util
