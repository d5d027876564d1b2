// Tests of the engine's string table.
#include "engine/model/VarnekStrings.h"

#include <gtest/gtest.h>

namespace {

// Each row is read twice: LoadEngineString must give the text as stored,
// LoadStringResourceFromVarnek the same text less its final line ends. The rows mark the limits of
// that trimming: 602 keeps its trailing space, 616 loses the last \r\n but keeps the one between
// its sentences, and 612 keeps its inner bare \n.
TEST(VarnekStrings, LoaderDropsTrailingLineEndsOnly)
{
    const struct
    {
        unsigned id;
        const char* stored;
        const char* loaded;
    } rows[] = {
        {607, "Errors:\r\n", "Errors:"},
        {602, "%d. ", "%d. "},
        {604, "phi - Ak Curve", "phi - Ak Curve"},
        {616,
         "Depths must be entered in increasing order for %s. (Soil Profiles)\r\nThe levels/depths can be sorted "
         "increasing or decreasing order via right click menu in soil profiles table.\r\n",
         "Depths must be entered in increasing order for %s. (Soil Profiles)\r\nThe levels/depths can be sorted "
         "increasing or decreasing order via right click menu in soil profiles table."},
        {612,
         "Materials in record %d in %s and record %d in %s have the same description\n\"%s\".(Material Properties)\r\n",
         "Materials in record %d in %s and record %d in %s have the same description\n\"%s\".(Material Properties)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(Varnek::LoadEngineString(row.id), row.stored);
        EXPECT_EQ(LoadStringResourceFromVarnek(row.id), row.loaded);
    }
}

TEST(VarnekStrings, UnknownIdGivesEmptyText)
{
    // 609 lies between ids that the test above finds (607 and 612), so a lookup must match the id
    // itself and not just a range. 4294967295 is the largest 32-bit unsigned value, which -1
    // converts to.
    for (const unsigned id : {0u, 600u, 609u, 651u, 4294967295u}) {
        EXPECT_EQ(LoadStringResourceFromVarnek(id), "") << id;
        EXPECT_EQ(Varnek::LoadEngineString(id), "") << id;
    }
}

} // namespace
