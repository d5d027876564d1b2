// Page units onto a toolkit device: the mapping, pens, brushes, fonts sized by measurement, aligned and rotated text, clips.
#include "app/ui/DcPainter.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// The font measured on each device to learn what a point is there.
constexpr double kReferencePoints = 100.0;
// Fonts smaller than this are drawn at this size: the toolkit cannot make a font of no size.
constexpr double kSmallestPoints = 0.5;

wxFont SansFont(double points, bool bold) { return wxFont(wxFontInfo(points).Family(wxFONTFAMILY_SWISS).Bold(bold)); }

// The height of the reference font's line on the device, in device units.
double ReferenceHeight(wxDC& dc)
{
    const wxFont previous = dc.GetFont();
    dc.SetFont(SansFont(kReferencePoints, false));
    const double height = dc.GetCharHeight();
    if (previous.IsOk())
        dc.SetFont(previous);
    return height;
}

// Points of the device's fonts per device unit of em. A bitmap's fonts are the toolkit's own
// (a point is 1/72 inch at the bitmap's resolution); other devices (printers, files) are compared
// with a bitmap by the height of the same font on both.
double DevicePointsPerPixel(wxDC& dc)
{
    static const double bitmapHeight = [] {
        wxBitmap bitmap(1, 1);
        wxMemoryDC memory(bitmap);
        return ReferenceHeight(memory);
    }();
    static const double bitmapPixelsPerPoint = [] {
        wxBitmap bitmap(1, 1);
        wxMemoryDC memory(bitmap);
        return memory.GetPPI().y / kPointsPerInch;
    }();
    const double height = ReferenceHeight(dc);
    if (height <= 0.0 || bitmapHeight <= 0.0)
        return 1.0 / bitmapPixelsPerPoint;
    return 1.0 / (height / bitmapHeight * bitmapPixelsPerPoint);
}

wxColour ToColour(const CPaintColour& colour) { return {colour.m_Red, colour.m_Green, colour.m_Blue}; }

wxPenStyle ToPenStyle(CPaintPen::STYLE style)
{
    switch (style) {
    case CPaintPen::STYLE_SOLID: return wxPENSTYLE_SOLID;
    case CPaintPen::STYLE_DASH: return wxPENSTYLE_LONG_DASH;
    case CPaintPen::STYLE_DOT: return wxPENSTYLE_DOT;
    case CPaintPen::STYLE_DASH_DOT: return wxPENSTYLE_DOT_DASH;
    case CPaintPen::STYLE_NONE: return wxPENSTYLE_TRANSPARENT;
    }
    return wxPENSTYLE_SOLID;
}

wxBrushStyle ToHatch(CPaintBrush::HATCH hatch)
{
    switch (hatch) {
    case CPaintBrush::HATCH_BDIAGONAL: return wxBRUSHSTYLE_BDIAGONAL_HATCH;
    case CPaintBrush::HATCH_FDIAGONAL: return wxBRUSHSTYLE_FDIAGONAL_HATCH;
    case CPaintBrush::HATCH_DIAGCROSS: return wxBRUSHSTYLE_CROSSDIAG_HATCH;
    case CPaintBrush::HATCH_HORIZONTAL: return wxBRUSHSTYLE_HORIZONTAL_HATCH;
    case CPaintBrush::HATCH_VERTICAL: return wxBRUSHSTYLE_VERTICAL_HATCH;
    case CPaintBrush::HATCH_CROSS: return wxBRUSHSTYLE_CROSS_HATCH;
    }
    return wxBRUSHSTYLE_BDIAGONAL_HATCH;
}

} // namespace

CDcPainter::CDcPainter(wxDC& dc, const CPageRect& pageBox, const wxRect& deviceArea, FIT fit)
    : m_pDc(&dc), m_PageBox(pageBox)
{
    const double width = std::abs(pageBox.Width()) > 0.0 ? std::abs(pageBox.Width()) : 1.0;
    const double height = std::abs(pageBox.Height()) > 0.0 ? std::abs(pageBox.Height()) : 1.0;
    // An area of no size (a window shrunk away) still maps, onto a single device unit.
    m_ScaleX = std::max(deviceArea.width, 1) / width;
    m_ScaleY = std::max(deviceArea.height, 1) / height;
    m_OriginX = deviceArea.x;
    m_OriginY = deviceArea.y;
    if (fit == FIT_ISOTROPIC) {
        const double scale = std::min(m_ScaleX, m_ScaleY);
        m_OriginX += (deviceArea.width - scale * width) / 2.0;
        m_OriginY += (deviceArea.height - scale * height) / 2.0;
        m_ScaleX = m_ScaleY = scale;
    }
    m_DevicePointsPerPixel = DevicePointsPerPixel(dc);
    m_pDc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
}

wxPoint CDcPainter::ToDevice(CPagePoint point) const
{
    return {static_cast<int>(std::lround(m_OriginX + (point.m_X - m_PageBox.m_Left) * m_ScaleX)),
            static_cast<int>(std::lround(m_OriginY + (m_PageBox.m_Top - point.m_Y) * m_ScaleY))};
}

CPagePoint CDcPainter::ToPage(wxPoint point) const
{
    return {m_PageBox.m_Left + (point.x - m_OriginX) / m_ScaleX, m_PageBox.m_Top - (point.y - m_OriginY) / m_ScaleY};
}

wxRect CDcPainter::ToDevice(const CPageRect& box) const
{
    const wxPoint first = ToDevice(CPagePoint{box.m_Left, box.m_Bottom});
    const wxPoint second = ToDevice(CPagePoint{box.m_Right, box.m_Top});
    return {std::min(first.x, second.x), std::min(first.y, second.y), std::abs(second.x - first.x),
            std::abs(second.y - first.y)};
}

wxRect CDcPainter::GetDeviceBox() const { return ToDevice(m_PageBox); }

double CDcPainter::SizeScale() const { return std::min(m_ScaleX, m_ScaleY); }

CDcPainter CDcPainter::Within(const CPageRect& box, const CPageRect& area, FIT fit) const
{
    return CDcPainter(*m_pDc, box, ToDevice(area), fit);
}

void CDcPainter::ApplyPenAndBrush() const
{
    const CPaintPen& pen = GetPen();
    if (pen.m_eStyle == CPaintPen::STYLE_NONE) {
        m_pDc->SetPen(*wxTRANSPARENT_PEN);
    } else {
        const int width = std::max(1, static_cast<int>(std::lround(pen.m_Width * SizeScale())));
        m_pDc->SetPen(wxPen(ToColour(pen.m_Colour), width, ToPenStyle(pen.m_eStyle)));
    }
    const CPaintBrush& brush = GetBrush();
    switch (brush.m_eStyle) {
    case CPaintBrush::STYLE_SOLID: m_pDc->SetBrush(wxBrush(ToColour(brush.m_Colour))); break;
    case CPaintBrush::STYLE_HATCHED: m_pDc->SetBrush(wxBrush(ToColour(brush.m_Colour), ToHatch(brush.m_eHatch))); break;
    case CPaintBrush::STYLE_NONE: m_pDc->SetBrush(*wxTRANSPARENT_BRUSH); break;
    }
}

void CDcPainter::ApplyFont() const
{
    const CPaintFont& font = GetFont();
    const double points = font.EmHeight() * SizeScale() * m_DevicePointsPerPixel;
    m_pDc->SetFont(SansFont(std::max(points, kSmallestPoints), font.IsBold()));
    m_pDc->SetTextForeground(ToColour(GetTextColour()));
}

CPageSize CDcPainter::TextExtent(const std::string& text) const
{
    ApplyFont();
    wxCoord width = 0, height = 0;
    m_pDc->GetTextExtent(wxString::FromUTF8(text), &width, &height);
    return {width / SizeScale(), height / SizeScale()};
}

CFontMetrics CDcPainter::GetFontMetrics() const
{
    ApplyFont();
    const wxFontMetrics metrics = m_pDc->GetFontMetrics();
    const double scale = SizeScale();
    return {metrics.height / scale, metrics.ascent / scale, metrics.descent / scale, metrics.externalLeading / scale};
}

void CDcPainter::DrawLine(CPagePoint from, CPagePoint to)
{
    ApplyPenAndBrush();
    m_pDc->DrawLine(ToDevice(from), ToDevice(to));
}

void CDcPainter::DrawPolyline(std::span<const CPagePoint> points)
{
    ApplyPenAndBrush();
    std::vector<wxPoint> device;
    std::ranges::transform(points, std::back_inserter(device), [this](CPagePoint point) { return ToDevice(point); });
    m_pDc->DrawLines(static_cast<int>(device.size()), device.data());
}

void CDcPainter::DrawPolygon(std::span<const CPagePoint> points)
{
    ApplyPenAndBrush();
    std::vector<wxPoint> device;
    std::ranges::transform(points, std::back_inserter(device), [this](CPagePoint point) { return ToDevice(point); });
    m_pDc->DrawPolygon(static_cast<int>(device.size()), device.data());
}

void CDcPainter::DrawRectangle(const CPageRect& box)
{
    ApplyPenAndBrush();
    m_pDc->DrawRectangle(ToDevice(box));
}

void CDcPainter::DrawEllipse(const CPageRect& box)
{
    ApplyPenAndBrush();
    m_pDc->DrawEllipse(ToDevice(box));
}

void CDcPainter::DrawText(CPagePoint anchor, const std::string& text)
{
    ApplyFont();
    const wxString line = wxString::FromUTF8(text);
    wxCoord width = 0, height = 0, descent = 0;
    m_pDc->GetTextExtent(line, &width, &height, &descent);
    // The anchor's place on the unturned text, from its top left corner (x along the text, y down
    // across it); the toolkit turns a text about its top left corner.
    const CTextAlign& align = GetTextAlign();
    const double along = align.m_eHorizontal == CTextAlign::LEFT     ? 0.0
                         : align.m_eHorizontal == CTextAlign::CENTRE ? width / 2.0
                                                                     : static_cast<double>(width);
    const double across = align.m_eVertical == CTextAlign::TOP        ? 0.0
                          : align.m_eVertical == CTextAlign::BASELINE ? static_cast<double>(height - descent)
                                                                      : static_cast<double>(height);
    const double degrees = GetFont().m_nAngle / 10.0;
    const double radians = degrees * std::numbers::pi / 180.0;
    const double cosine = std::cos(radians), sine = std::sin(radians);
    // The text's x axis runs (cos, -sin) on the device, its downward axis (sin, cos).
    const wxPoint at = ToDevice(anchor);
    const int x = static_cast<int>(std::lround(at.x - along * cosine - across * sine));
    const int y = static_cast<int>(std::lround(at.y + along * sine - across * cosine));
    if (GetFont().m_nAngle % 3600 == 0)
        m_pDc->DrawText(line, x, y);
    else
        m_pDc->DrawRotatedText(line, x, y, degrees);
}

void CDcPainter::DrawClip(const CPageRect& box)
{
    // A clip replaces the one before it rather than narrowing it.
    m_pDc->DestroyClippingRegion();
    m_pDc->SetClippingRegion(ToDevice(box));
}

void CDcPainter::DrawClipReset() { m_pDc->DestroyClippingRegion(); }
