// Cross-sections: both file forms, the old and damaged positional records, the keyed pair table, the stepped dimension.
#include "engine/model/PileCrossSectionDim.h"

#include "framework/DataFile.h"
#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Tarko::FileIO::CDataFile;
using Pairs = std::vector<std::pair<double, double>>;

// The section is marked non-uniform and holds just the given pairs. The eight plain dimensions
// keep their defaults, so a test that relies on one sets it afterwards.
CPileCrossSectionDim Stepped(Pairs pairs)
{
    CPileCrossSectionDim section;
    section.SetUniformSection(false);
    section.m_VaryingCrossSections = std::move(pairs);
    return section;
}

CPileCrossSectionDim SamplePileCrossSectionDim()
{
    // 1.0 / 3.0 has no finite decimal form, so the exact comparison after a round trip needs the
    // full precision of a double. The eight dimensions below all differ, which exposes two fields
    // written or read in swapped order.
    CPileCrossSectionDim section = Stepped({{0.0, 0.9}, {5.5, 0.6}, {12.25, 1.0 / 3.0}});
    section.SetShaftDia(0.61f);
    section.SetSideWidth(0.52f);
    section.SetShaftWallThickness(0.013f);
    section.SetBaseWallThickness(0.021f);
    section.SetFlangeWidth(0.305f);
    section.SetWebDepth(0.41f);
    section.SetFlangeThickness(0.0165f);
    section.SetWebThickness(0.0102f);
    return section;
}

// A positional record of the eight dimensions, optionally followed by the version 2 fields.
PileTest::PositionalRecord Record(const Pairs* pairs, int count, const char* uniform = "NO")
{
    PileTest::PositionalRecord record;
    // The order is that of the record: 0.7 comes back as the shaft diameter, 0.8 as the side width
    // and 0.01, the last, as the web thickness.
    for (float value : {0.7f, 0.8f, 0.05f, 0.06f, 0.3f, 0.4f, 0.02f, 0.01f})
        record.Float(value);
    // Null means a version 1 record, which ends after the eight floats. A pointer to an empty list
    // is different: it still writes the flag and a count.
    if (pairs == nullptr)
        return record;
    // The count is written as given, not taken from the pairs, so that a damaged record can claim
    // more pairs than follow.
    record.Word(uniform).Int(count);
    for (const auto& [depth, value] : *pairs)
        record.Writer().WriteVdouble2(depth, value);
    return record;
}

TEST(PileCrossSectionDimTest, RoundTripsInBothForms)
{
    const CPileCrossSectionDim sample = SamplePileCrossSectionDim();
    const auto trip = PileTest::RoundTripRecord(sample);
    EXPECT_TRUE(trip.m_PositionalExact) << trip.m_Bytes;
    EXPECT_EQ(trip.m_Positional, sample);
    EXPECT_EQ(trip.m_Keyed, sample) << trip.m_Json;

    std::unique_ptr<CPileCrossSectionDim> clone(sample.Clone());
    EXPECT_EQ(*clone, sample);
}

TEST(PileCrossSectionDimTest, DimensionAtDepthStepsAtEachPairDepth)
{
    // A pair's value holds from just below its depth down to and including the next pair's depth.
    // With steps at 0, 5 and 12, depth 5.0 still gives 0.9, 5.01 gives 0.6 and 30 gives 0.45. A
    // depth above the first pair finds no step and falls to the last pair, unless it counts as the
    // top.
    struct Row
    {
        const char* note;
        Pairs pairs;
        double depth;
        double expected;
    };
    const Row rows[] = {
        {"top", {{0, 0.9}, {5, 0.6}, {12, 0.45}}, 0.0, 0.9},
        {"on a step: the pair above still holds", {{0, 0.9}, {5, 0.6}, {12, 0.45}}, 5.0, 0.9},
        {"just below a step", {{0, 0.9}, {5, 0.6}, {12, 0.45}}, 5.01, 0.6},
        {"below the last step", {{0, 0.9}, {5, 0.6}, {12, 0.45}}, 30.0, 0.45},
        {"above the first pair: the last pair answers", {{2, 0.9}, {6, 0.6}}, 1.0, 0.6},
        {"at the top: the first pair", {{2, 0.9}, {6, 0.6}}, 0.0, 0.9},
        {"just under the top tolerance", {{2, 0.9}, {6, 0.6}}, 9e-7, 0.9},
        {"no pairs: the shaft diameter", {}, 7.0, 0.75},
        {"no pairs at the top", {}, 0.0, 0.75},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        CPileCrossSectionDim section = Stepped(row.pairs);
        // 0.75 equals none of the pair values, so an answer from the shaft diameter can't be
        // mistaken for a step, and it is exact in single precision.
        section.SetShaftDia(0.75f);
        EXPECT_DOUBLE_EQ(section.GetCrossSectionDimAtDepth(row.depth), row.expected);
    }
}

TEST(PileCrossSectionDimTest, PositionalRecordSetsThePairTableToItsCount)
{
    const Pairs five{{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}};
    const Pairs three{{0, 0.9}, {4, 0.7}, {9, 0.5}};
    const Pairs none;
    struct Row
    {
        const char* note;
        const Pairs* written;
        Pairs expected;
        bool uniform;
    };
    const Row rows[] = {
        {"count 3 over 5 pairs", &three, three, false},
        {"count 0 empties the table", &none, {}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        const auto record = Record(row.written, static_cast<int>(row.written->size()), row.uniform ? "Y" : "NO");
        // The section already holds five pairs, so a count of 3 has to shrink the table and a
        // count of 0 has to clear it.
        CPileCrossSectionDim section = Stepped(five);
        const CDataFile in = record.Open();
        section.Read(in, 2);
        EXPECT_EQ(in.File()->Remaining(), 0u);
        EXPECT_EQ(section.m_VaryingCrossSections, row.expected);
        EXPECT_EQ(section.IsUniformSection(), row.uniform);
        EXPECT_FLOAT_EQ(section.GetShaftDia(), 0.7f);
        EXPECT_FLOAT_EQ(section.GetWebThickness(), 0.01f);
    }
}

TEST(PileCrossSectionDimTest, VersionOneRecordReadsUniformAndKeepsPairs)
{
    const Pairs held{{0, 0.9}, {3, 0.8}};
    // It starts non-uniform, so the uniform flag found afterwards was set by the version 1 read,
    // while the pairs are left alone.
    CPileCrossSectionDim section = Stepped(held);
    const auto record = Record(nullptr, 0);
    const CDataFile in = record.Open();
    section.Read(in, 1);
    EXPECT_EQ(in.File()->Remaining(), 0u);
    EXPECT_TRUE(section.IsUniformSection());
    EXPECT_EQ(section.m_VaryingCrossSections, held);
    EXPECT_FLOAT_EQ(section.GetSideWidth(), 0.8f);
}

TEST(PileCrossSectionDimTest, ImpossiblePairCountIsAReadError)
{
    const Pairs one{{0, 1}};
    // Negative counts and a count far beyond the single pair written must all end in the same
    // exception, whose text is compared exactly.
    for (int count : {-1, -2147483647, 1000000}) {
        SCOPED_TRACE(count);
        const auto record = Record(&one, count);
        try {
            record.ReadAs<CPileCrossSectionDim>(2);
            FAIL() << "no exception";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "read error (vector)");
        }
    }
}

TEST(PileCrossSectionDimTest, KeyedPairsAreAddedAfterThoseHeld)
{
    // The stated count of 7 disagrees with the five entries and does not decide the result. The
    // first and last entries are complete and are added to the held pair, which makes three; the
    // text "Infinity" is read as an infinite depth.
    const CDataFile in = CDataFile::ParseJson(R"({
        "ShaftDiameter": 0.45,
        "UniformSection": "NO",
        "SectionDimensionPairCount": 7,
        "SectionDimensionPairs": [
            {"Depth": 10, "SectionDimension": 0.5},
            {"Depth": 11},
            {"SectionDimension": 0.3},
            3.5,
            {"Depth": "Infinity", "SectionDimension": 0.25}
        ]})");
    CPileCrossSectionDim section = Stepped({{0, 0.9}});
    // The wall thickness is absent from the JSON, so 0.07 can survive only if the read leaves it
    // untouched.
    section.SetShaftWallThickness(0.07f);
    section.Read(in, -1);
    const Pairs expected{{0, 0.9}, {10, 0.5}, {std::numeric_limits<double>::infinity(), 0.25}};
    EXPECT_EQ(section.m_VaryingCrossSections, expected) << "incomplete pairs and non-objects are skipped";
    EXPECT_FALSE(section.IsUniformSection());
    EXPECT_FLOAT_EQ(section.GetShaftDia(), 0.45f);
    EXPECT_FLOAT_EQ(section.GetShaftWallThickness(), 0.07f) << "a missing member keeps its value";
}

} // namespace
