// Fuzz target: arbitrary text as a keyed data file, read as a table record and as modules of records.
#include "fuzz/FuzzRecord.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using Tarko::FileIO::CDataFile;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const CDataFile file = CDataFile::ParseJson(text);
        Tarko::Data::CTable table;
        table.Read(file);
        PileFuzz::ProbeTable(table);

        Tarko::FileIO::CFileHeader header;
        try {
            file.ReadFileHeader(header);
        } catch (const std::runtime_error&) {
        }
        Tarko::Data::CKeyParam module;
        while (file.ReadHeader(module)) {
            const rapidjson::Value& records = file.GetCurrentRJObject();
            for (const rapidjson::Value& item : records.GetArray()) {
                file.SetCurrentRJObject(item);
                PileFuzz::CFuzzRecord record;
                try {
                    record.Read(file, -1);
                } catch (const std::runtime_error&) {
                }
                file.FinishCurrentObject(true);
                PileFuzz::ProbeTable(record.m_Table);
            }
            file.ReadToEnd(Tarko::FileIO::SCOPE_MODULE);
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
