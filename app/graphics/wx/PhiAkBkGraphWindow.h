// CPhiAkBkGraphWindow: the window of the Ak/Bk graph: the graph of the document's Ak/Bk graph curve, titled by the graph.
#pragma once

#include "app/graphics/core/ViewPhiAkBkGraph.h"
#include "app/graphics/wx/GraphView.h"

class wxView;

// The graph gets the window's document when the window is made; the window's text is the caption
// the graph sets at its first update. The help command reaches the graph, which takes it.
class CPhiAkBkGraphWindow : public CGraphView
{
public:
    CPhiAkBkGraphWindow();

    CViewPhiAkBkGraph& GetAkBkGraph() const { return static_cast<CViewPhiAkBkGraph&>(GetGraph()); }

    bool OnCreate(wxDocument* document, long flags) override;
    wxString GetFrameTitle() const override;

private:
    void OnHelp(wxCommandEvent& event);
};

// The factory of the document template's Ak/Bk graph row.
wxView* MakePhiAkBkGraphView();
