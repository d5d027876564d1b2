// CLimitingShaftFriction_Cal: one point of a limiting shaft friction profile, per pile cross-section.
#pragma once

#include "framework/Entity.h"
#include "framework/Storage.h"

#include <vector>

namespace Tarko::FileIO {
class CDataFile;
}

// A level and, for each pile cross-section, the limiting unit shaft friction there (Pa). A soil
// profile result holds its profile as a list of these in level order, filled by the settlement
// analysis; the pile model keeps an older list of them read from old files only.
//
// Positional form (version 2): level, the number of entries, each entry; version 1 holds exactly one
// entry after the level. The list that holds the record writes its record end. Keyed form: the
// record opens its own object holding the level and array 728, one object per entry with the value
// under member 728.
class CLimitingShaftFriction_Cal : public Tarko::BaseEntity
{
public:
    // The keyed form's names: the level, and the array of entries with the member of each entry.
    static constexpr Tarko::JsonNameID kLevelID = 802;
    static constexpr Tarko::JsonNameID kEntriesID = 728;

    static int GetVersion() { return m_iVersion; }

    // Level 0, no entries.
    CLimitingShaftFriction_Cal() : BaseEntity(0) {}

    virtual CLimitingShaftFriction_Cal* Clone() const;
    virtual CLimitingShaftFriction_Cal& Read(const Tarko::FileIO::CDataFile& file, int version);
    virtual void Write(Tarko::FileIO::CDataFile& file) const;

    double GetLevel() const { return m_Level; }
    void SetLevel(const double& level) { m_Level = level; }

    // Resizes to n entries: kept entries keep their values, new ones are 0.
    void SetNumSect(int n);
    // The number of entries (cross-sections with a value).
    int GetNumSect() const { return static_cast<int>(m_LimitingShaftFriction.size()); }
    // Entry i (0-based cross-section); i must lie within the entries (the setter does not grow them).
    double GetLimitingShaftFriction(int i) const;
    void SetLimitingShaftFriction(int i, const double& value);

    bool operator==(const CLimitingShaftFriction_Cal&) const = default;

private:
    static constexpr int m_iVersion = 2;

    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);

    Tarko::Storage<double> m_Level{0.0, kLevelID, Tarko::DIMENSION_LENGTH}; // m
    std::vector<double> m_LimitingShaftFriction;                            // Pa, array 728, one per cross-section
};
