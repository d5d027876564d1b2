// CPageSetupDialog: the "Page Setup" dialog: the report's sections as a tree of check boxes.
#pragma once

#include "app/dialogs/core/DlgPageSetup.h"

#include <wx/dialog.h>
#include <wx/treectrl.h>

#include <vector>

class CPileDoc;

// The tree shows the dialog's check tree: a state image per item (unticked, ticked, unavailable),
// toggled by a click on it or by the space bar; OK writes the marks into the document's flags.
class CPageSetupDialog : public wxDialog
{
public:
    enum STATE_IMAGE { STATE_UNCHECKED, STATE_CHECKED, STATE_UNAVAILABLE };

    CPageSetupDialog(wxWindow* parent, CPileDoc& document);

    wxTreeCtrl& GetTree() { return *m_pTree; }
    // The tree item showing an item of the check tree.
    wxTreeItemId ItemOf(CCheckTreeModel::Item item) const;
    // The check-tree item a tree item shows; kNone for none.
    CCheckTreeModel::Item ModelItemOf(const wxTreeItemId& id) const;
    // What a click on an item's check box does.
    void ToggleItem(const wxTreeItemId& id);
    const CPageSetupTrCtrl& GetModel() { return m_Dialog.Tree(); }

private:
    void ShowStates();
    void OnStateImageClick(wxTreeEvent& event);
    void OnKeyDown(wxTreeEvent& event);
    void OnOK(wxCommandEvent& event);

    CDlgPageSetup m_Dialog;
    wxTreeCtrl* m_pTree = nullptr;
    std::vector<wxTreeItemId> m_Items; // tree item of check-tree item n at n - 1
};
