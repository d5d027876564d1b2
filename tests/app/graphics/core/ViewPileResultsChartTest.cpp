// The capacity charts over a document whose results are set by hand: capacity types, values, levels and axes, curves, drop-lists, subtitles, the swap, updates and the chart labels.
#include "app/graphics/core/ViewPileResultsChart.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/graphics/core/PileCapacityCharts.h"
#include "app/graphics/core/PileFrameMultiDroplist.h"
#include "app/ui/core/RecordingPainter.h"
#include "tests/common/TestDocument.h"

#include "framework/BaseUnits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using CSelections = CToolBarMultiDroplist::CSelections;
using CContents = CToolBarMultiDroplist::CContents;
using ChartSelection = CViewPileResultsChart::ChartSelection;
using Tarko::Data::CCurvePoint;

// Levels of a section result: depth, then capacities that tell the getters apart (N), and five
// compression and two tension criteria.
CLoadResult Level(float depth, float scale = 1.0f)
{
    // Each capacity has a thousand of its own, so a value read through the wrong getter shows in
    // the result. The scale multiplies the capacities and not the depth: Level(12, 2) has an
    // ultimate capacity of 8000 N, drawn as 8 kN.
    CLoadResult level;
    level.SetDepth(depth);
    level.SetExtSF(1000.0f * scale);
    level.SetExtSFTension(2000.0f * scale);
    level.SetEndBear(3000.0f * scale);
    level.SetUltimateCap(4000.0f * scale);
    level.SetUltimateCapTension(5000.0f * scale);
    level.SetDesignCap(6000.0f * scale);
    level.SetDesignCapTension(7000.0f * scale);
    level.SetAllowableCap(8000.0f * scale);
    level.SetAllowableCapTension(9000.0f * scale);
    level.SetIntSF(10000.0f * scale);
    level.SetWallEndBear(11000.0f * scale);
    level.SetPlugEndBear(12000.0f * scale);
    // The largest criterion comes first and equals the design capacity set above, 6000 N here and
    // 7000 N in tension, times the scale.
    for (const double criterion : {6000.0, 5000.0, 4000.0, 3000.0, 2000.0})
        level.DesignCapCriteria.emplace_back(criterion * scale, Tarko::StorageName{});
    for (const double criterion : {7000.0, 6000.0})
        level.DesignCapTensionCriteria.emplace_back(criterion * scale, Tarko::StorageName{});
    return level;
}

// A document whose model has `sections` solid cross-sections, two soil profiles in the current
// stage (tops 0 and 2 m) and for each profile and section the levels at depths 11, 12 and 13 m;
// datum DEPTH, working load with a global factor, both directions.
class ViewPileResultsChartTest : public ::testing::Test, public PileTest::CTestDocument<>
{
protected:
    // Every test starts with one cross-section; those that need more call MakeModel again.
    ViewPileResultsChartTest() { MakeModel(1); }

    // Resets stage 0 and replaces all results by those of a single stage. Further stages and the
    // current stage number stay as they are, so a test that changed them has to put them back
    // itself. The model must already hold a stage, as at(0) throws otherwise.
    void MakeModel(int sections)
    {
        CPileData& model = Model();
        model.m_AnalysisOptions.SetDatum(AnalysisOptions::DEPTH);
        model.m_AnalysisOptions.SetDesignOp(AnalysisOptions::WORKING_LOAD);
        model.m_AnalysisOptions.SetWLCalcComp(true);
        model.m_AnalysisOptions.SetWLCalcTens(true);
        model.m_AnalysisOptions.SetGlobalFOS_WL(true);
        // The tests use 1 for a solid pile, 2 for an H-section and 0 for a hollow one; the value
        // decides which capacity types are offered.
        model.m_PileGeometry.SetSolid(1);
        model.m_PileGeometry.GetPileDimArray().assign(static_cast<std::size_t>(sections), CPileCrossSectionDim());
        model.m_Stages.at(0).m_SoilProfiles.assign(2, CSoilProfile());
        for (int p = 0; p < 2; ++p) {
            CSoilProfile& profile = model.m_Stages[0].m_SoilProfiles[static_cast<std::size_t>(p)];
            profile.SetName(p == 0 ? "Borehole A" : "Borehole B");
            PileGeoLayer layer;
            layer.SetTopLevel(2.0f * static_cast<float>(p));
            profile.GetLayersArray().assign(1, layer);
        }
        // One section result is copied to every section and profile, so curves of different
        // sections coincide until a test changes the levels of one of them.
        CSectionResult section;
        section.m_LoadResults = {Level(11.0f), Level(12.0f, 2.0f), Level(13.0f, 3.0f)};
        CSoilProfileResult profile;
        profile.m_SectionResults.assign(static_cast<std::size_t>(sections), section);
        CStageResults stage;
        stage.m_SoilProfileResults.assign(2, profile);
        model.m_StageResults = {stage};
    }

    // Attaches the document but builds nothing. The chart works on the fixture's own document, so
    // a change made through Model() shows at the chart's next build or update.
    template <class Chart>
    std::unique_ptr<Chart> Make()
    {
        auto chart = std::make_unique<Chart>();
        chart->SetDocument(&m_Document);
        return chart;
    }

    // Builds the chart with the selection, axes included.
    static void Build(CViewPileResultsChart& chart, ChartSelection selection)
    {
        // The selection is a copy, so setting the flag leaves the caller's alone. In the braces
        // passed by the tests the cross-section index comes first and the soil-profile index
        // second, then the capacity type, the input type (0 pile length, 1 level) and whether
        // compression is shown.
        selection.m_bRebuildAxes = true;
        chart.BuildChart(selection);
    }

    static const Tarko::Data::CGraphData& Data(const CViewPileResultsChart& chart) { return *chart.m_pGraphData; }
    static const Tarko::Data::CGraphStyle& Style(const CViewPileResultsChart& chart) { return *chart.m_pGraphStyle; }
};

// The 1-based catalogue position of a unit.
int UnitPosition(Tarko::Dimension dimension, const std::string& name)
{
    // The catalogue counts from 0 and the result from 1, which leaves 0 to mean that no unit has
    // the name. A chart label takes the result as it is; the document's unit selection needs it
    // less 1.
    for (int i = 0; i < Tarko::Data::CBaseUnits::NumUnits(dimension); ++i)
        if (Tarko::Data::CBaseUnits::String(dimension, i) == name)
            return i + 1;
    return 0;
}

// The names come in curve order, so comparing the whole list also checks the order of the curves.
std::vector<std::string> CurveNames(const Tarko::Data::CGraphData& data)
{
    std::vector<std::string> names;
    for (const Tarko::Data::CCurveData& curve : data.GetCurves())
        names.push_back(curve.GetName());
    return names;
}

// The same flags go through every pile kind and method; the expected types are listed in the order
// of the drop-list, so position and type can be compared one by one.
TEST_F(ViewPileResultsChartTest, CapacityTypesFollowThePileAndWhatTheMethodComputes)
{
    struct Row
    {
        const char* m_szNote;
        int m_iSolid;
        AnalysisOptions::CALC_METH m_eMethod;
        bool m_bCompression, m_bTension;
        std::vector<int> m_Types;
    };
    const Row rows[] = {
        {"solid, compression only", 1, AnalysisOptions::WORKING_LOAD, true, false, {0, 2, 3, 5}},
        {"solid, both", 1, AnalysisOptions::WORKING_LOAD, true, true, {0, 1, 2, 3, 4, 5, 6}},
        {"H-section, tension only", 2, AnalysisOptions::DESIGN_RESISTANCE, false, true, {1, 4, 6}},
        {"hollow, both", 0, AnalysisOptions::WORKING_LOAD, true, true, {7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {"code based computes both whatever the flags say",
         1,
         AnalysisOptions::CODE_BASED,
         false,
         false,
         {0, 1, 2, 3, 4, 5, 6}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_szNote);
        AnalysisOptions& options = Model().m_AnalysisOptions;
        Model().m_PileGeometry.SetSolid(row.m_iSolid);
        options.SetDesignOp(row.m_eMethod);
        // The flags are set for both methods, so a row's pair holds whichever method it names. The
        // code-based row sets all four to false and still expects both directions.
        options.SetWLCalcComp(row.m_bCompression);
        options.SetWLCalcTens(row.m_bTension);
        options.SetDRCalcComp(row.m_bCompression);
        options.SetDRCalcTens(row.m_bTension);
        auto chart = Make<CViewPileCrossSectionsCapacityChart>();
        CSelections selections{0, 0, 0};
        CContents contents;
        ASSERT_TRUE(chart->GetDroplistContents(selections, contents));
        // The map is read after the drop-lists are filled and gives the type at each list
        // position: for a solid pile in compression only, position 1 is type 2.
        EXPECT_EQ(chart->GetCapacityTypeMap(), row.m_Types);
        // The three lists are soil profile, capacity type and input type, so index 1 is the one
        // under test.
        ASSERT_EQ(contents.size(), 3u);
        ASSERT_EQ(contents[1].size(), row.m_Types.size());
        for (std::size_t i = 0; i < row.m_Types.size(); ++i)
            EXPECT_EQ(contents[1][i], Model().StringifyEnum(static_cast<CPileData::CapacityType>(row.m_Types[i])));
        // Types run from 0 to 15; -1 and 16 are tried as well and must be refused like any type
        // that is not in the row.
        for (int type = -1; type <= 16; ++type)
            EXPECT_EQ(chart->IsCapacityTypeAvailable(type), std::ranges::count(row.m_Types, type) == 1) << type;
    }
    // The first row's names, as a user reads them; type 14 as the engine names it.
    Model().m_PileGeometry.SetSolid(1);
    // The rows above left other settings behind, so the pile, method and flags of the first row
    // are set again before its names are read.
    Model().m_AnalysisOptions.SetDesignOp(AnalysisOptions::WORKING_LOAD);
    Model().m_AnalysisOptions.SetWLCalcComp(true);
    Model().m_AnalysisOptions.SetWLCalcTens(false);
    auto chart = Make<CViewPileCrossSectionsCapacityChart>();
    CSelections selections{0, 0, 0};
    CContents contents;
    chart->GetDroplistContents(selections, contents);
    EXPECT_EQ(contents[1], (std::vector<std::string>{"Skin friction (C)", "End bearing", "Ultimate capacity (C)",
                                                     "Allowable capacity (C)"}));
    EXPECT_EQ(Model().StringifyEnum(CPileData::HOLLOW_ALLOWABLE_CAPACITY_C), "Allowable capacity (C)");

    // A type outside 0 to 15 gives -1 N at every level.
    Build(*chart, {0, 0, 16, 1, true, true});
    // An unknown type still gives a curve with its levels; -1 N divided by 1000 is the -0.001 kN
    // expected.
    ASSERT_EQ(Data(*chart).NumCurve(), 1);
    for (const CCurvePoint& point : Data(*chart).GetCurve(0).GetPoints())
        EXPECT_DOUBLE_EQ(point.m_X, -0.001);
}

// Types 5 and 6 are each one quantity under one name in every chart: the allowable capacity under
// the working-load method (whose design capacity is not computed), the design capacity otherwise.
TEST_F(ViewPileResultsChartTest, DesignCapacityIsOneQuantityUnderOneNameInEveryChart)
{
    // kN of the first level (scale 1): design 6, allowable 8; in tension design 7, allowable 9.
    struct Row
    {
        const char* m_szNote;
        bool m_bSoilProfiles;
        AnalysisOptions::CALC_METH m_eMethod;
        CPileData::CapacityType m_eType;
        double m_dExpected;
        const char* m_szName;
    };
    // Both methods read the same level. Type 5 takes the allowable 8000 N under working load,
    // drawn as 8 kN, and the design 6000 N under design resistance, drawn as 6 kN; the name has to
    // change along with the value.
    const Row rows[] = {
        {"cross-sections chart, working load", false, AnalysisOptions::WORKING_LOAD, CPileData::DESIGN_CAPACITY_C, 8.0,
         "Allowable capacity (C)"},
        {"soil-profiles chart, working load", true, AnalysisOptions::WORKING_LOAD, CPileData::DESIGN_CAPACITY_C, 8.0,
         "Allowable capacity (C)"},
        {"cross-sections chart, design resistance", false, AnalysisOptions::DESIGN_RESISTANCE,
         CPileData::DESIGN_CAPACITY_C, 6.0, "Design capacity (C)"},
        {"soil-profiles chart, design resistance", true, AnalysisOptions::DESIGN_RESISTANCE,
         CPileData::DESIGN_CAPACITY_C, 6.0, "Design capacity (C)"},
        {"cross-sections chart, working load, tension", false, AnalysisOptions::WORKING_LOAD,
         CPileData::DESIGN_CAPACITY_T, 9.0, "Allowable capacity (T)"},
        {"soil-profiles chart, working load, tension", true, AnalysisOptions::WORKING_LOAD,
         CPileData::DESIGN_CAPACITY_T, 9.0, "Allowable capacity (T)"},
        {"cross-sections chart, design resistance, tension", false, AnalysisOptions::DESIGN_RESISTANCE,
         CPileData::DESIGN_CAPACITY_T, 7.0, "Design capacity (T)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_szNote);
        Model().m_AnalysisOptions.SetDesignOp(row.m_eMethod);
        // The pointer is to the common base, so both kinds of chart go through the same checks.
        std::unique_ptr<CViewPileResultsChart> chart;
        if (row.m_bSoilProfiles)
            chart = Make<CViewPileSoilProfilesCapacityChart>();
        else
            chart = Make<CViewPileCrossSectionsCapacityChart>();
        Build(*chart, {0, 0, row.m_eType, 1, true, true});
        ASSERT_GE(Data(*chart).NumCurve(), 1);
        EXPECT_DOUBLE_EQ(Data(*chart).GetCurve(0).GetPoints().at(0).m_X, row.m_dExpected);
        EXPECT_EQ(Model().StringifyEnum(row.m_eType), row.m_szName);
        // The subtitle has to carry the name the model gives the type, so that list and chart
        // cannot disagree.
        EXPECT_NE(Data(*chart).GetSubTitle().find(row.m_szName), std::string::npos) << Data(*chart).GetSubTitle();
    }
}

TEST_F(ViewPileResultsChartTest, LevelsAndAxesByDatumAndInputType)
{
    struct Row
    {
        const char* m_szNote;
        AnalysisOptions::DATUM m_eDatum;
        int m_iInputType;
        float m_fTop, m_fPileTop, m_fLevel; // first layer's top, pile top position, level (m)
        const char* m_szLengthUnit;
        const char* m_szTitle;
        // 1 draws larger values upwards, as for elevations; -1 draws them downwards, as for depths
        // and for pile lengths under either datum.
        int m_iDirection;
        double m_dY;
    };
    // By elevation the length is the layer top less the pile top less the level: 5 - 0.5 - (-5.5)
    // = 10 m. By depth it is the level less the pile top. An axis of levels leaves the pile top
    // out, so depth 11 stays 11 with the head 1 m down.
    const Row rows[] = {
        {"elevation", AnalysisOptions::ELEVATION, 1, 5.0f, 0.5f, -5.5f, "m", "Elevation [mOD]", 1, -5.5},
        // A 10 m pile whose top lies 0.5 m below the ground at 5 m.
        {"pile length by elevation", AnalysisOptions::ELEVATION, 0, 5.0f, 0.5f, -5.5f, "m", "Davo Length [m]", -1,
         10.0},
        // Measured from the pile head 1 m down: 11 - 1.
        {"pile length by depth", AnalysisOptions::DEPTH, 0, 0.0f, 1.0f, 11.0f, "m", "Davo Length [m]", -1, 10.0},
        {"depth", AnalysisOptions::DEPTH, 1, 0.0f, 1.0f, 11.0f, "m", "Depth [m]", -1, 11.0},
        {"depth in millimetres", AnalysisOptions::DEPTH, 1, 0.0f, 1.0f, 11.0f, "mm", "Depth [mm]", -1, 11000.0},
        {"pile length in millimetres", AnalysisOptions::DEPTH, 0, 0.0f, 1.0f, 11.0f, "mm", "Davo Length [mm]", -1,
         10000.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_szNote);
        Model().m_AnalysisOptions.SetDatum(row.m_eDatum);
        // Only the first profile and section are changed, which are the ones that the selection
        // below names.
        Model().m_Stages[0].m_SoilProfiles[0].GetLayersArray()[0].SetTopLevel(row.m_fTop);
        Model().m_PileGeometry.SetPileTopPosition(row.m_fPileTop);
        // A single level replaces the three of the model, so point 0 of the curve is the row's
        // own.
        Model().m_StageResults[0].m_SoilProfileResults[0].m_SectionResults[0].m_LoadResults = {Level(row.m_fLevel)};
        // SetCurSel counts from 0, hence the - 1. The choice outlasts the row, so each row sets
        // its own unit before its chart is built.
        ASSERT_TRUE(m_Document.m_Units.SetCurSel(Tarko::DIMENSION_LENGTH,
                                                 UnitPosition(Tarko::DIMENSION_LENGTH, row.m_szLengthUnit) - 1));
        auto chart = Make<CViewPileCrossSectionsCapacityChart>();
        Build(*chart, {0, 0, 0, row.m_iInputType, true, true});
        EXPECT_EQ(chart->m_nOrdinateDirection, row.m_iDirection);
        EXPECT_EQ(Style(*chart).GetAbscissa().GetLabel(), "Capacity [kN]");
        EXPECT_EQ(Style(*chart).GetOrdinate().GetLabel(), row.m_szTitle);
        ASSERT_EQ(Data(*chart).NumCurve(), 1);
        // The stored ordinate has no direction in it: a depth of 11 m is kept as 11, and the sign
        // is applied apart from it through m_nOrdinateDirection.
        EXPECT_DOUBLE_EQ(Data(*chart).GetCurve(0).GetPoints().at(0).m_Y, row.m_dY);
    }
    // The style of a rebuild with axes.
    auto chart = Make<CViewPileCombinationCapacityChart>();
    Build(*chart, {});
    EXPECT_FALSE(Style(*chart).GetBorder());
    // The combination chart has a wider legend than the cross-sections chart, 125 against the 100
    // checked below.
    EXPECT_DOUBLE_EQ(Style(*chart).GetLegendWidth(), 125.0);
    EXPECT_DOUBLE_EQ(Style(*chart).GetMargin(), 0.15);
    EXPECT_EQ(Style(*chart).GetAbscissa().GetLocation(), 3);
    EXPECT_TRUE(Style(*chart).GetOrdinate().GetMinor());
    auto sections = Make<CViewPileCrossSectionsCapacityChart>();
    Build(*sections, {});
    EXPECT_DOUBLE_EQ(Style(*sections).GetLegendWidth(), 100.0);
    EXPECT_EQ(Data(*sections).GetTitle(), "Davo Capacity Chart - Cross Sections");
}

TEST_F(ViewPileResultsChartTest, OneCurvePerCrossSectionWithItsColourAndPoints)
{
    auto chart = Make<CViewPileCrossSectionsCapacityChart>();
    // The curve holds one point for each level, in the order of the results, with the capacity as
    // abscissa and the level as ordinate.
    Build(*chart, {0, 0, CPileData::ULTIMATE_CAPACITY_C, 1, true, true});
    ASSERT_EQ(Data(*chart).NumCurve(), 1);
    const Tarko::Data::CCurveData& curve = Data(*chart).GetCurve(0);
    EXPECT_EQ(curve.GetName(), "Section 1: " + Model().GetCrosssectionDescription(0));
    EXPECT_EQ(curve.GetLineStyle(),
              (Tarko::Data::CStyleData{Tarko::Data::CStyleData::KIND_LINE, 1, {238, 0, 0}, 1, 3}));
    EXPECT_EQ(curve.GetSymbolStyle(),
              (Tarko::Data::CStyleData{Tarko::Data::CStyleData::KIND_SYMBOL, 1, {238, 0, 0}, 1, 3, 0, 20}));
    // Ultimate capacity 4, 8 and 12 kN at depths 11, 12 and 13 m.
    EXPECT_EQ(curve.GetPoints(), (std::vector<CCurvePoint>{{4.0, 11.0}, {8.0, 12.0}, {12.0, 13.0}}));

    // The same chart is built again over a model that has grown to nine sections, so the curves
    // must follow the model and not the earlier build.
    MakeModel(9);
    Build(*chart, {0, 0, CPileData::ULTIMATE_CAPACITY_C, 1, true, true});
    ASSERT_EQ(Data(*chart).NumCurve(), 9);
    EXPECT_EQ(Data(*chart).GetCurve(3).GetLineStyle().m_Colour, (CPaintColour{255, 255, 0}));
    // The colours start again after eight: index 8 has the red of index 0.
    EXPECT_EQ(Data(*chart).GetCurve(8).GetLineStyle().m_Colour, (CPaintColour{238, 0, 0})) << "the ninth";
    // rfind with position 0 tests only the start of the name. The number shown is the index plus
    // 1.
    EXPECT_EQ(Data(*chart).GetCurve(8).GetName().rfind("Section 9: ", 0), 0u);
}

// The length along the pile depends on the top of the first layer. With tops at 0 and 2 m, the
// same level has to give two different lengths, which a chart that used the first profile for all
// would miss.
TEST_F(ViewPileResultsChartTest, SoilProfilesChartTakesEachProfilesOwnFirstLayer)
{
    Model().m_AnalysisOptions.SetDatum(AnalysisOptions::ELEVATION);
    auto chart = Make<CViewPileSoilProfilesCapacityChart>();
    // Elevation 11 lies above both tops, so the lengths come out negative; the sign is kept and
    // nothing is cut off at zero.
    Build(*chart, {0, 0, CPileData::SKIN_FRICTION_C, CPileData::PILE_LENGTH, true, true});
    EXPECT_EQ(CurveNames(Data(*chart)),
              (std::vector<std::string>{"Soil profile 1: Borehole A", "Soil profile 2: Borehole B"}));
    // Elevation 11 below a top at 0 and at 2, pile top 0: lengths -11 and -9.
    EXPECT_DOUBLE_EQ(Data(*chart).GetCurve(0).GetPoints().at(0).m_Y, -11.0);
    EXPECT_DOUBLE_EQ(Data(*chart).GetCurve(1).GetPoints().at(0).m_Y, -9.0);
    EXPECT_EQ(Data(*chart).GetCurve(1).GetLineStyle().m_Colour, (CPaintColour{0, 255, 0}));
}

TEST_F(ViewPileResultsChartTest, CombinationCurvesFollowTheMethodAndDirection)
{
    // Every value is different, so the abscissa of a point tells which position of the list it was
    // read from.
    CLoadResult::CValueList compression, tension;
    for (const double value : {1.0e5, 2.0e5, 3.0e5, 4.0e5, 5.0e5})
        compression.emplace_back(value, Tarko::StorageName{});
    for (const double value : {7.0e4, 8.0e4})
        tension.emplace_back(value, Tarko::StorageName{});
    // All three levels get the same lists, but only in the first section of the first profile,
    // which the default selection shows.
    for (CLoadResult& level : Model().m_StageResults[0].m_SoilProfileResults[0].m_SectionResults[0].m_LoadResults) {
        level.DesignCapCriteria = compression;
        level.DesignCapTensionCriteria = tension;
    }
    // Several factors are switched on together so that there are at least four combinations and
    // the colour of the fourth can be checked.
    Model().m_AnalysisOptions.SetGlobalFOS_WL(true);
    Model().m_AnalysisOptions.SetPartialFOS_WL(true);
    Model().m_AnalysisOptions.SetShaftOnlyFOS_WL(true);
    Model().m_AnalysisOptions.SetLimitingPileStress_WL(true);
    Model().m_AnalysisOptions.SetShaftOnlyFOS_T_WL(true);
    auto chart = Make<CViewPileCombinationCapacityChart>();
    Build(*chart, {});
    // The expected number comes from the model, so the test does not depend on how many
    // combinations these switches produce.
    const int criteria = Model().NumCriteriaDescription(true, true);
    ASSERT_GE(criteria, 4);
    ASSERT_EQ(Data(*chart).NumCurve(), criteria);
    int position = 0;
    // The call also sets position, the place of this criterion in a level's list. The
    // description's own index is not used for that below, since the two need not agree.
    const std::string first = Model().GetCriteriaDescription(0, true, true, position);
    EXPECT_EQ(Data(*chart).GetCurve(0).GetName(), "Combination 1: " + first + " (C) ");
    // The criteria are in N and the axis in kN: 1.0e5 N would be drawn as 100.
    EXPECT_DOUBLE_EQ(Data(*chart).GetCurve(0).GetPoints().at(0).m_X,
                     compression.at(static_cast<std::size_t>(position)) / 1000.0);
    EXPECT_EQ(Data(*chart).GetCurve(3).GetLineStyle().m_Colour, (CPaintColour{0, 0, 0})) << "the fourth is black";

    // Tension: the tension criteria only.
    Build(*chart, {0, 0, 0, 0, false, true});
    ASSERT_GE(Model().NumCriteriaDescription(false, true), 1);
    ASSERT_EQ(Data(*chart).NumCurve(), Model().NumCriteriaDescription(false, true));
    for (const std::string& name : CurveNames(Data(*chart))) {
        // The names end in a space after the bracket, so the suffix compared has to contain it
        // too.
        EXPECT_TRUE(name.ends_with("(T) ")) << name;
        EXPECT_EQ(name.find("(C)"), std::string::npos) << name;
    }

    // A level whose list is too short for a criterion's position gives that curve no point there.
    Model().m_StageResults[0].m_SoilProfileResults[0].m_SectionResults[0].m_LoadResults[1].DesignCapCriteria.clear();
    Build(*chart, {});
    // The second of three levels has lost its list, so the curve passes from the first level to
    // the third with two points and no zero in between.
    EXPECT_EQ(Data(*chart).GetCurve(0).GetNumPoint(), 2);

    // Code based: as many as level 0's list holds (within the code's criteria).
    Model().m_AnalysisOptions.SetDesignOp(AnalysisOptions::CODE_BASED);
    compression.resize(2);
    // Level 0 now has two entries, level 1 none and level 2 still five; the number of curves must
    // be taken from level 0 alone.
    Model().m_StageResults[0].m_SoilProfileResults[0].m_SectionResults[0].m_LoadResults[0].DesignCapCriteria =
        compression;
    Build(*chart, {});
    // The model's number of descriptions is a second limit: with one description there would be
    // one curve although the list holds two values.
    EXPECT_EQ(Data(*chart).NumCurve(), std::min(2, Model().NumCriteriaDescription(true, true)));
}

// Drop-lists in order, with their captions and the items of the test model (two soil profiles,
// two cross-sections, datum DEPTH).
TEST_F(ViewPileResultsChartTest, DropListsOfEachChart)
{
    // Two profiles and two sections give every index list two items, enough to tell a valid
    // position 1 from one beyond the end.
    MakeModel(2);
    struct Row
    {
        std::unique_ptr<CViewPileResultsChart> m_pChart;
        std::vector<std::string> m_Captions;
        std::vector<std::string> m_First; // each list's first item... its first two for the section lists
    };
    // The rows own their charts through unique_ptr and cannot be copied, so they are pushed one at
    // a time instead of being given as an initialiser list.
    std::vector<Row> rows;
    rows.push_back({Make<CViewPileCrossSectionsCapacityChart>(), {"Soil profile", "Capacity type", "Input type"}, {}});
    rows.push_back({Make<CViewPileSoilProfilesCapacityChart>(), {"Cross section", "Capacity type", "Input type"}, {}});
    rows.push_back(
        {Make<CViewPileCombinationCapacityChart>(), {"Soil profile", "Cross section", "Capacity", "Input type"}, {}});
    const std::vector<std::string> profiles{"Soil-profiles 1", "Soil-profiles 2"};
    const std::vector<std::string> inputs{"Davo Length", "Depth"};
    // An empty entry means that the list is not compared here: the capacity types have a test of
    // their own. The spelling of the section items differs between the two charts that list them,
    // and both spellings are fixed.
    const std::vector<CContents> expected{
        {profiles, {}, inputs},
        {{"Cross Section 1", "Cross Section 2"}, {}, inputs},
        {profiles, {"Cross-Section 1", "Cross-Section 2"}, {"Compression", "Tension"}, inputs}};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE(r);
        CViewPileResultsChart& chart = *rows[r].m_pChart;
        std::vector<CPileViewMultiDroplistChart::SButtonSetSettings> titles;
        // The titles set the number of lists; the selections are sized from them, one position for
        // each list.
        chart.GetDroplistTitles(titles);
        std::vector<std::string> captions;
        for (const auto& title : titles) {
            captions.push_back(title.m_sCaption);
            EXPECT_EQ(title.m_nWidthFactor, 1);
            EXPECT_TRUE(title.m_bPlusMinus);
            EXPECT_FALSE(title.m_bAction);
        }
        EXPECT_EQ(captions, rows[r].m_Captions);
        CSelections selections(titles.size(), 0);
        chart.GetDroplistSelections(selections);
        EXPECT_EQ(selections, CSelections(titles.size(), 0)) << "a new chart's first items";
        CContents contents;
        ASSERT_TRUE(chart.GetDroplistContents(selections, contents));
        ASSERT_EQ(contents.size(), expected[r].size());
        for (std::size_t k = 0; k < contents.size(); ++k)
            if (!expected[r][k].empty()) {
                EXPECT_EQ(contents[k], expected[r][k]) << k;
            }
    }

    // A position beyond a two-item list becomes 0 in the caller's list; the others are stored.
    CViewPileResultsChart& combinations = *rows[2].m_pChart;
    // The positions are soil profile, cross section, capacity and input type. 5 is beyond the two
    // profiles and falls back to 0; the 1s stand for the second section, tension and the level
    // axis.
    CSelections selections{5, 1, 1, 1};
    CContents contents;
    ASSERT_TRUE(combinations.GetDroplistContents(selections, contents));
    EXPECT_EQ(selections, (CSelections{0, 1, 1, 1}));
    EXPECT_EQ(combinations.GetSelection().m_iSoilProfile, 0);
    EXPECT_EQ(combinations.GetSelection().m_iCrossSection, 1);
    EXPECT_FALSE(combinations.GetSelection().m_bCompression);
    EXPECT_EQ(combinations.GetSelection().m_iInputType, CPileData::LEVEL);
    // Reading the selections back gives the corrected positions, so the stored selection and the
    // list agree afterwards.
    combinations.GetDroplistSelections(selections);
    EXPECT_EQ(selections, (CSelections{0, 1, 1, 1}));

    // The capacity-type position maps to its type; an empty list stores type 0.
    CViewPileResultsChart& sections = *rows[0].m_pChart;
    // Only tension is left, so the list holds types 1, 4 and 6 and position 1 stands for type 4,
    // the ultimate capacity in tension. A position stored as the type itself would give 1.
    Model().m_AnalysisOptions.SetWLCalcComp(false);
    selections = {0, 1, 0};
    contents.clear();
    sections.GetDroplistContents(selections, contents);
    EXPECT_EQ(sections.GetSelection().m_iCapacityType, CPileData::ULTIMATE_CAPACITY_T);
    // With both directions off no capacity type is available. Position 1 then has nothing to point
    // at and is set back to 0 in the caller's list as well.
    Model().m_AnalysisOptions.SetWLCalcTens(false);
    selections = {0, 1, 0};
    contents.clear();
    sections.GetDroplistContents(selections, contents);
    EXPECT_TRUE(contents[1].empty());
    EXPECT_EQ(selections[1], 0);
    EXPECT_EQ(sections.GetSelection().m_iCapacityType, 0);
}

TEST_F(ViewPileResultsChartTest, SubtitlesNameStageSelectionAndType)
{
    MakeModel(2);
    // The stage as stored: a second stage, current.
    Model().m_Stages.push_back(Model().m_Stages[0]);
    // The results are kept in step with the stages by index, so the new stage 1 needs an entry of
    // its own to have any curves.
    Model().m_StageResults.push_back(Model().m_StageResults[0]);
    Model().m_iCurrentStage = 1;
    auto sections = Make<CViewPileCrossSectionsCapacityChart>();
    // Profile index 1 is shown as 2, since profiles and sections are numbered from 1 for the
    // reader; the stage is shown by its index, so stage index 1 reads "Stage 1".
    Build(*sections, {0, 1, CPileData::ULTIMATE_CAPACITY_C, 0, true, true});
    EXPECT_EQ(Data(*sections).GetSubTitle(), "Stage 1: Soil profile 2 - Ultimate capacity (C)");
    auto profiles = Make<CViewPileSoilProfilesCapacityChart>();
    Build(*profiles, {0, 0, CPileData::END_BEARING, 0, true, true});
    EXPECT_EQ(Data(*profiles).GetSubTitle(), "Stage 1: Cross section 1 - End bearing");
    auto combinations = Make<CViewPileCombinationCapacityChart>();
    // Section index 1 and profile index 0 are given in that order, while the subtitle names the
    // profile first. The false selects tension.
    Build(*combinations, {1, 0, 0, 0, false, true});
    EXPECT_EQ(Data(*combinations).GetSubTitle(), "Stage 1: Soil profile 1, Cross section 2 - Tension");
}

TEST_F(ViewPileResultsChartTest, SwappingExchangesCoordinatesAndTitlesAndTwiceRestores)
{
    auto chart = Make<CViewPileCrossSectionsCapacityChart>();
    Build(*chart, {0, 0, CPileData::SKIN_FRICTION_C, 1, true, true});
    // The points and labels are copied, not referenced, because the swap changes the chart they
    // come from.
    const std::vector<CCurvePoint> first = Data(*chart).GetCurve(0).GetPoints();
    const std::string abscissa = Style(*chart).GetAbscissa().GetLabel();
    const std::string ordinate = Style(*chart).GetOrdinate().GetLabel();

    EXPECT_TRUE(chart->OnCommand(Tarko::CGrGraphView::ID_SWAP_AXES));
    EXPECT_TRUE(chart->IsAxesSwapped());
    const std::vector<CCurvePoint>& swapped = Data(*chart).GetCurve(0).GetPoints();
    ASSERT_EQ(swapped.size(), first.size());
    // Each point must change places with itself only: the order of the levels along the curve
    // stays the same.
    for (std::size_t j = 0; j < first.size(); ++j)
        EXPECT_EQ(swapped[j], (CCurvePoint{first[j].m_Y, first[j].m_X}));
    EXPECT_EQ(Style(*chart).GetAbscissa().GetLabel(), ordinate);
    EXPECT_EQ(Style(*chart).GetOrdinate().GetLabel(), abscissa);

    EXPECT_TRUE(chart->OnCommand(Tarko::CGrGraphView::ID_SWAP_AXES));
    // The points are compared for equality, so a second swap has to give back the very values and
    // not a rounded conversion of them.
    EXPECT_EQ(Data(*chart).GetCurve(0).GetPoints(), first);
    EXPECT_EQ(Style(*chart).GetAbscissa().GetLabel(), abscissa);
    // The number next to the swap's is not a command of the chart, and false tells the caller that
    // it was not handled.
    EXPECT_FALSE(chart->OnCommand(Tarko::CGrGraphView::ID_SWAP_AXES + 1));
}

// Each chart is first built with curves and then built again after the model has lost what it
// shows. The curves must go, while the title and the axis label, which do not need results,
// remain.
TEST_F(ViewPileResultsChartTest, MissingResultsGiveNoCurvesAndKeepTheTitles)
{
    struct Row
    {
        const char* m_szNote;
        ChartSelection m_Selection;
        // What to do to the model between the two builds; it is empty where the selection alone
        // points outside the results.
        std::function<void(CPileData&)> m_Change;
    };
    const Row rows[] = {
        {"a soil profile and cross-section the results lack", {7, 5, 0, 0, true, true}, [](CPileData&) {}},
        {"a stage without results",
         {},
         [](CPileData& model) {
             // Only the list of stages grows. The current stage becomes 1 while the results still
             // end at index 0.
             model.m_Stages.push_back(model.m_Stages[0]);
             model.m_iCurrentStage = 1;
         }},
        {"results deleted", {}, [](CPileData& model) { model.m_StageResults.clear(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_szNote);
        // A row may have added a stage and moved to it. MakeModel undoes neither, so both are put
        // back here before the results are made again.
        Model().m_Stages.resize(1);
        Model().m_iCurrentStage = 0;
        MakeModel(1);
        std::vector<std::unique_ptr<CViewPileResultsChart>> charts;
        charts.push_back(Make<CViewPileCrossSectionsCapacityChart>());
        charts.push_back(Make<CViewPileSoilProfilesCapacityChart>());
        charts.push_back(Make<CViewPileCombinationCapacityChart>());
        for (const std::unique_ptr<CViewPileResultsChart>& each : charts) {
            Build(*each, {});
            // Without a curve to begin with, finding none after the rebuild would prove nothing.
            ASSERT_GT(Data(*each).NumCurve(), 0) << "removed by the rebuild below";
        }
        row.m_Change(Model());
        for (const std::unique_ptr<CViewPileResultsChart>& each : charts) {
            Build(*each, row.m_Selection);
            EXPECT_EQ(Data(*each).NumCurve(), 0);
            EXPECT_FALSE(Data(*each).GetTitle().empty());
            EXPECT_FALSE(Style(*each).GetOrdinate().GetLabel().empty());
        }
    }
}

// ---- The chart's life in its window ----

// A bar that keeps what the frame gives it.
class CKeepingBar : public CToolBarMultiDroplist
{
public:
    // Accepts any declaration and keeps it, so a test can ask afterwards what the frame passed on.
    bool Initialise(const std::vector<SButtonSetSettings>& declarations, double width) override
    {
        m_Declarations = declarations;
        m_dWidth = width;
        return true;
    }
    // Stores the positions as they come, with no check against the contents; any correction seen
    // in a test was made by the chart or the frame.
    void SetDroplistContents(CSelections selections, const CContents& contents) override
    {
        m_Shown = std::move(selections);
        m_Contents = contents;
    }
    void GetSelections(CSelections& selections) const override { selections = m_Shown; }
    void SetSelections(CSelections selections) override { m_Shown = std::move(selections); }
    // Steps without an upper limit; at() throws for a list that does not exist. The other
    // operations that the tests do not need do nothing.
    void OnPlus(int droplist) override { ++m_Shown.at(static_cast<std::size_t>(droplist)); }
    void OnMinus(int) override {}
    void Resize(int, int) override {}
    void ResetSelections() override {}
    void Dock() override { m_bDocked = true; }

    std::vector<SButtonSetSettings> m_Declarations;
    double m_dWidth = 0.0;
    CSelections m_Shown;
    CContents m_Contents;
    bool m_bDocked = false;
};

// Records the hints its updates see.
class CRecordingChart : public CViewPileCrossSectionsCapacityChart
{
public:
    // The hint is noted before the base class acts on it, so an update that causes another one
    // appears first in the list.
    void OnUpdate(long hint) override
    {
        m_Hints.push_back(hint);
        CViewPileCrossSectionsCapacityChart::OnUpdate(hint);
    }
    std::vector<long> m_Hints;
};

TEST_F(ViewPileResultsChartTest, InitialUpdateFillsTheFramesDropListsAndHintsRebuildOrKeep)
{
    m_Document.SetTitle("pile1.pls");
    // The frame is given a reference to the bar, so the bar is declared first and outlives it.
    CKeepingBar bar;
    CPileFrameMultiDroplist frame(bar);
    auto chart = Make<CRecordingChart>();
    // The view is made active before its initial update, so that the update finds a frame whose
    // bar and title it can fill.
    frame.SetActiveView(chart.get());
    chart->OnInitialUpdate();
    EXPECT_EQ(frame.GetFrameTitle(), "pile1.pls : Davo Capacity Chart - Cross Sections");
    EXPECT_TRUE(bar.m_bDocked);
    EXPECT_DOUBLE_EQ(bar.m_dWidth, 100.0);
    ASSERT_EQ(bar.m_Contents.size(), 3u);
    EXPECT_EQ(bar.m_Contents[2], (std::vector<std::string>{"Davo Length", "Depth"}));
    ASSERT_EQ(Data(*chart).NumCurve(), 1);
    // A strict comparison: the range must have some extent after the update, not just be set.
    EXPECT_LT(chart->m_dYRange[0], chart->m_dYRange[1]) << "rescaled";

    // Another capacity type from the bar redraws the curve with it.
    const double skin = Data(*chart).GetCurve(0).GetPoints().at(0).m_X;
    // Stands for the user picking an item. The list holds every type from 0 to 6 here, so position
    // 2 is type 2, the end bearing; the command of list index 1 then tells the frame which list
    // has changed.
    bar.m_Shown = {0, 2, 0};
    ASSERT_TRUE(frame.OnDroplistChanged(CToolBarMultiDroplist::kCommandIds[1].m_nSelect));
    EXPECT_EQ(chart->GetSelection().m_iCapacityType, CPileData::END_BEARING);
    EXPECT_NE(Data(*chart).GetCurve(0).GetPoints().at(0).m_X, skin);

    // Results deleted: the chart shows none at once, the bar's selections kept.
    Model().m_StageResults.clear();
    chart->OnUpdate(HINT_RESULTS_DELETED);
    EXPECT_EQ(Data(*chart).NumCurve(), 0);
    // The positions have to survive the loss of the results, so that the same chart returns once
    // the model is analysed again.
    EXPECT_EQ(bar.m_Shown, (CSelections{0, 2, 0}));

    // Hint 2 rebuilds with axes: a datum changed shows its level title.
    MakeModel(1);
    Model().m_AnalysisOptions.SetDatum(AnalysisOptions::ELEVATION);
    chart->OnUpdate(HINT_PILE_PROPERTIES);
    // The input type is still the first item, the pile length, so the title stays a length and the
    // direction stays -1 even with elevations.
    EXPECT_EQ(Data(*chart).NumCurve(), 1);
    EXPECT_EQ(Style(*chart).GetOrdinate().GetLabel(), "Davo Length [m]");
    EXPECT_EQ(chart->m_nOrdinateDirection, -1);

    // The swap updates the chart itself with its own hint; the menu offers it.
    chart->m_Hints.clear();
    // The hints recorded so far are dropped first, so the list below holds only what the swap
    // causes: exactly one update, with the command's own number as its hint.
    EXPECT_EQ(chart->ContextMenu().size(), 1u);
    EXPECT_TRUE(chart->OnCommand(Tarko::CGrGraphView::ID_SWAP_AXES));
    EXPECT_EQ(chart->m_Hints, (std::vector<long>{Tarko::CGrGraphView::ID_SWAP_AXES}));
}

// A chart follows every change of the results and of the stage: a new run's values, no curve and
// a note after Delete Results, the stage stepped to with its own results and subtitle; each drawn
// point lies within one page unit of the value it stands for.
TEST_F(ViewPileResultsChartTest, ChartsFollowNewRunsDeletedResultsAndStageChanges)
{
    // The page is fixed for the whole test, so positions from ToPage and positions in the recorded
    // drawing are in the same units.
    const constexpr CPageRect page{0.0, 0.0, 2970.0, 2100.0};
    // The lambda returns by value, so the recorded scene is a copy and outlasts the painter that
    // made it.
    const auto drawn = [&page](CViewPileResultsChart& chart) {
        CRecordingPainter painter;
        chart.Paint(painter, page);
        return painter.GetPrimitives();
    };
    const auto hasText = [](const std::vector<CRecordedPrimitive>& scene, const std::string& text) {
        return std::any_of(scene.begin(), scene.end(), [&](const CRecordedPrimitive& p) {
            return p.m_eKind == CRecordedPrimitive::TEXT && p.m_Text == text;
        });
    };
    // The curve's polyline (its colour, the first section's) against the values expected (kN).
    const auto expectCurve = [&](CViewPileResultsChart& chart, const std::vector<double>& kN) {
        // An ASSERT returns only from this lambda, so after a failure here the test goes on with
        // its next step.
        ASSERT_EQ(Data(chart).NumCurve(), 1);
        const std::vector<CRecordedPrimitive> scene = drawn(chart);
        // Other things are drawn as well; the colour of the first section picks out the curve,
        // which must have exactly one vertex for each level.
        const auto line = std::find_if(scene.begin(), scene.end(), [](const CRecordedPrimitive& p) {
            return p.m_eKind == CRecordedPrimitive::POLYLINE &&
                   p.m_Pen.m_Colour == CViewPileResultsChart::kSectionColours[0];
        });
        ASSERT_NE(line, scene.end());
        ASSERT_EQ(line->m_Points.size(), kN.size());
        for (std::size_t i = 0; i < kN.size(); ++i) {
            // The levels are 11, 12 and 13 m, so index i stands for 11 + i. ToPage expects a
            // signed ordinate: with direction -1 the first level is passed as -11.
            const CPagePoint at = chart.ToPage({kN[i], chart.m_nOrdinateDirection * (11.0 + static_cast<double>(i))});
            EXPECT_NEAR(line->m_Points[i].m_X, at.m_X, 1.0) << i;
            EXPECT_NEAR(line->m_Points[i].m_Y, at.m_Y, 1.0) << i;
        }
    };
    // The chart has to behave alike with a bar that supplies its selections and with none. Stages
    // added in the first pass remain in the second, but the results are back to one entry and the
    // current stage to 0.
    for (const bool withFrame : {true, false}) {
        SCOPED_TRACE(withFrame ? "in its frame" : "without a frame");
        MakeModel(1);
        Model().m_iCurrentStage = 0;
        CKeepingBar bar;
        CPileFrameMultiDroplist frame(bar);
        auto chart = Make<CViewPileCrossSectionsCapacityChart>();
        if (withFrame)
            frame.SetActiveView(chart.get());
        chart->OnInitialUpdate();
        // Ultimate capacity (type 3, position 3 of the list) against the level.
        Build(*chart, {0, 0, CPileData::ULTIMATE_CAPACITY_C, CPileData::LEVEL, true, true});
        // Brings the bar into line with the selection just built: position 1 of the last list is
        // the level. The lists would otherwise still be on their first items.
        if (withFrame)
            frame.ApplyDroplistSelections({0, 3, 1});
        chart->OnGraphicsRescale();
        expectCurve(*chart, {4.0, 8.0, 12.0});

        // A new run with a wider shaft: new values, the range rescaled to them.
        for (CLoadResult& level :
             Model().m_StageResults.at(0).m_SoilProfileResults.at(0).m_SectionResults.at(0).m_LoadResults)
            level.SetUltimateCap(level.GetUltimateCap() * 2.5f);
        chart->OnUpdate(HINT_ANALYSIS_FINISHED);
        // 4, 8 and 12 kN times 2.5. The selection was not given again, so the update has to keep
        // the capacity type by itself.
        expectCurve(*chart, {10.0, 20.0, 30.0});
        EXPECT_GE(chart->m_dXRange[1], 30.0);

        // Deleted: no curve, and the chart says why.
        Model().m_StageResults.clear();
        chart->OnUpdate(HINT_RESULTS_DELETED);
        EXPECT_EQ(Data(*chart).NumCurve(), 0);
        const std::vector<CRecordedPrimitive> empty = drawn(*chart);
        // The note gives the stage by its index, as the subtitle does, so the first stage is stage
        // 0.
        EXPECT_TRUE(hasText(empty, "No results for stage 0: analyse the model"));
        // No polyline of any colour may be left, not only none in the colour of the first section.
        EXPECT_FALSE(std::any_of(empty.begin(), empty.end(), [](const CRecordedPrimitive& p) {
            return p.m_eKind == CRecordedPrimitive::POLYLINE;
        }));

        // The next stage, with results of its own: its subtitle and its values.
        MakeModel(1);
        Model().m_Stages.push_back(Model().m_Stages.at(0));
        // Stage 1 starts as a copy of stage 0 and is then halved, so its curve can be told from
        // the one it was copied from.
        Model().m_StageResults.push_back(Model().m_StageResults.at(0));
        for (CLoadResult& level :
             Model().m_StageResults.at(1).m_SoilProfileResults.at(0).m_SectionResults.at(0).m_LoadResults)
            level.SetUltimateCap(level.GetUltimateCap() * 0.5f);
        Model().m_iCurrentStage = 1;
        chart->OnUpdate(HINT_NEXT_STAGE);
        EXPECT_EQ(Data(*chart).GetSubTitle().rfind("Stage 1:", 0), 0u) << Data(*chart).GetSubTitle();
        // Half of 4, 8 and 12. The ultimate capacity is still the type shown, although the results
        // were deleted and made again in between.
        expectCurve(*chart, {2.0, 4.0, 6.0});
        // Its results gone again: none drawn.
        Model().m_StageResults.pop_back();
        // The current stage is still 1 and only its results are gone, so the hint serves here just
        // to start an update. Results that remain for stage 0 must not be drawn in its place.
        chart->OnUpdate(HINT_PREVIOUS_STAGE);
        EXPECT_EQ(Data(*chart).NumCurve(), 0);
        EXPECT_TRUE(hasText(drawn(*chart), "No results for stage 1: analyse the model"));
    }
}

// ---- Chart labels ----

CPileCapacityChartLabel Label(const std::string& text, int unit, double value, bool visible = true)
{
    // The unit is the 1-based position from UnitPosition and the value is in that unit; 0 stands
    // for a label that was never given one.
    CPileCapacityChartLabel label;
    label.SetLabel(text);
    label.SetUnit(unit);
    label.SetValue(value);
    label.SetVisible(visible);
    return label;
}

constexpr CPageRect kPage{0.0, 0.0, 2970.0, 2100.0};

// Finds the labels in a drawing by the colour of their lines and takes the text that directly
// follows each line. A label without its text gives one primitive instead of two, which the size
// check of the caller then reports.
std::vector<CRecordedPrimitive> LabelPrimitives(const CRecordingPainter& painter)
{
    std::vector<CRecordedPrimitive> found;
    const std::vector<CRecordedPrimitive>& all = painter.GetPrimitives();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].m_eKind == CRecordedPrimitive::LINE && all[i].m_Pen.m_Colour == CPaintColour{128, 0, 128}) {
            found.push_back(all[i]);
            if (i + 1 < all.size() && all[i + 1].m_eKind == CRecordedPrimitive::TEXT)
                found.push_back(all[i + 1]);
        }
    return found;
}

TEST_F(ViewPileResultsChartTest, ChartLabelsLieAtTheirLevelOrCapacityWhateverTheSwap)
{
    const int metres = UnitPosition(Tarko::DIMENSION_LENGTH, "m");
    const int kilonewtons = UnitPosition(Tarko::DIMENSION_FORCE, "kN");
    // A unit that was not found would give 0 and turn every row into one without a unit, so the
    // test stops here instead.
    ASSERT_GT(metres, 0);
    ASSERT_GT(kilonewtons, 0);
    struct Row
    {
        const char* m_szNote;
        AnalysisOptions::DATUM m_eDatum;
        bool m_bHorizontal;
        CPileCapacityChartLabel m_Label;
        bool m_bDrawn;
        double m_dAt; // signed ordinate of a horizontal label, abscissa of a vertical one
    };
    // A horizontal label is placed like a level: 14 m is at -14 with depths, which run downwards,
    // and at +14 with elevations. A vertical label stands at its capacity, which has no direction.
    const Row rows[] = {
        {"design toe by depth", AnalysisOptions::DEPTH, true, Label("Design toe", metres, 14.0), true, -14.0},
        {"design toe by elevation", AnalysisOptions::ELEVATION, true, Label("Design toe", metres, 14.0), true, 14.0},
        {"working load", AnalysisOptions::DEPTH, false, Label("Working load", kilonewtons, 1200.0), true, 1200.0},
        {"invisible", AnalysisOptions::DEPTH, true, Label("Hidden", metres, 14.0, false), false, 0.0},
        {"unit never given", AnalysisOptions::DEPTH, false, Label("No unit", 0, 1200.0), false, 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_szNote);
        Model().m_AnalysisOptions.SetDatum(row.m_eDatum);
        // Both lists are emptied before the row's label goes into one of them, so whatever is
        // found in the drawing belongs to this row.
        Model().m_HorizontalChartLabels.clear();
        Model().m_VerticalChartLabels.clear();
        (row.m_bHorizontal ? Model().m_HorizontalChartLabels : Model().m_VerticalChartLabels) = {row.m_Label};
        auto chart = Make<CViewPileCrossSectionsCapacityChart>();
        Build(*chart, {0, 0, 0, CPileData::LEVEL, true, true});
        chart->OnGraphicsRescale();
        std::vector<std::vector<CRecordedPrimitive>> drawings;
        // The counter is the number of swaps made before the drawing: the first pass draws the
        // chart as built, the second after the two commands at the end of the loop.
        for (int swaps = 0; swaps <= 2; swaps += 2) {
            CRecordingPainter painter;
            chart->Paint(painter, kPage);
            const std::vector<CRecordedPrimitive> labels = LabelPrimitives(painter);
            // A label that is not drawn leaves nothing to compare, so the row ends after one
            // drawing and the comparison below is skipped.
            if (!row.m_bDrawn) {
                EXPECT_TRUE(labels.empty());
                break;
            }
            ASSERT_EQ(labels.size(), 2u);
            const CRecordedPrimitive& line = labels[0];
            const CRecordedPrimitive& text = labels[1];
            EXPECT_EQ(line.m_Pen.m_eStyle, CPaintPen::STYLE_DASH);
            EXPECT_EQ(text.m_Text, row.m_Label.GetLabel());
            EXPECT_EQ(text.m_Font.m_Face, CPaintFont::kArialBold);
            if (row.m_bHorizontal) {
                // The line begins 0.001 inside the left end of the range, not on it, and runs to
                // the right edge of the plot area. The text starts at the same abscissa.
                const CPagePoint start = chart->ToPage({chart->m_dXRange[0] + 0.001, row.m_dAt});
                EXPECT_NEAR(line.m_Points[0].m_X, start.m_X, 1e-6);
                EXPECT_NEAR(line.m_Points[0].m_Y, start.m_Y, 1e-6);
                EXPECT_NEAR(line.m_Points[1].m_X, chart->GetPlotArea().m_Right, 1e-6);
                EXPECT_NEAR(text.m_Points[0].m_X, start.m_X, 1e-6);
                // Ordinates on the page grow upwards, so a larger value means that the text is
                // above the line.
                EXPECT_GT(text.m_Points[0].m_Y, start.m_Y) << "raised above its line";
                EXPECT_EQ(text.m_Font.m_nAngle, 0);
            } else {
                // The same rule turned round: the line starts 0.001 above the lower end of the
                // range and runs to the top of the plot area, and its text is turned and set to
                // its left.
                const CPagePoint bottom = chart->ToPage({row.m_dAt, chart->m_dYRange[0] + 0.001});
                EXPECT_NEAR(line.m_Points[0].m_X, bottom.m_X, 1e-6);
                EXPECT_NEAR(line.m_Points[1].m_Y, chart->GetPlotArea().m_Top, 1e-6);
                EXPECT_LT(text.m_Points[0].m_X, bottom.m_X) << "left of its line";
                EXPECT_EQ(text.m_Font.m_nAngle, 900);
            }
            drawings.push_back(labels);
            // Two swaps: the chart as it was, the labels where they were.
            chart->OnCommand(Tarko::CGrGraphView::ID_SWAP_AXES);
            chart->OnCommand(Tarko::CGrGraphView::ID_SWAP_AXES);
        }
        // Only rows that drew their label twice have both entries. The primitives are compared
        // whole, so pen, font and position must all come back after the two swaps.
        if (drawings.size() == 2) {
            EXPECT_EQ(drawings[0], drawings[1]);
        }
    }
}

} // namespace
