// Comparisons of the numeric library's vectors for the numeric tests.
#pragma once

#include "numeric/VecTens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <typeinfo>

namespace NumericTest {
// Compares x, y and z one by one, not by distance, and ignores w. The bound is inclusive, so a
// tolerance of 0.0 demands equal components.
inline ::testing::AssertionResult Near(const Vec3<double>& actual, const Vec3<double>& expected, double tolerance)
{
    // A NaN component makes its comparison false and so ends in the failure branch. Two equal
    // infinities fail too, since their difference is NaN.
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance &&
        std::abs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                         << ") is not within " << tolerance << " of (" << expected.x << ", "
                                         << expected.y << ", " << expected.z << ")";
}

inline ::testing::AssertionResult Near(const Vec2<double>& actual, const Vec2<double>& expected, double tolerance)
{
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not within " << tolerance
                                         << " of (" << expected.x << ", " << expected.y << ")";
}

// Runs the call and checks that it throws exactly the exception type with exactly the message.
template <class Exception, class Call>
::testing::AssertionResult ThrowsWithMessage(Call&& call, const std::string& message)
{
    try {
        call();
    } catch (const Exception& error) {
        // The catch clause also accepts derived types, so the dynamic type is compared. A
        // std::out_of_range therefore does not pass where std::logic_error is expected.
        if (typeid(error) != typeid(Exception))
            return ::testing::AssertionFailure() << "threw a type derived from the expected one";
        if (message == error.what())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "message \"" << error.what() << "\", expected \"" << message << "\"";
    } catch (...) {
        // Turning a foreign exception into a failure result keeps it from leaving the helper, so
        // the test can go on to its next check.
        return ::testing::AssertionFailure() << "threw another exception type";
    }
    // Reached only when the call returns normally.
    return ::testing::AssertionFailure() << "did not throw";
}
} // namespace NumericTest
