// Stage stepping: Next and Previous move the current stage, show it, close the graphics window past the results and refresh every window.
#include "app/shell/core/StageStepping.h"

#include "app/document/DocumentUpdateHint.h"
#include "tests/app/shell/core/StageFixture.h"

#include <gtest/gtest.h>

namespace {

using StageTest::StageFixture;
using Strings = std::vector<std::string>;

class StageSteppingTest : public StageFixture
{
protected:
    // The stages must exist before a test body runs, as each row sets the current stage as an
    // index into them.
    StageSteppingTest() { MakeThreeStages(); }

    // The hint each kind of window was given, once each.
    void ExpectRefreshedWith(long hint)
    {
        // Whole vectors are compared, so a missing refresh, a second one or another hint fails;
        // the logs must be empty before the step.
        EXPECT_EQ(m_View.m_Hints, std::vector<long>{hint});
        EXPECT_EQ(m_Explorer.m_Hints, std::vector<long>{hint});
        EXPECT_EQ(m_Frame.m_Hints, std::vector<long>{hint});
    }
};

// The graphics window closes when a step forward ends on a stage at or past the number of results:
// from 0 with one result the step ends on 1, and 1 >= 1 closes, while from 1 with three results 2
// < 3 keeps it open. A step back leaves it open even with no results.
TEST_F(StageSteppingTest, EachStepMovesByOneWithinTheStagesAndAlwaysShowsAndRefreshes)
{
    // results: stage results held; close: whether the graphics window is to close.
    const struct
    {
        const char* note;
        bool next;
        int from;
        std::size_t results;
        int to;
        bool close;
    } rows[] = {
        {"next from 0, every stage analysed", true, 0, 3, 1, false},
        {"next from 0, only stage 0 analysed", true, 0, 1, 1, true},
        {"next from 1 to the last analysed stage", true, 1, 3, 2, false},
        {"next on the last stage keeps it", true, 2, 3, 2, false},
        {"next on the last stage without results closes", true, 2, 0, 2, true},
        {"previous from 2", false, 2, 0, 1, false},
        {"previous on 0 keeps it", false, 0, 0, 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        GiveResults(row.results);
        Model().m_iCurrentStage = row.from;
        // The rows share one fixture, so calls and hints of the row before would otherwise count
        // here.
        m_Windows.m_Calls.clear();
        m_View.m_Hints.clear();
        m_Explorer.m_Hints.clear();
        m_Frame.m_Hints.clear();

        Davo::StageStepping::Step(&m_Document, row.next, m_Windows);

        EXPECT_EQ(Model().m_iCurrentStage, row.to);
        // The stage is shown even where the step could not move, and before the close.
        Strings calls{"Stage " + std::to_string(row.to)};
        if (row.close)
            calls.push_back("close graphics");
        EXPECT_EQ(m_Windows.m_Calls, calls);
        ExpectRefreshedWith(row.next ? HINT_NEXT_STAGE : HINT_PREVIOUS_STAGE);
        EXPECT_EQ(Model().m_StageResults.size(), row.results) << "stepping deletes no result";
        EXPECT_FALSE(m_Document.IsModified());
    }
}

TEST_F(StageSteppingTest, NothingWithoutADocument)
{
    // The null document must be noticed before any window is called.
    Davo::StageStepping::Step(nullptr, true, m_Windows);
    EXPECT_TRUE(m_Windows.m_Calls.empty());
}

} // namespace
