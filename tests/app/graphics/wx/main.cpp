// The window tests of the graph windows, with the program's application object.
#include "app/shell/wx/PileApp.h"
#include "tests/common/WindowHarness.h"

int main(int argc, char** argv) { return WindowTest::RunWindowTests(argc, argv, new CPileApp); }
