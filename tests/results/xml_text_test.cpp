// The text the results documents are made of: numbers in their plain form,
// and XML elements written through a buffer of their own.
#include "results/xml_text.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "results/number_text.h"

namespace kenvar::results {
namespace {

// The exact decimal expansion rounded to ten decimals, then trimmed: what a
// number's text must always be.
std::string ExpectedNumberText(double value) {
  std::string text = fmt::format("{:.10f}", value);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

TEST(ResultsNumberText, EveryNumberIsItsExactExpansionRoundedToTenDecimals) {
  const double cases[] = {
      1.0 / 2048,                // 0.00048828125: halfway, at the eleventh decimal
      -1.0 / 2048,               //
      3.0 / 2048,                //
      0.00000000005,             // nearly halfway
      -0.00000000005,            //
      0.00000000015,             //
      99999.99999999999,         // rounds up to the next whole number
      -99999.99999999999,        //
      std::nextafter(1e5, 0.0),  // the largest of the quick ones
      1e5,                       // the smallest of the others
      123456789.123456789,       //
      -1e-11,                    // rounds to zero: "0", never "-0"
      5e-11,                     //
      std::numeric_limits<double>::max(),
      -std::numeric_limits<double>::max(),
      std::numeric_limits<double>::denorm_min(),
  };
  for (const double value : cases) EXPECT_EQ(NumberText(value), ExpectedNumberText(value)) << value;

  // Scan coordinates, binary fractions (halfway cases) and numbers of every
  // magnitude.
  std::mt19937_64 random(20261213);
  std::uniform_real_distribution<double> unit(-1, 1);
  for (int i = 0; i < 40'000; ++i) {
    const double values[] = {unit(random) * 1000,
                             std::ldexp(static_cast<double>(random() % 100'000'000), -(i % 40)),
                             unit(random) * std::pow(10.0, i % 40 - 15)};
    for (const double value : values) {
      ASSERT_EQ(NumberText(value), ExpectedNumberText(value)) << fmt::format("{:.17g}", value);
    }
  }
}

TEST(ResultsNumberText, NotANumberAndInfinityAsFmtWritesThem) {
  EXPECT_EQ(NumberText(std::numeric_limits<double>::quiet_NaN()), "nan");
  EXPECT_EQ(NumberText(-std::numeric_limits<double>::infinity()), "-inf");
}

// A document far larger than the writer's buffer, with texts to escape, one
// text longer than the buffer and elements nested deeply.
TEST(ResultsXmlText, ALongDocumentReadsAsWrittenPieceByPiece) {
  std::string written;
  std::string expected;
  {
    XmlText xml(written, 1);
    xml.Raw("<Root>\n");
    expected += "<Root>\n";
    for (int i = 0; i < 20'000; ++i) {
      const std::string name = "E" + std::to_string(i % 7);
      xml.OpenWithId(name, i).Element("T", "a<b & \"c\"\x01\t>").Element("N", 0.5 * i).Close();
      expected += fmt::format(
          "  <{0} id=\"{1}\">\n    <T>a&lt;b &amp; &quot;c&quot;\t&gt;</T>\n    <N>{2}</N>\n  "
          "</{0}>\n",
          name, i, NumberText(0.5 * i));
    }
    const std::string long_text(100'000, 'x');
    xml.Element("Long", long_text + "&");
    expected += "  <Long>" + long_text + "&amp;</Long>\n";
    for (int depth = 0; depth < 40; ++depth) xml.Open("D");
    for (int depth = 0; depth < 40; ++depth) xml.Close();
    for (int depth = 0; depth < 40; ++depth) expected += std::string(2 * depth + 2, ' ') + "<D>\n";
    for (int depth = 39; depth >= 0; --depth)
      expected += std::string(2 * depth + 2, ' ') + "</D>\n";
    xml.NamedValue("A", "n<", "v\"").Raw("</Root>\n");
    expected += "  <A name=\"n&lt;\" value=\"v&quot;\"/>\n</Root>\n";
  }
  ASSERT_EQ(written.size(), expected.size());
  EXPECT_TRUE(written == expected);
}

}  // namespace
}  // namespace kenvar::results
