// The toolkit's document of a pile model: New, Open, close and save handed to the display-free document.
#include "app/shell/wx/PileDocAdapter.h"

#include "app/ui/WindowServices.h"
#include "app/document/ShellPrompt.h"
#include "app/shell/wx/PileDocManager.h"
#include "app/ui/PropertyPaneFrame.h"

#include <wx/app.h>

#include <optional>
#include <string>
#include <utility>

namespace {

std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }

} // namespace

CPileDocAdapter::CPileDocAdapter(std::unique_ptr<CPileDoc> document) : m_pDocument(std::move(document))
{
    m_pDocument->AddObserver(IDocumentObserver::VIEW, this);
}

CPileDocAdapter::~CPileDocAdapter()
{
    // The toolkit deletes a document whose last view closed without closing it first.
    if (!m_bClosed)
        m_pDocument->OnCloseDocument();
    m_pDocument->RemoveObserver(this);
}

bool CPileDocAdapter::OnNewDocument()
{
    if (!wxDocument::OnNewDocument())
        return false;
    m_pDocument->SetTitle(Utf8(GetTitle()));
    if (!m_pDocument->OnNewDocument())
        return false;
    SetTitle(wxString::FromUTF8(m_pDocument->GetTitle()));
    // The views were made before the model: they show it only now.
    UpdateAllViews();
    return true;
}

bool CPileDocAdapter::OnOpenDocument(const wxString& path)
{
    if (!m_pDocument->OnOpenDocument(Utf8(path))) {
        if (auto* manager = dynamic_cast<CPileDocManager*>(GetDocumentManager()))
            manager->SetOpenRefusal(m_pDocument->GetOpenRefusal());
        return false;
    }
    TakeNames();
    if (wxDocManager* manager = GetDocumentManager())
        manager->AddFileToHistory(wxString::FromUTF8(m_pDocument->GetPathName()));
    SetDocumentSaved(true);
    UpdateAllViews();
    return true;
}

bool CPileDocAdapter::OnCloseDocument()
{
    if (!m_bClosed) {
        m_bClosed = true;
        m_pDocument->OnCloseDocument();
        // The last model takes the property panes with it; the frame then lays out what is left.
        if (auto* frame = dynamic_cast<CPropertyPaneFrame*>(Davo::ParentFrame())) {
            if (frame->NumDocInstances() == 1)
                frame->ClosePropertyPanes();
            frame->GetAuiManager().Update();
        }
    }
    return wxDocument::OnCloseDocument();
}

bool CPileDocAdapter::Save()
{
    UseManagerChooser();
    const std::string previous = m_pDocument->GetPathName();
    if (!m_pDocument->DoSave(previous.empty() ? std::nullopt : std::optional<std::string>(previous)))
        return false;
    TakeSavedNames(previous);
    return true;
}

bool CPileDocAdapter::SaveAs()
{
    UseManagerChooser();
    const std::string previous = m_pDocument->GetPathName();
    if (!m_pDocument->OnFileSaveAs())
        return false;
    TakeSavedNames(previous);
    return true;
}

bool CPileDocAdapter::SendTo(const CPileDoc::ProgramStarter& startProgram)
{
    UseManagerChooser();
    const std::string previous = m_pDocument->GetPathName();
    const bool sent = m_pDocument->OnFileSendTo(startProgram);
    // The question's OK saved the model, perhaps under a new name, whether or not it went.
    if (m_pDocument->GetPathName() != previous || !m_pDocument->IsModified())
        TakeSavedNames(previous);
    return sent;
}

void CPileDocAdapter::UseManagerChooser()
{
    if (auto* manager = dynamic_cast<CPileDocManager*>(GetDocumentManager()))
        m_pDocument->SetSaveFileChooser(&manager->GetSaveFileChooser());
}

void CPileDocAdapter::TakeSavedNames(const std::string& previousPath)
{
    TakeNames();
    SetDocumentSaved(!m_pDocument->GetPathName().empty());
    const std::string& path = m_pDocument->GetPathName();
    if (path != previousPath && !path.empty())
        if (wxDocManager* manager = GetDocumentManager())
            manager->AddFileToHistory(wxString::FromUTF8(path));
}

bool CPileDocAdapter::OnSaveModified()
{
    // An automation server never blocks on a question: its client decides what is saved.
    if (!IsModified() || m_pDocument->GetAppState().m_bAutomationServer)
        return true;
    const std::string question = "Save changes to " + m_pDocument->GetTitle() + "?";
    IUserPrompt& prompt = m_pDocument->GetUserPrompt();
    IShellPrompt::ANSWER answer = IShellPrompt::ANSWER_CANCEL;
    if (auto* shellPrompt = dynamic_cast<IShellPrompt*>(&prompt))
        answer = shellPrompt->Ask(question, IShellPrompt::ICON_QUESTION, IShellPrompt::BUTTONS_YES_NO_CANCEL);
    else
        answer = prompt.Question(question, false) ? IShellPrompt::ANSWER_YES : IShellPrompt::ANSWER_CANCEL;
    switch (answer) {
    case IShellPrompt::ANSWER_YES: return Save();
    case IShellPrompt::ANSWER_NO: Modify(false); return true;
    case IShellPrompt::ANSWER_CANCEL: break;
    }
    return false;
}

bool CPileDocAdapter::IsModified() const { return m_pDocument->IsModified(); }

void CPileDocAdapter::Modify(bool modified)
{
    m_pDocument->SetModifiedFlag(modified);
    wxDocument::Modify(modified);
}

void CPileDocAdapter::OnUpdate(const IDocumentObserver* sender, long hint)
{
    // The sender is a view of this document when it is one of the toolkit's views at all.
    auto* senderView = const_cast<wxView*>(dynamic_cast<const wxView*>(sender));
    CPileUpdateHint updateHint(hint);
    UpdateAllViews(senderView, &updateHint);
}

void CPileDocAdapter::TakeNames()
{
    // The title first: the views told of the new file name write their frames' text from it.
    SetTitle(wxString::FromUTF8(m_pDocument->GetTitle()));
    if (!m_pDocument->GetPathName().empty())
        SetFilename(wxString::FromUTF8(m_pDocument->GetPathName()), true);
}
