// Tests of the undrained soil material: keywords and their fall-backs, factor sets, copies and both file forms.
#include "engine/model/PileUndrainedMaterial.h"

#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Tarko::FileIO::CDataFile;

// Builds the filled record that the copy, empty and round-trip tests share. Its values differ from
// the defaults checked below, for example alpha 0.65 against 0.5 and Nc 8.5 against 6.0, so a
// field lost on the way shows up when two materials are compared.
PileUndrainedMaterial SamplePileUndrainedMaterial()
{
    PileUndrainedMaterial sample(2);
    sample.SetName("Soft clay");
    sample.SetGeoID(Tarko::Data::GeoID(41));
    sample.SetUnitWeight(17000.0f);
    sample.SetMFSoilStrength(1.4f);
    sample.SetUserSpec_qs_Top(10.0f);
    sample.SetUserSpec_qs_Base(20.0f);
    sample.SetUserSpec_qb_Top(30.0f);
    sample.SetUserSpec_qb_Base(40.0f);
    sample.SetTZCurve(2);
    sample.SetTipLoadCurve(5);
    // The factor sets must exist before a factor is set: an Nc factor with an index beyond the
    // list is dropped without an error. Two sets give indices 0 and 1, and factors not set
    // afterwards stay at 1.0.
    sample.ResetMaterialFactorSets(2);
    sample.SetQbFactor(1, 1.5f);
    sample.SetQsFactor(0, 1.35f);
    sample.SetCuTop(25000.0f);
    sample.SetCuBase(60000.0f);
    sample.m_SFCompMethod = PileUndrainedMaterial::API2;
    sample.SetAlpha(0.65f);
    sample.m_LSFTotalType = PileUndrainedMaterial::AVERAGE;
    sample.SetLSFTotal(1.2e5f);
    sample.m_EBCompMethod = PileUndrainedMaterial::CALC_NC;
    sample.SetNc(8.5f);
    sample.SetLEBTotalSpec(1);
    sample.SetLEBTotal(2.5e6f);
    // Write stores 5 as the common part's version whatever the object holds, so the sample has to
    // carry 5 as well to compare equal after the positional round trip.
    sample.SetBaseMaterialVersion(5);
    sample.SetNcFactor(0, 1.1f);
    sample.SetNcFactor(1, 1.2f);
    return sample;
}

TEST(PileUndrainedMaterialTest, DefaultsAndEmpty)
{
    const PileUndrainedMaterial fresh(1);
    EXPECT_EQ(fresh.Name(), "Material 1");
    EXPECT_EQ(fresh.GetUnitWeight(), 20000.0f);
    EXPECT_EQ(fresh.GetSFCompMethod(), PileUndrainedMaterial::USER_SPEC_ALPHA);
    EXPECT_EQ(fresh.GetLSFTotalType(), PileUndrainedMaterial::NONE);
    EXPECT_EQ(fresh.GetEBCompMethod(), PileUndrainedMaterial::USER_SPEC_NC);
    EXPECT_EQ(fresh.GetAlpha(), 0.5f);
    EXPECT_EQ(fresh.GetNc(), 6.0f);
    EXPECT_EQ(fresh.IsLEBTotal(), 0);
    EXPECT_EQ(PileUndrainedMaterial::GetVersion(), 3);

    // Empty does not restore a default-constructed material. Unit weight, alpha and Nc go to zero
    // instead of 20000, 0.5 and 6.0, so these three are cleared by hand in the expected object
    // before the comparison.
    PileUndrainedMaterial emptied = SamplePileUndrainedMaterial();
    emptied.Empty();
    PileUndrainedMaterial expected;
    expected.SetUnitWeight(0.0f);
    expected.SetAlpha(0.0f);
    expected.SetNc(0.0f);
    EXPECT_EQ(emptied, expected);
}

TEST(PileUndrainedMaterialTest, KeywordTablesAndFallBacks)
{
    struct Row
    {
        int value;
        std::string keyword;
    };
    // The numbers are as binding as the keywords: positional records hold the plain number and the
    // keyed form holds the keyword. Renumbering or renaming an entry would change the meaning of
    // stored files, so each row is checked in both directions.
    const Row sf[] = {{1, "USER_SPEC_ALPHA"}, {2, "API1"}, {3, "API2"}, {4, "DIRECT_QS"}, {5, "IS_2911"}};
    for (const Row& row : sf) {
        SCOPED_TRACE(row.keyword);
        EXPECT_EQ(PileUndrainedMaterial::GetSFCompMethod(row.value), row.keyword);
        EXPECT_EQ(PileUndrainedMaterial::MapCStrToSFCompMethod(row.keyword), row.value);
    }
    const Row eb[] = {{1, "USER_SPEC_NC"}, {2, "CALC_NC"}, {3, "DIRECT_QB"}};
    for (const Row& row : eb) {
        SCOPED_TRACE(row.keyword);
        EXPECT_EQ(PileUndrainedMaterial::GetEBCompMethod(row.value), row.keyword);
        EXPECT_EQ(PileUndrainedMaterial::MapCStrToEBCompMethod(row.keyword), row.value);
    }
    const Row limiting[] = {{0, "NONE"}, {1, "PEAK"}, {2, "AVERAGE"}};
    for (const Row& row : limiting) {
        SCOPED_TRACE(row.keyword);
        EXPECT_EQ(PileUndrainedMaterial::GetLSFTotalType(row.value), row.keyword);
        EXPECT_EQ(PileUndrainedMaterial::MapCStrToLSFTotalType(row.keyword), row.value);
    }

    // Stored files rely on these: an unknown keyword (case counts) is the last value, an unknown
    // value the last keyword.
    EXPECT_EQ(PileUndrainedMaterial::MapCStrToSFCompMethod("api1"), PileUndrainedMaterial::IS_2911);
    EXPECT_EQ(PileUndrainedMaterial::MapCStrToEBCompMethod(""), PileUndrainedMaterial::DIRECT_QB);
    EXPECT_EQ(PileUndrainedMaterial::MapCStrToLSFTotalType("Peak"), PileUndrainedMaterial::AVERAGE);
    // The numbering of this table starts at 1, which makes 0 an unknown value here. In the
    // limiting friction table 0 is NONE, so that fall-back is tested with -1 instead.
    EXPECT_EQ(PileUndrainedMaterial::GetSFCompMethod(0), "IS_2911");
    EXPECT_EQ(PileUndrainedMaterial::GetEBCompMethod(9), "DIRECT_QB");
    EXPECT_EQ(PileUndrainedMaterial::GetLSFTotalType(-1), "AVERAGE");
}

TEST(PileUndrainedMaterialTest, FactorSets)
{
    PileUndrainedMaterial material;
    // Starting from two Nc factors shows that the reset really resizes the list: the count must be
    // 5 afterwards, and the added entries must read 1.0 like the others.
    material.SetNcFactorArraySize(2);
    material.ResetMaterialFactorSets(5);
    for (int set = 0; set < 5; ++set) {
        SCOPED_TRACE(set);
        EXPECT_EQ(material.GetNcFactor(set), 1.0f);
        EXPECT_EQ(material.GetQbFactor(set), 1.0f);
        EXPECT_EQ(material.GetQsFactor(set), 1.0f);
    }
    EXPECT_EQ(material.GetNcFactorArraySize(), 5);

    // Beyond the list: 1.0 and no change.
    material.SetNcFactor(2, 2.0f);
    // Five sets have indices 0 to 4, so 5 is the first one outside. The write must neither grow
    // the list nor touch another entry, and reading index 5 gives the neutral factor 1.0.
    material.SetNcFactor(5, 3.0f);
    EXPECT_EQ(material.GetNcFactor(2), 2.0f);
    EXPECT_EQ(material.GetNcFactor(5), 1.0f);
    EXPECT_EQ(material.GetNcFactorArraySize(), 5);
}

TEST(PileUndrainedMaterialTest, CopiesAndClones)
{
    const PileUndrainedMaterial source = SamplePileUndrainedMaterial();
    // Copy construction drops the identifier (41 in the sample) but keeps the factor lists, while
    // the assignment below yields an object equal to the source. Code that needs the identifier
    // must therefore assign, not copy-construct.
    const PileUndrainedMaterial copy(source);
    EXPECT_TRUE(copy.GetGeoID().IsEmpty());
    EXPECT_EQ(copy.GetNcFactorArraySize(), 2);

    PileUndrainedMaterial assigned;
    assigned = source;
    EXPECT_EQ(assigned, source);

    // Clone is called through the base class and hands over a raw pointer, which the unique_ptr
    // takes into ownership. The cast then proves that the derived type survived, and the assertion
    // stops the test before a null pointer could be used.
    const std::unique_ptr<PileBaseMaterial> clone(static_cast<const PileBaseMaterial&>(source).Clone());
    const auto* undrained = dynamic_cast<const PileUndrainedMaterial*>(clone.get());
    ASSERT_NE(undrained, nullptr);
    // The source has two sets, so index 2 lies outside on purpose: the values compared are 1.1,
    // 1.2 and the fall-back 1.0.
    for (int set = 0; set < 3; ++set)
        EXPECT_EQ(undrained->GetNcFactor(set), source.GetNcFactor(set));
    // The clone is held against the copy-constructed object, whose identifier is empty, and not
    // against the source.
    EXPECT_EQ(*undrained, copy);
}

TEST(PileUndrainedMaterialTest, RoundTripsInBothForms)
{
    const PileUndrainedMaterial sample = SamplePileUndrainedMaterial();
    const auto trip = PileTest::RoundTripRecord(sample);
    EXPECT_TRUE(trip.m_PositionalExact) << trip.m_Bytes;
    EXPECT_EQ(trip.m_Positional, sample);

    // The keyed form does not hold the common part's version.
    PileUndrainedMaterial keyedExpected;
    keyedExpected = sample; // assignment keeps the identifier
    // With no version in the keyed text, the object read keeps the 0 it started with, while the
    // sample carries 5.
    keyedExpected.SetBaseMaterialVersion(0);
    EXPECT_EQ(trip.m_Keyed, keyedExpected) << trip.m_Json;

    // The methods must appear as keywords, but the end bearing flag and the factor count as
    // numbers.
    for (const char* text :
         {"\"API2\"", "\"AVERAGE\"", "\"CALC_NC\"", "\"LimitingEndBearingTotalSpecified\":1", "\"NcFactorCount\":2"}) {
        SCOPED_TRACE(text);
        EXPECT_NE(trip.m_Json.find(text), std::string::npos) << trip.m_Json;
    }
    EXPECT_EQ(trip.m_Json.find("CommonPartVersion"), std::string::npos);
}

TEST(PileUndrainedMaterialTest, KeyedReadTakesKeywordsAndTheArrayAsItIs)
{
    // NcFactorCount says 1 while the array has three elements. The array decides, so three factors
    // are expected and the last one reads 1.3.
    const CDataFile in = CDataFile::ParseJson(R"({
        "Name": "Stiff clay",
        "UndrainedSkinFrictionMethod": "API1",
        "UndrainedEndBearingMethod": "CALC_NC",
        "LimitingEndBearingTotalSpecified": 1,
        "NcFactorCount": 1,
        "NcFactors": [{"PartialFactor": 1.1}, {"PartialFactor": 1.2}, {"PartialFactor": 1.3}]
    })");
    PileUndrainedMaterial read;
    read.Read(in, -1);
    EXPECT_EQ(read.Name(), "Stiff clay");
    EXPECT_EQ(read.GetSFCompMethod(), PileUndrainedMaterial::API1);
    EXPECT_EQ(read.GetEBCompMethod(), PileUndrainedMaterial::CALC_NC);
    EXPECT_EQ(read.IsLEBTotal(), 1);
    // The size has to be checked on its own, because a factor missing from the list would read as
    // 1.0 and not fail as an access.
    ASSERT_EQ(read.GetNcFactorArraySize(), 3);
    EXPECT_EQ(read.GetNcFactor(2), 1.3f);
    EXPECT_EQ(read.GetUnitWeight(), 20000.0f) << "missing members keep their defaults";
    EXPECT_EQ(read.GetNc(), 6.0f);
}

// Older positional records: version 1 stores no common-part version (the common part is then a
// version-1 one), version 2 stores it, version 3 adds the Nc factors.
TEST(PileUndrainedMaterialTest, ReadsOlderPositionalRecords)
{
    for (const int version : {1, 2, 3}) {
        SCOPED_TRACE(version);
        PileTest::PositionalRecord record;
        if (version >= 2) {
            // This leading 3 is the version of the common part, separate from the material's own
            // version in the loop. It announces the four user-specified values at the end of the
            // next line, of which 8.0 is the lower qb value.
            record.Int(3);
            record.String("Clay").Int(9).Float(16000.0f).Float(1.0f).Float(5.0f).Float(6.0f).Float(7.0f).Float(8.0f);
        } else {
            // A version-1 common part ends after the fourth field, so the user-specified values
            // stay at 0.0.
            record.String("Clay").Int(9).Float(16000.0f).Float(1.0f);
        }
        // Methods are stored as numbers here: 3 is API2, 1 is PEAK and 2 is CALC_NC, as in the
        // keyword tables.
        record.Float(1000.0f).Float(2000.0f).Int(3).Float(0.4f).Int(1).Float(500.0f).Int(2).Float(9.0f);
        record.Int(1).Float(3000.0f);
        if (version >= 3)
            record.Int(2).Float(1.1f).Float(1.2f);

        // Starting at 99 makes sure that the 0 expected below was set by the read. A leftover of 0
        // means that the layout chosen for this version consumed the whole record.
        std::size_t leftover = 99;
        const PileUndrainedMaterial read = record.ReadAs<PileUndrainedMaterial>(version, &leftover);
        EXPECT_EQ(leftover, 0u);
        EXPECT_EQ(read.Name(), "Clay");
        // Without a stored version the object reports 0, although its common part is read in the
        // version-1 layout.
        EXPECT_EQ(read.GetBaseMaterialVersion(), version >= 2 ? 3 : 0);
        EXPECT_EQ(read.GetUserSpec_qb_Base(), version >= 2 ? 8.0f : 0.0f);
        EXPECT_EQ(read.GetCuBase(), 2000.0f);
        EXPECT_EQ(read.GetSFCompMethod(), PileUndrainedMaterial::API2);
        EXPECT_EQ(read.GetLSFTotalType(), PileUndrainedMaterial::PEAK);
        EXPECT_EQ(read.GetEBCompMethod(), PileUndrainedMaterial::CALC_NC);
        EXPECT_EQ(read.GetNc(), 9.0f);
        EXPECT_EQ(read.IsLEBTotal(), 1);
        EXPECT_EQ(read.GetLEBTotal(), 3000.0f);
        EXPECT_EQ(read.GetNcFactorArraySize(), version >= 3 ? 2 : 0);
    }
}

TEST(PileUndrainedMaterialTest, WritesTheCommonPartVersionOfTheClass)
{
    PileUndrainedMaterial material;
    // The 2 set here must not reach the file. The stored number describes the layout being
    // written, so a material read from an older record is saved with the class's 5 as its first
    // value.
    material.SetBaseMaterialVersion(2);
    CDataFile file = CDataFile::CreatePositional();
    material.Write(file);
    EXPECT_EQ(file.Bytes().substr(0, 2), "5\n");
}

} // namespace
