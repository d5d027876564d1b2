// The capacity plot's series, legend and titles and the surcharge and stress-increment profiles, as recorded scenes of results set by hand.
#include "app/graphics/core/GraphicsView.h"

#include "app/document/PileDoc.h"
#include "app/ui/core/RecordingPainter.h"
#include "engine/design/EC7.h"
#include "support/TextConversion.h"
#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/RunStandIns.h"
#include "tests/common/TestDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using PileTest::CCapacityModelBuilder;
using Tarko::CPlot;
using Kind = CRecordedPrimitive::KIND;
using Flag = bool CGraphicsView::*;
using Points = std::vector<CPagePoint>;

// Every flag of a series drawn from results.
const std::vector<Flag> kResultFlags{
    &CGraphicsView::m_bUnitFriction, &CGraphicsView::m_bCumulFric,        &CGraphicsView::m_bIntFric,
    &CGraphicsView::m_bExtFric,      &CGraphicsView::m_bCumulFricTension, &CGraphicsView::m_bEndBear,
    &CGraphicsView::m_bWallEnd,      &CGraphicsView::m_bPlugEB,           &CGraphicsView::m_bUltLoadComp,
    &CGraphicsView::m_bWorkLoad,     &CGraphicsView::m_bDesLoad,          &CGraphicsView::m_bUltLoadTens,
    &CGraphicsView::m_bWorkTens,     &CGraphicsView::m_bDesTens,          &CGraphicsView::m_bPlugged,
    &CGraphicsView::m_bUnplugged,    &CGraphicsView::m_bUnpluggedAuto,    &CGraphicsView::m_bWater,
    &CGraphicsView::m_bVertEff,      &CGraphicsView::m_bHorzEff,          &CGraphicsView::m_bCohesion};

CPaintPen Solid(double width, CPaintColour colour) { return {colour, width, CPaintPen::STYLE_SOLID}; }

// A model under datum DEPTH with soil profile "Borehole 1": "Sand" (earth pressure) from 0 m, "Dense
// sand" (beta method) from 2 m and "Clay" from 4 m, and the results of that profile sized for a run.
// The plot is mapped by hand: page x = display value x axis scale x 2 (axis scales 0.1, -0.5 and
// -0.2), page y = height x 10; the world ranges are x -100 to 100 and y -12 to 5.
class GraphicsViewCapacityTest : public ::testing::Test, protected PileTest::CTestDocument<>
{
protected:
    GraphicsViewCapacityTest() { Load(CCapacityModelBuilder()); }

    void Load(CCapacityModelBuilder&& builder)
    {
        builder.Drained("Sand", 32.0f)
            .Drained("Dense sand", 36.0f)
            .Undrained("Clay", 40e3f, 80e3f)
            .Profile("Borehole 1")
            .Layer(0.0f, "Sand")
            .Layer(2.0f, "Dense sand")
            .Layer(4.0f, "Clay");
        const auto model = builder.Build();
        PileTest::LoadIntoDocument(*model, m_Document);
        Model().m_DrainedMaterials.at(0).SetSFCompMethod(PileDrainedMaterial::EARTH_PRESSURE);
        Model().m_DrainedMaterials.at(1).SetSFCompMethod(PileDrainedMaterial::BETA);
        m_View.m_iDatumSign = Model().m_AnalysisOptions.GetDatum() == AnalysisOptions::ELEVATION ? 1 : -1;
        m_View.m_dXFactor = 2.0;
        m_View.m_dYFactor = 10.0;
        m_View.m_fAxisScale[0] = 0.1f;
        m_View.m_fAxisScale[1] = -0.5f;
        m_View.m_fAxisScale[2] = -0.2f;
        m_View.m_dXMin = -100.0;
        m_View.m_dXMax = 100.0;
        m_View.m_dYMin = -12.0;
        m_View.m_dYMax = 5.0;
        // Room enough that no marker's value is moved, unless a test narrows it.
        m_View.m_rectPlot = {-1000.0, -1000.0, 1000.0, 1000.0};
    }

    CSoilProfileResult& Result() { return Model().m_StageResults.at(0).m_SoilProfileResults.at(0); }
    // Capacity levels of cross-section 0 at the given depths (m).
    std::vector<CLoadResult>& Levels(const std::vector<float>& depths)
    {
        Result().m_SectionResults.resize(1);
        std::vector<CLoadResult>& levels = Result().m_SectionResults[0].GetLoadResultArray();
        levels.resize(depths.size());
        for (std::size_t j = 0; j < depths.size(); ++j)
            levels[j].SetDepth(depths[j]);
        return levels;
    }
    // A profile point at a depth (m) in a layer (0-based) of a material (0-based in its list).
    CProfileResults& Point(float depth, int layer, int material)
    {
        CProfileResults& point = Result().m_ProfileResults.emplace_back();
        point.SetDepth(depth);
        point.SetLayer(layer);
        point.SetMaterial(material);
        return point;
    }
    void SetOnly(Flag flag)
    {
        for (Flag each : kResultFlags)
            m_View.*each = false;
        m_View.*flag = true;
    }
    const std::vector<CRecordedPrimitive>& DrawSeries()
    {
        m_Painter.Clear();
        m_View.DrawCapacitySeries(m_Painter);
        return m_Painter.GetPrimitives();
    }
    std::vector<const CRecordedPrimitive*> Of(Kind kind) const
    {
        std::vector<const CRecordedPrimitive*> found;
        for (const CRecordedPrimitive& primitive : m_Painter.GetPrimitives())
            if (primitive.m_eKind == kind)
                found.push_back(&primitive);
        return found;
    }

    CGraphicsView m_View{m_Document};
    CRecordingPainter m_Painter;
};

TEST_F(GraphicsViewCapacityTest, OneLengthMarksEachCapacityWithACrossAndItsValue)
{
    struct Case
    {
        Flag flag;
        void (CLoadResult::*set)(float);
        CPaintPen marker;
    };
    const std::vector<Case> cases{
        {&CGraphicsView::m_bCumulFric, &CLoadResult::SetUltSF, CPlot::SelectPen(4, 1, 10)},
        {&CGraphicsView::m_bIntFric, &CLoadResult::SetIntSF, CPlot::SelectPen(10, 1, 10)},
        {&CGraphicsView::m_bExtFric, &CLoadResult::SetExtSF, CPlot::SelectPen(3, 1, 10)},
        {&CGraphicsView::m_bCumulFricTension, &CLoadResult::SetUltSFTension, Solid(10, {60, 120, 60})},
        {&CGraphicsView::m_bEndBear, &CLoadResult::SetEndBear, CPlot::SelectPen(5, 1, 10)},
        {&CGraphicsView::m_bWallEnd, &CLoadResult::SetWallEndBear, Solid(10, {150, 60, 90})},
        {&CGraphicsView::m_bPlugEB, &CLoadResult::SetPlugEndBear, Solid(10, {0, 180, 90})},
        {&CGraphicsView::m_bUltLoadComp, &CLoadResult::SetUltimateCap, Solid(10, {90, 60, 60})},
        {&CGraphicsView::m_bWorkLoad, &CLoadResult::SetAllowableCap, CPlot::SelectPen(6, 1, 10)},
        {&CGraphicsView::m_bDesLoad, &CLoadResult::SetDesignCap, CPlot::SelectPen(6, 1, 10)},
        {&CGraphicsView::m_bUltLoadTens, &CLoadResult::SetUltimateCapTension, Solid(10, {60, 60, 90})},
        {&CGraphicsView::m_bWorkTens, &CLoadResult::SetAllowableCapTension, Solid(10, {180, 0, 90})},
        {&CGraphicsView::m_bDesTens, &CLoadResult::SetDesignCapTension, Solid(10, {180, 0, 90})},
        {&CGraphicsView::m_bPlugged, &CLoadResult::SetPlugCap, CPlot::SelectPen(7, 1, 10)},
        {&CGraphicsView::m_bUnplugged, &CLoadResult::SetUnplugCap, CPlot::SelectPen(8, 1, 10)},
        {&CGraphicsView::m_bUnpluggedAuto, &CLoadResult::SetUnplugCapAuto, Solid(10, {60, 60, 120})},
    };
    ASSERT_EQ(m_Document.m_Units.Label(Tarko::DIMENSION_FORCE, false, false), "kN");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        CLoadResult& level = Levels({10.0f}).front() = CLoadResult();
        level.SetDepth(10.0f);
        // Every other value differs, so that the series must read its own.
        for (const Case& other : cases)
            (level.*other.set)(1.0e3f);
        (level.*c.set)(1234.567e3f);
        SetOnly(c.flag);
        const auto& scene = DrawSeries();
        // 1234.567 kN x 0.1 x 2 = 246.9 -> 246; depth 10 m -> height -10 x 10 = -100.
        ASSERT_EQ(scene.size(), 3u);
        EXPECT_EQ(scene[0].m_Points, (Points{{226, -120}, {266, -80}}));
        EXPECT_EQ(scene[1].m_Points, (Points{{226, -80}, {266, -120}}));
        EXPECT_EQ(scene[0].m_Pen, c.marker);
        EXPECT_EQ(scene[1].m_Pen, c.marker);
        EXPECT_EQ(scene[2].m_eKind, CRecordedPrimitive::TEXT);
        EXPECT_EQ(scene[2].m_Text, "1234.57 kN");
        EXPECT_EQ(scene[2].m_Points, (Points{{246, -80}}));
    }
}

// A marker near the end of the capacity axis or near the top of the plot: its value is moved left
// or below the cross, whole inside the plot area, which clips what lies beyond it.
TEST_F(GraphicsViewCapacityTest, AMarkersValueStaysWholeInsideThePlot)
{
    Levels({10.0f}).front().SetUltimateCap(9.3e6f);
    ASSERT_TRUE(m_Document.m_Units.SetCurSel(Tarko::DIMENSION_FORCE, 2));
    ASSERT_EQ(m_Document.m_Units.Label(Tarko::DIMENSION_FORCE, false, false), "MN");
    SetOnly(&CGraphicsView::m_bUltLoadComp);
    // 9.30 MN x 0.1 x 2 = 1.86 -> 1: the cross about (1, -100).
    struct Case
    {
        const char* name;
        CPageRect plot;
        bool below;
    };
    const std::vector<Case> cases{{"the axis end", {-200.0, -120.0, 10.0, 50.0}, false},
                                  {"the axis end and the top", {-200.0, -300.0, 10.0, -90.0}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_View.m_rectPlot = c.plot;
        DrawSeries();
        const auto texts = Of(CRecordedPrimitive::TEXT);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->m_Text, "9.30 MN");
        const CPagePoint anchor = texts[0]->m_Points.at(0);
        const double width = m_Painter.TextExtent("9.30 MN").m_Width;
        const CFontMetrics font = m_Painter.GetFontMetrics();
        EXPECT_DOUBLE_EQ(anchor.m_X, 10.0 - 20.0 - width) << "ends a cross's size from the plot's right edge";
        EXPECT_GE(anchor.m_X, c.plot.m_Left);
        EXPECT_DOUBLE_EQ(anchor.m_Y, c.below ? -120.0 - font.m_Ascent : -80.0);
        EXPECT_LE(anchor.m_Y + font.m_Ascent, c.plot.m_Top);
        EXPECT_GE(anchor.m_Y - font.m_Descent, c.plot.m_Bottom);
    }
}

TEST_F(GraphicsViewCapacityTest, SeveralLengthsDrawACurveThroughTheLevelsAndNoResultsDrawNothing)
{
    std::vector<CLoadResult>& levels = Levels({8.0f, 9.0f, 10.0f});
    levels[0].SetEndBear(100e3f);
    levels[1].SetEndBear(200e3f);
    levels[2].SetEndBear(300e3f);
    levels[0].SetIntSF(50e3f);
    SetOnly(&CGraphicsView::m_bEndBear);
    m_View.m_bIntFric = true; // drawn before end bearing, in a colour of its own
    DrawSeries();
    const auto lines = Of(CRecordedPrimitive::POLYLINE);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->m_Pen, CPlot::SelectPen(10, 1, 1));
    EXPECT_EQ(lines[0]->m_Points, (Points{{10, -80}, {0, -90}, {0, -100}}));
    EXPECT_EQ(lines[1]->m_Pen, CPlot::SelectPen(5, 1, 1));
    EXPECT_EQ(lines[1]->m_Points, (Points{{20, -80}, {40, -90}, {60, -100}}));
    EXPECT_TRUE(m_Painter.GetTexts().empty());

    // Under ELEVATION the levels are heights.
    m_View.m_iDatumSign = 1;
    DrawSeries();
    EXPECT_EQ(Of(CRecordedPrimitive::POLYLINE).back()->m_Points, (Points{{20, 80}, {40, 90}, {60, 100}}));

    // Another cross-section than the results hold, no level, no results: no series at all.
    for (Flag flag : kResultFlags)
        m_View.*flag = true;
    Point(0.0f, 0, 0);
    Point(1.0f, 0, 0);
    m_View.m_iCrossSection = 1;
    DrawSeries();
    EXPECT_EQ(Of(CRecordedPrimitive::POLYLINE).size(), 3u); // the three stress profiles only
    m_View.m_iCrossSection = 0;
    Result().m_ProfileResults.clear();
    levels.clear();
    EXPECT_TRUE(DrawSeries().empty());
    Levels({8.0f, 9.0f});
    Point(0.0f, 0, 0);
    Point(1.0f, 0, 0);
    Model().m_StageResults.clear();
    EXPECT_TRUE(DrawSeries().empty());
}

TEST_F(GraphicsViewCapacityTest, DesignSeriesFollowTheModelPileResultsUnderThatProcedure)
{
    struct Case
    {
        const char* note;
        std::function<void(CCapacityModelBuilder&)> build;
        Flag flag;
        int section;
        int profile;
        Points expected; // the curve; a level without a model-pile result lifts the pen
    };
    // Levels at 6, 8 and 10 m, the same in both sections of soil profile 0: design capacity 100,
    // 200 and 300 kN, in tension 400, 500 and 600 kN; soil profile 1 twice those. Model-pile
    // results of section 0: 1000, 1100 and 1200 kN; of section 1 two levels only: 1300 and 1400
    // kN, in tension 1500 and 1600 kN. Page x = kN x 0.1 x 2.
    const auto modelPile = [](CCapacityModelBuilder& b) {
        b.CodeBased(AnalysisOptions::EC7);
        dynamic_cast<CEC7&>(b.DesignCode()).SetModelPileProcedure(true);
    };
    const std::vector<Case> cases{
        {"working load",
         [](CCapacityModelBuilder&) {},
         &CGraphicsView::m_bDesLoad,
         0,
         0,
         {{20, -60}, {40, -80}, {60, -100}}},
        {"IS 2911",
         [](CCapacityModelBuilder& b) { b.CodeBased(AnalysisOptions::IS2911); },
         &CGraphicsView::m_bDesLoad,
         0,
         1,
         {{40, -60}, {80, -80}, {120, -100}}},
        {"EC7 alternative procedure",
         [](CCapacityModelBuilder& b) { b.CodeBased(AnalysisOptions::EC7); },
         &CGraphicsView::m_bDesTens,
         1,
         0,
         {{80, -60}, {100, -80}, {120, -100}}},
        {"model pile, section 0", modelPile, &CGraphicsView::m_bDesLoad, 0, 0, {{200, -60}, {220, -80}, {240, -100}}},
        {"model pile, section 0, second profile",
         modelPile,
         &CGraphicsView::m_bDesLoad,
         0,
         1,
         {{200, -60}, {220, -80}, {240, -100}}},
        {"model pile, section 1 beyond its list",
         modelPile,
         &CGraphicsView::m_bDesLoad,
         1,
         0,
         {{260, -60}, {280, -80}}},
        {"model pile, tension", modelPile, &CGraphicsView::m_bDesTens, 1, 1, {{300, -60}, {320, -80}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        CCapacityModelBuilder builder;
        c.build(builder.AddSection(0.8f));
        Load(std::move(builder));
        std::vector<CLoadResult>& levels = Levels({6.0f, 8.0f, 10.0f});
        for (std::size_t j = 0; j < 3; ++j) {
            levels[j].SetDesignCap(100e3f * static_cast<float>(j + 1));
            levels[j].SetDesignCapTension(100e3f * static_cast<float>(j + 4));
        }
        Result().m_SectionResults.push_back(Result().m_SectionResults[0]);
        CSoilProfileResult second = Result();
        for (CSectionResult& section : second.m_SectionResults)
            for (CLoadResult& level : section.GetLoadResultArray()) {
                level.SetDesignCap(2 * level.GetDesignCap());
                level.SetDesignCapTension(2 * level.GetDesignCapTension());
            }
        Model().m_Stages.at(0).m_SoilProfiles.push_back(Model().m_Stages.at(0).m_SoilProfiles.at(0));
        Model().m_StageResults.at(0).m_SoilProfileResults.push_back(second);
        std::vector<std::vector<CModelPileResult>>& lists = Model().m_StageResults.at(0).m_ModelPileResults;
        lists.assign(2, std::vector<CModelPileResult>(3));
        for (std::size_t j = 0; j < 3; ++j) {
            lists[0][j].SetDesignResistance(1000e3 + 100e3 * static_cast<double>(j));
            lists[1][j].SetDesignResistance(1300e3 + 100e3 * static_cast<double>(j));
            lists[1][j].SetDesignResistanceTens(1500e3 + 100e3 * static_cast<double>(j));
        }
        lists[1].pop_back();

        SetOnly(c.flag);
        m_View.m_iCrossSection = c.section;
        m_View.m_iSoilProfile = c.profile;
        DrawSeries();
        const auto lines = Of(CRecordedPrimitive::POLYLINE);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]->m_Points, c.expected);
    }
}

TEST_F(GraphicsViewCapacityTest, ProfileWalksLiftThePenOutsideTheirSoil)
{
    // Sand (drained, earth pressure), dense sand (beta), then sand again; a clay point between.
    const auto point = [&](float depth, int layer, int material) -> CProfileResults& {
        CProfileResults& p = Point(depth, layer, material);
        p.SetWaterPressure(depth * 10e3f);
        p.SetVertEffStress(depth * 20e3f);
        p.SetHorzEffStress(depth * 8e3f);
        p.SetUndrainedCohesion(layer == 2 ? 40e3f : 0.0f);
        return p;
    };
    point(0, 0, 0);
    point(1, 0, 0);
    point(2, 1, 1);
    point(3, 1, 1);
    point(4, 0, 0);
    point(5, 0, 0);
    point(6, 2, 0);
    point(7, 2, 0);
    point(8, 0, 0);
    point(9, 0, 5);  // a material beyond the drained list
    point(10, 2, 3); // one beyond the undrained list
    point(11, 9, 0); // a layer beyond the profile
    point(12, 0, 0);
    // Page x = kPa x -0.5 x 2, y = depth x -10.
    SetOnly(&CGraphicsView::m_bHorzEff);
    DrawSeries();
    const auto runs = Of(CRecordedPrimitive::POLYLINE);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0]->m_Points, (Points{{0, 0}, {-8, -10}}));
    EXPECT_EQ(runs[1]->m_Points, (Points{{-32, -40}, {-40, -50}}));
    EXPECT_EQ(runs[0]->m_Pen, CPlot::SelectPen(4, 2, 2));

    SetOnly(&CGraphicsView::m_bCohesion);
    DrawSeries();
    ASSERT_EQ(Of(CRecordedPrimitive::POLYLINE).size(), 1u);
    EXPECT_EQ(Of(CRecordedPrimitive::POLYLINE)[0]->m_Points, (Points{{-40, -60}, {-40, -70}}));
    EXPECT_EQ(Of(CRecordedPrimitive::POLYLINE)[0]->m_Pen, CPlot::SelectPen(-1, 1, 1));

    // Water and vertical stress: one curve through every point.
    SetOnly(&CGraphicsView::m_bWater);
    m_View.m_bVertEff = true;
    DrawSeries();
    const auto curves = Of(CRecordedPrimitive::POLYLINE);
    ASSERT_EQ(curves.size(), 2u);
    EXPECT_EQ(curves[0]->m_Points.size(), 13u);
    EXPECT_EQ(curves[0]->m_Pen, CPlot::SelectPen(2, 1, 2));
    EXPECT_EQ(curves[0]->m_Points.back(), (CPagePoint{-120, -120}));
    EXPECT_EQ(curves[1]->m_Pen, CPlot::SelectPen(0, 1, 2));
    EXPECT_EQ(curves[1]->m_Points.back(), (CPagePoint{-240, -120}));
}

TEST_F(GraphicsViewCapacityTest, UnitFrictionOfTheChosenSectionAndOfASinglePoint)
{
    Result().m_SectionResults.resize(2);
    CProfileResults& top = Point(2.0f, 0, 0);
    top.SetUnitFriction(0, 10e3f);
    top.SetUnitFriction(1, 12.345e3f);
    SetOnly(&CGraphicsView::m_bUnitFriction);
    m_View.m_iCrossSection = 1;
    // 12.345 kN/m x -0.2 x 2 = -4.938 -> -4; depth 2 m -> -20.
    const auto& scene = DrawSeries();
    ASSERT_EQ(scene.size(), 3u);
    EXPECT_EQ(scene[0].m_Points, (Points{{-24, -40}, {16, 0}}));
    EXPECT_EQ(scene[0].m_Pen, CPlot::SelectPen(4, 1, 10));
    EXPECT_EQ(scene[2].m_Text, "12.35 kN/m");
    EXPECT_EQ(scene[2].m_Points, (Points{{-4, 0}}));

    // Several points: one curve; a point without a value for the section lifts the pen.
    Point(3.0f, 0, 0).SetUnitFriction(1, 20e3f);
    Point(4.0f, 0, 0).SetUnitFriction(0, 20e3f);
    Point(5.0f, 0, 0).SetUnitFriction(1, 30e3f);
    DrawSeries();
    ASSERT_EQ(Of(CRecordedPrimitive::POLYLINE).size(), 1u);
    EXPECT_EQ(Of(CRecordedPrimitive::POLYLINE)[0]->m_Points, (Points{{-4, -20}, {-8, -30}}));
    EXPECT_EQ(Of(CRecordedPrimitive::POLYLINE)[0]->m_Pen, CPlot::SelectPen(4, 1, 1));
}

TEST_F(GraphicsViewCapacityTest, LegendColumnsInTheirOrder)
{
    Levels({10.0f});
    for (Flag flag : kResultFlags)
        m_View.*flag = true;
    m_View.m_bStressIncrement = m_View.m_bStressIncrement2 = true;
    m_View.m_bKUnavailableNote = true;
    // A frame wide enough for the right column's texts from x = 90 on.
    m_View.m_rectPlot = {-200.0, -120.0, 2000.0, 50.0};
    m_View.DrawLegend(m_Painter);

    // The recording font: 10 points = 35.28 page units high, no leading: L = 35. The left column
    // starts at 5 x 10 - (int) 52.5 = -2, the right one a line below the ground (level 0), at -35,
    // under the section sketch; the right one at 0.45 x 100 x 2 = 90, the left at -200 + 20.
    struct Entry
    {
        const char* text;
        double x; // of the sample's left end
        CPaintColour colour;
        CPaintPen sample;
    };
    const std::vector<Entry> right{
        {"Unit Shaft Friction", 90, CPlot::LineColor(4), CPlot::SelectPen(4, 1, 1)},
        {"Internal Skin Friction", 90, CPlot::LineColor(10), CPlot::SelectPen(10, 1, 1)},
        {"Exernal Skin Friction", 90, CPlot::LineColor(3), CPlot::SelectPen(3, 1, 1)},
        {"Ultimate Skin Friction(C)", 90, CPlot::LineColor(4), CPlot::SelectPen(4, 1, 1)},
        {"Ultimate Skin Friction(T)", 90, {60, 120, 60}, Solid(2, {60, 120, 60})},
        {"End Bearing", 90, CPlot::LineColor(5), CPlot::SelectPen(5, 1, 1)},
        {"Allowable Capacity(C)", 90, CPlot::LineColor(6), CPlot::SelectPen(6, 1, 1)},
        {"Design Capacity(C)", 90, CPlot::LineColor(6), CPlot::SelectPen(6, 1, 1)},
        {"Plugged Capacity", 90, CPlot::LineColor(7), CPlot::SelectPen(7, 1, 1)},
        {"UnPlugged Capacity", 90, CPlot::LineColor(8), CPlot::SelectPen(8, 1, 1)},
        {"UnPlugged Capacity(Auto)", 90, {60, 60, 120}, Solid(2, {60, 60, 120})},
        {"Ultimate Capacity(C)", 90, {90, 60, 60}, Solid(2, {90, 60, 60})},
        {"Ultimate Capacity(T)", 90, {60, 60, 90}, Solid(2, {60, 60, 90})},
        {"Wall End Bearing", 90, {150, 60, 90}, Solid(2, {150, 60, 90})},
        {"Plugged End Bearing", 90, {0, 180, 90}, Solid(2, {0, 180, 90})},
        {"Allowable Capacity(T)", 90, {180, 0, 90}, Solid(2, {180, 0, 90})},
        {"Design Capacity(T)", 90, {180, 0, 90}, Solid(2, {180, 0, 90})},
    };
    const std::vector<Entry> left{
        {"Undrained Cohesion", -180, CPlot::LineColor(-1), CPlot::SelectPen(-1, 1, 1)},
        {"Pore water pressure", -180, CPlot::LineColor(2), CPlot::SelectPen(2, 1, 2)},
        {"Vert. Eff. Stress", -180, CPlot::LineColor(0), CPlot::SelectPen(0, 1, 2)},
        {"Horz. Eff. Stress", -180, CPlot::LineColor(0), CPlot::SelectPen(4, 2, 2)},
        {"Vertical Incremented Stress", -180, CPlot::LineColor(0), CPlot::SelectPen(0, 1, 4)},
        {"Horizontal Incremented Stress", -180, CPlot::LineColor(0), CPlot::SelectPen(0, 3, 2)},
    };
    const auto& scene = m_Painter.GetPrimitives();
    ASSERT_EQ(scene.size(), 2 * (right.size() + left.size()) + 1);
    std::size_t at = 0;
    for (const auto* column : {&right, &left}) {
        for (std::size_t i = 0; i < column->size(); ++i, at += 2) {
            const Entry& e = (*column)[i];
            SCOPED_TRACE(e.text);
            const double y = (column == &right ? -35.0 : -2.0) - 35.0 * static_cast<double>(i);
            EXPECT_EQ(scene[at].m_Text, e.text);
            EXPECT_EQ(scene[at].m_Points, (Points{{e.x + 60, y}}));
            EXPECT_EQ(scene[at].m_TextColour, e.colour);
            EXPECT_EQ(scene[at].m_Align, (CTextAlign{CTextAlign::LEFT, CTextAlign::BASELINE}));
            EXPECT_EQ(scene[at].m_Font, m_View.PlotFont());
            EXPECT_EQ(scene[at + 1].m_Points, (Points{{e.x, y}, {e.x + 50, y}}));
            EXPECT_EQ(scene[at + 1].m_Pen, e.sample);
        }
    }
    // The footnote at (-200 + 35, -120 + 35), in black.
    EXPECT_EQ(scene.back().m_Text, "*-Horz. eff. stress not calculated as K is unavailable.");
    EXPECT_EQ(scene.back().m_Points, (Points{{-165, -85}}));
    EXPECT_EQ(scene.back().m_TextColour, (CPaintColour{0, 0, 0}));
}

// The right column's longest text ends inside the frame however narrow the frame, and the column
// starts below the ground, where the section sketch and its texts are not.
TEST_F(GraphicsViewCapacityTest, LegendRightColumnEndsInsideTheFrameBelowTheSketch)
{
    Levels({10.0f});
    m_View.m_bUnpluggedAuto = m_View.m_bEndBear = true;
    for (const double right : {2000.0, 900.0, 700.0}) {
        SCOPED_TRACE(right);
        m_View.m_rectPlot = {-200.0, -120.0, right, 50.0};
        m_Painter.Clear();
        m_View.DrawLegend(m_Painter);
        for (const CRecordedPrimitive& p : m_Painter.GetPrimitives()) {
            if (p.m_eKind != CRecordedPrimitive::TEXT)
                continue;
            EXPECT_LE(p.m_Points[0].m_X + m_Painter.TextExtent(p.m_Text).m_Width, right) << p.m_Text;
            EXPECT_LE(p.m_Points[0].m_Y, 0.0 - 35.0) << p.m_Text;
        }
    }
}

TEST_F(GraphicsViewCapacityTest, LegendOnlyForSetFlagsWithResultsAndIS2911Texts)
{
    Load(std::move(CCapacityModelBuilder().CodeBased(AnalysisOptions::IS2911)));
    ASSERT_TRUE(Model().IsIS2911Active());
    Levels({10.0f});
    m_View.m_bDesLoad = m_View.m_bDesTens = m_View.m_bWater = true;
    m_View.DrawLegend(m_Painter);
    EXPECT_EQ(m_Painter.GetTexts(),
              (std::vector<std::string>{"Allowable Capacity(C)", "Allowable Capacity(T)", "Pore water pressure"}));

    // Without results: the incremented stresses and the footnote only.
    Model().m_StageResults.clear();
    m_View.m_bStressIncrement2 = m_View.m_bKUnavailableNote = true;
    m_Painter.Clear();
    m_View.DrawLegend(m_Painter);
    EXPECT_EQ(m_Painter.GetTexts(),
              (std::vector<std::string>{"Horizontal Incremented Stress",
                                        "*-Horz. eff. stress not calculated as K is unavailable."}));
    EXPECT_EQ(m_Painter.GetPrimitives()[0].m_Points, (Points{{-120, -2}}));
}

TEST_F(GraphicsViewCapacityTest, TitlesNameTheStageAndTheSubStage)
{
    Model().m_Stages.at(0).SetName("First");
    Model().m_Stages.push_back(Model().m_Stages.at(0));
    Model().m_Stages.at(1).SetName("Second");
    Model().m_iCurrentStage = 1;
    Model().m_CyclicStageData.resize(2);
    CCyclicStageData& cyclic = Model().m_CyclicStageData[1];
    cyclic.m_SubStages.resize(2);
    cyclic.m_SubStages[0].SetName("Cycle A");
    cyclic.m_SubStages[1].SetName("Cycle B");
    cyclic.m_SubStageResults.resize(2);
    m_View.m_iSubStage = 1;
    m_View.m_dXMin = -60.0; // the pile axis at (int) (20 x 2) = 40
    m_View.DrawCapacityTitles(m_Painter);

    // A line of 10 points: 1.2 x 35.28 = 42 page units until a painter measures it; the lines'
    // tops at -120 - 6 x 42 and one line lower, under the three x axes' six lines.
    const auto& scene = m_Painter.GetPrimitives();
    ASSERT_EQ(scene.size(), 2u);
    EXPECT_EQ(scene[0].m_Text, "Stage 1: Second");
    EXPECT_EQ(scene[0].m_Points, (Points{{40, -372}}));
    EXPECT_EQ(scene[0].m_Font, (CPaintFont{CPaintFont::kArialBold, 100}));
    EXPECT_EQ(scene[0].m_Align, (CTextAlign{CTextAlign::CENTRE, CTextAlign::TOP}));
    EXPECT_EQ(scene[1].m_Text, "Substage 2 : Cycle B");
    EXPECT_EQ(scene[1].m_Points, (Points{{40, -414}}));

    // One sub-stage result: the second line is empty.
    cyclic.m_SubStageResults.resize(1);
    m_Painter.Clear();
    m_View.DrawCapacityTitles(m_Painter);
    EXPECT_EQ(m_Painter.GetTexts(), (std::vector<std::string>{"Stage 1: Second"}));
}

TEST_F(GraphicsViewCapacityTest, SurchargeArrowsSpreadAcrossThePlot)
{
    struct Case
    {
        double width; // page units
        int between;  // arrows between the two end ones
        double spacing;
    };
    CUDLSurcharges row;
    row.Setlevel(2.0);
    row.SetSurcharge(50e3);
    Model().m_Stages.at(0).m_UDLSurcharges = {row};
    m_View.m_dXFactor = 1.0;
    m_View.m_dXMin = 0.0;
    for (const Case& c : {Case{10, 0, 0}, Case{15, 14, 1}, Case{880, 10, 80}, Case{1100, 21, 50}}) {
        SCOPED_TRACE(c.width);
        m_View.m_dXMax = c.width;
        m_Painter.Clear();
        m_View.DrawUDLSurcharges(m_Painter);
        std::vector<double> shafts;
        for (const CRecordedPrimitive* line : Of(CRecordedPrimitive::LINE)) {
            EXPECT_EQ(line->m_Points[1].m_Y, -20.0); // the tip at the level
            EXPECT_EQ(line->m_Points[0].m_Y, 60.0);
            EXPECT_EQ(line->m_Pen, CPlot::SelectPen(5, 3, 1));
            shafts.push_back(line->m_Points[0].m_X);
        }
        ASSERT_EQ(shafts.size(), static_cast<std::size_t>(c.between + 2));
        EXPECT_EQ(shafts.front(), 0.0);
        EXPECT_EQ(shafts.back(), c.width);
        for (int i = 1; i <= c.between; ++i)
            EXPECT_EQ(shafts[static_cast<std::size_t>(i)], i * c.spacing);
    }
    // The heads spread 11 either side, 20 above the tip; the label right of the plot, below the level.
    const auto heads = Of(CRecordedPrimitive::POLYLINE);
    EXPECT_EQ(heads.front()->m_Points, (Points{{-11, 0}, {0, -20}, {11, 0}}));
    const auto texts = Of(CRecordedPrimitive::TEXT);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->m_Text, "50.00kPa @ 2.00m");
    EXPECT_EQ(texts[0]->m_Points, (Points{{1100, -30}}));
    EXPECT_EQ(texts[0]->m_TextColour, CPlot::LineColor(5));
    EXPECT_EQ(texts[0]->m_Align, (CTextAlign{CTextAlign::RIGHT, CTextAlign::TOP}));
    EXPECT_EQ(texts[0]->m_Font, (CPaintFont{CPaintFont::kArial, 125}));

    // Millimetres: the level converted in the drawing and the label.
    ASSERT_TRUE(m_Document.m_Units.SetCurSel(Tarko::DIMENSION_LENGTH, 1));
    m_View.m_dYFactor = 0.01;
    m_Painter.Clear();
    m_View.DrawUDLSurcharges(m_Painter);
    EXPECT_EQ(Of(CRecordedPrimitive::LINE).front()->m_Points[1].m_Y, -20.0);
    EXPECT_EQ(m_Painter.GetTexts(), (std::vector<std::string>{"50.00kPa @ 2000.00mm"}));

    // No row in the current stage, or no such stage: nothing.
    Model().m_iCurrentStage = 3;
    m_Painter.Clear();
    m_View.DrawUDLSurcharges(m_Painter);
    Model().m_iCurrentStage = 0;
    Model().m_Stages.at(0).m_UDLSurcharges.clear();
    m_View.DrawUDLSurcharges(m_Painter);
    EXPECT_TRUE(m_Painter.GetPrimitives().empty());
}

TEST_F(GraphicsViewCapacityTest, StressIncrementsRunFromTheSoilTopToTheBottomOfThePlot)
{
    struct Case
    {
        const char* note;
        AnalysisOptions::DATUM datum;
        float soilTop;            // m, depth or level of the first layer's top
        std::vector<double> rows; // m, depths or levels
        double ymin;              // world
        Points vertical;          // page points
    };
    // Vertical increments 10 and 20 kPa (x = -10, -20), horizontal 5 and 10 kPa (x = -5, -10).
    const std::vector<Case> cases{
        {"depth, first row at the soil top",
         AnalysisOptions::DEPTH,
         0.0f,
         {0.0, 4.0},
         -12.0,
         {{-10, 0}, {-20, -40}, {-20, -120}}},
        {"depth, first row 2 m below it",
         AnalysisOptions::DEPTH,
         0.0f,
         {2.0, 4.0},
         -12.0,
         {{-10, 0}, {-10, -20}, {-20, -40}, {-20, -120}}},
        {"depth, last row at the bottom", AnalysisOptions::DEPTH, 1.0f, {1.0, 4.0}, -4.0, {{-10, -10}, {-20, -40}}},
        {"elevation, first row at the soil top",
         AnalysisOptions::ELEVATION,
         5.0f,
         {5.0, 1.0},
         -8.0,
         {{-10, 50}, {-20, 10}, {-20, -80}}},
        {"elevation, first row 2 m below it",
         AnalysisOptions::ELEVATION,
         5.0f,
         {3.0, 1.0},
         -8.0,
         {{-10, 50}, {-10, 30}, {-20, 10}, {-20, -80}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        Load(std::move(CCapacityModelBuilder().Datum(c.datum)));
        Model().m_Stages.at(0).m_SoilProfiles.at(0).GetLayersArray().front().SetTopLevel(c.soilTop);
        m_View.m_dYMin = c.ymin;
        std::vector<CStressIncrement>& rows = Model().m_Stages.at(0).m_StressIncrements;
        rows.resize(2);
        for (std::size_t i = 0; i < 2; ++i) {
            rows[i].Setlevel(c.rows[i]);
            rows[i].SetVstress(10e3 * static_cast<double>(i + 1));
            rows[i].SetHstress(5e3 * static_cast<double>(i + 1));
        }
        m_Painter.Clear();
        m_View.DrawVerticalStressIncrement(m_Painter);
        const auto lines = Of(CRecordedPrimitive::POLYLINE);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]->m_Points, c.vertical);
        EXPECT_EQ(lines[0]->m_Pen, CPlot::SelectPen(0, 1, 4));
        // A label at each row's point, not at the added ones.
        const auto texts = Of(CRecordedPrimitive::TEXT);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0]->m_Text, Kelm::Format("10.00kPa V And 5.00kPa H @ %.2fm", c.rows[0]));
        const bool leading = c.vertical.size() == 4;
        EXPECT_EQ(texts[0]->m_Points.front(), c.vertical[leading ? 1 : 0]);
        EXPECT_EQ(texts[1]->m_Points.front(), c.vertical[leading ? 2 : 1]);
        EXPECT_EQ(texts[0]->m_Align, (CTextAlign{CTextAlign::RIGHT, CTextAlign::TOP}));

        // The horizontal profile: the same heights, half the stresses, no labels.
        m_Painter.Clear();
        m_View.DrawHorizontalStressIncrement(m_Painter);
        ASSERT_EQ(m_Painter.GetPrimitives().size(), 1u);
        const CRecordedPrimitive& horizontal = m_Painter.GetPrimitives()[0];
        EXPECT_EQ(horizontal.m_Pen, CPlot::SelectPen(0, 3, 2));
        ASSERT_EQ(horizontal.m_Points.size(), c.vertical.size());
        for (std::size_t i = 0; i < c.vertical.size(); ++i)
            EXPECT_EQ(horizontal.m_Points[i], (CPagePoint{c.vertical[i].m_X / 2, c.vertical[i].m_Y}));
    }
}

TEST_F(GraphicsViewCapacityTest, CapacityPlotDrawsSeriesThenLegendThenTitles)
{
    Levels({10.0f}).front().SetEndBear(100e3f);
    m_View.m_bEndBear = true;
    m_View.m_bKUnavailableNote = true;
    Model().m_Stages.at(0).SetName("Initial");
    m_View.CalcMaxima();
    m_View.DrawCapacityPlot(m_Painter);
    const std::vector<std::string> texts = m_Painter.GetTexts();
    const auto at = [&](const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) - texts.begin();
    };
    EXPECT_LT(at("100.00 kN"), at("End Bearing"));
    EXPECT_LT(at("End Bearing"), at("*-Horz. eff. stress not calculated as K is unavailable."));
    EXPECT_LT(at("*-Horz. eff. stress not calculated as K is unavailable."), at("Stage 0: Initial"));
    EXPECT_LT(at("Stage 0: Initial"), static_cast<std::ptrdiff_t>(texts.size()));
    // The titles are written outside the clipping.
    const auto& scene = m_Painter.GetPrimitives();
    const auto reset = std::find_if(scene.begin(), scene.end(), [](const CRecordedPrimitive& p) {
        return p.m_eKind == CRecordedPrimitive::CLIP_RESET;
    });
    ASSERT_NE(reset, scene.end());
    EXPECT_EQ(std::prev(scene.end())->m_Text, "Stage 0: Initial");
}

} // namespace
