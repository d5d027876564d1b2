// Load factors, load-type keywords and the stored forms of a stage's load row.
#include "engine/model/PileSoilInterfaceData.h"

#include "engine/model/EntityNameID.h"

#include "framework/RecordIo.h"

#include <algorithm>
#include <type_traits>

using Tarko::FileIO::CDataFile;
using Tarko::FileIO::CFieldReader;
using Tarko::FileIO::CFieldWriter;

namespace {
// The object a row writes; inside the stage's load array it is the element itself.
constexpr Tarko::JsonNameID kObjectID = 822;
constexpr Tarko::JsonNameID kLoadFactorsID = 810;
constexpr Tarko::JsonNameID kLoadFactorID = 340;
// The load type has no member: older positional rows alone hold it.
constexpr Tarko::JsonNameID kLoadTypeID = 0;

// Rows of files older than the thermal members take a concrete-like coefficient of expansion.
constexpr double kLegacyAlpha = 1e-5; // 1/degrees C
} // namespace

CPileSoilInterfaceData::CPileSoilInterfaceData(const std::string& name) : NamedEntity(0, name, Varnek::kEntityNameID) {}

CPileSoilInterfaceData* CPileSoilInterfaceData::Clone() const { return new CPileSoilInterfaceData(*this); }

CPileSoilInterfaceData& CPileSoilInterfaceData::Read(const CDataFile& file, int version)
{
    Walk(*this, CFieldReader(file, version));
    return *this;
}

void CPileSoilInterfaceData::Write(CDataFile& file) const
{
    file.WriteObjectStart(kObjectID, Tarko::DIMENSION_NONE);
    Walk(*this, CFieldWriter(file, kVersion));
    file.WriteObjectEnd(Tarko::DIMENSION_NONE);
}

double CPileSoilInterfaceData::GetLoadFactor(int set) const
{
    if (set < 0 || static_cast<std::size_t>(set) >= m_LoadFactors.size())
        return 1.0;
    return m_LoadFactors[static_cast<std::size_t>(set)];
}

void CPileSoilInterfaceData::SetLoadFactorSet(int set, double value)
{
    if (set < 0 || static_cast<std::size_t>(set) >= m_LoadFactors.size())
        return;
    m_LoadFactors[static_cast<std::size_t>(set)] = value;
}

void CPileSoilInterfaceData::ResetActionFactors(int count)
{
    m_LoadFactors.assign(static_cast<std::size_t>(std::max(count, 0)), 1.0);
}

std::string CPileSoilInterfaceData::GetLoadType(LoadType type) { return type != FORCE_DISP ? "THERMAL" : "FORCE_DISP"; }

CPileSoilInterfaceData::LoadType CPileSoilInterfaceData::MapCStrToLoadType(const std::string& keyword)
{
    return keyword == "FORCE_DISP" ? FORCE_DISP : THERMAL;
}

template <class Self, class Io>
void CPileSoilInterfaceData::Walk(Self& self, Io&& io)
{
    io.Field(self.m_Level);
    io.Field(self.m_LimitingShaftSkinFriction);
    io.Field(self.m_AppliedLoad);
    io.Field(self.m_PrescribedSoilDisplacement);
    if (io.Since(2)) {
        io.Field(self.SCStrName());
        io.Field(self.m_Factor);
        io.FlagWord(self.m_Favourable);
        io.FlagWord(self.m_Permanent);
    }
    if (io.Since(3))
        io.Numbers(self.m_LoadFactors, kLoadFactorsID, kLoadFactorID);

    // The thermal members are stored only by positional versions 5 and 6; older rows get the
    // values of a plain force row, and current rows (and the keyed form) keep what they hold.
    if constexpr (std::decay_t<Io>::IsReading()) {
        const int version = io.Version();
        if (io.IsJson() || version >= 7)
            return;
        if (version <= 4) {
            self.m_LoadType = FORCE_DISP;
            self.m_Alpha = kLegacyAlpha;
            self.m_TempRange = 0.0;
            self.m_NumCycles = 1;
            self.m_Cyclic = false;
            return;
        }
        // Stored rows read their type as its keyword does: any number other than 0 is thermal.
        Tarko::Storage<int> type(FORCE_DISP, kLoadTypeID);
        io.ZeroOrOther(type, THERMAL);
        self.m_LoadType = static_cast<LoadType>(type.Get());
        io.Field(self.m_Alpha);
        io.Field(self.m_TempRange);
        io.Count(self.m_NumCycles);
        if (version == 6)
            io.FlagWord(self.m_Cyclic);
        else
            self.m_Cyclic = false;
    }
}
