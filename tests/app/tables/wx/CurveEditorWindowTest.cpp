// The curve editors' common window on a display, with the test editor of two curves: tabs, page-edit dialog, spins, the plot's mouse, geometry, copy, preview and printing, and the commands it offers.
#include "app/tables/wx/CurveEditorPlotView.h"

#include "app/shell/wx/HelpService.h"
#include "app/shell/wx/MainFrame.h"
#include "app/tables/wx/CurveEditorFrameEx.h"
#include "app/tables/wx/CurveTabStrip.h"
#include "app/tables/wx/TableDlgCurves.h"
#include "app/tables/wx/TableGrid.h"
#include "tests/app/shell/wx/PileAppFixture.h"
#include "tests/app/tables/core/TestCurveEditor.h"
#include "tests/app/ui/wx/PostScriptPrint.h"
#include "tests/common/ScreenCapture.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcps.h>
#include <wx/print.h>
#include <wx/splitter.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace PileWindowTest;
using namespace CurveEditorTest;
using Tarko::CCurveEditorFrameEx;
using Tarko::CCurveEditorPlotView;
using Tarko::CTableDlgCurves;

// Runs the curve editor window on a real frame, with a small test editor supplied by the factory
// that SetUp hands to the view. Tests send mouse, command and help events straight to the tab
// strip, spin, canvas or dialog, then compare the editor's state with what the controls show.
// Modal dialogs go through the main frame's dialog runner, which tests replace to answer or
// operate a dialog and TearDown puts back. SetUp ends with the document unmodified, so a test can
// tell whether its own action changed it.
class CurveEditorWindowTest : public PileAppFixture
{
protected:
    void SetUp() override
    {
        Start(Parsed({}));
        App().OnFileNew();
        // Fatal, because the next line takes the first element of the document list.
        ASSERT_EQ(DocumentCount(), 1u);
        m_pDocument = App().GetDocManager()->GetDocumentsVector()[0];
        auto* view = new CCurveEditorPlotView([this](CPileDoc& document, IShellPrompt& prompt) {
            Tarko::CCurveEditorParts parts;
            auto frame = std::make_unique<CTestCurveFrame>(document, prompt);
            // A pointer that does not own the frame, taken while the local still holds it. It lets
            // the tests look into the editor after ownership has passed to the parts.
            m_pEditor = frame.get();
            parts.m_pView = std::make_unique<CTestCurveView>(*frame);
            parts.m_pTable = std::make_unique<CTestCoordinateTable>(document, prompt, *frame);
            // Moved last: the view and the table are built from *frame, and the local pointer is
            // null after the move.
            parts.m_pFrame = std::move(frame);
            return parts;
        });
        // The view is made by hand here, so it is attached to the document, created and given its
        // first update in that order, as OnCreate and OnUpdate expect a view that already has its
        // document.
        view->SetDocument(m_pDocument);
        ASSERT_TRUE(view->OnCreate(m_pDocument, 0));
        view->OnUpdate(static_cast<wxView*>(nullptr), nullptr); // the initial update
        m_pView = view;
        ASSERT_TRUE(WindowTest::PumpUntil([&] { return view->GetFrame()->IsShownOnScreen(); }));
        // Clears whatever the set-up left in the flag; the IsModified checks in the tests depend
        // on this start.
        PileDocOf(m_pDocument)->SetModifiedFlag(false);
    }
    void TearDown() override
    {
        // The runners set by tests capture local variables by reference, which are gone once the
        // test body returns. The plain ShowModal runner replaces them before the base class closes
        // the program.
        App().GetMainFrame()->SetDialogRunner([](wxDialog& dialog) { return dialog.ShowModal(); });
        PileAppFixture::TearDown();
    }

    CMainFrame& Frame() { return *App().GetMainFrame(); }
    CCurveEditorFrameEx& Window() { return *m_pView->GetEditorWindow(); }
    Tarko::CCurveTabStrip& Tabs() { return *Window().GetTabStrip(); }
    CPainterCanvas& Canvas() { return *m_pView->GetCanvas(); }
    wxString AxisText(int id)
    {
        auto* text = dynamic_cast<wxTextCtrl*>(Window().GetAxisBarControl(id));
        // "(none)" keeps a missing control apart from an emptied one, so a check for "" cannot
        // pass because the box does not exist.
        return text ? text->GetValue() : wxString("(none)");
    }

    // The position is in the window's own client coordinates and the real pointer does not move.
    // The type decides the event, so this serves for motion and right clicks too.
    void Click(wxWindow& window, wxEventType type, wxPoint at)
    {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.SetEventObject(&window);
        window.ProcessWindowEvent(event);
    }
    void ClickTab(int tab, wxEventType type = wxEVT_LEFT_DOWN)
    {
        // Four pixels in from the tab's top left corner, to be inside it and not on its edge.
        Click(Tabs(), type, Tabs().GetTabRect(tab).GetPosition() + wxPoint(4, 4));
    }
    void MoveMouse(wxPoint at) { Click(Canvas(), wxEVT_MOTION, at); }
    // The plot pane made width x height pixels.
    void SizePlot(int width, int height)
    {
        // The sash sets the pane's width, and SetSize then gives the canvas its height as well.
        // The size is checked after pumping, because a layout pass could change it and the
        // expected pixel positions depend on it.
        Window().GetSplitter()->SetSashPosition(width);
        Canvas().SetSize(width, height);
        WindowTest::Pump();
        ASSERT_EQ(Canvas().GetClientSize(), wxSize(width, height));
    }

    wxDocument* m_pDocument = nullptr;
    CCurveEditorPlotView* m_pView = nullptr;
    CTestCurveFrame* m_pEditor = nullptr;
};

TEST_F(CurveEditorWindowTest, TheWindowShowsTabsAxisBarPlotAndGrid)
{
    EXPECT_EQ(m_pView->GetEditorWindow()->GetTitle(), "Test curves");
    EXPECT_EQ(Tabs().GetTexts(), (std::vector<std::string>{"Curve 1", "Curve 2", "Add Curve"}));
    EXPECT_EQ(Tabs().GetSelection(), 0);
    EXPECT_EQ(Window().GetAxisBarControl(CCurveEditorFrame::X_MAX_LABEL)->GetLabel(), "X max");
    // The limit box only displays its value; the spin beside it is the control that changes it.
    EXPECT_FALSE(Window().GetAxisBarControl(CCurveEditorFrame::X_LIMIT)->IsEnabled());
    EXPECT_TRUE(Window().GetAxisBarControl(CCurveEditorFrame::X_SPIN)->IsEnabled());
    EXPECT_EQ(Window().GetSplitter()->GetWindow1(), &Canvas());
    EXPECT_EQ(Window().GetSplitter()->GetWindow2(), Window().GetGrid());
    EXPECT_EQ(Window().GetSplitter()->GetSashPosition(), CCurveEditorFrameEx::kPlotWidth);
    const Tarko::CTableView& table = *m_pView->GetTableView();
    EXPECT_EQ(table.GetRecordCount(), 3);
    EXPECT_EQ(Window().GetGrid()->GetCellValue(table.RecToRow(2), 1), "20.0000");
    WindowTest::SaveScreenshot(*App().GetMainFrame(), "curve-editor");
}

TEST_F(CurveEditorWindowTest, AClickOnTheSecondTabSelectsItsCurve)
{
    ClickTab(1);
    EXPECT_EQ(m_pEditor->m_nCurrentTab, 1);
    EXPECT_EQ(Tabs().GetSelection(), 1);
    EXPECT_EQ(m_pEditor->m_WorkingCurve.m_Curve.GetName(), "Curve 2");
    // The first curve has three points and this one two, so the count shows that the grid was
    // refilled.
    EXPECT_EQ(m_pView->GetTableView()->GetRecordCount(), 2);
    // Choosing another tab counts as a change to the document, while moving an axis limit with the
    // spin does not.
    EXPECT_TRUE(PileDocOf(m_pDocument)->IsModified());
    // A click beside the tabs does nothing.
    Click(Tabs(), wxEVT_LEFT_DOWN, wxPoint(Tabs().GetClientSize().x - 2, 4));
    EXPECT_EQ(m_pEditor->m_nCurrentTab, 1);
}

TEST_F(CurveEditorWindowTest, ARightClickOnATabOpensThePageEditDialogOnTheCurrentCurve)
{
    // Makes the second curve current first, so that the right click on tab 0 hits a tab other than
    // the current one.
    ClickTab(1);
    wxString caption, title;
    // Stands in for showing the dialog: it notes the caption and title and returns the Copy
    // button's id as the dialog's result, so nothing waits for input.
    Frame().SetDialogRunner([&](wxDialog& dialog) {
        caption = dialog.GetTitle();
        title = dynamic_cast<CTableDlgCurves&>(dialog).GetTitleEdit()->GetValue();
        return static_cast<int>(CTableDlgCurves::ID_COPY);
    });
    ClickTab(0, wxEVT_RIGHT_DOWN);
    EXPECT_EQ(caption, "Page Edit Options");
    EXPECT_EQ(title, "Curve 2") << "the current curve, whichever tab was hit";
    EXPECT_EQ(Tabs().GetTexts(), (std::vector<std::string>{"Curve 1", "Curve 2", "Copy of Curve 2", "Add Curve"}));
    // The copy goes in after the existing curves and before "Add Curve", at index 2, and becomes
    // the current tab.
    EXPECT_EQ(Tabs().GetSelection(), 2);
    // Four tabs but three curves: "Add Curve" has no curve behind it.
    EXPECT_EQ(m_pEditor->m_Curves.size(), 3u);
}

// A click on one of the dialog's buttons.
std::function<void(CTableDlgCurves&)> Press(int id)
{
    // The id is captured by value, because the returned function runs after Press has ended.
    return [id](CTableDlgCurves& dialog) {
        wxCommandEvent event(wxEVT_BUTTON, id);
        dialog.FindWindow(id)->ProcessWindowEvent(event);
    };
}

TEST_F(CurveEditorWindowTest, OnlyEnterAndApplyReadTheDialogsTitle)
{
    // Each row names a way to end the dialog, the action that does it, and the expected button and
    // title. "New" is typed every time, so a result of "Curve 1" means that the typed text was not
    // taken.
    const struct
    {
        const char* m_sCase;
        std::function<void(CTableDlgCurves&)> m_End;
        Tarko::CPageEditResult m_Expected;
    } rows[] = {
        {"Apply", Press(CTableDlgCurves::ID_APPLY), {Tarko::CPageEditResult::BUTTON_APPLY, "New"}},
        {"Enter",
         [](CTableDlgCurves& dialog) {
             wxCommandEvent event(wxEVT_TEXT_ENTER, CTableDlgCurves::ID_TITLE);
             event.SetEventObject(dialog.GetTitleEdit());
             dialog.GetTitleEdit()->ProcessWindowEvent(event);
         },
         {Tarko::CPageEditResult::BUTTON_OK, "New"}},
        {"Copy curve", Press(CTableDlgCurves::ID_COPY), {Tarko::CPageEditResult::BUTTON_COPY, "Curve 1"}},
        {"Undo", Press(CTableDlgCurves::ID_UNDO), {Tarko::CPageEditResult::BUTTON_UNDO, "Curve 1"}},
        {"Escape",
         [](CTableDlgCurves& dialog) {
             // wxEVT_CHAR_HOOK reaches the dialog ahead of ordinary key handling, and Escape is
             // delivered in that form here.
             wxKeyEvent event(wxEVT_CHAR_HOOK);
             event.m_keyCode = WXK_ESCAPE;
             event.SetEventObject(&dialog);
             dialog.ProcessWindowEvent(event);
         },
         {Tarko::CPageEditResult::BUTTON_CANCEL, "Curve 1"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_sCase);
        CTableDlgCurves dialog(&Window(), "Curve 1");
        Frame().SetDialogRunner([&](wxDialog& shown) {
            // ShowModal does not return until the dialog ends, so the typing and the ending action
            // are queued beforehand and run inside its event loop. The captured references stay
            // valid, since the dialog and the row outlive that loop.
            shown.CallAfter([&] {
                dialog.GetTitleEdit()->SetValue("New");
                row.m_End(dialog);
            });
            return shown.ShowModal();
        });
        const Tarko::CPageEditResult result = dialog.Run();
        EXPECT_EQ(result.m_nButton, row.m_Expected.m_nButton);
        EXPECT_EQ(result.m_strTitle, row.m_Expected.m_strTitle);
    }
}

TEST_F(CurveEditorWindowTest, TheXSpinsUpRaisesTheLimitAndShowsItsText)
{
    wxWindow* spin = Window().GetAxisBarControl(CCurveEditorFrame::X_SPIN);
    ASSERT_NE(spin, nullptr);
    // The arrows are hit by height: y = 2 lies in the upper one, and two pixels above the bottom
    // edge lies in the lower one.
    Click(*spin, wxEVT_LEFT_DOWN, wxPoint(spin->GetClientSize().x / 2, 2)); // the upper arrow
    EXPECT_FLOAT_EQ(m_pEditor->m_fXMax, 100.0f);
    EXPECT_EQ(AxisText(CCurveEditorFrame::X_LIMIT), "100");
    Click(*spin, wxEVT_LEFT_DOWN, wxPoint(spin->GetClientSize().x / 2, spin->GetClientSize().y - 2));
    // One step down from 100 gives 90, and the text is padded on the left to three characters.
    EXPECT_EQ(AxisText(CCurveEditorFrame::X_LIMIT), " 90");
    EXPECT_FALSE(PileDocOf(m_pDocument)->IsModified());
}

TEST_F(CurveEditorWindowTest, EnteringThePlotCapturesTheMouseAndLeavingReleasesIt)
{
    SizePlot(600, 300);
    m_pView->Activate(true);
    // Read after SizePlot, since the rectangle follows the pane's size.
    const Tarko::CCurveEditorView::CDeviceRect plot = m_pView->GetEditorView()->m_rectPlot;
    MoveMouse(wxPoint((plot.m_nLeft + plot.m_nRight) / 2, (plot.m_nTop + plot.m_nBottom) / 2));
    // The editor's own flag and the canvas's real capture are checked separately, because they
    // must change together.
    EXPECT_TRUE(m_pView->GetEditorView()->m_bCaptured);
    EXPECT_TRUE(Canvas().HasCapture());
    EXPECT_FALSE(AxisText(CCurveEditorFrame::X_READOUT).empty());
    EXPECT_FALSE(AxisText(CCurveEditorFrame::Y_READOUT).empty());

    // A click adds the cursor's point to the curve and the grid.
    Click(Canvas(), wxEVT_LEFT_DOWN, wxPoint((plot.m_nLeft + plot.m_nRight) / 2, (plot.m_nTop + plot.m_nBottom) / 2));
    // The test curve starts with three points, so one added point makes four.
    EXPECT_EQ(m_pView->GetTableView()->GetRecordCount(), 4);

    // Outside the plot on two sides: with a 600 x 300 pane the plot begins at x = 114 and y = 14,
    // and this point is (57, 5). It leaves the plot but not the canvas.
    MoveMouse(wxPoint(plot.m_nLeft / 2, 5));
    EXPECT_FALSE(m_pView->GetEditorView()->m_bCaptured);
    EXPECT_FALSE(Canvas().HasCapture());
    EXPECT_EQ(AxisText(CCurveEditorFrame::X_READOUT), "");
    EXPECT_EQ(AxisText(CCurveEditorFrame::Y_READOUT), "");
}

TEST_F(CurveEditorWindowTest, ThePlotSquareSpans1024Of1344OfThePanesWidthAndHeight)
{
    SizePlot(600, 300);
    // The right and bottom edges lie one pixel past the rounded positions: 571.4 rounds to 571 and
    // is stored as 572, and 242.9 rounds to 243 and is stored as 244.
    const Tarko::CCurveEditorView::CDeviceRect plot = m_pView->GetEditorView()->m_rectPlot;
    // 600 * 256 / 1344 = 114.3 and 600 * 1280 / 1344 = 571.4; from the bottom 300 - 57.1 and 300 - 285.7.
    EXPECT_EQ(plot, (Tarko::CCurveEditorView::CDeviceRect{114, 14, 572, 244}));

    // The drawn grid's outer lines, in a row of the plot that holds no text: logical y 1020.
    const wxImage image = Canvas().RenderBitmap().ConvertToImage();
    ASSERT_EQ(image.GetSize(), wxSize(600, 300));
    // Logical y counts upwards from the bottom and image rows downwards from the top. In integers
    // 1020 * 300 / 1344 is 227, so the row is 73, which lies between the plot's 14 and 244.
    const int row = 300 - 1020 * 300 / 1344;
    int first = -1, last = -1;
    for (int x = 0; x < image.GetWidth(); ++x) {
        // One channel below 230 is enough, so coloured lines count as well as grey ones, while
        // white and nearly white pixels do not.
        const bool ink = image.GetRed(x, row) < 230 || image.GetGreen(x, row) < 230 || image.GetBlue(x, row) < 230;
        if (ink) {
            // Keeps the first inked column once it is found, while last moves on with each further
            // one. A row without ink leaves both at -1, and the checks below then fail.
            first = first < 0 ? x : first;
            last = x;
        }
    }
    EXPECT_NEAR(first, 114, 1);
    // The line is drawn at 571, one less than the rectangle's stored right edge of 572. One pixel
    // of tolerance allows for rounding in the drawing.
    EXPECT_NEAR(last, 571, 1);
}

TEST_F(CurveEditorWindowTest, CopyGivesABitmapOfThePanesSize)
{
    SizePlot(500, 350);
    const WindowTest::CProgramImageHandlers handlers;
    std::string error;
    ASSERT_TRUE(m_pView->CopyToClipboard(error)) << error;
    wxBitmapDataObject data;
    // Opens the clipboard until the end of the test, so it comes after CopyToClipboard has
    // finished with it.
    wxClipboardLocker locker;
    // wxClipboardLocker offers only operator!, so the double negation turns it into a true value
    // when the clipboard was opened.
    ASSERT_TRUE(!!locker && wxTheClipboard->GetData(data));
    EXPECT_EQ(data.GetBitmap().GetSize(), wxSize(500, 350));
}

TEST_F(CurveEditorWindowTest, ThePrintedPageIsOneCalculationSheetWithThePlot)
{
    wxPrintPreview* preview = m_pView->ShowPrintPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetMinPage(), 1);
    EXPECT_EQ(preview->GetMaxPage(), 1);
    wxFrame* previewFrame = preview->GetFrame();
    ASSERT_NE(previewFrame, nullptr);
    WindowTest::PumpUntil([&] { return previewFrame->IsShownOnScreen(); });
    WindowTest::SaveScreenshot(*previewFrame, "curve-editor-print-preview");
    // Forced, so the frame cannot refuse to close. Top-level windows are destroyed later from the
    // event loop, which is why a pump follows before printing starts.
    previewFrame->Close(true);
    WindowTest::Pump();

    const fs::path file = fs::path(WindowTest::ScreenshotFolder()) / "curve-editor.ps";
    // The screenshot folder may not exist yet, and the PostScript file needs it.
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(PileWindowTest::PrintToPostScript(*m_pView, file));
    std::ifstream stream(file, std::ios::binary);
    const std::string postScript{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    // PostScript writes text as literals in parentheses, so searching with both parentheses finds
    // the whole string as it was drawn and not a part of a longer one.
    EXPECT_NE(postScript.find("(Page 1 of 1)"), std::string::npos) << "the sheet's title block";
    EXPECT_NE(postScript.find("(Test curves)"), std::string::npos) << "the window's text in the title block";
    EXPECT_NE(postScript.find("(Displacement x)"), std::string::npos) << "the plot";
}

TEST_F(CurveEditorWindowTest, OnlyCopyPrintAndPreviewAreOffered)
{
    const struct
    {
        int m_nCommand;
        bool m_bEnabled;
    } rows[] = {
        {CPainterView::ID_COPY, true},    {CPainterView::ID_PRINT, true},    {CPainterView::ID_PRINT_PREVIEW, true},
        {CPainterView::ID_EXPORT, false}, {CPainterView::ID_ZOOM_IN, false}, {CPainterView::ID_ZOOM_OUT, false},
        {CPainterView::ID_FIT, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_nCommand);
        // A new event for each row, so one command's answer cannot carry over to the next. The
        // event starts out not enabled, so a true result has to come from UpdateCommand.
        wxUpdateUIEvent event(row.m_nCommand);
        m_pView->UpdateCommand(event);
        EXPECT_EQ(event.GetEnabled(), row.m_bEnabled);
    }
}

TEST_F(CurveEditorWindowTest, F1InTheEditorIsAnsweredWithoutHelp)
{
    const int before = Frame().GetHelpService().GetLastContext();
    wxHelpEvent help(wxEVT_HELP, Canvas().GetId());
    help.SetEventObject(&Canvas());
    // Sent to the canvas, where F1 would arrive with the focus in the plot. A help event travels
    // up through the parent windows if it is not handled, and the unchanged context shows that no
    // topic came of it.
    Canvas().ProcessWindowEvent(help);
    EXPECT_EQ(Frame().GetHelpService().GetLastContext(), before) << "no topic shown";
}

TEST_F(CurveEditorWindowTest, TheExplorersSelectionShowsTheCurvesTabAndPoints)
{
    ICurveEditorView& editor = *m_pView;
    // Curves are numbered from 1 here and tabs from 0, so curve 2 is tab 1, the curve with two
    // points.
    editor.SelectCurve(2);
    EXPECT_EQ(Tabs().GetSelection(), 1);
    EXPECT_EQ(m_pView->GetTableView()->GetRecordCount(), 2);
}

} // namespace
