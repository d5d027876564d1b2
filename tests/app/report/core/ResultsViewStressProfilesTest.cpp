// The partial resistance factors of the UK annex and the stress-profile tables: columns by pile and code, marks, levels without soil, cells by material.
#include "tests/app/report/core/SolidReportFixture.h"

#include "engine/design/EC7_UK.h"

#include <algorithm>
#include <functional>

namespace {

using Tarko::CQvtBlock;
using Tarko::CQvtHeading;
using Tarko::CQvtRow;
using Tarko::CQvtTable;

// One stage, profile "Borehole 1", datum DEPTH, pile head at depth 0, one pile length of 10 m;
// groundwater profile 0 with its first point at depth 3; default display units (kN, kPa, kN/m3).
class ResultsViewStressProfilesTest : public PileTest::CSolidReportFixture
{
protected:
    // The fixture starts from a model with one stage and one soil profile and completes it so that
    // WriteStressProfiles(0) has matching inputs and results. Geometry and water are set once
    // here; tests replace what they vary through Model(), Stage() and Points().
    ResultsViewStressProfilesTest()
    {
        Model().m_PileGeometry.SetCalcProf(0);
        Model().m_PileGeometry.SetPileBaseDepth(10.0f);
        PileGroundWater water;
        water.SetUnitWeight(10000.0f);
        // The pressures agree with the unit weight: from depth 3 to depth 20 is 17 m, and 17 x
        // 10000 N/m3 gives 170000 Pa. Change one and the other no longer fits it.
        water.m_WaterPoints = {{0.0, 3.0, 0.0}, {0.0, 20.0, 170000.0}};
        Stage().m_GroundWater = {water};
        Stage().m_SoilProfiles[0].SetGroundWaterProfile(0);
        // Points() indexes both result lists without a bounds check, so each needs an element
        // before a test assigns points.
        Model().m_StageResults.resize(1);
        Model().m_StageResults[0].m_SoilProfileResults.resize(1);
    }

    // A reference into the model, so edits made through it are what the next Write() reports. With
    // no stage, at(0) throws instead of returning a bad reference.
    CStageData& Stage() { return Model().m_Stages.at(0); }
    std::vector<CProfileResults>& Points()
    {
        return Model().m_StageResults[0].m_SoilProfileResults[0].m_ProfileResults;
    }

    // Builds a result level in base units, with figures that print as short whole numbers: 20000,
    // 90000, 70000 and 35000 Pa show as 20, 90, 70 and 35 kPa. The effective vertical stress is
    // the total less the water pressure, 90 - 20 = 70. The material is a zero-based index, and -1
    // marks a level without soil.
    static CProfileResults Point(float level, int layer, int material)
    {
        CProfileResults point;
        point.SetDepth(level);
        point.SetLayer(layer);
        point.SetMaterial(material);
        point.SetUndrainedCohesion(0.0f);
        point.SetWaterPressure(20000.0f);
        point.SetVerticalStress(90000.0f);
        point.SetVertEffStress(70000.0f);
        point.SetHorzEffStress(35000.0f);
        // Index 0 is the fixture's one pile length; the value 12000 shows as 12 in the friction
        // column.
        point.SetUnitFriction(0, 12000.0f);
        return point;
    }

    // Clears the mark-up before writing, because the view appends to it. Tests that call this in a
    // loop would otherwise find the tables of earlier cases too, and OnlyTable() would no longer
    // have a single table to return.
    std::vector<CQvtBlock> Write()
    {
        m_View.m_Markup.clear();
        m_View.WriteStressProfiles(0);
        return Blocks();
    }

    // The headings of the whole capacity section, in order.
    std::vector<std::string> CapacityHeadings()
    {
        // Two calls in a row must give the same indexes, so the headings of the earlier call are
        // dropped first.
        m_View.m_Markup.clear();
        m_View.WriteCapacityResults(0);
        std::vector<std::string> headings;
        for (const CQvtBlock& block : Blocks()) {
            if (const auto* heading = std::get_if<CQvtHeading>(&block))
                headings.push_back(heading->m_Text);
        }
        return headings;
    }
};

TEST_F(ResultsViewStressProfilesTest, ColumnsAndHeaderRowsByPileAndCode)
{
    // One level is enough here: the test is about the columns and header rows, and the data row
    // only has to show which column comes last.
    Points() = {Point(1.0f, 0, 0)};
    PileDrainedMaterial sand(1);
    Model().m_DrainedMaterials = {sand};
    // Kind 2 makes the layer a drained one, so material index 0 of the point is looked up in the
    // drained list set above.
    Stage().m_SoilProfiles[0].GetLayersArray()[0].SetMaterialType(2);
    struct Row
    {
        const char* m_Note;
        bool m_bIS2911;  // code based under IS 2911, else working load
        bool m_bStepped; // the first cross-section stepped, else uniform
        int m_iColumns;
        std::vector<std::vector<std::string>> m_Header; // the header rows
        std::string m_Last;                             // the last cell of the data row
    };
    const std::vector<std::string> first = {"Depth",
                                            "*",
                                            "Density",
                                            "Undrained Cohesion",
                                            "Nq",
                                            "Total vertical stress",
                                            "Porewater pressure",
                                            "Effective vertical stress",
                                            "Effective horizontal stress*"};
    std::vector<std::string> units = {"[m]", "", "[kN/m³]", "[kPa]", "", "[kPa]", "[kPa]", "[kPa]", "[kPa]"};
    std::vector<std::string> frictionUnits = units;
    // The friction column is the tenth, so its unit is appended to the nine that every case
    // shares.
    frictionUnits.push_back("[kN/m]");
    std::vector<std::string> uniformFirst = first;
    // The trailing space belongs to the expected text; the comparison is exact.
    uniformFirst.push_back("Cumulative skin friction ");
    // The friction heading runs over two rows, so the second row is empty under the nine other
    // columns.
    std::vector<std::string> uniformSecond(9, "");
    uniformSecond.push_back("per unit perimeter");
    const Row rows[] = {
        {"code based with IS 2911: no friction column", true, false, 9, {first, units}, "NA"},
        {"stepped pile without IS 2911: a friction column without heading text",
         false,
         true,
         10,
         {first, frictionUnits},
         "12"},
        {"uniform pile without IS 2911: two heading rows over the units",
         false,
         false,
         10,
         {uniformFirst, uniformSecond, frictionUnits},
         "12"},
    };
    // Every pass sets the design option, the code and the cross-sections anew, so no case depends
    // on what the one before it left behind.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Note);
        Options().SetDesignOp(row.m_bIS2911 ? AnalysisOptions::CODE_BASED : AnalysisOptions::WORKING_LOAD);
        Options().SetDesCode(row.m_bIS2911 ? AnalysisOptions::IS2911 : AnalysisOptions::EC7);
        CPileCrossSectionDim& section = Model().m_PileGeometry.GetPileDimArray()[0];
        section.SetUniformSection(!row.m_bStepped);
        // Assigning, not appending, takes away the second section of an earlier stepped case. The
        // stepped case then gets a change from 0.6 to 0.5 at depth 5.
        section.m_VaryingCrossSections = {{0.0, 0.6}};
        if (row.m_bStepped)
            section.m_VaryingCrossSections.push_back({5.0, 0.5});
        Write();
        const CQvtTable table = OnlyTable();
        EXPECT_EQ(table.m_iColumns, row.m_iColumns);
        std::vector<int> widths = {8, 3, 10, 10, 10, 10, 10, 10, 10, 5};
        // With nine columns this drops the last width, the 5 of the friction column; with ten it
        // changes nothing.
        widths.resize(static_cast<std::size_t>(row.m_iColumns));
        // Only the leading m_iColumns widths are compared, so the check holds even if the table
        // carries further entries.
        EXPECT_EQ(std::vector<int>(table.m_Widths.begin(), table.m_Widths.begin() + row.m_iColumns), widths);
        // Header rows plus one data row: three rows for the first two cases, four for the uniform
        // pile. An assertion, since the loop below indexes the rows.
        ASSERT_EQ(table.m_Rows.size(), row.m_Header.size() + 1);
        for (std::size_t i = 0; i < row.m_Header.size(); ++i)
            EXPECT_EQ(Texts(table.m_Rows[i]), row.m_Header[i]) << "header row " << i;
        const CQvtRow& data = table.m_Rows.back();
        EXPECT_EQ(data.m_Cells.size(), static_cast<std::size_t>(row.m_iColumns));
        // The last cell shows which column closes the table: the effective horizontal stress, NA,
        // when there are nine columns, and the unit friction, 12, when there are ten.
        EXPECT_EQ(data.m_Cells.back().m_Text, row.m_Last);
    }
}

// Eight levels walk down the pile so that each row differs from its neighbours in one respect: the
// pile mark, the water, the material type, its calculation methods, or an index that finds
// nothing. Since Point() stores the same stresses for all of them, differences between the stress
// cells come from the writer and not from the input.
TEST_F(ResultsViewStressProfilesTest, MarksLevelsWithoutSoilAndCellsByMaterial)
{
    // Layers: drained sand by the earth-pressure method with a user Nq of 35 from depth 0, drained
    // gravel by the beta method from 7, undrained clay from 9.
    PileDrainedMaterial sand(1);
    sand.SetUnitWeight(19000.0f);
    sand.SetSFCompMethod(PileDrainedMaterial::EARTH_PRESSURE);
    // The Nq column prints a figure only for this material, whose value the user gave. Gravel,
    // with BEREZANTZEV, and clay both show N.A. there.
    sand.SetEBCompMethod(PileDrainedMaterial::USER_SPEC_NQ);
    sand.SetNq(35.0f);
    PileDrainedMaterial gravel(2);
    gravel.SetUnitWeight(20000.0f);
    gravel.SetSFCompMethod(PileDrainedMaterial::BETA);
    gravel.SetEBCompMethod(PileDrainedMaterial::BEREZANTZEV);
    PileUndrainedMaterial clay(1);
    clay.SetUnitWeight(18000.0f);
    Model().m_DrainedMaterials = {sand, gravel};
    Model().m_UndrainedMaterials = {clay};
    std::vector<PileGeoLayer>& layers = Stage().m_SoilProfiles[0].GetLayersArray();
    layers.assign(3, PileGeoLayer());
    const float tops[] = {0.0f, 7.0f, 9.0f};
    // Kind 2 refers to the drained materials and kind 1 to the undrained ones. Clay and sand can
    // therefore both be material 1, as each list has its own numbering.
    const int kinds[] = {2, 2, 1};
    // These numbers start at 1, like those given to the material constructors, while the points
    // below use zero-based indexes: gravel is 2 here and 1 in its point.
    const int materials[] = {1, 2, 1};
    for (std::size_t i = 0; i < 3; ++i) {
        layers[i].SetTopLevel(tops[i]);
        layers[i].SetMaterialType(kinds[i]);
        layers[i].SetMaterial(materials[i]);
    }

    CProfileResults clayPoint = Point(10.0f, 2, 0);
    // The one level with a cohesion, 50000 Pa, which must appear as 50; the others keep the 0 from
    // Point().
    clayPoint.SetUndrainedCohesion(50000.0f);
    Points() = {
        Point(0.0f, 0, -1), // the head, above the water
        Point(2.0f, 0, -1), // above the water
        Point(3.0f, 0, -1), // at the water's first point
        Point(5.0f, 0, 0),  // sand
        Point(8.0f, 1, 1),  // gravel
        clayPoint,          // the toe
        Point(11.0f, 2, 4), // a material the model does not hold
        Point(12.0f, 5, 0), // a layer the profile does not hold
    };
    // Index 6 is the level at depth 11. Its friction cell must become a dash, while the level at
    // depth 12 still prints its stored 12.
    Points()[6].m_UnitFriction.clear(); // no unit friction stored

    Write();
    const CQvtTable table = OnlyTable();
    // Three header rows, as for a uniform pile without IS 2911, and one row per point, 11 in all.
    ASSERT_EQ(table.m_Rows.size(), 3u + Points().size());
    // Cells follow the column order of the header. Without soil the stored 90 kPa is not shown:
    // above the water all is 0, and from its first point on the density is that of water, 10, and
    // the total stress equals the water pressure, 20. An unknown material loses its density, but
    // its layer still tells that Nq is N.A.; an unknown layer turns Nq and the horizontal stress
    // into dashes as well.
    const std::vector<std::vector<std::string>> expected = {
        {"0", "H", "0", "0", "0", "0", "0", "0", "NA", "0"},
        {"2", "-", "0", "0", "0", "0", "0", "0", "NA", "0"},
        {"3", "-", "10", "0", "0", "20", "20", "0", "NA", "0"},
        {"5", "-", "19", "0", "35", "90", "20", "70", "35", "12"},
        {"8", "-", "20", "0", "N.A.", "90", "20", "70", "NA", "12"},
        {"10", "T", "18", "50", "N.A.", "90", "20", "70", "NA", "12"},
        {"11", "-", "-", "0", "N.A.", "90", "20", "70", "NA", "-"},
        {"12", "-", "-", "0", "-", "90", "20", "70", "-", "12"},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("level " + expected[i][0]);
        const CQvtRow& row = table.m_Rows[3 + i];
        EXPECT_EQ(Texts(row), expected[i]);
        // Striping counts data rows from 0 and leaves out the three header rows, so depths 0, 3, 8
        // and 11 are striped.
        EXPECT_EQ(row.m_bStriped, i % 2 == 0);
    }
}

// The point lies at depth 5, below the water's first point at 3, so with the fixture's groundwater
// it would show water values. Each case takes that groundwater away in a different way, and the
// row must fall back to zeros.
TEST_F(ResultsViewStressProfilesTest, DryWithoutAGroundwaterThatHasAPoint)
{
    Points() = {Point(5.0f, 0, -1)};
    struct Row
    {
        const char* m_Note;
        std::function<void(CStageData&)> m_Set;
    };
    const Row rows[] = {
        {"no groundwater profile", [](CStageData& s) { s.m_SoilProfiles[0].SetGroundWaterProfile(-1); }},
        {"a groundwater profile the stage does not hold",
         [](CStageData& s) { s.m_SoilProfiles[0].SetGroundWaterProfile(3); }},
        {"a groundwater profile without points", [](CStageData& s) { s.m_GroundWater[0].m_WaterPoints.clear(); }},
    };
    // A full copy, because the cases change different parts of the stage: two the profile's index,
    // one the water points. Restoring it after each pass keeps the changes from adding up.
    const CStageData original = Stage();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Note);
        row.m_Set(Stage());
        Write();
        EXPECT_EQ(Texts(OnlyTable().m_Rows.back()),
                  (std::vector<std::string>{"5", "-", "0", "0", "0", "0", "0", "0", "NA", "0"}));
        Stage() = original;
    }
}

TEST_F(ResultsViewStressProfilesTest, EachProfileAnnotatedAndTheNoteOnceAtTheEnd)
{
    // Copied from the first profile, so it has the same layers and groundwater and differs in its
    // name only.
    CSoilProfile second = Stage().m_SoilProfiles[0];
    second.SetName("Borehole 2");
    Stage().m_SoilProfiles.push_back(second);
    // The results need one entry per soil profile, at the same index as the profile.
    Model().m_StageResults[0].m_SoilProfileResults.resize(2);
    const std::vector<CQvtBlock> blocks = Write();
    // Each block becomes one short string, so order and content are checked in a single
    // comparison: headings as H with style and level, paragraphs as P with their text, tables as
    // T, and whatever else as a dash.
    std::vector<std::string> outline;
    for (const CQvtBlock& block : blocks) {
        if (const auto* heading = std::get_if<CQvtHeading>(&block))
            outline.push_back("H" + std::to_string(heading->m_iStyle) + "/" + std::to_string(heading->m_iLevel) + " " +
                              heading->m_Text);
        else if (const auto* paragraph = std::get_if<Tarko::CQvtParagraph>(&block))
            outline.push_back("P " + paragraph->m_Text);
        else if (std::holds_alternative<CQvtTable>(block))
            outline.push_back("T");
        else
            outline.push_back("-");
    }
    std::vector<std::string> expected = {"H1/3 Stress Profiles", "-"};
    for (const char* name : {"Borehole 1", "Borehole 2"}) {
        // Character 9 of the name is its final digit, which selects the profile number shown
        // before the name: "Borehole 2" gives "Soil Profile 2: Borehole 2".
        expected.insert(expected.end(), {std::string("H1/4 Soil Profile ") + (name[9] == '1' ? "1: " : "2: ") + name,
                                         "-", "T", "-", "P * Annotation:", "-", "P H: Davo head location", "-",
                                         "P T: Davo toe locations corresponding to different pile lengths", "-"});
    }
    // Placed after the loop because the note on horizontal stress is expected once for the whole
    // section, whereas the H and T annotation repeats for each profile.
    expected.insert(expected.end(), {"-",
                                     "P * Effective horizontal stress not calculated for \"Total Stress\" materials "
                                     "and for Beta Method.",
                                     "-"});
    EXPECT_EQ(outline, expected);
}

TEST_F(ResultsViewStressProfilesTest, PartialFactorsUnderTheUKAnnexOnly)
{
    Options().SetDesignOp(AnalysisOptions::CODE_BASED);
    Options().SetDesCode(AnalysisOptions::EC7_UK);
    // A cast to a reference throws std::bad_cast if the design code object is of another class, so
    // the UK annex has to be selected before this line.
    auto& uk = dynamic_cast<CEC7_UK&>(*Options().m_pDesignCode);
    uk.SetPileType(CEC7::DRIVEN);
    uk.SetSLSVerification(true);
    uk.SetMLVerification(true);
    // Index 0 is the section's own heading. The factors add three headings at 1 to 3, the title
    // and the two combinations, which moves the stress profiles to index 4.
    EXPECT_EQ(CapacityHeadings().at(1), "Partial Resistance Factors Used:");
    EXPECT_EQ(CapacityHeadings().at(4), "Stress Profiles");

    // CapacityHeadings() leaves its section in the view; without this the stress profile tables
    // would be counted among the factor tables.
    m_View.m_Markup.clear();
    m_View.WritePartialResistanceFactors();
    std::vector<CQvtTable> tables;
    std::vector<std::string> headings;
    for (const CQvtBlock& block : Blocks()) {
        if (const auto* table = std::get_if<CQvtTable>(&block))
            tables.push_back(*table);
        if (const auto* heading = std::get_if<CQvtHeading>(&block))
            headings.push_back(std::to_string(heading->m_iStyle) + "/" + std::to_string(heading->m_iLevel) + " " +
                               heading->m_Text);
    }
    EXPECT_EQ(headings, (std::vector<std::string>{"9/3 Partial Resistance Factors Used:", "9/4 DA1 C1", "9/4 DA1 C2"}));
    // One table more than there are combinations: the model factor has its own table without a
    // heading.
    ASSERT_EQ(tables.size(), 3u);
    // The UK annex's resistance factors of driven piles with the serviceability limit state
    // verified (table A.NA.7): R1 1.0 throughout; R4 shaft 1.3 and base 1.5 in compression, shaft 1.7
    // in tension; model factor 1.2 with load tests (A.NA.2.3.3.5).
    const std::vector<std::vector<std::string>> expected[] = {
        {{"Shaft resistance factor for set R1 (Compression):", "1.00"},
         {"Base resistance factor for set R1:", "1.00"},
         {"Shaft resistance factor for set R1 (Tension):", "1.00"}},
        {{"Shaft resistance factor for set R4 (Compression):", "1.30"},
         {"Base resistance factor for set R4:", "1.50"},
         {"Shaft resistance factor for set R4 (Tension):", "1.70"}},
        {{"Model factor:", "1.20"}},
    };
    for (std::size_t t = 0; t < 3; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(tables[t].m_iColumns, 2);
        EXPECT_EQ(std::vector<int>(tables[t].m_Widths.begin(), tables[t].m_Widths.begin() + 2),
                  (std::vector<int>{50, 15}));
        ASSERT_EQ(tables[t].m_Rows.size(), expected[t].size());
        for (std::size_t r = 0; r < expected[t].size(); ++r) {
            EXPECT_EQ(Texts(tables[t].m_Rows[r]), expected[t][r]);
            EXPECT_FALSE(tables[t].m_Rows[r].m_bStriped);
            for (const Tarko::CQvtCell& cell : tables[t].m_Rows[r].m_Cells)
                EXPECT_EQ(cell.m_iStyle, 0);
        }
    }
    // Only the model factor table is set apart by a blank line.
    const std::vector<CQvtBlock> blocks = Blocks();
    // Last but one, so a single block follows it. Together with the count of one below, this rules
    // out a blank line between the tables of the two combinations.
    EXPECT_TRUE(std::holds_alternative<Tarko::CQvtBlankLine>(blocks[blocks.size() - 2]));
    EXPECT_EQ(std::count_if(blocks.begin(), blocks.end(),
                            [](const CQvtBlock& b) { return std::holds_alternative<Tarko::CQvtBlankLine>(b); }),
              1);

    // The design option is still CODE_BASED here, so only the change of code removes the factors.
    // The stress profiles then move up from index 4 to index 1.
    for (AnalysisOptions::DESIGN_CODE code : {AnalysisOptions::EC7, AnalysisOptions::IS2911}) {
        SCOPED_TRACE(code);
        Options().SetDesCode(code);
        EXPECT_EQ(CapacityHeadings().at(1), "Stress Profiles");
    }
}

} // namespace
