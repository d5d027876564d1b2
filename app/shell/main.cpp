// Entry point of the program.
#include "app/shell/core/AutomationHost.h"
#include "app/shell/wx/PileApp.h"

int main(int argc, char** argv)
{
    CNoAutomationHost automation;
    return RunPileProgram(argc, argv, automation);
}
