// Tests of the logarithmic law's rule of where a rewritten branch's peak may lie: past its yield point the way the branch heads, and no nearer than the elastic line reaches its peak force.
#include "engine/settlement/LogarithmicLaw.h"

#include <gtest/gtest.h>

namespace {

// A yield point at x1 = 0.001 m and 50 N under k_e = 1e6 N/m: the elastic line reaches a peak of
// 100 N 50 / 1e6 = 5e-5 m from it, at 0.00105 m heading forward (sign +1) and 0.00095 m heading
// back (sign -1). A peak of no more than the yield force may lie at the yield point itself.
TEST(LogarithmicLawTest, APeakLiesPastItsYieldPointNoNearerThanTheElasticLineReachesIt)
{
    struct CRow
    {
        const char* note;
        double sign, wpk, tpk;
        double expected; // m, worked by hand
    };
    const CRow rows[] = {
        {"forward, past yield but nearer than the line", 1.0, 0.00102, 100.0, 0.00105},
        {"forward, at the yield point", 1.0, 0.001, 100.0, 0.00105},
        {"forward, behind the yield point", 1.0, 0.0009, 100.0, 0.00105},
        {"forward, where the line reaches it", 1.0, 0.00105, 100.0, 0.00105},
        {"forward, beyond the line's reach: kept", 1.0, 0.002, 100.0, 0.002},
        {"back, past yield but nearer than the line", -1.0, 0.00098, 100.0, 0.00095},
        {"back, behind the yield point", -1.0, 0.0011, 100.0, 0.00095},
        {"back, beyond the line's reach: kept", -1.0, 0.0005, 100.0, 0.0005},
        {"no rise, behind the yield point: at it", 1.0, 0.0009, 40.0, 0.001},
        {"no rise, ahead: kept", 1.0, 0.0012, 40.0, 0.0012},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.note);
        EXPECT_NEAR(Varnek::Settlement::PeakPastYield(0.001, 50.0, row.wpk, row.tpk, 1e6, row.sign), row.expected,
                    1e-15);
    }
}

} // namespace
