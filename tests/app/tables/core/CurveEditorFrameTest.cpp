// The curve editors' common frame: the spin rules, tab clicks, the page-edit answers and the explorer's entry, on the test editor of two curves.
#include "app/tables/core/CurveEditorFrame.h"

#include "tests/app/tables/core/TestCurveEditor.h"
#include "tests/common/ScriptedShellPrompt.h"
#include "tests/common/TestDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace CurveEditorTest;
using Tarko::CPageEditResult;

// The hints the document's views receive, with their senders.
class CHintRecorder : public IDocumentObserver
{
public:
    // The sender is kept with the hint, so a test can tell on whose behalf the update went out.
    void OnUpdate(const IDocumentObserver* sender, long hint) override { m_Hints.emplace_back(sender, hint); }
    std::vector<std::pair<const IDocumentObserver*, long>> m_Hints;
};

// What the frame asked of its window, in order.
class CWindowRecorder : public Tarko::ICurveEditorWindow
{
public:
    void ShowTabs() override { m_Calls.push_back("tabs"); }
    void ShowAxisBar() override { m_Calls.push_back("bar"); }
    void RedrawPlot() override { m_Calls.push_back("redraw"); }
    void RegenerateGrid() override { m_Calls.push_back("grid"); }
    // Tests look for a word in this list, not for an exact sequence, so repeated requests do not
    // fail them.
    std::vector<std::string> m_Calls;
};

// Every test starts on "Curve 1" with an unmodified document and an empty window log. The order of
// steps in SetUp is what makes this so.
class CurveEditorFrameTest : public ::testing::Test, protected PileTest::CTestDocument<PileTest::CScriptedShellPrompt>
{
protected:
    void SetUp() override
    {
        m_Document.AddObserver(IDocumentObserver::VIEW, &m_Hints);
        m_Frame.SetPlotSender(&m_PlotSender);
        m_Frame.FillCurveTabs();
        m_Frame.SelectCurrentCurve();
        // Attached after the tabs are filled and the curve selected, so those steps leave nothing
        // in the window's log.
        m_Frame.SetWindow(&m_Window);
        // Cleared last, so a modified flag seen in a test comes from that test's own step.
        m_Document.SetModifiedFlag(false);
    }
    // The recorder is destroyed before the document in the base class, so it must be taken off the
    // observer list first.
    void TearDown() override { m_Document.RemoveObserver(&m_Hints); }

    CHintRecorder m_Hints;
    CHintRecorder m_PlotSender; // stands for the plot view
    CWindowRecorder m_Window;
    // Declared last and so destroyed first: the recorders it was given pointers to outlive it.
    CTestCurveFrame m_Frame{m_Document, m_Prompt};
};

// The step follows the sign convention of a spin control: a negative delta raises the value, a
// positive one lowers it. Tens run from 10 to 100, tenths from 0.1 to 1 and hundreds from 100 to
// 1000.
TEST(CurveEditorSpinTest, EachRuleStepsAndWrapsAtBothEnds)
{
    const struct
    {
        const char* m_sRule;
        // The rules share one signature, so a single loop can run them all through this pointer.
        float (*m_Rule)(float, int);
        float m_fValue;
        int m_nD;
        float m_fExpected;
    } rows[] = {
        {"tens: up from the top wraps to the bottom", &CCurveEditorFrame::SpinTens, 100.0f, -1, 10.0f},
        {"tens: down from the bottom wraps to the top", &CCurveEditorFrame::SpinTens, 10.0f, +1, 100.0f},
        {"tens: up one step", &CCurveEditorFrame::SpinTens, 50.0f, -1, 60.0f},
        {"tens: down one step", &CCurveEditorFrame::SpinTens, 50.0f, +1, 40.0f},
        {"tenths: up from the top wraps", &CCurveEditorFrame::SpinTenths, 1.0f, -1, 0.1f},
        {"tenths: down from the bottom wraps", &CCurveEditorFrame::SpinTenths, 0.1f, +1, 1.0f},
        {"tenths: up one step", &CCurveEditorFrame::SpinTenths, 0.5f, -1, 0.6f},
        {"tenths: within 1e-4 of the top counts as the top", &CCurveEditorFrame::SpinTenths, 0.99995f, -1, 0.1f},
        {"hundreds: up from the top wraps", &CCurveEditorFrame::SpinHundreds, 1000.0f, -1, 100.0f},
        {"hundreds: down from the bottom wraps", &CCurveEditorFrame::SpinHundreds, 100.0f, +1, 1000.0f},
        {"hundreds: down one step", &CCurveEditorFrame::SpinHundreds, 500.0f, +1, 400.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_sRule);
        // Tenths have no exact binary form, so 0.5 + 0.1 is compared with 0.6 within a few float
        // steps, not bit for bit.
        EXPECT_FLOAT_EQ(row.m_Rule(row.m_fValue, row.m_nD), row.m_fExpected);
    }
}

TEST_F(CurveEditorFrameTest, TheTabsAreTheCurvesInIdOrderThenAddCurve)
{
    // "Add Curve" follows the last curve, so its index equals the number of curves, here 2.
    EXPECT_EQ(m_Frame.GetTabTexts(), (std::vector<std::string>{"Curve 1", "Curve 2", "Add Curve"}));
    EXPECT_EQ(m_Frame.GetSelectedTab(), 0);
    EXPECT_EQ(m_Frame.m_WorkingCurve.m_Curve.GetName(), "Curve 1");
    // The limit box is disabled and its spin is enabled: the limit is changed by stepping, not by
    // typing.
    EXPECT_FALSE(m_Frame.GetAxisBarControl(CCurveEditorFrame::X_LIMIT).m_bEnabled);
    EXPECT_TRUE(m_Frame.GetAxisBarControl(CCurveEditorFrame::X_SPIN).m_bEnabled);
}

TEST_F(CurveEditorFrameTest, ATabClickLoadsItsCurveRenewsPlotAndGridAndMarksModified)
{
    m_Frame.OnTabClick(1);
    EXPECT_EQ(m_Frame.m_nPreviousTab, 0);
    EXPECT_EQ(m_Frame.m_nCurrentTab, 1);
    EXPECT_EQ(m_Frame.GetSelectedTab(), 1);
    EXPECT_EQ(m_Frame.m_WorkingCurve.m_Curve.GetName(), "Curve 2");
    EXPECT_EQ(m_Frame.m_WorkingCurve.m_Curve.NumPoints(), 2);
    EXPECT_NE(std::ranges::find(m_Window.m_Calls, "redraw"), m_Window.m_Calls.end());
    EXPECT_NE(std::ranges::find(m_Window.m_Calls, "grid"), m_Window.m_Calls.end());
    EXPECT_TRUE(m_Document.IsModified());
    // The plot view sent it, so the other views hear of it and the plot does not.
    ASSERT_EQ(m_Hints.m_Hints.size(), 1u);
    EXPECT_EQ(m_Hints.m_Hints[0].first, &m_PlotSender);
    EXPECT_EQ(m_Hints.m_Hints[0].second, CTestCurveFrame::kHint);
}

TEST_F(CurveEditorFrameTest, TheAddCurveTabMakesANewCurveInANewTab)
{
    // Index 2 is "Add Curve" while there are two curves. The new curve takes that index and "Add
    // Curve" moves on to 3.
    m_Frame.OnTabClick(2);
    EXPECT_EQ(m_Frame.GetTabTexts(), (std::vector<std::string>{"Curve 1", "Curve 2", "Curve 3", "Add Curve"}));
    EXPECT_EQ(m_Frame.GetSelectedTab(), 2);
    // The new curve takes the reference after 1 and 2, and starts without points.
    EXPECT_EQ(m_Frame.m_WorkingCurve.m_Curve.GetRef(), 3);
    EXPECT_EQ(m_Frame.m_WorkingCurve.m_Curve.NumPoints(), 0);
}

TEST_F(CurveEditorFrameTest, PageEditAnswersRenameCopyOrDoNothing)
{
    const struct
    {
        const char* m_sCase;
        CPageEditResult m_Result;
        std::vector<std::string> m_Tabs;
        bool m_bModified;
    } rows[] = {
        {"a new title with Apply renames",
         {CPageEditResult::BUTTON_APPLY, "New"},
         {"New", "Curve 2", "Add Curve"},
         true},
        {"a new title with Enter renames", {CPageEditResult::BUTTON_OK, "New"}, {"New", "Curve 2", "Add Curve"}, true},
        {"Copy copies under the old name, the typed title dropped",
         {CPageEditResult::BUTTON_COPY, "Curve 1"},
         {"Curve 1", "Curve 2", "Copy of Curve 1", "Add Curve"},
         true},
        {"Undo drops the title", {CPageEditResult::BUTTON_UNDO, "Curve 1"}, {"Curve 1", "Curve 2", "Add Curve"}, false},
        {"Escape drops the title",
         {CPageEditResult::BUTTON_CANCEL, "Curve 1"},
         {"Curve 1", "Curve 2", "Add Curve"},
         false},
        {"an unchanged title with Apply does nothing",
         {CPageEditResult::BUTTON_APPLY, "Curve 1"},
         {"Curve 1", "Curve 2", "Add Curve"},
         false},
        {"a title differing in case only renames",
         {CPageEditResult::BUTTON_APPLY, "curve 1"},
         {"curve 1", "Curve 2", "Add Curve"},
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_sCase);
        // A new frame for each row starts again from "Curve 1" and "Curve 2", so one row's rename
        // or copy does not reach the next.
        CTestCurveFrame frame(m_Document, m_Prompt);
        frame.FillCurveTabs();
        frame.SelectCurrentCurve();
        // Reset after the selection, so the flag tells only what the answer did.
        m_Document.SetModifiedFlag(false);
        // Copied by value, because the answer may change the frame's own list.
        const std::vector<GeoPileCurve> before = frame.m_Curves;

        frame.OnPageEditResult(row.m_Result);
        EXPECT_EQ(frame.GetTabTexts(), row.m_Tabs);
        EXPECT_EQ(m_Document.IsModified(), row.m_bModified);
        // Rows that leave the document unmodified must also leave the curves equal, not just the
        // tab texts.
        if (!row.m_bModified) {
            EXPECT_EQ(frame.m_Curves, before);
        }
    }
}

TEST_F(CurveEditorFrameTest, TheCopyIsTheLastCurveTabAndTheOriginalStaysUnchanged)
{
    m_Frame.OnTabClick(1);
    // Held by value: through the pointer from Find, the later comparison would be of the curve
    // with itself.
    const GeoPileCurve original = *m_Frame.Find(2);
    // The typed title is not used; the copy is named after the stored name, "Curve 2".
    m_Frame.OnPageEditResult({CPageEditResult::BUTTON_COPY, "ignored"});
    EXPECT_EQ(*m_Frame.Find(2), original);
    EXPECT_EQ(m_Frame.GetSelectedTab(), 2);
    EXPECT_EQ(m_Frame.m_WorkingCurve.m_Curve.GetName(), "Copy of Curve 2");
    EXPECT_EQ(m_Frame.m_WorkingCurve.m_Curve.GetRef(), 3);
    EXPECT_EQ(m_Frame.m_WorkingCurve.m_Curve.GetPoints(), original.m_Curve.GetPoints());
}

TEST_F(CurveEditorFrameTest, TheExplorerSelectsACurveByItsReferenceOnly)
{
    // References count from 1 and tabs from 0, so reference 2 is tab 1.
    EXPECT_TRUE(m_Frame.SelectCurve(2));
    EXPECT_EQ(m_Frame.m_nCurrentTab, 1);
    EXPECT_EQ(m_Frame.GetSelectedTab(), 1);
    EXPECT_EQ(m_Frame.m_WorkingCurve.m_Curve.GetName(), "Curve 2");
    EXPECT_NE(std::ranges::find(m_Window.m_Calls, "redraw"), m_Window.m_Calls.end());
    EXPECT_NE(std::ranges::find(m_Window.m_Calls, "grid"), m_Window.m_Calls.end());

    // Emptied so that the failed selection below can be seen to ask nothing of the window.
    m_Window.m_Calls.clear();
    // No curve has reference 7: the call returns false and "Curve 2" stays selected.
    EXPECT_FALSE(m_Frame.SelectCurve(7));
    EXPECT_EQ(m_Frame.m_nCurrentTab, 1);
    EXPECT_TRUE(m_Window.m_Calls.empty());
    // The explorer marks the document; the selection itself does not.
    EXPECT_FALSE(m_Document.IsModified());
}

TEST_F(CurveEditorFrameTest, TheSpinsWriteTheLimitTextsAndRedrawWithoutMarkingTheDocument)
{
    // -1 is up: the x limit steps from 90 to 100, while the y limit, already at its top of 1,
    // wraps to 0.1.
    m_Frame.OnXSpin(-1);
    m_Frame.OnYSpin(-1);
    EXPECT_FLOAT_EQ(m_Frame.m_fXMax, 100.0f);
    EXPECT_EQ(m_Frame.GetAxisBarControl(CCurveEditorFrame::X_LIMIT).m_sText, "100");
    EXPECT_EQ(m_Frame.GetAxisBarControl(CCurveEditorFrame::Y_LIMIT).m_sText, "0.100");
    EXPECT_NE(std::ranges::find(m_Window.m_Calls, "redraw"), m_Window.m_Calls.end());
    EXPECT_FALSE(m_Document.IsModified());
    // The limits belong to the display, so the other views are not told either.
    EXPECT_TRUE(m_Hints.m_Hints.empty());
}

} // namespace
