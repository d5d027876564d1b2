// Tests of the logarithmic-curve state of a node: defaults, the version-1 flag, and both stored forms.
#include "engine/model/LogCurvesData.h"

#include "framework/DataFile.h"
#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Tarko::FileIO::CDataFile;

using Numbers = CLogCurvesData::Entries<double> CLogCurvesData::*;
// Pointers to members let one loop fill the ten arrays of any record. An array missing from this
// table would stay at its default in the sample, and the round trips would no longer notice if it
// were lost.
constexpr std::array<Numbers, 10> kNumbers = {
    &CLogCurvesData::m_Wp, &CLogCurvesData::m_dWpl, &CLogCurvesData::m_dWplStar, &CLogCurvesData::m_SumAbsdWpl,
    &CLogCurvesData::m_dW, &CLogCurvesData::m_Wf,   &CLogCurvesData::m_dWres,    &CLogCurvesData::m_Fmax,
    &CLogCurvesData::m_Fy, &CLogCurvesData::m_Ff};

// Every entry of every array differs from the others and from its default.
CLogCurvesData SampleLogCurvesData()
{
    CLogCurvesData data;
    data.m_bInUse = true;
    data.m_iHalfCycleIndex = 4;
    data.m_bLoading = true;
    // Setting the outer two flags and leaving the middle one false makes the entries
    // distinguishable from a single flag applied to all three.
    data.m_bPostPeak[0] = true;
    data.m_bPostPeak[2] = true;
    // The arrays are ten apart and their entries one apart, so the ranges cannot overlap: m_Wp
    // starts at -1/3 and the last entry of m_Ff is 92 - 1/3. Thirds have no finite binary or
    // decimal form, so lost digits would show.
    for (std::size_t a = 0; a < kNumbers.size(); ++a)
        for (std::size_t e = 0; e < 3; ++e)
            (data.*kNumbers[a])[e] = -1.0 / 3.0 + static_cast<double>(10 * a + e);
    return data;
}

TEST(LogCurvesDataTest, NewRecordIsEmptyAndWritesItsDefaults)
{
    // Three scalars come first, then one block per entry holding its post-peak flag and ten
    // numbers: 3 + 3 * 11 = 36 values. The half cycle index defaults to -1, which leaves 0 as a
    // value distinct from the default.
    PileTest::PositionalRecord expected;
    expected.Word("NO").Int(-1).Word("NO");
    for (int e = 0; e < 3; ++e) {
        expected.Word("NO");
        for (int n = 0; n < 10; ++n)
            expected.Double(0.0);
    }
    CDataFile written = CDataFile::CreatePositional();
    CLogCurvesData().Write(written);
    EXPECT_EQ(written.Bytes(), expected.Bytes());
    EXPECT_EQ(CLogCurvesData::GetVersion(), 2);

    CLogCurvesData emptied = SampleLogCurvesData();
    emptied.Empty();
    EXPECT_EQ(emptied, CLogCurvesData());
}

TEST(LogCurvesDataTest, VersionOnePostPeakFlagStandsForAllThreeEntries)
{
    // The post-peak flag stands once ahead of the numbers here, whereas version 2 repeats it at
    // the start of each entry. The numbers encode their place: entry 1 holds 10 to 19, so its m_Wp
    // is 10 and its m_Ff is 19.
    PileTest::PositionalRecord v1;
    v1.Word("YES").Int(2).Word("N").Word("YES");
    for (int e = 0; e < 3; ++e)
        for (int n = 0; n < 10; ++n)
            v1.Double(e * 10 + n);
    std::size_t leftover = 99;
    const CLogCurvesData read = v1.ReadAs<CLogCurvesData>(1, &leftover);
    EXPECT_EQ(leftover, 0u);
    EXPECT_TRUE(read.m_bInUse.Get());
    EXPECT_EQ(read.m_iHalfCycleIndex.Get(), 2);
    EXPECT_FALSE(read.m_bLoading.Get());
    // Checking the first and last number of each entry, together with the zero leftover, ties down
    // where the blocks begin and end.
    for (std::size_t e = 0; e < 3; ++e) {
        SCOPED_TRACE(e);
        EXPECT_TRUE(read.m_bPostPeak[e].Get());
        EXPECT_EQ(read.m_Wp[e].Get(), 10.0 * e);
        EXPECT_EQ(read.m_Ff[e].Get(), 10.0 * e + 9);
    }
}

TEST(LogCurvesDataTest, RoundTripsInBothFormsWithEveryEntryInItsPlace)
{
    const CLogCurvesData sample = SampleLogCurvesData();
    const auto trip = PileTest::RoundTripRecord(sample);
    EXPECT_TRUE(trip.m_PositionalExact) << trip.m_Bytes;
    EXPECT_EQ(trip.m_Positional, sample);
    EXPECT_EQ(trip.m_Keyed, sample) << trip.m_Json;
    for (const char* name :
         {"\"PostPeak\"", "\"DeltaWplStar\"", "\"HalfCycleBeforePrevious\"", "\"HalfCycleCurrent\""}) {
        SCOPED_TRACE(name);
        EXPECT_NE(trip.m_Json.find(name), std::string::npos);
    }

    const std::unique_ptr<CLogCurvesData> clone(sample.Clone());
    EXPECT_EQ(*clone, sample);
}

TEST(LogCurvesDataTest, KeyedArraysReadTheirFirstThreeElementsAndMissingOnesKeepValues)
{
    const CDataFile in = CDataFile::ParseJson(R"({
        "LogCurveInUse": "YES",
        "Wp": [{"HalfCycleBeforePrevious": 1.5}, {"HalfCyclePrevious": 2.5}, {"HalfCycleCurrent": 3.5},
               {"HalfCycleCurrent": 4.5}],
        "Fy": [{"HalfCycleBeforePrevious": -1}],
        "PostPeak": [{"HalfCycleBeforePrevious": "NO"}, {"HalfCyclePrevious": "YES"}]
    })");
    // Reading into a filled sample rather than a new record makes the untouched values visible:
    // m_Fy[1], m_Fy[2] and m_bPostPeak[2] must keep what the sample gave them.
    CLogCurvesData read = SampleLogCurvesData();
    read.Read(in, -1);

    CLogCurvesData expected = SampleLogCurvesData();
    expected.m_Wp[0] = 1.5;
    expected.m_Wp[1] = 2.5;
    // The fourth "Wp" element repeats the key of the third with 4.5; it must not overwrite the
    // 3.5.
    expected.m_Wp[2] = 3.5;
    expected.m_Fy[0] = -1.0;
    // The sample's flags are true, false, true. The two given elements reverse the first two, so
    // neither result could be a leftover.
    expected.m_bPostPeak[0] = false;
    expected.m_bPostPeak[1] = true;
    EXPECT_EQ(read, expected);
}

// The keyed form of an empty state: the module's one record is the in-use flag and nothing else
// (22 bytes where the full form of the same state takes about 1 kB), and it reads back empty.
TEST(LogCurvesDataTest, EmptyStateIsKeyedAsItsInUseFlagAlone)
{
    const auto trip = PileTest::RoundTripRecord(CLogCurvesData());
    // Comparing the whole text makes any additional member fail the test. The positional form has
    // no such shortening, as the default record's 36 values show.
    EXPECT_EQ(trip.m_Json, R"({"Records":[{"LogCurveInUse":"NO"}]})");
    EXPECT_EQ(trip.m_Keyed, CLogCurvesData());
    EXPECT_EQ(trip.m_Positional, CLogCurvesData());
    EXPECT_TRUE(trip.m_PositionalExact);
}

// A state one member away from empty keeps every member in the keyed form and reads back with that
// member in place; a zero of the other sign is a member away too.
TEST(LogCurvesDataTest, StateOneMemberFromEmptyIsKeyedInFull)
{
    // Several cases are chosen to defeat a loose test for emptiness: index 0 is not the default
    // -1, 1e-300 would vanish under a tolerance, and -0.0 equals 0.0 in an ordinary comparison.
    const std::vector<std::pair<const char*, std::function<void(CLogCurvesData&)>>> cases = {
        {"in use", [](CLogCurvesData& s) { s.m_bInUse = true; }},
        {"half cycle 0", [](CLogCurvesData& s) { s.m_iHalfCycleIndex = 0; }},
        {"loading", [](CLogCurvesData& s) { s.m_bLoading = true; }},
        {"post peak i-1", [](CLogCurvesData& s) { s.m_bPostPeak[1] = true; }},
        {"W_p of i-2", [](CLogCurvesData& s) { s.m_Wp[0] = 1e-300; }},
        {"F_f of i", [](CLogCurvesData& s) { s.m_Ff[2] = -2.5e5; }},
        {"delta W_res of i-1 is -0", [](CLogCurvesData& s) { s.m_dWres[1] = -0.0; }},
        {"F_y of i is NaN", [](CLogCurvesData& s) { s.m_Fy[2] = std::nan(""); }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        CLogCurvesData state;
        change(state);
        const auto trip = PileTest::RoundTripRecord(state);
        EXPECT_EQ(trip.m_Keyed, state) << trip.m_Json;
        // Ordinary equality cannot tell -0.0 from 0.0, so the sign is compared separately. In the
        // cases that leave this member alone, both sides are simply positive.
        EXPECT_EQ(std::signbit(trip.m_Keyed.m_dWres[1].Get()), std::signbit(state.m_dWres[1].Get()));
        // The three scalars and eleven arrays of three entries each.
        for (const char* member :
             {"\"LogCurveInUse\"", "\"HalfCycleIndex\"", "\"Loading\"", "\"PostPeak\"", "\"Wp\"", "\"Ff\""}) {
            EXPECT_NE(trip.m_Json.find(member), std::string::npos) << member << " in " << trip.m_Json;
        }
        std::size_t entries = 0;
        // The search resumes one character past the last match, so no occurrence is counted twice.
        // The key appears once per array, in its third element, which gives 11 for the flags and
        // the ten number arrays.
        for (std::size_t at = trip.m_Json.find("\"HalfCycleCurrent\""); at != std::string::npos;
             at = trip.m_Json.find("\"HalfCycleCurrent\"", at + 1))
            ++entries;
        EXPECT_EQ(entries, 11u);
    }
}

} // namespace
