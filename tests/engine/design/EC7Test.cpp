// Eurocode 7 code: defaults, criteria lists, factor tables, keywords and its stored data.
#include "engine/design/EC7.h"

#include "framework/DataFile.h"
#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The tension criteria below expect this largest finite double as their base factor. A base
// resistance divided by it comes out practically zero, so a pile in tension is left with its shaft
// alone.
constexpr double kNoFactor = std::numeric_limits<double>::max();
// Compared character by character with the text the class returns, so a change of wording there
// has to be made here too.
const std::string kMaterial = "Davo material compressive strength";

// Fixes the state of a code that nobody has configured. Other tests build on it: rows that set no
// pile type run as bored, and rows that set no approach run as DA1.
TEST(EC7Test, DefaultsAndSets)
{
    const CEC7 code;
    EXPECT_EQ(code.GetDesignApproach(), CEC7::DA1);
    EXPECT_EQ(code.GetPileType(), CEC7::BORED);
    EXPECT_FALSE(code.IsModelPileProcedure());
    EXPECT_DOUBLE_EQ(code.GetModelFactor(), 1.0);
    EXPECT_FALSE(code.GetLoadTransfer());
    EXPECT_TRUE(code.GetNSFasLoad());
    EXPECT_FALSE(code.IsCompressiveCapacityLimitedByPileMaterialStrength());
    EXPECT_EQ(code.GetCompressiveCalculationType(), 0);
    EXPECT_DOUBLE_EQ(code.GetUserDefinedCompressiveStrength(), 0.0);
    EXPECT_EQ(code.GetVers(), 2);
    // The version is available from an object and from the class, and both must agree. It is the
    // number of the positional layout that the tests below read with version 2.
    EXPECT_EQ(CEC7::GetVersion(), 2);
    EXPECT_EQ(code.GetNumMaterialCombinations(), 2);
    EXPECT_EQ(code.GetNumActionFactorSets(), 2);
    // Passed to both capacity functions as an argument they could write to. The start value 7
    // differs from the 0.0 they return, so the check after the calls shows that neither of them
    // stored anything in it.
    int untouched = 7;
    EXPECT_DOUBLE_EQ(code.GetCompressionCapacity(1.0, 2.0, 3.0, untouched, nullptr), 0.0);
    EXPECT_DOUBLE_EQ(code.GetTensionCapacity(1.0, 2.0, untouched), 0.0);
    EXPECT_EQ(untouched, 7);
}

// Each row holds the complete list in order, so a criterion too many fails as surely as a missing
// one. The material criterion needs both the limit switch and compression, and it comes last,
// after the entries of the approach.
TEST(EC7Test, CriteriaListsFollowApproachAndMaterialLimit)
{
    struct Row
    {
        const char* note;
        CEC7::DESIGN_APPROACH_TYPE approach;
        bool limit, compression, solid;
        std::vector<std::string> descriptions;
    };
    // The list length follows from approach and pile. A hollow pile in compression has three end
    // conditions, and DA1 doubles each with C1 and C2, so with the limit there are 3 x 2 + 1 = 7
    // entries, while DA2 has 3 + 1 = 4. Hollow piles in tension have no split by end condition.
    // The index of the material criterion therefore moves: 6, 2, 3, 1 or 0 in these rows.
    const Row rows[] = {
        {"DA1 hollow compression with limit",
         CEC7::DA1,
         true,
         true,
         false,
         {"DA1 C1 [Plugged]", "DA1 C2 [Plugged]", "DA1 C1 [Unplugged]", "DA1 C2 [Unplugged]", "DA1 C1 [Unplugged-Auto]",
          "DA1 C2 [Unplugged-Auto]", kMaterial}},
        {"DA1 solid compression with limit", CEC7::DA1, true, true, true, {"DA1 C1", "DA1 C2", kMaterial}},
        {"DA1 solid tension, limit never counted", CEC7::DA1, true, false, true, {"DA1 C1", "DA1 C2"}},
        {"DA1 hollow tension", CEC7::DA1, false, false, false, {"DA1 C1 [Shaft Tension]", "DA1 C2 [Shaft Tension]"}},
        {"DA2 hollow compression",
         CEC7::DA2,
         false,
         true,
         false,
         {"DA2 [Plugged]", "DA2 [Unplugged]", "DA2 [Unplugged-Auto]"}},
        {"DA2 hollow compression with limit",
         CEC7::DA2,
         true,
         true,
         false,
         {"DA2 [Plugged]", "DA2 [Unplugged]", "DA2 [Unplugged-Auto]", kMaterial}},
        {"DA3 solid compression with limit", CEC7::DA3, true, true, true, {"DA3", kMaterial}},
        {"DA3 solid tension", CEC7::DA3, false, false, true, {"DA3"}},
        {"DA3 hollow tension", CEC7::DA3, true, false, false, {"DA3 [Shaft Tension]"}},
        {"no approach: only the material criterion", CEC7::NUM_COMBS, true, true, false, {kMaterial}},
        {"no approach in tension: none", CEC7::NUM_COMBS, true, false, true, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        CEC7 code;
        code.SetDesignApproach(row.approach);
        code.SetCompressiveCapacityLimitedByPileMaterialStrength(row.limit);
        // An assertion that ends the test, because the loop below asks for a description at each
        // expected index and would run past the class's own list if that were shorter.
        ASSERT_EQ(code.GetNumCriteria(row.compression, row.solid), static_cast<int>(row.descriptions.size()));
        for (int i = 0; i < static_cast<int>(row.descriptions.size()); ++i)
            EXPECT_EQ(code.GetCriteriaDescription(i, row.compression, row.solid), row.descriptions[i]) << i;
    }
}

// A criterion index has to be resolved into a set of factors before the pile type can pick the
// table. The rows cross approach, pile type, direction and hollow or solid section to show that
// all of them take part.
TEST(EC7Test, ResistanceFactorsBySetAndPileType)
{
    struct Row
    {
        const char* note;
        CEC7::DESIGN_APPROACH_TYPE approach;
        CEC7::PILE_TYPE type;
        // Counts from zero, as in the list of descriptions. The combination test further down uses
        // numbers that count from one.
        int criterion;
        bool compression, solid;
        double shaft, base;
    };
    // For DA1 an even index is C1 with set R1 and an odd one C2 with set R4. Index 3 of a hollow
    // CFA pile is thus C2 unplugged, giving 1.3 and 1.45, and index 4 is C1 again, giving 1.0 and
    // 1.1. In tension the shaft factor comes from the tension column, hence 1.25 and not 1.0 for
    // bored C1. The material criterion reduces nothing, and an index past the list or a missing
    // approach gives 0.0, which a caller must not divide by.
    const Row rows[] = {
        {"bored DA1 C1", CEC7::DA1, CEC7::BORED, 0, true, true, 1.0, 1.25},
        {"bored DA1 C2", CEC7::DA1, CEC7::BORED, 1, true, true, 1.3, 1.6},
        {"bored DA1 C1 tension", CEC7::DA1, CEC7::BORED, 0, false, true, 1.25, kNoFactor},
        {"bored DA1 C2 tension", CEC7::DA1, CEC7::BORED, 1, false, false, 1.6, kNoFactor},
        {"bored DA1 material", CEC7::DA1, CEC7::BORED, 2, true, true, 1.0, 1.0},
        {"DA1 beyond the list", CEC7::DA1, CEC7::BORED, 3, true, true, 0.0, 0.0},
        {"CFA DA1 hollow C2 unplugged (R4)", CEC7::DA1, CEC7::CFA, 3, true, false, 1.3, 1.45},
        {"CFA DA1 hollow C1 auto (R1)", CEC7::DA1, CEC7::CFA, 4, true, false, 1.0, 1.1},
        {"driven DA2 (R2)", CEC7::DA2, CEC7::DRIVEN, 2, true, false, 1.1, 1.1},
        {"driven DA2 tension", CEC7::DA2, CEC7::DRIVEN, 0, false, true, 1.15, kNoFactor},
        {"driven DA3 (R3)", CEC7::DA3, CEC7::DRIVEN, 0, true, true, 1.0, 1.0},
        {"driven DA3 tension", CEC7::DA3, CEC7::DRIVEN, 0, false, false, 1.1, kNoFactor},
        {"no approach", CEC7::NUM_COMBS, CEC7::DRIVEN, 0, true, true, 0.0, 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        CEC7 code;
        code.SetDesignApproach(row.approach);
        code.SetPileType(row.type);
        EXPECT_DOUBLE_EQ(code.GetCriteriaShaftFactor(row.criterion, row.compression, row.solid), row.shaft);
        EXPECT_DOUBLE_EQ(code.GetCriteriaBaseFactor(row.criterion, row.compression, row.solid), row.base);
    }
}

TEST(EC7Test, ActionAndMaterialFactorsAndMaterialSetOfCriteria)
{
    const CEC7 code;
    // The values show what the two flags select: the first separates permanent (1.35) from
    // variable (1.5) actions, the second marks a favourable action, which counts 1.0 if permanent
    // and 0.0 if variable.
    EXPECT_DOUBLE_EQ(code.GetCriteriaLoadFactor(0, true, false), 1.35);
    EXPECT_DOUBLE_EQ(code.GetCriteriaLoadFactor(0, true, true), 1.0);
    EXPECT_DOUBLE_EQ(code.GetCriteriaLoadFactor(0, false, false), 1.5);
    EXPECT_DOUBLE_EQ(code.GetCriteriaLoadFactor(0, false, true), 0.0);
    // Criterion 1 is C2 of the default DA1 and takes the second action set, where permanent
    // actions stay at 1.0 and variable ones get 1.3.
    EXPECT_DOUBLE_EQ(code.GetCriteriaLoadFactor(1, true, false), 1.0);
    EXPECT_DOUBLE_EQ(code.GetCriteriaLoadFactor(1, false, false), 1.3);
    // Factors of the second material set by parameter index. The first set is 1.0 throughout, and
    // the last parameter has 1.0 in both sets.
    const double m2[] = {1.25, 1.25, 1.4, 1.4, 1.0};
    for (int parameter = 0; parameter < 5; ++parameter) {
        SCOPED_TRACE(parameter);
        EXPECT_DOUBLE_EQ(code.GetMaterialParameterFactor(0, parameter), 1.0);
        EXPECT_DOUBLE_EQ(code.GetMaterialParameterFactor(1, parameter), m2[parameter]);
    }
    for (CEC7::DESIGN_APPROACH_TYPE approach : {CEC7::DA1, CEC7::DA2, CEC7::DA3}) {
        CEC7 withApproach;
        withApproach.SetDesignApproach(approach);
        // This index counts from zero, so DA3 gives 1 here, whereas the combination test below
        // expects material number 2 for the same approach.
        EXPECT_EQ(withApproach.GetCriteriaMaterialCombinationIndex(0, true, true), approach == CEC7::DA3 ? 1 : 0);
    }
}

// Translates a criterion number into the sets and the end condition a calculation should use. The
// results come back through the arguments, and for a number without a combination the four set
// numbers must stay as the caller left them.
TEST(EC7Test, CombinationsAndEndConditionsOfCriteria)
{
    using PEC = CGeoPileCode::PILE_END_CONDITION;
    struct Row
    {
        const char* note;
        CEC7::DESIGN_APPROACH_TYPE approach;
        // Counts from one: number 3 is the entry with index 2 in the list of descriptions.
        int number;
        bool compression, solid;
        int load, material, secondary, negative;
        PEC end;
    };
    // In a hollow DA1 list the numbers run in pairs per end condition, so 5 and 6 are both
    // unplugged-auto, with load sets 1 and 2. DA2 and DA3 have one entry per end condition, so
    // their number 2 is already unplugged. DA3 alone uses material set 2. Solid piles and tension
    // give plugged, even for a number that is unknown.
    const Row rows[] = {
        {"DA1 hollow 1", CEC7::DA1, 1, true, false, 1, 1, 1, 1, CGeoPileCode::PLUGGED},
        {"DA1 hollow 2", CEC7::DA1, 2, true, false, 2, 1, 2, 2, CGeoPileCode::PLUGGED},
        {"DA1 hollow 3", CEC7::DA1, 3, true, false, 1, 1, 1, 1, CGeoPileCode::UNPLUGGED},
        {"DA1 hollow 4", CEC7::DA1, 4, true, false, 2, 1, 2, 2, CGeoPileCode::UNPLUGGED},
        {"DA1 hollow 5", CEC7::DA1, 5, true, false, 1, 1, 1, 1, CGeoPileCode::UNPLUGGED_AUTO},
        {"DA1 hollow 6", CEC7::DA1, 6, true, false, 2, 1, 2, 2, CGeoPileCode::UNPLUGGED_AUTO},
        {"DA1 hollow material: unchanged", CEC7::DA1, 7, true, false, 0, 0, 0, 0, CGeoPileCode::UNPLUGGED},
        {"DA2 hollow 3", CEC7::DA2, 3, true, false, 1, 1, 1, 1, CGeoPileCode::UNPLUGGED_AUTO},
        {"DA3 hollow 2", CEC7::DA3, 2, true, false, 1, 2, 2, 2, CGeoPileCode::UNPLUGGED},
        {"DA1 solid 2", CEC7::DA1, 2, true, true, 2, 1, 2, 2, CGeoPileCode::PLUGGED},
        {"DA3 tension 1", CEC7::DA3, 1, false, false, 1, 2, 2, 2, CGeoPileCode::PLUGGED},
        {"DA2 solid 2: unknown, end still plugged", CEC7::DA2, 2, true, true, 0, 0, 0, 0, CGeoPileCode::PLUGGED},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        CEC7 code;
        code.SetDesignApproach(row.approach);
        // Zero is no valid set number, so a zero afterwards proves that the call left the argument
        // alone. The end condition starts as unplugged so that an expected plugged must have been
        // written.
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

// The recommended values of EN 1997-1:2004 Annex A, Tables A.6 (driven), A.7 (bored) and A.8 (CFA): sets R1
// to R4, each base, shaft (compression), total/combined (compression) and shaft in tension.
TEST(EC7Test, ResistanceFactorTablesOfAnnexA)
{
    struct Table
    {
        const char* name;
        CEC7::PILE_TYPE type;
        // First index the set R1 to R4, second index the column in the order of the names below.
        double factors[4][4];
    };
    const Table tables[] = {
        {"A.6 driven",
         CEC7::DRIVEN,
         {{1.0, 1.0, 1.0, 1.25}, {1.1, 1.1, 1.1, 1.15}, {1.0, 1.0, 1.0, 1.1}, {1.3, 1.3, 1.3, 1.6}}},
        {"A.7 bored",
         CEC7::BORED,
         {{1.25, 1.0, 1.15, 1.25}, {1.1, 1.1, 1.1, 1.15}, {1.0, 1.0, 1.0, 1.1}, {1.6, 1.3, 1.5, 1.6}}},
        {"A.8 CFA",
         CEC7::CFA,
         {{1.1, 1.0, 1.1, 1.25}, {1.1, 1.1, 1.1, 1.15}, {1.0, 1.0, 1.0, 1.1}, {1.45, 1.3, 1.4, 1.6}}},
    };
    const char* const sets[] = {"R1", "R2", "R3", "R4"};
    const char* const columns[] = {"base", "shaft", "total", "shaft in tension"};
    for (const Table& table : tables)
        for (int set = 0; set < 4; ++set)
            for (int column = 0; column < 4; ++column) {
                SCOPED_TRACE(std::string(table.name) + " " + sets[set] + " " + columns[column]);
                // Reads the table itself and not the getters, which also covers the total column.
                // The pile type is used directly as the first index, so the order of the
                // enumerators and the order of the tables have to change together.
                EXPECT_DOUBLE_EQ(CEC7::RFACTORS_STR_GEO[table.type][set][column], table.factors[set][column]);
            }
}

// EN 1997-1:2004 Annex A, Table A.10 (correlation factors from ground test results), for the numbers of
// profiles the table gives; a count between two columns takes the column of the smaller count (the larger
// factor). The code holds no factors from load tests (xi1, xi2 of Table A.9).
TEST(EC7Test, CorrelationFactorTableOfAnnexA)
{
    const int profiles[] = {1, 2, 3, 4, 5, 7, 10};
    const double xi3[] = {1.40, 1.35, 1.33, 1.31, 1.29, 1.27, 1.25};
    const double xi4[] = {1.40, 1.27, 1.23, 1.20, 1.15, 1.12, 1.08};
    const CEC7 code;
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(profiles[i]);
        // The tables are indexed by column position, whereas the getter takes the number of
        // profiles: position 5 belongs to 7 profiles. Its flag chooses xi4 when true and xi3 when
        // false.
        EXPECT_DOUBLE_EQ(CEC7::EPSILON_3[i], xi3[i]);
        EXPECT_DOUBLE_EQ(CEC7::EPSILON_4[i], xi4[i]);
        EXPECT_DOUBLE_EQ(code.GetCorrelationFactor(false, profiles[i]), xi3[i]);
        EXPECT_DOUBLE_EQ(code.GetCorrelationFactor(true, profiles[i]), xi4[i]);
    }
    const struct
    {
        int profiles, column;
    } between[] = {{6, 4}, {8, 5}, {9, 5}, {11, 6}, {50, 6}};
    // Counts of 6, 8 and 9 fall back to the columns for 5, 7 and 7 profiles. Counts above 10 stay
    // in the last column, so 50 profiles still give 1.25 and 1.08.
    for (const auto& row : between) {
        SCOPED_TRACE(row.profiles);
        EXPECT_DOUBLE_EQ(code.GetCorrelationFactor(false, row.profiles), xi3[row.column]);
        EXPECT_DOUBLE_EQ(code.GetCorrelationFactor(true, row.profiles), xi4[row.column]);
    }
}

TEST(EC7Test, CorrelationFactors)
{
    struct Row
    {
        const char* note;
        bool xi4, loadTransfer;
        int profiles;
        double expected;
    };
    // Load transfer divides xi3 by 1.1, for example 1.29 / 1.1 = 1.173, and even the smallest
    // value, 1.25 / 1.1 = 1.136, stays above 1. For xi4 at 12 profiles the quotient would be about
    // 0.98, and the expected factor remains 1.08. A count of zero or less has no column and gives
    // the neutral 1.0.
    const Row rows[] = {
        {"xi3, 6 profiles takes the value for 5", false, false, 6, 1.29},
        {"xi3, 6 profiles, load transfer", false, true, 6, 1.29 / 1.1},
        {"xi3, 1 profile, load transfer", false, true, 1, 1.4 / 1.1},
        {"xi3, 8 profiles", false, false, 8, 1.27},
        {"xi3, 10 profiles, load transfer not below 1", false, true, 10, 1.25 / 1.1},
        {"xi4, 12 profiles", true, false, 12, 1.08},
        {"xi4, 12 profiles, load transfer", true, true, 12, 1.08},
        {"xi4, 3 profiles", true, false, 3, 1.23},
        {"no profiles", false, false, 0, 1.0},
        {"negative count", true, false, -2, 1.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        CEC7 code;
        code.SetLoadTransfer(row.loadTransfer);
        EXPECT_DOUBLE_EQ(code.GetCorrelationFactor(row.xi4, row.profiles), row.expected);
    }
}

TEST(EC7Test, ModelFactorAndKeywords)
{
    CEC7 code;
    code.SetModelFactor(1.6);
    EXPECT_DOUBLE_EQ(code.GetModelFactor(), 1.6);
    code.SetModelPileProcedure(true);
    // With the model pile procedure on, the getter reports 1.0 in place of the 1.6 set before.
    EXPECT_DOUBLE_EQ(code.GetModelFactor(), 1.0);

    // Takes each value to its keyword and back. The count values are included because the lookup
    // answers with them for a word it does not know.
    for (auto approach : {CEC7::DA1, CEC7::DA2, CEC7::DA3, CEC7::NUM_COMBS})
        EXPECT_EQ(code.MapCStrToDesignApproachtype(code.GetDesignApproachtype(approach)), approach);
    for (auto type : {CEC7::DRIVEN, CEC7::BORED, CEC7::CFA, CEC7::NUM_PILE_TYPES})
        EXPECT_EQ(code.MapCStrToPiletype(code.GetPiletype(type)), type);
    // The way there and back would also succeed with two keywords exchanged, so the literal words
    // are checked as well. They matter because they are written to the keyed records.
    EXPECT_EQ(code.GetDesignApproachtype(CEC7::DA2), "DA2");
    EXPECT_EQ(code.GetPiletype(CEC7::CFA), "CFA");
    // Lookups distinguish upper and lower case: a lower-case word counts as unknown and yields the
    // count value, without an exception.
    EXPECT_EQ(code.MapCStrToDesignApproachtype("da1"), CEC7::NUM_COMBS);
    EXPECT_EQ(code.MapCStrToPiletype("bored"), CEC7::NUM_PILE_TYPES);

    // Driven is set first because it is not the default. If the count value caused a reset to
    // bored instead of being ignored, the check would notice.
    code.SetPileType(CEC7::DRIVEN);
    code.SetPileType(CEC7::NUM_PILE_TYPES);
    EXPECT_EQ(code.GetPileType(), CEC7::DRIVEN);
}

// Gives each setting a value other than its default, so one that is lost in storing shows up in
// the comparison. A newly stored setting belongs here too. The sample also serves as a used object
// to read older records into.
CEC7 NonDefaultEC7()
{
    CEC7 code;
    code.SetDesignApproach(CEC7::DA3);
    code.SetPileType(CEC7::CFA);
    code.SetModelPileProcedure(true);
    code.SetModelFactor(1.35);
    code.SetLoadTransfer(true);
    code.SetNSFasLoad(false);
    code.SetCompressiveCapacityLimitedByPileMaterialStrength(true);
    code.SetCompressiveCalculationType(1);
    code.SetUserDefinedCompressiveStrength(2.5e7);
    return code;
}

TEST(EC7Test, StoredDataRoundTripsInBothForms)
{
    const CEC7 sample = NonDefaultEC7();
    const auto trip = PileTest::RoundTripRecord(sample);
    EXPECT_TRUE(trip.m_PositionalExact) << trip.m_Bytes;
    EXPECT_EQ(trip.m_Positional, sample);
    EXPECT_EQ(trip.m_Keyed, sample) << trip.m_Json;
    // In the keyed form, pile type and approach must appear as quoted words and not as enumerator
    // numbers.
    EXPECT_NE(trip.m_Json.find("\"CFA\""), std::string::npos) << trip.m_Json;
    EXPECT_NE(trip.m_Json.find("\"DA3\""), std::string::npos) << trip.m_Json;
}

TEST(EC7Test, VersionOneRecordHasNoMaterialLimit)
{
    PileTest::PositionalRecord record;
    // The order is approach, pile type, model pile procedure, model factor, an integer, load
    // transfer and the switch for negative skin friction. Version 1 ends there, before the three
    // material strength fields.
    record.Int(CEC7::DA2).Int(CEC7::DRIVEN).Char(1).Double(1.5).Int(4).Char(1).Char(0);
    // Reading into a sample that has the limit on, calculation type 1 and a strength of 2.5e7
    // shows that the read resets these three. With a fresh object the checks would pass even if it
    // left them alone.
    CEC7 code = NonDefaultEC7();
    code.Read(record.Open(), 1);
    EXPECT_EQ(code.GetDesignApproach(), CEC7::DA2);
    EXPECT_EQ(code.GetPileType(), CEC7::DRIVEN);
    EXPECT_TRUE(code.IsModelPileProcedure());
    EXPECT_TRUE(code.GetLoadTransfer());
    EXPECT_FALSE(code.GetNSFasLoad());
    EXPECT_FALSE(code.IsCompressiveCapacityLimitedByPileMaterialStrength());
    EXPECT_EQ(code.GetCompressiveCalculationType(), 0);
    EXPECT_DOUBLE_EQ(code.GetUserDefinedCompressiveStrength(), 0.0);
    EXPECT_EQ(code.GetNumCriteria(true, true), 1);
}

TEST(EC7Test, UnknownKeywordsAndTheTablesCountValuesAreRefused)
{
    // A word of no approach or pile type, which the tables' lookups take as their last entry, and
    // the count values those entries are: no approach has criteria, no such pile type has factors.
    for (const char* json : {R"({"CodeDesignApproach": "DA4", "CodePileType": "BORED"})",
                             R"({"CodeDesignApproach": "DA1", "CodePileType": "bored"})",
                             R"({"CodeDesignApproach": "NUM_COMBS", "CodePileType": "BORED"})",
                             R"({"CodeDesignApproach": "DA2", "CodePileType": "NUM_PILE_TYPES"})"}) {
        SCOPED_TRACE(json);
        CEC7 code;
        // The keyed form is read with version -1, while positional records pass their real version
        // number.
        EXPECT_THROW(code.Read(Tarko::FileIO::CDataFile::ParseJson(json), -1), std::runtime_error);
    }
    // The lookup itself accepts the unknown word and returns the count value, so the refusal above
    // is the work of reading.
    EXPECT_EQ(CEC7().MapCStrToDesignApproachtype("DA4"), CEC7::NUM_COMBS);

    // Positional numbers of the same: the count values and a number past every row. A stored CFA
    // approach DA3 reads as it stands.
    struct Row
    {
        // Plain integers, since a stored number such as 7 matches no enumerator.
        int m_Approach;
        int m_PileType;
        bool m_Read;
    };
    // The first row is the control: the same layout with valid numbers must read, which ties the
    // exceptions of the other rows to the approach or the pile type.
    const Row rows[] = {{CEC7::DA3, CEC7::CFA, true},
                        {CEC7::NUM_COMBS, CEC7::CFA, false},
                        {CEC7::DA1, CEC7::NUM_PILE_TYPES, false},
                        {CEC7::DA1, 7, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.m_Approach << ", " << row.m_PileType);
        PileTest::PositionalRecord record;
        // The seven fields of version 1 are followed by the material limit as a word, the
        // calculation type and the user-defined strength.
        record.Int(row.m_Approach).Int(row.m_PileType).Char(0).Double(1.0).Int(1).Char(0).Char(1).Word("NO").Int(0);
        record.Double(0.0);
        CEC7 positional;
        if (!row.m_Read) {
            EXPECT_THROW(positional.Read(record.Open(), 2), std::runtime_error);
            continue;
        }
        positional.Read(record.Open(), 2);
        EXPECT_EQ(positional.GetDesignApproach(), CEC7::DA3);
        EXPECT_EQ(positional.GetPileType(), CEC7::CFA);
    }
}

} // namespace
