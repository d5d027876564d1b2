// Tests of the drained soil material: naming, keywords and their fall-backs, stored-version upgrades and both file forms.
#include "engine/model/PileDrainedMaterial.h"

#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Tarko::FileIO::CDataFile;

// Builds a material whose values differ from the defaults wherever the tests below check them,
// such as unit weight 21000 against 20000, so a field lost in a copy or a stored form shows up in
// a comparison.
PileDrainedMaterial SamplePileDrainedMaterial()
{
    PileDrainedMaterial sample(3);
    sample.SetName("Dense sand");
    sample.SetGeoID(Tarko::Data::GeoID(12));
    sample.SetUnitWeight(21000.0f);
    sample.SetMFSoilStrength(1.25f);
    sample.SetUserSpec_qs_Top(11.0f);
    sample.SetUserSpec_qs_Base(12.0f);
    sample.SetUserSpec_qb_Top(13.0f);
    sample.SetUserSpec_qb_Base(14.0f);
    sample.SetTZCurve(4);
    sample.SetTipLoadCurve(3);
    // Sizes the factor lists before they are filled, because a factor set beyond the current count
    // is dropped, not appended. Both sets start at 1.0, so the qb factor of set 1 and the qs
    // factor of set 0 keep that value.
    sample.ResetMaterialFactorSets(2);
    sample.SetQbFactor(0, 1.45f);
    sample.SetQsFactor(1, 1.15f);
    sample.m_SFCompMethod = PileDrainedMaterial::EARTH_PRESSURE;
    sample.SetBeta(0.35f);
    sample.SetDelta(24.0f);
    sample.SetHoriEff(1);
    sample.SetK(0.8f);
    sample.SetKTop(0.9f);
    sample.SetKBase(0.7f);
    sample.m_LSFEffType = PileDrainedMaterial::PEAK;
    sample.SetLSFEff(9.5e4f);
    sample.m_EBCompMethod = PileDrainedMaterial::BOLTON;
    sample.SetNq(40.0f);
    sample.SetPhi(36.0f);
    sample.SetPhiD(34.0f);
    sample.SetPhiCv(31.0f);
    sample.SetId(0.75f);
    sample.SetLEBEffSpec(1);
    sample.SetLEBEff(1.1e7f);
    sample.SetNonLinear(4);
    sample.SetBaseMaterialVersion(5);
    sample.SetEd(5.0e7f);
    sample.SetKo(0.45f);
    sample.SetNqFactor(0, 1.05f);
    sample.SetNqFactor(1, 1.07f);
    return sample;
}

// A new material and an emptied one are two different states. Construction gives usable values
// (unit weight 20000, curve selection 1), while Empty clears both to 0 and keeps the strength
// factor at the neutral 1.0.
TEST(PileDrainedMaterialTest, NamingDefaultsAndEmpty)
{
    // The name is made from the number passed in; zero is no material number and gives an empty
    // name.
    EXPECT_EQ(PileDrainedMaterial(4).Name(), "Material 4");
    EXPECT_EQ(PileDrainedMaterial(0).Name(), "");
    EXPECT_EQ(PileDrainedMaterial::GetVersion(), 5);

    const PileDrainedMaterial fresh;
    EXPECT_EQ(fresh.GetUnitWeight(), 20000.0f);
    EXPECT_EQ(fresh.GetSFCompMethod(), PileDrainedMaterial::BETA);
    EXPECT_EQ(fresh.GetEBCompMethod(), PileDrainedMaterial::USER_SPEC_NQ);
    EXPECT_EQ(fresh.GetNonLinear(), 1);
    EXPECT_EQ(fresh.GetNq(), 50.0f);
    EXPECT_EQ(fresh.GetPhiCv(), 25.0f);
    EXPECT_EQ(fresh.GetId(), 0.9f);

    // Starts from the filled sample, so each check after Empty shows a value being cleared and not
    // one that was never set.
    PileDrainedMaterial emptied = SamplePileDrainedMaterial();
    emptied.Empty();
    EXPECT_EQ(emptied.GetUnitWeight(), 0.0f);
    EXPECT_EQ(emptied.GetMFSoilStrength(), 1.0f);
    EXPECT_EQ(emptied.GetSFCompMethod(), PileDrainedMaterial::BETA);
    EXPECT_EQ(emptied.GetEBCompMethod(), PileDrainedMaterial::USER_SPEC_NQ);
    EXPECT_EQ(emptied.GetLSFEffType(), PileDrainedMaterial::NONE);
    // Zero means no curve selected. A version 5 positional record holding this value is refused on
    // reading, as the test of older records shows.
    EXPECT_EQ(emptied.GetNonLinear(), 0);
    EXPECT_EQ(emptied.GetHoriEff(), 0);
    EXPECT_EQ(emptied.IsLEBEff(), 0);
    EXPECT_EQ(emptied.GetDelta(), 0.0f);
    EXPECT_EQ(emptied.GetKo(), 0.0f);
    EXPECT_EQ(emptied.GetNqFactorArraySize(), 0);
    EXPECT_EQ(emptied.GetQbFactorArraySize(), 0);
    EXPECT_TRUE(emptied.GetGeoID().IsEmpty());
}

// Each table is checked in both directions, number to keyword and keyword to number, because the
// keyed form stores the words and a one-sided change would break files already written.
TEST(PileDrainedMaterialTest, KeywordTablesAndFallBacks)
{
    struct Row
    {
        int value;
        std::string keyword;
    };
    const Row sf[] = {{1, "BETA"}, {2, "EARTH_PRESSURE"}, {3, "DIRECT_QS"}};
    for (const Row& row : sf) {
        SCOPED_TRACE(row.keyword);
        EXPECT_EQ(PileDrainedMaterial::GetSFCompMethod(row.value), row.keyword);
        EXPECT_EQ(PileDrainedMaterial::MapCStrToSFCompMethod(row.keyword), row.value);
    }
    const Row eb[] = {{1, "USER_SPEC_NQ"}, {2, "BEREZANTZEV"}, {3, "BOLTON"},
                      {4, "DIRECT_QB"},    {5, "IS_2911"},     {6, "VESIC"}};
    for (const Row& row : eb) {
        SCOPED_TRACE(row.keyword);
        EXPECT_EQ(PileDrainedMaterial::GetEBComputationMethod(row.value), row.keyword);
        EXPECT_EQ(PileDrainedMaterial::MapCStrToEBComputationMethod(row.keyword), row.value);
    }
    // This table counts from 0, unlike the two above, so NONE is a proper entry and not a
    // fall-back.
    const Row limiting[] = {{0, "NONE"}, {1, "PEAK"}, {2, "AVERAGE"}};
    for (const Row& row : limiting) {
        SCOPED_TRACE(row.keyword);
        EXPECT_EQ(PileDrainedMaterial::GetDrainedSFLimitingMethod(row.value), row.keyword);
        EXPECT_EQ(PileDrainedMaterial::MapCStrToDrainedSFLimitingMethod(row.keyword), row.value);
    }

    // Unknown input gives the last entry of the table in either direction: method 9 becomes VESIC
    // (6) and method 0 becomes DIRECT_QS (3). Matching is case-sensitive, so "beta" is also
    // unknown and gives DIRECT_QS instead of BETA.
    EXPECT_EQ(PileDrainedMaterial::MapCStrToEBComputationMethod("NOT_A_METHOD"), PileDrainedMaterial::VESIC);
    EXPECT_EQ(PileDrainedMaterial::MapCStrToSFCompMethod("beta"), PileDrainedMaterial::DIRECT_QS);
    EXPECT_EQ(PileDrainedMaterial::GetEBComputationMethod(9), "VESIC");
    EXPECT_EQ(PileDrainedMaterial::GetSFCompMethod(0), "DIRECT_QS");
}

TEST(PileDrainedMaterialTest, FactorSetsAndCopies)
{
    PileDrainedMaterial material = SamplePileDrainedMaterial();
    // Resetting discards the old factors even where the index survives: the qs factor of set 1 was
    // 1.15 in the sample and is 1.0 afterwards.
    material.ResetMaterialFactorSets(5);
    EXPECT_EQ(material.GetNqFactorArraySize(), 5);
    EXPECT_EQ(material.GetMaterialFactorNq(4), 1.0f);
    EXPECT_EQ(material.GetQsFactor(1), 1.0f);
    // Index 7 lies outside the five sets. The write is ignored, the read answers the neutral 1.0,
    // and the count stays 5, so neither call grows the list.
    material.SetNqFactor(7, 3.0f);
    EXPECT_EQ(material.GetMaterialFactorNq(7), 1.0f);
    EXPECT_EQ(material.GetNqFactorArraySize(), 5);

    const PileDrainedMaterial source = SamplePileDrainedMaterial();
    // Copy construction leaves the GeoID empty but carries the factors over, whereas assignment
    // below takes the GeoID 12 as well. Code that needs a full duplicate therefore has to assign.
    const PileDrainedMaterial copy(source);
    EXPECT_TRUE(copy.GetGeoID().IsEmpty());
    EXPECT_EQ(copy.GetMaterialFactorNq(1), 1.07f);
    PileDrainedMaterial assigned;
    assigned = source;
    EXPECT_EQ(assigned.GetGeoID().GetRef(), 12);
    EXPECT_EQ(assigned, source);

    // Clone is called through the base class to show that the derived type survives. The caller
    // owns the result, which is then deleted through a base pointer.
    const std::unique_ptr<PileBaseMaterial> clone(static_cast<const PileBaseMaterial&>(source).Clone());
    const auto* drained = dynamic_cast<const PileDrainedMaterial*>(clone.get());
    ASSERT_NE(drained, nullptr);
    // Compared with the copy-constructed object and not with the source, since a copy made that
    // way does not carry the GeoID.
    EXPECT_EQ(*drained, copy);
}

TEST(PileDrainedMaterialTest, RoundTripsInBothForms)
{
    const PileDrainedMaterial sample = SamplePileDrainedMaterial();
    const auto trip = PileTest::RoundTripRecord(sample);
    EXPECT_TRUE(trip.m_PositionalExact) << trip.m_Bytes;
    EXPECT_EQ(trip.m_Positional, sample);

    // Default-constructed and then assigned on purpose: building it from the sample directly would
    // drop the GeoID, which the expected value has to hold.
    PileDrainedMaterial keyedExpected;
    keyedExpected = sample;
    keyedExpected.SetBaseMaterialVersion(0); // not held in the keyed form
    EXPECT_EQ(trip.m_Keyed, keyedExpected) << trip.m_Json;

    // Methods are stored as words and flags as YES, but the curve selection stays a plain number,
    // written as the 4 that was set. The factor count is stored beside the factors.
    for (const char* text :
         {"\"EARTH_PRESSURE\"", "\"PEAK\"", "\"BOLTON\"", "\"HorizontalEffectiveStress\":\"YES\"",
          "\"LimitingEndBearingEffectiveSpecified\":\"YES\"", "\"NqPhiCurveSelection\":4", "\"NqFactorCount\":2"}) {
        SCOPED_TRACE(text);
        EXPECT_NE(trip.m_Json.find(text), std::string::npos) << trip.m_Json;
    }
}

TEST(PileDrainedMaterialTest, KeyedWritesTheLastKeywordForAnUnknownMethod)
{
    PileDrainedMaterial material;
    // The member is public, so a number outside the table can be put there directly. The writer
    // uses the same fall-back as the lookup, and the 9 comes back as VESIC (6) when the text is
    // read again.
    material.m_EBCompMethod = 9;
    CDataFile file = CDataFile::CreateJson();
    material.Write(file);
    EXPECT_NE(file.Text().find("\"DrainedEndBearingMethod\":\"VESIC\""), std::string::npos);
}

TEST(PileDrainedMaterialTest, KeyedReadTakesKeywordsAndKeepsTheSelectionAsStored)
{
    // The values are chosen to test leniency: "Y" counts as yes and a JSON false as no. The factor
    // count of 0 contradicts the list of one factor, and the list wins.
    const CDataFile in = CDataFile::ParseJson(R"({
        "DrainedEndBearingMethod": "VESIC",
        "DrainedSkinFrictionMethod": "DIRECT_QS",
        "NqPhiCurveSelection": 2,
        "LimitingEndBearingEffectiveSpecified": "Y",
        "HorizontalEffectiveStress": false,
        "NqFactorCount": 0,
        "NqFactors": [{"PartialFactor": 1.25}]
    })");
    PileDrainedMaterial read;
    read.Read(in, -1);
    EXPECT_EQ(read.GetEBCompMethod(), PileDrainedMaterial::VESIC);
    EXPECT_EQ(read.GetSFCompMethod(), PileDrainedMaterial::DIRECT_QS);
    // Taken as stored. The shift by one that positional records before version 5 need does not
    // apply to the keyed form.
    EXPECT_EQ(read.GetNonLinear(), 2);
    EXPECT_EQ(read.IsLEBEff(), 1);
    EXPECT_EQ(read.GetHoriEff(), 0);
    ASSERT_EQ(read.GetNqFactorArraySize(), 1);
    EXPECT_EQ(read.GetMaterialFactorNq(0), 1.25f);

    // A word of no method (the table's lookup would give its last method) is refused, naming the
    // words the member takes; the lookup itself keeps its fallback for its other callers.
    PileDrainedMaterial refused;
    try {
        // "Vesic" differs from the valid word only in case, which is enough for the reader to
        // refuse it.
        refused.Read(CDataFile::ParseJson(R"({"DrainedEndBearingMethod": "Vesic"})"), -1);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
        // The whole message is compared, so adding or renaming an end-bearing method means
        // updating this text together with the keyword table.
        EXPECT_STREQ(error.what(),
                     "read error (member): the file's root: the member \"DrainedEndBearingMethod\" holds \"Vesic\", "
                     "which is none of the words it takes (\"USER_SPEC_NQ\", \"BEREZANTZEV\", \"BOLTON\", "
                     "\"DIRECT_QB\", \"IS_2911\" or \"VESIC\")");
    }
    EXPECT_EQ(PileDrainedMaterial::MapCStrToEBComputationMethod("Vesic"), PileDrainedMaterial::VESIC);
}

// Positional records of every version: the common-part version from 2, Nq factors from 3, Ed and Ko
// from 4; version 1 stored the method as a yes/no choice, versions before 5 the selection from 0.
TEST(PileDrainedMaterialTest, ReadsOlderPositionalRecords)
{
    // One stored record reduced to the fields whose meaning changed between versions, with the
    // values expected after the upgrade.
    struct Case
    {
        int version;
        int methodField;
        int nqPhiField;
        int method;           // expected
        int nqPhi;            // expected
        bool refused = false; // a selection of none: counted from 1 since version 5
    };
    // In version 1 any non-zero method means EARTH_PRESSURE, so 7 and 1 give the same result; from
    // version 2 the number is the method itself. Selections before version 5 gain one: a stored 2
    // becomes 3, and -1 becomes 0, which is refused just like a 0 stored in version 5.
    const Case cases[] = {
        {1, 0, 0, PileDrainedMaterial::BETA, 1},           {1, 7, 0, PileDrainedMaterial::EARTH_PRESSURE, 1},
        {1, 1, 2, PileDrainedMaterial::EARTH_PRESSURE, 3}, {2, 3, 0, PileDrainedMaterial::DIRECT_QS, 1},
        {3, 1, 1, PileDrainedMaterial::BETA, 2},           {4, 2, 0, PileDrainedMaterial::EARTH_PRESSURE, 1},
        {5, 1, 0, PileDrainedMaterial::BETA, 0, true},     {5, 3, 4, PileDrainedMaterial::DIRECT_QS, 4},
        {4, 1, -1, PileDrainedMaterial::BETA, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.version << ", method " << c.methodField << ", selection "
                                        << c.nqPhiField);
        PileTest::PositionalRecord record;
        // From version 2 the record opens with the version of its common part, here 2, and that
        // part ends with two more floats. A version 1 record starts directly with the name.
        if (c.version >= 2) {
            record.Int(2);
            record.String("Sand").Int(4).Float(19000.0f).Float(1.0f).Float(3.0f).Float(4.0f);
        } else {
            record.String("Sand").Int(4).Float(19000.0f).Float(1.0f);
        }
        // Fields follow each other without names, so the order of these calls is the format. A
        // value added, dropped or moved would shift everything read after it.
        record.Int(c.methodField).Float(0.3f).Float(28.0f).Int(1).Float(0.6f).Float(0.7f).Float(0.8f);
        record.Int(2).Float(5e4f).Int(6).Float(45.0f).Float(33.0f).Float(32.0f).Float(29.0f).Float(0.6f);
        record.Int(1).Float(8e6f).Int(c.nqPhiField);
        // A count of one followed by its single factor. Earlier versions have no list here, and
        // the material then reads back with no Nq factors.
        if (c.version >= 3)
            record.Int(1).Float(1.2f);
        if (c.version >= 4)
            record.Float(3e7f).Float(0.5f);

        if (c.refused) {
            EXPECT_THROW(record.ReadAs<PileDrainedMaterial>(c.version), std::runtime_error);
            continue;
        }
        // Starts at 99 so that the check for 0 passes only if ReadAs has written to it. Zero means
        // the record was used up exactly, which catches a field skipped for some version.
        std::size_t leftover = 99;
        const PileDrainedMaterial read = record.ReadAs<PileDrainedMaterial>(c.version, &leftover);
        EXPECT_EQ(leftover, 0u);
        EXPECT_EQ(read.GetSFCompMethod(), c.method);
        EXPECT_EQ(read.GetNonLinear(), c.nqPhi);
        EXPECT_EQ(read.GetBaseMaterialVersion(), c.version >= 2 ? 2 : 0);
        // The first of the two floats added by the common part of version 2. A version 1 record
        // has none, and the value stays 0.
        EXPECT_EQ(read.GetUserSpec_qs_Base(), c.version >= 2 ? 3.0f : 0.0f) << "a version-2 common part";
        EXPECT_EQ(read.GetHoriEff(), 1);
        EXPECT_EQ(read.GetLSFEffType(), PileDrainedMaterial::AVERAGE);
        EXPECT_EQ(read.GetEBCompMethod(), PileDrainedMaterial::VESIC);
        EXPECT_EQ(read.GetPhiD(), 32.0f);
        EXPECT_EQ(read.GetId(), 0.6f);
        EXPECT_EQ(read.IsLEBEff(), 1);
        EXPECT_EQ(read.GetLEBEff(), 8e6f);
        EXPECT_EQ(read.GetNqFactorArraySize(), c.version >= 3 ? 1 : 0);
        EXPECT_EQ(read.GetEd(), c.version >= 4 ? 3e7f : 0.0f);
        EXPECT_EQ(read.GetKo(), c.version >= 4 ? 0.5f : 0.0f);
    }
}

// The lists per factor set of a record (qb, qs and Nq factors: one per factor set each) hold one
// length, as every writer of the program writes them. A count changed by damage reads the next
// list's count as a factor and leaves that list short: refused at the first list that disagrees,
// before a value of it is read. A record whose version stored fewer lists holds the others to
// nothing.
TEST(PileDrainedMaterialTest, ListsPerFactorSetOfARecordHoldOneLength)
{
    // A record described only by the lengths of its lists; the factor values play no part in the
    // outcome.
    struct Case
    {
        const char* note;
        int baseVersion;
        // An empty vector writes no list at all, while {0} writes a list with a count of zero. The
        // difference matters: an absent list sets no length for the others, a stored one does.
        std::vector<int> qb, qs, nq; // the counts stored (qb and qs from a common part of version 4)
        bool read;
    };
    const Case cases[] = {
        {"one length", 5, {2}, {2}, {2}, true},
        {"none", 5, {0}, {0}, {0}, true},
        {"qs one short", 5, {2}, {1}, {2}, false},
        {"Nq one long", 5, {2}, {2}, {3}, false},
        {"an older common part without qb and qs", 3, {}, {}, {2}, true},
    };
    // Writes each list as its count followed by that many factors, and nothing when there are no
    // counts.
    const auto factors = [](PileTest::PositionalRecord& record, const std::vector<int>& counts) {
        for (const int count : counts) {
            record.Int(count);
            for (int i = 0; i < count; ++i)
                record.Float(1.1f);
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        PileTest::PositionalRecord record;
        // The common part, opening with its own version. That version alone decides which lists
        // follow, since each record here is read as material version 5.
        record.Int(c.baseVersion).String("Sand").Int(4).Float(19000.0f).Float(1.0f);
        record.Float(3.0f).Float(4.0f).Float(3.0f).Float(4.0f);
        factors(record, c.qb);
        factors(record, c.qs);
        // A common part of version 5 carries two more integers after its lists. Leaving them out
        // would make the reader take the method fields below for them.
        if (c.baseVersion >= 5)
            record.Int(0).Int(0);
        record.Int(1).Float(0.3f).Float(28.0f).Int(1).Float(0.6f).Float(0.7f).Float(0.8f);
        record.Int(2).Float(5e4f).Int(6).Float(45.0f).Float(33.0f).Float(32.0f).Float(29.0f).Float(0.6f);
        // The selection is 1 because version 5 refuses 0, and a refusal for that reason would hide
        // the one being tested.
        record.Int(1).Float(8e6f).Int(1);
        factors(record, c.nq);
        record.Float(3e7f).Float(0.5f);
        if (c.read) {
            std::size_t leftover = 99;
            const PileDrainedMaterial read = record.ReadAs<PileDrainedMaterial>(5, &leftover);
            EXPECT_EQ(leftover, 0u);
            // Every row gives exactly one Nq count, so front() is valid here.
            EXPECT_EQ(read.GetNqFactorArraySize(), c.nq.front());
        } else {
            EXPECT_THROW(record.ReadAs<PileDrainedMaterial>(5), std::runtime_error);
        }
    }

    // Keyed: the same rule, naming the member, once the file's rules refuse a value its field
    // cannot hold (as they do from the file's header on).
    const std::string text = R"({"Name":"Sand","QbFactors":[{"PartialFactor":1.2},{"PartialFactor":1.3}],)"
                             R"("QsFactors":[{"PartialFactor":1.4}],"NqFactorCount":2,)"
                             R"("NqFactors":[{"PartialFactor":1},{"PartialFactor":1}]})";
    CDataFile keyed = CDataFile::ParseJson(text);
    // Has to be set before Read. With it the lists of 2 qb and 1 qs factors are refused, although
    // the Nq list agrees with the qb list.
    keyed.SetMemberRules({.m_MisfitRefused = true});
    PileDrainedMaterial material;
    try {
        material.Read(keyed, -1);
        ADD_FAILURE() << "read";
    } catch (const std::runtime_error& error) {
        // The qb list comes first and sets the length, so the message names the qs list as the one
        // that disagrees.
        EXPECT_NE(std::string(error.what())
                      .find("the member \"QsFactors\" holds 1 values, where \"QbFactors\", the "
                            "first list per factor set of its record, holds 2"),
                  std::string::npos)
            << error.what();
    }
}

} // namespace
