// The user tip-load curve editor and the API tip-load curve viewer without a display: the tip-load block's curves, materials and texts, and the viewer that changes nothing.
#include "app/tables/core/TipLoadCurves.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/tables/core/TipLoadEmpiricalAPI1993.h"
#include "app/ui/core/RecordingPainter.h"
#include "engine/model/PileData.h"
#include "tests/app/tables/core/TestCurveEditor.h"
#include "tests/common/ScriptedShellPrompt.h"
#include "tests/common/TestDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using Tarko::CCurveEditorFrame;
using Point = Tarko::Data::GeoCurve::Point;

// Keeps the hints in order of arrival and drops the sender, so a test that compares the whole list
// also catches a missing, repeated or extra hint.
class CTipHintRecorder : public IDocumentObserver
{
public:
    void OnUpdate(const IDocumentObserver*, long hint) override { m_Hints.push_back(hint); }
    std::vector<long> m_Hints;
};

// Makes two members of the table under test callable from a test through using-declarations, so a
// save can be forced without going through an edit. The constructors are inherited, so it is built
// just like the table itself.
template <class Table>
class COpenTable : public Table
{
public:
    using Table::Table;
    using Table::MoveRecords;
    using Table::SaveRecord;
};

// The recorder is added in SetUp and removed in TearDown, which GoogleTest also runs after a
// failed ASSERT. The removal must come before m_Hints is destroyed, because the document lives in
// a base class and outlives it.
class TipLoadEditorFixture : public ::testing::Test, protected PileTest::CTestDocument<PileTest::CScriptedShellPrompt>
{
protected:
    void SetUp() override { m_Document.AddObserver(IDocumentObserver::VIEW, &m_Hints); }
    void TearDown() override { m_Document.RemoveObserver(&m_Hints); }
    // The global tip-load index of the curve at a 1-based position of a block.
    int IndexOf(bool (CPileData::*is)(int) const, int (CPileData::*position)(int) const, int at)
    {
        // Index 1 means no curve, so the curves run from 2 to the count plus 1: with three curves,
        // 2, 3 and 4. The kind is tested first, so the position within a block is asked just of an
        // index that belongs to that block.
        for (int index = 2; index <= Model().NumTipLoadCurves() + 1; ++index)
            if ((Model().*is)(index) && (Model().*position)(index) == at)
                return index;
        // No curve has this index, so a failed search shows up in the comparison that follows.
        return -1;
    }
    int UserIndex(int at)
    {
        return IndexOf(&CPileData::IsUserSpecifiedTipLoadCurve, &CPileData::GetUserSpecifiedTipLoadCurve_FromGlobal,
                       at);
    }
    // Draws the view into a recording painter and returns the strings it wrote. PrepareScreen
    // gives the view its size and has to come before Draw.
    std::vector<std::string> Texts(Tarko::CCurveEditorView& view)
    {
        CRecordingPainter painter;
        view.PrepareScreen(600, 600);
        view.Draw(painter);
        return painter.GetTexts();
    }
    // Compares whole strings, so the trailing blank in the expected axis titles counts.
    static bool Has(const std::vector<std::string>& texts, const std::string& text)
    {
        return std::ranges::find(texts, text) != texts.end();
    }
    std::string Text(const CCurveEditorFrame& frame, int id) const { return frame.GetAxisBarControl(id).m_sText; }

    CTipHintRecorder m_Hints;
};

class TipLoadCurvesTest : public TipLoadEditorFixture
{
protected:
    void MakeCurves(const std::vector<std::vector<Point>>& points)
    {
        CurveEditorTest::MakeUserCurves(Model().m_UserTipLoadCurves, Model().m_UserTipLoadCurveIds,
                                        "User Spec Tip Load", points);
    }
    // Number and name follow from the count so far: the first material is 1 and "D1", the next 2
    // and "D2". The tests ignore the returned reference and reach materials by position in the
    // list.
    PileDrainedMaterial& AddDrained(int tipLoadIndex)
    {
        PileDrainedMaterial material(static_cast<int>(Model().m_DrainedMaterials.size()) + 1);
        material.SetName("D" + std::to_string(Model().m_DrainedMaterials.size() + 1));
        material.SetTipLoadCurve(tipLoadIndex);
        return Model().m_DrainedMaterials.emplace_back(material);
    }
    // Curves a test needs must be in the model before this call, because opening on an empty block
    // creates a first curve. The title is set before the view's initial update, since the frame's
    // title text starts with it.
    void Open()
    {
        m_Document.SetTitle("Pile1");
        m_View.OnInitialUpdate();
        m_Table.InitialUpdate();
    }

    // The view and the table take the frame in their constructors, so it has to be declared before
    // them. All three exist before the test body runs.
    CTipLoadCurvesFrame m_Frame{m_Document, m_Prompt};
    CTipLoadCurvesView m_View{m_Frame};
    COpenTable<CTipLoadCurvesCoordinateTable> m_Table{m_Document, m_Prompt, m_Frame};
};

TEST_F(TipLoadCurvesTest, ANewModelGetsItsFirstTipLoadCurveWithTheLimitsWrittenAtCreation)
{
    // Checked before Open: the limits and the label come from the frame's constructor, while the
    // model still has no user tip-load curve.
    EXPECT_EQ(Text(m_Frame, CCurveEditorFrame::X_LIMIT), "90.000") << "a constructed curve is Normalised";
    EXPECT_EQ(Text(m_Frame, CCurveEditorFrame::Y_LIMIT), "1.000");
    EXPECT_EQ(Text(m_Frame, CCurveEditorFrame::Y_LABEL), "q/qmax");
    // Kept to show that creating a tip-load curve leaves the numbering of the t-z curves alone.
    const auto tzIds = Model().m_UserTZCurveIds;
    Open();
    EXPECT_EQ(m_Frame.GetTabTexts(), (std::vector<std::string>{"User Spec Tip Load 1", "Add Curve"}));
    EXPECT_EQ(m_Frame.m_strFrameTitle, "Pile1 : User Spec Tip Load Curves");
    EXPECT_EQ(m_Frame.GetCheckedRadio(), CCurveEditorFrame::RADIO_FIRST);
    EXPECT_EQ(Text(m_Frame, CCurveEditorFrame::X_LIMIT), "90.000") << "not rewritten";
    ASSERT_EQ(Model().m_UserTipLoadCurves.size(), 1u);
    EXPECT_TRUE(Model().m_UserTZCurves.empty());
    EXPECT_EQ(Model().m_UserTZCurveIds.m_iHighest, tzIds.m_iHighest);
    EXPECT_EQ(Model().m_UserTipLoadCurveIds.m_iCurrent, 1);
    EXPECT_EQ(m_Table.GetPromptText(CTipLoadCurvesCoordinateTable::PROMPT_Q), "Enter q/qmax");
    EXPECT_EQ(m_Table.GetPromptText(CTipLoadCurvesCoordinateTable::PROMPT_Z), "Enter z");
    const auto texts = Texts(m_View);
    EXPECT_TRUE(Has(texts, "Axial tip deflection, z [mm]"));
    EXPECT_TRUE(Has(texts, "Normalised tip stress, q/qmax "));
}

TEST_F(TipLoadCurvesTest, AnUndrainedMaterialOnTheCurveBlocksItsDeletionAndIsNamed)
{
    const std::vector<Point> points{{0, 0, 0, 0}, {0.01, 1, 0, 0}};
    MakeCurves({points, points});
    Open();
    PileUndrainedMaterial material(1);
    material.SetName("Soft clay");
    // The material holds the global index over all kinds of tip-load curve, not the position among
    // the user curves, hence the conversion.
    material.SetTipLoadCurve(UserIndex(2));
    Model().m_UndrainedMaterials.push_back(material);
    // Tabs count from 0, so this selects the second curve, the one the material uses.
    m_Frame.OnTabClick(1);
    const auto curves = Model().m_UserTipLoadCurves;
    m_Frame.DeleteCurve();
    ASSERT_FALSE(m_Prompt.Boxes().empty());
    EXPECT_EQ(m_Prompt.Boxes().back().m_sText,
              "This curve is used by the following material: Soft clay,\nand cannot be deleted.");
    EXPECT_EQ(Model().m_UserTipLoadCurves, curves);
}

TEST_F(TipLoadCurvesTest, ClosingRemovesTheEmptyFirstCurveAndKeepsTheMaterialsOnTheirCurves)
{
    // The logarithmic curve is there so that adding and removing user curves has a later block to
    // shift.
    Model().InsertLogTipLoadCurves(1, 1);
    MakeCurves({{}, {{0, 0, 0, 0}, {0.01, 1, 0, 0}}});
    const int first = UserIndex(1), second = UserIndex(2);
    AddDrained(first);
    AddDrained(second);
    const int log = IndexOf(&CPileData::IsLogTipLoadCurve, &CPileData::GetLogTipLoadCurve_FromGlobal, 1);
    // Confirms that the logarithmic block lies behind the user block, on which the shifts below
    // depend. It also stops the test if the search returned -1.
    ASSERT_GT(log, second);
    AddDrained(log);
    Open();
    m_Frame.OnTabClick(2); // "Add Curve": the logarithmic curve moves up by one
    EXPECT_EQ(Model().m_DrainedMaterials[2].GetTipLoadCurve(), log + 1);
    EXPECT_EQ(Model().m_UserTipLoadCurves.size(), 3u);

    // Closing drops two empty curves, the first and the one just added, so three become one. The
    // second curve moves down by one place only, as the added curve stood behind it.
    m_Frame.OnClose();
    ASSERT_EQ(Model().m_UserTipLoadCurves.size(), 1u);
    EXPECT_EQ(Model().m_DrainedMaterials[0].GetTipLoadCurve(), 1) << "its curve went: None";
    EXPECT_EQ(Model().m_DrainedMaterials[1].GetTipLoadCurve(), second - 1);
    const int kept = Model().m_DrainedMaterials[2].GetTipLoadCurve();
    // The logarithmic curve went up by one and then down by two. Asking for its kind and position
    // proves that the material still points at the same curve, whatever its number is now.
    EXPECT_TRUE(Model().IsLogTipLoadCurve(kept));
    EXPECT_EQ(Model().GetLogTipLoadCurve_FromGlobal(kept), 1);
}

TEST_F(TipLoadCurvesTest, AClickAddsAPointSendsTheTipLoadHintAndMarksTheDocument)
{
    Open();
    // Opening has already put a curve into the model. Resetting the mark and the hints here leaves
    // just the effects of the click to be checked.
    m_Document.SetModifiedFlag(false);
    m_Hints.m_Hints.clear();
    // Sets by hand the cursor state the click handler reads, in axis units: 5 mm across and 0.5
    // up.
    m_View.m_bCaptured = true;
    m_View.m_fCursorX = 5.0f;
    m_View.m_fCursorY = 0.5f;
    ASSERT_TRUE(m_View.OnLeftButtonDown(false));
    const auto& stored = Model().m_UserTipLoadCurves.front().m_Curve.GetPoints();
    ASSERT_EQ(stored.size(), 2u);
    // The axis is in millimetres and the model in metres, so 5 is stored as 0.005.
    EXPECT_DOUBLE_EQ(stored[1].x, 5.0f / 1000.0);
    EXPECT_EQ(m_Hints.m_Hints, (std::vector<long>{HINT_TIP_LOAD_CURVES}));
    EXPECT_TRUE(m_Document.IsModified());
}

class TipLoadEmpiricalAPI1993Test : public TipLoadEditorFixture
{
protected:
    // Clears the mark and the hints last, so a later IsModified answers for the test's own actions
    // and not for the opening.
    void Open()
    {
        m_Document.SetTitle("Pile1");
        m_View.OnInitialUpdate();
        m_Table.InitialUpdate();
        m_Document.SetModifiedFlag(false);
        m_Hints.m_Hints.clear();
    }

    CTipLoadEmpiricalAPI1993Frame m_Frame{m_Document, m_Prompt};
    CTipLoadEmpiricalAPI1993View m_View{m_Frame};
    COpenTable<CTipLoadEmpiricalAPI1993CoordinateTable> m_Table{m_Document, m_Prompt, m_Frame};
};

TEST_F(TipLoadEmpiricalAPI1993Test, TheModelsCurveShowsOverItsExactRangeAndTheSwitchChangesNothing)
{
    // A copy of the whole list, compared at the end after every action below has had its chance to
    // write.
    const auto curves = Model().m_APITipLoadCurves;
    Open();
    EXPECT_EQ(m_Frame.GetTabTexts(), (std::vector<std::string>{"API"}));
    EXPECT_EQ(m_Frame.m_strFrameTitle, "Pile1 : API Tip load Curves");
    EXPECT_FLOAT_EQ(m_Frame.m_fXMax, 0.25f);
    EXPECT_FLOAT_EQ(m_Frame.m_fYMax, 1.0f);
    EXPECT_EQ(Text(m_Frame, CCurveEditorFrame::X_LIMIT), "0.250");
    EXPECT_EQ(Text(m_Frame, CCurveEditorFrame::Y_LIMIT), "1.000");
    EXPECT_EQ(Text(m_Frame, CCurveEditorFrame::X_LABEL), "z/D");
    EXPECT_FALSE(m_Frame.GetAxisBarControl(CCurveEditorFrame::RADIO_FIRST).m_bEnabled);
    EXPECT_TRUE(m_Frame.GetAxisBarControl(CCurveEditorFrame::X_LIMIT).m_bEnabled);
    EXPECT_EQ(m_Frame.GetCheckedRadio(), CCurveEditorFrame::RADIO_SECOND);
    EXPECT_FALSE(m_Frame.OffersPageEdit());

    const auto texts = Texts(m_View);
    EXPECT_FLOAT_EQ(m_View.m_fXMax, 0.25f) << "the points do not widen the range";
    // Point labels are the texts that open with a bracket, such as "(0.20,1.00)". Seven of them
    // match the seven records of the table.
    const auto labels = std::ranges::count_if(texts, [](const std::string& t) { return t.starts_with("("); });
    EXPECT_EQ(labels, 7);
    EXPECT_TRUE(Has(texts, "(0.20,1.00)"));
    EXPECT_TRUE(Has(texts, "0.03")) << "a tenth of 0.25";
    EXPECT_TRUE(Has(texts, "0.25"));
    EXPECT_TRUE(Has(texts, "Normalised axial tip deflection, z/D"));
    EXPECT_TRUE(Has(texts, "Normalised tip stress, Q/Qb "));
    EXPECT_EQ(m_Table.GetRecordCount(), 7);
    EXPECT_EQ(m_Table.GetFieldText(7, 1), "0.2000");
    EXPECT_EQ(m_Table.DisplayFlag(7, 2), 2);

    // From here each way of changing a curve is tried in turn: the axis switch, clicks, the tab,
    // page results, a direct save and closing.
    m_Frame.OnRadio(CCurveEditorFrame::RADIO_SECOND);
    m_View.m_bCaptured = true;
    // The cursor lies well inside the range of 0.25 by 1, so the refusal of both clicks cannot
    // come from a position outside the plot.
    m_View.m_fCursorX = 0.1f;
    m_View.m_fCursorY = 0.5f;
    EXPECT_FALSE(m_View.OnLeftButtonDown(false));
    EXPECT_FALSE(m_View.OnLeftButtonDown(true));
    m_Frame.OnTabClick(0);
    // The frame offers no page editing, so the results are handed to it directly to show that it
    // ignores them as well.
    m_Frame.OnPageEditResult({Tarko::CPageEditResult::BUTTON_DELETE, "API"});
    m_Frame.OnPageEditResult({Tarko::CPageEditResult::BUTTON_OK, "Renamed"});
    m_Frame.OnPageEditResult({Tarko::CPageEditResult::BUTTON_COPY, "API"});
    m_Table.SaveRecord(2);
    m_Frame.OnClose();
    EXPECT_EQ(Model().m_APITipLoadCurves, curves);
    EXPECT_EQ(m_Frame.GetTabTexts(), (std::vector<std::string>{"API"}));
    EXPECT_FALSE(m_Document.IsModified());
    EXPECT_TRUE(m_Prompt.Boxes().empty()) << "nothing asked";
}

TEST_F(TipLoadEmpiricalAPI1993Test, NoCellEditsAndTheYSpinPutsTheUpperPointsAboveThePlot)
{
    Open();
    for (int rec = 1; rec <= 7; ++rec)
        for (int col = 0; col <= 2; ++col)
            EXPECT_FALSE(m_Table.StartEditing(m_Table.RecToRow(rec), col)) << rec << " " << col;
    EXPECT_FALSE(m_Table.InsertRecords());
    EXPECT_FALSE(m_Table.DeleteRecords());
    EXPECT_EQ(m_Table.GetRecordCount(), 7);

    // The same argument takes the y limit from 1.000 to 0.100 and, below, the x limit from 0.250
    // to 0.350.
    m_Frame.OnYSpin(-1);
    EXPECT_FLOAT_EQ(m_Frame.m_fYMax, 0.1f);
    EXPECT_EQ(Text(m_Frame, CCurveEditorFrame::Y_LIMIT), "0.100");
    // Nothing is drawn in this test, so the scales must be recomputed by hand before MapPoint can
    // use the new limit. The point at y = 1 then lies at ten times the limit of 0.1, above the top
    // edge.
    m_View.ComputeScales();
    EXPECT_GT(m_View.MapPoint(0.2, 1.0).m_Y, Tarko::CCurveEditorView::kPlotHigh);
    m_Frame.OnXSpin(-1);
    EXPECT_EQ(Text(m_Frame, CCurveEditorFrame::X_LIMIT), "0.350");
}

TEST_F(TipLoadEmpiricalAPI1993Test, AnEmptyListOpensWithoutATabOrACurveAndAddsNothing)
{
    // The frame was constructed with the model's curve still present, so the list is emptied
    // between construction and opening.
    Model().m_APITipLoadCurves.clear();
    // Kept to show that the viewer does not fall back on creating a user curve, as the user editor
    // does on an empty block.
    const auto user = Model().m_UserTipLoadCurves;
    Open();
    EXPECT_TRUE(m_Frame.GetTabTexts().empty());
    EXPECT_EQ(m_Frame.GetCurveCount(), 0);
    EXPECT_TRUE(Model().m_APITipLoadCurves.empty());
    EXPECT_EQ(Model().m_UserTipLoadCurves, user);
    EXPECT_FALSE(m_View.HasCurrentCurve());
    // Drawing must work without a current curve and still write the axis titles.
    const auto texts = Texts(m_View);
    EXPECT_TRUE(Has(texts, "Normalised tip stress, Q/Qb "));
    m_Frame.OnRadio(CCurveEditorFrame::RADIO_SECOND);
    m_Frame.OnClose();
    EXPECT_TRUE(Model().m_APITipLoadCurves.empty());
}

} // namespace
