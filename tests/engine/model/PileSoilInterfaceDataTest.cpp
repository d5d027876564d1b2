// Tests of a stage's load row: action factors, load-type keywords, older positional versions and both stored forms.
#include "engine/model/PileSoilInterfaceData.h"

#include "framework/DataFile.h"
#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using InterfaceRow = CPileSoilInterfaceData;
using Tarko::FileIO::CDataFile;

// A row whose stored members differ from those of a new row, so that a member lost in writing or
// reading shows. The thermal members stay at their defaults, which makes the same row the expected
// result after a round trip that drops them.
InterfaceRow SamplePileSoilInterfaceData()
{
    InterfaceRow row("Pile head load");
    row.SetLevel(-0.5);
    row.SetLimitingShaftSkinFriction(35000.0);
    row.SetAppliedLoad(1.5e6);
    row.SetPrescribedSoilDisplacement(-0.0125);
    row.SetFactor(1.35);
    row.SetFavourable(true);
    row.SetPermanent(false);
    // Has to come before the two calls below, because SetLoadFactorSet ignores an index for which
    // the row holds no factor. It gives three factors of 1, and the calls turn them into 1.35, 1.0
    // and 0.9.
    row.ResetActionFactors(3);
    row.SetLoadFactorSet(0, 1.35);
    row.SetLoadFactorSet(2, 0.9);
    return row;
}

// The thermal members at values no reader gives.
void SetThermal(InterfaceRow& row)
{
    row.SetLoadType(InterfaceRow::THERMAL);
    row.SetAlpha(2e-5);
    row.SetTempRange(15.0);
    row.SetCyclic(true);
    row.SetNumCycles(20);
}

TEST(PileSoilInterfaceDataTest, NewRowHasItsNameAndDefaults)
{
    const InterfaceRow named("Load 1");
    EXPECT_EQ(named.Name(), "Load 1");
    const InterfaceRow row;
    EXPECT_EQ(row.Name(), "Applied Load/Disp #");
    EXPECT_EQ(row.GetLevel(), 0.0);
    EXPECT_EQ(row.GetFactor(), 0.0);
    EXPECT_FALSE(row.IsFavourable());
    EXPECT_TRUE(row.IsPermanent());
    EXPECT_EQ(row.GetLoadType(), InterfaceRow::FORCE_DISP);
    EXPECT_EQ(row.GetNumCycles(), 1);
    // The list starts empty and gets its size from ResetActionFactors. Until then GetLoadFactor
    // has no factor to give and answers 1.
    EXPECT_TRUE(row.GetLoadFactorVector().empty());
    EXPECT_EQ(InterfaceRow::GetVersion().Get(), 7);
}

TEST(PileSoilInterfaceDataTest, ActionFactors)
{
    InterfaceRow row;
    row.ResetActionFactors(5);
    row.SetLoadFactorSet(4, 2.0);
    // Going from five factors to two drops index 4 along with its 2.0, and what remains is two
    // factors of 1.
    row.ResetActionFactors(2);
    EXPECT_EQ(row.GetLoadFactorVector(), (std::vector<double>{1.0, 1.0}));

    row.SetLoadFactorSet(1, 1.5);
    EXPECT_EQ(row.GetLoadFactor(1), 1.5);
    // Sets the row holds no factor for count as unfactored and cannot be set.
    for (const int set : {2, 7, -1}) {
        // The row holds indices 0 and 1 at this point, so 2 is the first one past the end, 7 lies
        // well beyond it and -1 lies below the start.
        SCOPED_TRACE(set);
        row.SetLoadFactorSet(set, 9.0);
        EXPECT_EQ(row.GetLoadFactor(set), 1.0);
    }
    // The refused calls have neither made the list longer nor overwritten the 1.5 at index 1.
    EXPECT_EQ(row.GetLoadFactorVector(), (std::vector<double>{1.0, 1.5}));

    row.ResetActionFactors(0);
    EXPECT_TRUE(row.GetLoadFactorVector().empty());
    // A negative count leaves the list empty as 0 does, and raises no error.
    row.ResetActionFactors(-3);
    EXPECT_TRUE(row.GetLoadFactorVector().empty());
}

// The match is exact, including case and trailing blanks, and "FORCE_DISP" is the one text that
// gives that type. Other text falls back to THERMAL without an error, as the empty, lower-case and
// blank-ended rows show.
TEST(PileSoilInterfaceDataTest, LoadTypeKeywords)
{
    const struct
    {
        const char* keyword;
        InterfaceRow::LoadType type;
    } cases[] = {{"FORCE_DISP", InterfaceRow::FORCE_DISP},
                 {"THERMAL", InterfaceRow::THERMAL},
                 {"", InterfaceRow::THERMAL},
                 {"thermal", InterfaceRow::THERMAL},
                 {"force_disp", InterfaceRow::THERMAL},
                 {"FORCE_DISP ", InterfaceRow::THERMAL}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        EXPECT_EQ(InterfaceRow::MapCStrToLoadType(c.keyword), c.type);
    }
    EXPECT_EQ(InterfaceRow::GetLoadType(InterfaceRow::FORCE_DISP), "FORCE_DISP");
    EXPECT_EQ(InterfaceRow::GetLoadType(InterfaceRow::THERMAL), "THERMAL");
    // A number outside the enumeration takes the same fallback on the way to text, so 5 becomes
    // "THERMAL" and that text maps back to THERMAL.
    EXPECT_EQ(InterfaceRow::GetLoadType(static_cast<InterfaceRow::LoadType>(5)), "THERMAL");
}

// The four numbers differ, so the order is checked as well: level, limiting shaft friction,
// applied load, prescribed displacement. What version 1 lacks comes out as a new row has it, name
// included.
TEST(PileSoilInterfaceDataTest, VersionOneRecordHoldsOnlyItsFourValues)
{
    std::size_t leftover = 99;
    const InterfaceRow read =
        PileTest::PositionalRecord().Double(3.0).Double(4.0).Double(5.0).Double(6.0).ReadAs<InterfaceRow>(1, &leftover);
    EXPECT_EQ(leftover, 0u);
    EXPECT_EQ(read.GetLevel(), 3.0);
    EXPECT_EQ(read.GetLimitingShaftSkinFriction(), 4.0);
    EXPECT_EQ(read.GetAppliedLoad(), 5.0);
    EXPECT_EQ(read.GetPrescribedSoilDisplacement(), 6.0);
    EXPECT_EQ(read.Name(), "Applied Load/Disp #");
    EXPECT_EQ(read.GetFactor(), 0.0);
    EXPECT_FALSE(read.IsFavourable());
    EXPECT_TRUE(read.IsPermanent());
    EXPECT_TRUE(read.GetLoadFactorVector().empty());
}

// Version 4 and older set the thermal members of a plain force row; 5 and 6 read them (6 with the
// cyclic flag); 7 leaves them as they were.
TEST(PileSoilInterfaceDataTest, ThermalMembersByVersion)
{
    // Builds the record of one version by adding its blocks in stored order. The thermal block
    // belongs to versions 5 and 6 and is absent again in 7, so its condition names those versions,
    // while the earlier blocks stay in from their first version onwards.
    auto record = [](int version, int type = InterfaceRow::THERMAL, int cycles = 12) {
        PileTest::PositionalRecord r;
        r.Double(1).Double(2).Double(3).Double(4);
        if (version > 1)
            r.String("Old").Double(1.0).Word("N").Word("Y");
        // The action factors are stored as a count followed by the values, here one factor of 1.2.
        if (version > 2)
            r.Int(1).Double(1.2);
        if (version == 5 || version == 6)
            r.Int(type).Double(1.2e-5).Double(30.0).Int(cycles);
        if (version == 6)
            r.Word("YES");
        return r;
    };
    // Versions 2 and 4 must bring a coefficient of 1e-5, a range of 0, no cycling and one cycle.
    // Version 5 has no cyclic word and must turn the flag off, although the row had it on before
    // the read.
    const struct
    {
        int version;
        InterfaceRow::LoadType type;
        double alpha;
        double range;
        bool cyclic;
        int cycles;
    } cases[] = {
        {2, InterfaceRow::FORCE_DISP, 1e-5, 0.0, false, 1},  {4, InterfaceRow::FORCE_DISP, 1e-5, 0.0, false, 1},
        {5, InterfaceRow::THERMAL, 1.2e-5, 30.0, false, 12}, {6, InterfaceRow::THERMAL, 1.2e-5, 30.0, true, 12},
        {7, InterfaceRow::THERMAL, 2e-5, 15.0, true, 20}, // untouched: the values SetThermal gave
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        const PileTest::PositionalRecord bytes = record(c.version);
        const CDataFile in = bytes.Open();
        InterfaceRow row;
        // Fills the row with values no record here holds, so that three outcomes can be told
        // apart: a range of 0 means reset, 30 means read and 15 means left alone.
        SetThermal(row);
        row.Read(in, c.version);
        EXPECT_EQ(in.File()->Remaining(), 0u);
        EXPECT_EQ(row.GetLoadType(), c.type);
        EXPECT_EQ(row.GetAlpha(), c.alpha);
        EXPECT_EQ(row.GetTempRange(), c.range);
        EXPECT_EQ(row.IsCyclic(), c.cyclic);
        EXPECT_EQ(row.GetNumCycles(), c.cycles);
        EXPECT_EQ(row.Name(), "Old");
        EXPECT_TRUE(row.IsPermanent());
        // Records above version 2 carry one action factor; the version 2 record has no list, and
        // the row's stays empty.
        EXPECT_EQ(row.GetLoadFactorVector().size(), c.version > 2 ? 1u : 0u);
    }

    // A stored load type reads as its keyword does: 0 a force or displacement, any other number a
    // thermal load.
    for (const auto& [stored, type] : {std::pair{0, InterfaceRow::FORCE_DISP}, std::pair{2, InterfaceRow::THERMAL},
                                       std::pair{-1, InterfaceRow::THERMAL}}) {
        SCOPED_TRACE(testing::Message() << "type " << stored);
        InterfaceRow row;
        row.Read(record(6, stored, 12).Open(), 6);
        EXPECT_EQ(row.GetLoadType(), type);
        // Compares by keyword because the stored number need not be an enumerator: 2 is held as
        // THERMAL, and GetLoadType also gives "THERMAL" for a raw 2, so reader and keyword agree.
        EXPECT_EQ(InterfaceRow::GetLoadType(row.GetLoadType()),
                  InterfaceRow::GetLoadType(InterfaceRow::LoadType(stored)));
    }
    // A negative number of cycles is none the row can hold.
    InterfaceRow row;
    // Only the cycle count differs from a record that reads, so the exception belongs to the -1.
    EXPECT_THROW(row.Read(record(6, 1, -1).Open(), 6), std::runtime_error);
}

TEST(PileSoilInterfaceDataTest, RoundTripsInBothFormsExceptTheThermalMembers)
{
    InterfaceRow sample = SamplePileSoilInterfaceData();
    // Gives the thermal members values that the trip has to lose; the expected row below is the
    // same sample without this step.
    SetThermal(sample);
    const auto trip = PileTest::RoundTripRecord(sample, false);
    EXPECT_TRUE(trip.m_PositionalExact) << trip.m_Bytes;

    // Neither form stores the thermal members: a fresh row keeps its own.
    const InterfaceRow expected = SamplePileSoilInterfaceData();
    EXPECT_EQ(trip.m_Positional, expected);
    EXPECT_EQ(trip.m_Keyed, expected) << trip.m_Json;
    // 0.9 is the factor set for index 2 in the sample, so this looks for a particular action
    // factor in the text under its keyed name.
    EXPECT_NE(trip.m_Json.find("\"PartialFactor\":0.9"), std::string::npos) << trip.m_Json;

    const std::unique_ptr<InterfaceRow> clone(sample.Clone());
    // Clone and assignment are held against the sample itself, with its thermal values set, and
    // not against the reduced row expected from the stored forms.
    EXPECT_EQ(*clone, sample);
    InterfaceRow assigned;
    assigned = sample;
    EXPECT_EQ(assigned, sample);
}

// A keyed read changes the members the text holds and leaves the others. For the permanent flag
// this means that a missing word keeps true and does not count as "NO".
TEST(PileSoilInterfaceDataTest, KeyedRowMissingMembersKeepsDefaults)
{
    const CDataFile in = CDataFile::ParseJson(R"({"Level": 2.5, "Name": "K", "Favourable": "YES"})");
    InterfaceRow read;
    read.Read(in, -1);
    EXPECT_EQ(read.GetLevel(), 2.5);
    EXPECT_EQ(read.Name(), "K");
    EXPECT_TRUE(read.IsFavourable());
    EXPECT_TRUE(read.IsPermanent()) << "no member 808";
    EXPECT_TRUE(read.GetLoadFactorVector().empty()) << "no array 810";
}

// The record is complete up to the place of the action-factor count and has -2 there. The read has
// to stop with its vector error before the number is used as a size.
TEST(PileSoilInterfaceDataTest, NegativeFactorCountIsRejected)
{
    const PileTest::PositionalRecord record = std::move(PileTest::PositionalRecord()
                                                            .Double(1)
                                                            .Double(2)
                                                            .Double(3)
                                                            .Double(4)
                                                            .String("x")
                                                            .Double(1)
                                                            .Word("NO")
                                                            .Word("NO")
                                                            .Int(-2));
    try {
        record.ReadAs<InterfaceRow>(7);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "read error (vector)");
    }
}

} // namespace
