// CCheckTreeModel: a tree of texts with check marks and availability, the display-free part of a
// check-box tree control. A window mirrors it; what a click does to the marks is decided here.
#pragma once

#include <string>
#include <vector>

class CCheckTreeModel
{
public:
    // An item's handle; items count from 1 in insertion order, kNone is "no item" and, as a
    // parent, the invisible top above the roots.
    using Item = int;
    static constexpr Item kNone = 0;

    virtual ~CCheckTreeModel() = default;

    // Adds an item as the last child of parent (kNone: a new root); unticked and available.
    Item InsertItem(const std::string& text, Item parent = kNone);
    // Removes every item.
    void DeleteAllItems();

    int GetCount() const { return static_cast<int>(m_Items.size()); }
    Item GetParent(Item item) const;
    std::vector<Item> GetChildren(Item parent) const;
    bool HasChildren(Item item) const { return !GetChildren(item).empty(); }
    const std::string& GetItemText(Item item) const;
    // The child of parent with this text, or kNone.
    Item FindChild(Item parent, const std::string& text) const;

    // The mark as stored; setting it changes no other item.
    bool GetCheck(Item item) const;
    void SetCheck(Item item, bool checked);

    // An unavailable item is shown greyed, cannot be toggled and loses its mark.
    void EnableItem(Item item, bool enable);
    bool IsItemEnabled(Item item) const;
    // Brings the items above item into line with it: a root or group is available while at least
    // one item below it is. (The second argument is the caller's wish for the item itself, which
    // keeps its own availability.)
    void HandleEnablingOfAllRelatedItems(Item item, bool enable);

    void Expand(Item item);
    bool IsExpanded(Item item) const;

    // The user's click on an item's check box: nothing on an unavailable item; on a root or group
    // the mark goes to every available item below it; a ticked item ticks the items above it; an
    // item cleared as the last ticked one below its parent clears that parent, and so on upward.
    void ToggleCheck(Item item);

private:
    struct CNode
    {
        std::string m_sText;
        Item m_Parent = kNone;
        bool m_bChecked = false;
        bool m_bEnabled = true;
        bool m_bExpanded = false;
    };

    CNode& Node(Item item);
    const CNode& Node(Item item) const;
    void SetCheckBelow(Item parent, bool checked);

    std::vector<CNode> m_Items; // item n is m_Items[n - 1]
};
