// CTreeControlEx: a tree control whose items carry a 32-bit value; items with a negative value are greyed and cannot be selected.
#pragma once

#include <wx/treectrl.h>

#include <cstdint>

// Items in the bold state (SetItemBold) are drawn bold, disabled items in the system's grey-text
// colour, all others in the window-text colour. A selection change to a disabled item is refused
// and the selection cleared, whether it comes from the mouse, the keyboard or the program.
class CTreeControlEx : public wxTreeCtrl
{
public:
    CTreeControlEx(wxWindow* parent, wxWindowID id, long style);

    // The item's value; 0 for an item that has none.
    std::int32_t GetItemInt(const wxTreeItemId& item) const;
    // Sets the value and draws the item greyed when it is negative.
    void SetItemInt(const wxTreeItemId& item, std::int32_t value);
    bool IsItemDisabled(const wxTreeItemId& item) const { return GetItemInt(item) < 0; }
    // The item shown selected; none when the selection was cleared. (With nothing selected the
    // toolkit's control selects its root when idle; a hidden root counts as no selection.)
    wxTreeItemId GetSelectedItem() const;

private:
    void OnSelectionChanging(wxTreeEvent& event);
};
