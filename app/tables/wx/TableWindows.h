// The windows of the model's data tables, one maker per row of the template table that shows a table.
#pragma once

class wxView;

namespace Davo::TableWindows {

wxView* MakeUndrainedMaterialsView();
wxView* MakeDrainedMaterialsView();
wxView* MakeSoilProfilesView();
wxView* MakeGroundwaterView();
wxView* MakeSoilProfileGWMapView();
wxView* MakeEffectiveStressView();
wxView* MakeChartLabelsView();
wxView* MakeUDLSurchargesView();
wxView* MakeStressIncrementView();
wxView* MakeStaticLoadsView();
wxView* MakeElasPlasTZCurvesView();
wxView* MakeChinPoulosTZCurvesView();
wxView* MakeLogTZCurvesView();
wxView* MakeElasPlasTipLoadCurvesView();
wxView* MakeChinPoulosTipLoadCurvesView();
wxView* MakeLogTipLoadCurvesView();
wxView* MakeVijayvergiyaTZCurvesView();
wxView* MakeVijayvergiyaTipLoadCurvesView();
wxView* MakeAPI1993TZCurvesView();
wxView* MakeDisplacementRadiiView();

} // namespace Davo::TableWindows
