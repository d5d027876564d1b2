// The design codes' rows of the input echo: texts, conditions, number formats and display units.
#include "engine/design/CodeReportRows.h"
#include "engine/design/EC7.h"
#include "engine/design/EC7_UK.h"
#include "engine/design/IS_2911.h"

#include "framework/QvtFormat.h"
#include "framework/Unit.h"
#include "tests/common/UnitsApart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

// The rows of a report, each checked to be a row of two text cells with the codes' arguments.
Rows RowsOf(const std::string& report)
{
    // A row is expected as four consecutive calls: start of row, two cells, end of row. The loop
    // below walks the parsed list in steps of four on that basis.
    const std::vector<Tarko::CQvtCall> calls = Tarko::CQvtFormat::Parse(report);
    Rows rows;
    // The checks here are EXPECT rather than ASSERT, because an ASSERT returns without a value and
    // so cannot stand in a function that returns rows.
    EXPECT_EQ(calls.size() % 4, 0u) << "whole rows of two cells";
    // Written as i + 3 < size because size is unsigned: size - 3 would wrap around for an empty
    // report. An incomplete last group is skipped, so calls[i + 3] stays in range: with 10 calls,
    // i takes 0 and 4, and stops at 8 since 11 is not below 10.
    for (std::size_t i = 0; i + 3 < calls.size(); i += 4) {
        EXPECT_EQ(calls[i].m_Kind, Tarko::CQvtCall::START_TABLE_ROW);
        EXPECT_EQ(calls[i + 3].m_Kind, Tarko::CQvtCall::END_TABLE_ROW);
        for (std::size_t cell : {i + 1, i + 2}) {
            // The expected cell borrows the actual text, so this comparison covers the kind, the
            // style and the members left at their defaults. The text itself is judged later,
            // against the rows the test lists.
            Tarko::CQvtCall expected;
            expected.m_Kind = Tarko::CQvtCall::TABLE_DATA;
            expected.m_Text = calls[cell].m_Text;
            expected.m_iStyle = 0x100000;
            EXPECT_EQ(calls[cell], expected) << "cell " << cell;
        }
        // The row is kept even if a check above failed, so the caller still compares its texts.
        rows.emplace_back(calls[i + 1].m_Text, calls[i + 2].m_Text);
    }
    return rows;
}

// One report to check. The writer is a callable so that each case sets up its own code object and
// shares no settings with the next.
struct Case
{
    std::string m_Note;
    std::function<void(std::string&)> m_Write;
    // Order matters: rows are compared by position, so a row that a setting adds or drops must be
    // listed or left out exactly where the report has it.
    Rows m_Expected;
};

// Runs each writer on a string that already holds text, parses what was added and compares it row
// by row with the expected texts. Both ASSERTs leave this function, so a failure there also skips
// the cases after it.
void Check(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Note);
        // Stands for an echo already begun. A writer that assigned to the string instead of
        // appending would lose it. Its six characters are what substr(6) cuts off below.
        std::string report = "before";
        c.m_Write(report);
        // rfind with position 0 can match only at the very start, which makes it a prefix test.
        ASSERT_EQ(report.rfind("before", 0), 0u) << "the rows are appended";
        const Rows rows = RowsOf(report.substr(6));
        // Must be fatal: the loop below indexes the expected rows by the actual count.
        ASSERT_EQ(rows.size(), c.m_Expected.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE("row " + std::to_string(i + 1));
            EXPECT_EQ(rows[i], c.m_Expected[i]);
        }
    }
}

// A unit set with the given stress, length and unit-weight selections (catalogue indices).
Tarko::Data::CUnit Units(int stress, int length, int unitWeight)
{
    // A selection that does not return true is reported here, before it can show up as a puzzling
    // label in a report. The tests below rely on stress 1 reading kPa and 2 MPa, length 1 reading
    // mm, and unit weight 0 reading N/m³.
    Tarko::Data::CUnit units;
    EXPECT_TRUE(units.SetCurSel(Tarko::DIMENSION_STRESS, stress));
    EXPECT_TRUE(units.SetCurSel(Tarko::DIMENSION_LENGTH, length));
    EXPECT_TRUE(units.SetCurSel(Tarko::DIMENSION_UNIT_WEIGHT, unitWeight));
    return units;
}

// These labels are compared character for character with the report, so a change of spelling has
// to be made in the codes and here together.
const std::string kTransfer = "Has structure sufficient stffness to transfer loads from weak piles to strong piles?";
const std::string kLimited = "Is pile capacity limited by pile material compressive strength?";
const std::string kCalculationType = "Davo material compressive strength calculation type";
// Holds no unit: each case appends the bracketed label of the unit set it uses, such as [MPa].
const std::string kStrength = "Limiting pile material compressive strength";

TEST(CodeReportRowsTest, Eurocode7)
{
    // Declared outside the cases because the code object is given its address, and the writers run
    // only once Check is called.
    const Tarko::Data::CUnit megapascal = Units(2, 0, 1);
    const std::vector<Case> cases = {
        {"defaults: DA1, bored, alternative procedure with its model factor",
         [](std::string& report) { CEC7().WriteCodeSpecificData(report); },
         {{"Design approach:", "DA1"},
          {"Davo type:", "Bored"},
          {"Design procedure:", "Alternative procedure"},
          {"Model factor:", "1.00"},
          {kTransfer, "No"},
          {kLimited, "No"}}},
        {"model-pile procedure omits the model factor; grade-based limit",
         [](std::string& report) {
             CEC7 code;
             code.SetDesignApproach(CEC7::DA3);
             code.SetPileType(CEC7::DRIVEN);
             code.SetModelPileProcedure(true);
             // Differs from the default 1.00 although no row shows it: under the model-pile
             // procedure the row has to be missing whatever the factor is.
             code.SetModelFactor(1.7);
             code.SetLoadTransfer(true);
             // Turning the limit on adds the calculation type row. The type is left at its default
             // here, grade based, which has no strength row.
             code.SetCompressiveCapacityLimitedByPileMaterialStrength(true);
             code.WriteCodeSpecificData(report);
         },
         {{"Design approach:", "DA3"},
          {"Davo type:", "Driven"},
          {"Design procedure:", "Model pile procedure"},
          {kTransfer, "Yes"},
          {kLimited, "Yes"},
          {kCalculationType, "Grade based"}}},
        {"user-defined strength in the display stress unit, model factor rounded to two decimals",
         [&megapascal](std::string& report) {
             CEC7 code;
             code.SetDesignApproach(CEC7::DA2);
             code.SetPileType(CEC7::CFA);
             // The third decimal tells rounding from cutting off: 1.256 must read 1.26, not 1.25.
             code.SetModelFactor(1.256);
             code.SetCompressiveCapacityLimitedByPileMaterialStrength(true);
             // Type 1 is the user-defined strength, and it brings the strength row with it.
             code.SetCompressiveCalculationType(1);
             // Stored in Pa: 25.5e6 Pa is 25.5 MPa, printed with six decimals, unlike the factors
             // with their two.
             code.SetUserDefinedCompressiveStrength(25.5e6);
             code.SetUnit(&megapascal);
             code.WriteCodeSpecificData(report);
         },
         {{"Design approach:", "DA2"},
          {"Davo type:", "CFA"},
          {"Design procedure:", "Alternative procedure"},
          {"Model factor:", "1.26"},
          {kTransfer, "No"},
          {kLimited, "Yes"},
          {kCalculationType, "User-defined"},
          {kStrength + "[MPa]", "25.500000"}}},
        {"an approach without a name leaves its cell empty; no unit set reports in the default units (kPa)",
         [](std::string& report) {
             CEC7 code;
             // The row must stay, with an empty second cell, so that the rows after it keep their
             // places.
             code.SetDesignApproach(CEC7::NUM_COMBS);
             code.SetCompressiveCapacityLimitedByPileMaterialStrength(true);
             code.SetCompressiveCalculationType(1);
             // 1.0e6 Pa divided by 1000 gives the expected 1000.000000 kPa.
             code.SetUserDefinedCompressiveStrength(1.0e6);
             code.WriteCodeSpecificData(report);
         },
         {{"Design approach:", ""},
          {"Davo type:", "Bored"},
          {"Design procedure:", "Alternative procedure"},
          {"Model factor:", "1.00"},
          {kTransfer, "No"},
          {kLimited, "Yes"},
          {kCalculationType, "User-defined"},
          {kStrength + "[kPa]", "1000.000000"}}},
    };
    Check(cases);
}

// The annex's rows differ from those of plain Eurocode 7: there is no design procedure row, and
// factors on negative skin friction and verification questions are added.
TEST(CodeReportRowsTest, Eurocode7WithUkNationalAnnex)
{
    const Tarko::Data::CUnit kilopascal = Units(1, 0, 1);
    // The two literals join into one label, so the space that ends the first piece is part of the
    // expected text.
    const std::string serviceability =
        "Serviceability verified by load tests (preliminary/working) carried out on more than 1% of constructed "
        "piles to loads not less than 1.5 times the representative load for which they are designed?";
    const std::string maintained =
        "Resistance verified by a maintained load test taken to the calculated, unfactored, ultimate resistance?";
    const std::vector<Case> cases = {
        {"defaults: model factor 1.4 without a maintained load test, no serviceability check",
         [](std::string& report) { CEC7_UK().WriteCodeSpecificData(report); },
         {{"Design approach:", "DA1(C1 + C2)"},
          {"Davo type:", "Bored"},
          {"Model factor:", "1.40"},
          {"Partial factor on negative skin friction - Set A1:", "1.00"},
          {"Partial factor on negative skin friction - Set A2:", "1.00"},
          {serviceability, "No"},
          {maintained, "No"},
          {"Is BS8004 SLS check enabled?", "No"},
          {kLimited, "No"}}},
        {"a stored DA2 still reads DA1(C1 + C2); the check adds its factors; the UK limit is its own",
         [&kilopascal](std::string& report) {
             CEC7_UK code;
             code.SetDesignApproach(CEC7::DA2);
             code.SetPileType(CEC7::DRIVEN);
             // This switch moves the model factor from the default 1.40 to 1.20. No model factor
             // is set on the annex itself.
             code.SetMLVerification(true);
             code.SetSLSVerification(true);
             code.SetA1_NSF_Factor(1.35);
             code.SetA2_NSF_Factor(1.1);
             // Adds the two shaft-only rows, which the defaults case leaves out. Their values, 1.5
             // and 2.25, differ so that swapped rows would fail.
             code.SetBS8004SLS_Active(true);
             code.SetShaftOnlyFactorComp(1.5);
             code.SetShaftOnlyFactorTens(2.25);
             // Were the base class's factor reported, the row would read 3.00 instead of 1.20.
             code.CEC7::SetModelFactor(3.0); // not the UK model factor
             code.SetCompressiveCapacityLimitedByPileMaterialStrength(true);
             code.SetCompressiveCalculationType(1);
             code.SetUserDefinedCompressiveStrength(30e6);
             code.SetUnit(&kilopascal);
             code.WriteCodeSpecificData(report);
         },
         {{"Design approach:", "DA1(C1 + C2)"},
          {"Davo type:", "Driven"},
          {"Model factor:", "1.20"},
          {"Partial factor on negative skin friction - Set A1:", "1.35"},
          {"Partial factor on negative skin friction - Set A2:", "1.10"},
          {serviceability, "Yes"},
          {maintained, "Yes"},
          {"Is BS8004 SLS check enabled?", "Yes"},
          {"Shaft only FoS (Compression):", "1.50"},
          {"Shaft only FoS (Tension):", "2.25"},
          {kLimited, "Yes"},
          {kCalculationType, "User-defined"},
          {kStrength + "[kPa]", "30000.000000"}}},
    };
    Check(cases);
}

TEST(CodeReportRowsTest, IS2911)
{
    // Stress in kPa, length in mm and unit weight in N/m³. The last two differ from what the
    // defaults case shows, so a conversion that ignored the unit set would fail.
    const Tarko::Data::CUnit millimetres = Units(1, 1, 0);
    const std::string excess = "Is excess weight of pile over the surrounding soil considered?";
    const std::string nGamma = "Is N-Gamma factor considered in end bearing computation?";
    const std::string overburden =
        "Is effective overburden pressure limited to the value at critical depth for skin friction calculations?";
    const std::vector<Case> cases = {
        {"defaults: global factors only, critical depth in diameters, density in kN/m3",
         [](std::string& report) { CIS_2911().WriteCodeSpecificData(report); },
         {{"Design approach:", "IS 2911"},
          {"Davo type:", "Driven cast insitu"},
          {"Global factor of safety (Compression):", "2.50"},
          {"Global factor of safety (Tension):", "3.00"},
          {"Are partial factors enabled?", "No"},
          {"Tension reduction factor for skin friction:", "1.00"},
          {"Critical depth specification:", "Number of diameters"},
          {"Critical depth(Number of diameters):", "15.00"},
          {"Are material factors enabled?", "No"},
          {excess, "No"},
          {"Density of pile[kN/m³]:", "24.00"},
          {nGamma, "Yes"},
          {overburden, "Yes"},
          {kLimited, "No"}}},
        {"partial factors, an absolute critical depth and the density in the display units",
         [&millimetres](std::string& report) {
             CIS_2911 code;
             code.SetPileType(CIS_2911::BORED_PRECAST);
             // The first row is expected to read IS 2911 here as in the defaults case, so this
             // choice does not show in it.
             code.SetDesApproach(CIS_2911::SPT);
             code.SetGlobalComp(2.0);
             code.SetGlobalTension(3.333);
             // Adds the shaft and base rows between the global factors and the tension reduction
             // factor.
             code.SetUsePartialFactors(true);
             code.SetPartialShaft(1.3);
             code.SetPartialBase(2.6);
             code.SetTensionReductionFactor(0.7);
             // With the count of diameters off, the critical depth row carries a length unit and a
             // converted value: 12.5 m reads 12500.00 mm. With it on, the row shows a plain
             // number, 15.00 by default.
             code.SetUseNumDiainCriticalDepth(false);
             code.SetCriticalDepth(12.5);
             code.EnableMaterialFactors(true);
             code.SetExcessPileWeightConsidered(true);
             // Stored in N/m³, so it prints unchanged as 25000.00 in this unit set. The default
             // prints as 24.00 in kN/m³.
             code.SetPileDensity(25000.0);
             code.SetNGammaConsideredForEndBearing(false);
             code.SetLimitEffectiveOverburdenToCriticalDepth(false);
             code.SetCompressiveCapacityLimitedByPileMaterialStrength(true);
             code.SetCompressiveCalculationType(1);
             code.SetUserDefinedCompressiveStrength(20e6);
             code.SetUnit(&millimetres);
             code.WriteCodeSpecificData(report);
         },
         {{"Design approach:", "IS 2911"},
          {"Davo type:", "Bored pre-cast"},
          {"Global factor of safety (Compression):", "2.00"},
          {"Global factor of safety (Tension):", "3.33"},
          {"Are partial factors enabled?", "Yes"},
          {"Partial factor of safety for shaft (Compression):", "1.30"},
          {"Partial factor of safety for base:", "2.60"},
          {"Tension reduction factor for skin friction:", "0.70"},
          {"Critical depth specification:", "Absolute value"},
          {"Critical depth[mm]:", "12500.00"},
          {"Are material factors enabled?", "Yes"},
          {excess, "Yes"},
          {"Density of pile[N/m³]:", "25000.00"},
          {nGamma, "No"},
          {overburden, "No"},
          {kLimited, "Yes"},
          {kCalculationType, "User-defined"},
          {kStrength + "[kPa]", "20000.000000"}}},
    };
    Check(cases);
}

TEST(CodeReportRowsTest, IS2911PileTypes)
{
    const std::pair<CIS_2911::PILE_TYPE, std::string> types[] = {
        {CIS_2911::DRIVEN_CAST_INSITU, "Driven cast insitu"},
        {CIS_2911::BORED_CAST_INSITU, "Bored cast insitu"},
        {CIS_2911::DRIVEN_PRECAST, "Driven pre-cast"},
        {CIS_2911::BORED_PRECAST, "Bored pre-cast"},
    };
    for (const auto& [type, text] : types) {
        SCOPED_TRACE(text);
        CIS_2911 code;
        code.SetPileType(type);
        std::string report;
        code.WriteCodeSpecificData(report);
        const Rows rows = RowsOf(report);
        // Fatal because the next line reads the second row.
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(rows[1], (std::pair<std::string, std::string>{"Davo type:", text}));
    }
}

// Under a unit set in which every dimension shows a unit of its own (stress in MPa, length in cm,
// unit weight in N/m³ and the pile material's density in kN/m³), each code's stored values are in
// the units of their members' storage: the limiting strength a stress, the critical depth a length,
// the pile's density a unit weight.
TEST(CodeReportRowsTest, StoredValuesInTheUnitsOfTheirMembersStorage)
{
    const Tarko::Data::CUnit units = PileTest::UnitsApart();
    // The test depends on this: density reads kN/m³ while unit weight reads N/m³. A pile density
    // converted under the wrong dimension would then show 25.00 instead of 25000.00.
    ASSERT_EQ(units.Label(Tarko::DIMENSION_DENSITY, false, false), "kN/m³");
    // Generic so that each setter is looked up in the concrete class it is called on, not in the
    // common base.
    const auto limited = [](auto& code) {
        code.SetCompressiveCapacityLimitedByPileMaterialStrength(true);
        code.SetCompressiveCalculationType(1);
        code.SetUserDefinedCompressiveStrength(20e6);
    };
    CEC7 eurocode;
    limited(eurocode);
    eurocode.SetUnit(&units);
    CEC7_UK annex;
    limited(annex);
    annex.SetUnit(&units);
    CIS_2911 indian;
    limited(indian);
    // Needed for the length check below: by default the depth is a number of diameters and has no
    // unit to convert.
    indian.SetUseNumDiainCriticalDepth(false);
    indian.SetCriticalDepth(12.5);
    indian.SetPileDensity(25000.0);
    indian.SetUnit(&units);
    // The list type is spelled out because the three addresses have different types and none could
    // be deduced. The reports are thus written through the common base class.
    for (const CGeoPileCode* code : std::initializer_list<const CGeoPileCode*>{&eurocode, &annex, &indian}) {
        std::string report;
        code->WriteCodeSpecificData(report);
        const Rows rows = RowsOf(report);
        ASSERT_FALSE(rows.empty());
        // With a user-defined limit the strength is the last row in all three reports, so back()
        // finds it however many rows come before. 20e6 Pa is 20 MPa.
        EXPECT_EQ(rows.back(), (std::pair<std::string, std::string>{kStrength + "[MPa]", "20.000000"}));
    }
    std::string report;
    indian.WriteCodeSpecificData(report);
    const Rows rows = RowsOf(report);
    // Searched for as a label and value pair, so the row's position is free but both texts must
    // stand in the same row. 12.5 m is 1250 cm.
    EXPECT_NE(
        std::find(rows.begin(), rows.end(), std::pair<std::string, std::string>{"Critical depth[cm]:", "1250.00"}),
        rows.end());
    EXPECT_NE(
        std::find(rows.begin(), rows.end(), std::pair<std::string, std::string>{"Density of pile[N/m³]:", "25000.00"}),
        rows.end());
}

} // namespace
