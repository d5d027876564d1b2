// The pile properties sheet's cross-section grids: their columns by section kind, what a save keeps, the stepped rows' rules and the results question.
#include "app/tables/core/PileDimTables.h"

#include "engine/model/PileCrossSectionDim.h"
#include "engine/model/PileGeometry.h"
#include "tests/common/ScriptedShellPrompt.h"
#include "tests/common/TestDocument.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Stepped = CPileVaryingDimTableDlg;
using Pairs = std::vector<std::pair<double, double>>;

// Drives the two cross-section grids without a display over sections that the fixture owns. Open
// records the section kind and shape, then makes a grid whose Working() points at m_Sections and
// reads kind, shape and conversion back from the fixture through callbacks. Type commits text to a
// cell, and ForceSaveRec then carries the row into m_Sections, where the tests look for it. A test
// sets m_Sections and m_dConversion before Open, because the grid loads its rows there.
class PileDimTablesTest : public ::testing::Test, protected PileTest::CTestDocument<PileTest::CScriptedShellPrompt>
{
protected:
    // The grid gets a pointer to the vector itself, not to its elements, so a test may assign or
    // grow m_Sections while a grid is open. The lambdas capture the fixture and read its members
    // at each call, so they give the present values, not those at the time of the call to
    // Working().
    CPileDimWorking Working()
    {
        CPileDimWorking working;
        working.m_pSections = &m_Sections;
        working.m_Kind = [this] { return m_nKind; };
        working.m_Circular = [this] { return m_nCircular; };
        working.m_Conversion = [this] { return m_dConversion; };
        // Only a conversion of exactly 1.0 is labelled metres; other factors are labelled
        // millimetres. The refusal texts expected below carry this label, so a test with a third
        // unit would need a label of its own.
        working.m_UnitLabel = [this] { return m_dConversion == 1.0 ? std::string("[m]") : std::string("[mm]"); };
        return working;
    }
    // A grid of the kind, defined and loaded.
    template <class Grid>
    Grid& Open(int kind, int circular)
    {
        // Kind and shape are set before the grid is made, since its columns depend on what the
        // callbacks return.
        m_nKind = kind;
        m_nCircular = circular;
        auto grid = std::make_unique<Grid>(m_Document, m_Prompt, Working());
        // The reference is taken before the pointer is moved; the move hands over ownership and
        // leaves the object where it is, so the reference stays good. Assigning to m_pGrid
        // destroys the grid opened before, so a reference from an earlier Open must not be used
        // after this.
        Grid& shown = *grid;
        m_pGrid = std::move(grid);
        shown.InitialUpdate();
        return shown;
    }
    static CPileCrossSectionDim Section(Pairs pairs)
    {
        CPileCrossSectionDim section;
        // Each pair is a depth and the size from that depth down: {4.0, 0.8} is a step at depth 4
        // of size 0.8. An empty list is allowed and gives a section with no steps.
        section.m_VaryingCrossSections = std::move(pairs);
        section.SetUniformSection(false);
        return section;
    }
    // The headers of the fields shown, in field order.
    static std::vector<std::string> ShownHeaders(const Tarko::CTableView& grid)
    {
        std::vector<std::string> headers;
        for (int field = 1; field <= grid.GetColCount(); ++field) {
            if (grid.IsColHidden(field))
                continue;
            for (const Tarko::CTableHeader& header : grid.GetHeaders()) {
                // A header counts for the field its m_nCol1 names, so the result follows the field
                // order whatever the order of GetHeaders().
                if (header.m_nCol1 == field)
                    headers.push_back(header.m_sText);
            }
        }
        return headers;
    }
    // A cell typed and its edit ended; false when refused.
    static bool Type(Tarko::CTableView& grid, int rec, int field, const std::string& text)
    {
        // CommitEdit runs only if the cell could be opened. A refused commit can leave the cell in
        // editing, so a caller that goes on typing has to cancel the edit first.
        return grid.StartEditing(grid.RecToRow(rec), field) && grid.CommitEdit(text);
    }
    // Saved values pass through single precision, as the cells read them.
    static void ExpectPairs(const Pairs& actual, const Pairs& expected)
    {
        // A failed ASSERT leaves only this helper, which is enough to keep the loop from reading
        // past the shorter list; the calling test goes on.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i) {
            // The comparison narrows both sides to float. A 0.8 that went through a float comes
            // back as about 0.800000012 in double, which would not equal the literal 0.8 exactly.
            EXPECT_FLOAT_EQ(actual[i].first, expected[i].first) << i;
            EXPECT_FLOAT_EQ(actual[i].second, expected[i].second) << i;
        }
    }
    std::vector<std::string> Boxes() const { return m_Prompt.BoxTexts(); }

    std::vector<CPileCrossSectionDim> m_Sections;
    int m_nKind = CPileDimWorking::KIND_SOLID;
    int m_nCircular = 1;
    double m_dConversion = 1.0; // the section unit from metres
    // Declared last and so destroyed first: the grid holds a pointer to m_Sections and callbacks
    // into the members above, which must outlive it.
    std::unique_ptr<Tarko::CTableView> m_pGrid;
};

TEST_F(PileDimTablesTest, TheColumnsFollowTheSectionKindAndShape)
{
    struct Row
    {
        const char* m_sNote;
        bool m_bStepped;
        int m_nKind;
        int m_nCircular;
        std::vector<std::string> m_Headers;
    };
    const Row rows[] = {
        {"H pile",
         false,
         CPileDimWorking::KIND_H,
         1,
         {"Flange width", "Web depth", "Flange thickness", "Web thickness"}},
        {"hollow circular", false, CPileDimWorking::KIND_HOLLOW, 1, {"Diameter", "Shaft Thickness", "Base Thickness"}},
        {"hollow square", false, CPileDimWorking::KIND_HOLLOW, 0, {"Width", "Shaft Thickness", "Base Thickness"}},
        {"solid circular", false, CPileDimWorking::KIND_SOLID, 1, {"Diameter"}},
        {"stepped square",
         true,
         CPileDimWorking::KIND_SOLID,
         0,
         {"No. of cross sections", "Top width", "Second width depth", "Second width", "Third width depth",
          "Third width"}},
        {"stepped circular",
         true,
         CPileDimWorking::KIND_SOLID,
         1,
         {"No. of cross sections", "Top dia.", "Second dia. depth", "Second dia.", "Third dia depth", "Third dia."}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_sNote);
        // The two grid classes need a common type for the conditional expression, so one branch is
        // cast to the base and the other converts to it.
        Tarko::CTableView& grid = row.m_bStepped
                                      ? static_cast<Tarko::CTableView&>(Open<Stepped>(row.m_nKind, row.m_nCircular))
                                      : Open<CPileDimTableDlg>(row.m_nKind, row.m_nCircular);
        // No section is loaded in this test, so the columns come from kind and shape alone. Hidden
        // fields are left out, which is how one grid class can show four, three or one column.
        EXPECT_EQ(ShownHeaders(grid), row.m_Headers);
        EXPECT_EQ(grid.GetSetUp().m_sTitle, "Davo cross section dimensions");
        EXPECT_EQ(grid.GetHelpContext(), 2940);
    }
}

TEST_F(PileDimTablesTest, ASolidSectionOfOneSizeKeepsExactlyOnePair)
{
    // Three steps are given to the grid that shows one size: it shows the first, 0.9, and its save
    // must drop the pairs at 4 and 8.
    m_Sections = {Section({{0.0, 0.9}, {4.0, 0.8}, {8.0, 0.7}})};
    auto& grid = Open<CPileDimTableDlg>(CPileDimWorking::KIND_SOLID, 1);
    EXPECT_EQ(grid.GetFloatFieldValue(1, 1), 0.9f);
    ASSERT_TRUE(Type(grid, 1, 1, "1.2"));
    ASSERT_TRUE(grid.ForceSaveRec());
    ASSERT_EQ(m_Sections[0].m_VaryingCrossSections.size(), 1u);
    EXPECT_EQ(m_Sections[0].m_VaryingCrossSections[0].first, 0.0);
    // The value expected is the float 1.2 widened to double, about 1.20000005, because the cell is
    // read in single precision; the double 1.2 would fail here.
    EXPECT_DOUBLE_EQ(m_Sections[0].m_VaryingCrossSections[0].second, 1.2f);

    // A hollow section keeps its sizes in its dimensions.
    m_Sections = {CPileCrossSectionDim()};
    auto& hollow = Open<CPileDimTableDlg>(CPileDimWorking::KIND_HOLLOW, 0);
    ASSERT_TRUE(Type(hollow, 1, 1, "0.75"));
    // Field 3 is the base thickness of a hollow section; field 1 is its width here, because the
    // shape was opened as not circular.
    ASSERT_TRUE(Type(hollow, 1, 3, "0.05"));
    ASSERT_TRUE(hollow.ForceSaveRec());
    EXPECT_EQ(m_Sections[0].GetSideWidth(), 0.75f);
    EXPECT_EQ(m_Sections[0].GetShaftDia(), 1.0f) << "a square section's diameter stays";
    EXPECT_EQ(m_Sections[0].GetBaseWallThickness(), 0.05f);
    EXPECT_TRUE(m_Sections[0].m_VaryingCrossSections.empty());
}

TEST_F(PileDimTablesTest, TheNumberOfStepsMakesTheirCellsEditable)
{
    // A section without pairs leaves the number of steps blank, which is the starting state the
    // first row expects.
    m_Sections = {Section({})};
    auto& grid = Open<Stepped>(CPileDimWorking::KIND_SOLID, 1);
    struct Row
    {
        const char* m_sCount;
        int m_nTop, m_nSecond, m_nThird;
    };
    // The numbers are display flags: 3 for a cell open to editing, 0 for one that is not. The last
    // row goes back from 3 steps to 1, so cells once opened must close again.
    const Row rows[] = {{"blank", 0, 0, 0}, {"1", 3, 0, 0}, {"2", 3, 3, 0}, {"3", 3, 3, 3}, {"1 again", 3, 0, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_sCount);
        if (std::string(row.m_sCount) != "blank") {
            // Only the first character is typed, so "1 again" enters "1". Nothing is saved in this
            // loop: the flags must follow the count as soon as it is committed.
            ASSERT_TRUE(Type(grid, 1, Stepped::FIELD_COUNT, std::string(1, row.m_sCount[0])));
        }
        EXPECT_EQ(grid.DisplayFlag(1, Stepped::FIELD_TOP), row.m_nTop);
        EXPECT_EQ(grid.DisplayFlag(1, Stepped::FIELD_DEPTH2), row.m_nSecond);
        EXPECT_EQ(grid.DisplayFlag(1, Stepped::FIELD_VALUE2), row.m_nSecond);
        EXPECT_EQ(grid.DisplayFlag(1, Stepped::FIELD_DEPTH3), row.m_nThird);
        EXPECT_EQ(grid.DisplayFlag(1, Stepped::FIELD_VALUE3), row.m_nThird);
    }
}

TEST_F(PileDimTablesTest, SavingFewerStepsDropsThePairsBeyond)
{
    m_Sections = {Section({{0.0, 0.9}, {4.0, 0.8}, {8.0, 0.7}})};
    auto& grid = Open<Stepped>(CPileDimWorking::KIND_SOLID, 0);
    // The count is not stored in the section as such here; three pairs show as 3.
    EXPECT_EQ(grid.GetComboFieldValue(1, Stepped::FIELD_COUNT), 3);
    EXPECT_EQ(grid.GetDoubleFieldValue(1, Stepped::FIELD_DEPTH3), 8.0);
    ASSERT_TRUE(Type(grid, 1, Stepped::FIELD_COUNT, "1"));
    ASSERT_TRUE(Type(grid, 1, Stepped::FIELD_TOP, "1.1"));
    ASSERT_TRUE(grid.ForceSaveRec());
    // Exact comparison works because the expected size is widened from a float just as the saved
    // one is.
    EXPECT_EQ(m_Sections[0].m_VaryingCrossSections, (Pairs{{0.0, static_cast<double>(1.1f)}}));
}

TEST_F(PileDimTablesTest, TheThirdStepMustLieBelowTheSecond)
{
    m_Sections = {Section({{0.0, 0.9}, {4.0, 0.8}, {8.0, 0.7}})};
    auto& grid = Open<Stepped>(CPileDimWorking::KIND_SOLID, 1);
    // With the second step moved from 4 to 5, a third at 4 lies above it and one at 5 lies level
    // with it. Both are refused, so the third must be strictly deeper.
    for (const char* third : {"4", "5"}) {
        SCOPED_TRACE(third);
        ASSERT_TRUE(Type(grid, 1, Stepped::FIELD_DEPTH2, "5"));
        ASSERT_TRUE(Type(grid, 1, Stepped::FIELD_DEPTH3, third));
        EXPECT_FALSE(grid.ForceSaveRec());
        EXPECT_EQ(Boxes().back(), Stepped::kLocationMessage);
        EXPECT_EQ(m_Sections[0].m_VaryingCrossSections[2].first, 8.0) << "the row is not taken";
    }
    // Only the third depth is typed again. The 5 entered for the second step is still in the row
    // after the refused saves, as the pairs saved next show.
    ASSERT_TRUE(Type(grid, 1, Stepped::FIELD_DEPTH3, "6"));
    EXPECT_TRUE(grid.ForceSaveRec());
    ExpectPairs(m_Sections[0].m_VaryingCrossSections, {{0.0, 0.9}, {5.0, 0.8}, {6.0, 0.7}});

    // Two steps: the third step's cells are not applicable, whatever they hold.
    ASSERT_TRUE(Type(grid, 1, Stepped::FIELD_COUNT, "2"));
    // A second step at 7 lies below the third's last depth of 6 and would be refused with three
    // steps. With two it is saved, and the third pair goes.
    ASSERT_TRUE(Type(grid, 1, Stepped::FIELD_DEPTH2, "7"));
    EXPECT_TRUE(grid.ForceSaveRec());
    ExpectPairs(m_Sections[0].m_VaryingCrossSections, {{0.0, 0.9}, {7.0, 0.8}});
}

// Both grids hold a size above 0 up to 1000 m and a step 0 to 1000 m deep, in the section unit they
// show: the same stored values in metres and in millimetres. A refusal names the column and the
// section unit, and a range that refuses 0 says so whatever was typed beyond it.
TEST_F(PileDimTablesTest, TheCellsTakeSizesAndDepthsUpTo1000MetresInTheUnitShown)
{
    struct Row
    {
        const char* m_sText;
        bool m_bTaken;
        const char* m_sRefusal; // the box's text
    };
    struct Grid
    {
        const char* m_sNote;
        int m_nKind;
        int m_nField;
        double m_dConversion;
        std::vector<Row> m_Rows;
    };
    // The upper limit scales with the unit: 1000 m times 1000 is 1000000 mm, which the message
    // prints as 1e+06. Each list tries the limit itself and a value just beyond it.
    const std::vector<Grid> grids = {
        {"a hollow wall in m",
         CPileDimWorking::KIND_HOLLOW,
         2,
         1.0,
         {{"1000", true, ""},
          {"0.0001", true, ""},
          {"1e-50", false, "Shaft Thickness [m]: Enter a value above 0 to 1000."}, // a float's 0
          {"1000.5", false, "Shaft Thickness [m]: Enter a value above 0 to 1000."},
          {"0", false, "Shaft Thickness [m]: Enter a value above 0 to 1000."},
          {"-1", false, "Shaft Thickness [m]: Enter a value above 0 to 1000."}}},
        {"an H-section's web in mm",
         CPileDimWorking::KIND_H,
         4,
         1000.0,
         {{"1000000", true, ""},
          {"1000001", false, "Web thickness [mm]: Enter a value above 0 to 1e+06."},
          {"0", false, "Web thickness [mm]: Enter a value above 0 to 1e+06."}}},
        {"a step's size in mm",
         CPileDimWorking::KIND_SOLID,
         Stepped::FIELD_VALUE2,
         1000.0,
         {{"1000000", true, ""},
          {"1000001", false, "Second dia. [mm]: Enter a value above 0 to 1e+06."},
          {"0", false, "Second dia. [mm]: Enter a value above 0 to 1e+06."}}},
        {"a step's depth in m",
         CPileDimWorking::KIND_SOLID,
         Stepped::FIELD_DEPTH2,
         1.0,
         {{"0", true, ""},
          {"1000", true, ""},
          {"1000.001", false, "Second dia. depth [m]: Enter a value from 0 to 1000."},
          {"x", false, "Second dia. depth [m]: Invalid input entered. Enter a value from 0 to 1000."}}},
    };
    for (const Grid& shown : grids) {
        // Set before Open, so that the grid is loaded with the unit its limits and labels are
        // expected in.
        m_dConversion = shown.m_dConversion;
        m_Sections = {Section({{0.0, 0.9}, {4.0, 0.8}, {8.0, 0.7}})};
        // In this table the solid kind stands for the stepped grid; the hollow and H kinds use the
        // grid of single sizes.
        Tarko::CTableView& grid = shown.m_nKind == CPileDimWorking::KIND_SOLID
                                      ? static_cast<Tarko::CTableView&>(Open<Stepped>(shown.m_nKind, 1))
                                      : Open<CPileDimTableDlg>(shown.m_nKind, 1);
        for (const Row& row : shown.m_Rows) {
            SCOPED_TRACE(std::string(shown.m_sNote) + ": " + row.m_sText);
            // Counted before typing, so that the check below proves this entry raised exactly one
            // box and not that an earlier text is being read again.
            const std::size_t boxes = Boxes().size();
            EXPECT_EQ(Type(grid, 1, shown.m_nField, row.m_sText), row.m_bTaken);
            if (row.m_bTaken)
                continue;
            // Ends the edit that the refused text may have left open, so the next row can start
            // its own.
            grid.CancelEdit();
            ASSERT_EQ(Boxes().size(), boxes + 1);
            EXPECT_EQ(Boxes().back(), row.m_sRefusal);
        }
    }
}

// A new row is a new section as every door makes one (PileGeometry::NewCrossSection): a solid
// pile's holds one step from the top at once, in the unit the grid shows; another kind's is uniform.
TEST_F(PileDimTablesTest, ARowInsertedIsASectionMadeAsEveryDoorMakesOne)
{
    m_Sections = {Section({{0.0, 0.9}})};
    m_dConversion = 1000.0; // mm
    auto& grid = Open<Stepped>(CPileDimWorking::KIND_SOLID, 1);
    // With one section loaded, record 2 is the append row after it; the insert acts on the current
    // cell's row.
    ASSERT_TRUE(grid.SetCurrentCell(grid.RecToRow(2), Stepped::FIELD_COUNT));
    EXPECT_EQ(grid.DisplayFlag(2, Stepped::FIELD_TOP), 0) << "the append row has no number yet";
    ASSERT_TRUE(grid.OnEditInsert());
    ASSERT_EQ(m_Sections.size(), 2u);
    // The model's default section is 1 m across: 1000 mm, one pair from the top.
    EXPECT_FALSE(m_Sections[1].IsUniformSection());
    ExpectPairs(m_Sections[1].m_VaryingCrossSections, {{0.0, 1000.0}});
    // The inserted row now counts one step, so its top size, closed on the append row above, is
    // open.
    EXPECT_EQ(grid.GetComboFieldValue(2, Stepped::FIELD_COUNT), 1);
    EXPECT_NE(grid.DisplayFlag(2, Stepped::FIELD_TOP), 0);
    // Deleting it takes the section away.
    grid.SelectRows(grid.RecToRow(2), grid.RecToRow(2));
    ASSERT_TRUE(grid.OnEditDelete());
    EXPECT_EQ(m_Sections.size(), 1u);

    // A hollow pile's new section is uniform, without pairs.
    m_Sections = {CPileCrossSectionDim()};
    m_dConversion = 1.0;
    auto& uniform = Open<CPileDimTableDlg>(CPileDimWorking::KIND_HOLLOW, 1);
    ASSERT_TRUE(uniform.SetCurrentCell(uniform.RecToRow(2), 1));
    ASSERT_TRUE(uniform.OnEditInsert());
    ASSERT_EQ(m_Sections.size(), 2u);
    // The new section must equal what the shared maker returns for these arguments, so a grid that
    // set a field of its own would fail.
    EXPECT_EQ(m_Sections[1], PileGeometry::NewCrossSection(0, 1));
    EXPECT_TRUE(m_Sections[1].IsUniformSection());
    EXPECT_TRUE(m_Sections[1].m_VaryingCrossSections.empty());
}

TEST_F(PileDimTablesTest, WithResultsEveryChangeAsksFirst)
{
    // One stage result, even an empty one, is enough for the document to count as having results.
    m_Document.m_PileData.m_StageResults.resize(1);
    m_Sections = {CPileCrossSectionDim()};
    auto& grid = Open<CPileDimTableDlg>(CPileDimWorking::KIND_HOLLOW, 1);
    m_Prompt.Recorder().Answer(false);
    ASSERT_TRUE(grid.SetCurrentCell(grid.RecToRow(1), 1));
    // With the question answered no, the insert reports failure and adds no section; the checks
    // below also want the question asked just once.
    EXPECT_FALSE(grid.OnEditInsert());
    EXPECT_EQ(m_Sections.size(), 1u);
    ASSERT_EQ(m_Prompt.Recorder().Questions().size(), 1u);
    EXPECT_EQ(m_Prompt.Recorder().Questions()[0].m_sText, CPileDoc::kDeleteResultsQuestion);

    m_Prompt.Recorder().Answer(false);
    // Typing into the cell succeeds despite the results. The refusal shows at the save: the
    // section keeps its diameter of 1.0, the cell goes back to it, and the results stay.
    ASSERT_TRUE(Type(grid, 1, 1, "2.5"));
    grid.ForceSaveRec();
    EXPECT_EQ(m_Sections[0].GetShaftDia(), 1.0f);
    EXPECT_EQ(grid.GetFloatFieldValue(1, 1), 1.0f) << "the row shows its section again";
    EXPECT_TRUE(m_Document.m_PileData.HasResults());

    m_Prompt.Recorder().Answer(true);
    ASSERT_TRUE(Type(grid, 1, 1, "2.5"));
    // Answered yes, the same entry is stored and the results are deleted along with it.
    EXPECT_TRUE(grid.ForceSaveRec());
    EXPECT_EQ(m_Sections[0].GetShaftDia(), 2.5f);
    EXPECT_FALSE(m_Document.m_PileData.HasResults());
}

TEST_F(PileDimTablesTest, ABlankCellIsRefusedOnRetryAndTakenOnCancel)
{
    m_Sections = {CPileCrossSectionDim()};
    auto& grid = Open<CPileDimTableDlg>(CPileDimWorking::KIND_H, 1);
    m_Prompt.AnswerBox(IShellPrompt::ANSWER_YES); // Retry
    // A single space counts as blank, and so does the empty text committed below.
    EXPECT_FALSE(Type(grid, 1, 2, " "));
    EXPECT_EQ(Boxes(), std::vector<std::string>{"A blank entry is not acceptable"});
    EXPECT_TRUE(grid.IsEditing()) << "Retry returns to the cell";
    m_Prompt.AnswerBox(IShellPrompt::ANSWER_CANCEL);
    // Commits straight away without StartEditing, because the cell is still in editing after
    // Retry. Cancel in the box accepts the blank and ends the edit; it does not turn the commit
    // into a failure.
    EXPECT_TRUE(grid.CommitEdit(""));
    EXPECT_FALSE(grid.IsEditing());
}

} // namespace
