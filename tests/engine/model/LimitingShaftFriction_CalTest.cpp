// Tests of a limiting shaft friction profile point: entries per cross-section and both stored forms.
#include "engine/model/LimitingShaftFriction_Cal.h"

#include "framework/DataFile.h"
#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace {

using FrictionPoint = CLimitingShaftFriction_Cal;

// Sizes the point from the list before filling it, so the slots exist when the indexed setter
// runs. An empty list leaves a point with a level and no entries.
FrictionPoint Make(double level, const std::vector<double>& entries)
{
    FrictionPoint point;
    point.SetLevel(level);
    point.SetNumSect(static_cast<int>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i)
        point.SetLimitingShaftFriction(static_cast<int>(i), entries[i]);
    return point;
}

std::vector<double> Entries(const FrictionPoint& point, int count)
{
    std::vector<double> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back(point.GetLimitingShaftFriction(i));
    return entries;
}

TEST(LimitingShaftFriction_CalTest, SetNumSectKeepsEntriesAndAddsZeros)
{
    // Growing from two entries to three keeps 5.0 and 7.0 and appends 0.0; shrinking to one drops
    // the tail. The comparison with a freshly made one-entry point shows that the dropped values
    // no longer count towards equality.
    FrictionPoint point = Make(-4.0, {5.0, 7.0});
    point.SetNumSect(3);
    EXPECT_EQ(Entries(point, 3), (std::vector<double>{5.0, 7.0, 0.0}));
    point.SetNumSect(1);
    EXPECT_EQ(Entries(point, 1), (std::vector<double>{5.0}));
    EXPECT_EQ(point, Make(-4.0, {5.0}));
    EXPECT_EQ(FrictionPoint::GetVersion(), 2);
}

TEST(LimitingShaftFriction_CalTest, VersionOneHoldsExactlyOneEntry)
{
    // A start value other than zero makes the later check meaningful: the 0 must have been stored
    // by the read.
    std::size_t leftover = 99;
    // Version 1 has no count between the level and the friction, so the reader has to supply the
    // count of one itself.
    const FrictionPoint read =
        PileTest::PositionalRecord().Double(-2.5).Double(4.25e4).ReadAs<FrictionPoint>(1, &leftover);
    EXPECT_EQ(leftover, 0u);
    EXPECT_EQ(read, Make(-2.5, {4.25e4}));
}

TEST(LimitingShaftFriction_CalTest, RoundTripsInBothForms)
{
    const struct
    {
        const char* note;
        FrictionPoint sample;
    } cases[] = {
        {"three cross-sections", Make(-12.75, {1.5e4, 0.0, 3.25e5})},
        {"no entries", Make(3.0, {})},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.note);
        const auto trip = PileTest::RoundTripRecord(row.sample, false);
        EXPECT_TRUE(trip.m_PositionalExact) << trip.m_Bytes;
        EXPECT_EQ(trip.m_Positional, row.sample);
        EXPECT_EQ(trip.m_Keyed, row.sample) << trip.m_Json;
        // Reader and writer could change a key together and still round-trip, so the key's
        // spelling is checked separately.
        EXPECT_NE(trip.m_Json.find("\"LimitingShaftFriction\""), std::string::npos) << trip.m_Json;
        // The clone arrives as a raw pointer that the caller owns; the smart pointer releases it.
        const std::unique_ptr<FrictionPoint> clone(row.sample.Clone());
        EXPECT_EQ(*clone, row.sample);
    }
}

TEST(LimitingShaftFriction_CalTest, PositionalFormIsLevelCountEntries)
{
    Tarko::FileIO::CDataFile written = Tarko::FileIO::CDataFile::CreatePositional();
    // The expected bytes are assembled by hand because a round trip alone would not notice reader
    // and writer changing the order together.
    Make(1.5, {2.0, 3.0}).Write(written);
    EXPECT_EQ(written.Bytes(), PileTest::PositionalRecord().Double(1.5).Int(2).Double(2.0).Double(3.0).Bytes());
}

} // namespace
