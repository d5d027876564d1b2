// CChartView and CChartFrame: a chart's window: its graph below a drop-list bar whose changes the frame passes to the chart.
#pragma once

#include "app/graphics/core/PileFrameMultiDroplist.h"
#include "app/graphics/wx/GraphView.h"
#include "app/graphics/wx/ToolBarMultiDroplist.h"

// The child frame of one chart view: the bar above the view, its window text the title the chart
// gave at initialisation.
class CChartFrame : public Tarko::CTitleFrameEx
{
public:
    CChartFrame(wxDocument* document, CGraphView* view, wxAuiMDIParentFrame* parent, const wxString& title);

    void OnUpdateFrameTitle() override;

    CPileToolBarMultiDroplist& GetDroplistBar() const { return *m_pToolBar; }
    CPileFrameMultiDroplist& GetDroplists() { return m_Droplists; }

private:
    void OnCommand(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);

    CPileToolBarMultiDroplist* m_pToolBar;
    CPileFrameMultiDroplist m_Droplists;
};

// A graph view in a chart frame.
class CChartView : public CGraphView
{
public:
    using CGraphView::CGraphView;

    Tarko::CTitleFrameEx* CreateFrame(wxDocument* document, wxAuiMDIParentFrame* parent) override;
};
