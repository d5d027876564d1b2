// Tests of the prescribed soil displacement the base pressure of a load-transfer result is read against.
#include "engine/model/TZBasePressure.h"

#include <gtest/gtest.h>

namespace {

// Single precision keeps a ground of 100.1 m 1.5e-6 m lower (100.0999985) and one of 42.9 m 1.5e-6
// m higher (42.9000015), as elevations or as depths, and the run's head (the stored level of its
// first node) with it: a row entered at the ground lies that rounding above the head in one datum
// or the other. With 10 mm at the ground and none 20 m below it, the toe 10 m down the pile sees
// 5 mm, whichever way the ground was rounded; a row 1 mm above the head takes no part, and the toe
// then sees nothing.
TEST(TZBasePressureTest, ARowAtTheGroundActsAtTheHeadWhicheverWaySinglePrecisionRoundsIt)
{
    for (const int sign : {1, -1}) {
        for (const double ground : {100.1, 42.9}) {
            SCOPED_TRACE(testing::Message() << (sign == -1 ? "depth " : "elevation ") << ground);
            const double head = sign * static_cast<double>(static_cast<float>(ground)); // signed, as run
            CPileSoilInterfaceData atGround;
            atGround.SetLevel(ground);
            atGround.SetPrescribedSoilDisplacement(0.01);
            CPileSoilInterfaceData below;
            below.SetLevel(ground - sign * 20.0);
            CStageData stage;
            stage.m_AppliedLoads = {atGround, below};
            EXPECT_NEAR(Varnek::PrescribedDisplacementAt(stage, sign, head, head - 10.0), 0.005, 1e-9);

            stage.m_AppliedLoads[0].SetLevel(ground + sign * 0.001);
            EXPECT_NEAR(Varnek::PrescribedDisplacementAt(stage, sign, head, head - 10.0), 0.0, 1e-12);
        }
    }
}

} // namespace
