// Concrete design codes: names, selection by name and the grades each code offers.
#include "framework/ConcCode.h"

#include "framework/ConcGrade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Tarko::Data::Design;

// Checks that a concrete design code can be chosen by its short name, and what the chosen code
// then offers. CConcCode holds a number and a country and translates between numbers, short names
// and titles. ConcCodePtr turns it into the code's data, or into an empty pointer when there is
// none, and that data fills lists of concrete and rebar grades. The code list for selection must
// agree with the same names.
TEST(ConcCodeTest, NamesRoundTripThroughSetCode)
{
    for (int code : {CConcCode::EC2, CConcCode::IS456}) {
        SCOPED_TRACE(code);
        // Starts from no code and an arbitrary country, to show that SetCode changes the code and
        // leaves the country alone.
        CConcCode selected(CConcCode::NONE, 3);
        ASSERT_TRUE(selected.SetCode(CConcCode::String(code)));
        EXPECT_EQ(selected.Code(), code);
        EXPECT_EQ(selected.Country(), 3);
        EXPECT_EQ(selected.Name(false), CConcCode::String(code));
        EXPECT_FALSE(selected.Name(true).empty());
    }
}

TEST(ConcCodeTest, UnknownNameOrNumberHasNoData)
{
    CConcCode byEmptyName;
    // A refused name leaves the object at NONE, as the table below expects.
    EXPECT_FALSE(byEmptyName.SetCode(""));
    CConcCode byOtherCase;
    EXPECT_FALSE(byOtherCase.SetCode("ec2"));
    struct Row
    {
        const char* note;
        CConcCode code;
        int expected;
    };
    // An unknown number is kept as given, so 99 still reads as 99; testing Code() against NONE is
    // not enough to know that data exists, and the pointer has to be tested.
    const Row rows[] = {
        {"empty name", byEmptyName, CConcCode::NONE},
        {"name in another case", byOtherCase, CConcCode::NONE},
        {"unknown number", CConcCode(99), 99},
        {"none", CConcCode(CConcCode::NONE), CConcCode::NONE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        EXPECT_EQ(row.code.Code(), row.expected);
        EXPECT_FALSE(ConcCodePtr(row.code));
        EXPECT_EQ(row.code.Name(true), "");
    }
    EXPECT_EQ(CConcCode::String(99), "");
}

TEST(ConcCodeTest, GradesAreListedInOrderWithTheirSpecimen)
{
    struct Row
    {
        int code;
        const char* first;
        double firstFc;
        const char* last;
        int type;
        const char* rebar;
    };
    const Row rows[] = {
        {CConcCode::EC2, "C12/15", 12e6, "C90/105", CMatConc::CYLINDER, "B500B"},
        {CConcCode::IS456, "M20", 20e6, "M50", CMatConc::CUBE, "Fe 415"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        const ConcCodePtr data{CConcCode(row.code)};
        ASSERT_TRUE(data);
        // A grade already in the list, to show that filling does not clear it. The code's own
        // grades therefore start at index 1.
        std::vector<CMatConc> concrete{CMatConc("kept", 1.0, 0)};
        data->FillConcreteMaterials(concrete);
        // The kept grade plus at least two of the code's, so that the first and last checked are
        // different entries.
        ASSERT_GE(concrete.size(), 3u);
        EXPECT_EQ(concrete.front().Name(), "kept") << "filling appends";
        EXPECT_EQ(concrete[1].Name(), row.first);
        EXPECT_DOUBLE_EQ(concrete[1].Fc(), row.firstFc);
        EXPECT_EQ(concrete.back().Name(), row.last);
        for (std::size_t i = 1; i < concrete.size(); ++i) {
            EXPECT_EQ(concrete[i].Type(), row.type);
            // The grade at index 1 is skipped because the one before it is the kept entry, not a
            // grade of the code.
            if (i > 1) {
                EXPECT_GT(concrete[i].Fc(), concrete[i - 1].Fc()) << "grades rise in strength";
            }
        }
        std::vector<CMatRebar> rebar;
        data->FillRebarMaterials(rebar);
        // Presence is enough here; the order of the rebar grades is not checked.
        EXPECT_TRUE(std::any_of(rebar.begin(), rebar.end(), [&](const CMatRebar& r) { return r.Name() == row.rebar; }));
    }
}

TEST(ConcCodeTest, TheCodeListNamesEveryCodeByNumberAsSetCodeTakesIt)
{
    const std::vector<Tarko::CDesignCodeItem> shortNames = Tarko::LoadDesignCodes(false);
    EXPECT_EQ(shortNames, (std::vector<Tarko::CDesignCodeItem>{{CConcCode::EC2, "EC2"}, {CConcCode::IS456, "IS 456"}}));
    const std::vector<Tarko::CDesignCodeItem> titles = Tarko::LoadDesignCodes(true);
    ASSERT_EQ(titles.size(), shortNames.size());
    for (std::size_t i = 0; i < titles.size(); ++i) {
        EXPECT_EQ(titles[i].m_nCode, shortNames[i].m_nCode);
        // Titles must match Name(true) for the same number, and the loop above ties the numbers to
        // the short list's order.
        EXPECT_EQ(titles[i].m_sText, CConcCode(titles[i].m_nCode).Name(true));
    }
}
