// Tests of CSortingPrescDisp: insertion in level order, clipping to the limits, end points, copies.
#include "engine/settlement/SortingPrescDisp.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace {

// Checks how a list of prescribed soil displacements is kept in descending level order and then
// fitted between a top and a bottom limit. Points go in through AddItem in arbitrary order, each
// one placed by its level. Finish then drops or moves points outside the limits and adds the
// missing end points, so the limits have to be set before it runs. The table-driven tests build
// input and expectation from the same small level and displacement pair, while the others look at
// the raw list before finishing.
struct PrescribedPoint
{
    double level;
    double displacement;
};

CPileSoilInterfaceData Record(double level, double displacement, const std::string& name = "Row")
{
    CPileSoilInterfaceData record(name);
    record.SetLevel(level);
    // The load is non-zero so that a record given by a test can be told from an end point added by
    // Finish, which carries 0.
    record.SetAppliedLoad(1000.0);
    record.SetPrescribedSoilDisplacement(displacement);
    return record;
}

// A finished sorter of the points, limits top 3 and bottom -10.
CSortingPrescDisp Finished(const std::vector<PrescribedPoint>& points)
{
    CSortingPrescDisp sorter;
    sorter.SetLimits(3.0, -10.0);
    for (const PrescribedPoint& point : points)
        sorter.AddItem(Record(point.level, point.displacement));
    // Until this call the list holds just the points added, in level order; clipping and end
    // points come from here.
    sorter.Finish();
    return sorter;
}

TEST(SortingPrescDispTest, FinishClipsToTheLimitsAndAddsEndPoints)
{
    struct Case
    {
        const char* note;
        std::vector<PrescribedPoint> given;
        std::vector<PrescribedPoint> finished;
    };
    // Rows may list their points in either level order, but the expected lists start at the top.
    // An added end point repeats the displacement of the nearest remaining point and is not
    // interpolated: in the first row the top at 3 gets 0.02 from level 0, although the dropped
    // point at 5 had 0.01.
    const Case cases[] = {
        {"the point above the top goes; a top and a bottom point are added",
         {{5.0, 0.01}, {0.0, 0.02}, {-5.0, 0.03}},
         {{3.0, 0.02}, {0.0, 0.02}, {-5.0, 0.03}, {-10.0, 0.03}}},
        {"a point below the bottom moves onto it, its displacement interpolated there: 0.01 + 0.02 x 10 / 20",
         {{-20.0, 0.03}, {0.0, 0.01}},
         {{3.0, 0.01}, {0.0, 0.01}, {-10.0, 0.02}}},
        {"a single point below the bottom stays; top and bottom points carry its displacement",
         {{-20.0, 0.03}},
         {{3.0, 0.03}, {-20.0, 0.03}, {-10.0, 0.03}}},
        {"of several points below the bottom only the first stays, and it moves: 0.01 + 0.01 x 10 / 15",
         {{0.0, 0.01}, {-15.0, 0.02}, {-30.0, 0.5}, {-40.0, 0.9}},
         {{3.0, 0.01}, {0.0, 0.01}, {-10.0, 0.01 + 0.01 * 10.0 / 15.0}}},
        {"points on both limits need no end points", {{-10.0, 0.04}, {3.0, 0.01}}, {{3.0, 0.01}, {-10.0, 0.04}}},
        {"every point above the top: the last stays",
         {{8.0, 0.01}, {6.0, 0.02}},
         {{3.0, 0.02}, {6.0, 0.02}, {-10.0, 0.02}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        const CSortingPrescDisp sorter = Finished(c.given);
        // Stops the test on a wrong count, since the loop below indexes the sorter's list by the
        // expected size.
        ASSERT_EQ(sorter.m_Points.size(), c.finished.size());
        for (std::size_t i = 0; i < c.finished.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(sorter.m_Points[i].GetLevel(), c.finished[i].level, 1e-12);
            // A small tolerance is needed because points moved onto the bottom have interpolated
            // displacements, such as 0.01 + 0.01 x 10 / 15 = 0.016667.
            EXPECT_NEAR(sorter.m_Points[i].GetPrescribedSoilDisplacement(), c.finished[i].displacement, 1e-15);
        }
    }
}

// A limit given as single precision keeps it, a little below the level entered (100.1 m kept as
// 100.0999985) or above it (42.9 m as 42.9000015), is that level; the settlement run's toe is made
// from the figures entered. A displacement entered at an end is that end's one point, on the end: no
// end point is added beside it, and the points beyond it go.
TEST(SortingPrescDispTest, ADisplacementEnteredAtAnEndIsThatEndsOnePoint)
{
    // The two figures round in opposite directions, and a plain comparison would fail differently
    // for each. With 100.1 the top lies just below the entered point, which would be dropped as
    // outside; with 42.9 the top lies just above it, and a second point would be added beside it.
    for (const double entered : {100.1, 42.9}) {
        SCOPED_TRACE(entered);
        const double top = static_cast<float>(entered);
        // Computed in double precision exactly as the fourth point's level, so only the top
        // differs from what was entered.
        const double bottom = entered - 20.0;
        // Guards the premise: a figure that single precision holds exactly would make the test
        // pass without trying the rounding.
        ASSERT_NE(top, entered);
        CSortingPrescDisp sorter;
        sorter.SetLimits(top, bottom);
        for (const auto& [level, displacement] :
             {std::pair{entered + 5.0, 0.05}, std::pair{entered, 0.02}, std::pair{entered - 10.0, 0.015},
              std::pair{entered - 20.0, 0.01}, std::pair{entered - 25.0, 0.0}})
            sorter.AddItem(Record(level, displacement));
        sorter.Finish();
        const std::vector<PrescribedPoint> expected{{top, 0.02}, {entered - 10.0, 0.015}, {bottom, 0.01}};
        ASSERT_EQ(sorter.m_Points.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            // Exact equality is meant here: the end point has to take the limit's own value, not
            // the nearly equal level entered.
            EXPECT_EQ(sorter.m_Points[i].GetLevel(), expected[i].level);
            EXPECT_EQ(sorter.m_Points[i].GetPrescribedSoilDisplacement(), expected[i].displacement);
        }
    }
}

TEST(SortingPrescDispTest, AddedEndPointsCarryNoLoad)
{
    // One point between the limits gives three after Finish: added top, given point, added bottom.
    // Indices 0 and 2 are therefore the added ones.
    const CSortingPrescDisp sorter = Finished({{0.0, 0.02}});
    ASSERT_EQ(sorter.m_Points.size(), 3u);
    for (const std::size_t i : {std::size_t{0}, std::size_t{2}}) {
        EXPECT_EQ(sorter.m_Points[i].Name(), "Applied Load/Disp #");
        // An end point copied whole from its neighbour would show 1000 here; just the displacement
        // is taken over.
        EXPECT_EQ(sorter.m_Points[i].GetAppliedLoad(), 0.0);
    }
    EXPECT_EQ(sorter.m_Points[1].GetAppliedLoad(), 1000.0);
}

TEST(SortingPrescDispTest, PointsOfOneLevelKeepTheirOrderOfArrival)
{
    // Neither limits nor Finish are used, so the order seen is the work of AddItem alone.
    CSortingPrescDisp sorter;
    sorter.AddItem(Record(-2.0, 0.0, "first at -2"));
    sorter.AddItem(Record(1.0, 0.0, "at 1"));
    // A point equal in level to one already present goes after it, yet still before the lower
    // levels.
    sorter.AddItem(Record(-2.0, 0.0, "second at -2"));
    sorter.AddItem(Record(-7.0, 0.0, "at -7"));
    sorter.AddItem(Record(-2.0, 0.0, "third at -2"));
    std::vector<std::string> names;
    for (const CPileSoilInterfaceData& point : sorter.m_Points)
        names.push_back(point.Name());
    EXPECT_EQ(names, (std::vector<std::string>{"at 1", "first at -2", "second at -2", "third at -2", "at -7"}));
}

TEST(SortingPrescDispTest, InsertAtPlacesBeforeThePositionOrAtTheEnd)
{
    // All levels are equal, so the result depends on the positions given. The list grows as b,
    // then a b, then a b d with position 2 equal to the size, then a b c d with position 2 now in
    // front of d.
    CSortingPrescDisp sorter;
    sorter.InsertAt(0, Record(0.0, 0.0, "b"));
    sorter.InsertAt(0, Record(0.0, 0.0, "a"));
    sorter.InsertAt(2, Record(0.0, 0.0, "d"));
    sorter.InsertAt(2, Record(0.0, 0.0, "c"));
    std::vector<std::string> names;
    for (const CPileSoilInterfaceData& point : sorter.m_Points)
        names.push_back(point.Name());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(SortingPrescDispTest, FinishOfAnEmptyListDoesNothing)
{
    CSortingPrescDisp sorter;
    sorter.SetLimits(3.0, -10.0);
    // With no point there is no displacement for an end point to carry, so none is added even
    // though limits are set.
    sorter.Finish();
    EXPECT_TRUE(sorter.m_Points.empty());
    EXPECT_TRUE(sorter.m_Points.GetFlag());
}

TEST(SortingPrescDispTest, CopiesCarryThePointsAndBothLimits)
{
    CSortingPrescDisp original;
    original.SetLimits(2.0, -8.0);
    original.AddItem(Record(0.0, 0.01));
    CSortingPrescDisp copy(original);
    // Adding to the copy must leave the original at one point, which shows that the two do not
    // share their list.
    copy.AddItem(Record(-1.0, 0.02));
    EXPECT_EQ(original.m_Points.size(), 1u);
    EXPECT_EQ(copy.m_Points.size(), 2u);
    EXPECT_EQ(copy.m_dTop, 2.0);
    EXPECT_EQ(copy.m_dBottom, -8.0);

    CSortingPrescDisp assigned;
    // The target was built without limits, so the values checked below can only have come through
    // the assignment.
    assigned = copy;
    EXPECT_EQ(assigned.m_Points, copy.m_Points);
    EXPECT_EQ(assigned.m_dTop, 2.0);
    EXPECT_EQ(assigned.m_dBottom, -8.0);
}

} // namespace
