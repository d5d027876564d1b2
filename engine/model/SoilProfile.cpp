// Copying, emptying and the stored forms of a soil profile.
#include "engine/model/SoilProfile.h"

#include "engine/model/EntityNameID.h"

#include "framework/RecordIo.h"

using Tarko::FileIO::CDataFile;
using Tarko::FileIO::CFieldReader;
using Tarko::FileIO::CFieldWriter;
using Tarko::FileIO::EElementObject;

namespace {
constexpr Tarko::JsonNameID kLayerCountID = 794;
constexpr Tarko::JsonNameID kLayersID = 828;
} // namespace

CSoilProfile::CSoilProfile() : NamedEntity(0, "", Varnek::kEntityNameID) {}

CSoilProfile::CSoilProfile(const CDataFile& file, int version) : CSoilProfile() { Read(file, version); }

CSoilProfile* CSoilProfile::Clone() const { return new CSoilProfile(*this); }

CSoilProfile& CSoilProfile::Read(const CDataFile& file, int version)
{
    Walk(*this, CFieldReader(file, version));
    return *this;
}

void CSoilProfile::Write(CDataFile& file) const
{
    // The profile opens its own object (a stage's keyed list holds the profiles as bare objects).
    file.WriteObjectStart(Tarko::DIMENSION_NONE);
    Walk(*this, CFieldWriter(file, kVersion));
    file.WriteObjectEnd(Tarko::DIMENSION_NONE);
}

void CSoilProfile::Empty()
{
    m_GroundWaterProfile = -1;
    m_Layers.clear();
}

template <class Self, class Io>
void CSoilProfile::Walk(Self& self, Io&& io)
{
    if (io.Since(2))
        io.Field(self.SCStrName());
    io.Field(self.m_GroundWaterProfile);
    // Keyed: the count beside the array must agree with it.
    const int layerCount = io.KeyedCount(self.m_Layers, kLayerCountID);
    io.Records(self.m_Layers, kLayersID, PileGeoLayer::kVersion, EElementObject::BY_ELEMENT);
    io.HoldCount(self.m_Layers, kLayerCountID, layerCount);
}
