// A graph in the running program: its window with two curves and a legend, the Output panel greyed while it is active, and its right-button menu's Swap Axes.
#include "app/graphics/wx/GraphView.h"

#include "app/graphics/core/Spectrum.h"
#include "app/shell/wx/PileDocTemplates.h"
#include "tests/app/shell/wx/PileAppFixture.h"

#include <wx/menu.h>
#include <wx/ribbon/buttonbar.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace PileWindowTest;
using Tarko::Data::CCurveData;
using Tarko::Data::CSpectrum;
using Tarko::Data::CStyleData;

// Points with filled circles and a solid curve through a fit of them; it records its commands.
class CSampleGraph : public Tarko::CGrGraphView
{
public:
    CSampleGraph()
    {
        m_pGraphData = &m_Data;
        m_pGraphStyle = &m_Style;
        m_Data.SetTitle("phi - Ak Curve");
        m_Data.SetSubTitle("Polynomial order: 2; Coefficient of determination: 0.998");
        const double phi[] = {24, 28, 32, 36, 40};
        const double ak[] = {12, 25, 60, 140, 290};
        CCurveData points;
        points.SetName("Phi - Ak/Bk Data");
        points.SetNumPoint(5);
        for (int i = 0; i < 5; ++i)
            points.SetPoint(i, {phi[i], ak[i]});
        points.SetLineStyle({CStyleData::KIND_LINE, 1, CSpectrum::CurveColor(0), CStyleData::STIPPLE_NONE, 3});
        points.SetSymbolStyle({CStyleData::KIND_SYMBOL, 1, CSpectrum::CurveColor(0), CStyleData::STIPPLE_SOLID, 3,
                               CStyleData::SYMBOL_DOT, 20});
        CCurveData fit;
        fit.SetName("Polynomial");
        fit.SetNumPoint(101);
        for (int i = 0; i <= 100; ++i) {
            const double x = 24 + 0.16 * i;
            fit.SetPoint(i, {x, 12 * std::exp((x - 24) * 0.2)});
        }
        fit.SetLineStyle({CStyleData::KIND_LINE, 2, CSpectrum::CurveColor(1), CStyleData::STIPPLE_SOLID, 3});
        fit.SetSymbolStyle({CStyleData::KIND_SYMBOL, 2, CSpectrum::CurveColor(1), CStyleData::STIPPLE_SOLID, 3});
        m_Data.SetCurve(0, points);
        m_Data.SetCurve(1, fit);
        Tarko::Data::CAxisData axis;
        axis.SetZero(true);
        axis.SetMajor(true);
        axis.SetMinor(true);
        axis.SetLabel("phi [x] degrees");
        m_Style.SetAbscissa(axis);
        axis.SetLabel("Ak [y]");
        m_Style.SetOrdinate(axis);
        m_Style.SetBorder(false);
        m_Style.SetLegendWidth(50);
        m_Style.SetTitlesHeight(10);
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

class GraphViewTest : public PileAppFixture
{
protected:
    void SetUp() override
    {
        Start(Parsed({}));
        App().OnFileNew();
        ASSERT_EQ(DocumentCount(), 1u);
        m_pDocument = App().GetDocManager()->GetDocumentsVector().back();
        const CPileTemplateRow row{Davo::WINDOW_GRAPHICAL_OUTPUT, 345,   0,
                                   "Phi - Ak/Bk Curves",          false, &MakeSampleGraphView};
        m_pTemplate = std::make_unique<CPileDocTemplate>(App().GetDocManager(), row, nullptr);
    }
    void TearDown() override
    {
        PileAppFixture::TearDown();
        m_pTemplate.reset();
    }

    CGraphView& OpenGraph()
    {
        auto* view = dynamic_cast<CGraphView*>(CreateInitialisedView(*m_pDocument, *m_pTemplate));
        if (view == nullptr)
            throw std::runtime_error("no graph window");
        WindowTest::PumpUntil([&] { return view->GetFrame()->IsShownOnScreen(); });
        dynamic_cast<wxAuiMDIChildFrame&>(*view->GetFrame()).Activate();
        view->Activate(true);
        WindowTest::Pump();
        return *view;
    }

    // Whether the command's ribbon button shows enabled, asked as the ribbon asks.
    static bool RibbonEnabled(int id)
    {
        wxRibbonButtonBar* bar = App().GetMainFrame()->FindButtonBar(id);
        EXPECT_NE(bar, nullptr) << id;
        if (bar == nullptr)
            return false;
        wxUpdateUIEvent event(id);
        event.SetEventObject(bar);
        bar->ProcessWindowEvent(event);
        return event.GetSetEnabled() && event.GetEnabled();
    }

    wxDocument* m_pDocument = nullptr;
    std::unique_ptr<CPileDocTemplate> m_pTemplate;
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
