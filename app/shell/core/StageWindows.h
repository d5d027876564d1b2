// IStageWindows: what the stage commands ask of the windows: the stage in the status bar, a window opened or closed, the new stage's dialog.
#pragma once

#include <optional>
#include <string>

// A window a stage command opens: a template's window for the document, or a command of the main
// frame that opens one (a property pane, or a window with a check of its own first).
struct CStageWindow
{
    enum KIND { TEMPLATE, COMMAND };
    KIND m_eKind = TEMPLATE;
    int m_nNumber = 0; // template number (1 to 34) or command id
    bool operator==(const CStageWindow&) const = default;
};

// What the "New Stage Title" dialog edits: the new stage's title and the stage it goes after.
struct CNewStage
{
    std::string m_sTitle;
    int m_nAfter = 0;
    bool operator==(const CNewStage&) const = default;
};

// The stage stepping and the stage tree change the model themselves and reach the windows only
// through this, so that both run without a display.
class IStageWindows
{
public:
    virtual ~IStageWindows() = default;
    // The status bar's stage field shows StageStatusText(stage).
    virtual void ShowStage(int stage) = 0;
    // Opens (or activates) a window of the document.
    virtual void OpenWindow(const CStageWindow& window) = 0;
    // Closes the document's graphics window when it is open.
    virtual void CloseGraphicsWindow() = 0;
    // Shows the "New Stage Title" dialog with the values given; nothing when it is cancelled.
    virtual std::optional<CNewStage> AskNewStage(const CNewStage& preset) = 0;
};

// The status bar's stage field: "Stage %d" with the 0-based index.
inline std::string StageStatusText(int stage) { return "Stage " + std::to_string(stage); }
