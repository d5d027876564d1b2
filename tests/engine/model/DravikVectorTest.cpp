// Tests of the settlement sequence: element handling and how copies and assignments carry the flag.
#include "engine/model/DravikVector.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// Exercises a sequence that stores elements much as a standard vector does and carries one boolean
// flag beside them. The Texts helper builds string sequences with a chosen flag, and the copy test
// draws its sources and targets from it. One test follows the elements through growth, insertion
// and removal; the other follows the flag through copy construction, assignment, move and
// self-assignment.
CDravikVector<std::string> Texts(std::initializer_list<const char*> texts, bool flag)
{
    CDravikVector<std::string> result;
    for (const char* text : texts)
        result.push_back(text);
    result.SetFlag(flag);
    return result;
}

TEST(DravikVectorTest, SequenceKeepsElementsThroughResizeAppendAndRemoval)
{
    CDravikVector<double> values;
    EXPECT_TRUE(values.GetFlag()) << "a new sequence has its flag set";
    EXPECT_TRUE(values.empty());

    values.push_back(1.5);
    values.push_back(-2.0);
    values.resize(4);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[0], 1.5);
    EXPECT_EQ(values[1], -2.0);
    EXPECT_EQ(values[3], 0.0);

    values.pop_back();
    values.insert(values.begin(), 9.0);
    // At this point the sequence is 9.0, 1.5, -2.0, 0.0, so index 2 is the -2.0; what remains sums
    // to 10.5.
    values.erase(values.begin() + 2);
    double sum = 0.0;
    for (double value : values)
        sum += value;
    EXPECT_EQ(values.size(), 3u);
    EXPECT_EQ(sum, 9.0 + 1.5 + 0.0);
}

TEST(DravikVectorTest, CopiesCarryTheFlagAndAnEmptySourceLeavesIt)
{
    const CDravikVector<std::string> source = Texts({"a", "b"}, false);

    const CDravikVector<std::string> copied(source);
    EXPECT_EQ(copied.size(), 2u);
    EXPECT_FALSE(copied.GetFlag());

    CDravikVector<std::string> target = Texts({"x", "y", "z"}, true);
    target = source;
    EXPECT_EQ(target, source);
    EXPECT_FALSE(target.GetFlag()) << "a non-empty source gives its flag";

    const CDravikVector<std::string> empty = Texts({}, true);
    // The target's flag is false from the step before and the source's is true, so a false flag
    // afterwards shows it was not taken over.
    target = empty;
    EXPECT_TRUE(target.empty());
    EXPECT_FALSE(target.GetFlag()) << "an empty source leaves the target's flag";

    CDravikVector<std::string> moved = Texts({"m"}, true);
    target = std::move(moved);
    EXPECT_EQ(target.size(), 1u);
    EXPECT_TRUE(target.GetFlag());

    CDravikVector<std::string> self = Texts({"s"}, false);
    const CDravikVector<std::string>& alias = self;
    // Source and target are one object here: an assignment that cleared the target before copying
    // would lose "s".
    self = alias;
    EXPECT_EQ(self.size(), 1u);
    EXPECT_FALSE(self.GetFlag());
}

} // namespace
