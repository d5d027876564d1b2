// Copying, emptying and the stored forms of a UDL surcharge.
#include "engine/model/UDLSurcharges.h"

#include "framework/RecordIo.h"

using Tarko::FileIO::CDataFile;
using Tarko::FileIO::CFieldReader;
using Tarko::FileIO::CFieldWriter;

namespace {
// The object a surcharge writes; inside the stage's surcharge array it is the element itself.
constexpr Tarko::JsonNameID kSurchargesObjectID = 827;
} // namespace

CUDLSurcharges::CUDLSurcharges(const CDataFile& file, int version) { Read(file, version); }

CUDLSurcharges* CUDLSurcharges::Clone() const { return new CUDLSurcharges(*this); }

CUDLSurcharges& CUDLSurcharges::Read(const CDataFile& file, int version)
{
    Walk(*this, CFieldReader(file, version));
    return *this;
}

void CUDLSurcharges::Write(CDataFile& file) const
{
    file.WriteObjectStart(kSurchargesObjectID, Tarko::DIMENSION_NONE);
    Walk(*this, CFieldWriter(file, kVersion));
    file.WriteObjectEnd(Tarko::DIMENSION_NONE);
}

void CUDLSurcharges::Empty()
{
    m_Level = 0.0;
    m_Surcharge = 0.0;
}

template <class Self, class Io>
void CUDLSurcharges::Walk(Self& self, Io&& io)
{
    io.Field(self.m_Name);
    io.Field(self.m_Level);
    io.Field(self.m_Surcharge);
}
