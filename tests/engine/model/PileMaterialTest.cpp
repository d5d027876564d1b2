// Tests of the combined material of older files: reading each stored version, the keyed form, copies, and that nothing is written.
#include "engine/model/PileMaterial.h"

#include "tests/common/CombinedMaterialRecord.h"
#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using Tarko::FileIO::CDataFile;

using PileTest::CombinedRecord;
using PileTest::Limits;

// Default construction and Empty() do not leave the same state. A new material has its kind and
// its method selections at 1, the first option of their lists, while Empty() puts the kind and the
// selections checked here to 0. The soil-strength factor is 1 either way. A material made from a
// number is named after it, so 6 gives "Material 6", but 0 gives an empty name.
TEST(PileMaterialTest, NamingAndDefaults)
{
    EXPECT_EQ(PileMaterial(6).Name(), "Material 6");
    EXPECT_EQ(PileMaterial(0).Name(), "");
    EXPECT_EQ(PileMaterial::GetVersion(), 7);
    const PileMaterial fresh;
    EXPECT_EQ(fresh.GetUnitWeight(), 0.0f);
    EXPECT_EQ(fresh.GetType(), 1);
    EXPECT_EQ(fresh.GetAPI(), 1);
    EXPECT_EQ(fresh.GetEndBearing(), 1);
    EXPECT_EQ(fresh.GetBolton(), 1);
    EXPECT_EQ(fresh.GetNonLinear(), 1);
    EXPECT_EQ(fresh.GetMFSoilStrength(), 1.0f);

    // Reading a full record first moves the members away from their defaults (kind 2, Bolton 3,
    // phi 33), so the zeros below show that Empty() clears them and not that they were unset from
    // the start.
    PileMaterial emptied = CombinedRecord(7, {1, 2, 3, 4}).ReadAs<PileMaterial>(7);
    emptied.Empty();
    EXPECT_EQ(emptied.Name(), "");
    EXPECT_TRUE(emptied.GetGeoID().IsEmpty());
    EXPECT_EQ(emptied.GetType(), 0);
    EXPECT_EQ(emptied.GetAPI(), 0);
    EXPECT_EQ(emptied.GetBolton(), 0);
    EXPECT_EQ(emptied.GetNonLinear(), 0);
    // The record holds 1.2 for this factor, so Empty() has put it back to 1 instead of clearing it
    // to 0 with the rest.
    EXPECT_EQ(emptied.GetMFSoilStrength(), 1.0f);
    EXPECT_EQ(emptied.IsSFPositive(), 0);
    EXPECT_EQ(emptied.GetLSFTotalType(), 0);
    EXPECT_EQ(emptied.GetPhi(), 0.0f);
}

// The four limits get different values so that an exchange of two would show: 100 for total shaft,
// 200 for total base, 300 for effective shaft and 400 for effective base. The other expected
// values are the ones CombinedRecord writes when it is given no numbers of its own.
TEST(PileMaterialTest, ReadsEveryFieldOfTheCurrentVersion)
{
    // Starts at 99 so that the 0 expected below must have been stored by ReadAs.
    std::size_t leftover = 99;
    const PileMaterial read = CombinedRecord(7, {100.0f, 200.0f, 300.0f, 400.0f}).ReadAs<PileMaterial>(7, &leftover);
    EXPECT_EQ(leftover, 0u);
    EXPECT_EQ(read.Name(), "Old clay");
    EXPECT_EQ(read.GetGeoID().GetRef(), 5);
    EXPECT_EQ(read.GetUnitWeight(), 18000.0f);
    EXPECT_EQ(read.GetType(), 2);
    EXPECT_EQ(read.GetMFSoilStrength(), 1.2f);
    EXPECT_EQ(read.IsSFPositive(), 1);
    EXPECT_EQ(read.GetCuTop(), 20000.0f);
    EXPECT_EQ(read.GetCuBase(), 40000.0f);
    EXPECT_EQ(read.GetAPI(), 3);
    EXPECT_EQ(read.GetAlpha(), 0.45f);
    EXPECT_EQ(read.GetLSFTotal(), 100.0f);
    EXPECT_EQ(read.GetEndBearing(), 2);
    EXPECT_EQ(read.GetNc(), 9.0f);
    EXPECT_EQ(read.GetLEBTotal(), 200.0f);
    EXPECT_EQ(read.GetBetaMeth(), 1);
    EXPECT_EQ(read.GetBeta(), 0.3f);
    EXPECT_EQ(read.GetDelta(), 25.0f);
    EXPECT_EQ(read.GetHoriEff(), 1);
    EXPECT_EQ(read.GetK(), 0.6f);
    EXPECT_EQ(read.GetKTop(), 0.7f);
    EXPECT_EQ(read.GetKBase(), 0.8f);
    EXPECT_EQ(read.GetLSFEff(), 300.0f);
    EXPECT_EQ(read.GetBolton(), 3);
    EXPECT_EQ(read.GetNq(), 35.0f);
    EXPECT_EQ(read.GetPhi(), 33.0f);
    EXPECT_EQ(read.GetPhiCv(), 30.0f);
    EXPECT_EQ(read.GetId(), 0.7f);
    EXPECT_EQ(read.GetLEBEff(), 400.0f);
    EXPECT_EQ(read.GetNonLinear(), 4);
    EXPECT_EQ(read.GetPhiD(), 31.0f);
    // Version 7 stores the flags: they are taken as stored, whatever the limiting values.
    EXPECT_EQ(read.GetLSFTotalType(), 1);
    // The limits are 200 and 400 here, and the rule for versions before 7 would derive 1 from
    // both; the 0 can come from the stored flag alone.
    EXPECT_EQ(read.IsLEBTotal(), 0);
    EXPECT_EQ(read.GetLSFEffType(), 1);
    EXPECT_EQ(read.IsLEBEff(), 0);
}

// Before version 7 the flags are derived from the limiting values; older records end earlier.
TEST(PileMaterialTest, ReadsOlderVersions)
{
    // One row is a stored version with its limits and what the reader must make of them. A version
    // that lacks a field must still read to the exact end of its record.
    struct Case
    {
        int version;
        // Same order as the flags in the next member: total shaft, total base, effective shaft,
        // effective base.
        Limits limits;
        int lsfTotal, lebTotal, lsfEff, lebEff; // expected flags
        // 4 where the version stores the selection (4, 5 and 6 in the table). Versions 3 and 1
        // lack it, and the result is 1, which is also a new material's value.
        int nqPhi;
        // 31 in the version 6 rows and 0 in the older ones, whose records end without this angle.
        float phiD;
    };
    // A limit above 0 derives a flag of 1, while 0 or a negative limit derives 0. The second row
    // shows both sides: limits 7, -1, 2 and 0 give flags 1, 0, 1 and 0.
    const Case cases[] = {
        {6, {0.0f, 0.0f, 0.0f, 5.0f}, 0, 0, 0, 1, 4, 31.0f}, {6, {7.0f, -1.0f, 2.0f, 0.0f}, 1, 0, 1, 0, 4, 31.0f},
        {5, {0.0f, 3.0f, 0.0f, 0.0f}, 0, 1, 0, 0, 4, 0.0f},  {4, {0.0f, 0.0f, 0.0f, 0.0f}, 0, 0, 0, 0, 4, 0.0f},
        {3, {0.0f, 0.0f, 0.0f, 5.0f}, 0, 0, 0, 1, 1, 0.0f},  {1, {0.0f, 0.0f, 0.0f, 0.0f}, 0, 0, 0, 0, 1, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.version << ", limits " << c.limits.lsfTotal << " "
                                        << c.limits.lebTotal << " " << c.limits.lsfEff << " " << c.limits.lebEff);
        std::size_t leftover = 99;
        // Writer and reader get the same version: CombinedRecord lays out the fields of that
        // version and the reader has to expect the same ones, or the leftover count would not come
        // out as 0.
        const PileMaterial read = CombinedRecord(c.version, c.limits).ReadAs<PileMaterial>(c.version, &leftover);
        EXPECT_EQ(leftover, 0u) << "the record ends where its version ends";
        EXPECT_EQ(read.GetLSFTotalType(), c.lsfTotal);
        EXPECT_EQ(read.IsLEBTotal(), c.lebTotal);
        EXPECT_EQ(read.GetLSFEffType(), c.lsfEff);
        EXPECT_EQ(read.IsLEBEff(), c.lebEff);
        EXPECT_EQ(read.GetNonLinear(), c.nqPhi);
        EXPECT_EQ(read.GetPhiD(), c.phiD);
        // The limit itself comes through as stored; deriving the flag does not replace or adjust
        // it.
        EXPECT_EQ(read.GetLEBEff(), c.limits.lebEff);
    }
}

// The flag is stored as a word, and the long and short spellings both read. A word outside the
// four ends the read with an exception and does not count as "no".
TEST(PileMaterialTest, PositiveSkinFrictionWords)
{
    struct Row
    {
        const char* word;
        int positive;
    };
    for (const Row& row : {Row{"YES", 1}, Row{"Y", 1}, Row{"NO", 0}, Row{"N", 0}}) {
        SCOPED_TRACE(row.word);
        EXPECT_EQ(CombinedRecord(7, {}, row.word).ReadAs<PileMaterial>(7).IsSFPositive(), row.positive);
    }
    EXPECT_THROW(CombinedRecord(7, {}, "MAYBE").ReadAs<PileMaterial>(7), std::runtime_error);
}

// Members are found by name, so the text can leave some out. The undrained shaft method is absent
// here, and GetAPI() therefore still gives the 1 of a new material.
TEST(PileMaterialTest, ReadsTheKeyedForm)
{
    // The drained skin-friction method is a JSON true here, while FlagsReadAnyNumberButZeroAsTrue
    // gives the same member as a number; the reader turns both into an int of 1 or 0.
    const CDataFile in = CDataFile::ParseJson(R"({
        "CombinedMaterialName": "Keyed sand",
        "CombinedMaterialReference": 9,
        "UnitWeight": 19500,
        "CombinedMaterialType": 2,
        "PositiveSkinFriction": "NO",
        "DrainedSkinFrictionMethod": true,
        "CombinedDrainedEndBearingMethod": 3,
        "NqPhiCurveSelection": 5,
        "DepthFactorFrictionAngle": 29.5,
        "LimitingEndBearingEffective": 7.5,
        "LimitingEndBearingEffectiveSpecified": "NO",
        "LimitingSkinFrictionTotalSpecified": "YES"
    })");
    PileMaterial read;
    // The keyed reads pass -1 in the place where a positional read gives the record's version.
    read.Read(in, -1);
    EXPECT_EQ(read.Name(), "Keyed sand");
    EXPECT_EQ(read.GetGeoID().GetRef(), 9);
    EXPECT_EQ(read.GetUnitWeight(), 19500.0f);
    EXPECT_EQ(read.GetType(), 2);
    EXPECT_EQ(read.IsSFPositive(), 0);
    EXPECT_EQ(read.GetBetaMeth(), 1);
    EXPECT_EQ(read.GetBolton(), 3);
    EXPECT_EQ(read.GetNonLinear(), 5);
    EXPECT_EQ(read.GetPhiD(), 29.5f);
    // The text gives a limit of 7.5 with its flag at NO, where the older rule would derive 1. In
    // the other direction, the total skin-friction flag below is YES although the text holds no
    // limit for it.
    EXPECT_EQ(read.IsLEBEff(), 0) << "the keyed form stores the flags: none is derived";
    EXPECT_EQ(read.GetLSFTotalType(), 1);
    EXPECT_EQ(read.GetAPI(), 1) << "a missing member keeps its default";
}

// The kind, the methods and the Nq-phi selection are whole numbers the post-load processing turns
// into a material as they stand: one of no option (a kind of no list, a method of no table, a
// selection below the first) is refused in either form. (The flags read any number but 0 as true.)
TEST(PileMaterialTest, AStoredNumberOfNoOptionIsRefused)
{
    using PileTest::CombinedNumbers;
    // One change to a record that otherwise reads. A row alters a single number, so the exception
    // can be traced to that number.
    struct Row
    {
        const char* m_Damage;
        // Applied to a fresh CombinedNumbers before the record is built, so no change carries over
        // into the next row.
        std::function<void(CombinedNumbers&)> m_Change;
    };
    // The values lie just outside the ranges that the keyed messages below spell out: kinds run
    // from 1 to 3, so 4 is used; undrained shaft methods run from 1 to 5, so 6; drained base
    // methods run from 1 to 6, so 7. The two zeros lie just under a lowest number of 1.
    const Row positional[] = {
        {"kind 4", [](CombinedNumbers& n) { n.type = 4; }},
        {"undrained shaft method 6", [](CombinedNumbers& n) { n.undrainedShaft = 6; }},
        {"undrained base method 0", [](CombinedNumbers& n) { n.undrainedBase = 0; }},
        {"drained base method 7", [](CombinedNumbers& n) { n.drainedBase = 7; }},
        {"Nq-phi selection 0", [](CombinedNumbers& n) { n.nqPhi = 0; }},
    };
    for (const Row& row : positional) {
        SCOPED_TRACE(row.m_Damage);
        CombinedNumbers numbers;
        row.m_Change(numbers);
        EXPECT_THROW(CombinedRecord(7, {}, "YES", numbers).ReadAs<PileMaterial>(7), std::runtime_error);
    }
    // The same call with unchanged numbers has to succeed. Without this check the throws above
    // could come from the record as a whole and not from the altered number.
    EXPECT_EQ(CombinedRecord(7, {}, "YES", {}).ReadAs<PileMaterial>(7).GetNonLinear(), 4) << "as written, it reads";

    // Keyed: each refusal names the member and what it takes.
    struct KeyedRow
    {
        const char* m_Json;
        const char* m_Fault;
    };
    // The faulty member stands alone in its text, so nothing else can be the cause of the refusal.
    // The selection's message names a lower bound and no list, unlike the four others.
    const KeyedRow keyed[] = {
        {R"({"CombinedMaterialType": 0})",
         "the member \"CombinedMaterialType\" holds 0, which is no material kind (1 undrained, 2 drained, 3 air or "
         "void)"},
        {R"({"CombinedUndrainedSkinFrictionMethod": 6})",
         "the member \"CombinedUndrainedSkinFrictionMethod\" holds 6, which is no option (1 USER_SPEC_ALPHA, 2 API1, "
         "3 API2, 4 DIRECT_QS, 5 IS_2911)"},
        {R"({"CombinedUndrainedEndBearingMethod": 0})",
         "the member \"CombinedUndrainedEndBearingMethod\" holds 0, which is no option (1 USER_SPEC_NC, 2 CALC_NC, 3 "
         "DIRECT_QB)"},
        {R"({"CombinedDrainedEndBearingMethod": 7})",
         "the member \"CombinedDrainedEndBearingMethod\" holds 7, which is no option (1 USER_SPEC_NQ, 2 BEREZANTZEV, "
         "3 BOLTON, 4 DIRECT_QB, 5 IS_2911, 6 VESIC)"},
        {R"({"NqPhiCurveSelection": -3})",
         "the member \"NqPhiCurveSelection\" holds -3, below 1, the least number it takes"},
    };
    for (const KeyedRow& row : keyed) {
        SCOPED_TRACE(row.m_Json);
        PileMaterial read;
        try {
            read.Read(CDataFile::ParseJson(row.m_Json), -1);
            // Reached when Read returns without throwing. ADD_FAILURE records that and lets the
            // loop go on to the remaining rows, where FAIL would leave the test.
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& error) {
            // Searches for the expected text as a part of the message, so words the reader puts
            // before or after it do not matter.
            EXPECT_NE(std::string(error.what()).find(row.m_Fault), std::string::npos) << error.what();
        }
    }
}

// The beta-method flag, HoriEff and the four specified-flags are ints of which earlier files hold
// any number for true (-1 among them): every number but 0 reads as true, in either form, and 0 as false.
TEST(PileMaterialTest, FlagsReadAnyNumberButZeroAsTrue)
{
    using PileTest::CombinedNumbers;
    struct Row
    {
        int m_Stored;
        int m_Read; // each flag getter gives the flag as 1 or 0
    };
    for (const Row row : {Row{2, 1}, Row{-1, 1}, Row{99, 1}, Row{0, 0}}) {
        SCOPED_TRACE(row.m_Stored);
        CombinedNumbers numbers;
        // Together with the loop below this puts the same number into the two single flags and the
        // array of specified-flags, so one read covers the six getters checked at the end.
        numbers.betaMethod = numbers.horizontal = row.m_Stored;
        for (int& specified : numbers.specified)
            specified = row.m_Stored;
        std::size_t leftover = 99;
        const PileMaterial positional = CombinedRecord(7, {}, "YES", numbers).ReadAs<PileMaterial>(7, &leftover);
        EXPECT_EQ(leftover, 0u);

        // The number goes into the JSON bare, without quotes, although other keyed texts here give
        // the specified-flags as "YES" or "NO".
        const std::string n = std::to_string(row.m_Stored);
        PileMaterial keyed;
        keyed.Read(CDataFile::ParseJson(R"({"DrainedSkinFrictionMethod": )" + n + R"(, "HorizontalEffectiveStress": )" +
                                        n + R"(, "LimitingSkinFrictionTotalSpecified": )" + n +
                                        R"(, "LimitingEndBearingTotalSpecified": )" + n +
                                        R"(, "LimitingSkinFrictionEffectiveSpecified": )" + n +
                                        R"(, "LimitingEndBearingEffectiveSpecified": )" + n + "}"),
                   -1);
        // Both objects must meet the same expectations. The cast is needed because one is const
        // and the other is not: the two pointer types differ, and a braced list in a range-for
        // needs a single element type.
        for (const PileMaterial* read : {&positional, static_cast<const PileMaterial*>(&keyed)}) {
            EXPECT_EQ(read->GetBetaMeth(), row.m_Read);
            EXPECT_EQ(read->GetHoriEff(), row.m_Read);
            EXPECT_EQ(read->GetLSFTotalType(), row.m_Read);
            EXPECT_EQ(read->IsLEBTotal(), row.m_Read);
            EXPECT_EQ(read->GetLSFEffType(), row.m_Read);
            EXPECT_EQ(read->IsLEBEff(), row.m_Read);
        }
    }
}

// Write on this class adds nothing to either form. The positional check compares the bytes before
// and after the call, and the keyed check compares with a file in which Write was not called.
TEST(PileMaterialTest, WriteLeavesBothFormsUnchanged)
{
    const PileMaterial material = CombinedRecord(7, {1, 2, 3, 4}).ReadAs<PileMaterial>(7);

    CDataFile positional = CDataFile::CreatePositional();
    // Gives the file some content first, so that a Write which cleared or altered earlier bytes
    // would be noticed as well as one that added some.
    positional.WriteInt(3);
    // Takes its own copy of the bytes, so the comparison does not depend on what Bytes() gives
    // once Write has run.
    const std::string before(positional.Bytes());
    material.Write(positional);
    EXPECT_EQ(positional.Bytes(), before);

    CDataFile keyed = CDataFile::CreateJson();
    keyed.WriteObjectStart(1, 0);
    material.Write(keyed);
    keyed.WriteObjectEnd(0);
    // The reference is built with the same object start and end and nothing between them, so a
    // difference in text could come from Write alone.
    CDataFile empty = CDataFile::CreateJson();
    empty.WriteObjectStart(1, 0);
    empty.WriteObjectEnd(0);
    EXPECT_EQ(keyed.Text(), empty.Text());
}

// Copy construction and Clone() leave the identifier empty, while assignment takes it over from
// the source. Code that swaps one way of duplicating a material for another therefore changes
// whether the duplicate still refers to the same reference.
TEST(PileMaterialTest, CopyGetsNewIdentifierAssignmentCarriesIt)
{
    const PileMaterial source = CombinedRecord(7, {1, 2, 3, 4}).ReadAs<PileMaterial>(7);
    // A precondition for what follows: if the source had no identifier, an empty one in the copy
    // would show nothing.
    ASSERT_EQ(source.GetGeoID().GetRef(), 5);

    const PileMaterial copy(source);
    EXPECT_TRUE(copy.GetGeoID().IsEmpty());
    // Built by assignment and then stripped of its identifier, this is the expected value for the
    // copy and for the clone: the source's values without its identifier.
    PileMaterial withoutID;
    withoutID = source;
    withoutID.SetGeoID(Tarko::Data::GeoID());
    EXPECT_EQ(copy, withoutID);

    PileMaterial assigned;
    assigned = source;
    EXPECT_EQ(assigned, source);

    // Clone() returns a raw pointer that the caller owns; the unique_ptr deletes it.
    const std::unique_ptr<PileMaterial> clone(source.Clone());
    EXPECT_EQ(*clone, withoutID);
}

} // namespace
