// The criteria legend of the report: its lines, numbering and the lists it chooses.
#include "engine/design/EC7.h"
#include "engine/design/EC7_UK.h"
#include "engine/design/GeoPileCode.h"
#include "engine/design/IS_2911.h"

#include "framework/QvtFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Tarko::CQvtCall;

// The paragraphs of a legend, after checking that each one is a plain paragraph followed by a blank line.
std::vector<std::string> Lines(const std::string& report)
{
    // Reads the written report back into its calls, so the tests compare paragraph text and not
    // the stored format.
    const std::vector<CQvtCall> calls = Tarko::CQvtFormat::Parse(report);
    std::vector<std::string> lines;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a vector.
    EXPECT_EQ(calls.size() % 2, 0u);
    // Testing i + 1 keeps both accesses in range for an empty report or an odd count: with 5
    // calls, pairs 0-1 and 2-3 are read and the fifth is left out, the check above having failed
    // already.
    for (std::size_t i = 0; i + 1 < calls.size(); i += 2) {
        EXPECT_EQ(calls[i].m_Kind, CQvtCall::STRING);
        EXPECT_EQ(calls[i].m_iStyle, 0);
        EXPECT_EQ(calls[i + 1].m_Kind, CQvtCall::BLANK_LINE);
        lines.push_back(calls[i].m_Text);
    }
    return lines;
}

const std::string kDirections = "*(C)-> Compression load, (T)-> Tension load";
const std::string kNegativeNote =
    "Note: Design resistance does not include any consideration of negative skin friction.";

TEST(CriteriaLegendTest, AllCriteriaListsTheSolidListsWhateverTheSection)
{
    CEC7 code;
    // The limit adds a third compression line and leaves the tension list at two. Numbering
    // restarts at 1 under each heading.
    code.SetCompressiveCapacityLimitedByPileMaterialStrength(true);
    const std::vector<std::string> expected = {
        "# Compression Limiting criteria:", "1 : DA1 C1", "2 : DA1 C2", "3 : Davo material compressive strength",
        "# Tension Limiting criteria:",     "1 : DA1 C1", "2 : DA1 C2",
    };
    // With the last argument true, both lists are written in full, so the four combinations of
    // section and direction must give identical text.
    for (bool solid : {true, false}) {
        for (bool compression : {true, false}) {
            SCOPED_TRACE(std::string(solid ? "solid" : "hollow") + (compression ? " compression" : " tension"));
            std::string report;
            code.WriteCriteriaLegend(report, solid, compression, true);
            EXPECT_EQ(Lines(report), expected);
        }
    }
}

TEST(CriteriaLegendTest, OneListFollowsTheSectionAndDirection)
{
    // The rows below hold plain pointers to these three objects, so they have to be declared first
    // and live as long as the table.
    CEC7 ec7;
    ec7.SetDesignApproach(CEC7::DA2);
    CEC7_UK uk;
    uk.SetBS8004SLS_Active(true);
    CIS_2911 is2911;
    struct Row
    {
        const char* m_Note;
        const CGeoPileCode* m_Code;
        bool m_bSolid;
        bool m_bCompression;
        std::vector<std::string> m_Criteria;
    };
    const Row rows[] = {
        {"EC7 DA2 hollow compression",
         &ec7,
         false,
         true,
         {"1 : DA2 [Plugged]", "2 : DA2 [Unplugged]", "3 : DA2 [Unplugged-Auto]"}},
        {"EC7 UK hollow tension with the check",
         &uk,
         false,
         false,
         {"1 : DA1 C1 [Shaft Tension]", "2 : DA1 C2 [Shaft Tension]", "3 : BS8004:2015 SLS Check [Shaft Tension]"}},
        {"IS 2911 solid compression", &is2911, true, true, {"1 : Global Factor (C)", "2 : Partial Factors (C)"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Note);
        // A single list has a different heading from the full legend and ends with the two fixed
        // notes, which the full legend does not carry.
        std::vector<std::string> expected = {"# Limiting criteria :"};
        expected.insert(expected.end(), row.m_Criteria.begin(), row.m_Criteria.end());
        expected.push_back(kDirections);
        expected.push_back(kNegativeNote);
        std::string report;
        Tarko::CQvtFormat::AddBlankLine(report); // what was there stays, the legend follows it
        const std::string before = report;
        row.m_Code->WriteCriteriaLegend(report, row.m_bSolid, row.m_bCompression, false);
        // ASSERT is needed here: if the report had become shorter than the earlier text, the
        // substr call below would throw.
        ASSERT_EQ(report.substr(0, before.size()), before);
        EXPECT_EQ(Lines(report.substr(before.size())), expected);
    }
}

} // namespace
