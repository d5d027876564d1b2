// The curve editors' windows: each editor's frame, plot and grid made over the window's document.
#include "app/tables/wx/CurveEditorWindows.h"

#include "app/tables/core/NonlinearCoordinateTable.h"
#include "app/tables/core/NonlinearFrame.h"
#include "app/tables/core/NonlinearView.h"
#include "app/tables/core/TZCurvesCoordinateTable.h"
#include "app/tables/core/TZCurvesFrame.h"
#include "app/tables/core/TZCurvesView.h"
#include "app/tables/wx/CurveEditorPlotView.h"

#include <memory>

namespace Davo::CurveEditorWindows {

wxView* MakeTZCurvesView()
{
    return new Tarko::CCurveEditorPlotView([](CPileDoc& document, IShellPrompt& prompt) {
        Tarko::CCurveEditorParts parts;
        auto frame = std::make_unique<CTZCurvesFrame>(document, prompt);
        parts.m_pView = std::make_unique<CTZCurvesView>(*frame);
        parts.m_pTable = std::make_unique<CTZCurvesCoordinateTable>(document, prompt, *frame);
        parts.m_pFrame = std::move(frame);
        return parts;
    });
}

wxView* MakeNonlinearView()
{
    return new Tarko::CCurveEditorPlotView([](CPileDoc& document, IShellPrompt& prompt) {
        Tarko::CCurveEditorParts parts;
        auto frame = std::make_unique<CNonlinearFrame>(document, prompt);
        parts.m_pView = std::make_unique<CNonlinearView>(*frame);
        parts.m_pTable = std::make_unique<CNonlinearCoordinateTable>(document, prompt, *frame);
        parts.m_pFrame = std::move(frame);
        return parts;
    });
}

} // namespace Davo::CurveEditorWindows
