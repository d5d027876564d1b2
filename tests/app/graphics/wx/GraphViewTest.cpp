// A graph in the running program: its window with two curves and a legend, the Output panel greyed while it is active, and its right-button menu's Swap Axes.
#include "app/graphics/wx/GraphView.h"

#include "tests/app/graphics/core/SampleGraph.h"
#include "tests/app/ui/wx/PainterWindowFixture.h"

#include <wx/menu.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace PileWindowTest;

// The sample graph with a minor grid; it records its updates and commands.
class CSampleGraph : public Tarko::CGrGraphView
{
public:
    CSampleGraph()
    {
        m_pGraphData = &m_Data;
        m_pGraphStyle = &m_Style;
        GraphTest::FillSampleGraph(m_Data, m_Style);
        Tarko::Data::CAxisData abscissa = m_Style.GetAbscissa();
        abscissa.SetMinor(true);
        m_Style.SetAbscissa(abscissa);
        OnGraphicsRescale();
    }

    void OnInitialUpdate() override { ++m_nInitialUpdates; }
    void OnUpdate(long hint) override { m_Hints.push_back(hint); }
    bool OnCommand(int id) override
    {
        m_Commands.push_back(id);
        return true;
    }

    Tarko::Data::CGraphData m_Data;
    Tarko::Data::CGraphStyle m_Style;
    std::vector<int> m_Commands;
    int m_nInitialUpdates = 0;
    std::vector<long> m_Hints;
};

wxView* MakeSampleGraphView() { return new CGraphView(std::make_unique<CSampleGraph>()); }

class GraphViewTest : public PainterWindowFixture
{
protected:
    void SetUp() override { StartWithViews("Phi - Ak/Bk Curves", &MakeSampleGraphView); }

    CGraphView& OpenGraph()
    {
        CGraphView& view = OpenView<CGraphView>();
        Activate(view);
        return view;
    }
};

TEST_F(GraphViewTest, AGraphHasNoOutputCommandsAndSwapsAxesFromItsMenu)
{
    CGraphView& view = OpenGraph();
    auto& graph = dynamic_cast<CSampleGraph&>(view.GetGraph());
    WindowTest::SaveScreenshot(*App().GetMainFrame(), "graph-view-main-frame");
    WindowTest::SaveScreenshot(*view.GetFrame(), "graph-view");
    using V = CPainterView;
    for (const int id : {V::ID_PRINT, V::ID_PRINT_PREVIEW, V::ID_COPY, V::ID_EXPORT, V::ID_ZOOM_IN, V::ID_ZOOM_OUT,
                         V::ID_FIT, V::ID_GRID_LINES, V::ID_BIGGER_FONT, V::ID_SMALLER_FONT}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(RibbonEnabled(id));
    }

    // The window's updates reach the graph: the first one once, then the hints of edits.
    EXPECT_EQ(graph.m_nInitialUpdates, 1);
    CPileUpdateHint hint(2);
    m_pDocument->UpdateAllViews(nullptr, &hint);
    EXPECT_EQ(graph.m_Hints, std::vector<long>{2});
    EXPECT_EQ(graph.m_nInitialUpdates, 1);

    // No menu without the flag; with it, "Swap Axes" alone, under its menu id.
    EXPECT_EQ(view.MakeContextMenu(), nullptr);
    graph.m_bContextMenu = true;
    const std::unique_ptr<wxMenu> menu = view.MakeContextMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GetMenuItemCount(), 1u);
    const wxMenuItem* item = menu->FindItemByPosition(0);
    EXPECT_EQ(item->GetItemLabelText(), "Swap Axes");
    EXPECT_EQ(item->GetId(), CMainFrame::MenuId(49824));
    EXPECT_LT(item->GetId(), 0x7FFF);

    // The chosen entry, as the menu sends it to the window it was shown on, reaches the view as 49824.
    wxCommandEvent chosen(wxEVT_MENU, item->GetId());
    chosen.SetEventObject(view.GetCanvas());
    view.GetCanvas()->ProcessWindowEvent(chosen);
    EXPECT_EQ(graph.m_Commands, std::vector<int>{49824});
}

} // namespace
