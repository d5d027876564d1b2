// Tarko::CCurveEditorFrameEx: the window of a curve editor: the curve tabs above, the axis bar below, and between them the plot beside the coordinate grid.
#pragma once

#include "app/tables/core/CurveEditorFrame.h"
#include "app/ui/TitleFrameEx.h"

#include <map>

class wxSplitterWindow;
class wxPanel;

namespace Tarko {

class CCurveTabStrip;
class CTableGrid;
class CTableView;

// A titled child frame (its text is the plot view's) that shows the state of a display-free curve
// editor frame and hands it the user's clicks: a tab click, a right click on a tab (the page-edit
// dialog on the current curve), the spins and the radio buttons. The plot pane (400 pixels) and
// the grid (200) share a splitter.
class CCurveEditorFrameEx : public CTitleFrameEx, public ICurveEditorWindow
{
public:
    static constexpr int kPlotWidth = 400; // pixels
    static constexpr int kGridWidth = 200; // pixels

    CCurveEditorFrameEx(wxDocument* document, wxView* view, wxAuiMDIParentFrame* parent, const wxString& title);
    ~CCurveEditorFrameEx() override;

    // Builds the bars over the editor's frame and puts the plot window and a grid of the table
    // into the splitter.
    void Install(CCurveEditorFrame& editor, CTableView& table, wxWindow& plot);
    // The editor is gone: the window shows what it showed last and passes nothing on.
    void Detach();

    CCurveTabStrip* GetTabStrip() const { return m_pTabs; }
    wxSplitterWindow* GetSplitter() const { return m_pSplitter; }
    CTableGrid* GetGrid() const { return m_pGrid; }
    // A control of the axis bar by its id (CCurveEditorFrame::AXIS_BAR_CONTROL).
    wxWindow* GetAxisBarControl(int id) const;

    // ICurveEditorWindow
    void ShowTabs() override;
    void ShowAxisBar() override;
    void RedrawPlot() override;
    void RegenerateGrid() override;

private:
    wxPanel* MakeAxisBar();
    void OnTabClick(int tab);
    void OnTabRightClick(int tab);
    void OnSpin(int id, int d);
    void OnRadio(wxCommandEvent& event);

    CCurveEditorFrame* m_pEditor = nullptr;
    CTableView* m_pTable = nullptr;
    wxWindow* m_pPlot = nullptr;
    CCurveTabStrip* m_pTabs = nullptr;
    wxSplitterWindow* m_pSplitter = nullptr;
    CTableGrid* m_pGrid = nullptr;
    std::map<int, wxWindow*> m_AxisBar;
};

} // namespace Tarko
