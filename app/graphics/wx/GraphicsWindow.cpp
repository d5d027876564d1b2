#include "app/graphics/wx/GraphicsWindow.h"

#include "app/graphics/wx/PlotChildFrame.h"
#include "app/ui/PileDocHolder.h"

namespace {

// The selector lists of the view's frame, when it has them.
CPlotFrame* PlotFrameOf(const wxView& view)
{
    auto* frame = dynamic_cast<CPlotChildFrame*>(view.GetFrame());
    return frame ? &frame->GetPlotFrame() : nullptr;
}

} // namespace

CGraphicsWindowView::CGraphicsWindowView() : CPainterView(OFFER_ALL, CDcPainter::FIT_ISOTROPIC) {}

bool CGraphicsWindowView::OnCreate(wxDocument* document, long flags)
{
    CPileDoc* doc = PileDocOf(document);
    if (doc == nullptr)
        return false;
    m_pGraphics = std::make_unique<CGraphicsView>(*doc);
    if (!CPainterView::OnCreate(document, flags))
        return false;
    // A resize hands the frame the view's document afresh. The view is found through the frame, as
    // the canvas may still be resized while the frame goes, after the view.
    GetCanvas()->Bind(wxEVT_SIZE, [canvas = GetCanvas()](wxSizeEvent& event) {
        event.Skip();
        auto* frame = dynamic_cast<CPlotChildFrame*>(canvas->GetParent());
        const wxView* view = frame ? frame->GetView() : nullptr;
        if (CPileDoc* doc = view ? PileDocOf(view->GetDocument()) : nullptr)
            frame->GetPlotFrame().SetDocument(doc);
    });
    return true;
}

CGraphicsWindowView::~CGraphicsWindowView()
{
    if (CPlotFrame* frame = PlotFrameOf(*this))
        frame->SetView(nullptr);
}

Tarko::CTitleFrameEx* CGraphicsWindowView::CreateFrame(wxDocument* document, wxAuiMDIParentFrame* parent)
{
    return new CPlotChildFrame(document, this, parent, GetFrameTitle());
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
    // The view records itself in its frame and gives the frame's text, as a general update would.
    if (CPlotFrame* frame = PlotFrameOf(*this); frame && m_pGraphics) {
        frame->SetView(m_pGraphics.get());
        frame->SetTitleText(m_pGraphics->GetPlotTitle());
    }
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
        if (CPlotFrame* plotFrame = PlotFrameOf(*this))
            plotFrame->SetTitleText(m_pGraphics->GetPlotTitle());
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
