// The capacity charts' windows and their factories.
#include "app/graphics/wx/CapacityChartWindows.h"

#include "app/graphics/core/PileCapacityCharts.h"
#include "app/ui/PileDocHolder.h"

#include <memory>

bool CCapacityChartView::OnCreate(wxDocument* document, long flags)
{
    CPileDoc* pile = PileDocOf(document);
    auto* chart = dynamic_cast<CViewPileResultsChart*>(&GetGraph());
    if (pile == nullptr || chart == nullptr)
        return false;
    chart->SetDocument(pile);
    return CChartView::OnCreate(document, flags);
}

namespace Davo::CapacityChartWindows {

namespace {

// A chart goes into a design report as the plot does: printed, previewed, copied or exported.
template <class Chart>
wxView* MakeChartView()
{
    return new CCapacityChartView(std::make_unique<Chart>(),
                                  CPainterView::OFFER_COPY | CPainterView::OFFER_PRINT | CPainterView::OFFER_EXPORT);
}

} // namespace

wxView* MakeCrossSectionsChartView() { return MakeChartView<CViewPileCrossSectionsCapacityChart>(); }
wxView* MakeCombinationsChartView() { return MakeChartView<CViewPileCombinationCapacityChart>(); }
wxView* MakeSoilProfilesChartView() { return MakeChartView<CViewPileSoilProfilesCapacityChart>(); }

} // namespace Davo::CapacityChartWindows
