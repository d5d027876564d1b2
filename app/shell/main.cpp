// Entry point of the program: the command line is read before any toolkit starts, so a bad one
// or a registration run never needs a display.
#include "app/shell/core/CommandLine.h"
#include "app/shell/wx/PileApp.h"

#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool HasDisplay()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

constexpr const char* USAGE = "usage: davo [--] [file.pls]\n"
                              "       davo --automation --fd=N\n"
                              "       davo --register | --unregister | --batch-test\n";

} // namespace

int main(int argc, char** argv)
{
    CCommandLine commandLine;
    std::string error;
    if (!commandLine.Parse(std::vector<std::string>(argv + 1, argv + argc), error))
    {
        std::fprintf(stderr, "davo: %s\n%s", error.c_str(), USAGE);
        return CCommandLine::BAD_COMMAND_LINE;
    }
    // Registration of the automation server ends before any toolkit starts.
    if (commandLine.m_nShellCommand == CCommandLine::SHELL_REGISTER ||
        commandLine.m_nShellCommand == CCommandLine::SHELL_UNREGISTER)
        return 0;
    if (!HasDisplay())
    {
        std::fputs("davo: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); the windows need one.\n", stderr);
        return 1;
    }

    wxApp::SetInstance(new CPileApp(commandLine));
    return wxEntry(argc, argv);
}
