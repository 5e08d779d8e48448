/*
 * Checks that AppendFixed writes exactly what platform::FormatNumber gives for a "###0" pattern
 * with the same number of decimals. The first test uses hand-picked edge values and the second
 * uses 200,000 seeded random values.
 */
#include "sim/output/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "platform/number_format.h"

namespace kenvar::sim::output {
namespace {

std::string Fixed(double value, int decimals) {
  // Starting from "x" checks that AppendFixed appends to the existing text; the marker is stripped
  // afterwards.
  std::string out = "x";  // appended after what is there
  AppendFixed(out, value, decimals);
  return out.substr(1);
}

std::string Pattern(int decimals) {
  // For example, 3 decimals gives "###0.000"; 0 gives "###0" with no decimal point.
  return decimals > 0 ? "###0." + std::string(static_cast<size_t>(decimals), '0') : "###0";
}

// The writers' fixed form is the number pattern's text, written without it.
TEST(AppendFixed, WritesWhatTheNumberPatternGives) {
  // The values cover negative zero, exact halves, values a hair below a rounding boundary, very
  // large and very small magnitudes, and 0.1 + 0.2, which is not exactly 0.3 in binary.
  const double values[] = {0,
                           -0.0,
                           2.5,
                           -2.5,
                           1.005,
                           0.5,
                           -0.00000000001,
                           -0.00000000005,
                           2.00000000005,
                           9.99999999995,
                           -9.99999999995,
                           0.99999999999,
                           99999.99999999999,
                           -12345.5,
                           123456789012345.0,
                           1e15,
                           -1.5e20,
                           1e-5,
                           1e-12,
                           4.9e-11,
                           5e-11,
                           1e300,
                           0.1 + 0.2};
  for (const int decimals : {0, 1, 3, 6, 10}) {
    for (const double value : values) {
      EXPECT_EQ(Fixed(value, decimals), platform::FormatNumber(value, Pattern(decimals), '.'))
          << value << " with " << decimals << " decimals";
    }
  }
}

TEST(AppendFixed, AgreesWithThePatternOnMeasuredValues) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> coordinate(-2000, 2000);
  std::uniform_int_distribution<int> decimals_of(0, 12);
  // The rounding scale is drawn separately from the decimals written, so values are often rounded
  // to fewer or more places than are shown. For example, scale 100 turns 1234.5678 into 1234.57
  // before it is written with any decimals from 0 to 12.
  for (int n = 0; n < 200'000; ++n) {
    const int decimals = decimals_of(random);
    // Values with few decimals hit the rounding halves the pattern rounds away from zero.
    const double scale = std::pow(10.0, decimals_of(random));
    const double value = std::round(coordinate(random) * scale) / scale;
    // ASSERT stops at the first mismatch instead of reporting thousands of them.
    ASSERT_EQ(Fixed(value, decimals), platform::FormatNumber(value, Pattern(decimals), '.'))
        << value << " with " << decimals << " decimals";
  }
}

}  // namespace
}  // namespace kenvar::sim::output
