// Stored form of a GeoID.
#include "framework/GeoID.h"

namespace Tarko::Data {

void GeoID::Read(const FileIO::CDataFile& file)
{
    if (!file.IsJson()) {
        m_Reference = file.ReadInt();
        return;
    }
    if (!file.SelectCurrentObject(kJsonNameID))
        return;
    // The value inside the object has no name of its own, hence id 0. It is read through a Storage
    // and then copied back into the plain int.
    Storage<int> reference(m_Reference, 0);
    file.ReadInt(reference);
    m_Reference = reference;
    // Ends the selection made above; the early return needs no such call.
    file.FinishCurrentObject(true);
}

void GeoID::Write(FileIO::CDataFile& file) const
{
    if (!file.IsJson()) {
        file.WriteInt(m_Reference);
        return;
    }
    file.WriteObjectStart(kJsonNameID, DIMENSION_NONE);
    file.WriteInt(m_Reference);
    file.WriteObjectEnd(DIMENSION_NONE);
}

} // namespace Tarko::Data
