// CTZCurvesView: the plot of the user t-z curve editor: its title, range, axes with their step rule, the curve, the read-outs and the points edited with the mouse.
#pragma once

#include "app/tables/core/CurveEditorView.h"

#include <string>
#include <vector>

class CTZCurvesFrame;

// x is the displacement z in the document's displacement unit (Absolute) or z/D (Normalised), y
// t/tmax. The x range is widened to the curve's points and ends on a whole step; the y range is the
// frame's. A click in the plot (after the results question) adds the cursor's point, the origin
// first on an empty curve; with Shift it removes the point nearest in x.
class CTZCurvesView : public Tarko::CCurveEditorView
{
public:
    // Steps tried while fewer than six fit the range: a power of ten times 1, 0.5, 0.2, 0.1.
    static constexpr int kFewestSteps = 6;

    explicit CTZCurvesView(CTZCurvesFrame& frame);

    // "<document title> : <the kind's view name>", then the tabs and the first curve.
    void OnInitialUpdate() override;
    void OnUpdate(long hint) override;
    void ComputeScales() override;
    void Draw(IPainter& painter) override;
    // A click adds the cursor's point only within a curve's range (displacement 0 or more, ratio 0
    // to 1); a shift-click removes the nearest point.
    bool OnLeftButtonDown(bool shift) override;
    double DisplayedX(double x) const override;
    // The origin first on an empty curve, then the cursor's point with x in metres (Absolute).
    void AddCursorPoint(std::vector<Tarko::Data::GeoCurve::Point>& points) const override;
    bool HasCurrentCurve() const override;
    std::string XReadout() const override;

    // The x axis's step and number of steps for a range (the last step tried stands).
    static double AxisStep(double range, int& steps);

    void DrawAxes(IPainter& painter);
    void DrawCurve(IPainter& painter) const;

private:
    void SetTitle();

    CTZCurvesFrame& m_Frame;
};
