// The drawing calls every painter shares: input that cannot be drawn is left out before a device sees it.
#include "app/ui/core/Painter.h"

#include <algorithm>
#include <cmath>

namespace {

// Each public call that takes coordinates tests them with IsFinite and passes them to the matching
// virtual Draw method, so the devices need no such tests of their own.
bool IsFinite(CPagePoint point) { return std::isfinite(point.m_X) && std::isfinite(point.m_Y); }

bool IsFinite(const CPageRect& box)
{
    return IsFinite(CPagePoint{box.m_Left, box.m_Bottom}) && IsFinite(CPagePoint{box.m_Right, box.m_Top});
}

} // namespace

void IPainter::Line(CPagePoint from, CPagePoint to)
{
    if (IsFinite(from) && IsFinite(to))
        DrawLine(from, to);
}

void IPainter::Polyline(std::span<const CPagePoint> points)
{
    auto first = points.begin();
    while (first != points.end()) {
        // Of five points with the third not finite, points 1 and 2 form one run and points 4 and 5
        // another; a run of a single point is skipped.
        const auto last = std::find_if_not(first, points.end(), [](CPagePoint point) { return IsFinite(point); });
        if (last - first >= 2)
            DrawPolyline({first, last});
        first = std::find_if(last, points.end(), [](CPagePoint point) { return IsFinite(point); });
    }
}

void IPainter::Polygon(std::span<const CPagePoint> points)
{
    if (points.size() >= 2 && std::ranges::all_of(points, [](CPagePoint point) { return IsFinite(point); }))
        DrawPolygon(points);
}

void IPainter::Rectangle(const CPageRect& box)
{
    if (IsFinite(box))
        DrawRectangle(box);
}

void IPainter::Ellipse(const CPageRect& box)
{
    if (IsFinite(box))
        DrawEllipse(box);
}

void IPainter::Text(CPagePoint anchor, const std::string& text)
{
    if (IsFinite(anchor) && !text.empty())
        DrawText(anchor, text);
}

// A 10-point font has an em of 10 * 254 / 72 = 35.28 page units, which gives -35.
int IPainter::GetLogicalFontHeight() const { return -static_cast<int>(std::lround(m_Font.EmHeight())); }

void IPainter::SetClip(const CPageRect& box)
{
    // A box that is not finite leaves the clip as it was.
    if (IsFinite(box))
        DrawClip(box);
}

void IPainter::ResetClip() { DrawClipReset(); }
