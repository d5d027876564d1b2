// Menu ids handed out to commands above the toolkit's limit.
#include "app/ui/MenuIds.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace Davo {

namespace {

std::vector<int>& MenuCommands()
{
    static std::vector<int> commands;
    return commands;
}

} // namespace

int MenuId(int command)
{
    // Commands from 0x6000 up, those inside the range included, go through the list, so an id
    // handed out never doubles as a plain command.
    if (command < kMenuIdFirst)
        return command;
    std::vector<int>& commands = MenuCommands();
    const auto found = std::find(commands.begin(), commands.end(), command);
    // The place in the list is the id: the first such command gets 0x6000, the next 0x6001.
    // Entries must keep their order, or existing menu items would change meaning.
    if (found != commands.end())
        return kMenuIdFirst + static_cast<int>(found - commands.begin());
    commands.push_back(command);
    assert(kMenuIdFirst + static_cast<int>(commands.size()) - 1 <= kMenuIdLast &&
           "the menu id range holds every command");
    return kMenuIdFirst + static_cast<int>(commands.size()) - 1;
}

int CommandOf(int menuId)
{
    const std::vector<int>& commands = MenuCommands();
    const int index = menuId - kMenuIdFirst;
    // Ids below the range give a negative index and come back unchanged.
    return index >= 0 && index < static_cast<int>(commands.size()) ? commands[index] : menuId;
}

} // namespace Davo
