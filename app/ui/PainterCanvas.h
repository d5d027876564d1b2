// CPainterCanvas: a scrolling window that draws a scene into a page box, fitted to the window (with zoom and scroll bars) or stretched over it.
#pragma once

#include "app/ui/DcPainter.h"

#include <wx/bitmap.h>
#include <wx/scrolwin.h>

#include <functional>

// Draws its scene through a CDcPainter, double-buffered, at every paint. Fitted (FIT_ISOTROPIC, the
// plots): the page box fills as much of the client area as it can with x and y scaled alike, times
// the zoom; a zoomed box larger than the client area scrolls. Stretched (FIT_STRETCHED): the box
// covers the whole client area, x and y scaled apart, times the zoom. The ground outside the box
// and under it is white, as paper.
class CPainterCanvas : public wxScrolledCanvas
{
public:
    using Scene = std::function<void(IPainter&)>;

    static constexpr double kZoomStep = 1.25; // each Zoom In multiplies, each Zoom Out divides
    static constexpr double kSmallestZoom = 0.25;
    static constexpr double kLargestZoom = 8.0;

    CPainterCanvas(wxWindow* parent, CDcPainter::FIT fit);

    void SetScene(Scene scene);
    void SetPageBox(const CPageRect& box);
    const CPageRect& GetPageBox() const { return m_PageBox; }
    CDcPainter::FIT GetFit() const { return m_eFit; }

    // The zoom, 1 when fitted; each step stays within kSmallestZoom to kLargestZoom, and the point
    // at the middle of the window stays there.
    double GetZoom() const { return m_Zoom; }
    bool CanZoomIn() const;
    bool CanZoomOut() const;
    void ZoomIn();
    void ZoomOut();
    // Back to zoom 1, unscrolled.
    void Fit();

    // Where the page box is drawn, in the canvas's scrolled (virtual) coordinates.
    wxRect GetPageArea() const;
    // The whole scene drawn on a bitmap of the client area's size, fitted or stretched as the
    // window draws it at zoom 1.
    wxBitmap RenderBitmap() const;

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    // The page box's area in a space of the given size at the given zoom.
    wxRect AreaIn(wxSize space, double zoom) const;
    void SetZoom(double zoom);
    void UpdateVirtualSize();
    void Draw(wxDC& dc, const wxRect& area) const;

    CDcPainter::FIT m_eFit;
    Scene m_Scene;
    CPageRect m_PageBox{0.0, 0.0, 2100.0, 2970.0};
    double m_Zoom = 1.0;
};
