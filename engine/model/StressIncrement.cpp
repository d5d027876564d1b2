// Copying, emptying and the stored forms of a stress increment.
#include "engine/model/StressIncrement.h"

#include "framework/RecordIo.h"

using Tarko::FileIO::CDataFile;
using Tarko::FileIO::CFieldReader;
using Tarko::FileIO::CFieldWriter;

// Reads and writes one stress increment through a single walk over its fields, so Read takes them
// in the order in which Write puts them.
CStressIncrement::CStressIncrement(const CDataFile& file, int version) { Read(file, version); }

CStressIncrement* CStressIncrement::Clone() const { return new CStressIncrement(*this); }

CStressIncrement& CStressIncrement::Read(const CDataFile& file, int version)
{
    Walk(*this, CFieldReader(file, version));
    return *this;
}

void CStressIncrement::Write(CDataFile& file) const
{
    file.WriteObjectStart(Tarko::DIMENSION_NONE);
    Walk(*this, CFieldWriter(file, kVersion));
    file.WriteObjectEnd(Tarko::DIMENSION_NONE);
}

void CStressIncrement::Empty()
{
    m_Level = 0.0;
    m_HStress = 0.0;
    m_VStress = 0.0;
}

// The order of these calls is the positional layout: swapping two would still round-trip, but
// values in files already stored would land in the wrong fields.
template <class Self, class Io>
void CStressIncrement::Walk(Self& self, Io&& io)
{
    io.Field(self.m_Level);
    io.Field(self.m_HStress);
    io.Field(self.m_VStress);
}
