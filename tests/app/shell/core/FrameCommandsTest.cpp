// The main frame's command table, the rules that enable and check its commands, and the Help menu of each edition.
#include "app/shell/core/FrameCommands.h"

#include "app/document/PileDoc.h"
#include "tests/common/ScriptedUserPrompt.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace Davo::FrameCommands;

// Goes through the table once and checks two rules on each row: its id has not appeared before,
// and a menu item names an owner that exists and can open a menu. The page list and the lookup of
// 612 are checked after the loop.
TEST(FrameCommandsTest, IdsAreUniqueAndEveryMenuItemBelongsToADropDownOfTheTable)
{
    std::set<int> ids;
    for (const CCommand& row : Table()) {
        SCOPED_TRACE(row.m_nID);
        // insert() returns false in second when the id is already in the set, so a duplicate is
        // reported at its later row and the loop still goes on to the rest.
        EXPECT_TRUE(ids.insert(row.m_nID).second) << "listed twice";
        if (row.m_eKind == KIND_MENU_ITEM) {
            const CCommand* owner = Find(row.m_nMenuOf);
            // Find gives a null pointer for an id without a row, so this stops the test before the
            // next line reads through it.
            ASSERT_NE(owner, nullptr);
            EXPECT_TRUE(owner->m_eKind == KIND_DROPDOWN || owner->m_eKind == KIND_HYBRID);
        }
    }
    // The vectors are compared element by element, so the order of the pages counts as well as
    // their names.
    EXPECT_EQ(Pages(), (std::vector<std::string>{"File", "Home", "Analysis", "Graphics", "View"}));
    EXPECT_EQ(Find(612), nullptr) << "612 to 616 are reachable only through the stored look";
}

// A document's facts as FactsOf reads them from the model.
TEST(FrameCommandsTest, FactsComeFromTheActiveModel)
{
    // The document is built last and therefore destroyed first, while the three objects passed to
    // it still exist.
    CPileAppState app;
    PileTest::CScriptedUserPrompt prompt;
    CLocalUsageLog log;
    CPileDoc document(app, prompt, log);
    // Three stages make index 2 a valid current stage, and the soil profile added below goes to
    // that same stage.
    document.m_PileData.m_Stages.resize(3);
    document.m_PileData.m_iCurrentStage = 2;
    document.m_PileData.m_Stages[2].m_SoilProfiles.resize(1);
    document.m_PileData.m_AnalysisOptions.SetCalcSettlements(true);
    document.m_PileData.m_AnalysisOptions.SetSettlementCalcMethod(AnalysisOptions::T_Z);
    document.m_PileData.m_AnalysisOptions.SetEStress(AnalysisOptions::USER_DEFINED);
    document.m_PileData.m_StageResults.resize(1);
    document.m_PileData.m_AnalysisOptions.SetMultipleStages(true);

    // The last three arguments are facts the model does not hold: explorer visibility, the look
    // and the in-house flag. They reach the result unchanged.
    const CCommandFacts facts = FactsOf(&document, true, 619, true);
    EXPECT_TRUE(facts.m_bDocument);
    EXPECT_TRUE(facts.m_bMultipleStages);
    // Capacity was not set above, so this relies on a new document having it switched on.
    EXPECT_TRUE(facts.m_bCapacity);
    EXPECT_TRUE(facts.m_bSettlements);
    // T_Z is carried as the number 1, the value the state rules below take for load transfer; 0
    // stands for the continuum.
    EXPECT_EQ(facts.m_iSettlementMethod, 1);
    EXPECT_EQ(facts.m_nStages, 3);
    EXPECT_EQ(facts.m_iCurrentStage, 2);
    EXPECT_TRUE(facts.m_bResults);
    EXPECT_TRUE(facts.m_bStageHasSoilProfile);
    EXPECT_TRUE(facts.m_bUserEffectiveStress);
    EXPECT_TRUE(facts.m_bExplorerVisible);
    EXPECT_EQ(facts.m_nLook, 619);
    EXPECT_TRUE(facts.m_bInHouse);

    // A null document is valid input and gives facts with no document and zero stages.
    const CCommandFacts none = FactsOf(nullptr, false, 617, false);
    EXPECT_FALSE(none.m_bDocument);
    EXPECT_EQ(none.m_nStages, 0);
    EXPECT_FALSE(none.m_bMultipleStages);
    // The option as set, whatever the stages held.
    document.m_PileData.m_AnalysisOptions.SetMultipleStages(false);
    // The model still holds three stages with the last one current, so false here shows that the
    // fact follows the option and not the stage count.
    EXPECT_FALSE(FactsOf(&document, true, 619, true).m_bMultipleStages);
}

// StateOf works from an id and a set of facts alone, so every case is built by hand without a
// document. Most variants copy another and change one or two facts, which ties a changed state to
// a particular rule.
TEST(FrameCommandsTest, StatesFollowTheRulesOfEachCommand)
{
    CCommandFacts doc;
    doc.m_bDocument = true;
    doc.m_bCapacity = true;
    doc.m_nStages = 1;
    CCommandFacts tz = doc;
    tz.m_bSettlements = true;
    tz.m_iSettlementMethod = 1;
    // Differs from tz in the method alone, so the t-z and radii rows show the method deciding
    // while settlements stay on.
    CCommandFacts continuum = tz;
    continuum.m_iSettlementMethod = 0;
    // Index 1 of 0 to 2 has a neighbour on both sides, so previous and next are both enabled.
    CCommandFacts middle = doc;
    middle.m_bMultipleStages = true;
    middle.m_nStages = 3;
    middle.m_iCurrentStage = 1;
    // One stage with the option on: the stage tree is offered, but there is nowhere to step to.
    CCommandFacts stagedOne = doc;
    stagedOne.m_bMultipleStages = true;
    // The reverse case, three stages with the option off: next still works because it goes by the
    // count, while the stage tree goes by the option.
    CCommandFacts singleOptionThree = middle;
    singleOptionThree.m_bMultipleStages = false;
    CCommandFacts last = middle;
    last.m_iCurrentStage = 2;
    CCommandFacts results = doc;
    results.m_bResults = true;
    // Results are kept here, so the disabled charts row can be put down to capacity and not to
    // missing results.
    CCommandFacts noCapacity = results;
    noCapacity.m_bCapacity = false;
    CCommandFacts userStress = doc;
    userStress.m_bUserEffectiveStress = true;
    CCommandFacts userStressProfile = userStress;
    userStressProfile.m_bStageHasSoilProfile = true;
    // Starts from empty facts and not from doc, because the explorer can be toggled without a
    // document.
    CCommandFacts explorer;
    explorer.m_bExplorerVisible = true;

    const struct
    {
        const char* note;
        int id;
        CCommandFacts facts;
        // The expected pair is enabled, then checked. The row for 617 with empty facts expects a
        // check, so default facts must carry 617 as the look. An id that belongs to no command is
        // expected to be enabled and unchecked.
        CCommandState state;
    } rows[] = {
        {"titles without a document", 34158, {}, {false, false}},
        {"titles with one", 34158, doc, {true, false}},
        {"settlement data without settlements", 34294, doc, {false, false}},
        {"settlement data with them", 34294, tz, {true, false}},
        {"t-z curves by the continuum", 34299, continuum, {false, false}},
        {"t-z curves by load transfer", 34299, tz, {true, false}},
        {"tip-load drop-down by load transfer", 36807, tz, {true, false}},
        {"radii by load transfer", 34247, tz, {false, false}},
        {"radii by the continuum", 34247, continuum, {true, false}},
        {"capacity data without capacity", 34293, noCapacity, {false, false}},
        {"stage tree with one stage, single-stage option", 41226, doc, {false, false}},
        {"stage tree with three, multiple-stage option", 41226, middle, {true, false}},
        {"stage tree with one stage, multiple-stage option", 41226, stagedOne, {true, false}},
        {"stage tree with three, single-stage option", 41226, singleOptionThree, {false, false}},
        {"previous with one stage, multiple-stage option", 41224, stagedOne, {false, false}},
        {"next with one stage, multiple-stage option", 41225, stagedOne, {false, false}},
        {"next on stage 1 of 3, single-stage option", 41225, singleOptionThree, {true, false}},
        {"previous on stage 1 of 3", 41224, middle, {true, false}},
        {"previous on stage 0", 41224, doc, {false, false}},
        {"next on stage 1 of 3", 41225, middle, {true, false}},
        {"next on the last stage", 41225, last, {false, false}},
        {"delete results without results", 34213, doc, {false, false}},
        {"delete results with results", 34213, results, {true, false}},
        {"charts with results", 34487, results, {true, false}},
        {"charts without capacity", 34487, noCapacity, {false, false}},
        {"effective stress, automatic", 34168, doc, {false, false}},
        {"effective stress, user defined without a profile", 34168, userStress, {false, false}},
        {"effective stress, user defined with a profile", 34168, userStressProfile, {true, false}},
        {"preferences without a document", 34245, {}, {true, false}},
        {"print selection without a document", 57605, {}, {true, false}},
        {"explorer hidden", 34461, {}, {true, false}},
        {"explorer shown", 34461, explorer, {true, true}},
        {"the stored look", 617, {}, {true, true}},
        {"another look", 619, {}, {true, false}},
        {"an old look, by stored value only", 612, {}, {true, false}},
        {"the layers wizard, left to the soil layers table", 41227, results, {false, false}},
        {"print, left to the active picture", 57607, results, {false, false}},
        {"grid lines, left to the active plot, unchecked", 34634, results, {false, false}},
        {"an id of no command", 1, {}, {true, false}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        EXPECT_EQ(StateOf(row.id, row.facts), row.state);
    }
}

// The ids of a menu, submenus as their own id.
std::vector<int> Ids(const std::vector<CMenuItem>& menu)
{
    // One level only: a submenu contributes its own id, and its contents have to be read from
    // m_Items, as the test below does.
    std::vector<int> ids;
    for (const CMenuItem& item : menu)
        ids.push_back(item.m_nSubmenu ? item.m_nSubmenu : item.m_nID);
    return ids;
}

// The two editions differ in three places: in-house adds 49809 after 49806, ends with submenu 152
// in place of 154, and has 34200 as the last entry of that submenu where the other has 34207.
TEST(FrameCommandsTest, TheHelpMenuOfEachEdition)
{
    const std::vector<CMenuItem> other = HelpMenu(false);
    EXPECT_EQ(Ids(other), (std::vector<int>{49801, 49806, 49811, 49812, 154}));
    // The submenu is the last entry of the menu, so back() reaches it and m_Items holds its
    // entries.
    EXPECT_EQ(Ids(other.back().m_Items), (std::vector<int>{49802, 49803, 49804, 49805, 49807, 49808, 49810, 34207}));

    const std::vector<CMenuItem> inHouse = HelpMenu(true);
    EXPECT_EQ(Ids(inHouse), (std::vector<int>{49801, 49806, 49809, 49811, 49812, 152}));
    // Index 2 is 49809 in the list just checked, the entry the other edition lacks.
    EXPECT_EQ(inHouse[2].m_sText, "E-mail the support team");
    EXPECT_EQ(inHouse.back().m_Items.back().m_nID, 34200);
    EXPECT_EQ(inHouse.back().m_Items.back().m_sText, "Batch testing");
}

} // namespace
