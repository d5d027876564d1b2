// Change flags, thermal queries, the stored forms of a stage and the upgrade of older stages.
#include "engine/model/StageData.h"

#include "engine/design/RecordWalk.h"
#include "engine/model/EntityNameID.h"

#include "framework/RecordIo.h"

#include <algorithm>

using Tarko::FileIO::CDataFile;
using Tarko::FileIO::CFieldReader;
using Tarko::FileIO::CFieldWriter;
using Tarko::FileIO::EElementObject;

namespace {

constexpr Tarko::JsonNameID kGroundWaterID = 791;
constexpr Tarko::JsonNameID kLoadsID = 822;
constexpr Tarko::JsonNameID kMessagesID = 826; // the array and each element's text member
constexpr Tarko::JsonNameID kStressIncrementsID = 853;
constexpr Tarko::JsonNameID kStressIncrementCountID = 854;
constexpr Tarko::JsonNameID kSurchargesID = 827;
constexpr Tarko::JsonNameID kSurchargeCountID = 790;

// Load rows. Positional: row version, count, each row with its record end; reading fills the rows
// in place (a row of version 1 keeps the name of a new row). Keyed: array 822 of the rows' own
// objects, which replaces the rows when present.
template <class Io, class Rows>
void LoadRows(Io& io, Rows& rows)
{
    if constexpr (Varnek::kReading<Io>) {
        if (!io.IsJson()) {
            int rowVersion = 0;
            int count = 0;
            io.Plain(rowVersion);
            io.Plain(count);
            io.FixedArray(rows, count, rowVersion);
            return;
        }
    }
    io.Records(rows, kLoadsID, CPileSoilInterfaceData::kVersion, EElementObject::BY_ELEMENT);
}

// Messages. Positional: count, each text with its record end. Keyed: array 826 of objects holding
// the text as member 826, which replaces the messages when present.
template <class Io, class Texts>
void MessageTexts(Io& io, Texts& texts)
{
    io.ObjectList(texts, kMessagesID, [](const auto& io, auto& text) { io.Named(text, kMessagesID); },
                  {.m_End = Tarko::FileIO::EElementEnd::ELEMENT});
}

// A field that older positional stages hold and that is no longer used: read and dropped.
template <class Io>
void DropDouble(Io& io)
{
    double dropped = 0.0;
    io.Plain(dropped);
}

template <class Io>
void DropFlagWord(Io& io)
{
    Tarko::Storage<bool> dropped(false, 0);
    io.FlagWord(dropped);
}

} // namespace

CStageData::CStageData() : NamedEntity(0, std::string(), Varnek::kEntityNameID) {}

CStageData::CStageData(const CDataFile& file, int version) : CStageData() { Read(file, version); }

CStageData* CStageData::Clone() const { return new CStageData(*this); }

CStageData& CStageData::Read(const CDataFile& file, int version)
{
    Walk(*this, CFieldReader(file, version));
    if (!file.IsJson())
        UpgradeThermalSettings(version);
    return *this;
}

void CStageData::Write(CDataFile& file) const { Walk(*this, CFieldWriter(file, m_iVersion)); }

int CStageData::IsThermal() const { return m_NonCyclicThermalLoadApplied || m_CyclicThermal ? 1 : 0; }

bool CStageData::IsChanged(std::int64_t code) const
{
    switch (code) {
    case kChangeSoilProfiles: return m_SoilProfilesChanged;
    case kChangeGroundWater: return m_GroundWaterChanged;
    case kChangeLoads: return m_LoadsChanged;
    case kChangeThermal: return m_ThermalChanged;
    default: return false;
    }
}

void CStageData::SetChange(bool value, std::int64_t code)
{
    switch (code) {
    case kChangeSoilProfiles: m_SoilProfilesChanged = value; break;
    case kChangeGroundWater: m_GroundWaterChanged = value; break;
    case kChangeLoads: m_LoadsChanged = value; break;
    case kChangeThermal: m_ThermalChanged = value; break;
    default: break;
    }
}

template <class Self, class Io>
void CStageData::Walk(Self& self, Io&& io)
{
    // Positional fields that only some older versions hold.
    const bool positionalRead = Varnek::kReading<Io> && !io.IsJson();
    const int version = io.Version();

    io.Field(self.SCStrName());
    io.Records(self.m_SoilProfiles, kSoilProfilesID, CSoilProfile::GetVersion(), EElementObject::BY_ELEMENT);
    io.Records(self.m_GroundWater, kGroundWaterID, PileGroundWater::GetVersion(), EElementObject::BY_ELEMENT);
    LoadRows(io, self.m_AppliedLoads);
    if (io.Since(2))
        MessageTexts(io, self.m_Messages);
    if (io.Since(7)) {
        const int increments = io.KeyedCount(self.m_StressIncrements, kStressIncrementCountID);
        io.Records(self.m_StressIncrements, kStressIncrementsID, CStressIncrement::GetVersion(),
                   EElementObject::BY_ELEMENT);
        if (Varnek::kReading<Io> && io.IsJson())
            io.File().HoldCount(kStressIncrementCountID, increments, self.m_StressIncrements.size());
    }
    if (io.Since(3)) {
        io.FlagInt(self.m_NonCyclicThermalLoadApplied);
        if (positionalRead && version <= 5)
            DropDouble(io);
        io.Field(self.m_TempRange);
        io.FlagInt(self.m_Cyclic);
        io.Count(self.m_NumCycles);
    }
    if (positionalRead && (version == 4 || version == 5))
        DropFlagWord(io);
    if (io.Since(5)) {
        io.FlagWord(self.m_CyclicThermal);
        io.Field(self.m_CyclicMechLoad);
        io.Field(self.m_CyclicTempChange);
        io.Field(self.m_CyclicLoadLocation);
    }
    if (io.Since(7)) {
        const int surcharges = io.KeyedCount(self.m_UDLSurcharges, kSurchargeCountID);
        io.Records(self.m_UDLSurcharges, kSurchargesID, CUDLSurcharges::kVersion, EElementObject::BY_ELEMENT);
        if (Varnek::kReading<Io> && io.IsJson())
            io.File().HoldCount(kSurchargeCountID, surcharges, self.m_UDLSurcharges.size());
    }
}

void CStageData::UpgradeThermalSettings(int version)
{
    if (version <= 2) {
        // Thermal loading was described by load rows; the stage gathers it.
        const auto isThermal = [](const CPileSoilInterfaceData& row) {
            return row.GetLoadType() == CPileSoilInterfaceData::THERMAL;
        };
        m_NonCyclicThermalLoadApplied = std::ranges::any_of(m_AppliedLoads, isThermal);
        m_Cyclic = false;
        m_NumCycles = 1;
        m_TempRange = 0.0;
        for (const CPileSoilInterfaceData& row : m_AppliedLoads) {
            if (!isThermal(row))
                continue;
            if (row.IsCyclic()) {
                m_Cyclic = true;
                m_NumCycles = std::max(m_NumCycles.Get(), row.GetNumCycles());
            } else {
                m_TempRange = m_TempRange + row.GetTempRange();
            }
        }
        m_CyclicThermal = false;
        m_CyclicMechLoad = 0.0;
        m_CyclicTempChange = 0.0;
        m_CyclicLoadLocation = 0.0;
    } else if (version <= 4) {
        // A cyclic stage with a temperature range was a cyclic thermal stage.
        m_CyclicThermal = false;
        m_CyclicMechLoad = 0.0;
        m_CyclicTempChange = 0.0;
        m_CyclicLoadLocation = 0.0;
        if (m_Cyclic) {
            if (m_NonCyclicThermalLoadApplied) {
                m_CyclicThermal = true;
                m_NonCyclicThermalLoadApplied = false;
                m_CyclicTempChange = m_TempRange.Get();
                m_TempRange = 0.0;
            } else {
                m_Cyclic = false;
            }
        }
    }
}
