// The window placement as one text value, "left top right bottom maximised", so that negative
// coordinates (a screen left of the first) keep their sign.
#include "framework/WindowPlacement.h"

#include "support/Registry.h"

#include <locale>
#include <sstream>

namespace Tarko {

namespace {

// Keeps the main window's rectangle and maximised flag as five integers in one registry string of
// the current user. Writer and reader share the subkey, the value name, the field order and the
// classic locale, so a change to one side needs the same change in the other.
constexpr const char* VALUE_NAME = "WindowPlacement";

std::string WorkspaceKey(const std::string& programKey) { return programKey + "\\Workspace"; }

} // namespace

bool ReadTarkoWindowPlacement(const std::string& programKey, CWindowPlacement& placement)
{
    std::string text;
    if (!Kelm::readRegistryStringValue(Kelm::REGISTRY_CURRENT_USER, WorkspaceKey(programKey), VALUE_NAME, text))
        return false;
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    CWindowPlacement read;
    int maximised = 0;
    in >> read.m_nLeft >> read.m_nTop >> read.m_nRight >> read.m_nBottom >> maximised;
    // A sixth item, as in "0 0 800 600 1 7", is refused, while trailing spaces pass. The placement
    // is read into a local, so a refusal here leaves the caller's untouched.
    if (in.fail() || (maximised != 0 && maximised != 1) || !(in >> std::ws).eof())
        return false;
    read.m_bMaximised = maximised == 1;
    placement = read;
    return true;
}

bool CloseTarkoApp(const std::string& programKey, const CWindowPlacement& placement)
{
    Kelm::CRegistryKey key;
    if (!Kelm::openRegistryKey(Kelm::REGISTRY_CURRENT_USER, WorkspaceKey(programKey), key, true))
        return false;
    std::ostringstream out;
    // A global locale may group digits and write 1920 as "1,920", which would not read back as one
    // number.
    out.imbue(std::locale::classic());
    out << placement.m_nLeft << ' ' << placement.m_nTop << ' ' << placement.m_nRight << ' ' << placement.m_nBottom
        << ' ' << (placement.m_bMaximised ? 1 : 0);
    // The result is held so that the key is closed after a failed write too.
    const bool written = Kelm::writeRegistryString(key, VALUE_NAME, out.str());
    Kelm::closeRegistryKey(key);
    return written;
}

} // namespace Tarko
