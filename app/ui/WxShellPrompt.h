// CWxShellPrompt: the shell's prompt as message boxes and the toolkit's file dialog.
#pragma once

#include "app/document/ShellPrompt.h"

class wxWindow;

class CWxShellPrompt : public IShellPrompt
{
public:
    // parent: the window the boxes belong to; null for the application's top window.
    explicit CWxShellPrompt(wxWindow* parent = nullptr) : m_pParent(parent) {}

    void Message(const std::string& text) override;
    bool Question(const std::string& text, bool defaultAnswer) override;
    ANSWER Ask(const std::string& text, ICON icon, BUTTONS buttons) override;
    std::optional<std::string> ChooseFileToOpen(const std::string& folder, const std::string& pattern,
                                                const std::string& filter) override;

private:
    wxWindow* m_pParent;
};
