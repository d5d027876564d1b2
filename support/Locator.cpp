// Full paths of the library's files and folders by location id.
#include "support/Locator.h"

#include "support/Assertions.h"
#include "support/FileUtilities.h"
#include "support/private/LibraryState.h"

namespace Kelm {

namespace {

// Read on first use and kept for the rest of the process, even across a restart of the library.
const std::string& moduleFile()
{
    static const std::string path = getModuleFileName(G_hCurrentModule);
    return path;
}

std::string locate(int where)
{
    switch (where) {
    case LOCATION_FILE_MODULE:
        return moduleFile();
    default:
        KELM_CHECK(false, "false");
        return {};
    }
}

} // namespace

std::string getLocation(int where)
{
    KELM_CHECK((where != LOCATION_DIRS) && (where != LOCATION_FILES),
               "(iWhere != LOCATION_DIRS) && (iWhere != LOCATION_FILES)");
    std::string path = locate(where);
    if (path.empty())
        return path;
    path = KelmFile::GetFullPath(path);
    if (where < LOCATION_FILES && path.back() != '/')
        path += '/';
    return path;
}

} // namespace Kelm
