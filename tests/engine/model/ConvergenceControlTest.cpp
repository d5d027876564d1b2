// Tests of the settlement iteration controls: defaults, emptying, both stored forms and older versions.
#include "engine/model/ConvergenceControl.h"

#include "framework/DataFile.h"
#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Tarko::FileIO::CDataFile;

// Checks that the four iteration settings survive emptying, cloning and storage in the positional
// and the keyed form. The tests share one sample whose values all differ from the defaults, so a
// setting that is lost or reset shows up as an inequality. A positional read depends on the
// version number it is given, while a keyed read goes by member names.
CConvergenceControl SampleConvergenceControl()
{
    CConvergenceControl control;
    control.SetMax_Num_Iterations(250);
    control.SetToleranceForDisplacement(2.5e-7);
    control.SetToleranceForSkinFriction(125.5);
    control.SetDampingCoefficient(0.35);
    return control;
}

TEST(ConvergenceControlTest, EmptyRestoresTheDefaults)
{
    const CConvergenceControl fresh;
    CConvergenceControl control = SampleConvergenceControl();
    // Without this guard, the checks after Empty() would also pass for a sample that already held
    // the defaults.
    ASSERT_NE(control, fresh);
    control.Empty();
    EXPECT_EQ(control.GetMax_Num_Iterations(), 1000);
    EXPECT_EQ(control.GetToleranceForDisplacement(), 1e-5);
    EXPECT_EQ(control.GetToleranceForSkinFriction(), 1e3);
    EXPECT_EQ(control.GetDampingCoefficient(), 1.0);
    EXPECT_EQ(control, fresh);

    const std::unique_ptr<CConvergenceControl> clone(SampleConvergenceControl().Clone());
    EXPECT_EQ(*clone, SampleConvergenceControl());
}

TEST(ConvergenceControlTest, RoundTripsInBothForms)
{
    const auto trip = PileTest::RoundTripRecord(SampleConvergenceControl());
    EXPECT_TRUE(trip.m_PositionalExact) << trip.m_Bytes;
    EXPECT_EQ(trip.m_Positional, SampleConvergenceControl());
    EXPECT_EQ(trip.m_Keyed, SampleConvergenceControl()) << trip.m_Json;
    EXPECT_NE(trip.m_Json.find("\"DampingCoefficient\""), std::string::npos) << trip.m_Json;
}

TEST(ConvergenceControlTest, OnlyVersionThreeHoldsAFifthField)
{
    struct Case
    {
        int version;
        bool fifthField;
    };
    // Version 4 is included because the extra field belongs to version 3 alone: a reader testing
    // for 3 or later would swallow the 7 that follows.
    for (const Case& c : {Case{1, false}, Case{2, false}, Case{3, true}, Case{4, false}}) {
        SCOPED_TRACE(c.version);
        PileTest::PositionalRecord record;
        record.Int(250).Double(2.5e-7).Double(125.5).Double(0.35);
        // The 99.0 has to be consumed but must not reach any setting, as the result still equals
        // the four-field sample.
        if (c.fifthField)
            record.Double(99.0);
        record.Int(7); // whatever follows the record
        std::size_t leftover = 0;
        const auto read = record.ReadAs<CConvergenceControl>(c.version, &leftover);
        EXPECT_EQ(read, SampleConvergenceControl());
        EXPECT_EQ(leftover, 2u) << "only the field after the record is left";
    }
}

TEST(ConvergenceControlTest, KeyedMissingMembersKeepTheirValues)
{
    // The key "838" feeds the displacement tolerance, as the 0.5 checked below shows.
    const CDataFile in = CDataFile::ParseJson(R"({"MaximumIterations": 12, "838": 0.5})");
    // Starting from the sample rather than a fresh object tells kept values from defaults: 125.5
    // and 0.35 must stay, not turn into 1e3 and 1.0.
    CConvergenceControl control = SampleConvergenceControl();
    control.Read(in, -1);
    EXPECT_EQ(control.GetMax_Num_Iterations(), 12);
    EXPECT_EQ(control.GetToleranceForDisplacement(), 0.5);
    EXPECT_EQ(control.GetToleranceForSkinFriction(), 125.5);
    EXPECT_EQ(control.GetDampingCoefficient(), 0.35);
}

} // namespace
