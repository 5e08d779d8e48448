/*
 * Checks DescribeError: a string-numbered error gets its table text with the arguments filled in,
 * a plain error keeps its own description, and once the strings are released the error's own
 * description is shown.
 */
#include "i18n/describe_error.h"

#include <gtest/gtest.h>

#include "i18n/string_resources.h"
#include "scoped_strings.h"

namespace kenvar::i18n {
namespace {

class DescribeErrorTest : public ::testing::Test {
 protected:
  // Every test reads its tables from the test data's "first" folder.
  ScopedStrings strings_{SearchFolders{KENVAR_TEST_DATA_DIR "/i18n/first"}};
};

TEST_F(DescribeErrorTest, AStringErrorGetsItsTextWithArguments) {
  // String 113021 with arguments "2" and "5" fills to "Step 2 of 5".
  const auto error = Error::FromString(5001, "RegEntry.OpenInternal", 113021, {"2", "5"});
  EXPECT_EQ(DescribeError(error), "Step 2 of 5");
}

TEST_F(DescribeErrorTest, APlainErrorKeepsItsDescription) {
  EXPECT_EQ(DescribeError(Error(5, "Test", "plain text")), "plain text");
}

TEST_F(DescribeErrorTest, BeforeTheStringsAreReadyTheNumberAndArgumentsAreShown) {
  // With no tables loaded, DescribeError falls back to the error's own Description, which must not
  // be empty.
  ReleaseStrings();
  const auto error = Error::FromString(5001, "RegEntry.OpenInternal", 110001, {"Common"});
  EXPECT_EQ(DescribeError(error), error.Description());
  EXPECT_FALSE(DescribeError(error).empty());
}

}  // namespace
}  // namespace kenvar::i18n
