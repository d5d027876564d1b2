// Tests of the list of design-result triads: copies copy, moves take over and leave the source empty.
#include "engine/model/DesignResultCombinations.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Checks copying and moving of a list of triads, by constructor and by assignment, against an
// untouched sample. The copies made first then serve as the sources of the moves.
CDesignResultCombinationsCollection SampleDesignResultCombinations()
{
    CDesignResultCombinationsCollection collection;
    collection.m_vecTriads = {{1.0, 2.0, 3.0}, {-4.5, 0.0, 1e300}};
    return collection;
}

TEST(DesignResultCombinationsTest, CopiesCopyAndMovesLeaveTheSourceEmpty)
{
    const CDesignResultCombinationsCollection sample = SampleDesignResultCombinations();
    EXPECT_TRUE(CDesignResultCombinationsCollection().m_vecTriads.empty());

    CDesignResultCombinationsCollection copied(sample);
    EXPECT_EQ(copied, sample);
    CDesignResultCombinationsCollection assigned;
    assigned = sample;
    EXPECT_EQ(assigned, sample);

    CDesignResultCombinationsCollection moved(std::move(copied));
    EXPECT_EQ(moved, sample);
    // Reading the source after the move is deliberate, as being empty afterwards is part of the
    // behaviour under test.
    EXPECT_TRUE(copied.m_vecTriads.empty());

    CDesignResultCombinationsCollection target = SampleDesignResultCombinations();
    // The target holds three triads against two in the source, so an assignment that appended or
    // kept old elements would fail the comparison.
    target.m_vecTriads.push_back({7.0, 8.0, 9.0});
    target = std::move(assigned);
    EXPECT_EQ(target, sample);
    EXPECT_TRUE(assigned.m_vecTriads.empty());
}

} // namespace
