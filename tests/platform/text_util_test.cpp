/*
 * Checks the text helpers against tables of inputs and expected results: replacement, cutting to
 * whole UTF-8 characters, ASCII-only case handling, the three trims and comma splitting.
 */
#include "platform/text_util.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace kenvar::platform {
namespace {

TEST(TextUtilTest, ReplaceTextReplacesNonOverlappingOccurrencesLeftToRight) {
  // Each row is text, find, replacement, expected. "aaa" with "aa" gives "ba" because the first
  // match uses bytes 0 and 1 and the last "a" is too short to match. "x" to "xx" gives "xx", so
  // replaced text is never searched again. An empty find leaves the text unchanged.
  const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
      {"a,b,c", ",", ";", "a;b;c"},   {"aaa", "aa", "b", "ba"}, {"abc", "B", "x", "abc"},
      {"abc", "", "x", "abc"},        {"x", "x", "xx", "xx"},   {"", "a", "b", ""},
      {"1.5 mm", ".", ",", "1,5 mm"}, {"abab", "ab", "", ""},
  };
  for (const auto& [text, find, replacement, expected] : cases) {
    // Streams the text and the find string so a failing row can be told apart from the others.
    EXPECT_EQ(ReplaceText(text, find, replacement), expected) << text << " " << find;
  }
}

TEST(TextUtilTest, CutToCharactersNeverSplitsACharacter) {
  EXPECT_EQ(CutToCharacters("abcdef", 3), "abc");
  EXPECT_EQ(CutToCharacters("ab", 3), "ab");
  // The count is in characters, not bytes: three two-byte characters cut to 2 keep 4 bytes.
  EXPECT_EQ(CutToCharacters("\xC3\xA9\xC3\xA9\xC3\xA9", 2), "\xC3\xA9\xC3\xA9");
  // The three-byte character counts as one, so "a" plus it makes the two characters and no byte of
  // it is dropped.
  EXPECT_EQ(CutToCharacters("a\xE6\x97\xA5z", 2), "a\xE6\x97\xA5");
  EXPECT_EQ(CutToCharacters("abc", 0), "");
}

TEST(TextUtilTest, CaseInsensitiveComparisonIsAscii) {
  EXPECT_TRUE(EqualsIgnoreCase("Quillon\\Settings", "QUILLON\\settings"));
  EXPECT_FALSE(EqualsIgnoreCase("abc", "abcd"));
  EXPECT_TRUE(StartsWithIgnoreCase("Common\\ISData", "common"));
  EXPECT_EQ(ToUpperAscii("no.chm"), "NO.CHM");
  // Only ASCII letters change; the two-byte sequence passes through unchanged.
  EXPECT_EQ(ToLowerAscii("Part.CSV \xC3\x89"), "part.csv \xC3\x89");
  // Letters are compared with case folded, so 'a' sorts before 'B' here, although 'B' is below 'a'
  // in ASCII.
  EXPECT_LT(CompareIgnoreCase("apple", "Banana"), 0);
  EXPECT_GT(CompareIgnoreCase("b", "A"), 0);
  EXPECT_EQ(CompareIgnoreCase("Probe", "pROBE"), 0);
  // "ab" matches the start of "AbC" and is shorter, so it sorts first.
  EXPECT_LT(CompareIgnoreCase("ab", "AbC"), 0);
}

TEST(TextUtilTest, EachTrimRemovesOnlyItsCharacters) {
  const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
      // text, blanks (spaces, tabs), spaces, white space (also line ends)
      {"  a b  ", "a b", "a b", "a b"},
      {"\t a \t", "a", "\t a \t", "a"},
      {" a\r\n", "a\r\n", "a\r\n", "a"},
      {"   ", "", "", ""},
      {"", "", "", ""},
  };
  for (const auto& [text, blanks, spaces, whitespace] : cases) {
    EXPECT_EQ(TrimBlanks(text), blanks) << '"' << text << '"';
    EXPECT_EQ(TrimSpaces(text), spaces) << '"' << text << '"';
    EXPECT_EQ(TrimWhitespace(text), whitespace) << '"' << text << '"';
  }
}

TEST(TextUtilTest, SplitAtCommasKeepsEveryFieldAsItStands) {
  using Fields = std::vector<std::string_view>;
  EXPECT_EQ(SplitAtCommas("a, b ,c"), (Fields{"a", " b ", "c"}));
  EXPECT_EQ(SplitAtCommas(""), (Fields{""}));
  // n commas always give n+1 fields, and the empty string still gives one empty field.
  EXPECT_EQ(SplitAtCommas(",,"), (Fields{"", "", ""}));
  EXPECT_EQ(SplitAtCommas("no comma"), (Fields{"no comma"}));
}

}  // namespace
}  // namespace kenvar::platform
