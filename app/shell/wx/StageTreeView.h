// CStageTreeView: the stage operations window of a model: the stage tree, its four buttons and the help on it.
#pragma once

#include "app/shell/core/StageTreeDlg.h"
#include "app/shell/wx/StageCommands.h"

#include <wx/docview.h>
#include <wx/treebase.h>

#include <memory>

class wxButton;
class wxImageList;
class wxTreeCtrl;
class wxTreeEvent;

// The view of the stage operations template. It copies the tree of StageTreeDlg into a tree
// control and hands the control's events and the buttons to it; everything it does to the model
// is StageTreeDlg's.
class CStageTreeView : public wxView
{
public:
    // The help topic of this window.
    static constexpr int kHelpContext = 3450;

    CStageTreeView();
    ~CStageTreeView() override;

    bool OnCreate(wxDocument* document, long flags) override;
    void OnDraw(wxDC* dc) override;
    // Every hint but ID_STAGE_CHOSEN rebuilds the tree.
    void OnUpdate(wxView* sender, wxObject* hint) override;
    // "<document title> : Stage Operations".
    void OnChangeFilename() override;
    // Closing this window leaves the document open while it has another.
    bool OnClose(bool deleteWindow) override;

    // For tests and for the window's own handlers.
    StageTreeDlg& GetDlg() { return *m_pDlg; }
    wxTreeCtrl* GetTree() const { return m_pTree; }
    wxButton* GetNoChangeButton() const { return m_pNoChange; }
    wxButton* GetChangeButton() const { return m_pChange; }
    wxButton* GetDeleteButton() const { return m_pDelete; }
    wxButton* GetAddButton() const { return m_pAdd; }
    // The tree control's item of a stage or child; invalid when there is none.
    wxTreeItemId FindItem(const StageTreeDlg::CItemRef& item) const;
    // How the "New Stage Title" dialog is run; tests drive it instead of a user.
    void SetDialogRunner(CFrameStageWindows::DialogRunner runner) { m_RunDialog = std::move(runner); }
    // Help on this window.
    void ShowHelp();

private:
    void Fill();
    void EnableButtons();
    std::optional<StageTreeDlg::CItemRef> RefOf(const wxTreeItemId& id) const;
    void OnSelChanged(wxTreeEvent& event);
    void OnActivated(wxTreeEvent& event);
    void OnEndLabelEdit(wxTreeEvent& event);

    std::unique_ptr<CFrameStageWindows> m_pWindows;
    std::unique_ptr<StageTreeDlg> m_pDlg;
    std::unique_ptr<wxImageList> m_pImages;
    CFrameStageWindows::DialogRunner m_RunDialog;
    wxTreeCtrl* m_pTree = nullptr;
    wxButton* m_pNoChange = nullptr;
    wxButton* m_pChange = nullptr;
    wxButton* m_pDelete = nullptr;
    wxButton* m_pAdd = nullptr;
    bool m_bFilling = false; // the control's own events while it is refilled are not the user's
};

// The factory of the stage operations template.
wxView* MakeStageTreeView();
