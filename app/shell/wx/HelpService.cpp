// The help book is read the first time a topic is asked for, so a program without one starts as fast.
#include "app/shell/wx/HelpService.h"

#include "app/shell/core/HelpContext.h"

#include <wx/filename.h>
#include <wx/html/helpctrl.h>

CHelpService::CHelpService(std::string bookPath, std::function<void(const std::string&)> message)
    : m_sBookPath(std::move(bookPath)), m_Message(std::move(message))
{
}

CHelpService::~CHelpService() = default;

bool CHelpService::ShowContext(int context)
{
    m_nLastContext = context;
    const wxString book = wxString::FromUTF8(m_sBookPath);
    if (!wxFileName::FileExists(book)) {
        m_Message(Davo::HelpContext::BookNotFoundMessage(m_sBookPath));
        return false;
    }
    if (!m_pController) {
        m_pController = std::make_unique<wxHtmlHelpController>();
        if (!m_pController->AddBook(wxFileName(book))) {
            m_pController.reset();
            m_Message(Davo::HelpContext::BookNotFoundMessage(m_sBookPath));
            return false;
        }
    }
    return context == 0 ? m_pController->DisplayContents() : m_pController->Display(context);
}
