// RunBatchTest: the regression test run of the command line, which needs no display.
#pragma once

#include "app/shell/core/CommandLine.h"

#include <iosfwd>

// Runs "--batch-test update|compare FOLDER [--report-dir DIR]" as parsed: re-analyses and saves
// every data file of the folder, or compares each file's stored results with new ones and writes
// its report (to DIR, or to FOLDER without it), with the application's defaults: default units,
// messages logged, nothing asked. Writes one line per file to out, "<outcome>: <path>" (followed,
// for a file whose opening changed its model, by " (on opening: <what changed>)", each change as the
// windows tell it, its line ends as blanks), and a line for a folder that cannot be used. 0 when every file was updated or compared equal (a file without
// stored results is listed as not compared and counts neither way), 1 otherwise.
int RunBatchTest(const CCommandLine& commandLine, std::ostream& out);
