// Call stack of the current thread as text lines, for assertion reports.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Kelm {

class CStackWalker
{
public:
    // Walks the current thread's stack at once, one line per frame (function, source file and line
    // where the binary carries them).
    CStackWalker();
    virtual ~CStackWalker();

    // The first lines of the walk, at most maxCount.
    std::vector<std::string> getLines(std::size_t maxCount) const;

protected:
    // Keeps one line, without its trailing white space.
    virtual void OnOutput(const std::string& text);

private:
    std::vector<std::string> m_Lines;
};

} // namespace Kelm
