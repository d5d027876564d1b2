// The explorer pane on a display: its caption and tree follow the active model, disabled items refuse the selection, double clicks, and a picture of it.
#include "tests/app/shell/wx/PileAppFixture.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "app/shell/wx/GatewayPane.h"
#include "app/shell/wx/HelpService.h"
#include "app/shell/wx/PileDocAdapter.h"
#include "app/shell/wx/PileDocTemplates.h"
#include "app/ui/TreeControlEx.h"

#include <wx/aui/framemanager.h>
#include <wx/settings.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

namespace {

using namespace PileWindowTest;

// Runs the explorer pane in a started program and checks what its tree and caption show.
// StartOnModel opens a saved model and fixes its options, Refresh reports a change and pumps until
// the gateway has no rebuild pending, and the tests then read the finished tree. The accessors
// look up the pane, the tree and the pile document again at each call, so they need a started
// program, and Pile() needs m_pDocument set as well. Stop ends one program before another is
// started in the same test.
class GatewayPaneTest : public PileAppFixture
{
protected:
    // The program started on a model saved as pile1.pls, one stage, capacity and settlements by
    // the elastic continuum.
    void StartOnModel()
    {
        Start(Parsed({"--", SavedModel("pile1.pls")}));
        ASSERT_EQ(DocumentCount(), 1u);
        // Index 0 is the model just opened because the count above is exactly one.
        m_pDocument = App().GetDocManager()->GetDocumentsVector()[0];
        // The options are set here so that the modules in the tree do not depend on what the saved
        // file holds. The results are cleared for the same reason: the disabled Tabular Output
        // item relies on there being none.
        AnalysisOptions& options = Pile().m_PileData.m_AnalysisOptions;
        options.SetCalcCapacity(true);
        options.SetCalcSettlements(true);
        options.SetSettlementCalcMethod(AnalysisOptions::ELASTIC_PLASTIC);
        Pile().m_PileData.m_StageResults.clear();
        Refresh(HINT_ANALYSIS_OPTIONS);
    }

    CPileDoc& Pile() { return *PileDocOf(m_pDocument); }
    // The cast to a reference throws if the explorer pane is of another type, so a test stops
    // there instead of going on with a null pointer.
    CGatewayPane& Pane() { return dynamic_cast<CGatewayPane&>(*App().GetMainFrame()->GetExplorerPane()); }
    CTreeControlEx& Tree() { return Pane().GetTree(); }
    wxString Caption() { return App().GetMainFrame()->GetAuiManager().GetPane(&Pane()).caption; }

    // A change of the model reported as an edit reports it, then the idle updates.
    void Refresh(long hint)
    {
        UpdateAllViewsAndPanes(&Pile(), nullptr, hint);
        // The update marks the tree for a rebuild that runs later in the event loop. A hidden pane
        // keeps its rebuild pending, so this wait is for a pane that shows.
        WindowTest::PumpUntil([this] { return !Pane().GetGateway().IsRebuildPending(); });
        WindowTest::Pump();
    }

    wxTreeItemId Module(int module)
    {
        // The gateway hands out its items as plain handles. A null handle gives an id whose IsOk()
        // is false, which the tests check before using it.
        return wxTreeItemId(reinterpret_cast<void*>(Pane().GetGateway().GetModuleItem(module)));
    }

    void DoubleClick(const wxTreeItemId& item)
    {
        // The item is selected first, as the first click of a real double click does. The
        // activation is then handled at once, and the pump delivers what the handler posted.
        Tree().SelectItem(item);
        wxTreeEvent activated(wxEVT_TREE_ITEM_ACTIVATED, &Tree(), item);
        Tree().ProcessWindowEvent(activated);
        WindowTest::Pump();
    }

    int NqPhiWindows()
    {
        int count = 0;
        // Each comparison adds 1 or 0, so a second window of the same name would show as 2.
        for (wxView* view : m_pDocument->GetViewsVector())
            count += view->GetViewName() == "Nq-Phi Curves";
        return count;
    }

    // Owned by the document manager. It is null until StartOnModel sets it and must be dropped
    // when the documents are closed, since Pile() dereferences it.
    wxDocument* m_pDocument = nullptr;
};

TEST_F(GatewayPaneTest, TheCaptionAndTreeFollowTheActiveModel)
{
    Start(Parsed({}));
    WindowTest::Pump();
    EXPECT_EQ(Caption(), "Gateway");
    EXPECT_TRUE(App().GetMainFrame()->GetAuiManager().GetPane(&Pane()).IsShown());
    // The count leaves the root out and takes direct children, so 0 means an empty tree even
    // though the root exists.
    EXPECT_EQ(Tree().GetChildrenCount(Tree().GetRootItem(), false), 0u);
    Stop();

    StartOnModel();
    EXPECT_EQ(Caption(), "pile1.pls : Gateway");
    EXPECT_EQ(Pane().GetGateway().GetDocument(), &Pile());
    wxTreeItemIdValue cookie;
    const wxTreeItemId input = Tree().GetFirstChild(Tree().GetRootItem(), cookie);
    EXPECT_EQ(Tree().GetItemText(input), "Input");
    EXPECT_EQ(Tree().GetItemText(Tree().GetNextSibling(input)), "Output");
    EXPECT_TRUE(Tree().IsExpanded(input)) << "the tree opens fully expanded";
    EXPECT_EQ(Tree().GetFont(), wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));

    // The document's refreshes reach the tree while the pane shows; hidden, the tree is rebuilt
    // when it shows again.
    Pile().m_PileData.m_UndrainedMaterials.resize(3);
    Refresh(HINT_UNDRAINED_MATERIALS);
    EXPECT_EQ(Tree().GetItemText(Module(MODULE_UNDRAINED_MATERIALS)), "Undrained Materials (3)");
    wxCommandEvent toggle(wxEVT_MENU, 34461);
    App().GetMainFrame()->ProcessWindowEvent(toggle);
    ASSERT_FALSE(App().GetMainFrame()->GetAuiManager().GetPane(&Pane()).IsShown());
    Pile().m_PileData.m_UndrainedMaterials.clear();
    // Refresh is not used here: with the pane hidden the rebuild stays pending, and its wait would
    // be in vain.
    UpdateAllViewsAndPanes(&Pile(), nullptr, HINT_UNDRAINED_MATERIALS);
    EXPECT_TRUE(Pane().GetGateway().IsRebuildPending());
    App().GetMainFrame()->ProcessWindowEvent(toggle);
    WindowTest::PumpUntil([this] { return !Pane().GetGateway().IsRebuildPending(); });
    // An empty list loses its count altogether: the text went from "(3)" to no brackets, not to
    // "(0)".
    EXPECT_EQ(Tree().GetItemText(Module(MODULE_UNDRAINED_MATERIALS)), "Undrained Materials");

    // Another model made active takes the tree and the refreshes with it.
    CPileDoc& first = Pile();
    wxDocument* second = App().GetDocManager()->CreateNewDocument();
    ASSERT_NE(second, nullptr);
    WindowTest::PumpUntil([this, second] { return Pane().GetGateway().GetDocument() == PileDocOf(second); });
    EXPECT_EQ(Caption(), wxString::FromUTF8(PileDocOf(second)->GetTitle() + " : Gateway"));
    // The explorer must leave the first model's observers as it joins the second's; otherwise
    // changes of an inactive model would still reach the tree.
    EXPECT_TRUE(first.GetObservers(IDocumentObserver::EXPLORER).empty());
    EXPECT_EQ(PileDocOf(second)->GetObservers(IDocumentObserver::EXPLORER).size(), 1u);

    // Closing the last model empties the tree.
    for (wxDocument* document : App().GetDocManager()->GetDocumentsVector())
        document->Modify(false);
    App().GetDocManager()->CloseDocuments(true);
    // Closing deletes the document, so the pointer is dropped before anything can call Pile()
    // again.
    m_pDocument = nullptr;
    WindowTest::PumpUntil([this] { return Caption() == "Gateway"; });
    EXPECT_EQ(Tree().GetChildrenCount(Tree().GetRootItem(), false), 0u);
    EXPECT_EQ(Pane().GetGateway().GetDocument(), nullptr);
}

TEST_F(GatewayPaneTest, ADisabledItemCannotBeSelected)
{
    StartOnModel();
    const wxTreeItemId tabular = Module(MODULE_TABULAR_OUTPUT);
    ASSERT_TRUE(tabular.IsOk());
    ASSERT_TRUE(Tree().IsItemDisabled(tabular)) << "no results";
    EXPECT_EQ(Tree().GetItemTextColour(tabular), wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    const wxTreeItemId titles = Module(MODULE_TITLES);
    EXPECT_EQ(Tree().GetItemTextColour(titles), wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));

    // A click of the mouse on the item: the selection change is refused and nothing stays selected.
    Tree().SelectItem(titles);
    ASSERT_TRUE(Tree().GetSelectedItem().IsOk());
    // A bounding rectangle exists just for an item in view, so the item is scrolled into view
    // before it is asked for.
    Tree().EnsureVisible(tabular);
    WindowTest::Pump();
    wxRect rect;
    // The last argument asks for the label's rectangle alone, so its centre lies on the text: a
    // label at (40, 100) of 80 by 20 is clicked at (80, 110).
    ASSERT_TRUE(Tree().GetBoundingRect(tabular, rect, true));
    // The click reaches the control as a selection change to the item.
    std::vector<wxTreeItemId> asked;
    // Skip passes the event on to the pane's own handler, whose refusal is what the test checks.
    Tree().Bind(wxEVT_TREE_SEL_CHANGING, [&asked](wxTreeEvent& event) {
        asked.push_back(event.GetItem());
        event.Skip();
    });
    wxUIActionSimulator mouse;
    mouse.MouseMove(Tree().ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2)));
    WindowTest::Pump();
    mouse.MouseClick();
    WindowTest::PumpUntil([&asked] { return !asked.empty(); });
    // The test expects something not to happen, so there is no condition to wait for; the extra
    // time lets a late selection show itself.
    WindowTest::PumpFor(200);
    EXPECT_FALSE(Tree().GetSelectedItem().IsOk());
    EXPECT_EQ(Pane().GetSelection(), IGatewayTree::NONE);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), tabular);

    // The same from the program.
    Tree().SelectItem(titles);
    Tree().SelectItem(tabular);
    EXPECT_FALSE(Tree().GetSelectedItem().IsOk());
}

TEST_F(GatewayPaneTest, DoubleClicksPostTheCommandOrOpenTheCurveEditorOnce)
{
    StartOnModel();
    std::vector<int> posted;
    CMainFrame& frame = *App().GetMainFrame();
    const auto record = [&posted](wxCommandEvent& event) { posted.push_back(event.GetId()); };
    // The recorder does not skip the event, so it consumes the command and the frame does not go
    // on to carry it out.
    frame.Bind(wxEVT_MENU, record, 34167);
    DoubleClick(Module(MODULE_UNDRAINED_MATERIALS));
    WindowTest::PumpUntil([&posted] { return !posted.empty(); });
    EXPECT_EQ(posted, std::vector<int>{34167});
    // The lambda has a name because wx finds the handler to remove by the same function object. It
    // refers to a local vector and must not stay bound after the test.
    frame.Unbind(wxEVT_MENU, record, 34167);

    Tarko::Data::GeoCurve curve("A");
    curve.SetRef(7);
    curve.GetPoints().resize(4);
    Pile().m_PileData.m_NqPhiCurves = {curve};
    Refresh(HINT_NQ_PHI_CURVES);
    wxTreeItemIdValue cookie;
    const wxTreeItemId child = Tree().GetFirstChild(Module(MODULE_NQ_PHI_CURVES), cookie);
    ASSERT_TRUE(child.IsOk());
    EXPECT_EQ(Tree().GetItemText(child), "A (4)");
    // Cleared first, so that the modified flag seen below can come from nothing but the double
    // click.
    Pile().SetModifiedFlag(false);
    ASSERT_EQ(NqPhiWindows(), 0);
    DoubleClick(child);
    EXPECT_EQ(NqPhiWindows(), 1);
    EXPECT_NE(Tarko::GetTarkoView(*m_pDocument, Davo::WINDOW_NQ_PHI_CURVES), nullptr);
    EXPECT_TRUE(Pile().IsModified());
    DoubleClick(child);
    EXPECT_EQ(NqPhiWindows(), 1) << "the open window is activated, not opened twice";

    // Help on the pane is its own topic.
    wxHelpEvent help(wxEVT_HELP, Tree().GetId());
    help.SetEventObject(&Tree());
    Tree().ProcessWindowEvent(help);
    EXPECT_EQ(frame.GetHelpService().GetLastContext(), 3040);
}

TEST_F(GatewayPaneTest, AScreenshotOfTheExplorerBesideAModel)
{
    StartOnModel();
    CPileData& model = Pile().m_PileData;
    model.m_UndrainedMaterials.resize(3);
    model.m_DrainedMaterials.resize(2);
    Tarko::Data::GeoCurve curve("Dense sand");
    curve.SetRef(3);
    curve.GetPoints().resize(5);
    model.m_NqPhiCurves = {curve};
    model.m_Stages[0].m_SoilProfiles.resize(1);
    model.m_Stages[0].m_AppliedLoads.resize(2);
    Refresh(HINT_ANALYSIS_OPTIONS);
    WindowTest::PumpUntil([this] { return Tree().IsShownOnScreen(); });
    // What the explorer shows is what the model holds: each list with its count, the curve with its
    // number of points.
    EXPECT_EQ(Tree().GetItemText(Module(MODULE_UNDRAINED_MATERIALS)), "Undrained Materials (3)");
    EXPECT_EQ(Tree().GetItemText(Module(MODULE_DRAINED_MATERIALS)), "Drained Materials (2)");
    EXPECT_EQ(Tree().GetItemText(Module(MODULE_SOIL_PROFILES)), "Soil Profiles (1)");
    EXPECT_EQ(Tree().GetItemText(Module(MODULE_STATIC_LOADS)), "Static Loads & Displacements (2)");
    wxTreeItemIdValue cookie;
    const wxTreeItemId sand = Tree().GetFirstChild(Module(MODULE_NQ_PHI_CURVES), cookie);
    ASSERT_TRUE(sand.IsOk());
    EXPECT_EQ(Tree().GetItemText(sand), "Dense sand (5)");
    // The sizes are read again after the rebuild to show that filling the tree left the model as
    // it was set.
    EXPECT_EQ(model.m_UndrainedMaterials.size(), 3u);
    ASSERT_EQ(model.m_NqPhiCurves.size(), 1u);
    EXPECT_EQ(model.m_NqPhiCurves.front().NumPoints(), 5);
    const std::string path = WindowTest::SaveScreenshot(*App().GetMainFrame(), "explorer");
    EXPECT_FALSE(path.empty());
}

} // namespace
