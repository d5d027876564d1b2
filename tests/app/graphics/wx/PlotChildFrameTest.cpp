// The Graphical Output window's selector bar in the running program: its five lists above the plot on a new model, a choice reaching the graphics view and repainting it, and the frame keeping its document and text.
#include "app/graphics/wx/PlotChildFrame.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "app/graphics/wx/GraphicsWindow.h"
#include "app/ui/PileDocHolder.h"
#include "tests/app/graphics/wx/BarGeometry.h"
#include "tests/app/ui/wx/PainterWindowFixture.h"

#include <wx/choice.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace PileWindowTest;

class PlotChildFrameTest : public PainterWindowFixture
{
protected:
    void SetUp() override { StartWithViews("Graphical Output", &MakeGraphicsWindowView); }

    CPileDoc& Doc() const { return *PileDocOf(m_pDocument); }
};

std::vector<std::string> Labels(wxWindow& bar)
{
    std::vector<std::string> labels;
    for (const wxWindow* child : bar.GetChildren())
        if (const auto* text = dynamic_cast<const wxStaticText*>(child))
            labels.push_back(text->GetLabel().utf8_string());
    return labels;
}

TEST_F(PlotChildFrameTest, TheBarShowsTheListsAboveThePlot)
{
    auto& view = OpenView<CGraphicsWindowView>();
    auto* frame = dynamic_cast<CPlotChildFrame*>(view.GetFrame());
    ASSERT_NE(frame, nullptr);
    CPlotSelectorBar& bar = frame->GetSelectorBar();
    WindowTest::Pump();
    WindowTest::SaveScreenshot(*frame, "graphics-window-selector-bar");

    EXPECT_TRUE(bar.IsShownOnScreen());
    EXPECT_LT(bar.GetRect().GetBottom(), view.GetCanvas()->GetRect().GetTop());
    EXPECT_EQ(bar.GetFont().GetPointSize(), 8);
    EXPECT_EQ(Labels(bar),
              (std::vector<std::string>{"Soil Profile", "Cross Section", "Length", "Increment", "Sub-Stage Result"}));
    // A new model has no results: its lists at their first entries, only Length and Increment enabled.
    const CPileData& model = Doc().m_PileData;
    const std::vector<std::pair<std::string, bool>> expected{
        {model.m_Stages.at(0).m_SoilProfiles.empty() ? "" : "Soil Profile 1", false},
        {model.m_PileGeometry.GetPileDimArray().empty() ? "" : "Cross-section 1", false},
        {wxString::Format("%0.2f", model.m_PileGeometry.GetPileBaseDepth()).utf8_string(), true},
        {"<No settlement results>", true},
        {"<No sub-stage results>", false}};
    for (int list = 0; list < CPlotFrame::SELECTOR_COUNT; ++list) {
        SCOPED_TRACE(CPlotFrame::kSelectorLabels[list]);
        const wxChoice* choice = bar.GetChoice(static_cast<CPlotFrame::SELECTOR>(list));
        EXPECT_EQ(choice->GetId(), CPlotFrame::kSelectorIds[list]);
        EXPECT_EQ(choice->GetStringSelection().utf8_string(), expected[list].first);
        EXPECT_EQ(choice->IsEnabled(), expected[list].second);
    }

    // The frame knows the view, the document and the text the view gave.
    EXPECT_EQ(frame->GetPlotFrame().GetView(), view.GetGraphicsView());
    EXPECT_EQ(frame->GetPlotFrame().GetDocument(), &Doc());
    EXPECT_EQ(frame->GetTitle().utf8_string(), Doc().GetTitle() + " : Graphical Output");
    Doc().SetTitle("pile2.pls");
    view.OnPileHint(HINT_GENERAL);
    EXPECT_EQ(frame->GetPlotFrame().GetTitleText(), "pile2.pls : Graphical Output");
    EXPECT_EQ(frame->GetTitle(), "pile2.pls : Graphical Output");

    // A resize hands the document to the frame again.
    frame->GetPlotFrame().SetDocument(nullptr);
    wxWindow* top = wxGetTopLevelParent(frame);
    top->SetSize(top->GetSize() + wxSize(-60, -40));
    WindowTest::PumpUntil([&] { return frame->GetPlotFrame().GetDocument() == &Doc(); });
}

TEST_F(PlotChildFrameTest, ChoosingASoilProfileRepaintsTheViewWithIt)
{
    // Two soil profiles, the second with its own groundwater profile, before the window opens.
    CStageData& stage = Doc().m_PileData.m_Stages.at(0);
    stage.m_SoilProfiles.resize(1);
    stage.m_SoilProfiles.push_back(stage.m_SoilProfiles.front());
    stage.m_GroundWater.resize(2);
    stage.m_SoilProfiles[1].SetGroundWaterProfile(1);
    Doc().m_PileData.m_PileGeometry.GetPileDimArray().resize(2);
    auto& view = OpenView<CGraphicsWindowView>();
    auto& frame = dynamic_cast<CPlotChildFrame&>(*view.GetFrame());
    CGraphicsView& graphics = *view.GetGraphicsView();
    wxChoice* profiles = frame.GetSelectorBar().GetChoice(CPlotFrame::SOIL_PROFILE);
    ASSERT_EQ(profiles->GetCount(), 2u);
    EXPECT_EQ(graphics.m_iSoilProfile, 0);
    WindowTest::Pump();

    // Shared, as the canvas may be painted after the test.
    const auto painted = std::make_shared<bool>(false);
    view.GetCanvas()->Bind(wxEVT_PAINT, [painted](wxPaintEvent& event) {
        *painted = true;
        event.Skip();
    });
    profiles->SetSelection(1);
    wxCommandEvent event(wxEVT_CHOICE, profiles->GetId());
    event.SetEventObject(profiles);
    event.SetInt(1);
    profiles->ProcessWindowEvent(event);
    EXPECT_EQ(graphics.m_iSoilProfile, 1);
    EXPECT_EQ(graphics.m_iGroundWaterProfile, 1);
    WindowTest::PumpUntil([&] { return *painted; });
    // The picture on a wider screen, as the lists share the bar's width.
    wxGetTopLevelParent(&frame)->SetSize(wxSize(1280, 900));
    WindowTest::PumpUntil([&] { return frame.GetSize().GetWidth() > 900; });
    WindowTest::SaveScreenshot(frame, "graphics-window-selector-bar-profile-2");
}

// A small screen with a side pane open leaves the plot a narrow window: the bar wraps its lists
// into further rows, each label and list whole and apart, whether the window was open before the
// pane or opened after it; and so on a larger screen.
TEST_F(PlotChildFrameTest, EveryLabelAndListOfTheBarIsWholeAtASmallScreenWithASidePane)
{
    constexpr int kUnitsPane = 1;
    CMainFrame& main = *App().GetMainFrame();
    main.SetSize(wxSize(1024, 768));
    auto& before = OpenView<CGraphicsWindowView>();
    main.OnDataPropertyPaneItem(kUnitsPane);
    WindowTest::Pump();
    auto& after = OpenView<CGraphicsWindowView>();
    for (CGraphicsWindowView* view : {&before, &after}) {
        SCOPED_TRACE(view == &before ? "open before the pane" : "opened after the pane");
        auto& frame = dynamic_cast<CPlotChildFrame&>(*view->GetFrame());
        dynamic_cast<wxAuiMDIChildFrame&>(frame).Activate();
        WindowTest::Pump();
        CPlotSelectorBar& bar = frame.GetSelectorBar();
        ASSERT_LT(frame.GetClientSize().GetWidth(), 600) << "a narrow window";
        ExpectControlsWholeAndApart(bar);
        EXPECT_LE(bar.GetRect().GetBottom(), view->GetCanvas()->GetRect().GetTop());
        EXPECT_GT(bar.GetChoice(CPlotFrame::SUB_STAGE)->GetPosition().y,
                  bar.GetChoice(CPlotFrame::SOIL_PROFILE)->GetPosition().y)
            << "wrapped";
    }
    WindowTest::SaveScreenshot(main, "graphics-window-selector-bar-1024x768-side-pane");

    main.SetSize(wxSize(1400, 1000));
    WindowTest::Pump();
    CPlotSelectorBar& bar = dynamic_cast<CPlotChildFrame&>(*after.GetFrame()).GetSelectorBar();
    ExpectControlsWholeAndApart(bar);
    WindowTest::SaveScreenshot(main, "graphics-window-selector-bar-1400x1000-side-pane");
}

} // namespace
