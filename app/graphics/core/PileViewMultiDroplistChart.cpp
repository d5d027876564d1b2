// The chart view's own graph data and style, and its tie to its frame.
#include "app/graphics/core/PileViewMultiDroplistChart.h"

#include "app/graphics/core/PileFrameMultiDroplist.h"

CPileViewMultiDroplistChart::CPileViewMultiDroplistChart()
    : m_pOwnedData(std::make_unique<Tarko::Data::CGraphData>()),
      m_pOwnedStyle(std::make_unique<Tarko::Data::CGraphStyle>())
{
    m_pGraphData = m_pOwnedData.get();
    m_pGraphStyle = m_pOwnedStyle.get();
}

CPileViewMultiDroplistChart::~CPileViewMultiDroplistChart()
{
    if (m_pParentFrame)
        m_pParentFrame->SetActiveView(nullptr);
}

void CPileViewMultiDroplistChart::OnDroplistAction(int) {}
