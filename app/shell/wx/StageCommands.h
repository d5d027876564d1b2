// The stage commands of the main frame (Previous, Next) and the windows that stage commands reach from the frame.
#pragma once

#include "app/shell/core/StageWindows.h"

#include <functional>
#include <string>

class CMainFrame;
class wxDialog;
class wxDocument;
class wxFrame;

// Binds Previous (ID_PREVIOUS_STAGE) and Next (ID_NEXT_STAGE) on the frame; their enabled states are the frame's.
void BindStageCommands(CMainFrame& frame);

// The stage field of the frame's status bar shows the text ("Stage %d", or nothing without a
// model), 80 pixels wide; a text it shows already is left alone.
void ShowStageInStatusBar(wxFrame& frame, const std::string& text);

// The windows of one document inside the main frame: template windows opened by number, the frame's
// commands posted to it, the graphics window closed, and the "New Stage Title" dialog run by the
// given runner (ShowModal unless a test drives it).
class CFrameStageWindows : public IStageWindows
{
public:
    using DialogRunner = std::function<int(wxDialog&)>;

    CFrameStageWindows(CMainFrame& frame, wxDocument& document, DialogRunner runner = {});

    void ShowStage(int stage) override;
    void OpenWindow(const CStageWindow& window) override;
    void CloseGraphicsWindow() override;
    std::optional<CNewStage> AskNewStage(const CNewStage& preset) override;

private:
    CMainFrame& m_Frame;
    wxDocument& m_Document;
    DialogRunner m_RunDialog;
};
