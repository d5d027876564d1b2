// Tests of the settlement results: node values, increment results and the set by length, section and increment.
#include "engine/model/PileSoilResults.h"

#include "framework/DataFile.h"
#include "framework/JsonNames.h"
#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstddef>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Tarko::Data::CTable;
using Tarko::FileIO::CDataFile;
using SoilLevel = CPile_Soil_Results_Level;
using SoilResult = CPile_Soil_Results;
using Set = CPile_Soil_Results_Len_Sec_Inc;

// Builds one node value. The soil displacement at the pile is not a parameter but three quarters
// of the pile displacement, so 0.012 gives 0.009. A record written by hand has to repeat that
// product to compare equal with a node made here. The values in radii are soil displacements and
// go into m_vecSoilDisplacements in their order.
SoilLevel MakeLevel(double level, double friction, double stress, double displacement, std::vector<double> radii)
{
    SoilLevel node;
    node.m_dLevel = level;
    node.m_dShaftSkinFriction = friction;
    node.m_dPileStress = stress;
    node.m_dPileDisplacement = displacement;
    node.m_dSoilDisplacementAtPile = displacement * 0.75;
    node.m_vecSoilDisplacements.assign(radii.begin(), radii.end());
    return node;
}

// Force grows in proportion to displacement: with a scale of 1 the point at 0.02 has a force of
// about 2000, and with a scale of 2 about 4000. The same name and scale give equal curves, so
// tests can rebuild an expected curve instead of keeping the one they wrote.
CTable MakeCurve(const std::string& name, float scale)
{
    CTable curve(Tarko::DIMENSION_DISPLACEMENT, Tarko::DIMENSION_FORCE, 0);
    curve.SetName(name);
    curve.m_Label1 = "Displacement";
    curve.m_Label2 = "Force";
    curve.m_Label3 = name + " at node";
    for (float x : {-0.01f, 0.0f, 0.005f, 0.02f})
        curve.AddPoint({x, scale * x * 1e5f});
    return curve;
}

// Makes a curve state that depends on its argument, with 3 giving 0.003 in m_Wp[2]. Two calls with
// the same argument give equal but separate states, which the tests of shared states build on.
CLogCurvesData MakeLogData(int halfCycle)
{
    CLogCurvesData data;
    data.m_bInUse = true;
    data.m_iHalfCycleIndex = halfCycle;
    data.m_bPostPeak[1] = true;
    data.m_Wp[2] = 0.001 * halfCycle;
    data.m_Ff[0] = -250.0;
    return data;
}

// A result with every member away from its default.
SoilResult MakeResult(SoilResult::FailureOption option = SoilResult::DisplacementExceeded, double scale = 1.0)
{
    // The scale acts on the total load, the largest displacement and the nodes' friction and
    // displacement. Curves and curve states do not depend on it, so results of different scale
    // still hold equal ones; ReadIncrementsShareWhatTheyLeftAsTheIncrementBefore relies on that.
    SoilResult result;
    result.SetFailureOption(option);
    result.SetAppliedLoad_Total(1.5e6 * scale);
    result.SetIterationNumber(17);
    result.SetMax_Disp_Node(4);
    result.SetMax_Disp(0.031 * scale);
    result.SetDispError(1e-5);
    result.SetStressError(2.5);
    result.SetIncrementNumber(6);
    result.SetEndBearingStress(3.2e6);
    result.m_vecLevelResults.push_back(MakeLevel(-1.0, 2.0e4 * scale, 4.5e6, 0.012 * scale, {0.01, 0.005}));
    result.m_vecLevelResults.push_back(MakeLevel(-11.0, -3.0e3 * scale, 1.25e6, 0.009 * scale, {0.007, -1e-4}));
    result.m_vecNodeCurves = {MakeCurve("Node 1", 1.0f), MakeCurve("Node 2", 2.0f)};
    result.m_vecLogCurvesData = {MakeLogData(1), MakeLogData(3)};
    return result;
}

// A set of 1 length, 2 sections and 2 increments with its initial curves.
Set MakeSet()
{
    Set set;
    // Sizing comes first, since the calls below store into places that SetSize has made.
    set.SetSize(1, 2, 2);
    // The scales come out as 1.0 and 1.5 for section 0 and 2.0 and 2.5 for section 1. No two
    // results are equal, so an exchange of section and increment in writing or reading would show.
    for (int section = 0; section < 2; ++section)
        for (int increment = 0; increment < 2; ++increment)
            set.SetPileSoilResults(0, section, increment,
                                   MakeResult(SoilResult::Converged, 1.0 + section + 0.5 * increment));
    set.m_vecInitialTZTables = {MakeCurve("Initial 1", 1.0f), MakeCurve("Initial 2", 3.0f)};
    set.m_InitialTipLoadTable = MakeCurve("Tip", 5.0f);
    return set;
}

// The set comes in by value and serves as both the starting state and the result. What the text
// does not mention can thus be checked against what the caller passed in. Without an object 1843
// in the text, the set is returned as it came.
Set ReadKeyedSet(const std::string& json, Set set)
{
    const CDataFile in = CDataFile::ParseJson(json);
    if (in.SelectCurrentObject(1843)) {
        // Neither a version nor a count applies to the keyed form, and both are given as -1.
        set.Read(in, -1, -1);
        // Ends the selection made by SelectCurrentObject, and so belongs inside the branch where
        // that call succeeded.
        in.FinishCurrentObject(true);
    }
    return set;
}

// The set written and read back the way the soil-profile result stores it: positionally with the
// version and GetSize() given to Read, keyed inside object 1843.
struct SetTrip
{
    Set m_Positional;
    Set m_Keyed;
    // Bytes the positional read did not consume; 0 means that writer and reader agree on the
    // length of the record.
    std::size_t m_Leftover = 0;
    std::string m_Json;
};

// Both reads start from an empty set, so a value found afterwards has come through the file and
// not from the sample.
SetTrip RoundTripSet(const Set& sample)
{
    SetTrip trip;
    CDataFile positional = CDataFile::CreatePositional();
    sample.Write(positional);
    const CDataFile in = CDataFile::OpenPositional(positional.Bytes());
    // The version and the count come from the caller because Set::Read takes them as arguments.
    // The count must agree with the numbers stored in the record, or the read is refused, as
    // ImpossibleSettlementResultCountsAreRejected shows.
    trip.m_Positional.Read(in, Set::GetVersion(), sample.GetSize());
    trip.m_Leftover = in.File()->Remaining();

    CDataFile keyed = CDataFile::CreateJson();
    sample.Write(keyed);
    trip.m_Json = keyed.Text();
    trip.m_Keyed = ReadKeyedSet(trip.m_Json, Set());
    return trip;
}

// Keywords match with their exact case, and unknown text falls back to Converged without an error.
// "Error" is such a text, although it is what the opposite function gives for a number outside the
// enumeration. A 7 therefore becomes "Error", and reading that back gives Converged.
TEST(PileSoilResultsTest, FailureOptionKeywords)
{
    const struct
    {
        const char* keyword;
        SoilResult::FailureOption option;
    } cases[] = {
        {"Converged", SoilResult::Converged},       {"DisplacementExceeded", SoilResult::DisplacementExceeded},
        {"NotConverged", SoilResult::NotConverged}, {"tzCurve", SoilResult::tzCurve},
        {"notconverged", SoilResult::Converged},    {"", SoilResult::Converged},
        {"Error", SoilResult::Converged},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.keyword);
        EXPECT_EQ(SoilResult::GetFailureOptionEnumFromCStr(row.keyword), row.option);
    }
    // The four named options must survive the way to text and back, which the fallback to
    // Converged would otherwise hide for the other three.
    for (const SoilResult::FailureOption option :
         {SoilResult::Converged, SoilResult::DisplacementExceeded, SoilResult::NotConverged, SoilResult::tzCurve}) {
        SCOPED_TRACE(option);
        EXPECT_EQ(SoilResult::GetFailureOptionEnumFromCStr(SoilResult::GetStringFromEnumFailureOption(option)), option);
    }
    EXPECT_EQ(SoilResult::GetStringFromEnumFailureOption(static_cast<SoilResult::FailureOption>(7)), "Error");
    EXPECT_EQ(SoilResult::GetStringFromEnumFailureOption(SoilResult::tzCurve), "tzCurve");
}

TEST(PileSoilResultsTest, RecordsRoundTripInBothForms)
{
    const SoilLevel level = MakeLevel(-3.5, 1.2e4, 4.5e6, 0.012, {0.01, 0.005, 1e-4});
    const auto levelTrip = PileTest::RoundTripRecord(level);
    EXPECT_TRUE(levelTrip.m_PositionalExact) << levelTrip.m_Bytes;
    EXPECT_EQ(levelTrip.m_Positional, level);
    EXPECT_EQ(levelTrip.m_Keyed, level) << levelTrip.m_Json;
    EXPECT_NE(levelTrip.m_Json.find("\"Value\""), std::string::npos) << levelTrip.m_Json;

    const SoilResult result = MakeResult();
    const auto resultTrip = PileTest::RoundTripRecord(result);
    EXPECT_TRUE(resultTrip.m_PositionalExact) << resultTrip.m_Bytes;
    EXPECT_EQ(resultTrip.m_Positional, result);
    // Node curves keep their names, labels and dimensions in the keyed form too.
    EXPECT_EQ(resultTrip.m_Keyed, result) << resultTrip.m_Json;
    EXPECT_NE(resultTrip.m_Json.find("\"DisplacementExceeded\""), std::string::npos);

    const std::unique_ptr<SoilLevel> levelClone(level.Clone());
    EXPECT_EQ(*levelClone, level);
    // A node value compares as a stored value does: two NaNs are equal, so a record equals its copy.
    SoilLevel undefined = level;
    undefined.m_dPileStress = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(SoilLevel(undefined), undefined);
    // Equality is loosened for two NaNs only: a NaN against an ordinary number still counts as a
    // difference.
    EXPECT_NE(undefined, level);
    const std::unique_ptr<SoilResult> resultClone(result.Clone());
    EXPECT_EQ(*resultClone, result);
}

TEST(PileSoilResultsTest, OlderPositionalResultsReadWithTheirLayouts)
{
    // Version 4: node records and node curves, but no end-bearing stress or log-curve data.
    PileTest::PositionalRecord v4;
    // The last number, 9, is the increment number, which the version 2 record further down does
    // not have.
    v4.Int(SoilResult::NotConverged).Double(2e5).Int(3).Int(2).Double(0.02).Double(1e-6).Double(5.0).Int(9);
    // Starts with the node records' version, 3, and their count, 1. The node follows with level,
    // friction, stress, pile displacement and soil displacement at the pile, then the number of
    // further soil displacements and the one value. 0.001 * 0.75 repeats the product in MakeLevel,
    // so the comparison below can be exact.
    v4.Int(3)
        .Int(1)
        .Double(-1.0)
        .Double(10.0)
        .Double(20.0)
        .Double(0.001)
        .Double(0.001 * 0.75)
        .Int(1)
        .Double(0.0005)
        .End()
        .End();
    // The number of node curves, followed by the curve as it writes itself.
    v4.Int(1);
    MakeCurve("Node", 1.0f).Write(v4.Writer());
    // The object read into already holds a stress of 7 and a curve state, neither of which version
    // 4 stores. They fare differently: the stress is set to 0, while the list of states is left as
    // it was. A caller that reuses a result for an older record has to expect both.
    SoilResult withEndBearing;
    withEndBearing.SetEndBearingStress(7.0);
    withEndBearing.m_vecLogCurvesData = {MakeLogData(2)};
    std::size_t leftover = 99;
    SoilResult read;
    {
        const CDataFile in = v4.Open();
        read = withEndBearing;
        read.Read(in, 4);
        leftover = in.File()->Remaining();
    }
    EXPECT_EQ(leftover, 0u);
    EXPECT_EQ(read.GetFailureOption(), SoilResult::NotConverged);
    EXPECT_EQ(read.GetIncrementNumber(), 9);
    EXPECT_EQ(read.GetEndBearingStress(), 0.0);
    EXPECT_EQ(read.m_vecLogCurvesData, withEndBearing.m_vecLogCurvesData); // not read, so not touched
    ASSERT_EQ(read.m_vecLevelResults.size(), 1u);
    EXPECT_EQ(read.m_vecLevelResults[0], MakeLevel(-1.0, 10.0, 20.0, 0.001, {0.0005}));
    ASSERT_EQ(read.m_vecNodeCurves.size(), 1u);
    EXPECT_EQ(read.m_vecNodeCurves[0], MakeCurve("Node", 1.0f));

    // Version 2: no increment number, no node-record version (node records are version 1, without
    // the soil displacement at the pile), no node curves.
    PileTest::PositionalRecord v2;
    v2.Int(SoilResult::Converged).Double(1e5).Int(2).Int(1).Double(0.01).Double(0.0).Double(1.0);
    // With no node-record version stored, the number right after the head is already the count of
    // nodes, 2 here.
    v2.Int(2);
    for (double level : {0.0, -5.0})
        v2.Double(level).Double(1.0).Double(2.0).Double(0.003).Int(0).End();
    const SoilResult old = v2.ReadAs<SoilResult>(2, &leftover);
    EXPECT_EQ(leftover, 0u);
    EXPECT_EQ(old.GetIncrementNumber(), 0);
    EXPECT_EQ(old.GetAppliedLoad_Total(), 1e5);
    ASSERT_EQ(old.m_vecLevelResults.size(), 2u);
    EXPECT_EQ(old.m_vecLevelResults[1].m_dLevel.Get(), -5.0);
    // The pile displacement in the record is 0.003, so a 0 here shows that the reader does not
    // work the missing value out from it.
    EXPECT_EQ(old.m_vecLevelResults[1].m_dSoilDisplacementAtPile.Get(), 0.0);
    EXPECT_TRUE(old.m_vecNodeCurves.empty());
}

// Results lie in one list, ordered by length, then section, then increment. The index is (length *
// sections + section) * increments + increment, so in a set of 2 by 2 by 5 the result at 1, 0, 3
// is (1 * 2 + 0) * 5 + 3 = 13.
TEST(PileSoilResultsTest, FlatIndexAndSizing)
{
    Set set;
    set.SetSize(2, 2, 5);
    SoilResult marked;
    marked.SetIncrementNumber(99);
    set.SetPileSoilResults(1, 0, 3, marked);
    EXPECT_EQ(set.GetPile_Soil_Results()[13].GetIncrementNumber(), 99);
    EXPECT_EQ(set.GetPileSoilResults(1, 0, 3).GetIncrementNumber(), 99);

    set.SetSize(2, 3, 4);
    EXPECT_EQ(set.GetSize(), 24);
    EXPECT_EQ(set.GetPile_Soil_Results().size(), 24u);
    SoilResult first;
    first.SetIncrementNumber(1);
    set.SetPileSoilResults(0, 0, 0, first);
    // Going down from 24 results to one keeps the first record: the increment number 1 stored just
    // before must still be there.
    set.SetSize(1, 1, 1);
    EXPECT_EQ(set.GetSize(), 1);
    ASSERT_EQ(set.GetPile_Soil_Results().size(), 1u);
    EXPECT_EQ(set.GetPileSoilResults(0, 0, 0).GetIncrementNumber(), 1);
    EXPECT_EQ(set.m_iNumIncrements.Get(), 1);
}

TEST(PileSoilResultsTest, SetPileSoilResultsOfALengthAndSectionTakesOnlyWhatFits)
{
    Set set;
    set.SetSize(2, 2, 3);
    CDravikVector<SoilResult> increments;
    for (int k = 0; k < 5; ++k) {
        increments.emplace_back();
        increments.back().SetIncrementNumber(100 + k);
    }
    // Five records are offered where a section has room for three. The first place is (1 * 2 + 0)
    // * 3 = 6, so 100, 101 and 102 go to places 6 to 8 and the last two records are dropped.
    set.SetPileSoilResults(1, 0, increments);
    const CDravikVector<SoilResult> all = set.GetPile_Soil_Results();
    ASSERT_EQ(all.size(), 12u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        // Length 1, section 0 is elements 6..8; its further records would land on section 1.
        const int expected = (i >= 6 && i < 9) ? 100 + static_cast<int>(i - 6) : 0;
        EXPECT_EQ(all[i].GetIncrementNumber(), expected);
    }
}

TEST(PileSoilResultsTest, ExtremesStartFromTheFirstUsableResultAndScanConvergedOnes)
{
    // Node frictions as given; each node's pile stress is ten times its friction.
    auto result = [](SoilResult::FailureOption option, std::vector<double> frictions) {
        SoilResult r;
        r.SetFailureOption(option);
        for (double friction : frictions)
            r.m_vecLevelResults.push_back(MakeLevel(0.0, friction, 10.0 * friction, 0.0, {}));
        return r;
    };
    // Values that no case produces. When the search finds nothing to start from, it leaves its
    // arguments alone, so a caller has to give them a meaning before the call.
    constexpr double kMax = 111.0; // what the caller held before
    constexpr double kMin = -111.0;
    // The search starts with the first node of the first result that is not NotConverged, then
    // goes through the Converged ones. In the fourth case it starts at 20 and passes over the 90
    // beside it, since that result only exceeded its displacement. The converged 30 and 40 raise
    // the maximum to 40, and the minimum stays at 20. The -50 and the -70 do not count. If the
    // starting result has no nodes, the search ends there, even with a converged result after it.
    const struct
    {
        const char* note;
        std::vector<SoilResult> results;
        // False where the caller's values must come back unchanged; the two members after it are
        // then not looked at.
        bool touched;
        double max;
        double min;
    } cases[] = {
        {"no results", {}, false, 0, 0},
        {"all not converged",
         {result(SoilResult::NotConverged, {5.0, 9.0}), result(SoilResult::NotConverged, {1.0})},
         false,
         0,
         0},
        {"first usable has no nodes",
         {result(SoilResult::NotConverged, {5.0}), result(SoilResult::Converged, {}),
          result(SoilResult::Converged, {3.0})},
         false,
         0,
         0},
        {"first usable is displacement exceeded",
         {result(SoilResult::NotConverged, {-50.0}), result(SoilResult::DisplacementExceeded, {20.0, 90.0}),
          result(SoilResult::Converged, {30.0, 40.0}), result(SoilResult::tzCurve, {-70.0})},
         true,
         40.0,
         20.0},
        {"converged only",
         {result(SoilResult::Converged, {4.0, -2.0}), result(SoilResult::Converged, {8.0})},
         true,
         8.0,
         -2.0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.note);
        Set set;
        // In the case without results this asks for zero increments, so the search also runs on an
        // empty list.
        set.SetSize(1, 1, static_cast<int>(row.results.size()));
        for (std::size_t k = 0; k < row.results.size(); ++k)
            set.SetPileSoilResults(0, 0, static_cast<int>(k), row.results[k]);

        double max = kMax;
        double min = kMin;
        set.GetMaxMin_ShaftSkinFriction(max, min);
        EXPECT_EQ(max, row.touched ? row.max : kMax);
        EXPECT_EQ(min, row.touched ? row.min : kMin);

        // The first call may have overwritten both, so they are set again before the stress
        // search.
        max = kMax;
        min = kMin;
        set.GetMaxMin_PileStress(max, min);
        // The product is formed as it was when the node was built, so an exact comparison holds; a
        // friction of 40 stands for a stress of 400.
        EXPECT_EQ(max, row.touched ? 10.0 * row.max : kMax);
        EXPECT_EQ(min, row.touched ? 10.0 * row.min : kMin);
    }
}

// The maximum, 0.030, is a pile displacement and the minimum, -0.001, is a soil displacement away
// from the pile, so both kinds must be searched. MakeLevel also sets soil displacements at the
// pile of 0.0075 and 0.0225; they lie between the two extremes and do not affect the outcome.
TEST(PileSoilResultsTest, DisplacementExtremesTakeThePileAndTheRadii)
{
    Set set;
    set.SetSize(1, 1, 2);
    SoilResult first;
    first.m_vecLevelResults.push_back(MakeLevel(0.0, 0.0, 0.0, 0.010, {0.004, 0.002}));
    SoilResult second;
    second.m_vecLevelResults.push_back(MakeLevel(-1.0, 0.0, 0.0, 0.030, {-0.001}));
    set.SetPileSoilResults(0, 0, 0, first);
    set.SetPileSoilResults(0, 0, 1, second);
    double max = 0.0;
    double min = 0.0;
    set.GetMaxMin_Displacement(max, min);
    EXPECT_EQ(max, 0.030);
    EXPECT_EQ(min, -0.001);
}

TEST(PileSoilResultsTest, SetRoundTripsInBothForms)
{
    // The flag has no setter: a set with it clear comes from a keyed record (and holds no curves).
    Set withoutCurves = MakeSet();
    // With the flag clear no initial curves are stored, so the set must not hold any either;
    // otherwise it could not equal what is read back.
    withoutCurves.m_vecInitialTZTables.clear();
    withoutCurves.m_InitialTipLoadTable = CTable();
    withoutCurves = ReadKeyedSet(R"({"SettlementResults": {"InitialCurvesHeld": "NO"}})", withoutCurves);

    const struct
    {
        const char* note;
        Set sample;
    } cases[] = {
        {"initial curves held", MakeSet()},
        {"no initial curves", withoutCurves},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.note);
        const SetTrip trip = RoundTripSet(row.sample);
        EXPECT_EQ(trip.m_Leftover, 0u);
        EXPECT_EQ(trip.m_Positional, row.sample);
        EXPECT_EQ(trip.m_Keyed, row.sample) << trip.m_Json;
        const std::unique_ptr<Set> clone(row.sample.Clone());
        EXPECT_EQ(*clone, row.sample);
    }
    // Confirms that the second case really ran with the flag clear, which equality of the sets
    // alone does not spell out.
    EXPECT_NE(RoundTripSet(withoutCurves).m_Json.find("\"InitialCurvesHeld\":\"NO\""), std::string::npos);
}

// A keyed result's curve states: a state object of the in-use flag alone is an empty state, and a
// member missing from any state object takes its default, whatever states the result held before;
// states written in full (as every earlier version wrote them) read as written.
TEST(PileSoilResultsTest, KeyedCurveStatesTakeTheDefaultOfEachMissingMember)
{
    // The array members of a state have one object per place, named in the order before previous,
    // previous and current. An empty object keeps its place: in the second state it stands first
    // in Fy, so the 1.5 after it lands in m_Fy[1].
    const CDataFile in = CDataFile::ParseJson(R"({"Records": [{
        "LogCurvesData": [
            {"LogCurveInUse": "NO"},
            {"LogCurveInUse": "YES", "HalfCycleIndex": 2, "Fy": [{}, {"HalfCyclePrevious": 1.5}]},
            {"LogCurveInUse": "NO", "HalfCycleIndex": -1, "Loading": "NO",
             "PostPeak": [{"HalfCycleBeforePrevious": "NO"}, {"HalfCyclePrevious": "NO"}, {"HalfCycleCurrent": "NO"}],
             "Wp": [{"HalfCycleBeforePrevious": 0}, {"HalfCyclePrevious": 0}, {"HalfCycleCurrent": 0}],
             "Ff": [{"HalfCycleBeforePrevious": 0}, {"HalfCyclePrevious": -250}, {"HalfCycleCurrent": 0}]}
        ]}]})");
    // Brings the reader to the single record inside "Records". The two steps come in this order
    // and are asserted, because the Read below takes its members from the object selected by them.
    Tarko::Data::CKeyParam header;
    ASSERT_TRUE(in.ReadHeader(header));
    ASSERT_TRUE(in.SetBaseArrayRJItem());
    // Starts with two filled states, one for half cycle 1 and one for 3, so that values left over
    // from them would show in the three states read.
    SoilResult read = MakeResult();
    read.Read(in, -1);
    in.FinishCurrentObject(true);

    CLogCurvesData inUse;
    inUse.m_bInUse = true;
    inUse.m_iHalfCycleIndex = 2;
    inUse.m_Fy[1] = 1.5;
    // The third text spells out -1, "NO" and zeros, which a default state holds as well, so -250
    // is the single value to set for the expected state.
    CLogCurvesData unloaded;
    unloaded.m_Ff[1] = -250.0;
    ASSERT_EQ(read.m_vecLogCurvesData.size(), 3u);
    EXPECT_EQ(read.m_vecLogCurvesData[0], CLogCurvesData());
    EXPECT_EQ(read.m_vecLogCurvesData[1], inUse);
    EXPECT_EQ(read.m_vecLogCurvesData[2], unloaded);
}

TEST(PileSoilResultsTest, ReadIncrementsShareWhatTheyLeftAsTheIncrementBefore)
{
    // Three stored increments of one length and section: the second changes node 2's curve table
    // and leaves node 1's table and both curve states as the first left them; the third changes
    // nothing. Read back, an unchanged table or state is one object with the one before it, as the
    // analysis stores them, and every value reads as written.
    const SoilResult first = MakeResult(SoilResult::Converged, 1.0);
    SoilResult second = MakeResult(SoilResult::Converged, 1.5);
    // Replaces the table of node 2, at index 1, by one of scale 7 where MakeResult gives 2. The
    // table of node 1 keeps its value.
    second.m_vecNodeCurves.Edit(1) = MakeCurve("Node 2", 7.0f);
    SoilResult third = MakeResult(SoilResult::Converged, 2.0);
    // Takes over the second increment's tables, the changed one included, so that the third
    // differs from the second in neither table.
    third.m_vecNodeCurves = second.m_vecNodeCurves;
    Set set;
    set.SetSize(1, 1, 3);
    set.SetPileSoilResults(0, 0, 0, first);
    set.SetPileSoilResults(0, 0, 1, second);
    set.SetPileSoilResults(0, 0, 2, third);

    // MakeResult built the curve states separately for the three increments. They are equal in
    // value, so the sharing checked below has to come from the reads, which compare an increment
    // with the one before.
    const SetTrip trip = RoundTripSet(set);
    for (const Set* read : {&trip.m_Positional, &trip.m_Keyed}) {
        SCOPED_TRACE(read == &trip.m_Keyed ? "keyed" : "positional");
        EXPECT_EQ(*read, set);
        const SoilResult& r0 = read->GetPileSoilResultsRef(0, 0, 0);
        const SoilResult& r1 = read->GetPileSoilResultsRef(0, 0, 1);
        const SoilResult& r2 = read->GetPileSoilResultsRef(0, 0, 2);
        EXPECT_TRUE(r1.m_vecNodeCurves.SharesElement(0, r0.m_vecNodeCurves, 0));
        EXPECT_FALSE(r1.m_vecNodeCurves.SharesElement(1, r0.m_vecNodeCurves, 1)) << "a changed table is its own";
        for (std::size_t node : {0u, 1u}) {
            EXPECT_TRUE(r1.m_vecLogCurvesData.SharesElement(node, r0.m_vecLogCurvesData, node)) << node;
            EXPECT_TRUE(r2.m_vecNodeCurves.SharesElement(node, r1.m_vecNodeCurves, node)) << node;
            // Compared with the first increment, two steps back: when nothing changes along the
            // way, the same object is passed on from increment to increment.
            EXPECT_TRUE(r2.m_vecLogCurvesData.SharesElement(node, r0.m_vecLogCurvesData, node)) << node;
        }
    }
}

// Reading shares with the increment before, but only what the file holds: a keyed increment without
// its node curves or curve states (a file another program wrote) holds none, not the ones before.
TEST(PileSoilResultsTest, AKeyedIncrementWithoutItsCurveListsHoldsNone)
{
    Set set;
    set.SetSize(1, 1, 2);
    set.SetPileSoilResults(0, 0, 0, MakeResult(SoilResult::Converged, 1.0));
    set.SetPileSoilResults(0, 0, 1, MakeResult(SoilResult::Converged, 1.5));
    // Both lists of the first increment must hold something, or there would be nothing the second
    // could wrongly take over.
    ASSERT_FALSE(set.GetPileSoilResultsRef(0, 0, 0).m_vecNodeCurves.empty());
    ASSERT_FALSE(set.GetPileSoilResultsRef(0, 0, 0).m_vecLogCurvesData.empty());

    rapidjson::Document document;
    // The text is parsed and written out again before the set is read. Full precision keeps the
    // doubles exact on that way, which the equality checks below need.
    document.Parse<rapidjson::kParseFullPrecisionFlag>(RoundTripSet(set).m_Json.c_str());
    ASSERT_FALSE(document.HasParseError());
    // The set's object (1843), its stored increments (1844), the second of them.
    rapidjson::Value& second = document[Tarko::JsonMemberName(1843).c_str()][Tarko::JsonMemberName(1844).c_str()][1];
    // 1850 and 1851 are the numbers of the two curve lists, and JsonMemberName turns a number into
    // the name used in the file. RemoveMember returns false if there is no such member, so the
    // assertions also prove that the lists had been written.
    ASSERT_TRUE(second.RemoveMember(Tarko::JsonMemberName(1850).c_str()));
    ASSERT_TRUE(second.RemoveMember(Tarko::JsonMemberName(1851).c_str()));
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    document.Accept(writer);

    const Set read = ReadKeyedSet(text.GetString(), Set());
    ASSERT_EQ(read.GetSize(), 2);
    EXPECT_EQ(read.GetPileSoilResultsRef(0, 0, 0), set.GetPileSoilResultsRef(0, 0, 0));
    const SoilResult& withoutLists = read.GetPileSoilResultsRef(0, 0, 1);
    EXPECT_TRUE(withoutLists.m_vecNodeCurves.empty());
    EXPECT_TRUE(withoutLists.m_vecLogCurvesData.empty());
    // The rest of the increment still reads in full; taking out the lists affects nothing but the
    // lists.
    EXPECT_EQ(withoutLists.m_vecLevelResults, set.GetPileSoilResultsRef(0, 0, 1).m_vecLevelResults);
}

TEST(PileSoilResultsTest, OlderPositionalSets)
{
    PileTest::PositionalRecord v1;
    for (int k = 0; k < 2; ++k) // version-2 results: no increment number, node records version 1
        v1.Int(SoilResult::Converged)
            .Double(1e5 * (k + 1))
            .Int(1)
            .Int(0)
            .Double(0.0)
            .Double(0.0)
            .Double(0.0)
            .Int(0)
            .End();
    Set read;
    {
        const CDataFile in = v1.Open();
        // A version 1 set holds no numbers of lengths, sections or increments. The count comes
        // from the caller, and the reader makes it one length and one section with that many
        // increments, so 2 gives 1 by 1 by 2.
        read.Read(in, 1, 2);
        EXPECT_EQ(in.File()->Remaining(), 0u);
    }
    EXPECT_EQ(read.m_iNumLengths.Get(), 1);
    EXPECT_EQ(read.m_iNumSections.Get(), 1);
    EXPECT_EQ(read.m_iNumIncrements.Get(), 2);
    EXPECT_EQ(read.GetPileSoilResults(0, 0, 1).GetAppliedLoad_Total(), 2e5);

    // Version 3: the result version is stored; no flag, no curves (the flag keeps its value).
    PileTest::PositionalRecord v3;
    // One length, one section and one increment, then the version by which the result is read. The
    // 6 is written by hand while the result below writes itself in its current layout, so the two
    // have to agree.
    v3.Int(1).Int(1).Int(1).Int(6);
    MakeResult().Write(v3.Writer());
    v3.End();
    // Starts from a full set to tell apart what version 3 replaces and what it leaves: four
    // results become one, and the initial curves stay.
    Set three = MakeSet();
    {
        const CDataFile in = v3.Open();
        three.Read(in, 3, 1);
        EXPECT_EQ(in.File()->Remaining(), 0u);
    }
    EXPECT_EQ(three.GetSize(), 1);
    EXPECT_EQ(three.GetPileSoilResults(0, 0, 0), MakeResult());
    EXPECT_EQ(three.m_vecInitialTZTables, MakeSet().m_vecInitialTZTables);

    // Version 4 with a count of curves of 0 or less: no t-z curves, then the tip-load curve.
    PileTest::PositionalRecord v4;
    // Three zeros for the numbers, the result version, the flag and then -1 as the count of t-z
    // curves. The tip-load curve follows directly and must be read from the right place.
    v4.Int(0).Int(0).Int(0).Int(6).Word("YES").Int(-1);
    MakeCurve("Tip", 2.0f).Write(v4.Writer());
    // Starts full, so the empty lists checked below show that the read has cleared the earlier
    // curves and results.
    Set four = MakeSet();
    {
        const CDataFile in = v4.Open();
        four.Read(in, 4, 0);
        EXPECT_EQ(in.File()->Remaining(), 0u);
    }
    EXPECT_TRUE(four.m_vecInitialTZTables.empty());
    EXPECT_EQ(four.m_InitialTipLoadTable, MakeCurve("Tip", 2.0f));
    EXPECT_TRUE(four.GetPile_Soil_Results().empty());
}

// The keyed form keeps the t-z curves and the tip-load curve in one list with the tip-load curve
// last. A list of one is therefore a tip-load curve without t-z curves.
TEST(PileSoilResultsTest, KeyedInitialCurvesEndWithTheTipLoadCurve)
{
    Set oneCurve;
    oneCurve.m_InitialTipLoadTable = MakeCurve("Only", 1.0f);
    const Set read = RoundTripSet(oneCurve).m_Keyed;
    EXPECT_TRUE(read.m_vecInitialTZTables.empty());
    EXPECT_EQ(read.m_InitialTipLoadTable, MakeCurve("Only", 1.0f));

    // An empty list has no last entry to take as the tip-load curve, so the set keeps the one it
    // had, while its t-z curves are cleared.
    const Set keeps =
        ReadKeyedSet(R"({"SettlementResults": {"InitialCurvesHeld": "YES", "InitialCurves": []}})", MakeSet());
    EXPECT_TRUE(keeps.m_vecInitialTZTables.empty());
    EXPECT_EQ(keeps.m_InitialTipLoadTable, MakeSet().m_InitialTipLoadTable);
}

TEST(PileSoilResultsTest, KeyedSetHoldsTheResultsOfItsArray)
{
    // Builds the text of a set from its numbers and, independently of them, a count of results, so
    // that the two can be made to disagree. The results are numbered from 4, which makes the
    // second of two number 5.
    const auto setText = [](const char* numbers, int results) {
        std::string array;
        for (int i = 0; i < results; ++i)
            array += std::string(i > 0 ? ", " : "") + R"({"IncrementNumber": )" + std::to_string(i + 4) + "}";
        return std::string(R"({"SettlementResults": {)") + numbers + R"(, "IncrementResults": [)" + array + "]}}";
    };
    const Set two =
        ReadKeyedSet(setText(R"("NumberOfLengths": 1, "NumberOfSections": 1, "NumberOfIncrements": 2)", 2), Set());
    ASSERT_EQ(two.GetPile_Soil_Results().size(), 2u);
    EXPECT_EQ(two.GetPileSoilResults(0, 0, 1).GetIncrementNumber(), 5);

    // Numbers that are not all positive leave the list as read; writing it positionally still
    // writes GetSize() results, so the file reads back.
    const Set kept =
        ReadKeyedSet(setText(R"("NumberOfLengths": 0, "NumberOfSections": 1, "NumberOfIncrements": 3)", 1), Set());
    EXPECT_EQ(kept.GetPile_Soil_Results().size(), 1u);
    // With 0 lengths the product is 0, so the positional form writes no results although the list
    // holds one. The keyed form writes the list, and the one result comes back.
    const SetTrip trip = RoundTripSet(kept);
    EXPECT_EQ(trip.m_Leftover, 0u);
    EXPECT_TRUE(trip.m_Positional.GetPile_Soil_Results().empty());
    EXPECT_EQ(trip.m_Keyed, kept);

    // Positive numbers whose product is not the number of results present are damage: nothing is
    // sized from them (a few bytes once claimed a million results, over 500 MB). A negative number
    // is no count.
    const std::string place = "read error (member): module \"SettlementResults\": ";
    // Forms the expected message from what the numbers claim and what the list holds. The claim is
    // passed as text because three times 100000 multiplied gives 1000000000000000, more than a
    // 32-bit int can hold.
    const auto counting = [&](const std::string& claimed, int held) {
        return place + "the members \"NumberOfLengths\", \"NumberOfSections\" and \"NumberOfIncrements\" count " +
               claimed + " results where the list beside them holds " + std::to_string(held);
    };
    const struct
    {
        const char* note;
        std::string json;
        std::string fault;
    } damaged[] = {
        {"fewer results than the numbers",
         setText(R"("NumberOfLengths": 2, "NumberOfSections": 1, "NumberOfIncrements": 3)", 1), counting("6", 1)},
        {"more results than the numbers",
         setText(R"("NumberOfLengths": 1, "NumberOfSections": 1, "NumberOfIncrements": 1)", 2), counting("1", 2)},
        {"half a million claimed over two records",
         setText(R"("NumberOfLengths": 1, "NumberOfSections": 1, "NumberOfIncrements": 500000)", 2),
         counting("500000", 2)},
        {"a million claimed, none present",
         R"({"SettlementResults": {"NumberOfLengths": 1000, "NumberOfSections": 1000, "NumberOfIncrements": 1}})",
         counting("1000000", 0)},
        {"numbers beyond any count",
         R"({"SettlementResults": {"NumberOfLengths": 100000, "NumberOfSections": 100000, "NumberOfIncrements": 100000}})",
         counting("1000000000000000", 0)},
        {"a negative number", setText(R"("NumberOfLengths": 1, "NumberOfSections": -1, "NumberOfIncrements": 1)", 1),
         place + "the member \"NumberOfSections\" holds -1, which is no count"},
    };
    for (const auto& row : damaged) {
        SCOPED_TRACE(row.note);
        try {
            ReadKeyedSet(row.json, Set());
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), row.fault);
        }
    }

    // A set whose list and numbers disagree in memory writes the numbers' count of results, so its
    // keyed file reads back.
    Set uneven = MakeSet();
    // Raises the claim to 1 * 2 * 3 = 6 results while the list still holds four. The writer makes
    // up the difference with default results, so the last of the six read back is a default one.
    uneven.m_iNumIncrements = 3;
    const Set back = RoundTripSet(uneven).m_Keyed;
    ASSERT_EQ(back.GetPile_Soil_Results().size(), 6u);
    EXPECT_EQ(back.GetPile_Soil_Results()[0], MakeSet().GetPile_Soil_Results()[0]);
    EXPECT_EQ(back.GetPile_Soil_Results()[5], SoilResult());
}

// Positional counts that the bytes left cannot hold, or that disagree with the set's numbers, stop
// the read before anything is sized.
TEST(PileSoilResultsTest, ImpossibleSettlementResultCountsAreRejected)
{
    // Reads the record as a set with the given version and count and passes when the read ends
    // with the vector error. It uses non-fatal checks, so a failure in one block does not keep the
    // later ones from running.
    const auto expectVectorError = [](const PileTest::PositionalRecord& record, int version, int count) {
        const CDataFile in = record.Open();
        Set set;
        try {
            set.Read(in, version, count);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "read error (vector)");
        }
    };
    {
        SCOPED_TRACE("a million results in a few bytes");
        PileTest::PositionalRecord record;
        // The numbers multiply to exactly the count the caller gives, so the two agree and the
        // refusal has to come from the few bytes left.
        record.Int(1).Int(1).Int(1000000).Int(SoilResult::GetVersion()).Int(0);
        expectVectorError(record, Set::GetVersion(), 1000000);
    }
    {
        SCOPED_TRACE("a version-1 table of a million results");
        PileTest::PositionalRecord record;
        // One whole result of version 2. A version 1 set has no numbers to compare with, so the
        // length of the data is all that speaks against the million.
        record.Int(0).Double(0.0).Int(0).Int(0).Double(0.0).Double(0.0).Double(0.0).Int(0).End();
        expectVectorError(record, 1, 1000000);
    }
    {
        SCOPED_TRACE("a count other than the numbers' product");
        PileTest::PositionalRecord record;
        // The numbers claim two results while the caller says one. A complete result follows, so
        // the bytes would suffice for the caller's count and the disagreement itself must stop the
        // read.
        record.Int(1).Int(1).Int(2).Int(SoilResult::GetVersion());
        MakeResult().Write(record.Writer());
        record.End();
        expectVectorError(record, Set::GetVersion(), 1);
    }
    {
        SCOPED_TRACE("a million initial t-z curves");
        PileTest::PositionalRecord record;
        // No results, the flag set and then a count of curves with nothing behind it. Unlike a
        // count of 0 or less, which reads as no curves, a count too large for the bytes left is an
        // error.
        record.Int(0).Int(0).Int(0).Int(SoilResult::GetVersion()).Word("YES").Int(1000000);
        expectVectorError(record, Set::GetVersion(), 0);
    }
}

// The log-curve list of a result (no record ends, one version in front) claims more records than
// the bytes left could hold.
TEST(PileSoilResultsTest, ImpossibleLogCurveCountIsRejected)
{
    PileTest::PositionalRecord record;
    record.Int(SoilResult::Converged).Double(1e5).Int(2).Int(1).Double(0.01).Double(0.0).Double(1.0).Int(4);
    record.Int(CPile_Soil_Results_Level::GetVersion()).Int(0); // no nodes
    record.Int(0);                                             // no node curves
    record.Double(0.0);                                        // end-bearing stress
    record.Int(CLogCurvesData::GetVersion());
    CDataFile& writer = record.Writer();
    // The states are stored without end marks and without a version of their own, so the reader
    // has the count alone to go by and must weigh it against the bytes left before making room.
    writer.WriteInt(1000);
    MakeLogData(1).Write(writer); // one record where a thousand are claimed
    try {
        record.ReadAs<SoilResult>(SoilResult::GetVersion());
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "read error (vector)");
    }
}

} // namespace
