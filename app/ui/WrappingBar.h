// CWrappingBar: a bar of labelled lists and their buttons in groups that wrap into further rows where the bar is too narrow, each list as wide as its longest entry.
#pragma once

#include <wx/arrstr.h>
#include <wx/panel.h>

#include <map>

class wxBoxSizer;
class wxChoice;

// The bar's controls are its own children, added to the sizer of a group (AddGroup): the controls of
// a group stay side by side on one row, and a group that does not fit on a row starts the next. The
// bar is as tall as its rows at its width, so that every label and list is shown whole and none
// covers another. A list set through SetListEntries is as wide as its longest entry needs, no
// narrower than its smallest width, and no wider than the bar's width leaves beside the rest of its
// group.
class CWrappingBar : public wxPanel
{
public:
    static constexpr int kSmallestListWidth = 80; // pixels

    explicit CWrappingBar(wxWindow* parent);

    // A new group at the end of the bar; its controls are added to the sizer it gives.
    wxBoxSizer* AddGroup();
    // Destroys every group and control.
    void ClearGroups();
    // Replaces the list's entries (none selected then) and sizes the list to them; smallest in pixels.
    void SetListEntries(wxChoice& list, const wxArrayString& entries, int smallest = kSmallestListWidth);

    // The bar's parent learns the bar's height for the width it is given.
    bool InformFirstDirection(int direction, int size, int availableOtherDir) override;

private:
    void OnSize(wxSizeEvent& event);
    // Caps the lists for the width, wraps the groups and sets the bar's height to that of its rows;
    // true when the height changed.
    bool FollowWidth(int width);

    // The smallest width of each list and the width its entries ask for, pixels.
    struct CListWidths
    {
        int m_nSmallest;
        int m_nWanted;
    };
    std::map<wxChoice*, CListWidths> m_ListWidths;
    int m_nWidth = -1;
};
