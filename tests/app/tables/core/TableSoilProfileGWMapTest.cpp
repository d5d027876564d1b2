// The soil profile to groundwater map without a display: the list of groundwater profiles, saving a link, the edit commands and the stage shown.
#include "app/tables/core/TableSoilProfileGWMap.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "app/tables/core/WaterTable.h"
#include "tests/app/tables/core/MaterialTableFixture.h"
#include "tests/app/tables/core/ProfileTableFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Tarko::CTableView;

// The fixture opens the map table on a model held in memory, and the tests compare three things
// after each action: the links in the model, the cells shown and the update hints sent. A link is
// a zero-based index with -1 for none, while the list of texts starts with "None", so link 0 shows
// as "Groundwater 1". A test that changes the model directly must then rebuild the table or send
// an update, or the cells keep the old state.
class TableSoilProfileGWMapTest : public PileTest::CProfileTableFixture<CTableSoilProfileGWMap>
{
protected:
    TableSoilProfileGWMapTest() { m_Document.AddObserver(IDocumentObserver::VIEW, &m_View); }
    // The log is a member of this class and the document belongs to the base, so the document
    // outlives it; the observer has to come off here or the document would keep a pointer to a
    // destroyed log.
    ~TableSoilProfileGWMapTest() override { m_Document.RemoveObserver(&m_View); }

    // Soil profiles "A", "B", "C" on groundwater profiles 1, 2, 3 ("Groundwater 1" to "Groundwater 3").
    void OpenThreeProfiles(bool results = false)
    {
        PileTest::CCapacityModelBuilder builder;
        builder.Undrained("Clay", 40e3f, 80e3f);
        // Each pass gives its soil profile a groundwater profile of its own, so the links start as
        // 0, 1, 2.
        for (const char* name : {"A", "B", "C"})
            builder.Profile(name).Layer(0.0f, "Clay").Groundwater({{1.0, 0.0}});
        Open(builder, results);
        // Hints logged during opening are dropped, so that the exact lists compared later hold
        // only what the test itself caused.
        m_View.m_Hints.clear();
    }
    // Returned by reference so that a test can edit the model in place; at() throws for a stage
    // that does not exist.
    std::vector<CSoilProfile>& Profiles(int stage = 0) { return Model().m_Stages.at(stage).m_SoilProfiles; }
    std::vector<int> Links(int stage = 0)
    {
        std::vector<int> links;
        for (const CSoilProfile& profile : Profiles(stage))
            links.push_back(profile.GetGroundWaterProfile());
        return links;
    }

    PileTest::CHintLog m_View;
};

TEST_F(TableSoilProfileGWMapTest, ShowsEachSoilProfileWithItsGroundwaterAndNoAppendRow)
{
    OpenThreeProfiles();
    // Written straight to the model, so the table shows it only after the rebuild below.
    Profiles()[2].SetGroundWaterProfile(-1);
    m_Table.RebuildTableView();

    EXPECT_EQ(m_Table.GetSetUp().m_sTitle, "Soil profiles - groundwater map");
    ASSERT_EQ(m_Table.GetHeaderRowCount(), 3);
    EXPECT_EQ(m_Table.GetCellValue(2, 0), "Test");
    EXPECT_EQ(m_Table.GetCellValue(2, 1), "Soil Profile");
    EXPECT_EQ(m_Table.GetCellValue(0, 2), "Groundwater");
    EXPECT_EQ(m_Table.GetGroundwaterTexts(),
              (std::vector<std::string>{"None", "Groundwater 1", "Groundwater 2", "Groundwater 3"}));
    EXPECT_EQ(m_Table.GetRecordCount(), 3);
    // Rows count from 0, so the row of the last record plus one is the whole count; an append row
    // would make it one more.
    EXPECT_EQ(m_Table.GetRowCount(), Row(3) + 1) << "no append row";
    EXPECT_EQ(m_Table.GetCellValue(Row(1), 1), "A");
    EXPECT_EQ(m_Table.GetCellValue(Row(2), 2), "Groundwater 2");
    EXPECT_EQ(m_Table.GetCellValue(Row(3), 2), "None");
    EXPECT_FALSE(m_Table.StartEditing(Row(1), 1)) << "the names are read-only";
}

TEST_F(TableSoilProfileGWMapTest, ChoosingAProfileOrNoneStoresItsIndexAtOnceMarksModifiedAndSendsHint6)
{
    OpenThreeProfiles();
    ASSERT_TRUE(Type(1, 2, "None"));
    // What the list shows is what an analysis run now uses, though the row is not left.
    EXPECT_EQ(Links(), (std::vector<int>{-1, 1, 2}));
    EXPECT_TRUE(m_Document.IsModified());
    // "Groundwater 3" is at position 3 of the list when "None" is 0, and is stored as index 2.
    ASSERT_TRUE(Type(1, 2, "Groundwater 3"));
    EXPECT_EQ(Links(), (std::vector<int>{2, 1, 2}));
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(2), 2));
    ASSERT_TRUE(Type(2, 2, "None"));
    EXPECT_EQ(Links(), (std::vector<int>{2, -1, 2}));
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(1), 2));
    EXPECT_EQ(Links(), (std::vector<int>{2, -1, 2}));
    // Three choices give three hints: moving to another row afterwards saves nothing again.
    EXPECT_EQ(m_View.m_Hints, (std::vector<long>{HINT_SOIL_PROFILES, HINT_SOIL_PROFILES, HINT_SOIL_PROFILES}));
    EXPECT_EQ(m_Table.GetCellValue(Row(2), 2), "None");
}

TEST_F(TableSoilProfileGWMapTest, AfterTheGroundwaterTableDeletesAProfileTheLinksFollow)
{
    OpenThreeProfiles(true);
    WaterTable water(m_Document, m_Prompt);
    water.InitialUpdate();
    // Pages count from 0, so page 1 is "Groundwater 2", the one soil profile "B" is linked to.
    ASSERT_TRUE(water.SelectPage(1));
    // The model has results, so the delete asks first; the answer must be queued before the
    // command runs.
    m_Prompt.Recorder().Answer(true);
    ASSERT_TRUE(water.PageCommand(CTableView::PAGE_DELETE, 1, ""));

    EXPECT_EQ(m_Table.GetGroundwaterTexts(), (std::vector<std::string>{"None", "Groundwater 1", "Groundwater 3"}));
    EXPECT_EQ(m_Table.GetCellValue(Row(1), 2), "Groundwater 1");
    EXPECT_EQ(m_Table.GetCellValue(Row(2), 2), "None");
    EXPECT_EQ(m_Table.GetCellValue(Row(3), 2), "Groundwater 3") << "now second in the list";
    // The list value counts from 1 with "None" first, so the third text has value 3.
    EXPECT_EQ(m_Table.GetComboFieldValue(3, 2), 3);
}

TEST_F(TableSoilProfileGWMapTest, RowCommandsKeepTheProfilesButMarkModified)
{
    OpenThreeProfiles();
    const std::vector<int> links = Links();
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(2), 2));
    m_Table.SelectRows(Row(2), Row(2));
    // The command succeeds and counts as a change, although the three profiles and their links
    // stay as they were.
    EXPECT_TRUE(m_Table.OnEditDelete());
    EXPECT_EQ(Profiles().size(), 3u);
    EXPECT_EQ(Links(), links);
    EXPECT_EQ(m_Table.GetRecordCount(), 3);
    EXPECT_TRUE(m_Document.IsModified());
    EXPECT_EQ(m_View.m_Hints, (std::vector<long>{HINT_SOIL_PROFILES}));

    m_View.m_Hints.clear();
    m_Table.OnEditSelectNone();
    EXPECT_TRUE(m_Table.OnEditInsert());
    EXPECT_EQ(Profiles().size(), 3u);
    EXPECT_EQ(m_View.m_Hints, (std::vector<long>{HINT_SOIL_PROFILES}));

    // A selection past the last soil profile.
    m_View.m_Hints.clear();
    // Row 4 is beyond the three records, so the whole command is refused, row 3 included, and no
    // hint is sent.
    m_Table.SelectRows(Row(3), Row(4));
    EXPECT_FALSE(m_Table.OnEditDelete());
    EXPECT_EQ(LastBox(), "The append record cannot be deleted.");
    EXPECT_TRUE(m_View.m_Hints.empty());
}

// The rows are the stage's soil profiles, which this table neither adds nor deletes: a Cut, whose
// Delete would keep them, is refused before the clipboard takes anything, and says so; the
// profiles and their links stay. A record copied here goes over the rows from the current one
// (its soil profile's name, read-only, kept), and records beyond the last row are refused.
TEST_F(TableSoilProfileGWMapTest, ACutIsRefusedAndRecordsPastedGoOverTheRows)
{
    OpenThreeProfiles();
    const std::vector<CSoilProfile> before = Profiles();
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(1), 2));
    bool delivered = false;
    // The callback would set the flag if it were handed any text, so a false flag shows that the
    // refusal came first.
    EXPECT_FALSE(m_Table.OnEditCut([&delivered](const std::string&) { return delivered = true; }));
    EXPECT_FALSE(delivered) << "nothing goes on the clipboard";
    EXPECT_EQ(LastBox(), CTableView::kFixedRowsCutText);
    EXPECT_EQ(Profiles(), before);
    EXPECT_FALSE(m_Document.IsModified());

    const std::string copied = m_Table.CopyText(); // A on groundwater 1
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(3), 2));
    ASSERT_TRUE(m_Table.OnEditPaste(copied));
    // The link 0 copied from "A" replaces the 2 of "C", turning 0, 1, 2 into 0, 1, 0.
    EXPECT_EQ(Links(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(Profiles()[2].Name(), "C");
    EXPECT_EQ(m_Table.GetRecordCount(), 3);

    m_Table.SelectRows(Row(1), Row(2));
    const std::string two = m_Table.CopyText();
    m_Table.OnEditSelectNone();
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(3), 2));
    // Two records do not fit in the one row left from row 3; the paste is refused whole and does
    // not fill that row with the first.
    EXPECT_FALSE(m_Table.OnEditPaste(two));
    EXPECT_EQ(LastBox(), "Paste put nothing in: the clipboard holds 2 rows and the table has 1 from row 3.");
    EXPECT_EQ(Links(), (std::vector<int>{0, 1, 0}));
}

TEST_F(TableSoilProfileGWMapTest, ARefusedResultsQuestionChangesNothing)
{
    OpenThreeProfiles(true);
    EXPECT_FALSE(m_Table.StartEditing(Row(1), 2));
    m_Table.SelectRows(Row(1), Row(1));
    EXPECT_FALSE(m_Table.OnEditDelete());
    EXPECT_FALSE(m_Table.OnEditPaste("None\n"));
    // Edit, delete and paste each ask once and stop when refused.
    EXPECT_EQ(m_Prompt.Recorder().Questions().size(), 3u);
    EXPECT_FALSE(m_Document.IsModified());

    // Results that arrive while a choice is being made: its save asks, Cancel shows the model again.
    Model().m_StageResults.clear();
    m_Table.OnEditSelectNone();
    ASSERT_TRUE(m_Table.StartEditing(Row(1), 2));
    // The results are added after editing has begun, so StartEditing had nothing to ask about and
    // the commit is the first step to meet them.
    PileTest::CCapacityModelBuilder::SizeResultsForRun(Model());
    // The commit returns true even though its save is refused; the refusal shows in the unchanged
    // links and in the cell going back to "Groundwater 1".
    ASSERT_TRUE(m_Table.CommitEdit("None"));
    EXPECT_EQ(m_Prompt.Recorder().Questions().size(), 4u);
    EXPECT_EQ(Links(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(m_Table.GetCellValue(Row(1), 2), "Groundwater 1");
    EXPECT_TRUE(Model().HasResults());
    EXPECT_TRUE(m_View.m_Hints.empty());
}

TEST_F(TableSoilProfileGWMapTest, ARecordAfterOneWithABlankNameCannotBeEdited)
{
    OpenThreeProfiles();
    Profiles()[1].SetName("");
    m_Table.RebuildTableView();
    EXPECT_FALSE(m_Table.StartEditing(Row(3), 2));
    EXPECT_EQ(LastBox(), "This append record cannot be edited as the previous record has blank fields.");
    // The refusal moves the current cell to the blank name itself, record 2 in column 1.
    EXPECT_EQ(m_Table.GetCurrentRecord(), 2);
    EXPECT_EQ(m_Table.GetCurrentCol(), 1);
}

TEST_F(TableSoilProfileGWMapTest, TheStageChosenIsTheStageShownAndSavedInto)
{
    OpenThreeProfiles();
    // The later stage starts as a copy, then is cut to one renamed profile so that the two stages
    // can be told apart by record count and name.
    Model().m_Stages.push_back(Model().m_Stages[0]);
    Profiles(1).resize(1);
    Profiles(1)[0].SetName("Later");
    Model().m_iCurrentStage = 1;
    UpdateAllViewsAndPanes(&m_Document, nullptr, HINT_STAGE_CHOSEN);
    EXPECT_EQ(m_Table.GetRecordCount(), 1);
    EXPECT_EQ(m_Table.GetCellValue(Row(1), 1), "Later");
    ASSERT_TRUE(Type(1, 2, "None"));
    ASSERT_TRUE(m_Table.ForceSaveRec());
    EXPECT_EQ(Links(1), (std::vector<int>{-1}));
    // The first stage keeps its links, so the save went only into the chosen one.
    EXPECT_EQ(Links(0), (std::vector<int>{0, 1, 2}));
}

} // namespace
