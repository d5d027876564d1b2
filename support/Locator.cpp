// Full paths of the library's files and folders by location id.
#include "support/Locator.h"

#include "support/Assertions.h"
#include "support/BaseUtil.h"
#include "support/Diagnostics.h"
#include "support/FileUtilities.h"
#include "support/KelmInstallationIdentification.h"
#include "support/Maintenance.h"
#include "support/Registry.h"
#include "support/SupportFileLocator.h"
#include "support/private/LibraryState.h"
#include "support/private/Locator.h"

#include <boost/algorithm/string/predicate.hpp>

#include <cstdlib>

namespace Kelm {

namespace {

using Util::getSpecialFolder;

// Read on first use and kept for the rest of the process, even across a restart of the library.
const std::string& moduleFile()
{
    static const std::string path = getModuleFileName(G_hCurrentModule);
    return path;
}

// The folder followed by a name; "" when the folder is unknown.
std::string below(const std::string& folder, const std::string& name)
{
    // Without this test an unknown folder would turn into a bare name such as "Tarko", which
    // getLocation would then make absolute against the current directory. No separator is
    // inserted, so the folder has to end in '/' already.
    return folder.empty() ? std::string() : folder + name;
}

std::string environmentFolder(const char* name)
{
    const char* value = std::getenv(name);
    // A string must not be built from a null pointer. An unset variable and an empty one look the
    // same to the caller.
    return value == nullptr ? std::string() : std::string(value);
}

std::string locate(int where)
{
    // The results are raw: they may contain ".." or lack the final slash, which getLocation puts
    // right. Code that appends a name to another location therefore goes through getLocation, not
    // through this function.
    switch (where) {
    case LOCATION_DIR_PROGRAM: return KelmFile::GetDriveAndDirectory(moduleFile());
    case LOCATION_DIR_APPLICATION: return Private::applicationFolderFor(KelmFile::GetDriveAndDirectory(moduleFile()));
    case LOCATION_DIR_HELPDOCS: return Support::File::CRedirections::getInstance().getFolder("HelpDocs/");
    case LOCATION_DIR_DOMAINSETTINGS: return findDomainSettingsFolder();
    case LOCATION_DIR_TEMP: return findTempFolder();
    case LOCATION_DIR_USERAPPDATA: return getSpecialFolder(Util::SPECIAL_FOLDER_APPDATA, true);
    case LOCATION_DIR_USERLOCALAPPDATA: return getSpecialFolder(Util::SPECIAL_FOLDER_LOCAL_APPDATA, true);
    case LOCATION_DIR_USERTARKODATA: return below(getSpecialFolder(Util::SPECIAL_FOLDER_APPDATA, true), "Tarko");
    case LOCATION_DIR_USERLOCALTARKODATA:
        return below(getSpecialFolder(Util::SPECIAL_FOLDER_LOCAL_APPDATA, true), "Tarko");
    case LOCATION_DIR_USERQUENBYDATA: return below(getSpecialFolder(Util::SPECIAL_FOLDER_APPDATA, true), "Quenby");
    case LOCATION_DIR_COMMONTARKO:
    case LOCATION_DIR_COMMONTARKO64: // one program-files tree for every word size
        return below(getSpecialFolder(Util::SPECIAL_FOLDER_PROGRAM_FILES_COMMON, true), "Tarko");
    case LOCATION_DIR_COMMONTARKOX86:
        return below(getSpecialFolder(Util::SPECIAL_FOLDER_PROGRAM_FILES_COMMONX86, true), "Tarko");
    case LOCATION_DIR_WINDOWS: return getSpecialFolder(Util::SPECIAL_FOLDER_WINDOWS, true);
    case LOCATION_DIR_SYSTEM: return getSpecialFolder(Util::SPECIAL_FOLDER_SYSTEM, true);
    case LOCATION_DIR_COMMONFILES: return getSpecialFolder(Util::SPECIAL_FOLDER_PROGRAM_FILES_COMMON, true);
    case LOCATION_DIR_PROGRAMFILES: return getSpecialFolder(Util::SPECIAL_FOLDER_PROGRAM_FILES, true);
    case LOCATION_DIR_COMMONAPPDATA: return getSpecialFolder(Util::SPECIAL_FOLDER_COMMON_APPDATA, true);
    case LOCATION_DIR_COMMONTARKODATA:
        return below(getSpecialFolder(Util::SPECIAL_FOLDER_COMMON_APPDATA, true), "Tarko");
    case LOCATION_DIR_PERSONAL: return getSpecialFolder(Util::SPECIAL_FOLDER_PERSONAL, true);
    // getLocation guarantees the slash at the end of the folder that the joined name relies on.
    case LOCATION_FILE_QUENBYHELP: return below(getLocation(LOCATION_DIR_HELPDOCS), "Quenby.hlp");
    case LOCATION_FILE_WORKINGLOG:
    case LOCATION_FILE_LOG: return getWorkingLogPath(getLogPrefix());
    case LOCATION_FILE_FINALLOG: return getFinalLogPath(getLogPrefix());
    case LOCATION_FILE_MODULE: return moduleFile();
    case LOCATION_FILE_DOMAINSETTINGS: return below(getLocation(LOCATION_DIR_DOMAINSETTINGS), "DomainSettings.txt");
    case LOCATION_FILE_STANDARDSETTINGS:
        return below(Support::File::CRedirections::getInstance().getFolder("support/"), "StandardSettings.txt");
    // Both separators and unknown ids end here and have no path.
    default: KELM_CHECK(false, "false"); return {};
    }
}

} // namespace

namespace Private {

std::string applicationFolderFor(const std::string& programFolder)
{
    std::string longForm = Util::getLongPathName(programFolder);
    // The comparison below expects a final slash, so one is added in case the long form comes
    // without it.
    if (!longForm.empty() && longForm.back() != '/')
        longForm += '/';
    // The long form serves only for the test; the result is built on the folder as given.
    // "/opt/p/Components/" becomes "/opt/p/Components/../", which getLocation shortens to
    // "/opt/p/". Upper and lower case are not distinguished.
    return boost::algorithm::iends_with(longForm, "Components/") ? programFolder + "../" : programFolder;
}

std::string firstWritableFolder(const std::vector<std::string>& candidates)
{
    for (const std::string& candidate : candidates) {
        // Empty candidates are passed over, so callers may hand in unset settings without
        // filtering them. No folder is created here.
        if (!candidate.empty() && KelmFile::IsDirectoryWritable(candidate))
            return candidate.back() == '/' ? candidate : candidate + '/';
    }
    return {};
}

} // namespace Private

std::string getLocation(int where)
{
    KELM_CHECK((where != LOCATION_DIRS) && (where != LOCATION_FILES),
               "(iWhere != LOCATION_DIRS) && (iWhere != LOCATION_FILES)");
    std::string path = locate(where);
    // An unknown location has to leave as "" here, because back() below needs at least one
    // character.
    if (path.empty())
        return path;
    path = KelmFile::GetFullPath(path);
    // Ids below LOCATION_FILES are folders and get their slash here, "/home/u/Tarko" becoming
    // "/home/u/Tarko/". A new folder id must therefore be numbered below that separator, and a
    // file id above it.
    if (where < LOCATION_FILES && path.back() != '/')
        path += '/';
    return path;
}

std::string findDomainSettingsFolder()
{
    std::vector<std::string> candidates;
    std::string configured;
    // The configured folder goes first and so takes precedence, yet it is only a candidate: when
    // it does not exist, the search goes on beside the application.
    if (readRemoteConfigurable("Domain Settings", configured, ""))
        candidates.push_back(configured);
    // For the application folder "/opt/p/bin/" the next two candidates stand for
    // "/opt/p/DomainSettings" and "/opt/DomainSettings". They keep their ".." parts when this
    // function is called directly.
    const std::string application = getLocation(LOCATION_DIR_APPLICATION);
    candidates.push_back(application + "../" + "DomainSettings");
    candidates.push_back(application + "../../" + "DomainSettings");
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const bool found = KelmFile::DirectoryExists(candidates[i]);
        trace("Testing for DomainSettings: %d: \"%s\", bFound = %d\n", static_cast<int>(i), candidates[i].c_str(),
              found ? 1 : 0);
        if (found)
            return candidates[i];
    }
    // Two candidates are added unconditionally, so the list is not empty here. The returned folder
    // does not exist in this case, and callers have to expect that.
    return candidates.back();
}

std::string findTempFolder()
{
    std::string first = environmentFolder("TMPDIR");
    std::string second = environmentFolder("TMP");
    // When just one variable is set the other stays empty and is skipped, so the standard folders
    // at the end of the list still serve if the set one is not writable.
    if (first.empty() && second.empty()) {
        first = "/tmp/";
        second = "/var/tmp/";
    }
    return Private::firstWritableFolder({first, second, "/tmp/", "/var/tmp/"});
}

bool readRemoteConfigurable(const std::string& valueName, std::string& value, const std::string& productName)
{
    std::string product = productName;
    // The product decides which key is read: "Quenby" leads to "Software\Tarko\Quenby\Remote
    // Configurable". The application name is the last resort, used when no valid identification
    // supplies a name.
    if (product.empty())
        product = Installation::getProductName();
    if (product.empty())
        product = getApplicationName();
    const std::string settingKey = "Software\\Tarko\\" + product + "\\Remote Configurable";
    const std::string stampKey = settingKey + "\\Stamps";

    std::string machineStamp;
    std::string machineValue;
    // Both reads must succeed. A machine value published without a stamp is ignored, and the
    // user's copy stays as it is.
    if (readRegistryStringValue(REGISTRY_LOCAL_MACHINE, stampKey, valueName, machineStamp) &&
        readRegistryStringValue(REGISTRY_LOCAL_MACHINE, settingKey, valueName, machineValue)) {
        std::string userStamp;
        // A missing user stamp counts as different, so the first call copies. With machine stamp
        // "2" and user stamp "1" the value is copied and "2" recorded; later calls find them equal
        // and leave the user's value alone, even if it was changed since. Stamps are compared for
        // equality, not order, so going back to an older stamp copies too.
        const bool sameStamp =
            readRegistryStringValue(REGISTRY_CURRENT_USER, stampKey, valueName, userStamp) && userStamp == machineStamp;
        if (!sameStamp) {
            // The stamp follows the value only once the value is in place, so a failed copy is retried.
            CRegistryKey key;
            bool copied = false;
            if (openRegistryKey(REGISTRY_CURRENT_USER, settingKey, key, true)) {
                copied = writeRegistryString(key, valueName, machineValue);
                KELM_CHECK(closeRegistryKey(key), "RegCloseKey(hkRegistryKey) == ERROR_SUCCESS");
            }
            // The same key object is used again, which is why the settings key is closed first.
            if (copied && openRegistryKey(REGISTRY_CURRENT_USER, stampKey, key, true)) {
                writeRegistryString(key, valueName, machineStamp);
                KELM_CHECK(closeRegistryKey(key), "RegCloseKey(hkRegistryKey) == ERROR_SUCCESS");
            }
        }
    }
    // The answer comes from the user's copy, not straight from the machine's value. If copying
    // failed, this gives the user's previous value, or false when there is none.
    return readRegistryStringValue(REGISTRY_CURRENT_USER, settingKey, valueName, value);
}

} // namespace Kelm
