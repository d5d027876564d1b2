// The capacity charts' windows: a chart view over the window's document in the chart frame, and the templates' factories.
#pragma once

#include "app/graphics/wx/ChartFrame.h"

class wxView;

// A capacity chart's window: the chart reads the document the window is made for; the factories'
// windows print, preview, copy and export it.
class CCapacityChartView : public CChartView
{
public:
    using CChartView::CChartView;

    // Gives the chart the window's pile document; false for a document that holds none.
    bool OnCreate(wxDocument* document, long flags) override;
};

namespace Davo::CapacityChartWindows {

// The factories of the document templates' chart rows.
wxView* MakeCrossSectionsChartView();
wxView* MakeCombinationsChartView();
wxView* MakeSoilProfilesChartView();

} // namespace Davo::CapacityChartWindows
