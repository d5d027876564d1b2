// The lengths page: the two ways of stepping a range, their ranges, the edit aids and a single pile length.
#include "tests/app/dialogs/core/PageBounds.h"
#include "tests/app/dialogs/core/PileGeometryFixture.h"

#include <random>
#include <string>
#include <vector>

namespace {

using PileLengthDataLengths = CPileLengthData;

class PileLengthDataTest : public PileTest::PileGeometryFixture
{
protected:
    // A range of 10 m to 20 m in 10 increments of 1 m, on the lengths page.
    CPileLengthData& OpenRange()
    {
        Pile().SetCalcProf(1);
        Pile().SetRangeTop(10.0f);
        Pile().SetRangeBase(20.0f);
        Pile().SetIncType(PileGeometry::NUM_INC);
        Pile().SetNumberInc(10);
        Pile().SetIncSize(1.0f);
        GiveSection();
        Open();
        EXPECT_TRUE(Presenter().Next());
        EXPECT_EQ(CurrentPage(), PileLengthDataLengths::kTemplateId);
        return Sheet().LengthsPage();
    }
    std::string Shown(int control) { return Sheet().LengthsPage().Controls().GetLabel(control); }
};

TEST_F(PileLengthDataTest, TheValueNotChosenIsDerivedFromTheOneChosen)
{
    CPileLengthData& page = OpenRange();
    EXPECT_EQ(page.GetButtons(), IPagePresenter::BUTTON_BACK | IPagePresenter::BUTTON_NEXT);
    EXPECT_EQ(Shown(PileLengthDataLengths::IDC_MIN), "10");
    EXPECT_EQ(Shown(PileLengthDataLengths::IDC_NUMBER), "10");
    EXPECT_EQ(Shown(PileLengthDataLengths::IDC_MIN_UNIT), "m");

    Click(page, PileLengthDataLengths::IDC_BY_SIZE);
    Enter(page, PileLengthDataLengths::IDC_SIZE, "3");
    EXPECT_EQ(Shown(PileLengthDataLengths::IDC_NUMBER), "3") << "10 / 3 truncated";
    EXPECT_EQ(Sheet().m_nIncKind, 1);

    Click(page, PileLengthDataLengths::IDC_BY_NUMBER);
    Enter(page, PileLengthDataLengths::IDC_NUMBER, "4");
    EXPECT_EQ(Shown(PileLengthDataLengths::IDC_SIZE), "2.5");
    EXPECT_EQ(Sheet().m_dIncSize, 2.5);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(PileLengthDataTest, ASizeThatDiffersByLessThanTheToleranceIsKept)
{
    CPileLengthData& page = OpenRange();
    Enter(page, PileLengthDataLengths::IDC_MAX, "20.005");
    EXPECT_EQ(Shown(PileLengthDataLengths::IDC_SIZE), "1") << "1.0005 is within 0.001 of 1";
    Enter(page, PileLengthDataLengths::IDC_MAX, "20.02");
    EXPECT_EQ(Shown(PileLengthDataLengths::IDC_SIZE), "1.002");
}

TEST_F(PileLengthDataTest, TheMaximumLiesWithinAThousandAboveTheMinimum)
{
    CPileLengthData& page = OpenRange();
    for (const char* maximum : {"1011", "10"}) {
        SCOPED_TRACE(maximum);
        const std::size_t shown = Boxes().size();
        Enter(page, PileLengthDataLengths::IDC_MAX, maximum);
        ASSERT_EQ(Boxes().size(), shown + 1);
        EXPECT_EQ(Boxes().back(), "Maximum pile length [m]: Enter a value from 10.001 to 1010.");
        EXPECT_FALSE(Presenter().Next());
        EXPECT_EQ(CurrentPage(), PileLengthDataLengths::kTemplateId);
    }
    Enter(page, PileLengthDataLengths::IDC_MAX, "1010");
    EXPECT_TRUE(Presenter().Next());
}

// A length ranges from 0.001 m to 1e6 m, the longest of a range from 0.001 m to 1000 m beyond the
// shortest (10 m here), the step from the one that divides the 10 m span into 9999 steps (10 / 9999
// = 0.001000100010001 m, for 10000 lengths) to 1000 m, the pile top from -1e6 m to 1e6 m, the count
// of steps from 1 to 9999, whatever unit the page shows lengths in: a length of 0.5 mm, which the
// analysis refuses, is refused with millimetres shown.
TEST_F(PileLengthDataTest, EachBoundIsTakenAndAValueJustBeyondItRefusedInEveryLengthUnit)
{
    using Bound = PileTest::CPageBound;
    struct Unit
    {
        const char* m_sName;
        Bound m_Longest, m_Step, m_Top, m_Length;
    };
    const Unit units[] = {
        {"m",
         {PileLengthDataLengths::IDC_MAX, "10.001", "10.0009", "1010", "1010.001", "from 10.001 to 1010"},
         {PileLengthDataLengths::IDC_SIZE, "0.001000100010001", "0.0010001", "1000", "1000.001",
          "from 0.001000100010001 to 1000"},
         {PileLengthDataLengths::IDC_TOP, "-1e6", "-1000001", "1e6", "1000001", "from -1e+06 to 1e+06"},
         {PileLengthDataLengths::IDC_MIN, "0.001", "0.0009", "1e6", "1000001", "from 0.001 to 1e+06"}},
        {"cm",
         {PileLengthDataLengths::IDC_MAX, "1000.1", "1000.09", "101000", "101000.1", "from 1000.1 to 101000"},
         {PileLengthDataLengths::IDC_SIZE, "0.1000100010001", "0.10001", "100000", "100000.1",
          "from 0.1000100010001 to 100000"},
         {PileLengthDataLengths::IDC_TOP, "-1e8", "-100000001", "1e8", "100000001", "from -1e+08 to 1e+08"},
         {PileLengthDataLengths::IDC_MIN, "0.1", "0.09", "1e8", "100000001", "from 0.1 to 1e+08"}},
        {"mm",
         {PileLengthDataLengths::IDC_MAX, "10001", "10000.9", "1010000", "1010000.1", "from 10001 to 1.01e+06"},
         {PileLengthDataLengths::IDC_SIZE, "1.000100010001", "1.0001", "1e6", "1000000.1",
          "from 1.000100010001 to 1e+06"},
         {PileLengthDataLengths::IDC_TOP, "-1e9", "-1000000001", "1e9", "1000000001", "from -1e+09 to 1e+09"},
         {PileLengthDataLengths::IDC_MIN, "1", "0.5", "1e9", "1000000001", "from 1 to 1e+09"}},
    };
    const Bound steps{PileLengthDataLengths::IDC_NUMBER, "1", "0.9", "9999", "10000", "from 1 to 9999"};
    for (const Unit& unit : units) {
        SCOPED_TRACE(unit.m_sName);
        m_Document.m_Units = Tarko::Data::CUnit();
        if (std::string(unit.m_sName) == "cm")
            SetUnitsApart();
        else if (std::string(unit.m_sName) == "mm")
            SetLengthsInMillimetres();
        CPileLengthData& page = OpenRange();
        // A range counted in steps, then sized by its step, then a single length, for which only
        // the length and the pile top are taken.
        PileTest::ExpectPageBounds(page, m_Prompt, {unit.m_Longest, steps, unit.m_Top});
        Click(page, PileLengthDataLengths::IDC_BY_SIZE);
        PileTest::ExpectPageBounds(page, m_Prompt, {unit.m_Step});
        Click(page, PileLengthDataLengths::IDC_SINGLE);
        PileTest::ExpectPageBounds(page, m_Prompt, {unit.m_Length, unit.m_Top});
    }
}

// A range is analysed at 10000 lengths at most, never at fewer than it gives: 10 m to 20 m in 9999
// steps, or 10 m to 19.999 m by 1 mm (9.999 / 0.001 = 9999 steps), is taken and saved whole; one step
// more (10000 steps, or 10 m to 20 m by 1 mm, 10001 lengths) is refused in the box that sets it,
// naming the most it takes.
TEST_F(PileLengthDataTest, ARangeIsTakenAtTheMostLengthsAndRefusedAtOneMore)
{
    struct Case
    {
        const char* note;
        bool bySize;
        const char* longest;
        int control; // the box whose value decides the number of lengths
        const char* taken;
        const char* refused;
        const char* range;
    };
    const Case cases[] = {
        {"by number", false, "20", PileLengthDataLengths::IDC_NUMBER, "9999", "10000", "from 1 to 9999"},
        // The least size divides the span into 9999 steps: 9.999 / 9999 = 0.001 m; 10 / 9999 m beyond.
        {"by size", true, "19.999", PileLengthDataLengths::IDC_SIZE, "0.001", "0.0009999", "from 0.001 to 1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        CPileLengthData& page = OpenRange();
        Enter(page, PileLengthDataLengths::IDC_MAX, c.longest);
        if (c.bySize)
            Click(page, PileLengthDataLengths::IDC_BY_SIZE);
        const std::size_t shown = Boxes().size();
        Enter(page, c.control, c.refused);
        ASSERT_EQ(Boxes().size(), shown + 1);
        EXPECT_TRUE(Boxes().back().ends_with(std::string("Enter a value ") + c.range + ".")) << Boxes().back();
        EXPECT_FALSE(Presenter().Next());
        const std::size_t refusals = Boxes().size();
        Enter(page, c.control, c.taken);
        EXPECT_EQ(Boxes().size(), refusals) << "taken without a word";
        ASSERT_TRUE(GoTo(CPileGeoDim::kTemplateId));
        ASSERT_TRUE(Presenter().Finish());
        Sheet().Save(nullptr);
        std::vector<double> lengths;
        m_Document.m_PileData.GetLengthsArray(lengths);
        ASSERT_EQ(lengths.size(), 10000u);
        EXPECT_NEAR(lengths.front(), 10.0, 1e-9);
        EXPECT_NEAR(lengths.back(), std::stod(c.longest), 1e-5);
    }

    // With the step kept, a longer range leaves the step too small for it: the step's box refuses it.
    CPileLengthData& page = OpenRange();
    Click(page, PileLengthDataLengths::IDC_BY_SIZE);
    Enter(page, PileLengthDataLengths::IDC_SIZE, "0.001");
    const std::size_t shown = Boxes().size();
    Enter(page, PileLengthDataLengths::IDC_MAX, "20");
    ASSERT_EQ(Boxes().size(), shown + 1);
    EXPECT_TRUE(Boxes().back().ends_with("Enter a value from 0.001000100010001 to 1000.")) << Boxes().back();
    EXPECT_EQ(page.GetRefusedControl(), PileLengthDataLengths::IDC_SIZE);
}

// The number of increments a size gives is the number of steps the analysis takes of the range
// saved: whole steps counted in the decimal figures entered, never one short where the double
// ratio falls just below a whole number (0.3 / 0.1 = 2.9999999999999996, 0.02 / 0.001 =
// 19.999999999999574), nor one over where it lies just above.
TEST_F(PileLengthDataTest, TheIncrementsOfASizeAreTheStepsTheAnalysisTakes)
{
    struct Case
    {
        const char* note;
        const char* minimum;
        const char* maximum;
        const char* size;
        const char* shown; // the whole steps, in decimal arithmetic
    };
    const Case cases[] = {
        {"0.3 / 0.1 by hand is 3", "1.1", "1.4", "0.1", "3"},
        {"0.02 / 0.001 is 20", "9.49", "9.51", "0.001", "20"},
        {"1.2 / 0.4 is 3", "1", "2.2", "0.4", "3"},
        {"0.3 / 0.1 again, whose double ratio lies above 3", "0.7", "1", "0.1", "3"},
        {"0.35 / 0.1 is 3 and a half: 3 whole steps", "1.1", "1.45", "0.1", "3"},
        {"10 / 3 is 3 and a third", "10", "20", "3", "3"},
        {"shown in centimetres, counted as the metres kept: 0.3 / 0.1 m", "110", "140", "10", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        m_Document.m_Units = Tarko::Data::CUnit();
        if (std::string(c.note).starts_with("shown in centimetres"))
            SetUnitsApart();
        CPileLengthData& page = OpenRange();
        Click(page, PileLengthDataLengths::IDC_BY_SIZE);
        Enter(page, PileLengthDataLengths::IDC_MIN, c.minimum);
        Enter(page, PileLengthDataLengths::IDC_MAX, c.maximum);
        Enter(page, PileLengthDataLengths::IDC_SIZE, c.size);
        EXPECT_EQ(Shown(PileLengthDataLengths::IDC_NUMBER), c.shown);
        EXPECT_TRUE(Boxes().empty()) << Boxes().front();
        ASSERT_TRUE(GoTo(CPileGeoDim::kTemplateId));
        ASSERT_TRUE(Presenter().Finish());
        Sheet().Save(nullptr);
        std::vector<double> lengths;
        m_Document.m_PileData.GetLengthsArray(lengths);
        EXPECT_EQ(std::to_string(lengths.size() - 1), c.shown) << "the steps the analysis takes";
        // The page opened on the range saved shows the same.
        Open();
        ASSERT_TRUE(Presenter().Next());
        EXPECT_EQ(Shown(PileLengthDataLengths::IDC_NUMBER), c.shown) << "read from the model";
    }
}

// Random ranges in whole millimetres, stepped by a size of whole millimetres, half of them ending on
// a whole step: the page opened on the range shows, and the analysis takes, the whole quotient of
// the two integers.
TEST_F(PileLengthDataTest, RandomRangesInMillimetresShowAndTakeTheWholeQuotient)
{
    std::mt19937 random(191);
    std::uniform_int_distribution<int> shortest(1, 99999); // mm
    std::uniform_int_distribution<int> size(1, 2000);      // mm
    std::uniform_int_distribution<int> steps(1, 300);
    std::uniform_int_distribution<int> beyond(0, 1999); // mm past the last whole step, below one size
    const auto metres = [](int millimetres) {
        return std::to_string(millimetres / 1000) + "." + std::to_string(1000 + millimetres % 1000).substr(1);
    };
    int mismatched = 0;
    constexpr int kRanges = 300;
    for (int i = 0; i < kRanges; ++i) {
        const int top = shortest(random);
        const int step = size(random);
        const int whole = steps(random);
        // Every other range ends on a whole step, where single precision puts the ratio either side.
        const int base = top + whole * step + (i % 2 == 0 ? 0 : beyond(random) % step);
        if (base - top > 1000000)
            continue; // the longest lies within 1000 m of the shortest
        Pile().SetCalcProf(1);
        Pile().SetIncType(PileGeometry::INC_SIZE);
        Pile().SetRangeTop(static_cast<float>(std::stod(metres(top))));
        Pile().SetRangeBase(static_cast<float>(std::stod(metres(base))));
        Pile().SetIncSize(static_cast<float>(std::stod(metres(step))));
        GiveSection();
        Open();
        ASSERT_TRUE(Presenter().Next());
        const std::string expected = std::to_string((base - top) / step);
        std::vector<double> lengths;
        m_Document.m_PileData.GetLengthsArray(lengths);
        if (Shown(PileLengthDataLengths::IDC_NUMBER) != expected || std::to_string(lengths.size() - 1) != expected) {
            ++mismatched;
            ADD_FAILURE() << metres(top) << " to " << metres(base) << " by " << metres(step) << ": shown "
                          << Shown(PileLengthDataLengths::IDC_NUMBER) << ", analysed " << lengths.size() - 1
                          << ", expected " << expected;
        }
    }
    EXPECT_EQ(mismatched, 0);
}

TEST_F(PileLengthDataTest, TypingInALengthEmptiesTheDerivedBoxUntilItIsLeft)
{
    CPileLengthData& page = OpenRange();
    page.OnEditFocus(PileLengthDataLengths::IDC_MAX, true);
    Type(page, PileLengthDataLengths::IDC_MAX, "30");
    EXPECT_EQ(Shown(PileLengthDataLengths::IDC_SIZE), "");
    EXPECT_EQ(Shown(PileLengthDataLengths::IDC_NUMBER), "10");
    page.OnEditFocus(PileLengthDataLengths::IDC_MAX, false);
    EXPECT_EQ(Shown(PileLengthDataLengths::IDC_SIZE), "2");

    // Focusing the box of the value chosen empties the other.
    page.OnEditFocus(PileLengthDataLengths::IDC_NUMBER, true);
    EXPECT_EQ(Shown(PileLengthDataLengths::IDC_SIZE), "");
    Click(page, PileLengthDataLengths::IDC_BY_SIZE);
    page.OnEditFocus(PileLengthDataLengths::IDC_SIZE, true);
    EXPECT_EQ(Shown(PileLengthDataLengths::IDC_NUMBER), "");
    Type(page, PileLengthDataLengths::IDC_MIN, "12");
    EXPECT_EQ(Shown(PileLengthDataLengths::IDC_NUMBER), "");
}

TEST_F(PileLengthDataTest, ASinglePileLengthIsStoredAsTheBaseDepthAndKeepsTheRange)
{
    CPileLengthData& page = OpenRange();
    Click(page, PileLengthDataLengths::IDC_SINGLE);
    EXPECT_EQ(Shown(PileLengthDataLengths::IDC_MIN_CAPTION), "Davo length");
    for (const int control :
         {PileLengthDataLengths::IDC_MAX, PileLengthDataLengths::IDC_MAX_CAPTION, PileLengthDataLengths::IDC_MAX_UNIT,
          PileLengthDataLengths::IDC_BY_NUMBER, PileLengthDataLengths::IDC_BY_SIZE, PileLengthDataLengths::IDC_NUMBER,
          PileLengthDataLengths::IDC_SIZE, PileLengthDataLengths::IDC_SIZE_UNIT})
        EXPECT_FALSE(page.Controls().IsEnabled(control)) << control;
    // Neither increment is read for a single length, nor is the maximum checked.
    Type(page, PileLengthDataLengths::IDC_NUMBER, "0");
    Type(page, PileLengthDataLengths::IDC_MAX, "5");
    Type(page, PileLengthDataLengths::IDC_MIN, "15");
    ASSERT_TRUE(GoTo(CPileGeoDim::kTemplateId));
    ASSERT_TRUE(Presenter().Finish());
    Sheet().Save(nullptr);
    EXPECT_EQ(Pile().GetCalcProf(), 0);
    EXPECT_EQ(Pile().GetPileBaseDepth(), 15.0f);
    EXPECT_EQ(Pile().GetRangeTop(), 10.0f);
    EXPECT_EQ(Pile().GetRangeBase(), 20.0f);
    EXPECT_EQ(Pile().GetNumberInc(), 10);

    // Cleared again: the captions and boxes of a range.
    Open();
    ASSERT_TRUE(Presenter().Next());
    CPileLengthData& again = Sheet().LengthsPage();
    EXPECT_EQ(Shown(PileLengthDataLengths::IDC_MIN), "15") << "a single length shows the base depth";
    Click(again, PileLengthDataLengths::IDC_SINGLE, false);
    EXPECT_EQ(Shown(PileLengthDataLengths::IDC_MIN_CAPTION), "Minimum pile length");
    EXPECT_TRUE(again.Controls().IsEnabled(PileLengthDataLengths::IDC_MAX));
    EXPECT_TRUE(again.Controls().IsEnabled(PileLengthDataLengths::IDC_NUMBER));
    EXPECT_FALSE(again.Controls().IsEnabled(PileLengthDataLengths::IDC_SIZE));
}

TEST_F(PileLengthDataTest, AnIncrementCountNoIntHoldsKeepsTheModels)
{
    Pile().SetCalcProf(1);
    Pile().SetRangeTop(10.0f);
    Pile().SetRangeBase(1000.0f);
    Pile().SetIncType(PileGeometry::INC_SIZE);
    Pile().SetIncSize(1e-10f);
    Pile().SetNumberInc(0);
    Open();
    ASSERT_TRUE(Presenter().Next());
    EXPECT_EQ(Shown(PileLengthDataLengths::IDC_NUMBER), "0") << "990 / 1e-10 overflows an int";
    Pile().SetIncSize(1.0f);
    Open();
    ASSERT_TRUE(Presenter().Next());
    EXPECT_EQ(Shown(PileLengthDataLengths::IDC_NUMBER), "990");
}

} // namespace
