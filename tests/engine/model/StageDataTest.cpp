// Tests of a stage: change flags, thermal queries, both stored forms and the reading of older stages.
#include "engine/model/StageData.h"

#include "framework/DataFile.h"
#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Tarko::FileIO::CDataFile;
using StageRow = CPileSoilInterfaceData;

// ResetActionFactors sets up two factors before the second one, index 1, receives 1.5. The other
// fixed values are the same for each row, so rows differ by name, level and load.
StageRow LoadRow(const std::string& name, double level, double load)
{
    StageRow row(name);
    row.SetLevel(level);
    row.SetAppliedLoad(load);
    row.SetPrescribedSoilDisplacement(-0.004);
    row.SetFactor(1.0);
    row.SetPermanent(false);
    row.ResetActionFactors(2);
    row.SetLoadFactorSet(1, 1.5);
    return row;
}

// The first layer is left as constructed and the second is filled, so both kinds pass through
// storage inside a stage.
CSoilProfile ProfileStageData(const std::string& name, int groundWater)
{
    CSoilProfile profile;
    profile.SetName(name);
    profile.SetGroundWaterProfile(groundWater);
    PileGeoLayer layer;
    layer.SetTopLevel(-2.5f);
    layer.SetMaterialType(2);
    layer.SetMaterial(1);
    profile.m_Layers = {PileGeoLayer(), layer};
    return profile;
}

// Every list filled and every stored scalar away from its default. Points have x = 0, as the keyed
// form of groundwater stores only level and pressure.
CStageData SampleStageData()
{
    CStageData stage;
    stage.SetName("Stage 2: excavation");
    stage.m_SoilProfiles = {ProfileStageData("Upper", 0), ProfileStageData("Lower", -1)};
    PileGroundWater water;
    water.SetName("GWT");
    water.SetUnitWeight(9810.0f);
    water.m_WaterPoints = {PileGroundWater::Point(0.0, -1.0, 0.0), PileGroundWater::Point(0.0, -11.0, 98100.0)};
    // Besides the filled element, this list holds one in its default state, as do the load rows
    // and stress increments. Defaults must survive inside a list too.
    stage.m_GroundWater = {water, PileGroundWater()};
    stage.m_AppliedLoads.push_back(LoadRow("Head", 0.0, 2.5e6));
    stage.m_AppliedLoads.push_back(LoadRow("Mid", -6.25, -1.0e5));
    stage.m_AppliedLoads.push_back(StageRow());
    stage.m_Messages.push_back("Increment 3 did not converge.");
    // The line break and the quotes test that the text is escaped in the keyed form and does not
    // end early in the positional one.
    stage.m_Messages.push_back("Line one\nline two, \"quoted\"");
    CStressIncrement increment;
    increment.Setlevel(-3.0);
    increment.SetHstress(1500.0);
    increment.SetVstress(-2.0e4);
    stage.m_StressIncrements = {increment, CStressIncrement()};
    CUDLSurcharges surcharge;
    surcharge.SetName("Fill");
    surcharge.Setlevel(0.5);
    surcharge.SetSurcharge(2.0e4);
    stage.m_UDLSurcharges = {surcharge};
    stage.SetNonCyclicThermalLoadApplied(1);
    stage.SetTempRange(12.5);
    stage.SetCyclicMechLoad(3.0e5);
    stage.SetCyclicTempChange(-8.0);
    stage.SetCyclic(1);
    stage.SetNumCycles(25);
    stage.SetCyclicThermal(true);
    stage.SetLoadLocation(-4.75);
    return stage;
}

// Positional stage records written by hand, for the versions before the present layout.
class OldStage
{
public:
    // The thermal part of one load row. Version 2 stages keep these settings in their rows and not
    // in the stage itself.
    struct ThermalRow
    {
        double range;
        int cycles;
        bool cyclic;
    };

    // Name, one soil profile without layers, no groundwater, and load rows of version 6.
    OldStage(const std::vector<ThermalRow>& thermalRows, bool forceRow)
    {
        // Profile version 2 and a count of 1 come first, then the profile: name P, no groundwater
        // (-1), layer version 7 and no layers.
        m_Record.String("Old stage").Int(2).Int(1).String("P").Int(-1).Int(7).Int(0).End();
        m_Record.Int(6).Int(0);
        // The count must equal the rows written below, or what follows would be read out of step.
        // With forceRow and four thermal rows it is 5.
        m_Record.Int(6).Int(static_cast<int>(thermalRows.size()) + (forceRow ? 1 : 0));
        // The extra row has type 0 and no temperature range, so it adds a load without adding a
        // thermal setting.
        if (forceRow)
            Row6(0, 0.0, 1, false);
        for (const ThermalRow& row : thermalRows)
            Row6(1, row.range, row.cycles, row.cyclic);
    }

    // Writes the count and then each text with its end mark. It must be called before Thermal, and
    // not at all for version 1, whose records end after the load rows.
    OldStage& Messages(const std::vector<std::string>& texts)
    {
        m_Record.Int(static_cast<int>(texts.size()));
        for (const std::string& text : texts)
            m_Record.String(text).End();
        return *this;
    }

    // The settings of versions 3 to 6 (with the fields only some of them hold).
    OldStage& Thermal(int version, int nonCyclic, double range, int cyclic, int cycles)
    {
        m_Record.Int(nonCyclic);
        // A filler up to version 5 that the reader must pass over. Were it taken for the
        // temperature range, the tests would see 777 instead of 15.
        if (version <= 5)
            m_Record.Double(777.0);
        m_Record.Double(range).Int(cyclic).Int(cycles);
        // One more word that only versions 4 and 5 hold. In version 4 it is YES while the stage
        // reads as not cyclic thermal, so it must not be mistaken for that flag.
        if (version == 4 || version == 5)
            m_Record.Word("YES");
        // From version 5 on the record ends with the cyclic thermal flag, the cyclic mechanical
        // load, the cyclic temperature change and the load location, in this order.
        if (version >= 5)
            m_Record.Word("YES").Double(4.0e5).Double(9.0).Double(-2.0);
        return *this;
    }

    // The version is not part of the bytes, so it must match the calls that built the record. Pass
    // leftover to learn how many bytes the read did not use.
    CStageData Read(int version, std::size_t* leftover = nullptr) const
    {
        return m_Record.ReadAs<CStageData>(version, leftover);
    }

    PileTest::PositionalRecord& Record() { return m_Record; }

private:
    // The third number, 5.0e4, is the applied load. The type, range, cycles and cyclic flag near
    // the end are what the version 2 upgrade draws on, and true and false are stored as the words
    // YES and NO.
    void Row6(int type, double range, int cycles, bool cyclic)
    {
        m_Record.Double(-1.0).Double(0.0).Double(5.0e4).Double(0.0).String("Row").Double(1.0).Word("NO").Word("YES");
        m_Record.Int(0).Int(type).Double(1.2e-5).Double(range).Int(cycles).Word(cyclic ? "YES" : "NO").End();
    }

    PileTest::PositionalRecord m_Record;
};

TEST(StageDataTest, ChangeFlagsExistForFourItemCodes)
{
    CStageData stage;
    // The codes must stay in rising order, because the check below relies on it. After 11 is set,
    // 6, 7 and 11 are changed and 19 is not yet.
    const std::vector<std::int64_t> codes = {6, 7, 11, 19};
    for (std::int64_t code : codes) {
        SCOPED_TRACE(code);
        stage.SetChange(true, code);
        for (std::int64_t other : codes)
            EXPECT_EQ(stage.IsChanged(other), other <= code);
    }
    // Codes without a flag are ignored and always read as unchanged. The last one does not fit in
    // 32 bits: cut down to an int it would become 0.
    for (std::int64_t code : {std::int64_t{0}, std::int64_t{14}, std::int64_t{-6}, std::int64_t{1} << 40}) {
        SCOPED_TRACE(code);
        stage.SetChange(true, code);
        EXPECT_FALSE(stage.IsChanged(code));
    }
    // Clearing one flag leaves the others set, and the copy made below takes over both states.
    stage.SetChange(false, 11);
    EXPECT_FALSE(stage.IsChanged(11));
    EXPECT_TRUE(stage.IsChanged(19));

    const CStageData copy(stage);
    EXPECT_TRUE(copy.IsChanged(6));
    EXPECT_FALSE(copy.IsChanged(11));
}

TEST(StageDataTest, ThermalQueriesAndAccessors)
{
    CStageData stage;
    EXPECT_EQ(stage.GetNumCycles(), 1);
    EXPECT_EQ(stage.IsThermal(), 0);
    // Any nonzero number is stored as 1, including the negative one used further down.
    stage.SetCyclic(5);
    EXPECT_EQ(stage.IsCyclic(), 1);
    EXPECT_EQ(stage.IsThermal(), 0) << "cyclic alone is not thermal";
    stage.SetNonCyclicThermalLoadApplied(-2);
    EXPECT_EQ(stage.IsNonCyclicThermalLoadApplied(), 1);
    EXPECT_EQ(stage.IsThermal(), 1);
    // The first cause is cleared before the second is set, so the last check shows that the cyclic
    // thermal flag alone makes the stage thermal.
    stage.SetNonCyclicThermalLoadApplied(0);
    stage.SetCyclicThermal(true);
    EXPECT_EQ(stage.IsThermal(), 1);
}

TEST(StageDataTest, CopiesCloneAndRoundTripsInBothForms)
{
    const CStageData sample = SampleStageData();
    const std::unique_ptr<CStageData> clone(sample.Clone());
    EXPECT_EQ(*clone, sample);
    CStageData assigned;
    assigned = sample;
    EXPECT_EQ(assigned, sample);

    const auto trip = PileTest::RoundTripRecord(sample);
    EXPECT_TRUE(trip.m_PositionalExact) << trip.m_Bytes;
    EXPECT_EQ(trip.m_Positional, sample);
    EXPECT_EQ(trip.m_Keyed, sample) << trip.m_Json;
    // The counts include elements in their default state: two stress increments, of which one is
    // blank. Flags are written as words in the keyed form as well.
    for (const char* member : {"\"SoilProfiles\"", "\"Messages\"", "\"StressIncrementCount\":2",
                               "\"UDLSurchargeCount\":1", "\"CyclicThermal\":\"YES\""}) {
        SCOPED_TRACE(member);
        EXPECT_NE(trip.m_Json.find(member), std::string::npos) << trip.m_Json;
    }
}

// With every list empty only the counts and scalars are left, and a reader that expected at least
// one element would fail here.
TEST(StageDataTest, EmptyStageRoundTripsInBothForms)
{
    const auto trip = PileTest::RoundTripRecord(CStageData());
    EXPECT_TRUE(trip.m_PositionalExact) << trip.m_Bytes;
    EXPECT_EQ(trip.m_Positional, CStageData());
    EXPECT_EQ(trip.m_Keyed, CStageData()) << trip.m_Json;
}

TEST(StageDataTest, KeyedArraysReplaceTheListsAndAbsentOnesLeaveThem)
{
    CStageData twoRows;
    twoRows.m_AppliedLoads.push_back(LoadRow("A", -1.0, 1.0));
    twoRows.m_AppliedLoads.push_back(LoadRow("B", -2.0, 2.0));
    CDataFile out = CDataFile::CreateJson();
    // The lists that twoRows leaves empty are still written as empty arrays, and this is what
    // clears the profiles and messages of the target below.
    twoRows.Write(out);
    const CDataFile in = CDataFile::ParseJson(out.Text());

    CStageData stage = SampleStageData();
    // The target is made longer than the stored list, so the read has to shrink it from 5 rows to
    // 2 and not merely overwrite the first ones.
    stage.m_AppliedLoads.resize(5);
    stage.Read(in, -1);
    ASSERT_EQ(stage.m_AppliedLoads.size(), 2u);
    EXPECT_EQ(stage.m_AppliedLoads[1], twoRows.m_AppliedLoads[1]);
    EXPECT_TRUE(stage.m_SoilProfiles.empty()) << "an empty array present in the file empties the list";
    EXPECT_TRUE(stage.m_Messages.empty());

    CStageData kept = SampleStageData();
    // Only two keys are present. All lists and all other scalars must stay as in the sample, which
    // the comparison of the whole stage confirms.
    kept.Read(CDataFile::ParseJson(R"({"Name": "Renamed", "NumberOfCycles": 3})"), -1);
    CStageData expected = SampleStageData();
    expected.SetName("Renamed");
    expected.SetNumCycles(3);
    EXPECT_EQ(kept, expected);
}

TEST(StageDataTest, VersionOneHoldsNameProfilesGroundwaterAndLoadsOnly)
{
    std::size_t leftover = 99;
    // No messages or thermal settings are added, so the record ends with the single load row, and
    // nothing may be left over or missing.
    const CStageData read = OldStage({}, true).Read(1, &leftover);
    EXPECT_EQ(leftover, 0u);
    EXPECT_EQ(read.Name(), "Old stage");
    ASSERT_EQ(read.m_SoilProfiles.size(), 1u);
    EXPECT_EQ(read.m_SoilProfiles[0].Name(), "P");
    EXPECT_TRUE(read.m_GroundWater.empty());
    ASSERT_EQ(read.m_AppliedLoads.size(), 1u);
    EXPECT_EQ(read.m_AppliedLoads[0].GetAppliedLoad(), 5.0e4);
    EXPECT_TRUE(read.m_Messages.empty());
    EXPECT_TRUE(read.m_StressIncrements.empty());
    EXPECT_TRUE(read.m_UDLSurcharges.empty());
    EXPECT_EQ(read.IsThermal(), 0);
    EXPECT_EQ(read.IsCyclic(), 0);
}

// The upgrade gathers the stage settings from the rows. The two rows that are not cyclic give the
// temperature range, 5 + 7 = 12. The cyclic rows make the stage cyclic and give 20 cycles, and the
// later row with 4 does not lower that. The cyclic thermal values have no source in the rows and
// stay at their defaults.
TEST(StageDataTest, VersionTwoTakesItsThermalSettingsFromTheLoadRows)
{
    const std::vector<OldStage::ThermalRow> rows = {{0.0, 20, true}, {5.0, 1, false}, {7.0, 3, false}, {0.0, 4, true}};
    std::size_t leftover = 99;
    const CStageData read = OldStage(rows, true).Messages({"first", "second"}).Read(2, &leftover);
    EXPECT_EQ(leftover, 0u);
    EXPECT_EQ(read.m_Messages, (CDravikVector<std::string>{"first", "second"}));
    EXPECT_EQ(read.m_AppliedLoads.size(), 5u);
    EXPECT_EQ(read.IsCyclic(), 1);
    EXPECT_EQ(read.GetNumCycles(), 20);
    EXPECT_EQ(read.IsNonCyclicThermalLoadApplied(), 1);
    EXPECT_EQ(read.GetTempRange(), 12.0);
    EXPECT_FALSE(read.IsCyclicThermal());
    EXPECT_EQ(read.GetCyclicTempChange(), 0.0);
    EXPECT_EQ(read.GetCyclicMechLoad(), 0.0);
    EXPECT_EQ(read.GetCyclicLoadLocation(), 0.0);

    // With no thermal rows the same upgrade must leave the stage neither thermal nor cyclic, with
    // one cycle.
    const CStageData plain = OldStage({}, true).Messages({}).Read(2);
    EXPECT_EQ(plain.IsNonCyclicThermalLoadApplied(), 0);
    EXPECT_EQ(plain.IsCyclic(), 0);
    EXPECT_EQ(plain.GetNumCycles(), 1);
    EXPECT_EQ(plain.GetTempRange(), 0.0);
}

TEST(StageDataTest, VersionsThreeToSixSkipTheFieldsTheyNoLongerUse)
{
    // No upgrade applies to a stage that is not cyclic, so every value read shows as stored.
    for (int version : {3, 4, 5, 6}) {
        SCOPED_TRACE(version);
        OldStage stage({}, true);
        stage.Messages({"m"}).Thermal(version, 1, 15.0, 0, 6);
        std::size_t leftover = 99;
        const CStageData read = stage.Read(version, &leftover);
        EXPECT_EQ(leftover, 0u);
        EXPECT_EQ(read.IsNonCyclicThermalLoadApplied(), 1);
        EXPECT_EQ(read.GetTempRange(), 15.0);
        EXPECT_EQ(read.IsCyclic(), 0);
        EXPECT_EQ(read.GetNumCycles(), 6);
        // Versions 3 and 4 hold none of the four cyclic values, so these must keep their defaults
        // instead of picking up neighbouring fields.
        EXPECT_EQ(read.IsCyclicThermal(), version >= 5);
        EXPECT_EQ(read.GetCyclicMechLoad(), version >= 5 ? 4.0e5 : 0.0);
        EXPECT_EQ(read.GetCyclicTempChange(), version >= 5 ? 9.0 : 0.0);
        EXPECT_EQ(read.GetCyclicLoadLocation(), version >= 5 ? -2.0 : 0.0);
    }
}

// In versions 3 and 4 a cyclic stage is reinterpreted on reading. If its thermal load was applied,
// the range of 15 becomes the cyclic temperature change, the range drops to 0, the thermal load
// flag is cleared and the stage becomes cyclic thermal. If not, the stage stops being cyclic and
// keeps its range of 15.
TEST(StageDataTest, CyclicStagesOfVersionsThreeAndFourBecomeCyclicThermalOrNotCyclic)
{
    struct Case
    {
        int version;
        int nonCyclic;
        bool cyclicThermal;
        int cyclic;
        double change;
    };
    // The version 5 case marks the boundary: its change is the stored 9, not the range of 15.
    for (const Case& c : {Case{3, 1, true, 1, 15.0}, Case{4, 1, true, 1, 15.0}, Case{3, 0, false, 0, 0.0},
                          Case{4, 0, false, 0, 0.0}, Case{5, 1, true, 1, 9.0}}) {
        SCOPED_TRACE(testing::Message() << "version " << c.version << ", non-cyclic " << c.nonCyclic);
        OldStage stage({}, false);
        stage.Messages({}).Thermal(c.version, c.nonCyclic, 15.0, 1, 4);
        const CStageData read = stage.Read(c.version);
        EXPECT_EQ(read.IsCyclicThermal(), c.cyclicThermal);
        EXPECT_EQ(read.IsCyclic(), c.cyclic);
        EXPECT_EQ(read.GetCyclicTempChange(), c.change);
        if (c.version <= 4) {
            EXPECT_EQ(read.IsNonCyclicThermalLoadApplied(), 0);
            EXPECT_EQ(read.GetTempRange(), c.nonCyclic ? 0.0 : 15.0);
        } else {
            EXPECT_EQ(read.IsNonCyclicThermalLoadApplied(), 1) << "version 5 is read as stored";
        }
        EXPECT_EQ(read.GetNumCycles(), 4);

        // An upgraded stage must be stable: writing it and reading it back may not convert it a
        // second time.
        const auto trip = PileTest::RoundTripRecord(read);
        EXPECT_EQ(trip.m_Keyed, read) << trip.m_Json;
        EXPECT_EQ(trip.m_Positional, read);
    }
}

TEST(StageDataTest, ImpossibleListCountsStopTheRead)
{
    // A load count or a message count larger than the bytes left fails instead of reading on misaligned.
    PileTest::PositionalRecord loads;
    // The profiles (version 2) and groundwater (version 6) are empty, so the first count that can
    // fail is the million load rows of version 7.
    loads.String("S").Int(2).Int(0).Int(6).Int(0).Int(7).Int(1000000).Int(0);
    EXPECT_THROW(
        {
            try {
                loads.ReadAs<CStageData>(8);
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "read error (vector)");
                // EXPECT_THROW checks only the type, so the message is compared here and the
                // exception passed on for the outer check.
                throw;
            }
        },
        std::runtime_error);

    PileTest::PositionalRecord messages;
    // Here the load list is empty and the message count is -1. A negative count must fail as well
    // and not be taken for an empty list.
    messages.String("S").Int(2).Int(0).Int(6).Int(0).Int(7).Int(0).Int(-1);
    EXPECT_THROW(messages.ReadAs<CStageData>(8), std::runtime_error);
}

} // namespace
