// IPainter: the one drawing interface of plots, sketches, charts and graphs, in page units, with its pens, brushes, fonts and text alignment.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// Page units are tenths of a millimetre of the printed page, x to the right and y upward, on every
// device: a scene drawn once comes out at its printed size on paper, and fonts and pens keep their
// printed size wherever the scene is shown at its own scale.
constexpr double kPageUnitsPerMillimetre = 10.0;
// The typographic point, in which fonts are sized on screen and on paper alike, is 1/72 inch.
constexpr double kPointsPerInch = 72.0;
// 254 page units per inch.
constexpr double kPageUnitsPerPoint = 254.0 / kPointsPerInch;

struct CPagePoint
{
    double m_X = 0.0; // page units
    double m_Y = 0.0; // page units, upward
    bool operator==(const CPagePoint&) const = default;
};

struct CPageSize
{
    double m_Width = 0.0;  // page units
    double m_Height = 0.0; // page units
    bool operator==(const CPageSize&) const = default;
};

// A box of the page by its edges; y grows upward, so m_Top is above m_Bottom.
struct CPageRect
{
    double m_Left = 0.0;
    double m_Bottom = 0.0;
    double m_Right = 0.0;
    double m_Top = 0.0;

    double Width() const { return m_Right - m_Left; }
    double Height() const { return m_Top - m_Bottom; }
    bool operator==(const CPageRect&) const = default;
};

struct CPaintColour
{
    std::uint8_t m_Red = 0;
    std::uint8_t m_Green = 0;
    std::uint8_t m_Blue = 0;
    bool operator==(const CPaintColour&) const = default;
};

// The outline of lines and shapes.
struct CPaintPen
{
    enum STYLE { STYLE_SOLID, STYLE_DASH, STYLE_DOT, STYLE_DASH_DOT, STYLE_NONE };

    CPaintColour m_Colour;
    double m_Width = 0.0; // page units; every device draws a pen at least one of its pixels wide
    STYLE m_eStyle = STYLE_SOLID;
    bool operator==(const CPaintPen&) const = default;
};

// The inside of polygons, rectangles and ellipses.
struct CPaintBrush
{
    enum STYLE { STYLE_SOLID, STYLE_HATCHED, STYLE_NONE };
    // The hatch lines: falling and rising diagonals, both, horizontal and vertical ones, both.
    enum HATCH { HATCH_BDIAGONAL, HATCH_FDIAGONAL, HATCH_DIAGCROSS, HATCH_HORIZONTAL, HATCH_VERTICAL, HATCH_CROSS };

    CPaintColour m_Colour;
    STYLE m_eStyle = STYLE_NONE;
    HATCH m_eHatch = HATCH_BDIAGONAL; // with STYLE_HATCHED only
    bool operator==(const CPaintBrush&) const = default;
};

// A point font. "Arial" is the system's sans-serif face, "Arial Bold" its bold weight; any other
// face name draws as "Arial".
struct CPaintFont
{
    static constexpr const char* kArial = "Arial";
    static constexpr const char* kArialBold = "Arial Bold";

    std::string m_Face = kArial;
    int m_nSize = 100; // tenths of a point
    int m_nAngle = 0;  // tenths of a degree, counter-clockwise from the x axis

    bool IsBold() const { return m_Face == kArialBold; }
    // The font's size (its em) in page units.
    double EmHeight() const { return m_nSize / 10.0 * kPageUnitsPerPoint; }
    bool operator==(const CPaintFont&) const = default;
};

// Where a text's anchor lies on the text: its left end, middle or right end, along its top, its
// baseline or its bottom. A rotated text turns about its anchor.
struct CTextAlign
{
    enum HORIZONTAL { LEFT, CENTRE, RIGHT };
    enum VERTICAL { TOP, BASELINE, BOTTOM };

    HORIZONTAL m_eHorizontal = LEFT;
    VERTICAL m_eVertical = TOP;
    bool operator==(const CTextAlign&) const = default;
};

// The measures of the current font on the device, in page units.
struct CFontMetrics
{
    double m_Height = 0.0; // ascent plus descent
    double m_Ascent = 0.0;
    double m_Descent = 0.0;
    double m_ExternalLeading = 0.0; // the space the font asks for between lines
    bool operator==(const CFontMetrics&) const = default;
};

// Draws in page units on one device (a window, a printed page, a file, a recording). The pen,
// brush, text colour, font and alignment set last apply to everything drawn after; a new painter
// starts with a black solid pen of the thinnest width, no brush, black text and a 10-point "Arial"
// aligned at its left top.
//
// Input that cannot be drawn is left out rather than guessed at: a primitive with a coordinate that
// is not finite is dropped, except that a polyline breaks at each such point and draws the runs
// between them; an empty text draws nothing. Rectangles and ellipses take their corners in any order.
class IPainter
{
public:
    virtual ~IPainter() = default;

    void SetPen(const CPaintPen& pen) { m_Pen = pen; }
    void SetBrush(const CPaintBrush& brush) { m_Brush = brush; }
    void SetTextColour(const CPaintColour& colour) { m_TextColour = colour; }
    void SetFont(const CPaintFont& font) { m_Font = font; }
    void SetTextAlign(const CTextAlign& align) { m_Align = align; }
    const CPaintPen& GetPen() const { return m_Pen; }
    const CPaintBrush& GetBrush() const { return m_Brush; }
    const CPaintColour& GetTextColour() const { return m_TextColour; }
    const CPaintFont& GetFont() const { return m_Font; }
    const CTextAlign& GetTextAlign() const { return m_Align; }

    void Line(CPagePoint from, CPagePoint to);
    // Open: the last point is not joined to the first. Fewer than two points draw nothing.
    void Polyline(std::span<const CPagePoint> points);
    // Closed and filled with the brush. Fewer than two points draw nothing.
    void Polygon(std::span<const CPagePoint> points);
    void Rectangle(const CPageRect& box);
    // The ellipse inside the box.
    void Ellipse(const CPageRect& box);
    // One line of UTF-8 text in the current font and text colour, placed by the alignment.
    void Text(CPagePoint anchor, const std::string& text);

    // The size of a line of text in the current font (the width along the text, the height across).
    virtual CPageSize TextExtent(const std::string& text) const = 0;
    virtual CFontMetrics GetFontMetrics() const = 0;
    // The current font's height as a point font's logical height: its em in page units, rounded,
    // negative (the sign says that the internal leading is not included).
    int GetLogicalFontHeight() const;

    // Drawing after this shows only inside the box, until ResetClip or the next clip.
    void SetClip(const CPageRect& box);
    void ResetClip();

protected:
    // What each device does; every coordinate they are given is finite.
    virtual void DrawLine(CPagePoint from, CPagePoint to) = 0;
    virtual void DrawPolyline(std::span<const CPagePoint> points) = 0;
    virtual void DrawPolygon(std::span<const CPagePoint> points) = 0;
    virtual void DrawRectangle(const CPageRect& box) = 0;
    virtual void DrawEllipse(const CPageRect& box) = 0;
    virtual void DrawText(CPagePoint anchor, const std::string& text) = 0;
    virtual void DrawClip(const CPageRect& box) = 0;
    virtual void DrawClipReset() = 0;

private:
    CPaintPen m_Pen;
    CPaintBrush m_Brush;
    CPaintColour m_TextColour;
    CPaintFont m_Font;
    CTextAlign m_Align;
};
