// CUDLSurcharges: one named, uniformly distributed surcharge acting at a level.
#pragma once

#include "framework/Entity.h"
#include "framework/Storage.h"

#include <string>

namespace Tarko::FileIO {
class CDataFile;
}

// Each stage holds a list of surcharges; the surcharge table edits them row by row. The record keeps
// its own name (the base's name is not used). Level in m, surcharge in Pa.
//
// Positional form: name, level, surcharge. Keyed form: the surcharge opens its own object (827 when
// written as a member; a bare element inside the stage's array) holding the same three members.
class CUDLSurcharges : public Tarko::NamedEntity
{
public:
    static constexpr int kVersion = 1;
    static Tarko::Storage<int> GetVersion() { return Tarko::Storage<int>(kVersion, Tarko::StorageName{}); }

    CUDLSurcharges() = default;
    // The defaults, then Read(file, version).
    CUDLSurcharges(const Tarko::FileIO::CDataFile& file, int version);

    virtual CUDLSurcharges* Clone() const;
    // The layout does not depend on the version.
    virtual CUDLSurcharges& Read(const Tarko::FileIO::CDataFile& file, int version);
    virtual void Write(Tarko::FileIO::CDataFile& file) const;

    // Level and surcharge 0; the name stays.
    void Empty();

    // The surcharge's own name (these hide the base's name operations).
    std::string Name() const { return m_Name; }
    void SetName(const std::string& name) { m_Name = name; }
    double Getlevel() const { return m_Level; }
    const Tarko::Storage<double>& GetLevelStorage() const { return m_Level; }
    void Setlevel(double level) { m_Level = level; }
    double GetSurcharge() const { return m_Surcharge; }
    const Tarko::Storage<double>& GetSurchargeStorage() const { return m_Surcharge; }
    void SetSurcharge(double surcharge) { m_Surcharge = surcharge; }

    bool operator==(const CUDLSurcharges&) const = default;

private:
    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);

    Tarko::Storage<double> m_Level{0.0, 802, Tarko::DIMENSION_LENGTH};     // m
    Tarko::Storage<double> m_Surcharge{0.0, 817, Tarko::DIMENSION_STRESS}; // Pa
    Tarko::Storage<std::string> m_Name{std::string(), 773};
};
