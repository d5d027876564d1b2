// IAutomationDocumentHost: what the automation object asks of the program that holds its documents.
#pragma once

#include <string>

class CPileDoc;

// The documents belong to the host, never to the automation object: a document handed out stays
// valid until the host's CloseDocument for it, or until the host itself ends.
class IAutomationDocumentHost
{
public:
    virtual ~IAutomationDocumentHost() = default;
    // File New, then the new active model; null when none results.
    virtual CPileDoc* NewDocument() = 0;
    // Opens the file as the program's File Open does, without asking anything; null when the file
    // could not be opened or gave no pile model, with the refusal (the file and the fault) in
    // refusal when the document gave one.
    virtual CPileDoc* OpenDocument(const std::string& path, std::string& refusal) = 0;
    // The document's close routine; the document is gone afterwards.
    virtual void CloseDocument(CPileDoc& document) = 0;
    // The client holds another document now (it opened or made one) and lets this one go. The host
    // keeps it while somebody can still reach it, and closes it otherwise; changed: the client
    // changed its model since it last held it unchanged (its setters leave no modified mark). True
    // when the document was closed.
    virtual bool LetGo(CPileDoc& document, bool changed) = 0;
    // Shows the main window; throws std::runtime_error when there is no window to show.
    virtual void ShowMainWindow() = 0;
};
