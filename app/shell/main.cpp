// Entry point of the program.
#include "app/automation/core/AutomationServer.h"
#include "app/shell/core/BatchTest.h"
#include "app/shell/core/CommandLine.h"
#include "app/shell/wx/PileApp.h"

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // Past a file-size limit (ulimit -f) a write must fail, so that the save or open reports it,
    // rather than end the program and every unsaved document it holds.
    std::signal(SIGXFSZ, SIG_IGN);
    // The regression test runs before anything of the toolkit, so that it needs no display. A
    // command line that cannot be read is reported by the program's run.
    CCommandLine commandLine;
    std::string error;
    if (commandLine.Parse(std::vector<std::string>(argv + 1, argv + argc), error) &&
        commandLine.m_nShellCommand == CCommandLine::SHELL_BATCH_TEST)
        return RunBatchTest(commandLine, std::cout);

    CAutomationServer automation;
    return RunPileProgram(argc, argv, automation);
}
