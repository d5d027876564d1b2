// Sizing, copying and the stored forms of the results of one soil profile.
#include "engine/model/SoilProfileResult.h"

#include "framework/RecordIo.h"

#include <type_traits>

using Tarko::FileIO::CDataFile;
using Tarko::FileIO::CFieldReader;
using Tarko::FileIO::CFieldWriter;
using Tarko::FileIO::EElementObject;

namespace {

constexpr Tarko::JsonNameID kSectionsID = 1835;
constexpr Tarko::JsonNameID kProfilePointsID = 1841;
constexpr Tarko::JsonNameID kLimitingShaftFrictionID = 1842;
constexpr Tarko::JsonNameID kSettlementResultsID = 1843;

// The limiting shaft friction profile. Positional: the record version and count, then each record
// followed by a record end (the fixed-array reader; a list it cannot size stays empty and reading
// goes on). Keyed: array 1842 of records, each writing its own object.
template <class Io, class List>
void LimitingShaftFriction(const Io& io, List& records)
{
    const int version = CLimitingShaftFriction_Cal::GetVersion();
    if (io.IsJson()) {
        io.Records(records, kLimitingShaftFrictionID, version, EElementObject::BY_ELEMENT);
        return;
    }
    int storedVersion = version;
    int count = static_cast<int>(records.size());
    io.Plain(storedVersion);
    io.Plain(count);
    io.FixedArray(records, count, storedVersion);
}

// The settlement results. Positional: their version and number of results, which their reader
// takes as given, then the set. Keyed: the set writes itself as object 1843; a missing object
// leaves the set.
template <class Io, class Set>
void SettlementResults(const Io& io, Set& results)
{
    if constexpr (std::remove_cvref_t<Io>::IsReading()) {
        if (io.IsJson()) {
            io.Object(kSettlementResultsID, [&] { results.Read(io.File(), -1, -1); });
            return;
        }
        int version = 0;
        int count = 0;
        io.Plain(version);
        io.Plain(count);
        results.Read(io.File(), version, count);
    } else {
        if (!io.IsJson()) {
            io.Plain(CPile_Soil_Results_Len_Sec_Inc::GetVersion());
            io.Plain(results.GetSize());
        }
        results.Write(io.File());
    }
}

} // namespace

CSoilProfileResult::CSoilProfileResult(const CDataFile& file, int version) : CSoilProfileResult()
{
    Read(file, version);
}

CSoilProfileResult* CSoilProfileResult::Clone() const { return new CSoilProfileResult(*this); }

CSoilProfileResult& CSoilProfileResult::Read(const CDataFile& file, int version)
{
    Walk(*this, CFieldReader(file, version));
    return *this;
}

void CSoilProfileResult::Write(CDataFile& file) const
{
    file.WriteObjectStart(Tarko::DIMENSION_NONE);
    Walk(*this, CFieldWriter(file, c_iVers));
    file.WriteObjectEnd(Tarko::DIMENSION_NONE);
}

template <class Self, class Io>
void CSoilProfileResult::Walk(Self& self, Io&& io)
{
    io.Records(self.m_SectionResults, kSectionsID, CSectionResult::GetVersion(), EElementObject::BY_ELEMENT);
    if (io.Since(2))
        io.Records(self.m_ProfileResults, kProfilePointsID, CProfileResults::GetVersion());
    if (io.Since(3)) {
        LimitingShaftFriction(io, self.m_LimitingShaftFriction);
        SettlementResults(io, self.m_SettlementResults);
    }
}
