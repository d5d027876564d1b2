// The model: a new model's contents, Empty, AdjustUnits, the default curves and the geometry's old-section mark.
#include "engine/model/PileData.h"

#include "framework/DataFile.h"
#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Construction alone has to produce these contents, so nothing is set or read in before the
// checks. The two size checks are assertions because front() on an empty vector is undefined
// behaviour: the test must stop before it gets there.
TEST(PileDataTest, NewModelHoldsOneInitialStageAndNoResults)
{
    const CPileData model;
    ASSERT_EQ(model.m_Stages.size(), 1u);
    EXPECT_EQ(model.m_Stages.front().Name(), "Initial Stage");
    EXPECT_FALSE(model.HasResults());
    EXPECT_TRUE(model.m_StageResults.empty());
    EXPECT_TRUE(model.m_ComparisonStageResults.empty());
    EXPECT_EQ(model.m_iCurrentStage, 0);
    EXPECT_EQ(model.m_iCurrentAPITipLoadCurve, 0);
    EXPECT_EQ(model.m_GeoVersion.Version(), 17);
    EXPECT_EQ(model.m_GeoVersion.FileVersion(), 1);
    EXPECT_FALSE(model.m_bLegacyFlag1);
    EXPECT_FALSE(model.m_bLegacyFlag2);
    EXPECT_FALSE(model.m_bOldCrossSections);
    EXPECT_EQ(model.m_pReserved, nullptr);
    // Compared by address: the geometry must point back at this very object, not at another model
    // with equal contents.
    EXPECT_EQ(model.m_PileGeometry.m_pPileData, &model);

    ASSERT_EQ(model.m_BoltonPairs.size(), 1u);
    // NaN compares unequal even to itself, so an equality check would fail on the right value;
    // std::isnan is needed. One pair is present from the start, and both of its halves are NaN.
    EXPECT_TRUE(std::isnan(model.m_BoltonPairs.front().first));
    EXPECT_TRUE(std::isnan(model.m_BoltonPairs.front().second));

    // A new range is inverted: with lowest 32767 and highest 0, no id can satisfy lowest <= id <=
    // highest, so the range is empty. The list holds pointers so that the model's own members are
    // compared, not copies.
    for (const CurveIdRange* range : {&model.m_NqPhiCurveIds, &model.m_UserTZCurveIds, &model.m_UserTipLoadCurveIds}) {
        EXPECT_EQ(range->m_iLowest, 32767);
        EXPECT_EQ(range->m_iHighest, 0);
        EXPECT_EQ(range->m_iCurrent, -1);
    }
    EXPECT_TRUE(model.m_Warnings.empty());
    // The flag is set although the list is empty, so it can't be read as a sign that there are
    // warnings.
    EXPECT_TRUE(model.m_Warnings.GetFlag());
    EXPECT_TRUE(model.m_DisplacementRadii.GetFlag());
    EXPECT_TRUE(model.m_LegacyLimitingShaftFriction.GetFlag());
    EXPECT_EQ(model.m_GeneralData, CGeneralData());
    EXPECT_EQ(model.m_ConvergenceControl, CConvergenceControl());
    EXPECT_TRUE(model.m_CyclicStageData.empty());
    EXPECT_FALSE(model.m_bSubStagesCreated);
}

TEST(PileDataTest, NewModelHoldsTheApiTipLoadCurve)
{
    const CPileData model;
    ASSERT_EQ(model.m_APITipLoadCurves.size(), 1u);
    const GeoPileCurve& api = model.m_APITipLoadCurves.front();
    EXPECT_EQ(api.Name(), "API");
    EXPECT_EQ(api.m_Curve.GetName(), "API");
    EXPECT_FALSE(api.m_bAbsolute.Get()); // z/D
    // The table is in float on purpose. 0.1f widens to about 0.1000000015, which differs from the
    // double 0.1, so the exact comparison below would fail for such points if they were written as
    // doubles; 0.25 and 0.5 would pass either way. The curve reaches 1.0 at x = 0.1 and its last
    // two points form a level end.
    const std::vector<std::pair<float, float>> expected = {
        {0.0f, 0.0f}, {0.002f, 0.25f}, {0.013f, 0.5f}, {0.042f, 0.75f}, {0.073f, 0.9f}, {0.1f, 1.0f}, {0.2f, 1.0f}};
    const auto& points = api.m_Curve.GetPoints();
    // The loop runs over the curve's points but indexes the expected list, so unequal sizes must
    // stop the test first.
    ASSERT_EQ(points.size(), expected.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(points[i].x, static_cast<double>(expected[i].first)); // the float values, widened
        EXPECT_EQ(points[i].y, static_cast<double>(expected[i].second));
    }
}

TEST(PileDataTest, NewModelHoldsTheRecordTemplatesWithTheirNames)
{
    const CPileData model;
    // The actual name is a std::string, so the comparison with the literal is by characters and
    // not by address. The # belongs to the stored name and must match too.
    const struct
    {
        std::string actual;
        const char* expected;
    } rows[] = {
        {model.m_DefaultElasPlasTZCurve.Name(), "Elas-Plas t-z #"},
        {model.m_DefaultElasPlasTipLoadCurve.Name(), "Elas-Plas Tip Load #"},
        {model.m_DefaultAPI1993TZCurve.Name(), "API t-z #"},
        {model.m_DefaultVijayvergiyaTZCurve.Name(), "Vijayvergiya t-z #"},
        {model.m_DefaultVijayvergiyaTipLoadCurve.Name(), "Vijayvergiya Tip Load #"},
        {model.m_DefaultChinPoulosTZCurve.Name(), "Chin & Poulos t-z #"},
        {model.m_DefaultChinPoulosTipLoadCurve.Name(), "Chin & Poulos Tip Load #"},
        {model.m_DefaultLogTZCurve.Name(), "Logarithmic t-z #"},
        {model.m_DefaultLogTipLoadCurve.Name(), "Logarithmic Tip Load #"},
        {model.m_DefaultInterfaceData.Name(), "Applied Load/Disp #"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.actual, row.expected);
}

TEST(PileDataTest, NewModelHoldsTheFourAkBkCurves)
{
    const CPileData model;
    // The position is both the argument of the getter and the index in m_AkBkCurves, so reordering
    // either the enumeration or the stored curves breaks this test.
    const struct
    {
        CAkBkCurve::ECurve position;
        const char* name;
        int points;
        int order;
        int sigFigs;
        double lastX, lastY;
    } rows[] = {
        {CAkBkCurve::PHI_AK, "phi - Ak Curve", 17, 4, 6, 40.0, 104.0},
        {CAkBkCurve::PHI_BK, "phi - Bk Curve", 17, 4, 6, 40.0, 184.0},
        {CAkBkCurve::IS2911_BORED, "IS2911 Bored", 46, 6, 10, 45.0, 374.0},
        {CAkBkCurve::IS2911_DRIVEN, "IS2911 Driven", 46, 6, 10, 45.0, 350.0},
    };
    ASSERT_EQ(model.m_AkBkCurves.size(), 4u);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const CAkBkCurve& curve = model.GetCAkBkCurves(row.position);
        // Equal addresses show that the getter returns the stored curve itself and that the
        // enumeration value is its index.
        EXPECT_EQ(&curve, &model.m_AkBkCurves[static_cast<std::size_t>(row.position)]);
        EXPECT_EQ(curve.GetName(), row.name);
        EXPECT_EQ(curve.NumDataCoords(), row.points);
        EXPECT_EQ(curve.GetOrder(), row.order);
        EXPECT_EQ(curve.GetSigFigs(), row.sigFigs);
        EXPECT_FALSE(curve.IsEditable());
        // The polynomial has to be valid on a new model, with no call made here to fit it.
        EXPECT_TRUE(curve.IsPolynomialValid());
        EXPECT_EQ(curve.GetDataCoords().back().x, row.lastX);
        EXPECT_EQ(curve.GetDataCoords().back().y, row.lastY);
        // phi rises through every curve
        const auto& coords = curve.GetDataCoords();
        // Starts at 1 because each point is compared with the one before it. The comparison is
        // strict, so two points with the same x fail as well.
        for (std::size_t i = 1; i < coords.size(); ++i)
            EXPECT_LT(coords[i - 1].x, coords[i].x);
    }
    // The ends of the straight parts of the IS 2911 curves, and their exact decimal values.
    const auto& bored = model.GetCAkBkCurves(CAkBkCurve::IS2911_BORED).GetDataCoords();
    const auto& driven = model.GetCAkBkCurves(CAkBkCurve::IS2911_DRIVEN).GetDataCoords();
    EXPECT_EQ(bored.front().x, 0.0);
    EXPECT_EQ(bored.front().y, 0.0);
    // Index and x agree at the points checked here, as 46 points run from 0 to 45. The bored curve
    // is straight up to this one: 10 over 25 gives 0.4 per unit, hence 1.2 at index 3. At index 26
    // the line would give 10.4, but the curve has 11.5.
    EXPECT_EQ(bored[25].x, 25.0);
    EXPECT_EQ(bored[25].y, 10.0);
    // Exact on purpose: in double arithmetic 3 * 0.4 gives 1.2000000000000002, so a value computed
    // from the slope would fail where the decimal 1.2 passes.
    EXPECT_EQ(bored[3].y, 1.2);
    EXPECT_EQ(bored[26].y, 11.5);
    // The driven curve leaves its straight part earlier, at 20: the slope is 0.5, so the line
    // would reach 10.5 at 21, where the curve has 11.0.
    EXPECT_EQ(driven[20].x, 20.0);
    EXPECT_EQ(driven[20].y, 10.0);
    EXPECT_EQ(driven[21].y, 11.0);
    EXPECT_EQ(model.GetCAkBkCurves(CAkBkCurve::PHI_AK).GetDataCoords().front().y, 6.0);
    EXPECT_EQ(model.GetCAkBkCurves(CAkBkCurve::PHI_BK).GetDataCoords().front().y, 13.0);
}

// Empty is a partial reset. It brings the stages back to the single initial one and clears
// m_Materials, the results and the user's curves. The comparison results, the undrained and
// drained materials, the options, the geometry, the current stage index and the built-in curves
// stay as they were.
TEST(PileDataTest, EmptyKeepsMaterialsOptionsAndGeometry)
{
    CPileData model;
    // The sizes and values set here differ from those of a new model, so a member that is wrongly
    // cleared, or wrongly kept, shows up below.
    model.m_Stages.resize(3);
    model.m_Materials.resize(2, PileMaterial(1));
    model.m_StageResults.resize(2);
    model.m_ComparisonStageResults.resize(1);
    model.m_UndrainedMaterials.resize(2, PileUndrainedMaterial(1));
    model.m_DrainedMaterials.resize(1, PileDrainedMaterial(1));
    model.m_AnalysisOptions.SetDesignOp(AnalysisOptions::DESIGN_RESISTANCE);
    model.m_PileGeometry.SetPileBaseDepth(23.0f);
    model.m_NqPhiCurves.resize(2);
    model.m_UserTZCurves.resize(1);
    model.m_UserTipLoadCurves.resize(1);
    model.m_iCurrentStage = 2;

    model.Empty();

    ASSERT_EQ(model.m_Stages.size(), 1u);
    EXPECT_EQ(model.m_Stages.front().Name(), "Initial Stage");
    EXPECT_TRUE(model.m_Materials.empty());
    // False although a comparison result is still held, so comparison results don't count as
    // results here.
    EXPECT_FALSE(model.HasResults());
    EXPECT_TRUE(model.m_NqPhiCurves.empty());
    EXPECT_TRUE(model.m_UserTZCurves.empty());
    EXPECT_TRUE(model.m_UserTipLoadCurves.empty());

    EXPECT_EQ(model.m_ComparisonStageResults.size(), 1u);
    EXPECT_EQ(model.m_UndrainedMaterials.size(), 2u);
    EXPECT_EQ(model.m_DrainedMaterials.size(), 1u);
    EXPECT_EQ(model.m_AnalysisOptions.GetDesignOp(), AnalysisOptions::DESIGN_RESISTANCE);
    EXPECT_EQ(model.m_PileGeometry.GetPileBaseDepth(), 23.0f);
    EXPECT_EQ(model.m_iCurrentStage, 2);
    EXPECT_EQ(model.m_APITipLoadCurves.size(), 1u);
    EXPECT_EQ(model.m_AkBkCurves.size(), 4u);
}

TEST(PileDataTest, AdjustUnitsThereAndBackRestoresGroundwaterWithinFloatRounding)
{
    CPileData model;
    model.m_Stages.resize(2);
    PileGroundWater water;
    water.SetUnitWeight(9.81f);
    // In a water point y is the level and z the pressure: 10 units down from 2.0 to -8.0 at a unit
    // weight of 9.81 give 98.1.
    water.m_WaterPoints = {{0.0, 2.0, 0.0}, {0.0, -8.0, 98.1}};
    // Two profiles in one stage and one in the other, so that a conversion which missed a later
    // stage or a second profile would be caught.
    model.m_Stages[0].m_GroundWater = {water, water};
    model.m_Stages[1].m_GroundWater = {water};

    model.AdjustUnits(true);
    const PileGroundWater& scaled = model.m_Stages[1].m_GroundWater[0];
    // True multiplies unit weight and pressure by 1000. Floats lie about 0.001 apart near 9810 and
    // 0.008 apart near 98100, so the tolerance of 0.01 allows for one step of single precision.
    EXPECT_NEAR(scaled.GetUnitWeight(), 9810.0f, 0.01f);
    EXPECT_NEAR(scaled.m_WaterPoints[1].z, 98100.0, 0.01);
    EXPECT_EQ(scaled.m_WaterPoints[1].y, -8.0); // levels are not pressures

    model.AdjustUnits(false);
    for (const CStageData& stage : model.m_Stages) {
        for (const PileGroundWater& profile : stage.m_GroundWater) {
            EXPECT_FLOAT_EQ(profile.GetUnitWeight(), 9.81f);
            // The pressure is a double; the cast lets EXPECT_FLOAT_EQ apply its tolerance of 4
            // float steps, which the trip there and back needs.
            EXPECT_FLOAT_EQ(static_cast<float>(profile.m_WaterPoints[1].z), 98.1f);
            EXPECT_EQ(profile.m_WaterPoints[0].z, 0.0);
        }
    }
}

TEST(PileDataTest, PromptDefaultsToSilentAndNullRestoresIt)
{
    struct CountingPrompt : IUserPrompt
    {
        int messages = 0;
        void Message(const std::string&) override { ++messages; }
        bool Question(const std::string&, bool) override { return false; }
    } counting;

    // Declared after the prompt and so destroyed before it: the prompt outlives the model that is
    // given its address.
    CPileData model;
    EXPECT_TRUE(model.GetUserPrompt().Question("?", true)); // the silent prompt answers the default
    model.SetUserPrompt(&counting);
    model.GetUserPrompt().Message("hello");
    EXPECT_EQ(counting.messages, 1);
    model.SetUserPrompt(nullptr);
    // Null isn't kept as the prompt: the shared silent instance takes its place, so GetUserPrompt
    // still has an object to return by reference.
    EXPECT_EQ(&model.GetUserPrompt(), &CSilentUserPrompt::Instance());
}

// A version-7 geometry record whose cross-sections are stored with the given record version.
Tarko::FileIO::CDataFile GeometryVersion7(int sectionVersion)
{
    // The record is positional, so the order and number of these calls are the format: one value
    // too many or too few shifts everything after it.
    PileTest::PositionalRecord record;
    record.Int(1).Int(1);                                                 // solid, circular
    record.Float(0.6f).Float(0.6f).Float(0.1f).Float(0.1f);               // shaft dia, side width, walls
    record.Float(0.9f).Int(0).Float(2.0f).Float(4.0f).Int(0).Float(0.0f); // int SF, plugged, under-ream
    record.Float(1.0f).Float(1.0f).Float(0.1f).Float(0.1f);               // H-section
    record.Int(0).Int(sectionVersion).Int(1);                             // unit selection, section version, count
    // One section of eight values, to match the count of 1. Its diameter of 0.75 differs from the
    // 0.6 above, which lets the test tell which of the two was read.
    record.Float(0.75f).Float(0.75f).Float(0.1f).Float(0.1f).Float(1.0f).Float(1.0f).Float(0.1f).Float(0.1f);
    // Sections from version 2 on carry two more values. Written for version 1, they would stand
    // where the end of the record is expected.
    if (sectionVersion >= 2)
        record.Word("YES").Int(0); // uniform, no pairs
    record.End();
    return record.Open();
}

TEST(PileDataTest, GeometryReadThroughTheModelMarksOldCrossSections)
{
    // The two versions on either side of the limit: 1 is old, 2 is not.
    for (const int sectionVersion : {1, 2}) {
        SCOPED_TRACE(sectionVersion);
        CPileData model;
        const Tarko::FileIO::CDataFile in = GeometryVersion7(sectionVersion);
        // The 7 is the version of the geometry record; the version of the sections comes from the
        // record itself.
        model.m_PileGeometry.Read(in, 7);
        ASSERT_EQ(model.m_PileGeometry.GetPileDimArray().size(), 1u);
        EXPECT_EQ(model.m_PileGeometry.GetPileDimArray()[0].GetShaftDia(), 0.75f);
        EXPECT_EQ(model.m_bOldCrossSections, sectionVersion < 2);
    }
}

TEST(PileDataTest, TolerantRecordEndSkipsADamagedEndBeforeAModuleEnd)
{
    using Tarko::FileIO::CDataFile;
    {
        SCOPED_TRACE("damaged end, then a module end: both skipped, no error");
        const CDataFile in = CDataFile::OpenPositional("#ME\n7\n");
        EXPECT_NO_THROW(CPileData::ObjectEndErrorTolerantReadEnd(in));
        // Reading the 7 shows that the call moved past the module end that stood in place of the
        // record's end.
        EXPECT_EQ(in.ReadInt(), 7);
    }
    {
        SCOPED_TRACE("intact end: only the end is taken");
        const CDataFile in = CDataFile::OpenPositional("E\n#ME\n");
        CPileData::ObjectEndErrorTolerantReadEnd(in);
        // The module end must still be there for whoever reads the module, so it is looked at and
        // not consumed.
        EXPECT_TRUE(in.PeekModuleEnd());
    }
}

} // namespace
