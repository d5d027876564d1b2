// EffectiveStressProfiles: the user-given vertical and horizontal effective stresses of one soil layer.
#pragma once

#include "framework/Entity.h"
#include "framework/GeoID.h"
#include "framework/Storage.h"

namespace Tarko::FileIO {
class CDataFile;
}

// Effective stresses at the top and base of a layer, used when the analysis options take effective
// stresses as user-defined. Every PileGeoLayer embeds one. Stresses in Pa.
//
// Positional form: the four stresses (floats), then the material reference. Keyed form: object 590
// holding the four stresses and the reference; a missing object or member leaves the value held.
class EffectiveStressProfiles : public Tarko::BaseEntity
{
public:
    static constexpr int kVersion = 1;
    static int GetVersion() { return kVersion; }

    EffectiveStressProfiles() = default;
    // The defaults, then Read(file, version).
    EffectiveStressProfiles(const Tarko::FileIO::CDataFile& file, int version);

    virtual EffectiveStressProfiles* Clone() const;
    // The layout does not depend on the version.
    virtual EffectiveStressProfiles& Read(const Tarko::FileIO::CDataFile& file, int version);
    void Write(Tarko::FileIO::CDataFile& file) const;

    // The four stresses 0 and the material reference emptied.
    void Empty();

    float GetVTopStress() const { return m_VTopStress; }
    const Tarko::Storage<float>& GetVTopStressStorage() const { return m_VTopStress; }
    void SetVTopStress(float value) { m_VTopStress = value; }
    float GetVBaseStress() const { return m_VBaseStress; }
    const Tarko::Storage<float>& GetVBaseStressStorage() const { return m_VBaseStress; }
    void SetVBaseStress(float value) { m_VBaseStress = value; }
    float GetHTopStress() const { return m_HTopStress; }
    const Tarko::Storage<float>& GetHTopStressStorage() const { return m_HTopStress; }
    void SetHTopStress(float value) { m_HTopStress = value; }
    float GetHBaseStress() const { return m_HBaseStress; }
    const Tarko::Storage<float>& GetHBaseStressStorage() const { return m_HBaseStress; }
    void SetHBaseStress(float value) { m_HBaseStress = value; }
    int GetMaterial() const { return m_Material.GetRef(); }
    void SetMaterial(int material) { m_Material.SetRef(material); }

    bool operator==(const EffectiveStressProfiles&) const = default;

private:
    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);

    Tarko::Storage<float> m_VTopStress{0.0f, 797, Tarko::DIMENSION_STRESS};  // Pa, vertical at the layer top
    Tarko::Storage<float> m_VBaseStress{0.0f, 798, Tarko::DIMENSION_STRESS}; // Pa, vertical at the layer base
    Tarko::Storage<float> m_HTopStress{0.0f, 799, Tarko::DIMENSION_STRESS};  // Pa, horizontal at the layer top
    Tarko::Storage<float> m_HBaseStress{0.0f, 800, Tarko::DIMENSION_STRESS}; // Pa, horizontal at the layer base
    Tarko::Data::GeoID m_Material;                                           // object 589; empty by default
};
