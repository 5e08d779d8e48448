/*
 * Tests the parser that turns a numbered text file into a string table, and the reader that loads
 * such a file. Each test passes raw file contents through the Parse helper, which always supplies
 * the same file name and base number. The test then compares the numbers and texts the table keeps
 * with the problems the parser reports. Together the cases cover comments, escapes, malformed and
 * duplicate lines, length cuts and random bytes.
 */
#include "i18n/string_table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace kenvar::i18n {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The same file name and base 113000 go to every parse, so problem messages and the accepted
// number range are fixed; 114020 is refused as not belonging, and the fuzz test expects numbers
// from 113000 up to 113999.
StringTable Parse(std::string_view contents, std::vector<TableProblem>& problems) {
  return ParseStringTable(contents, "ENU113000.txt", 113000, problems);
}

// A byte-order mark, CRLF endings, blank lines and indented comments are skipped, and the last
// line is read without a trailing newline. Blanks around the number are dropped, but the blanks
// after '=' stay. Only the first '=' splits, and '#' starts a comment only at the line's start.
TEST(StringTableTest, ReadsNumberedTextsAndSkipsCommentsAndBlankLines) {
  std::vector<TableProblem> problems;
  const auto table = Parse(
      "\xEF\xBB\xBF# comment\r\n"
      "\n"
      "   # indented comment\n"
      "113020=Next >\r\n"
      " 113021 =  leading blanks are kept\n"
      "113022=a=b # not a comment",
      problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_THAT(table.Numbers(), ElementsAre(113020, 113021, 113022));
  EXPECT_EQ(*table.Find(113020), "Next >");
  EXPECT_EQ(*table.Find(113021), "  leading blanks are kept");
  EXPECT_EQ(*table.Find(113022), "a=b # not a comment");
  // An undefined number gives a null pointer rather than an empty text.
  EXPECT_EQ(table.Find(113023), nullptr);
}

// Escapes are consumed left to right, so "\\\\new" becomes a backslash followed by "new" and not a
// line break; unknown escapes and a lone trailing backslash are kept as written.
TEST(StringTableTest, TurnsEscapesIntoLineBreaksTabsAndBackslashes) {
  struct Case {
    std::string line;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"113001=one\\ntwo", "one\ntwo"},
      {"113001=a\\tb", "a\tb"},
      {"113001=back\\\\slash", "back\\slash"},
      {"113001=path\\\\new", "path\\new"},  // an escaped backslash is not a line break
      {"113001=C:\\Data", "C:\\Data"},      // other backslashes stay
      {"113001=ends in \\", "ends in \\"},
  };
  for (const auto& c : cases) {
    std::vector<TableProblem> problems;
    const auto table = Parse(c.line, problems);
    // ASSERT stops this case before the dereference below if the entry was dropped.
    ASSERT_NE(table.Find(113001), nullptr) << c.line;
    EXPECT_EQ(*table.Find(113001), c.text) << c.line;
  }
}

TEST(StringTableTest, ReportsEachMalformedLineWithFileAndLineAndKeepsTheRest) {
  struct Case {
    std::string line;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"no equals sign", "expected <number>=<text>"},
      {"11302x=text", "is not a string number"},
      {"=text", "is not a string number"},
      {"-113020=text", "is not a string number"},
      {"1130200000=text", "is not a string number"},
      {"114020=text", "does not belong in this file"},
      {"113020=", "is empty"},
      {"113020=\xC3\x28", "not valid UTF-8"},
      {"113020=overlong \xC0\xAF", "not valid UTF-8"},
  };
  for (const auto& c : cases) {
    std::vector<TableProblem> problems;
    const auto table = Parse("113001=good\n" + c.line + "\n113002=also good\n", problems);
    ASSERT_EQ(problems.size(), 1u) << c.line;
    EXPECT_EQ(problems[0].file, "ENU113000.txt");
    EXPECT_EQ(problems[0].line, 2u) << c.line;
    EXPECT_THAT(problems[0].message, HasSubstr(c.message)) << c.line;
    EXPECT_THAT(table.Numbers(), ElementsAre(113001, 113002)) << c.line;
  }
}

TEST(StringTableTest, KeepsTheFirstOfTwoDefinitionsAndNamesItsLine) {
  std::vector<TableProblem> problems;
  const auto table = Parse("113020=first\n# gap\n113020=second\n", problems);
  EXPECT_EQ(*table.Find(113020), "first");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].ToString(), "ENU113000.txt:3: string 113020 is already defined on line 1");
}

// 1100 two-byte characters are cut to 1023 characters, which is 2046 bytes, so no character is
// split. A NUL byte ends the text. Neither cut is reported as a problem.
TEST(StringTableTest, CutsTextsAtTheLegacyBufferSizeAndAtANulCharacter) {
  std::vector<TableProblem> problems;
  std::string long_text;
  for (int i = 0; i < 1100; ++i) long_text += "\xC3\xA9";  // é, two bytes each
  const auto table =
      Parse("113001=" + long_text + "\n113002=before" + std::string(1, '\0') + "after\n", problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(table.Find(113001)->size(), 1023u * 2u);  // 1023 characters, not bytes
  EXPECT_EQ(*table.Find(113002), "before");
}

TEST(StringTableTest, ArbitraryBytesNeverBreakTheParser) {
  // A fixed seed makes the 2000 random rounds the same on every run.
  std::mt19937 random(12345);
  // The literal is split after \x80 because a hex escape would otherwise take the following "abc"
  // as more hex digits. The alphabet mixes digits, '=', escape pieces, comment signs, CR, tab,
  // valid and invalid UTF-8 bytes.
  const std::string alphabet = "0123456789=\\n#% \r\t\xC3\xA9\xFF\x80" "abc";
  for (int round = 0; round < 2000; ++round) {
    std::string contents = "113";
    const auto length = random() % 200;
    for (unsigned i = 0; i < length; ++i) contents += alphabet[random() % alphabet.size()];
    std::vector<TableProblem> problems;
    const auto table = Parse(contents, problems);
    // Whatever the input, every number that is kept must be in range and carry a non-empty text.
    for (const long number : table.Numbers()) {
      EXPECT_GE(number, 113000);
      EXPECT_LT(number, 114000);
      EXPECT_FALSE(table.Find(number)->empty());
    }
  }
}

// A missing file yields no table and adds no problem; the same vector is shared with the second
// call, so neither may report anything.
TEST(StringTableTest, ReadingAMissingFileGivesNothingAndNoProblem) {
  std::vector<TableProblem> problems;
  EXPECT_FALSE(ReadStringTable("/nonexistent/ENU113000.txt", 113000, problems).has_value());
  EXPECT_FALSE(
      ReadStringTable(KENVAR_TEST_DATA_DIR "/i18n/first/strings", 113000, problems).has_value());
  EXPECT_TRUE(problems.empty());
}

}  // namespace
}  // namespace kenvar::i18n
