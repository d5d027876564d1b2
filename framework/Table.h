// Tarko::Data::CTableT: a named table of (x, y) points with interpolating lookups and its record form.
#pragma once

#include "framework/DataFile.h"
#include "framework/Dimension.h"
#include "framework/Entity.h"
#include "framework/Range.h"

#include <string>
#include <utility>
#include <vector>

namespace Tarko::Data {

template <class T>
struct CTablePoint
{
    T x{};
    T y{};

    bool operator==(const CTablePoint&) const = default;
};

// Points are kept in ascending x by AddPoint (SetPoint and RemovePoints place them as told).
// Lookups throw Tarko::Util::CRange<float> outside the table. Empty tables: the lookups use the
// largest value of T as the least x or y and the smallest positive normal value as the greatest.
template <class T>
class CTableT : public NamedEntity
{
public:
    using Point = CTablePoint<T>;

    static constexpr int kVersion = 4;
    static int GetVersion() { return kVersion; }
    static constexpr JsonNameID kNameID = 1212;

    // count points, all (NaN, NaN); empty name and labels; brackets "(" and ")".
    CTableT(int xDimension, int yDimension, int count);
    CTableT(const CTableT& other) = default;
    // Copies name, points, both dimensions and the labels; brackets and separator stay.
    CTableT& operator=(const CTableT& other);
    ~CTableT() override = default;

    // A new copy; the caller owns it.
    virtual CTableT* Clone() const { return new CTableT(*this); }

    int GetNumPoints() const { return static_cast<int>(m_Points.size()); }
    // Point i; a negative i counts from the end (-1 is the last). Callers keep i within the table.
    Point& GetPoint(int i);
    const Point& GetPoint(int i) const;
    // False for a negative i. Beyond the end the table is first padded with (0, 0) points, so the
    // point lands at position i.
    bool SetPoint(int i, const Point& point);
    // Inserts keeping ascending x; false (table unchanged) for an x already present or NaN.
    bool AddPoint(const Point& point);

    // Linear interpolation. Throws CRange<float> (1, least x) below the table, (0, greatest x)
    // above it, (3, 0) for a segment narrower than 1e-10 or when no segment holds x. NaN gives 0.
    T GetY(T x) const;
    // The one x at which the polyline reaches y; (1, least y) / (0, greatest y) outside the y
    // range, (3, 0) for none or several crossings. NaN gives 0.
    T GetX(T y) const;
    T GetMaxY() const;
    T GetMinY() const;
    std::pair<T, T> GetYRange() const; // (least y, greatest y)
    // Every x at which the polyline reaches y, in point order.
    std::vector<T> GetAllXAtY(T y) const;

    // n = -1: cut or pad with (NaN, NaN) to exactly first points; n = 0: nothing; otherwise remove
    // n points from first. Callers keep first + n within the table.
    void RemovePoints(int first, int n);

    // Record form, version 4. Keyed: name, dimension texts, labels, array of {x, y} objects.
    // Positional: version, name, dimension texts, labels, count, each point as two raw 4-byte
    // floats, record end. A double table is narrowed to float in the positional form.
    CTableT& Read(const FileIO::CDataFile& file);
    void Write(FileIO::CDataFile& file) const;

    // Equal names, points (NaN coordinates equal NaN), dimensions and labels: what assignment copies.
    bool operator==(const CTableT& other) const;

    std::vector<Point> m_Points;
    int m_XDimension = DIMENSION_NONE;
    int m_YDimension = DIMENSION_NONE;
    std::string m_Label1;
    std::string m_Label2;
    std::string m_Label3;
    char m_OpenBracket = '(';
    char m_CloseBracket = ')';
    std::string m_Separator;
};

extern template class CTableT<float>;
extern template class CTableT<double>;

// Single-precision table: the settlement results' curves.
class CTable : public CTableT<float>
{
public:
    CTable() : CTableT<float>(0, 0, 0) {}
    CTable(int xDimension, int yDimension, int count) : CTableT<float>(xDimension, yDimension, count) {}
    CTable* Clone() const override { return new CTable(*this); }
};

// Double-precision table.
class CTableD : public CTableT<double>
{
public:
    CTableD() : CTableT<double>(0, 0, 0) {}
    CTableD(int xDimension, int yDimension, int count) : CTableT<double>(xDimension, yDimension, count) {}
    CTableD* Clone() const override { return new CTableD(*this); }
};

} // namespace Tarko::Data
