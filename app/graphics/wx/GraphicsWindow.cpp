#include "app/graphics/wx/GraphicsWindow.h"

#include "app/ui/PileDocHolder.h"

CGraphicsWindowView::CGraphicsWindowView() : CPainterView(OFFER_ALL, CDcPainter::FIT_ISOTROPIC) {}

bool CGraphicsWindowView::OnCreate(wxDocument* document, long flags)
{
    CPileDoc* doc = PileDocOf(document);
    if (doc == nullptr)
        return false;
    m_pGraphics = std::make_unique<CGraphicsView>(*doc);
    return CPainterView::OnCreate(document, flags);
}

void CGraphicsWindowView::DrawScene(IPainter& painter)
{
    if (m_pGraphics)
        m_pGraphics->Draw(painter, {kPageWidth, kPageHeight});
}

CPageRect CGraphicsWindowView::GetPageBox() const
{
    return m_pGraphics ? m_pGraphics->Layout({kPageWidth, kPageHeight}) : CPageRect{};
}

void CGraphicsWindowView::OnInitialUpdate()
{
    if (m_pGraphics)
        m_pGraphics->OnInitialUpdate();
    // The base sets the frame's text to the plot's title and draws.
    CPainterView::OnInitialUpdate();
}

void CGraphicsWindowView::OnPileHint(long hint)
{
    if (!m_pGraphics)
        return;
    switch (m_pGraphics->OnUpdate(hint)) {
    case CGraphicsView::UPDATE_REPAINT: Redraw(); break;
    case CGraphicsView::UPDATE_RETITLE:
        if (auto* frame = dynamic_cast<Tarko::CTitleFrameEx*>(GetFrame()))
            frame->OnUpdateFrameTitle();
        break;
    case CGraphicsView::UPDATE_NOTHING: break;
    }
}

wxString CGraphicsWindowView::GetFrameTitle() const
{
    return m_pGraphics ? wxString::FromUTF8(m_pGraphics->GetPlotTitle()) : GetViewName();
}

wxView* MakeGraphicsWindowView() { return new CGraphicsWindowView; }
