// The windows of the point-wise curve editors, one maker per row of the template table that shows one.
#pragma once

class wxView;

namespace Davo::CurveEditorWindows {

// The user t-z curve editor.
wxView* MakeTZCurvesView();
// The user tip-load curve editor.
wxView* MakeTipLoadCurvesView();
// The viewer of the API tip-load curves.
wxView* MakeTipLoadEmpiricalAPI1993View();
// The Nq-phi curve editor.
wxView* MakeNonlinearView();

} // namespace Davo::CurveEditorWindows
