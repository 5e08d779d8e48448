/*
 * Checks RegEntry, a handle that opens one key of a SettingsStore and reads and writes the values
 * under it. Each test gets a fresh store file in a temporary folder and an entry on that store.
 * Failures are seen as Error objects carrying a number, a source, a string number and arguments,
 * caught by RaisedBy. Tests that damage the file or make it unwritable also capture diagnostics,
 * both to check that a message was written and to keep it out of the output.
 */
#include "platform/reg_entry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/error.h"
#include "platform_test_support.h"

namespace kenvar::platform {
namespace {

using testing::CapturedDiagnostics;
using ::testing::ElementsAre;
using testing::TempFolder;
using testing::WriteText;

class RegEntryTest : public ::testing::Test {
 protected:
  // Declared first, so the folder exists before the store is built and is removed only after the
  // entry and store are destroyed.
  TempFolder folder_;
  std::string path_ = folder_.File("registry.ini");
  SettingsStore store_{folder_.File("registry.ini")};
  // The entry starts with no key open; OpenKey or CreateKey opens one.
  RegEntry entry_{store_};
};

// Runs `action` and returns the kenvar::Error it raises.
template <typename Action>
Error RaisedBy(Action action) {
  try {
    action();
  } catch (const Error& error) {
    return error;
  }
  // Reaching here means the action returned normally; a zero error is returned after the failure
  // is recorded, so the caller's checks still have an object to read.
  ADD_FAILURE() << "no error raised";
  return Error(0, "", "");
}

TEST_F(RegEntryTest, OpenKeyTrimsAndDropsTrailingBackslashes) {
  ASSERT_TRUE(store_.SetValue("Common\\ISData", "MRU00", "Bracket").ok);
  entry_.OpenKey("  Common\\ISData\\\\ ");
  EXPECT_EQ(entry_.OpenKeyPath(), "Common\\ISData");
  // Value names match regardless of case, so "mru00" finds MRU00.
  EXPECT_EQ(entry_.GetString("mru00"), "Bracket");
}

TEST_F(RegEntryTest, OpenKeyOfAMissingKeyRaises5001AndLeavesNoKeyOpen) {
  ASSERT_TRUE(store_.CreateKey("Common").ok);
  entry_.OpenKey("Common");
  // The failed open also closes the key that was open before, so later reads give empty text.
  const Error error = RaisedBy([&] { entry_.OpenKey("Common\\ISData"); });
  EXPECT_EQ(error.Number(), 5001);
  EXPECT_EQ(error.Source(), "RegEntry.OpenInternal");
  EXPECT_EQ(error.StringNumber(), 110001);
  // The argument is the full key path with the store's fixed root prefix in front, not the path as
  // passed.
  EXPECT_THAT(error.Arguments(), ElementsAre("SOFTWARE\\Norvale\\Common\\ISData"));
  EXPECT_FALSE(entry_.IsOpen());
  EXPECT_EQ(entry_.GetString("x"), "");
}

TEST_F(RegEntryTest, TestKeyDoesNotChangeTheOpenKey) {
  ASSERT_TRUE(store_.CreateKey("Quillon\\Settings").ok);
  entry_.OpenKey("Quillon\\Settings");
  // TestKey matches regardless of case and accepts a trailing backslash; a missing key gives false
  // without raising.
  EXPECT_TRUE(entry_.TestKey("Quillon"));
  EXPECT_TRUE(entry_.TestKey("quillon\\settings\\"));
  EXPECT_FALSE(entry_.TestKey("Common\\ISData"));
  EXPECT_EQ(entry_.OpenKeyPath(), "Quillon\\Settings");
}

TEST_F(RegEntryTest, GetBooleanTable) {
  entry_.CreateKey("Defaults");
  // Only No, no, false, FALSE and 0 read as false; any other text, including "00", is true. A
  // missing value and an entry with no open key also read as false.
  const std::pair<const char*, bool> cases[] = {
      {"No", false}, {"false", false}, {"FALSE", false}, {"0", false}, {"no", false},
      {"yes", true}, {"1", true},      {"true", true},   {"x", true},  {"00", true},
  };
  for (const auto& [text, expected] : cases) {
    entry_.SetString("Flag", text);
    EXPECT_EQ(entry_.GetBoolean("Flag"), expected) << text;
  }
  EXPECT_FALSE(entry_.GetBoolean("Missing"));
  RegEntry closed(store_);
  EXPECT_FALSE(closed.GetBoolean("Flag"));
}

TEST_F(RegEntryTest, BooleansAreStoredAsTrueAndFalseText) {
  entry_.CreateKey("User\\InspectionDefaults");
  entry_.SetBoolean("IDData", true);
  entry_.SetBoolean("DisplayValues", false);
  EXPECT_EQ(store_.Value("User\\InspectionDefaults", "IDData"), "true");
  EXPECT_EQ(store_.Value("User\\InspectionDefaults", "DisplayValues"), "false");
}

TEST_F(RegEntryTest, SetStringWithAnEmptyValueDeletesTheValue) {
  entry_.CreateKey("Common");
  entry_.SetString("DefaultLanguage", "1031");
  // An empty string removes the value instead of storing empty text, and deleting a missing value
  // does not raise.
  entry_.SetString("DefaultLanguage", "");
  EXPECT_EQ(store_.Value("Common", "DefaultLanguage"), std::nullopt);
  entry_.DeleteValue("NeverThere");
}

TEST_F(RegEntryTest, WithoutAnOpenKeyWritesDoNothingAndReadsAreEmpty) {
  entry_.SetString("Name", "value");
  entry_.DeleteValue("Name");
  std::vector<std::string> names{"kept"};
  std::vector<std::array<std::string, 2>> table;
  EXPECT_EQ(entry_.Query(names), 0);
  EXPECT_EQ(entry_.QueryValues(table), 0);
  EXPECT_EQ(entry_.GetString("Name"), "");
  // With no key open, nothing was written, so the store file was never created.
  EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST_F(RegEntryTest, LongValuesAreCutTo255Characters) {
  entry_.CreateKey("Long");
  std::string long_value;
  // Each character is two bytes, so the 255-character cut keeps 510 bytes: the limit counts
  // characters, not bytes.
  for (int i = 0; i < 300; ++i) long_value += "\xC3\xA9";  // 300 two-byte characters
  entry_.SetString("Text", long_value);
  // Text after an embedded NUL is dropped.
  entry_.SetString("Nul", std::string("abc\0", 4));
  EXPECT_EQ(entry_.GetString("Text"), long_value.substr(0, 510));
  EXPECT_EQ(entry_.GetString("Nul"), "abc");
  std::vector<std::array<std::string, 2>> table;
  ASSERT_EQ(entry_.QueryValues(table), 2);
  EXPECT_EQ(table[0][1].size(), 510u);
  EXPECT_EQ(table[1][1], "abc");
}

TEST_F(RegEntryTest, QueryAppendsSubkeysAndQueryValuesListsValuesInOrder) {
  entry_.CreateKey("Probes\\P1\\Tip1");
  entry_.CreateKey("Probes\\P2");
  entry_.CreateKey("Probes");
  entry_.SetString("Active", "P2");
  entry_.SetString("Count", "2");
  std::vector<std::string> names{"earlier"};
  // Query appends the direct subkey names after what the vector held and returns its new size, 3
  // here with one earlier entry. Grandchildren such as Tip1 are not listed.
  EXPECT_EQ(entry_.Query(names), 3);
  EXPECT_THAT(names, ElementsAre("earlier", "P1", "P2"));
  std::vector<std::array<std::string, 2>> table{{"stale", "row"}};
  // QueryValues replaces the table's contents rather than appending to them, so the stale row is
  // gone.
  EXPECT_EQ(entry_.QueryValues(table), 2);
  EXPECT_EQ(table, (std::vector<std::array<std::string, 2>>{{"Active", "P2"}, {"Count", "2"}}));
}

TEST_F(RegEntryTest, WritesToADamagedStoreRaiseTheirErrorsAndChangeNothing) {
  // A line that is neither a section nor a value damages the whole file, and the store reads it as
  // empty.
  WriteText(path_, "[Common]\nDefaultLanguage=1031\ngarbage\n");
  CapturedDiagnostics diagnostics;
  Error error = RaisedBy([&] { entry_.CreateKey("Common\\ISData\\Recent"); });
  EXPECT_EQ(error.Number(), 5000);
  EXPECT_EQ(error.Source(), "RegEntry.CreateInternal");
  EXPECT_EQ(error.StringNumber(), 110002);  // "Common" reads as missing, an upper level
  EXPECT_THAT(error.Arguments(), ElementsAre("Common"));

  // The file is repaired just long enough to open Common and then damaged again, to show that an
  // open key gives no way round the same error.
  WriteText(path_, "[Common]\nDefaultLanguage=1031\n");
  entry_.OpenKey("Common");
  WriteText(path_, "[Common]\nDefaultLanguage=1031\ngarbage\n");
  error = RaisedBy([&] { entry_.CreateKey("Common\\ISData"); });
  EXPECT_EQ(error.StringNumber(), 110002);

  WriteText(path_, "[Common]\nDefaultLanguage=1031\n");
  entry_.OpenKey("Common");
  EXPECT_EQ(entry_.GetString("DefaultLanguage"), "1031");
  // An unclosed section header is another kind of damage. Setting and deleting both raise, and the
  // file stays byte for byte as it was.
  WriteText(path_, "[Common]\nDefaultLanguage=1031\n[ISData\n");
  error = RaisedBy([&] { entry_.SetString("DefaultLanguage", "1033"); });
  EXPECT_EQ(error.Number(), 5002);
  EXPECT_EQ(error.Source(), "RegEntry.SetValue");
  EXPECT_EQ(error.StringNumber(), 110003);
  EXPECT_THAT(error.Arguments(), ElementsAre("DefaultLanguage"));
  error = RaisedBy([&] { entry_.SetString("DefaultLanguage", ""); });
  EXPECT_EQ(error.Number(), 5002);
  EXPECT_EQ(testing::ReadText(path_), "[Common]\nDefaultLanguage=1031\n[ISData\n");
  EXPECT_FALSE(diagnostics.Messages().empty());
}

TEST_F(RegEntryTest, WritesToAReadOnlyStoreRaise5002AndChangeNothing) {
  ASSERT_TRUE(store_.SetValue("Common", "DefaultLanguage", "1031").ok);
  entry_.OpenKey("Common");
  const std::string before = testing::ReadText(path_);
  // Owner-read permission leaves the file unwritable. Both the new value and the deletion raise,
  // and the old value still reads back.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_read);
  CapturedDiagnostics diagnostics;
  for (const char* value : {"1033", ""}) {  // a new value, and deleting it
    const Error error = RaisedBy([&] { entry_.SetString("DefaultLanguage", value); });
    EXPECT_EQ(error.Number(), 5002) << value;
    EXPECT_THAT(error.Arguments(), ElementsAre("DefaultLanguage"));
  }
  EXPECT_EQ(testing::ReadText(path_), before);
  EXPECT_EQ(entry_.GetString("DefaultLanguage"), "1031");
  EXPECT_FALSE(diagnostics.Messages().empty());
}

TEST_F(RegEntryTest, CreateKeyBlamesTheLastLevelWhenOnlyItIsMissing) {
  ASSERT_TRUE(store_.CreateKey("Common").ok);
  // A lock file that cannot be created makes every write fail, even for root.
  std::filesystem::remove(path_ + ".lock");
  // Any existing lock file is removed first so the link can take its name.
  std::filesystem::create_symlink(folder_.File("missing/folder"), path_ + ".lock");
  CapturedDiagnostics diagnostics;
  const Error error = RaisedBy([&] { entry_.CreateKey("Common\\ISData"); });
  EXPECT_EQ(error.Number(), 5000);
  // Here Common exists, so the error names only the last level, ISData, rather than an upper one.
  EXPECT_EQ(error.StringNumber(), 110001);
  EXPECT_THAT(error.Arguments(), ElementsAre("ISData"));
}

}  // namespace
}  // namespace kenvar::platform
