// Stored form and point order of a GeoCurve.
#include "framework/GeoCurve.h"

#include "framework/FiniteNumbersOnly.h"
#include "framework/RecordIo.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <utility>

namespace Tarko::Data {

namespace {

constexpr JsonNameID kCurvePointsID = 1364;
constexpr int kPointVersion = 1;

// The four values of a point with their member names in the keyed form, in stored order.
constexpr std::pair<double GeoCurve::Point::*, JsonNameID> kPointFields[] = {
    {&GeoCurve::Point::x, 1760},
    {&GeoCurve::Point::y, 1764},
    {&GeoCurve::Point::third, 100101},
    {&GeoCurve::Point::fourth, 100102},
};

bool SameValue(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Strict weak order on x with NaN after every number (NaN compares false with everything, which
// would break the sort's precondition).
bool LessX(double a, double b)
{
    if (std::isnan(b))
        return !std::isnan(a);
    return a < b;
}

} // namespace

bool GeoCurve::Point::operator==(const Point& other) const
{
    return std::ranges::all_of(kPointFields,
                               [&](const auto& field) { return SameValue(this->*field.first, other.*field.first); });
}

GeoCurve::Point& GeoCurve::Point::Read(const FileIO::CDataFile& file, int /*version*/)
{
    for (const auto& [member, id] : kPointFields) {
        // The two values no user of a curve reads may hold anything a point was made with: the
        // curve grids of earlier versions made points whose third value was NaN.
        const bool unused = member == &Point::third || member == &Point::fourth;
        std::optional<FileIO::CFiniteNumbersOnly> anyNumber;
        if (unused)
            anyNumber.emplace(false);
        Storage<double> value(this->*member, id);
        file.ReadDouble(value);
        this->*member = value;
    }
    return *this;
}

void GeoCurve::Point::Write(FileIO::CDataFile& file) const
{
    for (const auto& [member, id] : kPointFields)
        file.WriteDouble(Storage<double>(this->*member, id));
}

void GeoCurve::SortOnX() { std::ranges::stable_sort(m_Points, LessX, &Point::x); }

template <class Self, class Io>
void GeoCurve::Walk(Self& self, Io&& io)
{
    io.Field(self.m_Name);
    io.Record(self.m_Reference, 0);
    io.Records(self.m_Points, kCurvePointsID, kPointVersion);
}

GeoCurve& GeoCurve::Read(const FileIO::CDataFile& file, int version)
{
    if (!file.IsJson() && version > m_iVersion)
        throw std::runtime_error("read error");
    Walk(*this, FileIO::CFieldReader(file, version));
    return *this;
}

void GeoCurve::Write(FileIO::CDataFile& file, int /*version*/) const
{
    const FileIO::CFieldWriter io(file, m_iVersion);
    io.Object(kJsonNameID, [&] { Walk(*this, io); });
}

} // namespace Tarko::Data
