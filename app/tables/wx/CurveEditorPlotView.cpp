// The curve editor's view: parts, window, scene on screen and on the calculation sheet, mouse and capture, updates and closing.
#include "app/tables/wx/CurveEditorPlotView.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/tables/core/CalcSheet.h"
#include "app/tables/wx/CurveEditorFrameEx.h"
#include "app/tables/wx/TableGrid.h"
#include "app/ui/PileDocHolder.h"
#include "app/ui/WindowServices.h"

#include <wx/app.h>
#include <wx/datetime.h>
#include <wx/splitter.h>

namespace Tarko {

// The factory is only stored here. OnCreate calls it once the document is known, so until then the
// part getters return null and the methods below test each part before use.
CCurveEditorPlotView::CCurveEditorPlotView(PartsFactory factory)
    : CPainterView(OFFER_COPY | OFFER_PRINT, CDcPainter::FIT_STRETCHED), m_Factory(std::move(factory))
{
}

// The members are destroyed only after this body has run, so the parts are still alive while the
// grid is deleted and while Detach tells the editor that it has no window. Then m_Parts drops
// table, plot view and frame in that order, the reverse of their declaration, so the frame the
// other two were built on goes last.
CCurveEditorPlotView::~CCurveEditorPlotView()
{
    // The grid and the bars read the parts to their end: they let go of them now, though their
    // window may close later. The window is the one this view made: when the window's close
    // deletes the view, the toolkit has already cut the view off from its frame.
    if (CCurveEditorFrameEx* window = m_pWindow) {
        delete window->GetGrid();
        window->Detach();
    }
}

CCurveEditorFrameEx* CCurveEditorPlotView::GetEditorWindow() const
{
    // Null both without a frame and with a frame of another class. This asks the toolkit's current
    // frame, whereas m_pWindow remembers the window made in OnCreate.
    return dynamic_cast<CCurveEditorFrameEx*>(GetFrame());
}

CTitleFrameEx* CCurveEditorPlotView::CreateFrame(wxDocument* document, wxAuiMDIParentFrame* parent)
{
    // The title is read from the plot view, so the parts have to exist before a frame is made;
    // otherwise GetFrameTitle falls back to the view name.
    return new CCurveEditorFrameEx(document, this, parent, GetFrameTitle());
}

bool CCurveEditorPlotView::OnCreate(wxDocument* document, long flags)
{
    IWindowServices* services = Davo::WindowServices();
    m_pDocument = PileDocOf(document);
    if (services == nullptr || m_pDocument == nullptr || !m_Factory)
        return false;
    // The parts are made before the base class's OnCreate, and a factory that leaves one of the
    // three empty stops the creation before there is a window.
    m_Parts = m_Factory(*m_pDocument, services->GetPrompt());
    if (!m_Parts.m_pFrame || !m_Parts.m_pView || !m_Parts.m_pTable)
        return false;
    m_Parts.m_pFrame->SetPlotSender(this);
    if (!CPainterView::OnCreate(document, flags))
        return false;
    CPainterCanvas* canvas = GetCanvas();
    m_pWindow = GetEditorWindow();
    m_pWindow->Install(*m_Parts.m_pFrame, *m_Parts.m_pTable, *canvas);
    canvas->Bind(wxEVT_SIZE, &CCurveEditorPlotView::OnSize, this);
    canvas->Bind(wxEVT_MOTION, &CCurveEditorPlotView::OnMouseMove, this);
    canvas->Bind(wxEVT_LEFT_DOWN, &CCurveEditorPlotView::OnLeftDown, this);
    canvas->Bind(wxEVT_MOUSE_CAPTURE_LOST, &CCurveEditorPlotView::OnCaptureLost, this);
    // The services and the help context are looked up at each request, not kept from now; a
    // context of 0 means there is no help to show.
    Davo::BindHelp(*m_pWindow, [this] {
        IWindowServices* services = Davo::WindowServices();
        if (const int context = m_Parts.m_pView ? m_Parts.m_pView->GetHelpContext() : 0; services && context)
            services->ShowHelp(context);
    });
    PrepareScreen();
    return true;
}

bool CCurveEditorPlotView::OnClose(bool deleteWindow)
{
    // The capture goes first, as a window must not be destroyed while it holds the mouse.
    ReleaseCapture();
    CCurveEditorFrameEx* window = GetEditorWindow();
    if (window && window->GetGrid())
        window->GetGrid()->DisableCellEditControl();
    // The table can refuse to close. It is asked before the editor's clean-up, so a refusal leaves
    // the curves as they are and the window open.
    if (m_Parts.m_pTable && !m_Parts.m_pTable->CloseTable())
        return false;
    // The editor cleans up its curves before the window goes, as the refreshes it sends may reach
    // this window still. A closing document was saved or dropped as it stood: its windows change
    // it no more.
    if (m_Parts.m_pFrame && !m_bDocumentClosing)
        m_Parts.m_pFrame->OnClose();
    if (CPainterView::OnClose(deleteWindow))
        return true;
    // The window stays (its document's save question was cancelled): it shows the curves the
    // clean-up left, so that no tab stands for a curve removed.
    if (m_Parts.m_pView && m_Parts.m_pFrame) {
        m_Parts.m_pView->OnInitialUpdate();
        m_Parts.m_pFrame->RedrawPlot();
        m_Parts.m_pFrame->RegenerateGrid();
    }
    return false;
}

void CCurveEditorPlotView::OnActivateView(bool activate, wxView* activeView, wxView* deactiveView)
{
    // A true result from the plot view means that its hold on the mouse has to end with this
    // change of activation.
    if (m_Parts.m_pView && m_Parts.m_pView->OnActivate(activate))
        ReleaseCapture();
    CPainterView::OnActivateView(activate, activeView, deactiveView);
}

void CCurveEditorPlotView::PrepareScreen()
{
    if (CPainterCanvas* canvas = GetCanvas(); canvas && m_Parts.m_pView) {
        const wxSize client = canvas->GetClientSize();
        m_Parts.m_pView->PrepareScreen(client.x, client.y);
    }
}

void CCurveEditorPlotView::DrawScene(IPainter& painter)
{
    if (!m_Parts.m_pView)
        return;
    PrepareScreen();
    m_Parts.m_pView->Draw(painter);
}

CPageRect CCurveEditorPlotView::GetPageBox() const
{
    // The box is square whatever the pane's shape, and the painter stretches it on each axis
    // separately: a pane of 336 by 672 pixels shows one of the 1344 units as 0.25 pixel across and
    // 0.5 pixel down.
    constexpr double extent = CCurveEditorView::kLogicalExtent;
    return {0.0, 0.0, extent, extent};
}

void CCurveEditorPlotView::PrintScene(CDcPainter& painter, const CPageRect& printable)
{
    if (!m_Parts.m_pView)
        return;
    const wxString program = wxTheApp ? wxTheApp->GetAppDisplayName() : wxString();
    PrintCalcSheet(painter, printable,
                   {program.utf8_string(), m_pDocument ? m_pDocument->GetTitle() : std::string(),
                    GetFrameTitle().utf8_string(), wxDateTime::Now().FormatDate().utf8_string()});
    // The sheet is printed first and the plot is then drawn over its drawing area. PreparePrinting
    // and Within are given the same rectangle, so that the plot view and the painter agree on
    // where the scene lies.
    const CPageRect area = GetCalcSheetRect(printable);
    m_Parts.m_pView->PreparePrinting(area);
    CDcPainter plot = painter.Within(GetPageBox(), area, CDcPainter::FIT_STRETCHED);
    m_Parts.m_pView->Draw(plot);
    // The mouse is read against the screen again.
    PrepareScreen();
}

void CCurveEditorPlotView::OnPrintCommand()
{
    if (m_Parts.m_pView)
        m_Parts.m_pView->OnPrintCommand();
}

void CCurveEditorPlotView::OnInitialUpdate()
{
    if (m_Parts.m_pView)
        m_Parts.m_pView->OnInitialUpdate();
    if (m_Parts.m_pTable)
        m_Parts.m_pTable->InitialUpdate();
    CPainterView::OnInitialUpdate();
}

void CCurveEditorPlotView::OnPileHint(long hint)
{
    if (m_Parts.m_pView)
        m_Parts.m_pView->OnUpdate(hint);
    // The frame's title is renewed for the general hint alone, while the plot is redrawn whatever
    // the hint.
    if (hint == HINT_GENERAL)
        if (auto* frame = dynamic_cast<CTitleFrameEx*>(GetFrame()))
            frame->OnUpdateFrameTitle();
    Redraw();
}

wxString CCurveEditorPlotView::GetFrameTitle() const
{
    return m_Parts.m_pView ? wxString::FromUTF8(m_Parts.m_pView->GetFrameTitle()) : GetViewName();
}

void CCurveEditorPlotView::SelectCurve(int reference)
{
    if (m_Parts.m_pFrame)
        m_Parts.m_pFrame->SelectCurve(reference);
}

void CCurveEditorPlotView::OnSize(wxSizeEvent& event)
{
    PrepareScreen();
    event.Skip();
}

void CCurveEditorPlotView::OnMouseMove(wxMouseEvent& event)
{
    CPainterCanvas* canvas = GetCanvas();
    if (!m_Parts.m_pView || canvas == nullptr) {
        event.Skip();
        return;
    }
    PrepareScreen();
    // The plot view decides from the position what happens to the mouse, and this method carries
    // it out on the canvas. Both calls are guarded by HasCapture, because wxWidgets asserts when a
    // window captures the mouse twice or releases a mouse it does not hold.
    switch (m_Parts.m_pView->OnMouseMove(event.GetX(), event.GetY())) {
    case CCurveEditorView::MOUSE_CAPTURED:
        if (!canvas->HasCapture())
            canvas->CaptureMouse();
        canvas->SetCursor(wxCursor(wxCURSOR_CROSS));
        break;
    case CCurveEditorView::MOUSE_RELEASED:
        if (canvas->HasCapture())
            canvas->ReleaseMouse();
        canvas->SetCursor(wxNullCursor);
        break;
    case CCurveEditorView::MOUSE_MOVED: break;
    case CCurveEditorView::MOUSE_UNHANDLED: event.Skip(); break;
    }
}

void CCurveEditorPlotView::OnLeftDown(wxMouseEvent& event)
{
    // A click the plot view does not take is skipped, so that the canvas still gets its default
    // handling.
    if (!m_Parts.m_pView || !m_Parts.m_pView->OnLeftButtonDown(event.ShiftDown()))
        event.Skip();
}

void CCurveEditorPlotView::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // The system has already taken the mouse away, so ReleaseMouse must not be called here as
    // ReleaseCapture does. What remains is to clear the plot view's flag and empty the read-outs,
    // or the plot view would go on as if it still had the mouse.
    if (m_Parts.m_pView && m_Parts.m_pView->m_bCaptured) {
        m_Parts.m_pView->m_bCaptured = false;
        m_Parts.m_pFrame->ShowReadouts("", "");
    }
    if (CPainterCanvas* canvas = GetCanvas())
        canvas->SetCursor(wxNullCursor);
}

void CCurveEditorPlotView::ReleaseCapture()
{
    CPainterCanvas* canvas = GetCanvas();
    if (canvas == nullptr)
        return;
    if (canvas->HasCapture())
        canvas->ReleaseMouse();
    canvas->SetCursor(wxNullCursor);
    // The plot view keeps its own capture flag beside the toolkit's, and the two have to be
    // cleared together.
    if (m_Parts.m_pView && m_Parts.m_pView->m_bCaptured) {
        m_Parts.m_pView->m_bCaptured = false;
        m_Parts.m_pFrame->ShowReadouts("", "");
    }
}

} // namespace Tarko
