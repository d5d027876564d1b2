// The empirical curve tables without a display: the API soil-type rule, units, blanks typed and pasted, saves and record moves.
#include "app/tables/core/TableEmpiricalCurves.h"

#include "app/document/DocumentUpdateHint.h"
#include "tests/app/tables/core/MaterialTableFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Tarko::CTableView;
using API = CTableEmpiricalAPI1993TZ;

using APITest = PileTest::CMaterialTableFixture<CTableEmpiricalAPI1993TZ>;
using VijayvergiyaTZTest = PileTest::CMaterialTableFixture<CTableEmpiricalVijayvergiyaTZ>;
using VijayvergiyaTipLoadTest = PileTest::CMaterialTableFixture<CTableEmpiricalVijayvergiyaTipLoad>;

// Drives the empirical curve tables through their fixtures and checks what reaches the model's
// curve lists. A test that needs stored curves fills the lists before it opens the table, then
// types, pastes or deletes by record. Records count from 1 and the lists from 0, so record 2 is
// element 1. Typed values are checked in the model after the record is left or the table closed,
// since those steps write it. Curves are built in metres while the cells show millimetres, so
// 0.002 reads 2.000.
CEmpiricalCurveAPI1993 APICurve(const std::string& name, CEmpiricalCurveAPI1993::EMP_MATERIAL material, double z,
                                double ratio)
{
    CEmpiricalCurveAPI1993 curve(true, name);
    curve.SetMaterial(material);
    curve.SetZ(z);
    curve.SetTrexTmaxRatio(ratio);
    return curve;
}

TEST_F(APITest, ANewRowIsSandAndChoosingClaySwapsTheOpenCells)
{
    m_Document.m_Units.SetCurSel(Tarko::DIMENSION_DISPLACEMENT, 1); // mm
    CTableView& table = OpenTable();
    EXPECT_EQ(table.GetSetUp().m_sTitle, "API t-z Curves");
    EXPECT_EQ(table.GetHeaderRowCount(), 3);
    EXPECT_EQ(table.GetCellValue(0, 0), "Ref.");
    EXPECT_EQ(table.GetCellValue(1, API::kMaterialField), "Material Type");
    EXPECT_EQ(table.GetCellValue(0, API::kDisplacementField), "zc");
    EXPECT_EQ(table.GetCellValue(1, API::kRatioField), "tRES/tmax");
    EXPECT_EQ(table.GetCellValue(2, API::kDisplacementField), "mm");
    EXPECT_EQ(table.GetCellValue(2, API::kRatioField), "");

    // The model has no curves yet, so record 1 is the append row and shows the column defaults.
    // The default displacement of 1 m reads 1000.000 in mm.
    EXPECT_EQ(table.GetCellValue(Row(1), API::kDescriptionField), "API t-z #");
    EXPECT_EQ(table.GetCellValue(Row(1), API::kMaterialField), "Sand");
    EXPECT_EQ(table.GetCellValue(Row(1), API::kDisplacementField), "1000.000");
    EXPECT_EQ(table.GetFieldText(1, API::kRatioField), "1.000");
    // As used here, flag 3 marks a cell open for typing and flag 0 one that does not apply to the
    // row's soil type.
    EXPECT_EQ(table.DisplayFlag(1, API::kDisplacementField), 3);
    EXPECT_EQ(table.DisplayFlag(1, API::kRatioField), 0) << "not applicable to sand";

    // The flags swap as soon as the material is committed, before the row is saved, so the ratio
    // can be typed in the same visit to the row.
    ASSERT_TRUE(Type(1, API::kMaterialField, "Clay"));
    EXPECT_EQ(table.DisplayFlag(1, API::kDisplacementField), 0);
    EXPECT_EQ(table.DisplayFlag(1, API::kRatioField), 3);
    ASSERT_TRUE(Type(1, API::kRatioField, "0.9"));
    // Closing the table writes the pending append row, and only then does the model hold a curve.
    ASSERT_TRUE(table.CloseTable());
    ASSERT_EQ(Model().m_API1993TZCurves.size(), 1u);
    const CEmpiricalCurveAPI1993& curve = Model().m_API1993TZCurves[0];
    EXPECT_EQ(curve.Name(), "API t-z #");
    EXPECT_EQ(curve.GetMaterial(), CEmpiricalCurveAPI1993::CLAY);
    // Clay closes the displacement cell, yet its default is still stored: 1000 mm becomes 1.0 m.
    EXPECT_DOUBLE_EQ(curve.GetZ(), 1.0);
    EXPECT_DOUBLE_EQ(curve.GetTrexTmaxRatio(), 0.9);
    EXPECT_TRUE(m_Document.IsModified());
    ASSERT_FALSE(m_HintLog.m_Hints.empty());
    EXPECT_EQ(m_HintLog.m_Hints.back(), HINT_TZ_CURVES);
    // Shown again as saved: clay.
    EXPECT_EQ(table.DisplayFlag(1, API::kDisplacementField), 0);
    EXPECT_EQ(table.DisplayFlag(1, API::kRatioField), 3);
}

TEST_F(APITest, LoadedRowsFollowTheirSoilTypeAndKeepWhatTheyHide)
{
    // One curve of each soil type, each with both parameters set, so that a hidden value lost on
    // load or save would show up.
    Model().m_API1993TZCurves = {APICurve("Sand curve", CEmpiricalCurveAPI1993::SAND, 0.004, 0.7),
                                 APICurve("Clay curve", CEmpiricalCurveAPI1993::CLAY, 0.002, 0.8)};
    CTableView& table = OpenTable();
    EXPECT_EQ(table.DisplayFlag(1, API::kRatioField), 0);
    EXPECT_EQ(table.DisplayFlag(2, API::kDisplacementField), 0);
    EXPECT_EQ(table.GetCellValue(Row(2), API::kDisplacementField), "") << "not applicable shows empty";

    // Sand again: z_c opens with the value the clay curve kept.
    ASSERT_TRUE(Type(2, API::kMaterialField, "Sand"));
    EXPECT_EQ(table.GetCellValue(Row(2), API::kDisplacementField), "2.000");
    // Moving to record 1 saves record 2, so the model can be checked without closing the table.
    Leave(1);
    EXPECT_EQ(Model().m_API1993TZCurves[1].GetMaterial(), CEmpiricalCurveAPI1993::SAND);
    EXPECT_DOUBLE_EQ(Model().m_API1993TZCurves[1].GetZ(), 0.002);
    // The ratio is hidden again now that the row is sand, but the save must keep its 0.8 and not
    // write the empty cell over it.
    EXPECT_DOUBLE_EQ(Model().m_API1993TZCurves[1].GetTrexTmaxRatio(), 0.8);

    // A critical displacement of 0 or less gives the curve no stiffness: refused with what to type.
    EXPECT_FALSE(Type(1, API::kDisplacementField, "-1"));
    EXPECT_NE(LastBox().find("Enter a value above 0 to 1e+10."), std::string::npos) << LastBox();
    // The refused text is dropped before the record is left, so the 0.004 expected below shows
    // that the refusal changed nothing.
    table.CancelEdit();
    Leave(2);
    EXPECT_DOUBLE_EQ(Model().m_API1993TZCurves[0].GetZ(), 0.004);
}

TEST_F(VijayvergiyaTZTest, ShowsItsCriticalDisplacementAndSavesANewCurve)
{
    CTableView& table = OpenTable();
    EXPECT_EQ(table.GetSetUp().m_sTitle, "Vijayvergiya t-z Curves");
    EXPECT_EQ(table.GetCellValue(2, CTableEmpiricalVijayvergiya::kDisplacementField), "mm");
    EXPECT_EQ(table.GetCellValue(Row(1), 1), "Vijayvergiya t-z #");
    EXPECT_EQ(table.GetCellValue(Row(1), 2), "1000.000");
    // Only the displacement is typed. The name below is therefore the column default, and 7.5 mm
    // is stored as 0.0075 m.
    ASSERT_TRUE(Type(1, 2, "7.5"));
    ASSERT_TRUE(table.CloseTable());
    ASSERT_EQ(Model().m_VijayvergiyaTZCurves.size(), 1u);
    EXPECT_EQ(Model().m_VijayvergiyaTZCurves[0].Name(), "Vijayvergiya t-z #");
    EXPECT_DOUBLE_EQ(Model().m_VijayvergiyaTZCurves[0].GetZ(), 0.0075);
    EXPECT_EQ(m_HintLog.m_Hints.back(), HINT_TZ_CURVES);
}

// A pasted block with an empty cell: the t-z table asks about it, the tip-load table does not.
TEST_F(VijayvergiyaTZTest, AnEmptyPastedCellAsksTheBlankQuestion)
{
    Model().m_VijayvergiyaTZCurves = {CEmpiricalCurve(true, "First")};
    CTableView& table = OpenTable();
    ASSERT_TRUE(table.SetCurrentCell(Row(1), 1));
    // The leading tab makes the first pasted cell empty. Pasting starts at column 1, so the blank
    // falls on the description and 2000 on the displacement.
    ASSERT_TRUE(table.OnEditPaste("\t2000\n"));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(LastBox(), CTableView::kBlankEntryQuestion);
    // Cancel takes the column's default.
    EXPECT_EQ(Model().m_VijayvergiyaTZCurves[0].Name(), "Vijayvergiya t-z #");
    // The blank beside it does not stop the second cell: 2000 mm is stored as 2.0 m.
    EXPECT_DOUBLE_EQ(Model().m_VijayvergiyaTZCurves[0].GetZ(), 2.0);
}

TEST_F(VijayvergiyaTipLoadTest, AnEmptyPastedCellAsksNothing)
{
    Model().m_VijayvergiyaTipLoadCurves = {CEmpiricalCurve(true, "First")};
    CTableView& table = OpenTable();
    EXPECT_EQ(table.GetSetUp().m_sTitle, "Vijayvergiya Tip Load Curves");
    ASSERT_TRUE(table.SetCurrentCell(Row(1), 1));
    ASSERT_TRUE(table.OnEditPaste("\t2000\n"));
    EXPECT_TRUE(Boxes().empty());
    // With no question asked, the blank leaves the stored name alone, where the t-z table replaced
    // it with the default.
    EXPECT_EQ(Model().m_VijayvergiyaTipLoadCurves[0].Name(), "First");
    EXPECT_DOUBLE_EQ(Model().m_VijayvergiyaTipLoadCurves[0].GetZ(), 2.0);
    EXPECT_EQ(m_HintLog.m_Hints, (std::vector<long>{HINT_TIP_LOAD_CURVES}));

    // Typed, the blank asks as in every table (Retry refuses it).
    m_Prompt.AnswerBox(IShellPrompt::ANSWER_YES);
    EXPECT_FALSE(Type(1, 1, ""));
    EXPECT_EQ(LastBox(), CTableView::kBlankEntryQuestion);
}

TEST_F(VijayvergiyaTZTest, DeletingARowSendsTheHintAndMarksModified)
{
    LoadSandProfile();
    Model().m_VijayvergiyaTZCurves = {CEmpiricalCurve(true, "First"), CEmpiricalCurve(true, "Second")};
    // A material refers to its curve by number, and here the second user curve is number 3, so the
    // first is 2.
    Model().m_DrainedMaterials[0].SetTZCurve(3); // "Second"
    CTableView& table = OpenTable();
    table.SelectRows(Row(1), Row(1));
    ASSERT_TRUE(table.DeleteRecords());
    ASSERT_EQ(Model().m_VijayvergiyaTZCurves.size(), 1u);
    EXPECT_EQ(Model().m_VijayvergiyaTZCurves[0].Name(), "Second");
    // Deleting "First" moves "Second" down one place, so the material's number must drop from 3 to
    // 2. Left at 3 it would no longer name the same curve.
    EXPECT_EQ(Model().m_DrainedMaterials[0].GetTZCurve(), 2) << "the material keeps its curve";
    EXPECT_TRUE(m_Document.IsModified());
    EXPECT_EQ(m_HintLog.m_Hints, (std::vector<long>{HINT_TZ_CURVES}));
}

TEST_F(APITest, ARefusedResultsQuestionShowsTheStoredRowAgain)
{
    LoadSandProfile(true);
    ASSERT_TRUE(Model().HasResults());
    Model().m_API1993TZCurves = {APICurve("Clay curve", CEmpiricalCurveAPI1993::CLAY, 0.002, 0.8)};
    CTableView& table = OpenTable();
    // Typing succeeds although results exist. In this table the results question waits until the
    // record is left.
    ASSERT_TRUE(Type(1, API::kMaterialField, "Sand"));
    Leave(2); // Cancel
    // After the refusal the row is read from the model again, so both the material text and the
    // open cells must go back to clay.
    EXPECT_EQ(table.GetCellValue(Row(1), API::kMaterialField), "Clay");
    EXPECT_EQ(table.DisplayFlag(1, API::kDisplacementField), 0);
    EXPECT_EQ(Model().m_API1993TZCurves[0].GetMaterial(), CEmpiricalCurveAPI1993::CLAY);
    EXPECT_TRUE(Model().HasResults());
    EXPECT_FALSE(m_Document.IsModified());
    EXPECT_TRUE(m_HintLog.m_Hints.empty());
}

} // namespace
