// The addresses of the web, mail and help-page commands, read from the settings store, and the argument vectors that open them.
#include "app/shell/core/WebCommands.h"

#include "app/ui/core/CommandIds.h"

#include "support/Registry.h"

#include <boost/algorithm/string/case_conv.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace Davo::WebCommands {

namespace {

// The commands that open a stored address as it stands.
constexpr std::array<std::pair<int, const char*>, 8> kStoredPages = {{
    {Davo::Commands::ID_HELP_PDF, "HelpPdf"},
    {Davo::Commands::ID_MAKER_HOME_PAGE, "MakerHomePage"},
    {Davo::Commands::ID_PROGRAM_HOME_PAGE, "ProgramHomePage"},
    {Davo::Commands::ID_DOCUMENTATION, "Documentation"},
    {Davo::Commands::ID_FEEDBACK, "Feedback"},
    {Davo::Commands::ID_TUTORIALS, "Tutorials"},
    {Davo::Commands::ID_TECHNICAL_SUPPORT, "TechnicalSupport"},
    {Davo::Commands::ID_CHECK_FOR_UPDATES, "CheckForUpdates"},
}};

// The commands that open a topic of the home page.
constexpr std::array<std::pair<int, const char*>, 3> kTopics = {{
    {Davo::Commands::ID_HOME_PAGE, kTopicHome},
    {Davo::Commands::ID_SUPPORT_PAGES, kTopicSupport},
    {Davo::Commands::ID_PILE_PAGES, kTopicPile},
}};

constexpr int kProductPage = Davo::Commands::ID_PRODUCT_PAGE;
constexpr int kMailSupport = Davo::Commands::ID_MAIL_SUPPORT;
constexpr int kSendMail = Davo::Commands::ID_MAIL_SUPPORT_TEAM;
constexpr int kChangeLog = Davo::Commands::ID_CHANGE_LOG;

// The outcome of the read is not passed on; StoredAddress takes an empty string as "not set".
std::string ReadValue(Kelm::REGISTRY_ROOT root, const std::string& name)
{
    std::string value;
    Kelm::readRegistryStringValue(root, kAddressKey, name, value);
    return value;
}

// An address the mail link can carry: something@somewhere without the characters that would end
// the address or start further fields of the link.
bool IsMailAddress(const std::string& address)
{
    // There must be at least one character on each side of the first "@"; a dot in the part after
    // it is not required.
    const auto at = address.find('@');
    return at != std::string::npos && at > 0 && at + 1 < address.size() &&
           address.find_first_of("?&#%:/\\<>\"' \t\r\n") == std::string::npos;
}

// The page addresses in AddressFor pass through here, so an empty value or one without a scheme
// gives nothing to open.
std::optional<std::string> IfAddress(std::string address)
{
    if (!HasScheme(address))
        return std::nullopt;
    return address;
}

} // namespace

// The user's own value wins over the machine's. An empty user value counts as missing, so it
// cannot blank out the machine's.
std::string StoredAddress(const std::string& name)
{
    std::string value = ReadValue(Kelm::REGISTRY_CURRENT_USER, name);
    return value.empty() ? ReadValue(Kelm::REGISTRY_LOCAL_MACHINE, name) : value;
}

// The list must stay sorted, because IsWebCommand runs a binary search on it.
std::vector<int> WebCommandIds()
{
    // These four have no table row; AddressFor handles them in its switch. A command added to one
    // place and not the other would be listed without an address, or have an address without being
    // listed.
    std::vector<int> ids = {kProductPage, kMailSupport, kSendMail, kChangeLog};
    for (const auto& [id, topic] : kTopics)
        ids.push_back(id);
    for (const auto& [id, name] : kStoredPages)
        ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

bool IsWebCommand(int command)
{
    const std::vector<int> ids = WebCommandIds();
    return std::binary_search(ids.begin(), ids.end(), command);
}

// Looks in the topic table, then the stored pages, then the switch, and the first match decides.
// The values come through lookup, so this function does not touch the settings store itself.
// Nothing comes back for a command it does not know or an address that fails its check.
std::optional<std::string> AddressFor(int command, const AddressLookup& lookup, bool inHouse,
                                      const std::string& programName)
{
    for (const auto& [id, topic] : kTopics)
        if (id == command)
            return IfAddress(WebAddress(lookup(kHomePageValue), topic));
    for (const auto& [id, name] : kStoredPages)
        if (id == command)
            return IfAddress(lookup(name));
    switch (command) {
    case kChangeLog: return IfAddress(ChangeLogAddress(lookup(kHomePageValue), programName));
    case kProductPage: return IfAddress(lookup(inHouse ? kProductPageInHouseValue : kProductPageValue));
    case kMailSupport:
    case kSendMail: {
        const std::string address = lookup(kSupportMailValue);
        if (!IsMailAddress(address))
            return std::nullopt;
        return "mailto:" + address + "?subject=" + programName;
    }
    default: return std::nullopt;
    }
}

// Puts exactly one "/" before the topic when the home page ends with one slash or none. An empty
// home page gives an empty string and not "/topic", so IfAddress then refuses it.
std::string WebAddress(const std::string& homePage, const std::string& topic)
{
    if (homePage.empty())
        return {};
    return homePage.back() == '/' ? homePage + topic : homePage + "/" + topic;
}

// The program name is put in lower case for both folder and file, while the rest keeps its case:
// "Davo" gives "changelog/davo/davoChangeLog.htm" below the home page.
std::string ChangeLogAddress(const std::string& homePage, const std::string& programName)
{
    const std::string name = boost::algorithm::to_lower_copy(programName);
    return WebAddress(homePage, "changelog/" + name + "/" + name + "ChangeLog.htm");
}

bool HasScheme(const std::string& address)
{
    // RFC 3986: a letter, then letters, digits, "+", "-" or ".", then ":".
    if (address.empty() || !std::isalpha(static_cast<unsigned char>(address.front())))
        return false;
    // The first colon ends the scheme, so later ones, as before a port, do not matter. Something
    // must follow it: "mailto:" alone is refused.
    const auto colon = address.find(':');
    if (colon == std::string::npos || colon + 1 == address.size())
        return false;
    return std::all_of(address.begin(), address.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // may hold for non-ASCII text.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    });
}

// The address is an element of its own, so a space in a path does not split it into two arguments.
std::vector<std::string> OpenArguments(const std::string& addressOrPath) { return {"xdg-open", addressOrPath}; }

std::string OpenFailedMessage(const std::string& address)
{
    return "The desktop could not be asked to open " + address + ".";
}

// The folder is expected without a slash at its end, as one is put in here; whether the file
// exists is not checked.
std::string ReleaseNotesPath(const std::string& programFolder) { return programFolder + "/" + kReleaseNotesFile; }

std::string ReleaseNotesMissingMessage(const std::string& programFolder)
{
    return kReleaseNotesMissing + ReleaseNotesPath(programFolder);
}

} // namespace Davo::WebCommands
