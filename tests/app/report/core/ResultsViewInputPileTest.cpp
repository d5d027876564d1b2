// The "Davo Properties" section: general rows by pile type, material, settlement and lengths; the cross-section tables; the under-ream.
#include "tests/app/report/core/ResultsViewInputFixture.h"
#include "tests/common/UnitsApart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using ReportTest::Cells;
using ReportTest::CellTexts;
using ReportTest::RowTexts;

// Checks the pile section of the report by setting pile geometry, writing the section and
// comparing its tables with literal texts. Write() clears the markup and writes anew, and the
// label and value helpers build on it, so geometry set between two lookups shows in the next one.
// Table 0 holds the general label and value rows, table 1 the cross-sections, and a solid
// under-reamed pile adds a third. Settings accumulate within a test, so several checks depend on
// what was set earlier in it.
class PileSectionTest : public ReportTest::CInputEchoTest
{
protected:
    PileSectionTest()
    {
        // One section of each pile type's own dimensions, and no pairs.
        CPileCrossSectionDim section;
        // The dimensions all differ, so a value printed in the wrong column cannot pass unnoticed.
        section.SetShaftDia(0.9f);
        section.SetSideWidth(0.8f);
        section.SetShaftWallThickness(0.025f);
        section.SetBaseWallThickness(0.04f);
        section.SetWebDepth(0.35f);
        section.SetFlangeWidth(0.37f);
        section.SetWebThickness(0.012f);
        section.SetFlangeThickness(0.02f);
        // Replaces whatever the array held, so a test that does not touch it sees exactly one row,
        // "Cross-section 1".
        Pile().GetPileDimArray().assign(1, section);
    }

    // Returns a reference into the model, so setters called through it change the geometry that
    // the view writes.
    PileGeometry& Pile() { return Model().m_PileGeometry; }

    std::vector<Tarko::CQvtTable> Write()
    {
        m_View.m_Markup.clear();
        m_View.WritePileProperties();
        return Tables();
    }

    std::vector<std::string> GeneralLabels()
    {
        std::vector<std::string> labels;
        const auto tables = Write();
        // Avoids indexing a table that was not written; the caller then gets an empty list.
        if (tables.empty())
            return labels;
        for (const Cells& row : RowTexts(tables[0]))
            labels.push_back(row.at(0));
        return labels;
    }

    bool HasRow(const std::string& label)
    {
        const auto labels = GeneralLabels();
        // Whole labels are compared, so "Young's modulus of pile" is not matched by "Young's
        // modulus of pile in compression".
        return std::find(labels.begin(), labels.end(), label) != labels.end();
    }

    // Writes the section again and returns the second cell of the first row with this label. A
    // missing row adds a failure and yields an empty string; a missing table makes at() throw.
    std::string ValueOf(const std::string& label)
    {
        const auto tables = Write();
        for (const Cells& row : RowTexts(tables.at(0)))
            if (row.at(0) == label)
                return row.at(1);
        ADD_FAILURE() << "no row " << label;
        return {};
    }
};

TEST_F(PileSectionTest, LayoutOfASolidConcretePile)
{
    // The codes used here: 1 is solid, material 0 is concrete, and profile 0 is a single length.
    // The expected rows below show the text for each.
    Pile().SetSolid(1);
    Pile().SetMaterialType(0);
    // Grades count from zero: 0 is C12/15, so 1 is C16/20.
    Pile().SetConcreteGrade(1);
    Pile().SetCalcProf(0);
    Pile().SetPileBaseDepth(12.5f);
    Pile().SetPileTopPosition(1.25f);
    // Brings in the Young's modulus and fixed-head rows, which are absent while settlements are
    // off.
    Model().m_AnalysisOptions.SetCalcSettlements(true);
    Pile().SetYoungsModulus_Compression(3.0e10f);
    m_View.WritePileProperties();

    const Tarko::CQvtDocument document = Parsed();
    // Heading, blank line, general table, blank line and cross-section table; an under-ream would
    // add two more blocks.
    ASSERT_EQ(document.m_Blocks.size(), 5u);
    EXPECT_EQ(std::get<Tarko::CQvtHeading>(document.m_Blocks[0]), (Tarko::CQvtHeading{"Davo Properties", 1, 3}));
    EXPECT_TRUE(std::holds_alternative<Tarko::CQvtBlankLine>(document.m_Blocks[1]));
    const auto& general = std::get<Tarko::CQvtTable>(document.m_Blocks[2]);
    EXPECT_TRUE(std::holds_alternative<Tarko::CQvtBlankLine>(document.m_Blocks[3]));
    const auto& sections = std::get<Tarko::CQvtTable>(document.m_Blocks[4]);
    EXPECT_EQ(general.m_Widths, (std::vector<int>{50, 15}));
    // The complete table in order. The 3.0e10 Pa modulus appears as 30000000 kPa, and the capacity
    // factor 0.3 and the circular shape are defaults that this test does not set.
    const std::vector<Cells> expected = {
        {"Davo type", "Solid"},
        {"Material type", "Concrete"},
        {"Concrete code", "EN 1992-1-1 Eurocode 2: Design of concrete structures"},
        {"Concrete grade", "C16/20"},
        {"Concrete capacity factor", "0.3"},
        {"Davo cross-section", "Circular"},
        {"Under-ream", "No"},
        {"Use different values of Young's modulus for compression and tension", "No"},
        {"Young's modulus of pile", "30000000 kPa"},
        {"Is fixed head boundary condition active?", "No"},
        {"Calculation profile", "Single"},
        {"Davo length", "12.5 m"},
        {"Depth of pile top below the top of the highest soil layer", "1.25 m"},
    };
    EXPECT_EQ(RowTexts(general), expected);

    EXPECT_EQ(sections.m_iColumns, 7);
    EXPECT_EQ(sections.m_Widths, (std::vector<int>{15, 10, 10, 10, 10, 10, 10}));
    // Two header rows, names and units, and one row for the single section.
    ASSERT_EQ(sections.m_Rows.size(), 3u);
    EXPECT_EQ(CellTexts(sections.m_Rows[0]),
              (Cells{"Cross-section", "Number of cross sections", "Top Diameter", "Second Diameter location",
                     "Second Diameter", "Third Diameter location", "Third Diameter"}));
    EXPECT_EQ(CellTexts(sections.m_Rows[1]), (Cells{"", "", "[m]", "[m]", "[m]", "[m]", "[m]"}));
    // The first two headers share one style and the five dimension headers another. Header styles
    // end in 1, those of the data cells below in 0.
    const int headerStyles[] = {0x100001, 0x100001, 0x200001, 0x200001, 0x200001, 0x200001, 0x200001};
    for (std::size_t c = 0; c < 7; ++c)
        EXPECT_EQ(sections.m_Rows[0].m_Cells[c].m_iStyle, headerStyles[c]) << c;
    // Without pairs the count is 0 and the row stops there, with two cells under seven columns.
    EXPECT_EQ(CellTexts(sections.m_Rows[2]), (Cells{"Cross-section 1", "0"}));
    EXPECT_EQ(sections.m_Rows[2].m_Cells[0].m_iStyle, 0x100000);
    EXPECT_EQ(sections.m_Rows[2].m_Cells[1].m_iStyle, 0x200000);
}

TEST_F(PileSectionTest, RowsByPileTypeAndMaterial)
{
    // H-pile: no cross-section shape, no under-ream, five columns of its own dimensions.
    Pile().SetSolid(2);
    // Set on purpose although an H-pile has no under-ream: the option must add neither a row nor a
    // third table.
    Pile().SetUnderream(1);
    EXPECT_EQ(ValueOf("Davo type"), "H-Davo");
    EXPECT_FALSE(HasRow("Davo cross-section"));
    EXPECT_FALSE(HasRow("Under-ream"));
    EXPECT_FALSE(HasRow("Reduction factor for internal skin friction"));
    auto tables = Write();
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[1].m_iColumns, 5);
    EXPECT_EQ(RowTexts(tables[1]), (std::vector<Cells>{{"Cross-section", "Depth along web", "Flange width",
                                                        "Web thickness", "Flange thickness"},
                                                       {"", "[m]", "[m]", "[m]", "[m]"},
                                                       {"Cross-section 1", "0.35", "0.37", "0.012", "0.02"}}));

    // Hollow: the internal-friction factor, no under-ream row or table even with the option set.
    Pile().SetSolid(0);
    // 0 means square. The first dimension column is then "Side width" with the 0.8 of the side,
    // not the 0.9 of the shaft diameter.
    Pile().SetCircular(0);
    Pile().SetIntSF(0.75f);
    EXPECT_EQ(ValueOf("Davo type"), "Hollow");
    EXPECT_EQ(ValueOf("Davo cross-section"), "Square");
    EXPECT_EQ(ValueOf("Reduction factor for internal skin friction"), "0.75");
    EXPECT_FALSE(HasRow("Under-ream"));
    tables = Write();
    // The under-ream option from the H-pile part is still set, so a count of two proves that a
    // hollow pile ignores it.
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(RowTexts(tables[1]),
              (std::vector<Cells>{{"Cross-section", "Side width", "Shaft wall thickness", "Base wall thickness"},
                                  {"", "[m]", "[m]", "[m]"},
                                  {"Cross-section 1", "0.8", "0.025", "0.04"}}));
    // Only the shape changes, and the same column now carries the diameter heading.
    Pile().SetCircular(1);
    EXPECT_EQ(CellTexts(Write()[1].m_Rows[0]).at(1), "Shaft diameter");

    // A user-defined material has no concrete rows; a grade outside the list shows "-".
    Pile().SetMaterialType(1);
    EXPECT_EQ(ValueOf("Material type"), "User-defined");
    EXPECT_FALSE(HasRow("Concrete code"));
    EXPECT_FALSE(HasRow("Concrete grade"));
    EXPECT_FALSE(HasRow("Concrete capacity factor"));
    // Back to concrete, because the grade row exists for that material alone.
    Pile().SetMaterialType(0);
    // Covers a negative index, 14 and a far larger one. As 14 is already outside the list, the
    // last valid index is at most 13.
    for (const int grade : {-1, 14, 1000}) {
        SCOPED_TRACE(grade);
        Pile().SetConcreteGrade(grade);
        EXPECT_EQ(ValueOf("Concrete grade"), "-");
    }
    // The lowest valid index, next to the rejected -1.
    Pile().SetConcreteGrade(0);
    EXPECT_EQ(ValueOf("Concrete grade"), "C12/15");
}

TEST_F(PileSectionTest, LengthsSettlementAndUnderream)
{
    // A range by increment size: the size as a number without unit, in the length unit (mm here).
    ASSERT_TRUE(m_Document.m_Units.SetCurSel(Tarko::DIMENSION_LENGTH, 1));
    // Profile 1 is a range: the minimum and maximum lengths replace the single "Davo length" row.
    Pile().SetCalcProf(1);
    Pile().SetRangeTop(10.0f);
    Pile().SetRangeBase(20.0f);
    Pile().SetIncType(PileGeometry::INC_SIZE);
    // 1.5 m becomes "1500" under mm, without the unit text that the two lengths carry.
    Pile().SetIncSize(1.5f);
    EXPECT_EQ(ValueOf("Calculation profile"), "Range");
    EXPECT_EQ(ValueOf("Minimum pile length"), "10000 mm");
    EXPECT_EQ(ValueOf("Maximum pile length"), "20000 mm");
    EXPECT_EQ(ValueOf("Increment size"), "1500");
    EXPECT_FALSE(HasRow("Number of increments"));
    EXPECT_FALSE(HasRow("Davo length"));
    // The increment type chooses between the two rows: a number of increments now appears and the
    // size row goes, although the size is still stored.
    Pile().SetIncType(PileGeometry::NUM_INC);
    Pile().SetNumberInc(7);
    EXPECT_EQ(ValueOf("Number of increments"), "7");
    EXPECT_FALSE(HasRow("Increment size"));

    // Settlement off: no stiffness or fixed-head rows; on with two moduli: both.
    for (const char* label : {"Use different values of Young's modulus for compression and tension",
                              "Young's modulus of pile", "Is fixed head boundary condition active?"})
        EXPECT_FALSE(HasRow(label)) << label;
    Model().m_AnalysisOptions.SetCalcSettlements(true);
    // Two moduli replace the single modulus row by one for compression and one for tension. 2.0e10
    // Pa is 20000000 kPa.
    Pile().SetYoungsModulusCompTens(1);
    Pile().SetYoungsModulus_Compression(2.0e10f);
    Pile().SetYoungsModulus_Tension(1.5e10f);
    Pile().SetFixedHead(true);
    EXPECT_EQ(ValueOf("Use different values of Young's modulus for compression and tension"), "Yes");
    EXPECT_EQ(ValueOf("Young's modulus of pile in compression"), "20000000 kPa");
    EXPECT_EQ(ValueOf("Young's modulus of pile in tension"), "15000000 kPa");
    EXPECT_FALSE(HasRow("Young's modulus of pile"));
    EXPECT_EQ(ValueOf("Is fixed head boundary condition active?"), "Yes");

    // A solid under-reamed pile: the under-ream row and a table of three rows after a blank line.
    Pile().SetSolid(1);
    Pile().SetUnderream(1);
    // A square pile labels the first size "Under-ream side width"; a circular one calls it a
    // diameter.
    Pile().SetCircular(0);
    Pile().SetUnderDia(2.0f);
    Pile().SetUnderHeight(1.5f);
    Pile().SetUnderNoSF(0.5f);
    EXPECT_EQ(ValueOf("Under-ream"), "Yes");
    m_View.m_Markup.clear();
    m_View.WritePileProperties();
    const Tarko::CQvtDocument document = Parsed();
    // The five blocks of a plain pile plus a blank line and the under-ream table.
    ASSERT_EQ(document.m_Blocks.size(), 7u);
    EXPECT_TRUE(std::holds_alternative<Tarko::CQvtBlankLine>(document.m_Blocks[5]));
    const auto& underream = std::get<Tarko::CQvtTable>(document.m_Blocks[6]);
    EXPECT_EQ(underream.m_Widths, (std::vector<int>{50, 15}));
    // The labels are compared literally, including the two spaces after "under-ream" in the last
    // one. Lengths are still in mm, so 0.5 m reads "500 mm".
    EXPECT_EQ(RowTexts(underream),
              (std::vector<Cells>{{"Under-ream side width", "2000 mm"},
                                  {"Under-ream height", "1500 mm"},
                                  {"Height above top of under-ream  where there is no skin friction", "500 mm"}}));
}

TEST_F(PileSectionTest, SolidRowsShowUpToThreePairs)
{
    Pile().SetSolid(1);
    m_View.SetUseAltBackColour(true);
    // pairs holds a section's (location, diameter) entries, and cells the row expected for it.
    struct Case
    {
        const char* note;
        std::vector<std::pair<double, double>> pairs;
        Cells cells;
    };
    // The location of the first pair is not printed: {0.0, 1.2} adds just "1.2" after the count.
    // Later pairs add both numbers, {5.0, 1.0} giving "5", "1". With four pairs the count still
    // says 4, but 12.0 and 0.6 are left out.
    const std::vector<Case> cases = {
        {"no pairs", {}, {"Cross-section 1", "0"}},
        {"one pair: the top value", {{0.0, 1.2}}, {"Cross-section 2", "1", "1.2"}},
        {"two pairs", {{0.0, 1.2}, {5.0, 1.0}}, {"Cross-section 3", "2", "1.2", "5", "1"}},
        {"four pairs: the first three",
         {{0.0, 1.2}, {5.0, 1.0}, {8.5, 0.8}, {12.0, 0.6}},
         {"Cross-section 4", "4", "1.2", "5", "1", "8.5", "0.8"}},
    };
    // All cases become sections of one pile in case order, so a single write covers them and the
    // "Cross-section" numbers run from 1 to 4.
    std::vector<CPileCrossSectionDim> sections;
    for (const Case& c : cases) {
        CPileCrossSectionDim section;
        section.m_VaryingCrossSections = c.pairs;
        sections.push_back(section);
    }
    Pile().GetPileDimArray() = sections;
    const auto tables = Write();
    ASSERT_EQ(tables.size(), 2u);
    // Row 2 + i below is case i after the two header rows; the fatal size check keeps that index
    // in range.
    ASSERT_EQ(tables[1].m_Rows.size(), 2 + cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].note);
        const Tarko::CQvtRow& row = tables[1].m_Rows[2 + i];
        EXPECT_EQ(CellTexts(row), cases[i].cells);
        // Stripes alternate from the first data row, so cases 0 and 2 are striped.
        EXPECT_EQ(row.m_bStriped, i % 2 == 0);
    }
}

// Under a unit set in which every dimension shows a unit of its own (stress in MPa, length in cm),
// the pile's stored values are in the units of their members' storage: moduli are stresses, the
// lengths, the pile top and the under-ream's sizes lengths.
TEST_F(PileSectionTest, StoredValuesInTheUnitsOfTheirMembersStorage)
{
    m_Document.m_Units = PileTest::UnitsApart();
    // Needed for the modulus rows, which a pile without settlement analysis does not show.
    Model().m_AnalysisOptions.SetCalcSettlements(true);
    Pile().SetYoungsModulusCompTens(1);
    Pile().SetYoungsModulus_Compression(2.0e10f);
    Pile().SetYoungsModulus_Tension(1.5e10f);
    Pile().SetCalcProf(1);
    Pile().SetRangeTop(10.0f);
    // 20.5 m tests a fractional length: 2050 cm.
    Pile().SetRangeBase(20.5f);
    Pile().SetIncType(PileGeometry::INC_SIZE);
    Pile().SetIncSize(1.5f);
    Pile().SetPileTopPosition(0.75f);
    // 2.0e10 Pa is 20000 MPa.
    EXPECT_EQ(ValueOf("Young's modulus of pile in compression"), "20000 MPa");
    EXPECT_EQ(ValueOf("Young's modulus of pile in tension"), "15000 MPa");
    EXPECT_EQ(ValueOf("Minimum pile length"), "1000 cm");
    EXPECT_EQ(ValueOf("Maximum pile length"), "2050 cm");
    // The size carries no unit text, so the number alone has to show the conversion: 1.5 m is 150
    // cm.
    EXPECT_EQ(ValueOf("Increment size"), "150");
    EXPECT_EQ(ValueOf("Depth of pile top below the top of the highest soil layer"), "75 cm");
    // Back to a single length, because "Davo length" has no row while a range is set.
    Pile().SetCalcProf(0);
    Pile().SetPileBaseDepth(12.5f);
    EXPECT_EQ(ValueOf("Davo length"), "1250 cm");

    // Solid type and under-ream option together are what produce the extra table read below.
    Pile().SetSolid(1);
    Pile().SetUnderream(1);
    Pile().SetCircular(1);
    Pile().SetUnderDia(2.0f);
    Pile().SetUnderHeight(1.5f);
    Pile().SetUnderNoSF(0.5f);
    const auto tables = Write();
    ASSERT_FALSE(tables.empty());
    // The under-ream table comes last, so back() finds it. The circular shape gives the
    // "Under-ream diameter" label, and 2.0 m is shown as 200 cm.
    EXPECT_EQ(RowTexts(tables.back()),
              (std::vector<Cells>{{"Under-ream diameter", "200 cm"},
                                  {"Under-ream height", "150 cm"},
                                  {"Height above top of under-ream  where there is no skin friction", "50 cm"}}));
}

} // namespace
