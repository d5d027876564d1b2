// Tests of a capacity-chart label: defaults, emptying, both stored forms and the version-1 record.
#include "engine/model/PileCapacityChartLabel.h"

#include "framework/DataFile.h"
#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Tarko::FileIO::CDataFile;

// The sample differs from a fresh label in each of its four members, so a member that a copy or a
// file form loses makes the comparison fail. The comma and the quotes in the text must survive a
// form that uses such characters as delimiters.
CPileCapacityChartLabel SamplePileCapacityChartLabel()
{
    CPileCapacityChartLabel label;
    label.SetLabel("Working load, \"SLS\"");
    label.SetUnit(3);
    label.SetValue(1250.75);
    label.SetVisible(false);
    return label;
}

TEST(PileCapacityChartLabelTest, DefaultsEmptyAndCopies)
{
    const CPileCapacityChartLabel fresh;
    EXPECT_EQ(fresh.GetLabel(), "");
    EXPECT_EQ(fresh.GetUnit(), 0);
    EXPECT_EQ(fresh.GetValue(), 0.0);
    EXPECT_TRUE(fresh.IsVisible());
    EXPECT_EQ(CPileCapacityChartLabel::GetVersion(), 2);

    CPileCapacityChartLabel label = SamplePileCapacityChartLabel();
    const std::unique_ptr<CPileCapacityChartLabel> clone(label.Clone());
    EXPECT_EQ(*clone, SamplePileCapacityChartLabel());
    // Emptying is judged by equality with the fresh label, so it has to restore visibility to true
    // as well as clear the text and the numbers.
    label.Empty();
    EXPECT_EQ(label, fresh);
}

TEST(PileCapacityChartLabelTest, RoundTripsInBothForms)
{
    const auto trip = PileTest::RoundTripRecord(SamplePileCapacityChartLabel());
    EXPECT_TRUE(trip.m_PositionalExact) << trip.m_Bytes;
    EXPECT_EQ(trip.m_Positional, SamplePileCapacityChartLabel());
    EXPECT_EQ(trip.m_Keyed, SamplePileCapacityChartLabel()) << trip.m_Json;
}

TEST(PileCapacityChartLabelTest, LabelReadByTheFileConstructorKeepsItsNames)
{
    // A label built from a keyed file writes and reads its members under their names again.
    CDataFile out = CDataFile::CreateJson();
    SamplePileCapacityChartLabel().Write(out);
    const std::string text = out.Text();
    const CDataFile in = CDataFile::ParseJson(text);
    // Version -1 goes with keyed input here; positional records are read with their own version
    // number.
    const CPileCapacityChartLabel read(in, -1);
    EXPECT_EQ(read, SamplePileCapacityChartLabel());

    CDataFile again = CDataFile::CreateJson();
    read.Write(again);
    // Equal text also checks the member names, which equal values alone would not.
    EXPECT_EQ(again.Text(), text);
}

TEST(PileCapacityChartLabelTest, VersionOneLabelIsVisible)
{
    // Starts at 99 so that the 0 checked below must have been written by ReadAs.
    std::size_t leftover = 99;
    const auto read =
        PileTest::PositionalRecord().String("Old").Int(2).Double(-4.5).ReadAs<CPileCapacityChartLabel>(1, &leftover);
    EXPECT_EQ(leftover, 0u);
    EXPECT_EQ(read.GetLabel(), "Old");
    EXPECT_EQ(read.GetUnit(), 2);
    EXPECT_EQ(read.GetValue(), -4.5);
    EXPECT_TRUE(read.IsVisible());

    // The sample is hidden, so the version 1 read has to set visibility itself; a fresh label,
    // visible already, could not show this.
    CPileCapacityChartLabel hidden = SamplePileCapacityChartLabel();
    PileTest::PositionalRecord v1;
    v1.String("Old").Int(2).Double(-4.5);
    hidden.Read(v1.Open(), 1);
    EXPECT_TRUE(hidden.IsVisible()) << "version 1 has no visibility: labels show";
}

} // namespace
