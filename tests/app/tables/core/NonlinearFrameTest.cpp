// The Nq-phi curve editor without a display: deleting and copying curves with the drained materials' selections, the clean-up on closing, the y limit at opening, the scales and spins, and the mouse's points.
#include "app/tables/core/NonlinearFrame.h"

#include "app/tables/core/NonlinearCoordinateTable.h"
#include "app/tables/core/NonlinearView.h"
#include "app/ui/core/RecordingPainter.h"
#include "engine/model/PileData.h"
#include "tests/common/ScriptedShellPrompt.h"
#include "tests/common/TestDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace {

using Tarko::CCurveEditorFrame;
using Tarko::CCurveEditorView;
using Point = Tarko::Data::GeoCurve::Point;

class NonlinearFrameTest : public ::testing::Test, protected PileTest::CTestDocument<PileTest::CScriptedShellPrompt>
{
protected:
    // Curves with ids 1 .. count in the model, each with the points given (none: an empty curve).
    void MakeCurves(const std::vector<std::vector<Point>>& points)
    {
        int id = 0;
        for (const auto& curvePoints : points) {
            Tarko::Data::GeoCurve curve;
            curve.SetRef(++id);
            curve.SetName("Nq-Phi Curve " + std::to_string(id));
            curve.GetPoints() = curvePoints;
            Model().m_NqPhiCurves.push_back(curve);
        }
        Model().m_NqPhiCurveIds = {1, id, -1};
    }
    // Drained materials D1.. with the Nq-phi selections given.
    void MakeMaterials(const std::vector<int>& values)
    {
        for (std::size_t i = 0; i < values.size(); ++i) {
            PileDrainedMaterial material(static_cast<int>(i) + 1);
            material.SetName("D" + std::to_string(i + 1));
            material.SetNonLinear(values[i]);
            Model().m_DrainedMaterials.push_back(material);
        }
    }
    std::vector<int> Values() const
    {
        std::vector<int> values;
        for (const auto& material : m_Document.m_PileData.m_DrainedMaterials)
            values.push_back(material.GetNonLinear());
        return values;
    }
    // The editor made over the model as it is now and opened.
    void Open()
    {
        m_pFrame = std::make_unique<CNonlinearFrame>(m_Document, m_Prompt);
        m_pView = std::make_unique<CNonlinearView>(*m_pFrame);
        m_pTable = std::make_unique<CNonlinearCoordinateTable>(m_Document, m_Prompt, *m_pFrame);
        m_pView->OnInitialUpdate();
        m_pTable->InitialUpdate();
    }
    CRecordingPainter Draw()
    {
        CRecordingPainter painter;
        m_pView->PrepareScreen(600, 600);
        m_pView->Draw(painter);
        return painter;
    }
    // The x of every vertical grid line.
    std::vector<double> VerticalLines()
    {
        std::vector<double> lines;
        const CRecordingPainter painter = Draw();
        for (const auto& primitive : painter.GetPrimitives())
            if (primitive.m_eKind == CRecordedPrimitive::LINE && primitive.m_Points[0].m_X == primitive.m_Points[1].m_X)
                lines.push_back(primitive.m_Points[0].m_X);
        return lines;
    }
    bool ClickAt(float x, float y, bool shift = false)
    {
        m_pView->m_bCaptured = true;
        m_pView->m_fCursorX = x;
        m_pView->m_fCursorY = y;
        return m_pView->OnLeftButtonDown(shift);
    }
    const std::vector<Point>& Stored() { return Model().m_NqPhiCurves.front().GetPoints(); }

    std::unique_ptr<CNonlinearFrame> m_pFrame;
    std::unique_ptr<CNonlinearView> m_pView;
    std::unique_ptr<CNonlinearCoordinateTable> m_pTable;
};

bool Has(const std::vector<std::string>& texts, const std::string& text)
{
    return std::ranges::find(texts, text) != texts.end();
}

TEST_F(NonlinearFrameTest, ANewModelGetsItsFirstCurveAndTheDefaultRange)
{
    Open();
    ASSERT_EQ(Model().m_NqPhiCurves.size(), 1u);
    EXPECT_EQ(Model().m_NqPhiCurves.front().GetName(), "Nq-Phi Curve 1");
    EXPECT_EQ(m_pFrame->GetTabTexts(), (std::vector<std::string>{"Nq-Phi Curve 1", "Add Curve"}));
    EXPECT_EQ(m_pFrame->m_strFrameTitle, "Nq-Phi Curves");
    EXPECT_EQ(Model().m_NqPhiCurveIds.m_iCurrent, 1);
    EXPECT_TRUE(m_Document.IsModified());
    EXPECT_EQ(m_pFrame->GetAxisBarControl(CCurveEditorFrame::X_LIMIT).m_sText, " 50");
    EXPECT_EQ(m_pFrame->GetAxisBarControl(CCurveEditorFrame::Y_LIMIT).m_sText, "500.00");
    EXPECT_EQ(m_pFrame->GetCheckedRadio(), CCurveEditorFrame::RADIO_FIRST);
}

TEST_F(NonlinearFrameTest, TheYLimitAtOpeningIsTheLargestNqRoundedUpToHundreds)
{
    struct Case
    {
        std::vector<std::vector<Point>> curves;
        float expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Case> cases{
        {{{{20, 40, 0, 0}}, {{30, 350, 0, 0}, {35, 120, 0, 0}}}, 400.0f},
        {{{{20, 40, 0, 0}}}, 100.0f},
        {{{{20, 300, 0, 0}}}, 300.0f},
        {{{}, {{nan, nan, nan, 0}, {25, 40, 0, 0}}}, 100.0f},
        {{{}}, 500.0f},
    };
    for (const Case& test : cases) {
        std::list<Tarko::Data::GeoCurve> curves;
        for (const auto& points : test.curves) {
            curves.emplace_back();
            curves.back().GetPoints() = points;
        }
        EXPECT_FLOAT_EQ(CNonlinearFrame::OpeningYMax(curves), test.expected);
    }
    MakeCurves({{{30, 350, 0, 0}}});
    Open();
    EXPECT_EQ(m_pFrame->GetAxisBarControl(CCurveEditorFrame::Y_LIMIT).m_sText, "400.00");
}

TEST_F(NonlinearFrameTest, DeletingACurveKeepsEveryMaterialOnItsCurveAndAUsedCurveStays)
{
    const std::vector<Point> points{{20, 10, 0, 0}, {40, 100, 0, 0}};
    MakeCurves({points, points, points});
    MakeMaterials({2, 5, 1});
    Open();
    m_pFrame->OnTabClick(1);
    m_pFrame->DeleteCurve();
    EXPECT_EQ(m_pFrame->GetTabTexts(), (std::vector<std::string>{"Nq-Phi Curve 1", "Nq-Phi Curve 3", "Add Curve"}));
    EXPECT_EQ(Values(), (std::vector<int>{2, 4, 1})) << "value 2 never selects a curve";
    EXPECT_EQ(m_pFrame->GetSelectedTab(), 0);
    EXPECT_EQ(Model().m_NqPhiCurveIds.m_iCurrent, 1);
    EXPECT_TRUE(m_Prompt.Boxes().empty());

    m_pFrame->OnTabClick(1);
    const auto curves = Model().m_NqPhiCurves;
    m_pFrame->DeleteCurve();
    ASSERT_EQ(m_Prompt.Boxes().size(), 1u);
    EXPECT_EQ(m_Prompt.Boxes().back().m_sText,
              "This curve is used by the following material: D2,\nand cannot be deleted.");
    EXPECT_EQ(Model().m_NqPhiCurves, curves);

    // The first tab deleted: the tab index stays at 0.
    m_pFrame->OnTabClick(0);
    m_pFrame->DeleteCurve();
    EXPECT_EQ(Values(), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(m_pFrame->GetSelectedTab(), 0);
    EXPECT_EQ(m_pFrame->m_WorkingCurve.m_Curve.GetName(), "Nq-Phi Curve 3");
}

TEST_F(NonlinearFrameTest, ClosingRemovesEmptyCurvesAndMovesTheirUsersToTheFirstRule)
{
    MakeCurves({{{20, 10, 0, 0}}, {}, {{30, 50, 0, 0}}});
    MakeMaterials({4, 5, 2});
    Open();
    m_Document.SetModifiedFlag(false);
    m_pFrame->OnClose();
    ASSERT_EQ(Model().m_NqPhiCurves.size(), 2u);
    EXPECT_EQ(Model().m_NqPhiCurves.back().GetRef(), 3);
    EXPECT_EQ(Values(), (std::vector<int>{1, 4, 2}));
    EXPECT_TRUE(m_Document.IsModified());

    m_Document.SetModifiedFlag(false);
    m_pFrame->OnClose();
    EXPECT_EQ(Model().m_NqPhiCurves.size(), 2u);
    EXPECT_FALSE(m_Document.IsModified()) << "nothing removed";
}

TEST_F(NonlinearFrameTest, CopyingAppendsTheCopyUnderTheNextIdInANewTab)
{
    MakeCurves({{{20, 10, 0, 0}}, {{25, 30, 0, 0}, {35, 90, 0, 0}}});
    Open();
    m_pFrame->OnTabClick(1);
    m_pFrame->OnPageEditResult({Tarko::CPageEditResult::BUTTON_COPY, "Nq-Phi Curve 2"});
    ASSERT_EQ(Model().m_NqPhiCurves.size(), 3u);
    EXPECT_EQ(Model().m_NqPhiCurves.back().GetName(), "Copy of Nq-Phi Curve 2");
    EXPECT_EQ(Model().m_NqPhiCurves.back().GetRef(), 3);
    EXPECT_EQ(Model().m_NqPhiCurves.back().GetPoints(), std::next(Model().m_NqPhiCurves.begin())->GetPoints());
    EXPECT_EQ(std::next(Model().m_NqPhiCurves.begin())->GetName(), "Nq-Phi Curve 2");
    EXPECT_EQ(m_pFrame->GetSelectedTab(), 2);
    EXPECT_EQ(m_pFrame->GetTabTexts()[2], "Copy of Nq-Phi Curve 2");
}

TEST_F(NonlinearFrameTest, TheLogScaleDrawsDecadesAndFixesTheXLimit)
{
    MakeCurves({{{0, 20, 0, 0}, {30, 100, 0, 0}}});
    Open();
    // Linear: lines every 10 degrees from 0 to 50, the first unlabelled (the float scale truncates
    // the last to one unit inside the edge).
    EXPECT_EQ(VerticalLines(), (std::vector<double>{256, 460, 665, 870, 1075, 1279}));
    auto texts = Draw().GetTexts();
    EXPECT_TRUE(Has(texts, "  10") && Has(texts, "  50") && !Has(texts, "   0"));
    EXPECT_TRUE(Has(texts, "Drained Friction Angle Phi'") && Has(texts, "Bearing Capacity Factor Nq"));

    m_pFrame->OnRadio(CCurveEditorFrame::RADIO_SECOND);
    EXPECT_FLOAT_EQ(m_pFrame->m_fXMin, 0.01f);
    EXPECT_EQ(m_pFrame->GetAxisBarControl(CCurveEditorFrame::X_LIMIT).m_sText, " 90");
    EXPECT_FALSE(m_pFrame->GetAxisBarControl(CCurveEditorFrame::X_LIMIT).m_bEnabled);
    EXPECT_FALSE(m_pFrame->GetAxisBarControl(CCurveEditorFrame::X_SPIN).m_bEnabled);
    const auto lines = VerticalLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], 256);
    texts = Draw().GetTexts();
    EXPECT_TRUE(Has(texts, "0.10") && Has(texts, "1.00") && Has(texts, "10.00") && !Has(texts, "0.01"));
    EXPECT_FALSE(Has(texts, "(0.00,20.00)")) << "left of the range: no label";
    const auto painter = Draw();
    const auto polyline = std::ranges::find_if(painter.GetPrimitives(), [](const CRecordedPrimitive& primitive) {
        return primitive.m_eKind == CRecordedPrimitive::POLYLINE;
    });
    ASSERT_NE(polyline, painter.GetPrimitives().end());
    EXPECT_EQ(polyline->m_Points.front().m_X, CCurveEditorView::kPlotLow) << "phi 0 on the left edge";

    m_pFrame->OnRadio(CCurveEditorFrame::RADIO_FIRST);
    EXPECT_FLOAT_EQ(m_pFrame->m_fXMin, 0.0f);
    EXPECT_FLOAT_EQ(m_pFrame->m_fXMax, 90.0f) << "the x limit kept";
    EXPECT_TRUE(m_pFrame->GetAxisBarControl(CCurveEditorFrame::X_SPIN).m_bEnabled);
}

// Nq up to 1e20, which the grid takes as a float (100000002004087734272). Opened over such a
// point, the y limit is 1e20 and its labels in "%4.2f" ran 24 digits wide past the pane's edge,
// showing other numbers; typed into an open editor (y limit 500), the point mapped to a place no
// device can hold, and its stretch and label were drawn where the point is not.
TEST_F(NonlinearFrameTest, AnNqAtTheTopOfItsRangeShowsWholeLabelsAndItsStretchesTowardsIt)
{
    const double top = static_cast<double>(1e20f);
    MakeCurves({{{0, top, 0, 0}}});
    Open();
    ASSERT_FLOAT_EQ(m_pFrame->m_fYMax, 1e20f);
    CRecordingPainter painter = Draw();
    std::vector<std::string> yLabels;
    const CRecordedPrimitive* title = nullptr;
    for (const CRecordedPrimitive& primitive : painter.GetPrimitives()) {
        if (primitive.m_eKind == CRecordedPrimitive::TEXT && primitive.m_Align.m_eHorizontal == CTextAlign::RIGHT)
            yLabels.push_back(primitive.m_Text);
        if (primitive.m_Text == CNonlinearView::kYTitle)
            title = &primitive;
    }
    // Steps of 1e20 / 10; the origin's "0.00" fits in the usual form.
    EXPECT_EQ(yLabels, (std::vector<std::string>{"0.00", "1e+19", "2e+19", "3e+19", "4e+19", "5e+19", "6e+19", "7e+19",
                                                 "8e+19", "9e+19", "1e+20"}));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->m_Points.front().m_X, CCurveEditorView::kYTitleX) << "the y title in its place";
    // The point's label is the value held, as the grid's float holds it.
    EXPECT_TRUE(Has(painter.GetTexts(), "(0.00,100000002004087734272.00)"));

    // Typed into the editor at the default limit of 500: y scale 1024 / 500, x scale 1024 / 50.
    struct Row
    {
        const char* m_szNote;
        std::vector<Point> m_Points;
        std::vector<std::vector<CPagePoint>> m_Runs; // the polylines drawn
        std::vector<std::string> m_Labels;
    };
    const double high = CCurveEditorView::kDrawingHigh; // 5 x 1344
    const std::vector<Row> rows{
        // (0, 10) at (256, 256 + 20); (30, 100) at (256 + 614, 256 + 204); the far point above
        // both: up the axis to the box's top, then down from the top almost straight (614 units
        // across over 2e20) to (30, 100).
        {"far above",
         {{0, 10, 0, 0}, {0, top, 0, 0}, {30, 100, 0, 0}},
         {{{256, 276}, {256, high}}, {{870, high}, {870, 460}}},
         {"(0.00,10.00)", "(30.00,100.00)"}},
        // phi' at the top of its range: level with (30, 100) out to the box's right edge.
        {"far right",
         {{0, 10, 0, 0}, {30, 100, 0, 0}, {top, 100, 0, 0}},
         {{{256, 276}, {870, 460}, {high, 460}}},
         {"(0.00,10.00)", "(30.00,100.00)"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_szNote);
        m_pFrame->m_fYMax = 500.0f;
        m_pFrame->m_WorkingCurve.m_Curve.GetPoints() = row.m_Points;
        painter = Draw();
        std::vector<std::vector<CPagePoint>> runs;
        std::vector<std::string> labels;
        for (const CRecordedPrimitive& primitive : painter.GetPrimitives()) {
            if (primitive.m_eKind == CRecordedPrimitive::POLYLINE)
                runs.push_back(primitive.m_Points);
            if (primitive.m_Text.starts_with("("))
                labels.push_back(primitive.m_Text);
        }
        ASSERT_EQ(runs.size(), row.m_Runs.size());
        for (std::size_t i = 0; i < runs.size(); ++i) {
            ASSERT_EQ(runs[i].size(), row.m_Runs[i].size()) << i;
            for (std::size_t j = 0; j < runs[i].size(); ++j) {
                EXPECT_NEAR(runs[i][j].m_X, row.m_Runs[i][j].m_X, 1e-9) << i << ", " << j;
                EXPECT_NEAR(runs[i][j].m_Y, row.m_Runs[i][j].m_Y, 1e-9) << i << ", " << j;
            }
        }
        EXPECT_EQ(labels, row.m_Labels) << "no label of the point beyond the window";
        EXPECT_TRUE(Has(painter.GetTexts(), "500.00")) << "labels that fit keep their form";
    }
}

TEST_F(NonlinearFrameTest, TheSpinsWrapAndMarkNothing)
{
    Open();
    m_Document.SetModifiedFlag(false);
    m_pFrame->m_fYMax = 1000.0f;
    m_pFrame->OnYSpin(-1);
    EXPECT_FLOAT_EQ(m_pFrame->m_fYMax, 100.0f);
    EXPECT_EQ(m_pFrame->GetAxisBarControl(CCurveEditorFrame::Y_LIMIT).m_sText, "100.00");
    m_pFrame->OnYSpin(1);
    EXPECT_FLOAT_EQ(m_pFrame->m_fYMax, 1000.0f);
    m_pFrame->OnXSpin(-1);
    EXPECT_FLOAT_EQ(m_pFrame->m_fXMax, 60.0f);
    EXPECT_EQ(m_pFrame->GetAxisBarControl(CCurveEditorFrame::X_LIMIT).m_sText, " 60");
    EXPECT_FALSE(m_Document.IsModified());
}

TEST_F(NonlinearFrameTest, ClicksAddAndRemovePointsAfterTheResultsQuestion)
{
    MakeCurves({{{20, 10, 0, 0}, {30, 40, 0, 0}}});
    Open();
    ClickAt(25.0f, 20.0f, true);
    ASSERT_EQ(Stored().size(), 1u) << "equidistant: the earlier goes";
    EXPECT_EQ(Stored()[0].x, 30);

    Model().m_StageResults.resize(1);
    m_Document.SetModifiedFlag(false);
    m_Prompt.Recorder().Answer(false);
    EXPECT_FALSE(ClickAt(35.0f, 60.0f));
    EXPECT_EQ(Stored().size(), 1u);
    EXPECT_FALSE(m_Document.IsModified());

    m_Prompt.Recorder().Answer(true);
    EXPECT_TRUE(ClickAt(25.5f, 60.0f));
    ASSERT_EQ(Stored().size(), 2u);
    EXPECT_FLOAT_EQ(static_cast<float>(Stored()[0].x), 25.5f) << "sorted on phi when stored";
    EXPECT_TRUE(m_Document.IsModified());
    EXPECT_FALSE(Model().HasResults());
    EXPECT_EQ(m_pTable->GetRecordCount(), 2);
}

// A point's phi' takes any angle of +-1e20 and its Nq 0 to 1e20, the ranges the model states, in
// degrees and as a number whatever the unit set: each bound typed is stored, the next value past it is
// refused naming the column and the range, the point kept.
TEST_F(NonlinearFrameTest, APointTakesItsStatedRangesInEitherUnitSet)
{
    Tarko::Data::CUnit apart;
    ASSERT_TRUE(apart.SetCurSel(Tarko::DIMENSION_LENGTH, 1));
    ASSERT_TRUE(apart.SetCurSel(Tarko::DIMENSION_STRESS, 2));
    ASSERT_TRUE(apart.SetCurSel(Tarko::DIMENSION_ANGLE, 1));
    const struct
    {
        int field;
        const char* taken[2];
        double stored[2];
        const char* refused[2];
        const char* range;
    } columns[] = {
        {1, {"-1e20", "1e20"}, {-1e20, 1e20}, {"-1.0000001e20", "1.0000001e20"}, "from -1e+20 to 1e+20"},
        {2, {"0", "1e20"}, {0.0, 1e20}, {"-0.001", "1.0000001e20"}, "from 0 to 1e+20"},
    };
    for (const Tarko::Data::CUnit& units : {Tarko::Data::CUnit(), apart}) {
        for (const auto& column : columns) {
            SCOPED_TRACE(column.field);
            for (int end = 0; end < 2; ++end) {
                Model().m_NqPhiCurves.clear();
                MakeCurves({{{30, 20, 0, 0}}});
                m_Document.m_Units = units;
                Open();
                ASSERT_TRUE(m_pTable->StartEditing(m_pTable->RecToRow(1), column.field));
                EXPECT_FALSE(m_pTable->CommitEdit(column.refused[end]));
                ASSERT_FALSE(m_Prompt.Boxes().empty());
                EXPECT_EQ(m_Prompt.Boxes().back().m_sText,
                          m_pTable->FieldLabel(column.field) + ": Enter a value " + column.range + ".");
                ASSERT_TRUE(m_pTable->CommitEdit(column.taken[end]));
                ASSERT_TRUE(m_pTable->ForceSaveRec());
                const Point& point = Stored().at(0);
                const double stored = column.field == 1 ? point.x : point.y;
                EXPECT_NEAR(stored, column.stored[end], 1e-6 * std::abs(column.stored[end])) << column.taken[end];
            }
        }
    }
}

// A point is two doubles, kept in the figures pasted or typed: 8.123456789 stays 8.123456789 (not
// the float 8.1234569) through a paste, through a save of its row after another of its cells is
// typed, and typed itself.
TEST_F(NonlinearFrameTest, APointKeepsItsFiguresThroughAPasteAndASaveOfItsRow)
{
    MakeCurves({{{20.0, 5.0, 0, 0}, {30.0, 20.0, 0, 0}}});
    Open();
    ASSERT_TRUE(m_pTable->SetCurrentCell(m_pTable->RecToRow(3), 1)); // the append row
    ASSERT_TRUE(m_pTable->OnEditPaste("#records\t" + std::string(CNonlinearFrame::kViewName) +
                                      "\t2\n\t\n35.125\t8.123456789\n"));
    ASSERT_EQ(Stored().size(), 3u);
    EXPECT_EQ(Stored()[2].x, 35.125);
    EXPECT_EQ(Stored()[2].y, 8.123456789);

    // Its row saved again after its angle is typed: its Nq read as the cell holds it.
    ASSERT_TRUE(m_pTable->StartEditing(m_pTable->RecToRow(3), 1));
    ASSERT_TRUE(m_pTable->CommitEdit("36.123456789"));
    ASSERT_TRUE(m_pTable->SetCurrentCell(m_pTable->RecToRow(1), 1));
    EXPECT_EQ(Stored()[2].x, 36.123456789);
    EXPECT_EQ(Stored()[2].y, 8.123456789);
    EXPECT_EQ(m_pTable->EditText(m_pTable->RecToRow(3), 2), "8.123456789");
}

TEST_F(NonlinearFrameTest, TheLogReadoutFollowsTheDecades)
{
    Open();
    m_pFrame->OnRadio(CCurveEditorFrame::RADIO_SECOND);
    m_pView->PrepareScreen(1344, 1344);
    const auto& plot = m_pView->m_rectPlot;
    const auto [phi, nq] = m_pView->CursorPlace(plot.m_nLeft, plot.m_nBottom);
    EXPECT_NEAR(phi, 0.01f, 1e-6);
    EXPECT_NEAR(nq, 0.0f, 1e-3);
    EXPECT_NEAR(m_pView->CursorPlace(plot.m_nRight, plot.m_nTop).first, 90.0f, 1e-3);
}

TEST_F(NonlinearFrameTest, PrintingIsLoggedAsOnTheCalculationSheetAndF1HasItsTopic)
{
    Open();
    m_Document.SetModifiedFlag(false);
    m_UsageLog.Enable(true);
    m_pView->OnPrintCommand();
    EXPECT_EQ(m_UsageLog.GetKeys(),
              (std::vector<std::string>{"print::non_linear_curve", "print_calc_sheet::non_linear_curve"}));
    EXPECT_EQ(m_pView->GetHelpContext(), 2890);
    EXPECT_FALSE(m_Document.IsModified()) << "printing changes nothing";
}

} // namespace
