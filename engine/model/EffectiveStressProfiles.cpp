// Copying, emptying and the stored forms of a layer's user-given effective stresses.
#include "engine/model/EffectiveStressProfiles.h"

#include "framework/RecordIo.h"

using Tarko::FileIO::CDataFile;
using Tarko::FileIO::CFieldReader;
using Tarko::FileIO::CFieldWriter;

namespace {
// The keyed object that holds the stresses.
constexpr Tarko::JsonNameID kProfilesObjectID = 590;
} // namespace

// The member initialisers have run before Read, so whatever a keyed file omits keeps its default.
// A virtual call in a constructor resolves to this class's Read, even while a derived object is
// being built.
EffectiveStressProfiles::EffectiveStressProfiles(const CDataFile& file, int version) { Read(file, version); }

EffectiveStressProfiles* EffectiveStressProfiles::Clone() const { return new EffectiveStressProfiles(*this); }

EffectiveStressProfiles& EffectiveStressProfiles::Read(const CDataFile& file, int version)
{
    Walk(*this, CFieldReader(file, version));
    return *this;
}

void EffectiveStressProfiles::Write(CDataFile& file) const { Walk(*this, CFieldWriter(file, kVersion)); }

void EffectiveStressProfiles::Empty()
{
    m_VTopStress = 0.0f;
    m_VBaseStress = 0.0f;
    m_HTopStress = 0.0f;
    m_HBaseStress = 0.0f;
    m_Material.Empty();
}

// Reading and writing share this one walk, with Self const when writing, so the two cannot drift
// apart. The order of the calls is the positional layout and must stay as it is.
template <class Self, class Io>
void EffectiveStressProfiles::Walk(Self& self, Io&& io)
{
    io.Object(kProfilesObjectID, [&] {
        io.Field(self.m_VTopStress);
        io.Field(self.m_VBaseStress);
        io.Field(self.m_HTopStress);
        io.Field(self.m_HBaseStress);
        io.Record(self.m_Material, 0);
    });
}
