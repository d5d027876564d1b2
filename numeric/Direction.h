// The six degrees of freedom (three translations, three rotations) by which axes are indexed.
#pragma once

namespace Tarko {
enum class Direction : int {
    X = 1,    // translation along x
    Y = 2,    // translation along y
    Z = 3,    // translation along z
    RotX = 4, // rotation about x
    RotY = 5, // rotation about y
    RotZ = 6, // rotation about z
};

// These four throw std::runtime_error "Unknown axis" for a value outside 1 to 6.
bool IsRot(Direction direction);
bool IsTrans(Direction direction);
// The rotation about, or the translation along, the same axis.
Direction ToRot(Direction direction);
Direction ToTrans(Direction direction);

// The next value; no wrap-around and no check.
Direction& operator++(Direction& direction);
int operator-(Direction a, Direction b);
} // namespace Tarko
