// Eurocode 7 with the UK National Annex: serviceability criteria, UK factor tables and its stored data.
#include "engine/design/EC7_UK.h"

#include "framework/DataFile.h"
#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// Expected as the base factor in tension, for serviceability and for the material criterion, all
// of which take nothing from the pile base.
constexpr double kNoUkFactor = std::numeric_limits<double>::max();
const std::string kUkMaterial = "Davo material compressive strength";

// Besides its own settings, this pins where a fresh UK code departs from the Eurocode base: stored
// version 5 instead of 2, and a model factor of 1.4 instead of 1.0.
TEST(EC7_UKTest, DefaultsAndSets)
{
    const CEC7_UK code;
    EXPECT_FALSE(code.IsBS8004SLS_Active());
    EXPECT_DOUBLE_EQ(code.GetShaftOnlyFactorComp(), 1.2);
    EXPECT_DOUBLE_EQ(code.GetShaftOnlyFactorTens(), 1.2);
    EXPECT_FALSE(code.IsMLVerification());
    EXPECT_FALSE(code.IsSLSVerification());
    EXPECT_DOUBLE_EQ(code.GetA1_NSF_Factor(), 1.0);
    EXPECT_DOUBLE_EQ(code.GetA2_NSF_Factor(), 1.0);
    EXPECT_FALSE(code.GetDetailedResults());
    EXPECT_FALSE(code.IsCompressiveCapacityLimitedByPileMaterialStrength());
    EXPECT_EQ(code.GetPileType(), CEC7::BORED);
    EXPECT_EQ(code.GetVers(), 5);
    EXPECT_EQ(code.GetNumMaterialCombinations(), 2);
    EXPECT_EQ(code.GetNumActionFactorSets(), 2);
    // This is the value without verification of the model. The resistance rows further down show
    // it falling to 1.2 once that verification is set.
    EXPECT_DOUBLE_EQ(code.GetModelFactor(), 1.4);
    // The same call on the base class gives 1.35. The material set of C2 is the first one, index
    // 0, although the second set still holds its reduced values of 1.25 and 1.4.
    EXPECT_DOUBLE_EQ(code.GetCriteriaLoadFactor(0, true, false), 1.0);
    EXPECT_EQ(code.GetCriteriaMaterialCombinationIndex(1, true, true), 0);
    EXPECT_DOUBLE_EQ(code.GetMaterialParameterFactor(1, 2), 1.4);
    EXPECT_DOUBLE_EQ(code.GetMaterialParameterFactor(1, 0), 1.25);
    EXPECT_DOUBLE_EQ(code.GetMaterialParameterFactor(0, 3), 1.0);
}

// The serviceability check adds entries between the DA1 criteria and the material criterion, in
// compression as well as in tension. The material limit adds its entry in compression alone.
TEST(EC7_UKTest, CriteriaListsFollowServiceabilityCheckAndMaterialLimit)
{
    struct Row
    {
        const char* note;
        bool check, limit, compression, solid;
        std::vector<std::string> descriptions;
    };
    // A hollow pile in compression gets one serviceability entry per end condition, so the list
    // grows from 6 + 1 = 7 to 6 + 3 + 1 = 10 and the material criterion moves from index 6 to 9. A
    // solid pile gets a single entry, with a shorter text. In tension solid and hollow piles share
    // the same wording, unlike in the base class, where a solid pile has no suffix.
    const Row rows[] = {
        {"hollow compression, check off, limit on",
         false,
         true,
         true,
         false,
         {"DA1 C1 [Plugged]", "DA1 C2 [Plugged]", "DA1 C1 [Unplugged]", "DA1 C2 [Unplugged]", "DA1 C1 [Unplugged-Auto]",
          "DA1 C2 [Unplugged-Auto]", kUkMaterial}},
        {"hollow compression, check on, limit on",
         true,
         true,
         true,
         false,
         {"DA1 C1 [Plugged]", "DA1 C2 [Plugged]", "DA1 C1 [Unplugged]", "DA1 C2 [Unplugged]", "DA1 C1 [Unplugged-Auto]",
          "DA1 C2 [Unplugged-Auto]", "BS8004:2015 SLS Check [Plugged]", "BS8004:2015 SLS Check [Unplugged]",
          "BS8004:2015 SLS Check [Unplugged-Auto]", kUkMaterial}},
        {"solid compression, check off, limit on", false, true, true, true, {"DA1 C1", "DA1 C2", kUkMaterial}},
        {"solid compression, check on", true, false, true, true, {"DA1 C1", "DA1 C2", "BS8004:2015 SLS"}},
        {"solid tension, check on, limit on",
         true,
         true,
         false,
         true,
         {"DA1 C1 [Shaft Tension]", "DA1 C2 [Shaft Tension]", "BS8004:2015 SLS Check [Shaft Tension]"}},
        {"hollow tension, check off", false, true, false, false, {"DA1 C1 [Shaft Tension]", "DA1 C2 [Shaft Tension]"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        CEC7_UK code;
        code.SetBS8004SLS_Active(row.check);
        code.SetCompressiveCapacityLimitedByPileMaterialStrength(row.limit);
        // Stops the test on a wrong count, before the loop asks for descriptions the list may not
        // hold.
        ASSERT_EQ(code.GetNumCriteria(row.compression, row.solid), static_cast<int>(row.descriptions.size()));
        for (int i = 0; i < static_cast<int>(row.descriptions.size()); ++i)
            EXPECT_EQ(code.GetCriteriaDescription(i, row.compression, row.solid), row.descriptions[i]) << i;
    }
}

TEST(EC7_UKTest, MaterialSettingsReachedThroughTheEurocodeBase)
{
    // The UK code keeps its own material-strength settings; a caller holding it as a CEC7 reaches them.
    CEC7_UK code;
    // Setting through the base reference and reading through the derived object works as long as
    // the calls are dispatched to the UK class. If a setter were no longer virtual, the value
    // would land in the base and the checks below would fail.
    CEC7& base = code;
    base.SetCompressiveCapacityLimitedByPileMaterialStrength(true);
    base.SetCompressiveCalculationType(1);
    base.SetUserDefinedCompressiveStrength(3.0e7);
    EXPECT_TRUE(code.IsCompressiveCapacityLimitedByPileMaterialStrength());
    EXPECT_EQ(code.GetCompressiveCalculationType(), 1);
    EXPECT_DOUBLE_EQ(code.GetUserDefinedCompressiveStrength(), 3.0e7);
    // C1, C2 and the material criterion. The third appears because the count uses the same setting
    // that was made through the base.
    EXPECT_EQ(code.GetNumCriteria(true, true), 3);
}

// Shows which switch affects which factor: verification of serviceability selects the smaller R4
// values for C2, and verification of the model lowers the model factor, which enters the
// serviceability criterion.
TEST(EC7_UKTest, ResistanceFactorsByVerificationAndPileType)
{
    struct Row
    {
        const char* note;
        bool slsVerified, mlVerified;
        CEC7::PILE_TYPE type;
        int criterion;
        bool compression, solid;
        double shaft, base;
    };
    // The default shaft-only factor in compression, which the rows below divide by the model
    // factor in force.
    const double slsComp = 1.2;
    // The serviceability factor is 1.2 / 1.4 = 0.857, or 1.2 / 1.2 = 1.0 with the model verified,
    // so that its product with the model factor is 1.2 again. The criterion is recognised by its
    // index: for a solid pile 2 is serviceability and 3 the material, for a hollow one 7 lies
    // among the serviceability entries and 9 is the material. C1 stays at 1.0 whether or not
    // serviceability is verified.
    const Row rows[] = {
        {"driven C1", false, false, CEC7::DRIVEN, 0, true, true, 1.0, 1.0},
        {"driven C1 tension", false, false, CEC7::DRIVEN, 0, false, true, 1.0, kNoUkFactor},
        {"driven C2 not verified", false, false, CEC7::DRIVEN, 1, true, true, 1.5, 1.7},
        {"driven C2 tension not verified", false, false, CEC7::DRIVEN, 1, false, true, 2.0, kNoUkFactor},
        {"driven C2 verified", true, false, CEC7::DRIVEN, 1, true, true, 1.3, 1.5},
        {"driven C2 tension verified", true, false, CEC7::DRIVEN, 1, false, false, 1.7, kNoUkFactor},
        {"bored hollow C2 unplugged", false, false, CEC7::BORED, 3, true, false, 1.6, 2.0},
        {"CFA hollow C1 auto verified", true, false, CEC7::CFA, 4, true, false, 1.0, 1.0},
        {"serviceability, model factor 1.4", false, false, CEC7::BORED, 2, true, true, slsComp / 1.4, kNoUkFactor},
        {"serviceability hollow, model factor 1.2", false, true, CEC7::BORED, 7, true, false, slsComp / 1.2,
         kNoUkFactor},
        {"material solid", false, false, CEC7::BORED, 3, true, true, 1.0, kNoUkFactor},
        {"material hollow", false, false, CEC7::BORED, 9, true, false, 1.0, kNoUkFactor},
        {"beyond the list", false, false, CEC7::BORED, 4, false, true, kNoUkFactor, 1.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        CEC7_UK code;
        code.SetSLSVerification(row.slsVerified);
        code.SetMLVerification(row.mlVerified);
        code.SetPileType(row.type);
        EXPECT_DOUBLE_EQ(code.GetCriteriaShaftFactor(row.criterion, row.compression, row.solid), row.shaft);
        EXPECT_DOUBLE_EQ(code.GetCriteriaBaseFactor(row.criterion, row.compression, row.solid), row.base);
    }
    // Tension has its own shaft-only factor. With 1.5 the result is 1.5 / 1.4 = 1.071, whereas
    // using the compression factor by mistake would give 0.857. Index 2 is serviceability for a
    // hollow pile too, because tension has just one pair of DA1 criteria.
    CEC7_UK tension;
    tension.SetShaftOnlyFactorTens(1.5);
    EXPECT_DOUBLE_EQ(tension.GetCriteriaShaftFactor(2, false, false), 1.5 / 1.4);
}

// The UK National Annex to BS EN 1997-1:2004, Tables A.NA.6 (driven), A.NA.7 (bored) and A.NA.8 (CFA): set R1,
// set R4 without explicit verification of serviceability and R4 with it (the values in brackets); each base,
// shaft in compression and shaft in tension (the total column is read by no criterion). DA1 C1 divides by
// R1, C2 by the R4 that applies.
TEST(EC7_UKTest, ResistanceFactorTablesOfTheNationalAnnex)
{
    struct Table
    {
        const char* name;
        CEC7::PILE_TYPE type;
        double factors[3][3]; // R1, R4 not verified, R4 verified: base, shaft, shaft in tension
    };
    // Bored and CFA piles carry the same numbers but remain separate rows, so each pile type is
    // checked through its own selection.
    const Table tables[] = {
        {"A.NA.6 driven", CEC7::DRIVEN, {{1.0, 1.0, 1.0}, {1.7, 1.5, 2.0}, {1.5, 1.3, 1.7}}},
        {"A.NA.7 bored", CEC7::BORED, {{1.0, 1.0, 1.0}, {2.0, 1.6, 2.0}, {1.7, 1.4, 1.7}}},
        {"A.NA.8 CFA", CEC7::CFA, {{1.0, 1.0, 1.0}, {2.0, 1.6, 2.0}, {1.7, 1.4, 1.7}}},
    };
    // Twelve runs: three pile types, each verified or not, each solid and hollow. R1 is compared
    // in both states of the verification, which shows that the switch leaves C1 alone.
    for (const Table& table : tables)
        for (const bool verified : {false, true})
            for (const bool solid : {true, false}) {
                SCOPED_TRACE(std::string(table.name) + (verified ? ", verified" : ", not verified") +
                             (solid ? ", solid" : ", hollow"));
                CEC7_UK code;
                code.SetPileType(table.type);
                code.SetSLSVerification(verified);
                // References to rows of the table and not copies. The array size in the type lets
                // the compiler reject a table whose rows have another length.
                const double(&r1)[3] = table.factors[0];
                const double(&r4)[3] = table.factors[verified ? 2 : 1];
                // C1 and C2 are criteria 0 and 1 in every list (the plugged pair of a hollow pile).
                EXPECT_DOUBLE_EQ(code.GetCriteriaBaseFactor(0, true, solid), r1[0]);
                EXPECT_DOUBLE_EQ(code.GetCriteriaShaftFactor(0, true, solid), r1[1]);
                EXPECT_DOUBLE_EQ(code.GetCriteriaShaftFactor(0, false, solid), r1[2]);
                EXPECT_DOUBLE_EQ(code.GetCriteriaBaseFactor(1, true, solid), r4[0]);
                EXPECT_DOUBLE_EQ(code.GetCriteriaShaftFactor(1, true, solid), r4[1]);
                EXPECT_DOUBLE_EQ(code.GetCriteriaShaftFactor(1, false, solid), r4[2]);
            }
}

// Numbers count from one, as in the test of the base class, but serviceability adds a load number
// 3. Numbers without a combination must leave the four set numbers untouched.
TEST(EC7_UKTest, CombinationsAndEndConditionsOfCriteria)
{
    using PEC = CGeoPileCode::PILE_END_CONDITION;
    struct Row
    {
        const char* note;
        int number;
        bool compression, solid;
        int load, material, secondary, negative;
        PEC end;
    };
    // For a hollow pile 1 to 6 are the DA1 pairs, 7 to 9 serviceability in the order plugged,
    // unplugged, unplugged-auto, and 10 is the material criterion, which has no combination.
    // Number 6 is therefore C2 unplugged-auto with load set 2, and number 9 repeats that end
    // condition with load 3. Material set 1 applies throughout, in line with the index 0 checked
    // among the defaults.
    const Row rows[] = {
        {"solid compression 1", 1, true, true, 1, 1, 1, 1, CGeoPileCode::PLUGGED},
        {"solid compression 2", 2, true, true, 2, 1, 2, 2, CGeoPileCode::PLUGGED},
        {"solid compression 3", 3, true, true, 3, 1, 3, 1, CGeoPileCode::PLUGGED},
        {"tension 3", 3, false, false, 3, 1, 1, 1, CGeoPileCode::PLUGGED},
        {"solid compression 4: unknown, end plugged", 4, true, true, 0, 0, 0, 0, CGeoPileCode::PLUGGED},
        {"hollow 3", 3, true, false, 1, 1, 1, 1, CGeoPileCode::UNPLUGGED},
        {"hollow 6", 6, true, false, 2, 1, 2, 2, CGeoPileCode::UNPLUGGED_AUTO},
        {"hollow 7", 7, true, false, 3, 1, 1, 1, CGeoPileCode::PLUGGED},
        {"hollow 9", 9, true, false, 3, 1, 1, 1, CGeoPileCode::UNPLUGGED_AUTO},
        {"hollow 10: unchanged", 10, true, false, 0, 0, 0, 0, CGeoPileCode::UNPLUGGED},
    };
    // One object serves all rows, since the query is const and carries nothing over from row to
    // row. Its serviceability check is off, and the numbers for it are answered all the same.
    const CEC7_UK code;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        // Zeros and an unplugged end mark what the call did not write: the unknown solid number 4
        // has to leave the zeros and still turn the end to plugged.
        int load = 0, material = 0, secondary = 0, negative = 0;
        PEC end = CGeoPileCode::UNPLUGGED;
        code.GetLoad_Material_CombinationFromCapacityCriterion(row.number, row.compression, row.solid, load, material,
                                                               secondary, negative, end);
        EXPECT_EQ(load, row.load);
        EXPECT_EQ(material, row.material);
        EXPECT_EQ(secondary, row.secondary);
        EXPECT_EQ(negative, row.negative);
        EXPECT_EQ(end, row.end);
    }
}

CEC7_UK NonDefaultUK()
{
    CEC7_UK code;
    code.SetDesignApproach(CEC7::DA2);
    code.SetPileType(CEC7::DRIVEN);
    code.SetModelPileProcedure(true);
    code.SetModelFactor(1.45);
    code.SetLoadTransfer(true);
    code.SetNSFasLoad(false);
    code.SetMLVerification(true);
    code.SetSLSVerification(true);
    code.SetA1_NSF_Factor(1.35);
    code.SetA2_NSF_Factor(1.15);
    code.SetDetailedResults(true);
    code.SetBS8004SLS_Active(true);
    code.SetShaftOnlyFactorComp(1.6);
    code.SetShaftOnlyFactorTens(2.2);
    code.SetCompressiveCapacityLimitedByPileMaterialStrength(true);
    code.SetCompressiveCalculationType(1);
    code.SetUserDefinedCompressiveStrength(4.0e7);
    return code;
}

// Both stored forms have to restore an object equal to the sample, with the fields inherited from
// the Eurocode base and those added by the UK class.
TEST(EC7_UKTest, StoredDataRoundTripsInBothForms)
{
    const CEC7_UK sample = NonDefaultUK();
    const auto trip = PileTest::RoundTripRecord(sample);
    EXPECT_TRUE(trip.m_PositionalExact) << trip.m_Bytes;
    EXPECT_EQ(trip.m_Positional, sample);
    EXPECT_EQ(trip.m_Keyed, sample) << trip.m_Json;
    // The UK settings are stored under their own names, apart from those of the Eurocode base.
    EXPECT_NE(trip.m_Json.find("EC7UKCapacityLimitedByMaterialStrength"), std::string::npos) << trip.m_Json;
    // The base has a material limit of its own. Its key must be absent, otherwise a record would
    // hold two limits that could contradict each other.
    EXPECT_EQ(trip.m_Json.find("\"EC7CapacityLimitedByMaterialStrength\""), std::string::npos) << trip.m_Json;
}

// The fields every version holds: the common Eurocode head and the two verification switches.
PileTest::PositionalRecord VersionOneFields()
{
    // The first seven fields match version 1 of the base class. The last two are verification of
    // the model, here on, and of serviceability, here off. Later versions append to this, so the
    // tests below can extend the same record.
    PileTest::PositionalRecord record;
    record.Int(CEC7::DA1).Int(CEC7::CFA).Char(0).Double(1.1).Int(2).Char(0).Char(1).Char(1).Char(0);
    return record;
}

// Each block reads an older layout into the fully configured sample. What a version does not store
// is either put back to a default or left as it was, and the blocks pin which of the two applies.
TEST(EC7_UKTest, OlderRecordsReadWithTheirDefaults)
{
    {
        SCOPED_TRACE("version 3: no serviceability check, shaft-only factors 1.2, no material limit");
        PileTest::PositionalRecord record = VersionOneFields();
        // Version 3 appends the two negative skin friction factors and the switch for detailed
        // results.
        record.Double(1.3).Double(1.1).Char(1);
        CEC7_UK code = NonDefaultUK();
        // Starts at 1 so that the zero expected below has to come from the helper.
        std::size_t leftover = 1;
        code.Read(record.Open(), 3);
        // A second reading of the same record through the helper, which also reports the
        // remainder. Zero means that reading version 3 consumes the whole record and looks for no
        // later field.
        EXPECT_EQ(record.ReadAs<CEC7_UK>(3, &leftover).GetPileType(), CEC7::CFA);
        EXPECT_EQ(leftover, 0u);
        EXPECT_FALSE(code.IsBS8004SLS_Active());
        // The sample held 1.6 and 2.2, so 1.2 here proves a reset to the default and not a value
        // that was merely left.
        EXPECT_DOUBLE_EQ(code.GetShaftOnlyFactorComp(), 1.2);
        EXPECT_DOUBLE_EQ(code.GetShaftOnlyFactorTens(), 1.2);
        EXPECT_FALSE(code.IsCompressiveCapacityLimitedByPileMaterialStrength());
        EXPECT_DOUBLE_EQ(code.GetA1_NSF_Factor(), 1.3);
        EXPECT_DOUBLE_EQ(code.GetA2_NSF_Factor(), 1.1);
        EXPECT_TRUE(code.GetDetailedResults());
        EXPECT_TRUE(code.IsMLVerification());
        EXPECT_FALSE(code.IsSLSVerification());
    }
    {
        SCOPED_TRACE("version 1 leaves the factors on negative skin friction and the detailed switch");
        CEC7_UK code = NonDefaultUK();
        code.Read(VersionOneFields().Open(), 1);
        // These are the values of the sample, since version 1 stores neither factor and reading
        // does not touch them. The serviceability check, on in the sample, is switched off by the
        // same read. Code that reads into a used object must expect both behaviours.
        EXPECT_DOUBLE_EQ(code.GetA1_NSF_Factor(), 1.35);
        EXPECT_DOUBLE_EQ(code.GetA2_NSF_Factor(), 1.15);
        EXPECT_TRUE(code.GetDetailedResults());
        EXPECT_FALSE(code.IsBS8004SLS_Active());
    }
    {
        SCOPED_TRACE("version 4: check and factors read, no material limit");
        PileTest::PositionalRecord record = VersionOneFields();
        // Version 4 adds the serviceability check and the two shaft-only factors to the fields of
        // version 3. The values 1.7 and 1.8 occur neither in the sample nor among the defaults, so
        // they must come from the record.
        record.Double(1.0).Double(1.0).Char(0).Char(1).Double(1.7).Double(1.8);
        CEC7_UK code = NonDefaultUK();
        code.Read(record.Open(), 4);
        EXPECT_TRUE(code.IsBS8004SLS_Active());
        EXPECT_DOUBLE_EQ(code.GetShaftOnlyFactorComp(), 1.7);
        EXPECT_DOUBLE_EQ(code.GetShaftOnlyFactorTens(), 1.8);
        // The material settings are not yet part of version 4, so the limit, calculation type 1
        // and strength 4.0e7 of the sample all have to be cleared.
        EXPECT_FALSE(code.IsCompressiveCapacityLimitedByPileMaterialStrength());
        EXPECT_EQ(code.GetCompressiveCalculationType(), 0);
        EXPECT_DOUBLE_EQ(code.GetUserDefinedCompressiveStrength(), 0.0);
    }
}

} // namespace
