// Full paths of the library's files and folders by location id.
#pragma once

#include <string>

namespace Kelm {

// Ids below LOCATION_FILES name folders (their paths end in '/'); ids above it name files.
enum LOCATION
{
    LOCATION_DIRS = 0,                  // separator, names nothing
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
    LOCATION_FILES = 21,                // separator, names nothing
    LOCATION_FILE_QUENBYHELP = 22,
    LOCATION_FILE_WORKINGLOG = 23,
    LOCATION_FILE_FINALLOG = 24,
    LOCATION_FILE_LOG = 25,
    LOCATION_FILE_MODULE = 26,
    LOCATION_FILE_DOMAINSETTINGS = 27,
    LOCATION_FILE_STANDARDSETTINGS = 28,
};

// The absolute, normalised path of a location; "" when it cannot be determined or the id names nothing.
std::string getLocation(int where);

} // namespace Kelm
