// Entries and the stored forms of a limiting shaft friction profile point.
#include "engine/model/LimitingShaftFriction_Cal.h"

#include "framework/RecordIo.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <type_traits>

using Tarko::FileIO::CDataFile;
using Tarko::FileIO::CFieldReader;
using Tarko::FileIO::CFieldWriter;

// Copies, resizes and stores one point of a friction profile. Read and Write both pass through
// Walk, which visits the level and then the entries, so the order of fields is set in one place
// for both directions. Entries must be sized with SetNumSect or Read before they are accessed by
// index.
CLimitingShaftFriction_Cal* CLimitingShaftFriction_Cal::Clone() const { return new CLimitingShaftFriction_Cal(*this); }

CLimitingShaftFriction_Cal& CLimitingShaftFriction_Cal::Read(const CDataFile& file, int version)
{
    Walk(*this, CFieldReader(file, version));
    return *this;
}

void CLimitingShaftFriction_Cal::Write(CDataFile& file) const
{
    file.WriteObjectStart(Tarko::DIMENSION_NONE);
    Walk(*this, CFieldWriter(file, m_iVersion));
    file.WriteObjectEnd(Tarko::DIMENSION_NONE);
}

void CLimitingShaftFriction_Cal::SetNumSect(int n)
{
    // A negative n is clamped to 0 before the cast, which would otherwise turn it into a huge
    // unsigned size.
    m_LimitingShaftFriction.resize(static_cast<std::size_t>(std::max(n, 0)), 0.0);
}

double CLimitingShaftFriction_Cal::GetLimitingShaftFriction(int i) const
{
    assert(i >= 0 && static_cast<std::size_t>(i) < m_LimitingShaftFriction.size() &&
           "cross-section within the entries");
    return m_LimitingShaftFriction[static_cast<std::size_t>(i)];
}

void CLimitingShaftFriction_Cal::SetLimitingShaftFriction(int i, const double& value)
{
    assert(i >= 0 && static_cast<std::size_t>(i) < m_LimitingShaftFriction.size() &&
           "cross-section within the entries");
    m_LimitingShaftFriction[static_cast<std::size_t>(i)] = value;
}

template <class Self, class Io>
void CLimitingShaftFriction_Cal::Walk(Self& self, Io&& io)
{
    io.Field(self.m_Level);
    // Decided at compile time: Write passes a const Self, for which the assign below would not
    // compile.
    if constexpr (std::remove_cvref_t<Io>::IsReading()) {
        if (!io.Since(2)) {
            double entry = 0.0;
            io.Plain(entry);
            // Replaces whatever entries the object held, and returns because version 1 data has no
            // count for Numbers to read.
            self.m_LimitingShaftFriction.assign(1, entry);
            return;
        }
    }
    io.Numbers(self.m_LimitingShaftFriction, kEntriesID, kEntriesID);
}
