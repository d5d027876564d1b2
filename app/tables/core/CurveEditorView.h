// Tarko::CCurveEditorView: the display-free plot of the curve editors: the logical window and plot square, the font table, the mouse's place in the plot and the scene's pieces drawn through a painter.
#pragma once

#include "app/ui/core/Painter.h"
#include "framework/GeoCurve.h"

#include <string>
#include <utility>
#include <vector>

namespace Tarko {

class CCurveEditorFrame;

// The plot pane of a curve editor. Its scene is a logical window of 1344 x 1344 units, y upward,
// stretched over the pane (x and y scaled apart) or over the calculation sheet's drawing area when
// printed; the plot square runs from 256 to 1280 on both axes. The view keeps its own copy of the
// frame's range, which an editor may widen, and the scales from displayed units to logical units.
class CCurveEditorView
{
public:
    static constexpr int kLogicalExtent = 1344; // logical units on both axes
    static constexpr int kPlotLow = 256;        // the plot square's left and bottom edges
    static constexpr int kPlotHigh = 1280;      // its right and top edges
    static constexpr int kPlotSize = kPlotHigh - kPlotLow;
    static constexpr int kPlotMiddle = (kPlotLow + kPlotHigh) / 2;
    static constexpr int kXTitleY = 128;           // the x title's top
    static constexpr int kYLabelRight = 248;       // the right end of the y labels
    static constexpr int kYTitleX = 118;           // the vertical title's bottom (its left, read upright)
    static constexpr int kYTitleAngle = -900;      // tenths of a degree: reading downwards
    static constexpr int kYTitleGap = 8;           // between the y title and the y labels
    static constexpr int kPrintedFontPoints = 100; // tenths of a point
    static constexpr const char* kPointLabelFormat = "(%.2f,%.2f)";
    static constexpr const char* kYLabelFormat = "%4.2f";
    // A y label whose text in kYLabelFormat would run past the pane's left edge (a value of many
    // digits) is written in this shorter form instead.
    static constexpr const char* kShortYLabelFormat = "%.4g";
    // The scene's lines and labels are drawn inside this box of logical units, the logical window
    // and four times as much on every side: a value far outside the plot's range (any float the
    // grid takes) maps to a place no device can represent.
    static constexpr double kDrawingLow = -4.0 * kLogicalExtent;
    static constexpr double kDrawingHigh = 5.0 * kLogicalExtent;

    // The plot rectangle in device units (pixels, y downward).
    struct CDeviceRect
    {
        int m_nLeft = 0;
        int m_nTop = 0;
        int m_nRight = 0;
        int m_nBottom = 0;
        bool operator==(const CDeviceRect&) const = default;
    };

    // What a mouse move did to the capture of the mouse.
    enum MOUSE { MOUSE_UNHANDLED, MOUSE_MOVED, MOUSE_CAPTURED, MOUSE_RELEASED };

    explicit CCurveEditorView(CCurveEditorFrame& frame);
    virtual ~CCurveEditorView() = default;
    CCurveEditorView(const CCurveEditorView&) = delete;
    CCurveEditorView& operator=(const CCurveEditorView&) = delete;

    // The font size on screen, in tenths of a point, for a client area of width x height pixels.
    static int FontPointsFor(int width, int height);

    // ---- Before drawing ----

    // The pane's client area in pixels: the font size, the plot rectangle in pixels, the scales.
    void PrepareScreen(int width, int height);
    // Printing into an area of the sheet (page units at the printed size): 10 points, the scales.
    void PreparePrinting(const CPageRect& area);
    // The view's range and scales from the frame's (the default: the frame's range as it is).
    virtual void ComputeScales();

    // ---- The scene ----

    // The editor's scene: grid, axes, titles and curve.
    virtual void Draw(IPainter& painter) = 0;
    // The first display: the frame's tabs filled and the first tab's curve selected (an editor sets
    // the frame's title first).
    virtual void OnInitialUpdate();
    // The window text; hint 0 renews it.
    virtual std::string GetFrameTitle() const;
    // A refresh of the document with its hint; the default does nothing.
    virtual void OnUpdate(long hint) { (void)hint; }
    // The Print command was chosen (the editors always print on the calculation sheet); the
    // default does nothing.
    virtual void OnPrintCommand() {}
    // The help topic of F1 over the window; 0, the default: F1 is taken and shows no help.
    virtual int GetHelpContext() const { return 0; }

    // The pen (solid, 1 wide, LineColor(-1)), hollow brush and Arial at the font size.
    void BeginScene(IPainter& painter) const;
    // A grid line across the plot square at logical X (vertical) or Y (horizontal).
    static void DrawVerticalLine(IPainter& painter, int x);
    static void DrawHorizontalLine(IPainter& painter, int y);
    // An x label centre-top below the axis at X; a y label right-top at (248, Y), the value in
    // kYLabelFormat, or in kShortYLabelFormat where that text would not fit the 248 units left of
    // the axis and so be cut by the pane's edge, showing another number.
    static void DrawXLabel(IPainter& painter, int x, const std::string& text);
    void DrawYLabel(IPainter& painter, int y, double value) const;
    // The x title centre-top at (768, 128); the y title turned to read downwards, its bottom centre
    // at (118, 768), in the same font, or further left where the widest y label of the scene would
    // reach it (a small font at a narrow pane): its side towards the plot then keeps a gap of 8
    // from the labels.
    static void DrawXTitle(IPainter& painter, const std::string& text);
    void DrawYTitle(IPainter& painter, const std::string& text) const;
    // The logical point of a point in displayed units: (256 + trunc(x * x scale), 256 + trunc(y *
    // y scale)).
    CPagePoint MapPoint(double x, double y) const;
    // The polyline through the points (displayed units), each raised to the plot's left edge when it
    // lies left of it; a point that is not a number is left out. A stretch towards a point beyond
    // the drawing box is drawn along its course up to the box's edge.
    void DrawPolyline(IPainter& painter, const std::vector<CPagePoint>& points) const;
    // Each point labelled "(%.2f,%.2f)" by DrawPointLabel; a point that is not a number has none.
    void DrawPointLabels(IPainter& painter, const std::vector<CPagePoint>& points) const;
    // A point's label left-top at its logical place, or left-bottom (above it) where it would hang
    // below the plot square into the x labels; none for a place beyond the drawing box, whence the
    // label could not reach the window.
    static void DrawPointLabel(IPainter& painter, CPagePoint place, const std::string& text);

    // ---- The mouse ----

    // A mouse move to a device point: inside the plot rectangle the cursor's place in displayed
    // units and the read-outs; entering captures, leaving releases and empties the read-outs. Only
    // while the view is active and the frame has a current curve (else MOUSE_UNHANDLED).
    MOUSE OnMouseMove(int x, int y);
    // The place in displayed units of a device point, by the plot rectangle's edges and the view's
    // range: the rectangle's left and bottom give the minima, its right and top the maxima.
    virtual std::pair<float, float> CursorPlace(int x, int y) const;
    // The view is (de)activated; true when a capture is to be released.
    bool OnActivate(bool active);
    // The left button at the cursor; shift: with Shift held. False: the default handling.
    virtual bool OnLeftButtonDown(bool shift)
    {
        (void)shift;
        return false;
    }
    // The left button's edit of the working curve, once the results question allowed it: with
    // Shift the point nearest the cursor in displayed x (below 999 away, the first of equals) is
    // removed, else AddCursorPoint adds one; the curve is stored sorted, the plot and grid renewed
    // and the document marked modified. False (nothing done) when the mouse is not captured or the
    // results are kept.
    bool EditPointAtCursor(bool shift);
    // The displayed x of a stored x (the default: the same).
    virtual double DisplayedX(double x) const { return x; }
    // Adds the cursor's point to the points (the default: appended as it is).
    virtual void AddCursorPoint(std::vector<Tarko::Data::GeoCurve::Point>& points) const;
    // Whether the frame has a curve the mouse can edit.
    virtual bool HasCurrentCurve() const { return true; }
    // The read-outs' texts of the cursor's place.
    virtual std::string XReadout() const;
    virtual std::string YReadout() const;
    // The painter's font size (its tenths of a point at the page's scale) that shows the font size
    // at its points on the device prepared last.
    int PainterFontSize() const;

    CCurveEditorFrame* m_pFrame;
    int m_nFontPoints = kPrintedFontPoints; // tenths of a point
    // The view's range, in displayed units, and logical units per displayed unit.
    float m_fXMin = 0.0f;
    float m_fXMax = 0.0f;
    float m_fYMin = 0.0f;
    float m_fYMax = 0.0f;
    float m_fXScale = 1.0f;
    float m_fYScale = 1.0f;
    float m_fCursorX = 0.0f;
    float m_fCursorY = 0.0f;
    bool m_bCaptured = false;
    bool m_bActive = false;
    // The plot square in device units, widened by one to the right and bottom.
    CDeviceRect m_rectPlot;

private:
    bool IsInPlot(int x, int y) const;

    // Page units of the painter's page per device pixel at the font's intended size.
    double m_dFontScale = 1.0;
    // The widest y label of the scene being drawn, in page units.
    mutable double m_dYLabelsWidth = 0.0;
};

} // namespace Tarko
