#include "platform/text_util.h"

#include <gtest/gtest.h>

namespace kenvar::platform {
namespace {

TEST(TextUtilTest, ReplaceTextReplacesNonOverlappingOccurrencesLeftToRight) {
  const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
      {"a,b,c", ",", ";", "a;b;c"},   {"aaa", "aa", "b", "ba"}, {"abc", "B", "x", "abc"},
      {"abc", "", "x", "abc"},        {"x", "x", "xx", "xx"},   {"", "a", "b", ""},
      {"1.5 mm", ".", ",", "1,5 mm"}, {"abab", "ab", "", ""},
  };
  for (const auto& [text, find, replacement, expected] : cases) {
    EXPECT_EQ(ReplaceText(text, find, replacement), expected) << text << " " << find;
  }
}

TEST(TextUtilTest, CutToCharactersNeverSplitsACharacter) {
  EXPECT_EQ(CutToCharacters("abcdef", 3), "abc");
  EXPECT_EQ(CutToCharacters("ab", 3), "ab");
  EXPECT_EQ(CutToCharacters("\xC3\xA9\xC3\xA9\xC3\xA9", 2), "\xC3\xA9\xC3\xA9");
  EXPECT_EQ(CutToCharacters("a\xE6\x97\xA5z", 2), "a\xE6\x97\xA5");
  EXPECT_EQ(CutToCharacters("abc", 0), "");
}

TEST(TextUtilTest, CaseInsensitiveComparisonIsAscii) {
  EXPECT_TRUE(EqualsIgnoreCase("Quillon\\Settings", "QUILLON\\settings"));
  EXPECT_FALSE(EqualsIgnoreCase("abc", "abcd"));
  EXPECT_TRUE(StartsWithIgnoreCase("Common\\ISData", "common"));
  EXPECT_EQ(ToUpperAscii("no.chm"), "NO.CHM");
}

}  // namespace
}  // namespace kenvar::platform
