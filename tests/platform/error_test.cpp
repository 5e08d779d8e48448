/*
 * Checks that an Error keeps its number, source and description and that what() joins them as
 * "number (source): text", and that an Error built from a string number keeps that number and its
 * arguments instead of plain text.
 */
#include "platform/error.h"

#include <gtest/gtest.h>

namespace kenvar {
namespace {

TEST(ErrorTest, PlainDescriptionCarriesNumberSourceAndText) {
  const Error error(5001, "RegEntry.OpenInternal", "cannot open key");
  EXPECT_EQ(error.Number(), 5001);
  EXPECT_EQ(error.Source(), "RegEntry.OpenInternal");
  EXPECT_EQ(error.Description(), "cannot open key");
  EXPECT_FALSE(error.HasStringDescription());
  EXPECT_STREQ(error.what(), "5001 (RegEntry.OpenInternal): cannot open key");
}

TEST(ErrorTest, StringDescriptionKeepsNumberAndArgumentsForLaterText) {
  const Error error = Error::FromString(5000, "RegEntry.Value", 118001, {"Key", "Name"});
  EXPECT_TRUE(error.HasStringDescription());
  EXPECT_EQ(error.StringNumber(), 118001);
  EXPECT_EQ(error.Arguments(), (std::vector<std::string>{"Key", "Name"}));
}

}  // namespace
}  // namespace kenvar
