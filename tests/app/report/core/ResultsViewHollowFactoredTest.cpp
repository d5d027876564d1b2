// Factored resistances by level of a hollow pile: the three base cases under the code-based, design-resistance and working-load methods, their cell styles and notes.
#include "tests/app/report/core/HollowReportFixture.h"

#include <functional>

namespace {

using Tarko::CQvtRow;
using Tarko::CQvtTable;

constexpr int kNumber = 0x200000;
constexpr int kText = 0x100000;
constexpr int kNumberHeader = 0x200001;
constexpr int kTextHeader = 0x100001;
constexpr int kGroup = 0x400001;

const std::vector<std::string> kCaseNotes = {
    "P * Case A: Plugged base.",
    "-",
    "P   Case B: Unplugged base - Internal soil level remains at the ground level.",
    "-",
    "P   Case C: Unplugged base - Internal soil level changes with driven pile depth.",
    "-",
};

// a followed by b.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<int> Styles(const CQvtRow& row)
{
    std::vector<int> styles;
    for (const Tarko::CQvtCell& cell : row.m_Cells)
        styles.push_back(cell.m_iStyle);
    return styles;
}

// One level at 10 m below a profile whose top and the pile head lie at 0: pile length 10 m.
class ResultsViewHollowFactoredTest : public PileTest::CHollowReportFixture
{
protected:
    ResultsViewHollowFactoredTest() { Rows({HollowRow(10.0f)}); }

    void Write(bool DA1 = false)
    {
        m_View.m_Markup.clear();
        m_View.WriteFactoredResistancesHollow(0, 0, -1, 0, DA1);
    }

    void DesignResistance(bool partial, bool global)
    {
        Options().SetDesignOp(AnalysisOptions::DESIGN_RESISTANCE);
        Options().SetDRCalcComp(true);
        Options().SetDRPartialFactors(partial);
        Options().SetDRGlobalFactors(global);
        Options().SetModelComp(1.0);
        Options().SetBaseResfact(1.5f);
        Options().SetShaftResfact(1.2f);
        Options().SetTotalFactor_DR(2.0);
    }

    void WorkingLoad(bool global, bool partial, bool shaft)
    {
        Options().SetDesignOp(AnalysisOptions::WORKING_LOAD);
        Options().SetWLCalcComp(true);
        Options().SetGlobalFOS_WL(global);
        Options().SetGlobalFos_WL(2.5f);
        Options().SetPartialFOS_WL(partial);
        Options().SetPartialBase_WL(3.0f);
        Options().SetPartialSF_WL(1.5f);
        Options().SetShaftOnlyFOS_WL(shaft);
        Options().SetFactorShaftOnly_WL(2.0f);
    }
};

TEST_F(ResultsViewHollowFactoredTest, DesignResistanceByBaseCase)
{
    // Partial factors, model factor 1.0, base 1.5, shaft 1.2:
    // A: 1200/1.5 = 800, 900/1.2 = 750; B: 300/1.5 = 200, (400 + 900)/1.2 = 1083.33;
    // C: 200, (250 + 900)/1.2 = 958.33.
    DesignResistance(true, false);
    Write();
    EXPECT_EQ(Outline(), (std::vector<std::string>{"H Partial Factors:", "-", "T", "-"}));
    const CQvtTable table = OnlyTable();
    EXPECT_EQ(table.m_iColumns, 8);
    EXPECT_TRUE(table.m_Widths.empty());
    ASSERT_EQ(table.m_Rows.size(), 4u);
    EXPECT_EQ(Texts(table.m_Rows[0]), (std::vector<std::string>{"Depth", "Davo length", "Case A", "Case B", "Case C"}));
    EXPECT_EQ(
        Texts(table.m_Rows[1]),
        (std::vector<std::string>{"", "", "Factored End Bearing", "Factored Skin Friction", "Factored End Bearing",
                                  "Factored Skin Friction", "Factored End Bearing", "Factored Skin Friction"}));
    EXPECT_EQ(Texts(table.m_Rows[2]),
              (std::vector<std::string>{"[m]", "[m]", "[kN]", "[kN]", "[kN]", "[kN]", "[kN]", "[kN]"}));
    EXPECT_EQ(Texts(table.m_Rows[3]),
              (std::vector<std::string>{"10", "10", "800", "750", "200", "1083.3", "200", "958.33"}));

    // The end-bearing columns are text cells, their headers below the case groups text headers.
    EXPECT_EQ(Styles(table.m_Rows[0]), (std::vector<int>{kNumberHeader, kNumberHeader, kGroup, kGroup, kGroup}));
    const std::vector<int> headers = {kNumberHeader, kNumberHeader, kTextHeader, kNumberHeader,
                                      kTextHeader,   kNumberHeader, kTextHeader, kNumberHeader};
    EXPECT_EQ(Styles(table.m_Rows[1]), headers);
    EXPECT_EQ(Styles(table.m_Rows[2]), headers);
    EXPECT_EQ(Styles(table.m_Rows[3]),
              (std::vector<int>{kNumber, kNumber, kText, kNumber, kText, kNumber, kText, kNumber}));

    // With global factors (2.0) the notes follow the second table: 600, 450, 150, 650, 150, 575.
    DesignResistance(true, true);
    Write();
    EXPECT_EQ(Outline(),
              Join({"H Partial Factors:", "-", "T", "-", "H Global Factors:", "-", "T", "-"}, Join(kCaseNotes, {"-"})));
    EXPECT_EQ(Texts(DataRows(Tables().at(1)).at(0)),
              (std::vector<std::string>{"10", "10", "600", "450", "150", "650", "150", "575"}));

    // Compression off: nothing at all.
    Options().SetDRCalcComp(false);
    Write();
    EXPECT_EQ(m_View.m_Markup, "");
}

TEST_F(ResultsViewHollowFactoredTest, CodeBasedTablesByDesignApproach)
{
    // EC7 DA1, bored pile, model factor 1.0. C1 (R1): base 1.25, shaft 1.0: 960, 900, 240, 1300, 240,
    // 1150. C2 (R4): base 1.6, shaft 1.3: 750, 692.31, 187.5, 1000, 187.5, 884.62.
    CodeBased(AnalysisOptions::EC7);
    Eurocode().SetDesignApproach(CEC7::DA1);
    Eurocode().SetPileType(CEC7::BORED);
    Eurocode().SetModelFactor(1.0);
    Write(true);
    EXPECT_EQ(Outline(), Join({"H DA1 C1:", "-", "T", "-", "H DA1 C2:", "-", "T", "-"}, Join(kCaseNotes, {"-"})));
    std::vector<CQvtTable> tables = Tables();
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(Texts(DataRows(tables[0]).at(0)),
              (std::vector<std::string>{"10", "10", "960", "900", "240", "1300", "240", "1150"}));
    EXPECT_EQ(Texts(DataRows(tables[1]).at(0)),
              (std::vector<std::string>{"10", "10", "750", "692.31", "187.5", "1000", "187.5", "884.62"}));
    EXPECT_EQ(Styles(DataRows(tables[1]).at(0)),
              (std::vector<int>{kNumber, kNumber, kText, kNumber, kText, kNumber, kText, kNumber}));

    // DA2 (R2: 1.1 on base and shaft): one table and no notes. 1200/1.1 = 1090.9.
    Eurocode().SetDesignApproach(CEC7::DA2);
    Write(false);
    EXPECT_EQ(Outline(), (std::vector<std::string>{"H DA2:", "-", "T", "-"}));
    EXPECT_EQ(Texts(DataRows(OnlyTable()).at(0)).at(2), "1090.9");
    Eurocode().SetDesignApproach(CEC7::DA3);
    Write(false);
    EXPECT_EQ(Outline().at(0), "H DA3:");

    // IS 2911 has no factored resistances.
    CodeBased(AnalysisOptions::IS2911);
    Write(false);
    EXPECT_EQ(m_View.m_Markup, "");
}

TEST_F(ResultsViewHollowFactoredTest, WorkingLoadBlocksBySubMethod)
{
    // Global 2.5: 480, 360, 120, 520, 120, 460. Partial, base 3.0 and shaft 1.5: 400, 600, 100,
    // 866.67, 100, 766.67. Shaft only 2.0: 450, 650, 575.
    WorkingLoad(true, true, true);
    Write();
    const std::vector<std::string> global = {"H Global:", "-", "-", "T", "-"};
    const std::vector<std::string> partial = {"H Partial:", "-", "-", "T", "-"};
    const std::vector<std::string> shaft = {"H Shaft:", "-", "-", "T", "-"};
    const std::vector<std::string> closing = Join({"-"}, Join(kCaseNotes, {"-"}));
    EXPECT_EQ(Outline(), Join(Join(Join(global, partial), shaft), closing));
    std::vector<CQvtTable> tables = Tables();
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_EQ(Texts(DataRows(tables[0]).at(0)),
              (std::vector<std::string>{"10", "10", "480", "360", "120", "520", "120", "460"}));
    EXPECT_EQ(Texts(DataRows(tables[1]).at(0)),
              (std::vector<std::string>{"10", "10", "400", "600", "100", "866.67", "100", "766.67"}));
    EXPECT_EQ(Texts(DataRows(tables[2]).at(0)), (std::vector<std::string>{"10", "10", "450", "650", "575"}));
    EXPECT_EQ(tables[0].m_Widths, (std::vector<int>{8, 8, 12, 12, 12, 12, 12, 12}));
    EXPECT_EQ(tables[2].m_iColumns, 5);
    EXPECT_EQ(tables[2].m_Widths, (std::vector<int>{8, 8, 12, 12, 12}));
    EXPECT_EQ(Texts(tables[0].m_Rows[0]).at(0), "Level");
    EXPECT_EQ(Texts(tables[2].m_Rows[0]),
              (std::vector<std::string>{"Level", "Davo length", "Case A", "Case B", "Case C"}));

    // Every header below the groups is a number header; of the data cells only the unplugged end
    // bearings are text cells.
    for (std::size_t r = 1; r < 3; ++r)
        EXPECT_EQ(Styles(tables[0].m_Rows[r]), std::vector<int>(8, kNumberHeader));
    EXPECT_EQ(Styles(DataRows(tables[1]).at(0)),
              (std::vector<int>{kNumber, kNumber, kNumber, kNumber, kText, kNumber, kText, kNumber}));
    EXPECT_EQ(Styles(DataRows(tables[2]).at(0)), std::vector<int>(5, kNumber));

    // Each sub-method writes its own block only; the notes always close.
    WorkingLoad(false, true, false);
    Write();
    EXPECT_EQ(Outline(), Join(partial, closing));
    WorkingLoad(false, false, true);
    Write();
    EXPECT_EQ(Outline(), Join(shaft, closing));

    // Compression not calculated: the line, two blank lines and the notes.
    Options().SetWLCalcComp(false);
    Write();
    EXPECT_EQ(Outline(), Join({"P Compressive capacity is not calculated", "-"}, closing));
}

TEST_F(ResultsViewHollowFactoredTest, CaseCIsDashedWithoutAutoPluggingInEveryTable)
{
    AutoPlugging(false);
    struct Case
    {
        const char* m_Note;
        std::function<void()> m_Setup;
        bool m_bDA1;
        std::size_t m_Tables;
    };
    const Case cases[] = {
        {"EC7 DA1",
         [&] {
             CodeBased(AnalysisOptions::EC7);
             Eurocode().SetDesignApproach(CEC7::DA1);
         },
         true, 2},
        {"design resistance", [&] { DesignResistance(true, true); }, false, 2},
        {"working load", [&] { WorkingLoad(true, true, true); }, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Note);
        c.m_Setup();
        Write(c.m_bDA1);
        const std::vector<CQvtTable> tables = Tables();
        ASSERT_EQ(tables.size(), c.m_Tables);
        for (const CQvtTable& table : tables) {
            const std::vector<CQvtRow> rows = DataRows(table);
            ASSERT_EQ(rows.size(), 1u);
            const std::vector<std::string> cells = Texts(rows[0]);
            // The shaft-only table has one Case C cell, the case tables two; Case B keeps its values.
            const bool shaftOnly = cells.size() == 5;
            EXPECT_EQ(cells.size(), shaftOnly ? 5u : 8u);
            const std::size_t dashed = shaftOnly ? 1 : 2;
            for (std::size_t i = 0; i < cells.size(); ++i)
                EXPECT_EQ(cells[i] == "-", i >= cells.size() - dashed) << "cell " << i;
        }
    }
}

TEST_F(ResultsViewHollowFactoredTest, HeaderRowsOnlyWithoutTheSectionResult)
{
    // A cross-section the results do not hold: the table keeps its three header rows.
    DesignResistance(true, false);
    m_View.m_Markup.clear();
    m_View.WriteFactoredResistancesHollow(0, 0, -1, 3, false);
    EXPECT_EQ(OnlyTable().m_Rows.size(), 3u);
    m_View.m_Markup.clear();
    m_View.WriteFactoredResistancesHollow(0, 2, -1, 0, false);
    EXPECT_EQ(OnlyTable().m_Rows.size(), 3u);
}

} // namespace
