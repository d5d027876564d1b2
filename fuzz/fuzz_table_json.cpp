// Fuzz target: arbitrary text as a keyed data file, read as a table record and as modules of records.
#include "fuzz/FuzzRecord.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace {

constexpr std::size_t kLongArrayBytes = 24;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using Tarko::FileIO::CDataFile;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        // Arrays of more than a few bytes are read an element at a time, as a large file's are.
        const CDataFile file = CDataFile::ParseJson(text, kLongArrayBytes);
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
            for (std::size_t index = 0; const rapidjson::Value* item = file.GetRJElement(index); ++index) {
                file.SetCurrentRJObject(*item);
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
        file.CheckWhole();
    } catch (const std::runtime_error&) {
    }
    return 0;
}
