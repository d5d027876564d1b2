// The help topics of the windows, and the help book's place beside the program.
#include "app/shell/core/HelpContext.h"

#include <boost/algorithm/string/predicate.hpp>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <utility>

namespace Davo::HelpContext {

namespace {

// Picks a help topic number from a window title or from the active view, and derives the help
// book's path from the program's. ForWindowTitle searches this table from the top, while
// ForActiveView applies fixed rules and does not read it. No function here keeps state, so they
// can be called in any order.
const std::pair<const char*, int> kTitleContexts[] = {
    {"Units ", 2570},
    {"Starting Davo...", 2540},
    {"Davo properties", 2930},
    {"Cross-section dimensions", 2940},
    {"Under-ream", 2950},
    {"Davo Length Data", 3070},
    {"Analysis Options", 2580},
    {"Capacity Calculations", 3180},
    {"Working Load", 2730},
    {"Design Resistance", 3210},
    {"Settlement Data", 3190},
    {"Eurocode 7", 3220},
    {"Eurocode 7 (U.K.)", 3230},
};

} // namespace

int ForWindowTitle(const std::string& title)
{
    // The whole title must match: "units " finds 2570, but "Units" without the trailing blank
    // falls through to kDefaultContext.
    const auto found = std::find_if(std::begin(kTitleContexts), std::end(kTitleContexts),
                                    [&title](const auto& row) { return boost::algorithm::iequals(title, row.first); });
    return found == std::end(kTitleContexts) ? kDefaultContext : found->second;
}

int ForActiveView(const CActiveView& view)
{
    if (!view.m_bPresent)
        return kDefaultContext;
    // Tested before the title, so a titles view named "Graphical Output" still gives 2550.
    if (view.m_bTitlesView)
        return 2550;
    if (boost::algorithm::iequals(view.m_sTitle, "Graphical Output"))
        return 2640;
    return 0;
}

std::string BookPath(const std::string& programPath)
{
    // Only the last extension is replaced: "a.b.exe" becomes "a.b.htb".
    return std::filesystem::path(programPath).replace_extension(".htb").string();
}

std::string BookNotFoundMessage(const std::string& bookPath) { return "Help file not found: " + bookPath; }

} // namespace Davo::HelpContext
