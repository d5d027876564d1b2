// The spin arrows: drawn as two triangles in two boxes, stepped by a click on either half.
#include "app/tables/wx/SpinArrows.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

namespace Tarko {

namespace {

// Paints a pair of arrow boxes in the system colours and turns a left click into a step of -1 or
// +1. OnPaint and OnLeftDown both split the present client height in half, so the halves that take
// clicks match the boxes drawn at any size. No position is kept here: the step handler gets only
// the direction.
constexpr int kWidth = 16;      // pixels
constexpr int kHalfHeight = 11; // pixels of each arrow's box

} // namespace

CSpinArrows::CSpinArrows(wxWindow* parent, wxWindowID id)
    : wxWindow(parent, id, wxDefaultPosition, wxSize(kWidth, 2 * kHalfHeight))
{
    // wxAutoBufferedPaintDC needs this style; the paint handler then has to cover the whole window
    // itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinSize(wxSize(kWidth, 2 * kHalfHeight));
    Bind(wxEVT_PAINT, &CSpinArrows::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CSpinArrows::OnLeftDown, this);
}

void CSpinArrows::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
    const wxSize size = GetClientSize();
    const int half = size.y / 2;
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(0, 0, size.x, half);
    dc.DrawRectangle(0, half, size.x, size.y - half);
    const wxColour ink = wxSystemSettings::GetColour(IsEnabled() ? wxSYS_COLOUR_BTNTEXT : wxSYS_COLOUR_GRAYTEXT);
    dc.SetPen(wxPen(ink));
    dc.SetBrush(wxBrush(ink));
    const int middle = size.x / 2;
    // At the default 16 by 22, half is 11: the up arrow has its base at y 8 and its tip at 4, the
    // down arrow at 14 and 18.
    const wxPoint up[] = {{middle - 4, half - 3}, {middle + 4, half - 3}, {middle, half - 7}};
    const wxPoint down[] = {{middle - 4, half + 3}, {middle + 4, half + 3}, {middle, half + 7}};
    dc.DrawPolygon(3, up);
    dc.DrawPolygon(3, down);
}

void CSpinArrows::OnLeftDown(wxMouseEvent& event)
{
    if (IsEnabled() && m_OnStep)
        m_OnStep(event.GetY() < GetClientSize().y / 2 ? -1 : +1);
}

} // namespace Tarko
