// Tests of Tarko::Intersect: line parameters of crossing, touching, parallel and degenerate segments.
#include "framework/Intersect.h"

#include <gtest/gtest.h>

namespace {

TEST(IntersectTest, GivesTheParametersAlongBothSegments)
{
    struct Case
    {
        double p1x, p1y, p2x, p2y, q1x, q1y, q2x, q2y;
        bool meets;
        double s, u;
        const char* note;
    };
    // Hand-worked: the diagonals of the square (0,0)-(2,2) meet at their middles; the line y = 1
    // meets the segment (0,0)-(4,4) at a quarter of it and the segment (0,1)-(1,1) past its end.
    const Case cases[] = {
        {0, 0, 2, 2, 0, 2, 2, 0, true, 0.5, 0.5, "diagonals cross at their middles"},
        {0, 0, 4, 4, 0, 1, 1, 1, true, 0.25, 1.0, "meeting at the end of the second segment"},
        {0, 0, 1, 0, 3, -1, 3, 1, true, 3.0, 0.5, "meeting beyond the first segment"},
        {0, 0, 1, 1, 0, 1, 1, 2, false, -7, -7, "parallel lines"},
        {0, 0, 0, 0, 0, 1, 1, 2, false, -7, -7, "a segment without length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        double s = -7.0, u = -7.0;
        EXPECT_EQ(Tarko::Intersect(c.p1x, c.p1y, c.p2x, c.p2y, c.q1x, c.q1y, c.q2x, c.q2y, s, u), c.meets);
        EXPECT_DOUBLE_EQ(s, c.s);
        EXPECT_DOUBLE_EQ(u, c.u);
    }
}

} // namespace
