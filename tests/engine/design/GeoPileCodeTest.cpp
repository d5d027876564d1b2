// What every design code promises through the common interface: numbering, copies, report rows.
#include "engine/design/EC7.h"
#include "engine/design/EC7_UK.h"
#include "engine/design/GeoPileCode.h"
#include "engine/design/IS_2911.h"

#include "framework/QvtFormat.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The codes in the settings that change their criterion lists.
std::vector<std::pair<std::string, std::function<std::unique_ptr<CGeoPileCode>()>>> Codes()
{
    // Each entry pairs a note with a factory, so each test loop starts from a newly made code
    // object and no setting leaks from one case to the next. The list holds 3 x 2 + 2 x 2 + 2 = 12
    // entries.
    std::vector<std::pair<std::string, std::function<std::unique_ptr<CGeoPileCode>()>>> codes;
    for (auto approach : {CEC7::DA1, CEC7::DA2, CEC7::DA3}) {
        for (bool limit : {false, true}) {
            // The number in the note is the enumerator's own value. The factory runs after the
            // loops have ended, so it captures approach and limit by value. The word "limited"
            // matters beyond the trace: the report test searches the note for it.
            codes.emplace_back("EC7 approach " + std::to_string(approach) + (limit ? " limited" : ""), [=] {
                auto code = std::make_unique<CEC7>();
                code->SetDesignApproach(approach);
                code->SetCompressiveCapacityLimitedByPileMaterialStrength(limit);
                return std::unique_ptr<CGeoPileCode>(std::move(code));
            });
        }
    }
    for (bool check : {false, true}) {
        for (bool limit : {false, true}) {
            codes.emplace_back(std::string("EC7 UK") + (check ? " SLS" : "") + (limit ? " limited" : ""), [=] {
                auto code = std::make_unique<CEC7_UK>();
                code->SetBS8004SLS_Active(check);
                code->SetCompressiveCapacityLimitedByPileMaterialStrength(limit);
                return std::unique_ptr<CGeoPileCode>(std::move(code));
            });
        }
    }
    for (bool limit : {false, true}) {
        codes.emplace_back(std::string("IS 2911") + (limit ? " limited" : ""), [=] {
            auto code = std::make_unique<CIS_2911>();
            code->SetCompressiveCapacityLimitedByPileMaterialStrength(limit);
            return std::unique_ptr<CGeoPileCode>(std::move(code));
        });
    }
    return codes;
}

// The end condition a criterion's description announces; solid sections and tension are plugged.
CGeoPileCode::PILE_END_CONDITION AnnouncedEnd(const std::string& description)
{
    // The closing bracket is part of each tag, so "[Unplugged]" does not match inside
    // "[Unplugged-Auto]" and the order of the two searches does not matter.
    if (description.find("[Unplugged-Auto]") != std::string::npos)
        return CGeoPileCode::UNPLUGGED_AUTO;
    if (description.find("[Unplugged]") != std::string::npos)
        return CGeoPileCode::UNPLUGGED;
    // Reached by "[Plugged]" and by a description without an end tag, such as "Global Factor (C)"
    // or "Shaft Tension (T)".
    return CGeoPileCode::PLUGGED;
}

TEST(GeoPileCodeTest, DescriptionOfIndexAndEndConditionOfNumberDescribeTheSameCriterion)
{
    for (const auto& [note, make] : Codes()) {
        const auto code = make();
        for (bool compression : {true, false}) {
            for (bool solid : {true, false}) {
                const int count = code->GetNumCriteria(compression, solid);
                for (int i = 0; i < count; ++i) {
                    const std::string description = code->GetCriteriaDescription(i, compression, solid);
                    SCOPED_TRACE(note + ": " + description);
                    // The material criterion has no load combination to compare, so it is only
                    // checked for its place: in compression, after all the others. That place
                    // keeps i + 1 the right number for the criteria before it.
                    if (description == "Davo material compressive strength") {
                        EXPECT_TRUE(compression);
                        EXPECT_EQ(i, count - 1) << "the material criterion is the last";
                        continue;
                    }
                    // Starting from 0 makes the check for a load of at least 1 fail if the call
                    // leaves the number unset. The end condition likewise starts as UNPLUGGED, so
                    // a plugged criterion passes only when the call writes it.
                    int load = 0, material = 0, secondary = 0, negative = 0;
                    CGeoPileCode::PILE_END_CONDITION end = CGeoPileCode::UNPLUGGED;
                    // Descriptions are indexed from 0 and capacity criteria numbered from 1, so
                    // index 0 is criterion 1.
                    code->GetLoad_Material_CombinationFromCapacityCriterion(i + 1, compression, solid, load, material,
                                                                            secondary, negative, end);
                    EXPECT_EQ(end, AnnouncedEnd(description));
                    EXPECT_GE(load, 1);
                    // Comparing two truth values checks both directions: load set 3 needs "BS8004"
                    // in the text, and that text needs load set 3. The next line ties set 2 to
                    // "C2" in the same way, so a description with neither must not give set 2 or
                    // 3.
                    EXPECT_EQ(load == 3, description.find("BS8004") != std::string::npos);
                    EXPECT_EQ(load == 2, description.find("C2") != std::string::npos);
                }
            }
        }
    }
}

TEST(GeoPileCodeTest, CloneIsAnIndependentCopyOfTheSameClass)
{
    CEC7_UK uk;
    uk.SetA1_NSF_Factor(1.3);
    uk.SetCompressiveCapacityLimitedByPileMaterialStrength(true);
    // Cloning through the base reference shows that the call reaches the derived class. A copy cut
    // down to the base would make the cast below give null, and the ASSERT stops before that
    // pointer is used.
    const CGeoPileCode& asBase = uk;
    std::unique_ptr<CGeoPileCode> copy(asBase.Clone());
    auto* ukCopy = dynamic_cast<CEC7_UK*>(copy.get());
    ASSERT_NE(ukCopy, nullptr);
    EXPECT_EQ(*ukCopy, uk);
    // Changing the copy to 2.0 must leave the original at 1.3, which rules out shared state for
    // this factor.
    ukCopy->SetA1_NSF_Factor(2.0);
    EXPECT_DOUBLE_EQ(uk.GetA1_NSF_Factor(), 1.3);

    CIS_2911 is2911;
    is2911.SetGlobalComp(3.0);
    // Called on the derived type, the clone goes into a pointer of that type without a cast.
    std::unique_ptr<CIS_2911> isCopy(is2911.Clone());
    EXPECT_EQ(*isCopy, is2911);
}

TEST(GeoPileCodeTest, CodeSpecificDataAppendsWholeRowsOfTextCells)
{
    for (const auto& [note, make] : Codes()) {
        SCOPED_TRACE(note);
        const auto code = make();
        std::string report;
        // The table is opened here because the code under test appends rows only; this call is
        // then the first one parsed.
        Tarko::CQvtFormat::StartTable(report, 2);
        code->WriteCodeSpecificData(report);
        const std::vector<Tarko::CQvtCall> calls = Tarko::CQvtFormat::Parse(report);
        ASSERT_GT(calls.size(), 1u);
        EXPECT_EQ(calls.front().m_Kind, Tarko::CQvtCall::START_TABLE) << "the caller's table is left open";
        // A row is four calls: row start, label cell, value cell, row end. Three rows would give 1
        // + 3 x 4 = 13 calls. This has to be an ASSERT, since the loop below reads up to i + 3 and
        // relies on whole rows.
        ASSERT_EQ((calls.size() - 1) % 4, 0u);
        std::vector<std::string> labels;
        for (std::size_t i = 1; i < calls.size(); i += 4) {
            EXPECT_EQ(calls[i].m_Kind, Tarko::CQvtCall::START_TABLE_ROW);
            EXPECT_EQ(calls[i + 1].m_Kind, Tarko::CQvtCall::TABLE_DATA);
            EXPECT_EQ(calls[i + 1].m_iStyle, 0x100000);
            EXPECT_EQ(calls[i + 2].m_Kind, Tarko::CQvtCall::TABLE_DATA);
            EXPECT_EQ(calls[i + 2].m_iStyle, 0x100000);
            EXPECT_EQ(calls[i + 3].m_Kind, Tarko::CQvtCall::END_TABLE_ROW);
            // Only the label, the first cell of the row, is kept; the value cell is checked for
            // kind and style alone.
            labels.push_back(calls[i + 1].m_Text);
        }
        EXPECT_EQ(labels.front(), "Design approach:");
        // The material limit's rows close every code's section, with the calculation type when it is on.
        const bool limited = labels.back() == "Davo material compressive strength calculation type";
        EXPECT_EQ(limited, note.find("limited") != std::string::npos);
        // Counted from the end: with the limit on, the question is the last label but one, before
        // the calculation type; with it off, it is the last.
        EXPECT_EQ(labels[labels.size() - (limited ? 2 : 1)],
                  "Is pile capacity limited by pile material compressive strength?");
    }
}

} // namespace
