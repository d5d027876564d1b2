// CGraphicsWindowView: the Graphical Output window of a document: its graphics view drawn on a canvas in a titled frame.
#pragma once

#include "app/graphics/core/GraphicsView.h"
#include "app/graphics/wx/PlotChildFrame.h"
#include "app/ui/PainterView.h"

#include <wx/weakref.h>

#include <memory>

class wxMenu;
class wxMouseEvent;
class wxView;

// The window's view: it makes the document's CGraphicsView when the window is created and draws
// it on a page of fixed size, shown whole in the window. Its frame's text is the plot's title.
class CGraphicsWindowView : public CPainterView
{
public:
    // The page the plot is laid out on, in page units: upright, for a pile.
    static constexpr double kPageWidth = 2100.0;
    static constexpr double kPageHeight = 2970.0;

    CGraphicsWindowView();
    // The frame, which may outlive the view, forgets the graphics view.
    ~CGraphicsWindowView() override;

    bool OnCreate(wxDocument* document, long flags) override;
    void DrawScene(IPainter& painter) override;
    CPageRect GetPageBox() const override;
    Tarko::CPlot* GetPlot() const override { return m_pGraphics.get(); }
    void OnInitialUpdate() override;
    void OnPileHint(long hint) override;
    wxString GetFrameTitle() const override;
    // The frame with the selector bar above the view.
    Tarko::CTitleFrameEx* CreateFrame(wxDocument* document, wxAuiMDIParentFrame* parent) override;

    CGraphicsView* GetGraphicsView() const { return m_pGraphics.get(); }

    // The settlement family's right-button menu, a new object (its items carry the commands' menu
    // ids); null in the capacity family, which has none.
    wxMenu* MakeContextMenu() const;

private:
    // The graphics view's commands: on the ribbon under their ids, in menus under their menu ids.
    void BindViewCommands();
    void OnViewCommand(wxCommandEvent& event);
    void UpdateViewCommand(wxUpdateUIEvent& event);
    void OnRightDown(wxMouseEvent& event);

    std::unique_ptr<CGraphicsView> m_pGraphics;
    // The frame this view made: the toolkit cuts the view off from its frame before deleting it.
    wxWeakRef<CPlotChildFrame> m_pPlotWindow;
};

// The factory of the document template's Graphical Output row.
wxView* MakeGraphicsWindowView();
