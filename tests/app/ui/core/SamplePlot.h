// Test helper: a plot of world x from -10 to 10 and y from -12 to 2 with its four x axes, a pile and a curve, on a landscape A4 page.
#pragma once

#include "app/ui/core/Plot.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace PlotTest {

// Landscape A4.
inline CPageSize SamplePage() { return {2970.0, 2100.0}; }

// The world ranges are the sample's own until a test changes them; DrawPlot draws a pile from the
// ground (y 0) to y -10 and a curve right of it, clipped to the plot rectangle, and counts itself.
class CSamplePlot : public Tarko::CPlot
{
public:
    CSamplePlot()
    {
        m_bXAxisShown = {1, 1, 1, 1};
        m_sXAxisTitle = {"Capacity [kN]", "Stress [kPa]", "Force per unit length [kN/m]", "Soil Profile 1: Borehole 1"};
        m_dXAxisValuePerUnit = {5.0, -5.0, -2.5, 1.0};
        m_sYAxisTitle = "Depth below ground level  [m]";
    }

    std::array<double, 4> m_World{-10.0, 10.0, -12.0, 2.0}; // x min, x max, y min, y max
    bool m_bDepths = true;
    int m_nDrawn = 0;

    void OnPrepareDC() override { InvertAxis(m_bDepths); }
    void CalcPlotExtents() override
    {
        m_dXMin = m_World[0];
        m_dXMax = m_World[1];
        m_dYMin = m_World[2];
        m_dYMax = m_World[3];
    }
    void DrawPlot(IPainter& painter) override
    {
        ++m_nDrawn;
        painter.SetClip(m_rectPlot);
        painter.SetBrush(SelectBrush(-1, 1, false));
        painter.SetPen(SelectPen(1, 1, 3));
        const CPagePoint head = Page(-0.3, 0.0), toe = Page(0.3, -10.0);
        painter.Rectangle({head.m_X, toe.m_Y, toe.m_X, head.m_Y});
        std::vector<CPagePoint> curve;
        for (int i = 0; i <= 20; ++i) {
            const double depth = -0.5 * i;
            curve.push_back(Page(8.0 * (1.0 - std::exp(depth / 3.0)), depth));
        }
        painter.SetPen(SelectPen(4, 1, 6));
        painter.Polyline(curve);
        painter.ResetClip();
    }
    std::string GetPlotTitle() const override { return "sample.pls : Graphical Output"; }

    // The page point of a world point: world times the factors, truncated.
    CPagePoint Page(double x, double y) const { return {std::trunc(x * m_dXFactor), std::trunc(y * m_dYFactor)}; }
};

} // namespace PlotTest
