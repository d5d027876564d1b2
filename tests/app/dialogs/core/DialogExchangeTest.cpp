// The data exchange: numbers shown and taken back, refusals in order, ranges under their conditions.
#include "app/dialogs/core/DialogExchange.h"

#include "engine/model/InputRanges.h"
#include "framework/Unit.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace {

// Fixes how a number is turned into text, including the point at which plain digits give way to an
// exponent.
TEST(DialogExchangeTest, NumbersShowInTheCLocaleToTheirSignificantFigures)
{
    struct Row
    {
        double m_dValue;
        int m_nDigits;
        const char* m_sText;
    };
    // Trailing zeros are dropped, and the exponent form starts where the number has more digits
    // before the point than are allowed, or is below 0.0001. So 123456789 fits into ten figures
    // and stays plain, 1e12 does not, and 2.5e-5 is just too small where 1e-4 is not.
    const Row rows[] = {
        {0.0, 10, "0"},
        {1.1f, 7, "1.1"}, // the float 1.1 is 1.10000002384: seven figures hide the float's error
        {1.1f, 10, "1.100000024"},
        {250.0, 10, "250"},
        {1e-4, 10, "0.0001"},
        {123456789.0, 10, "123456789"},
        {1e12, 10, "1e+12"},
        {2.5e-5, 7, "2.5e-05"},
        {-3.25, 10, "-3.25"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_sText);
        EXPECT_EQ(CDialogExchange::FormatNumber(row.m_dValue, row.m_nDigits), row.m_sText);
    }
}

TEST(DialogExchangeTest, TextsReadAsNumbersOnlyWhenWhole)
{
    // Blanks around the number and a leading plus sign are allowed.
    EXPECT_EQ(CDialogExchange::ParseNumber(" 2.5 "), 2.5);
    EXPECT_EQ(CDialogExchange::ParseNumber("+1e3"), 1000.0);
    EXPECT_EQ(CDialogExchange::ParseNumber("-0.5"), -0.5);
    // Each text fails for its own reason: nothing to read, a decimal comma, something left over
    // after the number, two signs, or a value that is not finite. 1e999 is well formed but larger
    // than a double can hold.
    for (const char* text : {"", "  ", "abc", "1,5", "2.5x", "+-1", "nan", "inf", "1e999"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(CDialogExchange::ParseNumber(text).has_value());
    }
}

TEST(DialogExchangeTest, ATextLeftAsShownGivesBackItsExactValue)
{
    CControlStates controls;
    // Carries what was shown from one exchange to the next. It has to be the same object for
    // showing and reading, or the second exchange could not know that the text is untouched.
    CDialogExchange::ShownNumbers shown;
    double value = 1.0 / 3.0;
    // The last argument gives the direction: false shows the values in the controls, true takes
    // them back.
    CDialogExchange(controls, shown, false).Number(7, value);
    EXPECT_EQ(controls.GetLabel(7), "0.3333333333");

    double back = 0.0;
    CDialogExchange(controls, shown, true).Number(7, back);
    // The shown text has ten figures and differs from a third by about 3e-11, so reading the text
    // would fail this exact comparison.
    EXPECT_EQ(back, 1.0 / 3.0) << "not the rounded text";

    controls.SetLabel(7, "0.25");
    CDialogExchange(controls, shown, true).Number(7, back);
    EXPECT_EQ(back, 0.25) << "a text typed over is read";
}

// The order of the calls decides which refusal counts: the first one stays, and the calls after it
// neither replace it nor change their variables.
TEST(DialogExchangeTest, TheFirstRefusalNamesItsControlAndStopsTheExchange)
{
    CControlStates controls;
    CDialogExchange::ShownNumbers shown;
    controls.SetLabel(1, "0.5");
    controls.SetLabel(2, "abc");
    controls.SetLabel(3, "20");
    controls.SetCheck(4, true);
    double a = 0.0, b = 0.0, c = 0.0;
    int check = 0;

    CDialogExchange ranged(controls, shown, true);
    ranged.Number(1, a);
    ranged.Range(1, a, 1.0, 10.0, false); // the range does not apply
    ranged.Number(3, c);
    // 20 exceeds 10, and this is the first refusal. The text "abc" is read only afterwards, so its
    // own complaint must not appear.
    ranged.Range(3, c, 1.0, 10.0, true);
    ranged.Number(2, b);
    ranged.Check(4, check);
    ASSERT_TRUE(ranged.IsRefused());
    EXPECT_EQ(ranged.GetRefusal()->m_nControl, 3);
    EXPECT_EQ(ranged.GetRefusal()->m_sMessage, "Enter a value from 1 to 10.");
    // What was taken before the refusal stays taken; the exchange does not undo it.
    EXPECT_EQ(a, 0.5);
    EXPECT_EQ(check, 0) << "nothing after the refusal is taken";

    // A second exchange, because the first is already refused and would not report the bad text.
    CDialogExchange typed(controls, shown, true);
    typed.Number(2, b);
    ASSERT_TRUE(typed.IsRefused());
    EXPECT_EQ(typed.GetRefusal()->m_nControl, 2);
    EXPECT_EQ(typed.GetRefusal()->m_sMessage, "Invalid input entered");
}

// A refusal said "Enter a value from 1 to 10." without naming the field; a finite number too large
// for the stored unit passed every number control without a range.
TEST(DialogExchangeTest, ANamedNumbersRefusalBeginsWithItsNameAndNoNumberExceedsTheLargest)
{
    // The rows tell a text that is no number from a number that is too large. Number is not given
    // the range, so the full wording can be there only once Range has been called after it. 1e308
    // is finite and far beyond 1e20, yet the message names the field's own range.
    const struct
    {
        const char* typed;
        const char* message;
    } rows[] = {
        {"0.5", "Model factor: Enter a value from 1 to 10."},
        {"nan", "Model factor: Invalid input entered. Enter a value from 1 to 10."},
        {"inf", "Model factor: Invalid input entered. Enter a value from 1 to 10."},
        {"1e308", "Model factor: Enter a value from 1 to 10."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        CControlStates controls;
        CDialogExchange::ShownNumbers shown;
        controls.SetLabel(1, row.typed);
        // Starts inside the range, so a refusal must come from the typed text and not from the
        // value the variable already had.
        double value = 2.0;
        CDialogExchange exchange(controls, shown, true);
        exchange.Number(1, value, "Model factor");
        exchange.Range(1, value, 1.0, 10.0, true);
        ASSERT_TRUE(exchange.IsRefused());
        EXPECT_EQ(exchange.GetRefusal()->m_sMessage, row.message);
    }
    CControlStates controls;
    CDialogExchange::ShownNumbers shown;
    controls.SetLabel(1, "-1e21");
    double value = 0.0;
    CDialogExchange unnamed(controls, shown, true);
    // With neither a name nor a range, the general limit of 1e20 either way applies, and the
    // message starts without a prefix.
    unnamed.Number(1, value);
    ASSERT_TRUE(unnamed.IsRefused());
    EXPECT_EQ(unnamed.GetRefusal()->m_sMessage, "Enter a value from -1e+20 to 1e+20.");
}

// A page showing pascals refused a pile modulus of 1e21 Pa, which the model states and automation
// takes, with "Enter a value from -1e+20 to 1e+20.", the bound of boxes without a range of their
// own. A box with the range the model states holds that range alone, whatever its unit.
TEST(DialogExchangeTest, ABoxWithAStatedRangeHoldsThatRangeBeyondTheLargestNumber)
{
    // Pascals are chosen so that the bounds in the messages are the model's own numbers, without a
    // conversion.
    Tarko::Data::CUnit pascals;
    ASSERT_TRUE(pascals.SetCurSel(Tarko::DIMENSION_STRESS, 0));
    const Varnek::InputRanges::CValueRange& modulus = Varnek::InputRanges::kPileModulus; // 1e-3 to 1e21 Pa
    // 1e21 itself is taken and 1.000001e21 is not, so the upper bound belongs to the range. The
    // last row types a number that the stated range would refuse as well, but its message must
    // name the general limit.
    const struct
    {
        const char* typed;
        bool applies;
        std::optional<std::string> message; // nothing: taken
    } rows[] = {
        {"1e21", true, std::nullopt},
        {"1.000001e21", true, "E [Pa]: Enter a value from 0.001 to 1e+21."},
        {"2e21", true, "E [Pa]: Enter a value from 0.001 to 1e+21."},
        {"x", true, "E [Pa]: Invalid input entered. Enter a value from 0.001 to 1e+21."},
        // A box whose range does not apply keeps the bound of every box.
        {"2e21", false, "E [Pa]: Enter a value from -1e+20 to 1e+20."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        CControlStates controls;
        CDialogExchange::ShownNumbers shown;
        controls.SetLabel(1, row.typed);
        // A valid second box shows whether the exchange went on: its 5 arrives only if the first
        // box was accepted.
        controls.SetLabel(2, "5");
        double value = 1.0;
        double next = 0.0;
        CDialogExchange exchange(controls, shown, true);
        exchange.Number(1, value, "E [Pa]");
        exchange.Range(1, value, modulus, pascals, row.applies);
        exchange.Number(2, next, "Next");
        EXPECT_EQ(exchange.IsRefused(), row.message.has_value());
        if (row.message) {
            EXPECT_EQ(exchange.GetRefusal()->m_sMessage, *row.message);
            EXPECT_EQ(value, 1.0) << "the member keeps its value";
            EXPECT_EQ(next, 0.0) << "the boxes after it are not read";
        } else {
            EXPECT_EQ(value, 1e21);
            EXPECT_EQ(next, 5.0);
        }
    }
}

// The three values differ, so that a mix-up between the kinds of control would show.
TEST(DialogExchangeTest, ChecksRadiosAndListsGoBothWays)
{
    CControlStates controls;
    CDialogExchange::ShownNumbers shown;
    int check = 1, radio = 2, list = 3;
    CDialogExchange load(controls, shown, false);
    load.Check(10, check);
    // A radio group is given by its first control and its number of buttons: here 20 to 22, so the
    // value 2 checks control 22.
    load.Radio(20, 3, radio);
    load.ListIndex(30, list);
    EXPECT_TRUE(controls.IsChecked(10));
    EXPECT_FALSE(controls.IsChecked(20));
    EXPECT_TRUE(controls.IsChecked(22));
    EXPECT_EQ(controls.GetSelection(30), 3);

    controls.SetCheck(10, false);
    // The old button is cleared by hand before the new one is set, so that exactly one of the
    // three is on. Control 21 then reads back as 21 - 20 = 1.
    controls.SetCheck(22, false);
    controls.SetCheck(21, true);
    controls.SetSelection(30, 0);
    CDialogExchange save(controls, shown, true);
    save.Check(10, check);
    save.Radio(20, 3, radio);
    save.ListIndex(30, list);
    EXPECT_EQ(check, 0);
    EXPECT_EQ(radio, 1);
    EXPECT_EQ(list, 0);
}

} // namespace
