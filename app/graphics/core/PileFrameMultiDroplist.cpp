// The chart frame's drop-list logic: initialisation, changes, refusals and the size rule.
#include "app/graphics/core/PileFrameMultiDroplist.h"

#include "app/graphics/core/PileViewMultiDroplistChart.h"

#include <algorithm>

// Keeps the bar's lists and the chart's selections in agreement. InitialiseDroplists fills the bar
// from the chart. After that, OnDroplistChanged reads the bar on each of its commands and
// ApplyDroplistSelections offers the result to the chart, with m_Selections as the set to fall
// back on. SetActiveView has to come first, since without a chart InitialiseDroplists only stores
// the title.
CPileFrameMultiDroplist::CPileFrameMultiDroplist(CToolBarMultiDroplist& bar) : m_Bar(bar) {}

CPileFrameMultiDroplist::~CPileFrameMultiDroplist() { SetActiveView(nullptr); }

void CPileFrameMultiDroplist::SetActiveView(Tarko::CGrGraphView* view)
{
    // The former chart is untied first, or its destructor would later clear the view of a frame it
    // no longer belongs to.
    if (m_pChart)
        m_pChart->m_pParentFrame = nullptr;
    m_pChart = dynamic_cast<CPileViewMultiDroplistChart*>(view);
    if (m_pChart)
        m_pChart->m_pParentFrame = this;
}

void CPileFrameMultiDroplist::InitialiseDroplists(const std::string& title, double width)
{
    m_sTitle = title;
    CPileViewMultiDroplistChart* chart = m_pChart;
    if (chart == nullptr)
        return;
    std::vector<CToolBarMultiDroplist::SButtonSetSettings> declarations;
    chart->GetDroplistTitles(declarations);
    m_Selections.assign(declarations.size(), 0);
    chart->GetDroplistSelections(m_Selections);
    CToolBarMultiDroplist::CContents contents;
    // The chart may correct m_Selections in place here. A refusal returns before the bar is
    // touched.
    if (!chart->GetDroplistContents(m_Selections, contents))
        return;
    if (!m_Bar.Initialise(declarations, width))
        return;
    m_Bar.SetDroplistContents(m_Selections, contents);
    m_Bar.Dock();
}

bool CPileFrameMultiDroplist::OnDroplistChanged(int id)
{
    const auto& table = CToolBarMultiDroplist::kCommandIds;
    const auto row = std::find_if(table.begin(), table.end(), [id](const auto& ids) {
        return id == ids.m_nSelect || id == ids.m_nPlus || id == ids.m_nMinus || id == ids.m_nAction;
    });
    if (row == table.end())
        return false;
    // Rows count from 0 and action buttons from 1, so the third row passes button 3.
    const int droplist = static_cast<int>(row - table.begin());
    if (id == row->m_nPlus)
        m_Bar.OnPlus(droplist);
    else if (id == row->m_nMinus)
        m_Bar.OnMinus(droplist);
    else if (id == row->m_nAction)
        if (CPileViewMultiDroplistChart* chart = m_pChart)
            chart->OnDroplistAction(droplist + 1);
    // Read after the plus or minus step, so the new position is what the chart is offered.
    CSelections selections;
    m_Bar.GetSelections(selections);
    ApplyDroplistSelections(std::move(selections));
    return true;
}

void CPileFrameMultiDroplist::ApplyDroplistSelections(CSelections selections)
{
    CToolBarMultiDroplist::CContents contents;
    CPileViewMultiDroplistChart* chart = m_pChart;
    if (chart && chart->GetDroplistContents(selections, contents)) {
        // The bar is served before the move below empties the local list.
        m_Bar.SetDroplistContents(selections, contents);
        m_Selections = std::move(selections);
    } else {
        m_Bar.SetSelections(m_Selections);
    }
}

void CPileFrameMultiDroplist::OnSize(int width, int height)
{
    // A minimised window reports a zero size, which is no size to lay the bar out for.
    if (width == 0 || height == 0)
        return;
    m_Bar.Resize(width, height);
    m_Bar.ResetSelections();
}
