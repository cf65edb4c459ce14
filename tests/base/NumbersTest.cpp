/*
 * Tests the number routines of base/Numbers.h: writing a double as text to fifteen significant
 * digits and reading it back, formatting by pattern, the short and grouped forms of wide figures,
 * reading a leading number, half-to-even rounding, and range-checked integer conversion and
 * arithmetic. The NumberLocales cases run once under each locale through the test::LocaleTest
 * fixture, which supplies fmt. The plain TEST cases use no locale or a default NumberFormat. Each
 * rejection is expected as a thrown Failure, never a wrapped or saturated value.
 */
#include "base/Numbers.h"

#include <gtest/gtest.h>

#include "tests/LocaleTest.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <system_error>
#include <vector>

using namespace brenta;
using namespace brenta::numbers;

namespace {

// Expected texts are written with "." and "," as placeholders for the decimal and
// group separators, and checked under both locales.
class NumberLocales : public test::LocaleTest {};
BRENTA_BOTH_LOCALES(NumberLocales);

// The cases sit on both sides of each threshold: 999999999999999 (fifteen digits) stays plain
// while 1e15 turns to exponent form, and 0.0001 stays plain while 5e-5 does not. Fifteen digits
// also hide binary error, so 67.60000000000001 and 0.1 + 0.2 come out short, and -0.0 writes as
// "0".
TEST_P(NumberLocales, ToTextWritesFifteenDigitsAndSwitchesToExponentAtTheThresholds)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {744, "744"},
        {0, "0"},
        {-0.0, "0"},
        {-2.5, "-2.5"},
        {0.1, "0.1"},
        {2.35, "2.35"},
        {67.60000000000001, "67.6"},
        {0.49999999999999994, "0.5"},
        {1.0 / 3, "0.333333333333333"},
        {999999999999999, "999999999999999"},
        {1e15, "1E+15"},
        {1e16, "1E+16"},
        {-1.5e20, "-1.5E+20"},
        {0.0001, "0.0001"},
        {0.00012, "0.00012"},
        {5e-5, "5E-05"},
        {1.5e-5, "1.5E-05"},
        {1e-100, "1E-100"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {776193970, "776193970"},
        {9.9999999999999995, "10"},
        {0.1 + 0.2, "0.3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToText(c.value, fmt), test::Localised(c.text, fmt)) << c.value;
}

// The round trip compares texts, not values: 1/3 written to fifteen digits reads back to a
// different double, but writing that double again must give the same text.
TEST_P(NumberLocales, ToNumberReadsBackWhatToTextWrites)
{
    const double values[] = {0, 744, -2.5, 0.1, 1.0 / 3, 2.0 / 3, 1e15, -1e16, 5e-5, 1.5e-5, 123456.789,
        std::numeric_limits<double>::max(), 1e-300, 776193970, 0.49999999999999994};
    for (double v : values) {
        const std::string text = ToText(v, fmt);
        EXPECT_EQ(ToText(ToNumber(text, fmt), fmt), text) << text;
    }
}

// Short figures (a sign, up to 15 digits, one decimal mark) are read by a quicker
// way than the rest; they must come out as the same float, to the last bit, as the
// text read correctly rounded, the sign of a zero included.
TEST_P(NumberLocales, ShortFiguresReadToTheCorrectlyRoundedFloat)
{
    std::vector<std::string> texts = {"-0", "+0", "-0.0", "1.", "-.5", "000000000000001", "999999999999999",
        "0.000000000000001", "-9999999.99999999", "0.1", "0.3", "2.35", "1234567890123456", "4.35", "1.005",
        "8.589973e9", "0.000123456789012345"};
    // A fixed seed draws the same 2000 figures on every run, so a failure can be repeated.
    std::mt19937_64 random(20261212);
    for (int n = 0; n < 2000; ++n) {
        // One to sixteen digits, so some figures pass the fifteen-digit limit of the quicker
        // reader and go the other way.
        const int digits = 1 + static_cast<int>(random() % 16);
        std::string text = random() % 4 == 0 ? "-" : "";
        // point can equal digits, and each placement is also skipped half the time, so many
        // figures are integers.
        const int point = static_cast<int>(random() % static_cast<std::uint64_t>(digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point && random() % 2 == 0)
                text += '.';
            text += static_cast<char>('0' + random() % 10);
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        double expected = 0;
        // std::from_chars gives the correctly rounded reference but takes no leading '+', so the
        // bool (text[0] == '+') moves the start past it.
        const auto [end, error]
            = std::from_chars(text.data() + (text[0] == '+'), text.data() + text.size(), expected);
        ASSERT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
        const double read = ToNumber(test::Localised(text, fmt), fmt);
        EXPECT_EQ(read, expected) << text;
        // EXPECT_EQ holds -0 equal to +0, so the sign is compared on its own.
        EXPECT_EQ(std::signbit(read), std::signbit(expected)) << text;
    }
}

TEST_P(NumberLocales, ToNumberAcceptsSpacesPlusAndThreeDigitGroups)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {" 5 ", 5},
        {"+5", 5},
        {"5.0", 5},
        {"1,000", 1000},
        {"-1,234,567.5", -1234567.5},
        {".5", 0.5},
        {"2E3", 2000},
        {"1.5e-2", 0.015},
        {"007", 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToNumber(test::Localised(c.text, fmt), fmt), c.value) << c.text;
}

TEST_P(NumberLocales, ToNumberRejectsEverythingElse)
{
    // Groups must be exactly three digits after a leading group, hence "1,00", ",100" and "1,0000"
    // fail; "1e400" fails for leaving the double range rather than becoming infinity.
    const char* bad[] = {"", "  ", "-", ".", "abc", "5x", "1.2.3", "1,00", ",100", "1,0000", "1E", "1E+", "0x10",
        "inf", "nan", "1e400", "--5", "+-5", "5 5", "1.000,5"};
    for (const char* text : bad)
        EXPECT_THROW(ToNumber(test::Localised(text, fmt), fmt), Failure) << text;
}

TEST_P(NumberLocales, FormatPatternsRoundAndGroupWithTheLocaleSeparators)
{
    const struct {
        double value;
        const char* pattern;
        const char* text;
    } cases[] = {
        {0.1, "0.0000000000000", "0.1000000000000"},
        {92.148912642831, "0.0000000000", "92.1489126428"},
        {21704, "###,##0.00", "21,704.00"},
        {1704, "###,##0.00", "1,704.00"},
        {0, "###,##0.00", "0.00"},
        {999.999, "###,##0.00", "1,000.00"},
        {-1234567.891, "###,##0.00", "-1,234,567.89"},
        {-0.001, "0.00", "0.00"},
        {2.5, "0.00", "2.50"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.value, c.pattern, fmt), test::Localised(c.text, fmt)) << c.value << " " << c.pattern;
    // A pattern of only the decimal mark writes the mark alone, with no digits.
    EXPECT_EQ(Format(0.1, ".", fmt), std::string(1, fmt.decSep));
    EXPECT_THROW(Format(1, "#.#", fmt), Failure);
    // NaN has no text under any pattern.
    EXPECT_THROW(Format(std::nan(""), "0.00", fmt), Failure);
}

// A number too wide for its place: a short form that no one reads as a smaller
// number, and the whole figure grouped beside it.
TEST_P(NumberLocales, ShortFormsAndGroupedFiguresOfNumbersTooWideToShow)
{
    const struct {
        double value;
        int digits;
        const char* text;
    } shortForms[] = {
        {15968500000000, 4, "1.597E+13"},
        {15968500000000, 2, "1.6E+13"},
        {15968500000000, 1, "2E+13"},
        {15000000000000, 4, "1.5E+13"}, // no trailing zeros
        {99996000000, 4, "1E+11"}, // rounding carries into the exponent
        {-676000000, 3, "-6.76E+08"},
        {123456789012345.75, 4, "1.235E+14"},
        {0.0000000000000001, 4, "1E-16"},
        {0.00012345, 3, "1.23E-04"},
        {5, 4, "5E+00"},
        {0, 4, "0E+00"},
        {1.7976931348623157e308, 4, "1.798E+308"},
    };
    for (const auto& c : shortForms)
        EXPECT_EQ(ShortNumberText(c.value, c.digits, fmt), test::Localised(c.text, fmt)) << c.value;
    // Infinity has no short form, and zero digits of precision are refused.
    EXPECT_THROW(ShortNumberText(HUGE_VAL, 4, fmt), Failure);
    EXPECT_THROW(ShortNumberText(1, 0, fmt), Failure);

    const struct {
        const char* text;
        const char* grouped;
    } groups[] = {
        {"15968500000000", "15,968,500,000,000"},
        {"123456789012345.75", "123,456,789,012,345.75"},
        {"-1234.5", "-1,234.5"},
        {"999", "999"},
        {"0.0000000000000001", "0.0000000000000001"},
        {"1E+15", "1E+15"}, // exponent form: as it is
        {"1,000", "1,000"}, // grouped already
        {"12.", "12."},
        {"Invalid ML", "Invalid ML"},
        {"", ""},
    };
    for (const auto& g : groups)
        EXPECT_EQ(GroupedNumberText(test::Localised(g.text, fmt), fmt), test::Localised(g.grouped, fmt)) << g.text;
}

// LeadingNumber takes no format: the comma ends the prefix, so "1,000" is 1. "2E" and "2Ex" are 2
// because an exponent without digits is left out. Text with no number gives 0.
TEST(Numbers, LeadingNumberTakesThePrefixWithThePointAsItsOnlyDecimalMark)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12abc", 12},
        {"1,000", 1},
        {"-3.5x", -3.5},
        {"abc", 0},
        {"", 0},
        {"  7", 7},
        {"+4", 4},
        {"2E3", 2000},
        {"2E", 2},
        {"2Ex", 2},
        {".5", 0.5},
        {"7.5", 7.5},
        {"-", 0},
        {"0071582789", 71582789},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeadingNumber(c.text), c.value) << c.text;
    // A prefix beyond the double range fails rather than reading as infinity.
    EXPECT_THROW(LeadingNumber("1e999"), Failure);
}

TEST(Numbers, RoundingIsHalfToEvenAndIntegerConversionsAreChecked)
{
    const struct {
        double value;
        double rounded;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {2.5001, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;

    EXPECT_EQ(ToInt16(32767.4), 32767);
    EXPECT_EQ(ToInt16(-32768), -32768);
    EXPECT_THROW(ToInt16(32767.5), Failure); // rounds to 32768
    EXPECT_THROW(ToInt16(-32769), Failure);
    EXPECT_EQ(ToInt32(2147483647), 2147483647);
    // -2147483648.0 is exact in a double and is the int32 minimum itself, so it converts.
    EXPECT_EQ(ToInt32(-2147483648.0), std::numeric_limits<std::int32_t>::min());
    EXPECT_THROW(ToInt32(2147483648.0), Failure);
    EXPECT_THROW(ToInt32(std::nan("")), Failure);
    EXPECT_THROW(ToInt32(HUGE_VAL), Failure);
    EXPECT_EQ(ToInt64(2147483648.0 * 1e6), 2147483648000000);
    EXPECT_EQ(ToInt64(-9223372036854775808.0), std::numeric_limits<std::int64_t>::min());
    // 9223372036854775808.0 is 2^63, one past the int64 maximum.
    EXPECT_THROW(ToInt64(9223372036854775808.0), Failure);
    EXPECT_THROW(ToInt64(std::nan("")), Failure);
    // The text reads as 2.5 and then rounds half to even, to 2.
    EXPECT_EQ(TextToInt32("2.5", NumberFormat{}), 2);
    EXPECT_THROW(TextToInt16("40000", NumberFormat{}), Failure);
}

TEST(Numbers, CheckedArithmeticFailsInsteadOfWrapping)
{
    EXPECT_EQ(Add32(2147483646, 1), 2147483647);
    EXPECT_THROW(Add32(2147483647, 1), Failure);
    EXPECT_THROW(Sub32(std::numeric_limits<std::int32_t>::min(), 1), Failure);
    // 46340 squared is 2147395600, the largest square below the int32 maximum 2147483647; 46341
    // squared, 2147488281, is over it.
    EXPECT_EQ(Mul32(46340, 46340), 2147395600);
    EXPECT_THROW(Mul32(46341, 46341), Failure);
    // Negating the int32 minimum gives 2^31, one past the maximum.
    EXPECT_THROW(Mul32(-1, std::numeric_limits<std::int32_t>::min()), Failure);
    EXPECT_EQ(Add16(32766, 1), 32767);
    EXPECT_THROW(Add16(32767, 1), Failure);
    // 256 x 128 = 32768, one past the int16 maximum.
    EXPECT_THROW(Mul16(256, 128), Failure);
    // 1 / DBL_MIN is 2^1022, about 4.5e307, and times 1e300 it overflows to infinity, which Finite
    // refuses.
    EXPECT_THROW(Finite(1.0 / std::numeric_limits<double>::min() * 1e300), Failure);
}

} // namespace
