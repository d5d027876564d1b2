// CAutomationWxHost and CAutomationWxServer: the automation server in the program with a display.
#pragma once

#include "app/automation/core/AutomationDispatcher.h"
#include "app/automation/core/AutomationDocumentHost.h"
#include "app/automation/core/AutomationObject.h"
#include "app/automation/core/AutomationServer.h"

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class CPileApp;
class CPileDoc;
class wxDocument;

// The client's documents are the application's: File New and File Open make them (nothing is
// asked), closing one closes it in the document manager, and Show shows the main frame.
class CAutomationWxHost : public IAutomationDocumentHost
{
public:
    // The pile model a window-side document carries (by default the document adapter's); null when
    // it carries none.
    using DocumentResolver = std::function<CPileDoc*(wxDocument*)>;

    explicit CAutomationWxHost(CPileApp& app);

    // A new model made here, whatever the new-instance preference says: a model made in another
    // process would be out of the client's reach. Then the default windows.
    CPileDoc* NewDocument() override;
    CPileDoc* OpenDocument(const std::string& path, std::string& refusal) override;
    void CloseDocument(CPileDoc& document) override;
    // Kept once the main window has been shown, where the user sees and edits every model, and
    // while it holds what its file does not (modified, or changed by the client): an Open of its
    // file gives this document back. Closed otherwise: an unmodified model in a window nobody has
    // seen is its file again the next time it is opened.
    bool LetGo(CPileDoc& document, bool changed) override;
    void ShowMainWindow() override;

    // Closes every document the client made or opened that is still open.
    void CloseAll();
    // The client's documents still open, each once.
    std::size_t GetDocumentCount() const { return m_Documents.size(); }
    void SetDocumentResolver(DocumentResolver resolver) { m_Resolve = std::move(resolver); }

private:
    CPileDoc* Take(wxDocument* document);

    CPileApp& m_App;
    DocumentResolver m_Resolve;
    std::vector<std::pair<CPileDoc*, wxDocument*>> m_Documents;
    bool m_bWindowShown = false;
};

// Serves the client's socket inside the event loop. A reader thread splits what arrives into lines
// and hands each to the GUI thread (CallAfter), which answers it and writes the reply; so requests
// are answered one at a time, in order, between the program's own events. When the client has gone
// (or the socket failed), every document of the client is closed and the end action runs once.
class CAutomationWxServer
{
public:
    CAutomationWxServer(CPileApp& app, int fd, std::function<void()> onEnd);
    // Stops the reader (the socket is shut down, not closed: the start-up's host owns it); a line
    // or end still queued for the GUI thread is dropped.
    ~CAutomationWxServer();
    CAutomationWxServer(const CAutomationWxServer&) = delete;
    CAutomationWxServer& operator=(const CAutomationWxServer&) = delete;

    CAutomationWxHost& GetHost() { return m_Host; }
    CPileAutomation& GetObject() { return m_Object; }
    bool HasEnded() const { return m_bEnded; }

private:
    void Read(std::weak_ptr<void> alive);
    void Answer(const std::optional<std::string>& reply);
    void End();

    CPileApp& m_App;
    int m_nFd;
    std::function<void()> m_OnEnd;
    CAutomationWxHost m_Host;
    // A run the client asked for stops when the client has gone, as in the server without a display:
    // the end the reader sees waits for the run on the GUI thread.
    CClientGoneStop m_ClientGone;
    CPileAutomation m_Object;
    CAutomationDispatcher m_Dispatcher;
    bool m_bEnded = false;
    // Queued calls hold a weak copy: once this object is going, they do nothing.
    std::shared_ptr<void> m_pAlive;
    std::thread m_Reader;
};
