// Tests of the shared list: copies share until changed, a change copies only what it touches, and an
// assignment against an earlier list shares the elements that equal it.
#include "engine/model/SharedList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using SharedTexts = CSharedList<std::string>;

std::vector<std::string> Values(const SharedTexts& list) { return {list.begin(), list.end()}; }

TEST(SharedListTest, CopiesShareUntilOneIsEditedAndThenOnlyTheEditedElementIsCopied)
{
    SharedTexts original = {"a", "b", "c"};
    SharedTexts copy = original;
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(copy.SharesElement(i, original, i)) << i;

    copy.Edit(1) += "!";
    EXPECT_EQ(Values(original), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Values(copy), (std::vector<std::string>{"a", "b!", "c"}));
    EXPECT_TRUE(copy.SharesElement(0, original, 0));
    EXPECT_FALSE(copy.SharesElement(1, original, 1));
    EXPECT_TRUE(copy.SharesElement(2, original, 2));
    EXPECT_FALSE(copy == original);

    // Whole-list changes of the copy leave the original as it was.
    copy.push_back("d");
    copy.resize(6);
    copy.pop_back();
    EXPECT_EQ(Values(copy), (std::vector<std::string>{"a", "b!", "c", "d", ""}));
    EXPECT_EQ(original.size(), 3u);
    EXPECT_EQ(original.back(), "c");

    // An element held by one list only is changed in place.
    const std::string* held = &copy[1];
    copy.Edit(1) = "B";
    EXPECT_EQ(&copy[1], held);
}

TEST(SharedListTest, AssignSharingSharesEqualElementsAndTheWholeListWhenNothingChanged)
{
    const SharedTexts earlier = {"a", "b", "c"};
    SharedTexts next;
    next.AssignSharing(std::vector<std::string>{"a", "B", "c", "d"}, 4, earlier);
    EXPECT_EQ(Values(next), (std::vector<std::string>{"a", "B", "c", "d"}));
    EXPECT_TRUE(next.SharesElement(0, earlier, 0));
    EXPECT_FALSE(next.SharesElement(1, earlier, 1));
    EXPECT_TRUE(next.SharesElement(2, earlier, 2));

    SharedTexts same;
    same.AssignSharing(std::vector<std::string>{"a", "b", "c"}, 3, earlier);
    EXPECT_TRUE(same == earlier);
    // Sharing the whole list: an edit of one copies that list first and leaves the other.
    same.Edit(0) = "z";
    EXPECT_EQ(earlier[0], "a");

    // Fewer values than the count: default elements after them; more: cut to the count.
    SharedTexts padded;
    padded.AssignSharing(std::vector<std::string>{"a"}, 3, earlier);
    EXPECT_EQ(Values(padded), (std::vector<std::string>{"a", "", ""}));
    SharedTexts cut;
    cut.AssignSharing(std::vector<std::string>{"a", "b", "c", "d"}, 2, earlier);
    EXPECT_EQ(Values(cut), (std::vector<std::string>{"a", "b"}));
}

TEST(SharedListTest, EqualityComparesValuesNotPlaces)
{
    SharedTexts a = {"x", "y"};
    SharedTexts b;
    b.assign(2, "x");
    EXPECT_FALSE(a == b);
    b.Edit(1) = "y";
    EXPECT_TRUE(a == b);
    b.clear();
    EXPECT_TRUE(b.empty());
    EXPECT_TRUE(b == SharedTexts());
    EXPECT_EQ(b.begin(), b.end());
}

TEST(SharedListTest, PushBackSharingSharesAnEqualElementAtTheSamePositionOnly)
{
    const SharedTexts earlier = {"a", "b", "c"};
    SharedTexts next;
    for (const char* text : {"a", "X", "b", "c"})
        next.PushBackSharing(text, earlier);
    EXPECT_EQ(Values(next), (std::vector<std::string>{"a", "X", "b", "c"}));
    EXPECT_TRUE(next.SharesElement(0, earlier, 0));
    EXPECT_FALSE(next.SharesElement(1, earlier, 1));
    // "b" and "c" equal elements of earlier, but at other positions: each is a copy of its own.
    EXPECT_FALSE(next.SharesElement(2, earlier, 1));
    EXPECT_FALSE(next.SharesElement(2, earlier, 2));
    EXPECT_FALSE(next.SharesElement(3, earlier, 2));
    next.Edit(0) = "z";
    EXPECT_EQ(earlier[0], "a");
}

} // namespace
