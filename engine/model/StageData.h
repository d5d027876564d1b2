// CStageData: one construction stage: its soil, groundwater, surcharges, stress increments, loads, thermal and cyclic loading and messages.
#pragma once

#include "engine/model/DravikVector.h"
#include "engine/model/PileGroundWater.h"
#include "engine/model/PileSoilInterfaceData.h"
#include "engine/model/SoilProfile.h"
#include "engine/model/StressIncrement.h"
#include "engine/model/UDLSurcharges.h"

#include "framework/Entity.h"
#include "framework/Storage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tarko::FileIO {
class CDataFile;
}

// The model holds its stages in order and the analyses run stage by stage; a cyclic stage is
// expanded into copies for the settlement analysis. The thermal state of a stage is either a
// non-cyclic temperature range or a cyclic temperature change; cyclic loading may also be
// mechanical (a load at the cyclic load location). Levels in m, loads in N, temperatures in
// degrees C.
//
// Positional form, version 8: name; soil profiles, groundwater profiles and load rows (each list:
// element version, count, elements with their record ends); from version 2 the messages (count,
// texts); from version 7 the stress increments; from version 3 the thermal and cyclic settings
// (versions 3 to 5 hold a dropped double after the first flag, versions 4 and 5 a dropped flag
// after the number of cycles; the cyclic-thermal settings from version 5); from version 7 the UDL
// surcharges. Older stages take their thermal settings from the thermal load rows (version 2 and
// before) or turn a cyclic non-cyclic-thermal stage into a cyclic thermal one (versions 3 and 4).
//
// Keyed form: the stage writes its members into the object its container opens: name, arrays of
// soil profiles, groundwater profiles, loads and message objects, the stress increment count and
// array, the settings, the surcharge count and array. An array present in the file replaces the
// list; an absent one leaves it.
class CStageData : public Tarko::NamedEntity
{
public:
    static constexpr int m_iVersion = 8;
    static int GetVersion() { return m_iVersion; }

    // Item codes of the change flags that the stage tree reads and clears.
    static constexpr std::int64_t kChangeSoilProfiles = 6;
    static constexpr std::int64_t kChangeGroundWater = 7;
    static constexpr std::int64_t kChangeLoads = 11;
    static constexpr std::int64_t kChangeThermal = 19;
    // The keyed array of the soil profiles.
    static constexpr Tarko::JsonNameID kSoilProfilesID = 821;

    CStageData();
    // A default stage, then Read(file, version).
    CStageData(const Tarko::FileIO::CDataFile& file, int version);

    virtual CStageData* Clone() const;
    virtual CStageData& Read(const Tarko::FileIO::CDataFile& file, int version);
    virtual void Write(Tarko::FileIO::CDataFile& file) const;

    int IsNonCyclicThermalLoadApplied() const { return m_NonCyclicThermalLoadApplied ? 1 : 0; }
    void SetNonCyclicThermalLoadApplied(int applied) { m_NonCyclicThermalLoadApplied = applied != 0; }
    double GetTempRange() const { return m_TempRange; }
    const Tarko::Storage<double>& GetTempRangeStorage() const { return m_TempRange; }
    void SetTempRange(double range) { m_TempRange = range; }
    double GetCyclicMechLoad() const { return m_CyclicMechLoad; }
    const Tarko::Storage<double>& GetCyclicMechLoadStorage() const { return m_CyclicMechLoad; }
    void SetCyclicMechLoad(double load) { m_CyclicMechLoad = load; }
    double GetCyclicTempChange() const { return m_CyclicTempChange; }
    const Tarko::Storage<double>& GetCyclicTempChangeStorage() const { return m_CyclicTempChange; }
    void SetCyclicTempChange(double change) { m_CyclicTempChange = change; }
    int IsCyclic() const { return m_Cyclic ? 1 : 0; }
    void SetCyclic(int cyclic) { m_Cyclic = cyclic != 0; }
    int GetNumCycles() const { return m_NumCycles; }
    void SetNumCycles(int cycles) { m_NumCycles = cycles; }
    bool IsCyclicThermal() const { return m_CyclicThermal; }
    void SetCyclicThermal(bool cyclicThermal) { m_CyclicThermal = cyclicThermal; }
    double GetCyclicLoadLocation() const { return m_CyclicLoadLocation; }
    const Tarko::Storage<double>& GetCyclicLoadLocationStorage() const { return m_CyclicLoadLocation; }
    void SetLoadLocation(double level) { m_CyclicLoadLocation = level; }

    // 1 when the stage applies a non-cyclic thermal load or is cyclic thermal.
    int IsThermal() const;

    // The change flag of item code 6, 7, 11 or 19; other codes have none (false, and setting them
    // changes nothing).
    bool IsChanged(std::int64_t code) const;
    void SetChange(bool value, std::int64_t code);

    bool operator==(const CStageData&) const = default;

    // The lists, reached directly by the analyses, the tables and the shell.
    std::vector<CSoilProfile> m_SoilProfiles;             // array 821; index = soil profile number
    std::vector<CUDLSurcharges> m_UDLSurcharges;          // array 827, count member 790
    std::vector<CStressIncrement> m_StressIncrements;     // array 853, count member 854
    std::vector<PileGroundWater> m_GroundWater;           // array 791
    CDravikVector<CPileSoilInterfaceData> m_AppliedLoads; // array 822, in input order
    CDravikVector<std::string> m_Messages;                // array 826 of {826: text}

private:
    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);
    // Thermal settings of stages stored before they had their present form.
    void UpgradeThermalSettings(int version);

    // Change flags (not stored).
    bool m_SoilProfilesChanged = false;
    bool m_GroundWaterChanged = false;
    bool m_LoadsChanged = false;
    bool m_ThermalChanged = false;

    Tarko::Storage<bool> m_NonCyclicThermalLoadApplied{false, 781};
    Tarko::Storage<double> m_TempRange{0.0, 782, Tarko::DIMENSION_TEMPERATURE};        // degrees C
    Tarko::Storage<double> m_CyclicMechLoad{0.0, 786, Tarko::DIMENSION_FORCE};         // N
    Tarko::Storage<double> m_CyclicTempChange{0.0, 787, Tarko::DIMENSION_TEMPERATURE}; // degrees C
    Tarko::Storage<bool> m_Cyclic{false, 783};
    Tarko::Storage<int> m_NumCycles{1, 784};
    Tarko::Storage<bool> m_CyclicThermal{false, 785};
    Tarko::Storage<double> m_CyclicLoadLocation{0.0, 788, Tarko::DIMENSION_LENGTH}; // m, a level
};
