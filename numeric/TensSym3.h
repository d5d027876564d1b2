// TensSym3: the symmetric 3-D tensor of the numeric library, apart from the other small value types
// (VecTens.h) so that code which holds vectors does not compile Eigen.
#pragma once

#include "numeric/VecTens.h"

#include <Eigen/Core>

// A symmetric 3-D tensor held in homogeneous 4x4 form: the upper-left 3x3 block is the tensor, the fourth row and
// column serve the direction-cosine products and are (0, 0, 0, 1) in tensors the library builds.
template <class T>
struct alignas(4 * sizeof(T)) TensSym3
{
    using Matrix = Eigen::Matrix<T, 4, 4>;

    Matrix m_Matrix = Matrix::Zero();

    TensSym3() = default;
    // All sixteen entries set to the value: TensSym3(0) is the zero matrix.
    explicit TensSym3(T value) : m_Matrix(Matrix::Constant(value)) {}
    explicit TensSym3(const Matrix& matrix) : m_Matrix(matrix) {}
};

// Magnitudes of a complex-valued tensor, component by component: the six independent components (upper
// triangle of the 3x3 block); fourth row and column (0, 0, 0, 1).
TensSym3<double> ComplexMag(const TensSym3<double>& re, const TensSym3<double>& im);
