// CPileDocAdapter: the toolkit's document around one CPileDoc.
#pragma once

#include "app/document/DocumentObserver.h"
#include "app/document/PileDoc.h"
#include "app/shell/wx/MainFrame.h"
#include "app/ui/PileDocHolder.h"

#include <wx/docview.h>

#include <memory>

// The document manager's document of a pile model. It owns the display-free document, which does
// the work, and passes the core's refreshes on to the toolkit's views (all but the sender) as a
// CPileUpdateHint. A view that sends a change passes itself as the core's sender and so must
// derive from IDocumentObserver as well as wxView.
class CPileDocAdapter : public wxDocument, public IPileDocHolder, private IDocumentObserver
{
public:
    explicit CPileDocAdapter(std::unique_ptr<CPileDoc> document);
    ~CPileDocAdapter() override;

    // The main frame finds the model of its active window through this.
    CPileDoc& GetPileDoc() override { return *m_pDocument; }
    const CPileDoc& GetPileDoc() const { return *m_pDocument; }

    // The toolkit's New: the document's own New under the name the manager gives, then the initial
    // update of the views made before it.
    bool OnNewDocument() override;
    // Reads the file through the document (its messages shown by the document); on success the
    // path and title are the document's, the file joins the recent files and the views get the
    // initial update. The modified flag
    // stays as reading left it (deleted results mark a model modified).
    bool OnOpenDocument(const wxString& path) override;
    // Removes the working copy and the backup; the last model open also hides the property panes
    // and the frame lays out again. Then closes as the toolkit does. A document whose
    // last view went without a close runs the same removal when it is destroyed.
    bool OnCloseDocument() override;
    // Save: the document's save step (to its path, or a name asked for); Save As: the document's
    // Save As. The names come from the document manager's chooser; a model saved under a new name
    // joins the recent files.
    bool Save() override;
    bool SaveAs() override;
    // Send To: the document's, with the program starter given; true when the mail program started.
    bool SendTo(const CPileDoc::ProgramStarter& startProgram);
    // "Save changes to <title>?" through the application's prompt, never the toolkit's box.
    bool OnSaveModified() override;

    // The modified flag is the document's own.
    bool IsModified() const override;
    void Modify(bool modified) override;

private:
    void OnUpdate(const IDocumentObserver* sender, long hint) override;
    // The document's title and path shown by the toolkit.
    void TakeNames();
    // The document's save steps ask for names through the manager's chooser.
    void UseManagerChooser();
    // After a save: the names, the saved mark, and the recent files when the path changed.
    void TakeSavedNames(const std::string& previousPath);

    std::unique_ptr<CPileDoc> m_pDocument;
    bool m_bClosed = false;
};
