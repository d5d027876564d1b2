// The tree control with disabled items: their value, their grey text and the refused selection.
#include "app/ui/TreeControlEx.h"

#include <wx/settings.h>

namespace {

class CItemValue : public wxTreeItemData
{
public:
    explicit CItemValue(std::int32_t value) : m_nValue(value) {}
    std::int32_t m_nValue;
};

} // namespace

CTreeControlEx::CTreeControlEx(wxWindow* parent, wxWindowID id, long style)
    : wxTreeCtrl(parent, id, wxDefaultPosition, wxDefaultSize, style)
{
    Bind(wxEVT_TREE_SEL_CHANGING, &CTreeControlEx::OnSelectionChanging, this);
}

std::int32_t CTreeControlEx::GetItemInt(const wxTreeItemId& item) const
{
    const auto* data = item.IsOk() ? dynamic_cast<const CItemValue*>(GetItemData(item)) : nullptr;
    return data ? data->m_nValue : 0;
}

void CTreeControlEx::SetItemInt(const wxTreeItemId& item, std::int32_t value)
{
    if (auto* data = dynamic_cast<CItemValue*>(GetItemData(item)))
        data->m_nValue = value;
    else
        SetItemData(item, new CItemValue(value));
    // Both colours with every change, so that an item whose availability changes repaints in its
    // new colour on the window's own background.
    SetItemTextColour(item, wxSystemSettings::GetColour(value < 0 ? wxSYS_COLOUR_GRAYTEXT : wxSYS_COLOUR_WINDOWTEXT));
    SetItemBackgroundColour(item, wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
}

wxTreeItemId CTreeControlEx::GetSelectedItem() const
{
    const wxTreeItemId item = GetSelection();
    return HasFlag(wxTR_HIDE_ROOT) && item == GetRootItem() ? wxTreeItemId() : item;
}

void CTreeControlEx::OnSelectionChanging(wxTreeEvent& event)
{
    if (!IsItemDisabled(event.GetItem())) {
        event.Skip();
        return;
    }
    event.Veto();
    // Both: the item marks and the control's current item, which is what GetSelection answers.
    UnselectAll();
    Unselect();
}
