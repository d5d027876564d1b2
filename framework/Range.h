// Tarko::Util::CRange<T>: the exception a lookup throws when its argument lies outside what it can answer.
#pragma once

#include <exception>

namespace Tarko::Util {

template <class T>
class CRange : public std::exception
{
public:
    enum CODE { ABOVE = 0, BELOW = 1, NO_SINGLE_ANSWER = 3 };

    CRange(int code, T limit) : m_Code(code), m_Limit(limit) {}

    const char* what() const noexcept override
    {
        switch (m_Code) {
        case ABOVE: return "value above the range";
        case BELOW: return "value below the range";
        default: return "value has no single answer";
        }
    }

    int m_Code; // ABOVE, BELOW or NO_SINGLE_ANSWER
    T m_Limit;  // the end of the range that was passed; 0 for NO_SINGLE_ANSWER
};

} // namespace Tarko::Util
