// The t-z and tip-load curve data: kinds in order, parameter tables, point-wise curves, units and the gates.
#include "tests/app/report/core/ResultsViewInputFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ReportTest::Cells;
using ReportTest::CellTexts;
using ReportTest::PointCurve;
using ReportTest::RowTexts;

// Checks the mark-up that WriteTZCurveData and WriteTipLoadCurveData produce from the curves held
// in the model. Each test fills the model's curve vectors, calls a writer, and parses
// m_View.m_Markup back into headings and tables through the base fixture's readers. The model
// stores SI values, so the expected cell texts also prove the conversion to the document's current
// units. Model, view and mark-up are shared within a test, so a test that looks at a second
// writer's output alone clears the mark-up first.
class CurveSectionTest : public ReportTest::CInputEchoTest
{
protected:
    CurveSectionTest()
    {
        // A new model holds the API tip-load curve; these tests start from no curve at all.
        Model().m_APITipLoadCurves.clear();
    }

    // Looks for an explicit blank-line block among the parsed blocks; the tests use it to show
    // that the t-z section puts none between its curves.
    bool HasBlankLine() const
    {
        // Parsed() returns by value; binding the loop to its m_Blocks member keeps that temporary
        // document alive until the loop ends.
        for (const Tarko::CQvtBlock& block : Parsed().m_Blocks)
            if (std::holds_alternative<Tarko::CQvtBlankLine>(block))
                return true;
        return false;
    }
};

// With no curve of any kind, even the section title must be absent, hence the check on the raw
// mark-up and not on the tables.
TEST_F(CurveSectionTest, NothingWithoutCurves)
{
    m_View.WriteTZCurveData();
    m_View.WriteTipLoadCurveData();
    EXPECT_TRUE(m_View.m_Markup.empty());
}

TEST_F(CurveSectionTest, OnlyUserCurvesOneTablePerCurve)
{
    // The flag after the name is m_bAbsolute: false gives z/D with stored values, true gives z in
    // displacement units.
    Model().m_UserTZCurves = {PointCurve("Clay", false, {{0.0, 0.0}, {0.01, 0.9}, {0.02, 1.0}}),
                              PointCurve("Sand", true, {{0.0, 0.0}, {0.005, 1.0}})};
    m_View.WriteTZCurveData();
    EXPECT_EQ(Headings(),
              (std::vector<std::string>{"t-z Curve Data", "User Specified 1 : Clay", "User Specified 2 : Sand"}));
    EXPECT_FALSE(HasBlankLine());
    const auto tables = Tables();
    ASSERT_EQ(tables.size(), 2u);
    // Normalised: z/D, no unit, x as stored whatever the displacement unit (mm here).
    EXPECT_EQ(RowTexts(tables[0]),
              (std::vector<Cells>{{"z/D", "t/t<sub>max</sub>"}, {"", ""}, {"0", "0"}, {"0.01", "0.9"}, {"0.02", "1"}}));
    // Absolute: z, the bare displacement label, x converted (0.005 m is 5 mm); the rows restart.
    EXPECT_EQ(RowTexts(tables[1]),
              (std::vector<Cells>{{"z", "t/t<sub>max</sub>"}, {"mm", ""}, {"0", "0"}, {"5", "1"}}));
    // The parsed document is kept in a local so that both level checks read the same blocks.
    // std::get throws if either of the first two blocks is not a heading, so this also fixes the
    // title and first curve heading as adjacent.
    const Tarko::CQvtDocument document = Parsed();
    EXPECT_EQ(std::get<Tarko::CQvtHeading>(document.m_Blocks[0]).m_iLevel, 3);
    EXPECT_EQ(std::get<Tarko::CQvtHeading>(document.m_Blocks[1]).m_iLevel, 4);
}

TEST_F(CurveSectionTest, ElasticPlasticTableAndGradientUnits)
{
    // The expected gradient and radius depend on this selection, so the test stops if it fails.
    // Under the default metres the gradient would read 1000 and the radius 12.5.
    ASSERT_TRUE(m_Document.m_Units.SetCurSel(Tarko::DIMENSION_LENGTH, 1)); // mm
    CElasPlasTZCurve first(true, "First");
    first.m_YoungsModulus = 2.0e7;         // Pa: 20000 kPa
    first.m_YoungsModulusGradient = 1.0e6; // Pa/m: 1000 kPa/m = 1 kPa/mm
    first.m_PoissonsRatio = 0.35;
    first.m_ShaftBoundaryRadius = 12.5; // m
    // The second curve keeps its constructed values, so its row shows the defaults: zero moduli, a
    // ratio of 0.3 and a 10 m radius, printed as 10000 mm.
    Model().m_ElasPlasTZCurves = {first, CElasPlasTZCurve(true, "Second")};
    // The fixture switches stripes off; they are needed here for the row checks at the end of the
    // test.
    m_View.SetUseAltBackColour(true);
    m_View.WriteTZCurveData();

    EXPECT_EQ(Headings(), (std::vector<std::string>{"t-z Curve Data", "Elastic-Plastic curves"}));
    const auto tables = Tables();
    ASSERT_EQ(tables.size(), 1u);
    const Tarko::CQvtTable& table = tables[0];
    // Six columns but five cells in the first row, because the Young's modulus cell spans the Top
    // and Gradient columns below it.
    EXPECT_EQ(table.m_iColumns, 6);
    EXPECT_TRUE(table.m_Widths.empty());
    ASSERT_EQ(table.m_Rows.size(), 5u);
    EXPECT_EQ(CellTexts(table.m_Rows[0]),
              (Cells{"No", "Description", "Young's modulus", "Poisson's ratio", "Shaft boundary radius"}));
    EXPECT_EQ(table.m_Rows[0].m_Cells[2].m_iStyle, 0x400001);
    EXPECT_EQ(table.m_Rows[0].m_Cells[2].m_iColumnSpan, 2);
    EXPECT_EQ(CellTexts(table.m_Rows[1]), (Cells{"", "", "Top", "Gradient", "", ""}));
    EXPECT_EQ(CellTexts(table.m_Rows[2]), (Cells{"", "", "[kPa]", "[kPa]/[mm]", "", "[mm]"}));
    EXPECT_EQ(CellTexts(table.m_Rows[3]), (Cells{"1", "First", "20000", "1", "0.35", "12500"}));
    EXPECT_EQ(CellTexts(table.m_Rows[4]), (Cells{"2", "Second", "0", "0", "0.3", "10000"}));
    EXPECT_EQ(table.m_Rows[3].m_Cells[2].m_iStyle, 0x100000);
    EXPECT_EQ(table.m_Rows[3].m_Cells[3].m_iStyle, 0x200000);
    // Striping starts with the first data row and alternates from there.
    EXPECT_TRUE(table.m_Rows[3].m_bStriped);
    EXPECT_FALSE(table.m_Rows[4].m_bStriped);
}

TEST_F(CurveSectionTest, KindsInOrderWithTheirColumns)
{
    ReportTest::FillEveryCurveKind(Model());
    m_View.WriteTZCurveData();
    EXPECT_EQ(Headings(),
              (std::vector<std::string>{"t-z Curve Data", "Elastic-Plastic curves", "Chin & Poulos curves",
                                        "Logarithmic t-z curves", "API curves", "Vijayvergiya curves",
                                        "User Specified 1 : Measured t-z", "User Specified 2 : Normalised t-z"}));
    EXPECT_FALSE(HasBlankLine());
    auto tables = Tables();
    ASSERT_EQ(tables.size(), 7u);
    const int columns[] = {6, 9, 11, 5, 3, 2, 2};
    // Tables come in the order of the headings, five parameter tables and then one per user curve.
    for (std::size_t t = 0; t < tables.size(); ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(tables[t].m_iColumns, columns[t]);
        // The first data row of every parameter table is number 1.
        if (t < 5) {
            // The first three tables have a Top/Gradient row between names and units, so their
            // data starts at row 3; the API and Vijayvergiya tables have two header rows and start
            // at row 2.
            EXPECT_EQ(tables[t].m_Rows.at(t < 3 ? 3 : 2).m_Cells.at(0).m_Text, "1");
        }
    }
    EXPECT_EQ(CellTexts(tables[1].m_Rows[0]).back(), "Degradation constant");
    EXPECT_EQ(CellTexts(tables[1].m_Rows[0]).at(6), "Reloading currve fitting constant");
    EXPECT_EQ(CellTexts(tables[1].m_Rows[3]),
              (Cells{"1", "CP shaft", "30000", "0", "0.3", "0.9", "0.8", "0.7", "0.6"}));
    // Length stays in metres here while displacements are in millimetres, so one table carries
    // both: the gradient and radius follow length, the two movements follow displacement.
    EXPECT_EQ(CellTexts(tables[2].m_Rows[2]),
              (Cells{"", "", "[kPa]", "[kPa]/[m]", "", "[m]", "", "[mm]", "", "[mm]", ""}));
    // The peak movement of 0.012 m becomes 12 mm.
    EXPECT_EQ(CellTexts(tables[2].m_Rows[3]).at(7), "12");
    EXPECT_EQ(CellTexts(tables[3].m_Rows[0]),
              (Cells{"No", "Description", "Material type", "z<sub>c</sub>", "t<sub>RES</sub>/t<sub>max</sub>"}));
    EXPECT_EQ(CellTexts(tables[3].m_Rows[1]), (Cells{"", "", "", "[mm]", ""}));
    EXPECT_EQ(CellTexts(tables[3].m_Rows[2]), (Cells{"1", "API clay", "Clay", "7.5", "0.8"}));
    EXPECT_EQ(CellTexts(tables[3].m_Rows[3]).at(0), "2");
    EXPECT_EQ(CellTexts(tables[4].m_Rows[2]), (Cells{"1", "Vijayvergiya shaft", "7.62"}));

    // Without this the t-z headings and tables would still precede the tip-load ones.
    m_View.m_Markup.clear();
    m_View.WriteTipLoadCurveData();
    // The filled model also holds a logarithmic tip-load curve, yet no heading stands for it. No
    // API block appears either, since the constructor emptied that vector and the fill leaves it
    // alone.
    EXPECT_EQ(Headings(),
              (std::vector<std::string>{"Tip Load Curve Data", "Elastic-Plastic curves", "Chin & Poulos curves",
                                        "Vijayvergiya curves", "User Specified 1 : Measured base"}));
    tables = Tables();
    ASSERT_EQ(tables.size(), 4u);
    EXPECT_EQ(CellTexts(tables[0].m_Rows[0]).back(), "Base curve coefficient");
    // The coefficient has no unit, so its cell in the units row is empty.
    EXPECT_EQ(CellTexts(tables[0].m_Rows[2]).back(), "");
    EXPECT_EQ(CellTexts(tables[0].m_Rows[3]).back(), "0.75");
    EXPECT_EQ(tables[1].m_iColumns, 9);
    EXPECT_EQ(CellTexts(tables[3].m_Rows[0]), (Cells{"z", "q/q<sub>max</sub>"}));
}

TEST_F(CurveSectionTest, TipLoadApiBlocksAndLogarithmicCurves)
{
    // Only logarithmic tip-load curves: the heading alone.
    Model().m_LogTipLoadCurves = {CLogTipLoadCurve(true, "Log")};
    // A logarithmic curve is enough to bring out the section title, although it gets no subheading
    // and no table of its own.
    m_View.WriteTipLoadCurveData();
    EXPECT_EQ(Headings(), (std::vector<std::string>{"Tip Load Curve Data"}));
    EXPECT_TRUE(Tables().empty());

    // The API tip-load curves: one block each, normalised, values as stored.
    m_View.m_Markup.clear();
    // The second curve is flagged absolute, but API blocks ignore the flag: its 0.2 is expected
    // under z/D as 0.2, where an absolute user t-z curve would show 200 mm.
    Model().m_APITipLoadCurves = {PointCurve("API", false, {{0.0, 0.0}, {0.1, 1.0}}),
                                  PointCurve("API 2", true, {{0.2, 1.0}})};
    m_View.WriteTipLoadCurveData();
    EXPECT_EQ(Headings(), (std::vector<std::string>{"Tip Load Curve Data", "API 1 : API", "API 2 : API 2"}));
    const auto tables = Tables();
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(RowTexts(tables[0]),
              (std::vector<Cells>{{"z/D", "q/q<sub>max</sub>"}, {"", ""}, {"0", "0"}, {"0.1", "1"}}));
    EXPECT_EQ(RowTexts(tables[1]), (std::vector<Cells>{{"z/D", "q/q<sub>max</sub>"}, {"", ""}, {"0.2", "1"}}));
}

} // namespace
