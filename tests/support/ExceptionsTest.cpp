// Tests of the support library's exceptions.
#include "support/Exceptions.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Checks the text that CGenericException builds from a message and an optional detail, and the
// three ways to get it: getMessageText into a string, GetErrorMessage into a caller's buffer of a
// given size, and what through std::exception.
TEST(Exceptions, MessageTextWithAndWithoutDetail)
{
    std::string text;
    EXPECT_TRUE(Kelm::CGenericException("m", "d").getMessageText(text));
    EXPECT_EQ(text, "m (d).");
    EXPECT_TRUE(Kelm::CGenericException("m", "").getMessageText(text));
    EXPECT_EQ(text, "m.");
    EXPECT_STREQ(Kelm::CGenericException("Unable to retrieve net statistics", "").what(),
                 "Unable to retrieve net statistics.");
}

TEST(Exceptions, ErrorMessageIsCutToTheBufferAndTerminated)
{
    const Kelm::CGenericException exception("message", "detail"); // "message (detail)." has 17 characters
    const struct
    {
        unsigned size;
        const char* expected;
    } rows[] = {
        {1, ""}, {2, "m"}, {8, "message"}, {18, "message (detail)."}, {64, "message (detail)."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.size);
        char buffer[80];
        // The '#' fill makes an overrun visible. With size 8 the call may use buffer[0] to
        // buffer[7], "message" and its null, so buffer[8] must still be '#'.
        std::memset(buffer, '#', sizeof buffer);
        // Starts at 99 so that the 0 expected below must have been written by the call.
        unsigned help = 99;
        EXPECT_TRUE(exception.GetErrorMessage(buffer, row.size, &help));
        EXPECT_STREQ(buffer, row.expected);
        EXPECT_EQ(buffer[row.size], '#') << "nothing written past the buffer";
        EXPECT_EQ(help, 0u);
    }
}

TEST(Exceptions, NoRoomWritesNothing)
{
    const Kelm::CGenericException exception("message", "");
    char buffer[4] = {'#', '#', '#', '#'};
    // Size 0 leaves no room even for the terminator, so the call fails; size 1 above succeeds with
    // an empty text.
    EXPECT_FALSE(exception.GetErrorMessage(buffer, 0));
    EXPECT_EQ(buffer[0], '#');
    EXPECT_FALSE(exception.GetErrorMessage(nullptr, 4));
}

TEST(Exceptions, CaughtAsStandardException)
{
    try {
        throw Kelm::CGenericException("boom", "x");
    } catch (const std::exception& caught) {
        EXPECT_STREQ(caught.what(), "boom (x).");
    }
}

} // namespace
