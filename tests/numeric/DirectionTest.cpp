// Tests of the degree-of-freedom enumeration and its conversions.
#include "numeric/Direction.h"

#include "NumericExpect.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {
using Tarko::Direction;

// Checks the six degrees of freedom in Direction: the queries IsRot and IsTrans, the mappings
// ToRot and ToTrans between a translation and the rotation about the same axis, and the
// integer-like increment and difference. The values run from X = 1 to RotZ = 6, with each rotation
// 3 above its translation. Numbers outside that range make the queries and mappings throw.
TEST(DirectionTest, Conversions)
{
    struct Case
    {
        Direction direction;
        bool rotation;
        Direction rot;
        Direction trans;
    };
    const Case cases[] = {
        {Direction::X, false, Direction::RotX, Direction::X},   {Direction::Y, false, Direction::RotY, Direction::Y},
        {Direction::Z, false, Direction::RotZ, Direction::Z},   {Direction::RotX, true, Direction::RotX, Direction::X},
        {Direction::RotY, true, Direction::RotY, Direction::Y}, {Direction::RotZ, true, Direction::RotZ, Direction::Z},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        EXPECT_EQ(Tarko::IsRot(c.direction), c.rotation);
        EXPECT_EQ(Tarko::IsTrans(c.direction), !c.rotation);
        EXPECT_EQ(Tarko::ToRot(c.direction), c.rot);
        EXPECT_EQ(Tarko::ToTrans(c.direction), c.trans);
    }
}

TEST(DirectionTest, UnknownAxis)
{
    // 0 and 7 are the nearest values on either side of the valid range 1 to 6.
    for (const int value : {0, 7, -1}) {
        SCOPED_TRACE(value);
        const auto direction = static_cast<Direction>(value);
        const auto unknown = [](auto call) {
            return NumericTest::ThrowsWithMessage<std::runtime_error>(call, "Unknown axis");
        };
        EXPECT_TRUE(unknown([&] { Tarko::IsRot(direction); }));
        EXPECT_TRUE(unknown([&] { Tarko::IsTrans(direction); }));
        EXPECT_TRUE(unknown([&] { Tarko::ToRot(direction); }));
        EXPECT_TRUE(unknown([&] { Tarko::ToTrans(direction); }));
    }
}

TEST(DirectionTest, IncrementAndDifference)
{
    Direction d = Direction::X;
    EXPECT_EQ(++d, Direction::Y);
    EXPECT_EQ(d, Direction::Y);
    d = Direction::RotZ;
    // The increment does not check its result: 7 is a value that IsRot and the other conversions
    // reject.
    ++d;
    EXPECT_EQ(static_cast<int>(d), 7) << "no wrap-around";
    // Differences are signed distances between the enumeration values: 6 - 1 = 5, and 1 - 4 = -3
    // below.
    EXPECT_EQ(Direction::RotZ - Direction::X, 5);
    EXPECT_EQ(Direction::X - Direction::RotX, -3);
}
} // namespace
