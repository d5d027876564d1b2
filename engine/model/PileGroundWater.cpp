// Copying, emptying and the stored forms of a groundwater profile.
#include "engine/model/PileGroundWater.h"

#include "framework/RecordIo.h"

#include <algorithm>
#include <cmath>
#include <limits>

using Tarko::Storage;
using Tarko::FileIO::CDataFile;
using Tarko::FileIO::CFieldReader;
using Tarko::FileIO::CFieldWriter;
using Tarko::FileIO::ECountRule;

namespace {
constexpr Tarko::JsonNameID kNameID = 773;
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
    return SameComponent(a.x, b.x) && SameComponent(a.y, b.y) && SameComponent(a.z, b.z) &&
           SameComponent(a.w, b.w);
}

// The point list. Positional: the count, then (x, level, pressure) as one three-float vector field
// per point. Keyed: the count as member 801, then array 792 of objects holding the level and the
// pressure; x is not carried. A count of 0 or less leaves the list (as stored files expect); the
// keyed array is read only when the count is above 0.
void Points(const CFieldReader& io, std::vector<PileGroundWater::Point>& points)
{
    const CDataFile& file = io.File();
    if (!io.IsJson()) {
        const int count =
            Tarko::FileIO::ReadCount(file, kMinPointBytes, ECountRule::NON_POSITIVE_KEEPS);
        if (count <= 0)
            return;
        points.assign(static_cast<std::size_t>(count), PileGroundWater::UnsetPoint());
        for (PileGroundWater::Point& point : points) {
            const auto read = file.ReadVsingle3(Tarko::DIMENSION_NONE);
            point = PileGroundWater::Point(read[0], read[1], read[2], 0.0);
        }
        return;
    }
    Storage<int> count(0, kCountID);
    file.ReadInt(count);
    if (count <= 0)
        return;
    points.clear();
    if (!file.SelectCurrentArray(kPointsID))
        return;
    for (const rapidjson::Value& item : file.GetCurrentRJObject().GetArray()) {
        file.SetCurrentRJObject(item);
        Storage<double> level(0.0, kLevelID, Tarko::DIMENSION_LENGTH);
        Storage<double> pressure(0.0, kPressureID, Tarko::DIMENSION_UNIT_RESISTANCE);
        file.ReadDouble(level, Tarko::DIMENSION_LENGTH);
        file.ReadDouble(pressure, Tarko::DIMENSION_UNIT_RESISTANCE);
        file.FinishCurrentObject(true);
        points.emplace_back(0.0, level, pressure, 0.0);
    }
    file.FinishCurrentArray(true);
}

void Points(const CFieldWriter& io, const std::vector<PileGroundWater::Point>& points)
{
    CDataFile& file = io.File();
    const int count = static_cast<int>(points.size());
    if (!io.IsJson()) {
        file.WriteInt(count);
        for (const PileGroundWater::Point& point : points) {
            file.WriteVsingle3(static_cast<float>(point.x), static_cast<float>(point.y),
                               static_cast<float>(point.z), Tarko::DIMENSION_NONE);
        }
        return;
    }
    file.WriteInt(Storage<int>(count, kCountID));
    file.WriteArrayStart(kPointsID, Tarko::DIMENSION_NONE);
    for (const PileGroundWater::Point& point : points) {
        file.WriteObjectStart(Tarko::DIMENSION_NONE);
        file.WriteDouble(Storage<double>(point.y, kLevelID, Tarko::DIMENSION_LENGTH));
        file.WriteDouble(Storage<double>(point.z, kPressureID, Tarko::DIMENSION_UNIT_RESISTANCE));
        file.WriteObjectEnd(Tarko::DIMENSION_NONE);
    }
    file.WriteArrayEnd(Tarko::DIMENSION_NONE);
}
} // namespace

PileGroundWater::PileGroundWater() : NamedEntity(0, "", kNameID) {}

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
    Points(io, self.m_WaterPoints);
}
