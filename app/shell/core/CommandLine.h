// CCommandLine: the program's switches and file argument, read before any toolkit starts.
#pragma once

#include <string>
#include <vector>

class CCommandLine
{
public:
    enum SHELL_COMMAND {
        SHELL_NEW,        // no file: an interactive start with the start dialog
        SHELL_OPEN,       // one file to open
        SHELL_AUTOMATION, // serve an automation client on an inherited socket
        SHELL_REGISTER,   // register the automation server, then end
        SHELL_UNREGISTER, // remove that registration, then end
        SHELL_BATCH_TEST, // the regression test
    };

    // Exit code of a run whose command line could not be read.
    static constexpr int kBadCommandLine = 2;

    // args: the arguments after the program name. False with a message naming the fault for an
    // unknown switch, a second file, "--automation" without "--fd=N" or "--fd=N" without it, a
    // descriptor that is not a number, or two modes at once; the members are then unspecified.
    bool Parse(const std::vector<std::string>& args, std::string& error);

    SHELL_COMMAND m_nShellCommand = SHELL_NEW;
    // The file of SHELL_OPEN; the automation and the regression runs may name one too.
    std::string m_strFileName;
    // The connected socket handed over by the automation client; -1 when none.
    int m_nAutomationFd = -1;
    // Off for the runs that show no window of their own (automation, registration, regression).
    bool m_bShowSplash = true;

    // ---- The regression test: "--batch-test update|compare FOLDER [--report-dir DIR]" ----
    // Parse refuses "--batch-test" without a mode word and a folder, a mode word other than the two,
    // a third argument, and "--report-dir" without a folder, twice or without "--batch-test".
    enum BATCH_MODE {
        BATCH_UPDATE,  // re-analyse every data file of the folder and save it in place
        BATCH_COMPARE, // compare each file's stored results with new ones, one report per file
    };
    BATCH_MODE m_nBatchMode = BATCH_COMPARE;
    std::string m_strBatchFolder;
    // Where the comparison's reports go; "" for the folder of the data files.
    std::string m_strReportFolder;

private:
    // The arguments after the switches of a regression test run: the mode word, then the folder.
    bool ParseBatchTest(const std::vector<std::string>& arguments, std::string& error);
};
