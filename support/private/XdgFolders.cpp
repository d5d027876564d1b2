// The user's home and the XDG base folders, read from the environment on every call.
#include "support/private/XdgFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>

#include <cstdlib>

namespace Kelm::Private {

namespace {

// Finds folders from environment variables, taking only absolute paths: a relative, empty or unset
// value counts as not given. A user folder then falls back to a path under the home, and the home
// to the password database; a search list falls back to its defaults, which are returned as
// passed.
bool isAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

std::string withoutTrailingSlashes(std::string path)
{
    // The size check keeps the root folder: "/srv//" becomes "/srv", but "/" stays "/".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

std::string homeFolder()
{
    const char* home = std::getenv("HOME");
    if (isAbsolute(home))
        return withoutTrailingSlashes(home);
    struct passwd entry = {};
    struct passwd* found = nullptr;
    char buffer[4096];
    // getpwuid_r also returns 0 when the user has no entry, leaving found null, so both are
    // checked.
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr &&
        isAbsolute(found->pw_dir))
        return withoutTrailingSlashes(found->pw_dir);
    return {};
}

std::string xdgUserFolder(const char* variable, const char* fallbackUnderHome)
{
    const char* value = std::getenv(variable);
    if (isAbsolute(value))
        return withoutTrailingSlashes(value);
    const std::string home = homeFolder();
    return home.empty() ? std::string() : withoutTrailingSlashes(home + fallbackUnderHome);
}

std::vector<std::string> xdgSearchFolders(const char* variable, const std::vector<std::string>& defaults)
{
    std::vector<std::string> folders;
    if (const char* value = std::getenv(variable)) {
        std::vector<std::string> entries;
        boost::algorithm::split(entries, std::string(value), boost::algorithm::is_any_of(":"));
        // From ":/a/:b" the split gives "", "/a/" and "b", of which only "/a" is kept.
        for (const std::string& entry : entries) {
            if (isAbsolute(entry.c_str()))
                folders.push_back(withoutTrailingSlashes(entry));
        }
    }
    return folders.empty() ? defaults : folders;
}

} // namespace Kelm::Private
