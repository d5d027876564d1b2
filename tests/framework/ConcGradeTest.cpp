// Conversion of concrete strengths between cube and cylinder specimens.
#include "framework/ConcGrade.h"

#include "framework/MatConc.h"

#include <gtest/gtest.h>

using Tarko::Data::Design::CConcGrade;
using Tarko::Data::Design::CMatConc;

// Checks ConvertTo, which takes the specimen type wanted and a strength measured on the other
// type. Between two strength classes it interpolates linearly: a cube strength of 27.5 MPa lies
// midway between 25 and 30, giving 22.5. Outside the table the ratio of the nearest class applies,
// and an unknown type returns the strength unchanged.
TEST(ConcGradeTest, ConvertsAlongTheStrengthClasses)
{
    struct Row
    {
        const char* note;
        int type;
        double in;
        double out;
    };
    const Row rows[] = {
        {"C30/37 class cube to cylinder", CMatConc::CYLINDER, 37e6, 30e6},
        {"C30/37 class cylinder to cube", CMatConc::CUBE, 30e6, 37e6},
        {"between C20/25 and C25/30", CMatConc::CYLINDER, 27.5e6, 22.5e6},
        {"below the table, ratio of C8/10", CMatConc::CYLINDER, 5e6, 4e6},
        {"above the table, ratio of C90/105", CMatConc::CUBE, 120e6, 120e6 * 105.0 / 90.0},
        {"zero strength", CMatConc::CYLINDER, 0.0, 0.0},
        {"unknown type", 7, 25e6, 25e6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        EXPECT_NEAR(CConcGrade::ConvertTo(row.type, row.in), row.out, 1e-6);
    }
}

TEST(ConcGradeTest, BothDirectionsAreInverse)
{
    // The range starts below the lowest class and ends above the highest, so both ratio ranges and
    // the interpolated part are covered.
    for (double cube = 6e6; cube < 130e6; cube += 3.7e6) {
        SCOPED_TRACE(cube);
        const double cylinder = CConcGrade::ConvertTo(CMatConc::CYLINDER, cube);
        EXPECT_LT(cylinder, cube);
        EXPECT_NEAR(CConcGrade::ConvertTo(CMatConc::CUBE, cylinder), cube, 1e-3);
    }
}
