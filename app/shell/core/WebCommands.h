// WebCommands: what the help, web, mail, change-log and release-notes commands open, and the argument vectors that open it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Davo::WebCommands {

// The settings-store key that holds the addresses; its values are read from the user's store and,
// for a value the user has not set, from the machine-wide one. The program carries no address of
// its own.
inline constexpr const char* kAddressKey = "Software\\Tarko\\Davo\\Web";
// The values of that key.
inline constexpr const char* kHomePageValue = "HomePage";                     // the web function's base
inline constexpr const char* kProductPageValue = "ProductPage";               // ID_PRODUCT_PAGE
inline constexpr const char* kProductPageInHouseValue = "ProductPageInHouse"; // ID_PRODUCT_PAGE, in-house edition
inline constexpr const char* kSupportMailValue =
    "SupportMail"; // ID_MAIL_SUPPORT, ID_MAIL_SUPPORT_TEAM: an e-mail address

// The web topics of the main frame's commands.
inline constexpr const char* kTopicHome = "";
inline constexpr const char* kTopicSupport = "support_pile";
inline constexpr const char* kTopicPile = "pile";

inline constexpr const char* kNoAddressMessage = "No address is configured for this command.";
// String 34116: the release notes could not be shown.
inline constexpr const char* kReleaseNotesMissing =
    "Unable to open the Release Notes\n\nIn a normal installation of Davo these should be in:\n\n";
inline constexpr const char* kReleaseNotesFile = "ReleaseNotes.htm";

// Reads one value of kAddressKey; "" when neither store holds it.
using AddressLookup = std::function<std::string(const std::string& name)>;
// The settings store's values: the user's, else the machine's.
std::string StoredAddress(const std::string& name);

// The commands this module answers, and the value each reads when it opens a fixed address
// rather than a topic of the home page.
bool IsWebCommand(int command);
std::vector<int> WebCommandIds();

// The address a command opens: a topic of the home page (ID_HOME_PAGE, ID_SUPPORT_PAGES, ID_PILE_PAGES), the change log
// (ID_CHANGE_LOG), the product page (ID_PRODUCT_PAGE, by edition), a mail link to the support address with the
// program's name as subject (ID_MAIL_SUPPORT, ID_MAIL_SUPPORT_TEAM), or the stored address of a help page (ID_HELP_PDF to ID_TECHNICAL_SUPPORT,
// ID_CHECK_FOR_UPDATES). Nothing when the address it needs is not set, or is no address at all (it must begin
// with a scheme such as "https:", so that it can never be read as an option).
std::optional<std::string> AddressFor(int command, const AddressLookup& lookup, bool inHouse,
                                      const std::string& programName);

// The home page followed by a topic; the home page gets its closing "/" when it lacks one.
std::string WebAddress(const std::string& homePage, const std::string& topic);
// The change log: "changelog/<name>/<name>ChangeLog.htm" below the home page, the name in lower case.
std::string ChangeLogAddress(const std::string& homePage, const std::string& programName);
// Whether a text starts with a URI scheme ("https:", "mailto:", ...).
bool HasScheme(const std::string& address);

// The desktop's opener for one address or file: the path or address is one argument, never read by a shell.
std::vector<std::string> OpenArguments(const std::string& addressOrPath);

// What an address the desktop could not be asked to open shows.
std::string OpenFailedMessage(const std::string& address);

// The release notes beside the program, and the message when they cannot be shown.
std::string ReleaseNotesPath(const std::string& programFolder);
std::string ReleaseNotesMissingMessage(const std::string& programFolder);

} // namespace Davo::WebCommands
