// CDcPainter: the painter over any toolkit device (window, bitmap, printer, preview, SVG file), a page box mapped onto an area of the device.
#pragma once

#include "app/ui/core/Painter.h"

#include <wx/gdicmn.h>

class wxDC;

// Draws on a wxDC. A box of the page (page units) is mapped onto an area of the device (device
// units, y downward): fitted, x and y scaled alike with the box centred in the area, or stretched
// over the whole area, x and y scaled apart. The device's own user scale is never touched; pens
// and fonts are sized from their page units by the painter's scale, so that they keep their
// printed size whenever the box is shown at its own size. Pens are at least one device pixel wide.
//
// Fonts: "Arial" is the system's sans-serif face, "Arial Bold" its bold weight. A font's size on
// the device is its em in page units times the painter's scale (the smaller of the two when
// stretched), turned into the device's points by measuring a reference text on it, so that every
// kind of device gets the same size whatever it takes a point to be.
class CDcPainter : public IPainter
{
public:
    enum FIT { FIT_ISOTROPIC, FIT_STRETCHED };

    CDcPainter(wxDC& dc, const CPageRect& pageBox, const wxRect& deviceArea, FIT fit);

    CPageSize TextExtent(const std::string& text) const override;
    CFontMetrics GetFontMetrics() const override;

    // The device point of a page point (rounded to the nearest device unit).
    wxPoint ToDevice(CPagePoint point) const;
    // The page point of a device point.
    CPagePoint ToPage(wxPoint point) const;
    // The page box's area on the device.
    wxRect GetDeviceBox() const;
    // Device units per page unit along x and y.
    double GetScaleX() const { return m_ScaleX; }
    double GetScaleY() const { return m_ScaleY; }

    // A painter on the same device that shows `box` inside `area`, a box of this painter's page.
    CDcPainter Within(const CPageRect& box, const CPageRect& area, FIT fit) const;

protected:
    void DrawLine(CPagePoint from, CPagePoint to) override;
    void DrawPolyline(std::span<const CPagePoint> points) override;
    void DrawPolygon(std::span<const CPagePoint> points) override;
    void DrawRectangle(const CPageRect& box) override;
    void DrawEllipse(const CPageRect& box) override;
    void DrawText(CPagePoint anchor, const std::string& text) override;
    void DrawClip(const CPageRect& box) override;
    void DrawClipReset() override;

private:
    // The device area of a page box given by two corners in any order.
    wxRect ToDevice(const CPageRect& box) const;
    // Selects the current pen and brush, or the current font and text colour, on the device.
    void ApplyPenAndBrush() const;
    void ApplyFont() const;
    // Device units per page unit for sizes that have no direction: pen widths and fonts.
    double SizeScale() const;

    wxDC* m_pDc;
    CPageRect m_PageBox;
    double m_ScaleX = 1.0;
    double m_ScaleY = 1.0;
    double m_OriginX = 0.0; // device x of the box's left edge
    double m_OriginY = 0.0; // device y of the box's top edge
    double m_DevicePointsPerPixel = 1.0;
};
