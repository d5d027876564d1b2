/*
 * Checks the page setup dialog's tree of printable sections against a test document holding a
 * filled model. A test first puts the model and the document's print flags into the state it
 * needs, then opens the dialog, which builds the tree and sets ticks and availability from them.
 * Items are then looked up by their text and read or toggled. Ticks stay in the tree until OnOK
 * writes them to the document's flags, so a dialog dropped without it must leave the document as
 * it was.
 */
#include "app/dialogs/core/DlgPageSetup.h"

#include "tests/common/FullModel.h"
#include "tests/common/TestDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using PageSetupTrCtrlItem = CCheckTreeModel::Item;

// The document comes from a base class, so it is built before m_Dialog and destroyed after it; the
// dialog's pointer to it stays valid throughout.
class PageSetupTest : public ::testing::Test, protected PileTest::CTestDocument<>
{
protected:
    // Fills the model and points the dialog at the document but does not open it, so that a test
    // can still change the model or flags before the tree is built.
    PageSetupTest()
    {
        PileTest::FillFullModel(Model());
        m_Dialog.m_pDoc = &m_Document;
    }

    AnalysisOptions& Options() { return Model().m_AnalysisOptions; }

    // Must follow the model changes a test wants to see. The availability test calls it once per
    // row on the same dialog and so relies on the tree being rebuilt: Find takes the first match,
    // and items left from an earlier opening would be read instead.
    void Open() { m_Dialog.OnInitDialog(); }

    CPageSetupTrCtrl& Tree() { return m_Dialog.Tree(); }

    // The item with this text anywhere in the tree (every text appears once).
    PageSetupTrCtrlItem Find(const std::string& text)
    {
        // Items are numbered from 1 without gaps, so counting up to GetCount() visits the whole
        // tree, whatever the nesting.
        for (PageSetupTrCtrlItem item = 1; item <= Tree().GetCount(); ++item)
            if (Tree().GetItemText(item) == text)
                return item;
        // Records a failure without stopping the test, as a fatal assertion cannot be used in a
        // function that returns a value. A misspelt text therefore fails even where the caller
        // expects false.
        ADD_FAILURE() << "no item " << text;
        return CCheckTreeModel::kNone;
    }
    bool Available(const std::string& text) { return Tree().IsItemEnabled(Find(text)); }
    bool Ticked(const std::string& text) { return Tree().GetCheck(Find(text)); }

    CDlgPageSetup m_Dialog;
};

TEST_F(PageSetupTest, TheTreeHoldsTheSectionsInOrderUnderTheirRootsAndGroups)
{
    Open();
    // The counts checked below add up to this: 2 roots, 17 items under Input, 2 groups under
    // Results, and 6 and 2 items in those groups, 29 in all.
    ASSERT_EQ(Tree().GetCount(), 29);
    const std::vector<PageSetupTrCtrlItem> roots = Tree().GetChildren(CCheckTreeModel::kNone);
    // Fatal, because roots[0] and roots[1] are indexed next.
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(Tree().GetItemText(roots[0]), "Input");
    EXPECT_EQ(Tree().GetItemText(roots[1]), "Results");
    EXPECT_TRUE(Tree().IsExpanded(roots[0]) && Tree().IsExpanded(roots[1]));
    EXPECT_EQ(Tree().GetChildren(roots[0]).size(), 17u);
    EXPECT_EQ(Tree().GetItemText(Tree().GetChildren(roots[0]).front()), "Notes");
    EXPECT_EQ(Tree().GetItemText(Tree().GetChildren(roots[0]).back()), "Convergence Control Data");
    const PageSetupTrCtrlItem settlement = Tree().FindChild(roots[1], "Settlement Results");
    // Fatal, because GetChildren(kNone) lists the roots and would count those instead of the
    // group's items.
    ASSERT_NE(settlement, CCheckTreeModel::kNone);
    EXPECT_EQ(Tree().GetChildren(settlement).size(), 6u);
    EXPECT_EQ(Tree().GetChildren(Tree().FindChild(roots[1], "Capacity Results")).size(), 2u);
}

// One row per model state: what it changes, and the items it makes available and unavailable.
struct CAvailabilityCase
{
    const char* m_sName;
    // Applied to a freshly filled model, before the dialog is opened.
    std::function<void(CPileData&)> m_Change;
    std::vector<std::string> m_Available;
    // These must be unticked as well as unavailable. Items named in neither list are not checked.
    std::vector<std::string> m_Unavailable;
};

TEST_F(PageSetupTest, ItemsAreAvailableOnlyWhenTheModelHasSomethingToPrint)
{
    const std::vector<CAvailabilityCase> cases = {
        {"no drained material",
         [](CPileData& m) { m.m_DrainedMaterials.clear(); },
         {"Undrained Materials"},
         {"Drained Materials"}},
        {"settlement off",
         [](CPileData& m) { m.m_AnalysisOptions.SetCalcSettlements(false); },
         {"Compression Results", "Tension Results", "Analysis Options"},
         {"Settlement Results", "Calculated t-z / Tip Load curves", "Limiting Shaft Skin Friction",
          "Settlement Results Summary", "Stress & Displacements Along Davo", "Soil Displacements",
          "Detailed Cyclic Results", "t-z Curves", "Tip Load Curves", "Thermal and Cyclic Loading",
          "Displacement Radii", "Convergence Control Data"}},
        {"Mindlin with radii and results",
         [](CPileData& m) { m.m_AnalysisOptions.SetSettlementCalcMethod(AnalysisOptions::ELASTIC_PLASTIC); },
         {"Soil Displacements", "Displacement Radii"},
         {"Calculated t-z / Tip Load curves", "t-z Curves", "Tip Load Curves", "Detailed Cyclic Results"}},
        {"t-z with curves, results and sub-stage results",
         [](CPileData& m) { m.m_CyclicStageData.back().m_SubStageResults = {PileTest::FullStageResults()}; },
         {"Calculated t-z / Tip Load curves", "t-z Curves", "Tip Load Curves", "Detailed Cyclic Results"},
         {"Soil Displacements", "Displacement Radii"}},
        {"t-z without sub-stage results",
         [](CPileData& m) { m.m_CyclicStageData.back().m_SubStageResults.clear(); },
         {"Calculated t-z / Tip Load curves"},
         {"Detailed Cyclic Results"}},
        {"empty notes", [](CPileData& m) { m.GetTitles().SetNotes(""); }, {}, {"Notes"}},
        {"notes", [](CPileData& m) { m.GetTitles().SetNotes("Trial pile"); }, {"Notes"}, {}},
        {"a surcharge only in stage 1, stage 1 current",
         [](CPileData& m) {
             m.m_Stages[0].m_UDLSurcharges.clear();
             // This row and the next differ only in the current stage: the item follows that
             // stage's surcharges, not those of any stage in the model.
             m.m_iCurrentStage = 1;
         },
         {"UDL Surcharges"},
         {}},
        {"a surcharge only in stage 1, stage 0 current",
         [](CPileData& m) {
             m.m_Stages[0].m_UDLSurcharges.clear();
             m.m_iCurrentStage = 0;
         },
         {},
         {"UDL Surcharges"}},
        {"automatic effective stresses, no results",
         [](CPileData& m) {
             m.m_AnalysisOptions.SetEStress(AnalysisOptions::AUTOMATIC);
             // Without stage results the Results root itself is expected to be unavailable, along
             // with its groups.
             m.m_StageResults.clear();
         },
         {"Soil Profiles", "Groundwater", "Static Loads & Displacements"},
         {"Effective Stress Profiles", "Results", "Capacity Results", "Compression Results", "Settlement Results"}},
    };
    for (const CAvailabilityCase& row : cases) {
        SCOPED_TRACE(row.m_sName);
        // Refilled for each row, or one row's change, such as the cleared drained materials, would
        // carry over into the next.
        PileTest::FillFullModel(Model());
        row.m_Change(Model());
        Open();
        for (const std::string& text : row.m_Available)
            EXPECT_TRUE(Available(text)) << text;
        for (const std::string& text : row.m_Unavailable) {
            EXPECT_FALSE(Available(text)) << text;
            // Availability overrides the flag: an item with nothing to print loads unticked even
            // if its flag is set.
            EXPECT_FALSE(Ticked(text)) << text;
        }
    }
}

TEST_F(PageSetupTest, ANewDocumentsFlagsTickEveryAvailableItemButTheTwoLongSections)
{
    // Sub-stage results make "Detailed Cyclic Results" available, so that its missing tick below
    // can only come from its flag.
    Model().m_CyclicStageData.back().m_SubStageResults = {PileTest::FullStageResults()};
    Model().GetTitles().SetNotes("Trial pile");
    Open();
    for (const std::string text :
         {"Input", "Results", "Capacity Results", "Settlement Results", "Notes", "Drained Materials", "t-z Curves",
          "Compression Results", "Settlement Results Summary"})
        EXPECT_TRUE(Ticked(text)) << text;
    for (const std::string text : {"Calculated t-z / Tip Load curves", "Detailed Cyclic Results"}) {
        // Checked first to show that the item could have been ticked.
        EXPECT_TRUE(Available(text)) << text;
        EXPECT_FALSE(Ticked(text)) << text;
    }
}

TEST_F(PageSetupTest, OkWritesEachFlagFromItsOwnItemAndCancelWritesNothing)
{
    Model().m_DrainedMaterials.clear();
    Model().m_CyclicStageData.back().m_SubStageResults = {PileTest::FullStageResults()};
    // Cleared beforehand so that the last check would show OnOK writing true to it.
    m_Document.PrintSectionFlags.m_bCapacityResults = false;
    Open();
    Tree().ToggleCheck(Find("Calculated t-z / Tip Load curves")); // on; "t-z Curves" stays on
    Tree().ToggleCheck(Find("Convergence Control Data"));         // off; "Displacement Radii" unaffected
    // Copied after m_Dialog's toggles, so the comparison below covers just what the second dialog
    // does.
    const CPrintSectionFlags before = m_Document.PrintSectionFlags;

    CDlgPageSetup cancelled; // a second run, cancelled: no OnOK
    cancelled.m_pDoc = &m_Document;
    cancelled.OnInitDialog();
    cancelled.Tree().ToggleCheck(Find("Notes"));
    EXPECT_EQ(m_Document.PrintSectionFlags, before);

    // The first dialog still holds its own two toggles; the cancelled one worked on a separate
    // tree.
    m_Dialog.OnOK();
    const CPrintSectionFlags& flags = m_Document.PrintSectionFlags;
    EXPECT_TRUE(flags.m_bCalculatedCurves);
    // The neighbouring curve item was toggled, not this one; a flag written from the wrong item
    // would show in this group of checks.
    EXPECT_TRUE(flags.m_bTZCurves);
    EXPECT_FALSE(flags.m_bConvergenceControl);
    // Displacement radii are unavailable under t-z: the item is unticked and its flag follows.
    EXPECT_FALSE(flags.m_bDisplacementRadii);
    // With no drained materials the item loaded unticked, and OK stores that as false, while the
    // undrained flag keeps its tick.
    EXPECT_FALSE(flags.m_bDrainedMaterials);
    // Available here, so false comes from an item left unticked rather than from one that could
    // not be ticked.
    EXPECT_FALSE(flags.m_bDetailedCyclicResults);
    EXPECT_TRUE(flags.m_bUndrainedMaterials);
    EXPECT_FALSE(flags.m_bCapacityResults) << "no item: left alone";
}

TEST_F(PageSetupTest, ATickOnAGroupReachesItsAvailableItemsAndAnItemsTickReachesItsParents)
{
    Open();
    const PageSetupTrCtrlItem capacity = Find("Capacity Results");
    Tree().ToggleCheck(capacity); // ticked at load: clears both items
    EXPECT_FALSE(Ticked("Compression Results"));
    EXPECT_FALSE(Ticked("Tension Results"));
    // The group is now clear, so the same toggle ticks both items again.
    Tree().ToggleCheck(capacity);
    EXPECT_TRUE(Ticked("Compression Results"));
    EXPECT_TRUE(Ticked("Tension Results"));

    // Clearing the last ticked item of a group clears the group; ticking one ticks group and root.
    Tree().ToggleCheck(Find("Compression Results"));
    // Tension Results is still ticked, and one ticked item is enough to keep the group ticked.
    EXPECT_TRUE(Ticked("Capacity Results"));
    Tree().ToggleCheck(Find("Tension Results"));
    EXPECT_FALSE(Ticked("Capacity Results"));
    Tree().ToggleCheck(Find("Tension Results"));
    EXPECT_TRUE(Ticked("Capacity Results"));
    EXPECT_TRUE(Ticked("Results"));

    // An unavailable item cannot be ticked, not even through its group.
    const PageSetupTrCtrlItem radii = Find("Displacement Radii"); // unavailable under t-z
    ASSERT_FALSE(Tree().IsItemEnabled(radii));
    Tree().ToggleCheck(radii);
    EXPECT_FALSE(Tree().GetCheck(radii));
    // The first toggle clears the ticked root and the second ticks it again; that second pass is
    // the one that would reach the unavailable item if availability were ignored.
    Tree().ToggleCheck(Find("Input"));
    Tree().ToggleCheck(Find("Input"));
    EXPECT_FALSE(Tree().GetCheck(radii));
    // Accepts either outcome for Notes, since the item is available only when the model's notes
    // have text.
    EXPECT_TRUE(Ticked("Notes") || !Available("Notes"));
}

} // namespace
