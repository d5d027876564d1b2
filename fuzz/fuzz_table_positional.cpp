// Fuzz target: a positional data file of arbitrary bytes read as a table record, then as modules of records.
#include "fuzz/FuzzRecord.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using Tarko::FileIO::CDataFile;
    if (size == 0)
        return 0;
    // The first byte picks the file format: text or raw table points, binary or not.
    const std::uint8_t format = data[0];
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    {
        CDataFile file = CDataFile::OpenPositional(bytes);
        file.SetVersionFile((format & 1) != 0 ? 2 : 1);
        file.SetBinary((format & 2) != 0);
        Tarko::Data::CTable table(0, 0, format >> 4);
        try {
            table.Read(file);
            Tarko::FileIO::ObjectEndErrorTolerantReadEnd(file);
        } catch (const std::runtime_error&) {
        }
        PileFuzz::ProbeTable(table);
    }
    {
        const CDataFile file = CDataFile::OpenPositional(bytes);
        try {
            Tarko::FileIO::CFileHeader header;
            if ((format & 4) != 0)
                file.ReadFileHeader(header);
            Tarko::Data::CKeyParam module;
            while (file.ReadHeader(module)) {
                for (int i = 0; i < module.m_Count; ++i) {
                    PileFuzz::CFuzzRecord record;
                    record.Read(file, module.m_Version.m_Major);
                    PileFuzz::ProbeTable(record.m_Table);
                }
                if (!file.ReadToEnd(Tarko::FileIO::SCOPE_MODULE))
                    break;
            }
        } catch (const std::runtime_error&) {
        }
    }
    return 0;
}
