// Tests of the home of levels: the datum sign, the pile head and toe, the tolerance and the comparison of two levels.
#include "engine/model/Levels.h"

#include "engine/model/PileData.h"

#include "tests/common/CapacityModelBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <compare>
#include <limits>
#include <random>
#include <utility>

// Named, not anonymous: the test files of the binary are compiled together.
namespace LevelsTest {

using PileTest::CCapacityModelBuilder;

// One clay layer whose top is the ground, the pile top `pileTop` below it.
std::unique_ptr<CPileData> Ground(AnalysisOptions::DATUM datum, float ground, float pileTop)
{
    return CCapacityModelBuilder()
        .Datum(datum)
        .PileTop(pileTop)
        .Undrained("Clay", 40e3f, 40e3f)
        .Profile("A")
        .Layer(ground, "Clay")
        .Build();
}

TEST(LevelsTest, TheSignOfEveryDatum)
{
    const struct
    {
        AnalysisOptions::DATUM datum;
        int sign; // with an unknown datum keeping 7
    } rows[] = {
        {AnalysisOptions::DEPTH, -1},   {AnalysisOptions::DEPTH_MUDLINE, -1},        {AnalysisOptions::ELEVATION, 1},
        {AnalysisOptions::USER_DEF, 1}, {static_cast<AnalysisOptions::DATUM>(9), 7},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.datum));
        EXPECT_EQ(Varnek::LevelSign(row.datum, 7), row.sign);
        AnalysisOptions options;
        options.SetDatum(row.datum);
        // A model's own datum outside the list counts as the default datum, an elevation.
        EXPECT_EQ(Varnek::LevelSign(options), row.sign == 7 ? 1 : row.sign);
    }
}

TEST(LevelsTest, TheHeadAndTheToeAsBothAnalysesPlaceThem)
{
    const struct
    {
        const char* note;
        AnalysisOptions::DATUM datum;
        float ground;
        float pileTop;
        double length;
        double head; // by hand, datum coordinate
        double toe;
    } rows[] = {
        {"depth, head at the ground", AnalysisOptions::DEPTH, 0.0f, 0.0f, 10.0, 0.0, 10.0},
        {"depth, buried head", AnalysisOptions::DEPTH, 2.0f, 1.5f, 10.0, 3.5, 13.5},
        {"depth, head above the ground", AnalysisOptions::DEPTH, 0.0f, -1.0f, 10.0, -1.0, 9.0},
        {"elevation, buried head", AnalysisOptions::ELEVATION, 100.1f, 0.3f, 7.8, 99.8, 92.0},
        {"elevation, head above the ground", AnalysisOptions::ELEVATION, 5.0f, -2.0f, 10.0, 7.0, -3.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        auto model = Ground(row.datum, row.ground, row.pileTop);
        const Varnek::CLevels levels(*model, model->m_Stages[0].m_SoilProfiles[0]);
        // The ground and the head as single precision keeps them: within its rounding of the hand value.
        EXPECT_EQ(levels.GroundLevel(), row.ground);
        EXPECT_NEAR(levels.HeadLevel(), row.head, 1e-5);
        EXPECT_TRUE(levels.IsSame(levels.HeadLevel(), row.head));
        EXPECT_NEAR(levels.ToeLevel(row.length), row.toe, 1e-5);
        EXPECT_DOUBLE_EQ(levels.DepthBelowHead(levels.ToeLevel(row.length)), row.length);
        // The ends signed: the head above the toe by the length in either datum.
        const Varnek::CPileEnds ends = levels.Ends(row.length);
        EXPECT_DOUBLE_EQ(ends.m_dHead - ends.m_dToe, row.length);
        // The ends are made from the figures entered; the head kept is the float of that one.
        EXPECT_DOUBLE_EQ(ends.m_dHead, levels.Signed(row.head));
        EXPECT_TRUE(levels.IsSameSigned(ends.m_dHead, levels.Signed(levels.HeadLevel())));
    }
}

TEST(LevelsTest, TwoLevelsAreOneOnlyWithinTheRoundingOfTheLevelsTheyAreMadeFrom)
{
    // Ground 100.1 m (kept 1.5e-6 m low), pile top 0: levels near 92 m are 7.6e-6 m apart in single
    // precision, so the float kept for a level entered lies up to 3.8e-6 m from it, and a toe made
    // from the ground carries the ground's rounding too.
    auto elevation = Ground(AnalysisOptions::ELEVATION, 100.1f, 0.0f);
    const Varnek::CLevels high(*elevation, elevation->m_Stages[0].m_SoilProfiles[0]);
    auto depth = Ground(AnalysisOptions::DEPTH, 0.0f, 0.0f);
    const Varnek::CLevels low(*depth, depth->m_Stages[0].m_SoilProfiles[0]);
    const struct
    {
        const char* note;
        const Varnek::CLevels& levels;
        double a;
        double b;
        int order; // -1: a below b, 0 one level, +1 a above b
    } rows[] = {
        {"a point entered and the level kept for it", high, 92.3, Varnek::CalculationLevel(92.3), 0},
        {"a point entered at the toe of 7.8 m and the toe kept", high, 92.3,
         Varnek::CalculationLevel(high.ToeLevel(7.8)), 0},
        {"a toe near 0 made from the ground of 100.1 m", high, 0.6, Varnek::CalculationLevel(high.ToeLevel(99.5)), 0},
        {"1 mm apart near 92 m", high, 92.301, 92.3, 1},
        {"0.1 mm apart near 92 m", high, 92.2999, 92.3, -1},
        {"depth: a point and its float", low, 7.81, Varnek::CalculationLevel(7.81), 0},
        {"depth: 0.1 mm deeper lies below", low, 7.8101, 7.81, -1},
        {"depth: 1 m shallower lies above", low, 6.81, 7.81, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        EXPECT_EQ(row.levels.IsSame(row.a, row.b), row.order == 0);
        EXPECT_EQ(row.levels.IsAbove(row.a, row.b), row.order > 0);
        EXPECT_EQ(row.levels.IsBelow(row.a, row.b), row.order < 0);
        EXPECT_EQ(row.levels.IsAtOrAbove(row.a, row.b), row.order >= 0);
        EXPECT_EQ(row.levels.IsAtOrBelow(row.a, row.b), row.order <= 0);
        // The same order on signed levels, and from the other side.
        const double sa = row.levels.Signed(row.a);
        const double sb = row.levels.Signed(row.b);
        EXPECT_EQ(row.levels.IsAboveSigned(sa, sb), row.order > 0);
        EXPECT_EQ(row.levels.IsBelowSigned(sb, sa), row.order > 0);
        EXPECT_EQ(row.levels.IsSameSigned(sa, sb), row.order == 0);
        EXPECT_EQ(row.levels.OnLevel(row.a, row.b), row.order == 0 ? row.b : row.a);
    }
}

TEST(LevelsTest, EveryToeKeptInSinglePrecisionIsTheToeEntered)
{
    // The capacity analysis keeps a toe as the float of the head (the ground as entered less the pile
    // top position as entered) less the length; the settlement analysis as the head less the length.
    // Each is one level with the toe worked in double precision from the values entered in
    // millimetres, over grounds from -10,000 to 10,000 m, pile tops and lengths of every size a pile
    // has, in both datums; so is the head, and a point 1 mm off either is not.
    std::mt19937 random(20240611);
    std::uniform_real_distribution<double> groundOf(-10000.0, 10000.0);
    std::uniform_real_distribution<double> pileTopOf(-3.0, 8.0);
    std::uniform_real_distribution<double> lengthOf(1.0, 90.0);
    const auto millimetres = [](double value) { return std::round(value * 1000.0) / 1000.0; };
    for (int i = 0; i < 4000; ++i) {
        const bool elevation = i % 2 == 0;
        const double ground = millimetres(i % 4 < 2 ? groundOf(random) : groundOf(random) / 20.0);
        const double pileTop = millimetres(pileTopOf(random));
        const double entered = millimetres(lengthOf(random));
        const double length = static_cast<float>(entered); // as the model keeps a length
        auto model = Ground(elevation ? AnalysisOptions::ELEVATION : AnalysisOptions::DEPTH, static_cast<float>(ground),
                            static_cast<float>(pileTop));
        const Varnek::CLevels levels(*model, model->m_Stages[0].m_SoilProfiles[0]);
        const double s = elevation ? 1.0 : -1.0;
        const double head = ground - s * pileTop;
        const double toe = head - s * entered;
        SCOPED_TRACE(::testing::Message() << "ground " << ground << " pile top " << pileTop << " length " << length);
        EXPECT_TRUE(levels.IsSame(Varnek::CalculationLevel(levels.ToeLevel(length)), toe));
        EXPECT_TRUE(levels.IsSame(levels.Signed(levels.Ends(length).m_dToe), toe));
        EXPECT_TRUE(levels.IsSame(levels.HeadLevel(), head));
        EXPECT_FALSE(levels.IsSame(levels.ToeLevel(length), toe + 0.001));
        EXPECT_FALSE(levels.IsSame(levels.HeadLevel(), head - 0.001));
    }
}

TEST(LevelsTest, ALevelAtAnEndOfThePileLiesAtIt)
{
    // Ground 100.1 m kept 1.5e-6 m low: the head and the toe of a pile of 10 m lie that rounding below
    // the levels entered for them.
    auto model = Ground(AnalysisOptions::ELEVATION, 100.1f, 0.0f);
    const Varnek::CPileEnds ends =
        Varnek::CLevels(*model, model->m_Stages[0].m_SoilProfiles[0]).Ends(static_cast<double>(10.0f));
    const struct
    {
        const char* note;
        double level; // entered
        bool aboveHead;
        bool belowToe;
        double onThePile;
    } rows[] = {
        {"at the ground", 100.1, false, false, ends.m_dHead},
        {"at the toe", 90.1, false, false, ends.m_dToe},
        {"1 mm above the head", 100.101, true, false, 100.101},
        {"1 mm below the toe", 90.099, false, true, 90.099},
        {"between", 95.0, false, false, 95.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        EXPECT_EQ(ends.IsAboveHead(row.level), row.aboveHead);
        EXPECT_EQ(ends.IsBelowToe(row.level), row.belowToe);
        EXPECT_EQ(ends.OnThePile(row.level), row.onThePile);
        EXPECT_EQ(ends.IsOnThePile(row.level), !row.aboveHead && !row.belowToe);
    }
}

TEST(LevelsTest, LevelsADepthFromTheGroundOrFromAnotherLevel)
{
    // By hand: under a depth datum a level d below is the depth plus d, under an elevation datum the
    // elevation less d; a height above is the other way.
    const struct
    {
        AnalysisOptions::DATUM datum;
        float ground;
        double depth;
        double belowGround; // datum coordinate, from the ground as entered
        double belowKept;   // datum coordinate, from the ground as single precision keeps it
    } rows[] = {
        {AnalysisOptions::DEPTH, 2.0f, 7.5, 9.5, 9.5},
        {AnalysisOptions::DEPTH, -15.3f, 20.0, -15.3 + 20.0, static_cast<double>(-15.3f) + 20.0},
        {AnalysisOptions::ELEVATION, 42.9f, 20.0, 42.9 - 20.0, static_cast<double>(42.9f) - 20.0},
        {AnalysisOptions::ELEVATION, 5000.0f, 0.25, 4999.75, 4999.75},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(row.datum) << " ground " << row.ground);
        auto model = Ground(row.datum, row.ground, 0.0f);
        const Varnek::CLevels levels(*model, model->m_Stages[0].m_SoilProfiles[0]);
        // From the ground as entered (-15.3 m, kept as -15.3000002 m, is -15.3 m again).
        EXPECT_EQ(levels.LevelBelowGround(row.depth), row.belowGround);
        EXPECT_EQ(levels.DepthBelowGround(row.belowGround), row.depth);
        // From a level as it is given.
        EXPECT_EQ(levels.LevelBelow(row.ground, row.depth), row.belowKept);
        EXPECT_EQ(levels.LevelAbove(row.belowKept, row.depth), static_cast<double>(row.ground));
        EXPECT_EQ(levels.DepthBelow(row.belowKept, row.ground), row.depth);
        EXPECT_TRUE(levels.IsBelow(levels.LevelBelowGround(row.depth), row.ground));
    }
}

TEST(LevelsTest, LevelsOfNoProfileCompareWithinTheirOwnRounding)
{
    // A stage's groundwater points and stress increments: one level where single precision keeps
    // them as one (it keeps levels 2^-13 m = 0.12 mm apart at 1234.56 m, 2^-11 m = 0.49 mm apart at
    // 4096 m) or they lie within a micrometre.
    const struct
    {
        int sign;
        double a;
        double b;
        std::partial_ordering order; // of a against b, upwards
    } rows[] = {
        {1, 1234.56, 1234.5599, std::partial_ordering::greater},
        {1, 4096.001, 4096.0009, std::partial_ordering::equivalent},
        {-1, 4096.001, 4096.0015, std::partial_ordering::greater},
        {1, 1234.56, 1234.55, std::partial_ordering::greater},
        {-1, 1234.56, 1234.55, std::partial_ordering::less},
        {-1, 1234.5599, 1234.56, std::partial_ordering::greater},
        {-1, 1.0, 1.000002, std::partial_ordering::greater},
        {1, 1.0, 1.000001, std::partial_ordering::equivalent},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.sign << ": " << row.a << " against " << row.b);
        EXPECT_EQ(Varnek::CompareDatumLevels(row.a, row.b, row.sign), row.order);
    }
}

// A value that is not a number is no level: it is at no level, above none and below none, itself
// included, so a pile has no such level on it and no end to move it onto.
TEST(LevelsTest, ANumberThatIsNoLevelLiesAtNoLevelAndOnNoSideOfAny)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(Varnek::CompareLevels(nan, 1.0, 1e-6), std::partial_ordering::unordered);
    EXPECT_EQ(Varnek::CompareLevels(1.0, nan, 1e-6), std::partial_ordering::unordered);
    EXPECT_EQ(Varnek::CompareDatumLevels(nan, nan, -1), std::partial_ordering::unordered);

    auto model = Ground(AnalysisOptions::ELEVATION, 100.1f, 0.0f);
    const Varnek::CLevels levels(*model, model->m_Stages[0].m_SoilProfiles[0]);
    for (const double other : {nan, 100.1, 90.0}) {
        SCOPED_TRACE(other);
        for (const auto& [a, b] : {std::pair{nan, other}, std::pair{other, nan}}) {
            if (!std::isnan(a) && !std::isnan(b))
                continue;
            EXPECT_FALSE(levels.IsSame(a, b));
            EXPECT_FALSE(levels.IsAbove(a, b));
            EXPECT_FALSE(levels.IsBelow(a, b));
            EXPECT_FALSE(levels.IsAtOrAbove(a, b));
            EXPECT_FALSE(levels.IsAtOrBelow(a, b));
        }
    }
    const Varnek::CPileEnds ends = levels.Ends(10.0);
    EXPECT_FALSE(ends.IsOnThePile(nan));
    EXPECT_FALSE(ends.IsAboveHead(nan));
    EXPECT_FALSE(ends.IsBelowToe(nan));
    EXPECT_TRUE(std::isnan(ends.OnThePile(nan)));
    EXPECT_TRUE(ends.IsOnThePile(ends.m_dToe));
}

} // namespace LevelsTest
