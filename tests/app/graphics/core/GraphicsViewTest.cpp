// The graphics view without a window: world extents, axis maxima and scales, axis titles, the initial update and the hints it answers.
#include "app/graphics/core/GraphicsView.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/FullModel.h"
#include "tests/common/RunStandIns.h"
#include "tests/common/TestDocument.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using PileTest::CCapacityModelBuilder;

// Fixture around one document and one view bound to it. The document comes from the base
// CTestDocument, which is constructed before the members and destroyed after them, so the view's
// reference holds for the whole test. Google Test makes a new fixture for each test, so flags and
// axis values do not carry over from one test to another.
class GraphicsViewTest : public ::testing::Test, protected PileTest::CTestDocument<>
{
protected:
    // Unless results is true the stage results are emptied after loading, which gives the state of
    // a model not yet analysed. A test that reads m_StageResults.at(0) must pass true, or at()
    // throws.
    void Load(CCapacityModelBuilder& builder, bool results = false)
    {
        const auto model = builder.Build();
        PileTest::LoadIntoDocument(*model, m_Document);
        if (!results)
            Model().m_StageResults.clear();
    }
    // A model with a result of profile "Borehole 1" holding one cross-section and one capacity level.
    CLoadResult& LoadWithCapacityLevel(CCapacityModelBuilder&& builder)
    {
        Load(builder.Drained("Sand", 32.0f).Profile("Borehole 1").Layer(0.0f, "Sand"), true);
        CSoilProfileResult& result = Model().m_StageResults.at(0).m_SoilProfileResults.at(0);
        result.m_SectionResults.resize(1);
        // emplace_back returns a reference to the new element inside the model's vectors. It stays
        // usable only until those vectors grow or are replaced, so a caller must not keep it
        // across another load.
        return result.m_SectionResults[0].GetLoadResultArray().emplace_back();
    }
    // Factor from model values to displayed ones, read at each call so that it follows the
    // selected unit. With a factor of 0.001, an end bearing of 1234.5e3 is expected as 1234.5.
    double Force() const { return m_Document.m_Units.Conversion(Tarko::DIMENSION_FORCE); }
    double Stress() const { return m_Document.m_Units.Conversion(Tarko::DIMENSION_STRESS); }

    CGraphicsView m_View{m_Document};
};

TEST_F(GraphicsViewTest, ConstructionDefaults)
{
    EXPECT_EQ(m_View.m_pDoc, &m_Document);
    EXPECT_EQ(m_View.m_pPileData, &m_Document.m_PileData);
    EXPECT_EQ(m_View.m_iDatumSign, -1);
    EXPECT_FALSE(m_View.m_bCumulFric || m_View.m_bPlugEB || m_View.m_bWater);
    for (const float maximum : m_View.m_fAxisMax)
        EXPECT_EQ(maximum, -1.0e12f);
    EXPECT_EQ(m_View.m_iCrossSection + m_View.m_iSoilProfile + m_View.m_iSubStage + m_View.m_iIncrement +
                  m_View.m_iLength,
              0);
}

TEST_F(GraphicsViewTest, ExtentsFollowTheGroundThePileAndTheWater)
{
    // One model and the vertical extents expected for it. adjust has a do-nothing default so that
    // the loop can call it for each case; an empty std::function would throw when called.
    struct Case
    {
        const char* name;
        std::function<void(CCapacityModelBuilder&)> build;
        double ymin;
        double ymax;
        std::function<void(CPileDoc&)> adjust = [](CPileDoc&) {};
    };
    // Expected margins around a range from lo to hi. The top grows first, and the bottom margin is
    // taken from the already widened range. For -10.5 to 0: ymax = 0.075 * 10.5 = 0.7875, then
    // ymin = -10.5 - 0.075 * 11.2875 = -11.3465625, the figures written out in the "depth" case.
    const auto widened = [](double lo, double hi, double& ymin, double& ymax) {
        ymax = hi + 0.075 * (hi - lo);
        ymin = lo - 0.075 * (ymax - lo);
    };
    double depthMin = 0, depthMax = 0, levelMin = 0, levelMax = 0, rangeMin = 0, rangeMax = 0, waterMin = 0,
           waterMax = 0;
    // A pile top at 0.5 m and a length of 10 m put the base at -10.5. Ground at level 5 moves it
    // to -5.5, a longest length of 20 m to -20.5, and water at depth -1 raises the top to 1. These
    // values are copied into the case list, so they must be worked out before it.
    widened(-10.5, 0.0, depthMin, depthMax);
    widened(-5.5, 5.0, levelMin, levelMax);
    widened(-20.5, 0.0, rangeMin, rangeMax);
    widened(-10.5, 1.0, waterMin, waterMax);
    const std::vector<Case> cases{
        {"depth",
         [](CCapacityModelBuilder& b) { b.PileTop(0.5f).Drained("Sand", 32.0f).Profile("P").Layer(0.0f, "Sand"); },
         -11.3465625, 0.7875},
        {"elevation",
         [](CCapacityModelBuilder& b) {
             b.Datum(AnalysisOptions::ELEVATION).PileTop(0.5f).Drained("Sand", 32.0f).Profile("P").Layer(5.0f, "Sand");
         },
         levelMin, levelMax},
        {"range of lengths",
         [](CCapacityModelBuilder& b) { b.PileTop(0.5f).LengthRange(10.0f, 20.0f, 3).Profile("P"); }, rangeMin,
         rangeMax},
        {"water above ground, profile 0",
         [](CCapacityModelBuilder& b) {
             b.PileTop(0.5f).Drained("Sand", 32.0f).Profile("P").Layer(0.0f, "Sand").Groundwater({{-1.0, 0.0}});
         },
         waterMin, waterMax},
        {"no soil profile", [](CCapacityModelBuilder& b) { b.PileTop(0.5f); }, depthMin, depthMax},
        {"millimetres", [](CCapacityModelBuilder& b) { b.PileTop(0.5f); }, 1000 * depthMin, 1000 * depthMax,
         [](CPileDoc& doc) { ASSERT_TRUE(doc.m_Units.SetCurSel(Tarko::DIMENSION_LENGTH, 1)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCapacityModelBuilder builder;
        c.build(builder);
        Load(builder);
        // The cases share one document, so a unit chosen by an earlier case is undone before this
        // one's adjustment.
        m_Document.m_Units.SetCurSel(Tarko::DIMENSION_LENGTH, 0);
        c.adjust(m_Document);
        m_View.OnInitialUpdate();
        m_View.CalcPlotExtents();
        // The tolerance is 1e-4 absolute for small values and relative for large ones: about 1.1
        // for the -11346.6 of the millimetre case, where a fixed 1e-4 would ask for nine digits.
        EXPECT_NEAR(m_View.m_dYMin, c.ymin, 1e-4 * std::max(1.0, std::abs(c.ymin)));
        EXPECT_NEAR(m_View.m_dYMax, c.ymax, 1e-4 * std::max(1.0, std::abs(c.ymax)));
        // Without results the x range follows the y range.
        EXPECT_NEAR(m_View.m_dXMax, 0.7 * (m_View.m_dYMax - m_View.m_dYMin), 1e-6 * m_View.m_dXMax);
        EXPECT_EQ(m_View.m_dXMin, -m_View.m_dXMax);
    }
}

TEST_F(GraphicsViewTest, ADatumChangedUnderAnOpenViewIsTakenAtTheNextLayout)
{
    CCapacityModelBuilder builder;
    Load(builder.Datum(AnalysisOptions::ELEVATION)
             .PileTop(0.5f)
             .Drained("Sand", 32.0f)
             .Profile("P")
             .Layer(5.0f, "Sand"));
    m_View.OnInitialUpdate();
    m_View.CalcPlotExtents();
    ASSERT_EQ(m_View.m_iDatumSign, 1);
    // Only the model changes here. No hint and no further initial update reach the view, so the
    // new sign can come from CalcPlotExtents alone.
    Model().m_AnalysisOptions.SetDatum(AnalysisOptions::DEPTH);
    m_View.CalcPlotExtents();
    // Level 5 read as a depth: from -5 m down by the pile top and the 10 m base, widened 7.5 %.
    double ymin = 0.0, ymax = 0.0;
    ymax = -5.0 + 0.075 * 10.5;
    ymin = -15.5 - 0.075 * (ymax + 15.5);
    EXPECT_EQ(m_View.m_iDatumSign, -1);
    EXPECT_NEAR(m_View.m_dYMax, ymax, 1e-4);
    EXPECT_NEAR(m_View.m_dYMin, ymin, 1e-4);
}

TEST_F(GraphicsViewTest, CapacityMaximaTakeTheLargestCapacity)
{
    CLoadResult& level = LoadWithCapacityLevel(CCapacityModelBuilder());
    level.SetEndBear(1234.5e3f);
    level.SetPlugCap(5000e3f); // a solid pile has no plugged capacity
    m_View.CalcMaxima();
    // Expected in model units times Force(), so the check holds for whichever force unit is
    // selected. The larger plug capacity must not show here: 5000e3 would win if it were counted.
    EXPECT_FLOAT_EQ(m_View.m_fAxisMax[0], static_cast<float>(1234.5e3 * Force()));
    EXPECT_EQ(m_View.m_fAxisMax[1], 100.0f); // no stress: still an x range
    EXPECT_EQ(m_View.m_fAxisMax[2], 100.0f);
    // With results the x range is the smallest maximum.
    m_View.CalcPlotExtents();
    EXPECT_EQ(m_View.m_dXMax, 100.0);

    // std::move lets the chained builder bind to the rvalue parameter. The model is loaded anew,
    // so the earlier reference is not used again.
    CLoadResult& hollow = LoadWithCapacityLevel(std::move(CCapacityModelBuilder().HollowCircular(0.6f, 0.02f)));
    hollow.SetEndBear(1234.5e3f);
    hollow.SetPlugCap(5000e3f);
    m_View.CalcMaxima();
    EXPECT_FLOAT_EQ(m_View.m_fAxisMax[0], static_cast<float>(5000e3 * Force()));
}

TEST_F(GraphicsViewTest, IS2911LoadsCountWithTheirSign)
{
    // A positive and a negative total. max(2000e3, 1234.5e3) gives 2000e3, but max(-3000e3,
    // 1234.5e3) leaves 1234.5e3; counting the magnitude would give 3000e3 instead.
    for (const double load : {2000e3, -3000e3}) {
        SCOPED_TRACE(load);
        CCapacityModelBuilder builder;
        // The load is split over two rows, so 2000e3 is reached only if the rows are added up. One
        // row alone, 1000e3, would stay below the end bearing of 1234.5e3.
        builder.CodeBased(AnalysisOptions::IS2911).LoadRow(0.0, load / 2, 0.0).LoadRow(5.0, load / 2, 0.0);
        LoadWithCapacityLevel(std::move(builder)).SetEndBear(1234.5e3f);
        ASSERT_TRUE(Model().IsIS2911Active());
        m_View.CalcMaxima();
        EXPECT_FLOAT_EQ(m_View.m_fAxisMax[0], static_cast<float>(std::max(load, 1234.5e3) * Force()));
    }
}

TEST_F(GraphicsViewTest, SettlementMaximaCoverSubStagesAndLimitingFriction)
{
    CCapacityModelBuilder builder;
    Load(builder.Drained("Sand", 32.0f).Profile("Borehole 1").Layer(0.0f, "Sand"), true);
    m_View.m_bSettlementPlot = true;
    // Builds a profile result with one increment in which every level has the same skin friction,
    // so the expected maximum is simply that number. The limiting friction of 10e3 counts as 1.1 *
    // 10e3 = 11e3 and stays below both frictions used here.
    const auto settlementResult = [](double friction) {
        CSoilProfileResult result;
        CPile_Soil_Results increment = PileTest::FullSettlementIncrement(0);
        for (CPile_Soil_Results_Level& node : increment.m_vecLevelResults)
            node.m_dShaftSkinFriction = friction;
        increment.SetFailureOption(CPile_Soil_Results::Converged);
        result.m_SettlementResults.SetSize(1, 1, 1);
        result.m_SettlementResults.SetPileSoilResults(0, 0, 0, increment);
        result.m_LimitingShaftFriction = {PileTest::FullLimitingShaftFriction(0.5)};
        result.m_LimitingShaftFriction[0].SetLimitingShaftFriction(0, 10e3);
        return result;
    };
    // This reference stays good because m_StageResults and its profile list are not resized before
    // the last step, after which it is no longer used.
    CSoilProfileResult& stage = Model().m_StageResults.at(0).m_SoilProfileResults.at(0);
    stage = settlementResult(50e3);
    m_View.CalcMaxima();
    EXPECT_FLOAT_EQ(m_View.m_fAxisMax[0], static_cast<float>(50e3 * Stress()));

    // A cyclic stage's sub-stage friction counts.
    Model().m_Stages.at(0).SetCyclic(1);
    Model().m_CyclicStageData.resize(1);
    Model().m_CyclicStageData[0].m_SubStageResults.resize(1);
    // 80e3 in the sub-stage against 50e3 in the stage itself: the larger value shows that the
    // sub-stages are searched as well.
    Model().m_CyclicStageData[0].m_SubStageResults[0].m_SoilProfileResults = {settlementResult(80e3)};
    m_View.CalcMaxima();
    EXPECT_FLOAT_EQ(m_View.m_fAxisMax[0], static_cast<float>(80e3 * Stress()));

    // The limiting friction counts with a tenth more.
    stage.m_LimitingShaftFriction[0].SetLimitingShaftFriction(0, 100e3);
    m_View.CalcMaxima();
    // 1.1 * 100e3 = 110e3 now exceeds the sub-stage's 80e3; the bare 100e3 would fail the check.
    EXPECT_FLOAT_EQ(m_View.m_fAxisMax[0], static_cast<float>(110e3 * Stress()));

    // No limiting friction records: every axis 100.
    stage.m_LimitingShaftFriction.clear();
    // The frictions of 50e3 and 80e3 are still stored, so the default of 100 comes from the
    // missing limiting records and not from empty results.
    m_View.CalcMaxima();
    EXPECT_EQ(std::vector<float>(m_View.m_fAxisMax, m_View.m_fAxisMax + 3), std::vector<float>(3, 100.0f));

    // The current stage without a soil-profile result: every axis 100.
    Model().m_StageResults.at(0).m_SoilProfileResults.clear();
    m_View.m_bSettlementPlot = false;
    m_View.CalcMaxima();
    EXPECT_EQ(std::vector<float>(m_View.m_fAxisMax, m_View.m_fAxisMax + 3), std::vector<float>(3, 100.0f));
}

TEST_F(GraphicsViewTest, NiceScaleBringsValuesWithinTheRange)
{
    m_View.m_dXMax = 100.0;
    // Each value times its scale lands at or below the range of 100: 50 * 0.8 = 40, 100 * 0.8 =
    // 80, 300 * 0.2 = 60 and 2000 * 0.05 = 100, the last exactly on the limit.
    for (const auto& [value, scale] :
         std::vector<std::pair<float, float>>{{50, 0.8f}, {100, 0.8f}, {300, 0.2f}, {2000, 0.05f}})
        EXPECT_FLOAT_EQ(m_View.NiceScale(value), scale) << value;
}

TEST_F(GraphicsViewTest, AxisTitlesAndScales)
{
    LoadWithCapacityLevel(CCapacityModelBuilder()).SetEndBear(300e3f);
    m_View.CalcPlotExtents();
    m_View.SetupAxes();
    const auto label = [&](Tarko::Dimension d) { return m_Document.m_Units.Label(d, true, false); };
    EXPECT_EQ(m_View.m_sXAxisTitle[0], "Capacity " + label(Tarko::DIMENSION_FORCE));
    EXPECT_EQ(m_View.m_sXAxisTitle[1], "Stress " + label(Tarko::DIMENSION_STRESS));
    EXPECT_EQ(m_View.m_sXAxisTitle[2], "Force per unit length " + label(Tarko::DIMENSION_FORCE_PER_LENGTH));
    EXPECT_EQ(m_View.m_sXAxisTitle[3], "Soil Profile 1: Borehole 1");
    EXPECT_EQ(m_View.m_sYAxisTitle, "Depth below ground level  [m]");
    EXPECT_GT(m_View.m_fAxisScale[0], 0.0f);
    // The sign of a scale gives the direction of its axis: stress runs opposite to capacity here,
    // while on the settlement plot below the same axis turns positive.
    EXPECT_LT(m_View.m_fAxisScale[1], 0.0f);
    // The fourth entry holds the soil profile caption, so the loop stops at three. The value per
    // unit keeps the sign of the scale and is negative for axis 1.
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_TRUE(m_View.m_bXAxisShown[axis]);
        EXPECT_DOUBLE_EQ(m_View.m_dXAxisValuePerUnit[axis], 1.0 / m_View.m_fAxisScale[axis]);
    }

    m_View.m_bSettlementPlot = true;
    m_View.SetupAxes();
    EXPECT_EQ(m_View.m_sXAxisTitle[2], "Davo settlement " + label(Tarko::DIMENSION_DISPLACEMENT));
    EXPECT_EQ(m_View.m_sXAxisTitle[2], "Davo settlement [mm]");
    EXPECT_GT(m_View.m_fAxisScale[1], 0.0f);

    Model().m_AnalysisOptions.SetDatum(AnalysisOptions::ELEVATION);
    m_View.SetupAxes();
    EXPECT_EQ(m_View.m_sYAxisTitle, "Level [mOD]");
    Model().m_AnalysisOptions.SetDatum(AnalysisOptions::USER_DEF);
    m_View.SetupAxes();
    EXPECT_EQ(m_View.m_sYAxisTitle, "Depth ");

    // Without results the axes stand as well, in the document's units, each spanning the default
    // maximum of 100 display units: 100 lands within the x range, at most 12.5 times inside it.
    CGraphicsView fresh(m_Document);
    Model().m_StageResults.clear();
    ASSERT_TRUE(m_Document.m_Units.SetCurSel(Tarko::DIMENSION_STRESS, 2)); // MPa
    // SetupAxes is not called this time: the titles and scales below come from CalcPlotExtents
    // itself. The datum is still the user-defined one, hence the bare "Depth " at the end.
    fresh.CalcPlotExtents();
    EXPECT_EQ(fresh.m_sXAxisTitle[0], "Capacity [kN]");
    EXPECT_EQ(fresh.m_sXAxisTitle[1], "Stress [MPa]");
    EXPECT_EQ(fresh.m_bXAxisShown, (std::array<int, 4>{1, 1, 1, 1}));
    for (int axis = 0; axis < 3; ++axis) {
        // Value at the right end of the x range. The stress axis has a negative value per unit,
        // hence fabs. An x range of 100 with a scale of 0.8 would give 125, inside the bounds.
        const double end = std::fabs(fresh.m_dXMax * fresh.m_dXAxisValuePerUnit[axis]);
        EXPECT_GE(end, 100.0) << axis;
        EXPECT_LE(end, 1250.0) << axis;
    }
    EXPECT_EQ(fresh.m_sYAxisTitle, "Depth ");
}

TEST_F(GraphicsViewTest, InitialUpdateChoosesTheModeAndTheKNote)
{
    // Profile A is drained sand with groundwater, profile B undrained clay. The order matters,
    // since the note and the groundwater profile are decided from the first profile.
    CCapacityModelBuilder builder;
    Load(builder.Undrained("Clay", 40e3f, 80e3f)
             .Drained("Sand", 32.0f)
             .Profile("A")
             .Layer(0.0f, "Sand")
             .Groundwater({{2.0, 0.0}})
             .Profile("B")
             .Layer(0.0f, "Clay"));
    auto& drained = Model().m_DrainedMaterials.at(0);
    m_Document.m_SettlementSeriesVisible = {true, true, false};

    m_View.m_bWater = true;
    Model().m_AnalysisOptions.SetCalcCapacity(true);
    drained.SetSFCompMethod(PileDrainedMaterial::EARTH_PRESSURE);
    m_View.OnInitialUpdate();
    EXPECT_FALSE(m_View.m_bSettlementPlot);
    EXPECT_TRUE(m_View.m_bWater);
    EXPECT_EQ(m_Document.m_SettlementSeriesVisible, std::vector<bool>(3, false));
    EXPECT_FALSE(m_View.m_bKUnavailableNote); // drained, earth pressure only
    EXPECT_EQ(m_View.m_iGroundWaterProfile, 0);

    drained.SetSFCompMethod(PileDrainedMaterial::BETA);
    // The note is worked out by the initial update, so a changed friction method shows only after
    // another call.
    m_View.OnInitialUpdate();
    EXPECT_TRUE(m_View.m_bKUnavailableNote);

    // Another profile chosen later leaves the note.
    drained.SetSFCompMethod(PileDrainedMaterial::EARTH_PRESSURE);
    m_View.OnInitialUpdate();
    m_View.m_iSoilProfile = 1; // undrained
    EXPECT_FALSE(m_View.m_bKUnavailableNote);
    m_View.m_iSoilProfile = 0;

    Model().m_AnalysisOptions.SetCalcCapacity(false);
    // The earlier update cleared these flags, so they are set again to show that a settlement plot
    // leaves them as they are.
    m_Document.m_SettlementSeriesVisible = {true, true, false};
    m_View.OnInitialUpdate();
    EXPECT_TRUE(m_View.m_bSettlementPlot);
    EXPECT_FALSE(m_View.m_bWater);
    EXPECT_EQ(m_Document.m_SettlementSeriesVisible, (std::vector<bool>{true, true, false}));

    // An undrained first profile gives the note; no profile gives groundwater -1.
    Model().m_Stages.at(0).m_SoilProfiles.erase(Model().m_Stages.at(0).m_SoilProfiles.begin());
    // Erasing A moves the clay of B to index 0. The sand is back on EARTH_PRESSURE, so the note
    // can come only from the undrained material.
    m_View.OnInitialUpdate();
    EXPECT_TRUE(m_View.m_bKUnavailableNote);
    Model().m_Stages.at(0).m_SoilProfiles.clear();
    m_View.OnInitialUpdate();
    EXPECT_EQ(m_View.m_iGroundWaterProfile, -1);
    EXPECT_FALSE(m_View.m_bKUnavailableNote);
}

TEST_F(GraphicsViewTest, HintsAndTitle)
{
    // A change of the results, the stage, the analysis options, the pile, the soil profiles, their
    // layers, materials or groundwater map, or the units: the selector lists follow before the repaint.
    for (const long hint :
         {HINT_ANALYSIS_FINISHED, HINT_RESULTS_DELETED, HINT_PREVIOUS_STAGE, HINT_NEXT_STAGE, HINT_STAGE_CHOSEN,
          HINT_STAGE_ADDED_DELETED, HINT_ANALYSIS_OPTIONS, HINT_PILE_PROPERTIES, HINT_UNITS, HINT_SOIL_PROFILES,
          HINT_SOIL_LAYERS, HINT_DRAINED_MATERIALS, HINT_UNDRAINED_MATERIALS, HINT_SOIL_PROFILE_GROUNDWATER_MAP})
        EXPECT_EQ(m_View.OnUpdate(hint), CGraphicsView::UPDATE_RESELECT) << hint;
    // Every other edit of what the plot draws repaints it.
    for (const long hint : {HINT_UDL_SURCHARGES, HINT_STRESS_INCREMENTS, HINT_GROUNDWATER, HINT_CAPACITY_DATA,
                            HINT_STATIC_LOADS, HINT_DISPLACEMENT_RADII})
        EXPECT_EQ(m_View.OnUpdate(hint), CGraphicsView::UPDATE_REPAINT) << hint;
    EXPECT_EQ(m_View.OnUpdate(HINT_CHART_LABELS), CGraphicsView::UPDATE_NOTHING);
    EXPECT_EQ(m_View.OnUpdate(HINT_GENERAL), CGraphicsView::UPDATE_RETITLE);
    m_Document.SetTitle("pile1.pls");
    EXPECT_EQ(m_View.GetPlotTitle(), "pile1.pls : Graphical Output");
}

} // namespace
