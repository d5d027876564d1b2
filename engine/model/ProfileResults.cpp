// Unit friction per factor set and the stored forms of an effective-stress profile point.
#include "engine/model/ProfileResults.h"

#include "framework/RecordIo.h"

#include <cassert>
#include <type_traits>

using Tarko::FileIO::CDataFile;
using Tarko::FileIO::CFieldReader;
using Tarko::FileIO::CFieldWriter;

namespace {

// The unit friction list. Keyed: array 1872 of objects each holding the value as member 1872.
// Positional: the count, then each value followed by a record end; versions 7 and 8 held exactly
// one value, with neither count nor record end.
template <class Io, class List>
void UnitFriction(const Io& io, List& values)
{
    if (io.IsJson()) {
        io.Numbers(values, CProfileResults::kUnitFrictionID, CProfileResults::kUnitFrictionID);
        return;
    }
    if constexpr (std::remove_cvref_t<Io>::IsReading()) {
        const CDataFile& file = io.File();
        if (io.Version() < 9) {
            values.assign(1, file.ReadFloat());
            return;
        }
        // Each value takes a field and a record end.
        const int count = Tarko::FileIO::ReadCount(file, 2 * Tarko::FileIO::kMinElementBytes);
        values.assign(static_cast<std::size_t>(count), 0.0f);
        for (float& value : values) {
            value = file.ReadFloat();
            io.End();
        }
    } else {
        io.File().WriteInt(static_cast<int>(values.size()));
        for (float value : values) {
            io.File().WriteFloat(value);
            io.End();
        }
    }
}

} // namespace

CProfileResults::CProfileResults(const CDataFile& file, int version) : CProfileResults() { Read(file, version); }

CProfileResults* CProfileResults::Clone() const { return new CProfileResults(*this); }

void CProfileResults::SetUnitFriction(int i, float value)
{
    assert(i >= 0 && "a factor set index is not negative");
    const auto index = static_cast<std::size_t>(i);
    if (m_UnitFriction.size() <= index)
        m_UnitFriction.resize(index + 1, 0.0f);
    m_UnitFriction[index] = value;
}

CProfileResults& CProfileResults::Read(const CDataFile& file, int version)
{
    Walk(*this, CFieldReader(file, version));
    return *this;
}

void CProfileResults::Write(CDataFile& file) const { Walk(*this, CFieldWriter(file, m_iVers)); }

template <class Self, class Io>
void CProfileResults::Walk(Self& self, Io&& io)
{
    if (io.Since(8))
        io.Field(self.m_Layer);
    io.Field(self.m_Material);
    io.Field(self.m_Depth);
    io.Field(self.m_WaterPressure);
    io.Field(self.m_HorzEffStress);
    io.Field(self.m_VertEffStress);
    io.Field(self.m_UndrainedCohesion);
    if (io.Since(6))
        io.Field(self.m_VerticalStress);
    if (io.Since(7))
        UnitFriction(io, self.m_UnitFriction);
}
