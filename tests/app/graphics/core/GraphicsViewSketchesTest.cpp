// The graphics view's sketches as recorded scenes: soil column, groundwater level, pile elevation, cross-section, vertical text and the capacity plot that draws them.
#include "app/graphics/core/GraphicsView.h"

#include "app/document/PileDoc.h"
#include "app/ui/core/RecordingPainter.h"
#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/RunStandIns.h"
#include "tests/common/TestDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using PileTest::CCapacityModelBuilder;
using Primitive = CRecordedPrimitive;

// Page units per world unit of the scenes below, and the x range: the pile is drawn
// |xmin| / 50 = 17 page units either side of its axis.
constexpr double kXFactor = 1.0;
// World y points up, so depths turn negative on the page: 5 m deep is -5 x 100 = -500, and the
// view's range from -20 to 2 covers -2000 to 200.
constexpr double kYFactor = 100.0;
constexpr double kXMax = 850.0;
// Follows from kXMax and must change with it: 850 / 50 x 1.0 = 17. The expected outlines also
// spell out 17, 14 and 11 as literals, so another scale means working those out again.
constexpr double kHalfWidth = 17.0;
// The recording painter's 10-point em, which is its line spacing (no external leading).
constexpr double kLine = 10.0 * 254.0 / 72.0;

// Each test builds a model, passes it to Load, adjusts the document through Model() where the
// builder is not enough, calls one drawing method with the recording painter and then reads the
// recorded primitives back in page coordinates. Adjustments have to come after Load, which fills
// the document from the builder. The base class holds the document and is constructed before the
// members, so m_View can bind to it in its initialiser.
class GraphicsViewSketchesTest : public ::testing::Test, protected PileTest::CTestDocument<>
{
protected:
    // The model in the document, without results unless asked, and the view on fixed axes from
    // y = -20 to 2 (world).
    void Load(CCapacityModelBuilder& builder, bool results = false)
    {
        const auto model = builder.Build();
        PileTest::LoadIntoDocument(*model, m_Document);
        // With the stage results gone, the length label has to come from the geometry's base
        // depth; tests that want a capacity level pass true and then call AddCapacityLevel.
        if (!results)
            Model().m_StageResults.clear();
        m_View.OnInitialUpdate();
        // The axes are set by hand after the initial update, so that the values in force while
        // drawing are these fixed ones and the expected coordinates can be worked out from the
        // constants above.
        m_View.m_dXMin = -kXMax;
        m_View.m_dXMax = kXMax;
        m_View.m_dYMin = -20.0;
        m_View.m_dYMax = 2.0;
        m_View.m_dXFactor = kXFactor;
        m_View.m_dYFactor = kYFactor;
        // Leaves the record empty, so a test that loads several models in turn sees only what was
        // drawn since its latest Load. A test that redraws without a new Load has to clear the
        // painter itself.
        m_Painter.Clear();
    }
    // A first capacity level at the given depth or level for soil profile 0 and cross-section 0.
    CLoadResult& AddCapacityLevel(float depth)
    {
        // Needs a preceding Load with results set to true; after a plain Load the stage results
        // are empty and there is no element 0 to reach.
        CSoilProfileResult& result = Model().m_StageResults.at(0).m_SoilProfileResults.at(0);
        result.m_SectionResults.resize(1);
        // The level is appended, so it is the first one only when the array was empty before. The
        // returned reference points into the document's results and is meant for immediate use, as
        // in setting the design capacity.
        CLoadResult& level = result.m_SectionResults[0].GetLoadResultArray().emplace_back();
        level.SetDepth(depth);
        return level;
    }
    // One section whose width changes with depth: (depth, value) pairs in metres.
    void Stepped(const std::vector<std::pair<double, double>>& pairs)
    {
        CPileCrossSectionDim& section = Model().m_PileGeometry.GetPileDimArray().at(0);
        section.SetUniformSection(false);
        // Each value holds from its own depth down to the next pair's: {0.0, 0.9}, {5.0, 0.6} is
        // 0.9 m wide to 5 m depth and 0.6 m below that. The first value is also the reference
        // width that the drawing scales to 17 page units.
        section.m_VaryingCrossSections = pairs;
    }

    // Keeps the drawing order, which the tests rely on when they index the result: lines[3], for
    // example, is the fourth line drawn, whatever other primitives lie between.
    std::vector<Primitive> Of(Primitive::KIND kind) const
    {
        std::vector<Primitive> found;
        std::copy_if(m_Painter.GetPrimitives().begin(), m_Painter.GetPrimitives().end(), std::back_inserter(found),
                     [&](const Primitive& p) { return p.m_eKind == kind; });
        return found;
    }
    // The text drawn so; fails the test when there is none.
    Primitive TextOf(const std::string& text) const
    {
        // Takes the first match in drawing order, which matters when a text occurs more than once,
        // such as the two "Sand" layers of the parameter test.
        for (const Primitive& p : m_Painter.GetPrimitives())
            if (p.m_eKind == Primitive::TEXT && p.m_Text == text)
                return p;
        // ADD_FAILURE records the failure and carries on; the fatal assertions of GoogleTest
        // return without a value and so cannot be used in a function that returns one.
        ADD_FAILURE() << "no text \"" << text << "\"";
        Primitive none;
        // Callers read m_Points[0] straight away, so the placeholder carries one point to keep
        // that index in range after a failed search.
        none.m_Points.resize(1);
        return none;
    }
    // Unlike TextOf, a missing text is no failure here, so this is the one to use for checking
    // that something is not drawn.
    bool HasText(const std::string& text) const
    {
        const std::vector<std::string> texts = m_Painter.GetTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    static double Page(double world, double factor) { return std::trunc(world * factor); }

    CGraphicsView m_View{m_Document};
    CRecordingPainter m_Painter;
};

// ---- Soil column ----

TEST_F(GraphicsViewSketchesTest, ALayerStartingAtTheBottomEndsTheColumn)
{
    CCapacityModelBuilder builder;
    // The second layer starts at depth 20, exactly the lower end of the view at y = -20, so it
    // would have no height. One band and one pair of texts are therefore expected although the
    // profile has two layers.
    builder.Drained("Sand", 32.0f).Profile("P").Layer(0.0f, "Sand").Layer(20.0f, "Sand");
    builder.Model().m_DrainedMaterials[0].SetSFCompMethod(PileDrainedMaterial::BETA);
    builder.Model().m_DrainedMaterials[0].SetBeta(0.25f);
    Load(builder);
    // The column redraws the grid over its bands; with the grid off, the check at the end that no
    // line was recorded is meaningful.
    m_View.m_bGridLines = 0;
    m_View.DrawSoilColumn(m_Painter);
    const auto bands = Of(Primitive::RECTANGLE);
    ASSERT_EQ(bands.size(), 1u);
    // The recorder's rectangles are listed as lower left, then upper right corner. The band fills
    // the whole x range and runs from 0 down to -20 x 100 = -2000.
    EXPECT_EQ(bands[0].m_Points, (std::vector<CPagePoint>{{-kXMax, -2000.0}, {kXMax, 0.0}}));
    EXPECT_EQ(m_Painter.GetTexts(), (std::vector<std::string>{"Sand*", "Beta = 0.25"}));
    EXPECT_TRUE(Of(Primitive::LINE).empty());
}

TEST_F(GraphicsViewSketchesTest, LayersAreNamedAfterTheirMaterialWithTheirParameters)
{
    CCapacityModelBuilder builder;
    // The order of these calls fixes the indices used further down: among the drained materials
    // Sand is 0, Dense sand 1 and Gravel 2, while Clay is the only undrained one.
    builder.Undrained("Clay", 40e3f, 80e3f)
        .Drained("Sand", 32.0f)
        .Drained("Dense sand", 36.0f)
        .Drained("Gravel", 38.0f);
    builder.Profile("P")
        .Layer(0.0f, "Clay")
        .Layer(2.0f, "Sand")
        .Layer(4.0f, "Dense sand")
        .VoidLayer(6.0f)
        .Layer(8.0f, "Gravel")
        .Layer(9.0f, "Clay")
        .Layer(10.0f, "Clay")
        .Layer(11.0f, "Sand")
        .Layer(12.0f, "Clay");
    CPileData& model = builder.Model();
    // Each drained material gets another method for its skin friction, because the method decides
    // which parameters the second text line shows: K and Delta, Beta, or qs at top and base.
    model.m_DrainedMaterials[0].SetSFCompMethod(PileDrainedMaterial::EARTH_PRESSURE);
    model.m_DrainedMaterials[0].SetK(0.8f);
    model.m_DrainedMaterials[0].SetDelta(25.0f);
    model.m_DrainedMaterials[1].SetSFCompMethod(PileDrainedMaterial::BETA);
    model.m_DrainedMaterials[1].SetBeta(0.3f);
    model.m_DrainedMaterials[2].SetSFCompMethod(PileDrainedMaterial::DIRECT_QS);
    model.m_DrainedMaterials[2].SetUserSpec_qs_Top(50e3f);
    model.m_DrainedMaterials[2].SetUserSpec_qs_Base(70e3f);
    // The sixth layer names undrained material 7 of a list of 1.
    model.m_Stages[0].m_SoilProfiles[0].GetLayersArray()[5].SetMaterial(7);
    Load(builder);
    m_View.DrawSoilColumn(m_Painter);

    // Void and unknown material give a name only, so nine layers make 16 texts. An index outside
    // the material list falls back to the letter U and the number, here U7. The bottom clay layer
    // is expected with 40 kPa at both ends, whereas the same clay higher up shows 40 and 80. The
    // asterisk belongs to the names of the clay, BETA, void and unknown layers, not to those of
    // the EARTH_PRESSURE and DIRECT_QS ones.
    const std::vector<std::string> expected{"Clay*",
                                            "Cu@top = 40.00 kPa Cu@base = 80.00 kPa",
                                            "Sand",
                                            "K = 0.80 Delta = 25.00 deg",
                                            "Dense sand*",
                                            "Beta = 0.30",
                                            "Air/Void*",
                                            "Gravel",
                                            "qs@top = 50.00 kPa qs@base = 70.00 kPa",
                                            "U7*",
                                            "Clay*",
                                            "Cu@top = 40.00 kPa Cu@base = 80.00 kPa",
                                            "Sand",
                                            "K = 0.80 Delta = 25.00 deg",
                                            "Clay*",
                                            "Cu@top = 40.00 kPa Cu@base = 40.00 kPa"};
    EXPECT_EQ(m_Painter.GetTexts(), expected);

    // Names at the layer's top, 10 units in from the left; parameters one line of the 15-point
    // font below, all hanging from their anchors.
    const Primitive sand = TextOf("Sand");
    // This is the upper of the two Sand layers, at 2 m depth and so at y = -200; the one at 11 m
    // would give -1100.
    EXPECT_EQ(sand.m_Points[0], (CPagePoint{-kXMax + 10.0, -200.0}));
    EXPECT_EQ(sand.m_Align, (CTextAlign{CTextAlign::LEFT, CTextAlign::TOP}));
    EXPECT_EQ(sand.m_Font, m_View.PlotFont());
    // 1.5 x 35.28 = 52.92 below -200 is -252.92, which is cut towards zero to -252. The factor 1.5
    // is the 15-point font against the 10-point em behind kLine.
    EXPECT_EQ(TextOf("K = 0.80 Delta = 25.00 deg").m_Points[0],
              (CPagePoint{-kXMax + 10.0, std::trunc(-200.0 - 1.5 * kLine)}));

    // One band per layer, the ninth in colour 1 again; the last down to the bottom.
    const auto bands = Of(Primitive::RECTANGLE);
    ASSERT_EQ(bands.size(), 9u);
    EXPECT_EQ(bands[0].m_Brush, Tarko::CPlot::SelectBrush(1, 3, false));
    EXPECT_EQ(bands[0].m_Pen, Tarko::CPlot::SelectPen(1, 3, 1.0));
    EXPECT_EQ(bands[7].m_Brush, Tarko::CPlot::SelectBrush(8, 3, false));
    // Eight colours are used in turn, so layer 9 starts again with the first.
    EXPECT_EQ(bands[8].m_Brush, bands[0].m_Brush);
    EXPECT_EQ(bands[1].m_Points, (std::vector<CPagePoint>{{-kXMax, -400.0}, {kXMax, -200.0}}));
    // No deeper layer bounds the last band, so it takes the lower end of the view, -2000, instead
    // of a next layer's top.
    EXPECT_EQ(bands[8].m_Points, (std::vector<CPagePoint>{{-kXMax, -2000.0}, {kXMax, -1200.0}}));
    // The grid comes back over the bands, in the painter's own pen, brush and font.
    EXPECT_EQ(m_Painter.GetPrimitives().back().m_eKind, Primitive::LINE);
    // Drawing changes the painter's tools on the way; whatever is drawn after the column depends
    // on finding the defaults again.
    EXPECT_EQ(m_Painter.GetPen(), CPaintPen{});
    EXPECT_EQ(m_Painter.GetBrush(), CPaintBrush{});
}

TEST_F(GraphicsViewSketchesTest, WithoutLayersThereIsNoColumn)
{
    CCapacityModelBuilder withoutProfile;
    Load(withoutProfile);
    m_View.DrawSoilColumn(m_Painter);
    CCapacityModelBuilder emptyProfile;
    emptyProfile.Profile("P");
    Load(emptyProfile);
    m_View.DrawSoilColumn(m_Painter);
    EXPECT_TRUE(m_Painter.GetPrimitives().empty());
}

// ---- Groundwater ----

TEST_F(GraphicsViewSketchesTest, TheWaterLevelIsATriangleOnItsPointAndALineAcross)
{
    CCapacityModelBuilder builder;
    // The level is taken from the first point of the profile: depth 2 gives y = -200. The second
    // point, at depth 20, does not show in the drawing.
    builder.Drained("Sand", 32.0f).Profile("P").Layer(0.0f, "Sand").Groundwater({{2.0, 0.0}, {20.0, 180e3}});
    Load(builder);
    m_View.DrawWaterLevel(m_Painter);
    const double y = -2.0 * kYFactor;
    // A quarter of the way across the plot from the left: 0.5 x -850 = -425.
    const double xm = 0.5 * -kXMax * kXFactor;
    const auto& primitives = m_Painter.GetPrimitives();
    ASSERT_EQ(primitives.size(), 2u);
    EXPECT_EQ(primitives[0].m_eKind, Primitive::POLYLINE);
    // The triangle stands on its tip at (-425, -200) and spans x = -445 to -405 at y = -180. A
    // polyline does not close itself, so the first point is repeated as the fourth.
    EXPECT_EQ(primitives[0].m_Points,
              (std::vector<CPagePoint>{{xm, y}, {xm - 20.0, y + 20.0}, {xm + 20.0, y + 20.0}, {xm, y}}));
    EXPECT_EQ(primitives[0].m_Pen, Tarko::CPlot::SelectPen(2, 0, 1.0));
    EXPECT_EQ(primitives[1].m_Points, (std::vector<CPagePoint>{{-kXMax, y}, {kXMax, y}}));
    EXPECT_EQ(m_Painter.GetPen(), CPaintPen{});

    // No groundwater profile chosen, or one without points: nothing.
    m_Painter.Clear();
    // Both empty situations are drawn into the same cleared painter, so the single check at the
    // end covers the two of them.
    m_View.m_iGroundWaterProfile = -1;
    m_View.DrawWaterLevel(m_Painter);
    m_View.m_iGroundWaterProfile = 0;
    Model().m_Stages[0].m_GroundWater[0].m_WaterPoints.clear();
    m_View.DrawWaterLevel(m_Painter);
    EXPECT_TRUE(m_Painter.GetPrimitives().empty());
}

// ---- Pile elevation ----

TEST_F(GraphicsViewSketchesTest, ThePileOutlineFollowsItsSteps)
{
    struct Case
    {
        const char* note;
        std::vector<std::pair<double, double>> pairs; // empty: uniform
        std::vector<CPagePoint> outline;              // empty: the plain rectangle
        std::vector<std::string> labels;
    };
    // A 10 m pile from 0 down to y = -1000; x_k = 17 T_k / T0 cut to whole units.
    const std::vector<Case> cases{
        {"uniform", {}, {}, {}},
        {"a step on the pile",
         {{0.0, 0.9}, {5.0, 0.6}},
         {{-17, 0}, {-17, -500}, {-11, -500}, {-11, -1000}, {11, -1000}, {11, -500}, {17, -500}, {17, 0}},
         {"Diameter @ 5.00 m depth is 0.60 m"}},
        {"a step below the base", {{0.0, 0.9}, {12.0, 0.6}}, {}, {}},
        {"two steps on the pile",
         {{0.0, 0.9}, {4.0, 0.75}, {7.0, 0.6}},
         {{-17, 0},
          {-17, -400},
          {-14, -400},
          {-14, -700},
          {-11, -700},
          {-11, -1000},
          {11, -1000},
          {11, -700},
          {14, -700},
          {14, -400},
          {17, -400},
          {17, 0}},
         {"Diameter @ 4.00 m depth is 0.75 m", "Diameter @ 7.00 m depth is 0.60 m"}},
        {"the second step below the base",
         {{0.0, 0.9}, {5.0, 0.6}, {11.0, 0.5}},
         {{-17, 0}, {-17, -500}, {-11, -500}, {-11, -1000}, {11, -1000}, {11, -500}, {17, -500}, {17, 0}},
         {"Diameter @ 5.00 m depth is 0.60 m"}},
        {"a first width of 0", {{0.0, 0.0}, {5.0, 0.6}}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        CCapacityModelBuilder builder;
        Load(builder);
        // An empty table stands for the uniform pile, which keeps the section as the builder made
        // it.
        if (!c.pairs.empty())
            Stepped(c.pairs);
        m_View.DrawPileElevation(m_Painter);
        const auto polygons = Of(Primitive::POLYGON);
        const auto rectangles = Of(Primitive::RECTANGLE);
        if (c.outline.empty()) {
            ASSERT_EQ(rectangles.size(), 1u);
            EXPECT_EQ(rectangles[0].m_Points, (std::vector<CPagePoint>{{-kHalfWidth, -1000}, {kHalfWidth, 0}}));
        } else {
            EXPECT_TRUE(rectangles.empty());
            ASSERT_FALSE(polygons.empty());
            // The arrowheads of the dimension line are polygons too, so the outline is identified
            // by being drawn first.
            EXPECT_EQ(polygons[0].m_Points, c.outline);
        }
        // Besides the labels, only the length on the dimension line.
        std::vector<std::string> texts = c.labels;
        // The length comes last because the dimension line is drawn after the outline and its step
        // labels.
        texts.push_back("Length = 10.00 m");
        EXPECT_EQ(m_Painter.GetTexts(), texts);
    }
    // A square pile's steps are widths. A label lies right of the narrowed edge, half a line above
    // the step, hanging from its anchor.
    CCapacityModelBuilder square;
    Load(square);
    Model().m_PileGeometry.SetCircular(0);
    Stepped({{0.0, 0.9}, {5.0, 0.6}});
    m_View.DrawPileElevation(m_Painter);
    const Primitive label = TextOf("Width @ 5.00 m depth is 0.60 m");
    // The narrowed edge lies at x = 11 and the gap is 10, giving 21; half a line is 17.64, cut to
    // 17, giving y = -483.
    EXPECT_EQ(label.m_Points[0], (CPagePoint{10.0 + 11.0, -500.0 + std::trunc(0.5 * kLine)}));
    EXPECT_EQ(label.m_Align, (CTextAlign{CTextAlign::LEFT, CTextAlign::TOP}));
}

// The dimension line consists of a shaft, two ticks of 32 units and two filled arrowheads,
// followed by the length as vertical text at its middle.
TEST_F(GraphicsViewSketchesTest, TheDimensionLineCarriesTheLengthBesideThePileOrItsBell)
{
    CCapacityModelBuilder builder;
    builder.SolidCircular(0.9f);
    Load(builder);
    m_View.DrawPileElevation(m_Painter);
    // Without an under-ream: 20 units left of the pile, arrowheads pointing at both ends, ticks across.
    const double x = -kHalfWidth - 20.0;
    auto lines = Of(Primitive::LINE);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].m_Points, (std::vector<CPagePoint>{{x, 0}, {x, -1000}}));
    EXPECT_EQ(lines[1].m_Points, (std::vector<CPagePoint>{{x - 16, 0}, {x + 16, 0}}));
    EXPECT_EQ(lines[2].m_Points, (std::vector<CPagePoint>{{x - 16, -1000}, {x + 16, -1000}}));
    const auto arrows = Of(Primitive::POLYGON);
    ASSERT_EQ(arrows.size(), 2u);
    // The tip touches the end of the measured length and the base lies 20 units inside it, 10
    // units to either side of the shaft; the lower arrowhead mirrors this.
    EXPECT_EQ(arrows[0].m_Points, (std::vector<CPagePoint>{{x, 0}, {x - 10, -20}, {x + 10, -20}}));
    EXPECT_EQ(arrows[1].m_Points, (std::vector<CPagePoint>{{x, -1000}, {x - 10, -980}, {x + 10, -980}}));
    const Primitive length = TextOf("Length = 10.00 m");
    EXPECT_EQ(length.m_Points[0], (CPagePoint{x, -500}));
    // The angle is in tenths of a degree, so -900 is a quarter turn clockwise and the text reads
    // downward.
    EXPECT_EQ(length.m_Font.m_nAngle, -900);

    // A 1.5 m under-ream 2 m high on the 0.9 m shaft: the bell spreads to 17 x 1.5 / 0.9 and the
    // dimension line moves out to 2 xl - 20.
    Model().m_PileGeometry.SetUnderream(1);
    Model().m_PileGeometry.SetUnderDia(1.5f);
    Model().m_PileGeometry.SetUnderHeight(2.0f);
    // There is no new Load here, so the first drawing has to be removed by hand; otherwise
    // polygons[0] would still be an old arrowhead instead of the bell.
    m_Painter.Clear();
    m_View.DrawPileElevation(m_Painter);
    const auto polygons = Of(Primitive::POLYGON);
    ASSERT_EQ(polygons.size(), 3u);
    // The bell begins 2 m above the base, at -1000 + 200 = -800, with the shaft's half-width, and
    // ends at 17 x 1.5 / 0.9 = 28.33, cut to 28.
    EXPECT_EQ(polygons[0].m_Points, (std::vector<CPagePoint>{{-17, -800}, {17, -800}, {28, -1000}, {-28, -1000}}));
    // -2 x 17 - 20 = -54, which keeps the line clear of the bell's edge at -28.
    EXPECT_EQ(Of(Primitive::LINE)[0].m_Points[0].m_X, -2 * kHalfWidth - 20.0);
    EXPECT_EQ(TextOf("Length = 10.00 m").m_Points[0].m_X, -2 * kHalfWidth - 20.0);
}

// With a range, the solid pile stands for the shortest length and a dotted, unfilled part below it
// reaches down to the longest. Each gets its own dimension line, and the labels name the two
// limits instead of giving a number.
TEST_F(GraphicsViewSketchesTest, ARangeOfLengthsExtendsThePileDashed)
{
    CCapacityModelBuilder builder;
    builder.LengthRange(10.0f, 15.0f, 5);
    Load(builder);
    m_View.DrawPileElevation(m_Painter);
    EXPECT_EQ(m_Painter.GetTexts(), (std::vector<std::string>{"Min. Length", "Max. length"}));
    const auto rectangles = Of(Primitive::RECTANGLE);
    ASSERT_EQ(rectangles.size(), 2u);
    // The extension starts at the shortest base, -10 x 100 = -1000, and ends at the longest,
    // -1500, so the two rectangles meet without overlapping.
    EXPECT_EQ(rectangles[1].m_Points, (std::vector<CPagePoint>{{-kHalfWidth, -1500}, {kHalfWidth, -1000}}));
    EXPECT_EQ(rectangles[1].m_Pen.m_eStyle, CPaintPen::STYLE_DOT);
    EXPECT_EQ(rectangles[1].m_Pen.m_Colour, Tarko::CPlot::LineColor(1));
    EXPECT_EQ(rectangles[1].m_Brush.m_eStyle, CPaintBrush::STYLE_NONE);
    // The second dimension line, one text line further left, from the head to the longest base.
    const double x = -kHalfWidth - 20.0;
    // -37 - 35.28 = -72.28, cut to -72. Moving out by a line of text leaves room for the vertical
    // label of the first dimension line.
    const double xMax = std::trunc(x - kLine);
    const Primitive max = TextOf("Max. length");
    EXPECT_EQ(max.m_Points[0], (CPagePoint{xMax, -750}));
    EXPECT_EQ(TextOf("Min. Length").m_Points[0], (CPagePoint{x, -500}));
    const auto lines = Of(Primitive::LINE);
    EXPECT_EQ(lines[3].m_Points, (std::vector<CPagePoint>{{xMax, 0}, {xMax, -1500}}));
    // The painter's pen and brush come back.
    EXPECT_EQ(m_Painter.GetPen(), CPaintPen{});
    EXPECT_EQ(m_Painter.GetBrush(), CPaintBrush{});
}

TEST_F(GraphicsViewSketchesTest, TheExtensionCarriesTheStepsBetweenTheShortestAndLongestBase)
{
    struct Case
    {
        const char* note;
        std::vector<std::pair<double, double>> pairs;
        std::vector<CPagePoint> extension; // empty: the dashed rectangle of the base's half-width
        double halfWidth;                  // of that rectangle
    };
    // Lengths 10 to 15 m: the extension runs from y = -1000 to -1500.
    const std::vector<Case> cases{
        {"a step on the extension",
         {{0.0, 0.9}, {12.0, 0.6}},
         {{-17, -1000}, {-17, -1200}, {-11, -1200}, {-11, -1500}, {11, -1500}, {11, -1200}, {17, -1200}, {17, -1000}},
         0},
        {"a step beyond the longest base", {{0.0, 0.9}, {16.0, 0.6}}, {}, 17},
        {"both steps on the solid part", {{0.0, 0.9}, {4.0, 0.75}, {7.0, 0.6}}, {}, 11},
        {"one step on each part",
         {{0.0, 0.9}, {5.0, 0.75}, {12.0, 0.6}},
         {{-14, -1000}, {-14, -1200}, {-11, -1200}, {-11, -1500}, {11, -1500}, {11, -1200}, {14, -1200}, {14, -1000}},
         0},
        {"both steps on the extension",
         {{0.0, 0.9}, {11.0, 0.75}, {13.0, 0.6}},
         {{-17, -1000},
          {-17, -1100},
          {-14, -1100},
          {-14, -1300},
          {-11, -1300},
          {-11, -1500},
          {11, -1500},
          {11, -1300},
          {14, -1300},
          {14, -1100},
          {17, -1100},
          {17, -1000}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        CCapacityModelBuilder builder;
        builder.LengthRange(10.0f, 15.0f, 5);
        Load(builder);
        Stepped(c.pairs);
        m_View.DrawPileElevation(m_Painter);
        std::vector<Primitive> dashed;
        // Picks out the extension whether it is a rectangle or a stepped polygon. The limit of
        // four points excludes texts, lines and arrowheads, which have at most three, while an
        // outline with a single step already has eight.
        for (const Primitive& p : m_Painter.GetPrimitives())
            if (p.m_Pen.m_eStyle == CPaintPen::STYLE_DOT &&
                (p.m_eKind == Primitive::RECTANGLE || p.m_Points.size() > 4))
                dashed.push_back(p);
        ASSERT_EQ(dashed.size(), 1u);
        if (c.extension.empty()) {
            EXPECT_EQ(dashed[0].m_eKind, Primitive::RECTANGLE);
            EXPECT_EQ(dashed[0].m_Points, (std::vector<CPagePoint>{{-c.halfWidth, -1500}, {c.halfWidth, -1000}}));
        } else {
            EXPECT_EQ(dashed[0].m_Points, c.extension);
        }
    }
    // The labels of the extension's steps: both, once each.
    const std::vector<std::string> texts = m_Painter.GetTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Diameter @ 11.00 m depth is 0.75 m"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Diameter @ 13.00 m depth is 0.60 m"), 1);
}

// The printed length is the distance from the pile head to the first capacity level when there are
// results, and the geometry's base depth otherwise.
TEST_F(GraphicsViewSketchesTest, TheLengthLabelComesFromTheFirstCapacityLevel)
{
    struct Case
    {
        const char* note;
        AnalysisOptions::DATUM datum;
        float ground; // top of the first layer
        float top;    // pile top below the ground
        float base;   // base depth of the single length
        bool results; // a first capacity level at the pile's base
        float level;  // its depth or level
        const char* label;
    };
    // The second case sets the base to 12 m but the level to 10 m, so the expected 10.00 m can
    // only come from the level. For the elevation datum, heights count upward: the head is at 5 -
    // 1 = 4 and the level at -6, again 10 m apart.
    const std::vector<Case> cases{
        {"without results: the base depth", AnalysisOptions::DEPTH, 0.0f, 0.0f, 10.0f, false, 0.0f, "Length = 10.00 m"},
        {"with results: the first level", AnalysisOptions::DEPTH, 0.0f, 0.0f, 12.0f, true, 10.0f, "Length = 10.00 m"},
        // The ground 2 m down and the pile top 1 m below it: the base at depth 13 is 10 m below the head.
        {"depth datum, ground below 0", AnalysisOptions::DEPTH, 2.0f, 1.0f, 10.0f, true, 13.0f, "Length = 10.00 m"},
        {"elevation", AnalysisOptions::ELEVATION, 5.0f, 1.0f, 10.0f, true, -6.0f, "Length = 10.00 m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        CCapacityModelBuilder builder;
        builder.Datum(c.datum)
            .PileTop(c.top)
            .SingleLength(c.base)
            .Drained("Sand", 32.0f)
            .Profile("P")
            .Layer(c.ground, "Sand");
        Load(builder, c.results);
        // Has to follow Load, both because the level goes into the loaded results and because the
        // next Load replaces the model.
        if (c.results)
            AddCapacityLevel(c.level);
        m_View.DrawPileElevation(m_Painter);
        EXPECT_TRUE(HasText(c.label));
        m_Painter.Clear();
    }
}

// The two load rows are added up: 500 kN and 1000 kN give the 1500 kN of the label. A total of
// 0.0005 N counts as no load and leaves out both line and label.
TEST_F(GraphicsViewSketchesTest, UnderIS2911TheAppliedLoadIsALineAcrossThePlot)
{
    for (const double load : {0.0005, 1500e3}) {
        SCOPED_TRACE(load);
        CCapacityModelBuilder builder;
        builder.CodeBased(AnalysisOptions::IS2911).LoadRow(0.0, load / 3, 0.0).LoadRow(5.0, 2 * load / 3, 0.0);
        Load(builder);
        // Without this check the case of the tiny load would also pass when the code selection
        // failed, because nothing would be drawn then either.
        ASSERT_TRUE(Model().IsIS2911Active());
        m_View.m_fAxisScale[0] = 0.5f;
        m_View.DrawPileElevation(m_Painter);
        const bool shown = load > 1.0;
        EXPECT_EQ(HasText("Applied Load = 1500.00 kN"), shown);
        if (shown) {
            // 1500 kN at half a world unit per kN.
            const double x = 750.0;
            const auto lines = Of(Primitive::LINE);
            // Three lines belong to the length's dimension line; the fourth is the load, drawn
            // after them.
            ASSERT_EQ(lines.size(), 4u);
            EXPECT_EQ(lines[3].m_Points, (std::vector<CPagePoint>{{x, -2000}, {x, 200}}));
            // The label sits halfway along the line, at (-2000 + 200) / 2 = -900.
            EXPECT_EQ(TextOf("Applied Load = 1500.00 kN").m_Points[0], (CPagePoint{x, -900}));
        } else {
            EXPECT_EQ(Of(Primitive::LINE).size(), 3u);
        }
    }
}

// ---- Cross-section ----

TEST_F(GraphicsViewSketchesTest, TheSectionSketchShowsTheShapeAndItsDimensions)
{
    CCapacityModelBuilder hollow;
    hollow.HollowCircular(0.9f, 0.02f);
    Load(hollow);
    m_View.DrawSectionSketch(m_Painter);
    // The number in the heading counts from 1, while m_iCrossSection counts from 0.
    EXPECT_EQ(m_Painter.GetTexts(), (std::vector<std::string>{"Cross-section 1", "Hollow circular pile",
                                                              "Diameter = 0.90 m", "Thickness = 0.02 m"}));
    // A square as wide as the pile, 15 units above the ground; texts 10 units right of it, a line apart.
    const double yb = 15.0;
    const double yt = yb + 2 * kHalfWidth;
    const auto ellipses = Of(Primitive::ELLIPSE);
    ASSERT_EQ(ellipses.size(), 2u);
    EXPECT_EQ(ellipses[0].m_Points, (std::vector<CPagePoint>{{-kHalfWidth, yb}, {kHalfWidth, yt}}));
    // The wall is drawn 6 units thick and not to scale: with 34 units for 0.9 m, a thickness of
    // 0.02 m would be less than one unit.
    EXPECT_EQ(ellipses[1].m_Points, (std::vector<CPagePoint>{{-kHalfWidth + 6, yb + 6}, {kHalfWidth - 6, yt - 6}}));
    // The inner circle is painted white over the filled outer one to leave a ring, so it has to
    // come second.
    EXPECT_EQ(ellipses[1].m_Brush, (CPaintBrush{{255, 255, 255}, CPaintBrush::STYLE_SOLID}));
    EXPECT_EQ(TextOf("Cross-section 1").m_Points[0], (CPagePoint{kHalfWidth + 10, yt + 2 * kLine}));
    // The four texts stand at two lines above the top of the square, one above, level with it and
    // one below, which puts the thickness at yt - kLine.
    EXPECT_EQ(TextOf("Thickness = 0.02 m").m_Points[0], (CPagePoint{kHalfWidth + 10, yt - kLine}));

    // A solid square pile of varying width shows its first table value.
    CCapacityModelBuilder square;
    Load(square);
    Model().m_PileGeometry.SetCircular(0);
    Stepped({{0.0, 0.75}, {5.0, 0.6}});
    m_View.m_iCrossSection = 0;
    m_View.DrawSectionSketch(m_Painter);
    EXPECT_EQ(m_Painter.GetTexts(),
              (std::vector<std::string>{"Cross-section 1", "Solid square pile", "Width = 0.75 m"}));
    EXPECT_EQ(Of(Primitive::RECTANGLE).size(), 1u);

    // The dimensions follow the document's length unit: 0.9 m and 0.02 m are 900 mm and 20 mm.
    CCapacityModelBuilder again;
    again.HollowCircular(0.9f, 0.02f);
    Load(again);
    // The unit is a setting of the document. GoogleTest creates a new fixture for each test, so
    // the change does not reach other tests.
    ASSERT_TRUE(m_Document.m_Units.SetCurSel(Tarko::DIMENSION_LENGTH, 1)); // mm
    m_View.DrawSectionSketch(m_Painter);
    EXPECT_TRUE(HasText("Diameter = 900.00 mm"));
    EXPECT_TRUE(HasText("Thickness = 20.00 mm"));
}

TEST_F(GraphicsViewSketchesTest, AnHSectionHasFlangesAWebAndFourDimensions)
{
    CCapacityModelBuilder builder;
    Load(builder);
    PileGeometry& pile = Model().m_PileGeometry;
    // The value 2 selects the H section, neither solid nor hollow, and with it the four flange and
    // web dimensions that are set next.
    pile.SetSolid(2);
    pile.SetFlangeWidth(0.3f);
    pile.SetFlangeThk(0.02f);
    pile.SetWebDepth(0.35f);
    // As a float, 0.015 is stored slightly below its decimal value, so two decimals in metres
    // print 0.01 and not 0.02. In centimetres the same value prints as 1.50.
    pile.SetWebThk(0.015f);
    m_View.DrawSectionSketch(m_Painter);
    EXPECT_EQ(m_Painter.GetTexts(),
              (std::vector<std::string>{"Cross-section 1", "H-Davo", "Flange width = 0.30 m",
                                        "Flange thickness = 0.02 m", "Web depth = 0.35 m", "Web thickness = 0.01 m"}));
    // The box from -17 to 17 and from y = 15 to 49; the web between 46 / 2 and 34 / 2 above 15.
    const auto outline = Of(Primitive::POLYGON);
    ASSERT_EQ(outline.size(), 1u);
    const std::vector<CPagePoint> expected{{17, 15},  {17, 49},  {11, 49},  {11, 35},  {-11, 35}, {-11, 49},
                                           {-17, 49}, {-17, 15}, {-11, 15}, {-11, 29}, {11, 29},  {11, 15}};
    // The section lies on its side: the flanges are the upright strips from x = 11 to 17 and from
    // -17 to -11, and the web joins them between y = 29 and 35, centred on the middle of the box
    // at 32.
    EXPECT_EQ(outline[0].m_Points, expected);
    // The sixth text in a column that starts two lines above the box's top, hence three lines
    // below it.
    EXPECT_EQ(TextOf("Web thickness = 0.01 m").m_Points[0], (CPagePoint{27, 49 - 3 * kLine}));

    m_Painter.Clear();
    ASSERT_TRUE(m_Document.m_Units.SetCurSel(Tarko::DIMENSION_LENGTH, 2)); // cm
    m_View.DrawSectionSketch(m_Painter);
    EXPECT_EQ(m_Painter.GetTexts(), (std::vector<std::string>{"Cross-section 1", "H-Davo", "Flange width = 30.00 cm",
                                                              "Flange thickness = 2.00 cm", "Web depth = 35.00 cm",
                                                              "Web thickness = 1.50 cm"}));
}

// The note needs both a single length and a capacity result. With a range of lengths there is no
// one embedment depth to quote, and without results there is no capacity.
TEST_F(GraphicsViewSketchesTest, TheIS2911NoteGivesTheAllowableCapacityOfASingleLength)
{
    // Each call loads a fresh model and draws it, so the three combinations do not influence one
    // another. The capacity level is added only when the results were kept, as AddCapacityLevel
    // requires.
    const auto build = [this](bool range, bool results) {
        CCapacityModelBuilder builder;
        builder.CodeBased(AnalysisOptions::IS2911)
            .PileTop(1.0f)
            .Drained("Sand", 32.0f)
            .Profile("P")
            .Layer(2.0f, "Sand");
        if (range)
            builder.LengthRange(10.0f, 15.0f, 5);
        Load(builder, results);
        if (results)
            AddCapacityLevel(13.0f).SetDesignCap(1234.567e3f);
        m_View.DrawSectionSketch(m_Painter);
    };
    const std::string first = "As per IS 2911, the allowable capacity(compression) for a pile with this";
    build(false, true);
    // The ground at depth 2, the pile top 1 m below it: 10 m of pile down to the level at depth 13.
    EXPECT_EQ(TextOf(first).m_Points[0].m_Y, std::trunc(-200.0 + 15.0) + 2 * kHalfWidth - kLine);
    EXPECT_EQ(TextOf("cross section and embedment depth 10.00 m is 1234.57 kN").m_Points[0].m_Y,
              std::trunc(-200.0 + 15.0) + 2 * kHalfWidth - 2 * kLine);
    // The second pair repeats the single length that did produce the note, this time without
    // results, which shows that the results alone make the difference.
    for (const auto& [range, results] : {std::pair{true, true}, std::pair{false, false}}) {
        m_Painter.Clear();
        build(range, results);
        EXPECT_FALSE(HasText(first));
    }
}

TEST_F(GraphicsViewSketchesTest, ACrossSectionBeyondTheListDrawsNoPileAndNoSection)
{
    CCapacityModelBuilder builder;
    Load(builder);
    // The model has one cross-section, so 1 is the first index past the end and -1 stands for no
    // selection. Both drawing methods have to check the index before reaching into the list.
    for (const int index : {1, -1}) {
        m_View.m_iCrossSection = index;
        m_View.DrawSectionSketch(m_Painter);
        m_View.DrawPileElevation(m_Painter);
    }
    EXPECT_TRUE(m_Painter.GetPrimitives().empty());
}

// ---- Vertical text and the capacity plot ----

TEST_F(GraphicsViewSketchesTest, VerticalTextReadsDownwardFromItsBottomCentre)
{
    CCapacityModelBuilder builder;
    Load(builder);
    m_View.m_nFontSize = 120;
    m_View.DrawVerticalText(m_Painter, 10.0, -20.0, "Max. length");
    ASSERT_EQ(m_Painter.GetPrimitives().size(), 1u);
    const Primitive& text = m_Painter.GetPrimitives()[0];
    EXPECT_EQ(text.m_Points[0], (CPagePoint{10.0, -20.0}));
    // The vertical font takes over the view's font size and adds only the rotation.
    EXPECT_EQ(text.m_Font, (CPaintFont{CPaintFont::kArial, 120, -900}));
    EXPECT_EQ(text.m_Align, (CTextAlign{CTextAlign::CENTRE, CTextAlign::BOTTOM}));
    // The angle is back at 0 afterwards; otherwise the texts drawn next would be turned as well.
    EXPECT_EQ(m_Painter.GetFont(), (CPaintFont{CPaintFont::kArial, 120, 0}));
}

// Checks how the sketches work together: clipping first, then the soil column, then the optional
// water level, the section and the pile with its length, and the brush restored at the end.
TEST_F(GraphicsViewSketchesTest, TheCapacityPlotDrawsTheSketchesInsideThePlot)
{
    for (const bool water : {false, true}) {
        SCOPED_TRACE(water);
        CCapacityModelBuilder builder;
        builder.Drained("Sand", 32.0f).Profile("P").Layer(0.0f, "Sand").Groundwater({{2.0, 0.0}});
        Load(builder);
        m_View.m_bWater = water;
        // An A4 page in tenths of a millimetre, 210 x 297 mm. Layout comes before drawing, and the
        // expected clip rectangle is read from m_rectPlot afterwards, so the test does not fix the
        // margins.
        m_View.Layout({2100.0, 2970.0});
        m_View.DrawCapacityPlot(m_Painter);
        const auto& primitives = m_Painter.GetPrimitives();
        ASSERT_FALSE(primitives.empty());
        // The clip has to be in force before anything else is drawn, because it affects only later
        // output and the sketches may reach beyond the plot.
        EXPECT_EQ(primitives[0].m_eKind, Primitive::CLIP);
        EXPECT_EQ(primitives[0].m_Points,
                  (std::vector<CPagePoint>{{m_View.m_rectPlot.m_Left, m_View.m_rectPlot.m_Bottom},
                                           {m_View.m_rectPlot.m_Right, m_View.m_rectPlot.m_Top}}));
        // The bands are filled across the full width, so drawn any later they would cover the pile
        // and the section.
        EXPECT_EQ(primitives[1].m_eKind, Primitive::RECTANGLE); // the soil column first
        // The water triangle is the only polyline in the plot, which makes the count a direct test
        // of the m_bWater switch.
        EXPECT_EQ(Of(Primitive::POLYLINE).size(), water ? 1u : 0u);
        // The section and the pile in the plot's grey brush and pen 1; the null brush after.
        EXPECT_EQ(Of(Primitive::ELLIPSE).at(0).m_Brush, Tarko::CPlot::SelectBrush(-1, 1, false));
        EXPECT_EQ(Of(Primitive::ELLIPSE).at(0).m_Pen, Tarko::CPlot::SelectPen(1, 1, 1.0));
        EXPECT_TRUE(HasText("Length = 10.00 m"));
        EXPECT_EQ(m_Painter.GetBrush(), CPaintBrush{});
        m_Painter.Clear();
    }
}

} // namespace
