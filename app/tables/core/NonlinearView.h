// CNonlinearView: the plot of the Nq-phi curve editor: phi' on a linear or logarithmic axis, Nq upward, the curve, the read-outs and the points edited with the mouse.
#pragma once

#include "app/tables/core/CurveEditorView.h"

#include <string>
#include <utility>

class CNonlinearFrame;

// x is phi' in degrees, on the linear scale from the frame's x min (0) or on the logarithmic one
// from 0.01, where a phi' left of the range sits on the plot's left edge; y is Nq. A click in the
// plot (after the results question) appends the cursor's point; with Shift it removes the point
// nearest in phi'.
class CNonlinearView : public Tarko::CCurveEditorView
{
public:
    static constexpr const char* kXTitle = "Drained Friction Angle Phi'";
    static constexpr const char* kYTitle = "Bearing Capacity Factor Nq";
    static constexpr int kHelpContext = 2890;
    static constexpr const char* kPrintUsage = "print::non_linear_curve";
    static constexpr const char* kPrintSheetUsage = "print_calc_sheet::non_linear_curve";

    explicit CNonlinearView(CNonlinearFrame& frame);

    // "Nq-Phi Curves" (without the document's name), then the tabs and the first curve.
    void OnInitialUpdate() override;
    void ComputeScales() override;
    void Draw(IPainter& painter) override;
    bool OnLeftButtonDown(bool shift) override;
    bool HasCurrentCurve() const override;
    std::pair<float, float> CursorPlace(int x, int y) const override;
    std::string XReadout() const override;
    std::string YReadout() const override;
    // Logs the print, on the calculation sheet as ever, to the document's usage log.
    void OnPrintCommand() override;
    int GetHelpContext() const override { return kHelpContext; }

    // The logical point of (phi', Nq).
    CPagePoint MapPhi(double phi, double nq) const;

    void DrawAxes(IPainter& painter) const;
    void DrawCurve(IPainter& painter) const;

private:
    bool IsLinear() const;
    // phi' as the base's linear mapping reads it: itself, or its decades above x min.
    double AxisX(double phi) const;

    CNonlinearFrame& m_Frame;
};
