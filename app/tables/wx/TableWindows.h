// The windows of the model's data tables, one maker per row of the template table that shows a table.
#pragma once

#include <functional>
#include <memory>

class CPileData;
class ILayersWizardSheet;
class wxView;
class wxWindow;

namespace Davo::TableWindows {

wxView* MakeUndrainedMaterialsView();
wxView* MakeDrainedMaterialsView();
// The Layers Wizard the soil layers' window runs over a parent window (see
// CTableLayers::RunLayersWizard); none keeps the table's stand-in.
using LayersWizardWindow =
    std::function<std::unique_ptr<ILayersWizardSheet>(wxWindow* parent, CPileData& model, int profile, int row)>;
wxView* MakeSoilProfilesView(LayersWizardWindow wizard);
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
