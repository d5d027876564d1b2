// The model commands over real documents: their states in each model state, what each command does, and the soil-displacement menu.
#include "app/shell/core/CommandStates.h"

#include "app/document/PileDoc.h"
#include "tests/common/ScriptedUserPrompt.h"

#include "framework/GeoGlobal.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Action = CCommandStates::CAction;

// Checks which model commands are enabled or checked, and which action each one gives, for
// documents built in memory without windows. Model makes a new document and lets a table row
// change its data; a CCommandStates made over that document is then asked about command ids. The
// tests run through tables, so a new case is usually a new row. Documents refer to the fixture's
// application state, prompt and log, and so must not outlive it.
class CommandStatesTest : public ::testing::Test
{
protected:
    // A new model (capacity on, settlement off, one stage, no results), changed as the row says.
    std::unique_ptr<CPileDoc> Model(const std::function<void(CPileData&)>& change = {})
    {
        auto document = std::make_unique<CPileDoc>(m_App, m_Prompt, m_Log);
        // Sets the units a document starts with; the displacement menu takes its unit label from
        // them.
        Tarko::GeoGlobal::SetGeoUnitDefaults(document->m_Units);
        // An empty function means the plain new model, so a row with nothing to change can give
        // {}.
        if (change)
            change(document->m_PileData);
        return document;
    }

    static void Settlements(CPileData& model, AnalysisOptions::SETT_CALC_METH method)
    {
        // Both settings are needed: the method says how settlements are calculated, and the flag
        // whether they are.
        model.m_AnalysisOptions.SetCalcSettlements(true);
        model.m_AnalysisOptions.SetSettlementCalcMethod(method);
    }

    static void Radii(CPileData& model, const std::vector<double>& radii)
    {
        // Radii are added in the given order, which is also the order of the menu's items.
        for (const double radius : radii)
            model.m_DisplacementRadii.push_back(Tarko::Storage<double>{radius, CPileData::kDisplacementRadiusID});
    }

    CPileAppState m_App;
    PileTest::CScriptedUserPrompt m_Prompt;
    CLocalUsageLog m_Log;
};

TEST_F(CommandStatesTest, EachModelStateEnablesItsCommands)
{
    struct Row
    {
        const char* note;
        // Null and a function that does nothing are different cases here: the first gives no
        // document at all, the second an unchanged new model.
        std::function<void(CPileData&)> change; // null: no document
        std::vector<int> on;
        std::vector<int> off;
        bool explorer = false;
        std::vector<int> checked = {};
    };
    // Gives back a change to be run later on the row's own model. The current stage is an index
    // from 0, so with three stages 2 is the last.
    const auto stages = [](int current) {
        return [current](CPileData& model) {
            model.m_AnalysisOptions.SetMultipleStages(true);
            model.m_Stages.resize(3);
            model.m_iCurrentStage = current;
        };
    };
    // The two rows made from this differ only in the soil profile, which shows that command 34168
    // needs the profile as well as the user-defined stress.
    const auto userStress = [](bool profile) {
        return [profile](CPileData& model) {
            model.m_AnalysisOptions.SetEStress(AnalysisOptions::USER_DEFINED);
            if (profile)
                model.m_Stages[0].m_SoilProfiles.resize(1);
        };
    };
    // Gathers from the command table the commands whose rule isn't always, explorer or look. The
    // first row expects all of them off without a document, so a command added to the table later
    // is covered with no change here.
    std::vector<int> docCommands;
    for (const Davo::FrameCommands::CCommand& command : Davo::FrameCommands::Table())
        if (command.m_eRule != Davo::FrameCommands::RULE_ALWAYS &&
            command.m_eRule != Davo::FrameCommands::RULE_EXPLORER && command.m_eRule != Davo::FrameCommands::RULE_LOOK)
            docCommands.push_back(command.m_nID);
    // A row lists just the commands its state is about, and an id in neither list goes unchecked.
    // With three stages, 41224 is off at the first and 41225 at the last; the row for one stage
    // has both off.
    const std::vector<Row> rows = {
        {"no document", nullptr, {57605, 34245, 34205, 34169, 34200, 57670, 57667, 617, 623, 612}, docCommands},
        {"a new model: capacity, no settlements, one stage, no results",
         [](CPileData&) {},
         {34158, 34293, 34188, 34167, 34165, 34217, 34189, 34298},
         {34294, 34299, 41226, 34213, 34460, 34487, 41224, 41225, 34247, 34168}},
        {"t-z",
         [](CPileData& model) { Settlements(model, AnalysisOptions::T_Z); },
         {34294, 34299, 36806, 34309},
         {34247}},
        {"Mindlin",
         [](CPileData& model) { Settlements(model, AnalysisOptions::ELASTIC_PLASTIC); },
         {34247, 34294},
         {34299, 36807}},
        {"three stages, the first current", stages(0), {41226, 41225}, {41224}},
        {"a new model given the multiple-stages option: its one stage opens the stage tree",
         [](CPileData& model) { model.m_AnalysisOptions.SetMultipleStages(true); },
         {41226},
         {41224, 41225}},
        {"three stages, the last current", stages(2), {41226, 41224}, {41225}},
        {"results and capacity",
         [](CPileData& model) { model.m_StageResults.resize(1); },
         {34213, 34460, 34487, 34485, 34486, 34488},
         {}},
        {"results without capacity",
         [](CPileData& model) {
             model.m_StageResults.resize(1);
             model.m_AnalysisOptions.SetCalcCapacity(false);
         },
         {34213, 34460},
         {34487, 34293, 34188}},
        {"user-defined effective stress with a soil profile", userStress(true), {34168}, {}},
        {"user-defined effective stress without one", userStress(false), {}, {34168}},
        {"the explorer shown", [](CPileData&) {}, {34461}, {}, true, {34461}},
        {"the explorer hidden, no document", nullptr, {34461}, {}, false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        // A row without a change function leaves this null, and the states are then asked for with
        // no document.
        std::unique_ptr<CPileDoc> document = row.change ? Model(row.change) : nullptr;
        const CCommandStates states(document.get(), row.explorer, 617, true);
        for (const int id : row.on)
            EXPECT_TRUE(states.IsEnabled(id)) << id;
        for (const int id : row.off)
            EXPECT_FALSE(states.IsEnabled(id)) << id;
        // 617 is the look passed in as current, so it is checked in every row and its neighbour
        // 618 in none. 34461 is checked only where the row says so, which is where the explorer is
        // shown.
        for (const int id : {34461, 617, 618})
            EXPECT_EQ(states.GetState(id).m_bChecked,
                      id == 617 || std::count(row.checked.begin(), row.checked.end(), id) > 0)
                << id;
    }
}

TEST_F(CommandStatesTest, WhatEachCommandDoes)
{
    const auto withProfile = [](CPileData& model) { model.m_Stages[0].m_SoilProfiles.resize(1); };
    const auto results = [](CPileData& model) { model.m_StageResults.resize(1); };
    const auto resultsRange = [](CPileData& model) {
        model.m_StageResults.resize(1);
        model.m_PileGeometry.SetCalcProf(1);
    };
    const auto resultsNoCapacity = [](CPileData& model) {
        model.m_StageResults.resize(1);
        model.m_AnalysisOptions.SetCalcCapacity(false);
    };
    const auto range = [](CPileData& model) { model.m_PileGeometry.SetCalcProf(1); };
    const auto noCapacity = [](CPileData& model) { model.m_AnalysisOptions.SetCalcCapacity(false); };
    // The number is the template of the window to open. The other two fields stay empty, so an
    // unexpected text or feature name also fails the comparison.
    const auto open = [](int templateNumber) { return Action{CCommandStates::ACTION_OPEN, templateNumber, {}, {}}; };
    const auto message = [](const char* text) { return Action{CCommandStates::ACTION_MESSAGE, 0, text, {}}; };
    // An empty action means the command does nothing, as for a command that is disabled in that
    // state. For graphics, the text about the range of depths goes with the opening only when
    // capacity is on and there is one length; a range of lengths, or capacity off, opens the same
    // window without it.
    const struct
    {
        const char* note;
        int id;
        std::function<void(CPileData&)> change;
        Action action;
    } rows[] = {
        {"undrained", 34167, {}, open(2)},
        {"user t-z curves, disabled without t-z", 34304, {}, {}},
        {"Ak/Bk polynomials", 34239, {}, open(26)},
        {"user non-linear curves", 34240, {}, open(12)},
        {"the map without a soil profile", 34298, {}, message(CCommandStates::kNoSoilProfile)},
        {"the map with one", 34298, withProfile, open(5)},
        {"graphics, one length", 34189, {}, {CCommandStates::ACTION_OPEN, 1, CCommandStates::kNoRangeOfDepths, {}}},
        {"graphics, a range of lengths", 34189, range, open(1)},
        {"graphics, one length without capacity", 34189, noCapacity, open(1)},
        {"length wizard without results", 34460, range, {}},
        // The wizard's own command checks capacity and lengths.
        {"length wizard without capacity", 34460, resultsNoCapacity, {CCommandStates::ACTION_LENGTH_WIZARD, 0, {}, {}}},
        {"length wizard, a range", 34460, resultsRange, {CCommandStates::ACTION_LENGTH_WIZARD, 0, {}, {}}},
        {"analyse", 34165, {}, {CCommandStates::ACTION_REOPEN, 25, {}, {}}},
        {"delete results", 34213, results, {CCommandStates::ACTION_DELETE_RESULTS, 0, {}, {}}},
        {"delete results without results", 34213, {}, {}},
        {"tabular output", 34217, {}, {CCommandStates::ACTION_REPORT, 10, {}, {}}},
        {"print selection", 57605, {}, {CCommandStates::ACTION_REPORT, 10, {}, {}}},
        {"cross-section chart",
         34487,
         results,
         {CCommandStates::ACTION_OPEN, 31, {}, "feature::pile_charts::cross_sections"}},
        {"combination chart",
         34485,
         results,
         {CCommandStates::ACTION_OPEN, 32, {}, "feature::pile_charts::combinations"}},
        {"soil profile chart",
         34486,
         results,
         {CCommandStates::ACTION_OPEN, 33, {}, "feature::pile_charts::soil_profiles"}},
        {"chart labels", 34488, results, {CCommandStates::ACTION_OPEN, 34, {}, "feature::pile_charts::labels"}},
        {"pile properties", 34159, {}, {CCommandStates::ACTION_PROPERTIES, 0, {}, {}}},
        {"capacity data", 34293, {}, {CCommandStates::ACTION_CAPACITY_DATA, 0, {}, {}}},
        {"capacity data without capacity", 34293, noCapacity, {}},
        {"the explorer is the frame's own", 34461, {}, {}},
        {"stage tree, one stage, single-stage option", 41226, {}, {}},
        {"stage tree, one stage, multiple-stage option", 41226,
         [](CPileData& model) { model.m_AnalysisOptions.SetMultipleStages(true); }, open(30)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        const std::unique_ptr<CPileDoc> document = Model(row.change);
        // The whole action is compared, so its kind, number, text and feature name must all match.
        EXPECT_EQ(CCommandStates(document.get(), false, 617, false).GetAction(row.id), row.action);
    }
    // Without a document no command does anything here, print selection included.
    for (const int id : CCommandStates::ActionCommands()) {
        SCOPED_TRACE(id);
        // Print selection is the telling case: it is enabled without a document, yet must still
        // give the empty action.
        EXPECT_EQ(CCommandStates(nullptr, false, 617, false).GetAction(id), Action{});
    }
}

TEST_F(CommandStatesTest, ActionCommandsAreListedOnceAndEachIsACommandOfTheTable)
{
    const std::vector<int>& ids = CCommandStates::ActionCommands();
    // A set drops repeated ids, so the sizes are equal only if no id is listed twice.
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size());
    for (const int id : ids)
        EXPECT_NE(Davo::FrameCommands::Find(id), nullptr) << id;
}

TEST_F(CommandStatesTest, TheSoilDisplacementMenuListsTheRadiiOfAnAnalysedContinuumModelOnly)
{
    // Makes a model that differs in one condition at a time: the settlement method, the presence
    // of results, or the radii. The inner function copies its arguments and runs at once inside
    // Model.
    const auto analysed = [this](AnalysisOptions::SETT_CALC_METH method, bool results, std::vector<double> radii) {
        return Model([=](CPileData& model) {
            Settlements(model, method);
            if (results)
                model.m_StageResults.resize(1);
            Radii(model, radii);
        });
    };
    using Items = std::vector<std::pair<int, std::string>>;
    const auto items = [](const CPileDoc* document) {
        Items list;
        for (const Davo::FrameCommands::CMenuItem& item :
             CCommandStates(const_cast<CPileDoc*>(document), false, 617, false).SoilDisplacementItems())
            list.emplace_back(item.m_nID, item.m_sText);
        return list;
    };

    const auto continuum = analysed(AnalysisOptions::ELASTIC_PLASTIC, true, {0.5, 1.25});
    // Ids run on from 34351 in the order of the radii. The space at the end belongs to the
    // expected text.
    EXPECT_EQ(items(continuum.get()),
              (Items{{34351, "Soil disp @ radius 0.5 m "}, {34352, "Soil disp @ radius 1.25 m "}}));
    // The temporary document lives until the end of the full expression, so the pointer from get()
    // is valid while the items are read.
    EXPECT_TRUE(items(analysed(AnalysisOptions::T_Z, true, {0.5}).get()).empty()) << "t-z";
    EXPECT_TRUE(items(analysed(AnalysisOptions::ELASTIC_PLASTIC, false, {0.5}).get()).empty()) << "no results";
    EXPECT_TRUE(items(analysed(AnalysisOptions::ELASTIC_PLASTIC, true, {}).get()).empty()) << "no radii";
    EXPECT_TRUE(items(nullptr).empty()) << "no document";

    // The radius as stored, whatever the display units: the stored value is in metres.
    ASSERT_TRUE(continuum->m_Units.SetCurSel(Tarko::DIMENSION_LENGTH, 1));
    const std::string unit = continuum->m_Units.Label(Tarko::DIMENSION_LENGTH, false, false);
    // If the second unit were also metres, the next check would pass without proving anything.
    ASSERT_NE(unit, "m");
    // Only the label follows the chosen unit. The second radius is still written as 1.25 and not
    // converted.
    EXPECT_EQ(items(continuum.get())[1].second, "Soil disp @ radius 1.25 " + unit + " ");

    // More radii than the menu has room for, to reach its limit.
    std::vector<double> sixty;
    for (int i = 1; i <= 60; ++i)
        sixty.push_back(0.1 * i);
    const Items many = items(analysed(AnalysisOptions::ELASTIC_PLASTIC, true, sixty).get());
    // The menu stops at 50 items, ids 34351 to 34400, and the last ten radii get none.
    ASSERT_EQ(many.size(), 50u);
    EXPECT_EQ(many.back().first, 34400);
    // The third radius is 0.1 * 3, which in binary floating point is slightly above 0.3. The text
    // shows every digit needed to give the same number back.
    EXPECT_EQ(many[2].second, "Soil disp @ radius 0.30000000000000004 m ") << "the stored value, unrounded";
}

} // namespace
