// Test fixture of the curve editors in the program: a new model, an editor opened by its command, clicks in its plot.
#pragma once

#include "app/shell/wx/MainFrame.h"
#include "app/tables/wx/CurveEditorPlotView.h"
#include "tests/app/shell/wx/PileAppFixture.h"

#include <wx/stopwatch.h>

#include <gtest/gtest.h>

#include <string>

namespace PileWindowTest {

class CurveEditorWindowFixture : public PileAppFixture
{
protected:
    void SetUp() override
    {
        m_pDocument = StartWithNewModel();
        ASSERT_NE(m_pDocument, nullptr);
    }

    CPileDoc& Pile() { return *PileDocOf(m_pDocument); }

    // The editor the command opens, shown; null when the command opened none.
    Tarko::CCurveEditorPlotView* OpenByCommand(int id) { return OpenViewByCommand<Tarko::CCurveEditorPlotView>(id); }

    // The mouse moved into the active plot at a fraction of its width from the left, half way
    // up, and the left button pressed there.
    static void ClickInPlot(Tarko::CCurveEditorPlotView& view, double fromLeft)
    {
        view.Activate(true);
        CPainterCanvas& canvas = *view.GetCanvas();
        const auto plot = view.GetEditorView()->m_rectPlot;
        const wxPoint inside(plot.m_nLeft + static_cast<int>((plot.m_nRight - plot.m_nLeft) * fromLeft),
                             (plot.m_nTop + plot.m_nBottom) / 2);
        for (const wxEventType type : {wxEVT_MOTION, wxEVT_LEFT_DOWN}) {
            wxMouseEvent event(type);
            event.SetPosition(inside);
            event.SetEventObject(&canvas);
            canvas.ProcessWindowEvent(event);
        }
    }

    // The screenshot of the main frame, once the theme has finished animating the radio button
    // checked last (caught half way it shows no check).
    void SaveScreenshot(const std::string& name)
    {
        const wxStopWatch settling;
        WindowTest::PumpUntil([&] { return settling.Time() > kCheckAnimationMs; });
        WindowTest::SaveScreenshot(*App().GetMainFrame(), name);
    }

    static constexpr long kCheckAnimationMs = 400;

    wxDocument* m_pDocument = nullptr;
};

} // namespace PileWindowTest
