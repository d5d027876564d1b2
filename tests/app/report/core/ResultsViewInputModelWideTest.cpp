// The Nq-phi curve data, displacement radii and convergence control sections: their gates, tables and value texts.
#include "tests/app/report/core/ResultsViewInputFixture.h"
#include "tests/common/UnitsApart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ReportTest::Cells;
using ReportTest::RowTexts;

// Runs three section writers on a view and compares the markup they leave with literal headings,
// cell texts, widths and styles. A test sets the section's print flag and the model data, calls
// the writer, then reads the result back through Parsed() or Tables(). Output collects in
// m_View.m_Markup, so it is cleared before a second write that follows a non-empty one. Units have
// to be selected before the write, because the values become text at that moment.
class ModelWideSectionTest : public ReportTest::CInputEchoTest
{};

TEST_F(ModelWideSectionTest, NqPhiCurvesOnlyWithCurvesAndCalculatedStresses)
{
    m_Document.PrintSectionFlags.m_bNqPhiCurves = true;
    m_View.WriteNqPhiCurves();
    EXPECT_TRUE(m_View.m_Markup.empty()) << "no curves: not even the heading";

    Tarko::Data::GeoCurve dense("Dense");
    // Nq and Phi' are the first two numbers of a point: {40.0, 34.5, ...} becomes the row "40",
    // "34.5". The two zeros are not shown.
    dense.GetPoints() = {{10.0, 25.0, 0.0, 0.0}, {40.0, 34.5, 0.0, 0.0}};
    // The second curve has no points, which shows that a pointless curve still gets its heading
    // and the two header rows.
    Model().m_NqPhiCurves = {dense, Tarko::Data::GeoCurve("Empty")};
    Options().SetEStress(AnalysisOptions::USER_DEFINED);
    m_View.WriteNqPhiCurves();
    EXPECT_TRUE(m_View.m_Markup.empty()) << "user-defined effective stresses";

    // Nothing but the stress option changes from the blocked call above, so this option alone
    // opens the gate.
    Options().SetEStress(AnalysisOptions::AUTOMATIC);
    m_View.SetUseAltBackColour(true);
    m_View.WriteNqPhiCurves();
    const Tarko::CQvtDocument document = Parsed();
    // Five blocks are the section heading plus a heading and a table for each of the two curves.
    // The fixed indices below rely on this count, hence the fatal check.
    ASSERT_EQ(document.m_Blocks.size(), 5u) << "headings and tables, no blank line";
    EXPECT_EQ(std::get<Tarko::CQvtHeading>(document.m_Blocks[0]), (Tarko::CQvtHeading{"Nq-Phi curve data", 1, 3}));
    EXPECT_EQ(std::get<Tarko::CQvtHeading>(document.m_Blocks[1]), (Tarko::CQvtHeading{"Curve 1 : Dense", 1, 4}));
    EXPECT_EQ(std::get<Tarko::CQvtHeading>(document.m_Blocks[3]), (Tarko::CQvtHeading{"Curve 2 : Empty", 1, 4}));
    const auto& first = std::get<Tarko::CQvtTable>(document.m_Blocks[2]);
    const auto& empty = std::get<Tarko::CQvtTable>(document.m_Blocks[4]);
    EXPECT_EQ(first.m_iColumns, 2);
    EXPECT_TRUE(first.m_Widths.empty());
    EXPECT_EQ(RowTexts(first), (std::vector<Cells>{{"Nq", "Phi'"}, {"", "[deg]"}, {"10", "25"}, {"40", "34.5"}}));
    // Striping starts at the first data row: rows 0 and 1 are headers, row 2 is striped and row 3
    // plain.
    EXPECT_TRUE(first.m_Rows[2].m_bStriped);
    EXPECT_FALSE(first.m_Rows[3].m_bStriped);
    EXPECT_EQ(RowTexts(empty), (std::vector<Cells>{{"Nq", "Phi'"}, {"", "[deg]"}}));
}

TEST_F(ModelWideSectionTest, DisplacementRadii)
{
    m_Document.PrintSectionFlags.m_bDisplacementRadii = false;
    // With a radius present, the empty markup can only be due to the cleared flag.
    Model().m_DisplacementRadii.push_back(Tarko::Storage<double>{2.5, CPileData::kDisplacementRadiusID});
    m_View.WriteDisplacementRadii();
    EXPECT_TRUE(m_View.m_Markup.empty()) << "flag clear";

    m_Document.PrintSectionFlags.m_bDisplacementRadii = true;
    // An empty list does not suppress this section, unlike the curves above: heading, blank line
    // and the two header rows remain.
    Model().m_DisplacementRadii.clear();
    m_View.WriteDisplacementRadii();
    Tarko::CQvtDocument document = Parsed();
    ASSERT_EQ(document.m_Blocks.size(), 3u);
    EXPECT_EQ(std::get<Tarko::CQvtHeading>(document.m_Blocks[0]), (Tarko::CQvtHeading{"Displacement Radii", 1, 3}));
    EXPECT_TRUE(std::holds_alternative<Tarko::CQvtBlankLine>(document.m_Blocks[1]));
    EXPECT_EQ(RowTexts(std::get<Tarko::CQvtTable>(document.m_Blocks[2])),
              (std::vector<Cells>{{"No.", "Radius"}, {"", "[m]"}}));
    EXPECT_EQ(m_View.m_nCols2, 2);
    EXPECT_EQ(std::get<Tarko::CQvtTable>(document.m_Blocks[2]).m_Widths, (std::vector<int>{3, 8}));

    // Radii are lengths in the length unit (mm here).
    ASSERT_TRUE(m_Document.m_Units.SetCurSel(Tarko::DIMENSION_LENGTH, 1));
    // Stored radii are in metres, so with mm selected 1.25 is shown as 1250. The numbers in the
    // first column count from 1.
    for (double radius : {0.5, 1.25, 10.0})
        Model().m_DisplacementRadii.push_back(Tarko::Storage<double>{radius, CPileData::kDisplacementRadiusID});
    // Without this the header-only table of the previous write would still be table 0.
    m_View.m_Markup.clear();
    m_View.WriteDisplacementRadii();
    EXPECT_EQ(RowTexts(Tables().at(0)),
              (std::vector<Cells>{{"No.", "Radius"}, {"", "[mm]"}, {"1", "500"}, {"2", "1250"}, {"3", "10000"}}));
}

TEST_F(ModelWideSectionTest, ConvergenceControlOfANewModel)
{
    m_Document.PrintSectionFlags.m_bConvergenceControl = false;
    m_View.WriteConvergenceControl();
    EXPECT_TRUE(m_View.m_Markup.empty()) << "flag clear";

    m_Document.PrintSectionFlags.m_bConvergenceControl = true;
    m_View.WriteConvergenceControl();
    const Tarko::CQvtDocument document = Parsed();
    ASSERT_EQ(document.m_Blocks.size(), 3u);
    EXPECT_EQ(std::get<Tarko::CQvtHeading>(document.m_Blocks[0]),
              (Tarko::CQvtHeading{"Convergence Control Data", 1, 3}));
    const auto& table = std::get<Tarko::CQvtTable>(document.m_Blocks[2]);
    EXPECT_EQ(table.m_Widths, (std::vector<int>{50, 30}));
    // 1e-5 m is 0.01 mm, 1e3 Pa is 1 kPa; the damping coefficient has no unit.
    EXPECT_EQ(RowTexts(table), (std::vector<Cells>{{"Maximum number of iterations", "1000"},
                                                   {"Tolerance for displacement", "0.01 mm"},
                                                   {"Tolerance for skin friction", "1 kPa"},
                                                   {"Damping coefficient", "1"}}));
    // Labels and values share one style here, numbers included, and no row counts as a header.
    for (const Tarko::CQvtRow& row : table.m_Rows) {
        EXPECT_FALSE(row.IsHeader());
        EXPECT_EQ(row.m_Cells.at(1).m_iStyle, 0x100000);
    }
}

// Under a unit set in which every dimension shows a unit of its own, the displacement tolerance is in
// the unit its member's storage names (mm, not the length unit cm); the skin friction's is shown as
// every stress of the report is, in the stress unit (MPa), though its member measures it as a unit
// resistance (kPa here).
TEST_F(ModelWideSectionTest, ConvergenceTolerancesUnderAUnitSetApart)
{
    m_Document.m_Units = PileTest::UnitsApart();
    // Guards the premise of the test: 1e3 Pa gives "0.001 MPa" only while the stress unit really
    // is MPa.
    ASSERT_EQ(m_Document.m_Units.Label(Tarko::DIMENSION_STRESS, false, false), "MPa");
    m_Document.PrintSectionFlags.m_bConvergenceControl = true;
    m_View.WriteConvergenceControl();
    const Tarko::CQvtDocument document = Parsed();
    ASSERT_EQ(document.m_Blocks.size(), 3u);
    // The displacement tolerance of 1e-5 m stays "0.01 mm"; taken in the length unit it would read
    // 0.001 cm.
    EXPECT_EQ(RowTexts(std::get<Tarko::CQvtTable>(document.m_Blocks[2])),
              (std::vector<Cells>{{"Maximum number of iterations", "1000"},
                                  {"Tolerance for displacement", "0.01 mm"},
                                  {"Tolerance for skin friction", "0.001 MPa"},
                                  {"Damping coefficient", "1"}}));
}

} // namespace
