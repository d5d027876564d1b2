// Tarko::Matrix::CVector members and the one instance of Tarko::Matrix::CMatrix the engine exports.
#include "engine/design/MatrixWrappers.h"

namespace Tarko::Matrix {

CVector::CVector(int n)
{
    assert(n >= 0 && "vector size is not negative");
    m_Data.resize(n);
}

void CVector::Resize(int n)
{
    assert(n >= 0 && "vector size is not negative");
    m_Data.resize(n); // a no-op when the size is unchanged
}

CVector CVector::operator+(const CVector& other) const
{
    assert(GetSize() == other.GetSize() && "sum of vectors of one size");
    CVector sum;
    sum.m_Data = m_Data + other.m_Data;
    return sum;
}

CVector CVector::operator-(const CVector& other) const
{
    assert(GetSize() == other.GetSize() && "difference of vectors of one size");
    CVector difference;
    difference.m_Data = m_Data - other.m_Data;
    return difference;
}

CVector& CVector::operator+=(const CVector& other)
{
    assert(GetSize() == other.GetSize() && "sum of vectors of one size");
    m_Data += other.m_Data;
    return *this;
}

template class CMatrix<1>;

} // namespace Tarko::Matrix
