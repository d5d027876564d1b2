// Tables of points: lookups and record form.
#include "framework/Table.h"

#include "framework/ElementReaders.h"
#include "framework/ListSeparator.h"
#include "framework/NumberText.h"
#include "framework/Unit.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <type_traits>

namespace Tarko::Data {

namespace {

// Narrower segments or rises than this are treated as vertical / flat: no single answer.
constexpr double kZeroWidth = 1e-10;

constexpr JsonNameID kXDimensionID = 5;
constexpr JsonNameID kYDimensionID = 1303;
constexpr JsonNameID kLabel1ID = 4;
constexpr JsonNameID kLabel2ID = 1302;
constexpr JsonNameID kLabel3ID = 1054;
constexpr JsonNameID kPointsID = 1364;
constexpr JsonNameID kPointXID = 1760;
constexpr JsonNameID kPointYID = 1764;

// Each positional point takes two raw 4-byte values (VersionFile above 1) or at least "0 0\n".
constexpr std::size_t kRawPointBytes = 8;
constexpr std::size_t kTextPointBytes = 4;

using Range = Util::CRange<float>;

template <class T>
T NotANumber()
{
    return std::numeric_limits<T>::quiet_NaN();
}

template <class T>
float LimitOf(T value)
{
    return FileIO::NarrowToFloat(static_cast<double>(value));
}

// Plain == is false for NaN against NaN, so without the second test a table with unset points
// would differ from its own copy.
template <class T>
bool SameCoordinate(T a, T b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

} // namespace

// A negative count gives an empty table. Points start as NaN, and AddPoint accepts nothing while
// they all are, so a table built with a count is filled by position.
template <class T>
CTableT<T>::CTableT(int xDimension, int yDimension, int count)
    : NamedEntity(0, std::string(), kNameID),
      m_Points(static_cast<std::size_t>(std::max(count, 0)), Point{NotANumber<T>(), NotANumber<T>()}),
      m_XDimension(xDimension),
      m_YDimension(yDimension),
      m_Separator(ListSeparator())
{
}

// m_Separator is not copied: the assigned table keeps the one it took at construction.
template <class T>
CTableT<T>& CTableT<T>::operator=(const CTableT& other)
{
    if (this != &other) {
        SetName(other.Name());
        m_Points = other.m_Points;
        m_XDimension = other.m_XDimension;
        m_YDimension = other.m_YDimension;
        m_Label1 = other.m_Label1;
        m_Label2 = other.m_Label2;
        m_Label3 = other.m_Label3;
    }
    return *this;
}

// Negative indices count from the end: with 5 points, -1 becomes 5 - 1 = 4, the last one. The
// caller must stay within the table; the assert checks this only in builds without NDEBUG.
template <class T>
typename CTableT<T>::Point& CTableT<T>::GetPoint(int i)
{
    const int index = i < 0 ? GetNumPoints() + i : i;
    assert(index >= 0 && index < GetNumPoints() && "point index within the table");
    return m_Points[static_cast<std::size_t>(index)];
}

template <class T>
const typename CTableT<T>::Point& CTableT<T>::GetPoint(int i) const
{
    return const_cast<CTableT*>(this)->GetPoint(i);
}

// Writes by position and keeps no order in x. An index past the end grows the table with (0, 0)
// points: setting index 4 of a 2-point table leaves 5 points, with 2 and 3 at zero. Unlike
// GetPoint, it refuses a negative index.
template <class T>
bool CTableT<T>::SetPoint(int i, const Point& point)
{
    if (i < 0)
        return false;
    const auto index = static_cast<std::size_t>(i);
    if (index >= m_Points.size())
        m_Points.resize(index + 1, Point{T(0), T(0)});
    m_Points[index] = point;
    return true;
}

// Keeps an ascending table strictly ascending. With x at 1 and 3, a point at 2 goes between them,
// while another at 3 is refused and the old y stays.
template <class T>
bool CTableT<T>::AddPoint(const Point& point)
{
    if (std::isnan(point.x))
        return false;
    if (m_Points.empty() || point.x < m_Points.front().x) {
        m_Points.insert(m_Points.begin(), point);
        return true;
    }
    if (point.x > m_Points.back().x) {
        m_Points.push_back(point);
        return true;
    }
    for (std::size_t i = 0; i + 1 < m_Points.size(); ++i) {
        if (m_Points[i].x < point.x && point.x < m_Points[i + 1].x) {
            m_Points.insert(m_Points.begin() + static_cast<std::ptrdiff_t>(i + 1), point);
            return true;
        }
    }
    return false; // an x already present (or a table whose order was broken by SetPoint)
}

// Interpolates linearly between the neighbours of x: with points (0, 10) and (4, 30), x = 1 gives
// 10 + 20 * 1 / 4 = 15. NaN gives 0 instead of an exception.
template <class T>
T CTableT<T>::GetY(T x) const
{
    if (std::isnan(x))
        return T(0);
    T xMin = std::numeric_limits<T>::max();
    T xMax = std::numeric_limits<T>::min();
    for (const Point& point : m_Points) {
        if (point.x < xMin)
            xMin = point.x;
        if (point.x > xMax)
            xMax = point.x;
    }
    if (x < xMin)
        throw Range(Range::BELOW, LimitOf(xMin));
    if (x > xMax)
        throw Range(Range::ABOVE, LimitOf(xMax));
    for (std::size_t i = 0; i + 1 < m_Points.size(); ++i) {
        const Point& a = m_Points[i];
        const Point& b = m_Points[i + 1];
        // Half-open, so an x shared by two segments belongs to the one that starts there. In (0,
        // 0), (1, 5), (1, 9), (2, 10), x = 1 fails the first two segments and the third returns 9.
        if (a.x <= x && x < b.x) {
            if (std::fabs(static_cast<double>(b.x) - static_cast<double>(a.x)) < kZeroWidth)
                throw Range(Range::NO_SINGLE_ANSWER, 0.0f);
            return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        }
    }
    // The half-open test leaves out the end of the last segment, so that point is matched here.
    if (!m_Points.empty() && x == m_Points.back().x)
        return m_Points.back().y;
    // Reached when x is within the limits but no segment climbs across it, as for x = 5 in a table
    // whose x run 0, 5, 3.
    throw Range(Range::NO_SINGLE_ANSWER, 0.0f);
}

// Collects the crossings in point order. For (0, 0), (2, 4), (4, 0) and y = 2, the rising segment
// gives 0 + 2 * 2 / 4 = 1 and the falling one 2 + 2 * -2 / -4 = 3. Flat segments are neither and
// add nothing.
template <class T>
std::vector<T> CTableT<T>::GetAllXAtY(T y) const
{
    std::vector<T> crossings;
    if (m_Points.empty())
        return crossings;
    for (std::size_t i = 1; i < m_Points.size(); ++i) {
        const Point& a = m_Points[i - 1];
        const Point& b = m_Points[i];
        // Both tests include the segment's start and exclude its end, so a peak shared by two
        // segments counts once. The last point starts no segment and is matched after the loop.
        const bool rising = a.y <= y && y < b.y;
        const bool falling = a.y >= y && y > b.y;
        if ((rising || falling) && std::fabs(static_cast<double>(b.y) - static_cast<double>(a.y)) >= kZeroWidth)
            crossings.push_back(a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y));
    }
    if (y == m_Points.back().y)
        crossings.push_back(m_Points.back().x);
    return crossings;
}

// Inverse of GetY, answering only where y is crossed exactly once. With (0, 0), (2, 4), (4, 0), y
// = 4 gives 2, while y = 2 is crossed at 1 and 3 and throws NO_SINGLE_ANSWER.
template <class T>
T CTableT<T>::GetX(T y) const
{
    if (std::isnan(y))
        return T(0);
    const auto [yMin, yMax] = GetYRange();
    if (y < yMin)
        throw Range(Range::BELOW, LimitOf(yMin));
    if (y > yMax)
        throw Range(Range::ABOVE, LimitOf(yMax));
    const std::vector<T> crossings = GetAllXAtY(y);
    if (crossings.size() != 1)
        throw Range(Range::NO_SINGLE_ANSWER, 0.0f);
    return crossings.front();
}

template <class T>
T CTableT<T>::GetMaxY() const
{
    return GetYRange().second;
}

template <class T>
T CTableT<T>::GetMinY() const
{
    return GetYRange().first;
}

template <class T>
std::pair<T, T> CTableT<T>::GetYRange() const
{
    T yMin = std::numeric_limits<T>::max();
    T yMax = std::numeric_limits<T>::min();
    for (const Point& point : m_Points) {
        if (point.y < yMin)
            yMin = point.y;
        if (point.y > yMax)
            yMax = point.y;
    }
    return {yMin, yMax};
}

// With n = -1 the size becomes first, which cuts off the tail but can also lengthen the table with
// NaN points; Read relies on that to make room.
template <class T>
void CTableT<T>::RemovePoints(int first, int n)
{
    assert(first >= 0 && n >= -1 && "RemovePoints takes a start within the table and n >= -1");
    if (n == 0)
        return;
    if (n == -1) {
        m_Points.resize(static_cast<std::size_t>(first), Point{NotANumber<T>(), NotANumber<T>()});
        return;
    }
    assert(static_cast<std::size_t>(first) + static_cast<std::size_t>(n) <= m_Points.size() &&
           "removed points lie within the table");
    const auto begin = m_Points.begin() + first;
    m_Points.erase(begin, begin + n);
}

// The positional form carries no names, so its values must be read in the exact order Write puts
// them out; a change to one needs the same change in the other.
template <class T>
CTableT<T>& CTableT<T>::Read(const FileIO::CDataFile& file)
{
    Storage<std::string> xDimension(CUnit::DimensionString(m_XDimension), kXDimensionID);
    Storage<std::string> yDimension(CUnit::DimensionString(m_YDimension), kYDimensionID);
    Storage<std::string> label1(m_Label1, kLabel1ID);
    Storage<std::string> label2(m_Label2, kLabel2ID);
    Storage<std::string> label3(m_Label3, kLabel3ID);

    if (file.IsJson()) {
        file.ReadString(SCStrName());
        if (file.ReadString(xDimension))
            m_XDimension = CUnit::DimensionID(xDimension.Get());
        if (file.ReadString(yDimension))
            m_YDimension = CUnit::DimensionID(yDimension.Get());
        file.ReadString(label1);
        file.ReadString(label2);
        file.ReadString(label3);
        m_Label1 = label1;
        m_Label2 = label2;
        m_Label3 = label3;
        // Cleared before the array is looked for, so a record without one leaves the table empty.
        m_Points.clear();
        if (file.SelectCurrentArray(kPointsID)) {
            FileIO::ForEachCurrentElement(file, std::numeric_limits<std::size_t>::max(), [&](std::size_t) {
                // Each coordinate read as a field of the table's type, held to what it holds.
                Storage<T> x(NotANumber<T>(), kPointXID);
                Storage<T> y(NotANumber<T>(), kPointYID);
                if constexpr (std::is_same_v<T, float>) {
                    file.ReadFloat(x);
                    file.ReadFloat(y);
                } else {
                    file.ReadDouble(x);
                    file.ReadDouble(y);
                }
                // AddPoint sorts by x and drops a NaN x or one already present, so the points end
                // up strictly ascending whatever their order in the file, and the first of two
                // equal x wins.
                AddPoint(Point{x, y});
            });
            file.FinishCurrentArray(true);
        }
        return *this;
    }

    const int version = file.ReadInt();
    if (version < 1 || version > (file.IsBinary() ? kVersion : 1))
        throw std::runtime_error("read error (table)");
    file.ReadString(SCStrName());
    m_XDimension = CUnit::DimensionID(file.ReadString());
    m_YDimension = CUnit::DimensionID(file.ReadString());
    if (version > 1) {
        m_Label1 = file.ReadString();
        m_Label2 = file.ReadString();
        m_Label3 = file.ReadString();
    }
    // Two versions matter here: the record's own decides which fields are present, the file's
    // decides how the points are encoded.
    const bool raw = file.VersionFile() > 1;
    const int count = FileIO::ReadCount(file, raw ? kRawPointBytes : kTextPointBytes);
    // Sizes the table to count, and the loop then overwrites each point by position. SetPoint
    // keeps file order, repeated x and NaN, which AddPoint would not.
    RemovePoints(count, -1);
    for (int i = 0; i < count; ++i) {
        Point point;
        if (raw) {
            float x = 0;
            float y = 0;
            if (!FileIO::ReadFloatFromFile(file.File(), &x) || !FileIO::ReadFloatFromFile(file.File(), &y))
                throw std::runtime_error("read error (vector)");
            point = Point{x, y};
        } else {
            const auto xy = file.ReadVsingle2(DIMENSION_NONE);
            point = Point{xy[0], xy[1]};
        }
        SetPoint(i, point);
    }
    // Records before version 3 have no closing mark, so reading one there would consume whatever
    // comes next.
    if (version > 2)
        FileIO::ReadScopeEnd(file.File(), FileIO::SCOPE_RECORD);
    return *this;
}

template <class T>
void CTableT<T>::Write(FileIO::CDataFile& file) const
{
    const Storage<std::string> xDimension(CUnit::DimensionString(m_XDimension), kXDimensionID);
    const Storage<std::string> yDimension(CUnit::DimensionString(m_YDimension), kYDimensionID);

    if (file.IsJson()) {
        file.WriteString(SCStrName());
        file.WriteString(xDimension);
        file.WriteString(yDimension);
        file.WriteString(Storage<std::string>(m_Label1, kLabel1ID));
        file.WriteString(Storage<std::string>(m_Label2, kLabel2ID));
        file.WriteString(Storage<std::string>(m_Label3, kLabel3ID));
        file.WriteArrayStart(kPointsID, DIMENSION_NONE);
        for (const Point& point : m_Points) {
            file.WriteObjectStart(DIMENSION_NONE);
            // A float point in the shortest text that reads back as the same float (as a double,
            // narrowed, as reading takes it), not in the digits of the double it widens to.
            if constexpr (std::is_same_v<T, float>) {
                file.WriteFloat(Storage<float>(point.x, kPointXID));
                file.WriteFloat(Storage<float>(point.y, kPointYID));
            } else {
                file.WriteDouble(Storage<double>(point.x, kPointXID));
                file.WriteDouble(Storage<double>(point.y, kPointYID));
            }
            file.WriteObjectEnd(DIMENSION_NONE);
        }
        file.WriteArrayEnd(DIMENSION_NONE);
        return;
    }

    file.WriteInt(kVersion);
    file.WriteString(SCStrName());
    file.WriteString(xDimension);
    file.WriteString(yDimension);
    file.WriteString(std::string_view(m_Label1));
    file.WriteString(std::string_view(m_Label2));
    file.WriteString(std::string_view(m_Label3));
    file.WriteInt(GetNumPoints());
    for (const Point& point : m_Points) {
        // The positional form holds 4-byte floats, so the points of a double table lose digits
        // here: 0.1 comes back as about 0.1000000015.
        const float x = FileIO::NarrowToFloat(static_cast<double>(point.x));
        const float y = FileIO::NarrowToFloat(static_cast<double>(point.y));
        FileIO::WriteFloatToFile(file.File(), &x);
        FileIO::WriteFloatToFile(file.File(), &y);
    }
    FileIO::WriteScopeEnd(file.File(), FileIO::SCOPE_RECORD);
}

// Coordinates are compared in order and without tolerance, and std::equal with both end iterators
// is also false when the counts differ. m_Separator takes no part, just as in assignment.
template <class T>
bool CTableT<T>::operator==(const CTableT& other) const
{
    return Name() == other.Name() && m_XDimension == other.m_XDimension && m_YDimension == other.m_YDimension &&
           m_Label1 == other.m_Label1 && m_Label2 == other.m_Label2 && m_Label3 == other.m_Label3 &&
           std::equal(
               m_Points.begin(), m_Points.end(), other.m_Points.begin(), other.m_Points.end(),
               [](const Point& a, const Point& b) { return SameCoordinate(a.x, b.x) && SameCoordinate(a.y, b.y); });
}

// The member bodies are in this source file, so other files can link only against the types
// instantiated here; a further T needs its own line.
template class CTableT<float>;
template class CTableT<double>;

} // namespace Tarko::Data
