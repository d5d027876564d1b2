// Tests of the common part of soil materials: naming, defaults, factor lists, copy rules and stored versions.
#include "engine/model/PileBaseMaterial.h"

#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

PileBaseMaterial SamplePileBaseMaterial()
{
    PileBaseMaterial sample(7);
    // The line break and the quotes would upset a stored form that wrote the name as it stands, so
    // the round trip also tests how text is escaped.
    sample.SetName("Clay\n\"firm\"");
    sample.SetGeoID(Tarko::Data::GeoID(17));
    sample.SetUnitWeight(18500.0f);
    sample.SetMFSoilStrength(1.25f);
    sample.SetUserSpec_qs_Top(1000.5f);
    sample.SetUserSpec_qs_Base(2000.25f);
    sample.SetUserSpec_qb_Top(3.0e5f);
    sample.SetUserSpec_qb_Base(4.5e5f);
    sample.SetTZCurve(3);
    sample.SetTipLoadCurve(4);
    // The size must be set before the factors: setting a factor outside the list is ignored, so in
    // the reverse order both values would be lost.
    sample.SetQbFactorArraySize(2);
    sample.SetQbFactor(0, 1.4f);
    sample.SetQbFactor(1, 1.6f);
    sample.SetQsFactorArraySize(2);
    sample.SetQsFactor(0, 1.3f);
    sample.SetQsFactor(1, 1.35f);
    return sample;
}

TEST(PileBaseMaterialTest, NumberNamesTheMaterial)
{
    EXPECT_EQ(PileBaseMaterial(3).Name(), "Material 3");
    // Number 0 gives no name, the same as the constructor without a number.
    EXPECT_EQ(PileBaseMaterial(0).Name(), "");
    EXPECT_EQ(PileBaseMaterial().Name(), "");
    // This is also the highest version in the table of stored versions below; a new version needs
    // a row and its added fields there.
    EXPECT_EQ(PileBaseMaterial::GetVersion(), 5);
    EXPECT_EQ(PileBaseMaterial::m_Version.GetJsonNameID(), 0);
}

TEST(PileBaseMaterialTest, EmptyDiffersFromNewMaterial)
{
    const PileBaseMaterial fresh(2);
    EXPECT_EQ(fresh.GetUnitWeight(), 20000.0f);
    EXPECT_EQ(fresh.GetMFSoilStrength(), 1.0f);

    PileBaseMaterial emptied = SamplePileBaseMaterial();
    emptied.Empty();
    EXPECT_EQ(emptied.Name(), "");
    EXPECT_TRUE(emptied.GetGeoID().IsEmpty());
    // A new material starts at 20000, an emptied one at 0. The soil strength factor is 1 in both,
    // so emptying does not simply set every number to zero.
    EXPECT_EQ(emptied.GetUnitWeight(), 0.0f);
    EXPECT_EQ(emptied.GetMFSoilStrength(), 1.0f);
    EXPECT_EQ(emptied.GetUserSpec_qb_Base(), 0.0f);
    EXPECT_EQ(emptied.GetTZCurve(), 0);
    EXPECT_EQ(emptied.GetQbFactorArraySize(), 0);
    EXPECT_EQ(emptied.GetQsFactorArraySize(), 0);
}

// A factor set outside the list must neither read nor write outside it.
TEST(PileBaseMaterialTest, FactorSetsOutsideTheListAreNeutral)
{
    PileBaseMaterial material = SamplePileBaseMaterial();
    // The list has two entries, so -1 lies just below it, 2 just past its end and 1000 far
    // outside.
    for (const int set : {-1, 2, 1000}) {
        SCOPED_TRACE(set);
        EXPECT_EQ(material.GetQbFactor(set), 1.0f);
        // The value is dropped and the list does not grow to make room for it, as the size check
        // on the next line shows.
        material.SetQbFactor(set, 9.0f);
        EXPECT_EQ(material.GetQbFactorArraySize(), 2);
    }
    EXPECT_EQ(material.GetQsFactor(2), 1.0f);
    material.SetQsFactor(2, 9.0f);
    // Comparing the whole material shows that none of the ignored settings above changed another
    // member either.
    EXPECT_EQ(material, SamplePileBaseMaterial());

    // Growing the list keeps the factors already set. The new entry reads 0, while an entry
    // outside the list reads 1, so whoever grows the list must fill the new entries.
    material.SetQsFactorArraySize(3);
    EXPECT_EQ(material.GetQsFactor(0), 1.3f);
    EXPECT_EQ(material.GetQsFactor(2), 0.0f) << "new entries of a resized list are 0";
}

TEST(PileBaseMaterialTest, CopyGetsNewIdentifierAssignmentCarriesIt)
{
    const PileBaseMaterial source = SamplePileBaseMaterial();

    const PileBaseMaterial copy(source);
    EXPECT_TRUE(copy.GetGeoID().IsEmpty());
    // Despite the equals sign this is copy construction, so the identifier is already empty here;
    // clearing it on the next line makes the expected value plain.
    PileBaseMaterial withoutID = source;
    withoutID.SetGeoID(Tarko::Data::GeoID());
    EXPECT_EQ(copy, withoutID) << "every other member is copied";

    // Declaration and assignment must stay two statements: joined into one they would call the
    // copy constructor, and the assignment operator would go untested.
    PileBaseMaterial assigned;
    assigned = source;
    EXPECT_EQ(assigned.GetGeoID().GetRef(), 17);
    EXPECT_EQ(assigned, source);

    const std::unique_ptr<PileBaseMaterial> clone(source.Clone());
    // Clone follows the rule of the copy constructor, not that of assignment: the new material has
    // no identifier.
    EXPECT_TRUE(clone->GetGeoID().IsEmpty());
    EXPECT_EQ(*clone, withoutID);
}

TEST(PileBaseMaterialTest, RoundTripsInBothForms)
{
    const PileBaseMaterial sample = SamplePileBaseMaterial();
    const auto trip = PileTest::RoundTripRecord(sample);
    EXPECT_TRUE(trip.m_PositionalExact) << trip.m_Bytes;
    EXPECT_EQ(trip.m_Positional, sample);
    EXPECT_EQ(trip.m_Keyed, sample) << trip.m_Json;
    for (const char* member : {"\"QbFactors\"", "\"QsFactors\"", "\"PartialFactor\"", "\"Reference\""}) {
        SCOPED_TRACE(member);
        EXPECT_NE(trip.m_Json.find(member), std::string::npos) << trip.m_Json;
    }
}

// The common part as stored at each version: qs and qb at the top came with version 2, at the
// base with version 3, the factor lists with version 4 and the curve indices with version 5.
TEST(PileBaseMaterialTest, ReadsEveryStoredVersion)
{
    struct Case
    {
        int version;
        float qsBase, qbBase; // expected after reading
        int qbFactors;
        int tzCurve;
    };
    const Case cases[] = {
        {1, 0.0f, 0.0f, 0, 0},   // nothing about qs and qb: all stay 0
        {2, 11.0f, 22.0f, 0, 0}, // the base takes the top's values
        {3, 33.0f, 44.0f, 0, 0}, {4, 33.0f, 44.0f, 2, 0}, {5, 33.0f, 44.0f, 2, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        PileTest::PositionalRecord record;
        record.String("Sand").Int(8).Float(19000.0f).Float(1.1f);
        // Each version only appends fields to the one before, so the record grows step by step:
        // version 3 holds the four common fields, the two top values and the two base values.
        if (c.version >= 2)
            record.Float(11.0f).Float(22.0f);
        if (c.version >= 3)
            record.Float(33.0f).Float(44.0f);
        if (c.version >= 4)
            record.Int(2).Float(1.5f).Float(1.7f).Int(2).Float(1.2f).Float(1.25f);
        if (c.version >= 5)
            record.Int(6).Int(7);

        // The start value of 99 makes sure that a call which never sets the variable cannot pass
        // for one that reports nothing left over.
        std::size_t leftover = 99;
        const PileBaseMaterial read = record.ReadAs<PileBaseMaterial>(c.version, &leftover);
        // Nothing left over means that the reader took exactly the fields of that version, without
        // stopping short.
        EXPECT_EQ(leftover, 0u);
        EXPECT_EQ(read.Name(), "Sand");
        EXPECT_EQ(read.GetGeoID().GetRef(), 8);
        EXPECT_EQ(read.GetUnitWeight(), 19000.0f);
        EXPECT_EQ(read.GetMFSoilStrength(), 1.1f);
        EXPECT_EQ(read.GetUserSpec_qs_Top(), c.version >= 2 ? 11.0f : 0.0f);
        EXPECT_EQ(read.GetUserSpec_qb_Top(), c.version >= 2 ? 22.0f : 0.0f);
        EXPECT_EQ(read.GetUserSpec_qs_Base(), c.qsBase);
        EXPECT_EQ(read.GetUserSpec_qb_Base(), c.qbBase);
        EXPECT_EQ(read.GetQbFactorArraySize(), c.qbFactors);
        EXPECT_EQ(read.GetTZCurve(), c.tzCurve);
        // Before version 4 both lists are empty, and reading a factor would give the neutral 1
        // instead of a stored value.
        if (c.version >= 4) {
            EXPECT_EQ(read.GetQbFactor(1), 1.7f);
            EXPECT_EQ(read.GetQsFactor(0), 1.2f);
        }
    }
}

TEST(PileBaseMaterialTest, ImpossibleFactorCountIsRejected)
{
    // A negative count can never be right, and for a million no factors follow in the record,
    // which ends with the count.
    for (const int count : {-1, 1000000}) {
        SCOPED_TRACE(count);
        PileTest::PositionalRecord record;
        record.String("x").Int(0).Float(1.0f).Float(1.0f).Float(0).Float(0).Float(0).Float(0).Int(count);
        // Version 4 is the first with factor lists, so the count comes straight after the four qs
        // and qb values. Reading must end in an error rather than return a material with a made-up
        // list.
        EXPECT_THROW(record.ReadAs<PileBaseMaterial>(4), std::runtime_error);
    }
}

} // namespace
