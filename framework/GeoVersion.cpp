// The stored form of a model's version record.
#include "framework/GeoVersion.h"

#include "framework/RecordIo.h"

namespace Tarko::Data {

GeoVersion& GeoVersion::Read(const FileIO::CDataFile& file)
{
    // The record carries no version of its own: its layout has never changed.
    Walk(*this, FileIO::CFieldReader(file, 1));
    return *this;
}

void GeoVersion::Write(FileIO::CDataFile& file) const { Walk(*this, FileIO::CFieldWriter(file, 1)); }

template <class Self, class Io>
void GeoVersion::Walk(Self& self, Io&& io)
{
    io.Plain(self.m_iDataVersion);
    io.Plain(self.m_iFileVersion);
}

} // namespace Tarko::Data
