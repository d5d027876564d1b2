// The undrained and drained material sections: tables by method and mode, method cells, notes, factor tables and header styles.
#include "tests/app/report/core/ResultsViewInputFixture.h"

#include "engine/design/EC7.h"
#include "engine/design/IS_2911.h"
#include "framework/QvtFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using ReportTest::Cells;
using ReportTest::CellTexts;
using ReportTest::RowTexts;

// A code of five material factor sets, more than any code of the program has, so that the factor
// table must size its columns from the count.
class CFiveSetCode : public CEC7
{
public:
    // Just the count differs from the base class. With two leading columns and three factor groups
    // the table becomes 2 + 3 * 5 = 17 columns wide.
    int GetNumMaterialCombinations() const override { return 5; }
};

// Compared as a whole paragraph, so a change of wording in the view makes the counts in the tests
// below drop to zero.
constexpr const char* kCalculatedNote = "* - Will be calculated by the program.";

// Each test fills the model and options, writes one material section with Undrained() or
// Drained(), and reads the mark-up back through Headings(), Tables(), Paragraphs() or
// BlockKinds(). Writing starts from empty mark-up, but the model and options carry over within a
// test, so a later step builds on the settings of the steps before it.
class MaterialSectionTest : public ReportTest::CInputEchoTest
{
protected:
    void Undrained()
    {
        // Without the clearing, a second write would follow the first, and table indices such as
        // tables[3] would no longer count from the start of the section.
        m_View.m_Markup.clear();
        m_View.WriteUndrainedMaterials();
    }
    void Drained()
    {
        // Cleared for the same reason, and also so that a test can switch from the undrained to
        // the drained section and still find its tables at index 0 onwards.
        m_View.m_Markup.clear();
        m_View.WriteDrainedMaterials();
    }

    // The kinds of the blocks written, as one letter each: H heading, B blank line, P paragraph, T table.
    std::string BlockKinds() const
    {
        std::string kinds;
        // The letter is picked by the position of the block's type in the variant: 0 heading, 1
        // paragraph, 2 blank line, 3 table. Reordering the variant's types means reordering this
        // string.
        for (const Tarko::CQvtBlock& block : Parsed().m_Blocks)
            kinds += "HPBT"[block.index()];
        return kinds;
    }

    // Collects paragraph texts in document order. get_if gives null for the other kinds of block,
    // which are passed over.
    std::vector<std::string> Paragraphs() const
    {
        std::vector<std::string> texts;
        for (const Tarko::CQvtBlock& block : Parsed().m_Blocks)
            if (const auto* paragraph = std::get_if<Tarko::CQvtParagraph>(&block))
                texts.push_back(paragraph->m_Text);
        return texts;
    }

    // Sets both options each time, so switching off also replaces the t-z method and leaves no
    // half-set state behind.
    void SetTZMode(bool on)
    {
        Options().SetCalcSettlements(on);
        Options().SetSettlementCalcMethod(on ? AnalysisOptions::T_Z : AnalysisOptions::ELASTIC_PLASTIC);
    }

    // Chooses the operation and then the code. Tests that touch m_pDesignCode afterwards count on
    // SetDesCode having put the matching design-code object there.
    void CodeBased(AnalysisOptions::DESIGN_CODE code)
    {
        Options().SetDesignOp(AnalysisOptions::CODE_BASED);
        Options().SetDesCode(code);
    }
};

// ---- Undrained ----

TEST_F(MaterialSectionTest, UndrainedWithoutMaterialsKeepsHeadingsAndHeaderRows)
{
    Undrained();
    EXPECT_EQ(Headings(), (std::vector<std::string>{"Undrained Materials - General Data",
                                                    "Undrained Materials - Skin Friction Data",
                                                    "Undrained Materials - End Bearing Data"}));
    // Three groups of heading, blank line and table; no paragraph, since without rows nothing
    // calls for a note.
    EXPECT_EQ(BlockKinds(), "HBTHBTHBT");
    auto tables = Tables();
    ASSERT_EQ(tables.size(), 3u);
    // These are header rows alone: titles and units in the general table, titles, sub-titles and
    // units in the other two. Later tests therefore find the first material in row 2 of the
    // general table and row 3 of the others.
    EXPECT_EQ(tables[0].m_Rows.size(), 2u);
    EXPECT_EQ(tables[1].m_Rows.size(), 3u);
    EXPECT_EQ(tables[2].m_Rows.size(), 3u);
    EXPECT_EQ(tables[0].m_Widths, (std::vector<int>{4, 12, 8, 8, 8, 8}));
    // A column without a unit holds a single space, not an empty string, and the comparison tells
    // the two apart.
    EXPECT_EQ(CellTexts(tables[0].m_Rows[1]), (Cells{" ", " ", "[kN/m³]", " ", "[kPa]", "[kPa]"}));

    CodeBased(AnalysisOptions::EC7);
    Undrained();
    EXPECT_EQ(Headings().back(), "Undrained Materials - Material Factors (Code Based)");
    tables = Tables();
    ASSERT_EQ(tables.size(), 4u);
    // EC7 has two factor sets, so the width is 2 + 3 * 2 = 8.
    EXPECT_EQ(tables[3].m_iColumns, 8);
    // The first row has five cells because each group title covers two columns; the second row has
    // one cell for each of the eight columns.
    EXPECT_EQ(RowTexts(tables[3]),
              (std::vector<Cells>{{"No.", "Material description", "Qs factors", "Nc factors", "Qb factors"},
                                  {"", "", "M1", "M2", "M1", "M2", "M1", "M2"}}));

    // Code based without a design-code object: no factor sets to ask for, no factor table.
    Options().m_pDesignCode.reset();
    Undrained();
    EXPECT_EQ(Tables().size(), 3u);
    // The drained section must cope with the missing object in the same way: the operation is
    // still code based, yet the fourth table is left out.
    Drained();
    EXPECT_EQ(Tables().size(), 3u);
}

// Writes one material again and again under different methods and compares whole rows, so a value
// shown in the wrong column or left over from another method is caught.
TEST_F(MaterialSectionTest, UndrainedRowsByMethod)
{
    PileUndrainedMaterial material(1);
    // Values are set in base units and shown in display units: 19000 becomes "19" in kN/m³ and the
    // strength 75000 becomes "75" in kPa.
    material.SetUnitWeight(19000.0f);
    material.SetCuTop(25000.0f);
    material.SetCuBase(75000.0f);
    material.SetMFSoilStrength(1.4f);
    material.SetAlpha(0.5f);
    material.SetUserSpec_qs_Top(10000.0f);
    material.SetUserSpec_qs_Base(30000.0f);
    material.SetUserSpec_qb_Top(1.0e6f);
    material.SetUserSpec_qb_Base(2.0e6f);
    material.SetNc(9.0f);
    material.SetLSFTotal(110000.0f);
    material.SetLEBTotal(5.0e6f);
    material.SetLSFTotalType(PileUndrainedMaterial::PEAK);
    material.SetLEBTotalSpec(1);

    // One combination of skin friction method, limit type and end-bearing method with the cells it
    // must give. The number and name are the same in each case and are added in the loop.
    struct Case
    {
        const char* note;
        int skinMethod;
        int limit;
        int baseMethod;
        Cells skin; // the cells after number and name
        Cells base;
        long notes; // paragraphs "* - Will be calculated by the program."
    };
    // The note is counted over the whole section. A calculated skin friction value brings it after
    // both tables, hence 2 even for IS 2911 with a specified Nc, whose end-bearing row has no
    // star. The limit cells follow the type, not the stored value: without a limit the row shows
    // "No" and "NA" although 110000 is set.
    const Case cases[] = {
        {"alpha, peak, Nc specified",
         PileUndrainedMaterial::USER_SPEC_ALPHA,
         PileUndrainedMaterial::PEAK,
         PileUndrainedMaterial::USER_SPEC_NC,
         {"Alpha specified", "0.5", "NA", "NA", "Peak", "110"},
         {"Nc specified", "9", "NA", "NA", "Yes", "5000"},
         0},
        {"API1, average, calculated Nc",
         PileUndrainedMaterial::API1,
         PileUndrainedMaterial::AVERAGE,
         PileUndrainedMaterial::CALC_NC,
         {"API1", "*", "NA", "NA", "Average", "110"},
         {"Calculated", "*", "NA", "NA", "Yes", "5000"},
         2},
        {"API2, no limit, qb",
         PileUndrainedMaterial::API2,
         PileUndrainedMaterial::NONE,
         PileUndrainedMaterial::DIRECT_QB,
         {"API2", "*", "NA", "NA", "No", "NA"},
         {"qb specified", "NA", "1000", "2000", "Yes", "5000"},
         2},
        {"qs specified",
         PileUndrainedMaterial::DIRECT_QS,
         PileUndrainedMaterial::PEAK,
         PileUndrainedMaterial::USER_SPEC_NC,
         {"qs specified", "NA", "10", "30", "Peak", "110"},
         {"Nc specified", "9", "NA", "NA", "Yes", "5000"},
         0},
        {"IS 2911",
         PileUndrainedMaterial::IS_2911,
         PileUndrainedMaterial::PEAK,
         PileUndrainedMaterial::USER_SPEC_NC,
         {"IS 2911", "*", "NA", "NA", "Peak", "110"},
         {"Nc specified", "9", "NA", "NA", "Yes", "5000"},
         2},
        {"methods outside their enumerations: empty cells, same count",
         0,
         7,
         9,
         {"", "", "", "", "", ""},
         {"", "", "", "", "Yes", "5000"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        material.SetSFCompMethod(c.skinMethod);
        material.SetLSFTotalType(c.limit);
        material.SetEBCompMethod(c.baseMethod);
        // Assignment replaces the list, so the table has a single material, in row 3 below the
        // three header rows.
        Model().m_UndrainedMaterials = {material};
        Undrained();
        const auto tables = Tables();
        ASSERT_EQ(tables.size(), 3u);
        Cells skin = c.skin;
        skin.insert(skin.begin(), {"1", "Material 1"});
        Cells base = c.base;
        base.insert(base.begin(), {"1", "Material 1"});
        // at() throws when the row is missing, so the plain indexing of row 3 below is reached
        // only if the row exists.
        EXPECT_EQ(CellTexts(tables[1].m_Rows.at(3)), skin);
        EXPECT_EQ(CellTexts(tables[2].m_Rows.at(3)), base);
        // The method and the limit type, cells 2 and 6, carry one style and the Alpha value in
        // cell 3 another. They are the header styles T and N of the last test without the lowest
        // bit.
        EXPECT_EQ(tables[1].m_Rows[3].m_Cells[2].m_iStyle, 0x100000);
        EXPECT_EQ(tables[1].m_Rows[3].m_Cells[6].m_iStyle, 0x100000);
        EXPECT_EQ(tables[1].m_Rows[3].m_Cells[3].m_iStyle, 0x200000);
        const auto paragraphs = Paragraphs();
        EXPECT_EQ(std::count(paragraphs.begin(), paragraphs.end(), kCalculatedNote), c.notes);
    }
    // Working load: no soil-strength factor; the general row in display units.
    EXPECT_EQ(CellTexts(Tables()[0].m_Rows.at(2)), (Cells{"1", "Material 1", "19", "NA", "25", "75"}));
    // Design resistance shows it, as do IS 2911 material factors under any method.
    Options().SetDesignOp(AnalysisOptions::DESIGN_RESISTANCE);
    Undrained();
    EXPECT_EQ(CellTexts(Tables()[0].m_Rows.at(2)).at(3), "1.4");
    CodeBased(AnalysisOptions::IS2911);
    // Must come after CodeBased(IS2911): the switch lives in the design-code object, and the cast
    // holds only while that object is a CIS_2911. The material still has the out-of-range methods
    // of the last case, so the factor shown does not depend on the method.
    static_cast<CIS_2911&>(*Options().m_pDesignCode).EnableMaterialFactors(true);
    Undrained();
    EXPECT_EQ(CellTexts(Tables()[0].m_Rows.at(2)).at(3), "1.4");
}

// Checks when the note about calculated values appears and where, using methods that need it in
// both tables, in one or in neither.
TEST_F(MaterialSectionTest, UndrainedNotes)
{
    PileUndrainedMaterial plain(1);
    plain.SetSFCompMethod(PileUndrainedMaterial::USER_SPEC_ALPHA);
    plain.SetEBCompMethod(PileUndrainedMaterial::USER_SPEC_NC);

    // No starred row: no note at all.
    Model().m_UndrainedMaterials = {plain};
    Undrained();
    EXPECT_TRUE(Paragraphs().empty());

    // Only IS 2911 in the skin friction: the note after both tables.
    PileUndrainedMaterial is2911 = plain;
    is2911.SetSFCompMethod(PileUndrainedMaterial::IS_2911);
    Model().m_UndrainedMaterials = {plain, is2911};
    Undrained();
    // Read in groups: HBT is the general table, then HBTBPB twice, a table followed by the note
    // between two blank lines.
    EXPECT_EQ(BlockKinds(), "HBTHBTBPBHBTBPB");
    // The note comes once per table, not once per row: of the two materials only the second is
    // calculated.
    EXPECT_EQ(Paragraphs(), (std::vector<std::string>{kCalculatedNote, kCalculatedNote}));

    // "qb specified" alone: no asterisk, the note after the end-bearing table only.
    PileUndrainedMaterial qb = plain;
    qb.SetEBCompMethod(PileUndrainedMaterial::DIRECT_QB);
    Model().m_UndrainedMaterials = {qb};
    Undrained();
    // The first two tables stand without a note and the third has it, so the end-bearing method
    // alone does not affect the skin friction table.
    EXPECT_EQ(BlockKinds(), "HBTHBTHBTBPB");
    // Looks through header and material cells alike and compares whole texts, which shows that the
    // note does not depend on a star being printed.
    for (const Tarko::CQvtTable& table : Tables())
        for (const Tarko::CQvtRow& row : table.m_Rows)
            for (const Tarko::CQvtCell& cell : row.m_Cells)
                EXPECT_NE(cell.m_Text, "*");
}

TEST_F(MaterialSectionTest, UndrainedCurveColumnsAndFactorSets)
{
    PileUndrainedMaterial material(1);
    material.SetSFCompMethod(PileUndrainedMaterial::DIRECT_QS);
    material.SetEBCompMethod(PileUndrainedMaterial::USER_SPEC_NC);
    // The lists must have five entries before the loop writes sets 0 to 4, giving Qs factors 1,
    // 1.1, 1.2, 1.3 and 1.4.
    material.ResetMaterialFactorSets(5);
    for (int set = 0; set < 5; ++set) {
        material.SetQsFactor(set, 1.0f + 0.1f * static_cast<float>(set));
        material.SetNcFactor(set, 2.0f);
    }
    material.SetTZCurve(2);
    material.SetTipLoadCurve(2);
    PileUndrainedMaterial shortLists = material;
    // The reset shortens the copied lists to two sets and puts their factors back to 1, which is
    // why the second row later reads "1", "1", "-", "-", "-".
    shortLists.ResetMaterialFactorSets(2);
    // Index 1 stands for no curve and 2 for the first one. With a single t-z curve in the model 9
    // is out of range and shows "-", while tip-load index 1 shows "None".
    shortLists.SetTZCurve(9);
    shortLists.SetTipLoadCurve(1);
    Model().m_UndrainedMaterials = {material, shortLists};
    Model().m_ElasPlasTZCurves = {CElasPlasTZCurve(true, "Shaft curve")};

    // Settlement by the elastic continuum: no curve column.
    Options().SetCalcSettlements(true);
    Undrained();
    // Switching settlements on is not enough for the extra column; the method must be t-z as well.
    EXPECT_EQ(Tables()[1].m_iColumns, 8);
    EXPECT_EQ(Tables()[2].m_iColumns, 8);
    // t-z mode: the curve columns last; an index naming no curve shows "-".
    SetTZMode(true);
    Undrained();
    auto tables = Tables();
    // Nine widths instead of eight: the curve column of width 10 is added at the end and the
    // others keep their places.
    EXPECT_EQ(tables[1].m_Widths, (std::vector<int>{4, 12, 16, 6, 6, 6, 5, 5, 10}));
    EXPECT_EQ(CellTexts(tables[1].m_Rows[0]).back(), "t-z curve");
    EXPECT_EQ(CellTexts(tables[1].m_Rows[3]).back(), "Shaft curve");
    EXPECT_EQ(CellTexts(tables[1].m_Rows[4]).back(), "-");
    EXPECT_EQ(CellTexts(tables[2].m_Rows[0]).back(), "Tip load curve");
    EXPECT_EQ(CellTexts(tables[2].m_Rows[3]).back(), "API"); // the new model's API tip-load curve
    EXPECT_EQ(CellTexts(tables[2].m_Rows[4]).back(), "None");

    // Five factor sets: 17 columns, each group over five; a set past a material's list shows "-".
    Options().SetDesignOp(AnalysisOptions::CODE_BASED);
    // The object is replaced directly, without SetDesCode, so the table has to take its count from
    // the object itself. The smart pointer owns the new object.
    Options().m_pDesignCode.reset(new CFiveSetCode);
    Undrained();
    tables = Tables();
    ASSERT_EQ(tables.size(), 4u);
    const Tarko::CQvtTable& factors = tables[3];
    EXPECT_EQ(factors.m_iColumns, 17);
    EXPECT_EQ(factors.m_Widths, (std::vector<int>{5, 15, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}));
    for (std::size_t g = 2; g < 5; ++g)
        EXPECT_EQ(factors.m_Rows[0].m_Cells[g].m_iColumnSpan, 5);
    // Qs is specified and Nc is specified, so those groups show factors. Nothing uses a Qb factor,
    // so that group reads "N.A." five times.
    EXPECT_EQ(CellTexts(factors.m_Rows[2]), (Cells{"1", "Material 1", "1", "1.1", "1.2", "1.3", "1.4", "2", "2", "2",
                                                   "2", "2", "N.A.", "N.A.", "N.A.", "N.A.", "N.A."}));
    // "N.A." takes precedence over "-": the Qb group shows it even for the sets past the list. The
    // first cell is the row's position, as the copied material still has the name "Material 1" but
    // is numbered 2.
    EXPECT_EQ(CellTexts(factors.m_Rows[3]), (Cells{"2", "Material 1", "1", "1", "-", "-", "-", "1", "1", "-", "-", "-",
                                                   "N.A.", "N.A.", "N.A.", "N.A.", "N.A."}));
}

// ---- Drained ----

TEST_F(MaterialSectionTest, DrainedWithoutMaterialsAndTheKNote)
{
    // Like the undrained section, the drained one keeps its three headings and header rows without
    // materials.
    Drained();
    EXPECT_EQ(Headings(),
              (std::vector<std::string>{"Drained Materials - General Data", "Drained Materials - Friction Data",
                                        "Drained Materials - End Bearing Data"}));
    EXPECT_EQ(BlockKinds(), "HBTHBTHBT");
    const auto tables = Tables();
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_EQ(tables[0].m_Rows.size(), 2u);
    EXPECT_EQ(tables[1].m_Rows.size(), 3u);
    EXPECT_EQ(tables[2].m_Rows.size(), 3u);

    Options().SetEStress(AnalysisOptions::USER_DEFINED);
    Drained();
    // The K note follows the friction table, the second group, and depends on the stress option
    // alone: it appears here although no material exists.
    EXPECT_EQ(BlockKinds(), "HBTHBTBPBHBT");
    EXPECT_EQ(Paragraphs(),
              (std::vector<std::string>{"* K is not used in calculations when \"Effective stresses\" are set "
                                        "to \"User-defined\" in \"Analysis Options\" dialog."}));
}

// The two materials use opposite factors, qs and Nq in the first and qb in the second, so each
// factor group is seen both filled and as "N.A.".
TEST_F(MaterialSectionTest, DrainedFactorsByMethodAndCode)
{
    PileDrainedMaterial qs(1);
    qs.SetSFCompMethod(PileDrainedMaterial::DIRECT_QS);
    qs.SetEBCompMethod(PileDrainedMaterial::USER_SPEC_NQ);
    qs.SetMFSoilStrength(1.25f);
    PileDrainedMaterial other(2);
    other.SetSFCompMethod(PileDrainedMaterial::BETA);
    other.SetEBCompMethod(PileDrainedMaterial::DIRECT_QB);
    other.SetMFSoilStrength(1.5f);
    Model().m_DrainedMaterials = {qs, other};

    // Working load: "NA" in column 4 of every row, no factor table.
    Drained();
    auto tables = Tables();
    ASSERT_EQ(tables.size(), 3u);
    // The stored factors 1.25 and 1.5 are not shown here; the cell depends on the design
    // operation, not on the value.
    EXPECT_EQ(CellTexts(tables[0].m_Rows[2]).at(3), "NA");
    EXPECT_EQ(CellTexts(tables[0].m_Rows[3]).at(3), "NA");
    // Design resistance: the tan delta factors.
    Options().SetDesignOp(AnalysisOptions::DESIGN_RESISTANCE);
    Drained();
    tables = Tables();
    ASSERT_EQ(tables.size(), 3u);
    // The unit weight is never set in this test, so "20" is the value a new material starts with.
    EXPECT_EQ(CellTexts(tables[0].m_Rows[2]), (Cells{"1", "Material 1", "20", "1.25"}));
    EXPECT_EQ(CellTexts(tables[0].m_Rows[3]).at(3), "1.5");

    // Code based under IS 2911: one set, five columns, one "M1" under each group.
    CodeBased(AnalysisOptions::IS2911);
    // The materials were made before the code was chosen, so their factor lists must be resized to
    // its number of sets, here one, before the table is written.
    Model().ResetMaterialFactorSets();
    Drained();
    tables = Tables();
    ASSERT_EQ(tables.size(), 4u);
    EXPECT_EQ(Headings().back(), "Drained Materials - Material Factors (Code Based)");
    EXPECT_EQ(tables[3].m_iColumns, 5);
    // With one set a group title covers a single column, so both header rows have five cells. The
    // factors read 1 after the reset, and "N.A." marks those the material's methods do not use.
    EXPECT_EQ(RowTexts(tables[3]),
              (std::vector<Cells>{{"No.", "Material description", "Qs factors", "Nq factors", "Qb factors"},
                                  {"", "", "M1", "M1", "M1"},
                                  {"1", "Material 1", "1", "1", "N.A."},
                                  {"2", "Material 2", "N.A.", "N.A.", "1"}}));
    // The section ends with the factor table.
    EXPECT_EQ(BlockKinds().back(), 'T');
}

// Writes the same material without and with t-z mode, so the difference between the two results is
// the curve column alone.
TEST_F(MaterialSectionTest, DrainedCurveColumnsLast)
{
    PileDrainedMaterial material(1);
    material.SetTZCurve(2);
    material.SetTipLoadCurve(3);
    Model().m_DrainedMaterials = {material};
    // User curves count in the t-z index too. The list of elastic-plastic curves is empty, so
    // index 2 reaches this one. It needs no points, as the table prints just its name.
    Model().m_UserTZCurves = {ReportTest::PointCurve("User shaft", true, {})};
    Drained();
    auto tables = Tables();
    // The widths below must have as many entries as these counts: 10 for friction and 15 for end
    // bearing.
    EXPECT_EQ(tables[1].m_iColumns, 10);
    EXPECT_EQ(tables[2].m_iColumns, 15);
    EXPECT_EQ(tables[1].m_Widths, (std::vector<int>{4, 12, 14, 6, 6, 12, 6, 6, 5, 5}));
    EXPECT_EQ(tables[2].m_Widths, (std::vector<int>{4, 12, 12, 4, 4, 4, 4, 4, 4, 4, 5, 5, 6, 4, 4}));
    SetTZMode(true);
    Drained();
    tables = Tables();
    EXPECT_EQ(tables[1].m_iColumns, 11);
    EXPECT_EQ(tables[2].m_iColumns, 16);
    EXPECT_EQ(tables[1].m_Widths.back(), 10);
    EXPECT_EQ(tables[2].m_Widths.back(), 10);
    EXPECT_EQ(CellTexts(tables[1].m_Rows[0]).back(), "t-z curve");
    EXPECT_EQ(CellTexts(tables[2].m_Rows[0]).back(), "Tip load curve");
    EXPECT_EQ(CellTexts(tables[1].m_Rows[3]).back(), "User shaft");
    EXPECT_EQ(CellTexts(tables[2].m_Rows[3]).back(), "-"); // one tip-load curve only: index 3 names none
    // A material row has one cell per column and no spans, so the number of cells must equal the
    // column count.
    EXPECT_EQ(CellTexts(tables[1].m_Rows[3]).size(), 11u);
    EXPECT_EQ(CellTexts(tables[2].m_Rows[3]).size(), 16u);
}

// Checks whole friction and end-bearing rows for the methods, the curve selections and values
// outside the enumerations. A column that a method does not use must read "NA" even though the
// material holds a value for it.
TEST_F(MaterialSectionTest, DrainedCellsByMethod)
{
    // Selections 1 and 2 name the built-in curves, and user curves start at 3. With two curves
    // here 3 is "Dense sand", 4 is "Loose sand" and 5 is past the end.
    Model().m_NqPhiCurves = {Tarko::Data::GeoCurve("Dense sand"), Tarko::Data::GeoCurve("Loose sand")};
    // The common starting point, with nearly every value different, so that a number printed in
    // the wrong column shows up.
    PileDrainedMaterial base(1);
    base.SetNq(40.0f);
    base.SetPhi(35.0f);
    base.SetPhiD(33.0f);
    base.SetPhiCv(32.0f);
    base.SetId(0.7f);
    base.SetBeta(0.3f);
    base.SetDelta(25.0f);
    base.SetK(0.8f);
    base.SetEd(2.0e7f);
    base.SetKo(0.5f);
    base.SetUserSpec_qb_Top(4.0e6f);
    base.SetUserSpec_qb_Base(6.0e6f);
    base.SetLEBEffSpec(1);
    base.SetLEBEff(1.0e7f);

    struct Case
    {
        const char* note;
        // Takes the options as well as the material, because the stress option changes the K cell
        // and is not part of the material.
        std::function<void(PileDrainedMaterial&, AnalysisOptions&)> setUp;
        Cells friction; // columns 3 to 10
        Cells bearing;  // columns 3 to 15
        bool calculatedNote;
    };
    const Case cases[] = {
        {"Berezantzev, selection 2",
         [](PileDrainedMaterial& m, AnalysisOptions&) {
             // Nq is starred because this method calculates it, while Phi and PhiD are shown as
             // entered.
             m.SetEBCompMethod(PileDrainedMaterial::BEREZANTZEV);
             m.SetNonLinear(2);
         },
         {"Beta specified", "0.3", "NA", "NA", "NA", "NA", "No", "NA"},
         {"Berezantzev", "*", "35", "33", "NA", "NA", "NA", "NA", "Yes", "10000", "Std: Ak & Bk", "NA", "NA"},
         true},
        {"Berezantzev, selection 1",
         [](PileDrainedMaterial& m, AnalysisOptions&) {
             m.SetEBCompMethod(PileDrainedMaterial::BEREZANTZEV);
             m.SetNonLinear(1);
         },
         {"Beta specified", "0.3", "NA", "NA", "NA", "NA", "No", "NA"},
         {"Berezantzev", "*", "35", "33", "NA", "NA", "NA", "NA", "Yes", "10000", "Std: Only Bk", "NA", "NA"},
         true},
        {"Bolton, selection 1",
         [](PileDrainedMaterial& m, AnalysisOptions&) {
             // Bolton also calculates Phi, hence the second star, and shows PhiCv and Id, which
             // the other methods leave as "NA". Its texts for selections 1 and 2 differ from those
             // of Berezantzev.
             m.SetEBCompMethod(PileDrainedMaterial::BOLTON);
             m.SetNonLinear(1);
         },
         {"Beta specified", "0.3", "NA", "NA", "NA", "NA", "No", "NA"},
         {"Bolton", "*", "*", "33", "32", "0.7", "NA", "NA", "Yes", "10000", "Only Bk", "NA", "NA"},
         true},
        {"Bolton, selection 2",
         [](PileDrainedMaterial& m, AnalysisOptions&) {
             m.SetEBCompMethod(PileDrainedMaterial::BOLTON);
             m.SetNonLinear(2);
         },
         {"Beta specified", "0.3", "NA", "NA", "NA", "NA", "No", "NA"},
         {"Bolton", "*", "*", "33", "32", "0.7", "NA", "NA", "Yes", "10000", "Standard Ak, Bk", "NA", "NA"},
         true},
        {"Bolton, selection 4: the second curve, no PhiD",
         [](PileDrainedMaterial& m, AnalysisOptions&) {
             m.SetEBCompMethod(PileDrainedMaterial::BOLTON);
             // 4 - 3 = 1 is the second curve in the list. PhiD goes with the built-in curves, so
             // with a user curve it reads "NA".
             m.SetNonLinear(4);
         },
         {"Beta specified", "0.3", "NA", "NA", "NA", "NA", "No", "NA"},
         {"Bolton", "*", "*", "NA", "32", "0.7", "NA", "NA", "Yes", "10000", "Loose sand", "NA", "NA"},
         true},
        {"Berezantzev, selection 5: past the list",
         [](PileDrainedMaterial& m, AnalysisOptions&) {
             m.SetEBCompMethod(PileDrainedMaterial::BEREZANTZEV);
             // 5 - 3 = 2 is one past the last index, so the name becomes "-". PhiD still reads
             // "NA", because the selection counts as a user curve whether or not it exists.
             m.SetNonLinear(5);
         },
         {"Beta specified", "0.3", "NA", "NA", "NA", "NA", "No", "NA"},
         {"Berezantzev", "*", "35", "NA", "NA", "NA", "NA", "NA", "Yes", "10000", "-", "NA", "NA"},
         true},
        {"Berezantzev, selection 0",
         [](PileDrainedMaterial& m, AnalysisOptions&) {
             m.SetEBCompMethod(PileDrainedMaterial::BEREZANTZEV);
             // Below the built-in selections the name is "-" as well, but PhiD keeps its value 33,
             // unlike a selection past the list.
             m.SetNonLinear(0);
         },
         {"Beta specified", "0.3", "NA", "NA", "NA", "NA", "No", "NA"},
         {"Berezantzev", "*", "35", "33", "NA", "NA", "NA", "NA", "Yes", "10000", "-", "NA", "NA"},
         true},
        {"earth pressure under user-defined stresses, average limit, IS 2911",
         [](PileDrainedMaterial& m, AnalysisOptions& o) {
             // User-defined stresses turn the K cell into "NA*", whose star points to the K note.
             // The other note comes from the calculated Nq of IS 2911.
             o.SetEStress(AnalysisOptions::USER_DEFINED);
             m.SetSFCompMethod(PileDrainedMaterial::EARTH_PRESSURE);
             m.SetLSFEffType(PileDrainedMaterial::AVERAGE);
             m.SetLSFEff(1.5e5f);
             m.SetEBCompMethod(PileDrainedMaterial::IS_2911);
         },
         {"Earth pressure", "NA", "25", "NA*", "NA", "NA", "Average", "150"},
         {"IS 2911", "*", "35", "NA", "NA", "NA", "NA", "NA", "Yes", "10000", "NA", "NA", "NA"},
         true},
        {"earth pressure, calculated stresses, peak limit; Vesic's: Ed in kPa",
         [](PileDrainedMaterial& m, AnalysisOptions&) {
             m.SetSFCompMethod(PileDrainedMaterial::EARTH_PRESSURE);
             m.SetLSFEffType(PileDrainedMaterial::PEAK);
             m.SetLSFEff(1.5e5f);
             // Nq is printed as entered, without a star, and yet the note appears: it follows the
             // method, not the cells. Ed and Ko are filled for this method alone, 2.0e7 being
             // shown as 20000 kPa.
             m.SetEBCompMethod(PileDrainedMaterial::VESIC);
             m.SetLEBEffSpec(0);
         },
         {"Earth pressure", "NA", "25", "0.8", "NA", "NA", "Peak", "150"},
         {"Vesic's", "40", "35", "NA", "NA", "NA", "NA", "NA", "No", "NA", "NA", "20000", "0.5"},
         true},
        {"qs and qb specified: no note",
         [](PileDrainedMaterial& m, AnalysisOptions&) {
             m.SetSFCompMethod(PileDrainedMaterial::DIRECT_QS);
             m.SetUserSpec_qs_Top(5000.0f);
             m.SetUserSpec_qs_Base(8000.0f);
             // With both resistances specified nothing is calculated, so there is neither star nor
             // note; 5000 and 8000 are shown as 5 and 8 kPa.
             m.SetEBCompMethod(PileDrainedMaterial::DIRECT_QB);
         },
         {"qs specified", "NA", "NA", "NA", "5", "8", "No", "NA"},
         {"qb specified", "NA", "NA", "NA", "NA", "NA", "4000", "6000", "Yes", "10000", "NA", "NA", "NA"},
         false},
        {"Nq specified",
         [](PileDrainedMaterial& m, AnalysisOptions&) { m.SetEBCompMethod(PileDrainedMaterial::USER_SPEC_NQ); },
         {"Beta specified", "0.3", "NA", "NA", "NA", "NA", "No", "NA"},
         {"Nq specified", "40", "NA", "NA", "NA", "NA", "NA", "NA", "Yes", "10000", "NA", "NA", "NA"},
         false},
        {"methods outside their enumerations: empty cells, no note",
         [](PileDrainedMaterial& m, AnalysisOptions&) {
             // Cells that depend on an unknown method or limit type stay empty but are still
             // written, so the row keeps its length. The end-bearing limit has its own flag and
             // still shows "Yes" and "10000".
             m.SetSFCompMethod(0);
             m.SetLSFEffType(5);
             m.SetEBCompMethod(7);
         },
         {"", "", "", "", "", "", "", ""},
         {"", "", "", "", "", "", "", "", "Yes", "10000", "", "", ""},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        // Each case works on a fresh copy, so what one case changes in the material does not reach
        // the next.
        PileDrainedMaterial material = base;
        material.SetSFCompMethod(PileDrainedMaterial::BETA);
        material.SetLSFEffType(PileDrainedMaterial::NONE);
        // The options outlive a case, unlike the material copy. Without this line the user-defined
        // stresses of one case would turn K into "NA*" in the next. The defaults must precede
        // setUp, which overrides them.
        Options().SetEStress(AnalysisOptions::AUTOMATIC);
        c.setUp(material, Options());
        Model().m_DrainedMaterials = {material};
        Drained();
        const auto tables = Tables();
        ASSERT_EQ(tables.size(), 3u);
        Cells friction = c.friction;
        friction.insert(friction.begin(), {"1", "Material 1"});
        Cells bearing = c.bearing;
        bearing.insert(bearing.begin(), {"1", "Material 1"});
        EXPECT_EQ(CellTexts(tables[1].m_Rows.at(3)), friction);
        EXPECT_EQ(CellTexts(tables[2].m_Rows.at(3)), bearing);
        const auto paragraphs = Paragraphs();
        // The drained section writes this note at most once, after the end-bearing table. The K
        // note has another text and is not counted.
        EXPECT_EQ(std::count(paragraphs.begin(), paragraphs.end(), kCalculatedNote), c.calculatedNote ? 1 : 0);
    }
}

// ---- Header cells as the tables give them: text, style, columns covered, second extent ----

struct HeaderCall
{
    std::string m_Text;
    int m_iStyle;
    int m_iSpan;
    int m_iExtent;
    // Lets two vectors of header cells be compared in one check, field by field.
    bool operator==(const HeaderCall&) const = default;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// HeaderCall. It makes a failed comparison readable by printing the style in hexadecimal, as the
// expected values are written; std::dec is needed because std::hex would stay in force for the
// numbers after it.
void PrintTo(const HeaderCall& c, std::ostream* os)
{
    *os << "{\"" << c.m_Text << "\", 0x" << std::hex << c.m_iStyle << std::dec << ", " << c.m_iSpan << ", "
        << c.m_iExtent << "}";
}

// The header cells of the table-th table (0-based) of the mark-up, row after row.
std::vector<HeaderCall> HeaderCalls(const std::string& markup, int table)
{
    std::vector<HeaderCall> cells;
    // Starts at -1 so that the first START_TABLE makes it 0, the index of the first table.
    int started = -1;
    // The parser gives a flat list of calls, so a header cell belongs to the table started last.
    // An index past the last table gives an empty result, which then fails the comparison.
    for (const Tarko::CQvtCall& call : Tarko::CQvtFormat::Parse(markup)) {
        if (call.m_Kind == Tarko::CQvtCall::START_TABLE)
            ++started;
        else if (started == table && call.m_Kind == Tarko::CQvtCall::TABLE_HEADER)
            cells.push_back({call.m_Text, call.m_iStyle, call.m_iColumnSpan, call.m_iSecondExtent});
    }
    return cells;
}

TEST_F(MaterialSectionTest, HeaderCellsOfOneTablePerSection)
{
    // t-z mode brings the curve columns into the skin friction and end-bearing tables, so their
    // header cells are checked too.
    SetTZMode(true);
    // Short names for the three header styles in the lists below: N for most cells, T mainly for
    // text columns, G for a title covering several columns. Some blank cells have style 0 instead.
    constexpr int N = 0x200001, T = 0x100001, G = 0x400001;
    Undrained();
    // The rows follow one another without a mark between them. The first has 7 cells covering 9
    // columns, since two titles cover two each; the next two have 9 each, 25 in total.
    const std::vector<HeaderCall> undrainedSkin = {
        {"No.", N, 1, 1},
        {"Material description", T, 1, 1},
        {"Skin friction computation", T, 1, 1},
        {"Alpha", N, 1, 1},
        {"q<sub>s</sub>", G, 2, 1},
        {"q<sub>s,lim</sub>", G, 2, 1},
        {"t-z curve", N, 1, 1},
        {"", N, 1, 1},
        {"", N, 1, 1},
        {"", N, 1, 1},
        {"", N, 1, 1},
        {"Top", N, 1, 1},
        {"Base", N, 1, 1},
        {"Spec.", T, 1, 1},
        {"Value", N, 1, 1},
        {"", N, 1, 1},
        {"", N, 1, 1},
        {"", N, 1, 1},
        {"", N, 1, 1},
        {"", N, 1, 1},
        {"[kPa]", N, 1, 1},
        {"[kPa]", N, 1, 1},
        {" ", 0, 1, 1},
        {"[kPa]", N, 1, 1},
        {"", N, 1, 1},
    };
    EXPECT_EQ(HeaderCalls(m_View.m_Markup, 1), undrainedSkin);
    // The same 7, 9 and 9 cells, but here many blanks are a single space with style 0 where the
    // skin friction table has an empty string with style N. The difference is part of what is
    // checked.
    const std::vector<HeaderCall> undrainedBearing = {
        {"No.", N, 1, 1},
        {"Material description", T, 1, 1},
        {"End bearing computation", T, 1, 1},
        {"Nc", N, 1, 1},
        {"q<sub>b</sub>", G, 2, 1},
        {"q<sub>b,lim</sub>", G, 2, 1},
        {"Tip load curve", N, 1, 1},
        {" ", 0, 1, 1},
        {" ", 0, 1, 1},
        {" ", 0, 1, 1},
        {" ", 0, 1, 1},
        {"Top", N, 1, 1},
        {"Base", N, 1, 1},
        {"Spec.", T, 1, 1},
        {"Value", N, 1, 1},
        {" ", 0, 1, 1},
        {" ", 0, 1, 1},
        {" ", 0, 1, 1},
        {"", N, 1, 1},
        {"", N, 1, 1},
        {"[kPa]", N, 1, 1},
        {"[kPa]", N, 1, 1},
        {" ", 0, 1, 1},
        {"[kPa]", N, 1, 1},
        {" ", 0, 1, 1},
    };
    EXPECT_EQ(HeaderCalls(m_View.m_Markup, 2), undrainedBearing);

    Drained();
    // Nine cells cover 11 columns in the first row, followed by two rows of 11, 31 in total. The
    // group titles have a second extent of 2, against 1 in the undrained tables.
    const std::vector<HeaderCall> drainedFriction = {
        {"No.", N, 1, 1},
        {"Material description", T, 1, 1},
        {"Skin friction computation", T, 1, 1},
        {"Beta", N, 1, 1},
        {"Delta (<symbol>d</symbol>)", N, 1, 1},
        {"Coefficient of earth pressure K", N, 1, 1},
        {"q<sub>s</sub>", G, 2, 2},
        {"q<sub>s,lim</sub>", G, 2, 2},
        {"t-z curve", N, 1, 1},
        {"", N, 1, 1},
        {"", T, 1, 1},
        {"", T, 1, 1},
        {"", N, 1, 1},
        {"", N, 1, 1},
        {"", N, 1, 1},
        {"Top", N, 1, 1},
        {"Base", N, 1, 1},
        {"Spec.", T, 1, 1},
        {"Value", N, 1, 1},
        {"", N, 1, 1},
        {"", N, 1, 1},
        {"", T, 1, 1},
        {"", T, 1, 1},
        {"", N, 1, 1},
        {"[deg]", N, 1, 1},
        {"", N, 1, 1},
        {"[kPa]", N, 1, 1},
        {"[kPa]", N, 1, 1},
        {"", T, 1, 1},
        {"[kPa]", N, 1, 1},
        {"", N, 1, 1},
    };
    EXPECT_EQ(HeaderCalls(m_View.m_Markup, 1), drainedFriction);
    // Fourteen cells cover 16 columns, followed by two rows of 16, 46 in total. "Spec." has style
    // N here, though it has style T in the other three tables.
    const std::vector<HeaderCall> drainedBearing = {
        {"No.", N, 1, 1},
        {"Material description", T, 1, 1},
        {"End bearing computation", T, 1, 1},
        {"Nq", N, 1, 1},
        {"Phi'", N, 1, 1},
        {"PhiD", N, 1, 1},
        {"Phicv'", N, 1, 1},
        {"Id", N, 1, 1},
        {"q<sub>b</sub>", G, 2, 1},
        {"q<sub>b,lim</sub>", G, 2, 1},
        {"Nq-Phi curves", T, 1, 1},
        {"Ed", T, 1, 1},
        {"Ko", T, 1, 1},
        {"Tip load curve", N, 1, 1},
        {" ", N, 1, 1},
        {" ", T, 1, 1},
        {" ", T, 1, 1},
        {" ", N, 1, 1},
        {" ", N, 1, 1},
        {" ", N, 1, 1},
        {" ", N, 1, 1},
        {" ", N, 1, 1},
        {"Top", N, 1, 1},
        {"Base", N, 1, 1},
        {"Spec.", N, 1, 1},
        {"Value", N, 1, 1},
        {" ", T, 1, 1},
        {" ", T, 1, 1},
        {" ", T, 1, 1},
        {"", N, 1, 1},
        {"", N, 1, 1},
        {"", T, 1, 1},
        {"", T, 1, 1},
        {"", N, 1, 1},
        {"[deg]", N, 1, 1},
        {"[deg]", N, 1, 1},
        {"[deg]", N, 1, 1},
        {"", N, 1, 1},
        {"[kPa]", N, 1, 1},
        {"[kPa]", N, 1, 1},
        {"", N, 1, 1},
        {"[kPa]", N, 1, 1},
        {"", T, 1, 1},
        {"[kPa]", T, 1, 1},
        {"", T, 1, 1},
        {"", N, 1, 1},
    };
    EXPECT_EQ(HeaderCalls(m_View.m_Markup, 2), drainedBearing);

    // t-z mode is still on, but it adds no column to the factor table, which stays the fourth
    // table of the section.
    CodeBased(AnalysisOptions::EC7);
    Drained();
    // Laid out in two columns to save space and read from left to right: five cells of the first
    // header row, then eight of the second. The material description has style N here, not T as in
    // the tables before.
    const std::vector<HeaderCall> drainedFactors = {
        {"No.", N, 1, 1},        {"Material description", N, 1, 1},
        {"Qs factors", G, 2, 2}, {"Nq factors", G, 2, 2},
        {"Qb factors", G, 2, 2}, {"", N, 1, 1},
        {"", N, 1, 1},           {"M1", N, 1, 1},
        {"M2", N, 1, 1},         {"M1", N, 1, 1},
        {"M2", N, 1, 1},         {"M1", N, 1, 1},
        {"M2", N, 1, 1},
    };
    EXPECT_EQ(HeaderCalls(m_View.m_Markup, 3), drainedFactors);
}

} // namespace
