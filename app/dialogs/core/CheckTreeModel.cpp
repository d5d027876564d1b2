// The check-box tree's items, marks and availability, and what a click on a mark does.
#include "app/dialogs/core/CheckTreeModel.h"

#include <algorithm>
#include <stdexcept>

// Keeps a tree as a flat list in which each item names its parent, and works out children by
// searching that list. Clicks enter through ToggleCheck, which carries a mark down through the
// available items and then up to the ancestors. Availability travels only upward, through
// HandleEnablingOfAllRelatedItems, after the caller has set the item itself with EnableItem.
CCheckTreeModel::Item CCheckTreeModel::InsertItem(const std::string& text, Item parent)
{
    if (parent != kNone)
        Node(parent); // checks the handle
    m_Items.push_back({text, parent});
    // The size after the insertion is the new handle, so the third item gets 3. A parent must
    // already exist and so has a smaller handle, which is why the upward walks end at kNone.
    return static_cast<Item>(m_Items.size());
}

// Numbering starts again at 1, so handles kept from before may name different items afterwards.
void CCheckTreeModel::DeleteAllItems() { m_Items.clear(); }

CCheckTreeModel::CNode& CCheckTreeModel::Node(Item item)
{
    if (item < 1 || item > GetCount())
        throw std::out_of_range("no tree item " + std::to_string(item));
    return m_Items[static_cast<std::size_t>(item - 1)];
}

const CCheckTreeModel::CNode& CCheckTreeModel::Node(Item item) const
{
    return const_cast<CCheckTreeModel&>(*this).Node(item);
}

CCheckTreeModel::Item CCheckTreeModel::GetParent(Item item) const { return Node(item).m_Parent; }

std::vector<CCheckTreeModel::Item> CCheckTreeModel::GetChildren(Item parent) const
{
    std::vector<Item> children;
    // Scans the whole list, which gives the children in insertion order; an unknown parent yields
    // an empty list, not an exception.
    for (Item item = 1; item <= GetCount(); ++item)
        if (Node(item).m_Parent == parent)
            children.push_back(item);
    return children;
}

const std::string& CCheckTreeModel::GetItemText(Item item) const { return Node(item).m_sText; }

CCheckTreeModel::Item CCheckTreeModel::FindChild(Item parent, const std::string& text) const
{
    const std::vector<Item> children = GetChildren(parent);
    const auto found = std::ranges::find_if(children, [&](Item child) { return Node(child).m_sText == text; });
    return found == children.end() ? kNone : *found;
}

bool CCheckTreeModel::GetCheck(Item item) const { return Node(item).m_bChecked; }

void CCheckTreeModel::SetCheck(Item item, bool checked) { Node(item).m_bChecked = checked; }

void CCheckTreeModel::EnableItem(Item item, bool enable)
{
    CNode& node = Node(item);
    node.m_bEnabled = enable;
    // The mark is not remembered: enabling the item again leaves it unticked.
    if (!enable)
        node.m_bChecked = false;
}

bool CCheckTreeModel::IsItemEnabled(Item item) const { return Node(item).m_bEnabled; }

void CCheckTreeModel::HandleEnablingOfAllRelatedItems(Item item, bool /*enable*/)
{
    // Goes from the bottom up because each parent's new state counts when its own parent is
    // judged.
    for (Item parent = GetParent(item); parent != kNone; parent = GetParent(parent)) {
        const std::vector<Item> children = GetChildren(parent);
        EnableItem(parent, std::ranges::any_of(children, [&](Item child) { return IsItemEnabled(child); }));
    }
}

void CCheckTreeModel::Expand(Item item) { Node(item).m_bExpanded = true; }

bool CCheckTreeModel::IsExpanded(Item item) const { return Node(item).m_bExpanded; }

void CCheckTreeModel::SetCheckBelow(Item parent, bool checked)
{
    for (const Item child : GetChildren(parent)) {
        // Skips the whole branch, so items below an unavailable child keep their marks.
        if (!IsItemEnabled(child))
            continue;
        SetCheck(child, checked);
        SetCheckBelow(child, checked);
    }
}

void CCheckTreeModel::ToggleCheck(Item item)
{
    if (!IsItemEnabled(item))
        return;
    const bool checked = !GetCheck(item);
    SetCheck(item, checked);
    SetCheckBelow(item, checked);
    for (Item parent = GetParent(item); parent != kNone; parent = GetParent(parent)) {
        if (checked) {
            SetCheck(parent, true);
            continue;
        }
        const std::vector<Item> siblings = GetChildren(parent);
        // The item was cleared before this loop, so only other ticked siblings count. If one is
        // found, the parent stays ticked and nothing above it needs to change.
        if (std::ranges::any_of(siblings, [&](Item sibling) { return GetCheck(sibling); }))
            break;
        SetCheck(parent, false);
    }
}
