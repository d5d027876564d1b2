// The graphics view's commands without a window: enabled states and check marks, the series, presets and settlement actions, the context menu and the Length Wizard.
#include "app/graphics/core/GraphicsView.h"

#include "app/document/PileDoc.h"
#include "app/ui/core/CommandIds.h"
#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/RunStandIns.h"
#include "tests/common/TestDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using PileTest::CCapacityModelBuilder;
using State = CGraphicsView::CCommandState;

// Disabled, the check mark left as it is.
const State kUntouched{false, std::nullopt};

// Each test gets its own fixture, hence a new document and view. The document holds the model and
// the settlement series bits, while the view holds the capacity flags and the choice between the
// two plots, so a test that checks a switch of plot has to look at both objects.
class GraphicsViewCommandsTest : public ::testing::Test, protected PileTest::CTestDocument<>
{
protected:
    // A capacity model with one soil profile; with results, that profile has a result of one
    // cross-section. The builder's defaults: a solid uniform section, the working-load method.
    void Load(CCapacityModelBuilder& builder, bool results)
    {
        // The whole model is replaced here, so anything a test changes in the model must come
        // after Load. With results, one default section result is enough, because these tests ask
        // only whether results exist and never read their numbers. The .at(0) calls throw if the
        // builder gave no stage or profile result.
        PileTest::LoadIntoDocument(*builder.Profile("P").Build(), m_Document);
        if (results)
            Model().m_StageResults.at(0).m_SoilProfileResults.at(0).m_SectionResults.resize(1);
        else
            Model().m_StageResults.clear();
    }
    void Load(bool results)
    {
        // The builder is a named local because the other overload takes a non-const reference,
        // which a temporary could not bind to.
        CCapacityModelBuilder builder;
        Load(builder, results);
    }
    // Settlements by a method over the radii, with the document's series as a run leaves them.
    void Settlements(AnalysisOptions::SETT_CALC_METH method, const std::vector<double>& radii)
    {
        // Method and radii have to be in the model before ProcessStageData, which sizes the series
        // from them: five fixed bits and one for each radius, so {0.5, 1.0, 2.0} gives 8 bits and
        // no radii give 5. Call this after Load and before touching Bits().
        Model().m_AnalysisOptions.SetCalcSettlements(true);
        Model().m_AnalysisOptions.SetSettlementCalcMethod(method);
        Model().m_DisplacementRadii.clear();
        for (const double radius : radii)
            Model().m_DisplacementRadii.push_back(Tarko::Storage<double>{radius, CPileData::kDisplacementRadiusID});
        // Afterwards bit 1, the limiting friction, is on and the radius bits are off. Several
        // tests start from that state without setting it.
        m_Document.ProcessStageData(0);
    }
    // A live reference into the document, not a copy: a later command changes what it shows. Bit 1
    // is limiting friction, 2 shaft friction, 3 pile stress, 4 pile displacement, and radius r
    // (from 0) is bit 5 + r.
    std::vector<bool>& Bits() { return m_Document.m_SettlementSeriesVisible; }
    // Every one of the 24 capacity flags.
    static std::vector<bool CGraphicsView::*> AllFlags()
    {
        using V = CGraphicsView;
        // Pointers to members let one loop read the flags of whichever view is passed in. A
        // capacity flag added to the view must be added here too, or FlagsSet will not count it
        // and a flag left on by mistake goes unnoticed.
        return {&V::m_bCumulFric,       &V::m_bCumulFricTension, &V::m_bEndBear, &V::m_bWorkLoad,
                &V::m_bWorkTens,        &V::m_bDesLoad,          &V::m_bDesTens, &V::m_bCohesion,
                &V::m_bWater,           &V::m_bVertEff,          &V::m_bHorzEff, &V::m_bUDLSurcharges,
                &V::m_bStressIncrement, &V::m_bStressIncrement2, &V::m_bPlugged, &V::m_bUnplugged,
                &V::m_bUnpluggedAuto,   &V::m_bUnitFriction,     &V::m_bIntFric, &V::m_bExtFric,
                &V::m_bUltLoadComp,     &V::m_bUltLoadTens,      &V::m_bWallEnd, &V::m_bPlugEB};
    }
    static int FlagsSet(const CGraphicsView& view)
    {
        // Tests pair this count with a check of the expected flags: one named flag on and a count
        // of 1 together show that no other listed flag is on.
        int set = 0;
        for (const auto flag : AllFlags())
            set += view.*flag ? 1 : 0;
        return set;
    }
    // Keeps the menu's order, so comparing with a list of ids checks both which entries appear and
    // where.
    std::vector<int> ContextIds(const CGraphicsView& view) const
    {
        std::vector<int> ids;
        for (const CGraphicsView::CMenuEntry& entry : view.ContextMenu())
            ids.push_back(entry.m_nID);
        return ids;
    }

    // Built before a test calls Load. That works because the view is given the document itself,
    // which as a base-class member is constructed before the view and destroyed after it.
    CGraphicsView m_View{m_Document};
};

TEST_F(GraphicsViewCommandsTest, StatesFollowTheModelAndTheFlags)
{
    using namespace Davo::Commands;
    // One case: build shapes the builder before loading, results chooses whether the model has
    // any, and adjust changes the loaded model or the view just before the state is asked for. In
    // expected, the first value is enabled and the second the check mark, where nullopt means the
    // mark is not touched.
    struct Row
    {
        const char* name;
        std::function<void(CCapacityModelBuilder&)> build;
        bool results;
        std::function<void(CPileData&, CGraphicsView&)> adjust;
        int id;
        State expected;
    };
    const auto none = [](CCapacityModelBuilder&) {};
    const auto hollow = [](CCapacityModelBuilder& b) { b.HollowCircular(0.6f, 0.02f); };
    const auto keep = [](CPileData&, CGraphicsView&) {};
    // Gives stage 0 the wanted number of surcharge or stress increment rows. The inner lambda
    // copies count and udl, since it runs long after this call has returned. The cases show the
    // threshold: one row leaves the command disabled, two enable it, with or without results.
    const auto rows = [](std::size_t count, bool udl) {
        return [count, udl](CPileData& model, CGraphicsView&) {
            if (udl)
                model.m_Stages.at(0).m_UDLSurcharges.resize(count);
            else
                model.m_Stages.at(0).m_StressIncrements.resize(count);
        };
    };
    const std::vector<Row> table{
        {"no results, capacity on: the water", none, false, keep, ID_SERIES_WATER, {true, false}},
        {"no results: the vertical stress, its mark untouched", none, false,
         [](CPileData&, CGraphicsView& v) { v.m_bVertEff = true; }, ID_SERIES_VERT_EFF, kUntouched},
        {"results, hollow, capacity off, flag set",
         hollow,
         true,
         [](CPileData& m, CGraphicsView& v) {
             // A disabled command can still report a mark. On this hollow pile the internal
             // friction applies, so its flag shows as checked though capacity is off; on the solid
             // pile of the next case the mark is left untouched.
             m.m_AnalysisOptions.SetCalcCapacity(false);
             v.m_bIntFric = true;
         },
         ID_SERIES_INTERNAL_FRICTION,
         {false, true}},
        {"results, solid: internal friction untouched", none, true, keep, ID_SERIES_INTERNAL_FRICTION, kUntouched},
        {"unit friction on a uniform section", none, true, keep, ID_SERIES_UNIT_FRICTION, {true, false}},
        {"unit friction, a section that widens down the pile", none, true,
         [](CPileData& m, CGraphicsView&) {
             // A reference into the model's section list, so the two changes below act on the
             // loaded pile itself.
             CPileCrossSectionDim& section = m.m_PileGeometry.GetPileDimArray()[0];
             section.SetUniformSection(false);
             // Two pairs with different sizes, 0.6 at 0 m and 0.9 at 5 m, make the section truly
             // vary. A table of a single pair still counts as uniform, as the unit friction test
             // further down shows.
             section.m_VaryingCrossSections = {{0.0, 0.6}, {5.0, 0.9}};
         },
         ID_SERIES_UNIT_FRICTION, kUntouched},
        {"unit friction, IS 2911", [](CCapacityModelBuilder& b) { b.CodeBased(AnalysisOptions::IS2911); }, true, keep,
         ID_SERIES_UNIT_FRICTION, kUntouched},
        {"unit friction, a cross-section beyond the pile's", none, true,
         [](CPileData&, CGraphicsView& v) { v.m_iCrossSection = 3; }, ID_SERIES_UNIT_FRICTION, kUntouched},
        {"one UDL row with results", none, true, rows(1, true), ID_SERIES_UDL_SURCHARGES, kUntouched},
        {"two UDL rows without results", none, false, rows(2, true), ID_SERIES_UDL_SURCHARGES, {true, false}},
        {"stress increment: the second flag decides",
         none,
         false,
         [&](CPileData& m, CGraphicsView& v) {
             // Two rows enable the command, so only the mark is in question. The first flag is on
             // and the second off, and the expected mark is off.
             rows(2, false)(m, v);
             v.m_bStressIncrement = true;
         },
         ID_SERIES_STRESS_INCREMENT,
         {true, false}},
        {"stress increment, the second flag set",
         none,
         false,
         [&](CPileData& m, CGraphicsView& v) {
             // The mirror of the case above: with only the second flag on, the mark is on, which
             // shows that the first flag has no say in it.
             rows(2, false)(m, v);
             v.m_bStressIncrement2 = true;
         },
         ID_SERIES_STRESS_INCREMENT,
         {true, true}},
        {"auto-plugged capacity without auto-plugging", hollow, true,
         [](CPileData& m, CGraphicsView&) { m.m_PileGeometry.SetAutoPlugging(0); }, ID_SERIES_UNPLUGGED_AUTO,
         kUntouched},
        {"auto-plugged capacity with it",
         hollow,
         true,
         [](CPileData& m, CGraphicsView&) { m.m_PileGeometry.SetAutoPlugging(1); },
         ID_SERIES_UNPLUGGED_AUTO,
         {true, false}},
        {"working load under working load", none, true, keep, ID_SERIES_WORKING_COMPRESSION, {true, false}},
        {"design load under working load", none, true, keep, ID_SERIES_DESIGN_COMPRESSION, kUntouched},
        {"design load under a design method",
         [](CCapacityModelBuilder& b) { b.DesignResistance(); },
         true,
         keep,
         ID_SERIES_DESIGN_TENSION,
         {true, false}},
        {"working load under a design method", [](CCapacityModelBuilder& b) { b.DesignResistance(); }, true, keep,
         ID_SERIES_WORKING_TENSION, kUntouched},
        {"results without a soil-profile result", none, true,
         [](CPileData& m, CGraphicsView&) { m.m_StageResults[0].m_SoilProfileResults.clear(); },
         ID_SERIES_TOTAL_FRICTION, kUntouched},
        {"plugged preset on a solid pile, a member set",
         none,
         true,
         [](CPileData&, CGraphicsView& v) { v.m_bUnplugged = true; },
         ID_PRESET_PLUGGED,
         {false, true}},
        {"plugged preset on a solid pile, none set", none, true, keep, ID_PRESET_PLUGGED, {false, false}},
        {"input preset without results",
         none,
         false,
         [](CPileData&, CGraphicsView& v) { v.m_bWater = true; },
         ID_PRESET_INPUT_DATA,
         {false, true}},
        {"skin friction preset", none, true, keep, ID_PRESET_SKIN_FRICTION, {true, false}},
        {"soil displacement, t-z with radii",
         none,
         true,
         [this](CPileData&, CGraphicsView&) {
             // The radii are there, yet the command stays disabled: under t-z the soil
             // displacement is not offered, and the mark is cleared rather than left untouched.
             Settlements(AnalysisOptions::T_Z, {0.5, 1.0});
         },
         ID_SOIL_DISPLACEMENT,
         {false, false}},
        {"soil displacement, the continuum with radii",
         none,
         true,
         [this](CPileData&, CGraphicsView&) {
             // The same radii under the other method enable the command. It is unchecked because
             // the radius bits start off.
             Settlements(AnalysisOptions::ELASTIC_PLASTIC, {0.5, 1.0});
         },
         ID_SOIL_DISPLACEMENT,
         {true, false}},
        {"a radius item past the radii",
         none,
         true,
         [this](CPileData&, CGraphicsView&) {
             // Two radii make ID_SOIL_DISPLACEMENT_FIRST and the id after it valid. The id at + 2
             // would need bit 7 of a 7-bit series, so it has to come back disabled and unchecked
             // without reading past the end.
             Settlements(AnalysisOptions::ELASTIC_PLASTIC, {0.5, 1.0});
         },
         ID_SOIL_DISPLACEMENT_FIRST + 2,
         {false, false}},
        {"limiting friction without results: checked from its bit",
         none,
         false,
         [this](CPileData&, CGraphicsView&) { Settlements(AnalysisOptions::ELASTIC_PLASTIC, {}); },
         ID_SERIES_LIMITING_FRICTION,
         {false, true}},
        {"shaft friction with results and settlements",
         none,
         true,
         [this](CPileData&, CGraphicsView&) { Settlements(AnalysisOptions::T_Z, {}); },
         ID_SERIES_SHAFT_FRICTION,
         {true, false}},
        {"length wizard with results", none, true, keep, ID_LENGTH_WIZARD, {true, std::nullopt}},
        {"length wizard without", none, false, keep, ID_LENGTH_WIZARD, kUntouched},
        {"an id the view does not know", none, true, keep, ID_ZOOM_IN, kUntouched},
    };
    // The order matters: the builder is shaped, the document loaded, a view made, and only then
    // adjusted, since loading replaces the model and would undo an earlier change.
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        CCapacityModelBuilder builder;
        row.build(builder);
        Load(builder, row.results);
        // A new view for each case, so that flags set by one adjust do not leak into the next. The
        // fixture's m_View is not used here.
        CGraphicsView view(m_Document);
        row.adjust(Model(), view);
        EXPECT_EQ(view.CommandState(row.id), row.expected);
    }
    EXPECT_FALSE(CGraphicsView::IsViewCommand(ID_ZOOM_IN));
    // The last radius id still belongs to the view and the one after it does not, which fixes the
    // range as inclusive at its upper end.
    EXPECT_TRUE(CGraphicsView::IsViewCommand(ID_SOIL_DISPLACEMENT_LAST));
    EXPECT_FALSE(CGraphicsView::IsViewCommand(ID_SOIL_DISPLACEMENT_LAST + 1));
}

TEST_F(GraphicsViewCommandsTest, ACommandSwitchesToItsFamilyAndClearsTheOther)
{
    using namespace Davo::Commands;
    Load(true);
    Settlements(AnalysisOptions::ELASTIC_PLASTIC, {0.5, 1.0, 2.0});
    m_View.m_bSettlementPlot = true;
    // Clears the bit that Settlements leaves on, so that the next line alone decides the starting
    // state: limiting friction and the first radius.
    Bits().assign(Bits().size(), false);
    Bits()[1] = Bits()[5] = true;

    EXPECT_TRUE(m_View.OnCommand(ID_SERIES_TOTAL_FRICTION));
    EXPECT_FALSE(m_View.m_bSettlementPlot);
    // The bits are cleared but the vector keeps its 8 places; the series still exist, they are
    // just not shown.
    EXPECT_EQ(Bits(), std::vector<bool>(8, false));
    EXPECT_TRUE(m_View.m_bCumulFric);
    EXPECT_EQ(FlagsSet(m_View), 1);

    // Together with the total friction switched on above, four capacity flags are now on, and the
    // settlement command that follows must clear them all.
    for (const auto flag : {&CGraphicsView::m_bVertEff, &CGraphicsView::m_bPlugged, &CGraphicsView::m_bDesTens})
        m_View.*flag = true;
    EXPECT_TRUE(m_View.OnCommand(ID_SERIES_SHAFT_FRICTION));
    EXPECT_TRUE(m_View.m_bSettlementPlot);
    EXPECT_EQ(FlagsSet(m_View), 0);
    EXPECT_EQ(Bits(), (std::vector<bool>{false, false, true, false, false, false, false, false}));

    // Each toggles its own bit.
    EXPECT_TRUE(m_View.OnCommand(ID_SERIES_SHAFT_FRICTION));
    EXPECT_FALSE(Bits()[2]);
    // Pairs of a command and the bit it toggles. The radius id at + 2 maps to bit 5 + 2 = 7, the
    // last of the 8.
    for (const auto& [id, bit] : std::vector<std::pair<int, int>>{{ID_SERIES_LIMITING_FRICTION, 1},
                                                                  {ID_SERIES_PILE_STRESS, 3},
                                                                  {ID_SERIES_PILE_DISPLACEMENT, 4},
                                                                  {ID_SOIL_DISPLACEMENT_FIRST + 2, 7}}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(m_View.OnCommand(id));
        EXPECT_TRUE(Bits()[static_cast<std::size_t>(bit)]);
        // The mark is an optional, and an empty one does not equal true, so this also fails if the
        // command leaves the mark untouched.
        EXPECT_EQ(m_View.CommandState(id).m_bChecked, true);
    }

    // The stress increment toggles both flags, each to its own negation.
    m_View.m_bStressIncrement = true;
    // From first on and second off the pair becomes first off and second on. The flags are not
    // brought into line with each other, so a pair that starts out different stays different.
    // Being a capacity command, it also leaves the settlement plot, which the check at the end of
    // the test relies on.
    m_View.OnCommand(ID_SERIES_STRESS_INCREMENT);
    EXPECT_FALSE(m_View.m_bStressIncrement);
    EXPECT_TRUE(m_View.m_bStressIncrement2);

    // The Length Wizard and unknown ids change nothing and ask no repaint.
    const std::vector<bool> bits = Bits();
    EXPECT_FALSE(m_View.OnCommand(ID_LENGTH_WIZARD));
    EXPECT_FALSE(m_View.OnCommand(ID_ZOOM_IN));
    EXPECT_FALSE(m_View.OnCommand(ID_SOIL_DISPLACEMENT_LAST + 1));
    EXPECT_EQ(Bits(), bits);
    EXPECT_FALSE(m_View.m_bSettlementPlot);
    // Choosing what to show is not an edit: none of the commands above may mark the document as
    // changed.
    EXPECT_FALSE(m_Document.IsModified());
}

TEST_F(GraphicsViewCommandsTest, SoilDisplacementShowsEveryRadiusThenNone)
{
    using namespace Davo::Commands;
    Load(true);
    Settlements(AnalysisOptions::ELASTIC_PLASTIC, {0.5, 1.0, 2.0});
    Bits()[6] = true;
    // Copies the radius bits, from index 5 to the end, afresh on each call, so each check sees the
    // state after the latest command.
    const auto radii = [this] { return std::vector<bool>(Bits().begin() + 5, Bits().end()); };
    // One radius of three is enough for the check mark. Pressing the command then completes the
    // set, 0 1 0 to 1 1 1, and only a full set is cleared. The presets differ: they clear their
    // group when any member is on.
    EXPECT_EQ(m_View.CommandState(ID_SOIL_DISPLACEMENT), (State{true, true}));
    m_View.OnCommand(ID_SOIL_DISPLACEMENT);
    EXPECT_EQ(radii(), std::vector<bool>(3, true));
    EXPECT_TRUE(Bits()[1]) << "the other series stay";
    m_View.OnCommand(ID_SOIL_DISPLACEMENT);
    EXPECT_EQ(radii(), std::vector<bool>(3, false));
    EXPECT_EQ(m_View.CommandState(ID_SOIL_DISPLACEMENT), (State{true, false}));
}

TEST_F(GraphicsViewCommandsTest, PresetsSwitchOnWhatAppliesOrClearTheirGroup)
{
    using namespace Davo::Commands;
    Load(true);
    m_View.OnCommand(ID_PRESET_END_BEARING);
    EXPECT_TRUE(m_View.m_bEndBear);
    EXPECT_EQ(FlagsSet(m_View), 1) << "a solid pile: the total end bearing alone";

    CCapacityModelBuilder hollow;
    Load(hollow.HollowCircular(0.6f, 0.02f), true);
    // A new view starts with its flags off, so the end bearing set through m_View above cannot
    // affect the counts below.
    CGraphicsView view(m_Document);
    Settlements(AnalysisOptions::ELASTIC_PLASTIC, {});
    // Starting from the settlement plot makes the preset prove that it too switches to the
    // capacity family and clears the other family's bits, here the five fixed ones.
    view.m_bSettlementPlot = true;
    view.OnCommand(ID_PRESET_END_BEARING);
    EXPECT_FALSE(view.m_bSettlementPlot);
    EXPECT_EQ(Bits(), std::vector<bool>(5, false));
    EXPECT_TRUE(view.m_bWallEnd && view.m_bPlugEB);
    // Exactly two: on a hollow pile the wall and plug parts are switched on and the total end
    // bearing, used for the solid pile, stays off.
    EXPECT_EQ(FlagsSet(view), 2);
    EXPECT_EQ(view.CommandState(ID_PRESET_END_BEARING), (State{true, true}));

    // Pressed while one member is on, it clears the group; again, it switches on what applies.
    view.m_bWallEnd = false;
    view.m_bCumulFric = true;
    view.OnCommand(ID_PRESET_END_BEARING);
    EXPECT_FALSE(view.m_bPlugEB);
    EXPECT_TRUE(view.m_bCumulFric) << "another group stays";
    view.OnCommand(ID_PRESET_END_BEARING);
    EXPECT_TRUE(view.m_bWallEnd && view.m_bPlugEB);

    // Input data with one stress row: neither stress flag; two UDL rows: the surcharges.
    Model().m_Stages.at(0).m_StressIncrements.resize(1);
    // One stress row against two surcharge rows puts both sides of the two-row threshold into one
    // press of the preset.
    Model().m_Stages.at(0).m_UDLSurcharges.resize(2);
    view.OnCommand(ID_PRESET_INPUT_DATA);
    EXPECT_TRUE(view.m_bVertEff && view.m_bHorzEff && view.m_bCohesion && view.m_bWater && view.m_bUDLSurcharges);
    EXPECT_FALSE(view.m_bStressIncrement || view.m_bStressIncrement2);

    // Compressive capacities under working load: no design load.
    view.OnCommand(ID_PRESET_COMPRESSION);
    EXPECT_TRUE(view.m_bUltLoadComp && view.m_bWorkLoad);
    EXPECT_FALSE(view.m_bDesLoad);
}

// The Skin Friction preset switches the unit friction on exactly when its own command could, so
// that the command can always switch off what the preset switched on; a uniform solid section
// that reading a model turned into a table of one pair counts as uniform.
TEST_F(GraphicsViewCommandsTest, UnitFrictionCommandAndSkinFrictionPresetAgree)
{
    using namespace Davo::Commands;
    struct Row
    {
        const char* name;
        std::function<void(CCapacityModelBuilder&)> build;
        std::function<void(CPileData&)> adjust;
        bool enabled;
    };
    const auto none = [](CCapacityModelBuilder&) {};
    const auto keep = [](CPileData&) {};
    const std::vector<Row> rows{
        {"uniform as entered", none, keep, true},
        {"uniform solid section as read from a file", none,
         [](CPileData& m) {
             bool deleteResults = false;
             m.ProcessData(false, false, true, deleteResults, 0, "pls");
             // Proves that the processing really did turn the uniform section into a table;
             // otherwise this case would only repeat the first one. Inside a lambda, a failed
             // ASSERT leaves the lambda alone and the test carries on.
             ASSERT_FALSE(m.m_PileGeometry.GetPileDimArray()[0].IsUniformSection());
         },
         true},
        {"a section that widens down the pile", none,
         [](CPileData& m) {
             CPileCrossSectionDim& section = m.m_PileGeometry.GetPileDimArray()[0];
             section.SetUniformSection(false);
             section.m_VaryingCrossSections = {{0.0, 0.6}, {5.0, 0.9}};
         },
         false},
        {"IS 2911", [](CCapacityModelBuilder& b) { b.CodeBased(AnalysisOptions::IS2911); }, keep, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CCapacityModelBuilder builder;
        row.build(builder);
        Load(builder, true);
        row.adjust(Model());
        CGraphicsView view(m_Document);
        EXPECT_EQ(view.CommandState(ID_SERIES_UNIT_FRICTION).m_bEnabled, row.enabled);
        view.OnCommand(ID_PRESET_SKIN_FRICTION);
        EXPECT_EQ(view.m_bUnitFriction, row.enabled);
        // Whatever the preset switched on, the command switches off.
        if (view.m_bUnitFriction) {
            // The command must still be enabled while its flag is on, or the user would have no
            // way to switch off this series alone.
            ASSERT_TRUE(view.CommandState(ID_SERIES_UNIT_FRICTION).m_bEnabled);
            view.OnCommand(ID_SERIES_UNIT_FRICTION);
            EXPECT_FALSE(view.m_bUnitFriction);
        }
    }
}

TEST_F(GraphicsViewCommandsTest, TheContextMenuListsTheSettlementSeries)
{
    using namespace Davo::Commands;
    // The menu's own order, which is not the bit order: these entries stand for bits 2, 3, 4 and
    // 1.
    const std::vector<int> four{ID_SERIES_SHAFT_FRICTION, ID_SERIES_PILE_STRESS, ID_SERIES_PILE_DISPLACEMENT,
                                ID_SERIES_LIMITING_FRICTION};
    Load(false);
    Settlements(AnalysisOptions::ELASTIC_PLASTIC, {0.5, 1.25});
    EXPECT_TRUE(m_View.ContextMenu().empty()) << "the capacity family has none";

    // Without results: four entries, three grey; the limiting friction one checked from its bit.
    m_View.m_bSettlementPlot = true;
    const std::vector<CGraphicsView::CMenuEntry> grey{
        {ID_SERIES_SHAFT_FRICTION, "&Shaft skin friction", false, false},
        {ID_SERIES_PILE_STRESS, "Davo s&tress", false, false},
        {ID_SERIES_PILE_DISPLACEMENT, "Davo &displacement", false, false},
        {ID_SERIES_LIMITING_FRICTION, "&Limiting shaft skin friction", true, true}};
    EXPECT_EQ(m_View.ContextMenu(), grey);
    // Works without results, and turns bit 1 off from the on state that Settlements left. The
    // limiting friction is the last of the four entries, which is why back() finds it below.
    EXPECT_TRUE(m_View.OnCommand(ID_SERIES_LIMITING_FRICTION));
    EXPECT_FALSE(Bits()[1]);
    EXPECT_FALSE(m_View.ContextMenu().back().m_bChecked);

    // With results: a radius entry each, named from the document.
    Load(true);
    Settlements(AnalysisOptions::ELASTIC_PLASTIC, {0.5, 1.25});
    m_View.m_bSettlementPlot = true;
    Bits()[6] = true;
    const std::vector<CGraphicsView::CMenuEntry> entries = m_View.ContextMenu();
    // Four fixed entries and one for each of the two radii. It is an ASSERT because the checks
    // below index up to entry 5.
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_TRUE(entries[0].m_bEnabled);
    // Three numberings meet here: radius r has menu entry 4 + r, id ID_SOIL_DISPLACEMENT_FIRST +
    // r, and bit and name 5 + r. For the second radius that is entry 5, name 6 and the bit set
    // above, hence its check mark.
    EXPECT_EQ(entries[4], (CGraphicsView::CMenuEntry{ID_SOIL_DISPLACEMENT_FIRST, m_Document.m_SettlementSeriesNames[5],
                                                     true, false}));
    EXPECT_EQ(entries[5], (CGraphicsView::CMenuEntry{ID_SOIL_DISPLACEMENT_FIRST + 1,
                                                     m_Document.m_SettlementSeriesNames[6], true, true}));
    EXPECT_EQ(entries[5].m_sText, "Soil Disp @ radii 1.25 m");

    Settlements(AnalysisOptions::T_Z, {0.5, 1.25});
    EXPECT_EQ(ContextIds(m_View), four) << "t-z";

    std::vector<double> sixty(60);
    for (std::size_t i = 0; i < sixty.size(); ++i)
        sixty[i] = 0.5 * static_cast<double>(i + 1);
    Settlements(AnalysisOptions::ELASTIC_PLASTIC, sixty);
    const std::vector<int> ids = ContextIds(m_View);
    // Four fixed entries and 50 radii: the id range ends at ID_SOIL_DISPLACEMENT_LAST, so the last
    // ten of the sixty radii get no entry, and no id outside the view's range is handed out.
    ASSERT_EQ(ids.size(), 54u);
    EXPECT_EQ(ids.back(), ID_SOIL_DISPLACEMENT_LAST);
}

TEST_F(GraphicsViewCommandsTest, DeletedResultsLeaveTwoBitsThatAreReadAndWrittenSafely)
{
    using namespace Davo::Commands;
    Load(true);
    Settlements(AnalysisOptions::ELASTIC_PLASTIC, {0.5, 1.25, 2.0});
    ASSERT_TRUE(DeleteResults(&m_Document, false));
    // Deleting the results shrinks the series from 8 bits to 2, so bits 2 and up, which most
    // settlement commands use, no longer exist.
    ASSERT_EQ(Bits().size(), 2u);
    // A run's state again, but the series as the deletion left them.
    Model().m_StageResults.resize(1);
    m_View.m_bSettlementPlot = true;
    EXPECT_EQ(m_View.CommandState(ID_SERIES_LIMITING_FRICTION).m_bChecked, true);
    // These ids stand for bits 2, 3, 4 and the radii, all past the end. The state must come back
    // as plainly unchecked, not as an empty optional.
    for (const int id : std::vector<int>{ID_SERIES_SHAFT_FRICTION, ID_SERIES_PILE_STRESS, ID_SERIES_PILE_DISPLACEMENT,
                                         ID_SOIL_DISPLACEMENT, ID_SOIL_DISPLACEMENT_FIRST + 1})
        EXPECT_EQ(m_View.CommandState(id).m_bChecked, false) << id;
    // Writing is tested as well: the ids here reach from bit 2 to bit 54 (5 + 49), and none may
    // write past the two bits or make the vector grow.
    for (const int id : std::vector<int>{ID_SERIES_SHAFT_FRICTION, ID_SERIES_PILE_DISPLACEMENT, ID_SOIL_DISPLACEMENT,
                                         ID_SOIL_DISPLACEMENT_FIRST + 2, ID_SOIL_DISPLACEMENT_LAST})
        m_View.OnCommand(id);
    EXPECT_EQ(Bits(), (std::vector<bool>{true, true}));
    // The names stop at two as well: no radius entry.
    EXPECT_EQ(m_View.ContextMenu().size(), 4u);
}

TEST_F(GraphicsViewCommandsTest, TheLengthWizardRunsOnTheStageProfileAndSectionShown)
{
    Load(true);
    Model().m_Stages.resize(2);
    // The stage shown is taken from the model, while the soil profile and cross-section are the
    // view's own selections.
    Model().m_iCurrentStage = 1;
    // The loaded model has a single soil profile, so index 2 lies beyond it; the view must pass
    // its selections to the runner as they stand.
    m_View.m_iSoilProfile = 2;
    m_View.m_iCrossSection = 1;
    std::vector<std::tuple<CPileDoc*, int, int, int>> calls;
    EXPECT_FALSE(m_View.OnCommand(Davo::Commands::ID_LENGTH_WIZARD)) << "without a runner: nothing";
    m_View.SetLengthWizardRunner([&calls](CPileDoc& document, int stage, int profile, int section) {
        calls.emplace_back(&document, stage, profile, section);
    });
    // The runner is called and the answer is still false: the return value tells whether to
    // repaint, not whether something ran.
    EXPECT_FALSE(m_View.OnCommand(Davo::Commands::ID_LENGTH_WIZARD));
    // Exactly one call is recorded, so the press made before a runner was set is dropped, not kept
    // for later.
    EXPECT_EQ(calls, (std::vector<std::tuple<CPileDoc*, int, int, int>>{{&m_Document, 1, 2, 1}}));
}

} // namespace
