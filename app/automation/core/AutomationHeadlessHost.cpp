// The headless automation host: documents without windows.
#include "app/automation/core/AutomationHeadlessHost.h"

#include "app/document/PileDoc.h"

#include <algorithm>
#include <stdexcept>

// Builds a new document for each New or Open and keeps it in its list only once the document's own
// start routine has succeeded; a failed one is closed and destroyed before null is returned.
// LetGo, CloseAll and the destructor all go through CloseDocument, which runs the close routine
// before the document is destroyed. The state and the usage log are held by reference, so both
// must outlive the host.
CHeadlessAutomationHost::CHeadlessAutomationHost(const CPileAppState& state, IUsageLog& usageLog)
    : m_State(state), m_UsageLog(usageLog)
{
}

CHeadlessAutomationHost::~CHeadlessAutomationHost() { CloseAll(); }

CPileDoc* CHeadlessAutomationHost::NewDocument()
{
    auto document = std::make_unique<CPileDoc>(m_State, m_Prompt, m_UsageLog);
    if (!document->OnNewDocument()) {
        document->OnCloseDocument();
        return nullptr;
    }
    m_Documents.push_back(std::move(document));
    return m_Documents.back().get();
}

CPileDoc* CHeadlessAutomationHost::OpenDocument(const std::string& path, std::string& refusal)
{
    auto document = std::make_unique<CPileDoc>(m_State, m_Prompt, m_UsageLog);
    if (!document->OnOpenDocument(path)) {
        refusal = document->GetOpenRefusal();
        // A failed open may have made its working folder: it goes with the document.
        document->OnCloseDocument();
        return nullptr;
    }
    m_Documents.push_back(std::move(document));
    return m_Documents.back().get();
}

void CHeadlessAutomationHost::CloseDocument(CPileDoc& document)
{
    const auto held =
        std::find_if(m_Documents.begin(), m_Documents.end(),
                     [&](const std::unique_ptr<CPileDoc>& candidate) { return candidate.get() == &document; });
    if (held == m_Documents.end())
        return;
    // Ownership moves to a local first, since the erase would otherwise destroy the document
    // before its close routine runs. The list is one shorter by then, which is what ends
    // CloseAll's loop.
    std::unique_ptr<CPileDoc> closing = std::move(*held);
    m_Documents.erase(held);
    closing->OnCloseDocument();
}

bool CHeadlessAutomationHost::LetGo(CPileDoc& document, bool)
{
    CloseDocument(document);
    return true;
}

void CHeadlessAutomationHost::ShowMainWindow() { throw std::runtime_error("no window"); }

void CHeadlessAutomationHost::CloseAll()
{
    while (!m_Documents.empty())
        CloseDocument(*m_Documents.back());
}
