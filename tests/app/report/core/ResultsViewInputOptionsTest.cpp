// The "Analysis Options" section: which rows each method and analysis shows, the exact texts of values and units, and the design code's rows.
#include "tests/app/report/core/ResultsViewInputFixture.h"
#include "tests/common/UnitsApart.h"

#include "framework/QvtFormat.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using ReportTest::Cells;
using ReportTest::RowTexts;

// Checks a two-column options table by changing the analysis options, writing the section anew and
// comparing its labels or single values. Labels() and ValueOf() both go through OptionRows(),
// which clears the markup, calls the writer and parses the one table it expects. Options set
// between two lookups therefore take effect at the next lookup. The label tests compare whole
// ordered lists, so a missing, extra or misplaced row fails, while the value tests look up one
// label at a time.
class OptionsSectionTest : public ReportTest::CInputEchoTest
{
protected:
    // The (label, value) rows of the one table of the section.
    std::vector<Cells> OptionRows()
    {
        // Clearing first keeps the table count at one however often a test asks for rows.
        m_View.m_Markup.clear();
        m_View.WriteAnalysisOptions();
        const auto tables = Tables();
        // A fatal ASSERT cannot be used in a function that returns a value, so the count is
        // checked without stopping and the empty case is handled on the next line.
        EXPECT_EQ(tables.size(), 1u);
        return tables.empty() ? std::vector<Cells>{} : RowTexts(tables[0]);
    }

    // Keeps the order of the rows and any empty label, so a test can compare the complete layout
    // of the table.
    std::vector<std::string> Labels()
    {
        std::vector<std::string> labels;
        for (const Cells& row : OptionRows())
            labels.push_back(row.at(0));
        return labels;
    }

    // The value of the first row with the label; fails when there is none.
    std::string ValueOf(const std::string& label)
    {
        // The comparison is exact, which is why callers spell out trailing spaces, as in "Design
        // method ".
        for (const Cells& row : OptionRows())
            if (row.at(0) == label)
                return row.at(1);
        // The recorded failure separates a missing row from a row whose value is empty; the
        // returned string is the same in both cases.
        ADD_FAILURE() << "no row " << label;
        return {};
    }
};

TEST_F(OptionsSectionTest, HeadingTableAndFlag)
{
    m_View.WriteAnalysisOptions();
    const Tarko::CQvtDocument document = Parsed();
    // Heading, blank line and table; the indices used below depend on this count.
    ASSERT_EQ(document.m_Blocks.size(), 3u);
    EXPECT_EQ(std::get<Tarko::CQvtHeading>(document.m_Blocks[0]), (Tarko::CQvtHeading{"Analysis Options", 1, 3}));
    EXPECT_TRUE(std::holds_alternative<Tarko::CQvtBlankLine>(document.m_Blocks[1]));
    const auto& table = std::get<Tarko::CQvtTable>(document.m_Blocks[2]);
    EXPECT_EQ(table.m_Widths, (std::vector<int>{60, 30}));
    // Plain rows of two text cells: no stripes, no headers.
    for (const Tarko::CQvtRow& row : table.m_Rows) {
        EXPECT_FALSE(row.m_bStriped);
        // Fatal, since a row with a different number of cells breaks the label and value pairing
        // the helpers rely on.
        ASSERT_EQ(row.m_Cells.size(), 2u);
        for (const Tarko::CQvtCell& cell : row.m_Cells)
            EXPECT_EQ(cell.m_iStyle, 0x100000);
    }
    // The writer tests its own flag (stripes on, so a striped row would show as well).
    m_View.m_Markup.clear();
    m_View.SetUseAltBackColour(true);
    // The options themselves are unchanged, so the print flag alone has to silence the heading as
    // well as the table.
    m_Document.PrintSectionFlags.m_bAnalysisOptions = false;
    m_View.WriteAnalysisOptions();
    EXPECT_TRUE(m_View.m_Markup.empty());
}

TEST_F(OptionsSectionTest, RowsShownByMethodAndAnalysis)
{
    // These are the rows for t-z under the fixture's default increment type, which asks for loads
    // and displacements together. The trailing space of the last label belongs to the text.
    const std::vector<std::string> tzSettlement = {"Datum type",
                                                   "Effective stress profile",
                                                   "Number of pile elements",
                                                   "Increment type:",
                                                   "Number of load & displacement increments",
                                                   "Increment results would be printed once every "};
    // One scenario: setUp changes the fixture's options, and labels is the full list of rows
    // expected afterwards, in order.
    struct Case
    {
        const char* note;
        std::function<void(AnalysisOptions&)> setUp;
        std::vector<std::string> labels;
    };
    // A case states only what differs from the fixture's defaults. Those are the working load
    // method with capacity on and settlements off, as the label lists of the cases that leave
    // these options alone show.
    const Case cases[] = {
        {"capacity off: the table starts at the datum",
         [](AnalysisOptions& o) { o.SetCalcCapacity(false); },
         {"Datum type", "Effective stress profile"}},
        {"both analyses off: datum and effective stresses only",
         [](AnalysisOptions& o) {
             // Gives the same rows as the case before, where settlements were left at their
             // default, so that default is off.
             o.SetCalcCapacity(false);
             o.SetCalcSettlements(false);
         },
         {"Datum type", "Effective stress profile"}},
        {"t-z: no rigid boundary, soil moduli or include-soil rows",
         [](AnalysisOptions& o) {
             // Capacity is switched off so that the design method, compression and tension rows do
             // not precede the rows under test.
             o.SetCalcCapacity(false);
             o.SetCalcSettlements(true);
             o.SetSettlementCalcMethod(AnalysisOptions::T_Z);
         },
         tzSettlement},
        {"elastic continuum under depths: every settlement row",
         [](AnalysisOptions& o) {
             // The settlement method is not set here, so this case runs on the default one. DEPTH
             // selects the label "Depth of rigid boundary " instead of the level label, and
             // LOAD_ONLY shortens the count label to "Number of load increments".
             o.SetCalcCapacity(false);
             o.SetCalcSettlements(true);
             o.SetDatum(AnalysisOptions::DEPTH);
             o.SetIncType(AnalysisOptions::LOAD_ONLY);
         },
         {"Datum type", "Effective stress profile", "Depth of rigid boundary ", "Poisson's ratio of soil",
          "Young's modulus of soil above toe level of pile", "Young's modulus of soil below toe level of pile",
          "Number of pile elements", "Increment type:", "Number of load increments",
          "Increment results would be printed once every ",
          "Include effect of soil above pile base in base displacement calculation"}},
        {"an unknown increment type: the count row has an empty label",
         [](AnalysisOptions& o) {
             // The value 7 cast below matches no known increment type. The count row is kept with
             // an empty label, so the table still has the six rows of the t-z case.
             o.SetCalcCapacity(false);
             o.SetCalcSettlements(true);
             o.SetSettlementCalcMethod(AnalysisOptions::T_Z);
             o.SetIncType(static_cast<AnalysisOptions::INC_TYPE>(7));
         },
         {"Datum type", "Effective stress profile", "Number of pile elements", "Increment type:", "",
          "Increment results would be printed once every "}},
        {"working load with compression off: the two questions and the tension block",
         [](AnalysisOptions& o) { o.SetWLCalcComp(false); },
         {"Design method ", "Are compression calculations enabled?", "Are tension calculations enabled?",
          "Is shaft-only FoS criterion for tension active?", "Factor applied to ultimate skin friction Fs2(Tension)",
          "Is pile limiting stress criterion for tension active?",
          "Limiting pile material stress at working load(Tension)", "Datum type", "Effective stress profile"}},
        {"working load, every criterion on",
         [](AnalysisOptions& o) {
             // The global, partial and shaft criteria are on by default, so only the pile stress
             // criterion has to be added. Switching tension off leaves its question in the table
             // and removes the rows that would follow it.
             o.SetLimitingPileStress_WL(true);
             o.SetWLCalcTens(false);
         },
         {"Design method ", "Are compression calculations enabled?", "Is global FoS criterion for compression active?",
          "Global factor on ultimate bearing capacity Fg", "Is partial FoS criterion for compression active?",
          "Partial factor on ultimate skin friction Fs1", "Partial factor on ultimate end bearing Fb",
          "Is shaft FoS criterion for compression active?", "Factor applied to ultimate skin friction Fs2",
          "Is pile limiting stress criterion for compression active?", "Limiting pile material stress at working load",
          "Are tension calculations enabled?", "Datum type", "Effective stress profile"}},
        {"working load, criteria off: their factors go",
         [](AnalysisOptions& o) {
             // The compression stress criterion needs no call because it is off by default. Each
             // question stays as a row; only the factor or limit rows below it disappear, for
             // example Fs1 and Fb after the partial FoS question.
             o.SetGlobalFOS_WL(false);
             o.SetPartialFOS_WL(false);
             o.SetShaftOnlyFOS_WL(false);
             o.SetShaftOnlyFOS_T_WL(false);
             o.SetLimitPileStress_T_WL(false);
         },
         {"Design method ", "Are compression calculations enabled?", "Is global FoS criterion for compression active?",
          "Is partial FoS criterion for compression active?", "Is shaft FoS criterion for compression active?",
          "Is pile limiting stress criterion for compression active?", "Are tension calculations enabled?",
          "Is shaft-only FoS criterion for tension active?", "Is pile limiting stress criterion for tension active?",
          "Datum type", "Effective stress profile"}},
        {"design resistance, grade-based material limit",
         [](AnalysisOptions& o) {
             // Limiting the capacity by material strength adds the calculation type row. The type
             // is still grade based, so no row with a limiting strength follows it.
             o.SetDesignOp(AnalysisOptions::DESIGN_RESISTANCE);
             o.SetCompressiveCapacityLimitedByPileMaterialStrength(true);
         },
         {"Design method ", "Are compression calculations enabled?", "Are partial factors enabled?",
          "Shaft resistance factor (Compression)", "Base resistance factor", "Are global factors enabled?",
          "Total resistance factor (Compression)", "Model factor (Compression)",
          "Is pile capacity limited by pile material compressive strength?",
          "Davo material compressive strength calculation type", "Are tension calculations enabled?",
          "Shaft resistance factor (Tension)", "Model factor (Tension)", "Datum type", "Effective stress profile"}},
        {"design resistance, factors off, tension off",
         [](AnalysisOptions& o) {
             // "Model factor (Compression)" remains although both factor groups are off, so it
             // depends on neither of them. Tension again keeps just its question.
             o.SetDesignOp(AnalysisOptions::DESIGN_RESISTANCE);
             o.SetDRPartialFactors(false);
             o.SetDRGlobalFactors(false);
             o.SetDRCalcTens(false);
         },
         {"Design method ", "Are compression calculations enabled?", "Are partial factors enabled?",
          "Are global factors enabled?", "Model factor (Compression)",
          "Is pile capacity limited by pile material compressive strength?", "Are tension calculations enabled?",
          "Datum type", "Effective stress profile"}},
        {"code based without a design-code object: no code rows, the table goes on",
         [](AnalysisOptions& o) {
             // The pointer is reset after the method is chosen, so it is null whatever that call
             // left in it. The writer has to cope with null, and the list shows that even the
             // "Design method " row is absent for a code-based design.
             o.SetDesignOp(AnalysisOptions::CODE_BASED);
             o.m_pDesignCode.reset();
         },
         {"Datum type", "Effective stress profile"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        // Each case starts from the same options: the copy taken here is put back after the
        // comparison, so settings do not leak into the next case.
        AnalysisOptions saved = Options();
        c.setUp(Options());
        // A non-fatal check, so a mismatch neither skips the restore below nor hides the remaining
        // cases. The trace names the case in the failure message.
        EXPECT_EQ(Labels(), c.labels);
        Options() = saved;
    }
}

TEST_F(OptionsSectionTest, ExactValueTexts)
{
    AnalysisOptions& o = Options();
    // Nine figures show whether a value was rounded to float: 1.1 as a float is 1.10000002.
    m_View.m_EngFormat.m_iEngSigFigs = 9;
    m_View.m_GeneralFormat.m_iEngSigFigs = 9;
    // The default number of figures could hide the float error, but nine figures turn 1.1f into
    // "1.10000002".
    o.SetGlobalFos_WL(1.1f);
    // The argument is a double, yet the expected text is again "1.10000002": the tension factor is
    // narrowed to float before it is shown.
    o.SetShaftFOS_T_WL(1.1);
    o.SetLimitingPileStress_T_WL(1.1e6); // Pa, a double shown as it is
    o.SetLimitingPileStress_WL(true);
    o.SetLimitPileStress_WL(2.5e6f);
    // Settlements are off by default; without this the rigid boundary, modulus and increment rows
    // looked up below would not exist.
    o.SetCalcSettlements(true);
    o.SetOutputFreq(5);
    o.SetDatum(AnalysisOptions::ELEVATION);
    o.SetRigidBoundaryLevel(-20.0f);
    // Moduli are stored in Pa: 2.0e7 is shown as "20000 kPa".
    o.SetYoungsModulus_Above_ToeLevel(2.0e7f);
    o.SetIncludeSoilAboveBase(false);

    EXPECT_EQ(ValueOf("Design method "), "Working load");
    EXPECT_EQ(ValueOf("Are compression calculations enabled?"), "Yes");
    EXPECT_EQ(ValueOf("Global factor on ultimate bearing capacity Fg"), "1.10000002");
    EXPECT_EQ(ValueOf("Factor applied to ultimate skin friction Fs2(Tension)"), "1.10000002");
    EXPECT_EQ(ValueOf("Limiting pile material stress at working load(Tension)"), "1100 kPa");
    EXPECT_EQ(ValueOf("Limiting pile material stress at working load"), "2500 kPa");
    EXPECT_EQ(ValueOf("Datum type"), "Elevation based");
    EXPECT_EQ(ValueOf("Effective stress profile"), "Calculated");
    // The elevation datum decides both the label and the unit: a level in mOD here, a depth in the
    // plain length unit further down.
    EXPECT_EQ(ValueOf("Rigid boundary level "), "-20 mOD");
    // Poisson's ratio, the 10 pile elements and the single increment are not set by this test, so
    // these lines pin the defaults.
    EXPECT_EQ(ValueOf("Poisson's ratio of soil"), "0.25");
    EXPECT_EQ(ValueOf("Young's modulus of soil above toe level of pile"), "20000 kPa");
    EXPECT_EQ(ValueOf("Number of pile elements"), "10");
    // The default increment type; it also determines the wording of the count label in the next
    // check.
    EXPECT_EQ(ValueOf("Increment type:"), "Both loads and displacements");
    EXPECT_EQ(ValueOf("Number of load & displacement increments"), "1");
    EXPECT_EQ(ValueOf("Increment results would be printed once every "), "5 increments");
    EXPECT_EQ(ValueOf("Include effect of soil above pile base in base displacement calculation"), "No");

    // Depths: the rigid boundary in the length unit, here mm.
    ASSERT_TRUE(m_Document.m_Units.SetCurSel(Tarko::DIMENSION_LENGTH, 1));
    // Changing the datum swaps the label, so from here on "Rigid boundary level " would no longer
    // be found. The 20 m set next become "20000 mm".
    o.SetDatum(AnalysisOptions::DEPTH);
    o.SetRigidBoundaryLevel(20.0f);
    o.SetEStress(AnalysisOptions::USER_DEFINED);
    EXPECT_EQ(ValueOf("Depth of rigid boundary "), "20000 mm");
    EXPECT_EQ(ValueOf("Datum type"), "Depth based");
    EXPECT_EQ(ValueOf("Effective stress profile"), "User defined");

    // Codes the options do not know leave their values empty.
    o.SetDatum(static_cast<AnalysisOptions::DATUM>(9));
    o.SetEStress(static_cast<AnalysisOptions::EFF_STRESS_CALC>(4));
    // An empty result counts only because the row exists; for a missing row ValueOf would have
    // added a failure.
    EXPECT_EQ(ValueOf("Datum type"), "");
    EXPECT_EQ(ValueOf("Effective stress profile"), "");
}

TEST_F(OptionsSectionTest, DesignResistanceValues)
{
    AnalysisOptions& o = Options();
    m_View.m_EngFormat.m_iEngSigFigs = 9;
    o.SetDesignOp(AnalysisOptions::DESIGN_RESISTANCE);
    // This factor is shown as a float, "1.10000002", whereas the model factor set next stays a
    // double and reads "1.1" at the same nine figures.
    o.SetShaftResfact(1.1f);
    o.SetModelComp(1.1);
    o.SetCompressiveCapacityLimitedByPileMaterialStrength(true);
    // Checked before the type is changed, which pins grade based as the default.
    EXPECT_EQ(ValueOf("Davo material compressive strength calculation type"), "Grade based");
    // Type 1 is the user-defined strength. It changes the text of the type row and brings in the
    // row with the limiting strength.
    o.SetCompressiveCalculationType(1);
    o.SetUserDefinedCompressiveStrength(2.5e7); // Pa
    EXPECT_EQ(ValueOf("Design method "), "Design resistance");
    EXPECT_EQ(ValueOf("Shaft resistance factor (Compression)"), "1.10000002");
    EXPECT_EQ(ValueOf("Model factor (Compression)"), "1.1");
    EXPECT_EQ(ValueOf("Davo material compressive strength calculation type"), "User-defined");
    // The unit follows the label in brackets; the value is the number alone.
    EXPECT_EQ(ValueOf("Limiting pile material compressive strength[kPa]"), "25000");
}

TEST_F(OptionsSectionTest, CodeRowsInsideTheTableBeforeTheDatum)
{
    AnalysisOptions& o = Options();
    o.SetDesignOp(AnalysisOptions::CODE_BASED);
    // Choosing the code is expected to provide the design-code object, which the fatal check on
    // the next line confirms before it is dereferenced.
    o.SetDesCode(AnalysisOptions::EC7);
    ASSERT_TRUE(o.m_pDesignCode);

    // What the code writes into a table of its own.
    std::string codeOnly;
    // The code writes rows only, so the test supplies the table start and end; without them there
    // would be no table to parse. Two columns match the options table.
    Tarko::CQvtFormat::StartTable(codeOnly, 2);
    o.m_pDesignCode->WriteCodeSpecificData(codeOnly);
    Tarko::CQvtFormat::EndTable(codeOnly);
    const auto codeRows = RowTexts(std::get<Tarko::CQvtTable>(Tarko::CQvtDocument::Parse(codeOnly).m_Blocks.at(0)));
    // Guards the comparison below: with no code rows it would shrink to the datum and stress rows
    // and prove nothing about their position.
    ASSERT_FALSE(codeRows.empty());
    EXPECT_EQ(codeRows[0].at(0), "Design approach:");

    // The code's rows must come first and unchanged, in the same table, with no "Design method "
    // row or compression and tension questions around them.
    std::vector<Cells> expected = codeRows;
    expected.push_back({"Datum type", "Elevation based"});
    expected.push_back({"Effective stress profile", "Calculated"});
    EXPECT_EQ(OptionRows(), expected);
}

// Under a unit set in which every dimension shows a unit of its own (stress in MPa, length in cm,
// unit resistance in kPa), each stored value the section states is in the unit of the dimension
// its member's storage names: the limiting stresses and the moduli are stresses, the rigid
// boundary a length.
TEST_F(OptionsSectionTest, StoredValuesInTheUnitsOfTheirMembersStorage)
{
    // Set before the first lookup, since each lookup formats the stored values again with the
    // units then in force.
    m_Document.m_Units = PileTest::UnitsApart();
    AnalysisOptions& o = Options();
    o.SetLimitingPileStress_WL(true);
    o.SetLimitPileStress_WL(2.5e6f);
    o.SetLimitingPileStress_T_WL(1.1e6);
    o.SetCalcSettlements(true);
    o.SetDatum(AnalysisOptions::DEPTH);
    o.SetRigidBoundaryLevel(20.0f);
    o.SetYoungsModulus_Above_ToeLevel(2.0e7f);
    // Differs from the modulus above the toe, so a mix-up of the two rows would show: 20 MPa
    // against 45 MPa.
    o.SetYoungsModulus_Below_ToeLevel(4.5e7f);
    // 2.5e6 Pa is 2.5 MPa; had the unit resistance unit been used, the text would be "2500 kPa".
    EXPECT_EQ(ValueOf("Limiting pile material stress at working load"), "2.5 MPa");
    EXPECT_EQ(ValueOf("Limiting pile material stress at working load(Tension)"), "1.1 MPa");
    // 20 m is 2000 cm.
    EXPECT_EQ(ValueOf("Depth of rigid boundary "), "2000 cm");
    EXPECT_EQ(ValueOf("Young's modulus of soil above toe level of pile"), "20 MPa");
    EXPECT_EQ(ValueOf("Young's modulus of soil below toe level of pile"), "45 MPa");

    // The strength row belongs to the design resistance method, so the method changes only after
    // the working load limits have been checked.
    o.SetDesignOp(AnalysisOptions::DESIGN_RESISTANCE);
    o.SetCompressiveCapacityLimitedByPileMaterialStrength(true);
    o.SetCompressiveCalculationType(1);
    o.SetUserDefinedCompressiveStrength(2.5e7);
    // The unit inside the label follows the selected stress unit too: [MPa] here, [kPa] under the
    // default units. 2.5e7 Pa is 25 MPa.
    EXPECT_EQ(ValueOf("Limiting pile material compressive strength[MPa]"), "25");
}

} // namespace
