// Tarko::CCurveEditorPlotView: the view of a curve editor window: the plot drawn through the painter, its mouse, copy and print on the calculation sheet, and the explorer's curve selection.
#pragma once

#include "app/document/DocumentObserver.h"
#include "app/tables/core/CurveEditorFrame.h"
#include "app/tables/core/CurveEditorView.h"
#include "app/tables/core/TableView.h"
#include "app/ui/CurveEditorView.h"
#include "app/ui/PainterView.h"

#include <wx/weakref.h>

#include <functional>
#include <memory>

class CPileDoc;
class IShellPrompt;
class wxMouseEvent;
class wxMouseCaptureLostEvent;
class wxSizeEvent;

namespace Tarko {

class CCurveEditorFrameEx;

// The display-free parts of one editor, made together over a document: the frame, its plot and
// its coordinate table.
struct CCurveEditorParts
{
    std::unique_ptr<CCurveEditorFrame> m_pFrame;
    std::unique_ptr<CCurveEditorView> m_pView;
    std::unique_ptr<CTableView> m_pTable;
};

// The editor's wx view: it owns the editor's parts, shows them in a CCurveEditorFrameEx and draws
// the plot's scene on a canvas whose page box (0, 0)-(1344, 1344) is stretched over the pane. It
// offers Copy, Print and Print Preview; the printed page is the calculation sheet with the plot
// stretched over its drawing area. The view is the sender of the editor's changes, so that the
// document's other windows hear of them.
class CCurveEditorPlotView : public CPainterView, public ICurveEditorView, public IDocumentObserver
{
public:
    using PartsFactory = std::function<CCurveEditorParts(CPileDoc& document, IShellPrompt& prompt)>;

    explicit CCurveEditorPlotView(PartsFactory factory);
    ~CCurveEditorPlotView() override;

    using CPainterView::OnUpdate;

    bool OnCreate(wxDocument* document, long flags) override;
    // Closing the window: the editor's clean-up of its curves (CCurveEditorFrame::OnClose), but
    // not when the whole document closes: its save question was answered before its windows
    // close, and a model changed after it would be asked about again or kept open.
    bool OnClose(bool deleteWindow) override;
    void OnClosingDocument() override { m_bDocumentClosing = true; }
    void OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) override;

    // CPainterView
    void DrawScene(IPainter& painter) override;
    CPageRect GetPageBox() const override;
    void PrintScene(CDcPainter& painter, const CPageRect& printable) override;
    void OnInitialUpdate() override;
    void OnPileHint(long hint) override;
    wxString GetFrameTitle() const override;
    CTitleFrameEx* CreateFrame(wxDocument* document, wxAuiMDIParentFrame* parent) override;

    // ICurveEditorView
    void SelectCurve(int reference) override;
    // IDocumentObserver: the view hears of the document through the toolkit's updates.
    void OnUpdate(const IDocumentObserver*, long) override {}

    CCurveEditorFrame* GetEditorFrame() const { return m_Parts.m_pFrame.get(); }
    CCurveEditorView* GetEditorView() const { return m_Parts.m_pView.get(); }
    CTableView* GetTableView() const { return m_Parts.m_pTable.get(); }
    CCurveEditorFrameEx* GetEditorWindow() const;

protected:
    void OnPrintCommand() override;

private:
    void OnSize(wxSizeEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    // The plot prepared for the canvas's client area.
    void PrepareScreen();
    void ReleaseCapture();

    PartsFactory m_Factory;
    CCurveEditorParts m_Parts;
    CPileDoc* m_pDocument = nullptr;
    // The window made for the view; null once it is destroyed.
    wxWeakRef<CCurveEditorFrameEx> m_pWindow;
    bool m_bDocumentClosing = false;
};

} // namespace Tarko
