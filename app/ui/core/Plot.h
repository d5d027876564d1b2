// Tarko::CPlot: the plot base of the graphics view and the curve editors: world-to-page mapping, x and y axes with ticks, labels and grid, font size, and the palette of line colours, pens and brushes.
#pragma once

#include "app/ui/core/Painter.h"

#include <array>
#include <string>

namespace Tarko {

// A plot draws world coordinates on the page: a page coordinate is the world coordinate times the
// axis's factor, truncated, so world (0, 0) is page (0, 0) and page y grows upward. A derived plot
// gives the world ranges (CalcPlotExtents) and draws its content (DrawPlot); the base rounds the
// ranges to whole ticks, fits them into the page less its margins and draws the frame, the axes
// with their tick labels and titles, and the grid.
//
// Layout of the page: the y axis on the left, a label at every tick and its title as vertical text
// beside them. Below the plot, x axes 0, 1 and 2 in order, each one line of tick labels (world x
// times the axis's value per world unit) and one line with its title centred; a hidden axis takes
// no line. Axis 3 shows its title alone above the plot. A text line is the font's measured line
// height (LineHeight), so that derived plots can write titles from the seventh line below the plot
// on, under the axes, without touching them.
class CPlot
{
public:
    // What CalcTickSpacing stores for one axis.
    struct CAxisTicks
    {
        double m_dPageStep = 0.0;  // page units between ticks, at the tick rule's factor
        int m_nDivisions = 1;      // ticks are m_nDivisions + 1, the first at the range's low end
        double m_dCentre = 0.0;    // world units, the middle of the rounded range
        double m_dWorldStep = 1.0; // world units between ticks
    };

    static constexpr int kXAxes = 4;
    // The font size: 10 points at first, changed in steps of one point within 6 and 20 points.
    static constexpr int kDefaultFontSize = 100; // tenths of a point
    static constexpr int kSmallestFontSize = 60; // tenths of a point
    static constexpr int kLargestFontSize = 200; // tenths of a point
    static constexpr int kFontSizeStep = 10;     // tenths of a point

    CPlot();
    virtual ~CPlot() = default;

    double m_dXMin = -1.0;
    double m_dXMax = 1.0;
    double m_dYMin = -1.0;
    double m_dYMax = 1.0;
    double m_dXFactor = 1.0;            // page units per world unit along x
    double m_dYFactor = 1.0;            // page units per world unit along y
    double m_dPageFactor = 1.0;         // the view's zoom: it scales the device only, ticks and labels stay
    int m_nFontSize = kDefaultFontSize; // tenths of a point, of every point font of the plot
    CPageRect m_rectPlot;               // page units: the ranges times the factors, truncated
    int m_bGridLines = 1;
    std::array<int, kXAxes> m_bXAxisShown{};
    std::array<std::string, kXAxes> m_sXAxisTitle;
    std::array<double, kXAxes> m_dXAxisValuePerUnit{}; // the tick label of world x is x times this
    std::string m_sYAxisTitle;
    CAxisTicks m_XTicks;
    CAxisTicks m_YTicks;

    // Sets the world ranges m_dXMin to m_dYMax.
    virtual void CalcPlotExtents() = 0;
    // Draws the content in page units (world times the factors); the plot rectangle is set.
    virtual void DrawPlot(IPainter& painter) = 0;
    // The window's title.
    virtual std::string GetPlotTitle() const = 0;
    // Rounds both world ranges outward to whole ticks and stores the tick fields (the rule of
    // TickSpacing, with each axis's factor taken down to its power of ten, so that ticks fall on
    // round world values); returns the vertical centre.
    virtual double CalcTickSpacing();
    // Called first by Layout and Draw; a derived plot chooses the y axis's direction here.
    virtual void OnPrepareDC() {}

    // True: the y axis is labelled with -y, so that depths grow downward; page y grows upward
    // either way.
    void InvertAxis(bool invert) { m_bInvertAxis = invert; }
    bool IsAxisInverted() const { return m_bInvertAxis; }

    // The tick rule for a world range [lo, hi] and the factor a (page units per world unit):
    // r = (hi - lo) a, the page step is the power of ten at or below r, halved, then times 0.4,
    // then halved while r holds fewer than 6 steps (1, 0.5, 0.2, 0.1 of the decade); the world
    // step is the page step / a; lo and hi are rounded outward to whole world steps. An end
    // already on a step stays. A range of no width is widened by one world unit each way first;
    // a non-finite range becomes [-1, 1]; a factor that is not positive and finite counts as 1.
    static CAxisTicks TickSpacing(double& lo, double& hi, double a);

    // Prepares the plot for a page of the given size: OnPrepareDC, CalcPlotExtents, the factors
    // that fit the ranges into the page less its margins, CalcTickSpacing, the factors again
    // from the rounded ranges, and m_rectPlot. Returns the page box that holds the plot with its
    // margins (of the given size, about the origin): the box a view shows.
    CPageRect Layout(const CPageSize& page);
    // Layout, then the grid lines (when on), DrawPlot, the frame, ticks, tick labels and axis
    // titles. The painter shows the box that Layout returns for the page.
    void Draw(IPainter& painter, const CPageSize& page);

    // The world value of tick i (from 0 at the low end) of the x or y axis, and its page coordinate.
    double TickX(int i) const;
    double TickY(int i) const;
    double TickPageX(int i) const;
    double TickPageY(int i) const;
    // Grid lines across the plot rectangle at every tick of both axes.
    void DrawGridlines(IPainter& painter) const;
    // A line in the pen; the painter's pen is restored after.
    static void DrawLine(IPainter& painter, CPagePoint from, CPagePoint to, const CPaintPen& pen);

    // The grid-line switch, and the font size one step larger or smaller within its limits.
    void ToggleGridLines() { m_bGridLines = m_bGridLines ? 0 : 1; }
    bool CanEnlargeFont() const { return m_nFontSize < kLargestFontSize; }
    bool CanReduceFont() const { return m_nFontSize > kSmallestFontSize; }
    void EnlargeFont();
    void ReduceFont();

    // The text of a tick label: C locale, at most four significant figures, "0" for -0; from 10,000
    // on whole figures grouped in thousands by commas, never an exponent.
    static std::string TickLabel(double value);
    // The plot's point font ("Arial" of m_nFontSize) and its text line height: the height of a
    // line of that font as the last painter measured it (its text box and leading), in proportion
    // to the font's em so that it follows the font size; 1.2 em until a painter has measured it.
    // Rounded to whole page units.
    CPaintFont PlotFont() const;
    double LineHeight() const;
    // Measures the plot font's line on the painter, whose font is left as it was; Draw does it
    // before the layout.
    void MeasureFont(IPainter& painter);

    // Palette entry index: -1 grey, 0 black, 1 to 15 distinct hues, any other index taken modulo 16.
    static CPaintColour LineColor(int index);
    // Printers and screens draw the same colours.
    static CPaintColour LineColor(int index, const IPainter& painter);

    // Plot pen (c, a, b): colour c at tint a (0 and 1 full, 2 half-way to white, 3 three quarters to
    // white), b page units wide, solid.
    static CPaintPen SelectPen(int c, int a, double b);
    // Plot brush (c, a, hatched): the pen's colour and tint, solid or cross-hatched.
    static CPaintBrush SelectBrush(int c, int a, bool hatched);

private:
    // The factors that fit the world ranges into the plot area.
    void FitFactors(const CPageSize& area);
    void DrawAxes(IPainter& painter) const;

    bool m_bInvertAxis = false;
    double m_dLinePerEm = 1.2; // a text line's height per em of the plot font
};

} // namespace Tarko
