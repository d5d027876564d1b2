// Message boxes and the file-open dialog.
#include "app/ui/WxShellPrompt.h"

#include "app/ui/DialogFocus.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>

namespace {

// Message and Question both go through Ask, which turns the icon and buttons into toolkit styles
// and the box's end code back into an answer. Text and paths are UTF-8 on the caller's side and
// are converted at the toolkit calls.
long IconStyle(IShellPrompt::ICON icon)
{
    switch (icon) {
    case IShellPrompt::ICON_WARNING: return wxICON_WARNING;
    case IShellPrompt::ICON_ERROR: return wxICON_ERROR;
    case IShellPrompt::ICON_QUESTION: return wxICON_QUESTION;
    case IShellPrompt::ICON_INFORMATION: break;
    }
    return wxICON_INFORMATION;
}

long ButtonStyle(IShellPrompt::BUTTONS buttons)
{
    switch (buttons) {
    case IShellPrompt::BUTTONS_OK_CANCEL: return wxOK | wxCANCEL;
    case IShellPrompt::BUTTONS_YES_NO: return wxYES_NO;
    case IShellPrompt::BUTTONS_YES_NO_CANCEL: return wxYES_NO | wxCANCEL;
    case IShellPrompt::BUTTONS_RETRY_CANCEL: return wxOK | wxCANCEL; // OK relabelled Retry in Ask
    case IShellPrompt::BUTTONS_OK: break;
    }
    return wxOK;
}

} // namespace

void CWxShellPrompt::Message(const std::string& text) { Ask(text, ICON_INFORMATION, BUTTONS_OK); }

// OK comes back from Ask as ANSWER_YES, so true means OK; Cancel gives false.
bool CWxShellPrompt::Question(const std::string& text, bool)
{
    return Ask(text, ICON_QUESTION, BUTTONS_OK_CANCEL) == ANSWER_YES;
}

IShellPrompt::ANSWER CWxShellPrompt::Ask(const std::string& text, ICON icon, BUTTONS buttons)
{
    wxMessageDialog box(m_pParent, wxString::FromUTF8(text), "Davo", IconStyle(icon) | ButtonStyle(buttons));
    // The style holds plain OK and Cancel, so only the labels differ: Retry still ends the box
    // with wxID_OK and is answered as ANSWER_YES.
    if (buttons == BUTTONS_RETRY_CANCEL)
        box.SetOKCancelLabels("Retry", "Cancel");
    // Has to come before ShowModal, which does not return until the box is closed.
    Davo::TakeFocusOnceRunning(box);
    switch (box.ShowModal()) {
    case wxID_OK:
    case wxID_YES: return ANSWER_YES;
    case wxID_NO: return ANSWER_NO;
    default: return ANSWER_CANCEL;
    }
}

std::optional<std::string> CWxShellPrompt::ChooseFileToOpen(const std::string& folder, const std::string& pattern,
                                                            const std::string& filter)
{
    wxFileDialog dialog(m_pParent, "Open", wxString::FromUTF8(folder), wxString::FromUTF8(pattern),
                        wxString::FromUTF8(filter), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    Davo::TakeFocusWhenShown(dialog);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    // The string copies the bytes before the temporary UTF-8 buffer goes away.
    return std::string(dialog.GetPath().utf8_str());
}
