// CGraphView: a graph (Tarko::CGrGraphView) in a window: drawn through the painter, with its right-button menu and the print, preview, copy and export commands it is made to offer.
#pragma once

#include "app/graphics/core/GrGraphView.h"
#include "app/ui/PainterView.h"

#include <memory>

class wxContextMenuEvent;
class wxMenu;

// The window of a graph view. The graph fills a landscape A4 page box fitted to the window; it
// offers the painter view's commands it is made with (none by default), printed, previewed, copied
// and exported as any other painter view's picture. A right click shows the graph's context menu,
// whose command comes back to the view (by its id or its menu id) and goes to the graph, which is
// drawn again when it took it; below it the print, preview, copy and export commands offered.
class CGraphView : public CPainterView
{
public:
    // offers: an or of CPainterView::OFFER values.
    explicit CGraphView(std::unique_ptr<Tarko::CGrGraphView> graph, int offers = OFFER_NONE);

    Tarko::CGrGraphView& GetGraph() const { return *m_pGraph; }

    void DrawScene(IPainter& painter) override;
    CPageRect GetPageBox() const override;
    bool OnCreate(wxDocument* document, long flags) override;
    // The graph's updates, then the window's.
    void OnInitialUpdate() override;
    void OnPileHint(long hint) override;

    // The graph's context menu and the picture's commands offered, as the window shows them; null
    // when there are none.
    std::unique_ptr<wxMenu> MakeContextMenu() const;

private:
    void OnContextMenu(wxContextMenuEvent& event);
    void OnGraphCommand(wxCommandEvent& event);

    std::unique_ptr<Tarko::CGrGraphView> m_pGraph;
};
