// Tarko::CGrView2D and Tarko::CGrGraphView: a graph of curves in data coordinates: autoscale, axes with grid and labels, curves with their symbols, the legend, and drawing in data units.
#pragma once

#include "app/graphics/core/GraphData.h"
#include "app/graphics/core/GraphStyle.h"
#include "app/ui/core/Painter.h"

#include <string>
#include <vector>

namespace Tarko {

// The data ranges of a 2-D view and their rescaling.
class CGrView2D
{
public:
    virtual ~CGrView2D() = default;

    // Sets the data ranges to what the view shows; the graph's: its curves' points.
    virtual void OnGraphicsRescale() = 0;

    double m_dXRange[2] = {0.0, 1.0}; // data units: the horizontal range, low end first
    double m_dYRange[2] = {0.0, 1.0}; // data units, in the ordinate's direction: the vertical range
};

// Draws the graph data in the graph style on a page: the titles above, the plot area with its
// axes at its edges (abscissa at the bottom, ordinate at the left), zero lines, major and minor
// grids, tick labels and axis labels, the curves clipped to the plot area, and the legend at the
// right. The derived view owns the data and style it points to.
//
// Data coordinates: x as it is; y times the ordinate direction (-1: values grow downward), so the
// vertical range and the y of DrawLine, MoveTo and Text are in that signed space.
class CGrGraphView : public CGrView2D
{
public:
    // A text's font: size (tenths of a point), weight (400 normal, 700 bold) and angle (tenths of a
    // degree, counter-clockwise).
    struct CTextStyle
    {
        int m_nSize = 100;
        int m_nWeight = 400;
        int m_nAngle = 0;
    };
    // Where a text's anchor lies on it, across and along.
    enum JUSTIFY { JUSTIFY_LEFT_OR_BOTTOM, JUSTIFY_CENTRE, JUSTIFY_RIGHT_OR_TOP };

    // The command of the context menu's one entry.
    static constexpr int ID_SWAP_AXES = 49824;
    struct CMenuEntry
    {
        int m_nID;
        std::string m_sText;
        bool operator==(const CMenuEntry&) const = default;
    };

    static const CTextStyle TEXT_STYLE_DATA;
    // A tenth of a point in millimetres.
    static constexpr double m_dTenthPointToMM = 25.4 / 720.0;

    Data::CGraphData* m_pGraphData = nullptr;
    Data::CGraphStyle* m_pGraphStyle = nullptr;
    int m_nOrdinateDirection = 1;
    bool m_bContextMenu = false;
    int m_nFontSize = 100; // tenths of a point
    // Data units per millimetre of text height, across x and y, as the last drawing mapped them.
    double m_dTextScaleX = 1.0;
    double m_dTextScaleY = 1.0;

    // The ranges from all curve points (y in the ordinate's direction), widened by the style's
    // margin on each side and rounded outward by the plot's tick rule; no points give [0, 1] each,
    // one value v gives v -+ 10 % of v (-+ 1 for 0) before the margin. Non-finite points are left out.
    void OnGraphicsRescale() override;

    // The window's first update (a derived graph builds itself here) and a later update with the
    // hint value of the edit; the window is drawn again after either. The base's do nothing.
    virtual void OnInitialUpdate() {}
    virtual void OnUpdate(long hint);

    // The right-button menu: "Swap Axes" while the context-menu flag is set, else none.
    std::vector<CMenuEntry> ContextMenu() const;
    // A command of that menu, sent to the view; true when the graph took it. The base takes none.
    virtual bool OnCommand(int id);

    // Draws the graph on the painter (Draw2D), which the data-coordinate calls below use until the
    // drawing ends.
    void Paint(IPainter& painter, const CPageRect& pageBox);
    // The whole graph in the page box; a derived view draws more after calling this.
    virtual void Draw2D(IPainter& painter, const CPageRect& pageBox);

    // Drawing in data coordinates during Paint, after Draw2D mapped them; nothing outside Paint.
    void DrawLine(CPagePoint from, CPagePoint to);
    void MoveTo(CPagePoint point, bool data);
    // A text at the last MoveTo point in the style's font and the current text colour.
    void Text(const std::string& text, JUSTIFY horizontal, JUSTIFY vertical, bool data, const CTextStyle& style);
    // The page point of a data point.
    CPagePoint ToPage(CPagePoint data) const;
    const CPageRect& GetPlotArea() const { return m_PlotArea; }

private:
    void DrawAxes(IPainter& painter) const;
    void DrawCurves(IPainter& painter) const;
    void DrawLegend(IPainter& painter, const CPageRect& pageBox) const;

    IPainter* m_pPainter = nullptr;
    CPageRect m_PlotArea{0.0, 0.0, 1.0, 1.0};
    CPagePoint m_Cursor;
};

} // namespace Tarko
