// Reading JSON from outside: the nesting count and the bounded, iterative parse.
#include "framework/JsonInput.h"

#include <gtest/gtest.h>

#include <string>

// Checks the two guards for JSON from outside: a count of the deepest nesting, and a parse that
// refuses text nested beyond kMaxJsonDepth. The count must follow quotes and escapes, or brackets
// in strings would add to the depth.
TEST(JsonInputTest, TheNestingCountSkipsBracketsInsideStrings)
{
    struct Row
    {
        const char* text;
        std::size_t depth;
    };
    // In the third row the object, its array, the object inside and the empty array open in turn,
    // giving 4.
    const Row rows[] = {
        {"1", 0},
        {"[]", 1},
        {R"({"a":[1,{"b":[]}],"c":[]})", 4},
        {R"(["[[[", "{{", "\"[["])", 1},
        {R"(["\\", ["x"]])", 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Tarko::JsonNestingDepth(row.text), row.depth);
    }
}

TEST(JsonInputTest, DeepTextIsRefusedAndTheBoundItselfParses)
{
    // A depth of 2 gives "[[]]", valid JSON, so only the bound can refuse it.
    const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    struct Row
    {
        const char* note;
        std::string text;
        bool parsed;
    };
    const Row rows[] = {
        {"at the bound", nested(Tarko::kMaxJsonDepth), true},
        {"one past the bound", nested(Tarko::kMaxJsonDepth + 1), false},
        {"a million open brackets", std::string(1000000, '['), false},
        {"an object", R"({"jsonrpc":"2.0","params":["[{"]})", true},
        {"not JSON", "{", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        rapidjson::Document document;
        EXPECT_EQ(Tarko::ParseOutsideJson(document, row.text), row.parsed);
    }
}
