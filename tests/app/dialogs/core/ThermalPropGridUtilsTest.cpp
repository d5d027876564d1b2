// The Thermal and Cyclic Loading pane's properties: the current stage's loads, the reminder, what each load type stores, the properties shown.
#include "app/dialogs/core/ThermalPropGridUtils.h"

#include "tests/app/dialogs/core/PaneFixture.h"
#include "tests/common/ScriptedShellPrompt.h"

#include <gtest/gtest.h>

namespace {

using PaneTest::PaneFixture;
using Tarko::CPropertyItem;
using Tarko::CThermalPropGridUtils;

// Tests the pane against the model's current stage, with a scripted prompt in place of real
// message boxes. Fill takes the stage into the list; a reported change first decides on the
// reminder, then stores the items in the stage. Which amplitudes are stored depends on the load
// type chosen in the list.
class ThermalPropGridUtilsTest : public PaneFixture
{
protected:
    // A reference into the stages' vector: it must not be kept across an added stage, since growth
    // can move the elements. An index out of range throws instead of reading past the end.
    CStageData& Stage(int index = 0) { return Model().m_Stages.at(static_cast<std::size_t>(index)); }

    std::vector<int> ShownIds() { return PaneFixture::ShownIds(m_Pane.GetList()); }

    // Counts the boxes since the test began. Nothing here resets it, so the expected numbers add
    // up from edit to edit.
    std::size_t Reminders() const { return m_ShellPrompt.Boxes().size(); }

    // Declared ahead of the pane, which receives it on construction: members are built in the
    // order of declaration and destroyed in reverse, so the prompt exists for the pane's whole
    // life.
    PileTest::CScriptedShellPrompt m_ShellPrompt;
    CThermalPaneModifyProperties m_Pane{m_ShellPrompt};
};

TEST_F(ThermalPropGridUtilsTest, TwoGroupsOfTheCurrentStageWithTheirDescriptions)
{
    ASSERT_EQ(Model().m_Stages.size(), 1u);
    // Cyclic with a mechanical load, so that the level and the load amplitude are among the
    // properties shown.
    Stage().SetCyclic(1);
    Stage().SetCyclicThermal(false);
    Stage().SetNumCycles(3);
    Stage().SetLoadLocation(-4.0);
    // Stored in N: 2.5e5 N appears as 250.000 kN below.
    Stage().SetCyclicMechLoad(2.5e5);
    m_Pane.Fill();
    const Tarko::CPropertyList& list = m_Pane.GetList();
    ASSERT_EQ(list.GetGroups().size(), 2u);
    EXPECT_EQ(list.GetGroups()[0].m_sName, "Non Cyclic Loading");
    EXPECT_EQ(list.GetGroups()[0].m_Items.size(), 2u);
    EXPECT_EQ(list.GetGroups()[1].m_sName, "Cyclic Loading");
    // The rows cover hidden properties too: ids 2 and 6 are listed here though not shown. The
    // degree sign is written as its two UTF-8 bytes, and the literal is split after it because C
    // is a hexadecimal digit and would otherwise be read as part of the escape.
    ExpectItems(list, {
                          {"Non-cyclic", CPropertyItem::CHECK_BOX, "False", "Non-cyclic"},
                          {"Temperature change over ambient", CPropertyItem::NUMBER, "0",
                           "Temperature change over ambient [\xC2\xB0"
                           "C]"},
                          {"Cyclic", CPropertyItem::CHECK_BOX, "True", "Cyclic"},
                          {"Number of cycles", CPropertyItem::WHOLE_NUMBER, "3", "Number of cycles"},
                          {"Load Type", CPropertyItem::LIST, "Mechanical", "Load Type"},
                          {"Amplitude of Temperature cycle", CPropertyItem::NUMBER, "0",
                           "Amplitude of Temperature cycle [\xC2\xB0"
                           "C]"},
                          {"Level", CPropertyItem::NUMBER, "-4.000", "Level [m]"},
                          {"Amplitude of load cycle", CPropertyItem::NUMBER, "250.000", "Amplitude of Load cycle [kN]"},
                      });
    // The position is what the item holds: 0 for thermal and 1 for mechanical, as the load type
    // edits below assume.
    EXPECT_EQ(list.Find(CThermalPropGridUtils::LOAD_TYPE)->m_Choices,
              (std::vector<std::string>{"Thermal", "Mechanical"}));
    EXPECT_EQ(m_Pane.GetUtils()->LastGridFieldID(), 8);
    EXPECT_EQ(m_Pane.GetUtils()->CreatePropertyDesc(9), "");
    // Id 2 is missing because the non-cyclic load is off, and id 6 because the cyclic load is
    // mechanical, not thermal.
    EXPECT_EQ(ShownIds(), (std::vector<int>{1, 3, 4, 5, 7, 8}));
    EXPECT_EQ(Reminders(), 0u) << "filling asks nothing";
}

TEST_F(ThermalPropGridUtilsTest, TheReminderComesOnEveryEditUntilAStageHasThermalOrCyclicLoading)
{
    m_Pane.Fill();
    // The number of cycles is changed while the stage has neither kind of load, which is the state
    // that calls for the reminder.
    Edit(m_Pane, CThermalPropGridUtils::CYCLES, [](CPropertyItem& item) { item.m_iValue = 4; });
    // Stops the test if no box was recorded, since the next line takes the first one.
    ASSERT_EQ(Reminders(), 1u);
    const PileTest::CScriptedShellPrompt::CBox& box = m_ShellPrompt.Boxes()[0];
    EXPECT_EQ(box.m_sText, "Please ensure that coefficient of thermal expansion in the Davo Properties dialog is set "
                           "to a suitable value");
    EXPECT_EQ(box.m_Buttons, IShellPrompt::BUTTONS_OK);
    EXPECT_EQ(Stage().GetNumCycles(), 4) << "the reminder does not stop the edit";
    // "Cyclic" still off: no stage has such a load yet.
    Edit(m_Pane, CThermalPropGridUtils::CYCLES, [](CPropertyItem& item) { item.m_iValue = 5; });
    EXPECT_EQ(Reminders(), 2u);
    // Asked before the edit is stored: ticking "Cyclic" is reminded of too.
    Edit(m_Pane, CThermalPropGridUtils::CYCLIC, [](CPropertyItem& item) { item.m_bValue = true; });
    EXPECT_EQ(Reminders(), 3u);
    EXPECT_EQ(Stage().IsCyclic(), 1);
    // The previous edit has stored the cyclic load, so this one finds it in the model and the
    // count stays at three.
    Edit(m_Pane, CThermalPropGridUtils::CYCLES, [](CPropertyItem& item) { item.m_iValue = 6; });
    EXPECT_EQ(Reminders(), 3u);
    // A thermal or cyclic load in another stage counts as well.
    Model().m_Stages.push_back(Stage());
    // Switched off after the copy was made, so the second stage alone is cyclic while the first is
    // the one edited.
    Stage(0).SetCyclic(0);
    m_Pane.Fill();
    Edit(m_Pane, CThermalPropGridUtils::CYCLES, [](CPropertyItem& item) { item.m_iValue = 7; });
    EXPECT_EQ(Reminders(), 3u);
}

TEST_F(ThermalPropGridUtilsTest, EachLoadTypeStoresItsOwnAmplitudesOnly)
{
    Stage().SetCyclic(1);
    Stage().SetCyclicThermal(true);
    // Unlike the 30 typed below, so a temperature amplitude written by mistake could be told from
    // one left alone.
    Stage().SetCyclicTempChange(12.0);
    m_Pane.Fill();
    Tarko::CPropertyList& list = m_Pane.GetList();
    // All three amplitudes are typed, then the type is switched to mechanical. The type now chosen
    // in the list decides, not the thermal one the stage still has: level and load are stored and
    // the 30 is dropped.
    list.Find(CThermalPropGridUtils::TEMPERATURE_AMPLITUDE)->m_dValue = 30.0;
    list.Find(CThermalPropGridUtils::LEVEL)->m_dValue = 5.0;            // m
    list.Find(CThermalPropGridUtils::LOAD_AMPLITUDE)->m_dValue = 100.0; // kN
    Edit(m_Pane, CThermalPropGridUtils::LOAD_TYPE, [](CPropertyItem& item) { item.m_iValue = 1; });
    EXPECT_FALSE(Stage().IsCyclicThermal());
    EXPECT_DOUBLE_EQ(Stage().GetCyclicTempChange(), 12.0) << "the temperature amplitude stays as it was";
    EXPECT_DOUBLE_EQ(Stage().GetCyclicLoadLocation(), 5.0);
    // 100 kN times 1000 is 1e5 N.
    EXPECT_DOUBLE_EQ(Stage().GetCyclicMechLoad(), 1e5);

    // The mirror case: with thermal chosen, the 30 is stored, while the new 9 m and 900 kN must
    // not replace the 5 m and 1e5 N from before.
    list.Find(CThermalPropGridUtils::TEMPERATURE_AMPLITUDE)->m_dValue = 30.0;
    list.Find(CThermalPropGridUtils::LEVEL)->m_dValue = 9.0;
    list.Find(CThermalPropGridUtils::LOAD_AMPLITUDE)->m_dValue = 900.0;
    Edit(m_Pane, CThermalPropGridUtils::LOAD_TYPE, [](CPropertyItem& item) { item.m_iValue = 0; });
    EXPECT_TRUE(Stage().IsCyclicThermal());
    EXPECT_DOUBLE_EQ(Stage().GetCyclicTempChange(), 30.0);
    EXPECT_DOUBLE_EQ(Stage().GetCyclicLoadLocation(), 5.0) << "level and load are left";
    EXPECT_DOUBLE_EQ(Stage().GetCyclicMechLoad(), 1e5);

    // The non-cyclic switch and its temperature change.
    list.Find(CThermalPropGridUtils::TEMPERATURE_CHANGE)->m_dValue = 40.0;
    // Reports just the check box as changed; the 40 typed beside it is stored by the same edit.
    Edit(m_Pane, CThermalPropGridUtils::NON_CYCLIC, [](CPropertyItem& item) { item.m_bValue = true; });
    EXPECT_EQ(Stage().IsNonCyclicThermalLoadApplied(), 1);
    EXPECT_DOUBLE_EQ(Stage().GetTempRange(), 40.0);
    // One hint for each of the three edits in this test, the same for all observers.
    for (const PaneTest::CRecordingObserver* observer : {&m_View, &m_Explorer, &m_Frame})
        EXPECT_EQ(observer->m_Hints, (std::vector<long>{633, 633, 633}));
}

TEST_F(ThermalPropGridUtilsTest, SetFieldsByTheChangedIdAndTheStage)
{
    const std::vector<int> all{1, 2, 3, 4, 5, 6, 7, 8};
    // A changed id affects only the properties that depend on it: 1 decides on 2, 3 decides on 4
    // to 8, and 5 decides on 6 to 8. The other ids change nothing, so everything stays shown even
    // with all loads off. The thermal flag matters only while cyclic is on: with 3 changed and
    // cyclic off, 4 to 8 are hidden although thermal is true.
    const struct
    {
        int changed;
        bool nonCyclic;
        bool cyclic;
        bool thermal;
        std::vector<int> shown;
    } rows[] = {
        {1, true, false, false, all},
        {1, false, false, false, {1, 3, 4, 5, 6, 7, 8}},
        {3, false, true, true, {1, 2, 3, 4, 5, 6}},
        {3, false, true, false, {1, 2, 3, 4, 5, 7, 8}},
        {3, false, false, true, {1, 2, 3}},
        {5, false, true, true, {1, 2, 3, 4, 5, 6}},
        {5, false, true, false, {1, 2, 3, 4, 5, 7, 8}},
        {5, false, false, false, {1, 2, 3, 4, 5}},
        {2, false, false, false, all},
        {4, false, false, false, all},
        {6, false, false, false, all},
        {7, false, false, false, all},
        {8, false, false, false, all},
    };
    // The items must exist before they can be shown or hidden. Filling also hides some by itself,
    // which the loop undoes for each row.
    m_Pane.Fill();
    for (const auto& row : rows) {
        // The rows have no names, so the trace spells out the inputs of the one that failed.
        SCOPED_TRACE(testing::Message() << "changed " << row.changed << ", non-cyclic " << row.nonCyclic << ", cyclic "
                                        << row.cyclic << ", thermal " << row.thermal);
        // Starts each row with everything shown. A call touches just the dependents of the changed
        // id, so what an earlier row hid would otherwise remain: id 2, hidden by the second row,
        // would be missing in the third.
        for (const int id : all)
            m_Pane.GetUtils()->ShowProperty(id, true);
        // The flags are set in the stage while the list keeps its filled values, so the result
        // shows that the stage decides what is visible.
        Stage().SetNonCyclicThermalLoadApplied(row.nonCyclic ? 1 : 0);
        Stage().SetCyclic(row.cyclic ? 1 : 0);
        Stage().SetCyclicThermal(row.thermal);
        m_Pane.GetUtils()->SetFields(row.changed);
        EXPECT_EQ(ShownIds(), row.shown);
    }
}

TEST_F(ThermalPropGridUtilsTest, AFilledPaneShowsWhatTheStageHasAndFollowsTheCurrentStage)
{
    m_Pane.Fill();
    EXPECT_EQ(ShownIds(), (std::vector<int>{1, 3})) << "neither load";

    Model().m_Stages.push_back(Stage());
    // Taken after the stage was added, because growing the vector can move its elements and leave
    // an older reference dangling.
    CStageData& second = Stage(1);
    second.SetCyclic(1);
    second.SetCyclicThermal(true);
    second.SetNumCycles(9);
    second.SetCyclicTempChange(15.0);
    // The shell makes the second stage current and refreshes the panes with its stage hint.
    Model().m_iCurrentStage = 1;
    m_Pane.Fill();
    EXPECT_EQ(ShownIds(), (std::vector<int>{1, 3, 4, 5, 6}));
    EXPECT_EQ(m_Pane.GetList().Find(CThermalPropGridUtils::CYCLES)->GetText(), "9");
    EXPECT_EQ(m_Pane.GetList().Find(CThermalPropGridUtils::TEMPERATURE_AMPLITUDE)->GetText(), "15.000");
    // No reminder comes with this edit, as the second stage is already cyclic; the count at the
    // end of the test relies on that.
    Edit(m_Pane, CThermalPropGridUtils::CYCLES, [](CPropertyItem& item) { item.m_iValue = 11; });
    EXPECT_EQ(second.GetNumCycles(), 11);
    EXPECT_EQ(Stage(0).GetNumCycles(), 1) << "the first stage is not written";
    EXPECT_EQ(Stage(0).IsCyclic(), 0);

    // A current stage the model does not have: nothing is shown and nothing written.
    Model().m_iCurrentStage = 2;
    // Index 2 is one past the two stages, and filling must empty the list instead of keeping the
    // previous stage's groups.
    m_Pane.Fill();
    EXPECT_TRUE(m_Pane.GetList().GetGroups().empty());
    // A change reported by the empty pane must end before the reminder and before anything is
    // stored, so the count is still zero.
    m_Pane.PropertyChanged(CThermalPropGridUtils::CYCLIC);
    EXPECT_EQ(second.IsCyclic(), 1);
    EXPECT_EQ(Reminders(), 0u);
}

// Temperatures, the load's level and its amplitude, each shown, labelled and read back in the unit
// its member's storage names; each load type stores its own amplitudes.
TEST_F(ThermalPropGridUtilsTest, EveryStoredPropertyInTheUnitOfItsMembersStorage)
{
    using Row = CStoredRow<CStageData>;
    // The rows have names of their own because the load types need different subsets of them
    // below. These members are doubles, so the getters and setters need no casts.
    const Row change{CThermalPropGridUtils::TEMPERATURE_CHANGE, Tarko::DIMENSION_TEMPERATURE,
                     [](const CStageData& s) { return s.GetTempRangeStorage().GetDimension(); },
                     [](const CStageData& s) { return s.GetTempRange(); },
                     [](CStageData& s, double v) { s.SetTempRange(v); }};
    const Row amplitude{CThermalPropGridUtils::TEMPERATURE_AMPLITUDE, Tarko::DIMENSION_TEMPERATURE,
                        [](const CStageData& s) { return s.GetCyclicTempChangeStorage().GetDimension(); },
                        [](const CStageData& s) { return s.GetCyclicTempChange(); },
                        [](CStageData& s, double v) { s.SetCyclicTempChange(v); }};
    // The setter and getter names differ, but both reach the level of the cyclic load.
    const Row level{CThermalPropGridUtils::LEVEL, Tarko::DIMENSION_LENGTH,
                    [](const CStageData& s) { return s.GetCyclicLoadLocationStorage().GetDimension(); },
                    [](const CStageData& s) { return s.GetCyclicLoadLocation(); },
                    [](CStageData& s, double v) { s.SetLoadLocation(v); }};
    const Row load{CThermalPropGridUtils::LOAD_AMPLITUDE, Tarko::DIMENSION_FORCE,
                   [](const CStageData& s) { return s.GetCyclicMechLoadStorage().GetDimension(); },
                   [](const CStageData& s) { return s.GetCyclicMechLoad(); },
                   [](CStageData& s, double v) { s.SetCyclicMechLoad(v); }};
    const std::vector<Row> rows = {change, amplitude, level, load};
    // Both loads are switched on; with the cyclic one mechanical, the first round of typing can
    // store the level and the load.
    Stage().SetNonCyclicThermalLoadApplied(1);
    Stage().SetCyclic(1);
    Stage().SetCyclicThermal(false);
    GiveStoredRowsTheirOwnValues(Stage(), rows);
    m_Pane.Fill();
    // All four are compared, including the temperature amplitude that a mechanical load hides: a
    // hidden property is still filled from the stage.
    ExpectStoredRowsShown(m_Pane, Stage(), rows);
    // The temperature amplitude is left out, because a mechanical load does not store it and a
    // typed value would not arrive in the stage.
    ExpectStoredRowsTyped(m_Pane, Stage(), std::vector<Row>{change, level, load}, CThermalPropGridUtils::LEVEL);
    // Chosen in the list and not in the stage, as a user would do it. From here on the temperature
    // amplitude is stored while level and load are not, hence the other subset in the last check.
    m_Pane.GetList().Find(CThermalPropGridUtils::LOAD_TYPE)->m_iValue = 0; // thermal
    ExpectStoredRowsTyped(m_Pane, Stage(), std::vector<Row>{change, amplitude}, CThermalPropGridUtils::LOAD_TYPE);
}

} // namespace
