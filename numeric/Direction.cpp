// Degrees of freedom and their conversions.
#include "numeric/Direction.h"

#include <stdexcept>

namespace Tarko {
namespace {
// The axis 0, 1 or 2 of a direction, translation or rotation alike.
int AxisIndex(Direction direction)
{
    const int value = static_cast<int>(direction);
    if (value < static_cast<int>(Direction::X) || value > static_cast<int>(Direction::RotZ))
        throw std::runtime_error("Unknown axis");
    // Y (2) and RotY (5) both give 1.
    return (value - 1) % 3;
}
} // namespace

bool IsRot(Direction direction)
{
    // Called only for its range check; the index is not needed.
    AxisIndex(direction);
    // Relies on the rotations being numbered after all the translations.
    return direction >= Direction::RotX;
}

bool IsTrans(Direction direction) { return !IsRot(direction); }

Direction ToRot(Direction direction)
{
    // Y gives 4 + 1 = RotY, and a rotation maps to itself.
    return static_cast<Direction>(static_cast<int>(Direction::RotX) + AxisIndex(direction));
}

Direction ToTrans(Direction direction)
{
    return static_cast<Direction>(static_cast<int>(Direction::X) + AxisIndex(direction));
}

Direction& operator++(Direction& direction)
{
    // Stepping past RotZ gives 7, which can end a loop but makes the conversions above throw.
    direction = static_cast<Direction>(static_cast<int>(direction) + 1);
    return direction;
}

int operator-(Direction a, Direction b) { return static_cast<int>(a) - static_cast<int>(b); }
} // namespace Tarko
