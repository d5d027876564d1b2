// A small record with every kind of field helper, read by the fuzz targets after the table.
#pragma once

#include "framework/Entity.h"
#include "framework/GeoID.h"
#include "framework/RecordIo.h"
#include "framework/Table.h"

#include <string>
#include <vector>

namespace PileFuzz {

// Reads a record through the field helpers in turn, from scalars and a nested object to lists and
// a table, and then offers lookups on such a table. In positional data the order of the calls is
// the layout, so moving one changes what the later ones read. CFuzzRecord reads its list of
// CFuzzElement through the same reader.
class CFuzzElement
{
public:
    Tarko::Storage<double> m_Level{0.0, 802};
    Tarko::Data::GeoID m_Reference;

    CFuzzElement& Read(const Tarko::FileIO::CDataFile& file, int version)
    {
        Tarko::FileIO::CFieldReader io(file, version);
        io.Field(m_Level);
        // When Since(2) is false nothing is read for the reference, which keeps its default.
        if (io.Since(2))
            io.Record(m_Reference, 0);
        return *this;
    }
};

class CFuzzRecord : public Tarko::NamedEntity
{
public:
    Tarko::Storage<float> m_Width{0.6f, 901};
    Tarko::Storage<bool> m_Flag{false, 903};
    int m_Method = 1;
    std::vector<CFuzzElement> m_Elements;
    std::vector<float> m_Factors;
    std::vector<double> m_Fixed;
    Tarko::Data::CTable m_Table;

    void Read(const Tarko::FileIO::CDataFile& file, int version)
    {
        Tarko::FileIO::CFieldReader io(file, version);
        io.Field(SCStrName());
        io.Object(906, [&] { io.Field(m_Width); });
        io.FlagInt(m_Flag);
        // A keyword other than "A" becomes 2, unknown or empty ones included.
        io.Enum(
            m_Method, 904, [](int) { return std::string(); },
            [](const std::string& keyword) { return keyword == "A" ? 1 : 2; });
        io.Records(m_Elements, 905, 2);
        io.Numbers(m_Factors, 911, 912, Tarko::FileIO::ECountRule::NON_POSITIVE_KEEPS);
        // The positional form holds this array's count as an int just ahead of it; for keyed input
        // m_Fixed is left as it was.
        if (!io.IsJson()) {
            const int count = file.ReadInt();
            io.FixedArray(m_Fixed, count, 1);
        }
        if (file.SelectCurrentObject(1850)) {
            m_Table.Read(file);
            file.FinishCurrentObject(true);
        }
        Tarko::FileIO::ObjectEndErrorTolerantReadEnd(file);
    }
};

// Lookups on whatever table was read: they answer or throw the range exception, nothing else.
inline void ProbeTable(const Tarko::Data::CTable& table)
{
    // With x from 0 to 1, GetY throws for -1 and 1e30 and interpolates at 0.5. Each lookup has its
    // own try, so a throw from GetY does not skip GetX.
    for (float value : {-1.0f, 0.0f, 0.5f, 1e30f}) {
        try {
            table.GetY(value);
        } catch (const Tarko::Util::CRange<float>&) {
        }
        try {
            table.GetX(value);
        } catch (const Tarko::Util::CRange<float>&) {
        }
    }
    table.GetYRange();
}

} // namespace PileFuzz
