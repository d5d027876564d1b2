// Copying, emptying and the stored forms of a soil layer.
#include "engine/model/PileGeoLayer.h"

#include "engine/design/RecordWalk.h"

#include "framework/JsonNames.h"
#include "framework/RecordIo.h"

#include <string>

using Tarko::FileIO::CDataFile;
using Tarko::FileIO::CFieldReader;
using Tarko::FileIO::CFieldWriter;

namespace {
// Keyed member holding the version of the embedded effective-stress record. The positional form
// stores that version as a plain int; the keyed form names it so that it reads back.
constexpr Tarko::JsonNameID kStressVersionID = 796;

constexpr Tarko::FileIO::COption kMaterialKindOptions[] = {{PileGeoLayer::UNDRAINED, "undrained"},
                                                           {PileGeoLayer::DRAINED, "drained"},
                                                           {PileGeoLayer::AIR_VOID, "air or void"}};
constexpr Tarko::FileIO::COptionSet kMaterialKindSet{"material kind", kMaterialKindOptions};
} // namespace

PileGeoLayer::PileGeoLayer(const CDataFile& file, int version) { Read(file, version); }

const Tarko::FileIO::COptionSet& PileGeoLayer::MaterialKinds() { return kMaterialKindSet; }

PileGeoLayer* PileGeoLayer::Clone() const { return new PileGeoLayer(*this); }

PileGeoLayer& PileGeoLayer::Read(const CDataFile& file, int version)
{
    Walk(*this, CFieldReader(file, version));
    return *this;
}

void PileGeoLayer::Write(CDataFile& file) const
{
    // The layer opens its own object (the keyed list holds the layers as bare objects).
    file.WriteObjectStart(Tarko::DIMENSION_NONE);
    Walk(*this, CFieldWriter(file, kVersion));
    file.WriteObjectEnd(Tarko::DIMENSION_NONE);
}

void PileGeoLayer::Empty()
{
    m_TopLevel = 0.0f;
    m_Material.Empty();
    m_MaterialType = UNDRAINED;
    m_SFPositive = true;
    m_EffectiveStressProfile.Empty();
}

template <class Self, class Io>
void PileGeoLayer::Walk(Self& self, Io&& io)
{
    io.Field(self.m_TopLevel);
    if (io.Since(6)) {
        // A kind that is none of the three names no list at all: no reference to repair.
        io.Option(self.m_MaterialType, MaterialKinds());
        io.FlagInt(self.m_SFPositive);
    }
    io.Record(self.m_Material, 0);
    if (io.Since(7)) {
        Tarko::Storage<int> stressVersion(EffectiveStressProfiles::GetVersion(), kStressVersionID);
        io.Field(stressVersion);
        io.Record(self.m_EffectiveStressProfile, stressVersion);
    }
}
