// CHeadlessAutomationHost: the documents of an automation server that runs without a display.
#pragma once

#include "app/automation/core/AutomationDocumentHost.h"
#include "app/document/LoggingUserPrompt.h"

#include <memory>
#include <string>
#include <vector>

struct CPileAppState;
class IUsageLog;

// Owns every document the client made or opened; their messages go to the logging prompt, since
// nobody can answer. There is no window, so Show fails.
class CHeadlessAutomationHost : public IAutomationDocumentHost
{
public:
    CHeadlessAutomationHost(const CPileAppState& state, IUsageLog& usageLog);
    ~CHeadlessAutomationHost() override;
    CHeadlessAutomationHost(const CHeadlessAutomationHost&) = delete;
    CHeadlessAutomationHost& operator=(const CHeadlessAutomationHost&) = delete;

    CPileDoc* NewDocument() override;
    CPileDoc* OpenDocument(const std::string& path, std::string& refusal) override;
    void CloseDocument(CPileDoc& document) override;
    // Closes it, changed or not: without a window nobody sees it, and an Open of its file reads the
    // file anew, so nobody reaches it any more.
    bool LetGo(CPileDoc& document, bool changed) override;
    // Throws std::runtime_error("no window").
    void ShowMainWindow() override;

    // Closes every document still open (their working copies and backups go).
    void CloseAll();
    std::size_t GetDocumentCount() const { return m_Documents.size(); }

private:
    const CPileAppState& m_State;
    IUsageLog& m_UsageLog;
    CLoggingUserPrompt m_Prompt;
    std::vector<std::unique_ptr<CPileDoc>> m_Documents;
};
