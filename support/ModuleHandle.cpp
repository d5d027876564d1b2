// Handles of loaded modules (the program or a shared library) and the paths of their files.
#include "support/ModuleHandle.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdint>
#include <filesystem>
#include <system_error>

namespace Kelm {

namespace {

// Finds the file of the binary that contains a given address. The address of this constant serves
// as a module's own handle, because internal linkage gives a binary its own copy.
// getModuleFileName puts the handle into a CModuleSearch, dl_iterate_phdr passes that to
// findContainingObject for the loaded objects in turn, and canonicalPath resolves the name found.
const char g_OwnModuleMarker = 0;

struct CModuleSearch
{
    std::uintptr_t m_Address = 0;
    bool m_bFound = false;
    bool m_bProgram = false;
    std::string m_sName;
};

int findContainingObject(dl_phdr_info* info, std::size_t, void* data)
{
    auto& search = *static_cast<CModuleSearch*>(data);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD)
            continue;
        const std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
        // The end is exclusive: a segment at 0x1000 with size 0x200 holds 0x11ff but not 0x1200.
        if (search.m_Address >= start && search.m_Address < start + segment.p_memsz) {
            search.m_bFound = true;
            // The program is the first object listed, and it carries no name.
            search.m_bProgram = info->dlpi_name == nullptr || info->dlpi_name[0] == '\0';
            if (!search.m_bProgram)
                search.m_sName = info->dlpi_name;
            // A non-zero result ends dl_iterate_phdr's walk; 0 moves on to the next object.
            return 1;
        }
    }
    return 0;
}

std::string canonicalPath(const std::filesystem::path& path)
{
    // With an error code, a file that cannot be resolved yields "" instead of an exception.
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::canonical(path, error);
    return error ? std::string() : resolved.string();
}

} // namespace

ModuleHandle getOwnModule() { return &g_OwnModuleMarker; }

std::string getModuleFileName(ModuleHandle module)
{
    if (module == nullptr)
        return canonicalPath("/proc/self/exe");
    CModuleSearch search;
    search.m_Address = reinterpret_cast<std::uintptr_t>(module);
    dl_iterate_phdr(findContainingObject, &search);
    if (!search.m_bFound)
        return {};
    return canonicalPath(search.m_bProgram ? std::filesystem::path("/proc/self/exe")
                                           : std::filesystem::path(search.m_sName));
}

} // namespace Kelm
