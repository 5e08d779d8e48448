/*
 * Checks the process-wide string tables: lookup by number, the fallback texts when a text or its
 * library is missing, the folder search order, caching of one loaded library per language and
 * number range, release and counted holds through StringsUse, placeholder filling, malformed-line
 * diagnostics and language changes. The fixture's ScopedStrings readies English with a folder
 * provider that counts each call in folder_searches_, so the tests can tell when a library is
 * searched for again. UseFolders swaps in another counting provider mid-test. ReplaceAll is
 * checked on its own, without the fixture.
 */
#include "i18n/string_resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/diagnostics.h"
#include "scoped_strings.h"

namespace kenvar::i18n {
namespace {

using ::testing::StartsWith;

// The test data holds folders named first, second and malformed, each with its own tables.
const std::filesystem::path kData = KENVAR_TEST_DATA_DIR "/i18n";

// Each test starts with the strings ready in English, searched in the test
// folders, and leaves the process-wide state as it found it.
class StringResourcesTest : public ::testing::Test {
 protected:
  void UseFolders(SearchFolders folders) {
    // The new provider also counts into folder_searches_, so the count keeps adding up across the
    // swap.
    SetStringSearchFolders([this, folders] {
      ++folder_searches_;
      return folders;
    });
  }

  // Declared before strings_, so it is already 0 whenever the provider runs, including while
  // strings_ is built.
  int folder_searches_ = 0;
  ScopedStrings strings_{SearchFoldersProvider([this] {
    ++folder_searches_;
    return SearchFolders{kData / "first", kData / "second"};
  })};
  // A reference into strings_, which lives as long as the test, so it sees every diagnostic
  // reported since construction.
  const std::vector<std::string>& problems_ = strings_.Problems();
};

TEST_F(StringResourcesTest, LooksUpTextsByNumber) {
  EXPECT_EQ(LoadResText(113020), "Next");
  // A line break in the table's text comes back as "\n".
  EXPECT_EQ(LoadResText(113022), "First line\nsecond line");
  EXPECT_EQ(LanguageCode(), "ENU");
}

// When the range's library is found but lacks the number, its own range message names the number;
// in every other case the fixed not-found text is returned.
TEST_F(StringResourcesTest, MissingTextsGiveTheRangeMessageOrTheFileNotFoundText) {
  struct Case {
    long number;
    std::string text;
  };
  const std::vector<Case> cases = {
      {113999, "Missing string 113999."},             // library there, number not
      {118001, "Missing select-tip string 118001."},  // library only in the second folder
      {110005, std::string(kResourceFileNotFound)},   // library without its base string
      {110000, std::string(kResourceFileNotFound)},   // the base itself is missing
      {124020, std::string(kResourceFileNotFound)},   // no library for the range
      {0, std::string(kResourceFileNotFound)},
      {-5, std::string(kResourceFileNotFound)},
  };
  for (const auto& c : cases) EXPECT_EQ(LoadResText(c.number), c.text) << c.number;
}

// The first folder wins; 118005 still loads because its library is only in the second folder.
// After the order is swapped, 113020 comes from the second folder's library, "Shadowed".
TEST_F(StringResourcesTest, TheProgramFolderIsSearchedBeforeTheInstallationFolder) {
  EXPECT_EQ(LoadResText(113020), "Next");
  EXPECT_EQ(LoadResText(118005), "Select Tip:");
  UseFolders({kData / "second", kData / "first"});
  EXPECT_EQ(LoadResText(113020), "Shadowed");
}

// All three numbers fall in one range and share one library, so the provider runs once; 113999
// maps to the same library object. FreeResLibraries empties the cache, so the next lookup searches
// again.
TEST_F(StringResourcesTest, EachLibraryIsLoadedOncePerLanguageAndRange) {
  for (int i = 0; i < 3; ++i) LoadResText(113020 + i);
  EXPECT_EQ(folder_searches_, 1);
  const auto library = ResLibraryFor(113020);
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(ResLibraryFor(113999), library);
  EXPECT_EQ(folder_searches_, 1);

  FreeResLibraries();
  LoadResText(113020);
  EXPECT_EQ(folder_searches_, 2);
}

TEST_F(StringResourcesTest, AMissingLibraryIsLookedForAgainLater) {
  // A failed search is not cached: each call searches again, two in all, and once a folder holding
  // the library is added, it is found.
  EXPECT_EQ(ResLibraryFor(124000), nullptr);
  EXPECT_EQ(ResLibraryFor(124000), nullptr);
  EXPECT_EQ(folder_searches_, 2);
  UseFolders({kData / "first", kData / "second", KENVAR_SOURCE_DIR "/resources"});
  EXPECT_NE(ResLibraryFor(124000), nullptr);
}

// After ReleaseStrings every lookup gives an empty text or null and searches nothing; ResetStrings
// plus SelectLanguage make lookups work again.
TEST_F(StringResourcesTest, NothingIsLookedUpBeforeResetOrAfterRelease) {
  ReleaseStrings();
  EXPECT_FALSE(StringsReady());
  EXPECT_EQ(LanguageCode(), "");
  EXPECT_EQ(LoadResText(113020), "");
  EXPECT_EQ(FormatResText(113021, "1", "2"), "");
  EXPECT_EQ(ResLibraryFor(113020), nullptr);
  EXPECT_EQ(folder_searches_, 0);

  ResetStrings();
  EXPECT_TRUE(StringsReady());
  long english = 1033;
  EXPECT_TRUE(SelectLanguage(english));
  EXPECT_EQ(LoadResText(113020), "Next");
}

TEST_F(StringResourcesTest, TheTablesStayUntilTheLastHoldGoes) {
  ReleaseStrings();
  auto english = [] {
    long language = 1033;
    SelectLanguage(language);
  };
  // The hold is taken before a language is selected; english() then selects one.
  StringsUse first = UseStrings();
  english();
  std::optional<StringsUse> second(UseStrings());
  EXPECT_EQ(LoadResText(113020), "Next");
  EXPECT_EQ(folder_searches_, 1);

  // Dropping the first hold leaves one holder, so the tables stay loaded.
  first = StringsUse();  // the first agent ends
  EXPECT_FALSE(first.Held());
  EXPECT_EQ(LoadResText(113020), "Next") << "the other holder still reads its texts";
  EXPECT_EQ(folder_searches_, 1) << "nothing was released or loaded again";

  // Moving transfers the hold, so resetting the moved-from optional releases nothing.
  StringsUse moved = std::move(*second);
  EXPECT_FALSE(second->Held());
  second.reset();  // a moved-from handle holds nothing
  EXPECT_EQ(LoadResText(113020), "Next");

  StringsUse replaced = UseStrings();
  // Before this, replaced and moved hold one each; move-assignment drops replaced's own hold and
  // takes moved's, leaving one hold.
  replaced = std::move(moved);  // drops one hold, keeps the other
  EXPECT_TRUE(replaced.Held());
  EXPECT_EQ(LoadResText(113020), "Next");

  // With the last hold gone the tables and the language are released.
  replaced = StringsUse();  // the last hold
  EXPECT_FALSE(StringsReady());
  EXPECT_EQ(LoadResText(113020), "");
  EXPECT_EQ(LanguageCode(), "");

  // A new hold and language load the library again: the second search.
  const StringsUse again = UseStrings();  // a later agent loads them anew
  english();
  EXPECT_EQ(LoadResText(113020), "Next");
  EXPECT_EQ(folder_searches_, 2);
}

TEST_F(StringResourcesTest, FillsPlaceholdersWithTheGivenArguments) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // Placeholders are numbered %0%, %1%; arguments may be numbers or strings. A missing argument
  // leaves its placeholder, and nullopt skips one position.
  EXPECT_EQ(FormatResText(113021, 3, "7"), "Step 3 of 7");
  EXPECT_EQ(FormatResText(113021, "3"), "Step 3 of %1%");
  EXPECT_EQ(FormatResText(113021), "Step %0% of %1%");
  EXPECT_EQ(FormatResText(113021, std::nullopt, "7"), "Step %0% of 7");
  // An argument that itself holds a placeholder is inserted as it is.
  EXPECT_EQ(FormatResText(113021, "%1%", "7"), "Step %1% of 7");
  EXPECT_EQ(FormatResText(113021, std::string("a"), std::string_view("b")), "Step a of b");
  const std::vector<std::string> args = {"x", "y", "z"};
  // Only two placeholders exist, so "z" is left out.
  EXPECT_EQ(FormatResTextArgs(113021, args), "Step x of y");
  // The missing-string message gets its own placeholder filled first.
  EXPECT_EQ(FormatResText(113500, "ignored"), "Missing string 113500.");
}

TEST_F(StringResourcesTest, MalformedLinesAreReportedOnceAndTheGoodTextsStillLoad) {
  UseFolders({kData / "malformed"});
  EXPECT_EQ(LoadResText(121001), "Inspection Report");
  EXPECT_EQ(LoadResText(121004), "Sequence #");
  EXPECT_EQ(LoadResText(121003), "Missing report string 121003.");
  EXPECT_EQ(LoadResText(121005), "Missing report string 121005.");
  ASSERT_EQ(problems_.size(), 6u);
  const std::string file = (kData / "malformed/strings/ENU/ENU121000.txt").string();
  const int lines[] = {4, 5, 6, 7, 8, 10};
  for (std::size_t i = 0; i < problems_.size(); ++i) {
    EXPECT_THAT(problems_[i], StartsWith(file + ":" + std::to_string(lines[i]) + ": "));
  }
  // Problems are reported when the library loads, so a second lookup adds none.
  LoadResText(121001);
  EXPECT_EQ(problems_.size(), 6u);  // reported when the library loads, not on every lookup
}

// The sink runs once per problem while the library loads, and a lookup made from inside it already
// gets the good texts.
TEST_F(StringResourcesTest, ASinkThatShowsATextWhileItsLibraryLoadsGetsIt) {
  UseFolders({kData / "malformed"});
  std::vector<std::string> shown;
  const auto previous = platform::SetDiagnosticSink(
      [&shown](const std::string&) { shown.push_back(LoadResText(121001)); });
  EXPECT_EQ(LoadResText(121004), "Sequence #");
  platform::SetDiagnosticSink(previous);
  ASSERT_EQ(shown.size(), 6u);
  EXPECT_EQ(shown[0], "Inspection Report");
}

TEST_F(StringResourcesTest, ChangingTheLanguageFreesTheLibraries) {
  EXPECT_EQ(LoadResText(113020), "Next");
  long german = 1031;
  // SelectLanguage takes the language by reference and leaves a known code unchanged; 118005 has
  // no German library, so it gives the not-found text.
  EXPECT_TRUE(SelectLanguage(german));
  EXPECT_EQ(german, 1031);
  EXPECT_EQ(LanguageCode(), "DEU");
  EXPECT_EQ(LoadResText(113020), "Weiter");
  EXPECT_EQ(FormatResText(113021, 1, 2), "Schritt 1 von 2");
  EXPECT_EQ(LoadResText(118005), std::string(kResourceFileNotFound));

  const int searches = folder_searches_;
  long english = 1033;
  SelectLanguage(english);
  // Selecting English frees the German libraries; the repeat keeps the English one, so the two
  // lookups in one range cost a single search.
  SelectLanguage(english);  // the same language keeps what is loaded
  EXPECT_EQ(LoadResText(113020), "Next");
  LoadResText(113021);
  EXPECT_EQ(folder_searches_, searches + 1);
}

TEST_F(StringResourcesTest, UnknownLanguagesFallBackToEnglish) {
  long unknown = 4242;
  // The variable keeps 4242, but the language in use becomes ENU.
  SelectLanguage(unknown);
  EXPECT_EQ(unknown, 4242);
  EXPECT_EQ(LanguageCode(), "ENU");
}

TEST(ReplaceAllTest, ReplacesNonOverlappingOccurrencesFromTheLeft) {
  struct Case {
    std::string text, search, replacement, expected;
  };
  // Matches are replaced left to right without overlap: "aaa" with "aa" gives "ba". An empty
  // search leaves the text unchanged, and inserted text is not searched again.
  const std::vector<Case> cases = {
      {"a%0%b%0%", "%0%", "x", "axbx"},
      {"aaaa", "aa", "b", "bb"},
      {"aaa", "aa", "b", "ba"},
      {"abc", "", "x", "abc"},
      {"abc", "d", "x", "abc"},
      {"aa", "a", "aa", "aaaa"},  // the replacement is not searched again
      {"", "a", "b", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReplaceAll(c.text, c.search, c.replacement), c.expected) << c.text;
  }
}

}  // namespace
}  // namespace kenvar::i18n
