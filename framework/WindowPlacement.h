// Tarko::ReadTarkoWindowPlacement and Tarko::CloseTarkoApp: the main window's normal rectangle kept in the user's settings store.
#pragma once

#include <string>

namespace Tarko {

// The main window's rectangle when it is neither maximised nor minimised, in screen pixels, and
// whether it was maximised.
struct CWindowPlacement
{
    int m_nLeft = 0;
    int m_nTop = 0;
    int m_nRight = 0;
    int m_nBottom = 0;
    bool m_bMaximised = false;
    bool operator==(const CWindowPlacement&) const = default;
};

// programKey: the program's key in the user's store, such as "Software\Tarko\Davo"; the placement
// is the value "WindowPlacement" of its subkey "Workspace". False, with the placement untouched,
// when none is stored or the stored text is damaged.
bool ReadTarkoWindowPlacement(const std::string& programKey, CWindowPlacement& placement);
// The framework's step when the program's main window closes: stores the window's placement.
// False when the store cannot be written.
bool CloseTarkoApp(const std::string& programKey, const CWindowPlacement& placement);

} // namespace Tarko
