/*
 * Checks the pattern-driven number formatter and its trimmed variant against tables of expected
 * text. FormatNumber is called in two ways: with an explicit separator, or without one, when it
 * reads the separator pinned by ScopedNumberLocale. FormatTrimmed accepts a double or text, and
 * DecimalFormat builds the "0.000"-style patterns that callers pass in. Each table row is checked
 * under both '.' and ',', so one row records both regional outputs.
 */
#include "platform/number_format.h"

#include <gtest/gtest.h>

#include "platform/number_locale.h"

namespace kenvar::platform {
namespace {

// One row: the value, the pattern, and the expected text with '.' and with ',' as the separator.
struct FormatCase {
  double value;
  const char* pattern;
  const char* point;
  const char* comma;
};

TEST(NumberFormatTest, PatternsTheSystemUsesUnderBothSeparators) {
  // The rows show the rules the formatter keeps. Halves round away from zero (2.5 gives 3, -2.5
  // gives -3). A result that rounds to zero drops its sign (-0.0001 at three places gives 0.000).
  // Zero '#' digits before the point are dropped (0.5 with "#.00" gives .50). A '#' place after
  // the point shows only when nonzero. Quoted and trailing literal text is copied, and an empty
  // pattern gives 1.5 for 1.5.
  const FormatCase cases[] = {
      {12.5, "0", "13", "13"},
      {2.5, "0", "3", "3"},
      {-2.5, "0", "-3", "-3"},
      {7, "00", "07", "07"},
      {113, "00000", "00113", "00113"},
      {1.0005, "0.000", "1.001", "1,001"},
      {1.005, "0.00", "1.01", "1,01"},
      {-0.05, "0.0000", "-0.0500", "-0,0500"},
      {-0.0001, "0.000", "0.000", "0,000"},
      {0.5, "0.000000", "0.500000", "0,500000"},
      {12.25, "##0.0000", "12.2500", "12,2500"},
      {0.25, "##0.0000", "0.2500", "0,2500"},
      {1234.5, "##0.0000", "1234.5000", "1234,5000"},
      {0.1, "###0.0000000000", "0.1000000000", "0,1000000000"},
      {12, "##0.", "12.", "12,"},
      {9.99, "##0.0", "10.0", "10,0"},
      {999.96, "0.0", "1000.0", "1000,0"},
      {0.5, "#.00", ".50", ",50"},
      {1.5, "0.0#", "1.5", "1,5"},
      {1.25, "0.0#", "1.25", "1,25"},
      {1e20, "0", "100000000000000000000", "100000000000000000000"},
      {1.5, "\"X=\"0.0", "X=1.5", "X=1,5"},
      {1.5, "0.0 mm", "1.5 mm", "1,5 mm"},
      {1.5, "", "1.5", "1,5"},
  };
  for (const auto& c : cases) {
    // The trace names the pattern and the point result, so a failing row can be found among the
    // 24.
    SCOPED_TRACE(std::string(c.pattern) + " " + c.point);
    EXPECT_EQ(FormatNumber(c.value, c.pattern, '.'), c.point);
    EXPECT_EQ(FormatNumber(c.value, c.pattern, ','), c.comma);
  }
}

TEST(NumberFormatTest, FormatNumberUsesTheRegionalSeparator) {
  // The two-argument call takes the separator from the pinned locale, so "0.000" renders 1.5 as
  // 1,500 here.
  ScopedNumberLocale comma(',');
  EXPECT_EQ(FormatNumber(1.5, "0.000"), "1,500");
}

TEST(NumberFormatTest, DecimalFormat) {
  EXPECT_EQ(DecimalFormat(3), "0.000");
  EXPECT_EQ(DecimalFormat(0), "0");
  EXPECT_EQ(DecimalFormat(1), "0.0");
  // A negative place count gives the same pattern as zero.
  EXPECT_EQ(DecimalFormat(-2), "0");
}

TEST(NumberFormatTest, ToPointDecimalReplacesOnlyTheRegionalSeparator) {
  {
    ScopedNumberLocale comma(',');
    EXPECT_EQ(ToPointDecimal("1,5"), "1.5");
    // Only the first comma is replaced; later ones stay as typed.
    EXPECT_EQ(ToPointDecimal("1,5,6"), "1.5,6");
  }
  ScopedNumberLocale point('.');
  // Under a point locale the comma is not the regional separator, so the text comes back
  // unchanged.
  EXPECT_EQ(ToPointDecimal("1,5"), "1,5");
}

TEST(NumberFormatTest, FormatTrimmedUnderBothSeparators) {
  // Trailing zeros and a bare point are removed after formatting, so 12 gives "12", and 0.00004
  // becomes 0.0000 and then "0". The expected text is the same under both separators because the
  // trimmed result always uses a point.
  const std::pair<double, const char*> cases[] = {
      {12.5, "12.5"}, {12, "12"},       {0, "0"},     {10.5, "10.5"},
      {2, "2"},       {-0.05, "-0.05"}, {100, "100"}, {0.00004, "0"},
  };
  for (char separator : {'.', ','}) {
    ScopedNumberLocale locale(separator);
    for (const auto& [value, expected] : cases) {
      EXPECT_EQ(FormatTrimmed(value, "0.0000"), expected) << value;
    }
    EXPECT_EQ(FormatTrimmed(100.0, "0"), "100");
    EXPECT_EQ(FormatTrimmed(12.0, "##0."), "12");
  }
}

TEST(NumberFormatTest, FormatTrimmedReadsTheTextAsTyped) {
  ScopedNumberLocale comma(',');
  // Text input is read with the regional comma ("10,5" gives 10.5) and written with a point; text
  // that is not a number comes back as given.
  EXPECT_EQ(FormatTrimmed(std::string_view("10,5"), "0.0000"), "10.5");
  EXPECT_EQ(FormatTrimmed(std::string_view("-0.05"), "0.0000"), "-0.05");
  EXPECT_EQ(FormatTrimmed(std::string_view("abc"), "0.0000"), "abc");
}

}  // namespace
}  // namespace kenvar::platform
