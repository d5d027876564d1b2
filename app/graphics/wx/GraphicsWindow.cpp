#include "app/graphics/wx/GraphicsWindow.h"

#include "app/graphics/wx/PlotChildFrame.h"
#include "app/ui/MenuIds.h"
#include "app/ui/PileDocHolder.h"
#include "app/ui/WindowServices.h"

#include <wx/menu.h>

#include <memory>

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
    m_pGraphics->SetLengthWizardRunner([](CPileDoc& pile, int stage, int profile, int section) {
        if (IWindowServices* services = Davo::WindowServices())
            services->RunLengthWizard(pile, stage, profile, section);
    });
    if (!CPainterView::OnCreate(document, flags))
        return false;
    BindViewCommands();
    GetCanvas()->Bind(wxEVT_RIGHT_DOWN, &CGraphicsWindowView::OnRightDown, this);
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
    if (CPlotChildFrame* window = m_pPlotWindow.get())
        window->GetPlotFrame().SetView(nullptr);
}

Tarko::CTitleFrameEx* CGraphicsWindowView::CreateFrame(wxDocument* document, wxAuiMDIParentFrame* parent)
{
    m_pPlotWindow = new CPlotChildFrame(document, this, parent, GetFrameTitle());
    return m_pPlotWindow.get();
}

void CGraphicsWindowView::BindViewCommands()
{
    for (const int command : CGraphicsView::Commands()) {
        for (const int id : {command, Davo::MenuId(command)}) {
            Bind(wxEVT_MENU, &CGraphicsWindowView::OnViewCommand, this, id);
            Bind(wxEVT_UPDATE_UI, &CGraphicsWindowView::UpdateViewCommand, this, id);
        }
    }
}

void CGraphicsWindowView::UpdateViewCommand(wxUpdateUIEvent& event)
{
    const int command = Davo::CommandOf(event.GetId());
    // A menu id belongs to a menu item: the context menu's and the drop-down's, with their own
    // greying; a command id to a ribbon button.
    const bool item = command != event.GetId();
    const CGraphicsView::CCommandState state =
        item ? m_pGraphics->ContextMenuState(command) : m_pGraphics->CommandState(command);
    event.Enable(state.m_bEnabled);
    // Soil Displacement's button has a menu beside it, not a check mark.
    if (state.m_bChecked && (item || command != Davo::Commands::ID_SOIL_DISPLACEMENT))
        event.Check(*state.m_bChecked);
}

void CGraphicsWindowView::OnViewCommand(wxCommandEvent& event)
{
    const int command = Davo::CommandOf(event.GetId());
    const bool item = command != event.GetId();
    // A disabled command is not carried out, as its greyed button or item could not have sent it.
    const CGraphicsView::CCommandState state =
        item ? m_pGraphics->ContextMenuState(command) : m_pGraphics->CommandState(command);
    if (state.m_bEnabled && m_pGraphics->OnCommand(command))
        Redraw();
}

wxMenu* CGraphicsWindowView::MakeContextMenu() const
{
    const std::vector<CGraphicsView::CMenuEntry> entries = m_pGraphics->ContextMenu();
    if (entries.empty())
        return nullptr;
    auto* menu = new wxMenu;
    for (const CGraphicsView::CMenuEntry& entry : entries) {
        const int id = Davo::MenuId(entry.m_nID);
        menu->AppendCheckItem(id, wxString::FromUTF8(entry.m_sText));
        menu->Enable(id, entry.m_bEnabled);
        menu->Check(id, entry.m_bChecked);
    }
    return menu;
}

void CGraphicsWindowView::OnRightDown(wxMouseEvent& event)
{
    // The chosen entry comes back as its command; the button goes on to the canvas after.
    if (const std::unique_ptr<wxMenu> menu(MakeContextMenu()); menu)
        GetCanvas()->PopupMenu(menu.get(), event.GetPosition());
    event.Skip();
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
    case CGraphicsView::UPDATE_RESELECT:
        if (CPlotFrame* plotFrame = PlotFrameOf(*this))
            plotFrame->FollowModel();
        Redraw();
        break;
    case CGraphicsView::UPDATE_REPAINT: Redraw(); break;
    case CGraphicsView::UPDATE_RETITLE:
        if (CPlotFrame* plotFrame = PlotFrameOf(*this))
            plotFrame->SetTitleText(m_pGraphics->GetPlotTitle());
        if (auto* frame = dynamic_cast<Tarko::CTitleFrameEx*>(GetFrame()))
            frame->OnUpdateFrameTitle();
        // The settlement titles name the document too.
        Redraw();
        break;
    case CGraphicsView::UPDATE_NOTHING: break;
    }
}

wxString CGraphicsWindowView::GetFrameTitle() const
{
    return m_pGraphics ? wxString::FromUTF8(m_pGraphics->GetPlotTitle()) : GetViewName();
}

wxView* MakeGraphicsWindowView() { return new CGraphicsWindowView; }
