// PileGeoLayer: one soil layer of a soil profile (top level, material, skin-friction sign, user effective stresses).
#pragma once

#include "engine/model/EffectiveStressProfiles.h"

#include "framework/Entity.h"
#include "framework/GeoID.h"
#include "framework/Storage.h"

namespace Tarko::FileIO {
class CDataFile;
struct COptionSet;
} // namespace Tarko::FileIO

// A layer is given by its top level alone: it reaches down to the next layer's top (the last one
// without end). Its material is a kind (1 undrained, 2 drained, 3 air or void) and a 1-based
// position in the model's list of that kind (0 for air or void).
//
// Positional form, version 7: top level; from version 6 material type and skin-friction sign (int);
// the material reference; from version 7 the effective-stress record's version and that record.
// Layers of version 5 or less keep type 1 and positive skin friction; the post-load processing sets
// both from the combined material such files hold. A stored kind other than 1, 2 or 3 is refused,
// naming the member.
// Keyed form: the layer is its own unnamed object; the effective-stress version is member 796.
class PileGeoLayer : public Tarko::BaseEntity
{
public:
    // The kinds of material a layer holds, with the values files store; any other stored value is
    // no material at all.
    enum MATERIAL_TYPE : int { UNDRAINED = 1, DRAINED = 2, AIR_VOID = 3 };
    // Whether a stored kind is one of the three; a file holding another is refused on reading.
    static bool IsMaterialType(int type) { return type >= UNDRAINED && type <= AIR_VOID; }
    // The three as a stored kind's options, for the records that store one (the layer, the combined
    // material of older files).
    static const Tarko::FileIO::COptionSet& MaterialKinds();

    static constexpr int kVersion = 7;
    static Tarko::Storage<int> GetVersion() { return Tarko::Storage<int>(kVersion, Tarko::StorageName{}); }

    PileGeoLayer() = default;
    // The defaults, then Read(file, version).
    PileGeoLayer(const Tarko::FileIO::CDataFile& file, int version);

    virtual PileGeoLayer* Clone() const;
    virtual PileGeoLayer& Read(const Tarko::FileIO::CDataFile& file, int version);
    virtual void Write(Tarko::FileIO::CDataFile& file) const;

    // Top level 0, material type 1, positive skin friction, the material reference emptied, and the
    // effective stresses emptied.
    void Empty();

    float GetTopLevel() const { return m_TopLevel; }
    void SetTopLevel(float level) { m_TopLevel = level; }
    const Tarko::Storage<float>& GetTopLevelStorage() const { return m_TopLevel; }
    int GetMaterialType() const { return m_MaterialType; }
    void SetMaterialType(int type) { m_MaterialType = type; }
    int GetMaterial() const { return m_Material.GetRef(); }
    void SetMaterial(int material) { m_Material.SetRef(material); }
    // 1 when the layer gives positive skin friction, 0 when negative.
    int IsSFPositive() const { return m_SFPositive ? 1 : 0; }
    // Callers pass the positive sense: non-zero stores positive skin friction.
    void SetNegSF(int value) { m_SFPositive = value != 0; }

    bool operator==(const PileGeoLayer&) const = default;

    // The user-given effective stresses of this layer; the tables and the shell reach them directly.
    EffectiveStressProfiles m_EffectiveStressProfile;

private:
    template <class Self, class Io>
    static void Walk(Self& self, Io&& io);

    Tarko::Storage<int> m_MaterialType{UNDRAINED, 688};                   // a MATERIAL_TYPE, or a value naming none
    Tarko::Storage<float> m_TopLevel{0.0f, 795, Tarko::DIMENSION_LENGTH}; // m, level of the layer top
    Tarko::Storage<bool> m_SFPositive{true, 725};                         // false: negative skin friction
    Tarko::Data::GeoID m_Material{1};                                     // object 589
};
