// The page set-up dialog's window: the tree mirrored from its check tree, clicks and OK.
#include "app/dialogs/wx/PageSetupDialog.h"

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <algorithm>

namespace {

// The check box as the toolkit draws it, in each of the three states.
wxImageList* MakeStateImages(wxWindow& window)
{
    // The size comes from the renderer that also draws the box, so the images fit the platform's
    // own check boxes.
    const wxSize size = wxRendererNative::Get().GetCheckBoxSize(&window);
    auto* images = new wxImageList(size.x, size.y, true);
    // The order has to match STATE_IMAGE, whose values serve as indexes into this list: 0
    // unticked, 1 ticked, 2 unavailable.
    for (const int flags : {0, int(wxCONTROL_CHECKED), int(wxCONTROL_DISABLED)}) {
        wxBitmap bitmap(size);
        {
            // The inner block ends the device context before the bitmap is used: a bitmap still
            // selected into a wxMemoryDC must not be added to the list.
            wxMemoryDC dc(bitmap);
            dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
            dc.Clear();
            wxRendererNative::Get().DrawCheckBox(&window, dc, wxRect(size), flags);
        }
        images->Add(bitmap);
    }
    return images;
}

} // namespace

CPageSetupDialog::CPageSetupDialog(wxWindow* parent, CPileDoc& document)
    : wxDialog(parent, CDlgPageSetup::kTemplateId, CDlgPageSetup::kCaption, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, CDlgPageSetup::kGroupCaption);
    // A wxTreeCtrl has a single root, while the check tree can have several items without a
    // parent. These hang under a root that is hidden.
    m_pTree = new wxTreeCtrl(group->GetStaticBox(), CDlgPageSetup::kTreeId, wxDefaultPosition, wxSize(360, 560),
                             wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE);
    // AssignStateImageList hands the list over to the tree, which deletes it; SetStateImageList
    // would leave that to the dialog.
    m_pTree->AssignStateImageList(MakeStateImages(*m_pTree));
    group->Add(m_pTree, 1, wxEXPAND | wxALL, 4);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(group, 1, wxEXPAND | wxALL, 8);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(sizer);

    // OnInitDialog takes no arguments, so the document is set beforehand. The check tree is read
    // after it, when the dialog has been initialised.
    m_Dialog.m_pDoc = &document;
    m_Dialog.OnInitDialog();
    const CPageSetupTrCtrl& model = m_Dialog.Tree();
    const wxTreeItemId top = m_pTree->AddRoot("");
    // Check-tree items count from 1 and are appended in that order, so item 3 lands at index 2 of
    // m_Items. A parent must have a lower number than its children, since ItemOf finds just the
    // items appended so far.
    for (CCheckTreeModel::Item item = 1; item <= model.GetCount(); ++item) {
        const CCheckTreeModel::Item parent = model.GetParent(item);
        const wxTreeItemId parentId = parent == CCheckTreeModel::kNone ? top : ItemOf(parent);
        m_Items.push_back(m_pTree->AppendItem(parentId, model.GetItemText(item)));
    }
    // A second pass, because an item can be expanded when its children are there, and they follow
    // it in the first pass.
    for (CCheckTreeModel::Item item = 1; item <= model.GetCount(); ++item)
        if (model.IsExpanded(item))
            m_pTree->Expand(ItemOf(item));
    ShowStates();
    m_pTree->SetFocus();

    m_pTree->Bind(wxEVT_TREE_STATE_IMAGE_CLICK, &CPageSetupDialog::OnStateImageClick, this);
    m_pTree->Bind(wxEVT_TREE_KEY_DOWN, &CPageSetupDialog::OnKeyDown, this);
    Bind(wxEVT_BUTTON, &CPageSetupDialog::OnOK, this, wxID_OK);
}

// Turns a check-tree number into the tree's item. A number outside 1 to the count, kNone included,
// gives an invalid wxTreeItemId instead of reading past the vector.
wxTreeItemId CPageSetupDialog::ItemOf(CCheckTreeModel::Item item) const
{
    return item >= 1 && item <= static_cast<int>(m_Items.size()) ? m_Items[static_cast<std::size_t>(item - 1)]
                                                                 : wxTreeItemId();
}

CCheckTreeModel::Item CPageSetupDialog::ModelItemOf(const wxTreeItemId& id) const
{
    // A linear search, the reverse of ItemOf: a match at offset 0 is item 1. The hidden root and
    // an invalid id aren't in m_Items and give kNone.
    const auto found = std::find(m_Items.begin(), m_Items.end(), id);
    return found == m_Items.end() ? CCheckTreeModel::kNone
                                  : static_cast<CCheckTreeModel::Item>(found - m_Items.begin() + 1);
}

// Writes the image and text colour of all items, not just of the one clicked, so that changes a
// toggle makes elsewhere in the check tree show as well. Being unavailable outranks the mark: a
// ticked item that is disabled gets the unavailable image and grey text.
void CPageSetupDialog::ShowStates()
{
    const CPageSetupTrCtrl& model = m_Dialog.Tree();
    for (CCheckTreeModel::Item item = 1; item <= model.GetCount(); ++item) {
        const bool available = model.IsItemEnabled(item);
        const wxTreeItemId id = ItemOf(item);
        m_pTree->SetItemState(id, !available             ? STATE_UNAVAILABLE
                                  : model.GetCheck(item) ? STATE_CHECKED
                                                         : STATE_UNCHECKED);
        m_pTree->SetItemTextColour(
            id, wxSystemSettings::GetColour(available ? wxSYS_COLOUR_WINDOWTEXT : wxSYS_COLOUR_GRAYTEXT));
    }
}

// The common path of mouse and keyboard: the mark changes in the check tree first, and the window
// is then redrawn from it. An id that stands for no check-tree item, such as an invalid one when
// nothing has the focus, is ignored.
void CPageSetupDialog::ToggleItem(const wxTreeItemId& id)
{
    const CCheckTreeModel::Item item = ModelItemOf(id);
    if (item == CCheckTreeModel::kNone)
        return;
    m_Dialog.Tree().ToggleCheck(item);
    ShowStates();
}

void CPageSetupDialog::OnStateImageClick(wxTreeEvent& event) { ToggleItem(event.GetItem()); }

void CPageSetupDialog::OnKeyDown(wxTreeEvent& event)
{
    // Space is consumed here. Other keys are skipped on to the tree, which would otherwise lose
    // its arrow keys and its search by typing.
    if (event.GetKeyCode() == WXK_SPACE)
        ToggleItem(m_pTree->GetFocusedItem());
    else
        event.Skip();
}

void CPageSetupDialog::OnOK(wxCommandEvent& event)
{
    // The marks are taken over before the event goes on, since the default handler it is skipped
    // to ends the dialog.
    m_Dialog.OnOK();
    event.Skip(); // the dialog closes with OK
}
