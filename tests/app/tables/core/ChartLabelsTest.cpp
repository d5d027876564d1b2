// The chart labels table without a display: the unit lists, the two fixed pages, saving and moving labels, and no results question.
#include "app/tables/core/ChartLabels.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "tests/app/tables/core/MaterialTableFixture.h"
#include "tests/app/tables/core/ProfileTableFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Tarko::CTableView;

// The table with its page command reachable.
class CReachableChartLabels : public CChartLabels
{
public:
    using CChartLabels::CChartLabels;
    using CChartLabels::MovePage;
};

// Runs the real table on a document with one view attached. m_View logs the hints that view is
// sent, so a test can check which edits told the views of a change.
class ChartLabelsTest : public PileTest::CProfileTableFixture<CReachableChartLabels>
{
protected:
    // m_View is a member, so it is already built when the constructor body passes on its address.
    ChartLabelsTest() { m_Document.AddObserver(IDocumentObserver::VIEW, &m_View); }
    // m_View is destroyed before the base class, so it must leave the observers here or the
    // document would keep a pointer to a dead object.
    ~ChartLabelsTest() override { m_Document.RemoveObserver(&m_View); }

    static CPileCapacityChartLabel Label(const std::string& text, int unit, double value, bool visible = true)
    {
        CPileCapacityChartLabel label;
        label.SetLabel(text);
        label.SetUnit(unit);
        label.SetValue(value);
        label.SetVisible(visible);
        return label;
    }
    // Horizontal "Toe" at 12.5 m (unit 1), vertical "Design" at 800 kN (unit 2); with results.
    void OpenOneOfEach(AnalysisOptions::DATUM datum = AnalysisOptions::DEPTH)
    {
        PileTest::CCapacityModelBuilder builder;
        builder.Datum(datum);
        // The second argument opens the model with results, which the tests later expect to
        // survive label edits.
        Open(builder, true);
        // Assigning replaces the list, so a test can call this again and still start with one
        // label on each page.
        Horizontal() = {Label("Toe", 1, 12.5)};
        Vertical() = {Label("Design", 2, 800.0)};
        // The labels went straight into the model, behind the table's back, so its rows have to be
        // built again.
        m_Table.RebuildTableView();
        // Cleared last, so that a test counts only the hints of its own edits.
        m_View.m_Hints.clear();
    }
    std::vector<CPileCapacityChartLabel>& Horizontal() { return Model().m_HorizontalChartLabels; }
    std::vector<CPileCapacityChartLabel>& Vertical() { return Model().m_VerticalChartLabels; }

    PileTest::CHintLog m_View;
};

TEST_F(ChartLabelsTest, TwoFixedPagesEachShowingItsOwnUnitColumn)
{
    OpenOneOfEach();
    EXPECT_EQ(m_Table.GetPages(), (std::vector<std::string>{"Horizontal Labels", "Vertical Labels"}));
    EXPECT_EQ(m_Table.GetSetUp().m_sTitle, "Chart Labels");
    ASSERT_EQ(m_Table.GetHeaderRowCount(), 2);
    EXPECT_EQ(m_Table.GetCellValue(1, 0), "Chart Labels");
    EXPECT_EQ(m_Table.GetCellValue(0, 1), "Unit type");
    EXPECT_EQ(m_Table.GetCellValue(0, 5), "Visible?");
    // Both unit columns exist on both pages and each page hides the other's: column 1 is for
    // lengths, column 2 for forces.
    EXPECT_FALSE(m_Table.IsColHidden(1));
    EXPECT_TRUE(m_Table.IsColHidden(2));
    EXPECT_EQ(m_Table.GetCellValue(Row(1), 1), "m");
    EXPECT_EQ(m_Table.GetCellValue(Row(1), 3), "12.500");
    EXPECT_EQ(m_Table.GetCellValue(Row(1), 4), "Toe");
    EXPECT_EQ(m_Table.GetCellValue(Row(1), 5), "Yes");

    ASSERT_TRUE(m_Table.SelectPage(1));
    EXPECT_TRUE(m_Table.IsColHidden(1));
    EXPECT_FALSE(m_Table.IsColHidden(2));
    // A label's unit counts from 1 in its page's list: unit 2 of N, kN, MN is kN, and unit 1 of m,
    // mm, cm is m.
    EXPECT_EQ(m_Table.GetCellValue(Row(1), 2), "kN");
    EXPECT_EQ(m_Table.GetCellValue(Row(1), 3), "800.000") << "as typed, no conversion";

    // The pages are fixed, so each page command returns 0 and the page count below stays at two.
    for (const auto type : {CTableView::PAGE_ADD, CTableView::PAGE_DELETE, CTableView::PAGE_RENAME})
        EXPECT_EQ(m_Table.MovePage(type, 0, "X"), 0);
    EXPECT_EQ(m_Table.GetPages().size(), 2u);
}

TEST_F(ChartLabelsTest, LengthUnitsCarryODUnderElevationAndTheListsAreRebuiltNotGrown)
{
    const struct
    {
        AnalysisOptions::DATUM datum;
        std::vector<std::string> units;
    } cases[] = {
        {AnalysisOptions::ELEVATION, {"m OD", "mm OD", "cm OD"}},
        {AnalysisOptions::DEPTH, {"m", "mm", "cm"}},
    };
    // Elevation runs first, so the depth case also shows that the OD ending goes away when a model
    // with the other datum is opened.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.units.front());
        OpenOneOfEach(row.datum);
        EXPECT_EQ(m_Table.GetLengthUnitTexts(), row.units);
        UpdateAllViewsAndPanes(&m_Document, nullptr, HINT_UNITS);
        // The second update is the point: a list that was appended to would now hold more than
        // three texts.
        UpdateAllViewsAndPanes(&m_Document, nullptr, HINT_UNITS);
        EXPECT_EQ(m_Table.GetLengthUnitTexts(), row.units) << "regenerated twice";
        EXPECT_EQ(m_Table.GetForceUnitTexts(), (std::vector<std::string>{"N", "kN", "MN"}));
    }
}

TEST_F(ChartLabelsTest, SavingARowWritesItsPagesLabelAndSendsHint20WithoutAskingAboutResults)
{
    OpenOneOfEach();
    // "mm" is second in the length list, hence unit 2 in the label expected below.
    ASSERT_TRUE(Type(1, 1, "mm"));
    ASSERT_TRUE(Type(1, 3, "-3.25"));
    ASSERT_TRUE(Type(1, 4, "Cut-off"));
    ASSERT_TRUE(Type(1, 5, "No"));
    // The hint list below has just two entries, from the unit and the check box, so this call adds
    // no third.
    ASSERT_TRUE(m_Table.ForceSaveRec());
    EXPECT_EQ(Horizontal().at(0), Label("Cut-off", 2, -3.25, false));
    EXPECT_EQ(Vertical().at(0), Label("Design", 2, 800.0)) << "the other page's list untouched";
    EXPECT_TRUE(m_Document.IsModified());
    // Each choice from a list (the unit, the check box) is stored at once, the numbers and text with it.
    EXPECT_EQ(m_View.m_Hints, (std::vector<long>{HINT_CHART_LABELS, HINT_CHART_LABELS}));
    EXPECT_TRUE(Model().HasResults());
    EXPECT_TRUE(m_Prompt.Recorder().Questions().empty());
    EXPECT_FALSE(Type(1, 3, "1.5e10")) << "beyond 1e10";
}

TEST_F(ChartLabelsTest, AppendedLabelsAreNewLabelsShownWithoutAUnit)
{
    OpenOneOfEach();
    ASSERT_TRUE(m_Table.SelectPage(1));
    // There is one vertical label, so the row after it is the append row.
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(2), 3)); // the append row
    EXPECT_TRUE(m_Table.OnEditInsert());
    ASSERT_EQ(Vertical().size(), 2u);
    EXPECT_EQ(Vertical()[1], CPileCapacityChartLabel());
    EXPECT_TRUE(Vertical()[1].IsVisible());
    EXPECT_EQ(Horizontal().size(), 1u);
    // Unit 0 stands before the first list entry, so the cell stays blank.
    EXPECT_EQ(m_Table.GetCellValue(Row(2), 2), "") << "unit 0";
    EXPECT_EQ(m_Table.GetCellValue(Row(2), 5), "Yes");
    EXPECT_EQ(m_View.m_Hints, (std::vector<long>{HINT_CHART_LABELS}));

    // Typing on the append row: the label is appended, then saved from the row.
    ASSERT_TRUE(Type(3, 4, "Proof load"));
    ASSERT_TRUE(Type(3, 3, "1200"));
    // Leaving the row is what saves the value typed last.
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(1), 3));
    ASSERT_EQ(Vertical().size(), 3u);
    EXPECT_EQ(Vertical()[2].GetLabel(), "Proof load");
    EXPECT_EQ(Vertical()[2].GetValue(), 1200.0);
    EXPECT_EQ(m_Table.GetRecordCount(), 3);

    // Inserting before record 1.
    m_Table.SelectRows(Row(1), Row(2));
    // Two rows are selected, so two labels go in: 3 + 2 = 5, and "Design" moves from index 0 to 2.
    EXPECT_TRUE(m_Table.OnEditInsert());
    ASSERT_EQ(Vertical().size(), 5u);
    EXPECT_EQ(Vertical()[2].GetLabel(), "Design");
}

TEST_F(ChartLabelsTest, DeletingMarksModifiedAndNeverReachesTheAppendRow)
{
    OpenOneOfEach();
    Horizontal().push_back(Label("Second", 1, 20.0));
    m_Table.RebuildTableView();

    // With two labels, row 3 is the append row. The selection also covers a real label, yet the
    // whole deletion is refused and both labels stay.
    m_Table.SelectRows(Row(2), Row(3));
    EXPECT_FALSE(m_Table.OnEditDelete());
    EXPECT_EQ(LastBox(), "The append record cannot be deleted.");
    EXPECT_EQ(Horizontal().size(), 2u);
    EXPECT_TRUE(m_Document.IsModified()) << "marked before the check";
    EXPECT_TRUE(m_View.m_Hints.empty());

    // Drops the refused selection, so that the next one covers record 1 alone.
    m_Table.OnEditSelectNone();
    m_Table.SelectRows(Row(1), Row(1));
    EXPECT_TRUE(m_Table.OnEditDelete());
    ASSERT_EQ(Horizontal().size(), 1u);
    EXPECT_EQ(Horizontal()[0].GetLabel(), "Second");
    EXPECT_EQ(m_View.m_Hints, (std::vector<long>{HINT_CHART_LABELS}));
    EXPECT_TRUE(Model().HasResults());
}

} // namespace
