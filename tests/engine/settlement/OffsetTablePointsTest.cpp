// Tests of the zero-force points of the load-transfer curves' offset tables: the point a table rises through zero force at, and the displacement where it does.
#include "engine/settlement/OffsetTablePoints.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

// Named, not anonymous: the test files of the binary are compiled together.
namespace OffsetTablePointsTest {

using Tarko::Data::CTable;

CTable Table(const std::vector<std::pair<double, double>>& points)
{
    CTable table;
    for (const auto& [x, y] : points)
        table.AddPoint({static_cast<float>(x), static_cast<float>(y)});
    return table;
}

// The zero-force point is a point at zero force that the table rises through: from below (or the
// first point) to above (or the last). A table that falls to zero and rises again only touches zero
// from above, and one that sits on zero meets it on a flat stretch: neither is a zero-force point.
TEST(OffsetTablePointsTest, TheZeroForcePointIsWhereTheTableRisesThroughZero)
{
    struct CRow
    {
        const char* note;
        std::vector<std::pair<double, double>> points;
        int index;
    };
    const CRow rows[] = {
        {"rising through zero", {{-0.01, -50.0}, {0.0, 0.0}, {0.01, 50.0}}, 1},
        {"the first point at zero, rising", {{0.0, 0.0}, {0.01, 50.0}}, 0},
        {"the last point at zero, from below", {{-0.01, -50.0}, {0.0, 0.0}}, 1},
        {"touching zero from above and rising again", {{-0.01, 30.0}, {0.0, 0.0}, {0.01, 30.0}}, 3},
        {"touching zero from above, then rising through it",
         {{-0.03, 30.0}, {-0.02, 0.0}, {-0.01, 30.0}, {0.0, -20.0}, {0.01, 0.0}, {0.02, 40.0}},
         4},
        {"falling to zero beyond a peak", {{-0.01, -50.0}, {0.01, 60.0}, {0.03, 0.0}}, 3},
        {"a residual of zero", {{0.0, 0.0}, {0.01, 0.0}}, 2},
        {"rising onto a residual of zero", {{-0.01, -50.0}, {0.0, 0.0}, {0.01, 0.0}}, 3},
        {"no point at zero", {{-0.01, -50.0}, {0.01, 50.0}}, 2},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.note);
        EXPECT_EQ(Varnek::Settlement::ZeroForceIndex(Table(row.points)), row.index);
    }
}

// Where a segment from below zero to above it meets zero: -10 N at 2 mm to 30 N at 6 mm meets it a
// quarter of the way along, at 3 mm. A segment ending at zero and the one rising on from there meet
// it at one point; a table that meets zero on a falling or flat stretch only has no such point, and
// one that rises through zero twice has none that is the curve's.
TEST(OffsetTablePointsTest, TheRisingZeroForceDisplacementIsInterpolatedAlongItsSegment)
{
    struct CRow
    {
        const char* note;
        std::vector<std::pair<double, double>> points;
        std::optional<double> at; // m
    };
    const CRow rows[] = {
        {"a quarter of the way along", {{0.002, -10.0}, {0.006, 30.0}}, 0.003},
        {"three quarters of the way along", {{0.002, -30.0}, {0.006, 10.0}}, 0.005},
        {"within a longer table", {{-0.02, -80.0}, {-0.01, -60.0}, {0.01, 20.0}, {0.03, 20.0}}, 0.005},
        {"at a point", {{-0.01, -50.0}, {0.004, 0.0}, {0.01, 50.0}}, 0.004},
        {"rising onto a residual of zero", {{-0.01, -50.0}, {0.0, 0.0}, {0.01, 0.0}}, 0.0},
        {"falling through zero only", {{-0.01, 50.0}, {0.01, -50.0}}, std::nullopt},
        {"a residual of zero only", {{0.0, 0.0}, {0.01, 0.0}}, std::nullopt},
        {"rising through zero twice", {{-0.02, -10.0}, {-0.01, 10.0}, {0.0, -10.0}, {0.01, 10.0}}, std::nullopt},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.note);
        const std::optional<double> at = Varnek::Settlement::RisingZeroForceDisplacement(Table(row.points));
        ASSERT_EQ(at.has_value(), row.at.has_value());
        if (row.at) {
            EXPECT_NEAR(*at, *row.at, 1e-9);
        }
    }
}

} // namespace OffsetTablePointsTest
