// The graphics window's selector lists without a window: their entries from the model, their enabled states, and the choices passed to the graphics view.
#include "app/graphics/core/PlotFrame.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "app/graphics/core/GraphicsView.h"
#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/RunStandIns.h"
#include "tests/common/TestDocument.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

using PileTest::CCapacityModelBuilder;
using Entries = std::vector<std::string>;

// The bar's lists as the frame left them; every list starts enabled, as the window makes them.
class CPlotRecordingBar : public CPlotFrame::ISelectorBar
{
public:
    struct SList
    {
        Entries m_Entries;
        int m_nSelection = -1;
        bool m_bEnabled = true;
    };

    // New entries drop the selection, so after a refill a list has one only if the frame selects
    // again.
    void SetEntries(CPlotFrame::SELECTOR list, const Entries& entries) override
    {
        m_Lists.at(list).m_Entries = entries;
        m_Lists.at(list).m_nSelection = -1;
    }
    void Select(CPlotFrame::SELECTOR list, int position) override
    {
        SList& target = m_Lists.at(list);
        // A position outside the entries gives -1: with two entries, 0 and 1 are taken, while 2 or
        // -1 select nothing. The size is cast to int to keep the comparison signed.
        target.m_nSelection = position >= 0 && position < static_cast<int>(target.m_Entries.size()) ? position : -1;
    }
    int GetSelection(CPlotFrame::SELECTOR list) const override { return m_Lists.at(list).m_nSelection; }
    void EnableList(CPlotFrame::SELECTOR list, bool enable) override { m_Lists.at(list).m_bEnabled = enable; }

    std::array<SList, CPlotFrame::SELECTOR_COUNT> m_Lists;
};

// Fixture with a document, a recording bar and a frame that joins them. A test loads a model,
// calls Populate and compares the bar's lists; to make a choice it moves the bar with Select,
// which tells nobody, and then calls OnSelectionChanged itself. The bar is declared before the
// frame because the frame is built on it.
class PlotFrameTest : public ::testing::Test, protected PileTest::CTestDocument<>
{
protected:
    // The builder's model in the document, with one stage result holding a result per soil profile
    // when asked for, else none.
    void Load(CCapacityModelBuilder& builder, bool results)
    {
        PileTest::LoadIntoDocument(*builder.Build(), m_Document);
        if (!results)
            Model().m_StageResults.clear();
    }
    // Settlement results of the first soil profile of stage 0: one per increment number.
    void StoreIncrements(const std::vector<int>& numbers)
    {
        // Needs a model loaded with results: without them at(0) throws.
        CPile_Soil_Results_Len_Sec_Inc& table =
            Model().m_StageResults.at(0).m_SoilProfileResults.at(0).m_SettlementResults;
        table.SetSize(1, 1, static_cast<int>(numbers.size()));
        // j is the position in the table and numbers[j] the increment number stored there, and the
        // two may differ: with {3, 6, 9}, position 1 holds increment 6.
        for (std::size_t j = 0; j < numbers.size(); ++j) {
            CPile_Soil_Results result;
            result.SetIncrementNumber(numbers[j]);
            table.SetPileSoilResults(0, 0, static_cast<int>(j), result);
        }
    }
    // A fresh bar filled by a fresh frame.
    const CPlotRecordingBar& Populate()
    {
        // Drops the entries, selections and enabled states of an earlier fill, so what a test
        // reads afterwards comes from this one call.
        m_Bar.m_Lists = {};
        m_Frame.PopulateSelectors();
        return m_Bar;
    }
    const Entries& EntriesOf(CPlotFrame::SELECTOR list) const { return m_Bar.m_Lists.at(list).m_Entries; }

    CPlotRecordingBar m_Bar;
    CPlotFrame m_Frame{m_Bar, &m_Document};
};

TEST_F(PlotFrameTest, ListsNameTheProfilesSectionsAndLengths)
{
    CCapacityModelBuilder builder;
    // The builder's own section and the two added ones make three. Lengths from 10 to 12.5 in
    // steps of 2.5 give just two.
    builder.Profile("A").Profile("B").AddSection(0.8f).AddSection(1.0f).LengthRangeBySize(10.0f, 12.5f, 2.5f);
    Load(builder, false);
    Populate();
    EXPECT_EQ(EntriesOf(CPlotFrame::SOIL_PROFILE), (Entries{"Soil Profile 1", "Soil Profile 2"}));
    EXPECT_EQ(EntriesOf(CPlotFrame::CROSS_SECTION), (Entries{"Cross-section 1", "Cross-section 2", "Cross-section 3"}));
    EXPECT_EQ(EntriesOf(CPlotFrame::LENGTH), (Entries{"10.00", "12.50"}));
    EXPECT_EQ(EntriesOf(CPlotFrame::INCREMENT), (Entries{"<No settlement results>"}));
    EXPECT_EQ(EntriesOf(CPlotFrame::SUB_STAGE), (Entries{"<No sub-stage results>"}));
    for (const CPlotRecordingBar::SList& list : m_Bar.m_Lists)
        EXPECT_EQ(list.m_nSelection, 0);

    // A current stage beyond the stages has no soil profiles; the other lists stay.
    Model().m_iCurrentStage = 3;
    Populate();
    EXPECT_TRUE(EntriesOf(CPlotFrame::SOIL_PROFILE).empty());
    EXPECT_EQ(m_Bar.m_Lists[CPlotFrame::SOIL_PROFILE].m_nSelection, -1);
    EXPECT_EQ(EntriesOf(CPlotFrame::CROSS_SECTION).size(), 3u);
    EXPECT_EQ(EntriesOf(CPlotFrame::INCREMENT), (Entries{"<No settlement results>"}));

    // Without a document every list is empty.
    CPlotRecordingBar bar;
    CPlotFrame orphan(bar, nullptr);
    orphan.PopulateSelectors();
    for (const CPlotRecordingBar::SList& list : bar.m_Lists) {
        EXPECT_TRUE(list.m_Entries.empty());
        EXPECT_TRUE(list.m_bEnabled);
    }
}

TEST_F(PlotFrameTest, TheListsFollowALengthAndAUnitsChange)
{
    CCapacityModelBuilder builder;
    builder.AddSection(0.8f);
    Load(builder, false);
    // A single base depth instead of a range of lengths, so the length list has one entry, which
    // changes with the depth.
    Model().m_PileGeometry.SetCalcProf(0);
    Model().m_PileGeometry.SetPileBaseDepth(10.0f);
    CGraphicsView view(m_Document);
    m_Frame.SetView(&view);
    Populate();
    EXPECT_EQ(EntriesOf(CPlotFrame::LENGTH), (Entries{"10.00"}));
    // Position 1 is the added section; a choice other than the default 0 is needed to see that a
    // refill keeps it.
    m_Bar.Select(CPlotFrame::CROSS_SECTION, 1);
    m_Frame.OnSelectionChanged(CPlotFrame::CROSS_SECTION);

    // The pile made 20 m long in its properties, then lengths shown in mm: each change refills
    // the lists, the chosen cross-section kept.
    const struct
    {
        long hint;
        const char* length;
    } changes[] = {{HINT_PILE_PROPERTIES, "20.00"}, {HINT_UNITS, "20000.00"}};
    // Changed before the first round, while the unit changes only in the second, so each round has
    // one cause: first 10 m becomes 20 m, then the same 20 m reads 20000 mm.
    Model().m_PileGeometry.SetPileBaseDepth(20.0f);
    for (const auto& change : changes) {
        SCOPED_TRACE(change.hint);
        if (change.hint == HINT_UNITS) {
            ASSERT_TRUE(m_Document.m_Units.SetCurSel(Tarko::DIMENSION_LENGTH, 1)); // mm
        }
        // OnUpdate only answers what has to be done; the lists are refilled by the call to
        // FollowModel.
        ASSERT_EQ(view.OnUpdate(change.hint), CGraphicsView::UPDATE_RESELECT);
        m_Frame.FollowModel();
        EXPECT_EQ(EntriesOf(CPlotFrame::LENGTH), (Entries{change.length}));
        EXPECT_EQ(m_Bar.m_Lists[CPlotFrame::CROSS_SECTION].m_nSelection, 1);
        EXPECT_EQ(view.m_iCrossSection, 1);
    }
}

TEST_F(PlotFrameTest, IncrementsListTheStoredOutputIncrements)
{
    struct Case
    {
        const char* name;
        bool results;
        std::vector<int> stored;
        int increments;
        int frequency;
        AnalysisOptions::INC_TYPE type;
        Entries expected;
    };
    // The entries are the output numbers of the analysis, as far as results are stored. With 20
    // increments at frequency 3 they are 3, 6 and so on to 18, then the final 20, seven in all;
    // with four stored the list ends at 12. With 4 increments at frequency 2 only 2 and 4 are
    // output, so the third stored one has no entry. An analysis of a single increment gets one
    // text instead, and a type outside the enumeration gives an empty text.
    const std::vector<Case> cases{
        {"no results", false, {}, 20, 3, AnalysisOptions::LOAD_ONLY, {"<No settlement results>"}},
        {"no settlement results", true, {}, 20, 3, AnalysisOptions::LOAD_ONLY, {"<No settlement results>"}},
        {"every third and the last",
         true,
         {3, 6, 9, 12, 15, 18, 20},
         20,
         3,
         AnalysisOptions::LOAD_ONLY,
         {"Load : 3", "Load : 6", "Load : 9", "Load : 12", "Load : 15", "Load : 18", "Load : 20"}},
        {"only four stored",
         true,
         {3, 6, 9, 12},
         20,
         3,
         AnalysisOptions::LOAD_ONLY,
         {"Load : 3", "Load : 6", "Load : 9", "Load : 12"}},
        {"frequency 0 counts as 1",
         true,
         {1, 2, 3, 4, 5},
         20,
         0,
         AnalysisOptions::LOAD_ONLY,
         {"Load : 1", "Load : 2", "Load : 3", "Load : 4", "Load : 5"}},
        {"more stored than output", true, {2, 4, 5}, 4, 2, AnalysisOptions::DISP_ONLY, {"Disp. : 2", "Disp. : 4"}},
        {"load and displacement",
         true,
         {1, 2},
         2,
         1,
         AnalysisOptions::LOAD_AND_DISP,
         {"Load & disp. : 1", "Load & disp. : 2"}},
        {"one load increment", true, {1}, 1, 1, AnalysisOptions::LOAD_ONLY, {"No Load increments"}},
        {"one displacement increment", true, {1}, 1, 1, AnalysisOptions::DISP_ONLY, {"No Disp. increments"}},
        {"one of both", true, {1}, 1, 1, AnalysisOptions::LOAD_AND_DISP, {"No Load & disp. increments"}},
        {"an unknown type", true, {1}, 1, 1, static_cast<AnalysisOptions::INC_TYPE>(7), {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCapacityModelBuilder builder;
        builder.Profile("A");
        Load(builder, c.results);
        // The case without results has no stage result to store into, where StoreIncrements would
        // throw.
        if (!c.stored.empty())
            StoreIncrements(c.stored);
        AnalysisOptions& options = Model().m_AnalysisOptions;
        options.SetNum_Load_Inc(c.increments);
        options.SetOutputFreq(c.frequency);
        options.SetIncType(c.type);
        Populate();
        EXPECT_EQ(EntriesOf(CPlotFrame::INCREMENT), c.expected);
        EXPECT_EQ(m_Bar.m_Lists[CPlotFrame::INCREMENT].m_nSelection, 0);
    }

    // Numbers of a damaged table that multiply to a size but number no increment.
    CPile_Soil_Results_Len_Sec_Inc& table = Model().m_StageResults.at(0).m_SoilProfileResults.at(0).m_SettlementResults;
    Model().m_AnalysisOptions.SetNum_Load_Inc(20);
    // -1 lengths times 1 section times -1 increments is 1, so the size alone looks valid, as the
    // assertion below confirms. The table can be rejected only by looking at the separate counts.
    table.m_iNumLengths.Set(-1);
    table.m_iNumIncrements.Set(-1);
    ASSERT_GT(table.GetSize(), 0);
    Populate();
    EXPECT_EQ(EntriesOf(CPlotFrame::INCREMENT), (Entries{"<No settlement results>"}));
}

TEST_F(PlotFrameTest, SubStagesOfACyclicStageWithSettlements)
{
    CCapacityModelBuilder builder;
    builder.Profile("A");
    Load(builder, true);
    Model().m_Stages.at(0).SetCyclic(1);
    Model().m_CyclicStageData.resize(1);
    CCyclicStageData& cyclic = Model().m_CyclicStageData[0];
    for (const char* name : {"Cycle 1", "Cycle 10", "Cycle 100"}) {
        // The names and the results are parallel lists and grow together, one entry each per
        // sub-stage.
        cyclic.m_SubStages.emplace_back().SetName(name);
        cyclic.m_SubStageResults.emplace_back();
    }
    // The names are listed only while settlements are calculated. The rest of the test takes away
    // first the settlements, then the record of the current stage.
    Model().m_AnalysisOptions.SetCalcSettlements(true);
    Populate();
    EXPECT_EQ(EntriesOf(CPlotFrame::SUB_STAGE), (Entries{"Cycle 1", "Cycle 10", "Cycle 100"}));

    Model().m_AnalysisOptions.SetCalcSettlements(false);
    Populate();
    EXPECT_EQ(EntriesOf(CPlotFrame::SUB_STAGE), (Entries{"<No sub-stage results>"}));

    // Another current stage has no cyclic record.
    Model().m_AnalysisOptions.SetCalcSettlements(true);
    Model().m_iCurrentStage = 1;
    Populate();
    EXPECT_EQ(EntriesOf(CPlotFrame::SUB_STAGE), (Entries{"<No sub-stage results>"}));
}

TEST_F(PlotFrameTest, ListsOfResultsAreEnabledByTheResultsAndTheSettlementAnalysis)
{
    struct Case
    {
        const char* name;
        bool results;
        bool settlement;
        std::array<bool, CPlotFrame::SELECTOR_COUNT> enabled;
    };
    // The flags are in the order of the SELECTOR values. Those at positions 2 and 3 follow the
    // settlement analysis alone, the other three the presence of results alone: the first two rows
    // have opposite conditions and opposite flags throughout.
    for (const Case& c : std::vector<Case>{{"no results", false, true, {false, false, true, true, false}},
                                           {"settlement off", true, false, {true, true, false, false, true}},
                                           {"settlement on", true, true, {true, true, true, true, true}}}) {
        SCOPED_TRACE(c.name);
        CCapacityModelBuilder builder;
        builder.Profile("A");
        Load(builder, c.results);
        Model().m_AnalysisOptions.SetCalcSettlements(c.settlement);
        Populate();
        for (int list = 0; list < CPlotFrame::SELECTOR_COUNT; ++list)
            EXPECT_EQ(m_Bar.m_Lists[list].m_bEnabled, c.enabled[list]) << CPlotFrame::kSelectorLabels[list];
    }
}

// After Next onto a cyclic stage, and after the first run of a window opened before it, the lists
// and the view follow: the new stage's sub-stages, the new results' increments, selections kept
// where the new lists hold them.
TEST_F(PlotFrameTest, ListsAndViewFollowAStageChangeAndNewResults)
{
    CCapacityModelBuilder builder;
    builder.Profile("A").Profile("B");
    Load(builder, false);
    // The copy is made before SetCyclic, so only stage 1 is cyclic, and both stages have the
    // profiles A and B.
    Model().m_Stages.push_back(Model().m_Stages.at(0));
    Model().m_Stages[1].SetCyclic(1);
    Model().m_AnalysisOptions.SetCalcSettlements(true);
    Model().m_AnalysisOptions.SetNum_Load_Inc(3);
    Model().m_AnalysisOptions.SetIncType(AnalysisOptions::LOAD_ONLY);
    CGraphicsView view(m_Document);
    view.OnInitialUpdate();
    m_Frame.SetView(&view);
    Populate();
    EXPECT_EQ(EntriesOf(CPlotFrame::INCREMENT), (Entries{"<No settlement results>"}));
    m_Bar.Select(CPlotFrame::SOIL_PROFILE, 1);
    m_Frame.OnSelectionChanged(CPlotFrame::SOIL_PROFILE);

    // The first run: two stage results, the cyclic stage with three sub-stages.
    CStageResults stage;
    // Two profile results to match A and B. stage itself never gets increments, so its copies, the
    // sub-stage results included, start with none.
    stage.m_SoilProfileResults.resize(2);
    Model().m_StageResults = {stage, stage};
    // Has to come after the assignment above, which would wipe the increments. They go to the
    // first profile of stage 0, and the list checked below shows them although profile B is
    // chosen.
    StoreIncrements({1, 2, 3});
    // A cyclic record is found at the index of its stage, so two are needed for stage 1 and the
    // one for stage 0 stays empty.
    Model().m_CyclicStageData.resize(2);
    CCyclicStageData& cyclic = Model().m_CyclicStageData[1];
    for (const char* name : {"Transient", "Cycle 1 - Compression", "Cycle 1 - Tension"}) {
        cyclic.m_SubStages.emplace_back().SetName(name);
        cyclic.m_SubStageResults.push_back(stage);
    }
    ASSERT_EQ(view.OnUpdate(HINT_ANALYSIS_FINISHED), CGraphicsView::UPDATE_RESELECT);
    m_Frame.FollowModel();
    EXPECT_EQ(EntriesOf(CPlotFrame::INCREMENT), (Entries{"Load : 1", "Load : 2", "Load : 3"}));
    EXPECT_TRUE(m_Bar.m_Lists[CPlotFrame::SUB_STAGE].m_bEnabled);
    EXPECT_EQ(m_Bar.m_Lists[CPlotFrame::SOIL_PROFILE].m_nSelection, 1) << "kept";
    EXPECT_EQ(view.m_iSoilProfile, 1);
    // A choice past 0, to be lost when the next stage's list holds a single placeholder.
    m_Bar.Select(CPlotFrame::INCREMENT, 2);
    m_Frame.OnSelectionChanged(CPlotFrame::INCREMENT);

    // Next onto the cyclic stage: its sub-stages, the first chosen; its increments (none stored).
    Model().m_iCurrentStage = 1;
    ASSERT_EQ(view.OnUpdate(HINT_NEXT_STAGE), CGraphicsView::UPDATE_RESELECT);
    m_Frame.FollowModel();
    EXPECT_EQ(EntriesOf(CPlotFrame::SUB_STAGE), (Entries{"Transient", "Cycle 1 - Compression", "Cycle 1 - Tension"}));
    EXPECT_EQ(m_Bar.m_Lists[CPlotFrame::SUB_STAGE].m_nSelection, 0);
    EXPECT_EQ(EntriesOf(CPlotFrame::INCREMENT), (Entries{"<No settlement results>"}));
    EXPECT_EQ(view.m_iIncrement, 0) << "an increment the new list does not hold is not kept";
    EXPECT_EQ(view.m_iSubStage, 0);
    m_Bar.Select(CPlotFrame::SUB_STAGE, 2);
    m_Frame.OnSelectionChanged(CPlotFrame::SUB_STAGE);
    EXPECT_EQ(view.m_iSubStage, 2);

    // Previous: stage 0 has no sub-stages; the view is back on index 0.
    Model().m_iCurrentStage = 0;
    // No hint is sent this time: FollowModel works from the model as it stands. Sub-stage 2 does
    // not fit a list of one placeholder, so the index falls back to 0.
    m_Frame.FollowModel();
    EXPECT_EQ(EntriesOf(CPlotFrame::SUB_STAGE), (Entries{"<No sub-stage results>"}));
    EXPECT_EQ(view.m_iSubStage, 0);

    // Results deleted: the placeholders again, the lists of results disabled.
    Model().m_StageResults.clear();
    m_Frame.FollowModel();
    EXPECT_EQ(EntriesOf(CPlotFrame::INCREMENT), (Entries{"<No settlement results>"}));
    EXPECT_FALSE(m_Bar.m_Lists[CPlotFrame::SUB_STAGE].m_bEnabled);
}

TEST_F(PlotFrameTest, ChoicesGoToTheView)
{
    CCapacityModelBuilder builder;
    builder.Profile("A").Groundwater({{2.0, 0.0}}).Profile("B").Groundwater({{4.0, 0.0}});
    Load(builder, true);
    StoreIncrements({1, 2, 3, 4, 5});
    // Matches the five stored increments, so that position 4 exists in the list; the bar would
    // turn it into -1 otherwise.
    Model().m_AnalysisOptions.SetNum_Load_Inc(5);
    CGraphicsView view(m_Document);
    view.OnInitialUpdate();
    Populate();
    // Nothing chosen yet: the lists and the view agree.
    EXPECT_FALSE(m_Frame.OnSelectionChanged(CPlotFrame::SOIL_PROFILE)); // no view yet
    m_Frame.SetView(&view);
    EXPECT_EQ(view.m_iSoilProfile + view.m_iCrossSection + view.m_iLength + view.m_iIncrement + view.m_iSubStage, 0);
    EXPECT_EQ(view.m_iGroundWaterProfile, 0);

    m_Bar.Select(CPlotFrame::SOIL_PROFILE, 1);
    EXPECT_TRUE(m_Frame.OnSelectionChanged(CPlotFrame::SOIL_PROFILE));
    EXPECT_EQ(view.m_iSoilProfile, 1);
    // One choice of soil profile sets two indexes in the view, the profile and the profile whose
    // groundwater is used.
    EXPECT_EQ(view.m_iGroundWaterProfile, 1);

    m_Bar.Select(CPlotFrame::INCREMENT, 4);
    EXPECT_TRUE(m_Frame.OnSelectionChanged(CPlotFrame::INCREMENT));
    EXPECT_EQ(view.m_iIncrement, 4);
    EXPECT_EQ(view.m_iSoilProfile, 1);

    // The placeholder at position 0 chooses index 0.
    m_Bar.Select(CPlotFrame::SUB_STAGE, 0);
    // Set by hand to a value other than 0, so that choosing the placeholder has something to
    // change.
    view.m_iSubStage = 2;
    EXPECT_TRUE(m_Frame.OnSelectionChanged(CPlotFrame::SUB_STAGE));
    EXPECT_EQ(view.m_iSubStage, 0);

    // A profile the stage lost since the lists were filled: chosen, without groundwater.
    Model().m_Stages.at(0).m_SoilProfiles.pop_back();
    // The bar still has position 1 selected while the stage is down to one profile, so index 1
    // lies past the end. The choice is passed on all the same, and only the groundwater gives way
    // to -1.
    EXPECT_TRUE(m_Frame.OnSelectionChanged(CPlotFrame::SOIL_PROFILE));
    EXPECT_EQ(view.m_iSoilProfile, 1);
    EXPECT_EQ(view.m_iGroundWaterProfile, -1);

    // A list with nothing selected changes nothing.
    m_Bar.SetEntries(CPlotFrame::LENGTH, {});
    // Emptying the list set its selection to -1. The 3 is a marker that would be lost if the frame
    // wrote that -1, or a 0, to the view.
    view.m_iLength = 3;
    EXPECT_FALSE(m_Frame.OnSelectionChanged(CPlotFrame::LENGTH));
    EXPECT_EQ(view.m_iLength, 3);
}

} // namespace
