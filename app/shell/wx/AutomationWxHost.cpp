// The automation server with a display: the application as document host, and the socket read on a thread of its own.
#include "app/shell/wx/AutomationWxHost.h"

#include "app/automation/wire/AutomationSocket.h"
#include "app/shell/wx/MainFrame.h"
#include "app/shell/wx/PileApp.h"
#include "app/shell/wx/PileDocAdapter.h"
#include "app/shell/wx/PileDocManager.h"

#include <sys/socket.h>

#include <algorithm>
#include <stdexcept>

// A client's requests travel from a socket to the application's documents and back as reply lines.
// The reader thread takes lines off the descriptor and queues them for the GUI thread, where the
// dispatcher works on the host and the reply is written. The host pairs each model with its
// window-side document, because requests name the model while the document manager closes the
// document. End of input or a failed write ends the service; that end and the destructor both
// close the pairs still listed.
CAutomationWxHost::CAutomationWxHost(CPileApp& app) : m_App(app), m_Resolve(PileDocOf) {}

CPileDoc* CAutomationWxHost::Take(wxDocument* document)
{
    CPileDoc* model = document && m_Resolve ? m_Resolve(document) : nullptr;
    // Opening a file whose model is open gives that model back: it is held once.
    const bool held =
        std::any_of(m_Documents.begin(), m_Documents.end(), [&](const auto& entry) { return entry.first == model; });
    // No pair is added for a null model or one already listed, so a single erase in CloseDocument
    // removes a model completely.
    if (model && !held)
        m_Documents.emplace_back(model, document);
    return model;
}

CPileDoc* CAutomationWxHost::NewDocument()
{
    wxDocument* document = m_App.GetDocManager()->CreateNewDocument();
    m_App.OpenDefaultViews();
    return Take(document);
}

CPileDoc* CAutomationWxHost::OpenDocument(const std::string& path, std::string& refusal)
{
    // Cleared first, so that a refusal read below cannot be left over from an earlier open.
    m_App.GetDocManager()->SetOpenRefusal("");
    CPileDoc* document = Take(m_App.OpenDocumentFile(path));
    if (!document)
        refusal = m_App.GetDocManager()->GetOpenRefusal();
    return document;
}

void CAutomationWxHost::CloseDocument(CPileDoc& model)
{
    const auto held =
        std::find_if(m_Documents.begin(), m_Documents.end(), [&](const auto& entry) { return entry.first == &model; });
    if (held == m_Documents.end())
        return;
    wxDocument* document = held->second;
    // Erased before the close, so the list never holds a model that the close destroys. CloseAll's
    // loop also ends because each call shortens the list.
    m_Documents.erase(held);
    // The client decides about saving: closing asks nothing.
    document->Modify(false);
    m_App.GetDocManager()->CloseDocument(document, true);
}

bool CAutomationWxHost::LetGo(CPileDoc& model, bool changed)
{
    if (m_bWindowShown || changed || model.IsModified())
        return false;
    CloseDocument(model);
    return true;
}

void CAutomationWxHost::ShowMainWindow()
{
    CMainFrame* frame = m_App.GetMainFrame();
    if (!frame)
        throw std::runtime_error("no window");
    m_bWindowShown = true;
    frame->Show();
    frame->Raise();
}

void CAutomationWxHost::CloseAll()
{
    while (!m_Documents.empty())
        CloseDocument(*m_Documents.back().first);
}

CAutomationWxServer::CAutomationWxServer(CPileApp& app, int fd, std::function<void()> onEnd)
    : m_App(app),
      m_nFd(fd),
      m_OnEnd(std::move(onEnd)),
      m_Host(app),
      m_ClientGone(fd),
      m_Object(m_Host),
      m_Dispatcher(m_Object),
      m_pAlive(std::make_shared<int>(0))
{
    m_Object.SetRunStop(&m_ClientGone);
    // Started last, when every member the queued calls use has been built.
    m_Reader = std::thread(&CAutomationWxServer::Read, this, std::weak_ptr<void>(m_pAlive));
}

CAutomationWxServer::~CAutomationWxServer()
{
    // The order matters: the token expires first, so calls still queued do nothing; the shutdown
    // then wakes a reader blocked on the socket, without which the join could wait for ever.
    m_pAlive.reset();
    ::shutdown(m_nFd, SHUT_RDWR);
    if (m_Reader.joinable())
        m_Reader.join();
    m_Host.CloseAll();
}

void CAutomationWxServer::Read(std::weak_ptr<void> alive)
{
    // Only the descriptor and the application's queue are used here; everything else is the GUI thread's.
    CAutomationLineReader reader(m_nFd, CAutomationDispatcher::kMaxLine);
    std::string line;
    for (;;) {
        const CAutomationLineReader::RESULT result = reader.Next(line);
        if (result == CAutomationLineReader::RESULT_END) {
            m_App.CallAfter([this, alive] {
                if (!alive.expired())
                    End();
            });
            return;
        }
        const bool oversized = result == CAutomationLineReader::RESULT_OVERSIZED;
        // The line is copied into the call, because the reader goes on to overwrite its own while
        // this one waits.
        m_App.CallAfter([this, alive, oversized, line] {
            if (alive.expired() || m_bEnded)
                return;
            Answer(oversized ? std::optional<std::string>(CAutomationDispatcher::OversizedLineReply())
                             : m_Dispatcher.Handle(line));
        });
    }
}

void CAutomationWxServer::Answer(const std::optional<std::string>& reply)
{
    if (reply && !Davo::AutomationSocket::WriteLine(m_nFd, *reply))
        End();
}

void CAutomationWxServer::End()
{
    if (m_bEnded)
        return;
    // Set before the closing, so that a second arrival here returns early and the end action runs
    // once.
    m_bEnded = true;
    m_Host.CloseAll();
    if (m_OnEnd)
        m_OnEnd();
}
