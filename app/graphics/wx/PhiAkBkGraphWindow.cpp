// The Ak/Bk graph's window: the document handed to the graph, its caption as the window text, and help taken by the graph.
#include "app/graphics/wx/PhiAkBkGraphWindow.h"

#include "app/ui/MenuIds.h"
#include "app/ui/PileDocHolder.h"
#include "app/ui/core/CommandIds.h"

#include <memory>

CPhiAkBkGraphWindow::CPhiAkBkGraphWindow() : CGraphView(std::make_unique<CViewPhiAkBkGraph>()) {}

bool CPhiAkBkGraphWindow::OnCreate(wxDocument* document, long flags)
{
    GetAkBkGraph().SetDocument(PileDocOf(document));
    if (!CGraphView::OnCreate(document, flags))
        return false;
    // The frame passes its commands to the active view first: help stops here when the graph takes it.
    for (const int id : {int(Davo::Commands::ID_HELP), Davo::MenuId(Davo::Commands::ID_HELP)})
        Bind(wxEVT_MENU, &CPhiAkBkGraphWindow::OnHelp, this, id);
    return true;
}

wxString CPhiAkBkGraphWindow::GetFrameTitle() const
{
    const std::string& caption = GetAkBkGraph().GetCaption();
    return caption.empty() ? GetViewName() : wxString::FromUTF8(caption);
}

void CPhiAkBkGraphWindow::OnHelp(wxCommandEvent& event)
{
    if (!GetAkBkGraph().OnCommand(Davo::Commands::ID_HELP))
        event.Skip();
}

wxView* MakePhiAkBkGraphView() { return new CPhiAkBkGraphWindow; }
