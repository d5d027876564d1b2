// The analysis-checks window on a display: its controls after the check, a run from Proceed with the gauge and the report command, the windows a run closes, Quit, Cancel during a run.
#include "tests/app/shell/wx/PileAppFixture.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/shell/wx/PileDocAdapter.h"
#include "app/shell/wx/PileDocTemplates.h"
#include "app/shell/wx/PreAnalysisView.h"
#include "app/report/wx/ReportView.h"
#include "tests/common/RunStandIns.h"
#include "tests/common/DataCheckHelpers.h"
#include "tests/common/ScreenCapture.h"
#include "tests/common/ScriptedUserPrompt.h"
#include "tests/common/TestPaths.h"
#include "tests/engine/settlement/ContinuumTestModel.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/html/htmlcell.h>
#include <wx/html/htmlwin.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <filesystem>

#include <regex>
#include <string>

namespace {

using namespace PileWindowTest;

constexpr int kTabularOutput = 34217;
constexpr int kAnalysisChecks = 25;
constexpr int kTextReport = 10;
constexpr int kGraphics = 1;
constexpr int kCharts[] = {31, 32, 33};

class PreAnalysisViewTest : public PileAppFixture
{
protected:
    // A new model holding the clean model of the check's tests (no results), and the report
    // command counted as the main frame receives it.
    void StartWithModel()
    {
        Start(Parsed({}));
        wxCommandEvent newModel(wxEVT_MENU, wxID_NEW);
        App().GetMainFrame()->ProcessWindowEvent(newModel);
        ASSERT_EQ(DocumentCount(), 1u);
        m_pDocument = App().GetDocManager()->GetDocumentsVector()[0];
        PileTest::LoadIntoDocument(*PileTest::ClayOverSandModel(), Pile());
        Pile().m_PileData.m_StageResults.clear();
        // The report's page set-up, which the report command opens, is cancelled.
        App().GetMainFrame()->SetDialogRunner([](wxDialog&) { return static_cast<int>(wxID_CANCEL); });
        App().GetMainFrame()->Bind(
            wxEVT_MENU,
            [this](wxCommandEvent& event) {
                ++m_nReports;
                event.Skip();
            },
            kTabularOutput);
    }

    CPreAnalysisView& OpenChecks()
    {
        auto* view = dynamic_cast<CPreAnalysisView*>(Tarko::OpenTarkoView(kAnalysisChecks, *m_pDocument));
        EXPECT_NE(view, nullptr);
        WindowTest::Pump();
        return *view;
    }

    template <class Control>
    Control& Find(CPreAnalysisView& view, int id)
    {
        auto* control = dynamic_cast<Control*>(wxWindow::FindWindowById(id, view.GetFrame()));
        EXPECT_NE(control, nullptr) << id;
        return *control;
    }

    void Click(CPreAnalysisView& view, int id)
    {
        auto& button = Find<wxButton>(view, id);
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(&button);
        button.ProcessWindowEvent(click);
    }

    void SendAutosaveTick()
    {
        wxTimerEvent tick(App().GetMainFrame()->GetAutosaveTimer());
        App().GetMainFrame()->ProcessWindowEvent(tick);
    }

    CPileDoc& Pile() { return *PileDocOf(m_pDocument); }
    bool BackupExists() { return std::filesystem::exists(Pile().m_sBackupPath); }

    wxDocument* m_pDocument = nullptr;
    int m_nReports = 0;
    PileTest::CRunScript m_Script;
};

TEST_F(PreAnalysisViewTest, ProceedRunsTheModelWithTheGaugeAndPostsTheReportCommand)
{
    StartWithModel();
    CPreAnalysisView& view = OpenChecks();
    EXPECT_EQ(view.GetFrame()->GetLabel(), wxString::FromUTF8(Pile().GetTitle() + " : Analysis checks"));
    EXPECT_EQ(Find<wxStaticText>(view, 1411).GetLabel(), "Checking Data: OK");
    EXPECT_EQ(Find<wxStaticText>(view, 1412).GetLabel(), "Analysing for stage:");
    EXPECT_EQ(Find<wxTextCtrl>(view, 1075).GetValue(), "No errors or warnings.");
    EXPECT_TRUE(Find<wxTextCtrl>(view, 1075).IsMultiLine());
    EXPECT_FALSE(Find<wxTextCtrl>(view, 1075).IsEditable());
    EXPECT_TRUE(Find<wxButton>(view, wxID_OK).IsEnabled());
    EXPECT_EQ(Find<wxButton>(view, wxID_OK).GetLabel(), "Proceed");
    EXPECT_EQ(Find<wxButton>(view, wxID_CANCEL).GetLabel(), "Quit");

    // An autosave tick writes a modified model without results, but not while the run holds it.
    Pile().SetModifiedFlag(true);
    SendAutosaveTick();
    ASSERT_TRUE(BackupExists()) << "the tick must be able to write";
    bool ticked = false;
    m_Script.m_OnRunStart = [&] {
        std::filesystem::remove(Pile().m_sBackupPath);
        SendAutosaveTick();
        ticked = true;
        EXPECT_FALSE(BackupExists()) << "written by a tick during the run";
    };
    PileTest::UseStandIns(Pile(), m_Script);

    Click(view, wxID_OK);
    EXPECT_TRUE(ticked);
    EXPECT_TRUE(Pile().m_PileData.HasResults());
    const wxGauge& gauge = Find<wxGauge>(view, 1077);
    EXPECT_EQ(gauge.GetRange(), 100);
    EXPECT_EQ(gauge.GetValue(), 100);
    EXPECT_EQ(Find<wxStaticText>(view, 1412).GetLabel(), "Analysing for Stage 0");
    EXPECT_FALSE(Find<wxButton>(view, wxID_OK).IsEnabled());
    const wxString text = Find<wxTextCtrl>(view, 1075).GetValue();
    const wxString backup =
        wxString::FromUTF8("No errors or warnings.\nA backup file is being written to:\n\n" + Pile().m_sBackupPath +
                           "\n\nPlease wait...\n\n\nBackup file saved successfully.\n");
    EXPECT_TRUE(text.StartsWith(backup)) << text;
    // The run's end is said, in the messages and the status.
    EXPECT_TRUE(std::regex_match(text.Mid(backup.length()).utf8_string(),
                                 std::regex("\nAnalysis complete in \\d+\\.\\d s\\.\n")))
        << text;
    EXPECT_TRUE(std::regex_match(Find<wxStaticText>(view, 1411).GetLabel().utf8_string(),
                                 std::regex("Analysis complete in \\d+\\.\\d s")));
    EXPECT_TRUE(BackupExists());
    EXPECT_EQ(m_nReports, 0) << "posted, not sent during the run";
    WindowTest::PumpUntil([&] { return m_nReports == 1; });
    // The report window came in front; the picture is of the view after its run.
    if (auto* child = dynamic_cast<wxAuiMDIChildFrame*>(view.GetFrame()))
        child->Activate();
    WindowTest::SaveScreenshot(*App().GetMainFrame(), "analysis-checks-after-run");

    // Another window's input change checks again through the document.
    Pile().m_PileData.m_PileGeometry.SetPileBaseDepth(1.0f);
    UpdateAllViewsAndPanes(&Pile(), nullptr, HINT_UNDRAINED_MATERIALS);
    EXPECT_EQ(Find<wxStaticText>(view, 1411).GetLabel(), "Checking Data: Warnings");
    EXPECT_TRUE(Find<wxButton>(view, wxID_OK).IsEnabled());

    // Quit closes the window; the model stays open in its graphics window.
    Click(view, wxID_CANCEL);
    WindowTest::Pump();
    EXPECT_EQ(Tarko::GetTarkoView(*m_pDocument, kAnalysisChecks), nullptr);
    EXPECT_NE(Tarko::GetTarkoView(*m_pDocument, kGraphics), nullptr);
    EXPECT_EQ(DocumentCount(), 1u);
}

// The engine's own run of a model of six stages, which advances the gauge far more often than the
// run lets the display paint: once the run is over, the screen shows the gauge as a fresh paint of
// it shows it, full, and not where the last paint during the run caught it.
TEST_F(PreAnalysisViewTest, AfterARealRunTheScreenShowsTheGaugeFull)
{
    StartWithModel();
    PileTest::CScriptedUserPrompt prompt;
    CPileDoc example(Pile().GetAppState(), prompt, Pile().GetUsageLog());
    ASSERT_TRUE(example.OnOpenDocument(PileTest::ExamplesDir() + "/staged-cyclic.pls"));
    PileTest::LoadIntoDocument(example.m_PileData, Pile());
    example.OnCloseDocument();
    Pile().m_PileData.m_StageResults.clear();
    CPreAnalysisView& view = OpenChecks();

    Click(view, wxID_OK);
    ASSERT_TRUE(Pile().m_PileData.HasResults());
    const wxGauge& gauge = Find<wxGauge>(view, 1077);
    EXPECT_EQ(gauge.GetValue(), gauge.GetRange());
    WindowTest::PumpUntil([&] { return m_nReports == 1; });
    // The screen as the display left it, nothing asked to paint again.
    WindowTest::PumpFor(500);
    const wxRect bar = gauge.GetScreenRect();
    const wxImage left = WindowTest::CaptureScreen(bar);
    // The gauge painted afresh at its value.
    WindowTest::SaveScreenshot(*App().GetMainFrame(), "analysis-checks-after-real-run");
    const wxImage painted = WindowTest::CaptureScreen(bar);
    ASSERT_TRUE(left.IsOk() && painted.IsOk());
    ASSERT_EQ(left.GetSize(), painted.GetSize());
    EXPECT_TRUE(std::equal(left.GetData(), left.GetData() + 3 * left.GetWidth() * left.GetHeight(), painted.GetData()))
        << "the gauge shows another value than its own";
}

// The engine's run of a continuum pile in 10 increments with every third stored, loaded past what
// its soil carries from increment 5, which none stores: the window heads the run as failed, as the
// automation's Analyse and the batch test judge it, lists the reason among the errors and offers no
// report; the capacity results stay, and the report the user then opens shows them beside the
// stage's failed settlement.
TEST_F(PreAnalysisViewTest, AFailedSettlementRunIsHeadedFailedWithItsCapacityResultsShown)
{
    StartWithModel();
    PileTest::LoadIntoDocument(*PileTest::ContinuumPilePastItsLimitsAtAnUnstoredIncrement(), Pile());
    Pile().m_PileData.m_StageResults.clear();
    CPreAnalysisView& view = OpenChecks();
    ASSERT_TRUE(Find<wxButton>(view, wxID_OK).IsEnabled()) << Find<wxTextCtrl>(view, 1075).GetValue();

    Click(view, wxID_OK);
    EXPECT_EQ(Find<wxStaticText>(view, 1411).GetLabel(), "Analysis failed: see the errors below");
    const wxString text = Find<wxTextCtrl>(view, 1075).GetValue();
    // 0.5 x 2.2 x 598.473 kN at increment 5 against the 598.473 kN of the points' limits.
    EXPECT_TRUE(text.Contains("\nErrors and warnings during analysis:\n\nErrors:\n1. Settlement increments did not "
                              "converge for stage 0, soil profile 1.\n- The load of 658.321 kN is more than the "
                              "598.473 kN the soil can carry for pile length 10 m, cross-section 1 at increment 5.\n"))
        << text;
    EXPECT_FALSE(text.Contains("Analysis complete")) << text;
    WindowTest::PumpFor(200);
    EXPECT_EQ(m_nReports, 0);
    if (auto* child = dynamic_cast<wxAuiMDIChildFrame*>(view.GetFrame()))
        child->Activate();
    WindowTest::PumpUntil([&view] { return view.GetFrame()->IsShownOnScreen(); });
    EXPECT_FALSE(WindowTest::SaveScreenshot(*App().GetMainFrame(), "analysis-checks-settlement-failed").empty());

    ASSERT_TRUE(Pile().m_PileData.HasResults());
    auto* report = dynamic_cast<CReportView*>(Tarko::OpenTarkoView(kTextReport, *m_pDocument));
    ASSERT_NE(report, nullptr);
    WindowTest::Pump();
    const std::string& html = report->GetHtml();
    EXPECT_NE(html.find("CAPACITY RESULTS"), std::string::npos);
    EXPECT_NE(html.find("(settlement increments did not converge)"), std::string::npos);
    // The picture is of the capacity results, the page scrolled to their heading.
    wxHtmlWindow& page = *report->GetHtmlWindow();
    WindowTest::PumpUntil([&page] { return page.IsShownOnScreen(); });
    const wxHtmlContainerCell* root = page.GetInternalRepresentation();
    ASSERT_NE(root, nullptr);
    int heading = -1;
    for (wxHtmlTerminalCellsInterator cell(root->GetFirstTerminal(), root->GetLastTerminal()); cell; ++cell) {
        // A word's cell holds the blank after it.
        if (cell->ConvertToText(nullptr).Trim() == "CAPACITY") {
            heading = cell->GetAbsPos().y;
            break;
        }
    }
    ASSERT_GE(heading, 0) << "the capacity results' heading is on the page";
    int unitX = 0;
    int unitY = 0;
    page.GetScrollPixelsPerUnit(&unitX, &unitY);
    page.Scroll(0, unitY > 0 ? heading / unitY : 0);
    EXPECT_FALSE(WindowTest::SaveScreenshot(*App().GetMainFrame(), "report-after-settlement-failed").empty());
}

TEST_F(PreAnalysisViewTest, WithOldResultsTheReportAndGraphicsWindowsCloseBeforeTheRun)
{
    StartWithModel();
    ASSERT_NE(Tarko::OpenTarkoView(kTextReport, *m_pDocument), nullptr);
    ASSERT_NE(Tarko::GetTarkoView(*m_pDocument, kGraphics), nullptr);
    // The capacity charts are result windows too.
    for (const int chart : kCharts)
        ASSERT_NE(Tarko::OpenTarkoView(chart, *m_pDocument), nullptr) << chart;
    Pile().m_PileData.m_StageResults.resize(2);
    CPreAnalysisView& view = OpenChecks();
    bool checked = false;
    m_Script.m_OnRunStart = [&] {
        checked = true;
        EXPECT_EQ(Tarko::GetTarkoView(*m_pDocument, kTextReport), nullptr);
        EXPECT_EQ(Tarko::GetTarkoView(*m_pDocument, kGraphics), nullptr);
        for (const int chart : kCharts)
            EXPECT_EQ(Tarko::GetTarkoView(*m_pDocument, chart), nullptr) << chart;
    };
    PileTest::UseStandIns(Pile(), m_Script);

    Click(view, wxID_OK);
    EXPECT_TRUE(checked);
    WindowTest::Pump();
    EXPECT_EQ(Tarko::GetTarkoView(*m_pDocument, kAnalysisChecks), &view);
    EXPECT_EQ(DocumentCount(), 1u);
    EXPECT_EQ(Pile().m_PileData.m_StageResults.size(), 1u);
}

TEST_F(PreAnalysisViewTest, DuringARunOnlyCancelReachesTheWindowAndStopsTheRun)
{
    StartWithModel();
    CPreAnalysisView& view = OpenChecks();
    wxButton& cancel = Find<wxButton>(view, wxID_STOP);
    wxButton& quit = Find<wxButton>(view, wxID_CANCEL);
    EXPECT_EQ(cancel.GetLabel(), "Cancel");
    EXPECT_FALSE(cancel.IsEnabled());
    // What the user does while the run lets the toolkit in, sent from the first repaint the run
    // lets through: Quit, then Cancel.
    wxWindow& panel = *cancel.GetParent();
    int pressesSent = 0;
    const auto press = [](wxButton& button) {
        wxCommandEvent click(wxEVT_BUTTON, button.GetId());
        click.SetEventObject(&button);
        button.ProcessWindowEvent(click);
    };
    panel.Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        event.Skip();
        if (pressesSent > 0 || !view.GetPresenter().IsRunning())
            return;
        // A repaint the run forces on its own (the gauge, the stage label) is no time for input.
        if (!view.IsLettingCancelThrough()) {
            panel.Refresh();
            return;
        }
        ++pressesSent;
        press(quit);
        press(cancel);
    });
    bool enabledDuringRun = false;
    m_Script.m_OnRunStart = [&] {
        enabledDuringRun = cancel.IsEnabled();
        panel.Refresh();
        wxMilliSleep(static_cast<unsigned long>(2 * CPreAnalysisView::kCancelPollInterval.count()));
    };
    PileTest::UseStandIns(Pile(), m_Script);

    Click(view, wxID_OK);
    EXPECT_TRUE(enabledDuringRun);
    EXPECT_EQ(pressesSent, 1);
    EXPECT_FALSE(cancel.IsEnabled());
    EXPECT_FALSE(Pile().m_PileData.HasResults());
    EXPECT_EQ(Find<wxStaticText>(view, 1411).GetLabel(), "Analysis cancelled");
    EXPECT_TRUE(Find<wxTextCtrl>(view, 1075).GetValue().EndsWith("\nAnalysis cancelled.\n"))
        << Find<wxTextCtrl>(view, 1075).GetValue();
    WindowTest::Pump();
    EXPECT_EQ(Tarko::GetTarkoView(*m_pDocument, kAnalysisChecks), &view) << "Quit went nowhere during the run";
    EXPECT_EQ(m_nReports, 0);
    // The theme fades a button into its disabled look.
    wxStopWatch fade;
    WindowTest::PumpUntil([&fade] { return fade.Time() > 500; });
    WindowTest::SaveScreenshot(*App().GetMainFrame(), "analysis-checks-cancelled");

    // A real press of the mouse on Cancel during a run.
    pressesSent = 1;
    m_Script.m_OnRunStart = [&] {
        wxUIActionSimulator mouse;
        mouse.MouseMove(cancel.GetScreenRect().GetPosition() + cancel.GetSize() / 2);
        mouse.MouseClick();
        wxMilliSleep(static_cast<unsigned long>(2 * CPreAnalysisView::kCancelPollInterval.count()));
    };
    m_Script.m_Calls.clear();
    Pile().m_PileData.m_PileGeometry.SetPileBaseDepth(11.0f);
    UpdateAllViewsAndPanes(&Pile(), nullptr, HINT_UNDRAINED_MATERIALS);
    ASSERT_TRUE(Find<wxButton>(view, wxID_OK).IsEnabled());
    Click(view, wxID_OK);
    EXPECT_FALSE(Pile().m_PileData.HasResults());
    EXPECT_EQ(Find<wxStaticText>(view, 1411).GetLabel(), "Analysis cancelled");
    EXPECT_FALSE(cancel.IsEnabled());
}

} // namespace
