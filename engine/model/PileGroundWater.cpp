// Copying, emptying and the stored forms of a groundwater profile.
#include "engine/model/PileGroundWater.h"

#include "engine/model/EntityNameID.h"

#include "framework/RecordIo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <type_traits>

using Tarko::FileIO::CDataFile;
using Tarko::FileIO::CFieldReader;
using Tarko::FileIO::CFieldWriter;
using Tarko::FileIO::ECountRule;

namespace {
constexpr Tarko::JsonNameID kCountID = 801;
constexpr Tarko::JsonNameID kPointsID = 792;
constexpr Tarko::JsonNameID kLevelID = 802;
constexpr Tarko::JsonNameID kPressureID = 816;

// The fewest bytes of one positional point: three one-digit components, two blanks and a line end.
constexpr std::size_t kMinPointBytes = 6;

// Two points are the same when each component is, NaN matching NaN (rows not yet typed in).
bool SameComponent(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
bool SamePoint(const PileGroundWater::Point& a, const PileGroundWater::Point& b)
{
    return SameComponent(a.x, b.x) && SameComponent(a.y, b.y) && SameComponent(a.z, b.z) && SameComponent(a.w, b.w);
}

// One point. Positional: (x, level, pressure) as one three-float vector field. Keyed: an object
// holding the level and the pressure; x is not carried (it reads as 0, like a missing member).
void PointFields(const CFieldReader& io, PileGroundWater::Point& point)
{
    if (!io.IsJson()) {
        std::array<float, 3> read{};
        io.Plain(read);
        point = PileGroundWater::Point(read[0], read[1], read[2], 0.0);
        return;
    }
    double level = 0.0;
    double pressure = 0.0;
    io.Named(level, kLevelID, Tarko::DIMENSION_LENGTH);
    io.Named(pressure, kPressureID, Tarko::DIMENSION_UNIT_RESISTANCE);
    point = PileGroundWater::Point(0.0, level, pressure, 0.0);
}

void PointFields(const CFieldWriter& io, const PileGroundWater::Point& point)
{
    if (!io.IsJson()) {
        io.Plain(std::array{static_cast<float>(point.x), static_cast<float>(point.y), static_cast<float>(point.z)});
        return;
    }
    io.Named(point.y, kLevelID, Tarko::DIMENSION_LENGTH);
    io.Named(point.z, kPressureID, Tarko::DIMENSION_UNIT_RESISTANCE);
}

// The point list: the count, then the points (keyed: the count as member 801, then array 792). A
// count of 0 or less leaves the list (as stored files expect); the keyed array is read only when
// the count is above 0, and a positive count with no array empties the list. A profile without
// points is written with its count 0 and an empty array: the array is a member of the profile
// whatever the count, and its length must agree with the count as any list's does.
template <class Io, class Points>
void PointList(const Io& io, Points& points)
{
    const int keyedCount = io.KeyedCount(points, kCountID);
    if constexpr (std::remove_cvref_t<Io>::IsReading()) {
        if (io.IsJson()) {
            if (keyedCount <= 0) {
                const CDataFile& file = io.File();
                if (file.SelectCurrentArray(kPointsID)) {
                    const std::size_t held = file.GetRJArraySize();
                    file.FinishCurrentArray(true);
                    file.HoldCount(kCountID, keyedCount, held);
                }
                return;
            }
            points.clear();
        }
    }
    io.ObjectList(
        points, kPointsID, [](const auto& io, auto& point) { PointFields(io, point); },
        {.m_MinElementBytes = kMinPointBytes, .m_CountRule = ECountRule::NON_POSITIVE_KEEPS},
        PileGroundWater::UnsetPoint());
    if constexpr (std::remove_cvref_t<Io>::IsReading())
        io.File().HoldCount(kCountID, keyedCount, points.size());
}
} // namespace

PileGroundWater::PileGroundWater() : NamedEntity(0, "", Varnek::kEntityNameID) {}

PileGroundWater::PileGroundWater(const CDataFile& file, int version) : PileGroundWater() { Read(file, version); }

PileGroundWater* PileGroundWater::Clone() const { return new PileGroundWater(*this); }

PileGroundWater& PileGroundWater::Read(const CDataFile& file, int version)
{
    Walk(*this, CFieldReader(file, version));
    return *this;
}

void PileGroundWater::Write(CDataFile& file) const
{
    // The profile opens its own object (a stage's keyed list holds the profiles as bare objects).
    file.WriteObjectStart(Tarko::DIMENSION_NONE);
    Walk(*this, CFieldWriter(file, kVersion));
    file.WriteObjectEnd(Tarko::DIMENSION_NONE);
}

void PileGroundWater::Empty()
{
    m_UnitWeight = 0.0f;
    m_WaterPoints.clear();
}

void PileGroundWater::Default()
{
    m_UnitWeight = kDefaultUnitWeight;
    m_WaterPoints.clear();
}

PileGroundWater::Point PileGroundWater::UnsetPoint()
{
    constexpr double unset = std::numeric_limits<double>::quiet_NaN();
    return Point(unset, unset, unset, 0.0);
}

bool PileGroundWater::operator==(const PileGroundWater& other) const
{
    return NamedEntity::operator==(other) && m_UnitWeight == other.m_UnitWeight &&
           std::ranges::equal(m_WaterPoints, other.m_WaterPoints, SamePoint);
}

template <class Self, class Io>
void PileGroundWater::Walk(Self& self, Io&& io)
{
    if (io.Since(6))
        io.Field(self.SCStrName());
    io.Field(self.m_UnitWeight);
    PointList(io, self.m_WaterPoints);
}
