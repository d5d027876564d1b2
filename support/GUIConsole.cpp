// The console that console trace lines go to: the terminal the process runs in.
#include "support/GUIConsole.h"

#include <fcntl.h>
#include <unistd.h>

namespace Kelm {

CGUIConsole::CGUIConsole() : m_bConsole(::fcntl(STDOUT_FILENO, F_GETFD) != -1) {}

CGUIConsole::~CGUIConsole() = default;

} // namespace Kelm
