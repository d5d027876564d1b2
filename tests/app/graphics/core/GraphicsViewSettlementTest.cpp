// The settlement drawing of the graphics view as recorded scenes: the result series of one increment, the radius names, the load arrows, the pile, the legend, the titles, the note and the node ticks, and the numbers of its labels under the number format.
#include "app/graphics/core/GraphicsView.h"

#include "app/document/PileDoc.h"
#include "app/ui/core/RecordingPainter.h"
#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/PileDocFilesFixture.h"
#include "tests/common/RunStandIns.h"
#include "tests/common/TestDocument.h"
#include "tests/engine/settlement/LoadTransferTestModel.h"

#include "engine/settlement/DravikAnalysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using PileTest::CCapacityModelBuilder;
using Primitives = std::vector<CRecordedPrimitive>;

constexpr int kNodes = 11;

// A settlement model: a 10 m solid circular pile 0.6 m wide, its head at the ground (datum DEPTH),
// in sand; displacement radii 0.9 m and 0.2 m; item colour k is red k x 16. The result of soil
// profile 1 holds `increments` stored increments of one length and section, each with 11 nodes
// from the head (level 0) down by 1 m, and limiting friction at depths 0, 4, 8 and 12 m.
class GraphicsViewSettlementTest : public ::testing::Test, protected PileTest::CTestDocument<>
{
protected:
    void SetUp() override { Load(CCapacityModelBuilder()); }

    void Load(CCapacityModelBuilder&& builder, int increments = 1)
    {
        builder.Drained("Sand", 32.0f).Profile("Borehole 1").Layer(0.0f, "Sand");
        PileTest::LoadIntoDocument(*builder.Build(), m_Document);
        CPileData& model = Model();
        model.m_AnalysisOptions.SetCalcCapacity(false);
        model.m_AnalysisOptions.SetCalcSettlements(true);
        model.m_AnalysisOptions.SetSettlementCalcMethod(AnalysisOptions::ELASTIC_PLASTIC);
        auto& sections = model.m_PileGeometry.GetPileDimArray();
        if (!sections.at(0).m_VaryingCrossSections.empty())
            sections[0].m_VaryingCrossSections = {{0.0, 0.6}};
        model.m_DisplacementRadii.clear();
        for (const double radius : {0.9, 0.2})
            model.m_DisplacementRadii.emplace_back(radius, CPileData::kDisplacementRadiusID,
                                                   Tarko::DIMENSION_DISPLACEMENT);
        m_Document.ProcessStageData(0);
        model.m_CyclicStageData.resize(model.m_Stages.size());
        for (int item = 1; item <= 8; ++item)
            model.m_ItemColours.SetColour(item, static_cast<unsigned long>(16 * item));
        Profile() = Result(increments);
        m_Document.SetTitle("pile1.pls");
        m_View.OnInitialUpdate();
        ShowOnly({});
    }

    static CPile_Soil_Results Increment(double factor = 1.0)
    {
        CPile_Soil_Results result;
        result.SetAppliedLoad_Total(1.5e6);
        result.SetIncrementNumber(3);
        for (int i = 0; i < kNodes; ++i) {
            CPile_Soil_Results_Level node;
            node.m_dLevel = -i;
            node.m_dShaftSkinFriction = factor * 1000.0 * (i + 1);
            node.m_dPileStress = factor * 1e5 * (i + 1);
            node.m_dPileDisplacement = factor * 0.001 * (kNodes - i);
            node.m_vecSoilDisplacements = {factor * 0.0005 * (kNodes - i), factor * 0.0002 * (kNodes - i)};
            result.m_vecLevelResults.push_back(node);
        }
        return result;
    }
    static CSoilProfileResult Result(int increments, double factor = 1.0)
    {
        CSoilProfileResult result;
        result.m_SettlementResults.SetSize(1, 1, increments);
        for (int i = 0; i < increments; ++i)
            result.m_SettlementResults.SetPileSoilResults(0, 0, i, Increment(factor));
        for (const double level : {0.0, 4.0, 8.0, 12.0}) {
            CLimitingShaftFriction_Cal limiting;
            limiting.SetLevel(level);
            limiting.SetNumSect(1);
            limiting.SetLimitingShaftFriction(0, 20000.0 + 1000.0 * level);
            result.m_LimitingShaftFriction.push_back(limiting);
        }
        return result;
    }
    CSoilProfileResult& Profile() { return Model().m_StageResults.at(0).m_SoilProfileResults.at(0); }
    CPile_Soil_Results& StoredIncrement(int i = 0)
    {
        return const_cast<CPile_Soil_Results&>(Profile().m_SettlementResults.GetPileSoilResultsRef(0, 0, i));
    }

    // Only the given settlement series bits on.
    void ShowOnly(const std::vector<int>& bits)
    {
        std::fill(m_Document.m_SettlementSeriesVisible.begin(), m_Document.m_SettlementSeriesVisible.end(), false);
        for (const int bit : bits)
            m_Document.m_SettlementSeriesVisible.at(static_cast<std::size_t>(bit)) = true;
    }

    // The settlement drawing alone, on a laid-out A4 page.
    Primitives Draw()
    {
        m_View.Layout({2100.0, 2970.0});
        CRecordingPainter painter;
        m_View.DrawSettlementPlot(painter);
        return painter.GetPrimitives();
    }

    CPaintColour Colour(int item) const { return {static_cast<std::uint8_t>(16 * item), 0, 0}; }
    // The polylines of series item k (solid, 2 units wide, in its item colour).
    Primitives Series(const Primitives& scene, int item) const
    {
        Primitives found;
        const CPaintPen pen{Colour(item), 2.0, CPaintPen::STYLE_SOLID};
        std::copy_if(scene.begin(), scene.end(), std::back_inserter(found), [&](const CRecordedPrimitive& p) {
            return p.m_eKind == CRecordedPrimitive::POLYLINE && p.m_Pen == pen;
        });
        return found;
    }
    static Primitives Matching(const Primitives& scene, const std::function<bool(const CRecordedPrimitive&)>& test)
    {
        Primitives found;
        std::copy_if(scene.begin(), scene.end(), std::back_inserter(found), test);
        return found;
    }
    static const CRecordedPrimitive* TextOf(const Primitives& scene, const std::string& text)
    {
        const auto it = std::find_if(scene.begin(), scene.end(), [&](const CRecordedPrimitive& p) {
            return p.m_eKind == CRecordedPrimitive::TEXT && p.m_Text == text;
        });
        return it == scene.end() ? nullptr : &*it;
    }
    double PageY(double level) const
    {
        return std::trunc(level * m_Document.m_Units.Conversion(Tarko::DIMENSION_LENGTH) * m_View.m_dYFactor);
    }

    CGraphicsView m_View{m_Document};
};

TEST_F(GraphicsViewSettlementTest, SeriesTakeTheirNodesValuesAndAxes)
{
    struct Case
    {
        AnalysisOptions::SETT_CALC_METH method;
        std::size_t shaftPoints;
    };
    for (const Case& c : {Case{AnalysisOptions::ELASTIC_PLASTIC, kNodes - 1}, Case{AnalysisOptions::T_Z, kNodes}}) {
        SCOPED_TRACE(c.method);
        Model().m_AnalysisOptions.SetSettlementCalcMethod(c.method);
        ShowOnly({2, 3, 4, 5, 6});
        const Primitives scene = Draw();
        const auto& units = m_Document.m_Units;
        struct Expected
        {
            int bit;
            int axis;
            Tarko::Dimension dimension;
            std::function<double(const CPile_Soil_Results_Level&)> value;
            std::size_t points;
        };
        const std::vector<Expected> expected{
            {2, 0, Tarko::DIMENSION_STRESS, [](const auto& n) { return n.m_dShaftSkinFriction.Get(); }, c.shaftPoints},
            {3, 1, Tarko::DIMENSION_STRESS, [](const auto& n) { return n.m_dPileStress.Get(); }, c.shaftPoints},
            {4, 2, Tarko::DIMENSION_DISPLACEMENT, [](const auto& n) { return n.m_dPileDisplacement.Get(); },
             c.shaftPoints},
            {5, 2, Tarko::DIMENSION_DISPLACEMENT, [](const auto& n) { return n.m_vecSoilDisplacements[0]; }, kNodes},
            {6, 2, Tarko::DIMENSION_DISPLACEMENT, [](const auto& n) { return n.m_vecSoilDisplacements[1]; }, kNodes},
        };
        const auto& nodes = StoredIncrement().m_vecLevelResults;
        for (const Expected& e : expected) {
            SCOPED_TRACE(e.bit);
            const Primitives series = Series(scene, e.bit);
            ASSERT_EQ(series.size(), 1u);
            const auto& points = series[0].m_Points;
            ASSERT_EQ(points.size(), e.points);
            for (std::size_t i = 0; i < points.size(); ++i) {
                const double x =
                    e.value(nodes[i]) * units.Conversion(e.dimension) * m_View.m_dXFactor * m_View.m_fAxisScale[e.axis];
                EXPECT_NEAR(points[i].m_X, x, 1.0) << i;
                EXPECT_GT(std::abs(points[i].m_X), 1.0) << i; // not a line along the axis
                EXPECT_EQ(points[i].m_Y, PageY(nodes[i].m_dLevel)) << i;
            }
        }
        EXPECT_EQ(m_View.m_bXAxisShown, (std::array<int, 4>{1, 1, 1, 0}));
    }
}

// The elastic continuum's last node is the toe and holds the base pressure (here 729 kPa against
// 26 to 44 kPa on the shaft): the friction series and its scale leave it out, so that the shaft's
// friction spans the axis. Under t-z every node is a shaft node. The friction is drawn in its item
// colour even when that is the plot's blue, against a black pile outline.
TEST_F(GraphicsViewSettlementTest, ContinuumFrictionScaleLeavesOutTheToeAndStandsApartFromThePile)
{
    for (int i = 0; i < kNodes; ++i)
        StoredIncrement().m_vecLevelResults[static_cast<std::size_t>(i)].m_dShaftSkinFriction =
            i + 1 < kNodes ? 26000.0 + 2000.0 * i : 729000.0;
    Model().m_ItemColours.SetColour(2, 0xFF0000); // blue, 0x00BBGGRR
    ShowOnly({2});
    struct Case
    {
        AnalysisOptions::SETT_CALC_METH method;
        float axisMax; // kPa
        std::size_t points;
    };
    for (const Case& c :
         {Case{AnalysisOptions::ELASTIC_PLASTIC, 44.0f, kNodes - 1}, Case{AnalysisOptions::T_Z, 729.0f, kNodes}}) {
        SCOPED_TRACE(c.method);
        Model().m_AnalysisOptions.SetSettlementCalcMethod(c.method);
        const Primitives scene = Draw();
        EXPECT_FLOAT_EQ(m_View.m_fAxisMax[0], c.axisMax);
        const Primitives series = Matching(scene, [](const CRecordedPrimitive& p) {
            return p.m_eKind == CRecordedPrimitive::POLYLINE && p.m_Pen.m_Colour == CPaintColour{0, 0, 255};
        });
        ASSERT_EQ(series.size(), 1u);
        ASSERT_EQ(series[0].m_Points.size(), c.points);
        const double widest =
            std::max_element(series[0].m_Points.begin(), series[0].m_Points.end(), [](CPagePoint a, CPagePoint b) {
                return a.m_X < b.m_X;
            })->m_X;
        EXPECT_LE(widest, m_View.m_rectPlot.m_Right);
        // The largest drawn value takes at least a third of the plot's right half.
        EXPECT_GE(widest, m_View.m_rectPlot.m_Right / 3.0);
        for (std::size_t i = 0; i < c.points; ++i) {
            const double kPa = StoredIncrement().m_vecLevelResults[i].m_dShaftSkinFriction.Get() / 1000.0;
            EXPECT_NEAR(series[0].m_Points[i].m_X, kPa * m_View.m_dXFactor * m_View.m_fAxisScale[0], 1.0) << i;
        }
        // The pile's outline is no series' colour.
        const Primitives outline = Matching(scene, [](const CRecordedPrimitive& p) {
            return p.m_eKind == CRecordedPrimitive::RECTANGLE && p.m_Points.at(0).m_X < 0.0 &&
                   p.m_Points.at(0).m_X > -100.0;
        });
        ASSERT_FALSE(outline.empty());
        EXPECT_EQ(outline[0].m_Pen.m_Colour, (CPaintColour{0, 0, 0}));
    }
}

TEST_F(GraphicsViewSettlementTest, AxesShowOnlyForSeriesDrawnAndSubStagesGiveTheirOwnValues)
{
    ShowOnly({});
    Draw();
    EXPECT_EQ(m_View.m_bXAxisShown, (std::array<int, 4>{0, 0, 0, 0}));
    ShowOnly({3});
    Draw();
    EXPECT_EQ(m_View.m_bXAxisShown, (std::array<int, 4>{0, 1, 0, 0}));
    ShowOnly({6});
    Draw();
    EXPECT_EQ(m_View.m_bXAxisShown, (std::array<int, 4>{0, 0, 1, 0}));

    // The chosen sub-stage's results replace the stage's own in the series.
    ShowOnly({2});
    const double own = Series(Draw(), 2).at(0).m_Points.at(3).m_X;
    CCyclicStageData& cyclic = Model().m_CyclicStageData.at(0);
    cyclic.m_SubStages.assign(2, Model().m_Stages.at(0));
    cyclic.m_SubStageResults.assign(2, Model().m_StageResults.at(0));
    cyclic.m_SubStageResults[1].m_SoilProfileResults.at(0) = Result(1, 2.0);
    m_View.m_iSubStage = 1;
    const Primitives scene = Draw();
    EXPECT_NEAR(Series(scene, 2).at(0).m_Points.at(3).m_X, 2.0 * own, 2.0);
}

TEST_F(GraphicsViewSettlementTest, LimitingFrictionIsMirroredDownToTheToe)
{
    ShowOnly({1});
    const Primitives scene = Draw();
    EXPECT_EQ(m_View.m_bXAxisShown, (std::array<int, 4>{1, 0, 0, 0}));
    const Primitives lines = Series(scene, 1);
    ASSERT_EQ(lines.size(), 2u);
    // Depths 0, 4 and 8 m; 12 m lies below the 10 m pile's toe.
    ASSERT_EQ(lines[0].m_Points.size(), 3u);
    ASSERT_EQ(lines[1].m_Points.size(), 3u);
    const double x =
        m_Document.m_Units.Conversion(Tarko::DIMENSION_STRESS) * m_View.m_dXFactor * m_View.m_fAxisScale[0];
    for (std::size_t i = 0; i < 3; ++i) {
        const double depth = 4.0 * static_cast<double>(i);
        EXPECT_NEAR(lines[0].m_Points[i].m_X, (20000.0 + 1000.0 * depth) * x, 1.0);
        EXPECT_EQ(lines[1].m_Points[i].m_X, -lines[0].m_Points[i].m_X);
        EXPECT_EQ(lines[0].m_Points[i].m_Y, PageY(-depth));
    }
}

// The scales and positions of the fixture worked by hand, in the default kPa and mm. The axes' maxima:
// skin friction 35.2 kPa (1.1 x the 32 kPa limit listed at 12 m), pile stress 1100 kPa, displacement
// 11 mm; the x range spans the smallest, -11 to 11. On a plot some 1800 page units wide (10 to 100 per
// unit, so the tick rule works in tenths: 220 steps of 100, 50, then 20 for at least six) the ticks are
// 2 apart and the range grows to -12 to 12. Each axis's scale is 1 over the nice step (1.25, 2, 2.5, 5,
// 10 times a power of ten) just above its maximum over 12: 35.2/12 = 2.93 gives 5, a scale of 0.2;
// 1100/12 = 91.7 gives 100, 0.01; 11/12 = 0.917 gives 1.25, 0.8. A value v on axis k thus stands at
// v scale_k / 12 of the way from the pile to the frame's right edge: the head's 1 kPa of friction at
// 0.2/12, its 100 kPa of stress at 1/12, its 11 mm at 8.8/12, the 28 kPa limit at 8 m at 5.6/12. Down
// the page the pile's 10 m grow by 7.5 % each way to 0.75 and -10.81 m, ticked every 2 m to 2 and -12:
// the toe at 10 m stands 10/12 of the way from the ground to the frame's bottom.
TEST_F(GraphicsViewSettlementTest, ScalesAndPositionsAsWorkedByHand)
{
    ShowOnly({1, 2, 3, 4});
    const Primitives scene = Draw();
    EXPECT_FLOAT_EQ(m_View.m_fAxisMax[0], 35.2f);
    EXPECT_FLOAT_EQ(m_View.m_fAxisMax[1], 1100.0f);
    EXPECT_FLOAT_EQ(m_View.m_fAxisMax[2], 11.0f);
    EXPECT_DOUBLE_EQ(m_View.m_dXMax, 12.0);
    EXPECT_FLOAT_EQ(m_View.m_fAxisScale[0], 0.2f);
    EXPECT_FLOAT_EQ(m_View.m_fAxisScale[1], 0.01f);
    EXPECT_FLOAT_EQ(m_View.m_fAxisScale[2], 0.8f);

    const double right = m_View.m_rectPlot.m_Right;
    ASSERT_GT(right, 1000.0 / 1.25) << "a frame wide enough for 1 page unit to matter little";
    struct Expected
    {
        int bit;
        double share; // of the way to the frame's right edge
    };
    for (const Expected& e : {Expected{2, 0.2 / 12.0}, Expected{3, 1.0 / 12.0}, Expected{4, 8.8 / 12.0}}) {
        SCOPED_TRACE(e.bit);
        const Primitives series = Series(scene, e.bit);
        ASSERT_EQ(series.size(), 1u);
        ASSERT_FALSE(series[0].m_Points.empty());
        EXPECT_NEAR(series[0].m_Points[0].m_X, e.share * right, 1.0);
        EXPECT_EQ(series[0].m_Points[0].m_Y, 0.0);
    }
    const Primitives limits = Series(scene, 1);
    ASSERT_EQ(limits.size(), 2u);
    ASSERT_EQ(limits[0].m_Points.size(), 3u);
    EXPECT_NEAR(limits[0].m_Points[2].m_X, 5.6 / 12.0 * right, 1.0);
    EXPECT_NEAR(limits[0].m_Points[2].m_Y, 8.0 / 12.0 * m_View.m_rectPlot.m_Bottom, 1.0);
    // The soil's displacement at 0.9 m reaches the toe: 0.5 mm there, 0.4/12 of the way across.
    ShowOnly({5});
    const Primitives radius = Series(Draw(), 5);
    ASSERT_EQ(radius.size(), 1u);
    ASSERT_EQ(radius[0].m_Points.size(), static_cast<std::size_t>(kNodes));
    EXPECT_NEAR(radius[0].m_Points.back().m_Y, 10.0 / 12.0 * m_View.m_rectPlot.m_Bottom, 1.0);
    EXPECT_NEAR(radius[0].m_Points.back().m_X, 0.4 / 12.0 * right, 1.0);
}

TEST_F(GraphicsViewSettlementTest, RadiusSeriesAreNamedAtThePileFaceInTheLengthUnit)
{
    ShowOnly({5, 6});
    Draw();
    EXPECT_EQ(m_Document.m_SettlementSeriesNames.at(5), "Soil disp @ radius 0.9 m");
    EXPECT_EQ(m_Document.m_SettlementSeriesNames.at(6), "Soil disp @ radius 0.3 m");
    EXPECT_EQ(m_View.m_sLengthUnit, "m");

    ASSERT_TRUE(m_Document.m_Units.SetCurSel(Tarko::DIMENSION_LENGTH, 1));
    Draw();
    EXPECT_EQ(m_Document.m_SettlementSeriesNames.at(5), "Soil disp @ radius 900 mm");
    EXPECT_EQ(m_Document.m_SettlementSeriesNames.at(6), "Soil disp @ radius 300 mm");
    EXPECT_EQ(m_View.m_sLengthUnit, "mm");

    // A radius not shown keeps its name.
    m_Document.m_SettlementSeriesNames.at(6) = "kept";
    ShowOnly({5});
    Draw();
    EXPECT_EQ(m_Document.m_SettlementSeriesNames.at(6), "kept");
}

namespace {

// The arrows drawn: each a shaft of the arrow pen and a head of three points. An arrow's label
// "<load> kN" sits right-aligned beside its middle.
struct DrawnArrow
{
    double level; // m, depth
    double length;
    bool down;
    std::string label;
};

void ExpectArrows(const Primitives& scene, const std::vector<DrawnArrow>& arrows,
                  const std::function<double(double)>& pageY)
{
    const CPaintPen shaftPen = Tarko::CPlot::SelectPen(0, 1, 3);
    Primitives shafts;
    Primitives heads;
    for (const CRecordedPrimitive& p : scene) {
        if (p.m_eKind == CRecordedPrimitive::LINE && p.m_Pen == shaftPen)
            shafts.push_back(p);
        if (p.m_eKind == CRecordedPrimitive::POLYGON && p.m_Points.size() == 3)
            heads.push_back(p);
    }
    ASSERT_EQ(shafts.size(), arrows.size());
    ASSERT_EQ(heads.size(), arrows.size());
    for (std::size_t i = 0; i < arrows.size(); ++i) {
        const DrawnArrow& a = arrows[i];
        const double y = pageY(-a.level);
        const double side = a.down ? 1.0 : -1.0;
        EXPECT_EQ(shafts[i].m_Points, (std::vector<CPagePoint>{{0.0, y}, {0.0, y + side * a.length}})) << i;
        EXPECT_EQ(heads[i].m_Points,
                  (std::vector<CPagePoint>{{0.0, y}, {-10.0, y + side * 10.0}, {10.0, y + side * 10.0}}))
            << i;
        // Black shafts and filled red heads: they read over the soil bands and the section symbol.
        EXPECT_EQ(heads[i].m_Brush.m_Colour, Tarko::CPlot::LineColor(2));
        const auto label = std::find_if(scene.begin(), scene.end(), [&](const CRecordedPrimitive& p) {
            return p.m_eKind == CRecordedPrimitive::TEXT && p.m_Text == a.label;
        });
        ASSERT_NE(label, scene.end()) << a.label;
        EXPECT_EQ(label->m_Points.at(0), (CPagePoint{-20.0, y + side * (10.0 + a.length / 2.0)}));
        EXPECT_EQ(label->m_Align.m_eHorizontal, CTextAlign::RIGHT);
    }
}

} // namespace

TEST_F(GraphicsViewSettlementTest, LoadArrowsShowThePartAppliedAtTheIncrement)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<double, double>> loads; // depth (m), load (N)
        int increments = 1;
        int frequency = 1;
        int increment = 0;
        std::vector<DrawnArrow> arrows;
    };
    const std::vector<Case> cases{
        {"no load rows", {}, 1, 1, 0, {}},
        {"full increment",
         {{0.0, 1000e3}, {5.0, 500e3}, {12.0, 100e3}},
         1,
         1,
         0,
         {{0.0, 100.0, true, "1000 kN"}, {5.0, 50.0, true, "500 kN"}}},
        {"first of 20 at frequency 3",
         {{0.0, 1000e3}, {5.0, 500e3}},
         20,
         3,
         0,
         {{0.0, 15.0, true, "150 kN"}, {5.0, 7.5, true, "75 kN"}}},
        {"seventh listed of 20 at frequency 3: the whole load",
         {{0.0, 1000e3}},
         20,
         3,
         6,
         {{0.0, 100.0, true, "1000 kN"}}},
        {"loads all 0", {{0.0, 0.0}}, 1, 1, 0, {}},
        {"an uplift load", {{0.0, -400e3}}, 1, 1, 0, {{0.0, 100.0, false, "-400 kN"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStageData& stage = Model().m_Stages.at(0);
        stage.m_AppliedLoads.clear();
        for (const auto& [depth, load] : c.loads) {
            CPileSoilInterfaceData row("");
            row.SetLevel(depth);
            row.SetAppliedLoad(load);
            stage.m_AppliedLoads.push_back(row);
        }
        Model().m_AnalysisOptions.SetNum_Load_Inc(c.increments);
        Model().m_AnalysisOptions.SetOutputFreq(c.frequency);
        m_View.m_iIncrement = c.increment;
        ExpectArrows(Draw(), c.arrows, [this](double level) { return PageY(level); });
    }

    // Two loads at the head: the shorter arrow's label would lie over the longer one's, so it
    // goes a line further along (the recording font's line: 35.28 page units).
    CStageData& stage = Model().m_Stages.at(0);
    stage.m_AppliedLoads.clear();
    for (const double load : {1000e3, 250e3}) {
        CPileSoilInterfaceData row("");
        row.SetLevel(0.0);
        row.SetAppliedLoad(load);
        stage.m_AppliedLoads.push_back(row);
    }
    Model().m_AnalysisOptions.SetNum_Load_Inc(1);
    m_View.m_iIncrement = 0;
    const Primitives scene = Draw();
    const double y = PageY(0.0);
    const CRecordedPrimitive* first = TextOf(scene, "1000 kN");
    const CRecordedPrimitive* second = TextOf(scene, "250 kN");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->m_Points.at(0).m_Y, y + 60.0);
    EXPECT_NEAR(second->m_Points.at(0).m_Y, y + 60.0 + 35.28, 0.01);
}

// A cyclic stage as the analysis expands it: the transient sub-stage carries the stage's loads
// alone, then each cycle a compression and a tension half, the cyclic load in its own sense beside
// the stage's loads. Before an analysis has expanded the stage, its own loads alone.
TEST_F(GraphicsViewSettlementTest, EachCyclicSubStageShowsItsOwnLoads)
{
    CStageData& stage = Model().m_Stages.at(0);
    stage.m_AppliedLoads.clear();
    CPileSoilInterfaceData row("");
    row.SetLevel(0.0);
    row.SetAppliedLoad(1000e3);
    stage.m_AppliedLoads.push_back(row);
    stage.SetCyclic(true);
    stage.SetCyclicThermal(false);
    stage.SetCyclicMechLoad(200e3);
    stage.SetLoadLocation(2.0);
    stage.SetNumCycles(2);

    const auto pageY = [this](double level) { return PageY(level); };
    const DrawnArrow head{0.0, 100.0, true, "1000 kN"};
    m_View.m_iSubStage = 0;
    {
        SCOPED_TRACE("not yet expanded");
        ExpectArrows(Draw(), {head}, pageY);
    }

    // The analysis's expansion, undone as after a run; the sub-stage records stay with the stage.
    Model().CreateCyclicSubStages();
    Model().RemoveCyclicSubStages();
    const std::vector<CStageData>& subStages = Model().m_CyclicStageData.at(0).m_SubStages;
    ASSERT_EQ(subStages.size(), 5u);
    const std::vector<std::vector<DrawnArrow>> expected{
        {head},
        {head, {2.0, 20.0, true, "200 kN"}},
        {head, {2.0, 20.0, false, "-200 kN"}},
        {head, {2.0, 20.0, true, "200 kN"}},
        {head, {2.0, 20.0, false, "-200 kN"}},
    };
    for (int subStage = 0; subStage < 5; ++subStage) {
        SCOPED_TRACE(subStages.at(static_cast<std::size_t>(subStage)).Name());
        m_View.m_iSubStage = subStage;
        ExpectArrows(Draw(), expected[static_cast<std::size_t>(subStage)], pageY);
    }
    // A sub-stage the expansion does not hold shows no loads of another.
    m_View.m_iSubStage = 5;
    ExpectArrows(Draw(), {}, pageY);
}

TEST_F(GraphicsViewSettlementTest, LegendListsTheSeriesShownInBitOrder)
{
    ShowOnly({0, 1, 5, 6});
    const Primitives scene = Draw();
    const double x0 = std::trunc(m_View.m_dXMin * m_View.m_dXFactor);
    const double height = CPaintFont{CPaintFont::kArial, m_View.m_nFontSize}.EmHeight();
    const double top = std::trunc(m_View.m_dYMax * m_View.m_dYFactor) - height;
    const Primitives samples = Matching(scene, [&](const CRecordedPrimitive& p) {
        return p.m_eKind == CRecordedPrimitive::LINE && p.m_Points.at(0).m_X == x0 + 20.0;
    });
    const Primitives names = Matching(scene, [&](const CRecordedPrimitive& p) {
        return p.m_eKind == CRecordedPrimitive::TEXT && p.m_Points.at(0).m_X == x0 + 140.0;
    });
    const std::vector<int> items{1, 5, 6};
    ASSERT_EQ(samples.size(), items.size());
    ASSERT_EQ(names.size(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const double y = top - static_cast<double>(i) * height;
        EXPECT_EQ(samples[i].m_Points,
                  (std::vector<CPagePoint>{{x0 + 20.0, y + 0.3 * height}, {x0 + 120.0, y + 0.3 * height}}));
        EXPECT_EQ(samples[i].m_Pen, (CPaintPen{Colour(items[i]), 2.0, CPaintPen::STYLE_SOLID}));
        EXPECT_EQ(names[i].m_Text, m_Document.m_SettlementSeriesNames.at(static_cast<std::size_t>(items[i])));
        EXPECT_EQ(names[i].m_Points.at(0).m_Y, y);
    }
    EXPECT_EQ(names[0].m_Text, "Limiting shaft skin friction");
    EXPECT_EQ(names[2].m_Text, "Soil disp @ radius 0.3 m");
}

TEST_F(GraphicsViewSettlementTest, TitlesNameTheStageSubStageAndIncrement)
{
    // A second stage "Second" with two sub-stage results; the sub-stage line needs more than one.
    Model().m_Stages.push_back(Model().m_Stages.at(0));
    Model().m_Stages[1].SetName("Second");
    Model().m_StageResults.push_back(Model().m_StageResults.at(0));
    Model().m_CyclicStageData.resize(2);
    CCyclicStageData& cyclic = Model().m_CyclicStageData[1];
    cyclic.m_SubStages.assign(2, Model().m_Stages[1]);
    cyclic.m_SubStages[1].SetName("Cycle B");
    cyclic.m_SubStageResults.assign(2, Model().m_StageResults[1]);
    Model().m_iCurrentStage = 1;
    m_View.m_iSubStage = 1;
    Model().m_AnalysisOptions.SetNum_Load_Inc(20);
    Model().m_AnalysisOptions.SetIncType(AnalysisOptions::LOAD_ONLY);

    Primitives scene = Draw();
    // Tops on lines 6, 7 and 8 below the plot, under the x axes' six lines.
    const double h = m_View.LineHeight();
    const double x = std::trunc((m_View.m_dXMin + m_View.m_dXMax) / 2.0 * m_View.m_dXFactor);
    const double y0 = std::trunc(m_View.m_dYMin * m_View.m_dYFactor);
    const std::vector<std::pair<std::string, double>> lines{
        {"Stage 1: Second", 6.0},
        {"Substage 2 : Cycle B", 7.0},
        {"pile1.pls : Load Increment - 3  : Applied Load load = 1500 kN ", 8.0}};
    for (const auto& [text, line] : lines) {
        const CRecordedPrimitive* title = TextOf(scene, text);
        ASSERT_NE(title, nullptr) << text;
        EXPECT_EQ(title->m_Points.at(0), (CPagePoint{x, y0 - line * h})) << text;
        EXPECT_EQ(title->m_Font, (CPaintFont{CPaintFont::kArialBold, m_View.m_nFontSize})) << text;
        EXPECT_EQ(title->m_Align, (CTextAlign{CTextAlign::CENTRE, CTextAlign::TOP})) << text;
    }

    struct Case
    {
        AnalysisOptions::INC_TYPE type;
        int increments;
        bool results;
        std::string third;
    };
    const std::vector<Case> cases{
        {AnalysisOptions::DISP_ONLY, 20, true, "pile1.pls : Disp Increment - 3"},
        {AnalysisOptions::LOAD_AND_DISP, 20, true,
         "pile1.pls : Loads and displacments Increment - 3  : Applied Load load = 1500 kN "},
        {AnalysisOptions::LOAD_ONLY, 1, true, "pile1.pls : Applied Load = 1500 kN "},
        {AnalysisOptions::LOAD_ONLY, 20, false, "pile1.pls"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.third);
        Model().m_AnalysisOptions.SetIncType(c.type);
        Model().m_AnalysisOptions.SetNum_Load_Inc(c.increments);
        if (!c.results) {
            Model().m_StageResults.clear();
            cyclic.m_SubStageResults.clear();
        }
        scene = Draw();
        EXPECT_NE(TextOf(scene, c.third), nullptr);
    }
    // Without sub-stage results there is no sub-stage line.
    EXPECT_EQ(TextOf(scene, "Substage 2 : Cycle B"), nullptr);
}

TEST_F(GraphicsViewSettlementTest, AnIncrementNotConvergedIsDrawnWithTheNoteAndNodesAreTicked)
{
    const char* note = "Settlement results are not printed as the current increment has not converged.";
    ShowOnly({2});
    StoredIncrement().SetFailureOption(CPile_Soil_Results::NotConverged);
    Primitives scene = Draw();
    EXPECT_EQ(Series(scene, 2).size(), 1u);
    const CRecordedPrimitive* text = TextOf(scene, note);
    ASSERT_NE(text, nullptr);
    // Its top a line below the plot's top, inside the plot.
    EXPECT_EQ(text->m_Points.at(0).m_Y, std::trunc(m_View.m_dYMax * m_View.m_dYFactor) - m_View.LineHeight());
    EXPECT_EQ(text->m_Align.m_eVertical, CTextAlign::TOP);

    const CPaintPen tickPen = Tarko::CPlot::SelectPen(1, 1, 6);
    const Primitives ticks = Matching(scene, [&](const CRecordedPrimitive& p) {
        return p.m_eKind == CRecordedPrimitive::LINE && p.m_Pen == tickPen;
    });
    ASSERT_EQ(ticks.size(), static_cast<std::size_t>(kNodes));
    for (int i = 0; i < kNodes; ++i)
        EXPECT_EQ(ticks[static_cast<std::size_t>(i)].m_Points,
                  (std::vector<CPagePoint>{{-1.0, PageY(-i)}, {1.0, PageY(-i)}}));

    StoredIncrement().SetFailureOption(CPile_Soil_Results::Converged);
    EXPECT_EQ(TextOf(Draw(), note), nullptr);
}

TEST_F(GraphicsViewSettlementTest, ThePileAndItsSection)
{
    struct Case
    {
        const char* name;
        std::function<void(CCapacityModelBuilder&)> build;
        double halfWidth;
        std::vector<std::string> texts;
        std::size_t ellipses;
        std::size_t rectangles;
    };
    const std::vector<Case> cases{
        {"solid circular", [](CCapacityModelBuilder&) {}, 20.0, {"Solid circular pile", "Diameter = 0.60 m"}, 1, 1},
        // Without pairs: its shaft diameter, twice the smallest one.
        {"hollow without pairs",
         [](CCapacityModelBuilder& b) { b.HollowCircular(0.8f, 0.02f).AddSection(0.4f, 0.01f); },
         40.0,
         {"Hollow circular pile", "Diameter = 0.80 m", "Thickness = 0.02 m"},
         2,
         1},
        {"square", [](CCapacityModelBuilder& b) { b.Model().m_PileGeometry.SetCircular(0); }, 20.0, {}, 0, 2},
        {"H-section", [](CCapacityModelBuilder& b) { b.Model().m_PileGeometry.SetSolid(2); }, 20.0, {}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCapacityModelBuilder builder;
        c.build(builder);
        Load(std::move(builder));
        const Primitives scene = Draw();
        const double head = PageY(0.0);
        const double toe = PageY(-10.0);
        // The soil column's bands are rectangles too, drawn with their layers' pens.
        const Primitives rectangles = Matching(scene, [](const CRecordedPrimitive& p) {
            return p.m_eKind == CRecordedPrimitive::RECTANGLE && p.m_Pen == Tarko::CPlot::SelectPen(0, 1, 1);
        });
        ASSERT_EQ(rectangles.size(), c.rectangles);
        // The section sizes are held in single precision: the half-width is 20 D / d within that.
        const double w = rectangles[0].m_Points.at(1).m_X;
        EXPECT_NEAR(w, c.halfWidth, 1e-5);
        EXPECT_EQ(rectangles[0].m_Points, (std::vector<CPagePoint>{{-w, toe}, {w, head}}));
        EXPECT_EQ(rectangles[0].m_Pen, Tarko::CPlot::SelectPen(0, 1, 1));
        const Primitives ellipses =
            Matching(scene, [](const CRecordedPrimitive& p) { return p.m_eKind == CRecordedPrimitive::ELLIPSE; });
        ASSERT_EQ(ellipses.size(), c.ellipses);
        // The symbol: a circle or a square above the head; a hollow pile's inner circle 1 unit in.
        const double farEdge = head + 20.0 + 2.0 * w;
        const std::vector<CPagePoint> symbol{{-w, head + 20.0}, {w, farEdge}};
        if (c.ellipses > 0) {
            EXPECT_EQ(ellipses[0].m_Points, symbol);
        }
        if (c.ellipses > 1) {
            EXPECT_EQ(ellipses[1].m_Points,
                      (std::vector<CPagePoint>{{1.0 - w, head + 21.0}, {w - 1.0, farEdge - 1.0}}));
        }
        if (c.rectangles > 1) {
            EXPECT_EQ(rectangles[1].m_Points, symbol);
        }
        const double line = CPaintFont{}.EmHeight();
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            const CRecordedPrimitive* text = TextOf(scene, c.texts[i]);
            ASSERT_NE(text, nullptr) << c.texts[i];
            // Name on the far edge, diameter a line nearer the pile, thickness a line beyond.
            const double offset = i == 0 ? 0.0 : i == 1 ? -line : line;
            EXPECT_EQ(text->m_Points.at(0), (CPagePoint{w + 10.0, farEdge + offset})) << c.texts[i];
        }
        const CPaintPen toePen = Tarko::CPlot::SelectPen(0, 1, 6);
        EXPECT_EQ(Matching(scene,
                           [&](const CRecordedPrimitive& p) {
                               return p.m_eKind == CRecordedPrimitive::LINE && p.m_Pen == toePen &&
                                      p.m_Points == std::vector<CPagePoint>{{-w, toe}, {w, toe}};
                           })
                      .size(),
                  1u);
        EXPECT_EQ(TextOf(scene, "Fixed head condtion"), nullptr);
    }

    Model().m_PileGeometry.SetFixedHead(true);
    const CRecordedPrimitive* fixed = TextOf(Draw(), "Fixed head condtion");
    ASSERT_NE(fixed, nullptr);
}

TEST_F(GraphicsViewSettlementTest, SelectionsAndBitsBeyondTheTablesDrawNothingOfTheirs)
{
    ShowOnly({2, 5, 6});
    const auto drawn = [&] {
        return Matching(Draw(), [](const auto& p) { return p.m_eKind == CRecordedPrimitive::POLYLINE; }).size();
    };
    EXPECT_EQ(drawn(), 3u);

    m_View.m_iIncrement = 1;
    EXPECT_EQ(drawn(), 0u);
    m_View.m_iIncrement = 0;
    m_View.m_iCrossSection = 3;
    EXPECT_EQ(drawn(), 0u);
    m_View.m_iCrossSection = 0;

    // A sub-stage without results.
    CCyclicStageData& cyclic = Model().m_CyclicStageData.at(0);
    cyclic.m_SubStageResults.assign(1, Model().m_StageResults.at(0));
    m_View.m_iSubStage = 1;
    EXPECT_EQ(drawn(), 0u);
    m_View.m_iSubStage = 0;
    cyclic.m_SubStageResults.clear();

    // A node without the second radius's displacement; the bits shorter than the radii.
    StoredIncrement().m_vecLevelResults[4].m_vecSoilDisplacements.resize(1);
    EXPECT_EQ(drawn(), 2u);
    m_Document.m_SettlementSeriesVisible.resize(6);
    m_Document.m_SettlementSeriesNames.resize(6);
    EXPECT_EQ(drawn(), 2u);
}

TEST_F(GraphicsViewSettlementTest, FormatValueConvertsToTheDisplayUnitUnderTheNumberFormat)
{
    EXPECT_EQ(m_View.FormatValue(1.5e6, Tarko::DIMENSION_FORCE), "1500");
    EXPECT_EQ(m_View.FormatValue(0.25, Tarko::DIMENSION_NONE), "0.25");
    EXPECT_EQ(m_View.FormatValue(0.0125, Tarko::DIMENSION_DISPLACEMENT), "12.5");
    // 1e6/3 N is 333.33333 kN: five significant figures, or "%.4e" under the scientific kind.
    EXPECT_EQ(m_View.FormatValue(1e6 / 3.0, Tarko::DIMENSION_FORCE), "333.33");
    m_App.m_NumFormat.m_Kind = Tarko::Util::NumFormat::SCIENTIFIC;
    EXPECT_EQ(m_View.FormatValue(1e6 / 3.0, Tarko::DIMENSION_FORCE), "3.3333e+02");
}

// Loads at the pile's ends through the analysis and the drawing, with the ground moved to levels that
// single precision keeps a little low (100.1 m as 100.0999985), a little high (42.9 m as 42.9000015)
// or exactly, in both datums, the head at the ground and below it. A 20 m load-transfer pile in clay
// of c_u 150 kPa carries 1,000 kN at its head and 300 kN at its toe, each entered at its level as a
// user types it: the analysis applies both (1,300 kN, the length analysed without a word), and the
// drawing shows both, the head's arrow 100 page units long at the head and the toe's 30 long at the
// toe. The same loads entered 1 cm beyond the ends lie off the pile: the analysis leaves the length
// unanalysed and the drawing shows neither. The limiting friction is drawn down to the toe, every row
// of the table the analysis made.
class SettlementGraphicLevelSweepTest : public ::testing::Test, protected PileTest::CTestDocument<>
{
protected:
    static constexpr double kLength = 20.0; // m
    static constexpr double kHeadLoad = 1000e3;
    static constexpr double kToeLoad = 300e3;

    // The model with its ground at `ground` (a depth or an elevation), the head `pileTop` below it,
    // and the two loads `beyond` (m) outside the ends.
    static std::unique_ptr<CPileData> Model(AnalysisOptions::DATUM datum, double ground, float pileTop, double beyond)
    {
        auto model = PileTest::LoadTransferModel();
        const double s = datum == AnalysisOptions::DEPTH ? -1.0 : 1.0;
        model->m_AnalysisOptions.SetDatum(datum);
        model->m_AnalysisOptions.SetNum_Load_Inc(1);
        model->m_PileGeometry.SetPileTopPosition(pileTop);
        model->m_PileGeometry.SetPileBaseDepth(static_cast<float>(kLength));
        model->m_UndrainedMaterials.at(0).SetCuTop(150e3f);
        model->m_UndrainedMaterials.at(0).SetCuBase(150e3f);
        CStageData& stage = model->m_Stages.at(0);
        stage.m_SoilProfiles.at(0).GetLayersArray().at(0).SetTopLevel(static_cast<float>(ground));
        stage.m_AppliedLoads.clear();
        const double head = ground - s * pileTop;
        for (const auto& [level, load] :
             {std::pair{head + s * beyond, kHeadLoad}, std::pair{head - s * (kLength + beyond), kToeLoad}}) {
            CPileSoilInterfaceData row("Row");
            row.SetLevel(level);
            row.SetAppliedLoad(load);
            stage.m_AppliedLoads.push_back(row);
        }
        return model;
    }

    // The arrows' shafts drawn: their page y at the level and their length.
    static std::vector<std::pair<double, double>> Shafts(const Primitives& scene)
    {
        std::vector<std::pair<double, double>> shafts;
        for (const CRecordedPrimitive& p : scene)
            if (p.m_eKind == CRecordedPrimitive::LINE && p.m_Pen == Tarko::CPlot::SelectPen(0, 1, 3))
                shafts.emplace_back(p.m_Points.at(0).m_Y, p.m_Points.at(1).m_Y - p.m_Points.at(0).m_Y);
        return shafts;
    }
};

TEST_F(SettlementGraphicLevelSweepTest, LoadsAtTheEndsAreDrawnWhereverTheAnalysisAppliesThem)
{
    const double grounds[] = {100.1, 42.9, 88.88, 100.5, 1234.56, -15.3, 5000.0, 0.0};
    for (const AnalysisOptions::DATUM datum : {AnalysisOptions::DEPTH, AnalysisOptions::ELEVATION}) {
        const double s = datum == AnalysisOptions::DEPTH ? -1.0 : 1.0;
        for (const double ground : grounds) {
            for (const float pileTop : {0.0f, 0.3f}) {
                SCOPED_TRACE(::testing::Message() << (s < 0 ? "depth " : "elevation ") << ground << ", head " << pileTop
                                                  << " m below the ground");
                // On the ends, then 1 cm beyond them.
                for (const double beyond : {0.0, 0.01}) {
                    SCOPED_TRACE(::testing::Message() << beyond << " m beyond the ends");
                    const auto model = Model(datum, ground, pileTop, beyond);
                    CDravikAnalysis analysis;
                    analysis.SetProgressBarSize(false);
                    ASSERT_TRUE(analysis.DoAnalysis(*model, nullptr));
                    const CPile_Soil_Results_Len_Sec_Inc& set =
                        model->m_StageResults.at(0).m_SoilProfileResults.at(0).m_SettlementResults;
                    const CPile_Soil_Results& stored = set.GetPileSoilResultsRef(0, 0, set.m_iNumIncrements - 1);
                    const std::vector<std::string>& said = model->m_Stages.at(0).m_Messages;
                    if (beyond == 0.0) {
                        EXPECT_TRUE(said.empty()) << said.front();
                        EXPECT_EQ(stored.GetFailureOption(), CPile_Soil_Results::Converged);
                        EXPECT_NEAR(stored.GetAppliedLoad_Total(), kHeadLoad + kToeLoad, 1e-3);
                    } else {
                        ASSERT_EQ(said.size(), 1u);
                        EXPECT_NE(said.front().find("that length is not analysed"), std::string::npos) << said.front();
                    }

                    model->m_AnalysisOptions.SetCalcCapacity(false);
                    PileTest::LoadIntoDocument(*model, m_Document);
                    m_Document.ProcessStageData(0);
                    CGraphicsView view(m_Document);
                    view.OnInitialUpdate();
                    ASSERT_TRUE(view.m_bSettlementPlot);
                    // The limiting friction alone besides the loads.
                    m_Document.m_SettlementSeriesVisible.assign(m_Document.m_SettlementSeriesVisible.size(), false);
                    m_Document.m_SettlementSeriesVisible.at(1) = true;
                    view.Layout({2100.0, 2970.0});
                    CRecordingPainter painter;
                    view.DrawSettlementPlot(painter);
                    const Primitives scene = painter.GetPrimitives();

                    // The head and the toe as entered, in page units (the drawing truncates).
                    const double units = m_Document.m_Units.Conversion(Tarko::DIMENSION_LENGTH) * view.m_dYFactor;
                    const double head = s * ground - pileTop;
                    const std::vector<std::pair<double, double>> shafts = Shafts(scene);
                    if (beyond != 0.0) {
                        EXPECT_TRUE(shafts.empty());
                        continue;
                    }
                    EXPECT_EQ(shafts.size(), 2u);
                    for (const auto& end : {std::pair{head, 100.0}, std::pair{head - kLength, 30.0}}) {
                        const double level = end.first;
                        const double length = end.second;
                        const bool drawn = std::any_of(shafts.begin(), shafts.end(), [&](const auto& shaft) {
                            return std::abs(shaft.first - level * units) <= 1.0 && shaft.second == length;
                        });
                        EXPECT_TRUE(drawn) << "no arrow " << length << " long at " << level << " m";
                    }
                    for (const char* label : {"1000 kN", "300 kN"}) {
                        const bool labelled = std::any_of(scene.begin(), scene.end(), [&](const CRecordedPrimitive& p) {
                            return p.m_eKind == CRecordedPrimitive::TEXT && p.m_Text == label;
                        });
                        EXPECT_TRUE(labelled) << label;
                    }

                    // The limiting friction: both sides, every row of the table, the last at the toe.
                    const std::size_t rows =
                        model->m_StageResults.at(0).m_SoilProfileResults.at(0).m_LimitingShaftFriction.size();
                    Primitives limits;
                    for (const CRecordedPrimitive& p : scene)
                        if (p.m_eKind == CRecordedPrimitive::POLYLINE && p.m_Pen.m_Width == 2.0)
                            limits.push_back(p);
                    ASSERT_EQ(limits.size(), 2u);
                    EXPECT_EQ(limits[0].m_Points.size(), rows);
                    ASSERT_FALSE(limits[0].m_Points.empty());
                    EXPECT_NEAR(limits[0].m_Points.back().m_Y, (head - kLength) * units, 1.0);
                }
            }
        }
    }
}

// A model imported from an earlier product's file keeps the loads as that program stored them,
// 250000/6 N at the head here; its arrow was labelled with fourteen digits ("41666.666666667 N")
// where every other number follows the preferences' format.
class ImportedModelPlotTest : public PileTest::PileDocFilesTest
{
protected:
    // The texts of the settlement drawing of the imported model, its force shown in newtons.
    std::vector<std::string> DrawnTexts(CPileDoc& document)
    {
        CGraphicsView view(document);
        view.OnInitialUpdate();
        view.Layout({2100.0, 2970.0});
        CRecordingPainter painter;
        view.DrawSettlementPlot(painter);
        std::vector<std::string> texts;
        for (const CRecordedPrimitive& primitive : painter.GetPrimitives())
            if (primitive.m_eKind == CRecordedPrimitive::TEXT)
                texts.push_back(primitive.m_Text);
        return texts;
    }
};

TEST_F(ImportedModelPlotTest, TheHeadLoadArrowFollowsTheNumberFormat)
{
    CPileSoilInterfaceData head;
    head.SetLevel(0.0);
    head.SetLimitingShaftSkinFriction(1000.0);
    head.SetAppliedLoad(250000.0 / 6.0);
    CPileSoilInterfaceData below;
    below.SetLevel(-5.0);
    below.SetLimitingShaftSkinFriction(2000.0);
    const std::string path = WriteEarlierProductRecords("old.dvk", {head, below});
    const std::unique_ptr<PileTest::CFileTestDoc> document = NewDocument();
    ASSERT_TRUE(document->OnOpenDocument(path));
    ASSERT_TRUE(document->IsEarlierProductFile());
    ASSERT_EQ(document->m_PileData.m_Stages.at(0).m_AppliedLoads.size(), 2u);
    ASSERT_TRUE(document->m_Units.SetCurSel(Tarko::DIMENSION_FORCE, 0));
    ASSERT_EQ(document->m_Units.Label(Tarko::DIMENSION_FORCE, false, false), "N");
    // The whole load at the first stored increment.
    document->m_PileData.m_AnalysisOptions.SetNum_Load_Inc(1);
    document->m_PileData.m_AnalysisOptions.SetOutputFreq(1);

    // 41666.667 N to five significant figures; "%.4e" of it.
    const auto labels = [&] {
        std::vector<std::string> found;
        for (const std::string& text : DrawnTexts(*document))
            if (text.ends_with(" N"))
                found.push_back(text);
        return found;
    };
    EXPECT_EQ(labels(), std::vector<std::string>{"41667 N"});
    m_App.m_NumFormat.m_Kind = Tarko::Util::NumFormat::SCIENTIFIC;
    EXPECT_EQ(labels(), std::vector<std::string>{"4.1667e+04 N"});
}

} // namespace
