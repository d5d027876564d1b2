// Tests of the position list of (material type, material number) pairs.
#include "engine/model/MaterialIndex.h"

#include <gtest/gtest.h>

namespace {

// Positions count from 1 in the order of adding, so (2, 1), added third, is found at 3, and -1
// means that no position holds the pair.
TEST(MaterialIndexTest, FindsPairsByPositionAndBack)
{
    MaterialIndex index;
    EXPECT_EQ(index.GetMaterialIndex(1, 1), -1) << "empty index";

    index.AddMaterialIndex(1, 1);
    index.AddMaterialIndex(1, 2);
    index.AddMaterialIndex(2, 1);

    EXPECT_EQ(index.GetMaterialIndex(2, 1), 3);
    EXPECT_EQ(index.GetType(3), 2);
    EXPECT_EQ(index.GetMaterial(3), 1);
    EXPECT_EQ(index.GetMaterialIndex(2, 2), -1) << "the pair must match in both parts";
    EXPECT_EQ(index.GetMaterialIndex(1, 2), 2);
}

TEST(MaterialIndexTest, EqualPairsResolveToTheLowestPosition)
{
    MaterialIndex index;
    index.AddMaterialIndex(3, 0);
    index.AddMaterialIndex(2, 4);
    index.AddMaterialIndex(2, 4);
    // The pair sits at positions 2 and 3, and the search stops at the lower one.
    EXPECT_EQ(index.GetMaterialIndex(2, 4), 2);
}

TEST(MaterialIndexTest, ZeroBasedSetterMatchesOneBasedGetters)
{
    MaterialIndex index;
    index.resize(3);
    for (int position = 1; position <= 3; ++position) {
        SCOPED_TRACE(position);
        EXPECT_EQ(index.GetType(position), 0);
        EXPECT_EQ(index.GetMaterial(position), 0);
    }

    // The setter counts from 0 and the getters from 1: index 0 fills position 1 and index 2 fills
    // position 3, while position 2 keeps (0, 0).
    index.SetMaterialIndex(0, 2, 5);
    index.SetMaterialIndex(2, 3, 0);
    EXPECT_EQ(index.GetType(1), 2);
    EXPECT_EQ(index.GetMaterial(1), 5);
    EXPECT_EQ(index.GetMaterialIndex(3, 0), 3);

    index.clear();
    EXPECT_EQ(index.GetMaterialIndex(2, 5), -1);
}

} // namespace
