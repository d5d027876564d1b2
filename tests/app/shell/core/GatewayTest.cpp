// The explorer's tree: its shape by analysis options, counts and states, refresh by update hint, stage headings, captions and double-click routing.
#include "app/shell/core/Gateway.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "tests/common/ScriptedUserPrompt.h"
#include "tests/common/TestDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// A tree kept in memory, as the window's tree keeps it: items in insertion order under their parent.
class CMemoryTree : public IGatewayTree
{
public:
    // Handles count up from 1 and are not reused, even after DeleteAllItems. A handle kept too
    // long therefore makes at() throw instead of quietly reaching a newer item.
    Item InsertItem(Item parent, const std::string& text, std::int32_t data) override
    {
        const Item item = ++m_nLast;
        m_Nodes[item] = {parent, text, data};
        m_Children[parent].push_back(item);
        return item;
    }
    // Removes the whole branch from the bottom up, so a selected item anywhere in it also clears
    // the selection.
    void DeleteItem(Item item) override
    {
        // Loops over a copy, because each recursive call erases its item from this same child
        // list.
        for (const Item child : std::vector<Item>(m_Children[item]))
            DeleteItem(child);
        m_Children.erase(item);
        // Needs the node's parent, so it has to run before the node itself is erased.
        std::erase(m_Children[m_Nodes.at(item).m_Parent], item);
        m_Nodes.erase(item);
        if (m_Selection == item)
            m_Selection = NONE;
    }
    // Leaves the handle counter and the record of EnsureVisible calls alone, so m_Visible goes on
    // growing over a rebuild.
    void DeleteAllItems() override
    {
        m_Nodes.clear();
        m_Children.clear();
        m_Selection = NONE;
    }
    // Like the other accessors, at() throws for an unknown item, so a wrong handle from the
    // gateway fails the test.
    void SetItemText(Item item, const std::string& text) override { m_Nodes.at(item).m_sText = text; }
    void SetItemData(Item item, std::int32_t data) override { m_Nodes.at(item).m_nData = data; }
    std::int32_t GetItemData(Item item) const override { return m_Nodes.at(item).m_nData; }
    Item GetParent(Item item) const override { return m_Nodes.at(item).m_Parent; }
    Item GetSelection() const override { return m_Selection; }
    void SelectItem(Item item) override { m_Selection = item; }
    // Records every call in order, repeats included, so that a test can check both the number of
    // calls and the last one.
    void EnsureVisible(Item item) override { m_Visible.push_back(item); }
    void SetCaption(const std::string& caption) override { m_sCaption = caption; }

    // The tree as indented lines: two blanks per level, "~" before a disabled item.
    std::vector<std::string> Outline(Item parent = ROOT, int depth = 0) const
    {
        std::vector<std::string> lines;
        // find() is used because the method is const and because an item without children may have
        // no entry in the map.
        const auto children = m_Children.find(parent);
        if (children == m_Children.end())
            return lines;
        for (const Item child : children->second) {
            const CNode& node = m_Nodes.at(child);
            // Negative data marks a disabled item. At depth 1 a disabled "Tabular Output" becomes
            // "  ~Tabular Output".
            lines.push_back(std::string(2 * depth, ' ') + (node.m_nData < 0 ? "~" : "") + node.m_sText);
            const std::vector<std::string> below = Outline(child, depth + 1);
            lines.insert(lines.end(), below.begin(), below.end());
        }
        return lines;
    }
    // The first item with the text, searched in insertion order; NONE when there is none.
    Item Find(const std::string& text) const
    {
        // The map is sorted by handle and handles only rise, which gives insertion order. Where a
        // text occurs twice, as "Elastic-Plastic" does under both curve lists, the earlier item is
        // found.
        for (const auto& [item, node] : m_Nodes)
            if (node.m_sText == text)
                return item;
        return NONE;
    }
    std::vector<std::string> TextsUnder(Item parent) const
    {
        std::vector<std::string> texts;
        // at() throws for an item that never had a child, so this is meant for parents only;
        // Outline copes with leaves.
        for (const Item child : m_Children.at(parent))
            texts.push_back(m_Nodes.at(child).m_sText);
        return texts;
    }
    std::string Text(Item item) const { return m_Nodes.at(item).m_sText; }
    std::size_t Size() const { return m_Nodes.size(); }

    std::string m_sCaption;
    std::vector<Item> m_Visible;

private:
    // The sign and value of m_nData carry the state: an enabled module has its own number, a
    // disabled item a negative one, and an enabled curve 0.
    struct CNode
    {
        Item m_Parent;
        std::string m_sText;
        std::int32_t m_nData;
    };
    // Raised before use, so the first item gets 1.
    Item m_nLast = 0;
    std::map<Item, CNode> m_Nodes;
    // Must stay in step with the parent kept in each node: inserting and deleting change both
    // maps.
    std::map<Item, std::vector<Item>> m_Children;
    Item m_Selection = NONE;
};

// The points keep their default values, since the tree shows how many there are and not where they
// lie.
Tarko::Data::GeoCurve Curve(const std::string& name, int reference, int points)
{
    Tarko::Data::GeoCurve curve(name);
    curve.SetRef(reference);
    curve.GetPoints().resize(static_cast<std::size_t>(points));
    return curve;
}

// Wraps the same curve for the user-defined t-z and tip-load lists, whose elements hold it in
// m_Curve.
GeoPileCurve PileCurve(const std::string& name, int reference, int points)
{
    GeoPileCurve curve;
    curve.m_Curve = Curve(name, reference, points);
    return curve;
}

class GatewayTest : public ::testing::Test, protected PileTest::CTestDocument<>
{
protected:
    // Sets a known starting state. The lists are emptied because their sizes appear in the
    // captions, so a leftover entry would change the expected texts. The built-in curve lists are
    // not touched, and one test relies on the API one having an entry.
    GatewayTest()
    {
        m_Document.SetTitle("pile1.pls");
        // One stage, capacity and settlements by the elastic continuum, automatic effective stress.
        Options().SetCalcCapacity(true);
        Options().SetCalcSettlements(true);
        Options().SetSettlementCalcMethod(AnalysisOptions::ELASTIC_PLASTIC);
        Options().SetEStress(AnalysisOptions::AUTOMATIC);
        Options().SetMultipleStages(false);
        CPileData& model = Model();
        model.m_UndrainedMaterials.clear();
        model.m_DrainedMaterials.clear();
        model.m_NqPhiCurves.clear();
        model.m_DisplacementRadii.clear();
        model.m_UserTZCurves.clear();
        model.m_UserTipLoadCurves.clear();
        model.m_StageResults.clear();
    }

    // Changes made through this reference reach the model alone. The tree follows when the gateway
    // gets a hint or an idle update.
    AnalysisOptions& Options() { return Model().m_AnalysisOptions; }

    // Several stages with load-transfer settlements.
    void UseStagesAndLoadTransfer()
    {
        // The tests call this before Show, so the first build already has the stage groups and the
        // curve lists.
        Options().SetMultipleStages(true);
        Options().SetSettlementCalcMethod(AnalysisOptions::T_Z);
        Model().m_Stages.resize(3);
    }

    // OnUpdateCmdUI returns true when it has rebuilt the tree, so this suits the first showing; a
    // second call with nothing pending would fail. An ASSERT in a helper ends the helper and not
    // the test that called it.
    void Show() { ASSERT_TRUE(m_Gateway.OnUpdateCmdUI(&m_Document)); }

    // The module must be in the tree at the time, otherwise the lookup throws.
    std::string Text(int module) { return m_Tree.Text(m_Gateway.GetModuleItem(module)); }

    // Declared before the gateway, which is constructed with this tree and must not outlive it.
    CMemoryTree m_Tree;
    CGateway m_Gateway{m_Tree};
};

TEST_F(GatewayTest, OneStageShowsEveryModuleDirectlyUnderInput)
{
    Show();
    // The modules stand in one flat list, without the global and stage headings. With no results,
    // the tabular output and three of the chart items are disabled, while "Graphical Output" and
    // "Chart Labels" stay enabled. The two blanks in "Material  Properties" belong to the caption,
    // and lookups by text need them too.
    const std::vector<std::string> expected = {
        "Input",
        "  Titles",
        "  Units",
        "  Analysis Options",
        "  Capacity Data",
        "  Settlement Data",
        "  Davo Properties",
        "  Material  Properties",
        "    Undrained Materials",
        "    Drained Materials",
        "    Nq-Phi Curves",
        "  Displacement Radii",
        "  Convergence Control Data",
        "  Soil Profiles",
        "  Groundwater",
        "  UDL Surcharges",
        "  Stress Increment",
        "  Soil Profile - Groundwater Map",
        "  Static Loads & Displacements",
        "  Thermal and Cyclic Loading",
        "Output",
        "  ~Tabular Output",
        "  Graphical Output",
        "  Davo Capacity Charts",
        "    ~Cross Sections",
        "    ~Soil Profiles",
        "    ~Combinations",
        "    Chart Labels",
    };
    EXPECT_EQ(m_Tree.Outline(), expected);
    // Every item scrolled into view as it went in, so that the tree opens fully expanded, and then
    // the first, so that it opens at its top.
    ASSERT_EQ(m_Tree.m_Visible.size(), expected.size() + 1);
    EXPECT_EQ(m_Tree.m_Visible.back(), m_Tree.Find("Input"));
}

TEST_F(GatewayTest, StagesAndLoadTransferGiveTheGlobalAndStageGroups)
{
    UseStagesAndLoadTransfer();
    Show();
    // The same six kinds in the same order are expected under both the t-z and the tip-load
    // heading.
    const std::vector<std::string> kinds = {"Elastic-Plastic", "Chin & Poulos", "Logarithmic Curves", "API",
                                            "Vijayvergiya",    "User Specified"};
    const std::vector<std::string> input = m_Tree.TextsUnder(m_Tree.Find("Input"));
    EXPECT_EQ(input,
              (std::vector<std::string>{"Titles", "Units", "Global Data", "Data for Stage 0", "Stage Tree View"}));
    EXPECT_EQ(m_Tree.TextsUnder(m_Tree.Find("Global Data")),
              (std::vector<std::string>{"Analysis Options", "Capacity Data", "Settlement Data", "Davo Properties",
                                        "Material  Properties", "Convergence Control Data"}))
        << "no Displacement Radii with load-transfer curves";
    EXPECT_EQ(m_Tree.TextsUnder(m_Tree.Find("Material  Properties")),
              (std::vector<std::string>{"Undrained Materials", "Drained Materials", "Nq-Phi Curves", "t-z Curve Data",
                                        "Tip Load Curve Data"}));
    EXPECT_EQ(m_Tree.TextsUnder(m_Tree.Find("t-z Curve Data")), kinds);
    EXPECT_EQ(m_Tree.TextsUnder(m_Tree.Find("Tip Load Curve Data")), kinds);
    EXPECT_EQ(m_Tree.TextsUnder(m_Tree.Find("Data for Stage 0")),
              (std::vector<std::string>{"Soil Profiles", "Groundwater", "UDL Surcharges", "Stress Increment",
                                        "Soil Profile - Groundwater Map", "Static Loads & Displacements",
                                        "Thermal and Cyclic Loading"}));

    // User-defined effective stress adds its profiles, greyed while the stage has no soil profile.
    Options().SetEStress(AnalysisOptions::USER_DEFINED);
    // This hint only marks the tree for rebuilding; the new item appears with the idle update on
    // the next line.
    m_Gateway.UpdateTree(HINT_ANALYSIS_OPTIONS);
    EXPECT_TRUE(m_Gateway.OnUpdateCmdUI(&m_Document));
    const std::vector<std::string> stage = m_Tree.TextsUnder(m_Tree.Find("Data for Stage 0"));
    // The seven stage items plus the new one. The size is asserted first because the next line
    // indexes the vector.
    ASSERT_EQ(stage.size(), 8u);
    EXPECT_EQ(stage[5], "Effective Stress Profiles");
    EXPECT_LT(m_Tree.GetItemData(m_Gateway.GetModuleItem(MODULE_EFFECTIVE_STRESS_PROFILES)), 0);
    Model().m_Stages[0].m_SoilProfiles.resize(2);
    // The soil profile hint also renews the effective stress item, without a rebuild: it becomes
    // enabled and takes its count from the two soil profiles.
    m_Gateway.UpdateTree(HINT_SOIL_PROFILES);
    EXPECT_EQ(m_Tree.GetItemData(m_Gateway.GetModuleItem(MODULE_EFFECTIVE_STRESS_PROFILES)),
              MODULE_EFFECTIVE_STRESS_PROFILES);
    EXPECT_EQ(Text(MODULE_EFFECTIVE_STRESS_PROFILES), "Effective Stress Profiles (2)");
}

// Two kinds of unavailability are checked. Modules that depend on settlements are left out of the
// tree, while those that depend on capacity stay in it, disabled.
TEST_F(GatewayTest, SettlementsOffHideTheirModulesAndResultsEnableTheOutput)
{
    Options().SetCalcSettlements(false);
    Options().SetCalcCapacity(false);
    Show();
    for (const int module : {MODULE_SETTLEMENT_DATA, MODULE_DISPLACEMENT_RADII, MODULE_CONVERGENCE_CONTROL,
                             MODULE_THERMAL_CYCLIC, MODULE_GENERAL_MATERIALS, MODULE_STAGE_TREE})
        EXPECT_EQ(m_Gateway.GetModuleItem(module), IGatewayTree::NONE) << module;
    EXPECT_EQ(m_Tree.Find("t-z Curve Data"), IGatewayTree::NONE);
    EXPECT_LT(m_Tree.GetItemData(m_Gateway.GetModuleItem(MODULE_CAPACITY_DATA)), 0);
    EXPECT_LT(m_Tree.GetItemData(m_Gateway.GetModuleItem(MODULE_NQ_PHI_CURVES)), 0);
    // Results enable the output items; the charts need capacity as well.
    Model().m_StageResults.resize(1);
    // Enough to renew the output items in place; no idle update is needed.
    m_Gateway.UpdateTree(HINT_ANALYSIS_FINISHED);
    EXPECT_GT(m_Tree.GetItemData(m_Gateway.GetModuleItem(MODULE_TABULAR_OUTPUT)), 0);
    // The charts stay disabled although there are results, because capacity is still off.
    EXPECT_LT(m_Tree.GetItemData(m_Gateway.GetModuleItem(MODULE_CHARTS_CROSS_SECTIONS)), 0);
}

// Follows a change of method through its two steps: the hint sets a pending flag and leaves the
// old items standing, then the idle update rebuilds and clears the flag.
TEST_F(GatewayTest, SwitchingToLoadTransferRebuildsAtTheNextIdleUpdate)
{
    Show();
    // The first showing left nothing pending, so any later rebuild in this test comes from a hint.
    EXPECT_FALSE(m_Gateway.OnUpdateCmdUI(&m_Document)) << "same document, nothing pending";
    Options().SetSettlementCalcMethod(AnalysisOptions::T_Z);
    m_Gateway.UpdateTree(HINT_SETTLEMENT_DATA);
    EXPECT_TRUE(m_Gateway.IsRebuildPending());
    EXPECT_NE(m_Gateway.GetModuleItem(MODULE_DISPLACEMENT_RADII), IGatewayTree::NONE) << "not before the idle update";
    EXPECT_EQ(m_Tree.Find("t-z Curve Data"), IGatewayTree::NONE);

    EXPECT_TRUE(m_Gateway.OnUpdateCmdUI(&m_Document));
    EXPECT_FALSE(m_Gateway.IsRebuildPending());
    EXPECT_EQ(m_Gateway.GetModuleItem(MODULE_DISPLACEMENT_RADII), IGatewayTree::NONE);
    EXPECT_NE(m_Tree.Find("t-z Curve Data"), IGatewayTree::NONE);
    EXPECT_NE(m_Tree.Find("Tip Load Curve Data"), IGatewayTree::NONE);

    // Hint 1 rebuilds too; other hints do not.
    m_Gateway.UpdateTree(HINT_ANALYSIS_OPTIONS);
    EXPECT_TRUE(m_Gateway.OnUpdateCmdUI(&m_Document));
    m_Gateway.UpdateTree(HINT_TZ_CURVES);
    EXPECT_FALSE(m_Gateway.IsRebuildPending());
}

TEST_F(GatewayTest, CountsFollowTheModel)
{
    UseStagesAndLoadTransfer();
    Model().m_UndrainedMaterials.resize(3);
    Model().m_ElasPlasTZCurves.resize(2);
    // If the list were empty, the row that expects "API" without a number would prove nothing.
    ASSERT_FALSE(Model().m_APITipLoadCurves.empty());
    // Stage 0 is the current stage here, and the static loads row counts its entries.
    Model().m_Stages[0].m_AppliedLoads.resize(4);
    Show();
    // A count is appended in brackets when it is above zero; a module with nothing to count, such
    // as the titles, keeps its bare name.
    const struct
    {
        int module;
        const char* text;
    } rows[] = {
        {MODULE_UNDRAINED_MATERIALS, "Undrained Materials (3)"},
        {MODULE_DRAINED_MATERIALS, "Drained Materials"}, // none: no " (0)"
        {MODULE_ELASTIC_PLASTIC_TZ, "Elastic-Plastic (2)"},
        {MODULE_API_TIP_LOAD, "API"},                              // the model's API curve is never counted
        {MODULE_STATIC_LOADS, "Static Loads & Displacements (4)"}, // of the current stage
        {MODULE_TITLES, "Titles"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.module);
        EXPECT_EQ(Text(row.module), row.text);
    }
    // The grid's hint renews the count.
    Model().m_UndrainedMaterials.clear();
    // The text changes on the hint itself, without an idle update, because the module set is the
    // same.
    m_Gateway.UpdateTree(HINT_UNDRAINED_MATERIALS);
    EXPECT_EQ(Text(MODULE_UNDRAINED_MATERIALS), "Undrained Materials");
}

TEST_F(GatewayTest, CurveChildrenCarryNamePointsStateAndReference)
{
    UseStagesAndLoadTransfer();
    // "B" has no points and so is shown without a number, by the same rule as the modules.
    Model().m_NqPhiCurves = {Curve("A", 11, 4), Curve("B", 12, 0)};
    Model().m_UserTZCurves = {PileCurve("tz", 21, 2)};
    // The first \n becomes one blank and the closing \r\n two. With the blank that precedes the
    // count, three stand before "(1)".
    Model().m_UserTipLoadCurves = {PileCurve("two\nlines\r\n", 31, 1)};
    Show();
    // Kept for use after the refresh below, so the test also needs the module's own item to
    // survive while its children are renewed.
    const IGatewayTree::Item nqPhi = m_Gateway.GetModuleItem(MODULE_NQ_PHI_CURVES);
    EXPECT_EQ(m_Tree.TextsUnder(nqPhi), (std::vector<std::string>{"A (4)", "B"}));
    EXPECT_EQ(m_Tree.TextsUnder(m_Gateway.GetModuleItem(MODULE_USER_TZ)), std::vector<std::string>{"tz (2)"});
    EXPECT_EQ(m_Tree.TextsUnder(m_Gateway.GetModuleItem(MODULE_USER_TIP_LOAD)),
              std::vector<std::string>{"two lines   (1)"})
        << "a name's line ends become blanks: one line of plain text";
    // The reference is found by list and item together. An item that is not in the list asked for
    // gives 0, as the t-z lookup of "A (4)" shows.
    EXPECT_EQ(m_Gateway.GetCurveRef(MODULE_NQ_PHI_CURVES, m_Tree.Find("A (4)")), 11);
    EXPECT_EQ(m_Gateway.GetCurveRef(MODULE_USER_TZ, m_Tree.Find("tz (2)")), 21);
    EXPECT_EQ(m_Gateway.GetCurveRef(MODULE_USER_TIP_LOAD, m_Tree.Find("two lines   (1)")), 31);
    EXPECT_EQ(m_Gateway.GetCurveRef(MODULE_USER_TZ, m_Tree.Find("A (4)")), 0) << "each list has its own map";
    // A curve's item data does not identify it, so its reference has to come from GetCurveRef.
    EXPECT_EQ(m_Tree.GetItemData(m_Tree.Find("A (4)")), 0);

    // Capacity off greys the Nq-phi children at the next refresh; a new curve appears at once.
    Options().SetCalcCapacity(false);
    Model().m_NqPhiCurves.push_back(Curve("C", 13, 1));
    m_Gateway.UpdateTree(HINT_NQ_PHI_CURVES);
    EXPECT_EQ(m_Tree.TextsUnder(nqPhi), (std::vector<std::string>{"A (4)", "B", "C (1)"}));
    EXPECT_LT(m_Tree.GetItemData(m_Tree.Find("A (4)")), 0);
    EXPECT_LT(m_Tree.GetItemData(nqPhi), 0);
    // The refresh also renews the map from items to references, so the added curve can be opened
    // straight away.
    EXPECT_EQ(m_Gateway.GetCurveRef(MODULE_NQ_PHI_CURVES, m_Tree.Find("C (1)")), 13);
}

// OnDoubleClick takes no item: it reads the tree's selection and returns what should be done, so
// the test can compare actions without any window being opened.
TEST_F(GatewayTest, DoubleClickPostsTheCommandOrOpensTheCurveEditor)
{
    UseStagesAndLoadTransfer();
    Model().m_NqPhiCurves = {Curve("A", 11, 4)};
    Model().m_UserTZCurves = {PileCurve("tz", 21, 2)};
    Model().m_UserTipLoadCurves = {PileCurve("tip", 31, 2)};
    Show();
    const struct
    {
        const char* item;
        // A module's action fills the command number and leaves the editor fields at 0. A curve's
        // action does the opposite, and its last field is the curve's reference, here 11, 21 and
        // 31. The empty action means nothing happens, as for headings.
        CGatewayAction action;
    } rows[] = {
        {"Undrained Materials", {CGatewayAction::POST_COMMAND, 34167, 0, 0, 0}},
        {"Stage Tree View", {CGatewayAction::POST_COMMAND, 41226, 0, 0, 0}},
        {"Graphical Output", {CGatewayAction::POST_COMMAND, 34189, 0, 0, 0}},
        {"A (4)", {CGatewayAction::OPEN_EDITOR, 0, 12, 34119, 11}},
        {"tz (2)", {CGatewayAction::OPEN_EDITOR, 0, 16, 401, 21}},
        {"tip (2)", {CGatewayAction::OPEN_EDITOR, 0, 22, 246, 31}},
        {"Global Data", {}},
        {"Output", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.item);
        const IGatewayTree::Item item = m_Tree.Find(row.item);
        // A text that is not found would select nothing and give the empty action, which would let
        // the heading rows pass for the wrong reason.
        ASSERT_NE(item, IGatewayTree::NONE);
        m_Tree.SelectItem(item);
        EXPECT_EQ(m_Gateway.OnDoubleClick(), row.action);
    }
    m_Tree.SelectItem(IGatewayTree::NONE);
    EXPECT_EQ(m_Gateway.OnDoubleClick(), CGatewayAction{});
    // A disabled item does nothing even when it is selected.
    m_Tree.SelectItem(m_Gateway.GetModuleItem(MODULE_TABULAR_OUTPUT));
    // The model has no results in this test, which is why the tabular output is disabled.
    EXPECT_EQ(m_Gateway.OnDoubleClick(), CGatewayAction{});
}

// Whichever way another stage becomes current (stepped to, chosen in the stage tree, added or
// deleted), the stage group reads that stage: its heading, its counts and what it enables.
TEST_F(GatewayTest, EveryStageHintShowsTheCurrentStagesHeadingAndCounts)
{
    Options().SetMultipleStages(true);
    Options().SetEStress(AnalysisOptions::USER_DEFINED);
    // Stage s holds s soil profiles and 2 s static loads.
    Model().m_Stages.resize(3);
    // Different counts per stage (0 and 0, 1 and 2, 2 and 4) make a caption read from the wrong
    // stage visible.
    for (std::size_t stage = 0; stage < 3; ++stage) {
        Model().m_Stages[stage].m_SoilProfiles.resize(stage);
        Model().m_Stages[stage].m_AppliedLoads.resize(2 * stage);
    }
    Model().m_iCurrentStage = 1;
    Show();
    // Looks the heading up at each call instead of keeping a handle, so it does not depend on the
    // item surviving a refresh.
    const auto heading = [this] { return m_Tree.Text(m_Gateway.GetHeadingItem(CGateway::HEADING_STAGE)); };
    const auto enabled = [this](int module) { return m_Tree.GetItemData(m_Gateway.GetModuleItem(module)) > 0; };
    // Starting on stage 1 makes the first row a real change; the rows then go 2, 0, 1, 0, 2 and
    // never repeat the stage before.
    ASSERT_EQ(heading(), "Data for Stage 1");

    struct Row
    {
        long m_nHint;
        int m_nStage;
        const char* m_szHeading;
        const char* m_szProfiles;
        const char* m_szLoads;
        bool m_bEffectiveStress; // enabled only where the stage has a soil profile
    };
    const Row rows[] = {
        {HINT_STAGE_CHOSEN, 2, "Data for Stage 2", "Soil Profiles (2)", "Static Loads & Displacements (4)", true},
        {HINT_STAGE_CHOSEN, 0, "Data for Stage 0", "Soil Profiles", "Static Loads & Displacements", false},
        {HINT_NEXT_STAGE, 1, "Data for Stage 1", "Soil Profiles (1)", "Static Loads & Displacements (2)", true},
        {HINT_PREVIOUS_STAGE, 0, "Data for Stage 0", "Soil Profiles", "Static Loads & Displacements", false},
        {HINT_STAGE_ADDED_DELETED, 2, "Data for Stage 2", "Soil Profiles (2)", "Static Loads & Displacements (4)",
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.m_nHint) + " to stage " + std::to_string(row.m_nStage));
        // The model is changed first, because the hint carries no stage number and the gateway
        // reads the current one from the model.
        Model().m_iCurrentStage = row.m_nStage;
        // No idle update follows, so the heading and the counts must be renewed by the hint alone.
        m_Gateway.UpdateTree(row.m_nHint);
        EXPECT_EQ(heading(), row.m_szHeading);
        EXPECT_EQ(Text(MODULE_SOIL_PROFILES), row.m_szProfiles);
        // The map counts the stage's soil profiles. Stage s holds s of them, so the stage number
        // serves as the expected count.
        EXPECT_EQ(Text(MODULE_SOIL_PROFILE_GROUNDWATER_MAP),
                  std::string("Soil Profile - Groundwater Map") +
                      (row.m_nStage > 0 ? " (" + std::to_string(row.m_nStage) + ")" : ""));
        EXPECT_EQ(Text(MODULE_STATIC_LOADS), row.m_szLoads);
        EXPECT_EQ(enabled(MODULE_EFFECTIVE_STRESS_PROFILES), row.m_bEffectiveStress);
    }

    // The output items follow the results as with every hint.
    Model().m_StageResults.resize(1);
    m_Gateway.UpdateTree(HINT_STAGE_CHOSEN);
    EXPECT_TRUE(enabled(MODULE_TABULAR_OUTPUT));
    Model().m_StageResults.clear();
    m_Gateway.UpdateTree(HINT_STAGE_CHOSEN);
    EXPECT_FALSE(enabled(MODULE_TABULAR_OUTPUT));
}

// Renewing a module's item while it is selected moves the selection to "Input", the first root
// item. A hint that does not list the module leaves the selection where it was.
TEST_F(GatewayTest, ARefreshedSelectedItemGivesTheSelectionToTheFirstRootItem)
{
    Show();
    m_Tree.SelectItem(m_Gateway.GetModuleItem(MODULE_DRAINED_MATERIALS));
    m_Gateway.UpdateTree(HINT_UNDRAINED_MATERIALS);
    EXPECT_EQ(m_Tree.GetSelection(), m_Gateway.GetModuleItem(MODULE_DRAINED_MATERIALS)) << "not refreshed";
    m_Gateway.UpdateTree(HINT_DRAINED_MATERIALS);
    EXPECT_EQ(m_Tree.GetSelection(), m_Tree.Find("Input"));
}

TEST_F(GatewayTest, TheCaptionNamesTheDocumentAndNoDocumentEmptiesTheTree)
{
    // False because the tree is already empty and no document was shown. The same call returns
    // true further down, where there is a tree to clear.
    EXPECT_FALSE(m_Gateway.OnUpdateCmdUI(nullptr)) << "nothing shown, nothing to do";
    Show();
    EXPECT_EQ(m_Tree.m_sCaption, "pile1.pls : Gateway");
    EXPECT_EQ(m_Gateway.GetDocument(), &m_Document);
    // Saved under another name: the general update that follows renames the caption, and so does
    // the next idle update should no hint come.
    m_Document.SetTitle("mypile2.pls");
    // The general hint lists no modules, yet it still renews the caption.
    m_Gateway.UpdateTree(HINT_GENERAL);
    EXPECT_EQ(m_Tree.m_sCaption, "mypile2.pls : Gateway");
    m_Document.SetTitle("mypile3.json");
    // The return value reports a rebuild and not any change: here the caption changes and the
    // result is still false.
    EXPECT_FALSE(m_Gateway.OnUpdateCmdUI(&m_Document)) << "no rebuild for a new name";
    EXPECT_EQ(m_Tree.m_sCaption, "mypile3.json : Gateway");
    // Hints while nothing shows do nothing; a document that went empties the tree at the next update.
    m_Gateway.ForgetDocument();
    // The document is forgotten but its items still stand, so the hint must be ignored and must
    // not read the model.
    m_Gateway.UpdateTree(HINT_UNDRAINED_MATERIALS);
    EXPECT_TRUE(m_Gateway.OnUpdateCmdUI(nullptr));
    EXPECT_EQ(m_Tree.Size(), 0u);
    EXPECT_EQ(m_Tree.m_sCaption, "Gateway");
    // Emptying the tree also clears the gateway's record of module items, so no old handle is
    // given out.
    EXPECT_EQ(m_Gateway.GetModuleItem(MODULE_TITLES), IGatewayTree::NONE);
    EXPECT_EQ(m_Gateway.OnDoubleClick(), CGatewayAction{});
}

TEST_F(GatewayTest, TheHintTableNamesModulesOnly)
{
    // Every listed item is a module of the table, and hints that change no module list none.
    for (const long hint :
         {0L,  1L,  2L,  3L,  4L,  5L,  6L,  7L,   8L,   9L,   10L,    11L,    12L,    13L,    14L,   15L,
          16L, 17L, 18L, 19L, 20L, 21L, 22L, 100L, 630L, 633L, 34213L, 41222L, 41223L, 41224L, 41225L}) {
        // The hint tables are read through functions of the class itself, so no tree is shown in
        // this test.
        SCOPED_TRACE(hint);
        // A command number of 0 would mean that the hint lists something that is not a module.
        for (const int module : CGateway::ModulesForHint(hint))
            EXPECT_NE(CGateway::ModuleCommand(module), 0) << module;
    }
    for (const long hint : {0L, 13L, 14L, 18L, 20L, 100L, 630L, 633L, 34213L})
        EXPECT_TRUE(CGateway::ModulesForHint(hint).empty()) << hint;
    // The stage hints, each the whole stage group (modules 32 to 39).
    for (const long hint : {41222L, 41223L, 41224L, 41225L})
        EXPECT_EQ(CGateway::ModulesForHint(hint), (std::vector<int>{32, 33, 34, 35, 36, 37, 38, 39})) << hint;
    // These sizes are fixed numbers: adding a module to either hint, or taking one away, means
    // changing them here too.
    EXPECT_EQ(CGateway::ModulesForHint(HINT_ANALYSIS_OPTIONS).size(), 25u);
    EXPECT_EQ(CGateway::ModulesForHint(HINT_SETTLEMENT_DATA).size(), 13u);
}

} // namespace
