// CSoilProfile: a named stack of soil layers and the groundwater profile that applies to it.
#pragma once

#include "engine/model/PileGeoLayer.h"

#include "framework/Entity.h"
#include "framework/Storage.h"

#include <vector>

namespace Tarko::FileIO {
class CDataFile;
}

// Each stage holds its own soil profiles; the analyses run once per stage and profile. The layers
// stand top layer first. The groundwater reference is the 0-based index of a groundwater profile of
// the same stage, -1 for none; any other value names nothing (Varnek::UnknownGroundwaterReferences):
// a file holding one is refused on opening.
//
// Positional form, version 2: from version 2 the name; the groundwater index; the layers as a list
// of records (layer version, count, each layer followed by its record end).
// Keyed form: the profile is its own unnamed object holding the name, the groundwater index, the
// layer count (member 794, refused when it is not the number of layers) and array 828 of the layers.
class CSoilProfile : public Tarko::NamedEntity
{
public:
    static constexpr int kVersion = 2;
    // The member of the groundwater reference.
    static constexpr Tarko::JsonNameID kGroundWaterID = 791;
    static int GetVersion() { return kVersion; }

    CSoilProfile();
    // The defaults, then Read(file, version).
    CSoilProfile(const Tarko::FileIO::CDataFile& file, int version);

    virtual CSoilProfile* Clone() const;
    // The layers read replace those held.
    virtual CSoilProfile& Read(const Tarko::FileIO::CDataFile& file, int version);
    virtual void Write(Tarko::FileIO::CDataFile& file) const;

    // No groundwater profile and no layers; the name stays.
    void Empty();

    int GetGroundWaterProfile() const { return m_GroundWaterProfile; }
    void SetGroundWaterProfile(int profile) { m_GroundWaterProfile = profile; }
    int GetNumLayers() const { return static_cast<int>(m_Layers.size()); }
    std::vector<PileGeoLayer>& GetLayersArray() { return m_Layers; }
    const std::vector<PileGeoLayer>& GetLayersArray() const { return m_Layers; }
    // Layer i, 0 <= i < GetNumLayers(); not checked.
    PileGeoLayer& operator[](int i) { return m_Layers[static_cast<std::size_t>(i)]; }
    const PileGeoLayer& operator[](int i) const { return m_Layers[static_cast<std::size_t>(i)]; }

    bool operator==(const CSoilProfile&) const = default;

private:
    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);

    Tarko::Storage<int> m_GroundWaterProfile{-1, kGroundWaterID}; // 0-based index in the stage, -1 none

public:
    // Top layer first; the soil layers table inserts into and erases from it directly.
    std::vector<PileGeoLayer> m_Layers; // array 828
};
