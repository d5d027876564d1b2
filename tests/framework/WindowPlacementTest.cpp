// The main window's placement in the user's store: what closing writes, starting reads, and damage refused.
#include "framework/WindowPlacement.h"

#include "support/Registry.h"
#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// Checks that a placement written by CloseTarkoApp comes back unchanged from
// ReadTarkoWindowPlacement, and that damaged text makes the read fail. Each test constructs a
// CKelmTestEnvironment before its first registry call, and both work under this key.
constexpr const char* PROGRAM_KEY = "Software\\Tarko\\Davo";

TEST(WindowPlacementTest, WhatClosingStoresIsReadBackNegativeCoordinatesIncluded)
{
    KelmTest::CKelmTestEnvironment environment;
    Tarko::CWindowPlacement placement;
    EXPECT_FALSE(Tarko::ReadTarkoWindowPlacement(PROGRAM_KEY, placement)) << "nothing stored yet";

    const Tarko::CWindowPlacement cases[] = {
        {50, 60, 950, 760, false}, {-1920, -5, -100, 1000, true}, // a screen left of and above the first
    };
    for (const Tarko::CWindowPlacement& stored : cases) {
        SCOPED_TRACE(stored.m_nLeft);
        // The second pass stores over the first, so a read that returned the older placement would
        // fail the comparison.
        ASSERT_TRUE(Tarko::CloseTarkoApp(PROGRAM_KEY, stored));
        Tarko::CWindowPlacement read;
        ASSERT_TRUE(Tarko::ReadTarkoWindowPlacement(PROGRAM_KEY, read));
        EXPECT_EQ(read, stored);
    }
}

TEST(WindowPlacementTest, ADamagedValueLeavesThePlacementAsItWas)
{
    KelmTest::CKelmTestEnvironment environment;
    // In turn: empty, too few fields, a flag other than 0 or 1, a sixth field, letters for
    // numbers, and a fraction among the coordinates.
    const char* damaged[] = {"", "1 2 3", "1 2 3 4 2", "1 2 3 4 0 5", "a b c d 0", "1 2 3 4.5 0"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        Kelm::CRegistryKey key;
        ASSERT_TRUE(
            Kelm::openRegistryKey(Kelm::REGISTRY_CURRENT_USER, std::string(PROGRAM_KEY) + "\\Workspace", key, true));
        ASSERT_TRUE(Kelm::writeRegistryString(key, "WindowPlacement", text));
        Kelm::closeRegistryKey(key);
        // These values differ from the numbers in the damaged texts, so a partly applied read
        // would show.
        Tarko::CWindowPlacement placement{7, 8, 9, 10, false};
        EXPECT_FALSE(Tarko::ReadTarkoWindowPlacement(PROGRAM_KEY, placement));
        EXPECT_EQ(placement, (Tarko::CWindowPlacement{7, 8, 9, 10, false}));
    }
}

} // namespace
