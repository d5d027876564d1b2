// Exceptions of the support library: an abstract base with a detail text, and a generic one with a message.
#include "support/Exceptions.h"

#include <algorithm>
#include <cstring>

namespace Kelm {

CExceptionBase::CExceptionBase(std::string detail) : m_sDetail(std::move(detail)) {}

bool CExceptionBase::GetErrorMessage(char* buffer, unsigned maxChars, unsigned* helpContext) const
{
    if (buffer == nullptr || maxChars < 1)
        return false;
    std::string text;
    if (!getMessageText(text))
        return false;
    // One place is kept for the terminator: with maxChars 5 and the text "Failed.", four
    // characters are copied and the terminator goes to buffer[4].
    const std::size_t count = std::min<std::size_t>(text.size(), maxChars - 1);
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    if (helpContext != nullptr)
        *helpContext = 0;
    return true;
}

const char* CExceptionBase::what() const noexcept
{
    try {
        // The text is built at the first call and kept in the object, because the returned pointer
        // must outlive this call.
        if (m_sWhat.empty())
            getMessageText(m_sWhat);
    } catch (...) {
        // Building the text can run out of memory, and an exception leaving a noexcept function
        // would end the process; a literal needs no allocation.
        return "Kelm::CExceptionBase";
    }
    return m_sWhat.c_str();
}

CGenericException::CGenericException(std::string message, std::string detail)
    : CExceptionBase(std::move(detail)), m_sMessage(std::move(message))
{
}

bool CGenericException::getMessageText(std::string& text) const
{
    text = getDetail().empty() ? m_sMessage + "." : m_sMessage + " (" + getDetail() + ").";
    return true;
}

} // namespace Kelm
