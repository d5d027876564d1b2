// The graph window: the graph's page, its context menu and the commands that come back from it.
#include "app/graphics/wx/GraphView.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/ui/MenuIds.h"
#include "app/ui/TitleFrameEx.h"

#include <wx/menu.h>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// Landscape A4, in page units.
constexpr CPageRect kGraphPage{0.0, 0.0, 2970.0, 2100.0};

// The picture's commands the context menu holds when the view offers them, with the ribbon's texts.
constexpr std::pair<int, const char*> kPictureCommands[] = {{CPainterView::ID_PRINT, "Print"},
                                                            {CPainterView::ID_PRINT_PREVIEW, "Print Preview"},
                                                            {CPainterView::ID_COPY, "Copy"},
                                                            {CPainterView::ID_EXPORT, "Export"}};

} // namespace

CGraphView::CGraphView(std::unique_ptr<Tarko::CGrGraphView> graph, int offers)
    : CPainterView(offers, CDcPainter::FIT_ISOTROPIC), m_pGraph(std::move(graph))
{
}

void CGraphView::DrawScene(IPainter& painter) { m_pGraph->Paint(painter, kGraphPage); }

CPageRect CGraphView::GetPageBox() const { return kGraphPage; }

bool CGraphView::OnCreate(wxDocument* document, long flags)
{
    if (!CPainterView::OnCreate(document, flags))
        return false;
    GetCanvas()->Bind(wxEVT_CONTEXT_MENU, &CGraphView::OnContextMenu, this);
    for (const int id : {Tarko::CGrGraphView::ID_SWAP_AXES, Davo::MenuId(Tarko::CGrGraphView::ID_SWAP_AXES)})
        Bind(wxEVT_MENU, &CGraphView::OnGraphCommand, this, id);
    return true;
}

void CGraphView::OnInitialUpdate()
{
    m_pGraph->OnInitialUpdate();
    CPainterView::OnInitialUpdate();
}

void CGraphView::OnPileHint(long hint)
{
    m_pGraph->OnUpdate(hint);
    // A general update may follow a rename: the frame's text follows the graph's title.
    if (hint == HINT_GENERAL)
        if (auto* frame = dynamic_cast<Tarko::CTitleFrameEx*>(GetFrame()))
            frame->OnUpdateFrameTitle();
    CPainterView::OnPileHint(hint);
}

std::unique_ptr<wxMenu> CGraphView::MakeContextMenu() const
{
    const std::vector<Tarko::CGrGraphView::CMenuEntry> entries = m_pGraph->ContextMenu();
    std::vector<std::pair<int, const char*>> offered;
    std::ranges::copy_if(kPictureCommands, std::back_inserter(offered),
                         [this](const auto& command) { return Offers(command.first); });
    if (entries.empty() && offered.empty())
        return nullptr;
    auto menu = std::make_unique<wxMenu>();
    // Menus take ids below 0x7FFF only: each entry carries its command's menu id.
    for (const Tarko::CGrGraphView::CMenuEntry& entry : entries)
        menu->Append(Davo::MenuId(entry.m_nID), wxString::FromUTF8(entry.m_sText));
    if (!entries.empty() && !offered.empty())
        menu->AppendSeparator();
    for (const auto& [command, text] : offered)
        menu->Append(Davo::MenuId(command), text);
    return menu;
}

void CGraphView::OnContextMenu(wxContextMenuEvent&)
{
    if (const std::unique_ptr<wxMenu> menu = MakeContextMenu())
        GetCanvas()->PopupMenu(menu.get());
}

void CGraphView::OnGraphCommand(wxCommandEvent& event)
{
    if (m_pGraph->OnCommand(Davo::CommandOf(event.GetId())))
        Redraw();
}
