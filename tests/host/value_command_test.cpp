/*
 * Checks that Value converts to bool, text and double by the host's rules, and that Command keeps
 * a plain text apart from a list, even a list holding that same text.
 */
#include <gtest/gtest.h>

#include "host/command.h"
#include "host/value.h"

namespace kenvar::host {
namespace {

TEST(Value, ConvertsAsTheHostDoes) {
  struct Case {
    Value value;
    bool as_bool;
    std::string as_text;
    double as_double;
  };
  // true converts to -1 as a number; text is true only as "true" in any case or as a nonzero
  // number, so "yes" reads false and 0, and a leading space as in " 2.5" is accepted.
  const Case cases[] = {
      {Value(), false, "", 0},
      {Value(true), true, "True", -1},
      {Value(false), false, "False", 0},
      {Value("TRUE"), true, "TRUE", 0},
      {Value("false"), false, "false", 0},
      {Value("1"), true, "1", 1},
      {Value(" 2.5"), true, " 2.5", 2.5},
      {Value("0"), false, "0", 0},
      {Value("yes"), false, "yes", 0},
      {Value(0L), false, "0", 0},
      {Value(-0.25), true, "-0.25", -0.25},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.as_bool, c.value.AsBool()) << c.as_text;
    EXPECT_EQ(c.as_text, c.value.AsText());
    EXPECT_DOUBLE_EQ(c.as_double, c.value.AsDouble()) << c.as_text;
  }
  EXPECT_TRUE(Value().IsNull());
  // Empty text is a value, not null.
  EXPECT_FALSE(Value("").IsNull());
}

TEST(Command, TextAndListAreDistinct) {
  const Command text("QP");
  const Command list = Command::List({"QP"});
  EXPECT_FALSE(text.IsList());
  EXPECT_TRUE(list.IsList());
  // Same text "QP", yet a list and a plain command compare unequal.
  EXPECT_NE(text, list);
  EXPECT_EQ("QP", list.First());
  EXPECT_EQ("[VT 1,2,3,0,0,1,NV | WM XI0]",
            Command::List({"VT 1,2,3,0,0,1,NV", "WM XI0"}).Describe());
  // An empty list has no first entry, so First gives empty text.
  EXPECT_EQ("", Command::List(std::vector<std::string>{}).First());
}

}  // namespace
}  // namespace kenvar::host
