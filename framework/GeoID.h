// Tarko::Data::GeoID: an integer reference to an item of the model (a material, a curve).
#pragma once

#include "framework/DataFile.h"

namespace Tarko::Data {

// Positional form: the reference as an int field. Keyed form: object "Reference" (id 589) holding
// the reference as its unnamed value; reading leaves the reference as it was when the object is absent.
class GeoID
{
public:
    GeoID() = default;
    explicit GeoID(int reference) : m_Reference(reference) {}

    int GetRef() const { return m_Reference; }
    void SetRef(int reference) { m_Reference = reference; }
    void Empty() { m_Reference = 0; }
    bool IsEmpty() const { return m_Reference == 0; }

    void Read(const FileIO::CDataFile& file);
    void Write(FileIO::CDataFile& file) const;

    bool operator==(const GeoID&) const = default;

    static constexpr JsonNameID kJsonNameID = 589;

private:
    int m_Reference = 0;
};

} // namespace Tarko::Data
