// Tests of the item colours: colour texts, list sizing, the default table and both stored forms.
#include "engine/model/ItemColourN.h"

#include "framework/DataFile.h"
#include "framework/KeyParam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Tarko::FileIO::CDataFile;

// Colours are packed as 0x00BBGGRR, red in the lowest byte: 0x9A00CC is red 204, green 0, blue
// 154. The values are spelled out here so that a reordered or edited default table fails the
// tests.
const std::vector<unsigned long> kFirstDefaults = {0x9A00CC, 0xE66E00, 0x0069D7, 0x808000, 0x00A046, 0x9B004C};

TEST(ItemColourNTest, ColourTextsConvertBothWays)
{
    EXPECT_EQ(CItemColourN::ColourRefToString(0x6500CE), "206,0,101");
    EXPECT_EQ(CItemColourN::ColourRefToString(0xFFFFFF), "255,255,255");

    struct Case
    {
        const char* text;
        unsigned long colour;
    };
    // A text needs exactly three non-empty parts, or the colour is 0: "1,2," has two and "1,2,3,4"
    // has four, while the stray commas in ",,206,,0,,101," are skipped. Each part keeps its low
    // byte, so 300 gives 44 and -1 gives 0xFF. Digits are read up to the first other character, so
    // "7x" is 7 and "y" is 0.
    for (const Case& c : {Case{"206,0,101", 0x6500CE}, Case{"206,0", 0}, Case{"300,0,0", 44},
                          Case{",,206,,0,,101,", 0x6500CE}, Case{" 12, +3,-1", 0xFF030C}, Case{"7x,y,9", 0x090007},
                          Case{"1,2,3,4", 0}, Case{"", 0}, Case{",,,", 0}, Case{"1,2,", 0}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CItemColourN::StringToColourRef(c.text), c.colour);
    }
}

TEST(ItemColourNTest, SettersSizeTheListToTheItem)
{
    CItemColourN colours;
    ASSERT_EQ(colours.GetItemColour(), std::vector<unsigned long>(kFirstDefaults.begin(), kFirstDefaults.begin() + 4));

    // Setting an item makes it the last one: the list grows from four to five here, and the next
    // call for item 2 cuts it back to two.
    colours.SetColour(5, 0x123456);
    ASSERT_EQ(colours.NumItems(), 5);
    colours.SetColour(2, 0xABCDEF);
    EXPECT_EQ(colours.GetItemColour(), (std::vector<unsigned long>{0x9A00CC, 0xABCDEF}));

    // Growing from two items to four leaves the skipped item 3 at 0, not at its default colour.
    colours.SetColourString(4, "1,2,3");
    EXPECT_EQ(colours.GetItemColour(), (std::vector<unsigned long>{0x9A00CC, 0xABCDEF, 0, 0x030201}));
    EXPECT_EQ(colours.GetColourString(4), "1,2,3");

    const CItemColourN before = colours;
    colours.SetColour(0, 0x111111);
    colours.SetColourString(-2, "1,1,1");
    colours.SetDefaultColourToItem(0);
    colours.SetDefaultColourToItems(-1);
    EXPECT_EQ(colours, before) << "item numbers below 1 change nothing";

    // Only the named item gets its default; item 5, passed over while growing from four, stays 0.
    colours.SetDefaultColourToItem(6);
    EXPECT_EQ(colours.NumItems(), 6);
    EXPECT_EQ(colours.GetColour(6), kFirstDefaults[5]);
    EXPECT_EQ(colours.GetColour(5), 0u);

    // Zero is a valid count and empties the list, unlike the -1 above, which is ignored.
    colours.SetDefaultColourToItems(0);
    EXPECT_EQ(colours.NumItems(), 0);
}

TEST(ItemColourNTest, DefaultTableHas230DistinctColoursAndRepeatsBeyond)
{
    CItemColourN colours;
    colours.SetDefaultColourToItems(6);
    EXPECT_EQ(colours.GetItemColour(), kFirstDefaults);

    colours.SetDefaultColourToItems(230);
    const std::vector<unsigned long> table = colours.GetItemColour();
    // A set drops duplicates, so its size reaches 230 only if no two colours are equal.
    EXPECT_EQ(std::set<unsigned long>(table.begin(), table.end()).size(), 230u);
    for (unsigned long colour : table)
        EXPECT_EQ(colour & ~0xFFFFFFul, 0u);

    // Defaults wrap after 230 items: item 232 has index 231, and 231 mod 230 = 1. Item 231 is held
    // as a gap, so it reads 0 rather than its default.
    colours.SetDefaultColourToItem(232);
    EXPECT_EQ(colours.GetColour(231), 0u);
    EXPECT_EQ(colours.GetColour(232), table[1]);

    // Items the list does not hold answer with their defaults instead of reading past the end.
    const CItemColourN four;
    EXPECT_EQ(four.GetColour(6), kFirstDefaults[5]);
    EXPECT_EQ(four.GetColour(230 + 5), kFirstDefaults[4]);
    // Item 0 wraps backwards to the last entry of the table.
    EXPECT_EQ(four.GetColour(0), table[229]);
    EXPECT_EQ(four.GetColourString(7), CItemColourN::ColourRefToString(table[6]));
}

// The settlement plot draws its series in items 1 to 6 on white: each must read as a thin line
// (WCAG contrast against white of 3 or more) and no two may be near-identical (a red, green or
// blue channel 80 or more apart).
TEST(ItemColourNTest, FirstSixDefaultsReadOnWhiteAndDifferFromEachOther)
{
    const auto channel = [](unsigned long colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); };
    const auto linear = [](int c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const CItemColourN colours;
    for (int item = 1; item <= 6; ++item) {
        const unsigned long colour = colours.GetColour(item);
        const double luminance = 0.2126 * linear(channel(colour, 0)) + 0.7152 * linear(channel(colour, 8)) +
                                 0.0722 * linear(channel(colour, 16));
        // White has luminance 1, hence 1.05 on top; a ratio of 3 allows a luminance of at most
        // 0.30.
        EXPECT_GE(1.05 / (luminance + 0.05), 3.0) << "item " << item;
        for (int other = 1; other < item; ++other) {
            const unsigned long second = colours.GetColour(other);
            // The widest channel gap decides: items 1 and 6 differ by only 1 in blue but by 204 -
            // 76 = 128 in red.
            int far = 0;
            for (const int shift : {0, 8, 16})
                far = std::max(far, std::abs(channel(colour, shift) - channel(second, shift)));
            EXPECT_GE(far, 80) << "items " << other << " and " << item;
        }
    }
}

// The colour module as the shell writes it: header, the record, module end.
template <class MakeFile>
CDataFile WriteModule(const CItemColourN& colours, MakeFile make)
{
    CDataFile file = make();
    file.WriteHeader(Tarko::Data::CKeyParam{1, "Colours", colours.NumItems(), Tarko::Data::CVersion(3, 1)});
    colours.Write(file);
    file.WriteEnd(false);
    return file;
}

TEST(ItemColourNTest, RoundTripsInBothForms)
{
    CItemColourN sample;
    // This cuts the four defaults to three items, and the next call adds a zero gap at item 4, so
    // the sample mixes defaults, set colours and a gap.
    sample.SetColour(3, 0x00FF10);
    sample.SetColour(5, 0xFFFFFFFF); // wider than a colour: kept as its 32 bits

    {
        const CDataFile written = WriteModule(sample, [] { return CDataFile::CreatePositional(); });
        const CDataFile in = CDataFile::OpenPositional(written.Bytes());
        Tarko::Data::CKeyParam header;
        ASSERT_TRUE(in.ReadHeader(header));
        CItemColourN read;
        // Nine items beforehand show that Read replaces the old list instead of adding to it.
        read.SetColour(9, 1);
        read.Read(in, header.m_Version.m_Major, header.m_Count);
        EXPECT_EQ(read, sample);
        // Reaching the module end shows that Read took exactly the record, leaving nothing for the
        // next reader to trip over.
        EXPECT_TRUE(in.PeekModuleEnd()) << written.Bytes();
    }
    {
        CDataFile written = WriteModule(sample, [] { return CDataFile::CreateJson(); });
        const std::string text = written.Text();
        EXPECT_NE(text.find("\"ItemColourList\""), std::string::npos) << text;
        const CDataFile in = CDataFile::ParseJson(text);
        Tarko::Data::CKeyParam header;
        ASSERT_TRUE(in.ReadHeader(header));
        ASSERT_TRUE(in.SetBaseArrayRJItem());
        CItemColourN read;
        // Neither the version nor the count comes from the header; all five items must still
        // return.
        read.Read(in, -1, 2);
        EXPECT_EQ(read, sample) << "the keyed array decides the count: " << text;
    }
}

TEST(ItemColourNTest, KeyedArrayGivesItsElementsWhateverTheCount)
{
    const CDataFile in =
        CDataFile::ParseJson(R"({"ItemColourList": [{"ItemColour": 1}, {"1779": 2}, {"ItemColour": 3}]})");
    CItemColourN read;
    // A count of 10 does not pad the three elements, and the one under a different key is read in
    // its place.
    read.Read(in, 3, 10);
    EXPECT_EQ(read.GetItemColour(), (std::vector<unsigned long>{1, 2, 3}));

    // Clone hands back an object the caller must delete, so it goes straight into a unique_ptr.
    const std::unique_ptr<CItemColourN> clone(read.Clone());
    EXPECT_EQ(*clone, read);
}

} // namespace
