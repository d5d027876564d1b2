// The load-transfer curves of the t-z method in the settlement block: initial curves, curves of an increment, half-cycle tables and the widths they leave.
#include "tests/app/report/core/SettlementReportFixture.h"

#include "framework/QvtFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class SettlementCurvesTest : public PileTest::CSettlementReportFixture
{
protected:
    SettlementCurvesTest()
    {
        Options().SetSettlementCalcMethod(AnalysisOptions::T_Z);
        Options().SetNum_Pile_Elements(10);
        Options().SetNum_Load_Inc(15);
        Options().SetOutputFreq(5);
        Flags().m_bCalculatedCurves = true;
    }

    // A logarithmic record whose value e of group g (0-based, in the table's order) is g + e/10 + 0.01 (m or N).
    static CLogCurvesData LogRecord()
    {
        CLogCurvesData record;
        record.m_bInUse = true;
        record.m_iHalfCycleIndex = 2;
        record.m_bLoading = false;
        record.m_bPostPeak[2] = true;
        CLogCurvesData::Entries<double> CLogCurvesData::*groups[] = {
            &CLogCurvesData::m_Wp, &CLogCurvesData::m_dWpl, &CLogCurvesData::m_dWplStar, &CLogCurvesData::m_SumAbsdWpl,
            &CLogCurvesData::m_dW, &CLogCurvesData::m_Wf,   &CLogCurvesData::m_dWres,    &CLogCurvesData::m_Fmax,
            &CLogCurvesData::m_Fy, &CLogCurvesData::m_Ff};
        for (std::size_t g = 0; g < std::size(groups); ++g)
            for (std::size_t e = 0; e < 3; ++e)
                (record.*groups[g])[e] = static_cast<double>(g) + 0.1 * static_cast<double>(e) + 0.01;
        return record;
    }

    // A result of `curves` curves of two points each; `records` log records, the first `inUse` in use.
    static CPile_Soil_Results WithCurves(int increment, int curves, int records = 0, int inUse = 0)
    {
        CPile_Soil_Results result = Result(increment, CPile_Soil_Results::Converged, curves > 0 ? curves - 1 : 0);
        for (int q = 0; q < curves; ++q)
            result.m_vecNodeCurves.push_back(Curve({{0.0f, 0.0f}, {0.001f * static_cast<float>(q + 1), 1000.0f}}));
        for (int r = 0; r < records; ++r) {
            CLogCurvesData record = LogRecord();
            record.m_bInUse = r < inUse;
            result.m_vecLogCurvesData.push_back(record);
        }
        return result;
    }

    void Calculated(const CPile_Soil_Results& result, int storedIncrement)
    {
        Model().m_StageResults = {StageResults(1, 1, 1, storedIncrement + 1, [&](int, int, int) { return result; })};
        m_View.m_Markup.clear();
        m_View.WriteCalculatedCurves(0, 0, 0, 0, storedIncrement, false, 0);
    }

    // The paragraphs of style 1 written.
    std::vector<std::string> Titles() const { return OutlineLines("P1 "); }

    // The blank lines inside each table, in order.
    std::vector<int> BlankLinesInTables() const
    {
        std::vector<int> counts;
        bool inTable = false;
        for (const Tarko::CQvtCall& call : Tarko::CQvtFormat::Parse(m_View.m_Markup)) {
            if (call.m_Kind == Tarko::CQvtCall::START_TABLE) {
                inTable = true;
                counts.push_back(0);
            } else if (call.m_Kind == Tarko::CQvtCall::END_TABLE) {
                inTable = false;
            } else if (inTable && call.m_Kind == Tarko::CQvtCall::BLANK_LINE) {
                ++counts.back();
            }
        }
        return counts;
    }
};

TEST_F(SettlementCurvesTest, FlagClearedWritesNoCurves)
{
    Flags().m_bCalculatedCurves = false;
    Model().m_StageResults = {StageResults(1, 1, 1, 1, [](int, int, int) { return WithCurves(5, 12, 12, 12); })};
    m_View.WriteInitialTZCurves(0);
    m_View.WriteCalculatedCurves(0, 0, 0, 0, 0, false, 0);
    EXPECT_EQ(m_View.m_Markup, "");
}

TEST_F(SettlementCurvesTest, InitialCurvesOneTablePerNodeThenTheTip)
{
    CStageResults results = StageResults(1, 1, 1, 1, [](int, int, int) { return Result(1); });
    CPile_Soil_Results_Len_Sec_Inc& set = results.m_SoilProfileResults[0].m_SettlementResults;
    for (int d = 0; d < 11; ++d)
        set.m_vecInitialTZTables.push_back(Curve({{0.0f, 0.0f}, {0.002f, 500.0f * static_cast<float>(d + 1)}}));
    set.m_InitialTipLoadTable = Curve({{0.0f, 0.0f}, {0.01f, 2.0e6f}, {0.05f, 3.0e6f}});
    Model().m_StageResults = {results};
    m_View.WriteInitialTZCurves(0);

    const std::vector<std::string> titles = Titles();
    ASSERT_EQ(titles.size(), 13u);
    EXPECT_EQ(titles.front(), "P1 \nInitial T-Z Curves");
    EXPECT_EQ(titles[1], "P1 Node 1");
    EXPECT_EQ(titles[11], "P1 Node 11");
    EXPECT_EQ(titles.back(), "P1 Node 11 : Tip Load Curve");
    const std::vector<Tarko::CQvtTable> tables = Tables();
    ASSERT_EQ(tables.size(), 12u);
    EXPECT_EQ(tables[0].m_Widths, (std::vector<int>{8, 12}));
    EXPECT_EQ(Texts(tables[0].m_Rows[0]), (std::vector<std::string>{"z", "Force"}));
    EXPECT_EQ(Texts(tables[0].m_Rows[1]), (std::vector<std::string>{"[mm]", "[kN]"}));
    EXPECT_EQ(Texts(tables[10].m_Rows[3]), (std::vector<std::string>{"2", "5.5"}));
    EXPECT_EQ(Texts(tables[11].m_Rows[4]), (std::vector<std::string>{"50", "3000"}));

    // Fewer stored node curves than nodes: the missing ones get their title and header rows only.
    Model().m_StageResults[0].m_SoilProfileResults[0].m_SettlementResults.m_vecInitialTZTables.resize(4);
    m_View.m_Markup.clear();
    m_View.WriteInitialTZCurves(0);
    ASSERT_EQ(Tables().size(), 12u);
    EXPECT_EQ(Tables()[3].m_Rows.size(), 4u);
    EXPECT_EQ(Tables()[4].m_Rows.size(), 2u);
    EXPECT_EQ(Tables()[11].m_Rows.size(), 5u);
}

TEST_F(SettlementCurvesTest, CurveTitlesNameTheStoredIncrement)
{
    // The third stored increment holds analysis increment 15; its title reads LoadInc 3.
    Calculated(WithCurves(15, 12), 2);
    const std::vector<std::string> titles = Titles();
    ASSERT_EQ(titles.size(), 13u);
    EXPECT_EQ(titles.front(), "P1 \nT-Z Curves");
    EXPECT_EQ(titles[1], "P1 Stage 0 : LoadInc 3 : Node 1");
    EXPECT_EQ(titles[11], "P1 Stage 0 : LoadInc 3 : Node 11");
    EXPECT_EQ(titles.back(), "P1 Stage 0 : LoadInc 3 : Node 11 : Tip Load Curve");
    // No records: the point tables only.
    EXPECT_EQ(Tables().size(), 12u);
}

TEST_F(SettlementCurvesTest, HalfCycleTablesByCurveKind)
{
    // Three curves: two node curves and the tip, all logarithmic.
    Calculated(WithCurves(5, 3, 3, 3), 0);
    const std::vector<Tarko::CQvtTable> tables = Tables();
    ASSERT_EQ(tables.size(), 6u);
    // A node curve: ten groups of three rows; the tip: groups 1, 8 and 9.
    EXPECT_EQ(tables[1].m_Rows.size(), 30u);
    EXPECT_EQ(tables[5].m_Rows.size(), 9u);
    EXPECT_EQ(Texts(tables[5].m_Rows[3]),
              (std::vector<std::string>{"F<sub>max,i-2</sub>", "F<sub>max,i-1</sub>", "F<sub>max,i</sub>"}));
    EXPECT_EQ(Texts(tables[5].m_Rows[4]), (std::vector<std::string>{"[kN]", "[kN]", "[kN]"}));
    // F_max of half cycles i-2, i-1, i: 7.01, 7.11, 7.21 N in kN.
    EXPECT_EQ(Texts(tables[5].m_Rows[5]), (std::vector<std::string>{"0.00701", "0.00711", "0.00721"}));
    EXPECT_FALSE(tables[5].m_Rows[5].m_bStriped);
    EXPECT_EQ(tables[1].m_Rows[0].m_Cells[0].m_iStyle, 0x400001);
    // Blank lines inside: none in point tables, nine between ten groups, three in the tip's.
    EXPECT_EQ(BlankLinesInTables(), (std::vector<int>{0, 9, 0, 9, 0, 3}));

    const std::vector<std::string> outline = Outline();
    const auto index = std::find(outline.begin(), outline.end(), "P1 Half cycle index, i: 3");
    ASSERT_NE(index, outline.end());
    EXPECT_EQ(std::vector<std::string>(index - 3, index + 7),
              (std::vector<std::string>{"T2x4", "-", "-", "P1 Half cycle index, i: 3", "-",
                                        "P1 Load direction: Unloading", "-", "P1 Post peak: Yes", "-", "-"}));

    // The half-cycle widths stay in force for the point tables after it.
    EXPECT_EQ(tables[0].m_Widths, (std::vector<int>{8, 12}));
    EXPECT_EQ(tables[1].m_Widths, (std::vector<int>{15, 15, 15}));
    EXPECT_EQ(tables[2].m_Widths, (std::vector<int>{15, 15}));
}

TEST_F(SettlementCurvesTest, RecordsShorterThanTheCurvesOrNotInUse)
{
    // Four curves, two records of which only the first is in use: one half-cycle table.
    Calculated(WithCurves(5, 4, 2, 1), 0);
    EXPECT_EQ(Tables().size(), 5u);
    EXPECT_EQ(OutlineLines("P1 Half cycle").size(), 1u);
}

TEST_F(SettlementCurvesTest, InitialCurvesOnlyUnderTheFirstStageAndStoredIncrement)
{
    TwoLengths();
    Options().SetNum_Load_Inc(4);
    Options().SetOutputFreq(2);
    CStageResults results = StageResults(1, 2, 1, 2, [](int, int, int k) { return WithCurves(2 * (k + 1), 2); });
    Model().m_StageResults = {results, results};
    Model().m_Stages.push_back(Model().m_Stages[0]);

    m_View.WriteSettlementResults(0);
    // Two lengths, one section, two stored increments: initial curves twice, increment curves four times.
    EXPECT_EQ(OutlineLines("P1 \nInitial T-Z Curves").size(), 2u);
    EXPECT_EQ(OutlineLines("P1 \nT-Z Curves").size(), 4u);
    m_View.m_Markup.clear();
    m_View.WriteSettlementResults(1);
    EXPECT_TRUE(OutlineLines("P1 \nInitial T-Z Curves").empty());
    EXPECT_EQ(OutlineLines("P1 Stage 1 : LoadInc 2 : Node 1 : Tip Load Curve").size(), 2u);
}

} // namespace
