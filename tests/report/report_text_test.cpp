// The fixed-width texts of the result list: padding, centring and the
// tolerance marks.
#include "report/report_text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/number_locale.h"

namespace kenvar::report {
namespace {

struct JustCase {
  std::string text;
  bool left;
  int width;
  std::string expected;
};

TEST(JustText, PadsOrStarsOut) {
  const JustCase cases[] = {
      {"12", false, 6, "    12"},      {"12", true, 6, "12    "}, {"123456", false, 6, "123456"},
      {"1234567", false, 6, "******"}, {"", true, 3, "   "},      {"abc", false, 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JustText(c.text, c.left, c.width), c.expected) << c.text << " in " << c.width;
  }
}

TEST(RJustStor, FormatsThenAlignsRight) {
  const platform::ScopedNumberLocale locale('.');
  EXPECT_EQ(RJustStor(0.02, "0.0000", 12), "      0.0200");
  EXPECT_EQ(RJustStor(-12.5, "0.000", 12), "     -12.500");
  EXPECT_EQ(RJustStor(1e12, "0.0000", 12), "************");
}

struct CenterCase {
  std::string text;
  int width;
  std::string expected;
};

TEST(CenterText, SplitsTheSpareBlanksHalfToEven) {
  const CenterCase cases[] = {
      {"++++", 10, "   ++++   "},   // even spare: equal halves
      {"+++", 10, "   +++    "},    // spare 7: 3.5 rounds to 4 after
      {"+++++", 10, "   +++++  "},  // spare 5: 2.5 rounds to 2 after
      {"", 10, "          "},
      {"Actual", 12, "   Actual   "},
      {"Out of Tol", 12, " Out of Tol "},
      {"Deviation", 12, " Deviation  "},  // spare 3: 1.5 rounds to 2 after
      {"abcdefghijk", 10, "**********"},
      {"abcdefghij", 10, "abcdefghij"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CenterText(c.text, c.width), c.expected) << '"' << c.text << '"';
  }
}

struct MarkCase {
  double deviation;
  Tolerances tolerances;
  std::string expected;
};

TEST(ToleranceMark, QuartersInsideTheToleranceExcessBeyondIt) {
  const platform::ScopedNumberLocale locale('.');
  const Tolerances tenth{0.1, 0.1};
  const MarkCase cases[] = {
      {0.02, tenth, "   +      "},
      {0.05, tenth, "   ++     "},
      {0.07, tenth, "   +++    "},
      {0.09, tenth, "   ++++   "},
      {0.1, tenth, "0.0000    "},  // at the tolerance: its excess, 0
      {0.13, tenth, "0.0300    "},
      {-0.025, tenth, "   -      "},
      {-0.06, {0.1, 0.2}, "   --     "},
      {-0.14, {0.1, 0.2}, "   ---    "},
      {-0.06, {0.1, 0.05}, "-0.0100   "},
      {0.15, {0.1, 1.0}, "0.0500    "},  // beyond plus: never a minus mark
      {0, tenth, "          "},
      {0.001, {0, 0}, "0.0010    "},  // no tolerance: every deviation shows its excess
      {-0.001, {0, 0}, "-0.0010   "},
      {123456789.0, tenth, "**********"},
      // The host keeps its minus tolerance signed: the same marks and excess.
      {-0.0003, {0.05, -0.05}, "   -      "},
      {-0.06, {0.1, -0.05}, "-0.0100   "},
  };
  for (const auto& c : cases) {
    const double excess = Excess(c.deviation, c.tolerances);
    EXPECT_EQ(ToleranceMark(c.deviation, excess, c.tolerances, "0.0000"), c.expected)
        << c.deviation << " with +" << c.tolerances.plus << " -" << c.tolerances.minus;
  }
}

}  // namespace
}  // namespace kenvar::report
