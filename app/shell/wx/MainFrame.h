// CMainFrame: the program's main window: tabbed documents, the ribbon, the status bar, the explorer's place and the docked property panes.
#pragma once

#include "app/ui/PileDocHolder.h"

#include "app/document/DocumentObserver.h"
#include "app/shell/core/FrameCommands.h"
#include "app/ui/PropertyPaneFrame.h"

#include <wx/timer.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

class CCommandStates;
class CHelpService;
class CPileDoc;
class IShellPrompt;
struct CPileAppState;
class wxDialog;
class wxMenu;
class wxRibbonBar;
class wxRibbonButtonBar;
class wxRibbonButtonBarEvent;
class wxRibbonBarEvent;
namespace Tarko::Data {
class CPrefData;
}

// What the frame is given by the application; every member has a default that works without one.
struct CMainFrameSettings
{
    CMainFrameSettings();

    bool m_bInHouse;                                  // the edition: Davo::IsInHouseBuild() unless a test says
    std::string m_sProfileKey;                        // the user's profile, "Software\Tarko\Davo"
    int m_nAutosaveMinutes = 10;                      // the first autosave timer's interval
    bool m_bAutosaveEnabled = true;                   // whether that timer starts at creation
    Tarko::Data::CPrefData* m_pPreferences = nullptr; // edited by Preferences; null: the frame's own
    CPileAppState* m_pAppState = nullptr;             // its number format is edited too; null: the frame's own
    IShellPrompt* m_pPrompt = nullptr;                // messages; null: the frame's own, the toolkit's boxes
    std::string m_sHelpBook;                          // the help book; empty: beside the program
    std::function<void(bool)> m_EnableReporting;      // after Preferences, with the reporting preference
    // A file dropped on the frame, opened as File Open opens one (the new-instance rule, then the
    // default windows); unset: the document manager opens it.
    std::function<void(const std::string&)> m_OpenDroppedFile;
};

class CMainFrame : public CPropertyPaneFrame, public IDocumentObserver
{
public:
    CMainFrame(wxDocManager* manager, const wxString& title);
    CMainFrame(wxDocManager* manager, const wxString& title, CMainFrameSettings settings);
    ~CMainFrame() override;

    // ---- The pane factory ----
    void RepositionActiveFrame() override;
    void SetFramePosition(wxAuiMDIChildFrame* child, int position) override;
    int GetPaneID(int type) const override;
    CPropertyPane* CreatePaneProperties(int type) override;
    wxString GetPaneTitle(int type) const override;
    int GetNumPanes() const override;

    // ---- Documents ----
    // The wx document of the active child frame (else the document manager's current one).
    wxDocument* GetActiveDocument() const;
    // The pile document of that window, kept as the current document; null when none.
    CPileDoc* GetActivePileDoc();
    // The frame follows a document's refreshes (its panes and title); every document the frame
    // meets as the current one is followed.
    void Observe(CPileDoc& document);
    void OnUpdate(const IDocumentObserver* sender, long hint) override;
    void OnTitleChanged(const std::string& title) override;
    // "Davo - " and the active document's title, or "Davo".
    void OnUpdateFrameTitle();

    // ---- Commands ----
    // The enabled and checked states the frame gives a command now.
    Davo::FrameCommands::CCommandState GetCommandState(int id);
    // The toolkit's menus take item ids below 0x7FFF only: a command above that has a menu id of its
    // own, and choosing the item sends the command's id on the frame's command path. Ids below the
    // menu range stay as they are.
    static int MenuId(int command);
    static int CommandOf(int menuId);
    // The menu of a drop-down button, a new object.
    wxMenu* MakeDropDownMenu(int id) const;
    // The Help button's menu, a new object.
    wxMenu* MakeHelpMenu() const;
    wxRibbonBar* GetRibbon() const { return m_pRibbon; }
    // The button bar that holds a command's button; null when no button has the id.
    wxRibbonButtonBar* FindButtonBar(int id) const;
    // The status bar field of an indicator id (397 the stage), -1 for others.
    static int StatusField(int id);

    // ---- Autosave, preferences, looks, help ----
    wxTimer& GetAutosaveTimer() { return m_AutosaveTimer; }
    // While one of these lives an autosave tick does nothing (an analysis run holds one).
    class CAutosaveHold
    {
    public:
        explicit CAutosaveHold(CMainFrame& frame) : m_Frame(frame) { ++m_Frame.m_nAutosaveHolds; }
        ~CAutosaveHold() { --m_Frame.m_nAutosaveHolds; }
        CAutosaveHold(const CAutosaveHold&) = delete;
        CAutosaveHold& operator=(const CAutosaveHold&) = delete;

    private:
        CMainFrame& m_Frame;
    };
    // How the frame runs its modal dialogs; tests drive them instead of a user.
    using DialogRunner = std::function<int(wxDialog&)>;
    void SetDialogRunner(DialogRunner runner) { m_RunDialog = std::move(runner); }
    // The look in use (612 to 623, or a stored value outside them shown as the last row's look).
    int GetApplicationLook() const { return m_nLook; }
    void ApplyApplicationLook(int id);
    CHelpService& GetHelpService() { return *m_pHelp; }
    // F1: help on the active view (the key's command is wxID_HELP_CONTEXT).
    void HelpOnActiveView();
    bool IsInHouse() const { return m_Settings.m_bInHouse; }
    const Tarko::Data::CPrefData& GetPreferences() const { return *m_Settings.m_pPreferences; }
    const CPileAppState& GetAppState() const { return *m_Settings.m_pAppState; }
    wxWindow* GetExplorerPane() const { return m_pExplorer; }

    // ---- Report windows (MainFrameGrid.cpp) ----
    // The "Grid Output" window of the current document, opened or brought forward; null without a
    // current document or when it cannot be opened (the failure shown with the warning icon).
    wxView* OpenGridOutputView();
    // ---- Model commands (ModelCommands.cpp) ----
    // The rules and actions of the commands over the active document, which becomes the current one.
    CCommandStates GetCommandStates();
    // A message box with OK, through the frame's prompt.
    void ShowInformation(const std::string& text) { ShowMessage(text); }
    // A modal dialog, run as the frame runs its own.
    int RunModalDialog(wxDialog& dialog) { return m_RunDialog(dialog); }

private:
    // Creation steps 1 to 12.
    void OnCreate();
    void CreateRibbon();           // MainFrameRibbon.cpp
    void CreateStatusIndicators(); // MainFrameRibbon.cpp
    void BindCommands();
    void InitialiseReportPrinting(); // MainFrameGrid.cpp
    void StartAutosave(int minutes);
    void StopAutosave();

    void OnRibbonClicked(wxRibbonButtonBarEvent& event);
    void OnMenuItem(wxCommandEvent& event);
    void OnRibbonDropDown(wxRibbonButtonBarEvent& event);
    void OnRibbonHelp(wxRibbonBarEvent& event);
    void OnUpdateCommand(wxUpdateUIEvent& event);
    void OnPropertyPaneCommand(wxCommandEvent& event);
    void OnFileCommand(wxCommandEvent& event);
    void OnRecentFile(wxCommandEvent& event);
    void OnExplorer(wxCommandEvent& event);
    void OnPreferences(wxCommandEvent& event);
    void OnLook(wxCommandEvent& event);
    void OnHelpByTitle(wxCommandEvent& event);
    void OnHelpContents(wxCommandEvent& event);
    void OnHelpKey(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnDropFiles(wxDropFilesEvent& event);
    void ShowMessage(const std::string& text);
    bool IsModalDialogOpen() const;

    CMainFrameSettings m_Settings;
    std::unique_ptr<Tarko::Data::CPrefData> m_pOwnPreferences;
    std::unique_ptr<CPileAppState> m_pOwnAppState;
    std::unique_ptr<IShellPrompt> m_pOwnPrompt;
    std::unique_ptr<CHelpService> m_pHelp;
    wxRibbonBar* m_pRibbon = nullptr;
    wxWindow* m_pExplorer = nullptr;
    wxTimer m_AutosaveTimer;
    int m_nAutosaveHolds = 0;
    int m_nLook;
    CPileDoc* m_pCurrentDocument = nullptr; // a cache: every handler sets it first
    std::map<wxWindow*, int> m_FramePositions;
    DialogRunner m_RunDialog;
    bool m_bLocks[3] = {false, false, false}; // CAP, NUM, SCRL as last shown
};
