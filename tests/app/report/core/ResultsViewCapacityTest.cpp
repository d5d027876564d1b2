// The frame of the capacity results: when the section is written at all, and its heading.
#include "app/report/core/ResultsView.h"

#include "app/document/PileDoc.h"
#include "app/document/UsageLog.h"

#include "framework/QvtFormat.h"

#include "tests/common/ScriptedUserPrompt.h"
#include "tests/common/TestDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Checks when a report view writes its capacity section and that the section opens with its
// heading. The constructor ties the view to a two-stage document, and the table test changes that
// document row by row, writes one stage and compares the markup. Rows share the document, so each
// must leave it as it found it. A last test calls a view that has no document.
class ResultsViewCapacityTest : public ::testing::Test, protected PileTest::CTestDocument<>
{
protected:
    // Stage 0 with one soil profile and results; stage 1 "Empty" without soil profiles, with results.
    ResultsViewCapacityTest()
    {
        m_View.SetDocument(&m_Document, m_Document.m_Units);
        CPileData& model = m_Document.m_PileData;
        CSoilProfile profile;
        profile.SetName("Borehole 1");
        profile.GetLayersArray().emplace_back();
        model.m_Stages[0].m_SoilProfiles = {profile};
        CStageData empty;
        empty.SetName("Empty");
        model.m_Stages.push_back(empty);
        // Both stages get a result entry, so stage 1 differs from stage 0 in its missing soil
        // profile, not in missing results.
        model.m_StageResults.resize(2);
        model.m_StageResults[0].m_SoilProfileResults.resize(1);
    }

    std::string Write(int stage)
    {
        // The markup belongs to the view and outlives a call; text left from an earlier row would
        // break the empty-string checks.
        m_View.m_Markup.clear();
        m_View.WriteCapacityResults(stage);
        return m_View.m_Markup;
    }

    ResultsView m_View;
};

TEST_F(ResultsViewCapacityTest, WrittenOnlyWithResultsSoilAndADirectionPrinted)
{
    std::string heading;
    Tarko::CQvtFormat::AddHeader(heading, "CAPACITY RESULTS", 9, 2);
    struct Row
    {
        const char* m_Note;
        // May alter only the print flags, the stage results and stage 1's soil profiles: nothing
        // else is restored after the row.
        std::function<void(CPileDoc&)> m_Change;
        int m_iStage;
        bool m_bWritten;
    };
    const Row rows[] = {
        {"both directions printed", [](CPileDoc&) {}, 0, true},
        {"compression only", [](CPileDoc& d) { d.PrintSectionFlags.m_bTensionResults = false; }, 0, true},
        {"tension only", [](CPileDoc& d) { d.PrintSectionFlags.m_bCompressionResults = false; }, 0, true},
        {"neither direction",
         [](CPileDoc& d) {
             d.PrintSectionFlags.m_bCompressionResults = false;
             d.PrintSectionFlags.m_bTensionResults = false;
         },
         0, false},
        {"a stage with results but no soil profile", [](CPileDoc&) {}, 1, false},
        {"no results", [](CPileDoc& d) { d.m_PileData.m_StageResults.clear(); }, 0, false},
        {"a stage the model does not hold", [](CPileDoc&) {}, 2, false},
        {"a negative stage", [](CPileDoc&) {}, -1, false},
        {"a stage with a soil profile but no stage result", [](CPileDoc& d) { d.m_PileData.m_StageResults.resize(1); },
         1, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Note);
        const CPrintSectionFlags flags = m_Document.PrintSectionFlags;
        const std::vector<CStageResults> results = m_Document.m_PileData.m_StageResults;
        const std::vector<CSoilProfile> profiles = m_Document.m_PileData.m_Stages[1].m_SoilProfiles;
        // True for the last row alone, which borrows stage 0's profile. Its change then cuts the
        // results to one entry, so index 1 has none, yet the section is still expected.
        if (row.m_iStage == 1 && row.m_bWritten)
            m_Document.m_PileData.m_Stages[1].m_SoilProfiles = m_Document.m_PileData.m_Stages[0].m_SoilProfiles;
        row.m_Change(m_Document);
        // The heading opens the section; the blocks under it have tests of their own.
        const std::string written = Write(row.m_iStage);
        // On markup shorter than the heading, substr returns what there is, so a missing section
        // fails the comparison instead of throwing.
        if (row.m_bWritten)
            EXPECT_EQ(written.substr(0, heading.size()), heading);
        else
            EXPECT_EQ(written, "");
        m_Document.PrintSectionFlags = flags;
        m_Document.m_PileData.m_StageResults = results;
        m_Document.m_PileData.m_Stages[1].m_SoilProfiles = profiles;
    }
}

TEST_F(ResultsViewCapacityTest, NothingWithoutADocument)
{
    ResultsView view;
    view.WriteCapacityResults(0);
    view.WriteWarnings(ResultsView::kGeneralWarnings);
    view.BuildReport();
    EXPECT_EQ(view.m_Markup, "");
}

} // namespace
