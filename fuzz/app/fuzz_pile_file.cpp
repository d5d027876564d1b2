// Fuzz target: arbitrary bytes read as a whole data file of the program (header, then every
// module), in the positional or the keyed form, as opening a file does.
#include "app/document/PileDoc.h"

#include "framework/ModelFileForms.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

namespace {

constexpr std::size_t kLongArrayBytes = 24;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Byte 0: the form (bit 0 set: keyed); the rest is the file.
    if (size < 1)
        return 0;
    const bool keyed = (data[0] & 1) != 0;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    static const CPileAppState app;
    CLocalUsageLog usageLog;
    CPileDoc document(app, CSilentUserPrompt::Instance(), usageLog);
    try {
        // Keyed arrays of more than a few bytes are read an element at a time, as a large file's are.
        const Tarko::FileIO::CDataFile file = keyed ? Tarko::FileIO::CDataFile::ParseJson(bytes, kLongArrayBytes)
                                                    : Tarko::FileIO::CDataFile::OpenPositional(bytes);
        Tarko::ReadTarkoHeader(file, document.m_PileData);
        // Module failures are the loops' own: nothing may escape them.
        document.ReadModules(file);
        file.CheckWhole();
    } catch (const std::runtime_error&) {
        // Text that is not JSON, or a damaged header: the file is refused before any module.
    }
    return 0;
}
