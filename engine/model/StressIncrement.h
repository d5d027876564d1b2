// CStressIncrement: one point of a profile of horizontal and vertical stress increments against level.
#pragma once

#include "framework/Entity.h"
#include "framework/Storage.h"

namespace Tarko::FileIO {
class CDataFile;
}

// Each stage holds a list of stress increments; the stress-increment table edits them row by row.
// The name of the base is not used. Level in m, increments in Pa.
//
// Positional form: level, horizontal increment, vertical increment. Keyed form: the increment opens
// its own unnamed object holding the same three members.
class CStressIncrement : public Tarko::NamedEntity
{
public:
    static constexpr int kVersion = 1;
    static int GetVersion() { return kVersion; }

    CStressIncrement() = default;
    // The defaults, then Read(file, version).
    CStressIncrement(const Tarko::FileIO::CDataFile& file, int version);

    virtual CStressIncrement* Clone() const;
    // The layout does not depend on the version.
    virtual CStressIncrement& Read(const Tarko::FileIO::CDataFile& file, int version);
    virtual void Write(Tarko::FileIO::CDataFile& file) const;

    // Level and both increments 0.
    void Empty();

    double Getlevel() const { return m_Level; }
    const Tarko::Storage<double>& GetLevelStorage() const { return m_Level; }
    void Setlevel(double level) { m_Level = level; }
    double GetHstress() const { return m_HStress; }
    const Tarko::Storage<double>& GetHstressStorage() const { return m_HStress; }
    void SetHstress(double stress) { m_HStress = stress; }
    double GetVstress() const { return m_VStress; }
    const Tarko::Storage<double>& GetVstressStorage() const { return m_VStress; }
    void SetVstress(double stress) { m_VStress = stress; }

    bool operator==(const CStressIncrement&) const = default;

private:
    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);

    Tarko::Storage<double> m_Level{0.0, 802, Tarko::DIMENSION_LENGTH};   // m
    Tarko::Storage<double> m_HStress{0.0, 851, Tarko::DIMENSION_STRESS}; // Pa, horizontal increment
    Tarko::Storage<double> m_VStress{0.0, 852, Tarko::DIMENSION_STRESS}; // Pa, vertical increment
};
