// Call stack of the current thread as text lines, for assertion reports.
#include "support/StackWalker.h"

#include <boost/algorithm/string/trim.hpp>
#include <boost/stacktrace.hpp>

#include <sstream>

namespace Kelm {

// Captures the stack as one text while constructing, splits it at line ends and stores the lines
// through OnOutput; getLines later copies from that stored walk and takes no new one.
CStackWalker::CStackWalker()
{
    std::istringstream frames(boost::stacktrace::to_string(boost::stacktrace::stacktrace()));
    std::string line;
    while (std::getline(frames, line))
        OnOutput(line);
}

CStackWalker::~CStackWalker() = default;

std::vector<std::string> CStackWalker::getLines(std::size_t maxCount) const
{
    // Clamped to the lines held: asking for 10 of 3 returns 3.
    const std::size_t count = std::min(maxCount, m_Lines.size());
    return std::vector<std::string>(m_Lines.begin(), m_Lines.begin() + static_cast<std::ptrdiff_t>(count));
}

void CStackWalker::OnOutput(const std::string& text) { m_Lines.push_back(boost::algorithm::trim_right_copy(text)); }

} // namespace Kelm
