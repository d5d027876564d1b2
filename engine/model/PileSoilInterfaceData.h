// CPileSoilInterfaceData: one row of a stage's static loads and prescribed soil displacements.
#pragma once

#include "framework/Entity.h"
#include "framework/Storage.h"

#include <string>
#include <vector>

namespace Tarko::FileIO {
class CDataFile;
}

// At a level along the pile: an applied load and/or a prescribed soil displacement, the load's
// action factors (one per action-factor set, 0-based) and its permanent and favourable character.
// Older files also described thermal loads as rows; the load type, alpha, temperature range, cyclic
// flag and number of cycles survive for reading those (positional versions 5 and 6 only) and for
// the upgrade that moves thermal loading into the stage. Levels and displacements in m, loads in N.
//
// Positional form, version 7: level, limiting shaft skin friction, applied load, prescribed soil
// displacement; from version 2 name, factor, favourable, permanent (words YES/NO); from version 3
// the factor count and the factors; versions 5 and 6 then hold the thermal members. The list owner
// writes the record end. Keyed form: the row opens its own object (822 when written as a member;
// a bare element inside the stage's array); array 810 holds one object per factor, member 340.
class CPileSoilInterfaceData : public Tarko::NamedEntity
{
public:
    enum LoadType : int { FORCE_DISP = 0, THERMAL = 1 };

    static constexpr int kVersion = 7;
    static Tarko::Storage<int> GetVersion() { return Tarko::Storage<int>(kVersion, Tarko::StorageName{}); }
    static constexpr const char* kDefaultName = "Applied Load/Disp #";

    explicit CPileSoilInterfaceData(const std::string& name = kDefaultName);

    virtual CPileSoilInterfaceData* Clone() const;
    virtual CPileSoilInterfaceData& Read(const Tarko::FileIO::CDataFile& file, int version);
    virtual void Write(Tarko::FileIO::CDataFile& file) const;

    double GetLevel() const { return m_Level; }
    const Tarko::Storage<double>& GetLevelStorage() const { return m_Level; }
    void SetLevel(const double& level) { m_Level = level; }
    double GetLimitingShaftSkinFriction() const { return m_LimitingShaftSkinFriction; }
    void SetLimitingShaftSkinFriction(const double& friction) { m_LimitingShaftSkinFriction = friction; }
    double GetAppliedLoad() const { return m_AppliedLoad; }
    const Tarko::Storage<double>& GetAppliedLoadStorage() const { return m_AppliedLoad; }
    void SetAppliedLoad(const double& load) { m_AppliedLoad = load; }
    double GetPrescribedSoilDisplacement() const { return m_PrescribedSoilDisplacement; }
    const Tarko::Storage<double>& GetPrescribedSoilDisplacementStorage() const { return m_PrescribedSoilDisplacement; }
    void SetPrescribedSoilDisplacement(const double& displacement) { m_PrescribedSoilDisplacement = displacement; }
    double GetFactor() const { return m_Factor; }
    void SetFactor(double factor) { m_Factor = factor; }
    bool IsFavourable() const { return m_Favourable; }
    void SetFavourable(bool favourable) { m_Favourable = favourable; }
    bool IsPermanent() const { return m_Permanent; }
    void SetPermanent(bool permanent) { m_Permanent = permanent; }
    LoadType GetLoadType() const { return m_LoadType; }
    void SetLoadType(LoadType type) { m_LoadType = type; }
    double GetAlpha() const { return m_Alpha; }
    void SetAlpha(double alpha) { m_Alpha = alpha; }
    double GetTempRange() const { return m_TempRange; }
    void SetTempRange(double range) { m_TempRange = range; }
    bool IsCyclic() const { return m_Cyclic; }
    void SetCyclic(bool cyclic) { m_Cyclic = cyclic; }
    int GetNumCycles() const { return m_NumCycles; }
    void SetNumCycles(int cycles) { m_NumCycles = cycles; }

    // The load factor of action-factor set `set` (0-based). A set the row holds no factor for
    // counts as unfactored: 1.0; setting it changes nothing.
    double GetLoadFactor(int set) const;
    void SetLoadFactorSet(int set, double value);
    std::vector<double> GetLoadFactorVector() const { return m_LoadFactors; }
    // Exactly `count` factors of 1.0 (none for a count of 0 or less).
    void ResetActionFactors(int count);

    // Keywords of the load type: "THERMAL" for any non-zero value, "FORCE_DISP" for 0; only the exact
    // text "FORCE_DISP" maps to FORCE_DISP, any other text to THERMAL.
    static std::string GetLoadType(LoadType type);
    static LoadType MapCStrToLoadType(const std::string& keyword);

    bool operator==(const CPileSoilInterfaceData&) const = default;

private:
    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);

    Tarko::Storage<double> m_Level{0.0, 802, Tarko::DIMENSION_LENGTH};                              // m
    Tarko::Storage<double> m_LimitingShaftSkinFriction{0.0, 803, Tarko::DIMENSION_UNIT_RESISTANCE}; // Pa
    Tarko::Storage<double> m_AppliedLoad{0.0, 804, Tarko::DIMENSION_FORCE};                         // N
    Tarko::Storage<double> m_PrescribedSoilDisplacement{0.0, 805, Tarko::DIMENSION_DISPLACEMENT};   // m
    Tarko::Storage<double> m_Factor{0.0, 806};
    Tarko::Storage<bool> m_Favourable{false, 807};
    Tarko::Storage<bool> m_Permanent{true, 808};
    LoadType m_LoadType = FORCE_DISP;
    Tarko::Storage<double> m_Alpha{0.0, 732};                                   // 1/degrees C
    Tarko::Storage<double> m_TempRange{0.0, 812, Tarko::DIMENSION_TEMPERATURE}; // degrees C
    Tarko::Storage<bool> m_Cyclic{false, 783};
    Tarko::Storage<int> m_NumCycles{1, 813};
    std::vector<double> m_LoadFactors; // array 810, element member 340; one per action-factor set
};
