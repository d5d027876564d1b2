// Reading the general settlement data of old positional files.
#include "engine/model/GeneralData.h"

#include "framework/RecordIo.h"

using Tarko::FileIO::CDataFile;
using Tarko::FileIO::CFieldReader;

CGeneralData& CGeneralData::Read(const CDataFile& file, int version)
{
    // The version is the caller's, not read from the record. A keyed file leaves each member as it
    // was.
    if (!file.IsJson())
        Walk(*this, CFieldReader(file, version));
    return *this;
}

// Positional values carry no names, so this order is the file layout.
template <class Self, class Io>
void CGeneralData::Walk(Self& self, Io&& io)
{
    io.Plain(self.m_RigidBoundaryLevel);
    io.Plain(self.m_PoissonRatio);
    io.Plain(self.m_YoungsModulus_Above_ToeLevel);
    io.Plain(self.m_YoungsModulus_Below_ToeLevel);
    io.Plain(self.m_Diameter_Shaft);
    io.Plain(self.m_Diameter_Base);
    // Reading a length from a version 2 record would shift each later value by one place.
    if (io.Since(3))
        io.Plain(self.m_Pile_Length);
    io.Plain(self.m_Num_Pile_Elements);
    io.Plain(self.m_YoungsModulus_Pile);
    io.Plain(self.m_Num_Load_Inc);
    if (io.Since(2)) {
        Tarko::Storage<bool> include(self.m_IncludeSoilAboveBase, 0);
        io.FlagWord(include);
        self.m_IncludeSoilAboveBase = include;
    }
}
