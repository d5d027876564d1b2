// A scene kept primitive by primitive, and text measured by the recording's fixed rule.
#include "app/ui/core/RecordingPainter.h"

#include <algorithm>

namespace {

// The code points of UTF-8 text: every byte that does not continue a sequence starts one.
std::size_t CodePoints(const std::string& text)
{
    // A continuation byte has the top bits 10, so "é" (C3 A9) counts once: C3 masks to C0, A9 to
    // 80. Malformed text is not detected.
    return static_cast<std::size_t>(
        std::ranges::count_if(text, [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

// Left-bottom first, then right-top, with no reordering, so an inverted box stays inverted in the
// record.
std::vector<CPagePoint> Corners(const CPageRect& box) { return {{box.m_Left, box.m_Bottom}, {box.m_Right, box.m_Top}}; }

} // namespace

CPageSize CRecordingPainter::TextExtent(const std::string& text) const
{
    // With an em of 100, "10 m" measures 240 by 100; empty text has no width but is still one em
    // high.
    const double em = GetFont().EmHeight();
    return {static_cast<double>(CodePoints(text)) * kCharacterWidthPerEm * em, em};
}

CFontMetrics CRecordingPainter::GetFontMetrics() const
{
    const double em = GetFont().EmHeight();
    return {em, kAscentPerEm * em, kDescentPerEm * em, 0.0};
}

std::vector<std::string> CRecordingPainter::GetTexts() const
{
    // The strings are copies, so the result outlives Clear.
    std::vector<std::string> texts;
    for (const CRecordedPrimitive& primitive : m_Primitives)
        if (primitive.m_eKind == CRecordedPrimitive::TEXT)
            texts.push_back(primitive.m_Text);
    return texts;
}

void CRecordingPainter::Record(CRecordedPrimitive::KIND kind, std::vector<CPagePoint> points, std::string text)
{
    // The initialisers follow the member order of CRecordedPrimitive. The whole state is stored
    // for every kind, so two equal lines drawn under different fonts compare unequal.
    m_Primitives.push_back(
        {kind, std::move(points), GetPen(), GetBrush(), GetFont(), GetTextColour(), GetTextAlign(), std::move(text)});
}

void CRecordingPainter::DrawLine(CPagePoint from, CPagePoint to) { Record(CRecordedPrimitive::LINE, {from, to}); }

void CRecordingPainter::DrawPolyline(std::span<const CPagePoint> points)
{
    // The span only borrows the caller's points, so the record takes its own copy.
    Record(CRecordedPrimitive::POLYLINE, {points.begin(), points.end()});
}

void CRecordingPainter::DrawPolygon(std::span<const CPagePoint> points)
{
    // The closing edge is implied: the first point is not repeated.
    Record(CRecordedPrimitive::POLYGON, {points.begin(), points.end()});
}

void CRecordingPainter::DrawRectangle(const CPageRect& box) { Record(CRecordedPrimitive::RECTANGLE, Corners(box)); }

void CRecordingPainter::DrawEllipse(const CPageRect& box) { Record(CRecordedPrimitive::ELLIPSE, Corners(box)); }

void CRecordingPainter::DrawText(CPagePoint anchor, const std::string& text)
{
    // The anchor is not shifted for the alignment, which is stored beside it.
    Record(CRecordedPrimitive::TEXT, {anchor}, text);
}

// Clipping is recorded, not applied: later primitives keep their full coordinates.
void CRecordingPainter::DrawClip(const CPageRect& box) { Record(CRecordedPrimitive::CLIP, Corners(box)); }

void CRecordingPainter::DrawClipReset() { Record(CRecordedPrimitive::CLIP_RESET, {}); }
