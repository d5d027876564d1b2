// Tests of the clamped reading of a curve table and its slope: ends held, linear between, empty and one-point tables.
#include "engine/design/ClampedTableRead.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

Tarko::Data::CTable TableOf(std::initializer_list<Tarko::Data::CTable::Point> points)
{
    Tarko::Data::CTable table;
    for (const auto& point : points)
        table.AddPoint(point);
    return table;
}

TEST(ClampedTableReadTest, HoldsTheEndsAndInterpolatesBetween)
{
    // A softening curve: (-0.01, -500), (0, 0), (0.01, 1000), (0.03, 800).
    const Tarko::Data::CTable curve = TableOf({{0.01f, 1000.0f}, {-0.01f, -500.0f}, {0.0f, 0.0f}, {0.03f, 800.0f}});
    struct Case
    {
        const char* note;
        double x, y;
    };
    const Case cases[] = {
        {"far below the first point: its force", -1.0, -500.0},
        {"at the first point", -0.01f, -500.0},
        {"halfway up the first segment", -0.005f, -250.0},
        {"at an inner point", 0.0, 0.0},
        {"a quarter into the softening segment: 1000 - 200/4", 0.015f, 950.0},
        {"at the last point", 0.03f, 800.0},
        {"beyond the last point: its force", 5.0, 800.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_NEAR(Varnek::ClampedTableValue(curve, c.x), c.y, 1e-3);
    }
    // Read in double between the single-precision points: 1e-9 m into a 0.01 m segment of 1000 N
    // gives 1e-4 N, which a reading in single precision would lose.
    EXPECT_NEAR(Varnek::ClampedTableValue(curve, 1e-9), 1e-4, 1e-9);
}

TEST(ClampedTableReadTest, TheSlopeIsTheSegmentsFromThePointOnAndNoneBeyondTheEnds)
{
    // The same softening curve: slopes 50000, 100000 and -10000 N/m on its three segments.
    const Tarko::Data::CTable curve = TableOf({{0.01f, 1000.0f}, {-0.01f, -500.0f}, {0.0f, 0.0f}, {0.03f, 800.0f}});
    struct Case
    {
        const char* note;
        double x, slope;
    };
    const Case cases[] = {
        {"below the first point", -1.0, 0.0},
        {"at the first point: the first segment", -0.01f, 50000.0},
        {"at an inner point: the segment beyond it", 0.0, 100000.0},
        {"on the softening segment", 0.02, -10000.0},
        {"at the last point: held beyond it", 0.03f, 0.0},
        {"beyond the last point", 5.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_NEAR(Varnek::ClampedTableSlope(curve, c.x), c.slope, 1e-6 * 100000.0);
    }
    const Tarko::Data::CTable single = TableOf({{0.0f, 5.0f}});
    EXPECT_EQ(Varnek::ClampedTableSlope(Tarko::Data::CTable(), 0.0), 0.0);
    EXPECT_EQ(Varnek::ClampedTableSlope(single, 0.0), 0.0);
}

TEST(ClampedTableReadTest, EmptyAndOnePointTables)
{
    const Tarko::Data::CTable empty;
    const Tarko::Data::CTable single = TableOf({{0.0f, 0.0f}});
    const Tarko::Data::CTable offset = TableOf({{0.02f, 40.0f}});
    for (double x : {-1.0, 0.0, 0.02, 3.0}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(Varnek::ClampedTableValue(empty, x), 0.0);
        EXPECT_EQ(Varnek::ClampedTableValue(single, x), 0.0);
        EXPECT_EQ(Varnek::ClampedTableValue(offset, x), 40.0);
    }
}

} // namespace
