// The property panes in the program's frame: the grid's properties, an edit and its refresh, properties hidden and shown, refusals, results, and pictures.
#include "app/dialogs/wx/PropertyPaneGrid.h"

#include "app/dialogs/core/AnalysisOptionsPropGridUtils.h"
#include "app/dialogs/core/CapacityDataWizard.h"
#include "app/dialogs/core/ConcreteStrengthControls.h"
#include "app/dialogs/core/EC7Page.h"
#include "app/dialogs/core/ConvergencePropGridUtils.h"
#include "app/dialogs/core/PileTitlesPropGridUtils.h"
#include "app/dialogs/core/PileUnitsPropGridUtils.h"
#include "app/graphics/core/PileCapacityCharts.h"
#include "app/graphics/wx/CapacityChartWindows.h"
#include "app/dialogs/core/SettlementPropGridUtils.h"
#include "app/dialogs/core/ThermalPropGridUtils.h"
#include "app/document/ActivePileDoc.h"
#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "app/report/wx/ReportView.h"
#include "app/shell/wx/GatewayPane.h"
#include "app/tables/core/TableView.h"
#include "app/tables/wx/TableFrameEx.h"
#include "app/ui/core/CommandIds.h"
#include "app/ui/PileDocHolder.h"
#include "app/ui/TreeControlEx.h"
#include "tests/app/shell/wx/PileAppFixture.h"
#include "engine/design/EC7.h"
#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/FullModel.h"
#include "tests/common/RunStandIns.h"

#include <wx/propgrid/manager.h>
#include <wx/propgrid/props.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace PileWindowTest;

constexpr int kTitles = 0; // the panes' types in the frame's factory
constexpr int kUnits = 1;
constexpr int kSettlement = 2;
constexpr int kAnalysisOptions = 3;
constexpr int kConvergence = 4;
constexpr int kThermal = 5;

// Records the hints it is given.
class CHintRecorder : public IDocumentObserver
{
public:
    void OnUpdate(const IDocumentObserver*, long hint) override { m_Hints.push_back(hint); }
    std::vector<long> m_Hints;
};

class PropertyPaneGridTest : public PileAppFixture
{
protected:
    // The program started on a model saved as pile1.pls, with both panes shown and filled.
    void StartOnModel()
    {
        StartWithoutPanes();
        ShowPanes();
        WindowTest::PumpUntil([this] { return Pane(kConvergence).FindProperty(1) != nullptr; });
    }

    // The program started on a model saved as pile1.pls, no pane shown.
    void StartWithoutPanes()
    {
        Start(Parsed({"--", SavedModel("pile1.pls")}));
        ASSERT_EQ(DocumentCount(), 1u);
        m_pDocument = App().GetDocManager()->GetDocumentsVector()[0];
    }

    void ShowPanes()
    {
        App().GetMainFrame()->OnDataPropertyPaneItem(kAnalysisOptions);
        App().GetMainFrame()->OnDataPropertyPaneItem(kConvergence);
    }

    CPileDoc& Pile() { return *PileDocOf(m_pDocument); }
    CPropertyGridPane& Pane(int type) { return dynamic_cast<CPropertyGridPane&>(*App().GetMainFrame()->GetPane(type)); }
    wxPropertyGrid& Grid(int type) { return Pane(type).GetGrid(); }
    static int IdOf(const wxPGProperty* property) { return CPropertyGridPane::IdOf(property); }
    // Whether the pane's description box shows the text (whatever lines it is wrapped into).
    bool HelpLineShows(int type, const std::string& text)
    {
        for (wxWindow* child : Pane(type).GetChildren())
            if (auto* manager = dynamic_cast<wxPropertyGridManager*>(child))
                for (wxWindow* part : manager->GetChildren())
                    if (auto* label = dynamic_cast<wxStaticText*>(part)) {
                        wxString shown = label->GetLabel();
                        shown.Replace("\n", " ");
                        if (shown.utf8_string() == text)
                            return true;
                    }
        return false;
    }

    // The texts of a pane's properties, in order.
    std::vector<std::string> Texts(int type)
    {
        std::vector<std::string> texts;
        for (wxPropertyGridIterator it = Grid(type).GetIterator(); !it.AtEnd(); ++it)
            texts.push_back((*it)->GetValueAsString().utf8_string());
        return texts;
    }

    // Whether the pane shows the property of an id.
    bool Shows(int type, int id)
    {
        const wxPGProperty* property = Pane(type).FindProperty(id);
        return property && !property->HasFlag(wxPG_PROP_HIDDEN);
    }

    // The pane of a type shown and filled.
    void ShowPane(int type)
    {
        App().GetMainFrame()->OnDataPropertyPaneItem(type);
        WindowTest::PumpUntil([this, type] { return Grid(type).GetRoot()->GetChildCount() > 0; });
    }

    // Whether every property of both panes is read-only (or, with false, none is).
    bool AllReadOnly(bool readOnly)
    {
        for (const int type : {kAnalysisOptions, kConvergence}) {
            for (wxPropertyGridIterator it = Grid(type).GetIterator(); !it.AtEnd(); ++it) {
                if (((*it)->HasFlag(wxPG_PROP_READONLY) != 0) != readOnly)
                    return false;
            }
        }
        return true;
    }

    // Once the refreshes of an edit or hint have reached every pane.
    void PumpRefills()
    {
        WindowTest::PumpUntil([] {
            for (int type = 0; type < App().GetMainFrame()->GetNumPanes(); ++type) {
                const auto* pane = dynamic_cast<const CPropertyGridPane*>(App().GetMainFrame()->GetPane(type));
                if (pane && pane->IsRefillPending())
                    return false;
            }
            return true;
        });
        WindowTest::Pump();
    }

    bool ExplorerShows(const wxString& text)
    {
        CTreeControlEx& tree = dynamic_cast<CGatewayPane&>(*App().GetMainFrame()->GetExplorerPane()).GetTree();
        std::vector<wxTreeItemId> items{tree.GetRootItem()};
        while (!items.empty()) {
            const wxTreeItemId item = items.back();
            items.pop_back();
            if (item != tree.GetRootItem() && tree.GetItemText(item).StartsWith(text))
                return true;
            wxTreeItemIdValue cookie;
            for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk();
                 child = tree.GetNextChild(item, cookie))
                items.push_back(child);
        }
        return false;
    }

    wxDocument* m_pDocument = nullptr;
};

TEST_F(PropertyPaneGridTest, BothPanesShowTheModelAsTheirKindsOfProperty)
{
    StartOnModel();
    wxPropertyGrid& options = Grid(kAnalysisOptions);
    EXPECT_EQ(Texts(kAnalysisOptions),
              (std::vector<std::string>{"True", "False", "Calculated", "Elevation", "Single stage"}));
    EXPECT_NE(dynamic_cast<wxBoolProperty*>(Pane(kAnalysisOptions).FindProperty(1)), nullptr);
    EXPECT_NE(dynamic_cast<wxEnumProperty*>(options.GetProperty("Datum Information")), nullptr);
    EXPECT_EQ(options.GetProperty("Datum Information")->GetHelpString(), "Datum Information");
    ASSERT_NE(options.GetProperty("Analysis Options"), nullptr);
    EXPECT_TRUE(options.GetProperty("Analysis Options")->IsCategory());

    EXPECT_EQ(Texts(kConvergence), (std::vector<std::string>{"1000", "0.010", "1.000", "1.000"}));
    wxPGProperty* tolerance =
        Pane(kConvergence).FindProperty(Tarko::CConvergencePropGridUtils::SKIN_FRICTION_TOLERANCE);
    ASSERT_NE(tolerance, nullptr);
    EXPECT_NE(dynamic_cast<wxFloatProperty*>(tolerance), nullptr);
    EXPECT_EQ(tolerance->GetHelpString(), "Tolerance for pressure convergence [kPa]");
    EXPECT_NE(dynamic_cast<wxIntProperty*>(Pane(kConvergence).FindProperty(1)), nullptr);
    EXPECT_TRUE(AllReadOnly(false));
    EXPECT_EQ(Pane(kAnalysisOptions).GetHint(), 1);
    EXPECT_EQ(Pane(kConvergence).GetHint(), 633);
}

TEST_F(PropertyPaneGridTest, AnEditChangesTheModelRefreshesEverythingAndSelectsThePropertyAgain)
{
    StartOnModel();
    Pile().SetModifiedFlag(false);
    EXPECT_FALSE(ExplorerShows("Stage Tree View"));
    wxPropertyGrid& grid = Grid(kAnalysisOptions);
    ASSERT_TRUE(grid.ChangePropertyValue("Staged Analysis", wxString("Multiple stages")));
    EXPECT_TRUE(Pile().m_PileData.m_AnalysisOptions.GetMultipleStages());
    EXPECT_TRUE(Pile().IsModified());
    EXPECT_TRUE(Pane(kAnalysisOptions).IsRefillPending()) << "the grid is rebuilt after its event";
    PumpRefills();
    EXPECT_TRUE(ExplorerShows("Stage Tree View"));
    EXPECT_EQ(grid.GetPropertyValueAsString("Staged Analysis"), "Multiple stages");
    ASSERT_NE(grid.GetSelection(), nullptr);
    EXPECT_EQ(grid.GetSelection()->GetName(), "Staged Analysis");
    const wxWindow* focus = wxWindow::FindFocus();
    EXPECT_TRUE(focus == &grid || (focus && focus->GetParent() == &grid)) << "the grid keeps the focus";

    // The first row is selected again too.
    ASSERT_TRUE(grid.ChangePropertyValue("Capacity Analysis", false));
    PumpRefills();
    ASSERT_NE(grid.GetSelection(), nullptr);
    EXPECT_EQ(grid.GetSelection()->GetName(), "Capacity Analysis");
    EXPECT_FALSE(Pile().m_PileData.m_AnalysisOptions.GetCalcCapacity());

    // A convergence number in the display unit, read back in model units.
    ASSERT_TRUE(Grid(kConvergence).ChangePropertyValue("Tolerance for displacement convergence", 0.5));
    PumpRefills();
    EXPECT_DOUBLE_EQ(Pile().m_PileData.m_ConvergenceControl.GetToleranceForDisplacement(), 5e-4);
    EXPECT_EQ(Texts(kConvergence)[1], "0.500");
}

TEST_F(PropertyPaneGridTest, ZeroIsRefusedInTheNumbersWithTheMessageInTheStatusBar)
{
    StartOnModel();
    Pile().SetModifiedFlag(false);
    wxStatusBar* status = App().GetMainFrame()->GetStatusBar();
    status->SetStatusText("");
    const std::vector<std::string> before = Texts(kConvergence);
    for (const char* name :
         {"Tolerance for displacement convergence", "Tolerance for skin friction convergence", "Damping coefficient"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Grid(kConvergence).ChangePropertyValue(name, 0.0));
    }
    PumpRefills();
    EXPECT_EQ(Texts(kConvergence), before) << "each property keeps its value";
    EXPECT_TRUE(Pile().m_PileData.m_ConvergenceControl == CConvergenceControl{});
    EXPECT_FALSE(Pile().IsModified());
    EXPECT_FALSE(status->GetStatusText().empty());
}

// "nan" parsed and the toolkit's range test let it through into the model; a number beyond the
// largest entry became infinity once stored. A damping of 1e-9 was taken and then refused at
// Analyse, one of 1e11 turned its row red without a word, and the whole numbers took any number.
// Each is refused with the property's name, unit and the range the analysis holds, in the status
// bar and in the pane's own description box under the row.
TEST_F(PropertyPaneGridTest, NotANumberOrANumberOutOfRangeIsRefusedNamingThePropertyAndItsRange)
{
    StartOnModel();
    ShowPane(kSettlement);
    Pile().SetModifiedFlag(false);
    const CConvergenceControl convergence = Pile().m_PileData.m_ConvergenceControl;
    const AnalysisOptions options = Pile().m_PileData.m_AnalysisOptions;
    wxStatusBar* status = App().GetMainFrame()->GetStatusBar();
    const struct
    {
        int type;
        const char* name;
        const char* typed;
        const char* message;
    } rows[] = {
        {kConvergence, "Damping coefficient", "nan", "Damping coefficient: Enter a value from 1e-06 to 1e+18."},
        {kConvergence, "Damping coefficient", "1e308", "Damping coefficient: Enter a value from 1e-06 to 1e+18."},
        {kConvergence, "Damping coefficient", "1e-9", "Damping coefficient: Enter a value from 1e-06 to 1e+18."},
        {kConvergence, "Damping coefficient", "1e19", "Damping coefficient: Enter a value from 1e-06 to 1e+18."},
        {kConvergence, "Max number of iterations", "50001", "Max number of iterations: Enter a value from 1 to 50000."},
        {kSettlement, "Rigid boundary level", "NaN", "Rigid boundary level [m]: Enter a value from -1e+10 to 1e+10."},
        {kSettlement, "Rigid boundary level", "-1e300",
         "Rigid boundary level [m]: Enter a value from -1e+10 to 1e+10."},
        {kSettlement, "Number of pile elements", "0", "Number of pile elements: Enter a value from 1 to 1000."},
        {kSettlement, "Number of increments", "100001", "Number of increments: Enter a value from 1 to 100000."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " " + row.typed);
        status->SetStatusText("");
        EXPECT_FALSE(Grid(row.type).ChangePropertyValue(row.name, wxString(row.typed)));
        PumpRefills();
        EXPECT_EQ(status->GetStatusText().utf8_string(), row.message);
        EXPECT_TRUE(HelpLineShows(row.type, row.message)) << "in the pane itself";
    }
    EXPECT_TRUE(Pile().m_PileData.m_ConvergenceControl == convergence);
    EXPECT_EQ(Pile().m_PileData.m_AnalysisOptions.GetRigidBoundaryLevel(), options.GetRigidBoundaryLevel());
    EXPECT_EQ(Pile().m_PileData.m_AnalysisOptions.GetNum_Pile_Elements(), options.GetNum_Pile_Elements());
    EXPECT_EQ(Pile().m_PileData.m_AnalysisOptions.GetNum_Load_Inc(), options.GetNum_Load_Inc());
    EXPECT_FALSE(Pile().IsModified());
    EXPECT_FALSE(Grid(kConvergence).ChangePropertyValue("Damping coefficient", wxString("1e19")));
    PumpRefills();
    WindowTest::SaveScreenshot(*App().GetMainFrame(), "pane-damping-refused");

    // The bounds themselves are taken.
    ASSERT_TRUE(Grid(kConvergence).ChangePropertyValue("Damping coefficient", wxString("1e-6")));
    ASSERT_TRUE(Grid(kSettlement).ChangePropertyValue("Number of pile elements", wxString("1000")));
    PumpRefills();
    EXPECT_EQ(Pile().m_PileData.m_ConvergenceControl.GetDampingCoefficient(), 1e-6);
    EXPECT_EQ(Pile().m_PileData.m_AnalysisOptions.GetNum_Pile_Elements(), 1000);
}

TEST_F(PropertyPaneGridTest, WithResultsEveryPropertyIsReadOnlyUntilTheyAreDeleted)
{
    StartOnModel();
    Pile().m_PileData.m_StageResults.push_back(PileTest::FullStageResults());
    UpdateAllViewsAndPanes(&Pile(), nullptr, HINT_ANALYSIS_FINISHED);
    PumpRefills();
    EXPECT_TRUE(AllReadOnly(true));
    WindowTest::SaveScreenshot(*App().GetMainFrame(), "property_panes_with_results");
    ASSERT_TRUE(DeleteResults(&Pile(), false));
    PumpRefills();
    EXPECT_TRUE(AllReadOnly(false));
}

TEST_F(PropertyPaneGridTest, AnEditBeforeTheGridFollowedAnotherModelChangesNeitherModel)
{
    StartOnModel();
    wxDocument* second = App().OpenDocumentFile(SavedModel("pile2.pls"));
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(GetActivePileDoc(), PileDocOf(second));
    // No idle time has passed: the grid still shows the first model.
    ASSERT_EQ(Texts(kConvergence)[3], "1.000");
    Grid(kConvergence).ChangePropertyValue("Damping coefficient", 0.5);
    // The first model's values are not written into the second; the grid follows the second.
    EXPECT_TRUE(Pile().m_PileData.m_ConvergenceControl == CConvergenceControl{});
    EXPECT_TRUE(PileDocOf(second)->m_PileData.m_ConvergenceControl == CConvergenceControl{});
    EXPECT_FALSE(PileDocOf(second)->IsModified());
    PumpRefills();
    EXPECT_EQ(Texts(kConvergence)[3], "1.000");
    ASSERT_TRUE(Grid(kConvergence).ChangePropertyValue("Damping coefficient", 0.5));
    EXPECT_DOUBLE_EQ(PileDocOf(second)->m_PileData.m_ConvergenceControl.GetDampingCoefficient(), 0.5);
    EXPECT_TRUE(Pile().m_PileData.m_ConvergenceControl == CConvergenceControl{});
}

TEST_F(PropertyPaneGridTest, WithoutADocumentNeitherPaneHasProperties)
{
    Start(Parsed({}));
    ShowPanes();
    WindowTest::Pump();
    WindowTest::PumpUntil([this] { return Pane(kConvergence).IsShownOnScreen(); });
    WindowTest::Pump();
    EXPECT_EQ(Grid(kAnalysisOptions).GetRoot()->GetChildCount(), 0u);
    EXPECT_EQ(Grid(kConvergence).GetRoot()->GetChildCount(), 0u);
}

TEST_F(PropertyPaneGridTest, AScreenshotOfBothPanesDocked)
{
    StartOnModel();
    // As the user leaves it after an edit.
    ASSERT_TRUE(Grid(kConvergence).ChangePropertyValue("Tolerance for skin friction convergence", 2.5));
    PumpRefills();
    WindowTest::PumpUntil([this] { return Grid(kConvergence).IsShownOnScreen(); });
    // 2.5 kPa shown is 2500 Pa held; the other values as the model holds them.
    EXPECT_EQ(Texts(kConvergence), (std::vector<std::string>{"1000", "0.010", "2.500", "1.000"}));
    EXPECT_DOUBLE_EQ(Pile().m_PileData.m_ConvergenceControl.GetToleranceForSkinFriction(), 2500.0);
    EXPECT_EQ(Pile().m_PileData.m_ConvergenceControl.GetMax_Num_Iterations(), 1000);
    EXPECT_EQ(Texts(kAnalysisOptions),
              (std::vector<std::string>{"True", "False", "Calculated", "Elevation", "Single stage"}));
    const std::string path = WindowTest::SaveScreenshot(*App().GetMainFrame(), "property_panes");
    EXPECT_FALSE(path.empty());
}

TEST_F(PropertyPaneGridTest, TzCurvesHideTheContinuumsPropertiesAlsoAfterTheRefill)
{
    StartWithoutPanes();
    ShowPane(kSettlement);
    using Fields = Tarko::CSettlementPropGridUtils;
    const int continuum[] = {Fields::MODULUS_ABOVE_TOE, Fields::MODULUS_BELOW_TOE, Fields::RIGID_BOUNDARY_LEVEL,
                             Fields::POISSON_RATIO, Fields::SOIL_ABOVE_BASE};
    for (const int id : continuum)
        EXPECT_TRUE(Shows(kSettlement, id)) << id;
    EXPECT_EQ(Pane(kSettlement).FindProperty(Fields::MODULUS_ABOVE_TOE)->GetHelpString(),
              "Young's modulus of soil above toe level of pile [kPa]");
    ASSERT_TRUE(Grid(kSettlement).ChangePropertyValue("Calculation method", wxString("t-z curves")));
    PumpRefills();
    EXPECT_EQ(Pile().m_PileData.m_AnalysisOptions.GetSettlementCalcMethod(), AnalysisOptions::T_Z);
    for (const int id : continuum)
        EXPECT_FALSE(Shows(kSettlement, id)) << id;
    EXPECT_TRUE(Shows(kSettlement, Fields::INCREMENT_TYPE));
    // A negative rigid boundary level is accepted; a zero modulus is refused.
    ASSERT_TRUE(Grid(kSettlement).ChangePropertyValue("Calculation method", wxString("Mindlin")));
    PumpRefills();
    ASSERT_TRUE(Grid(kSettlement).ChangePropertyValue("Rigid boundary level", -5.0));
    EXPECT_FALSE(Grid(kSettlement).ChangePropertyValue("Young's modulus of soil below toe level of pile", 0.0));
    PumpRefills();
    for (const int id : continuum)
        EXPECT_TRUE(Shows(kSettlement, id)) << id;
    EXPECT_FLOAT_EQ(Pile().m_PileData.m_AnalysisOptions.GetRigidBoundaryLevel(), -5.0f);
    EXPECT_FLOAT_EQ(Pile().m_PileData.m_AnalysisOptions.GetYoungsModulus_Below_ToeLevel(), 4e7f);
    WindowTest::PumpUntil([this] { return Grid(kSettlement).IsShownOnScreen(); });
    EXPECT_FALSE(WindowTest::SaveScreenshot(*App().GetMainFrame(), "settlement_pane_mindlin").empty());
}

TEST_F(PropertyPaneGridTest, TickingCyclicRemindsShowsTheCyclesPropertiesAndTellsTheExplorer)
{
    StartWithoutPanes();
    ShowPane(kSettlement);
    ShowPane(kThermal);
    using Fields = Tarko::CThermalPropGridUtils;
    EXPECT_TRUE(Shows(kThermal, Fields::NON_CYCLIC));
    EXPECT_TRUE(Shows(kThermal, Fields::CYCLIC));
    for (const int id : {Fields::TEMPERATURE_CHANGE, Fields::CYCLES, Fields::LOAD_TYPE, Fields::TEMPERATURE_AMPLITUDE,
                         Fields::LEVEL, Fields::LOAD_AMPLITUDE})
        EXPECT_FALSE(Shows(kThermal, id)) << id;
    CHintRecorder explorer;
    Pile().AddObserver(IDocumentObserver::EXPLORER, &explorer);
    const std::size_t boxes = m_Prompt.Boxes().size();

    ASSERT_TRUE(Grid(kThermal).ChangePropertyValue("Cyclic", true));
    ASSERT_EQ(m_Prompt.Boxes().size(), boxes + 1);
    EXPECT_EQ(m_Prompt.Boxes().back().m_sText, Fields::kThermalExpansionReminder);
    EXPECT_EQ(Pile().m_PileData.m_Stages[0].IsCyclic(), 1);
    EXPECT_EQ(explorer.m_Hints, std::vector<long>{633});
    PumpRefills();
    EXPECT_TRUE(Shows(kThermal, Fields::CYCLES));
    EXPECT_TRUE(Shows(kThermal, Fields::LOAD_TYPE));
    EXPECT_TRUE(Shows(kThermal, Fields::LEVEL)) << "a new stage's cycles are mechanical";
    EXPECT_TRUE(Shows(kThermal, Fields::LOAD_AMPLITUDE));
    EXPECT_FALSE(Shows(kThermal, Fields::TEMPERATURE_AMPLITUDE));
    EXPECT_FALSE(Shows(kThermal, Fields::TEMPERATURE_CHANGE));
    Pile().RemoveObserver(&explorer);

    // The next stage's hint: the pane shows that stage, and an edit writes it.
    CPileData& model = Pile().m_PileData;
    model.m_Stages.emplace_back().SetNumCycles(7);
    model.m_iCurrentStage = 1;
    UpdateAllViewsAndPanes(&Pile(), nullptr, HINT_NEXT_STAGE);
    PumpRefills();
    EXPECT_FALSE(Pane(kThermal).FindProperty(Fields::CYCLIC)->GetValue().GetBool());
    EXPECT_FALSE(Shows(kThermal, Fields::CYCLES));
    ASSERT_TRUE(Grid(kThermal).ChangePropertyValue("Cyclic", true));
    PumpRefills();
    EXPECT_EQ(model.m_Stages[1].IsCyclic(), 1);
    EXPECT_EQ(Grid(kThermal).GetPropertyValueAsString("Number of cycles"), "7");
    EXPECT_EQ(m_Prompt.Boxes().size(), boxes + 1) << "the first stage is cyclic already";
    model.m_iCurrentStage = 0;
    UpdateAllViewsAndPanes(&Pile(), nullptr, HINT_PREVIOUS_STAGE);

    // Both panes as the user leaves them.
    ASSERT_TRUE(Grid(kSettlement).ChangePropertyValue("Calculation method", wxString("t-z curves")));
    PumpRefills();
    WindowTest::PumpUntil([this] { return Grid(kThermal).IsShownOnScreen(); });
    EXPECT_FALSE(WindowTest::SaveScreenshot(*App().GetMainFrame(), "settlement_and_thermal_panes").empty());
}

// A property selected in one stage and hidden in the stage chosen next was selected again by the
// refill: the toolkit then showed its value box alone, a number without a name ("0" after Previous).
TEST_F(PropertyPaneGridTest, AStageThatHidesTheSelectedPropertyLeavesNoValueBoxWithoutItsName)
{
    StartWithoutPanes();
    ShowPane(kThermal);
    // Stage 1 applies every thermal and cyclic row the first stage (without any) hides.
    CPileData& model = Pile().m_PileData;
    CStageData& loaded = model.m_Stages.emplace_back();
    loaded.SetNonCyclicThermalLoadApplied(1);
    loaded.SetCyclic(1);
    loaded.SetNumCycles(5);
    wxPropertyGrid& grid = Grid(kThermal);
    const auto command = [](int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(App().GetMainFrame());
        App().GetMainFrame()->ProcessWindowEvent(event);
    };
    using Fields = Tarko::CThermalPropGridUtils;
    for (const int id : {Fields::TEMPERATURE_CHANGE, Fields::CYCLES, Fields::LEVEL, Fields::LOAD_AMPLITUDE}) {
        SCOPED_TRACE(id);
        command(Davo::Commands::ID_NEXT_STAGE);
        PumpRefills();
        ASSERT_EQ(model.m_iCurrentStage, 1);
        ASSERT_TRUE(Shows(kThermal, id));
        grid.SelectProperty(Pane(kThermal).FindProperty(id), true);
        ASSERT_NE(grid.GetEditorControl(), nullptr);

        command(Davo::Commands::ID_PREVIOUS_STAGE);
        PumpRefills();
        ASSERT_EQ(model.m_iCurrentStage, 0);
        EXPECT_FALSE(Shows(kThermal, id));
        const wxPGProperty* selection = grid.GetSelection();
        EXPECT_TRUE(selection == nullptr || !selection->HasFlag(wxPG_PROP_HIDDEN)) << IdOf(selection);
        const wxWindow* editor = grid.GetEditorControl();
        EXPECT_TRUE(editor == nullptr || !editor->IsShown());
    }
    WindowTest::PumpUntil([&grid] { return grid.IsShownOnScreen(); });
    EXPECT_FALSE(WindowTest::SaveScreenshot(*App().GetMainFrame(), "thermal_pane_after_previous").empty());
}

// A property hidden by an edit in its own pane, with no stage change, is deselected as one hidden by
// another stage is: with a row of the cycles selected in its value box, unticking Cyclic hides the
// row, and neither a hidden selection nor its value box stays, when the edit returns nor after the
// pane is filled again. The toolkit deselects a row it hides itself, unless its window is frozen (as
// a frame holds its windows while it lays them out): then the pane's own deselection is all there is.
TEST_F(PropertyPaneGridTest, UntickingCyclicLeavesNoHiddenSelectionOrValueBoxOfTheCycles)
{
    StartWithoutPanes();
    ShowPane(kThermal);
    wxPropertyGrid& grid = Grid(kThermal);
    // A value box on the screen belongs to a selected row that shows its name (Cyclic, selected
    // again once the pane is filled again after its edit).
    const auto noHiddenSelection = [&] {
        const wxPGProperty* selection = grid.GetSelection();
        const bool shown = selection != nullptr && !selection->HasFlag(wxPG_PROP_HIDDEN);
        EXPECT_TRUE(selection == nullptr || shown) << IdOf(selection);
        const wxWindow* editor = grid.GetEditorControl();
        EXPECT_TRUE(editor == nullptr || !editor->IsShown() || shown) << "a value box without its name";
    };
    using Fields = Tarko::CThermalPropGridUtils;
    for (const bool frozen : {false, true}) {
        for (const int id : {Fields::CYCLES, Fields::LEVEL, Fields::LOAD_AMPLITUDE}) {
            SCOPED_TRACE(testing::Message() << "property " << id << (frozen ? ", the pane frozen" : ""));
            ASSERT_TRUE(grid.ChangePropertyValue("Cyclic", true));
            PumpRefills();
            ASSERT_TRUE(Shows(kThermal, id));
            grid.SelectProperty(Pane(kThermal).FindProperty(id), true);
            ASSERT_NE(grid.GetEditorControl(), nullptr);

            if (frozen)
                Pane(kThermal).Freeze();
            ASSERT_TRUE(grid.ChangePropertyValue("Cyclic", false));
            if (frozen)
                Pane(kThermal).Thaw();
            EXPECT_EQ(Pile().m_PileData.m_iCurrentStage, 0) << "no stage change";
            EXPECT_EQ(Pile().m_PileData.m_Stages[0].IsCyclic(), 0);
            EXPECT_FALSE(Shows(kThermal, id));
            noHiddenSelection();
            PumpRefills();
            EXPECT_FALSE(Shows(kThermal, id));
            noHiddenSelection();
        }
    }
    WindowTest::PumpUntil([&grid] { return grid.IsShownOnScreen(); });
    EXPECT_FALSE(WindowTest::SaveScreenshot(*App().GetMainFrame(), "thermal_pane_after_cyclic_unticked").empty());
}

// The thermal pane took only numbers above 0: no cooling stage, no cycle starting in tension, no
// cyclic load at a pile head at level 0; and any number of cycles, where the run expands at most
// 1000. In the program's frame, each of the first is taken and stored, and 1001 cycles refused naming
// the property and its range.
TEST_F(PropertyPaneGridTest, TheThermalPaneTakesCoolingTensionAndTheHeadAndRefusesTooManyCycles)
{
    StartWithoutPanes();
    ShowPane(kThermal);
    ASSERT_TRUE(Grid(kThermal).ChangePropertyValue("Cyclic", true));
    PumpRefills();
    ASSERT_TRUE(Grid(kThermal).ChangePropertyValue("Level", wxString("0")));
    ASSERT_TRUE(Grid(kThermal).ChangePropertyValue("Amplitude of load cycle", wxString("-250")));
    ASSERT_TRUE(Grid(kThermal).ChangePropertyValue("Non-cyclic", true));
    PumpRefills();
    ASSERT_TRUE(Grid(kThermal).ChangePropertyValue("Temperature change over ambient", wxString("-20")));
    PumpRefills();
    const CStageData& stage = Pile().m_PileData.m_Stages[0];
    EXPECT_EQ(stage.GetCyclicLoadLocation(), 0.0);
    EXPECT_EQ(stage.GetCyclicMechLoad(), -250e3) << "kN";
    EXPECT_EQ(stage.GetTempRange(), -20.0);

    wxStatusBar* status = App().GetMainFrame()->GetStatusBar();
    status->SetStatusText("");
    const std::string message = "Number of cycles: Enter a value from 0 to 1000.";
    EXPECT_FALSE(Grid(kThermal).ChangePropertyValue("Number of cycles", wxString("1001")));
    PumpRefills();
    EXPECT_EQ(status->GetStatusText().utf8_string(), message);
    EXPECT_TRUE(HelpLineShows(kThermal, message));
    EXPECT_EQ(stage.GetNumCycles(), 1);
    WindowTest::PumpUntil([this] { return Grid(kThermal).IsShownOnScreen(); });
    EXPECT_FALSE(WindowTest::SaveScreenshot(*App().GetMainFrame(), "thermal_pane_cooling_refused_cycles").empty());
}

TEST_F(PropertyPaneGridTest, AllSixPanesAreGridsAndALengthInMillimetresRefillsTheSettlementPane)
{
    StartWithoutPanes();
    for (int type = 0; type < App().GetMainFrame()->GetNumPanes(); ++type)
        EXPECT_NE(dynamic_cast<CPropertyGridPane*>(App().GetMainFrame()->GetPane(type)), nullptr) << type;
    ShowPane(kUnits);
    ShowPane(kSettlement);
    Pile().m_PileData.m_AnalysisOptions.SetRigidBoundaryLevel(-5.0f);
    UpdateAllViewsAndPanes(&Pile(), nullptr, HINT_SETTLEMENT_DATA);
    PumpRefills();
    const int level = Tarko::CSettlementPropGridUtils::RIGID_BOUNDARY_LEVEL;
    EXPECT_EQ(Pane(kSettlement).FindProperty(level)->GetValueAsString(), "-5.000");
    Pile().SetModifiedFlag(false);

    // The rigid boundary's row chosen in the settlement pane: its help line follows the change.
    ASSERT_TRUE(Grid(kSettlement).SelectProperty(Pane(kSettlement).FindProperty(level), false));
    ASSERT_TRUE(Grid(kUnits).ChangePropertyValue("Length", wxString("mm")));
    PumpRefills();
    EXPECT_EQ(IdOf(Grid(kSettlement).GetSelection()), level);
    EXPECT_TRUE(HelpLineShows(kSettlement, "Rigid boundary level [mm]"));
    EXPECT_EQ(Pile().m_PileData.GetUnits().GetCurSel(Tarko::DIMENSION_LENGTH), 1);
    EXPECT_TRUE(Pile().IsModified());
    EXPECT_EQ(Grid(kUnits).GetPropertyValueAsString("Length"), "mm");
    EXPECT_EQ(Pane(kSettlement).FindProperty(level)->GetValueAsString(), "-5000.000");
    EXPECT_EQ(Pane(kSettlement).FindProperty(level)->GetHelpString(), "Rigid boundary level [mm]");
}

TEST_F(PropertyPaneGridTest, TheTitlesPaneEditsTheNotesAndShowsTheFileNameReadOnly)
{
    StartWithoutPanes();
    ShowPane(kTitles);
    ShowPane(kUnits);
    wxPGProperty* fileName = Pane(kTitles).FindProperty(Tarko::TitlesPropGridUtils::FILE_NAME);
    ASSERT_NE(fileName, nullptr);
    EXPECT_TRUE(fileName->HasFlag(wxPG_PROP_READONLY));
    EXPECT_NE(dynamic_cast<wxLongStringProperty*>(Pane(kTitles).FindProperty(Tarko::TitlesPropGridUtils::NOTES)),
              nullptr);
    Pile().SetModifiedFlag(false);
    ASSERT_TRUE(Grid(kTitles).ChangePropertyValue("Notes", wxString("Site A\nBorehole 3")));
    EXPECT_EQ(Pile().m_PileData.GetTitles().Notes(), "Site A\nBorehole 3");
    EXPECT_TRUE(Pile().IsModified());
    PumpRefills();
    WindowTest::PumpUntil([this] { return Grid(kUnits).IsShownOnScreen(); });
    EXPECT_FALSE(WindowTest::SaveScreenshot(*App().GetMainFrame(), "titles_and_units_panes").empty());

    // With results neither the notes nor a unit can be changed.
    Pile().m_PileData.m_StageResults.push_back(PileTest::FullStageResults());
    UpdateAllViewsAndPanes(&Pile(), nullptr, HINT_ANALYSIS_FINISHED);
    PumpRefills();
    EXPECT_TRUE(Pane(kTitles).FindProperty(Tarko::TitlesPropGridUtils::NOTES)->HasFlag(wxPG_PROP_READONLY));
    EXPECT_TRUE(Pane(kUnits).FindProperty(Tarko::CPileUnitsPropGridUtils::LENGTH)->HasFlag(wxPG_PROP_READONLY));
}

TEST_F(PropertyPaneGridTest, AScreenshotOfTheFrameWithAllSixPanes)
{
    StartWithoutPanes();
    App().GetMainFrame()->SetSize(1280, 900);
    for (int type = 0; type < App().GetMainFrame()->GetNumPanes(); ++type)
        ShowPane(type);
    PumpRefills();
    WindowTest::PumpUntil([this] { return Grid(kThermal).IsShownOnScreen(); });
    // Each pane shows the model as it holds it, in the document's units: the soil moduli of 20 and 40 MPa
    // in kPa, the convergence and thermal defaults, the file's name.
    const CPileData& model = Pile().m_PileData;
    EXPECT_EQ(Texts(kTitles), (std::vector<std::string>{"pile1.pls", ""}));
    EXPECT_EQ(Texts(kUnits), (std::vector<std::string>{"mm", "kN", "m", "m²", "kPa"}));
    EXPECT_EQ(Texts(kSettlement)[1], "20000.000");
    EXPECT_EQ(Texts(kSettlement)[2], "40000.000");
    EXPECT_EQ(model.m_AnalysisOptions.GetYoungsModulus_Above_ToeLevel(), 2e7f);
    EXPECT_EQ(model.m_AnalysisOptions.GetYoungsModulus_Below_ToeLevel(), 4e7f);
    EXPECT_EQ(Texts(kAnalysisOptions),
              (std::vector<std::string>{"True", "False", "Calculated", "Elevation", "Single stage"}));
    EXPECT_EQ(Texts(kConvergence), (std::vector<std::string>{"1000", "0.010", "1.000", "1.000"}));
    EXPECT_EQ(Texts(kThermal), (std::vector<std::string>{"False", "0", "False", "1", "Mechanical", "0", "0", "0"}));
    EXPECT_FALSE(WindowTest::SaveScreenshot(*App().GetMainFrame(), "all_property_panes").empty());
}

// Every header text of a table window, joined.
std::string HeaderTexts(const Tarko::CTableFrameEx& window)
{
    std::string texts;
    for (const Tarko::CTableHeader& header : window.GetTableView()->GetHeaders())
        texts += header.m_sText + "|";
    return texts;
}

// One unit set per document: the file's, shown by every window, and the Units pane's choice
// taken up by every open window.
TEST_F(PropertyPaneGridTest, AModelSavedInMegapascalsShowsThemEverywhereAndTheUnitsPaneChangesEveryWindow)
{
    // An EC7 model whose concrete stress is limited to 30 MPa, saved with stresses in MPa, lengths
    // in mm and forces in MN; E above the toe 50 MPa.
    const std::string path = m_Environment.path("home/megapascals.pls");
    {
        CPileAppState state;
        CLocalUsageLog log;
        CPileDoc document(state, m_Prompt, log);
        ASSERT_TRUE(document.OnNewDocument());
        PileTest::CCapacityModelBuilder builder;
        builder.CodeBased(AnalysisOptions::EC7).Undrained("Clay", 40e3f, 80e3f).Profile("BH1").Layer(0.0f, "Clay");
        auto& code = dynamic_cast<CEC7&>(builder.DesignCode());
        code.SetCompressiveCapacityLimitedByPileMaterialStrength(true);
        code.SetCompressiveCalculationType(CConcreteStrengthControls::USER_DEFINED);
        code.SetUserDefinedCompressiveStrength(3e7);
        auto model = builder.Build();
        model->m_AnalysisOptions.SetYoungsModulus_Above_ToeLevel(5e7f);
        model->m_StageResults.clear();
        PileTest::LoadIntoDocument(*model, document);
        Tarko::Data::CUnit& units = document.m_PileData.GetUnits();
        ASSERT_TRUE(units.SetCurSel(Tarko::DIMENSION_STRESS, 2));
        ASSERT_TRUE(units.SetCurSel(Tarko::DIMENSION_LENGTH, 1));
        ASSERT_TRUE(units.SetCurSel(Tarko::DIMENSION_FORCE, 2));
        ASSERT_TRUE(document.OnSaveDocument(path));
        document.OnCloseDocument();
    }
    Start(Parsed({"--", path}));
    ASSERT_EQ(DocumentCount(), 1u);
    m_pDocument = App().GetDocManager()->GetDocumentsVector()[0];
    EXPECT_EQ(Pile().m_Units.Label(Tarko::DIMENSION_STRESS, false, false), "MPa");
    EXPECT_EQ(Pile().m_Units.Label(Tarko::DIMENSION_LENGTH, false, false), "mm");

    // The Eurocode 7 page first, before any window could have touched the document's units.
    {
        CCapacityDataWizard wizard(Pile(), m_Prompt);
        ASSERT_TRUE(wizard.Presenter().Start());
        ASSERT_TRUE(wizard.Presenter().Next());
        ASSERT_EQ(wizard.Presenter().Current().GetPageId(), CEC7Page::kTemplateId);
        const CControlStates& controls = wizard.EC7Page().Controls();
        EXPECT_EQ(controls.GetLabel(CEC7Page::IDC_CONCRETE_STRESS), "30");
        EXPECT_EQ(controls.GetLabel(CEC7Page::IDC_STRESS_UNIT), "[MPa]");
    }
    Tarko::CTableFrameEx* table = OpenViewByCommand<Tarko::CTableFrameEx>(Davo::Commands::ID_UNDRAINED);
    ASSERT_NE(table, nullptr);
    EXPECT_NE(HeaderTexts(*table).find("MPa"), std::string::npos) << HeaderTexts(*table);
    EXPECT_EQ(HeaderTexts(*table).find("kPa"), std::string::npos) << HeaderTexts(*table);
    ShowPane(kSettlement);
    EXPECT_DOUBLE_EQ(
        Pane(kSettlement).FindProperty(Tarko::CSettlementPropGridUtils::MODULUS_ABOVE_TOE)->GetValue().GetDouble(),
        50.0);
    App().GetMainFrame()->SetDialogRunner([](wxDialog&) { return static_cast<int>(wxID_OK); });
    auto* report = OpenViewByCommand<CReportView>(Davo::Commands::ID_TABULAR_OUTPUT);
    ASSERT_NE(report, nullptr);
    EXPECT_NE(report->GetHtml().find("MPa"), std::string::npos);
    EXPECT_EQ(report->GetHtml().find("kPa"), std::string::npos);

    // Stresses in kPa from the Units pane: every open window follows.
    ShowPane(kUnits);
    ASSERT_TRUE(Grid(kUnits).ChangePropertyValue("Stress", 1L));
    PumpRefills();
    EXPECT_EQ(Pile().m_PileData.GetUnits().Label(Tarko::DIMENSION_STRESS, false, false), "kPa");
    EXPECT_EQ(Pile().m_Units.Label(Tarko::DIMENSION_STRESS, false, false), "kPa");
    EXPECT_NE(HeaderTexts(*table).find("kPa"), std::string::npos) << HeaderTexts(*table);
    EXPECT_EQ(HeaderTexts(*table).find("MPa"), std::string::npos) << HeaderTexts(*table);
    EXPECT_DOUBLE_EQ(
        Pane(kSettlement).FindProperty(Tarko::CSettlementPropGridUtils::MODULUS_ABOVE_TOE)->GetValue().GetDouble(),
        50000.0);
    EXPECT_NE(report->GetHtml().find("kPa"), std::string::npos);
    EXPECT_EQ(report->GetHtml().find("MPa"), std::string::npos);
    CCapacityDataWizard wizard(Pile(), m_Prompt);
    ASSERT_TRUE(wizard.Presenter().Start());
    ASSERT_TRUE(wizard.Presenter().Next());
    EXPECT_EQ(wizard.EC7Page().Controls().GetLabel(CEC7Page::IDC_CONCRETE_STRESS), "30000");
    EXPECT_EQ(wizard.EC7Page().Controls().GetLabel(CEC7Page::IDC_STRESS_UNIT), "[kPa]");

    // A capacity chart of an analysed pile: its axis title and its values in MN.
    auto analysed = PileTest::CCapacityModelBuilder()
                        .WorkingLoad()
                        .SolidCircular(0.6f)
                        .LengthRange(6.0f, 20.0f, 14)
                        .Undrained("Clay", 40e3f, 80e3f)
                        .Profile("BH1")
                        .Layer(0.0f, "Clay")
                        .Build();
    analysed->m_AnalysisOptions.SetCalcCapacity(true);
    analysed->m_AnalysisOptions.SetCalcSettlements(false);
    analysed->m_AnalysisOptions.SetWLCalcComp(true);
    analysed->m_AnalysisOptions.SetGlobalFOS_WL(true);
    PileTest::LoadIntoDocument(*analysed, Pile());
    ASSERT_TRUE(Pile().AnalyseSilently());
    auto* chart = OpenViewByCommand<CCapacityChartView>(Davo::Commands::ID_CHART_CROSS_SECTIONS);
    ASSERT_NE(chart, nullptr);
    const auto& graph = dynamic_cast<const CViewPileResultsChart&>(chart->GetGraph());
    EXPECT_EQ(graph.m_pGraphStyle->GetAbscissa().GetLabel(), "Capacity [MN]");
    ASSERT_GT(graph.m_pGraphData->NumCurve(), 0);
    // A 0.6 m pile at most 20 m long in clay of 40 to 80 kPa: well under 10 MN, thousands in kN.
    double largest = 0.0;
    for (const auto& point : graph.m_pGraphData->GetCurve(0).GetPoints())
        largest = std::max(largest, point.m_X);
    EXPECT_GT(largest, 0.1);
    EXPECT_LT(largest, 10.0);
    Pile().SetModifiedFlag(false);
    m_pDocument->Modify(false);
}

} // namespace
