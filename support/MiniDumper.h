// The crash reporter of the program's copy of the library: a report of each crash, handed to the crash-report sender.
#pragma once

#include <string>

namespace Kelm {

// While an instance lives, a fatal signal or std::terminate writes a crash report named
// "<file version>_<module title>.crash" ("UnknownVersion_<module title>.crash" without a version)
// into the diagnostics folder and starts the sender "Vostrel" when it lies beside the program;
// otherwise the report is just left there. Nothing asks the user anything. Destruction reinstates
// the handlers that were there before.
class CMiniDumper
{
public:
    CMiniDumper();
    virtual ~CMiniDumper();

    static const std::string& getDumpPath() { return m_sDumpPath; }

private:
    static std::string m_sExecutable;
    static std::string m_sModuleTitle;
    static std::string m_sDumpPath;
    static std::string m_sVostrel;
};

} // namespace Kelm
