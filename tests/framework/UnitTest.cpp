// Stored spellings of dimension ids.
#include "framework/Unit.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using Tarko::Data::CUnit;

TEST(UnitTest, DimensionTextRoundTripsForEveryId)
{
    std::set<std::string> words;
    // The range takes in negative ids and ids without a name, which need a spelling that reads
    // back too.
    for (Tarko::Dimension dimension = -5; dimension < 300; ++dimension) {
        SCOPED_TRACE(dimension);
        const std::string text = CUnit::DimensionString(dimension);
        EXPECT_EQ(CUnit::DimensionID(text), dimension);
        // insert reports false when the text is already present, so two ids sharing one spelling
        // would fail here.
        EXPECT_TRUE(words.insert(text).second) << text;
    }
    EXPECT_EQ(CUnit::DimensionString(Tarko::DIMENSION_LENGTH), "Length");
}

TEST(UnitTest, UnknownDimensionTextGivesNone)
{
    // Matching is strict: case, trailing letters, a leading space and a number too large for an id
    // all lead to DIMENSION_NONE.
    for (const char* text : {"", "length", "12x", "99999999999", " 2"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(CUnit::DimensionID(text), Tarko::DIMENSION_NONE);
    }
}

} // namespace
