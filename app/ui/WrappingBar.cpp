// The wrapping bar: its groups, the lists sized to their entries and capped by the bar's width, and the height that follows the rows.
#include "app/ui/WrappingBar.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/wrapsizer.h>

#include <algorithm>

// Turns a width into a height: FollowWidth caps the list of each group, lets the wrap sizer break
// the groups into rows and makes the height of those rows the bar's minimum. Size events, the
// parent's sizer and new list entries all lead there. The last width handled, kept in m_nWidth,
// stops repeated work.
CWrappingBar::CWrappingBar(wxWindow* parent) : wxPanel(parent)
{
    SetSizer(new wxWrapSizer(wxHORIZONTAL, wxREMOVE_LEADING_SPACES));
    Bind(wxEVT_SIZE, &CWrappingBar::OnSize, this);
}

wxBoxSizer* CWrappingBar::AddGroup()
{
    auto* group = new wxBoxSizer(wxHORIZONTAL);
    GetSizer()->Add(group, wxSizerFlags().CentreVertical());
    return group;
}

void CWrappingBar::ClearGroups()
{
    GetSizer()->Clear(true);
    DestroyChildren();
    // The map is keyed by the addresses of lists that have just been destroyed.
    m_ListWidths.clear();
    m_nWidth = -1;
}

void CWrappingBar::SetListEntries(wxChoice& list, const wxArrayString& entries, int smallest)
{
    list.Set(entries);
    list.InvalidateBestSize();
    const CListWidths widths{smallest, std::max(smallest, list.GetBestSize().GetWidth())};
    m_ListWidths[&list] = widths;
    list.SetMinSize(wxSize(widths.m_nWanted, -1));
    const int width = m_nWidth > 0 ? m_nWidth : GetClientSize().GetWidth();
    // Forgetting the width makes FollowWidth work again at an unchanged width, since the list's
    // wanted width may be new.
    m_nWidth = -1;
    if (width > 0 && FollowWidth(width) && GetParent())
        GetParent()->Layout();
    else
        Layout();
}

bool CWrappingBar::InformFirstDirection(int direction, int size, int)
{
    if (direction != wxHORIZONTAL || size <= 0)
        return false;
    FollowWidth(size);
    return true;
}

void CWrappingBar::OnSize(wxSizeEvent& event)
{
    event.Skip();
    if (FollowWidth(event.GetSize().GetWidth()) && GetParent())
        GetParent()->Layout();
}

bool CWrappingBar::FollowWidth(int width)
{
    if (width <= 0 || width == m_nWidth)
        return false;
    m_nWidth = width;
    for (wxSizerItem* item : GetSizer()->GetChildren()) {
        wxSizer* group = item->GetSizer();
        if (group == nullptr)
            continue;
        // What the group's other controls take beside its list, with the borders of all.
        int others = 0;
        wxChoice* list = nullptr;
        for (wxSizerItem* control : group->GetChildren()) {
            auto* choice = dynamic_cast<wxChoice*>(control->GetWindow());
            if (choice && m_ListWidths.contains(choice)) {
                list = choice;
                // Only the list's border counts here, because its own width is what is being
                // worked out.
                others += control->GetMinSizeWithBorder().GetWidth() - control->GetMinSize().GetWidth();
            } else {
                others += control->GetMinSizeWithBorder().GetWidth();
            }
        }
        if (list) {
            const CListWidths& widths = m_ListWidths[list];
            // With a width of 300, others 120, smallest 80 and wanted 250 the list gets 180; at a
            // width of 150 it keeps 80, not 30. SetListEntries ensures that wanted is never below
            // smallest, as clamp requires.
            list->SetMinSize(wxSize(std::clamp(width - others, widths.m_nSmallest, widths.m_nWanted), -1));
        }
    }
    GetSizer()->InformFirstDirection(wxHORIZONTAL, width, -1);
    const int height = GetSizer()->CalcMin().GetHeight();
    const bool changed = height != GetMinSize().GetHeight();
    // The minimum width of 1 lets the parent make the bar narrower than its present rows; only the
    // height is a real demand.
    SetMinSize(wxSize(1, height));
    Layout();
    return changed;
}
