// The curve tab strip: its tabs measured, drawn and hit by the mouse.
#include "app/tables/wx/CurveTabStrip.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

namespace Tarko {

namespace {

constexpr int kTextMargin = 10; // pixels left and right of a tab's text
constexpr int kRaise = 3;       // pixels the selected tab stands above the others
constexpr int kLineGap = 6;     // pixels above and below the text

} // namespace

CCurveTabStrip::CCurveTabStrip(wxWindow* parent) : wxWindow(parent, wxID_ANY)
{
    // wxAutoBufferedPaintDC in OnPaint requires this style; OnPaint then has to fill the whole
    // background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The width is left to the layout. The height holds one line of text, its gaps and the raise:
    // a character height of 16 gives 16 + 12 + 3 = 31 pixels.
    SetMinSize(wxSize(-1, GetCharHeight() + 2 * kLineGap + kRaise));
    Bind(wxEVT_PAINT, &CCurveTabStrip::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CCurveTabStrip::OnLeftDown, this);
    Bind(wxEVT_RIGHT_DOWN, &CCurveTabStrip::OnRightDown, this);
}

void CCurveTabStrip::SetTabs(const std::vector<std::string>& texts, int selected)
{
    m_Texts = texts;
    // An index outside the list, as with an empty list, becomes -1, and no tab is drawn as
    // selected.
    m_nSelected = selected >= 0 && selected < static_cast<int>(texts.size()) ? selected : -1;
    Measure();
    Refresh();
}

void CCurveTabStrip::Measure()
{
    m_Rects.clear();
    const int height = GetCharHeight() + 2 * kLineGap;
    // The tabs stand edge to edge from pixel 2: texts 30 and 50 pixels wide give tabs at 2 (width
    // 50) and 52 (width 70). OnPaint indexes m_Texts by rectangle, so SetTabs measures again
    // whenever the texts change.
    int left = 2;
    for (const std::string& text : m_Texts) {
        const int width = GetTextExtent(wxString::FromUTF8(text)).x + 2 * kTextMargin;
        m_Rects.emplace_back(left, kRaise, width, height);
        left += width;
    }
}

int CCurveTabStrip::HitTest(const wxPoint& point) const
{
    for (std::size_t tab = 0; tab < m_Rects.size(); ++tab)
        if (m_Rects[tab].Contains(point))
            return static_cast<int>(tab);
    return -1;
}

wxRect CCurveTabStrip::GetTabRect(int tab) const
{
    return tab >= 0 && tab < static_cast<int>(m_Rects.size()) ? m_Rects[static_cast<std::size_t>(tab)] : wxRect();
}

void CCurveTabStrip::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
    dc.SetFont(GetFont());
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    const int baseline = GetClientSize().y - 1;
    dc.SetPen(wxPen(shadow));
    dc.DrawLine(0, baseline, GetClientSize().x, baseline);
    for (std::size_t tab = 0; tab < m_Rects.size(); ++tab) {
        const bool selected = static_cast<int>(tab) == m_nSelected;
        wxRect rect = m_Rects[tab];
        if (selected)
            rect.Inflate(0, kRaise);
        // The height is set anew from the top edge. In a strip 31 pixels high the baseline is row
        // 30: an unselected tab covers rows 3 to 29, the selected one rows 0 to 30, over the
        // baseline.
        rect.height = baseline - rect.y + (selected ? 1 : 0);
        dc.SetPen(wxPen(shadow));
        dc.SetBrush(wxBrush(selected ? *wxWHITE : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
        dc.DrawRectangle(rect);
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
        dc.DrawLabel(wxString::FromUTF8(m_Texts[tab]), rect, wxALIGN_CENTRE);
    }
}

void CCurveTabStrip::OnLeftDown(wxMouseEvent& event)
{
    const int tab = HitTest(event.GetPosition());
    if (tab < 0)
        return;
    // The tab is marked before the handler runs, so a selection the handler sets through SetTabs
    // is the one that stays.
    m_nSelected = tab;
    Refresh();
    if (m_OnClick)
        m_OnClick(tab);
}

void CCurveTabStrip::OnRightDown(wxMouseEvent& event)
{
    const int tab = HitTest(event.GetPosition());
    if (tab >= 0 && m_OnRightClick)
        m_OnRightClick(tab);
}

} // namespace Tarko
