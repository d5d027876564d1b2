// CRecordingPainter: a painter that keeps each primitive drawn, with its coordinates, pen, brush, font, colour and alignment, and measures text by a fixed rule.
#pragma once

#include "app/ui/core/Painter.h"

#include <string>
#include <vector>

// One primitive as it was drawn, with the state it was drawn in.
struct CRecordedPrimitive
{
    enum KIND { LINE, POLYLINE, POLYGON, RECTANGLE, ELLIPSE, TEXT, CLIP, CLIP_RESET };

    KIND m_eKind = LINE;
    // A line's two ends; a polyline's or polygon's points; a rectangle's, ellipse's or clip's two
    // corners as given; a text's anchor; nothing for CLIP_RESET.
    std::vector<CPagePoint> m_Points;
    CPaintPen m_Pen;
    CPaintBrush m_Brush;
    CPaintFont m_Font;
    CPaintColour m_TextColour;
    CTextAlign m_Align;
    std::string m_Text; // TEXT only
    bool operator==(const CRecordedPrimitive&) const = default;
};

// Records a scene instead of drawing it, so that a scene can be checked exactly and without any
// font: text is measured by a fixed rule, not by a font. The rule: a text is as high as the font's
// em (its point size in page units), its ascent 0.8 and its descent 0.2 of that, with no external
// leading; each character (each UTF-8 code point) is 0.6 em wide.
class CRecordingPainter : public IPainter
{
public:
    static constexpr double kAscentPerEm = 0.8;
    static constexpr double kDescentPerEm = 0.2;
    static constexpr double kCharacterWidthPerEm = 0.6;

    CPageSize TextExtent(const std::string& text) const override;
    CFontMetrics GetFontMetrics() const override;

    // Everything drawn so far, in order.
    const std::vector<CRecordedPrimitive>& GetPrimitives() const { return m_Primitives; }
    // The texts drawn so far, in order.
    std::vector<std::string> GetTexts() const;
    void Clear() { m_Primitives.clear(); }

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
    void Record(CRecordedPrimitive::KIND kind, std::vector<CPagePoint> points, std::string text = {});

    std::vector<CRecordedPrimitive> m_Primitives;
};
