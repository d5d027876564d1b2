// Varnek::DropNonFiniteResults: each list of results cut before its first record holding a value that is not finite.
#include "engine/model/NonFiniteResults.h"

#include "engine/model/ModelPileResult.h"
#include "engine/model/SoilProfileResult.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using LIST = Varnek::CNonFiniteResult::LIST;
constexpr double kInf = std::numeric_limits<double>::infinity();
// NaN needs its own rows beside infinity: every ordered comparison with NaN is false, so a check
// that only asks whether a value is beyond a limit would let it pass.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr float kFloatInf = std::numeric_limits<float>::infinity();

// Three records in every list, at levels 0, -5 and -10 m; two sections of capacity levels and
// settlement results of three lengths, one section and two stored increments, all finite.
CSoilProfileResult ThreeOfEach()
{
    CSoilProfileResult result;
    result.m_SectionResults.resize(2);
    for (CSectionResult& section : result.m_SectionResults) {
        section.m_LoadResults.resize(3);
        for (int k = 0; k < 3; ++k) {
            // Record k lies at -5k, so the level reported with a finding tells which record it
            // came from: -5 is record 1 and -10 is record 2.
            section.m_LoadResults[k].SetDepth(-5.0f * static_cast<float>(k));
            // Two entries at each level let a row spoil the second while the first stays finite,
            // which shows that the whole list is searched.
            section.m_LoadResults[k].NqSets.assign(2, Tarko::Storage<double>(20.0, 0));
        }
    }
    result.m_ProfileResults.resize(3);
    result.m_LimitingShaftFriction.resize(3);
    for (int k = 0; k < 3; ++k) {
        result.m_ProfileResults[k].SetDepth(-5.0f * static_cast<float>(k));
        result.m_LimitingShaftFriction[k].SetLevel(-5.0 * k);
        result.m_LimitingShaftFriction[k].SetNumSect(1);
    }
    CPile_Soil_Results_Len_Sec_Inc& set = result.m_SettlementResults;
    // The sizes are pile lengths, sections and increments, the same order in which the indices are
    // passed when the results are set below.
    set.SetSize(3, 1, 2);
    CPile_Soil_Results increment;
    increment.m_vecLevelResults.resize(2);
    // Only the second level has displacements at radii; the first keeps an empty list, which must
    // count as finite.
    increment.m_vecLevelResults[1].m_vecSoilDisplacements = {0.001, 0.0005};
    for (int length = 0; length < 3; ++length)
        for (int k = 0; k < 2; ++k)
            set.SetPileSoilResults(length, 0, k, increment);
    return result;
}

CPile_Soil_Results& Increment(CSoilProfileResult& result, int length, int increment)
{
    // The accessor gives a const reference. Casting it away is allowed only because the result
    // passed in is itself not const, so keep the parameter a non-const reference.
    return const_cast<CPile_Soil_Results&>(result.m_SettlementResults.GetPileSoilResultsRef(length, 0, increment));
}

} // namespace

TEST(NonFiniteResults, EachListIsCutBeforeItsFirstRecordThatIsNotFinite)
{
    struct Row
    {
        const char* m_Note;
        std::function<void(CSoilProfileResult&)> m_Spoil;
        LIST m_eList;
        const char* m_Quantity;
        int m_iSection;
        // This is the index of the spoilt record in its list, or of the pile length for settlement
        // results. It is also the number of records that must remain, which is how the expected
        // result is built below.
        int m_iLength;
        // Only settlement results have increments; rows for the other lists expect 0.
        int m_iIncrement;
        double m_dLevel;
    };
    const Row rows[] = {
        {"an ultimate capacity",
         [](CSoilProfileResult& r) { r.m_SectionResults[1].m_LoadResults[1].SetUltimateCap(kFloatInf); },
         LIST::CAPACITY, "UltimateCapacity", 1, 1, 0, -5.0},
        {"a per-set value", [](CSoilProfileResult& r) { r.m_SectionResults[0].m_LoadResults[2].NqSets[1] = kNaN; },
         LIST::CAPACITY, "NqSets", 0, 2, 0, -10.0},
        {"a stress of the profile", [](CSoilProfileResult& r) { r.m_ProfileResults[1].SetVertEffStress(-kFloatInf); },
         LIST::STRESS_PROFILE, "VerticalEffectiveStressAtPoint", 0, 1, 0, -5.0},
        {"a limiting shaft friction",
         [](CSoilProfileResult& r) { r.m_LimitingShaftFriction[2].SetLimitingShaftFriction(0, kInf); },
         LIST::LIMITING_SHAFT_FRICTION, "LimitingShaftFriction", 0, 2, 0, -10.0},
        {"a pile stress", [](CSoilProfileResult& r) { Increment(r, 1, 1).m_vecLevelResults[0].m_dPileStress = kInf; },
         LIST::SETTLEMENT, "PileStress", 0, 1, 1, 0.0},
        {"a soil displacement at a radius",
         [](CSoilProfileResult& r) { Increment(r, 2, 0).m_vecLevelResults[1].m_vecSoilDisplacements[1] = kNaN; },
         LIST::SETTLEMENT, "SoilDisplacementsAtRadii", 0, 2, 0, 0.0},
        {"a total applied load", [](CSoilProfileResult& r) { Increment(r, 0, 1).SetAppliedLoad_Total(kInf); },
         LIST::SETTLEMENT, "TotalAppliedLoad", 0, 0, 1, 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Note);
        CSoilProfileResult result = ThreeOfEach();
        // The copy is taken before the row spoils the result, so that it can serve as the base of
        // the expected outcome.
        const CSoilProfileResult clean = result;
        row.m_Spoil(result);
        const std::vector<Varnek::CNonFiniteResult> found = Varnek::DropNonFiniteResults(result);
        // One spoilt value must give one finding. ASSERT is needed because found[0] is read next
        // and would not exist in an empty list.
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].m_eList, row.m_eList);
        EXPECT_EQ(found[0].m_sQuantity, row.m_Quantity);
        EXPECT_EQ(found[0].m_iSection, row.m_iSection);
        EXPECT_EQ(found[0].m_iLength, row.m_iLength);
        EXPECT_EQ(found[0].m_iIncrement, row.m_iIncrement);
        // Multiples of 5 are exact in both float and double, so the levels can be compared without
        // a tolerance.
        EXPECT_EQ(found[0].m_dLevel, row.m_dLevel);
        // The list cut holds the records before the spoilt one as they were; every other list is whole.
        CSoilProfileResult expected = clean;
        // In the first row, section 1 is spoilt at record 1 and keeps only record 0. Its record at
        // -10 m goes too, although it is finite, while section 0 keeps all three.
        switch (row.m_eList) {
        case LIST::CAPACITY: expected.m_SectionResults[row.m_iSection].m_LoadResults.resize(row.m_iLength); break;
        case LIST::STRESS_PROFILE: expected.m_ProfileResults.resize(row.m_iLength); break;
        case LIST::LIMITING_SHAFT_FRICTION: expected.m_LimitingShaftFriction.resize(row.m_iLength); break;
        // Settlement results are cut by whole pile lengths: a bad value in one increment of length
        // 1 drops both increments of lengths 1 and 2. A bad value at length 0 leaves no length at
        // all.
        case LIST::SETTLEMENT: expected.m_SettlementResults.SetSize(row.m_iLength, 1, 2); break;
        // Model-pile results are passed to the function as a list of their own and have their own
        // test, so no row here uses this case.
        case LIST::MODEL_PILE: break;
        }
        EXPECT_TRUE(result == expected);
    }
}

TEST(NonFiniteResults, FiniteResultsStayWhole)
{
    CSoilProfileResult result = ThreeOfEach();
    const CSoilProfileResult clean = result;
    EXPECT_TRUE(Varnek::DropNonFiniteResults(result).empty());
    EXPECT_TRUE(result == clean);
    // The largest values a float holds are finite.
    result.m_SectionResults[0].m_LoadResults[2].SetUltimateCap(std::numeric_limits<float>::max());
    EXPECT_TRUE(Varnek::DropNonFiniteResults(result).empty());
}

TEST(NonFiniteResults, ModelPileResultsAreCutPerSection)
{
    // The outer list holds the sections and the inner ones their records, three in each of two
    // sections.
    std::vector<std::vector<CModelPileResult>> sections(2, std::vector<CModelPileResult>(3));
    for (auto& section : sections)
        for (int k = 0; k < 3; ++k)
            section[k].SetLevel(-5.0 * k);
    sections[1][1].SetDesignResistance(kNaN);
    const std::vector<Varnek::CNonFiniteResult> found = Varnek::DropNonFiniteResults(sections);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].m_eList, LIST::MODEL_PILE);
    EXPECT_EQ(found[0].m_sQuantity, "DesignResistance");
    EXPECT_EQ(found[0].m_iSection, 1);
    EXPECT_EQ(found[0].m_iLength, 1);
    EXPECT_EQ(found[0].m_dLevel, -5.0);
    // The cut stays within the spoilt section: section 0 keeps its three records, and section 1
    // keeps only record 0, losing the finite record 2 along with record 1.
    EXPECT_EQ(sections[0].size(), 3u);
    EXPECT_EQ(sections[1].size(), 1u);
}
