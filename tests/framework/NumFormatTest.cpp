// Number texts of the report and pane formats: the engineering, fixed and scientific kinds, special values, the zero threshold.
#include "framework/NumFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>

namespace {

using Tarko::Util::CNumFormat;
using Tarko::Util::NumFormat;

// Checks, character for character, the text Kelm::StringFrom gives for a double under a
// CNumFormat. Format builds a format with a chosen kind and figure count, and ExpectTexts runs a
// table of rows against it. The tests go from the default settings through the scientific and
// fixed kinds to special values and the zero threshold. Nothing is shared between them but the
// process locale, which the last test switches and sets to "C" before its checks.
CNumFormat Format(NumFormat kind, int sigFigs)
{
    CNumFormat format;
    format.m_Kind = kind;
    // Both figure counts are set so that one helper serves either kind. The decimal places and the
    // zero threshold keep their defaults.
    format.m_iEngSigFigs = sigFigs;
    format.m_iSciSigFigs = sigFigs;
    return format;
}

// The note only labels a failure; value and text are what is compared.
struct Row
{
    const char* note;
    double value;
    const char* text;
};

void ExpectTexts(const CNumFormat& format, std::initializer_list<Row> rows)
{
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        // A failed EXPECT_EQ does not leave the loop, so one run reports every wrong row, each
        // with its note.
        EXPECT_EQ(Kelm::StringFrom(row.value, format), row.text);
    }
}

TEST(NumFormatTest, DefaultsArePreferenceDefaults)
{
    // The tests below that start from CNumFormat{} depend on these values, so a changed default
    // also changes their expected texts.
    const CNumFormat format;
    EXPECT_EQ(format.m_Kind, NumFormat::ENGINEERING);
    EXPECT_EQ(format.m_iEngSigFigs, 5);
    EXPECT_EQ(format.m_iSciSigFigs, 5);
    EXPECT_EQ(format.m_iDecimalPlaces, 3);
    EXPECT_EQ(format.m_dZeroThreshold, 1e-10);
    // The object is const, so the new kind can only be seen in what WithKind returns.
    EXPECT_EQ(format.WithKind(NumFormat::SCIENTIFIC).m_Kind, NumFormat::SCIENTIFIC);
}

TEST(NumFormatTest, EngineeringAtTheDefaults)
{
    // Expected texts rounded by hand to five significant figures.
    ExpectTexts(CNumFormat{}, {
                                  {"10000/13", 769.2307692307692, "769.23"},
                                  {"trailing point dropped", 1000.0, "1000"},
                                  {"trailing zero dropped", 312.5, "312.5"},
                                  {"fixed up to 1e9", 2e7, "20000000"},
                                  {"rounded left of the point", 123456.7, "123460"},
                                  {"exponent below -4", 1.2e-5, "1.2e-05"},
                                  {"largest float", std::numeric_limits<float>::max(), "3.4028e+38"},
                                  {"below the threshold", 1e-12, "0"},
                                  {"negative zero", -0.0, "0"},
                                  {"negative", -769.2307692307692, "-769.23"},
                                  {"small fixed", 0.000123456, "0.00012346"},
                                  {"1e-4 is fixed", 1e-4, "0.0001"},
                                  {"rounding carries into 1e9", 999999999.0, "1e+09"},
                                  {"just below 1e9", 123456789.0, "123460000"},
                                  {"carry keeps fixed", 99999.7, "100000"},
                                  {"integer", 5.0, "5"},
                                  {"at the threshold is shown", 1e-10, "1e-10"},
                                  {"negative below the threshold", -5e-11, "0"},
                              });
}

TEST(NumFormatTest, ScientificAndOtherFigures)
{
    // Five figures mean one digit before the point and four after it. Trailing zeros stay, unlike
    // in the engineering kind: 1.2e-5 gives "1.2000e-05" here and "1.2e-05" there.
    ExpectTexts(Format(NumFormat::SCIENTIFIC, 5), {
                                                      {"%.4e", 1234.5, "1.2345e+03"},
                                                      {"small", 1.2e-5, "1.2000e-05"},
                                                      {"negative", -0.5, "-5.0000e-01"},
                                                      {"below the threshold", 1e-12, "0"},
                                                      {"negative zero", -0.0, "0"},
                                                  });
    ExpectTexts(Format(NumFormat::ENGINEERING, 9), {{"nine figures", 100.000001490116, "100.000001"}});
    // A count of 0 acts as 1, so 769.23 is rounded to the hundreds and filled up with zeros.
    ExpectTexts(Format(NumFormat::ENGINEERING, 0), {{"figures below 1 taken as 1", 769.23, "800"}});
    // Seventeen figures are enough to tell any two doubles apart; at that length the stored value
    // nearest to 0.1 shows its last digit.
    ExpectTexts(Format(NumFormat::SCIENTIFIC, 40), {{"figures above 17 taken as 17", 0.1, "1.0000000000000001e-01"}});
}

TEST(NumFormatTest, FixedDecimalsAndTheEngineeringFormOfAValueTheyWouldHide)
{
    CNumFormat format = CNumFormat{}.WithKind(NumFormat::FIXED);
    // A nonzero value that would show only zeros falls back to the engineering text: 1e-5 at three
    // places would read 0.000, so "1e-05" appears instead. A true zero is "0", without decimals.
    // The largest double has 309 digits before the point, so the text can be far longer than usual
    // numbers suggest.
    ExpectTexts(format, {
                            {"three places", 0.01, "0.010"},
                            {"whole", 1000.0, "1000.000"},
                            {"rounded", 2.34567, "2.346"},
                            {"negative", -1.5, "-1.500"},
                            {"would show 0.000", 1e-5, "1e-05"},
                            {"would show -0.000", -4e-4, "-0.0004"},
                            {"zero", 0.0, "0"},
                            {"largest double, every digit", std::numeric_limits<double>::max(),
                             "179769313486231570814527423731704356798070567525844996598917476803157260780028538760"
                             "589558632766878171540458953514382464234321326889464182768467546703537516986049910576"
                             "551282076245490090389328944075868508455133942304583236903222948165808559332123348274"
                             "797826204144723168738177180919299881250404026184124858368.000"},
                        });
    format.m_iDecimalPlaces = 0;
    // 2.5 is an exact tie and goes to the even digit, 2. 0.4 would round to 0 and therefore takes
    // the engineering form.
    ExpectTexts(format, {{"no places", 2.5, "2"}, {"no places, small", 0.4, "0.4"}});
}

TEST(NumFormatTest, SpecialValuesInBothKinds)
{
    for (const NumFormat kind : {NumFormat::ENGINEERING, NumFormat::SCIENTIFIC}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // The sign of a NaN is dropped, while that of an infinity is kept.
        ExpectTexts(Format(kind, 5), {
                                         {"NaN", std::numeric_limits<double>::quiet_NaN(), "NaN"},
                                         {"-NaN", -std::numeric_limits<double>::quiet_NaN(), "NaN"},
                                         {"infinity", std::numeric_limits<double>::infinity(), "Infinity"},
                                         {"-infinity", -std::numeric_limits<double>::infinity(), "-Infinity"},
                                     });
    }
}

TEST(NumFormatTest, ZeroThresholdOfTheFormat)
{
    CNumFormat format;
    format.m_dZeroThreshold = 0.01;
    // The threshold comes from the format and not from a constant: 0.005 would be shown at the
    // default of 1e-10.
    ExpectTexts(format, {{"below", 0.005, "0"}, {"above", 0.02, "0.02"}});
    format.m_dZeroThreshold = 0.0;
    // No magnitude lies below a threshold of 0, so even 1e-300 is shown. Zero needs its own rule
    // to stay "0".
    ExpectTexts(format, {{"no threshold", 1e-300, "1e-300"}, {"zero still 0", 0.0, "0"}});
}

TEST(NumFormatTest, TextsIgnoreTheProcessLocale)
{
    // A locale with a decimal comma must not reach the report's numbers.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE.utf8"))
        GTEST_SKIP() << "no German locale installed";
    // Both texts must be made while the German locale is active; made after the reset they would
    // prove nothing.
    const std::string engineering = Kelm::StringFrom(312.5, CNumFormat{});
    const std::string scientific = Kelm::StringFrom(312.5, Format(NumFormat::SCIENTIFIC, 5));
    // The locale belongs to the whole process, so leaving it German would reach later tests. The
    // skip above needs no reset, because a failed setlocale changes nothing.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(engineering, "312.5");
    EXPECT_EQ(scientific, "3.1250e+02");
}

} // namespace
