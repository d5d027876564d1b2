// The scene window: fitted or stretched page box, zoom steps around the window's middle, scroll bars, double-buffered painting, the bitmap for the clipboard.
#include "app/ui/PainterCanvas.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <cmath>

namespace {

// Scroll bars move by this many pixels a step.
constexpr int kScrollStep = 10;

} // namespace

CPainterCanvas::CPainterCanvas(wxWindow* parent, CDcPainter::FIT fit)
    : wxScrolledCanvas(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxHSCROLL | wxVSCROLL | wxFULL_REPAINT_ON_RESIZE),
      m_eFit(fit)
{
    // The auto-buffered paint DC requires this style, which leaves the background to the paint
    // handler.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetScrollRate(kScrollStep, kScrollStep);
    Bind(wxEVT_PAINT, &CPainterCanvas::OnPaint, this);
    Bind(wxEVT_SIZE, &CPainterCanvas::OnSize, this);
}

void CPainterCanvas::SetScene(Scene scene)
{
    // The scene is kept and run again at every paint and in RenderBitmap, so whatever it captures
    // by reference must outlive its use here.
    m_Scene = std::move(scene);
    Refresh();
}

void CPainterCanvas::SetPageBox(const CPageRect& box)
{
    m_PageBox = box;
    UpdateVirtualSize();
    Refresh();
}

// The tiny tolerance keeps rounding from refusing a step that lands on the limit. From zoom 1,
// nine steps in reach about 7.45; a tenth would give 9.31 and is refused.
bool CPainterCanvas::CanZoomIn() const { return m_Zoom * kZoomStep <= kLargestZoom * (1.0 + 1e-9); }

bool CPainterCanvas::CanZoomOut() const { return m_Zoom / kZoomStep >= kSmallestZoom * (1.0 - 1e-9); }

void CPainterCanvas::ZoomIn()
{
    if (CanZoomIn())
        SetZoom(m_Zoom * kZoomStep);
}

void CPainterCanvas::ZoomOut()
{
    if (CanZoomOut())
        SetZoom(m_Zoom / kZoomStep);
}

void CPainterCanvas::Fit()
{
    m_Zoom = 1.0;
    UpdateVirtualSize();
    Scroll(0, 0);
    Refresh();
}

void CPainterCanvas::SetZoom(double zoom)
{
    // The virtual point at the middle of the window, as a share of the virtual size, stays there.
    const wxSize client = GetClientSize();
    const wxSize before = GetVirtualSize();
    // The shares must be taken before the zoom and virtual size change. With a client and virtual
    // width of 400 the middle is 200, share 0.5; at a virtual width of 500 it moves to 250, so the
    // view starts at 50, which is scroll step 5. Whole steps only, so the middle can be off by a
    // few pixels.
    const wxPoint middle = CalcUnscrolledPosition(wxPoint(client.x / 2, client.y / 2));
    const double shareX = before.x > 0 ? static_cast<double>(middle.x) / before.x : 0.5;
    const double shareY = before.y > 0 ? static_cast<double>(middle.y) / before.y : 0.5;
    m_Zoom = zoom;
    UpdateVirtualSize();
    const wxSize after = GetVirtualSize();
    Scroll(std::max(0, static_cast<int>(std::lround(shareX * after.x)) - client.x / 2) / kScrollStep,
           std::max(0, static_cast<int>(std::lround(shareY * after.y)) - client.y / 2) / kScrollStep);
    Refresh();
}

// For the default 2100 by 2970 box in a 600 by 600 space, fitted at zoom 1, the height decides:
// the area is 424 by 600, starting at x 88. At zoom 2 it is 848 by 1200 and starts at 0, since a
// negative start could not be scrolled to.
wxRect CPainterCanvas::AreaIn(wxSize space, double zoom) const
{
    const double width = std::max(std::abs(m_PageBox.Width()), 1.0);
    const double height = std::max(std::abs(m_PageBox.Height()), 1.0);
    double scaleX = space.x / width * zoom;
    double scaleY = space.y / height * zoom;
    if (m_eFit == CDcPainter::FIT_ISOTROPIC)
        scaleX = scaleY = std::min(scaleX, scaleY);
    const int areaWidth = std::max(1, static_cast<int>(std::lround(width * scaleX)));
    const int areaHeight = std::max(1, static_cast<int>(std::lround(height * scaleY)));
    // A box smaller than the space sits in its middle.
    return {std::max(0, (space.x - areaWidth) / 2), std::max(0, (space.y - areaHeight) / 2), areaWidth, areaHeight};
}

wxRect CPainterCanvas::GetPageArea() const { return AreaIn(GetClientSize(), m_Zoom); }

void CPainterCanvas::UpdateVirtualSize()
{
    const wxRect area = GetPageArea();
    const wxSize client = GetClientSize();
    // GetRight and GetBottom name the last pixel inside the area, hence the added one.
    SetVirtualSize(std::max(client.x, area.GetRight() + 1), std::max(client.y, area.GetBottom() + 1));
}

void CPainterCanvas::OnSize(wxSizeEvent& event)
{
    UpdateVirtualSize();
    Refresh();
    event.Skip();
}

void CPainterCanvas::Draw(wxDC& dc, const wxRect& area) const
{
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    if (!m_Scene)
        return;
    CDcPainter painter(dc, m_PageBox, area, m_eFit);
    m_Scene(painter);
}

void CPainterCanvas::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    // Shifts the device origin by the scroll position, so the page area can be given in virtual
    // coordinates.
    DoPrepareDC(dc);
    Draw(dc, GetPageArea());
}

wxBitmap CPainterCanvas::RenderBitmap() const
{
    const wxSize client = GetClientSize();
    wxBitmap bitmap(std::max(client.x, 1), std::max(client.y, 1), 24);
    wxMemoryDC dc(bitmap);
    // Zoom 1 whatever the window's own zoom, and no scroll shift, so the whole box lands on the
    // bitmap.
    Draw(dc, AreaIn(client, 1.0));
    // The bitmap has to be released from the DC before others use it.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}
