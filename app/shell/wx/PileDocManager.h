// CPileDocManager: the program's document manager.
#pragma once

#include "app/document/SaveFileChooser.h"

#include <wx/docview.h>

#include <memory>
#include <string>

// File New and File Open reaching the manager run the application's commands, which decide
// whether a model opens in this process or in a new one.
class CPileDocManager : public wxDocManager
{
public:
    CPileDocManager();
    ~CPileDocManager() override;

    // "Pile1", "Pile2", ...: the titles of new models.
    wxString MakeNewDocumentName() override;

    // ---- File names and recent files ----

    // The file-name prompt of a save under a new name: an open or a save dialog as asked, titled by
    // the caller's text, starting from the name given (a path or a bare name), asking before an
    // existing file is replaced. No template of this program names a filter, so none is offered
    // and no extension is added. On OK the name holds the path chosen (of any length); true.
    virtual bool DoPromptFileName(std::string& fileName, const std::string& title, bool openFileDialog);
    // Where the documents ask for the name of a file to save to: this manager's dialogs unless a
    // test sets its own (not owned; null restores the dialogs). A request with a filter shows it,
    // the default extension's entry selected.
    ISaveFileChooser& GetSaveFileChooser();
    void SetSaveFileChooser(ISaveFileChooser* chooser) { m_pChooser = chooser; }

    // The recent files hold ten entries, newest first; once LoadFileHistory has named the profile,
    // each change is kept there at once.
    wxFileHistory* OnCreateFileHistory() override;
    void AddFileToHistory(const wxString& file) override;
    void RemoveFileFromHistory(size_t index) override;
    // Reads the recent files of the profile key, which then keeps every change.
    void LoadFileHistory(const std::string& profileKey);

    // Why the last document that failed to open did (its file and fault): the document is gone by
    // the time the caller of CreateDocument learns of the failure.
    const std::string& GetOpenRefusal() const { return m_sOpenRefusal; }
    void SetOpenRefusal(const std::string& refusal) { m_sOpenRefusal = refusal; }

private:
    class CDialogChooser;
    void SaveFileHistory();

    int m_nNewDocuments = 0;
    std::string m_sProfileKey;
    std::unique_ptr<CDialogChooser> m_pDialogChooser;
    ISaveFileChooser* m_pChooser = nullptr;
    std::string m_sOpenRefusal;
};
