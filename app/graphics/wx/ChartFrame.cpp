// The chart frame: its bar, the bar's commands and sizes passed to the drop-list logic, and its window text.
#include "app/graphics/wx/ChartFrame.h"

#include "app/ui/PainterCanvas.h"

CChartFrame::CChartFrame(wxDocument* document, CGraphView* view, wxAuiMDIParentFrame* parent, const wxString& title)
    : CTitleFrameEx(document, view, parent, title),
      m_pToolBar(new CPileToolBarMultiDroplist(this)),
      m_Droplists(*m_pToolBar)
{
    SetTopBar(m_pToolBar);
    m_Droplists.SetActiveView(&view->GetGraph());
    Bind(wxEVT_CHOICE, &CChartFrame::OnCommand, this);
    Bind(wxEVT_BUTTON, &CChartFrame::OnCommand, this);
    Bind(wxEVT_SIZE, &CChartFrame::OnSize, this);
}

void CChartFrame::OnUpdateFrameTitle()
{
    const wxString title = wxString::FromUTF8(m_Droplists.GetFrameTitle());
    if (GetTitle() != title)
        SetTitle(title);
}

void CChartFrame::OnCommand(wxCommandEvent& event)
{
    if (!m_Droplists.OnDroplistChanged(event.GetId())) {
        event.Skip();
        return;
    }
    // The chart was built again from the lists: the whole of it is drawn again now, not only the
    // strip a closed list uncovers.
    if (auto* view = dynamic_cast<CPainterView*>(GetView())) {
        view->Redraw();
        if (CPainterCanvas* canvas = view->GetCanvas())
            canvas->Update();
    }
}

void CChartFrame::OnSize(wxSizeEvent& event)
{
    event.Skip();
    const wxSize size = GetClientSize();
    m_Droplists.OnSize(size.GetWidth(), size.GetHeight());
}

Tarko::CTitleFrameEx* CChartView::CreateFrame(wxDocument* document, wxAuiMDIParentFrame* parent)
{
    return new CChartFrame(document, this, parent, GetFrameTitle());
}
