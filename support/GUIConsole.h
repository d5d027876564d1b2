// The console that console trace lines go to: the terminal the process runs in.
#pragma once

namespace Kelm {

// There is no console window to allocate: trace lines go to standard output as they are. The object
// records whether standard output is open, and makes no change to the process's streams.
class CGUIConsole
{
public:
    CGUIConsole();
    virtual ~CGUIConsole();

    bool m_bConsole = false; // standard output can take the trace
};

} // namespace Kelm
