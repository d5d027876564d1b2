// Tests of a stress increment: reading its text fields, emptying and both stored forms.
#include "engine/model/StressIncrement.h"

#include "framework/DataFile.h"
#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Tarko::FileIO::CDataFile;

TEST(StressIncrementTest, ReadsLevelThenHorizontalThenVertical)
{
    // The three values differ, so a reader that swapped two fields would fail at least two of the
    // checks below.
    const CDataFile in = CDataFile::OpenPositional("2.0\n10.0\n20.0\n");
    CStressIncrement read;
    read.Read(in, 1);
    EXPECT_EQ(read.Getlevel(), 2.0);
    EXPECT_EQ(read.GetHstress(), 10.0);
    EXPECT_EQ(read.GetVstress(), 20.0);
    // Nothing may be left over: in a positional form, an unread field would be taken as the start
    // of whatever is read next.
    EXPECT_EQ(in.File()->Remaining(), 0u);
}

TEST(StressIncrementTest, RoundTripsInBothFormsAndEmpties)
{
    CStressIncrement sample;
    sample.Setlevel(-7.125);
    // 0.1 has no exact binary form, so the exact comparisons below also check that enough digits
    // are stored.
    sample.SetHstress(0.1);
    sample.SetVstress(-2.5e6);
    const auto trip = PileTest::RoundTripRecord(sample, false);
    EXPECT_TRUE(trip.m_PositionalExact) << trip.m_Bytes;
    EXPECT_EQ(trip.m_Positional, sample);
    EXPECT_EQ(trip.m_Keyed, sample) << trip.m_Json;

    // The caller owns the clone, so the unique_ptr deletes it.
    const std::unique_ptr<CStressIncrement> clone(sample.Clone());
    EXPECT_EQ(*clone, sample);

    // Emptying comes last because the checks above use sample as their reference.
    sample.Empty();
    EXPECT_EQ(sample, CStressIncrement());
}

} // namespace
