// The regression comparison of stored and new results: the equality rule, the rows of both tables, the increments and nodes compared, and the verdicts.
#include "app/regression/core/TestProcedure.h"

#include "app/document/PileDataModules.h"
#include "app/document/PileDoc.h"
#include "tests/common/ScriptedUserPrompt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Builds pairs of stored and new results in memory, has CTestProcedure compare them, and checks
// the returned flag together with the exact text of the report. The small builders make one
// capacity level, one stage around such levels and one settlement set; the fixture puts them into
// the document owned by the procedure, stored results on the old side and current ones on the new
// side. A test fills both sides first, changes one value, and only then runs the comparison.
// Expected numbers follow from the builders' formulas, so changing a builder shifts the expected
// rows of many tests.
bool HasText(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A level of capacity results with every compared value set (N, m).
CLoadResult CapacityLevel()
{
    CLoadResult level;
    level.SetDepth(5.0f);
    // The end bearings and resistances are set in newtons and expected in kN in the report, so
    // 10e3 here appears as 10.00. Most values differ from one another so that a swapped column
    // shows up in the expected rows.
    level.SetWallEndBear(10e3f);
    level.SetPlugEndBear(200e3f);
    level.SetEndBear(300e3f);
    level.SetIntSF(100e3f);
    level.SetIntSFAuto(80e3f);
    level.SetExtSF(400e3f);
    level.SetPlugCap(600e3f);
    level.SetUnplugCap(550e3f);
    level.SetUnplugCapAuto(520e3f);
    level.SetUltimateCap(700e3f);
    // Design and allowable capacity differ on purpose (500 and 280 kN): the working-load table is
    // expected to print 280.00 and the design-resistance table 500.00, which shows which of the
    // two was picked.
    level.SetDesignCap(500e3f);
    level.SetAllowableCap(280e3f);
    level.SetCriterion(2);
    level.SetExtSFTension(350e3f);
    level.SetUltimateCapTension(400e3f);
    level.SetDesignCapTension(300e3f);
    level.SetAllowableCapTension(180e3f);
    level.SetCriterionTension(1);
    return level;
}

// One stage of one profile and one cross-section holding the levels.
CStageResults CapacityStage(const std::vector<CLoadResult>& levels)
{
    CStageResults stage;
    // One profile and one section are the least that can hold levels. The settlement results of
    // the profile are left as constructed, so a test that needs them must assign them afterwards,
    // as FillSettlement does.
    stage.m_SoilProfileResults.resize(1);
    stage.m_SoilProfileResults[0].m_SectionResults.resize(1);
    stage.m_SoilProfileResults[0].m_SectionResults[0].m_LoadResults = levels;
    return stage;
}

// Both counts are odd, so halving them has to round: 7 increments give 3 as the middle one and 11
// nodes give 5. The expected rows and the row tables below depend on these two numbers.
constexpr int kIncrements = 7;
constexpr int kNodes = 11;

// Settlement results of one length and cross-section whose values name their increment k (1-based)
// and node n (0-based): level 1 - n m, shaft friction 10k + n kN/m2, stress 1000k + n kN/m2,
// displacement k + 0.1n mm, soil displacement at the first radius 0.5k mm; end-bearing stress
// 1000k + 1 kN/m2.
CPile_Soil_Results_Len_Sec_Inc SettlementSet()
{
    CPile_Soil_Results_Len_Sec_Inc set;
    set.SetSize(1, 1, kIncrements);
    for (int k = 1; k <= kIncrements; ++k) {
        CPile_Soil_Results result;
        // The result carries the 1-based number k but is stored at index k - 1. Tests that fetch
        // increment 3 therefore ask for index 2.
        result.SetIncrementNumber(k);
        result.SetEndBearingStress(1e6 * k + 1000.0);
        for (int n = 0; n < kNodes; ++n) {
            CPile_Soil_Results_Level node;
            // Worked example for k = 3, n = 4: level -3 m, friction 34000 Pa (34.00 kN/m2), stress
            // 3004000 Pa (3004.00 kN/m2) and displacement 0.0034 m (3.40 mm). Any printed cell can
            // thus be traced back to its increment and node.
            node.m_dLevel = 1.0 - n;
            node.m_dShaftSkinFriction = 1000.0 * (10 * k + n);
            node.m_dPileStress = 1e6 * k + 1000.0 * n;
            node.m_dPileDisplacement = 0.001 * k + 0.0001 * n;
            // Two soil displacements are stored per node, but only the first grows with k. A
            // report that took the second would print 0.10 mm for increment 3 instead of the
            // expected 1.50.
            node.m_vecSoilDisplacements.assign({0.0005 * k, 0.0001});
            result.m_vecLevelResults.push_back(node);
        }
        set.SetPileSoilResults(0, 0, k - 1, result);
    }
    return set;
}

class TestProcedureCompareTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This text labels the new rows "20.0 (new)", while the version set in the model's titles
        // below labels the old rows "19.9 (old)". They differ here so that the "Same version"
        // prefix appears only in tests that set the file's version to 20.0.
        SetProgramVersionTextForTests("20.0");
        auto document = std::make_unique<CPileDoc>(m_App, m_Prompt, m_UsageLog);
        CPileData& model = document->m_PileData;
        model.GetProgTitles().SetProgramVersion("19.9");
        // The defaults are a solid pile, working load, settlement off and the t-z method. Tests
        // override single options before they compare, and the model is built anew for each test,
        // so no override reaches the next one.
        model.m_PileGeometry.SetSolid(1);
        model.m_PileGeometry.SetCalcProf(0);
        // The depth of 10 m is what the length column of the settlement rows shows as 10.00.
        model.m_PileGeometry.SetPileBaseDepth(10.0f);
        model.m_AnalysisOptions.SetDesignOp(AnalysisOptions::WORKING_LOAD);
        model.m_AnalysisOptions.SetCalcSettlements(false);
        model.m_AnalysisOptions.SetNum_Load_Inc(kIncrements);
        model.m_AnalysisOptions.SetOutputFreq(1);
        model.m_AnalysisOptions.SetSettlementCalcMethod(AnalysisOptions::T_Z);
        // Ownership passes to the procedure here, so the local pointer must not be used
        // afterwards. Tests reach the model through Model() instead.
        m_Procedure.SetDocument(std::move(document));
    }
    // Takes back the version text set in SetUp, which does not belong to the fixture object and
    // would otherwise outlast the test.
    void TearDown() override { SetProgramVersionTextForTests(""); }

    // Needs a document in the procedure, because the pointer is dereferenced unchecked. Old(),
    // New() and the set accessors go through here, so none of them may be called after
    // SetDocument(nullptr).
    CPileData& Model() { return m_Procedure.GetDocument()->m_PileData; }
    // The stored results, loaded with the file in real use, are the comparison list; the current
    // run's results are the ordinary stage results. Swapping the two accessors would swap the old
    // and new rows.
    std::vector<CStageResults>& Old() { return Model().m_ComparisonStageResults; }
    std::vector<CStageResults>& New() { return Model().m_StageResults; }

    // Identical capacity results and the settlement sets in both lists, settlement on.
    void FillSettlement()
    {
        // Overrides the default of SetUp. A test that wants settlement off must set the option
        // after calling FillSettlement, not before.
        Model().m_AnalysisOptions.SetCalcSettlements(true);
        Old() = {CapacityStage({CapacityLevel()})};
        Old()[0].m_SoilProfileResults[0].m_SettlementResults = SettlementSet();
        // Copied last, once the old side is complete, so both sides start out equal and a test's
        // single change is the only difference.
        New() = Old();
    }
    // Refers to the first stage and profile without a range check, so New() must be filled first.
    // The reference is lost as soon as the list is assigned or cleared again.
    CPile_Soil_Results_Len_Sec_Inc& NewSet() { return New()[0].m_SoilProfileResults[0].m_SettlementResults; }
    CPile_Soil_Results_Len_Sec_Inc& OldSet() { return Old()[0].m_SoilProfileResults[0].m_SettlementResults; }

    // Runs the comparison; the report's text.
    std::string Compare(int expectedFlag)
    {
        Tarko::CTestReport report;
        // EXPECT is used rather than ASSERT because ASSERT can only be used in functions that
        // return void. After a wrong flag the text is still returned, and the caller's checks show
        // what the report said.
        EXPECT_EQ(m_Procedure.CompareResults(report), expectedFlag);
        EXPECT_TRUE(report.IsClosed());
        return report.GetText();
    }

    // Works line by line, so the searched part must not contain a line break. This suits the table
    // rows, each of which ends with one; multi-line passages are checked with HasText on the whole
    // text.
    static std::vector<std::string> LinesWith(const std::string& text, const std::string& part)
    {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            if (HasText(line, part))
                lines.push_back(line);
        return lines;
    }

    CPileAppState m_App;
    PileTest::CScriptedUserPrompt m_Prompt;
    CLocalUsageLog m_UsageLog;
    // Declared last so that it is destroyed first: the document it owns was built from the three
    // members above, which must outlive it. The factory lambda captures this for the same reason
    // and stays valid for the fixture's lifetime.
    CTestProcedure m_Procedure{m_App, [this] { return std::make_unique<CPileDoc>(m_App, m_Prompt, m_UsageLog); }};
};

TEST(TestProcedureTest, TheEqualityRuleTakesTheLargerOfHalfAPercentOfTheSumAndOneThousandth)
{
    struct Row
    {
        const char* note;
        double oldValue;
        double newValue;
        bool signedSum;
        bool different;
    };
    const double nan = std::nan("");
    const double infinity = std::numeric_limits<double>::infinity();
    // Traced examples: 100 and 100.4 differ by 0.4, below 0.005 x 200.4 = 1.002, so they count as
    // equal; 10 and 10.2 differ by 0.2, above 0.101. With a signed sum, -100 and -100.4 give a
    // bound of -1.002, so 0.001 is the larger one and 0.4 exceeds it.
    const Row rows[] = {
        {"within half a percent of the sum", 100.0, 100.4, false, false},
        {"beyond half a percent of the sum", 10.0, 10.2, false, true},
        {"within the absolute bound", 0.0005, 0.0012, false, false},
        {"beyond the absolute bound and the relative one", 0.0005, 0.002, false, true},
        {"negative pair, absolute sum", -100.0, -100.4, false, false},
        {"negative pair, signed sum: the absolute bound alone", -100.0, -100.4, true, true},
        {"positive pair, signed sum", 100.0, 100.4, true, false},
        {"negative pair within the absolute bound, signed sum", -100.0, -100.0005, true, false},
        {"a value that became NaN", 1.0, nan, false, true},
        {"NaN both times", nan, nan, false, false},
        {"a value that became infinite", 1.0, infinity, false, true},
        {"the same infinity", infinity, infinity, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        // The NaN and infinity rows need care in the rule: a comparison with NaN is false, and for
        // 1 and infinity both the difference and the bound are infinite, so a plain "difference
        // greater than bound" would call these pairs equal.
        EXPECT_EQ(CTestProcedure::IsDifferent(row.oldValue, row.newValue, row.signedSum), row.different);
        EXPECT_EQ(CTestProcedure::IsDifferent(row.newValue, row.oldValue, row.signedSum), row.different) << "symmetric";
    }
}

TEST_F(TestProcedureCompareTest, SolidRowsGiveOldNewAndAbsoluteDifferencesInKilonewtons)
{
    CLoadResult changed = CapacityLevel();
    // 700 against 710 kN: the difference of 10 is above 0.005 x 1410 = 7.05, so this one column
    // makes the result different.
    changed.SetUltimateCap(710e3f);
    Old() = {CapacityStage({CapacityLevel()})};
    New() = {CapacityStage({changed})};

    const std::string text = Compare(-1);
    // rfind with start position 0 can match only at the very beginning, so a result of 0 means the
    // report starts with this header and nothing is written before it.
    EXPECT_EQ(
        text.rfind(
            "<table id=edit border=2 cellspacing=0><tr><td rowspan = 2>Version </td><td rowspan = 2>Stage</td><td "
            "rowspan = 2>Soil profile</td><td rowspan = 2>Cross-section</td><td rowspan = 2>Depth [m]</td><td "
            "colspan = 5>Compression</td><td colspan = 4>Tension</td></tr>\n<tr><td> Ultimate Base Capacity "
            "[kN]</td>",
            0),
        0u);
    // One unbroken passage from the heading to the closing html tag. It fixes the order old, new,
    // difference and also shows that a single group of rows was written and that nothing follows
    // the verdict.
    const std::string rows =
        "<p>Capacity Checks</p>\n"
        "<tr><td>19.9 (old)</td><td>Stage 0</td><td>1</td><td>1</td><td> 5.00</td> <td> 300.00 </td> <td> 400.00 </td> "
        "<td> 700.00 </td> <td> 280.00</td><td> 2</td><td> 350.00 </td> <td>  400.00 </td> <td>  180.00 "
        "</td><td>1</td></tr>\n"
        "<tr><td>20.0 (new)</td><td>Stage 0</td><td>1</td><td>1</td><td> 5.00</td> <td> 300.00 </td> <td> 400.00 </td> "
        "<td> 710.00 </td> <td> 280.00</td><td> 2</td><td> 350.00 </td> <td>  400.00 </td> <td>  180.00 "
        "</td><td>1</td></tr>\n"
        "<tr><td>Abs. Diff.</td><td> </td><td> </td><td> </td><td> 0.00</td> <td> 0.00 </td> <td> 0.00 </td> <td> "
        "10.00 </td> <td> 0.00</td><td> 0 </td><td> 0.00 </td> <td>  0.00 </td> <td>  0.00 </td><td>0 </td></tr>\n"
        "</table>\n"
        "**Different capacity results**\n"
        "\n</body>\n</html>\n";
    EXPECT_TRUE(HasText(text, rows)) << text;
    EXPECT_FALSE(HasText(text, "Settlement Checks")) << "the settlement analysis is off";
}

TEST_F(TestProcedureCompareTest, HollowRowsShowEveryCapacityColumnAndTheDesignCapacityOfTheDesignMethods)
{
    Model().m_PileGeometry.SetSolid(0);
    Model().m_AnalysisOptions.SetDesignOp(AnalysisOptions::DESIGN_RESISTANCE);
    CLoadResult changed = CapacityLevel();
    // Changes a value that only the hollow table prints: 520 against 530 kN, a difference of 10
    // over the bound of 0.005 x 1050 = 5.25. The solid table would not notice it.
    changed.SetUnplugCapAuto(530e3f);
    Old() = {CapacityStage({CapacityLevel()})};
    New() = {CapacityStage({changed})};

    const std::string text = Compare(-1);
    // The eleven compression columns are the values after the depth up to the criterion: 10, 200,
    // 100, 80, 400, 600, 550, 520, 700, 500 and 2. The total end bearing of 300 kN is not among
    // them.
    EXPECT_TRUE(HasText(text, "<td colspan = 11>Compression</td>")) << text;
    EXPECT_TRUE(HasText(text, "<tr><td>Wall End Bearing [kN]</td>")) << text;
    EXPECT_TRUE(HasText(
        text, "<tr><td>19.9 (old)</td><td>Stage 0</td><td>1</td><td>1</td><td> 5.00 </td> <td> 10.00 </td> <td> 200.00 "
              "</td> <td> 100.00 </td> <td> 80.00 </td> <td> 400.00 </td> <td> 600.00 </td> <td>  550.00 </td> <td> "
              "520.00 </td> <td>  700.00 </td> <td> 500.00 </td><td> 2</ td><td> 350.00</td> <td>  400.00 </td> <td>  "
              "300.00</td><td> 1</td></tr>\n"))
        << text;
    EXPECT_TRUE(HasText(
        text,
        "<tr><td>Abs. Diff.</td><td> </td><td> </td><td> </td><td> 0.00 </td> <td> 0.00 </td> <td> 0.00 </td> "
        "<td> 0.00 </td> <td> 0.00 </td> <td> 0.00 </td><td> 0.00 </td><td> 0.00 </td> <td> 10.00 </td> <td>  "
        "0.00 </td> <td> 0.00 </td><td> 0</ td><td> 0.00</td> <td>  0.00 </td> <td>  0.00</td><td> 0</td></tr>\n"))
        << text;
}

TEST_F(TestProcedureCompareTest, OnlyTheHollowTableComparesANegativePairByTheAbsoluteBoundAlone)
{
    struct Row
    {
        const char* note;
        int solid;
        float oldFriction; // N, external skin friction
        float newFriction;
        int flag;
    };
    // The first two rows use the same numbers and differ only in the section type. In kN, -100 and
    // -100.4 differ by 0.4: the solid table allows 1.002, from the absolute sum, while the hollow
    // one adds with the sign and is left with 0.001.
    const Row rows[] = {
        {"solid, negative pair within half a percent", 1, -100e3f, -100.4e3f, 0},
        {"hollow, the same negative pair", 0, -100e3f, -100.4e3f, -1},
        {"hollow, a positive pair within half a percent", 0, 100e3f, 100.4e3f, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        Model().m_PileGeometry.SetSolid(row.solid);
        CLoadResult oldLevel = CapacityLevel();
        oldLevel.SetExtSF(row.oldFriction);
        CLoadResult newLevel = CapacityLevel();
        newLevel.SetExtSF(row.newFriction);
        // Both lists are replaced on each pass, so nothing from the previous row of the table
        // remains.
        Old() = {CapacityStage({oldLevel})};
        New() = {CapacityStage({newLevel})};
        const std::string text = Compare(row.flag);
        EXPECT_TRUE(HasText(text, row.flag == 0 ? "Identical capacity results" : "**Different capacity results**"));
    }
}

TEST_F(TestProcedureCompareTest, CapacityVerdictsNameMissingResultsAndTheSameVersion)
{
    struct Row
    {
        const char* note;
        std::vector<CStageResults> stored;
        std::vector<CStageResults> current;
        const char* version; // of the file
        int flag;
        const char* verdict;
    };
    // Left without any profile result. This is expected to give -1, unlike an empty stored list,
    // which gives kNothingCompared although the verdict text is the same.
    CStageResults withoutProfiles;
    CStageResults twoProfiles = CapacityStage({CapacityLevel()});
    twoProfiles.m_SoilProfileResults.push_back(twoProfiles.m_SoilProfileResults[0]);
    // The pair is used with the longer section on the stored side, so a stored level finds no
    // partner among the new ones. That has to count as a difference and not be skipped.
    CStageResults shorter = CapacityStage({CapacityLevel()});
    CStageResults longer = CapacityStage({CapacityLevel(), CapacityLevel()});
    // Each verdict begins with the end of the table. This fixes its place and also rules out a
    // "Same version - " prefix in the rows with version 19.9, because the prefix would stand
    // between the two.
    const Row rows[] = {
        {"same version, identical",
         {CapacityStage({CapacityLevel()})},
         {CapacityStage({CapacityLevel()})},
         "20.0",
         0,
         "</table>\nSame version - Identical capacity results\n"},
        {"earlier version, identical",
         {CapacityStage({CapacityLevel()})},
         {CapacityStage({CapacityLevel()})},
         "19.9",
         0,
         "</table>\nIdentical capacity results\n"},
        {"nothing stored",
         {},
         {CapacityStage({CapacityLevel()})},
         "20.0",
         CTestProcedure::kNothingCompared,
         "</table>\nSame version - **No updated results to check against.**\n"},
        {"a stored stage without profile results",
         {withoutProfiles},
         {withoutProfiles},
         "19.9",
         -1,
         "</table>\n**No updated results to check against.**\n"},
        {"no new results",
         {CapacityStage({CapacityLevel()})},
         {},
         "19.9",
         -1,
         "</table>\n**Different capacity results**\n"},
        {"a stored level the new section lacks",
         {longer},
         {shorter},
         "19.9",
         -1,
         "</table>\n**Different capacity results**\n"},
        {"a new profile the stored stage lacks",
         {CapacityStage({CapacityLevel()})},
         {twoProfiles},
         "19.9",
         -1,
         "</table>\n**Different**\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        Old() = row.stored;
        New() = row.current;
        // The running version is 20.0, so a row with "20.0" here is the same-version case.
        Model().GetProgTitles().SetProgramVersion(row.version);
        const std::string text = Compare(row.flag);
        EXPECT_TRUE(HasText(text, row.verdict)) << text;
    }
}

TEST_F(TestProcedureCompareTest, SettlementComparesIncrementsOneHalfAndLastAndThreeNodesAndTheBase)
{
    FillSettlement();
    const std::string text = Compare(0);
    EXPECT_TRUE(HasText(text,
                        "<p>Settlement Checks</p>\n<table id=edit border=2 cellspacing=0><tr><td>Version</td><td>"
                        "Davo Length</td><td>Stage</td><td>Profile</td><td>Section</td><td>Load Increment</td><td>"
                        "Level [m]</td><td >Shaft Skin Friction [kN/m2]</td><td >Davo Stress [kN/m2]</td><td >"
                        "Davo Displacement [mm]</td></tr>\n"))
        << text;

    // Increment and level of every old node row: 7 stored increments give 1, 3 and 7; 11 nodes give
    // 1, 5 and 10 (levels 1, -3 and -8), then the base node 11 in a row of its own.
    std::set<std::pair<int, std::string>> compared;
    // Only node rows match: base rows have the words "Base Pressure" in place of a level, and
    // capacity rows have no "Section 1" cell. The first character of the level is a minus sign or
    // a blank. The spacing is that of the t-z table; the elastic continuum rows have two blanks
    // after the section.
    const std::regex node(R"(<td>Section 1</td> <td>(\d+)</td> <td>([- ]\d+\.\d\d)</td>)");
    for (const std::string& line : LinesWith(text, "<tr><td>19.9 (old)</td>")) {
        std::smatch match;
        if (std::regex_search(line, match, node))
            compared.emplace(std::stoi(match[1]), match[2]);
    }
    const std::set<std::pair<int, std::string>> expected = {{1, " 1.00"}, {1, "-3.00"}, {1, "-8.00"},
                                                            {3, " 1.00"}, {3, "-3.00"}, {3, "-8.00"},
                                                            {7, " 1.00"}, {7, "-3.00"}, {7, "-8.00"}};
    // Comparing whole sets catches both a missing and an extra increment or node. Repeated rows
    // would go unnoticed, as a set keeps one of each.
    EXPECT_EQ(compared, expected);
    EXPECT_EQ(LinesWith(text, "Base Pressure").size(), 9u) << "old, new and difference for each increment";

    EXPECT_TRUE(HasText(text, "<tr><td>19.9 (old)</td> <td> 10.00</td> <td>Stage 0</td> <td>Soil Profile 1</td> "
                              "<td>Section 1</td> <td>3</td> <td>-3.00</td> <td> 34.00 </td> <td> 3004.00 </td> <td> "
                              "3.40 </td> </tr>\n"
                              "<tr><td>20.0 (new)</td> <td> 10.00</td> <td>Stage 0</td> <td>Soil Profile 1</td> "
                              "<td>Section 1</td> <td>3</td> <td>-3.00</td> <td> 34.00 </td> <td> 3004.00 </td> <td> "
                              "3.40 </td> </tr>\n"
                              "<tr><td>Abs. Diff.</td> <td> 10.00</td> <td>Stage 0</td> <td>Soil Profile 1</td> "
                              "<td>Section 1</td> <td>3</td> <td> 0.00</td> <td> 0.00 </td> <td> 0.00 </td> <td> "
                              "0.00 </td> </tr>\n"))
        << text;
    // With the t-z method the base pressure comes from the end-bearing stress, 7 x 1000 + 1 =
    // 7001.00, and not from the last node's friction, which would give 80.00. The base
    // displacement is that of node 11: 7 + 0.1 x 10 = 8.00 mm.
    EXPECT_TRUE(HasText(text, "<tr><td>19.9 (old)</td> <td> 10.00</td> <td>Stage 0</td> <td>Soil Profile 1</td> "
                              "<td>Section 1</td> <td>7</td> <td>Base Pressure</td> <td> 7001.00 </td> <td>Base "
                              "Displacement</td> <td> 8.00 </td></tr>\n"))
        << text;
    EXPECT_TRUE(HasText(text, "</table>\nIdentical settlement results\n\n</body>\n</html>\n")) << text;
}

TEST_F(TestProcedureCompareTest, ADifferenceCountsOnlyAtTheIncrementsAndNodesCompared)
{
    struct Row
    {
        const char* note;
        int increment; // 1-based
        int node;      // 1-based
        int flag;
    };
    // The first three rows change a value that is left out of the comparison and must still give
    // 0; the last three hit a compared increment and node. The compared ones are increments 1, 3
    // and 7 with nodes 1, 5, 10 and the base node 11.
    const Row rows[] = {
        {"increment 2 is not compared", 2, 5, 0},
        {"node 3 is not compared", 3, 3, 0},
        {"node 11 of an increment not compared", 4, 11, 0},
        {"increment 3, node 5", 3, 5, -1},
        {"increment 1, node 10", 1, 10, -1},
        {"the base node of the last increment", 7, 11, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        // Resets both sides, since the change made for the previous row would otherwise still be
        // in the new set.
        FillSettlement();
        // The result is changed as a local copy and has to be written back below to reach the set.
        CPile_Soil_Results result = NewSet().GetPileSoilResults(0, 0, row.increment - 1);
        CNodeValue& displacement = result.m_vecLevelResults[static_cast<std::size_t>(row.node - 1)].m_dPileDisplacement;
        // Adds 10 mm, far beyond the bound: increment 3, node 5 goes from 3.40 to 13.40 mm, where
        // only 0.005 x 16.8 = 0.084 is allowed. A flag of 0 can therefore only mean that the node
        // was not compared.
        displacement = displacement + 0.01;
        NewSet().SetPileSoilResults(0, 0, row.increment - 1, result);
        const std::string text = Compare(row.flag);
        EXPECT_TRUE(HasText(text, row.flag == 0 ? "Identical settlement results" : "**Different settlement results**"))
            << text;
    }
}

TEST_F(TestProcedureCompareTest, SettlementVerdictsNameFailureMismatchesAndMissingResults)
{
    {
        SCOPED_TRACE("a failure option that changed");
        FillSettlement();
        // Index 2 is increment 3, the middle one of the three compared. Increment 1 is thus
        // compared as usual before the mismatch, and increment 7 would come after it.
        CPile_Soil_Results result = NewSet().GetPileSoilResults(0, 0, 2);
        result.SetFailureOption(CPile_Soil_Results::NotConverged);
        NewSet().SetPileSoilResults(0, 0, 2, result);
        const std::string text = Compare(-1);
        // This verdict has a full stop before the asterisks, which sets it apart from the one for
        // differing values.
        EXPECT_TRUE(HasText(text, "**Different settlement results.**\n")) << text;
        EXPECT_TRUE(LinesWith(text, "<td>7</td>").empty()) << "the increments after the mismatch are not compared";
    }
    {
        SCOPED_TRACE("both failed alike");
        FillSettlement();
        for (CPile_Soil_Results_Len_Sec_Inc* set : {&NewSet(), &Old()[0].m_SoilProfileResults[0].m_SettlementResults}) {
            CPile_Soil_Results result = set->GetPileSoilResults(0, 0, 0);
            result.SetFailureOption(CPile_Soil_Results::DisplacementExceeded);
            set->SetPileSoilResults(0, 0, 0, result);
        }
        const std::string text = Compare(0);
        // The search is case-sensitive: settlement rows contain "Soil Profile 1", while the
        // capacity header says "Soil profile". An empty result therefore means that no settlement
        // row was written, not even for the failed increment itself.
        EXPECT_TRUE(LinesWith(text, "Soil Profile").empty()) << "the later increments are skipped";
        EXPECT_TRUE(HasText(text, "Identical settlement results")) << text;
    }
    {
        SCOPED_TRACE("a new set smaller than the stored one");
        FillSettlement();
        // Leaves 2 increments against the 7 stored, so the stored set has increments without a
        // partner.
        NewSet().SetSize(1, 1, 2);
        const std::string text = Compare(-1);
        EXPECT_TRUE(HasText(text, "**Different settlement results**\n")) << text;
    }
    {
        SCOPED_TRACE("nothing stored");
        FillSettlement();
        Old().clear();
        const std::string text = Compare(CTestProcedure::kNothingCompared);
        // Two lines are expected because the capacity check and the settlement check each give
        // their own verdict.
        EXPECT_EQ(LinesWith(text, "**No updated results to check against.**").size(), 2u) << text;
    }
}

TEST_F(TestProcedureCompareTest, TheElasticContinuumWithRadiiAddsTheSoilDisplacementAtTheFirstRadius)
{
    FillSettlement();
    Model().m_AnalysisOptions.SetSettlementCalcMethod(AnalysisOptions::ELASTIC_PLASTIC);
    // Two radii are given, but the heading and the rows are expected to show only the first, 2.50
    // m.
    Model().m_DisplacementRadii.push_back(Tarko::Storage<double>(2.5, 0));
    Model().m_DisplacementRadii.push_back(Tarko::Storage<double>(4.0, 0));

    const std::string text = Compare(0);
    EXPECT_TRUE(HasText(text, "<td>Section</td><td>Load Increament</td><td>Level [m]</td><td >Shaft Skin Friction "
                              "[kN/m2]</td><td >Davo Stress [kN/m2]</td><td >Davo Displacement [mm]</td><td >Soil "
                              "Displacement at radius 2.50 [m] from Davo [mm]</td></tr>\n"))
        << text;
    // For increment 3 the added last cell is 0.5 x 3 = 1.50 mm.
    EXPECT_TRUE(HasText(text, "<tr><td>19.9 (old)</td> <td> 10.00</td> <td>Stage 0</td> <td>Soil Profile 1</td> "
                              "<td>Section 1</td>  <td>3</td> <td>-3.00</td> <td> 34.00 </td> <td> 3004.00 </td> <td> "
                              "3.40 </td> <td> 1.50 </td> </tr>\n"))
        << text;

    // Index 6 is increment 7. Its first node's soil displacement goes from 3.5 to 13.5 mm, so the
    // extra column is compared and not merely printed.
    CPile_Soil_Results result = NewSet().GetPileSoilResults(0, 0, 6);
    result.m_vecLevelResults[0].m_vecSoilDisplacements[0] += 0.01;
    NewSet().SetPileSoilResults(0, 0, 6, result);
    EXPECT_TRUE(HasText(Compare(-1), "**Different settlement results**"));
}

TEST_F(TestProcedureCompareTest, SettlementValuesAreComparedInTheUnitsTheirColumnsShow)
{
    using Set = void (*)(CPile_Soil_Results&, double);
    // The setters are plain function pointers, which only lambdas without captures convert to.
    // front() is node 1, printed as a node row, and back() is node 11, printed in the base row.
    const Set head = [](CPile_Soil_Results& r, double v) { r.m_vecLevelResults.front().m_dPileDisplacement = v; };
    const Set base = [](CPile_Soil_Results& r, double v) { r.m_vecLevelResults.back().m_dPileDisplacement = v; };
    const Set soil = [](CPile_Soil_Results& r, double v) { r.m_vecLevelResults.front().m_vecSoilDisplacements[0] = v; };
    const Set endBearing = [](CPile_Soil_Results& r, double v) { r.SetEndBearingStress(v); };
    const Set toeFriction = [](CPile_Soil_Results& r, double v) {
        r.m_vecLevelResults.back().m_dShaftSkinFriction = v;
    };
    struct Row
    {
        const char* note;
        AnalysisOptions::SETT_CALC_METH method;
        Set set;         // into the first increment
        double oldValue; // SI: m, Pa
        double newValue;
        int flag;
        const char* shown; // part of the new row
    };
    // The unit decides the outcome: 5.0 against 5.9 mm is 0.0009 in metres, under the 0.001 bound,
    // and would pass as equal. In millimetres 0.9 stands against 0.005 x 10.9 = 0.0545 and is a
    // difference. For the pressures, 1000 and 1004 kN/m2 differ by 4, within 0.005 x 2004 = 10.02.
    const Row rows[] = {
        {"head settlement 5.0 -> 5.9 mm", AnalysisOptions::T_Z, head, 0.0050, 0.0059, -1,
         "<td> 1000.00 </td> <td> 5.90 </td> </tr>"},
        {"head settlement 5.000 -> 5.0004 mm, within 0.001 mm", AnalysisOptions::T_Z, head, 0.0050, 0.0050004, 0,
         "<td> 1000.00 </td> <td> 5.00 </td> </tr>"},
        {"base settlement 5.0 -> 5.9 mm", AnalysisOptions::ELASTIC_PLASTIC, base, 0.0050, 0.0059, -1,
         "<td>Base Displacement</td> <td> 5.90 </td></tr>"},
        {"soil displacement at the first radius 1.0 -> 1.2 mm", AnalysisOptions::ELASTIC_PLASTIC, soil, 0.0010, 0.0012,
         -1, "<td> 1.00 </td> <td> 1.20 </td> </tr>"},
        {"t-z end bearing 1000 -> 2000 kN/m2", AnalysisOptions::T_Z, endBearing, 1e6, 2e6, -1,
         "<td>Base Pressure</td> <td> 2000.00 </td>"},
        {"t-z end bearing 1000 -> 1004 kN/m2, within half a percent", AnalysisOptions::T_Z, endBearing, 1e6, 1.004e6, 0,
         "<td>Base Pressure</td> <td> 1004.00 </td>"},
        {"elastic continuum base pressure 1000 -> 2000 kN/m2", AnalysisOptions::ELASTIC_PLASTIC, toeFriction, 1e6, 2e6,
         -1, "<td>Base Pressure</td> <td> 2000.00 </td>"},
    };
    // Added once before the loop, as FillSettlement does not touch the radii. The t-z rows also
    // run with this radius, and their expected row ends with the pile displacement, so a radius
    // alone does not add the soil column.
    Model().m_DisplacementRadii.push_back(Tarko::Storage<double>(2.5, 0));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        FillSettlement();
        Model().m_AnalysisOptions.SetSettlementCalcMethod(row.method);
        // Both sides get their own value, replacing what SettlementSet put there. The first
        // increment is used because it is among those compared.
        for (auto [set, value] : {std::pair{&OldSet(), row.oldValue}, std::pair{&NewSet(), row.newValue}}) {
            CPile_Soil_Results result = set->GetPileSoilResults(0, 0, 0);
            row.set(result, value);
            set->SetPileSoilResults(0, 0, 0, result);
        }
        const std::string text = Compare(row.flag);
        EXPECT_TRUE(HasText(text, row.flag == 0 ? "Identical settlement results" : "**Different settlement results**"))
            << text;
        // Only new rows are searched, so a match shows that the new value itself was printed and
        // not the old one or the difference.
        const std::vector<std::string> newRows = LinesWith(text, "<tr><td>20.0 (new)</td>");
        EXPECT_TRUE(std::ranges::any_of(newRows, [&](const std::string& line) { return HasText(line, row.shown); }))
            << text;
    }
}

TEST_F(TestProcedureCompareTest, StoredResultsWithoutValuesAreNotComparedRatherThanIdentical)
{
    // Results sized for a run but never filled: one profile result per stage, no section, no
    // settlement result.
    CStageResults placeholder;
    // The profile exists but holds no section, which is expected to give kNothingCompared, whereas
    // a stage with no profile at all gives -1 in the capacity verdict test.
    placeholder.m_SoilProfileResults.resize(1);
    struct Row
    {
        const char* note;
        bool settlement;
        std::vector<CStageResults> stored;
        int flag;
        std::vector<const char*> verdicts; // in the report's order
    };
    // The third row shows that one part with values is enough: the capacities agree, so the flag
    // is kResultsAgree even though the settlement part had nothing to compare. The text after each
    // verdict tells the capacity verdict from the settlement one.
    const Row rows[] = {
        {"capacity placeholders",
         false,
         {placeholder},
         CTestProcedure::kNothingCompared,
         {"</table>\nNo stored results to compare\n"}},
        {"capacity and settlement placeholders",
         true,
         {placeholder},
         CTestProcedure::kNothingCompared,
         {"</table>\nNo stored results to compare\n<p>Settlement Checks</p>",
          "</table>\nNo stored results to compare\n\n</body>"}},
        {"capacity compared, settlement placeholders",
         true,
         {CapacityStage({CapacityLevel()})},
         CTestProcedure::kResultsAgree,
         {"</table>\nIdentical capacity results\n", "</table>\nNo stored results to compare\n\n</body>"}},
        {"nothing stored at all",
         true,
         {},
         CTestProcedure::kNothingCompared,
         {"</table>\n**No updated results to check against.**\n<p>Settlement Checks</p>",
          "</table>\n**No updated results to check against.**\n\n</body>"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        FillSettlement();
        // Has to follow FillSettlement, which turns settlement on, and the stored list below is
        // replaced after it for the same reason. The new side keeps its full results.
        Model().m_AnalysisOptions.SetCalcSettlements(row.settlement);
        Old() = row.stored;
        const std::string text = Compare(row.flag);
        for (const char* verdict : row.verdicts)
            EXPECT_TRUE(HasText(text, verdict)) << verdict << "\n" << text;
        EXPECT_FALSE(HasText(text, "Identical settlement results")) << text;
    }
}

TEST_F(TestProcedureCompareTest, WithoutADocumentNothingAgrees)
{
    // From here on the fixture's model accessors must not be used; TearDown does not use them. The
    // report is expected to be closed even on this early way out.
    m_Procedure.SetDocument(nullptr);
    Tarko::CTestReport report;
    EXPECT_EQ(m_Procedure.CompareResults(report), -1);
    EXPECT_TRUE(report.IsClosed());
}

} // namespace
