// Compression and tension tables of a hollow section: base cases, auto-plugging, combination case tables, model-pile marks, BS8004 tension, IS 2911 marks, and two text renderings against golden files.
#include "tests/app/report/core/HollowReportFixture.h"

#include "engine/design/EC7_UK.h"

#include "framework/QvtRender.h"

#include "tests/common/FullModel.h"
#include "tests/common/GoldenFile.h"

#include <algorithm>

namespace {

using Tarko::CQvtRow;
using Tarko::CQvtTable;

const std::string kModelPileNote =
    "P ** Design values in model pile procedure are not specific to a soil profile. They are represntative of all "
    "soil profiles, and are printed separately.";
const std::string kCaseANote = "P * Case A: Plugged base.";

// Levels 10 and 12 m of a pile whose head and profile top lie at 0, loaded at its head by 1200 kN of
// dead load and 400 kN of live load.
class ResultsViewHollowResultsTest : public PileTest::CHollowReportFixture
{
protected:
    ResultsViewHollowResultsTest()
    {
        CLoadResult lower = HollowRow(12.0f);
        lower.SetExtSF(1100 * PileTest::kKiloNewton);
        Rows({HollowRow(10.0f), lower});
        std::vector<CPileSoilInterfaceData>& loads = Model().m_Stages.at(0).m_AppliedLoads;
        loads = {PileTest::FullLoadRow("Dead load", 0.5, 1.2e6, true),
                 PileTest::FullLoadRow("Live load", 0.5, 4.0e5, false)};
    }

    CEC7_UK& UK() { return dynamic_cast<CEC7_UK&>(*Options().m_pDesignCode); }

    // EC7 UK with the BS8004 check, the compressive capacity limited by the pile material.
    void UKWithBS8004()
    {
        CodeBased(AnalysisOptions::EC7_UK);
        UK().SetPileType(CEC7::BORED);
        UK().SetBS8004SLS_Active(true);
        UK().SetCompressiveCapacityLimitedByPileMaterialStrength(true);
    }

    std::vector<CQvtTable> Compression()
    {
        m_View.m_Markup.clear();
        m_View.WriteCompressionResultsHollow(0, 0);
        return Tables();
    }
    std::vector<CQvtTable> Tension()
    {
        m_View.m_Markup.clear();
        m_View.WriteTensionResultsHollow(0, 0);
        return Tables();
    }

    const CLoadResult& Level(std::size_t i) const
    {
        return m_Document.m_PileData.m_StageResults[0]
            .m_SoilProfileResults[0]
            .m_SectionResults[0]
            .GetLoadResultArray()[i];
    }

    // Where a line first appears in the outline, or its size.
    static std::size_t IndexOf(const std::vector<std::string>& outline, const std::string& line, std::size_t from = 0)
    {
        return static_cast<std::size_t>(
            std::find(outline.begin() + static_cast<std::ptrdiff_t>(from), outline.end(), line) - outline.begin());
    }
};

TEST_F(ResultsViewHollowResultsTest, AutoPluggingOffDashesTheThirdCaseAndKeepsTheColumns)
{
    UKWithBS8004();
    for (const bool autoPlugging : {true, false}) {
        SCOPED_TRACE(autoPlugging ? "auto-plugging on" : "auto-plugging off");
        AutoPlugging(autoPlugging);
        const std::vector<CQvtTable> tables = Compression();
        // Shaft and base, capacities, three case tables, then the two factored tables.
        ASSERT_EQ(tables.size(), 7u);
        // The columns that depend on the auto-plugging calculation, per table.
        const std::vector<std::vector<std::size_t>> dashed = {{5, 10}, {4}, {4}, {4}, {4}, {6, 7}, {6, 7}};
        for (std::size_t t = 0; t < tables.size(); ++t) {
            SCOPED_TRACE(t);
            const int span = tables[t].m_Rows.at(0).Span();
            for (const CQvtRow& row : tables[t].m_Rows)
                EXPECT_EQ(row.Span(), span);
            const std::vector<CQvtRow> rows = DataRows(tables[t]);
            ASSERT_EQ(rows.size(), 2u);
            for (const CQvtRow& row : rows) {
                for (std::size_t c = 0; c < row.m_Cells.size(); ++c) {
                    const bool expectDash =
                        !autoPlugging && std::find(dashed[t].begin(), dashed[t].end(), c) != dashed[t].end();
                    EXPECT_EQ(row.m_Cells[c].m_Text == "-", expectDash) << "cell " << c;
                }
            }
        }
        EXPECT_EQ(tables[0].m_Rows[0].Span(), 11);
        // Level, length, three capacities, the limiting stress and the net ultimate resistance.
        EXPECT_EQ(tables[1].m_Rows[0].Span(), 7);
    }
}

TEST_F(ResultsViewHollowResultsTest, CaseTablesOfTheUKAnnexWithBS8004)
{
    UKWithBS8004();
    const std::vector<CQvtTable> tables = Compression();
    ASSERT_EQ(tables.size(), 7u);
    const CQvtTable& shaft = tables[0];
    EXPECT_EQ(shaft.m_iColumns, 11);
    EXPECT_EQ(shaft.m_Widths, (std::vector<int>{5, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8}));
    // 12 m level: 900 + ... external friction 1100 kN over 12 m.
    EXPECT_EQ(Texts(DataRows(shaft)[1]),
              (std::vector<std::string>{"12", "12", "300", "1200", "400", "250", "1100", "91.667", "30", "20", "10"}));
    const CQvtTable& capacities = tables[1];
    EXPECT_EQ(capacities.m_iColumns, 8);
    EXPECT_EQ(Texts(capacities.m_Rows[0]),
              (std::vector<std::string>{"Depth", "Davo length", "Plugged capacity", "Unplugged capacity - Case 1*",
                                        "Unplugged capacity - Case 2*", "Capacity from limiting pile stress",
                                        "Net ultimate resistance"}));
    EXPECT_EQ(Texts(DataRows(capacities)[0]),
              (std::vector<std::string>{"10", "10", "2100", "1600", "1450", "1010", "1400"}));

    // Nine hollow criteria and the material's: 10 / 2 + 4 columns declared for every case table.
    const char* names[] = {"DA1-C1", "DA1-C2", "BS8004-SLS"};
    const std::vector<std::string> entries[] = {
        {"1001", "1003", "1005"}, {"1002", "1004", "1006"}, {"1007", "1008", "1009"}};
    for (std::size_t c = 0; c < 3; ++c) {
        SCOPED_TRACE(names[c]);
        const CQvtTable& table = tables[2 + c];
        const std::string name = names[c];
        EXPECT_EQ(table.m_iColumns, 9);
        EXPECT_TRUE(table.m_Widths.empty());
        // The serviceability table has no pile-material column even though the capacity is limited.
        const bool limiting = c < 2;
        std::vector<std::string> header = {"Depth", "Davo length", name + "* Case A", name + "* Case B",
                                           name + "* Case C"};
        std::vector<std::string> row = {"10", "10"};
        row.insert(row.end(), entries[c].begin(), entries[c].end());
        if (limiting) {
            header.push_back("Capacity from limiting pile stress");
            row.push_back("1010");
        }
        header.push_back(name + " Factored Load");
        header.push_back("Combination with least resistance #");
        row.push_back(Load(Level(0), static_cast<int>(c) + 1, true));
        row.push_back("3");
        EXPECT_EQ(Texts(table.m_Rows[0]), header);
        EXPECT_EQ(Texts(table.m_Rows[1]).size(), header.size());
        EXPECT_EQ(Texts(DataRows(table)[0]), row);
        EXPECT_NE(row[row.size() - 2].find("(C)"), std::string::npos);
    }

    // Each case table is followed by a blank line and the notes of the base cases; no model-pile note.
    const std::vector<std::string> outline = Outline();
    std::size_t table = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        if (outline[i] != "T")
            continue;
        if (table >= 2 && table <= 4) {
            EXPECT_EQ(outline.at(i + 1), "-");
            EXPECT_EQ(outline.at(i + 2), kCaseANote);
        }
        ++table;
    }
    EXPECT_EQ(IndexOf(outline, kModelPileNote), outline.size());
}

TEST_F(ResultsViewHollowResultsTest, ModelPileProcedureUnderDA1)
{
    CodeBased(AnalysisOptions::EC7);
    Eurocode().SetDesignApproach(CEC7::DA1);
    Eurocode().SetPileType(CEC7::DRIVEN);
    Eurocode().SetModelPileProcedure(true);
    const std::vector<CQvtTable> tables = Compression();
    // Shaft and base, capacities, DA1-C1 and DA1-C2, then the factored tables.
    ASSERT_EQ(tables.size(), 6u);
    for (std::size_t c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(tables[2 + c].m_iColumns, 6 / 2 + 4);
        const std::vector<std::string> cells = Texts(DataRows(tables[2 + c])[1]);
        const std::string load = Load(Level(1), static_cast<int>(c) + 1, true);
        EXPECT_NE(load.find("(C)"), std::string::npos);
        EXPECT_EQ(cells, (std::vector<std::string>{"12", "12", "**", "**", "**", load, "**"}));
    }
    // The capacity table carries no model-pile note; each case table does.
    const std::vector<std::string> outline = Outline();
    const std::size_t firstCaseTable = IndexOf(outline, "T", IndexOf(outline, "T", IndexOf(outline, "T") + 1) + 1);
    EXPECT_EQ(std::count(outline.begin(), outline.end(), kModelPileNote), 2);
    EXPECT_GT(IndexOf(outline, kModelPileNote), firstCaseTable);
    EXPECT_EQ(IndexOf(outline, kCaseANote), firstCaseTable + 2);

    // Without the combinations (DA2) the note follows the capacity table, whose cells show "**".
    Eurocode().SetDesignApproach(CEC7::DA2);
    const std::vector<CQvtTable> general = Compression();
    EXPECT_EQ(Texts(DataRows(general.at(1))[0]), (std::vector<std::string>{"10", "10", "2100", "1600", "1450", "1400",
                                                                           "**", "**", Load(Level(0), 3, true)}));
    const std::vector<std::string> notes = Outline();
    EXPECT_EQ(IndexOf(notes, kModelPileNote),
              IndexOf(notes, "P   Case 2: Internal soil level changes with driven pile depth.") + 2);
}

TEST_F(ResultsViewHollowResultsTest, WorkingLoadHasNoCaseTables)
{
    Options().SetDesignOp(AnalysisOptions::WORKING_LOAD);
    Options().SetWLCalcComp(true);
    const std::vector<CQvtTable> tables = Compression();
    ASSERT_GE(tables.size(), 2u);
    const CQvtTable& capacities = tables[1];
    EXPECT_EQ(capacities.m_iColumns, 7);
    EXPECT_EQ(capacities.m_Widths, (std::vector<int>{8, 10, 10, 10, 10, 10, 10}));
    EXPECT_EQ(Texts(capacities.m_Rows[0]),
              (std::vector<std::string>{"Depth", "Davo length", "Plugged capacity", "Unplugged capacity - Case 1*",
                                        "Unplugged capacity - Case 2*", "Ultimate capacity", "Allowable capacity",
                                        "Limiting criterion #"}));
    EXPECT_EQ(Texts(capacities.m_Rows[1]),
              (std::vector<std::string>{"[m]", "[m]", "[kN]", "[kN]", "[kN]", "[kN]", "[kN]", ""}));
    for (const CQvtRow& row : DataRows(capacities))
        EXPECT_EQ(row.m_Cells.size(), 8u);
    EXPECT_EQ(Texts(DataRows(capacities)[0]),
              (std::vector<std::string>{"10", "10", "2100", "1600", "1450", "1400", "700", "3"}));
    // The factored tables are the working-load ones: "Level" heads them.
    for (std::size_t t = 2; t < tables.size(); ++t)
        EXPECT_EQ(tables[t].m_Rows.at(0).m_Cells.at(0).m_Text, "Level");

    // The legend follows the two notes and a blank line directly.
    const std::vector<std::string> outline = Outline();
    const std::size_t note = IndexOf(outline, "P * Case 1: Internal soil level remains at the ground level.");
    ASSERT_LT(note + 5, outline.size());
    EXPECT_EQ(std::vector<std::string>(outline.begin() + static_cast<std::ptrdiff_t>(note) - 2,
                                       outline.begin() + static_cast<std::ptrdiff_t>(note) + 6),
              (std::vector<std::string>{"T", "-", "P * Case 1: Internal soil level remains at the ground level.", "-",
                                        "P   Case 2: Internal soil level changes with driven pile depth.", "-", "-",
                                        "P # Limiting criteria :"}));
}

TEST_F(ResultsViewHollowResultsTest, BS8004TensionTables)
{
    // An uplift of 300 kN alone, so that every tension factored load has a value.
    UKWithBS8004();
    Model().m_Stages.at(0).m_AppliedLoads = {PileTest::FullLoadRow("Uplift", 0.5, -3.0e5, true)};
    m_View.SetColumns(5, {7, 7, 7, 7, 7});
    std::vector<CQvtTable> tables = Tension();
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(Texts(tables[0].m_Rows[1]),
              (std::vector<std::string>{"", "", "(Q<sub>se</sub>)", "(q<sub>se</sub>)", ""}));
    // The combination table keeps the layout the writers before it left.
    EXPECT_EQ(tables[1].m_iColumns, 5);
    EXPECT_EQ(tables[1].m_Widths, (std::vector<int>{7, 7, 7, 7, 7}));
    EXPECT_EQ(Texts(tables[1].m_Rows[1]), (std::vector<std::string>{"", "", "DA1-C1", "DA1-C2", "BS8004-SLS", "",
                                                                    "DA1-C1", "DA1-C2", "BS8004-SLS"}));
    // The serviceability cells: entry 2 and the tension factored load of criterion 3.
    const std::vector<std::string> cells = Texts(DataRows(tables[1])[0]);
    EXPECT_EQ(cells, (std::vector<std::string>{"10", "10", "501", "502", "503", "2", Load(Level(0), 1, false),
                                               Load(Level(0), 2, false), Load(Level(0), 3, false)}));
    for (int criterion = 1; criterion <= 3; ++criterion)
        EXPECT_NE(Load(Level(0), criterion, false).find("(T)"), std::string::npos) << criterion;
    EXPECT_NE(Load(Level(0), 3, false), Load(Level(0), 1, false));

    const std::vector<std::string> outline = Outline();
    const std::size_t note =
        IndexOf(outline, "P Note - The weight of the pile and the soil plug has not been included in "
                         "the factored load.");
    ASSERT_LT(note, outline.size());
    EXPECT_EQ(outline[note - 1], "-");
    EXPECT_EQ(outline[note - 2], "-");
    EXPECT_EQ(outline[note - 3], "T");

    // Without BS8004 SLS the two combinations remain.
    UK().SetBS8004SLS_Active(false);
    tables = Tension();
    ASSERT_EQ(tables.size(), 2u);
    for (const CQvtRow& row : tables[1].m_Rows)
        EXPECT_EQ(row.Span(), 7);
}

TEST_F(ResultsViewHollowResultsTest, IS2911MarksInsufficientEmbedment)
{
    // Clay over sand from 11 m, a 0.6 m pile: a toe between 11 and 12.2 m lies less than two
    // diameters into the sand, so the 12 m level is marked and the 10 m level is not.
    CodeBased(AnalysisOptions::IS2911);
    std::vector<PileGeoLayer>& layers = Model().m_Stages.at(0).m_SoilProfiles.at(0).GetLayersArray();
    layers.at(0).SetMaterialType(PileGeoLayer::UNDRAINED);
    PileGeoLayer sand;
    sand.SetTopLevel(11.0f);
    sand.SetMaterialType(PileGeoLayer::DRAINED);
    layers.push_back(sand);

    const std::vector<CQvtTable> tables = Tension();
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].m_iColumns, 7);
    EXPECT_EQ(
        Texts(tables[0].m_Rows[0]),
        (std::vector<std::string>{"Depth", "Davo length", "Cumulative external Friction", "Average external Friction",
                                  "Net ultimate resistance", "Allowable capacity", "Limiting criterion #"}));
    const std::vector<CQvtRow> rows = DataRows(tables[0]);
    ASSERT_EQ(rows.size(), 2u);
    for (const CQvtRow& row : rows)
        EXPECT_EQ(row.m_Cells.size(), 7u);
    EXPECT_EQ(rows[0].m_Cells[5].m_Text, "600");
    EXPECT_EQ(rows[1].m_Cells[5].m_Text, "600~");

    const std::vector<std::string> outline = Outline();
    const std::size_t table = IndexOf(outline, "T");
    ASSERT_LT(table + 2, outline.size());
    EXPECT_EQ(outline[table + 2].rfind("P ~ Davo embedment", 0), 0u);
    EXPECT_NE(outline[table + 2].find("drained sub-layer"), std::string::npos);

    // In compression the capacity table marks the design capacity, and the sub-layer note follows
    // the notes of the two internal-soil cases.
    const std::vector<CQvtTable> compression = Compression();
    ASSERT_GE(compression.size(), 2u);
    EXPECT_EQ(Texts(compression[1].m_Rows[0]).at(6), "Allowable capacity");
    EXPECT_EQ(Texts(DataRows(compression[1])[0]).at(6), "1100");
    EXPECT_EQ(Texts(DataRows(compression[1])[1]).at(6), "1100~");
    const std::vector<std::string> notes = Outline();
    const std::size_t note = IndexOf(notes, "P   Case 2: Internal soil level changes with driven pile depth.") + 2;
    ASSERT_LT(note, notes.size());
    EXPECT_NE(notes[note].find("drained sub-layer"), std::string::npos);
}

TEST_F(ResultsViewHollowResultsTest, ResultsNotHeldGiveHeaderRowsOnly)
{
    UKWithBS8004();
    Model().m_StageResults.clear();
    for (const CQvtTable& table : Compression())
        EXPECT_TRUE(DataRows(table).empty());
    EXPECT_EQ(Outline().at(0), "H Results - Compression");
    for (const CQvtTable& table : Tension())
        EXPECT_TRUE(DataRows(table).empty());

    // A stage the model does not hold writes nothing.
    m_View.m_Markup.clear();
    m_View.WriteCompressionResultsHollow(4, 0);
    m_View.WriteTensionResultsHollow(-1, 0);
    EXPECT_EQ(m_View.m_Markup, "");
}

// ---- Text renderings ----

class HollowResultsGoldenTest : public ResultsViewHollowResultsTest
{
protected:
    std::string Rendered()
    {
        Tarko::Util::CNumFormat format;
        format.m_iEngSigFigs = 4;
        m_View.SetNumberFormats(format);
        m_View.m_Markup.clear();
        m_View.WriteCompressionResultsHollow(0, 0);
        m_View.WriteTensionResultsHollow(0, 0);
        return Tarko::RenderText(Tarko::CQvtDocument::Parse(m_View.m_Markup));
    }
};

TEST_F(HollowResultsGoldenTest, UKAnnexWithBS8004AndAutoPlugging)
{
    UKWithBS8004();
    PileTest::ExpectGolden(Rendered(), "report/hollow-results-uk-bs8004.txt");
}

TEST_F(HollowResultsGoldenTest, WorkingLoadWithoutAutoPlugging)
{
    AutoPlugging(false);
    Options().SetDesignOp(AnalysisOptions::WORKING_LOAD);
    Options().SetWLCalcComp(true);
    Options().SetWLCalcTens(true);
    Options().SetGlobalFOS_WL(true);
    Options().SetPartialFOS_WL(true);
    Options().SetShaftOnlyFOS_WL(true);
    Options().SetGlobalFos_WL(2.5f);
    Options().SetPartialBase_WL(3.0f);
    Options().SetPartialSF_WL(1.5f);
    Options().SetFactorShaftOnly_WL(2.0f);
    PileTest::ExpectGolden(Rendered(), "report/hollow-results-working-load.txt");
}

} // namespace
