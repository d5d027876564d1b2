// The displacement radii table without a display: radii in the length unit, their item colours, inserts and deletes, and the results question.
#include "app/tables/core/TableDisplacementRadii.h"

#include "app/document/DocumentUpdateHint.h"
#include "engine/model/PileData.h"
#include "tests/app/tables/core/MaterialTableFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Tarko::CTableView;

// Radii are put into the model directly and read back from it, so the expectations show what the
// table stored as well as what it displays.
class TableDisplacementRadiiTest : public PileTest::CMaterialTableFixture<CTableDisplacementRadii>
{
protected:
    // Replaces the whole list behind the table's back. Each test calls it before OpenTable, so
    // that the table starts out with these radii.
    void SetRadii(const std::vector<double>& radii)
    {
        Model().m_DisplacementRadii.clear();
        for (const double radius : radii)
            Model().m_DisplacementRadii.push_back(CPileData::DisplacementRadius(radius));
    }
    // The values come back in metres whatever unit the table shows.
    std::vector<double> Radii()
    {
        std::vector<double> radii;
        for (const Tarko::Storage<double>& radius : Model().m_DisplacementRadii)
            radii.push_back(radius.Get());
        return radii;
    }
};

TEST_F(TableDisplacementRadiiTest, ARadiusTypedInAnEmptyTableGetsItsColour)
{
    SetRadii({});
    // Four items have a colour before there is any radius, so the radius typed below has to bring
    // the fifth.
    Model().m_ItemColours.SetDefaultColourToItems(4);
    CTableView& table = OpenTable();
    EXPECT_EQ(table.GetSetUp().m_sTitle, "Displacement Radii");
    EXPECT_EQ(table.GetCellValue(0, 1), "Radius ");
    EXPECT_EQ(table.GetCellValue(1, 1), "[m]");
    EXPECT_EQ(table.GetPromptText(table.GetField(1).m_nPromptId),
              "Enter radius from pile center at which soil displacements are required");
    EXPECT_EQ(table.GetHelpContext(), 3140);
    ASSERT_TRUE(Type(1, 1, "0.5"));
    // No other record is entered after typing, so it is the closing that must bring the radius
    // into the model.
    ASSERT_TRUE(table.CloseTable());
    EXPECT_EQ(Radii(), (std::vector<double>{0.5}));
    ASSERT_EQ(Model().m_ItemColours.NumItems(), 5);
    EXPECT_EQ(Model().m_ItemColours.GetColour(5), CItemColourN().GetColour(5));
    EXPECT_TRUE(m_Document.IsModified());
    EXPECT_EQ(m_HintLog.m_Hints.back(), HINT_DISPLACEMENT_RADII);
}

TEST_F(TableDisplacementRadiiTest, RadiiShowInTheLengthUnitAndFollowItsChange)
{
    SetRadii({0.5, 2.0});
    CTableView& table = OpenTable();
    EXPECT_EQ(table.GetCellValue(Row(1), 1), "0.50");
    // Changing the unit does not tell the table; the hints are sent by hand below to see which one
    // it follows.
    m_Document.m_Units.SetCurSel(Tarko::DIMENSION_LENGTH, 1); // mm
    UpdateAllViewsAndPanes(&m_Document, &m_HintLog, HINT_DISPLACEMENT_RADII);
    EXPECT_EQ(table.GetCellValue(Row(1), 1), "0.50") << "only the units rebuild the table";
    UpdateAllViewsAndPanes(&m_Document, &m_HintLog, HINT_UNITS);
    // 0.5 m times 1000 gives 500.00 mm.
    EXPECT_EQ(table.GetCellValue(Row(1), 1), "500.00");
    EXPECT_EQ(table.GetCellValue(1, 1), "[mm]");
    // Typed in millimetres: 2500 / 1000 is stored as 2.5.
    ASSERT_TRUE(Type(2, 1, "2500"));
    Leave(1);
    EXPECT_EQ(Radii(), (std::vector<double>{0.5, 2.5}));
}

TEST_F(TableDisplacementRadiiTest, InsertsAndDeletesMoveTheRadii)
{
    SetRadii({1.0, 2.0});
    CTableView& table = OpenTable();
    // Records 1 and 2 and the append row: three rows selected, so three zero radii go in ahead of
    // record 1, and the old record 1 becomes record 4.
    table.SelectRows(Row(1), Row(3));
    ASSERT_TRUE(table.InsertRecords());
    EXPECT_EQ(Radii(), (std::vector<double>{0.0, 0.0, 0.0, 1.0, 2.0}));
    EXPECT_EQ(table.GetRecordCount(), 5);
    EXPECT_EQ(table.GetCellValue(Row(4), 1), "1.00");
    EXPECT_TRUE(m_Document.IsModified());
    EXPECT_EQ(m_HintLog.m_Hints, (std::vector<long>{HINT_DISPLACEMENT_RADII}));

    // A selection reaching the append row deletes nothing.
    m_Document.SetModifiedFlag(false);
    // Flag and hints start afresh, so the single hint expected at the end also proves that the
    // refused delete sent none.
    m_HintLog.m_Hints.clear();
    // Records 4 and 5 would be deletable, but row 6 is the append row, and that refuses the whole
    // selection.
    table.SelectRows(Row(4), Row(6));
    EXPECT_FALSE(table.DeleteRecords());
    EXPECT_EQ(LastBox(), "The append record cannot be deleted.");
    EXPECT_EQ(Radii().size(), 5u);
    EXPECT_FALSE(m_Document.IsModified());

    table.OnEditSelectNone();
    table.SelectRows(Row(1), Row(3));
    ASSERT_TRUE(table.DeleteRecords());
    EXPECT_EQ(Radii(), (std::vector<double>{1.0, 2.0}));
    EXPECT_TRUE(m_Document.IsModified());
    EXPECT_EQ(m_HintLog.m_Hints, (std::vector<long>{HINT_DISPLACEMENT_RADII}));
}

TEST_F(TableDisplacementRadiiTest, WithResultsAnEditAsksFirst)
{
    LoadSandProfile(true);
    ASSERT_TRUE(Model().HasResults());
    SetRadii({1.0});
    CTableView& table = OpenTable();

    // With no answer scripted the question counts as declined. Two cell edits, an insert and a
    // paste make four questions, and none of them changes radii or results.
    EXPECT_FALSE(table.StartEditing(Row(1), 1)) << "Cancel";
    EXPECT_FALSE(table.StartEditing(Row(2), 1)) << "the append row asks too";
    EXPECT_FALSE(table.InsertRecords());
    EXPECT_FALSE(table.OnEditPaste("3\n"));
    EXPECT_EQ(m_Prompt.Recorder().Questions().size(), 4u);
    EXPECT_EQ(table.GetCellValue(Row(1), 1), "1.00");
    EXPECT_EQ(Radii(), (std::vector<double>{1.0}));
    EXPECT_TRUE(Model().HasResults());
    EXPECT_FALSE(m_Document.IsModified());

    // Once the question is accepted the edit goes through, and the results are dropped with it.
    m_Prompt.Recorder().Answer(true);
    ASSERT_TRUE(Type(1, 1, "3"));
    Leave(2);
    EXPECT_FALSE(Model().HasResults());
    EXPECT_EQ(Radii(), (std::vector<double>{3.0}));
}

} // namespace
