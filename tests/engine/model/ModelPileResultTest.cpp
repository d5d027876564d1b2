// Tests of the model-pile result: defaults, accessors and both stored forms.
#include "engine/model/ModelPileResult.h"

#include "framework/DataFile.h"
#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Tarko::FileIO::CDataFile;

// The level, the minimum flag, the profile index and both criteria are moved away from the
// defaults checked below, so that one of them skipped in writing or reading shows up as a
// difference.
CModelPileResult SampleModelPileResult()
{
    CModelPileResult result;
    result.SetLevel(-12.5);
    result.SetLength(14.25);
    result.SetMinCriterion(true);
    result.SetMinCapSoilProfileIndex(2);
    result.SetDesignResistance(1.25e6);
    result.SetDesignCriterion(3);
    result.SetDesignResistanceTens(-4.5e5);
    result.SetDesignCriterionTens(2);
    // A third of 10000 has no exact decimal or binary form, so it comes back equal only if the
    // stored form keeps full precision.
    result.SetNSF(1.0e4 / 3.0);
    return result;
}

TEST(ModelPileResultTest, NewResultHasNoSoilProfileAndCriterionOne)
{
    const CModelPileResult result;
    EXPECT_EQ(result.GetLevel(), 0.0);
    EXPECT_FALSE(result.IsMinCriterion());
    // Index 0 is a real soil profile, so -1 has to mark that none has been chosen yet.
    EXPECT_EQ(result.GetMinCapSoilProfileIndex(), -1);
    EXPECT_EQ(result.GetDesignCriterion(), 1.0);
    EXPECT_EQ(result.GetDesignCriterionTens(), 1.0);
}

TEST(ModelPileResultTest, PositionalFormWritesTheMembersInOrder)
{
    CDataFile written = CDataFile::CreatePositional();
    SampleModelPileResult().Write(written);
    // The positional form carries no member names, so the order is the format. The expected record
    // is spelled out by hand from the sample's values: a member moved in Write fails here even if
    // the reader was moved along with it.
    PileTest::PositionalRecord expected;
    expected.Double(-12.5).Double(14.25).Word("YES").Int(2).Double(1.25e6).Int(3).Double(-4.5e5).Int(2).Double(1.0e4 /
                                                                                                               3.0);
    EXPECT_EQ(written.Bytes(), expected.Bytes());
}

TEST(ModelPileResultTest, RoundTripsInBothFormsUnderItsMemberNames)
{
    const CModelPileResult sample = SampleModelPileResult();
    const auto trip = PileTest::RoundTripRecord(sample);
    EXPECT_TRUE(trip.m_PositionalExact) << trip.m_Bytes;
    EXPECT_EQ(trip.m_Positional, sample);
    EXPECT_EQ(trip.m_Keyed, sample) << trip.m_Json;
    // The closing quote is part of each search text: without it, "DesignResistance" would also be
    // found inside "DesignResistanceTension", and a missing member could go unnoticed.
    for (const char* name : {"\"NodeLevel\"", "\"ModelPileLength\"", "\"GoverningMinimum\":\"YES\"",
                             "\"MinCapacitySoilProfile\"", "\"DesignResistance\"", "\"DesignCriterion\"",
                             "\"DesignResistanceTension\"", "\"DesignCriterionTension\"", "\"NegativeSkinFriction\""})
        EXPECT_NE(trip.m_Json.find(name), std::string::npos) << name << "\n" << trip.m_Json;

    // Clone hands over a raw pointer that the caller must delete, so it goes straight into a
    // unique_ptr.
    const std::unique_ptr<CModelPileResult> clone(sample.Clone());
    EXPECT_EQ(*clone, sample);
}

} // namespace
