// The engine's string table: its messages and names by number.
#pragma once

#include <string>

namespace Varnek {
// The text of string `id` of the engine's table as stored, line ends included; "" for an unknown id.
std::string LoadEngineString(unsigned id);
} // namespace Varnek

// The same text without its trailing carriage returns and line feeds.
std::string LoadStringResourceFromVarnek(unsigned id);
