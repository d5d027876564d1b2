// The report window and the grid window in the running program: a session from a new model to a reopened analysed one, the window's commands, and the grid window's opening.
#include "app/report/wx/ReportView.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "app/report/wx/GridOutputView.h"
#include "app/shell/wx/PileDocAdapter.h"
#include "app/shell/wx/PileDocTemplates.h"
#include "tests/app/report/wx/ReportModels.h"
#include "tests/app/shell/wx/PileAppFixture.h"

#include "framework/QvtInline.h"
#include "framework/QvtRender.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/grid.h>
#include <wx/html/htmlwin.h>
#include <wx/print.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>

namespace {

namespace fs = std::filesystem;
using namespace PileWindowTest;

// Runs the report and grid windows inside the real application. The fixture writes a model to a
// file, opens it through the application, analyses it without prompts and opens its report window.
// Tests then send menu commands through the window's frame, or real key presses, and read back the
// page, menu states, exported files and message boxes. Start must come before anything that uses
// the application, and OpenReport before Send, which uses the view OpenReport stored. The export
// chooser and the grid's make hook are static, so they are reset after each test.
constexpr int TABULAR_OUTPUT = 10;
// Used to look the grid window up among a document's views; a null answer means that no grid
// window is open.
constexpr int GRID_OUTPUT = 11;

// Binary mode keeps line endings as they are, so two files compare byte for byte. A file that
// can't be opened reads as an empty string.
std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class ReportViewTest : public PileAppFixture
{
protected:
    // The folder has to exist before WriteModel saves into it and before a test counts its
    // entries.
    void SetUp() override { fs::create_directories(Folder()); }
    // Runs after a failed assertion too. The hooks are static and the choosers capture a test's
    // locals by reference, so one left set would reach into the next test with dead references.
    void TearDown() override
    {
        CReportView::SetExportChooser(nullptr);
        CGridOutputView::SetMakeHook(nullptr);
        PileAppFixture::TearDown();
    }

    fs::path Folder() const { return fs::path(m_Environment.path("files")); }

    // A data file of the model written through the document (not analysed).
    fs::path WriteModel(const CPileData& model, const std::string& name)
    {
        // This document is separate from the one the test opens later, so the program sees the
        // model only through the saved file. It takes the running application's state, so Start
        // must have been called.
        CPileDoc writer(App().GetState(), m_Prompt, m_pStartup->GetUsageLog());
        PileTest::LoadIntoDocument(model, writer);
        // Results loaded with the model are dropped before the save, so the file opens unanalysed
        // whatever the builder put in.
        writer.m_PileData.m_StageResults.clear();
        const fs::path path = Folder() / name;
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function must
        // return a path.
        EXPECT_TRUE(writer.OnSaveDocument(path.string()));
        writer.OnCloseDocument();
        return path;
    }

    wxDocument& Open(const fs::path& path)
    {
        wxDocument* document = App().OpenDocumentFile(path.string());
        EXPECT_NE(document, nullptr) << path;
        // A reference can't stand for a failed opening, and ASSERT can't be used in a function
        // that returns one. The exception ends the test, after the EXPECT above has recorded the
        // path.
        if (document == nullptr)
            throw std::runtime_error("not opened");
        return *document;
    }

    // The analysed bored pile open with its report window.
    CReportView& AnalysedReport(bool settlement = false)
    {
        Start(Parsed({}));
        wxDocument& document = Open(WriteModel(*ReportTest::BoredPile(settlement), "bored.pls"));
        // Analysed before the report is opened: a report opened on a document without results has
        // no capacity section.
        EXPECT_TRUE(PileDocOf(&document)->AnalyseSilently());
        return OpenReport(document);
    }

    CReportView& OpenReport(wxDocument& document)
    {
        // The cast gives null both when nothing was opened and when the view is of another class,
        // so one check covers both.
        auto* view = dynamic_cast<CReportView*>(Tarko::OpenTarkoView(TABULAR_OUTPUT, document));
        if (view == nullptr)
            throw std::runtime_error("no report window");
        // Send works on this pointer, the report opened last. It isn't owned here: closing the
        // document destroys the view, and OpenReport must be called again before the next Send.
        m_pReport = view;
        // Showing the window needs the event loop to run. The result is dropped, so a window that
        // stays hidden doesn't fail the test at this point.
        WindowTest::PumpUntil([&] { return view->GetFrame()->IsShownOnScreen(); });
        return *view;
    }

    static wxUpdateUIEvent StateOf(CReportView& view, int command)
    {
        // The view's update handler is called directly with the menu id and writes enabled and
        // checked into the event. The returned copy is thus the state at this moment, with no wait
        // for idle time.
        wxUpdateUIEvent event(CMainFrame::MenuId(command));
        view.UpdateCommand(event);
        return event;
    }

    // The command as the window's menu sends it: its menu id, through the window's frame.
    void Send(int command)
    {
        wxCommandEvent event(wxEVT_MENU, CMainFrame::MenuId(command));
        // The event is processed before this returns, so a test can check the effect on the next
        // line. Whether anything handled it is not reported, so each test has to check the effect.
        m_pReport->GetFrame()->ProcessWindowEvent(event);
    }

    CReportView* m_pReport = nullptr;

    // Counts by view name within one document, so a command that opens a window twice shows up as
    // 2, which looking up a single view would not reveal.
    static int CountViews(const wxDocument& document, const wxString& name)
    {
        int count = 0;
        for (const wxView* view : document.GetViewsVector())
            count += view->GetViewName() == name ? 1 : 0;
        return count;
    }
};

// The report's text selected and copied with Ctrl+C pressed on the keyboard, the report focused,
// comes back from the clipboard as the text of the report: the key goes through the window's keys
// (its accelerators take Ctrl+P and Ctrl+Alt+G, and leave Ctrl+C to the report's own copy) and the
// page the report wrote holds its results as text that a selection copies.
TEST_F(ReportViewTest, SelectedReportTextIsCopiedAsText)
{
    CReportView& report = AnalysedReport();
    wxHtmlWindow& html = *report.GetHtmlWindow();
    // The report's page is brought to the front before it takes the focus. The cast to a reference
    // throws if the frame is of another class.
    dynamic_cast<wxAuiMDIChildFrame&>(*report.GetFrame()).Activate();
    html.SetFocus();
    // The simulated key goes to whichever window has the keyboard focus, so the test must not
    // press it before the focus has really arrived.
    ASSERT_TRUE(WindowTest::PumpUntil([&] { return wxWindow::FindFocus() == &html; }));
    {
        // The locker closes the clipboard at the end of this block. Held any longer, it would
        // stand in the way of the report's own copy.
        wxClipboardLocker locker;
        ASSERT_TRUE(!!locker);
        // Emptied first, so that text left by an earlier copy can't pass for the report's.
        wxTheClipboard->Clear();
    }
    html.SelectAll();
    // The key press only queues input for the window, and the copy happens while the loop below
    // pumps events.
    wxUIActionSimulator().Char('C', wxMOD_CONTROL);
    std::string copied;
    // Each try opens and closes the clipboard afresh. A clipboard that is busy, has no text yet or
    // fails to give it counts as not yet, and the next try follows.
    EXPECT_TRUE(WindowTest::PumpUntil([&] {
        wxTextDataObject text;
        wxClipboardLocker locker;
        if (!locker || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || !wxTheClipboard->GetData(text))
            return false;
        copied = text.GetText().utf8_string();
        return true;
    })) << "nothing copied";
    EXPECT_TRUE(Contains(copied, "CAPACITY RESULTS")) << copied.substr(0, 400);
    // Ctrl+C must not set off the grid window's key as well.
    EXPECT_EQ(Tarko::GetTarkoView(*report.GetDocument(), GRID_OUTPUT), nullptr);
}

TEST_F(ReportViewTest, ASessionFromANewModelToAReopenedAnalysedOne)
{
    Start(Parsed({}));
    // File New, saved as "a.pls", closed and opened again.
    App().OnFileNew();
    ASSERT_EQ(DocumentCount(), 1u);
    // The count of one checked above makes the last document in the list the new one.
    wxDocument* fresh = App().GetDocManager()->GetDocumentsVector().back();
    const fs::path a = Folder() / "a.pls";
    ASSERT_TRUE(PileDocOf(fresh)->DoSave(a.string()));
    // True forces the closing, so a document can't hold it up. The pointer held in fresh must not
    // be used after this.
    App().GetDocManager()->CloseDocuments(true);
    ASSERT_EQ(DocumentCount(), 0u);
    EXPECT_EQ(Open(a).GetUserReadableName(), "a.pls");
    App().GetDocManager()->CloseDocuments(true);

    // A bored pile of one stage written by the builder, opened, analysed, its report shown.
    const fs::path bored = WriteModel(*ReportTest::BoredPile(false), "bored.pls");
    wxDocument& document = Open(bored);
    CPileDoc& pile = *PileDocOf(&document);
    ASSERT_TRUE(pile.AnalyseSilently()) << pile.m_CheckResult.m_strErrors;
    CReportView& report = OpenReport(document);
    EXPECT_EQ(report.GetFrame()->GetLabel(), "bored.pls : Tabular Output");
    // ToText reads what the control has laid out, so this checks the displayed page and not just
    // the mark-up handed to it.
    EXPECT_TRUE(Contains(report.GetHtmlWindow()->ToText().utf8_string(), "CAPACITY RESULTS"));
    EXPECT_EQ(&OpenReport(document), &report) << "a second opening brings the window forward";
    EXPECT_EQ(CountViews(document, "Tabular Output"), 1);
    // The screenshots show the capacity results: the window scrolled to their heading.
    wxHtmlWindow& html = *report.GetHtmlWindow();
    const wxHtmlContainerCell* root = html.GetInternalRepresentation();
    ASSERT_NE(root, nullptr);
    int headingTop = -1;
    // Walks the page's terminal cells in order and stops at the first that starts with the word.
    // The control keeps text as one cell per word, so the whole heading would not match a single
    // cell. A value of -1 means not found yet.
    for (wxHtmlTerminalCellsInterator cell(root->GetFirstTerminal(), root->GetLastTerminal()); cell && headingTop < 0;
         ++cell)
        if (cell->ConvertToText(nullptr).StartsWith("CAPACITY"))
            headingTop = cell->GetAbsPos().y;
    ASSERT_GE(headingTop, 0);
    int unitX = 1, unitY = 1;
    html.GetScrollPixelsPerUnit(&unitX, &unitY);
    // Scroll takes scroll units, not pixels: with a unit of 16 pixels, a heading at 800 gives 50.
    // The unit is 0 in a direction that doesn't scroll, and max turns that into 1 to avoid
    // dividing by zero.
    html.Scroll(0, headingTop / std::max(unitY, 1));
    WindowTest::SaveScreenshot(*report.GetFrame(), "report-window");
    WindowTest::SaveScreenshot(*App().GetMainFrame(), "report-main-frame");

    // Saved, closed and opened again: the results are there and the report window shows them.
    ASSERT_TRUE(pile.DoSave(bored.string()));
    // Closing ends the life of document, pile, report and html, so from here the test uses only
    // what it gets from the reopened document.
    App().GetDocManager()->CloseDocuments(true);
    wxDocument& reopened = Open(bored);
    EXPECT_TRUE(PileDocOf(&reopened)->m_PileData.HasResults());
    EXPECT_TRUE(Contains(OpenReport(reopened).GetHtml(), "CAPACITY RESULTS"));
}

TEST_F(ReportViewTest, TheReportIsASnapshotUntilItIsRecreated)
{
    CReportView& report = AnalysedReport();
    const std::string before = report.GetHtml();
    CPileDoc& pile = *PileDocOf(report.GetDocument());
    // The model is changed directly, which tells no view. The new name is a marker: it appears in
    // the page only if the report was built after this line.
    pile.m_PileData.m_UndrainedMaterials.at(0).SetName("Renamed clay");
    report.GetDocument()->UpdateAllViews();
    EXPECT_EQ(report.GetHtml(), before) << "a refresh leaves the report as it was";
    // Rebuilds the page from the document as it is now, so the rename that the refresh left out
    // appears.
    report.RecreateOutputView();
    EXPECT_TRUE(Contains(report.GetHtml(), "Renamed clay"));
}

// The window holds its page alone: Export builds the report again, and the window then shows the
// report the file holds, never an older one beside it.
TEST_F(ReportViewTest, ExportShowsTheReportItWrites)
{
    CReportView& report = AnalysedReport();
    EXPECT_TRUE(report.GetResults().m_Markup.empty()) << "no mark-up is kept beside the page";
    CPileDoc& pile = *PileDocOf(report.GetDocument());
    pile.m_PileData.m_UndrainedMaterials.at(0).SetName("Renamed clay");
    report.GetDocument()->UpdateAllViews();
    // The window must still show the old name here, otherwise finding the new one after the export
    // would prove nothing.
    ASSERT_FALSE(Contains(report.GetHtml(), "Renamed clay"));

    const fs::path chosen = Folder() / "report.html";
    // The chooser stands in for the file dialog: a path is the user's choice, and nullopt is
    // Cancel.
    CReportView::SetExportChooser(
        [&](const std::string&, const std::string&) -> std::optional<fs::path> { return chosen; });
    Send(CReportView::ID_EXPORT);
    // The comparison comes after the export has rebuilt the page, so it fails if the window kept
    // its old page or if the file differs from it by a single byte.
    EXPECT_EQ(ReadFile(chosen), report.GetHtml());
    EXPECT_TRUE(Contains(report.GetHtml(), "Renamed clay"));
}

// The report never shows results that are gone: Delete Results, a new run and a stage step build
// it again; other refreshes leave it as it was.
TEST_F(ReportViewTest, TheReportFollowsDeletedResultsNewRunsAndStageSteps)
{
    CReportView& report = AnalysedReport();
    CPileDoc& pile = *PileDocOf(report.GetDocument());
    ASSERT_TRUE(Contains(report.GetHtml(), "CAPACITY RESULTS"));

    // No update is sent by the test here, so the deletion itself has to bring the report up to
    // date.
    ASSERT_TRUE(DeleteResults(&pile, false));
    EXPECT_FALSE(Contains(report.GetHtml(), "CAPACITY RESULTS")) << "deleted results are not shown";

    ASSERT_TRUE(pile.AnalyseSilently());
    // Renamed after the run and before the notice, so that the name shows the page was built at
    // the notice and not during the analysis.
    pile.m_PileData.m_UndrainedMaterials.at(0).SetName("Clay of the new run");
    UpdateAllViewsAndPanes(&pile, nullptr, HINT_ANALYSIS_FINISHED);
    EXPECT_TRUE(Contains(report.GetHtml(), "CAPACITY RESULTS"));
    EXPECT_TRUE(Contains(report.GetHtml(), "Clay of the new run"));

    pile.m_PileData.m_UndrainedMaterials.at(0).SetName("Clay after the step");
    UpdateAllViewsAndPanes(&pile, nullptr, HINT_NEXT_STAGE);
    EXPECT_TRUE(Contains(report.GetHtml(), "Clay after the step"));

    // Another refresh: the snapshot stays.
    const std::string before = report.GetHtml();
    pile.m_PileData.m_UndrainedMaterials.at(0).SetName("Renamed only");
    // The hint is about the very materials that were renamed, yet the page stays: a changed input
    // alone doesn't rebuild the report.
    UpdateAllViewsAndPanes(&pile, nullptr, HINT_UNDRAINED_MATERIALS);
    EXPECT_EQ(report.GetHtml(), before);
}

TEST_F(ReportViewTest, StripeyOutputTogglesTheStripesAndTheCheckMarkFollows)
{
    CReportView& report = AnalysedReport();
    const std::string plain = report.GetHtml();
    EXPECT_FALSE(StateOf(report, CReportView::ID_STRIPEY_OUTPUT).GetChecked()) << "the stripes start off";
    // A row with its own background colour is the sign of a stripe, so the plain page must have
    // none for the later check to mean anything.
    EXPECT_FALSE(Contains(plain, "<tr bgcolor="));

    Send(CReportView::ID_STRIPEY_OUTPUT);
    EXPECT_TRUE(StateOf(report, CReportView::ID_STRIPEY_OUTPUT).GetChecked());
    EXPECT_TRUE(Contains(report.GetHtml(), "<tr bgcolor="));
    EXPECT_NE(report.GetHtml(), plain);
    // The caller owns the menu. It is made after the toggle, because its check mark shows the
    // state at the time of making.
    const std::unique_ptr<wxMenu> menu(report.MakeContextMenu());
    EXPECT_TRUE(menu->IsChecked(CMainFrame::MenuId(CReportView::ID_STRIPEY_OUTPUT)));
    // Positions count from 0, so these are the second and third entries.
    EXPECT_EQ(menu->FindItemByPosition(1)->GetId(), CMainFrame::MenuId(CReportView::ID_GRID_VIEW));
    EXPECT_EQ(menu->FindItemByPosition(2)->GetId(), CMainFrame::MenuId(CReportView::ID_EXPORT));

    Send(CReportView::ID_STRIPEY_OUTPUT);
    EXPECT_FALSE(StateOf(report, CReportView::ID_STRIPEY_OUTPUT).GetChecked());
    // Exact equality means that switching twice restores the page completely, and that two builds
    // of the same model give the same text.
    EXPECT_EQ(report.GetHtml(), plain);
}

TEST_F(ReportViewTest, ExportWritesWhatTheReportExportWritesAndCancelWritesNothing)
{
    CReportView& report = AnalysedReport();
    std::string prompt;
    fs::path chosen;
    // One chooser serves the whole test. It reads chosen by reference, so assigning a path changes
    // the next answer, and the empty path it starts with acts as Cancel.
    CReportView::SetExportChooser([&](const std::string& text, const std::string&) -> std::optional<fs::path> {
        prompt = text;
        if (chosen.empty())
            return std::nullopt;
        return chosen;
    });
    // Counts the entries directly in the folder. The count before the command already includes the
    // model file, so only the difference matters.
    const auto files = [&] { return std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()); };
    const auto before = files();
    Send(CReportView::ID_EXPORT);
    EXPECT_EQ(prompt, "Export results text output in TXT\\CSV\\HTML formats");
    EXPECT_EQ(files(), before) << "nothing is written on Cancel";

    // The window keeps no mark-up: the expected files come from the whole report's mark-up.
    ResultsView whole = report.GetResults();
    // Built on a copy, so the window's own results stay without mark-up while the copy supplies
    // what the expected files are made from.
    whole.BuildReport();
    // The same mark-up is exported each time, and the extension alone decides the format.
    for (const std::string name : {"report.html", "report.txt", "report.csv"}) {
        SCOPED_TRACE(name);
        chosen = Folder() / name;
        Send(CReportView::ID_EXPORT);
        const fs::path expected = Folder() / ("expected-" + name);
        std::string error;
        ASSERT_TRUE(Tarko::ExportReport(whole.m_Markup, expected, "bored.pls : Tabular Output", error));
        EXPECT_EQ(ReadFile(chosen), ReadFile(expected));
        // Two empty or missing files would also compare equal, so the content is checked
        // separately.
        EXPECT_FALSE(ReadFile(chosen).empty());
    }

    // A refused extension: the export's message with the warning icon, and no file.
    chosen = Folder() / "report.pdf";
    // The answer has to be ready before the command is sent, because the box comes up while Send
    // is running.
    m_Prompt.AnswerBox(IShellPrompt::ANSWER_YES);
    Send(CReportView::ID_EXPORT);
    EXPECT_FALSE(fs::exists(chosen));
    ASSERT_FALSE(m_Prompt.Boxes().empty());
    EXPECT_EQ(m_Prompt.Boxes().back().m_Icon, IShellPrompt::ICON_WARNING);
    EXPECT_TRUE(Contains(m_Prompt.Boxes().back().m_sText, "report.pdf"));
}

TEST_F(ReportViewTest, GridViewOpensOneGridWindowWithTheReportsTables)
{
    CReportView& report = AnalysedReport();
    wxDocument& document = *report.GetDocument();
    Send(CReportView::ID_GRID_VIEW);
    // The report's frame is raised and the command sent again, then a third time straight to the
    // view with the plain command id. All three must end in the same single window.
    report.GetFrame()->Raise();
    Send(CReportView::ID_GRID_VIEW);
    wxCommandEvent again(wxEVT_MENU, CReportView::ID_GRID_VIEW);
    report.ProcessEvent(again);
    EXPECT_EQ(CountViews(document, "Grid Output"), 1);
    auto* grid = dynamic_cast<CGridOutputView*>(Tarko::GetTarkoView(document, GRID_OUTPUT));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetSource(), &report);

    // The first data row of the first table after "CAPACITY RESULTS", found by walking the report
    // as the grid lays it out: one row per heading or paragraph, a table's rows, a blank row after.
    ResultsView whole = report.GetResults();
    whole.BuildReport();
    const Tarko::CQvtDocument parsed = Tarko::CQvtDocument::Parse(whole.m_Markup);
    // Mirrors the grid's layout: a heading and a paragraph take one row each, a table its rows and
    // one blank. A heading, a paragraph and a table of four rows take 1 + 1 + 4 + 1 = 7, so the
    // next block starts at row 7.
    int row = 0;
    bool capacity = false;
    const Tarko::CQvtRow* expected = nullptr;
    for (const Tarko::CQvtBlock& block : parsed.m_Blocks) {
        if (const auto* heading = std::get_if<Tarko::CQvtHeading>(&block)) {
            // Stays true once the heading is found, so later headings don't end the search and the
            // table may come under a subheading.
            capacity = capacity || heading->m_Text == "CAPACITY RESULTS";
            ++row;
        } else if (std::holds_alternative<Tarko::CQvtParagraph>(block)) {
            ++row;
        } else if (const auto* table = std::get_if<Tarko::CQvtTable>(&block)) {
            if (capacity) {
                for (const Tarko::CQvtRow& tableRow : table->m_Rows) {
                    if (!tableRow.IsHeader()) {
                        expected = &tableRow;
                        break;
                    }
                    // Header rows are counted as they are passed, so row is the data row's own
                    // place in the grid when the inner loop stops.
                    ++row;
                }
                if (expected)
                    break;
            }
            row += static_cast<int>(table->m_Rows.size()) + 1;
        }
    }
    ASSERT_NE(expected, nullptr);
    const wxGrid& cells = *grid->GetGrid();
    // Checked before any cell is read, since a row past the end has no value to ask for.
    ASSERT_LT(row, cells.GetNumberRows());
    int column = 0;
    for (const Tarko::CQvtCell& cell : expected->m_Cells) {
        SCOPED_TRACE(column);
        // The report's cell may hold inline mark-up while the grid shows plain text, so it is
        // flattened before the two are compared.
        EXPECT_EQ(cells.GetCellValue(row, column).utf8_string(),
                  Tarko::Private::InlineFlat(cell.m_Text, cell.m_bInlineMarkup, " "));
        // A cell that spans columns has its text in the first of them. Spans of 1, 2 and 1 put the
        // three texts in columns 0, 1 and 3.
        column += cell.m_iColumnSpan;
    }
    EXPECT_FALSE(cells.IsEditable());
    dynamic_cast<wxAuiMDIChildFrame&>(*grid->GetFrame()).Activate();
    WindowTest::PumpUntil([&] { return grid->GetGrid()->IsShownOnScreen(); });
    WindowTest::SaveScreenshot(*App().GetMainFrame(), "report-grid-output");
}

// The keys the right button's menu shows, pressed on the keyboard with the report focused: Ctrl+Alt+G
// opens the grid window, Ctrl+P the print dialog (cancelled here).
TEST_F(ReportViewTest, TheKeysTheMenuShowsWorkWithTheReportFocused)
{
    CReportView& report = AnalysedReport();
    wxDocument& document = *report.GetDocument();
    const std::unique_ptr<wxMenu> menu(report.MakeContextMenu());
    ASSERT_NE(menu->FindItem(CMainFrame::MenuId(CReportView::ID_GRID_VIEW)), nullptr);
    ASSERT_NE(menu->FindItem(CMainFrame::MenuId(CReportView::ID_PRINT)), nullptr);
    // The text after the tab is the key the menu displays; the presses below check that the same
    // keys really work.
    EXPECT_EQ(menu->FindItem(CMainFrame::MenuId(CReportView::ID_GRID_VIEW))->GetItemLabel(), "&Grid View\tCtrl+Alt+G");
    EXPECT_EQ(menu->FindItem(CMainFrame::MenuId(CReportView::ID_PRINT))->GetItemLabel(), "&Print...\tCtrl+P");

    // Needed before each key press: opening the grid window can take the focus from the report,
    // and the key would then go elsewhere.
    const auto focusReport = [&] {
        dynamic_cast<wxAuiMDIChildFrame&>(*report.GetFrame()).Activate();
        report.GetHtmlWindow()->SetFocus();
        return WindowTest::PumpUntil([&] { return wxWindow::FindFocus() == report.GetHtmlWindow(); });
    };
    ASSERT_TRUE(focusReport());
    wxUIActionSimulator keys;
    keys.Char('G', wxMOD_CONTROL | wxMOD_ALT);
    EXPECT_TRUE(WindowTest::PumpUntil([&] { return Tarko::GetTarkoView(document, GRID_OUTPUT) != nullptr; }));
    EXPECT_EQ(CountViews(document, "Grid Output"), 1);

    // The print dialog is modal: it is found and cancelled from a timer, which runs inside its loop.
    ASSERT_TRUE(focusReport());
    wxString printDialog;
    wxTimer cancel;
    // Closes any modal dialog it finds and keeps the title. The title also tells the wait below
    // that a dialog did appear.
    cancel.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal()) {
                printDialog = dialog->GetTitle();
                dialog->EndModal(wxID_CANCEL);
            }
    });
    // Started before the key is pressed, because the dialog's own loop keeps the test's code from
    // going on. It repeats every 50 ms, so a dialog that is slow to appear is caught by a later
    // tick.
    cancel.Start(50);
    keys.Char('P', wxMOD_CONTROL);
    EXPECT_TRUE(WindowTest::PumpUntil([&] { return !printDialog.empty(); })) << "no print dialog";
    cancel.Stop();
    // Compared in lower case and in part, as the full title belongs to the platform's dialog.
    EXPECT_NE(printDialog.Lower().Find("print"), wxNOT_FOUND) << printDialog;
}

TEST_F(ReportViewTest, LengthWizardNeedsResultsAndCapacity)
{
    Start(Parsed({}));
    wxDocument& document = Open(WriteModel(*ReportTest::BoredPile(false), "bored.pls"));
    CReportView& unanalysed = OpenReport(document);
    EXPECT_FALSE(StateOf(unanalysed, CReportView::ID_LENGTH_WIZARD).GetEnabled());
    EXPECT_FALSE(Contains(unanalysed.GetHtml(), "CAPACITY RESULTS"));

    CPileDoc& pile = *PileDocOf(&document);
    ASSERT_TRUE(pile.AnalyseSilently());
    // The same report window, neither reopened nor refreshed, now allows the command: the state
    // comes from the document's results and not from the page shown.
    EXPECT_TRUE(StateOf(unanalysed, CReportView::ID_LENGTH_WIZARD).GetEnabled());
    // Capacity off with the results kept, and several lengths: the capacity message comes first.
    pile.m_PileData.m_AnalysisOptions.SetCalcCapacity(false);
    // With a range of lengths set, the number of lengths can't be the reason for a refusal, which
    // leaves capacity.
    pile.m_PileData.m_PileGeometry.SetCalcProf(1);
    wxCommandEvent wizard(wxEVT_MENU, CReportView::ID_LENGTH_WIZARD);
    unanalysed.ProcessEvent(wizard);
    ASSERT_FALSE(m_Prompt.Boxes().empty());
    EXPECT_EQ(m_Prompt.Boxes().back().m_sText,
              "This feature is not available when capacity calculations are disabled.");
}

TEST_F(ReportViewTest, SmallerThenBiggerFontSwapsTheirStatesBack)
{
    CReportView& report = AnalysedReport();
    // There are two sizes and the report starts at the bigger, so just one of the two commands is
    // enabled at each step.
    EXPECT_FALSE(StateOf(report, CReportView::ID_BIGGER_FONT).GetEnabled());
    EXPECT_TRUE(StateOf(report, CReportView::ID_SMALLER_FONT).GetEnabled());
    Send(CReportView::ID_SMALLER_FONT);
    EXPECT_TRUE(StateOf(report, CReportView::ID_BIGGER_FONT).GetEnabled());
    EXPECT_FALSE(StateOf(report, CReportView::ID_SMALLER_FONT).GetEnabled());
    Send(CReportView::ID_BIGGER_FONT);
    EXPECT_FALSE(StateOf(report, CReportView::ID_BIGGER_FONT).GetEnabled());
    EXPECT_TRUE(StateOf(report, CReportView::ID_SMALLER_FONT).GetEnabled());
}

TEST_F(ReportViewTest, PrintPreviewOpensAFrameOfThePages)
{
    // The returned view isn't needed, because Send uses the one the fixture stored.
    AnalysedReport(true);
    Send(CReportView::ID_PRINT_PREVIEW);
    wxPreviewFrame* frame = nullptr;
    // The preview is a top-level window of its own, so it is looked for among all of them. The
    // assignment inside the condition leaves frame null when none matches.
    WindowTest::PumpUntil([&] {
        for (wxWindow* window : wxTopLevelWindows)
            if ((frame = dynamic_cast<wxPreviewFrame*>(window)))
                return true;
        return false;
    });
    ASSERT_NE(frame, nullptr);
    wxPreviewControlBar* bar = nullptr;
    for (wxWindow* child : frame->GetChildren())
        if (!bar)
            bar = dynamic_cast<wxPreviewControlBar*>(child);
    ASSERT_NE(bar, nullptr);
    EXPECT_GE(bar->GetPrintPreview()->GetMaxPage(), 1);
    // The preview doesn't belong to the document's windows and would otherwise stay open after the
    // test. Destroy lets the toolkit delete it once its pending events are done.
    frame->Destroy();
}

TEST_F(ReportViewTest, PrintSetupStartsAtA4WithFifteenMillimetreMargins)
{
    Start(Parsed({}));
    // The document manager holds these settings, so they are there without any document. The
    // margins are in millimetres.
    const wxPageSetupDialogData& setup = App().GetDocManager()->GetPageSetupDialogData();
    EXPECT_EQ(setup.GetPaperId(), wxPAPER_A4);
    EXPECT_EQ(setup.GetPrintData().GetOrientation(), wxPORTRAIT);
    EXPECT_EQ(setup.GetMarginTopLeft(), wxPoint(15, 15));
    EXPECT_EQ(setup.GetMarginBottomRight(), wxPoint(15, 15));
}

TEST_F(ReportViewTest, OpenGridOutputViewNeedsADocumentAndReportsAFailedOpening)
{
    Start(Parsed({}));

    EXPECT_EQ(App().GetMainFrame()->OpenGridOutputView(), nullptr);
    EXPECT_TRUE(m_Prompt.Boxes().empty()) << "no document is no failure";

    // From here a document exists, so a null result can only come from the failed opening.
    App().OnFileNew();
    struct CRow
    {
        const char* m_szNote;
        std::function<void()> m_Throw;
        const char* m_szMessage;
    };
    // Running out of memory has its own message though bad_alloc is also a std::exception, so the
    // special case has to be told apart from the general one.
    const CRow rows[] = {
        {"any failure", [] { throw std::runtime_error("refused"); }, "Failed to open grid view for output"},
        {"out of memory", [] { throw std::bad_alloc(); }, "Insufficient memory to open grid view"},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.m_szNote);
        // The hook throws while the view is being made. The exception must be caught inside the
        // opening and turned into a box, as nothing here catches it.
        CGridOutputView::SetMakeHook(row.m_Throw);
        EXPECT_EQ(App().GetMainFrame()->OpenGridOutputView(), nullptr);
        ASSERT_FALSE(m_Prompt.Boxes().empty());
        EXPECT_EQ(m_Prompt.Boxes().back().m_sText, row.m_szMessage);
        EXPECT_EQ(m_Prompt.Boxes().back().m_Icon, IShellPrompt::ICON_WARNING);
    }
    CGridOutputView::SetMakeHook(nullptr);
    // Opening works once the hook is gone, so the failed attempts left nothing behind that blocks
    // a later one.
    EXPECT_NE(App().GetMainFrame()->OpenGridOutputView(), nullptr);
}

} // namespace
