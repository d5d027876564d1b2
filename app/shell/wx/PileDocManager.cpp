// The document manager: new models' titles, File New and Open handed to the application, the file-name dialogs and the recent files.
#include "app/shell/wx/PileDocManager.h"

#include "app/document/PileDocOpenSave.h"
#include "app/shell/core/PileAppStartup.h"
#include "app/shell/core/RecentFileList.h"
#include "app/shell/wx/PileApp.h"

#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>

#include <memory>

namespace {

// The "Name (*.x)|*.x|..." entries of a filter as the toolkit's wildcard, and the index of the
// entry whose pattern is "*.<extension>" (0 when none is).
wxString Wildcard(const std::string& filter, const std::string& extension, int& selected)
{
    wxString wildcard = wxString::FromUTF8(filter);
    if (wildcard.EndsWith("|"))
        wildcard.RemoveLast();
    selected = 0;
    const wxArrayString parts = wxStringTokenize(wildcard, "|", wxTOKEN_RET_EMPTY_ALL);
    for (size_t i = 1; i < parts.size(); i += 2)
        if (!extension.empty() && parts[i].IsSameAs("*." + wxString::FromUTF8(extension), false))
            selected = static_cast<int>(i / 2);
    return wildcard;
}

// The dialog's start: the folder and the file name of a path or a bare name.
void SplitStart(const std::string& name, wxString& folder, wxString& file)
{
    const wxFileName start(wxString::FromUTF8(name));
    folder = start.GetPath();
    file = start.GetFullName();
}

} // namespace

// The dialogs behind the documents' requests for a name.
class CPileDocManager::CDialogChooser : public ISaveFileChooser
{
public:
    explicit CDialogChooser(CPileDocManager& manager) : m_Manager(manager) {}

    std::optional<std::string> ChooseFileToSave(const std::string& proposedName, const std::string& defaultExtension,
                                                const std::string& filter) override
    {
        m_sTypeExtension.clear();
        if (filter.empty()) {
            std::string name = proposedName;
            if (!m_Manager.DoPromptFileName(name, "Save As", false))
                return std::nullopt;
            return name;
        }
        int selected = 0;
        const wxString wildcard = Wildcard(filter, defaultExtension, selected);
        wxString folder;
        wxString file;
        SplitStart(proposedName, folder, file);
        wxFileDialog dialog(nullptr, "Save As", folder, file, wildcard, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        dialog.SetFilterIndex(selected);
        if (dialog.ShowModal() != wxID_OK)
            return std::nullopt;
        m_sTypeExtension = Davo::FilterExtension(filter, dialog.GetFilterIndex());
        return std::string(dialog.GetPath().utf8_str());
    }
    std::string ChosenTypeExtension() const override { return m_sTypeExtension; }

private:
    CPileDocManager& m_Manager;
    std::string m_sTypeExtension;
};

CPileDocManager::CPileDocManager() : wxDocManager(0, false), m_pDialogChooser(std::make_unique<CDialogChooser>(*this))
{
    Initialize();
    // Bound handlers come before the manager's own table, which would open every model here.
    Bind(
        wxEVT_MENU,
        [](wxCommandEvent& event) {
            if (CPileApp* app = CPileApp::Instance())
                app->OnFileNew();
            else
                event.Skip();
        },
        wxID_NEW);
    Bind(
        wxEVT_MENU,
        [](wxCommandEvent& event) {
            if (CPileApp* app = CPileApp::Instance())
                app->OnFileOpen();
            else
                event.Skip();
        },
        wxID_OPEN);
}

CPileDocManager::~CPileDocManager() = default;

wxString CPileDocManager::MakeNewDocumentName() { return wxString::Format("Pile%d", ++m_nNewDocuments); }

bool CPileDocManager::DoPromptFileName(std::string& fileName, const std::string& title, bool openFileDialog)
{
    wxString folder;
    wxString file;
    SplitStart(fileName, folder, file);
    const long style = openFileDialog ? wxFD_OPEN : wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    wxFileDialog dialog(nullptr, wxString::FromUTF8(title), folder, file, wxFileSelectorDefaultWildcardStr, style);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    fileName = dialog.GetPath().utf8_str();
    return true;
}

ISaveFileChooser& CPileDocManager::GetSaveFileChooser()
{
    return m_pChooser != nullptr ? *m_pChooser : *m_pDialogChooser;
}

wxFileHistory* CPileDocManager::OnCreateFileHistory() { return new wxFileHistory(Davo::RecentFileList::kMaxFiles); }

void CPileDocManager::AddFileToHistory(const wxString& file)
{
    // A file named relative to the folder the program started in (from the command line) is kept
    // by its whole path, so that the entry opens it from any folder.
    wxFileName whole(file);
    whole.MakeAbsolute();
    wxDocManager::AddFileToHistory(whole.GetFullPath());
    SaveFileHistory();
}

void CPileDocManager::RemoveFileFromHistory(size_t index)
{
    wxDocManager::RemoveFileFromHistory(index);
    SaveFileHistory();
}

void CPileDocManager::LoadFileHistory(const std::string& profileKey)
{
    m_sProfileKey = profileKey;
    wxFileHistory* history = GetFileHistory();
    if (!history)
        return;
    while (history->GetCount() > 0)
        history->RemoveFileFromHistory(0);
    const std::vector<std::string> files = Davo::RecentFileList::Read(profileKey);
    // The newest is added last, so that it comes first.
    for (auto file = files.rbegin(); file != files.rend(); ++file)
        history->AddFileToHistory(wxString::FromUTF8(*file));
}

void CPileDocManager::SaveFileHistory()
{
    wxFileHistory* history = GetFileHistory();
    if (m_sProfileKey.empty() || !history)
        return;
    std::vector<std::string> files;
    for (size_t i = 0; i < history->GetCount(); ++i)
        files.emplace_back(history->GetHistoryFile(i).utf8_str());
    Davo::RecentFileList::Write(m_sProfileKey, files);
}
