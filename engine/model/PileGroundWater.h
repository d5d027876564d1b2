// PileGroundWater: a groundwater profile, pore-water pressure against level by points, and the unit weight of water.
#pragma once

#include "framework/Entity.h"
#include "framework/Storage.h"
#include "numeric/VecTens.h"

#include <vector>

namespace Tarko::FileIO {
class CDataFile;
}

// Each stage holds a list of groundwater profiles; a soil profile names the one that applies to it.
// A point is (x, level m, pore-water pressure Pa, 0): x is 0 from the editors and the keyed form.
// A point made by resizing the list has x, level and pressure NaN and the fourth value 0.
//
// Positional form, version 6: from version 6 the name; the unit weight (float); the point count;
// each point as three floats (x, level, pressure). Keyed form: the profile is its own unnamed object
// holding the name, the unit weight, the count (member 801) and array 792 of {level, pressure}.
// In both forms a count of 0 or less leaves the points held as they were; a larger count replaces
// them.
class PileGroundWater : public Tarko::NamedEntity
{
public:
    using Point = Vec3<double>;

    static constexpr int kVersion = 6;
    static int GetVersion() { return kVersion; }
    static constexpr float kDefaultUnitWeight = 10000.0f; // N/m3

    PileGroundWater();
    // The defaults, then Read(file, version).
    PileGroundWater(const Tarko::FileIO::CDataFile& file, int version);

    virtual PileGroundWater* Clone() const;
    virtual PileGroundWater& Read(const Tarko::FileIO::CDataFile& file, int version);
    virtual void Write(Tarko::FileIO::CDataFile& file) const;

    // Unit weight 0 and no points; the name stays.
    void Empty();
    // Unit weight 10000 N/m3 and no points; the name stays.
    void Default();

    float GetUnitWeight() const { return m_UnitWeight; }
    void SetUnitWeight(float unitWeight) { m_UnitWeight = unitWeight; }

    // A point made by resizing: x, level and pressure unknown.
    static Point UnsetPoint();

    bool operator==(const PileGroundWater& other) const;

private:
    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);

    Tarko::Storage<float> m_UnitWeight{kDefaultUnitWeight, 722, Tarko::DIMENSION_UNIT_WEIGHT}; // N/m3

public:
    // The points in the order given (the first one's level is the water table); the groundwater
    // table and the analyses reach them directly.
    std::vector<Point> m_WaterPoints; // array 792
};
