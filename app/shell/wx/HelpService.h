// CHelpService: opens the program's help book at a topic; every help request of the windows comes here.
#pragma once

#include <functional>
#include <memory>
#include <string>

class wxHtmlHelpController;

class CHelpService
{
public:
    // bookPath: the help book (Davo::HelpContext::BookPath of the program's path); message: where "not
    // found" goes.
    CHelpService(std::string bookPath, std::function<void(const std::string&)> message);
    ~CHelpService();
    CHelpService(const CHelpService&) = delete;
    CHelpService& operator=(const CHelpService&) = delete;

    // Shows the topic of a context id; 0 shows the book's contents. Without the book the message
    // names its path and nothing opens. False when nothing opened.
    bool ShowContext(int context);

    const std::string& GetBookPath() const { return m_sBookPath; }
    // The context last asked for (-1: none yet), opened or not.
    int GetLastContext() const { return m_nLastContext; }

private:
    std::string m_sBookPath;
    std::function<void(const std::string&)> m_Message;
    std::unique_ptr<wxHtmlHelpController> m_pController;
    int m_nLastContext = -1;
};
