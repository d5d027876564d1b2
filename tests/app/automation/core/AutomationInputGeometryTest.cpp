// The automation input methods of the pile: its type, the gates of the section dimensions, the stepped sections, moduli and lengths.
#include "tests/app/automation/core/AutomationInputFixture.h"

#include "engine/model/InputRanges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace AutomationInputTest;

using Pairs = std::vector<std::pair<double, double>>;

// Drives the pile setters and getters of the automation object and compares what they return, and
// what they leave in the model, with known figures. Each test starts from a newly filled full
// model, and those that loop over rows restore the geometry before each row, so a write in one row
// can't decide the next. What a call does depends on state set before it: the pile type decides
// which section dimensions exist, and the capacity profile switch decides whether the base depth
// or the length range can be set. Refusals are checked by their text and by comparing the model
// before and after.
class AutomationInputGeometryTest : public CAutomationInputFixture
{
protected:
    // Takes the 1-based section number the automation calls use and throws from at() for one the
    // array lacks. The reference points into the live model, so read it before anything adds or
    // removes sections.
    const Pairs& PairsOf(int section)
    {
        return Model()
            .m_PileGeometry.GetPileDimArray()
            .at(static_cast<std::size_t>(section - 1))
            .m_VaryingCrossSections;
    }
};

// The order of the groups matters, because each one relies on the switches the groups before it
// left. A row's value must also differ from the model's current one, or the helper stops the test.
TEST_F(AutomationInputGeometryTest, EveryPilePairRoundTrips)
{
    // The full model: a solid circular pile of two sections stepped (0, 0.9), (6, 0.75) and
    // (0, 1.2), (5, 1.0), lengths 8 to 14 m in 3 increments.
    ExpectRoundTrips<short>({
        {"NumCrossSections", [&](short v) { return m_Object.SetNumCrossSections(v); },
         [&](short& v) { return m_Object.GetNumCrossSections(v); }, 4, 4},
        {"YoungsModulusDiffCompTens", [&](short v) { return m_Object.SetYoungsModulusCompTens(v); },
         [&](short& v) { return m_Object.GetYoungsModulusDiffCompTens(v); }, 0, 0},
    });
    // Members held as floats are compared with the rounded double: 2.9e10 comes back as
    // 28999999488, since floats of that size are 2048 apart. The two range rows must run while the
    // capacity profile is still on, and the top goes first: 9.1 fits below the old base of 14.
    ExpectRoundTrips<double>({
        {"YoungsModulusCompression", [&](double v) { return m_Object.SetYoungsModulusCompression(v); },
         [&](double& v) { return m_Object.GetYoungsModulusCompression(v); }, 2.9e10, AsFloat(2.9e10)},
        {"YoungsModulusTension", [&](double v) { return m_Object.SetYoungsModulusTension(v); },
         [&](double& v) { return m_Object.GetYoungsModulusTension(v); }, 2.1e10, AsFloat(2.1e10)},
        {"RangeTop", [&](double v) { return m_Object.SetRangeTop(v); },
         [&](double& v) { return m_Object.GetRangeTop(v); }, 9.1, AsFloat(9.1)},
        {"RangeBase", [&](double v) { return m_Object.SetRangeBase(v); },
         [&](double& v) { return m_Object.GetRangeBase(v); }, 21.1, AsFloat(21.1)},
        // Solid: the depth table's first pair, a double.
        {"Diameter of a solid section", [&](double v) { return m_Object.SetDiameter(2, v); },
         [&](double& v) { return m_Object.GetDiameter(2, v); }, 0.1, 0.1},
    });
    // Turning the profile off has to come after the range rows and before the base depth row, as
    // the range setters are refused while it is off and the base depth setter while it is on.
    ExpectRoundTrips<short>({
        {"CalcProf", [&](short v) { return m_Object.SetCalcProf(v); },
         [&](short& v) { return m_Object.GetCalcProf(v); }, 0, 0},
    });
    ExpectRoundTrips<double>({
        {"PileBaseDepth", [&](double v) { return m_Object.SetPileBaseDepth(v); },
         [&](double& v) { return m_Object.GetPileBaseDepth(v); }, 18.3, AsFloat(18.3)},
    });

    // The side width applies to square piles, types 2 and 4. For the solid type it is kept in the
    // depth table as a double, so 0.55 returns exactly.
    ASSERT_EQ(m_Object.SetPileType(2), 0);
    ExpectRoundTrips<double>({
        {"SideWidth of a solid section", [&](double v) { return m_Object.SetSideWidth(1, v); },
         [&](double& v) { return m_Object.GetSideWidth(1, v); }, 0.55, 0.55},
    });
    // From here the sections are hollow and their dimensions are floats. The same diameter call
    // that gave back exactly 0.1 on the solid pile now gives the double of 0.1f.
    ASSERT_EQ(m_Object.SetPileType(3), 0);
    ExpectRoundTrips<double>({
        {"Diameter of a hollow section", [&](double v) { return m_Object.SetDiameter(1, v); },
         [&](double& v) { return m_Object.GetDiameter(1, v); }, 0.1, AsFloat(0.1)},
        {"ShaftWallThickness", [&](double v) { return m_Object.SetShaftWallThickness(2, v); },
         [&](double& v) { return m_Object.GetShaftWallThickness(2, v); }, 0.025, AsFloat(0.025)},
        {"BaseWallThickness", [&](double v) { return m_Object.SetBaseWallThickness(2, v); },
         [&](double& v) { return m_Object.GetBaseWallThickness(2, v); }, 0.035, AsFloat(0.035)},
    });
    // Type 4 repeats the side width on a hollow section, where the float member is used instead of
    // the table and the expected value is rounded.
    ASSERT_EQ(m_Object.SetPileType(4), 0);
    ExpectRoundTrips<double>({
        {"SideWidth of a hollow section", [&](double v) { return m_Object.SetSideWidth(2, v); },
         [&](double& v) { return m_Object.GetSideWidth(2, v); }, 0.7, AsFloat(0.7)},
    });
    // The flange and web dimensions are refused on the other four types, so the switch to type 5
    // must come before these rows.
    ASSERT_EQ(m_Object.SetPileType(5), 0);
    ExpectRoundTrips<double>({
        {"FlangeWidth", [&](double v) { return m_Object.SetFlangeWidth(1, v); },
         [&](double& v) { return m_Object.GetFlangeWidth(1, v); }, 0.4, AsFloat(0.4)},
        {"WebDepth", [&](double v) { return m_Object.SetWebDepth(1, v); },
         [&](double& v) { return m_Object.GetWebDepth(1, v); }, 0.5, AsFloat(0.5)},
        {"FlangeThickness", [&](double v) { return m_Object.SetFlangeThickness(1, v); },
         [&](double& v) { return m_Object.GetFlangeThickness(1, v); }, 0.02, AsFloat(0.02)},
        {"WebThickness", [&](double v) { return m_Object.SetWebThickness(1, v); },
         [&](double& v) { return m_Object.GetWebThickness(1, v); }, 0.015, AsFloat(0.015)},
    });
    // The hollow and H-section dimensions went to the sections, not to the pile's own members.
    EXPECT_EQ(Model().m_PileGeometry.GetPileDimArray()[1].GetShaftWallThickness(), 0.025f);
    // Section 2 was given 0.025 above while the pile's own wall still reads 0.02, which shows that
    // the setter wrote to the section.
    EXPECT_EQ(Model().m_PileGeometry.GetShaftWall(), 0.02f);
}

// Writes each type and checks both the two stored switches and the type read back from them, so
// the two directions of the mapping can't drift apart unnoticed.
TEST_F(AutomationInputGeometryTest, PileTypesMapToTheSolidAndCircularSwitches)
{
    struct Row
    {
        short type;
        int solid;
        int circular; // -1: left as it was
    };
    // Types 1 to 4 are the four combinations of solid 1 or 0 with circular 1 or 0. Type 5 is solid
    // value 2 and leaves the circular switch alone; it follows type 4, so the value it has to
    // preserve is 0.
    const Row rows[] = {{1, 1, 1}, {2, 1, 0}, {3, 0, 1}, {4, 0, 0}, {5, 2, -1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        // Read before the call, since the row for type 5 compares the switch with its earlier
        // value.
        const int circularBefore = Model().m_PileGeometry.GetCircular();
        ASSERT_EQ(m_Object.SetPileType(row.type), 0) << m_Object.LastError();
        EXPECT_EQ(Model().m_PileGeometry.GetSolid(), row.solid);
        EXPECT_EQ(Model().m_PileGeometry.GetCircular(), row.circular < 0 ? circularBefore : row.circular);
        short type = 0;
        ASSERT_EQ(m_Object.GetPileType(type), 0);
        EXPECT_EQ(type, row.type);
    }
    // A hollow pile is any solid value but 1 and 2.
    Model().m_PileGeometry.SetSolid(7);
    // The loop ended with circular at 0, which with a hollow pile would read as type 4. Setting it
    // to 1 makes type 3 the expected answer.
    Model().m_PileGeometry.SetCircular(1);
    short type = 0;
    ASSERT_EQ(m_Object.GetPileType(type), 0);
    EXPECT_EQ(type, 3);
    // The values next to both ends of the range 1 to 5, and a negative one. The refusal has to
    // quote the number given.
    for (const short bad : {short{0}, short{6}, short{-1}}) {
        SCOPED_TRACE(bad);
        ExpectRefused([&] { return m_Object.SetPileType(bad); }, "pile type " + std::to_string(bad));
    }
}

// Tries ten dimension accessors on five pile types, 50 pairs in all. On a type outside a row's
// list both the read and the write must be refused.
TEST_F(AutomationInputGeometryTest, SectionDimensionsApplyOnlyToTheirPileTypes)
{
    struct Row
    {
        const char* name;
        std::function<short(double&)> get;
        std::function<short(double)> set;
        // The list is the whole rule for a row: a type missing from it is expected to be refused,
        // so a dimension opened to another type needs its number added here.
        std::vector<short> types; // the pile types it applies to
    };
    const Row rows[] = {
        {"Diameter",
         [&](double& v) { return m_Object.GetDiameter(1, v); },
         [&](double v) { return m_Object.SetDiameter(1, v); },
         {1, 3}},
        {"SideWidth",
         [&](double& v) { return m_Object.GetSideWidth(1, v); },
         [&](double v) { return m_Object.SetSideWidth(1, v); },
         {2, 4}},
        {"ShaftWallThickness",
         [&](double& v) { return m_Object.GetShaftWallThickness(1, v); },
         [&](double v) { return m_Object.SetShaftWallThickness(1, v); },
         {3, 4}},
        {"BaseWallThickness",
         [&](double& v) { return m_Object.GetBaseWallThickness(1, v); },
         [&](double v) { return m_Object.SetBaseWallThickness(1, v); },
         {3, 4}},
        {"FlangeWidth",
         [&](double& v) { return m_Object.GetFlangeWidth(1, v); },
         [&](double v) { return m_Object.SetFlangeWidth(1, v); },
         {5}},
        {"WebDepth",
         [&](double& v) { return m_Object.GetWebDepth(1, v); },
         [&](double v) { return m_Object.SetWebDepth(1, v); },
         {5}},
        {"FlangeThickness",
         [&](double& v) { return m_Object.GetFlangeThickness(1, v); },
         [&](double v) { return m_Object.SetFlangeThickness(1, v); },
         {5}},
        {"WebThickness",
         [&](double& v) { return m_Object.GetWebThickness(1, v); },
         [&](double v) { return m_Object.SetWebThickness(1, v); },
         {5}},
        {"TwoStepSection",
         [&](double& v) {
             // The row can carry one output, so the first dimension is passed through and the
             // other two are dropped.
             double z2 = 0.0, d2 = 0.0;
             return m_Object.GetTwoStepSection(1, v, z2, d2);
         },
         [&](double v) { return m_Object.SetTwoStepSection(1, v, 4.0, 0.5); },
         {1, 2}},
        {"NumVaryingSections",
         [&](double& v) {
             // The count is a short, so it goes through a local and is copied on success only.
             // Copying it after a failure would overwrite the -5.0 marker with 0 and fail the
             // untouched-output check.
             short count = 0;
             const short status = m_Object.GetNumVaryingSections(1, count);
             if (status == 0)
                 v = count;
             return status;
         },
         [&](double v) { return m_Object.SetThreeStepSection(1, v, 3.0, 0.6, 7.0, 0.5); },
         {1, 2}},
    };
    for (short type = 1; type <= 5; ++type) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + " on pile type " + std::to_string(type));
            // A fresh geometry for each pair, so that one row's write does not feed the next.
            PileTest::FillFullGeometry(Model().m_PileGeometry);
            // Must follow the refill, which makes the pile solid and circular again.
            ASSERT_EQ(m_Object.SetPileType(type), 0);
            // A marker no dimension or count can equal, so a refused read that still wrote its
            // output shows up.
            double value = -5.0;
            if (std::find(row.types.begin(), row.types.end(), type) != row.types.end()) {
                EXPECT_EQ(row.get(value), 0) << m_Object.LastError();
                EXPECT_EQ(row.set(0.8), 0) << m_Object.LastError();
            } else {
                EXPECT_EQ(row.get(value), -1);
                EXPECT_EQ(m_Object.LastError(), "not applicable to this pile type");
                EXPECT_EQ(value, -5.0) << "an output stays as it was on failure";
                // 0.8 is a value each setter accepts on its own types, as the other branch checks,
                // so a refusal here comes from the pile type and not from the range.
                ExpectRefused([&] { return row.set(0.8); }, "not applicable to this pile type");
            }
        }
    }
}

// For a solid pile the diameter, the two-step and the three-step calls are three ways to replace
// one table of (depth, value) pairs. Each setter is checked against the table itself and then, for
// the stepped ones, through its getter.
TEST_F(AutomationInputGeometryTest, SolidSectionsAreTheirDepthTables)
{
    // SetDiameter makes the table one pair at the top and marks the section as varying.
    ASSERT_EQ(m_Object.SetDiameter(1, 0.65), 0);
    // Section 1 began with two pairs, (0, 0.9) and (6, 0.75). One pair left proves that the table
    // was replaced and not just its first value.
    EXPECT_EQ(PairsOf(1), (Pairs{{0.0, 0.65}}));
    EXPECT_FALSE(Model().m_PileGeometry.GetPileDimArray()[0].IsUniformSection());

    ASSERT_EQ(m_Object.SetTwoStepSection(2, 1.1, 4.5, 0.9), 0);
    EXPECT_EQ(PairsOf(2), (Pairs{{0.0, 1.1}, {4.5, 0.9}}));
    double d1 = 0.0, z2 = 0.0, d2 = 0.0, z3 = 0.0, d3 = 0.0;
    // The getters give no depth for the first pair, which the setters put at 0.
    ASSERT_EQ(m_Object.GetTwoStepSection(2, d1, z2, d2), 0);
    EXPECT_EQ((std::vector<double>{d1, z2, d2}), (std::vector<double>{1.1, 4.5, 0.9}));

    ASSERT_EQ(m_Object.SetThreeStepSection(1, 1.3, 2.5, 1.1, 6.5, 0.95), 0);
    EXPECT_EQ(PairsOf(1), (Pairs{{0.0, 1.3}, {2.5, 1.1}, {6.5, 0.95}}));
    // The first three outputs still hold section 2's figures. Each differs from what is expected
    // now, so an output left unwritten would fail the comparison.
    ASSERT_EQ(m_Object.GetThreeStepSection(1, d1, z2, d2, z3, d3), 0);
    EXPECT_EQ((std::vector<double>{d1, z2, d2, z3, d3}), (std::vector<double>{1.3, 2.5, 1.1, 6.5, 0.95}));
    short count = 0;
    ASSERT_EQ(m_Object.GetNumVaryingSections(1, count), 0);
    EXPECT_EQ(count, 3);
}

// A getter needs as many pairs as it returns: one for a diameter or side width, two or three for
// the stepped reads. With fewer it must fail and write none of its outputs.
TEST_F(AutomationInputGeometryTest, ReadsOfMorePairsThanASectionHoldsFail)
{
    // Section 1 of one pair, section 2 of two (0, 1.2), (5, 1.0), section 3 of none (as a hollow
    // pile's section holds).
    ASSERT_EQ(m_Object.SetDiameter(1, 0.65), 0);
    // Added straight to the model because the setters used here give a section at least one pair,
    // and this case needs an empty table.
    Model().m_PileGeometry.GetPileDimArray().emplace_back();
    Model().m_PileGeometry.GetPileDimArray().back().SetUniformSection(false);
    double d1 = -1.0, z2 = -1.0, d2 = -1.0, z3 = -1.0, d3 = -1.0;
    EXPECT_EQ(m_Object.GetTwoStepSection(1, d1, z2, d2), -1);
    EXPECT_EQ(m_Object.LastError(), "cross-section 1 holds 1 (depth, value) pairs, fewer than 2");
    // Two pairs are there and the third is missing. A getter that wrote as it went would leave 1.2
    // in the first output, which the comparison of the five markers below would catch.
    EXPECT_EQ(m_Object.GetThreeStepSection(2, d1, z2, d2, z3, d3), -1);
    EXPECT_EQ(m_Object.GetDiameter(3, d1), -1);
    EXPECT_EQ(m_Object.LastError(), "cross-section 3 holds 0 (depth, value) pairs, fewer than 1");
    EXPECT_EQ((std::vector<double>{d1, z2, d2, z3, d3}), (std::vector<double>(5, -1.0))) << "outputs stay as they were";
    // The side width reads the same table on a solid square pile, so the empty section has to fail
    // there too.
    ASSERT_EQ(m_Object.SetPileType(2), 0);
    EXPECT_EQ(m_Object.GetSideWidth(3, d1), -1);
}

// The answer needs a solid pile and at least two pairs in the first section. The one-pair row
// shows that later sections don't count: section 2 still has two pairs there and the answer is 0.
TEST_F(AutomationInputGeometryTest, VaryingSectionMeansASolidPileWhoseFirstSectionSteps)
{
    struct Row
    {
        const char* note;
        std::function<void()> arrange;
        short expected;
    };
    const Row rows[] = {
        {"solid, two pairs", [] {}, 1},
        {"solid square, two pairs", [&] { m_Object.SetPileType(2); }, 1},
        {"solid, one pair", [&] { m_Object.SetDiameter(1, 0.65); }, 0},
        {"hollow, its pairs ignored", [&] { m_Object.SetPileType(3); }, 0},
        {"H-section", [&] { m_Object.SetPileType(5); }, 0},
        {"solid, no sections", [&] { Model().m_PileGeometry.GetPileDimArray().clear(); }, 0},
    };
    // The geometry is refilled before each arrangement, so the first row, which arranges nothing,
    // sees the model as filled. A pile without sections must answer 0 with a success status, not
    // an error.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        PileTest::FillFullGeometry(Model().m_PileGeometry);
        row.arrange();
        // Starts at neither possible answer, so an output the call didn't write can't pass for a
        // 0.
        short varying = -1;
        ASSERT_EQ(m_Object.GetVaryingSection(varying), 0);
        EXPECT_EQ(varying, row.expected);
    }
}

TEST_F(AutomationInputGeometryTest, RefusedGeometryCallsChangeNothing)
{
    struct Row
    {
        const char* note;
        // The type and profile switch are set before the call under test, so that the refusal
        // comes from the condition the row names and not from an earlier gate.
        short pileType;
        short calcProf;
        std::function<short()> call;
        // A range refusal is the member's label, the value entered, then the limits: in "depth 3
        // 2" the label is "depth 3" and the value 2. The text is compared as a substring, so a
        // change of wording or number format breaks these rows.
        const char* reason;
    };
    // The last row shows a range narrowed by another member: with a shortest length of 8 m the
    // longest may run from 8 + 0.001 to 8 + 1000 m, and 5 is refused with those limits.
    const Row rows[] = {
        {"diameter of a square pile", 2, 1, [&] { return m_Object.SetDiameter(1, 0.7); },
         "not applicable to this pile type"},
        {"side width of a circular pile", 3, 1, [&] { return m_Object.SetSideWidth(1, 0.7); },
         "not applicable to this pile type"},
        {"base depth with the profile on", 1, 1, [&] { return m_Object.SetPileBaseDepth(12.0); },
         "only while the capacity profile is off"},
        {"range top with the profile off", 1, 0, [&] { return m_Object.SetRangeTop(3.0); },
         "only while the capacity profile is on"},
        {"range base with the profile off", 1, 0, [&] { return m_Object.SetRangeBase(30.0); },
         "only while the capacity profile is on"},
        {"two steps beyond the sections", 1, 1, [&] { return m_Object.SetTwoStepSection(3, 1.0, 2.0, 0.8); },
         "cross-section 3 out of range 1..2"},
        {"a wall beyond a float", 3, 1, [&] { return m_Object.SetShaftWallThickness(1, -1e300); },
         "shaft wall thickness -1e+300 out of range: Enter a value above 0 to 1000."},
        {"a solid diameter beyond the grids' 1000 m", 1, 1, [&] { return m_Object.SetDiameter(1, 5000.0); },
         "diameter 5000 out of range: Enter a value above 0 to 1000."},
        {"a third step above the second", 1, 1,
         [&] { return m_Object.SetThreeStepSection(1, 1.0, 4.0, 0.8, 2.0, 0.6); },
         "depth 3 2 out of range: Enter a value above 4 to 1000."},
        {"a third step at the second", 1, 1, [&] { return m_Object.SetThreeStepSection(1, 1.0, 4.0, 0.8, 4.0, 0.6); },
         "depth 3 4 out of range: Enter a value above 4 to 1000."},
        // At depth 0 the range below the second step and a step's own range share their minimum, which
        // the one refuses and the other takes: the third step is not below the second.
        {"a third step at a second at depth 0", 1, 1,
         [&] { return m_Object.SetThreeStepSection(1, 0.5, 0.0, 0.4, 0.0, 0.3); },
         "depth 3 0 out of range: Enter a value above 0 to 1000."},
        {"a stepped diameter of 5000 m", 1, 1, [&] { return m_Object.SetTwoStepSection(1, 1.0, 4.0, 5000.0); },
         "dimension 2 5000 out of range: Enter a value above 0 to 1000."},
        {"a longest length below the shortest of 8 m", 1, 1, [&] { return m_Object.SetRangeBase(5.0); },
         "longest pile length 5 out of range: Enter a value from 8.001 to 1008."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        PileTest::FillFullGeometry(Model().m_PileGeometry);
        ASSERT_EQ(m_Object.SetPileType(row.pileType), 0);
        ASSERT_EQ(m_Object.SetCalcProf(row.calcProf), 0);
        // The snapshot is taken inside the helper, after the type and profile were set, so these
        // preparations don't count as changes.
        ExpectRefused(row.call, row.reason);
    }
    // Reading the range is refused as well while the profile is off, and the output keeps its
    // value.
    ASSERT_EQ(m_Object.SetCalcProf(0), 0);
    double value = -1.0;
    EXPECT_EQ(m_Object.GetRangeTop(value), -1);
    EXPECT_EQ(value, -1.0);
}

// Every limit a range refusal of the lengths' and steps' setters names is one the same call takes,
// entered back as named: a member whose range the other members narrow (the longest length from the
// shortest, an increment size from the range it steps, the third step below the second) names the
// narrower range in force, never its own wider one, whose limits it would then refuse. The range named
// is the narrower one and no wider: it lies within the member's own range (no longest length beyond
// 1e6 m from a shortest above 999,000 m), and the third step's starts above the second step, even
// where both ranges start at 0.
TEST_F(AutomationInputGeometryTest, EveryLimitARangeRefusalNamesIsTakenEnteredBack)
{
    namespace Ranges = Varnek::InputRanges;
    // One starting state of the length members, as floats because it is written directly to them.
    // The type says whether the range is stepped by a given size or divided into a number of equal
    // steps.
    struct CLengths
    {
        float top;
        float base;
        float size;
        PileGeometry::INC_TYPE type;
    };
    // Picked to sit near the limits. From 12.341 to 112.331 by 0.01 is 9999 steps, and 33.33 to
    // 1033.33 spans exactly 1000 m. Values such as 12.341 have no exact float, and near 999,000 m
    // floats are 0.0625 apart, so a limit printed with careless rounding would be refused when
    // entered back.
    const CLengths states[] = {
        {12.341f, 200.0f, 0.01f, PileGeometry::NUM_INC},
        {12.341f, 112.331f, 0.01f, PileGeometry::INC_SIZE},
        {12.341f, 33.33f, 0.0021f, PileGeometry::INC_SIZE},
        {0.5f, 0.501f, 1e-6f, PileGeometry::INC_SIZE},
        {33.33f, 1033.33f, 1.0f, PileGeometry::INC_SIZE},
        {998000.5f, 999000.5f, 0.2f, PileGeometry::INC_SIZE},
        {7.5f, 9.25f, 0.125f, PileGeometry::NUM_INC},
        // From a shortest above 999,000 m the longest's own 1e6 m is narrower than the span and the step.
        {999500.0f, 999600.0f, 1.0f, PileGeometry::INC_SIZE},
    };
    // Writes the members directly, past the range checks of the automation calls, because those
    // would judge each value against whatever the previous case left. The profile is switched on
    // since the range setters are refused without it.
    const auto restore = [&](const CLengths& state) {
        PileGeometry& pile = Model().m_PileGeometry;
        pile.SetCalcProf(1);
        pile.SetIncType(state.type);
        pile.SetNumberInc(3);
        pile.SetRangeTop(state.top);
        pile.SetRangeBase(state.base);
        pile.SetIncSize(state.size);
    };
    // The range a refusal names, and the limits of it that it takes itself: "from" a minimum, and a
    // maximum not "below".
    struct CNamed
    {
        Ranges::CValueRange range{0.0, 0.0};
        // Kept as the text of the message, so that the number entered back is the one a user would
        // read, with its rounding.
        std::vector<std::string> taken;
    };
    // For "Enter a value from 8.001 to 1008." the groups are "from", "8.001", an unmatched third
    // and "1008". The end anchor keeps the closing full stop out of the last number.
    const std::regex refusal(R"(Enter a value (from|above) (\S+) to (below )?(\S+)\.$)");
    const auto namedIn = [&](const std::string& message) {
        CNamed named;
        std::smatch match;
        EXPECT_TRUE(std::regex_search(message, match, refusal)) << message;
        // The failed expectation above doesn't stop the test, and std::stod would throw on an
        // empty group, so an unreadable message returns a range of 0 to 0 with no limits to enter.
        if (match.empty())
            return named;
        named.range = {std::stod(match[2]), std::stod(match[4]), match[1] == "above", Tarko::DIMENSION_NONE,
                       match[3].matched};
        // "above 4" excludes 4 itself, so such a minimum is not entered back. The same goes for a
        // maximum after "below".
        if (match[1] == "from")
            named.taken.push_back(match[2]);
        if (!match[3].matched)
            named.taken.push_back(match[4]);
        return named;
    };
    struct CSetter
    {
        const char* name;
        std::function<short(double)> set;
        Ranges::CValueRange own;
    };
    const CSetter setters[] = {
        {"SetRangeTop", [&](double v) { return m_Object.SetRangeTop(v); }, Ranges::kPileLength},
        {"SetRangeBase", [&](double v) { return m_Object.SetRangeBase(v); }, Ranges::kPileLength},
        {"SetIncSize", [&](double v) { return m_Object.SetIncSize(v); }, Ranges::kLengthIncrement},
    };
    int refused = 0;
    int entered = 0;
    // 8 states, 3 setters and 9 values make 216 calls. The values run from negative through tiny
    // and ordinary to 1e300, far beyond what a float holds.
    for (const CLengths& state : states)
        for (const CSetter& setter : setters)
            for (const double value : {-12.341, 0.0, 1e-12, 0.0005, 5.0, 12.3, 1e5, 2e6, 1e300}) {
                SCOPED_TRACE(::testing::Message() << setter.name << "(" << value << ") from " << state.top << " to "
                                                  << state.base << " by " << state.size);
                // Needed before each value, because an accepted one changes the range the next
                // would be judged against.
                restore(state);
                if (setter.set(value) == 0)
                    continue;
                ++refused;
                // Copied before the limits are entered, as those calls may replace the last error.
                const std::string message = m_Object.LastError();
                SCOPED_TRACE(message);
                const CNamed named = namedIn(message);
                EXPECT_TRUE(setter.own.HoldsStored(named.range.m_dMin) && setter.own.HoldsStored(named.range.m_dMax))
                    << "beyond the member's own range";
                for (const std::string& limit : named.taken) {
                    // Without this, taking the minimum would move the range and the maximum would
                    // be judged against limits the message never named.
                    restore(state);
                    EXPECT_EQ(setter.set(std::stod(limit)), 0) << limit << ": " << m_Object.LastError();
                    ++entered;
                }
            }
    // The third step of a stepped section, below the second.
    for (const double second : {0.0, 2.341, 4.0, 999.5})
        for (const double third : {-1.0, 0.0, second - 1.0, second, 1000.5}) {
            SCOPED_TRACE(::testing::Message() << "SetThreeStepSection, depths " << second << " and " << third);
            // None of these depths should be accepted: for a second step at 4 they are -1, 0, 3, 4
            // and 1000.5, while the allowed range is above 4 to 1000.
            if (m_Object.SetThreeStepSection(1, 1.0, second, 0.8, third, 0.6) == 0)
                continue;
            ++refused;
            const std::string message = m_Object.LastError();
            SCOPED_TRACE(message);
            const CNamed named = namedIn(message);
            // Compared exactly, so the message must print the second depth with enough digits to
            // read back as the same double. At depth 0 it must still say "above" and not "from".
            EXPECT_TRUE(named.range.m_bAboveMin && named.range.m_dMin == second) << "not below the second step";
            // No restore is needed here, since the call passes the second depth along with the
            // third and replaces the whole table.
            for (const std::string& limit : named.taken) {
                EXPECT_EQ(m_Object.SetThreeStepSection(1, 1.0, second, 0.8, std::stod(limit), 0.6), 0)
                    << limit << ": " << m_Object.LastError();
                ++entered;
            }
        }
    // The checks above run only for refused calls, so the counts guard against the test passing
    // because hardly any call was refused or any limit entered.
    EXPECT_GT(refused, 100);
    EXPECT_GT(entered, 100);
}

// A longest length is a length, whatever narrows it: from a shortest of 999,500 m the span the length
// page allows reaches 999,500 + 1000 m and a step of 1 m 999,500 + 9999 m, but no length lies beyond
// 1e6 m, however the range is stepped.
TEST_F(AutomationInputGeometryTest, ALongestLengthIsHeldToALengthsOwnRangeHoweverTheRangeIsStepped)
{
    // 1,000,200 m lies within both narrowing limits, the span's 1,000,500 and the step's
    // 1,009,499, so a length's own maximum is what must refuse it.
    for (const PileGeometry::INC_TYPE type : {PileGeometry::INC_SIZE, PileGeometry::NUM_INC}) {
        SCOPED_TRACE(type == PileGeometry::INC_SIZE ? "stepped by 1 m" : "in 3 equal steps");
        PileGeometry& pile = Model().m_PileGeometry;
        pile.SetCalcProf(1);
        pile.SetIncType(type);
        pile.SetNumberInc(3);
        // Both ends are set again for the second stepping type, because the first pass left the
        // longest length at 1e6.
        pile.SetRangeTop(999500.0f);
        pile.SetRangeBase(999600.0f);
        pile.SetIncSize(1.0f);
        // The refusal names a length's own maximum (the minimum in the figures the range is kept in).
        ExpectRefused([&] { return m_Object.SetRangeBase(1000200.0); }, " to 1e+06.");
        // The maximum itself is included in the range.
        EXPECT_EQ(m_Object.SetRangeBase(1e6), 0) << m_Object.LastError();
        double longest = 0.0;
        ASSERT_EQ(m_Object.GetRangeBase(longest), 0);
        // 1e6 has an exact float, so the value is compared without rounding it first.
        EXPECT_EQ(longest, 1e6);
    }
}

} // namespace
