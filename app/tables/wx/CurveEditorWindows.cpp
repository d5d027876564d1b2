// The curve editors' windows: each editor's frame, plot and grid made over the window's document.
#include "app/tables/wx/CurveEditorWindows.h"

#include "app/tables/core/NonlinearCoordinateTable.h"
#include "app/tables/core/NonlinearFrame.h"
#include "app/tables/core/NonlinearView.h"
#include "app/tables/core/TZCurvesCoordinateTable.h"
#include "app/tables/core/TZCurvesFrame.h"
#include "app/tables/core/TZCurvesView.h"
#include "app/tables/core/TipLoadCurves.h"
#include "app/tables/core/TipLoadEmpiricalAPI1993.h"
#include "app/tables/wx/CurveEditorPlotView.h"

#include <memory>

namespace Davo::CurveEditorWindows {

namespace {

// The window of an editor made of its frame, plot view and grid classes.
template <class Frame, class View, class Table>
wxView* MakeEditorView()
{
    return new Tarko::CCurveEditorPlotView([](CPileDoc& document, IShellPrompt& prompt) {
        Tarko::CCurveEditorParts parts;
        auto frame = std::make_unique<Frame>(document, prompt);
        parts.m_pView = std::make_unique<View>(*frame);
        parts.m_pTable = std::make_unique<Table>(document, prompt, *frame);
        parts.m_pFrame = std::move(frame);
        return parts;
    });
}

} // namespace

wxView* MakeTZCurvesView() { return MakeEditorView<CTZCurvesFrame, CTZCurvesView, CTZCurvesCoordinateTable>(); }

wxView* MakeTipLoadCurvesView()
{
    return MakeEditorView<CTipLoadCurvesFrame, CTipLoadCurvesView, CTipLoadCurvesCoordinateTable>();
}

wxView* MakeTipLoadEmpiricalAPI1993View()
{
    return MakeEditorView<CTipLoadEmpiricalAPI1993Frame, CTipLoadEmpiricalAPI1993View,
                          CTipLoadEmpiricalAPI1993CoordinateTable>();
}

wxView* MakeNonlinearView() { return MakeEditorView<CNonlinearFrame, CNonlinearView, CNonlinearCoordinateTable>(); }

} // namespace Davo::CurveEditorWindows
