/*
 * Checks the conversions between doubles and text. Four output styles (RealText, RecordNumberText,
 * PlainNumberText, RegionalNumberText) share the digits from ToDecimalDigits, and three readers
 * are tested: ScanNumber, ScanNumberInRange and ParseRegionalNumber. The shared kTextCases table
 * ties the styles together row by row. A randomized test holds the digit conversion to the C
 * library's rounding, and round-trip tests check that written text reads back.
 */
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/number_locale.h"

namespace kenvar::platform {
namespace {

// Expected text for one value in each style; regional_comma is the regional style under a comma
// separator.
struct TextCase {
  double value;
  const char* real;
  const char* record;
  const char* plain;
  const char* regional_comma;
};

// The rows show the style rules. At most 15 significant digits are kept, and exponent form with
// two or more exponent digits is used from 1E-05 down and from 1E+15 up. The record style drops
// the zero before the point, the plain style also puts a blank where a minus sign would go, and
// -0.0 prints as 0.
const TextCase kTextCases[] = {
    {0.05, "0.05", ".05", " .05", "0,05"},
    {-0.5, "-0.5", "-.5", "-.5", "-0,5"},
    {1e-5, "1E-05", "1E-05", " 1E-05", "1E-05"},
    {-1.25e-7, "-1.25E-07", "-1.25E-07", "-1.25E-07", "-1,25E-07"},
    {0.0001, "0.0001", ".0001", " .0001", "0,0001"},
    {1e15, "1E+15", "1E+15", " 1E+15", "1E+15"},
    {1.5e300, "1.5E+300", "1.5E+300", " 1.5E+300", "1,5E+300"},
    {123456789012345.0, "123456789012345", "123456789012345", " 123456789012345",
     "123456789012345"},
    {123456.789, "123456.789", "123456.789", " 123456.789", "123456,789"},
    {0.1 + 0.2, "0.3", ".3", " .3", "0,3"},
    {1.0 / 3.0, "0.333333333333333", ".333333333333333", " .333333333333333", "0,333333333333333"},
    {0.0, "0", "0", " 0", "0"},
    {-0.0, "0", "0", " 0", "0"},
    {100.0, "100", "100", " 100", "100"},
    {-25.4, "-25.4", "-25.4", "-25.4", "-25,4"},
    {0.03937007874015748, "0.0393700787401575", ".0393700787401575", " .0393700787401575",
     "0,0393700787401575"},
};

TEST(NumberTextTest, EveryStyleOfTheTable) {
  // The comma pin changes only the regional column; the expected text shows the other three styles
  // keep a point.
  ScopedNumberLocale comma(',');
  for (const auto& c : kTextCases) {
    SCOPED_TRACE(c.real);
    EXPECT_EQ(RealText(c.value), c.real);
    EXPECT_EQ(RecordNumberText(c.value), c.record);
    EXPECT_EQ(PlainNumberText(c.value), c.plain);
    EXPECT_EQ(RegionalNumberText(c.value), c.regional_comma);
  }
}

TEST(NumberTextTest, PointLocaleRegionalTextEqualsRealText) {
  ScopedNumberLocale point('.');
  // With a point separator, the regional style matches RealText for every row.
  for (const auto& c : kTextCases) EXPECT_EQ(RegionalNumberText(c.value), c.real);
}

TEST(NumberTextTest, RealTextReadsBackExactlyWhenFifteenDigitsSuffice) {
  // These values need no more than 15 significant digits, so the text must reproduce the exact
  // double.
  for (double value : {0.05, 1e-5, 123456.789, 2.5e-200, 25.4, 1.0 / 1024}) {
    EXPECT_EQ(ScanNumber(RealText(value)), value) << RealText(value);
  }
}

// The digits every conversion shares are the value correctly rounded to 15
// significant digits, whichever way they are found: checked against the C
// library's "%.14e" over short and long decimals, exact and near halves at
// the 16th digit, the edges of the normal range, subnormals, neighbours of
// powers of ten and random values and bit patterns.
TEST(NumberTextTest, DigitsAreTheValueRoundedToFifteenSignificantDigits) {
  std::vector<double> values = {0.0,
                                -0.0,
                                0.1 + 0.2,
                                1.0 / 3.0,
                                -25.4,
                                99.99995,
                                999999999999999.0,
                                9999999999999999.0,
                                std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::max(),
                                std::nextafter(std::numeric_limits<double>::min(), 0.0),
                                123456789012345.5,
                                1234567890123455.0,
                                1.000000000000005,
                                0.1000000000000005,
                                std::nextafter(123456789012345.5, 0.0),
                                std::nextafter(123456789012345.5, 1e300)};
  // Each power of ten from 1e-20 to 1e20 is tested with its two neighbouring doubles and with
  // values just below the next power. There, rounding to 15 digits can carry into a new exponent:
  // 9.999999999999995 becomes 1 with the exponent raised by one.
  for (int exponent = -20; exponent <= 20; ++exponent) {
    const double power = std::pow(10.0, exponent);
    for (const double value : {power, std::nextafter(power, 0.0), std::nextafter(power, 1e300),
                               9.99999999999999 * power, 9.999999999999995 * power}) {
      values.push_back(value);
    }
  }
  // The fixed seed makes the 20000 iterations the same on every run, so a failure can be
  // reproduced.
  std::mt19937_64 random(17);
  for (int i = 0; i < 20000; ++i) {
    // Each draw feeds three values. The raw bits read as a double are kept only if finite. The
    // second value is a decimal with four places between -1000 and 1000. The third is a power of
    // ten with an exponent from -14 up to just under 22.
    const std::uint64_t bits = random();
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isfinite(value)) values.push_back(value);
    // Values as point files hold them: a few decimals.
    values.push_back(static_cast<double>(static_cast<std::int64_t>(bits % 20000001) - 10000000) /
                     1e4);
    values.push_back(std::pow(10.0, static_cast<double>(bits % 36000) / 1000.0 - 14.0));
  }
  for (const double value : values) {
    char expected[40];
    // "%.14e" prints one digit, a point and 14 more digits, which is 15 significant digits
    // correctly rounded. Taking the absolute value keeps the sign out, so characters 0 and 2 to 15
    // are the digits and the exponent starts at 17. For example, 0.1 + 0.2 prints
    // 3.00000000000000e-01, which gives the mantissa "3" after trimming and the exponent -1.
    std::snprintf(expected, sizeof expected, "%.14e", std::fabs(value));
    std::string mantissa = std::string(1, expected[0]) + std::string(expected + 2, 14);
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
    // The digits come without trailing zeros, with the decimal exponent of the first digit and a
    // sign flag; -0.0 compares as not below zero, so it must report not negative.
    const DecimalDigits digits = ToDecimalDigits(value);
    // ASSERT stops at the first mismatch instead of reporting thousands of them.
    ASSERT_EQ(std::string(digits.digits, static_cast<std::size_t>(digits.count)), mantissa)
        << expected;
    ASSERT_EQ(digits.exponent, std::atoi(expected + 17)) << expected;
    ASSERT_EQ(digits.negative, value < 0) << expected;
  }
}

TEST(NumberTextTest, NonFiniteValuesGiveAWordNotGarbage) {
  // Infinity keeps its sign in front of the word; NaN has none.
  EXPECT_EQ(RealText(std::numeric_limits<double>::infinity()), "Infinity");
  EXPECT_EQ(RealText(-std::numeric_limits<double>::infinity()), "-Infinity");
  EXPECT_EQ(RealText(std::nan("")), "NaN");
}

struct ScanCase {
  const char* text;
  double value;
};

TEST(NumberTextTest, ScanTakesTheLeadingNumberAndIgnoresTheRest) {
  // ScanNumber skips leading blanks and takes an optional sign and a decimal with an optional
  // exponent. It stops at the first character that cannot continue the number and gives 0 when no
  // digits start the text. "7e" reads 7 because an exponent without digits is left unread, and a
  // comma ends the number. Infinity, NaN, hex and overflow such as 1e999 all give 0.
  const ScanCase cases[] = {
      {"12.5", 12.5},  {"  -3.25,7", -3.25}, {"\t+4", 4},  {".5mm", 0.5},  {"-.5", -0.5},
      {"1E-05", 1e-5}, {"2.5e3 rest", 2500}, {"7e", 7},    {"1.2.3", 1.2}, {"abc", 0},
      {"", 0},         {"   ", 0},           {"-", 0},     {".", 0},       {"- 5", 0},
      {"inf", 0},      {"nan", 0},           {"1e999", 0}, {"1,5", 1},     {"0x10", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ScanNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberTextTest, ScanInRangeHasNoValueOnlyForANumberTooLargeToHold) {
  // Unlike ScanNumber, overflow of either sign is reported as no value, while underflow and text
  // without a number still give 0.
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"1e999", std::nullopt},
      {"-1E+400 x", std::nullopt},
      {"9e308", std::nullopt},
      {"1e-999", 0.0},
      {"abc", 0.0},
      {"", 0.0},
      {"1.5e308", 1.5e308},
      {" -2.5 rest", -2.5},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ScanNumberInRange(text), value) << text;
}

struct ParseCase {
  const char* text;
  std::optional<double> point_locale;
  std::optional<double> comma_locale;
};

TEST(NumberTextTest, RegionalParseUnderBothSeparators) {
  // Columns give the result under a point separator and under a comma separator. The whole text
  // must be a number apart from outer blanks, so trailing letters, an inner blank, a grouping
  // mark, infinity or overflow all give no value. A point is still accepted under a comma locale,
  // but a comma is not accepted under a point locale.
  const ParseCase cases[] = {
      {"1.5", 1.5, 1.5},
      {"1,5", std::nullopt, 1.5},
      {" -2,25 ", std::nullopt, -2.25},
      {" -2.25 ", -2.25, -2.25},
      {"+7", 7, 7},
      {",5", std::nullopt, 0.5},
      {"1E-05", 1e-5, 1e-5},
      {"1,000.5", std::nullopt, std::nullopt},
      {"1.000,5", std::nullopt, std::nullopt},
      {"12abc", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"-", std::nullopt, std::nullopt},
      {"inf", std::nullopt, std::nullopt},
      {"1e999", std::nullopt, std::nullopt},
      {"1 5", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    {
      ScopedNumberLocale point('.');
      EXPECT_EQ(ParseRegionalNumber(c.text), c.point_locale);
    }
    {
      ScopedNumberLocale comma(',');
      EXPECT_EQ(ParseRegionalNumber(c.text), c.comma_locale);
    }
  }
}

TEST(NumberTextTest, RegionalTextParsesBackUnderItsOwnSeparator) {
  for (char separator : {'.', ','}) {
    ScopedNumberLocale locale(separator);
    for (const auto& c : kTextCases) {
      // Each regional text must parse under the separator it was written with. The tolerance
      // allows for the 15 digits kept, so 1/3 must come back within about 3e-15, and zero must
      // come back exactly.
      const auto value = ParseRegionalNumber(RegionalNumberText(c.value));
      ASSERT_TRUE(value.has_value()) << RegionalNumberText(c.value);
      EXPECT_NEAR(*value, c.value, std::fabs(c.value) * 1e-14);  // 15 digits kept
    }
  }
}

}  // namespace
}  // namespace kenvar::platform
