// The Graphical Output window in the running program: its graphics view on a new model, its title, the hints it answers, and its picture.
#include "app/graphics/wx/GraphicsWindow.h"
#include "app/graphics/wx/PlotChildFrame.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/dialogs/wx/PropertyPaneGrid.h"
#include "app/document/PileDoc.h"
#include "app/shell/wx/HelpService.h"
#include "app/shell/wx/ModelCommands.h"
#include "app/ui/MenuIds.h"
#include "app/ui/PileDocHolder.h"
#include "app/ui/core/CommandIds.h"
#include "tests/app/ui/wx/PainterWindowFixture.h"
#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/RunStandIns.h"
#include "tests/common/ScreenCapture.h"

#include <wx/display.h>
#include <wx/menu.h>
#include <wx/propgrid/propgrid.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace PileWindowTest;

using namespace Davo::Commands;

// The Graphics page's series buttons with their texts: a panel per preset, then the settlement series.
const std::vector<std::pair<int, const char*>>& SeriesButtons()
{
    // Built once, on the first call, and handed out by reference, so loops may bind to its
    // entries. "Ultimate Load", "Working Load" and "Design Load" occur twice, under compression
    // and under tension, so a button has to be looked up by its id and not by its text.
    static const std::vector<std::pair<int, const char*>> buttons{
        {36800, "Input Data Profile"},
        {34176, "Vertical Effective Stress"},
        {34175, "Horizontal Effective Stress"},
        {34173, "Porewater Profile"},
        {34177, "Undrained cohesion"},
        {34490, "UDL Surcharges"},
        {34496, "Stress Increment"},
        {36801, "Skin Friction"},
        {34244, "Unit Skin Friction"},
        {34183, "Internal Skin Friction"},
        {34178, "External Skin Friction (Compression)"},
        {34184, "Total Skin Friction (Compression)"},
        {34199, "Total Skin Friction (Tension)"},
        {36802, "End Bearing"},
        {34179, "Total End Bearing Capacity"},
        {34196, "Wall End Bearing Capacity"},
        {34190, "Plug End Bearing Capacity"},
        {36803, "Plugged Capacities"},
        {34180, "Plugged Capacity"},
        {34181, "Unplugged Capacity"},
        {34193, "Unplugged Capacity - Autoplugging"},
        {36804, "Compressive Capacities"},
        {34191, "Ultimate Load"},
        {34182, "Working Load"},
        {34185, "Design Load"},
        {36805, "Tensile Capacities"},
        {34197, "Ultimate Load"},
        {34198, "Working Load"},
        {34192, "Design Load"},
        {34249, "Limiting Shaft Skin Friction"},
        {34250, "Shaft Skin Friction"},
        {34251, "Davo Stress"},
        {34253, "Davo Displacement"},
    };
    return buttons;
}

// Fixture for the tests of the graphics window. Model data that the window reads as it opens must
// be set first; the ribbon's state follows the active view, so tests that click or query buttons
// open theirs with OpenActive, while the others need only OpenView.
class GraphicsWindowTest : public PainterWindowFixture
{
protected:
    void SetUp() override { StartWithViews("Graphical Output", &MakeGraphicsWindowView); }

    // Dereferences at once, so it is for tests that take the document's type for granted; a test
    // that wants to check it calls PileDocOf and asserts on the pointer.
    CPileDoc& Pile() { return *PileDocOf(m_pDocument); }
    // Results of the current stage for its one soil profile.
    void AddResults()
    {
        // One stage holding one soil profile result, both default-made with no values filled in.
        // That is enough for the tests on enabled buttons and menu entries, which look at no
        // numbers.
        Pile().m_PileData.m_StageResults.resize(1);
        Pile().m_PileData.m_StageResults[0].m_SoilProfileResults.resize(1);
    }
    // Settlements by the elastic continuum over the radii, the series as a run leaves them.
    void ContinuumWithRadii(const std::vector<double>& radii)
    {
        CPileData& model = Pile().m_PileData;
        model.m_AnalysisOptions.SetCalcSettlements(true);
        model.m_AnalysisOptions.SetSettlementCalcMethod(AnalysisOptions::ELASTIC_PLASTIC);
        for (const double radius : radii)
            model.m_DisplacementRadii.push_back(Tarko::Storage<double>{radius, CPileData::kDisplacementRadiusID});
        // Comes after the radii are in the model, since there is a settlement series for each of
        // them behind five fixed ones. Radii {0.5, 1.25} give 5 + 2 = 7 entries: index 5 for 0.5
        // and index 6 for 1.25.
        Pile().ProcessStageData(0);
    }
    CGraphicsWindowView& OpenActive()
    {
        // Activated as well as opened, because ribbon commands and their enabled and checked
        // states come from the active view.
        auto& view = OpenView<CGraphicsWindowView>();
        Activate(view);
        return view;
    }
    static CMainFrame& Frame() { return *App().GetMainFrame(); }
    // A menu item chosen: its menu id comes to the frame.
    static void ChooseMenuItem(wxWindow& window, int command)
    {
        // The command number is mapped to its menu id first, as the menus carry the mapped ids.
        // The event is handled before ProcessWindowEvent returns, so a test can check the outcome
        // on the next line. A command event climbs to parent windows if unhandled, so the window
        // passed in decides who sees it first: the canvas or the frame.
        wxCommandEvent chosen(wxEVT_MENU, Davo::MenuId(command));
        chosen.SetEventObject(&window);
        window.ProcessWindowEvent(chosen);
    }
    static void ShowGraphicsPage()
    {
        // The page is found by its label, so the order of the pages may change; with no match the
        // active page stays.
        wxRibbonBar* ribbon = Frame().GetRibbon();
        for (size_t page = 0; page < ribbon->GetPageCount(); ++page)
            if (ribbon->GetPage(page)->GetLabel() == "Graphics")
                ribbon->SetActivePage(page);
        // Runs the update handlers of the frame and its children now, so that the buttons have
        // their current enabled and checked states before a picture is taken.
        Frame().UpdateWindowUI(wxUPDATE_UI_RECURSE);
        WindowTest::Pump();
    }
};

TEST_F(GraphicsWindowTest, ANewModelsWindowShowsThePileAxisAndItsTitle)
{
    auto& view = OpenView<CGraphicsWindowView>();
    CPileDoc* doc = PileDocOf(m_pDocument);
    ASSERT_NE(doc, nullptr);
    CGraphicsView* graphics = view.GetGraphicsView();
    ASSERT_NE(graphics, nullptr);
    EXPECT_EQ(view.GetPlot(), graphics);
    EXPECT_EQ(view.GetFrame()->GetLabel().utf8_string(), doc->GetTitle() + " : Graphical Output");
    // Compared with the model's own option and not a constant: the window opens on settlements
    // exactly when the capacity calculation is off. The capacity axis checked further down does
    // rely on a new model having it on.
    EXPECT_EQ(graphics->m_bSettlementPlot, !doc->m_PileData.m_AnalysisOptions.GetCalcCapacity());
    // The picture beside the screenshot, to be looked at with it.
    const std::filesystem::path svg =
        std::filesystem::path(WindowTest::SaveScreenshot(*view.GetFrame(), "graphics-window-new-model"))
            .replace_extension(".svg");
    std::string error;
    // Must succeed before the size is read: file_size throws if the file does not exist.
    EXPECT_TRUE(view.ExportSvg(svg, error)) << error;
    EXPECT_GT(std::filesystem::file_size(svg), 0u);
    // Drawing set up the axes: a new model has no results, yet its capacity axes stand, titled.
    EXPECT_FALSE(graphics->m_sYAxisTitle.empty());
    EXPECT_TRUE(graphics->m_bXAxisShown[0]);
    EXPECT_EQ(graphics->m_sXAxisTitle[0], "Capacity [kN]");

    // Hint 0 renews the frame's text from the document's title.
    doc->SetTitle("pile1.pls");
    view.OnPileHint(HINT_GENERAL);
    EXPECT_EQ(view.GetFrame()->GetLabel(), "pile1.pls : Graphical Output");
}

// The datum chosen in the Analysis Options pane while a plot is open: the plot shows the new y axis
// at once, as a plot opened after the change does.
TEST_F(GraphicsWindowTest, AnOpenPlotFollowsADatumChange)
{
    {
        auto model =
            PileTest::CCapacityModelBuilder().Drained("Sand", 32.0f).Profile("Borehole 1").Layer(2.0f, "Sand").Build();
        // Set before the window opens, so the plot starts on levels with an upright axis and the
        // later change to depths has to alter both the title and the direction.
        model->m_AnalysisOptions.SetDatum(AnalysisOptions::ELEVATION);
        PileTest::LoadIntoDocument(*model, Pile());
    }
    auto& view = OpenActive();
    CGraphicsView& graphics = *view.GetGraphicsView();
    EXPECT_EQ(graphics.m_sYAxisTitle, "Level [mOD]");
    EXPECT_FALSE(graphics.IsAxisInverted());

    constexpr int kAnalysisOptionsPane = 3;
    Frame().OnDataPropertyPaneItem(kAnalysisOptionsPane);
    auto* pane = dynamic_cast<CPropertyGridPane*>(Frame().GetPane(kAnalysisOptionsPane));
    ASSERT_NE(pane, nullptr);
    // The next step addresses the property by name, so the event loop runs until the grid holds
    // it.
    WindowTest::PumpUntil([&] { return pane->GetGrid().GetProperty("Datum Information") != nullptr; });
    {
        // Made before the value is changed, so that the repaint it reports is one that follows the
        // change and not an earlier one from opening the window.
        WindowTest::CPaintWatch watch(*view.GetCanvas());
        // ChangePropertyValue acts like an edit by the user and sends the grid's change events,
        // which carry the value into the model; SetPropertyValue would send none and the plot
        // would have nothing to follow.
        ASSERT_TRUE(pane->GetGrid().ChangePropertyValue("Datum Information", wxString("Depth below ground level")));
        ASSERT_EQ(Pile().m_PileData.m_AnalysisOptions.GetDatum(), AnalysisOptions::DEPTH);
        EXPECT_TRUE(WindowTest::PumpUntil([&] { return watch.IsPainted(); })) << "drawn again without a resize";
    }
    EXPECT_EQ(graphics.m_sYAxisTitle, "Depth below ground level  [m]");
    EXPECT_EQ(graphics.m_iDatumSign, -1);
    EXPECT_TRUE(graphics.IsAxisInverted()) << "depths grow downward";
    WindowTest::SaveScreenshot(Frame(), "graphics-window-after-datum-change");

    // A plot opened now shows the same axis and range.
    auto& fresh = OpenView<CGraphicsWindowView>();
    // Lets the second window draw, as its axis title and range are set by drawing. Comparing with
    // a plot that never showed levels reveals a range left over from the old datum in the first
    // one.
    WindowTest::Pump();
    EXPECT_EQ(fresh.GetGraphicsView()->m_sYAxisTitle, graphics.m_sYAxisTitle);
    EXPECT_DOUBLE_EQ(fresh.GetGraphicsView()->m_dYMin, graphics.m_dYMin);
    EXPECT_DOUBLE_EQ(fresh.GetGraphicsView()->m_dYMax, graphics.m_dYMax);
    EXPECT_TRUE(fresh.GetGraphicsView()->IsAxisInverted());
}

TEST_F(GraphicsWindowTest, OpenCloseAndOpenAgain)
{
    // The number of views besides the graphics window. The wait after Close lets the count fall
    // back to it; if the closed view stayed in the list, the final count would be others + 2 and
    // not others + 1.
    const std::size_t others = m_pDocument->GetViewsVector().size();
    OpenView<CGraphicsWindowView>().GetFrame()->Close();
    WindowTest::PumpUntil([&] { return m_pDocument->GetViewsVector().size() == others; });
    auto& second = OpenView<CGraphicsWindowView>();
    EXPECT_NE(second.GetGraphicsView(), nullptr);
    // A repainting hint and one it ignores leave the window showing.
    second.OnPileHint(HINT_NEXT_STAGE);
    second.OnPileHint(HINT_STAGE_CHOSEN);
    EXPECT_TRUE(second.GetFrame()->IsShownOnScreen());
    EXPECT_EQ(m_pDocument->GetViewsVector().size(), others + 1);
}

TEST_F(GraphicsWindowTest, TheGraphicsPageHoldsTheSeriesAndTheirClicksReachTheView)
{
    for (const auto& [id, text] : SeriesButtons()) {
        SCOPED_TRACE(id);
        wxRibbonButtonBar* bar = Frame().FindButtonBar(id);
        ASSERT_NE(bar, nullptr);
        // The button's text is read from the string attached to it as client data.
        const auto* label = dynamic_cast<wxStringClientData*>(bar->GetItemClientObject(bar->GetItemById(id)));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetData(), text);
        // A button bar sits in a panel and the panel in a page, so two steps up give the page.
        EXPECT_EQ(bar->GetParent()->GetParent()->GetLabel(), "Graphics");
    }

    AddResults();
    auto& view = OpenActive();
    CGraphicsView& graphics = *view.GetGraphicsView();
    EXPECT_TRUE(RibbonEnabled(ID_SERIES_TOTAL_FRICTION));
    // Unchecked at first, so the mark and m_bCumulFric found after the click can only come from
    // the click.
    EXPECT_FALSE(RibbonState(ID_SERIES_TOTAL_FRICTION).GetChecked());
    {
        WindowTest::CPaintWatch watch(*view.GetCanvas());
        ClickRibbon(ID_SERIES_TOTAL_FRICTION);
        EXPECT_TRUE(graphics.m_bCumulFric);
        EXPECT_TRUE(WindowTest::PumpUntil([&] { return watch.IsPainted(); }));
    }
    EXPECT_TRUE(RibbonState(ID_SERIES_TOTAL_FRICTION).GetChecked());
    EXPECT_FALSE(RibbonEnabled(ID_SERIES_WALL_END_BEARING)) << "a solid pile";
    ClickRibbon(ID_SERIES_WALL_END_BEARING);
    EXPECT_FALSE(graphics.m_bWallEnd) << "a disabled command is not carried out";
    // Choosing series changes what is shown and not the model, so the document must not ask to be
    // saved.
    EXPECT_FALSE(Pile().IsModified());
    ShowGraphicsPage();
    WindowTest::SaveScreenshot(Frame(), "graphics-window-series-page");
    // The page's far end, scrolled to.
    Frame().GetRibbon()->GetPage(Frame().GetRibbon()->GetActivePage())->ScrollPixels(4000);
    WindowTest::Pump();
    WindowTest::SaveScreenshot(Frame(), "graphics-window-series-page-end");

    // The report window answers none of them: the frame greys them all.
    wxView* report = Tarko::OpenTarkoView(10, *m_pDocument);
    ASSERT_NE(report, nullptr);
    WindowTest::PumpUntil([&] { return report->GetFrame()->IsShownOnScreen(); });
    Activate(*report);
    for (const auto& [id, text] : SeriesButtons())
        EXPECT_FALSE(RibbonEnabled(id)) << id;
    EXPECT_FALSE(RibbonEnabled(ID_SOIL_DISPLACEMENT));
    // The click above left this series on in the graphics window, yet the mark is gone: it belongs
    // to the active view and is not a state of the button itself.
    EXPECT_FALSE(RibbonState(ID_SERIES_TOTAL_FRICTION).GetChecked());
}

TEST_F(GraphicsWindowTest, TheSoilDisplacementItemsToggleTheirRadius)
{
    AddResults();
    ContinuumWithRadii({0.5, 1.25});
    auto& view = OpenActive();
    EXPECT_TRUE(RibbonEnabled(ID_SOIL_DISPLACEMENT));
    ChooseMenuItem(Frame(), ID_SOIL_DISPLACEMENT_FIRST);
    // The capacity family was showing; choosing a radius also switches the plot to the settlement
    // family.
    EXPECT_TRUE(view.GetGraphicsView()->m_bSettlementPlot);
    // The window opened in the capacity family, which cleared the other bits.
    EXPECT_EQ(Pile().m_SettlementSeriesVisible, (std::vector<bool>{false, false, false, false, false, true, false}));
    // The next opening shows the mark.
    std::unique_ptr<wxMenu> menu(MakeSoilDisplacementMenu(Frame()));
    // One item per radius. The menu is made afresh from the document's series bits at each
    // opening, which is how the mark gets there. It is attached to no window here, so the
    // unique_ptr has to delete it.
    ASSERT_EQ(menu->GetMenuItemCount(), 2u);
    EXPECT_TRUE(menu->FindItem(Davo::MenuId(ID_SOIL_DISPLACEMENT_FIRST))->IsChecked());
    EXPECT_FALSE(menu->FindItem(Davo::MenuId(ID_SOIL_DISPLACEMENT_FIRST + 1))->IsChecked());
    // The button's face: every radius, then none.
    ClickRibbon(ID_SOIL_DISPLACEMENT);
    // The bits were {on, off} for the two radii. A mixed state counts as not all shown, so the
    // first click turns both on; only the second, starting from both on, turns them off.
    EXPECT_TRUE(Pile().m_SettlementSeriesVisible[5] && Pile().m_SettlementSeriesVisible[6]);
    ClickRibbon(ID_SOIL_DISPLACEMENT);
    EXPECT_FALSE(Pile().m_SettlementSeriesVisible[5] || Pile().m_SettlementSeriesVisible[6]);

    // F1 over the window: its help topic.
    wxCommandEvent help(wxEVT_MENU, wxID_HELP_CONTEXT);
    Frame().ProcessWindowEvent(help);
    EXPECT_EQ(Frame().GetHelpService().GetLastContext(), 2640);
}

TEST_F(GraphicsWindowTest, TheRightButtonMenuOfTheSettlementSeries)
{
    // Opened before the radii are added, the reverse of the test above: opening in the capacity
    // family clears the series bits, and here the ones set by ProcessStageData are wanted. Bit 1,
    // the limiting friction, is therefore on at the start.
    auto& view = OpenActive();
    // After the window opened in the capacity family, as an analysis leaves the series.
    ContinuumWithRadii({0.5, 1.25});
    CGraphicsView& graphics = *view.GetGraphicsView();
    graphics.m_bSettlementPlot = false;
    EXPECT_EQ(view.MakeContextMenu(), nullptr) << "the capacity family has none";

    // Without results: four entries, three grey; the limiting friction one toggles its bit.
    graphics.m_bSettlementPlot = true;
    {
        std::unique_ptr<wxMenu> menu(view.MakeContextMenu());
        ASSERT_NE(menu, nullptr);
        std::vector<std::pair<wxString, bool>> items;
        for (const wxMenuItem* item : menu->GetMenuItems())
            items.emplace_back(item->GetItemLabelText(), item->IsEnabled());
        // The two radii are in the model already but are not listed, as they have no results to
        // show.
        EXPECT_EQ(items, (std::vector<std::pair<wxString, bool>>{{"Shaft skin friction", false},
                                                                 {"Davo stress", false},
                                                                 {"Davo displacement", false},
                                                                 {"Limiting shaft skin friction", true}}));
        // Asks the canvas's handlers for the state of each item, as happens when a menu pops up.
        // The states must come out as the menu was built, or an entry would change on opening.
        menu->UpdateUI(view.GetCanvas()->GetEventHandler());
        EXPECT_TRUE(menu->IsEnabled(Davo::MenuId(ID_SERIES_LIMITING_FRICTION))) << "the view answers its items";
        EXPECT_FALSE(menu->IsEnabled(Davo::MenuId(ID_SERIES_SHAFT_FRICTION)));
        EXPECT_TRUE(menu->IsChecked(Davo::MenuId(ID_SERIES_LIMITING_FRICTION)));
    }
    ChooseMenuItem(*view.GetCanvas(), ID_SERIES_LIMITING_FRICTION);
    // Bit 1 belongs to the limiting friction and was on, so one choice turns it off.
    EXPECT_FALSE(Pile().m_SettlementSeriesVisible[1]);
    ChooseMenuItem(*view.GetCanvas(), ID_SERIES_SHAFT_FRICTION);
    EXPECT_FALSE(Pile().m_SettlementSeriesVisible[2]) << "grey: not carried out";

    // With results: the radii too, shown at a right click.
    AddResults();
    Pile().m_SettlementSeriesVisible[6] = true;
    std::unique_ptr<wxMenu> menu(view.MakeContextMenu());
    // The four fixed entries and the two radii. The radii start at position 4, so position 5 is
    // the second one, whose series index is 6.
    ASSERT_EQ(menu->GetMenuItemCount(), 6u);
    EXPECT_EQ(menu->FindItemByPosition(5)->GetItemLabelText(), wxString::FromUTF8(Pile().m_SettlementSeriesNames[6]));
    EXPECT_TRUE(menu->FindItemByPosition(5)->IsChecked());
    // The rest needs a real screen for the popup; the menu's contents have been checked by now.
    if (wxDisplay::GetCount() == 0 || !wxTheApp)
        return;
    bool shown = false;
    // Queued before the right click, because the popup menu holds up ProcessWindowEvent until it
    // is dismissed. The call runs from the menu's own event loop: it yields for 800 ms so the menu
    // gets drawn, takes the picture and then sends Escape. Queued afterwards, it would never get
    // to close the menu.
    wxTheApp->CallAfter([&] {
        wxStopWatch watch;
        while (watch.Time() < 800) {
            wxTheApp->Yield(true);
            wxMilliSleep(10);
        }
        // Taken from the screen and not from the frame, since the popup is a window of its own
        // lying over it.
        const wxImage screen = WindowTest::CaptureScreen(Frame().GetScreenRect());
        EXPECT_TRUE(screen.IsOk() &&
                    screen.SaveFile(std::string(WindowTest::ScreenshotFolder()) + "/graphics-window-context-menu.png",
                                    wxBITMAP_TYPE_PNG));
        shown = true;
        wxUIActionSimulator keys;
        keys.Char(WXK_ESCAPE);
    });
    wxMouseEvent right(wxEVT_RIGHT_DOWN);
    right.SetPosition(wxPoint(200, 150));
    right.SetEventObject(view.GetCanvas());
    view.GetCanvas()->ProcessWindowEvent(right);
    EXPECT_TRUE(shown);
}

// An elastic-continuum model with two radii in a cyclic stage of two sub-stages: 1000 kN at the
// head, a cyclic 200 kN at 4 m, the second of five increments at frequency 2, not converged.
TEST_F(GraphicsWindowTest, ASettlementPlotShowsTheSeriesOfTheIncrement)
{
    CPileDoc* doc = PileDocOf(m_pDocument);
    ASSERT_NE(doc, nullptr);
    {
        auto model = PileTest::CCapacityModelBuilder()
                         .Drained("Sand", 32.0f)
                         .Undrained("Clay", 40e3f, 80e3f)
                         .Profile("Borehole 1")
                         .Layer(0.0f, "Clay")
                         .Layer(4.0f, "Sand")
                         .LoadRow(0.0, 1000e3, 0.0)
                         .Build();
        model->m_DisplacementRadii.emplace_back(1.5, CPileData::kDisplacementRadiusID, Tarko::DIMENSION_DISPLACEMENT);
        // Smaller than the pile itself: with the head diameter of 0.6 set below, the pile's radius
        // is 0.3, and the plot is expected to name this series "radius 0.3 m" and not 0.2.
        model->m_DisplacementRadii.emplace_back(0.2, CPileData::kDisplacementRadiusID, Tarko::DIMENSION_DISPLACEMENT);
        PileTest::LoadIntoDocument(*model, *doc);
    }
    CPileData& model = doc->m_PileData;
    // The head diameter as the pair table stores a typed 0.6.
    model.m_PileGeometry.GetPileDimArray().at(0).m_VaryingCrossSections = {{0.0, 0.6}};
    // With capacity off the window opens straight in the settlement family, which the assertion
    // after opening depends on.
    model.m_AnalysisOptions.SetCalcCapacity(false);
    model.m_AnalysisOptions.SetCalcSettlements(true);
    model.m_AnalysisOptions.SetSettlementCalcMethod(AnalysisOptions::ELASTIC_PLASTIC);
    model.m_AnalysisOptions.SetNum_Load_Inc(5);
    model.m_AnalysisOptions.SetOutputFreq(2);
    model.m_AnalysisOptions.SetIncType(AnalysisOptions::LOAD_ONLY);
    // A reference into the model. The sub-stages further down are copies of this stage, so its
    // cyclic settings have to be complete before they are made.
    CStageData& stage = model.m_Stages.at(0);
    stage.SetCyclic(1);
    stage.SetCyclicMechLoad(200e3);
    stage.SetLoadLocation(4.0);
    CSoilProfileResult profile;
    for (const double level : {0.0, 2.0, 4.0, 6.0, 8.0, 10.0}) {
        CLimitingShaftFriction_Cal limiting;
        limiting.SetLevel(level);
        limiting.SetNumSect(1);
        // Constant at 40e3 above level 4, then rising with depth: 20e3 + 6e3 * 4 = 44e3 at level 4
        // and 80e3 at level 10. These levels count positive downward, whereas the increments'
        // levels below are negative.
        limiting.SetLimitingShaftFriction(0, level < 4.0 ? 40e3 : 20e3 + 6e3 * level);
        profile.m_LimitingShaftFriction.push_back(limiting);
    }
    // The last size is the number of stored increments, matching the index k in
    // SetPileSoilResults.
    profile.m_SettlementResults.SetSize(1, 1, 3);
    for (int k = 0; k < 3; ++k) {
        CPile_Soil_Results increment;
        increment.SetAppliedLoad_Total(400e3 * (k + 1));
        // Increment k = 1, the one chosen later, gets number 4 and a load of 400e3 * 2 = 800 kN,
        // the figures expected in the plot's title. It is also the only one not converged, which
        // brings up the note about unprinted results.
        increment.SetIncrementNumber(2 * (k + 1));
        increment.SetFailureOption(k == 1 ? CPile_Soil_Results::NotConverged : CPile_Soil_Results::Converged);
        for (int node = 0; node <= 10; ++node) {
            const double depth = node;
            CPile_Soil_Results_Level level;
            level.m_dLevel = -depth;
            // Every quantity grows with k + 1, so a curve of the wrong increment would be visibly
            // different: at the head the friction is 12e3, 24e3 and 36e3 for the three.
            level.m_dShaftSkinFriction = (k + 1) * (12e3 + 2.5e3 * depth);
            level.m_dPileStress = (k + 1) * (1.4e6 - 0.1e6 * depth);
            level.m_dPileDisplacement = (k + 1) * (0.006 - 0.0003 * depth);
            // One displacement per radius, in the order the radii were added: the first for 1.5,
            // the second, twice as large, for the one at the pile.
            level.m_vecSoilDisplacements = {(k + 1) * (0.002 - 0.0001 * depth), (k + 1) * (0.004 - 0.0002 * depth)};
            increment.m_vecLevelResults.push_back(level);
        }
        profile.m_SettlementResults.SetPileSoilResults(0, 0, k, increment);
    }
    model.m_StageResults.assign(1, CStageResults());
    model.m_StageResults[0].m_SoilProfileResults = {profile};
    model.m_CyclicStageData.resize(1);
    model.m_CyclicStageData[0].m_SubStages.assign(2, stage);
    model.m_CyclicStageData[0].m_SubStages[0].SetName("Loading");
    model.m_CyclicStageData[0].m_SubStages[1].SetName("Unloading");
    // Each sub-stage carries its own loads, as the analysis expands them: the unloading half the
    // cyclic load reversed.
    CPileSoilInterfaceData reversed("Unloading");
    reversed.SetLevel(4.0);
    reversed.SetAppliedLoad(-200e3);
    model.m_CyclicStageData[0].m_SubStages[1].m_AppliedLoads.push_back(reversed);
    // Both sub-stages get copies of the stage's results, so these must be filled in first. The
    // sub-stages then differ in the plot only by name and load.
    model.m_CyclicStageData[0].m_SubStageResults.assign(2, model.m_StageResults[0]);
    // Run once stages, radii and results are all in place, and before the window opens, so that
    // the series and their names are there for it.
    doc->ProcessStageData(0);
    doc->SetTitle("pile1.pls");

    auto& view = OpenView<CGraphicsWindowView>();
    CGraphicsView* graphics = view.GetGraphicsView();
    ASSERT_NE(graphics, nullptr);
    ASSERT_TRUE(graphics->m_bSettlementPlot);
    // Set after opening, which may itself change the bits. Seven entries, five fixed and two
    // radii; only indices 0 and 2 are off.
    doc->m_SettlementSeriesVisible = {false, true, false, true, true, true, true};
    // Chosen in the window's lists, which keep the choices through the update.
    auto* frame = dynamic_cast<CPlotChildFrame*>(view.GetFrame());
    ASSERT_NE(frame, nullptr);
    // Positions in the lists count from 0: entry 1 is the second stored increment, number 4, and
    // the second sub-stage, "Substage 2 : Unloading". The hint then makes the view take them over.
    frame->GetSelectorBar().Select(CPlotFrame::INCREMENT, 1);
    frame->GetSelectorBar().Select(CPlotFrame::SUB_STAGE, 1);
    view.OnPileHint(HINT_ANALYSIS_FINISHED);
    EXPECT_EQ(graphics->m_iIncrement, 1);
    EXPECT_EQ(graphics->m_iSubStage, 1);
    WindowTest::Pump();
    const std::filesystem::path svg =
        std::filesystem::path(WindowTest::SaveScreenshot(*view.GetFrame(), "graphics-window-settlement"))
            .replace_extension(".svg");
    std::string error;
    // Asserted, as the text searched below is read back from this file. The picture's words are
    // kept as text in the SVG, which lets titles and load figures be checked exactly.
    ASSERT_TRUE(view.ExportSvg(svg, error)) << error;
    std::ostringstream text;
    text << std::ifstream(svg).rdbuf();
    for (const char* expected :
         {"Soil disp @ radius 1.5 m", "Soil disp @ radius 0.3 m", "Limiting shaft skin friction", "Davo stress",
          "Substage 2 : Unloading", "pile1.pls : Load Increment - 4  : Applied Load load = 800 kN ",
          // The sub-stage's reversed cyclic load at the increment: 4 of 5 increments applied.
          "-160 kN", "Settlement results are not printed as the current increment has not converged."})
        EXPECT_NE(text.str().find(expected), std::string::npos) << expected;
    EXPECT_EQ(doc->m_SettlementSeriesNames.at(5), "Soil disp @ radius 1.5 m");
    // The five visible series share three x axes; the fourth stays hidden.
    EXPECT_EQ(graphics->m_bXAxisShown, (std::array<int, 4>{1, 1, 1, 0}));
}

} // namespace
