// CProfileResults: one effective-stress profile point of a soil profile result.
#pragma once

#include "framework/Entity.h"
#include "framework/Storage.h"

#include <vector>

namespace Tarko::FileIO {
class CDataFile;
}

// The capacity analysis appends one point per level, in level order: the layer and material there,
// the pore water pressure, the stresses, the undrained cohesion and the unit skin friction per
// material factor set. Stresses in Pa, levels in m.
//
// Positional form, version 10: layer and material (ints), the six floats, the number of
// unit-friction values and each value followed by a record end. Older versions: no layer before 8,
// no total vertical stress before 6, no unit friction before 7, and at 7 and 8 exactly one value
// (no count, no record end). Keyed form: the scalars by name (no object of its own), then array
// 1872 of objects each holding one value under member 1872.
class CProfileResults : public Tarko::BaseEntity
{
public:
    static int GetVersion() { return m_iVers; }
    // The keyed form's name of the unit-friction array and of each of its values.
    static constexpr Tarko::JsonNameID kUnitFrictionID = 1872;

    CProfileResults() : BaseEntity(0) {}
    // The defaults, then Read(file, version).
    CProfileResults(const Tarko::FileIO::CDataFile& file, int version);

    virtual CProfileResults* Clone() const;
    virtual CProfileResults& Read(const Tarko::FileIO::CDataFile& file, int version);
    virtual void Write(Tarko::FileIO::CDataFile& file) const;

    int GetLayer() const { return m_Layer; }
    void SetLayer(int layer) { m_Layer = layer; }
    int GetMaterial() const { return m_Material; }
    void SetMaterial(int material) { m_Material = material; }
    float GetDepth() const { return m_Depth; }
    void SetDepth(float depth) { m_Depth = depth; }
    float GetWaterPressure() const { return m_WaterPressure; }
    void SetWaterPressure(float pressure) { m_WaterPressure = pressure; }
    float GetHorzEffStress() const { return m_HorzEffStress; }
    void SetHorzEffStress(float stress) { m_HorzEffStress = stress; }
    float GetVertEffStress() const { return m_VertEffStress; }
    void SetVertEffStress(float stress) { m_VertEffStress = stress; }
    float GetUndrainedCohesion() const { return m_UndrainedCohesion; }
    void SetUndrainedCohesion(float cohesion) { m_UndrainedCohesion = cohesion; }
    float GetVerticalStress() const { return m_VerticalStress; }
    void SetVerticalStress(float stress) { m_VerticalStress = stress; }
    // Entry i (0-based material factor set); i must lie within the list.
    float GetUnitFriction(int i) const { return m_UnitFriction[static_cast<std::size_t>(i)]; }
    // Grows the list with zeros to i+1 entries when it is shorter, then sets entry i.
    void SetUnitFriction(int i, float value);

    bool operator==(const CProfileResults&) const = default;

    Tarko::Storage<int> m_Layer{0, 828};                                                 // index of the soil layer
    Tarko::Storage<int> m_Material{0, 874};                                              // index of the material
    Tarko::Storage<float> m_Depth{0.0f, 814, Tarko::DIMENSION_LENGTH};                   // m, level of the point
    Tarko::Storage<float> m_WaterPressure{0.0f, 1867, Tarko::DIMENSION_UNIT_RESISTANCE}; // Pa, pore water pressure
    Tarko::Storage<float> m_HorzEffStress{0.0f, 1868, Tarko::DIMENSION_STRESS};          // Pa
    Tarko::Storage<float> m_VertEffStress{0.0f, 1869, Tarko::DIMENSION_STRESS};          // Pa
    Tarko::Storage<float> m_UndrainedCohesion{0.0f, 1870, Tarko::DIMENSION_STRESS};      // Pa
    Tarko::Storage<float> m_VerticalStress{0.0f, 1871, Tarko::DIMENSION_STRESS};         // Pa, total
    std::vector<float> m_UnitFriction; // Pa, array 1872, one per material factor set

private:
    static constexpr int m_iVers = 10;

    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);
};
