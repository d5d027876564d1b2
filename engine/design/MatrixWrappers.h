// Tarko::Matrix::CVector and Tarko::Matrix::CMatrix: dense vectors and matrices of doubles numbered from 1, on Eigen.
#pragma once

#include <Eigen/Dense>

#include <cassert>
#include <limits>
#include <numeric>

namespace Tarko::Matrix {

// A column vector whose elements are numbered 1..size, as the nodes of the engineering formulas
// that use it (node 1 is the pile head). Copies are deep; moving into a vector exchanges storage.
//
// Indices and operand sizes are the caller's to keep right: release builds check neither, debug
// builds assert both.
class CVector
{
public:
    CVector() = default;
    // n elements, values undefined until written or filled.
    explicit CVector(int n);
    CVector(const CVector&) = default;
    CVector(CVector&&) noexcept = default;
    ~CVector() = default;

    // Reallocates when the sizes differ, then copies every element.
    CVector& operator=(const CVector&) = default;
    // Exchanges storage with the other vector, which then holds this vector's former elements (a
    // temporary releases them as it goes).
    CVector& operator=(CVector&& other) noexcept
    {
        m_Data.swap(other.m_Data);
        return *this;
    }

    int GetSize() const { return static_cast<int>(m_Data.size()); }

    // A different count gives new storage with undefined values; the same count keeps storage and
    // values, so work vectors resized once per pile length keep their allocation. Callers that need
    // zeros fill.
    void Resize(int n);
    void Fill(double x) { m_Data.setConstant(x); }

    double& operator()(int k)
    {
        assert(k >= 1 && k <= GetSize() && "vector index within 1..size");
        return m_Data(k - 1);
    }
    double operator()(int k) const { return GetAt(k); }
    double GetAt(int k) const
    {
        assert(k >= 1 && k <= GetSize() && "vector index within 1..size");
        return m_Data(k - 1);
    }

    CVector operator+(const CVector& other) const;
    // This minus the argument.
    CVector operator-(const CVector& other) const;
    CVector& operator+=(const CVector& other);

    // The elements as Eigen holds them (element k at k - 1).
    const Eigen::VectorXd& GetEigen() const { return m_Data; }

private:
    Eigen::VectorXd m_Data;
};

// A dense matrix stored column by column whose rows and columns are numbered from Base (the
// analysis uses Base 1 only): element (r, c) is the stored double at (c - Base) x rows + (r - Base).
// Copies are deep. Indices and operand sizes are checked as for CVector: asserted in debug builds
// only.
template <int Base>
class CMatrix
{
public:
    CMatrix() = default;

    int GetRows() const { return static_cast<int>(m_Data.rows()); }
    int GetColumns() const { return static_cast<int>(m_Data.cols()); }

    // A different element count gives new storage with undefined values; the same count keeps the
    // stored values (read in the new shape). Rows and columns are set in every case.
    void Resize(int rows, int columns)
    {
        assert(rows >= 0 && columns >= 0 && "matrix sizes are not negative");
        m_Data.resize(rows, columns);
    }

    double& operator()(int r, int c)
    {
        assert(Within(r, c) && "matrix index within its rows and columns");
        return m_Data(r - Base, c - Base);
    }
    double operator()(int r, int c) const
    {
        assert(Within(r, c) && "matrix index within its rows and columns");
        return m_Data(r - Base, c - Base);
    }

    // The block of rows x columns whose first element is (row, column).
    CMatrix SubMatrix(int row, int column, int rows, int columns) const
    {
        assert(rows >= 0 && columns >= 0 && Within(row, column) && row - Base + rows <= GetRows() &&
               column - Base + columns <= GetColumns() && "block within the matrix");
        CMatrix block;
        block.m_Data = m_Data.block(row - Base, column - Base, rows, columns);
        return block;
    }

    CMatrix operator+(const CMatrix& other) const
    {
        assert(SameShape(other) && "sum of matrices of one shape");
        CMatrix sum;
        sum.m_Data = m_Data + other.m_Data;
        return sum;
    }
    // This minus the argument.
    CMatrix operator-(const CMatrix& other) const
    {
        assert(SameShape(other) && "difference of matrices of one shape");
        CMatrix difference;
        difference.m_Data = m_Data - other.m_Data;
        return difference;
    }

    // A vector of GetRows() elements. A single row gives the dot product summed from the first
    // element on; more rows Eigen's matrix-vector product.
    CVector operator*(const CVector& vector) const
    {
        assert(vector.GetSize() == GetColumns() && "vector as long as the matrix is wide");
        CVector product(GetRows());
        if (GetRows() == 1) {
            const Eigen::VectorXd& v = vector.GetEigen();
            product(1) = std::inner_product(v.data(), v.data() + v.size(), m_Data.data(), 0.0);
        } else if (GetRows() > 1) {
            const Eigen::VectorXd result = m_Data * vector.GetEigen();
            for (int r = 1; r <= GetRows(); ++r)
                product(r) = result(r - 1);
        }
        return product;
    }

    // The inverse of this square matrix by full-pivot LU decomposition: the solution against the
    // identity, written into `inverse` in every case. False when the decomposition finds the matrix
    // singular (to its rank threshold) or the inverse holds a value that is not finite; the caller
    // decides what to do then.
    bool Inverse(CMatrix& inverse) const
    {
        assert(GetRows() == GetColumns() && "inverse of a square matrix");
        // The decomposition's pivot search cannot rank a NaN and may then index outside the
        // matrix: a matrix with a value that is not finite has no inverse to find.
        if (!m_Data.allFinite()) {
            inverse.m_Data.setConstant(GetRows(), GetColumns(), std::numeric_limits<double>::quiet_NaN());
            return false;
        }
        const Eigen::FullPivLU<Eigen::MatrixXd> lu(m_Data);
        inverse.m_Data = lu.solve(Eigen::MatrixXd::Identity(GetRows(), GetColumns()));
        return lu.isInvertible() && inverse.m_Data.allFinite();
    }

    // The elements as Eigen holds them (element (r, c) at (r - Base, c - Base)).
    const Eigen::MatrixXd& GetEigen() const { return m_Data; }

private:
    bool Within(int r, int c) const
    {
        return r >= Base && r - Base < GetRows() && c >= Base && c - Base < GetColumns();
    }
    bool SameShape(const CMatrix& other) const
    {
        return GetRows() == other.GetRows() && GetColumns() == other.GetColumns();
    }

    Eigen::MatrixXd m_Data;
};

extern template class CMatrix<1>;

} // namespace Tarko::Matrix
