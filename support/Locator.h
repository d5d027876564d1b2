// Full paths of the library's files and folders by location id.
#pragma once

#include <string>

namespace Kelm {

// Ids below LOCATION_FILES name folders (their paths end in '/'); ids above it name files.
enum LOCATION {
    LOCATION_DIRS = 0, // separator, names nothing
    LOCATION_DIR_PROGRAM = 1,
    LOCATION_DIR_APPLICATION = 2,
    LOCATION_DIR_HELPDOCS = 3,
    LOCATION_DIR_DOMAINSETTINGS = 4,
    LOCATION_DIR_TEMP = 5,
    LOCATION_DIR_USERAPPDATA = 6,
    LOCATION_DIR_USERLOCALAPPDATA = 7,
    LOCATION_DIR_USERTARKODATA = 8,
    LOCATION_DIR_USERLOCALTARKODATA = 9,
    LOCATION_DIR_USERQUENBYDATA = 10,
    LOCATION_DIR_COMMONTARKO = 11,
    LOCATION_DIR_COMMONTARKO64 = 12,
    LOCATION_DIR_COMMONTARKOX86 = 13,
    LOCATION_DIR_WINDOWS = 14,
    LOCATION_DIR_SYSTEM = 15,
    LOCATION_DIR_COMMONFILES = 16,
    LOCATION_DIR_PROGRAMFILES = 17,
    LOCATION_DIR_COMMONAPPDATA = 18,
    LOCATION_DIR_COMMONTARKODATA = 19,
    LOCATION_DIR_PERSONAL = 20,
    LOCATION_FILES = 21, // separator, names nothing
    LOCATION_FILE_QUENBYHELP = 22,
    LOCATION_FILE_WORKINGLOG = 23,
    LOCATION_FILE_FINALLOG = 24,
    LOCATION_FILE_LOG = 25,
    LOCATION_FILE_MODULE = 26,
    LOCATION_FILE_DOMAINSETTINGS = 27,
    LOCATION_FILE_STANDARDSETTINGS = 28,
};

// The absolute, normalised path of a location; "" when it cannot be determined or the id names nothing.
// Folders with no counterpart here (the Windows and system folders, the 32-bit common files) are "".
std::string getLocation(int where);

// The first existing of: the remotely configured "Domain Settings" folder, the application folder's
// ../DomainSettings and ../../DomainSettings; the last of them when none exists.
std::string findDomainSettingsFolder();
// The first writable folder of: $TMPDIR and $TMP (when neither is set, /tmp/ and /var/tmp/), then
// /tmp/ and /var/tmp/; "" when none is writable.
std::string findTempFolder();
// Reads the user's copy of a value of "Software\Tarko\<product>\Remote Configurable", first
// copying the machine's value over it when the machine publishes the value with a stamp that differs
// from the user's copy of the stamp (key "...\Remote Configurable\Stamps"). The product is the one
// given or, when empty, the installation's product name or else the application name.
bool readRemoteConfigurable(const std::string& valueName, std::string& value, const std::string& productName);

} // namespace Kelm
