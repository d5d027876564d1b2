// Entry point of davo-auto, the command-line automation client.
#include "app/automation/client/AutomationClient.h"
#include "app/automation/client/AutomationScript.h"
#include "app/automation/wire/AutomationIdentity.h"

#include <fstream>
#include <iostream>
#include <string>

namespace {

// Turns the command line into a started client and a stream of script lines, then hands both to
// RunScript and exits with its status. The arguments, the script file and the server start are
// checked in that order, and a failure in one of them ends the program with exit code 2, which
// leaves 0 and 1 to tell how the script itself went.
constexpr const char* kUsage =
    "usage: davo-auto [--server PATH] [SCRIPT]\n"
    "  One call per line of SCRIPT (or standard input): the method, then its inputs as JSON values\n"
    "  separated by blanks. Without --server the registered program serves the calls.\n";

} // namespace

int main(int argc, char** argv)
{
    std::string server;
    std::string scriptPath;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // A --server with no path after it fails this test and, as it begins with "--", the next
        // one too, so it ends in the usage text.
        if (argument == "--server" && i + 1 < argc)
            server = argv[++i];
        else if (argument.rfind("--", 0) != 0 && scriptPath.empty())
            scriptPath = argument;
        else {
            std::cerr << kUsage;
            return 2;
        }
    }
    std::ifstream file;
    if (!scriptPath.empty()) {
        file.open(scriptPath);
        if (!file) {
            std::cerr << "davo-auto: cannot read " << scriptPath << '\n';
            return 2;
        }
    }
    CAutomationClient client = server.empty() ? CAutomationClient::FromRegistration(Davo::AutomationIdentity::kProgId)
                                              : CAutomationClient(server);
    if (!client.IsStarted()) {
        std::cerr << "davo-auto: " << client.GetStartError() << '\n';
        return 2;
    }
    return RunScript(client, scriptPath.empty() ? std::cin : file, std::cout);
}
