// The user t-z curve editor without a display: opening a new model, deleting and copying curves with the materials' references, the clean-up on closing, the Absolute/Normalised switch, the axis steps and the mouse's points.
#include "app/tables/core/TZCurvesFrame.h"

#include "app/tables/core/TZCurvesCoordinateTable.h"
#include "app/tables/core/TZCurvesView.h"
#include "app/tables/core/TableRecords.h"
#include "app/ui/core/RecordingPainter.h"
#include "engine/model/InputRanges.h"
#include "engine/model/PileData.h"
#include "tests/app/tables/core/TestCurveEditor.h"
#include "tests/common/ScriptedShellPrompt.h"
#include "tests/common/TestDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Tarko::CCurveEditorFrame;
using Point = Tarko::Data::GeoCurve::Point;

// The coordinate table with its records' texts open to the test.
class CTestTZTable : public CTZCurvesCoordinateTable
{
public:
    using CTZCurvesCoordinateTable::CTZCurvesCoordinateTable;
    using CTZCurvesCoordinateTable::SaveRecord;
};

class TZCurvesFrameTest : public ::testing::Test, protected PileTest::CTestDocument<PileTest::CScriptedShellPrompt>
{
protected:
    // Curves with ids 1 .. count, each with the points given (none for an empty curve).
    void MakeCurves(const std::vector<std::vector<Point>>& points)
    {
        CurveEditorTest::MakeUserCurves(Model().m_UserTZCurves, Model().m_UserTZCurveIds, "User Spec t-z", points);
    }
    // The global t-z index of the user curve at a 1-based position.
    int UserIndex(int position)
    {
        for (int index = 2; index <= Model().NumTZCurves() + 1; ++index)
            if (Model().IsUserSpecifiedTZCurve(index) && Model().GetUserSpecifiedTZCurve_FromGlobal(index) == position)
                return index;
        return -1;
    }
    // Materials named D1.., U1.. with the t-z indexes given.
    void MakeMaterials(const std::vector<int>& drained, const std::vector<int>& undrained)
    {
        for (std::size_t i = 0; i < drained.size(); ++i) {
            PileDrainedMaterial material(static_cast<int>(i) + 1);
            material.SetName("D" + std::to_string(i + 1));
            material.SetTZCurve(drained[i]);
            Model().m_DrainedMaterials.push_back(material);
        }
        for (std::size_t i = 0; i < undrained.size(); ++i) {
            PileUndrainedMaterial material(static_cast<int>(i) + 1);
            material.SetName("U" + std::to_string(i + 1));
            material.SetTZCurve(undrained[i]);
            Model().m_UndrainedMaterials.push_back(material);
        }
    }
    // The editor opened: the frame, its plot's first update and the grid's.
    void Open()
    {
        m_Document.SetTitle("Pile1");
        m_View.OnInitialUpdate();
        m_Table.InitialUpdate();
    }
    std::vector<int> DrainedIndexes() const
    {
        std::vector<int> indexes;
        for (const auto& material : m_Document.m_PileData.m_DrainedMaterials)
            indexes.push_back(material.GetTZCurve());
        return indexes;
    }
    std::vector<std::string> Texts()
    {
        CRecordingPainter painter;
        m_View.PrepareScreen(600, 600);
        m_View.Draw(painter);
        return painter.GetTexts();
    }
    // A click at a place of the plot in displayed units.
    void ClickAt(float x, float y, bool shift = false)
    {
        m_View.m_bCaptured = true;
        m_View.m_fCursorX = x;
        m_View.m_fCursorY = y;
        ASSERT_TRUE(m_View.OnLeftButtonDown(shift));
    }

    CTZCurvesFrame m_Frame{m_Document, m_Prompt};
    CTZCurvesView m_View{m_Frame};
    CTestTZTable m_Table{m_Document, m_Prompt, m_Frame};
};

TEST_F(TZCurvesFrameTest, ANewModelGetsItsFirstCurveWithTheOriginAsTheOnlyReadOnlyRow)
{
    Open();
    ASSERT_EQ(Model().m_UserTZCurves.size(), 1u);
    EXPECT_EQ(Model().m_UserTZCurves.front().m_Curve.GetName(), "User Spec t-z 1");
    EXPECT_EQ(Model().m_UserTZCurves.front().m_Curve.GetRef(), 1);
    EXPECT_TRUE(m_Document.IsModified());
    EXPECT_EQ(m_Frame.GetTabTexts(), (std::vector<std::string>{"User Spec t-z 1", "Add Curve"}));
    EXPECT_EQ(m_Frame.m_strFrameTitle, "Pile1 : User Spec t-z Curves");
    EXPECT_EQ(m_Table.GetRecordCount(), 1);
    EXPECT_EQ(m_Table.GetFieldText(1, 1), "0.0000");
    EXPECT_EQ(m_Table.GetFieldText(1, 2), "0.0000");
    EXPECT_EQ(m_Table.DisplayFlag(1, 1), 2);
    EXPECT_EQ(m_Table.DisplayFlag(1, 2), 2);
    EXPECT_TRUE(Model().m_UserTZCurves.front().m_Curve.GetPoints().empty()) << "the origin is the grid's only";
    EXPECT_EQ(m_Frame.GetCheckedRadio(), CCurveEditorFrame::RADIO_FIRST) << "a new curve is absolute";
}

TEST_F(TZCurvesFrameTest, DeletingACurveKeepsEveryMaterialOnItsCurveAndAUsedCurveStays)
{
    const std::vector<Point> points{{0, 0, 0, 0}, {0.01, 1, 0, 0}};
    MakeCurves({points, points, points});
    MakeMaterials({UserIndex(1), UserIndex(3)}, {UserIndex(3), UserIndex(1)});
    const int first = UserIndex(1), third = UserIndex(3);
    Open();
    m_Frame.OnTabClick(1);
    m_Frame.DeleteCurve();
    EXPECT_EQ(m_Frame.GetTabTexts(), (std::vector<std::string>{"User Spec t-z 1", "User Spec t-z 3", "Add Curve"}));
    EXPECT_EQ(DrainedIndexes(), (std::vector<int>{first, third - 1}));
    EXPECT_EQ(Model().m_UndrainedMaterials[0].GetTZCurve(), third - 1);
    EXPECT_EQ(Model().GetTZCurveName(third - 1), "User Spec t-z 3");

    // Curve 3 (now at position 2) used by the second undrained material only.
    m_Document.m_PileData.m_DrainedMaterials[1].SetTZCurve(1);
    m_Document.m_PileData.m_UndrainedMaterials[0].SetTZCurve(1);
    m_Document.m_PileData.m_UndrainedMaterials[1].SetTZCurve(UserIndex(2));
    m_Frame.OnTabClick(1);
    const auto curves = Model().m_UserTZCurves;
    m_Frame.DeleteCurve();
    ASSERT_FALSE(m_Prompt.Boxes().empty());
    EXPECT_EQ(m_Prompt.Boxes().back().m_sText,
              "This curve is used by the following material: U2,\nand cannot be deleted.");
    EXPECT_EQ(Model().m_UserTZCurves, curves);
    EXPECT_EQ(m_Frame.GetTabTexts().size(), 3u);
}

TEST_F(TZCurvesFrameTest, DeletingTheFirstTabShowsTheLastCurveWithItsPoints)
{
    MakeCurves({{{0, 0, 0, 0}}, {{0, 0, 0, 0}}, {{0, 0, 0, 0}, {0.02, 0.5, 0, 0}, {0.05, 1, 0, 0}}});
    Open();
    m_Frame.OnTabClick(0);
    m_Frame.DeleteCurve();
    EXPECT_EQ(m_Frame.GetSelectedTab(), 1);
    EXPECT_EQ(m_Frame.m_WorkingCurve.m_Curve.GetName(), "User Spec t-z 3");
    EXPECT_EQ(m_Frame.m_WorkingCurve.m_Curve.NumPoints(), 3);
    EXPECT_EQ(Model().m_UserTZCurveIds.m_iCurrent, 3);
}

TEST_F(TZCurvesFrameTest, ClosingRemovesEmptyCurvesAndKeepsTheOthersReferences)
{
    Model().InsertLogTZCurves(1, 1);
    MakeCurves({{}, {{0, 0, 0, 0}, {0.01, 1, 0, 0}}});
    MakeMaterials({UserIndex(1), UserIndex(2)}, {});
    const int second = UserIndex(2);
    Open();
    // A material on the first logarithmic curve, after the user block: it keeps it, also when a
    // curve is added before it.
    int log = 0;
    for (int index = 2; index <= Model().NumTZCurves() + 1; ++index)
        if (Model().IsLogTZCurve(index) && Model().GetLogTZCurve_FromGlobal(index) == 1)
            log = index;
    ASSERT_GT(log, 0);
    MakeMaterials({log}, {});
    m_Frame.OnTabClick(2); // "Add Curve"
    EXPECT_EQ(Model().m_DrainedMaterials.back().GetTZCurve(), log + 1);
    EXPECT_EQ(Model().GetLogTZCurve_FromGlobal(log + 1), 1);

    m_Document.SetModifiedFlag(false);
    m_Frame.OnClose();
    ASSERT_EQ(Model().m_UserTZCurves.size(), 1u);
    EXPECT_EQ(Model().m_DrainedMaterials[0].GetTZCurve(), 1) << "its curve went: None";
    EXPECT_EQ(Model().m_DrainedMaterials[1].GetTZCurve(), second - 1);
    EXPECT_TRUE(Model().IsLogTZCurve(Model().m_DrainedMaterials[2].GetTZCurve()));
    EXPECT_EQ(Model().GetLogTZCurve_FromGlobal(Model().m_DrainedMaterials[2].GetTZCurve()), 1);
    EXPECT_TRUE(m_Document.IsModified());
}

TEST_F(TZCurvesFrameTest, AClickInMillimetresStoresMetresAndTheSwitchShowsTheSameNumberAsZOverD)
{
    Open(); // the displacement unit of a new document is mm
    ClickAt(5.0f, 0.5f);
    const auto& stored = Model().m_UserTZCurves.front().m_Curve.GetPoints();
    ASSERT_EQ(stored.size(), 2u) << "the origin first";
    EXPECT_DOUBLE_EQ(stored[1].x, 5.0f / 1000.0);
    EXPECT_FLOAT_EQ(static_cast<float>(stored[1].y), 0.5f);

    // With results: Cancel keeps everything.
    Model().m_StageResults.resize(1);
    m_Document.SetModifiedFlag(false);
    m_Prompt.Recorder().Answer(false);
    m_Frame.OnRadio(CCurveEditorFrame::RADIO_SECOND);
    EXPECT_TRUE(Model().m_UserTZCurves.front().m_bAbsolute);
    EXPECT_EQ(m_Frame.GetCheckedRadio(), CCurveEditorFrame::RADIO_FIRST);
    EXPECT_FALSE(m_Document.IsModified());

    m_Prompt.Recorder().Answer(true);
    m_Frame.OnRadio(CCurveEditorFrame::RADIO_SECOND);
    EXPECT_FALSE(Model().m_UserTZCurves.front().m_bAbsolute);
    EXPECT_DOUBLE_EQ(Model().m_UserTZCurves.front().m_Curve.GetPoints()[1].x, 5.0f / 1000.0);
    EXPECT_FLOAT_EQ(m_Frame.m_fXMax, 1.0f);
    EXPECT_EQ(m_Frame.GetAxisBarControl(CCurveEditorFrame::X_LABEL).m_sText, "z/D");
    EXPECT_TRUE(m_Document.IsModified());
    EXPECT_FALSE(Model().HasResults());
    const std::vector<std::string> texts = Texts();
    EXPECT_NE(std::ranges::find(texts, "0.10"), texts.end());
    EXPECT_NE(std::ranges::find(texts, "1.00"), texts.end());
    EXPECT_NE(std::ranges::find(texts, "(0.01,0.50)"), texts.end()) << "0.005 shown as stored";
    EXPECT_NE(std::ranges::find(texts, "Normalised shaft displacement, z/D"), texts.end());
}

// A point's x is a displacement on an Absolute curve and a ratio z/D on a Normalised one, which the
// editor never turns into each other (it knows no diameter): a row copied from one view says which
// it holds, and is refused in the other, the curve unchanged. Between Absolute curves it keeps its
// displacement whatever unit each shows: 6.54321 mm copied is 0.654321 cm pasted, the same
// 0.00654321 m stored.
TEST_F(TZCurvesFrameTest, ARowCopiedAsZOverDIsNoDisplacementAndADisplacementKeepsItsLengthInAnyUnit)
{
    MakeCurves({{{0, 0, 0, 0}, {0.00654321, 0.5, 0, 0}, {0.02, 1, 0, 0}}, {{0, 0, 0, 0}, {0.0065, 0.45, 0, 0}}});
    Model().m_UserTZCurves.back().m_bAbsolute = false;
    Open(); // the first curve, Absolute, in mm
    const auto show = [this](int tab) {
        m_Frame.m_nCurrentTab = tab;
        m_Frame.SelectCurrentCurve();
        m_Table.RegenerateTableView();
    };
    ASSERT_TRUE(m_Table.SetCurrentCell(m_Table.RecToRow(2), 1));
    const std::string displacement = m_Table.CopyText();
    EXPECT_EQ(Tarko::CTableRecords::Lines(displacement).at(1).at(0), "[mm]");
    EXPECT_EQ(Tarko::CTableRecords::Lines(displacement).at(2).at(0), "6.54321");

    show(1); // the Normalised curve
    const std::vector<Point> normalised = Model().m_UserTZCurves.back().m_Curve.GetPoints();
    ASSERT_TRUE(m_Table.SetCurrentCell(m_Table.RecToRow(2), 1));
    const std::string ratio = m_Table.CopyText();
    EXPECT_EQ(Tarko::CTableRecords::Lines(ratio).at(1).at(0), "[z/D]");
    EXPECT_FALSE(m_Table.OnEditPaste(displacement));
    EXPECT_EQ(m_Prompt.Boxes().back().m_sText,
              "Paste put nothing in: the clipboard holds Normalised shaft displacement "
              "(z/D) in [mm], which is no unit of it here.");
    EXPECT_EQ(Model().m_UserTZCurves.back().m_Curve.GetPoints(), normalised);

    show(0);
    const std::vector<Point> absolute = Model().m_UserTZCurves.front().m_Curve.GetPoints();
    ASSERT_TRUE(m_Table.SetCurrentCell(m_Table.RecToRow(2), 1));
    EXPECT_FALSE(m_Table.OnEditPaste(ratio));
    EXPECT_EQ(m_Prompt.Boxes().back().m_sText, "Paste put nothing in: the clipboard holds Local shaft displacement (z) "
                                               "[mm] in [z/D], which is no unit of it here.");
    EXPECT_EQ(Model().m_UserTZCurves.front().m_Curve.GetPoints(), absolute);

    ASSERT_TRUE(m_Document.m_Units.SetCurSel(Tarko::DIMENSION_DISPLACEMENT, 2)); // cm
    m_Table.RegenerateTableView();
    ASSERT_TRUE(m_Table.SetCurrentCell(m_Table.RecToRow(4), 1)); // the append row
    ASSERT_TRUE(m_Table.OnEditPaste(displacement));
    const std::vector<Point>& points = Model().m_UserTZCurves.front().m_Curve.GetPoints();
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[1].x, 0.00654321);
    EXPECT_EQ(points[2].x, 0.00654321) << "the same displacement, sorted beside the first";
    EXPECT_EQ(points[2].y, 0.5);
    EXPECT_EQ(m_Table.EditText(m_Table.RecToRow(3), 1), "0.654321");
}

TEST_F(TZCurvesFrameTest, TheXAxisEndsOnAWholeStep)
{
    const struct
    {
        double m_dRange;
        int m_nSteps;
        double m_dStep;
    } rows[] = {{90.0, 9, 10.0}, {37.0, 8, 5.0}, {1.0, 10, 0.1}, {100.0, 10, 10.0}, {0.6f, 6, 0.1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_dRange);
        int steps = 0;
        EXPECT_NEAR(CTZCurvesView::AxisStep(row.m_dRange, steps), row.m_dStep, 1e-12);
        EXPECT_EQ(steps, row.m_nSteps);
    }

    Open();
    std::vector<std::string> texts = Texts();
    EXPECT_NE(std::ranges::find(texts, "  10"), texts.end());
    EXPECT_NE(std::ranges::find(texts, "  90"), texts.end());
    EXPECT_EQ(std::ranges::find(texts, " 100"), texts.end());
    EXPECT_NE(std::ranges::find(texts, "Local shaft displacement, z [mm]"), texts.end());

    m_Frame.m_fXMax = 37.0f;
    texts = Texts();
    EXPECT_NE(std::ranges::find(texts, "  40"), texts.end());
    EXPECT_FLOAT_EQ(m_View.m_fXMax, 40.0f);

    m_Frame.m_fXMax = 90.0f;
    ClickAt(5.0f, 0.1f);
    m_Frame.m_WorkingCurve.m_Curve.GetPoints().back().x = 0.095; // 95 mm
    texts = Texts();
    EXPECT_NE(std::ranges::find(texts, " 100"), texts.end());
    EXPECT_FLOAT_EQ(m_View.m_fXMax, 100.0f);
}

TEST_F(TZCurvesFrameTest, CopyAndRenameMarkTheDocumentOnlyWhenSomethingChanges)
{
    MakeCurves({{{0, 0, 0, 0}}, {{0, 0, 0, 0}, {0.01, 1, 0, 0}}});
    Open();
    m_Frame.OnTabClick(1);
    m_Frame.OnPageEditResult({Tarko::CPageEditResult::BUTTON_COPY, "typed"});
    EXPECT_EQ(m_Frame.GetTabTexts(),
              (std::vector<std::string>{"User Spec t-z 1", "User Spec t-z 2", "Copy of User Spec t-z 2", "Add Curve"}));
    EXPECT_EQ(m_Frame.GetSelectedTab(), 2);
    EXPECT_EQ(Model().m_UserTZCurves.back().m_Curve.GetRef(), 3);
    EXPECT_EQ(Model().m_UserTZCurves.back().m_Curve.NumPoints(), 2);

    m_Document.SetModifiedFlag(false);
    m_Frame.OnPageEditResult({Tarko::CPageEditResult::BUTTON_APPLY, "Copy of User Spec t-z 2"});
    EXPECT_FALSE(m_Document.IsModified());
    m_Frame.OnPageEditResult({Tarko::CPageEditResult::BUTTON_OK, "Stiff clay"});
    EXPECT_TRUE(m_Document.IsModified());
    EXPECT_EQ(Model().m_UserTZCurves.back().m_Curve.GetName(), "Stiff clay");
    EXPECT_EQ(m_Frame.GetTabTexts()[2], "Stiff clay");
}

TEST_F(TZCurvesFrameTest, AShiftClickBetweenTwoEquidistantPointsRemovesTheEarlier)
{
    MakeCurves({{{0, 0, 0, 0}, {0.010, 0.5, 0, 0}, {0.020, 1, 0, 0}}});
    Open();
    ClickAt(15.0f, 0.7f, true); // 5 mm from both 10 and 20 mm
    const auto& stored = Model().m_UserTZCurves.front().m_Curve.GetPoints();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_DOUBLE_EQ(stored[1].x, 0.020);
}

TEST_F(TZCurvesFrameTest, ASavedCellIsStoredSortedAndTheGridFollowsTheStoredOrder)
{
    MakeCurves({{{0, 0, 0, 0}, {0.010, 0.5, 0, 0}, {0.020, 1, 0, 0}}});
    Open();
    m_Table.SetFieldValue(2, 1, 30.0); // mm: beyond the third point
    m_Table.SaveRecord(2);
    const auto& stored = Model().m_UserTZCurves.front().m_Curve.GetPoints();
    EXPECT_DOUBLE_EQ(stored[2].x, static_cast<float>(30.0) / 1000.0);
    EXPECT_EQ(m_Table.GetFieldText(2, 1), "20.0000");
    EXPECT_EQ(m_Table.GetFieldText(3, 1), "30.0000");
}

// A point's z held 1e10 of the unit shown: 1e7 m in millimetres, 1e10 m in metres. It is 1e7 m
// in either, and z/D, a number, up to 1e10; the point typed at a bound is the point stored, the next
// value refused.
TEST_F(TZCurvesFrameTest, ZTakesUpToTenMillionMetresInEitherUnitAndZOverDUpToTenBillion)
{
    const struct
    {
        const char* note;
        int unit; // of displacements: 0 m, 1 mm
        bool absolute;
        const char* greatest;
        const char* above;
        double stored;
        const char* message;
    } rows[] = {
        {"z in mm", 1, true, "1e10", "1.0000001e10", 1e7,
         "Local shaft displacement (z) [mm]: Enter a value from 0 to 1e+10."},
        {"z in m", 0, true, "1e7", "1.0000001e7", 1e7,
         "Local shaft displacement (z) [m]: Enter a value from 0 to 1e+07."},
        {"z/D", 1, false, "1e10", "1.0000001e10", 1e10,
         "Normalised shaft displacement (z/D): Enter a value from 0 to 1e+10."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        Model().m_UserTZCurves.clear();
        MakeCurves({{{0, 0, 0, 0}, {0.010, 0.5, 0, 0}}});
        Model().m_UserTZCurves.front().m_bAbsolute = row.absolute;
        ASSERT_TRUE(m_Document.m_Units.SetCurSel(Tarko::DIMENSION_DISPLACEMENT, row.unit));
        Open();
        ASSERT_TRUE(m_Table.StartEditing(m_Table.RecToRow(2), 1));
        EXPECT_FALSE(m_Table.CommitEdit(row.above));
        ASSERT_FALSE(m_Prompt.Boxes().empty());
        EXPECT_EQ(m_Prompt.Boxes().back().m_sText, row.message);
        ASSERT_TRUE(m_Table.CommitEdit(row.greatest));
        ASSERT_TRUE(m_Table.ForceSaveRec());
        const auto& stored = Model().m_UserTZCurves.front().m_Curve.GetPoints();
        ASSERT_EQ(stored.size(), 2u);
        EXPECT_DOUBLE_EQ(stored[1].x, row.stored);
        EXPECT_TRUE(Varnek::InputRanges::ArePointsInRange(Model().m_UserTZCurves.front()))
            << "the data check takes the point";
    }
}

// The grid took a point at z = -1 mm with t/tmax = 1.5: no curve moves back from the origin or
// carries more than its limit. Each refusal names the column (and its unit) and its range.
TEST_F(TZCurvesFrameTest, ANegativeDisplacementOrARatioAboveOneIsRefusedNamingTheColumn)
{
    MakeCurves({{{0, 0, 0, 0}, {0.010, 0.5, 0, 0}, {0.020, 1, 0, 0}}});
    Open();
    const struct
    {
        int field;
        const char* typed;
        const char* message;
    } rows[] = {
        {1, "-1", "Local shaft displacement (z) [mm]: Enter a value from 0 to 1e+10."},
        {2, "1.5", "Normalised shaft shear stress (t/tmax): Enter a value from 0 to 1."},
        {2, "-0.1", "Normalised shaft shear stress (t/tmax): Enter a value from 0 to 1."},
        {2, "nan", "Normalised shaft shear stress (t/tmax): Invalid input entered. Enter a value from 0 to 1."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        ASSERT_TRUE(m_Table.StartEditing(m_Table.RecToRow(2), row.field));
        EXPECT_FALSE(m_Table.CommitEdit(row.typed));
        ASSERT_FALSE(m_Prompt.Boxes().empty());
        EXPECT_EQ(m_Prompt.Boxes().back().m_sText, row.message);
        m_Table.CancelEdit();
    }
    ASSERT_TRUE(m_Table.ForceSaveRec());
    // Nor does a click on the plot outside that range add a point.
    for (const auto& [x, y] : {std::pair{-1.0f, 0.5f}, std::pair{5.0f, 1.5f}}) {
        m_View.m_bCaptured = true;
        m_View.m_fCursorX = x;
        m_View.m_fCursorY = y;
        EXPECT_FALSE(m_View.OnLeftButtonDown(false));
    }
    const auto& stored = Model().m_UserTZCurves.front().m_Curve.GetPoints();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_DOUBLE_EQ(stored[1].x, 0.010);
    EXPECT_DOUBLE_EQ(stored[1].y, 0.5);
}

} // namespace
