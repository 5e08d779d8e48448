// The shipped English tables: every string number the code names has a real
// text, and the placeholders each text uses are the ones its callers fill.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "i18n/string_numbers.h"
#include "i18n/string_resources.h"
#include "scoped_strings.h"

namespace kenvar::i18n {
namespace {

// One number per table: ResLibraryFor maps a number to the library holding its range, so each
// value here stands for its whole table.
constexpr long kRanges[] = {110000, 113000, 118000, 121000, 124000};

class EnglishTablesTest : public ::testing::Test {
 protected:
  ScopedStrings strings_{SearchFolders{KENVAR_SOURCE_DIR "/resources"}};

  // The raw text of a number, or nothing (no missing-string message).
  static const std::string* RawText(long number) {
    // Unlike LoadResText, which answers an unknown number with the missing-text message (see the
    // test near the end), this returns null, so a missing text fails the test.
    const auto library = ResLibraryFor(number);
    return library ? library->Find(number) : nullptr;
  }
};

TEST_F(EnglishTablesTest, EveryNamedStringHasAnEnglishText) {
  for (const auto& [name, number] : kAllStringNumbers) {
    const std::string* text = RawText(number);
    ASSERT_NE(text, nullptr) << name << " (" << number << ") is missing from ENU";
    // Text starting with "[" counts as a layout placeholder, not a real English text.
    EXPECT_FALSE(text->starts_with("[")) << name << " still holds a layout placeholder";
  }
  // Loading the shipped tables must also have reported no problems.
  EXPECT_THAT(strings_.Problems(), ::testing::IsEmpty());
}

TEST_F(EnglishTablesTest, EveryEnglishTextIsNamedInTheCode) {
  std::set<long> named;
  for (const auto& entry : kAllStringNumbers) named.insert(entry.number);
  for (const long range : kRanges) {
    const auto library = ResLibraryFor(range);
    ASSERT_NE(library, nullptr) << range;
    // The reverse of the test above: every number a table holds must have a name in
    // kAllStringNumbers.
    for (const long number : library->Numbers()) {
      EXPECT_TRUE(named.contains(number)) << number << " has a text but no name";
    }
  }
}

TEST_F(EnglishTablesTest, NamesAndNumbersAreUnique) {
  std::set<long> numbers;
  std::set<std::string_view> names;
  for (const auto& [name, number] : kAllStringNumbers) {
    // insert reports false in .second when the number or name was already present, i.e. a
    // duplicate.
    EXPECT_TRUE(numbers.insert(number).second) << number;
    EXPECT_TRUE(names.insert(name).second) << name;
  }
}

TEST_F(EnglishTablesTest, PlaceholdersAreExactlyTheOnesTheCallersFill) {
  // Texts not listed here are shown as they stand, so they hold none.
  const std::map<long, std::string> filled = {
      {kStrMissingCommon, "%0%"},
      {kStrMissingAgent, "%0%"},
      {kStrMissingSelectTip, "%0%"},
      {kStrMissingReport, "%0%"},
      {kStrMissingScan, "%0%"},
      {kStrSettingsKeyNotOpened, "%0%"},
      {kStrSettingsKeyLevelNotCreated, "%0%"},
      {kStrSettingsValueNotWritten, "%0%"},
      {kStrUnexpectedRunError, "%0%%1%"},
      {kStrFeatureNameInUse, "%0%"},
      {kStrActualFileNotReadable, "%0%"},
      {kStrPathHasComma, "%0%"},
      {kStrTargetNotAFile, "%0%"},
      {kStrStepBackPositionUnread, "%0%"},
      {kStrNoOutputAgent, "%0%"},
      {kStrCommandListNotBuiltWhy, "%0%"},
      {kStrFileLineError, "%0%%1%"},
      {kStrPathHasControlCharacter, "%0%"},
  };
  // Matches single-digit placeholders only, "%0%" through "%9%".
  const std::regex placeholder("%[0-9]%");
  for (const auto& [name, number] : kAllStringNumbers) {
    const std::string* text = RawText(number);
    ASSERT_NE(text, nullptr) << name;
    // The set sorts and drops repeats, so a text using %1%, %0%, %0% joins to "%0%%1%", the form
    // the map above holds.
    std::set<std::string> found;
    for (std::sregex_iterator it(text->begin(), text->end(), placeholder), end; it != end; ++it) {
      found.insert(it->str());
    }
    std::string joined;
    for (const auto& p : found) joined += p;
    const auto expected = filled.find(number);
    EXPECT_EQ(joined, expected == filled.end() ? "" : expected->second) << name;
  }
}

TEST_F(EnglishTablesTest, ReportColumnNamesFitTheirTwelveCharacterColumns) {
  for (const long number : {kStrColumnActual, kStrColumnNominal, kStrColumnDeviation,
                            kStrColumnOutTol, kStrColumnPointNumber}) {
    // size counts bytes, so a column name must fit twelve bytes.
    EXPECT_LE(LoadResText(number).size(), 12u) << number;
  }
}

TEST_F(EnglishTablesTest, ListEntriesAndColumnNamesCanBeToldApart) {
  // The report finds a column by its shown name, and the unused text must not
  // name a column.
  std::set<std::string> columns;
  for (const long number :
       {kStrColumnActual, kStrColumnNominal, kStrColumnPlusTol, kStrColumnMinusTol,
        kStrColumnDeviation, kStrColumnOutTol, kStrColumnBlank, kStrColumnUpperLimit,
        kStrColumnLowerLimit, kStrUnusedTitle}) {
    // Column names and the unused title must all differ, since the report finds a column by its
    // shown name.
    EXPECT_TRUE(columns.insert(LoadResText(number)).second) << number;
  }
  std::set<std::string> views;
  for (const long number : kStrViewNames) EXPECT_TRUE(views.insert(LoadResText(number)).second);
}

TEST_F(EnglishTablesTest, MissingNumbersGiveTheRangeMessage) {
  // A number inside a table's range but with no text gets a message naming that number.
  EXPECT_EQ(LoadResText(113999), "Text 113999 is missing from the English string table.");
  EXPECT_EQ(LoadResText(124998), "Text 124998 is missing from the English string table.");
}

TEST(InstalledTablesTest, TheTablesAreCopiedNextToTheProgram) {
  // The default search, reading the tables installed next to the program rather than the source
  // folder.
  const ScopedStrings strings(SearchFoldersProvider{});  // the default search
  EXPECT_EQ(LoadResText(kStrOkButton), "OK");
  EXPECT_EQ(LoadResText(kStrNextButton), "Next >");
}

}  // namespace
}  // namespace kenvar::i18n
