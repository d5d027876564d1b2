// HelpContext: which topic of the help book a window's title or the active view opens, and where the book lies.
#pragma once

#include <string>

namespace Davo::HelpContext {

// The topic when nothing more specific is known.
constexpr int kDefaultContext = 6700;

// Help by window title: the title compared without regard to letter case (blanks count) with the
// titles of the windows that have a topic of their own; kDefaultContext for any other.
int ForWindowTitle(const std::string& title);

// F1 on a window: the active view's kind and title. A titles view opens 2550, a view titled
// "Graphical Output" (case ignored) 2640; with no view kDefaultContext; 0 for any other view,
// which gives no help here.
struct CActiveView
{
    bool m_bPresent = false;
    bool m_bTitlesView = false;
    std::string m_sTitle;
};
int ForActiveView(const CActiveView& view);

// The help book: the program's path with its extension replaced by ".htb" (appended when it has none).
std::string BookPath(const std::string& programPath);
// What a help request shows when the book is missing.
std::string BookNotFoundMessage(const std::string& bookPath);

} // namespace Davo::HelpContext
