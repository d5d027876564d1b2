// The menu ids of commands: the toolkit's menus carry ids below 0x7FFF only, so larger command ids get one of their own.
#pragma once

namespace Davo {

// The ids handed out to commands, first and last.
inline constexpr int kMenuIdFirst = 0x6000;
inline constexpr int kMenuIdLast = 0x6FFF;

// The id a menu item of the command carries: the command itself below the range handed out, else
// an id of that range given in the order first asked for.
int MenuId(int command);
// The command of a menu id (the id itself when it was not handed out).
int CommandOf(int menuId);

} // namespace Davo
