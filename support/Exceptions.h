// Exceptions of the support library: an abstract base with a detail text, and a generic one with a message.
#pragma once

#include <exception>
#include <string>

namespace Kelm {

// Base of the library's exceptions. The text of what() is the one getMessageText gives.
class CExceptionBase : public std::exception
{
public:
    explicit CExceptionBase(std::string detail);
    ~CExceptionBase() override = default;

    // Copies the message text into a buffer of maxChars characters, cut to maxChars - 1 and always
    // terminated; sets *helpContext to 0 when asked for. False, and the buffer untouched, when there
    // is no message text or no room even for the terminator (maxChars < 1).
    virtual bool GetErrorMessage(char* buffer, unsigned maxChars, unsigned* helpContext = nullptr) const;
    virtual bool getMessageText(std::string& text) const = 0;

    const char* what() const noexcept override;
    const std::string& getDetail() const { return m_sDetail; }

private:
    std::string m_sDetail;
    mutable std::string m_sWhat;
};

// An exception with a message and an optional detail: "message (detail)." or "message.".
class CGenericException : public CExceptionBase
{
public:
    CGenericException(std::string message, std::string detail);

    bool getMessageText(std::string& text) const override;

private:
    std::string m_sMessage;
};

} // namespace Kelm
