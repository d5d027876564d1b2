// The main window's creation, its command path, the pane factory, autosave, preferences, closing and help.
#include "app/shell/wx/MainFrame.h"

#include "app/ui/core/CommandIds.h"

#include "app/shell/core/ApplicationLook.h"
#include "app/shell/core/CommandStates.h"
#include "app/document/DocumentUpdateHint.h"
#include "app/shell/core/Edition.h"
#include "app/shell/core/FrameRules.h"
#include "app/shell/core/HelpContext.h"
#include "app/document/PileAppState.h"
#include "app/shell/core/PileAppStartup.h"
#include "app/document/PileDoc.h"
#include "app/shell/core/RecentFileList.h"
#include "app/shell/core/StartChoice.h"
#include "app/dialogs/wx/PropertyPaneGrid.h"
#include "app/shell/wx/ApplicationCommands.h"
#include "app/shell/wx/DlgPreferences.h"
#include "app/shell/wx/GatewayPane.h"
#include "app/shell/wx/HelpService.h"
#include "app/shell/wx/ModelCommands.h"
#include "app/shell/wx/PileDocTemplates.h"
#include "app/shell/wx/StageCommands.h"
#include "app/ui/MenuIds.h"
#include "app/ui/WxShellPrompt.h"
#include "framework/PrefData.h"
#include "framework/WindowPlacement.h"
#include "support/FileUtilities.h"
#include "support/Registry.h"

#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/filehistory.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/menu.h>
#include <wx/stdpaths.h>

#include <array>
#include <vector>

using namespace Davo::FrameCommands;

namespace {

// The pane factory: id, title and the hint each pane sends. Type 0 also serves any type outside.
struct CPaneRow
{
    int m_nID;
    const char* m_sTitle;
    long m_nHint;
};
// A pane's type is its index here. The switch in PaneProperties and the numbers in kPaneCommands
// repeat that index, so a row moved or inserted here has to be followed in both.
constexpr std::array<CPaneRow, 6> kPanes = {{
    {Davo::Commands::ID_PANE_TITLES, "Titles", HINT_TITLES},
    {Davo::Commands::ID_PANE_UNITS, "Units", HINT_UNITS},
    {Davo::Commands::ID_PANE_SETTLEMENT_DATA, "Settlement Data", HINT_SETTLEMENT_DATA},
    {Davo::Commands::ID_PANE_ANALYSIS_OPTIONS, "Analysis Options", HINT_ANALYSIS_OPTIONS},
    {Davo::Commands::ID_PANE_CONVERGENCE, "Convergence Data", HINT_CONVERGENCE_THERMAL},
    {Davo::Commands::ID_PANE_THERMAL_CYCLIC, "Thermal and Cyclic Loading", HINT_CONVERGENCE_THERMAL},
}};

const CPaneRow& PaneRow(int type)
{
    // Types 0 to 5 have their own row; -1 or 6 gives the Titles row, which matches the default
    // case of PaneProperties.
    return type >= 0 && type < static_cast<int>(kPanes.size()) ? kPanes[type] : kPanes[0];
}

// The properties of the pane of a type, in the order of kPanes; the thermal pane's reminder goes
// to the prompt.
std::unique_ptr<CPilePaneModifyProperties> PaneProperties(int type, IShellPrompt& prompt)
{
    switch (type) {
    case 1: return std::make_unique<CUnitsPaneModifyProperties>();
    case 2: return std::make_unique<CSettlementPaneModifyProperties>();
    case 3: return std::make_unique<AnalysisOptionsPaneModifyProperties>();
    case 4: return std::make_unique<CConvergencePaneModifyProperties>();
    case 5: return std::make_unique<CThermalPaneModifyProperties>(prompt);
    default: return std::make_unique<CTitlesPaneModifyProperties>();
    }
}

// The property pane each model command shows.
constexpr std::pair<int, int> kPaneCommands[] = {{Davo::Commands::ID_TITLES, 0},
                                                 {Davo::Commands::ID_UNITS, 1},
                                                 {Davo::Commands::ID_ANALYSIS_OPTIONS, 3},
                                                 {Davo::Commands::ID_SETTLEMENT_DATA, 2},
                                                 {Davo::Commands::ID_CONVERGENCE_CONTROL, 4},
                                                 {Davo::Commands::ID_THERMAL_CYCLIC, 5}};

// The file commands the document manager carries out, by its own ids.
constexpr std::pair<int, int> kDocManagerCommands[] = {{ID_FILE_CLOSE, wxID_CLOSE},
                                                       {ID_FILE_SAVE, wxID_SAVE},
                                                       {ID_FILE_SAVE_AS, wxID_SAVEAS},
                                                       {ID_FILE_PRINT_SETUP, wxID_PRINT_SETUP}};

// F1 on the frame: the key's command. It is not a help event, which the documents' notebook would
// take first and answer for its pages.
constexpr int ID_F1 = wxID_HELP_CONTEXT;

// The default is set before the key is opened, so a profile without the key yields the default
// look.
int StoredLook(const std::string& profileKey)
{
    std::uint32_t look = Davo::ApplicationLook::kDefaultLook;
    Kelm::CRegistryKey key;
    if (Kelm::openRegistryKey(Kelm::REGISTRY_CURRENT_USER, profileKey, key, false)) {
        Kelm::readRegistryDword(key, "ApplicationLook", look);
        Kelm::closeRegistryKey(key);
    }
    return static_cast<int>(look);
}

Davo::FrameRules::CRect RectOf(const wxRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

// The creation rectangle: the stored placement when a display shows it, else the default.
wxRect CreationRect(const std::string& profileKey, bool& maximised)
{
    // The default position leaves the placing to the window system. Both early returns give this
    // rectangle, with maximised already cleared.
    const wxRect fallback(wxDefaultPosition, wxSize(1024, 768));
    maximised = false;
    Tarko::CWindowPlacement placement;
    if (!Tarko::ReadTarkoWindowPlacement(profileKey, placement))
        return fallback;
    const Davo::FrameRules::CRect rect = Davo::FrameRules::CreationRectangle(placement);
    std::vector<Davo::FrameRules::CRect> displays;
    for (unsigned i = 0; i < wxDisplay::GetCount(); ++i)
        displays.push_back(RectOf(wxDisplay(i).GetGeometry()));
    // A placement stored for a display that is no longer connected would put the window out of
    // sight, so the default is taken instead.
    if (!Davo::FrameRules::IsOnSomeDisplay(rect, displays))
        return fallback;
    // Taken over only once the rectangle is accepted; a rejected placement does not maximise the
    // window either.
    maximised = placement.m_bMaximised;
    return wxRect(rect.m_nX, rect.m_nY, rect.m_nWidth, rect.m_nHeight);
}

std::string ProgramPath() { return wxStandardPaths::Get().GetExecutablePath().utf8_string(); }

} // namespace

CMainFrameSettings::CMainFrameSettings()
    : m_bInHouse(Davo::IsInHouseBuild()), m_sProfileKey(CPileAppStartup::kProfileKey)
{
}

CMainFrame::CMainFrame(wxDocManager* manager, const wxString& title) : CMainFrame(manager, title, CMainFrameSettings())
{
}

// The base class is built empty and the window made later by Create, because its rectangle depends
// on the settings. The look is read through m_Settings, not the moved-from parameter, so
// m_Settings has to be declared before m_nLook. The dialog runner is a function object, so the way
// a dialog is run can be replaced.
CMainFrame::CMainFrame(wxDocManager* manager, const wxString& title, CMainFrameSettings settings)
    : m_Settings(std::move(settings)),
      m_AutosaveTimer(this, TIMER_AUTOSAVE),
      m_nLook(StoredLook(m_Settings.m_sProfileKey)),
      m_RunDialog([](wxDialog& dialog) { return dialog.ShowModal(); })
{
    // What the caller did not supply is created and owned by the frame. The settings then point to
    // it, so the other methods use m_Settings without asking who owns the object.
    if (!m_Settings.m_pPreferences) {
        m_pOwnPreferences = std::make_unique<Tarko::Data::CPrefData>();
        m_Settings.m_pPreferences = m_pOwnPreferences.get();
    }
    if (!m_Settings.m_pAppState) {
        m_pOwnAppState = std::make_unique<CPileAppState>();
        m_Settings.m_pAppState = m_pOwnAppState.get();
    }
    if (!m_Settings.m_pPrompt) {
        m_pOwnPrompt = std::make_unique<CWxShellPrompt>();
        m_Settings.m_pPrompt = m_pOwnPrompt.get();
    }
    if (m_Settings.m_sHelpBook.empty())
        m_Settings.m_sHelpBook = Davo::HelpContext::BookPath(ProgramPath());
    // The callback runs on this frame and reaches the prompt through m_Settings, so the prompt has
    // to be settled before help is first asked for.
    m_pHelp =
        std::make_unique<CHelpService>(m_Settings.m_sHelpBook, [this](const std::string& text) { ShowMessage(text); });

    // PreCreateWindow: the stored placement, when a display shows it, is the creation rectangle.
    bool maximised = false;
    const wxRect rect = CreationRect(m_Settings.m_sProfileKey, maximised);
    Create(manager, nullptr, wxID_ANY, title, rect.GetPosition(), rect.GetSize());
    // Maximised after creation, so the window keeps the stored rectangle to return to when it is
    // restored.
    if (maximised)
        Maximize();
    // Runs last because it needs the notebook, which exists only after Create.
    OnCreate();
}

// Undoes the registrations made by Observe: each document still open in the manager that holds a
// pile document drops its pointer to this frame.
CMainFrame::~CMainFrame()
{
    StopAutosave();
    // Documents that outlive the frame must not refresh it.
    if (m_docManager)
        for (wxDocument* document : m_docManager->GetDocumentsVector())
            if (auto* holder = dynamic_cast<IPileDocHolder*>(document))
                holder->GetPileDoc().RemoveObserver(this);
}

// Builds the frame's parts in an order they depend on: the ribbon exists before it is docked and
// measured, the panes before the look is applied and they are positioned, and the commands are
// bound after that.
void CMainFrame::OnCreate()
{
    // 3: the documents' tabs close from the active tab; the window list sits at the right.
    GetNotebook()->SetWindowStyleFlag(wxAUI_NB_TOP | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS |
                                      wxAUI_NB_CLOSE_ON_ACTIVE_TAB | wxAUI_NB_WINDOWLIST_BUTTON);
    CreateRibbon();           // 4 to 7
    CreateStatusIndicators(); // 8
    InitialisePanes();        // 9
    // The high layer number places the ribbon outside panes of lower layers, so it spans the
    // frame's full width above them. The minimum height is the ribbon's best height at this
    // moment.
    m_Aui.AddPane(m_pRibbon, wxAuiPaneInfo()
                                 .Name("ribbon")
                                 .Top()
                                 .Layer(10)
                                 .CaptionVisible(false)
                                 .Floatable(false)
                                 .Movable(false)
                                 .CloseButton(false)
                                 .PaneBorder(false)
                                 .MinSize(wxSize(-1, m_pRibbon->GetBestSize().GetHeight())));
    m_pExplorer = CreateAndDockPane(new CGatewayPane(*this), CGateway::kCaption, ID_EXPLORER, wxLEFT); // 10
    EnableDockingPanes();                                                                              // 11
    // 2: the look goes on the ribbon and the panes, so it follows them here.
    ApplyApplicationLook(m_nLook);
    PositionPanes();
    // At start-up the interval comes from the settings; after the preferences dialog it comes from
    // the preference data.
    if (m_Settings.m_bAutosaveEnabled) // 12
        StartAutosave(m_Settings.m_nAutosaveMinutes);
    BindCommands();
    DragAcceptFiles(true);
    OnUpdateFrameTitle();
}

// Connects the ids to their handlers, by table where several ids share one. A command added to
// kPaneCommands or kDocManagerCommands is bound here without further code, but its enabling is
// bound through Table().
void CMainFrame::BindCommands()
{
    Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, &CMainFrame::OnRibbonClicked, this);
    Bind(wxEVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED, &CMainFrame::OnRibbonDropDown, this);
    Bind(wxEVT_RIBBONBAR_HELP_CLICK, &CMainFrame::OnRibbonHelp, this);
    for (const CCommand& row : Table())
        Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateCommand, this, row.m_nID);
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateCommand, this, ID_LOOK_FIRST, ID_LOOK_LAST);
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateCommand, this, Davo::kMenuIdFirst, Davo::kMenuIdLast);
    Bind(wxEVT_MENU, &CMainFrame::OnMenuItem, this, Davo::kMenuIdFirst, Davo::kMenuIdLast);
    for (const auto& [id, type] : kPaneCommands)
        Bind(wxEVT_MENU, &CMainFrame::OnPropertyPaneCommand, this, id);
    for (const auto& [id, managerId] : kDocManagerCommands)
        Bind(wxEVT_MENU, &CMainFrame::OnFileCommand, this, id);
    Bind(wxEVT_MENU, &CMainFrame::OnFileCommand, this, ID_APP_EXIT);
    // The ids after ID_FILE_RECENT stand for the list's entries, the first being ID_FILE_RECENT +
    // 1. OnRecentFile undoes this offset.
    Bind(wxEVT_MENU, &CMainFrame::OnRecentFile, this, ID_FILE_RECENT + 1,
         ID_FILE_RECENT + Davo::RecentFileList::kMaxFiles);
    Bind(wxEVT_MENU, &CMainFrame::OnExplorer, this, ID_EXPLORER);
    Bind(wxEVT_MENU, &CMainFrame::OnPreferences, this, ID_PREFERENCES);
    Bind(wxEVT_MENU, &CMainFrame::OnLook, this, ID_LOOK_FIRST, ID_LOOK_LAST);
    Bind(wxEVT_MENU, &CMainFrame::OnHelpByTitle, this, ID_HELP);
    Bind(wxEVT_MENU, &CMainFrame::OnHelpByTitle, this, ID_HELP_FINDER);
    Bind(wxEVT_MENU, &CMainFrame::OnHelpContents, this, Davo::Commands::ID_HELP_CONTENTS);
    Bind(wxEVT_MENU, &CMainFrame::OnHelpKey, this, ID_F1);
    Bind(wxEVT_TIMER, &CMainFrame::OnTimer, this, TIMER_AUTOSAVE);
    // Bound after the document frame's own close handler, so this one runs first and passes on.
    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
    Bind(wxEVT_IDLE, &CMainFrame::OnIdle, this);
    Bind(wxEVT_DROP_FILES, &CMainFrame::OnDropFiles, this);
    InitialiseReportPrinting();
    BindModelCommands(*this);
    BindStageCommands(*this);
    Davo::ApplicationCommands::BindApplicationCommands(*this);

    // These keys send ordinary menu commands, so Ctrl+N takes the same path as the command
    // ID_FILE_NEW, and F1 arrives at OnHelpKey.
    wxAcceleratorEntry keys[] = {
        {wxACCEL_CTRL, 'N', ID_FILE_NEW}, {wxACCEL_CTRL, 'O', ID_FILE_OPEN}, {wxACCEL_NORMAL, WXK_F1, ID_F1}};
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(std::size(keys)), keys));
}

// ---- The pane factory ----

void CMainFrame::RepositionActiveFrame()
{
    // Repositioning may activate another child, whose own position then applies.
    wxAuiMDIChildFrame* done = nullptr;
    // If child A is active and repositioning it activates B, the next pass handles B. When the
    // active child is the one just handled, or there is none, the loop ends.
    for (wxAuiMDIChildFrame* child = GetActiveChild(); child && child != done; child = GetActiveChild()) {
        done = child;
        const auto found = m_FramePositions.find(child);
        // A child that was given no position by SetFramePosition uses position 0.
        RepositionFrame(child, found == m_FramePositions.end() ? 0 : found->second);
    }
}

void CMainFrame::SetFramePosition(wxAuiMDIChildFrame* child, int position) { m_FramePositions[child] = position; }

int CMainFrame::GetPaneID(int type) const { return PaneRow(type).m_nID; }

// Makes a pane for the type with the frame as its parent window. PaneRow and PaneProperties have
// the same fallback, so an unknown type gets the titles' id together with the titles' properties.
CPropertyPane* CMainFrame::CreatePaneProperties(int type)
{
    auto* pane = new CPropertyGridPane(this, PaneProperties(type, *m_Settings.m_pPrompt));
    pane->m_bOptions[0] = true;
    // The ids are compared, not the types, so a type outside the table counts as the titles pane
    // and gets option 0 alone.
    if (PaneRow(type).m_nID != kPanes[0].m_nID)
        pane->m_bOptions[1] = pane->m_bOptions[2] = true;
    return pane;
}

wxString CMainFrame::GetPaneTitle(int type) const { return PaneRow(type).m_sTitle; }

int CMainFrame::GetNumPanes() const { return static_cast<int>(kPanes.size()); }

// ---- Documents ----

wxDocument* CMainFrame::GetActiveDocument() const
{
    // The active tab decides first. The manager's current document serves only when there is no
    // document child in front or it has no document; without a manager the result is null.
    if (auto* child = dynamic_cast<wxDocChildFrameAnyBase*>(GetActiveChild()))
        if (child->GetDocument())
            return child->GetDocument();
    return m_docManager ? m_docManager->GetCurrentDocument() : nullptr;
}

// More than a getter: it stores the result in m_pCurrentDocument and registers the frame as an
// observer of the document found. With no active document, or one that holds no pile document, the
// cast gives null and both the member and the result are null.
CPileDoc* CMainFrame::GetActivePileDoc()
{
    auto* holder = dynamic_cast<IPileDocHolder*>(GetActiveDocument());
    m_pCurrentDocument = holder ? &holder->GetPileDoc() : nullptr;
    if (m_pCurrentDocument)
        Observe(*m_pCurrentDocument);
    return m_pCurrentDocument;
}

void CMainFrame::Observe(CPileDoc& document)
{
    // This runs each time the active document is asked for, so the frame is looked up first and
    // added only when it is not yet in the list.
    const std::vector<IDocumentObserver*> frames = document.GetObservers(IDocumentObserver::FRAME);
    if (std::find(frames.begin(), frames.end(), this) == frames.end())
        document.AddObserver(IDocumentObserver::FRAME, this);
}

// A document's change reaches the docking panes here; the hint is passed on unchanged.
void CMainFrame::OnUpdate(const IDocumentObserver*, long hint) { UpdateDockingPanes(nullptr, hint, nullptr); }

void CMainFrame::OnTitleChanged(const std::string&) { OnUpdateFrameTitle(); }

void CMainFrame::OnUpdateFrameTitle()
{
    const wxDocument* document = GetActiveDocument();
    const wxString title = document ? "Davo - " + document->GetUserReadableName() : wxString("Davo");
    // OnIdle calls this again and again, so the title is set only when it differs. A document
    // named "Pier 4" gives "Davo - Pier 4".
    if (GetTitle() != title)
        SetTitle(title);
}

// ---- Commands ----

Davo::FrameCommands::CCommandState CMainFrame::GetCommandState(int id) { return GetCommandStates().GetState(id); }

// Answers the toolkit's question about how a menu item or button should look now. The event's id
// is first mapped to its command, so the state is looked up by command and not by the control that
// asked.
void CMainFrame::OnUpdateCommand(wxUpdateUIEvent& event)
{
    const int id = CommandOf(event.GetId());
    const CCommandState state = GetCommandState(id);
    event.Enable(state.m_bEnabled);
    const CCommand* row = Find(id);
    // A check mark is set only for the looks and the toggle commands. Looks are recognised by
    // their id range; for other ids, a missing table row means not checkable.
    const bool checkable = (id >= ID_LOOK_FIRST && id <= ID_LOOK_LAST) || (row && row->m_eKind == KIND_TOGGLE);
    if (checkable)
        event.Check(state.m_bChecked);
}

void CMainFrame::OnRibbonClicked(wxRibbonButtonBarEvent& event)
{
    // Every ribbon click takes the path of a menu command, which the document manager offers to
    // the active view first.
    wxCommandEvent command(wxEVT_MENU, event.GetId());
    command.SetEventObject(this);
    // The command is carried out before this call returns.
    ProcessWindowEvent(command);
}

void CMainFrame::OnPropertyPaneCommand(wxCommandEvent& event)
{
    // The state is asked again when the command arrives, so a command disabled at that moment
    // opens no pane even if its control did not show it.
    const bool enabled = GetCommandState(event.GetId()).m_bEnabled;
    for (const auto& [id, type] : kPaneCommands)
        if (id == event.GetId() && enabled)
            OnDataPropertyPaneItem(type);
}

void CMainFrame::OnFileCommand(wxCommandEvent& event)
{
    if (event.GetId() == ID_APP_EXIT) {
        // Close sends the close event, so leaving by command passes through OnClose and can be
        // cancelled there like closing the window.
        Close();
        return;
    }
    // The manager acts on its current view's document: the active window's, whichever window the
    // user or a closed neighbour left active.
    if (auto* child = dynamic_cast<CPileChildFrame*>(GetActiveChild()); child && child->GetView())
        child->GetView()->Activate(true);
    // The frame's id is exchanged for the manager's own: ID_FILE_SAVE becomes wxID_SAVE. The new
    // event goes straight to the manager, not back through the frame.
    for (const auto& [id, managerId] : kDocManagerCommands)
        if (id == event.GetId() && m_docManager) {
            wxCommandEvent command(wxEVT_MENU, managerId);
            m_docManager->ProcessEvent(command);
        }
}

void CMainFrame::OnRecentFile(wxCommandEvent& event)
{
    wxFileHistory* history = m_docManager ? m_docManager->GetFileHistory() : nullptr;
    // ID_FILE_RECENT + 1 gives index 0. An id without an entry is caught by the comparison with
    // the history's count.
    const size_t index = static_cast<size_t>(event.GetId() - ID_FILE_RECENT - 1);
    if (!history || index >= history->GetCount())
        return;
    // The path is copied out before the entry is removed, because the message still needs it and
    // the index then no longer names this file.
    const std::string path = history->GetHistoryFile(index).utf8_string();
    // A file gone since is taken off the list.
    if (!KelmFile::IsExistingFile(path)) {
        m_docManager->RemoveFileFromHistory(index);
        ShowMessage(Davo::StartChoice::MissingFileMessage(path));
        return;
    }
    // The settings' own way of opening comes first, as it does for dropped files. Otherwise the
    // manager opens the path, and wxDOC_SILENT keeps it from asking for a file.
    if (m_Settings.m_OpenDroppedFile)
        m_Settings.m_OpenDroppedFile(path);
    else
        m_docManager->CreateDocument(history->GetHistoryFile(index), wxDOC_SILENT);
}

void CMainFrame::OnExplorer(wxCommandEvent&)
{
    wxAuiPaneInfo& pane = m_Aui.GetPane(m_pExplorer);
    pane.Show(!pane.IsShown());
    // Changes to the pane's info show only once the manager has laid out the frame again.
    m_Aui.Update();
}

// ---- Autosave ----

void CMainFrame::StartAutosave(int minutes)
{
    // Minutes that give no interval start nothing, but they do not stop a running timer either. A
    // caller that changes the interval therefore stops autosave first, as OnPreferences does.
    if (const std::optional<int> interval = Davo::FrameRules::AutosaveMilliseconds(minutes))
        m_AutosaveTimer.Start(*interval);
}

void CMainFrame::StopAutosave()
{
    if (m_AutosaveTimer.IsRunning())
        m_AutosaveTimer.Stop();
}

bool CMainFrame::IsModalDialogOpen() const
{
    // Goes through the program's top-level windows, not just the frame's children. Modeless
    // dialogs do not count.
    for (const wxWindow* window : wxTopLevelWindows)
        if (const auto* dialog = dynamic_cast<const wxDialog*>(window); dialog && dialog->IsModal())
            return true;
    return false;
}

// Backs up the active model only. A tick that falls in a hold or under a modal dialog is dropped,
// not made up for; the timer repeats, so the next tick tries again.
void CMainFrame::OnTimer(wxTimerEvent& event)
{
    // The toolkit delivers timer events inside modal loops too: a tick must not write the model
    // while a dialog or a run is changing it.
    if (m_nAutosaveHolds == 0 && !IsModalDialogOpen()) {
        // A backup that could not be written is said where the frame says what goes on.
        const CPileRunSequence::CBackupOutcome backup = Davo::FrameRules::Autosave(GetActivePileDoc());
        if (wxStatusBar* status = GetStatusBar(); status && backup.Failed())
            status->SetStatusText(wxString::FromUTF8(CPileRunSequence::BackupFailureMessage(backup)), 0);
    }
    event.Skip();
}

// ---- Preferences ----

void CMainFrame::OnPreferences(wxCommandEvent&)
{
    // The document is fetched before the dialog runs, and the update below goes to that same
    // document.
    CPileDoc* document = GetActivePileDoc();
    Tarko::Data::CPrefData& preferences = *m_Settings.m_pPreferences;
    CDlgPreferences dialog(false, nullptr);
    dialog.SetLayout(62, 1);
    dialog.NewModelWizardOption(0);
    dialog.Initialise(preferences, m_Settings.m_pAppState->m_NumFormat);
    // Leaving the dialog by anything but OK returns before the first change, so the preferences,
    // the timer and the registry stay as they are.
    if (m_RunDialog(dialog) != wxID_OK)
        return;
    // The data is stored first because the following steps read it: the timer takes its new
    // interval from the preferences and the registry gets the same values.
    dialog.StoreData(preferences, m_Settings.m_pAppState->m_NumFormat); // 1
    StopAutosave();                                                     // 2
    StartAutosave(preferences.m_nAutosaveMinutes);
    preferences.SaveToRegistry(m_Settings.m_sProfileKey); // 3
    if (document) {                                       // 4
        Observe(*document);
        // The number format may have changed, so the document's views and the panes are refreshed
        // even though the model itself was not edited here.
        UpdateAllViewsAndPanes(document, nullptr, HINT_GENERAL);
        OnUpdateFrameTitle();
    }
    if (m_Settings.m_EnableReporting) // 5
        m_Settings.m_EnableReporting(preferences.m_bSendErrorReports);
}

// ---- Closing ----

void CMainFrame::OnClose(wxCloseEvent& event)
{
    // Each modified model asks to be saved first; Cancel keeps the program, its models and its
    // autosave as they were.
    if (event.CanVeto() && m_docManager && !m_docManager->CloseDocuments(false)) {
        // Reached when the manager reports that not all documents were closed. Nothing has been
        // stopped or stored yet, so the frame simply carries on. A close that cannot be vetoed
        // skips the question altogether.
        event.Veto();
        return;
    }
    StopAutosave();
    const Davo::FrameRules::CRect rect =
        RectOf(IsMaximized() || IsIconized() ? wxRect(GetPosition(), GetSize()) : GetRect());
    // The placement goes under the same profile key that CreationRect reads at the next start,
    // with the maximised state kept beside the rectangle.
    Tarko::CloseTarkoApp(m_Settings.m_sProfileKey, Davo::FrameRules::PlacementOf(rect, IsMaximized()));
    // Passing the event on lets the document frame's own handler finish the closing.
    event.Skip();
}

void CMainFrame::OnDropFiles(wxDropFilesEvent& event)
{
    // The files are opened one after another in the order of the event, each by the settings'
    // function when there is one, else by the manager.
    for (int i = 0; i < event.GetNumberOfFiles(); ++i) {
        if (m_Settings.m_OpenDroppedFile)
            m_Settings.m_OpenDroppedFile(event.GetFiles()[i].utf8_string());
        else
            m_docManager->CreateDocument(event.GetFiles()[i], wxDOC_SILENT);
    }
}

// ---- Help ----

void CMainFrame::OnHelpByTitle(wxCommandEvent&)
{
    // Help follows the window in use: a control inside a dialog leads to that dialog's title. When
    // no window of the program is active, the frame's own title is used.
    const wxWindow* active = wxGetActiveWindow();
    const wxWindow* top = active ? wxGetTopLevelParent(const_cast<wxWindow*>(active)) : nullptr;
    const wxString title = top ? top->GetLabel() : GetTitle();
    m_pHelp->ShowContext(Davo::HelpContext::ForWindowTitle(title.utf8_string()));
}

void CMainFrame::OnHelpContents(wxCommandEvent&) { m_pHelp->ShowContext(0); }

void CMainFrame::OnHelpKey(wxCommandEvent&) { HelpOnActiveView(); }

void CMainFrame::HelpOnActiveView()
{
    Davo::HelpContext::CActiveView view;
    // A view's title is its name (the document's name is on its tab), else its tab's text.
    if (auto* child = dynamic_cast<wxDocChildFrameAnyBase*>(GetActiveChild()); child && child->GetView()) {
        view.m_bPresent = true;
        const wxString name = child->GetView()->GetViewName();
        // The view's name is preferred because a tab's text can be the document's name, which says
        // nothing about the kind of view.
        view.m_sTitle = (name.empty() ? GetActiveChild()->GetTitle() : name).utf8_string();
    }
    // A context of 0 means no topic here and opens nothing. It must not be passed on, because
    // ShowContext takes 0 as a request for the contents.
    if (const int context = Davo::HelpContext::ForActiveView(view))
        m_pHelp->ShowContext(context);
}

void CMainFrame::ShowMessage(const std::string& text)
{
    m_Settings.m_pPrompt->Ask(text, IShellPrompt::ICON_INFORMATION, IShellPrompt::BUTTONS_OK);
}

// ---- Idle: the lock indicators, the stage field and the title ----

void CMainFrame::OnIdle(wxIdleEvent& event)
{
    // Skipped at the start so that other idle handlers get the event too.
    event.Skip();
    // The stage of the model in front, whichever window made another document active, opened or
    // closed one, or changed its stage.
    auto* holder = dynamic_cast<IPileDocHolder*>(GetActiveDocument());
    // Without a pile document in front a null goes in, so the field's text is settled by
    // StageFieldText in that case as well.
    ShowStageInStatusBar(*this, Davo::FrameRules::StageFieldText(holder ? &holder->GetPileDoc() : nullptr));
    static constexpr wxKeyCode kLockKeys[] = {WXK_CAPITAL, WXK_NUMLOCK, WXK_SCROLL};
    static constexpr const char* kLockTexts[] = {"CAP", "NUM", "SCRL"};
    if (wxStatusBar* status = GetStatusBar())
        for (int i = 0; i < 3; ++i) {
            // For these three keys the toolkit reports whether the lock is on, not whether the key
            // is held down.
            const bool on = wxGetKeyState(kLockKeys[i]);
            // The last state shown is kept in m_bLocks, so the status bar is written only when a
            // lock changes and not at each idle event.
            if (on != m_bLocks[i]) {
                m_bLocks[i] = on;
                // Field 0 is left to messages such as a failed backup, so the locks use fields 1
                // to 3: NUM, at index 1, appears in field 2.
                status->SetStatusText(on ? kLockTexts[i] : "", i + 1);
            }
        }
    OnUpdateFrameTitle();
}
