// IS 2911 code: defaults, criteria, factors, keywords and its stored data.
#include "engine/design/IS_2911.h"

#include "framework/DataFile.h"
#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Compared as a whole string with the last compression description, so the wording must match to
// the letter.
const std::string kIsMaterial = "Davo material compressive strength";

TEST(IS_2911Test, Defaults)
{
    // Ordinary values, inside the ranges the capacity page accepts (factors 1 to 100, reduction 0 to 1,
    // critical depth 0 to 30): factors of safety 2.5 in compression and 3.0 in tension, partial factors
    // 1.5 on shaft and 2.5 on base, no reduction in tension, a critical depth of 15 diameters.
    const CIS_2911 code;
    EXPECT_EQ(code.GetDesApproach(), CIS_2911::STATIC_FORMULA);
    EXPECT_EQ(code.GetPileType(), CIS_2911::DRIVEN_CAST_INSITU);
    EXPECT_DOUBLE_EQ(code.GetGlobalComp(), 2.5);
    EXPECT_DOUBLE_EQ(code.GetGlobalTension(), 3.0);
    EXPECT_DOUBLE_EQ(code.GetPartialShaft(), 1.5);
    EXPECT_DOUBLE_EQ(code.GetPartialBase(), 2.5);
    EXPECT_DOUBLE_EQ(code.GetTensionReductionFactor(), 1.0);
    EXPECT_DOUBLE_EQ(code.GetCriticalDepth(), 15.0);
    EXPECT_FALSE(code.GetUsePartialFactors());
    EXPECT_TRUE(code.GetUseNumDiainCriticalDepth());
    EXPECT_TRUE(code.IsEffectiveOverburdenLimitedtoCriticalDepth());
    EXPECT_FALSE(code.AreMaterialFactorsEnabled());
    EXPECT_FALSE(code.IsExcessPileWeightConsidered());
    EXPECT_DOUBLE_EQ(code.GetPileDensity(), 24000.0);
    EXPECT_TRUE(code.IsNGammaConsideredForEndBearing());
    EXPECT_FALSE(code.IsCompressiveCapacityLimitedByPileMaterialStrength());
    EXPECT_EQ(code.GetCompressiveCalculationType(), 0);
    EXPECT_DOUBLE_EQ(code.GetUserDefinedCompressiveStrength(), 0.0);

    // The current record version. The test of older records below reads versions 1 to 3.
    EXPECT_EQ(code.GetVers(), 4);
    EXPECT_EQ(code.GetNumMaterialCombinations(), 1);
    EXPECT_EQ(code.GetNumActionFactorSets(), 1);
    EXPECT_DOUBLE_EQ(code.GetMaterialParameterFactor(0, 2), 1.0);
    EXPECT_DOUBLE_EQ(code.GetCriteriaLoadFactor(0, false, false), 1.0);
    // With a single material combination the only index is 0, here asked for criterion index 3 of
    // a hollow section in compression.
    EXPECT_EQ(code.GetCriteriaMaterialCombinationIndex(3, true, false), 0);
    // Starts at a value other than 0 or 1 so that a write by either capacity call would show. Both
    // calls answer -1 and leave it at 3.
    int untouched = 3;
    EXPECT_DOUBLE_EQ(code.GetCompressionCapacity(1.0, 2.0, 3.0, untouched, nullptr), -1.0);
    EXPECT_DOUBLE_EQ(code.GetTensionCapacity(1.0, 2.0, untouched), -1.0);
    EXPECT_EQ(untouched, 3);
}

TEST(IS_2911Test, CriteriaLists)
{
    struct Row
    {
        const char* note;
        bool limit, compression, solid;
        std::vector<std::string> descriptions;
    };
    // The order in each list is the criterion index. A hollow section in compression has the three
    // end conditions under the global factor at 0 to 2, under the partial factors at 3 to 5, and
    // the material criterion at 6. The limit adds that last entry in compression only, so tension
    // keeps one criterion even with the limit on.
    const Row rows[] = {
        {"solid compression with limit", true, true, true, {"Global Factor (C)", "Partial Factors (C)", kIsMaterial}},
        {"solid compression", false, true, true, {"Global Factor (C)", "Partial Factors (C)"}},
        {"hollow compression with limit",
         true,
         true,
         false,
         {"Global Factor [Plugged]", "Global Factor [Unplugged]", "Global Factor [Unplugged-Auto]",
          "Partial Factors [Plugged]", "Partial Factors [Unplugged]", "Partial Factors [Unplugged-Auto]", kIsMaterial}},
        {"solid tension, limit not counted", true, false, true, {"Shaft Tension (T)"}},
        {"hollow tension", false, false, false, {"Shaft Tension (T)"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        CIS_2911 code;
        code.SetCompressiveCapacityLimitedByPileMaterialStrength(row.limit);
        // An ASSERT, because the loop below asks for as many descriptions as the row lists and
        // would go past the code's own list if the counts differed.
        ASSERT_EQ(code.GetNumCriteria(row.compression, row.solid), static_cast<int>(row.descriptions.size()));
        for (int i = 0; i < static_cast<int>(row.descriptions.size()); ++i)
            EXPECT_EQ(code.GetCriteriaDescription(i, row.compression, row.solid), row.descriptions[i]) << i;
    }
}

TEST(IS_2911Test, GlobalAndPartialFactors)
{
    struct Row
    {
        const char* note;
        bool partial;
        int criterion;
        bool compression, solid;
        double shaft, base;
    };
    // The criterion here is the index from 0. With partial factors off, a partial criterion takes
    // half the global factor for both shaft and base: 2.4 / 2 = 1.2. The material criterion at
    // index 6 follows the same rule, and tension takes its own global factor, 3.5.
    const Row rows[] = {
        {"solid global", true, 0, true, true, 2.4, 2.4},
        {"solid partial", true, 1, true, true, 1.6, 2.8},
        {"solid partial switched off: half the global factor", false, 1, true, true, 1.2, 1.2},
        {"hollow global unplugged-auto", true, 2, true, false, 2.4, 2.4},
        {"hollow partial plugged", true, 3, true, false, 1.6, 2.8},
        {"material criterion follows the partial rule", false, 6, true, false, 1.2, 1.2},
        {"tension", true, 0, false, true, 3.5, 3.5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        CIS_2911 code;
        // The four factors all differ from each other and from the defaults, so a getter that
        // reads the wrong one gives a wrong number. The material limit stays off, yet index 6
        // still gets a factor: the answer does not depend on the limit being on.
        code.SetGlobalComp(2.4);
        code.SetGlobalTension(3.5);
        code.SetPartialShaft(1.6);
        code.SetPartialBase(2.8);
        code.SetUsePartialFactors(row.partial);
        EXPECT_DOUBLE_EQ(code.GetCriteriaShaftFactor(row.criterion, row.compression, row.solid), row.shaft);
        EXPECT_DOUBLE_EQ(code.GetCriteriaBaseFactor(row.criterion, row.compression, row.solid), row.base);
    }
}

TEST(IS_2911Test, EveryCriterionUsesTheOneSetWithItsEndCondition)
{
    const CIS_2911 code;
    // Expected ends for criterion numbers 1 to 7, looked up at number - 1: three under the global
    // factor, three under the partial factors, then the material criterion, which counts as
    // plugged.
    const CGeoPileCode::PILE_END_CONDITION hollow[] = {
        CGeoPileCode::PLUGGED,   CGeoPileCode::UNPLUGGED,      CGeoPileCode::UNPLUGGED_AUTO, CGeoPileCode::PLUGGED,
        CGeoPileCode::UNPLUGGED, CGeoPileCode::UNPLUGGED_AUTO, CGeoPileCode::PLUGGED};
    for (int number = 1; number <= 7; ++number) {
        SCOPED_TRACE(number);
        int load = 0, material = 0, secondary = 0, negative = 0;
        CGeoPileCode::PILE_END_CONDITION end = CGeoPileCode::UNPLUGGED;
        code.GetLoad_Material_CombinationFromCapacityCriterion(number, true, false, load, material, secondary, negative,
                                                               end);
        // One load, material, secondary and negative set each: 1 + 1 + 1 + 1 = 4, starting from
        // zeros.
        EXPECT_EQ(load + material + secondary + negative, 4);
        EXPECT_EQ(end, hollow[number - 1]);
        // The variables still hold the compression answer. For numbers such as 2 and 3 the end is
        // then unplugged or unplugged-auto, so the tension call must write PLUGGED itself.
        code.GetLoad_Material_CombinationFromCapacityCriterion(number, false, false, load, material, secondary,
                                                               negative, end);
        EXPECT_EQ(end, CGeoPileCode::PLUGGED);
    }
}

TEST(IS_2911Test, KeywordsAndPileTypeRefusal)
{
    CIS_2911 code;
    // The count at the end of the enumeration is included, so it too must survive the way to a
    // word and back.
    for (auto approach : {CIS_2911::STATIC_FORMULA, CIS_2911::CPT, CIS_2911::SPT, CIS_2911::NUM_DES_APPROACHES})
        EXPECT_EQ(code.MapCStrToDesignApproachtype(code.GetDesignApproachtype(approach)), approach);
    for (auto type : {CIS_2911::DRIVEN_CAST_INSITU, CIS_2911::BORED_CAST_INSITU, CIS_2911::DRIVEN_PRECAST,
                      CIS_2911::BORED_PRECAST, CIS_2911::NUM_PILE_TYPES})
        EXPECT_EQ(code.MapCStrToPiletype(code.GetPiletype(type)), type);
    EXPECT_EQ(code.GetPiletype(CIS_2911::BORED_PRECAST), "BORED_PRECAST");
    // Keywords are matched with their case. A word that matches none comes back as the count,
    // which so doubles as the answer for an unknown word.
    EXPECT_EQ(code.MapCStrToDesignApproachtype("Cpt"), CIS_2911::NUM_DES_APPROACHES);
    EXPECT_EQ(code.MapCStrToPiletype("bored_precast"), CIS_2911::NUM_PILE_TYPES);

    code.SetPileType(CIS_2911::BORED_PRECAST);
    // The setter ignores the count and keeps the earlier type. BORED_PRECAST is not the default,
    // so a silent reset to the default would be noticed as well.
    code.SetPileType(CIS_2911::NUM_PILE_TYPES);
    EXPECT_EQ(code.GetPileType(), CIS_2911::BORED_PRECAST);
}

// Every setter below gets a value that differs from the default checked in the first test. A field
// lost in storing or reading then comes back as its default and breaks the comparison. A new
// stored field needs a line here to be covered in the same way.
CIS_2911 NonDefaultIS2911()
{
    CIS_2911 code;
    code.SetDesApproach(CIS_2911::SPT);
    code.SetPileType(CIS_2911::BORED_CAST_INSITU);
    code.SetGlobalComp(2.75);
    code.SetGlobalTension(3.25);
    code.SetUsePartialFactors(true);
    code.SetPartialShaft(1.7);
    code.SetPartialBase(2.9);
    code.SetTensionReductionFactor(0.7);
    code.SetUseNumDiainCriticalDepth(false);
    code.SetCriticalDepth(12.5);
    code.EnableMaterialFactors(true);
    code.SetExcessPileWeightConsidered(true);
    // The version 1 test below expects this density to remain after the read, so the two numbers
    // must change together.
    code.SetPileDensity(23500.0);
    code.SetNGammaConsideredForEndBearing(false);
    code.SetLimitEffectiveOverburdenToCriticalDepth(false);
    code.SetCompressiveCapacityLimitedByPileMaterialStrength(true);
    code.SetCompressiveCalculationType(1);
    code.SetUserDefinedCompressiveStrength(3.5e7);
    return code;
}

TEST(IS_2911Test, StoredDataRoundTripsInBothForms)
{
    const CIS_2911 sample = NonDefaultIS2911();
    // One sample goes through both stored forms, positional and keyed, and each must give back an
    // equal object.
    const auto trip = PileTest::RoundTripRecord(sample);
    EXPECT_TRUE(trip.m_PositionalExact) << trip.m_Bytes;
    EXPECT_EQ(trip.m_Positional, sample);
    EXPECT_EQ(trip.m_Keyed, sample) << trip.m_Json;
    // The keyed form holds the pile type as its keyword, not as the enumerator's number.
    EXPECT_NE(trip.m_Json.find("\"BORED_CAST_INSITU\""), std::string::npos) << trip.m_Json;
}

// The keyed form writes every flag of the record as the words YES and NO, as the code records write
// their flags, the N-gamma flag among them. A file that holds the N-gamma flag as a number reads 0 as
// no and any other whole number as yes, as every stored flag reads, and a boolean or a word as it
// says; the other fields read as written.
TEST(IS_2911Test, TheKeyedFormWritesEveryFlagAsAWordAndReadsOneHeldAsANumber)
{
    CIS_2911 sample = NonDefaultIS2911();
    // The helper turns this flag off. Turned on, it is written as "YES", the text that the second
    // half of the test looks up and replaces.
    sample.SetNGammaConsideredForEndBearing(true);
    const auto trip = PileTest::RoundTripRecord(sample);
    // The sample leaves five flags on and two off, so both words are checked.
    const struct
    {
        const char* member;
        const char* word;
    } flags[] = {
        {"UsePartialFactorsOfSafety", "YES"},
        {"CriticalDepthInDiameters", "NO"},
        {"CodeMaterialFactorsEnabled", "YES"},
        {"ExcessPileWeightConsidered", "YES"},
        {"NGammaInEndBearing", "YES"},
        {"OverburdenLimitedToCriticalDepth", "NO"},
        {"IS2911CapacityLimitedByMaterialStrength", "YES"},
    };
    for (const auto& flag : flags) {
        SCOPED_TRACE(flag.member);
        // Member, colon and word are searched as one piece without spaces, so a flag's word cannot
        // be mistaken for that of another member. It also means the JSON has to be written without
        // spaces there.
        const std::string written = "\"" + std::string(flag.member) + "\":\"" + flag.word + "\"";
        EXPECT_NE(trip.m_Json.find(written), std::string::npos) << trip.m_Json;
    }
    EXPECT_EQ(trip.m_Keyed, sample);

    const std::string member = "\"NGammaInEndBearing\":\"YES\"";
    // The position is taken once and holds for each case below, because each starts from a fresh
    // copy of the same text.
    const std::size_t at = trip.m_Json.find(member);
    ASSERT_NE(at, std::string::npos) << trip.m_Json;
    const struct
    {
        // Raw JSON text put in place of the value: bare digits are a number, the inner quotes make
        // a word, and false and true are booleans.
        const char* held;
        bool on;
    } numbers[] = {{"0", false}, {"1", true}, {"2", true}, {"\"NO\"", false}, {"false", false}, {"true", true}};
    for (const auto& number : numbers) {
        SCOPED_TRACE(number.held);
        std::string json = trip.m_Json;
        json.replace(at, member.size(), "\"NGammaInEndBearing\":" + std::string(number.held));
        Tarko::FileIO::CDataFile in = Tarko::FileIO::CDataFile::ParseJson(json);
        Tarko::Data::CKeyParam header;
        // The header is read and the base array set before the record itself. If either step
        // fails, the case stops here, since a read from there would say nothing about the flag.
        ASSERT_TRUE(in.ReadHeader(header, false));
        ASSERT_TRUE(in.SetBaseArrayRJItem());
        CIS_2911 read;
        // Preset to the opposite of the expected answer, so a read that skips the member fails.
        // For "2", expected on, the flag starts off.
        read.SetNGammaConsideredForEndBearing(!number.on);
        Tarko::FileIO::ReadInto(read, in, -1);
        EXPECT_EQ(read.IsNGammaConsideredForEndBearing(), number.on);
        // Only this flag may differ from the sample, which shows that the replaced value does not
        // disturb the reading of its neighbours.
        CIS_2911 expected = sample;
        expected.SetNGammaConsideredForEndBearing(number.on);
        EXPECT_EQ(read, expected) << "the other fields as written";
    }
}

// The fields every version holds.
PileTest::PositionalRecord VersionOneIsFields(int pileType = CIS_2911::DRIVEN_PRECAST)
{
    // The positional form has no names, so the order and type of each value here are the layout
    // itself. Flags are written as single characters. The pile type is the second value, and the
    // 20.0 near the end is read back as the critical depth in the version 2 case.
    PileTest::PositionalRecord record;
    record.Int(CIS_2911::CPT).Int(pileType).Double(2.0).Double(3.0).Char(1).Double(1.5).Double(2.5);
    record.Double(0.8).Char(1).Double(20.0).Char(0);
    return record;
}

TEST(IS_2911Test, OlderRecordsReadWithTheirDefaults)
{
    {
        SCOPED_TRACE("version 2: overburden limit on, no material limit");
        PileTest::PositionalRecord record = VersionOneIsFields();
        // Version 2 adds three values after the shared ones: the excess weight flag, the density
        // and the N-gamma flag.
        record.Char(1).Double(25000.0).Char(0);
        // The object starts with the overburden limit off and the material limit on, the reverse
        // of what is expected after reading. The read must therefore set the fields that the
        // record does not hold, not just leave them alone.
        CIS_2911 code = NonDefaultIS2911();
        code.Read(record.Open(), 2);
        EXPECT_TRUE(code.IsEffectiveOverburdenLimitedtoCriticalDepth());
        EXPECT_FALSE(code.IsCompressiveCapacityLimitedByPileMaterialStrength());
        EXPECT_TRUE(code.IsExcessPileWeightConsidered());
        EXPECT_DOUBLE_EQ(code.GetPileDensity(), 25000.0);
        EXPECT_FALSE(code.IsNGammaConsideredForEndBearing());
        EXPECT_EQ(code.GetPileType(), CIS_2911::DRIVEN_PRECAST);
        EXPECT_DOUBLE_EQ(code.GetCriticalDepth(), 20.0);
    }
    {
        SCOPED_TRACE("version 3: overburden read, no material limit");
        PileTest::PositionalRecord record = VersionOneIsFields();
        // Version 3 adds one more flag at the end, the overburden limit. It is 0 here, while a
        // version 2 record gives on, so the result shows that the flag was read from the record.
        record.Char(0).Double(24000.0).Char(1).Char(0);
        CIS_2911 code = NonDefaultIS2911();
        code.Read(record.Open(), 3);
        EXPECT_FALSE(code.IsEffectiveOverburdenLimitedtoCriticalDepth());
        EXPECT_FALSE(code.IsCompressiveCapacityLimitedByPileMaterialStrength());
        // The calculation type and the user strength start at 1 and 3.5e7 in the helper, so the
        // zeros come from the read.
        EXPECT_EQ(code.GetCompressiveCalculationType(), 0);
        EXPECT_DOUBLE_EQ(code.GetUserDefinedCompressiveStrength(), 0.0);
    }
    {
        SCOPED_TRACE("version 1 leaves excess weight, density and N-gamma");
        // Unlike the overburden limit, which is set to on, the excess weight flag, the density and
        // the N-gamma flag keep what the object held before: on, 23500 and off from the helper.
        // The result of a version 1 read thus depends on the object it is read into.
        CIS_2911 code = NonDefaultIS2911();
        code.Read(VersionOneIsFields().Open(), 1);
        EXPECT_TRUE(code.IsExcessPileWeightConsidered());
        EXPECT_DOUBLE_EQ(code.GetPileDensity(), 23500.0);
        EXPECT_FALSE(code.IsNGammaConsideredForEndBearing());
        EXPECT_EQ(code.GetPileType(), CIS_2911::DRIVEN_PRECAST);
        EXPECT_TRUE(code.IsEffectiveOverburdenLimitedtoCriticalDepth());
    }
    // A pile type without resistance factors (the table's count, or past it) would open as another.
    for (const int pileType : {static_cast<int>(CIS_2911::NUM_PILE_TYPES), 9}) {
        SCOPED_TRACE(pileType);
        // The setter ignores a type out of range, but a read raises an error, so a bad record
        // cannot pass as the type the object already had.
        CIS_2911 code = NonDefaultIS2911();
        EXPECT_THROW(code.Read(VersionOneIsFields(pileType).Open(), 1), std::runtime_error);
    }
}

} // namespace
