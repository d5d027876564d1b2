// The module files of the running program and their version records.
#include "app/document/ModuleVersions.h"

#include "engine/settlement/DravikAnalysis.h"
#include "numeric/Direction.h"
#include "support/ModuleHandle.h"
#include "support/VersionBlockDynamic.h"

#include <filesystem>
#include <sstream>

namespace Davo::ModuleVersions {

// Finds the files of the running program and two of its libraries, the libraries by an address
// inside each, and turns the version records of a list of files into text. The two functions share
// no state: ComponentsText reads whatever files it is given, in their order.
std::vector<std::string> ProgramModuleFiles()
{
    // Any address inside a library names it.
    const Kelm::ModuleHandle modules[] = {
        nullptr,
        reinterpret_cast<Kelm::ModuleHandle>(&CDravikAnalysis::StoredIncrements),
        reinterpret_cast<Kelm::ModuleHandle>(&Tarko::IsRot),
    };
    std::vector<std::string> files;
    // A module without a name is passed over, so a file's position in the list does not tell which
    // module it belongs to.
    for (const Kelm::ModuleHandle module : modules)
        if (std::string file = Kelm::getModuleFileName(module); !file.empty())
            files.push_back(std::move(file));
    return files;
}

std::string ComponentsText(const std::vector<std::string>& files)
{
    std::string text;
    for (const std::string& file : files) {
        const Kelm::CVersionBlockDynamic record(file);
        if (!record.isValid())
            continue;
        std::ostringstream line;
        line << std::filesystem::path(file).filename().string() << ' ';
        const Kelm::VersionNumbers version = record.getFileVersion();
        for (std::size_t i = 0; i < version.size(); ++i)
            line << (i == 0 ? "" : ".") << version[i];
        line << "\r\n";
        text += line.str();
    }
    return text;
}

} // namespace Davo::ModuleVersions
