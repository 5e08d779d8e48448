/*
 * Checks SettingsStore, a text file of backslash-separated keys holding named values. Names are
 * matched regardless of case, and entries are kept in the order and spelling first written. The
 * tests cover a missing file, the written layout, keys that exist through their subkeys, exact
 * round trips and refused names. They also cover hand-written fixtures whose comments survive,
 * damaged files that read empty and are never overwritten, and reads that follow outside changes.
 * Each test uses a path in its own temporary folder, and fixtures are copied there before use.
 */
#include "platform/settings_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/paths.h"
#include "platform_test_support.h"

namespace kenvar::platform {
namespace {

using testing::CapturedDiagnostics;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;
using testing::ReadText;
using testing::TempFolder;
using testing::WriteText;

// The fixture folder is given by the KENVAR_TEST_DATA_DIR macro.
std::string Fixture(const std::string& name) {
  return std::string(KENVAR_TEST_DATA_DIR) + "/platform/" + name;
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  // A copy of a fixture in the temporary folder, so writes cannot touch the original.
  SettingsStore StoreFromFixture(const std::string& name) {
    std::filesystem::copy_file(Fixture(name), folder_.File(name));
    return SettingsStore(folder_.File(name));
  }

  TempFolder folder_;
  // The folders on this path do not exist yet, so the first write must create them.
  SettingsStore store_{folder_.File("config/kenvar/registry.ini")};
};

TEST_F(SettingsStoreTest, MissingFileIsAnEmptyStoreAndAWriteCreatesItPrivately) {
  CapturedDiagnostics diagnostics;
  EXPECT_FALSE(store_.KeyExists("Quillon\\Settings"));
  EXPECT_EQ(store_.Value("Quillon\\Settings", "TempDirectory"), std::nullopt);
  EXPECT_TRUE(store_.SubkeyNames("").empty());
  // Reading a missing file is not an error and produces no diagnostic.
  EXPECT_TRUE(diagnostics.Messages().empty());

  ASSERT_TRUE(store_.SetValue("Quillon\\Settings", "TempDirectory", "/srv/tmp").ok);
  EXPECT_EQ(store_.Value("quillon\\SETTINGS", "tempdirectory"), "/srv/tmp");
  struct stat info {};
  ASSERT_EQ(::stat(store_.Path().c_str(), &info), 0);
  // The file is created readable and writable by its owner only.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(SettingsStoreTest, FileIsHumanReadableWithKeysAndValuesAsFirstWritten) {
  ASSERT_TRUE(store_.SetValue("Quillon\\Settings", "TempDirectory", "/srv/tmp").ok);
  ASSERT_TRUE(store_.SetValue("Common\\ISData", "MRU00", "Bracket 7").ok);
  ASSERT_TRUE(store_.SetValue("Quillon\\Settings", "InstallDirectory", "/opt/q").ok);
  ASSERT_TRUE(store_.SetValue("QUILLON\\settings", "TEMPDIRECTORY", "/srv/tmp2").ok);
  ASSERT_TRUE(store_.CreateKey("Common\\Empty").ok);
  // A later write with other letter cases keeps the first spelling and position of both key and
  // name, and new keys go at the end. Sections are separated by one blank line, and a key without
  // values is written as a bare header.
  EXPECT_EQ(ReadText(store_.Path()),
            "[Quillon\\Settings]\n"
            "TempDirectory=/srv/tmp2\n"
            "InstallDirectory=/opt/q\n"
            "\n"
            "[Common\\ISData]\n"
            "MRU00=Bracket 7\n"
            "\n"
            "[Common\\Empty]\n");
}

TEST_F(SettingsStoreTest, KeysExistThroughTheirSubkeysAndEnumerateInWrittenOrder) {
  // No section is written for A or A\B, yet both exist because a key below them does; "A\Bx" shows
  // the match is by whole levels, not by prefix.
  ASSERT_TRUE(store_.CreateKey("A\\B\\C").ok);
  ASSERT_TRUE(store_.SetValue("A\\Z", "x", "1").ok);
  ASSERT_TRUE(store_.CreateKey("a\\b\\D").ok);
  EXPECT_TRUE(store_.KeyExists("A"));
  EXPECT_TRUE(store_.KeyExists("a\\b"));
  EXPECT_TRUE(store_.KeyExists("A\\B\\C\\"));
  EXPECT_FALSE(store_.KeyExists("A\\B\\C\\D"));
  EXPECT_FALSE(store_.KeyExists("A\\Bx"));
  EXPECT_THAT(store_.SubkeyNames(""), ElementsAre("A"));
  // Subkeys written under both spellings of a are merged into one list, in the order first
  // written.
  EXPECT_THAT(store_.SubkeyNames("a"), ElementsAre("B", "Z"));
  EXPECT_THAT(store_.SubkeyNames("A\\B"), ElementsAre("C", "D"));
}

TEST_F(SettingsStoreTest, ValuesEnumerateInTheOrderFirstWrittenAndDeleteCleanly) {
  for (const char* name : {"MRU00", "MRU01", "MRU02"}) {
    ASSERT_TRUE(store_.SetValue("Common\\ISData", name, std::string("part ") + name).ok);
  }
  // Rewriting a value under another case keeps its place and spelling, and deleting a value that
  // is not there succeeds.
  ASSERT_TRUE(store_.SetValue("Common\\ISData", "mru00", "newest").ok);
  ASSERT_TRUE(store_.DeleteValue("Common\\ISData", "MRU01").ok);
  ASSERT_TRUE(store_.DeleteValue("Common\\ISData", "NoSuchValue").ok);
  EXPECT_THAT(store_.Values("common\\isdata"),
              ElementsAre(Pair("MRU00", "newest"), Pair("MRU02", "part MRU02")));
}

TEST_F(SettingsStoreTest, EveryValueReadsBackExactly) {
  // The values include outer blanks, quotes, line breaks, tabs, backslashes, UTF-8, the
  // punctuation =;[#, control characters and a lone quote. Each must read back unchanged.
  const std::string values[] = {
      "plain",
      "  edge blanks  ",
      "\"quoted\"",
      "line\nbreak\r\n",
      "tab\there",
      "C:\\Program Files\\Quillon\\",
      "caf\xC3\xA9 \xE6\x97\xA5",
      "=;[#",
      "\x01\x7F",
      "\"",
  };
  for (std::size_t i = 0; i < std::size(values); ++i) {
    ASSERT_TRUE(store_.SetValue("Values", "v" + std::to_string(i), values[i]).ok);
  }
  // A new object on the same path has to read everything from the file.
  SettingsStore fresh(store_.Path());
  for (std::size_t i = 0; i < std::size(values); ++i) {
    EXPECT_EQ(fresh.Value("Values", "v" + std::to_string(i)), values[i]) << i;
  }
}

TEST_F(SettingsStoreTest, NamesThatCannotBeStoredAreRefused) {
  // Value names are refused when they contain '=', begin with '[', ';' or a blank, contain a line
  // break, or are empty. Key paths are refused when they contain a line break or ']'.
  for (const char* name : {"a=b", "[x", ";x", " x", "x\n", ""}) {
    EXPECT_FALSE(store_.SetValue("Key", name, "1").ok) << name;
  }
  EXPECT_FALSE(store_.CreateKey("Bad\nKey").ok);
  EXPECT_FALSE(store_.CreateKey("Bad]").ok);
}

TEST_F(SettingsStoreTest, HandWrittenFileIsReadAndItsCommentsSurviveAWrite) {
  SettingsStore store = StoreFromFixture("handwritten_registry.ini");
  const std::string before = ReadText(store.Path());
  EXPECT_EQ(store.Value("Quillon\\Settings", "InstallDirectory"), "/opt/quillon");
  EXPECT_EQ(store.Value("Common\\ISData", "MRU01"), "  padded  ");
  EXPECT_EQ(store.Value("COMMON", "DefaultLanguage"), "1031");
  EXPECT_THAT(store.SubkeyNames(""), ElementsAre("Quillon", "Common"));

  ASSERT_TRUE(store.SetValue("Quillon\\Settings", "installdirectory", "/opt/q2").ok);
  std::string expected = before;
  // The 15 characters replaced are the old value and the three blanks after it; every other byte,
  // comments included, must stay as it was.
  expected.replace(expected.find("/opt/quillon   "), 15, "/opt/q2");
  EXPECT_EQ(ReadText(store.Path()), expected);
}

TEST_F(SettingsStoreTest, MalformedFileReadsEmptyIsReportedOnceAndNeverOverwritten) {
  // Both a malformed line and bad quoting make the whole file read as empty.
  for (const char* fixture : {"malformed_registry.ini", "badly_quoted_registry.ini"}) {
    SCOPED_TRACE(fixture);
    SettingsStore store = StoreFromFixture(fixture);
    const std::string before = ReadText(store.Path());
    CapturedDiagnostics diagnostics;
    EXPECT_EQ(store.Value("Quillon\\Settings", "TempDirectory"), std::nullopt);
    EXPECT_FALSE(store.KeyExists("Common"));
    EXPECT_TRUE(store.Values("Quillon\\Settings").empty());
    // The problem is reported once even after three reads, and the message holds the file path
    // followed by a colon.
    ASSERT_EQ(diagnostics.Messages().size(), 1u);
    EXPECT_THAT(diagnostics.Messages()[0], HasSubstr(store.Path() + ":"));

    // Writes fail with an error naming the file and leave the file as it was, so a damaged file is
    // never replaced by the empty content it read as.
    const SettingsWriteResult result = store.SetValue("Common", "DefaultLanguage", "1033");
    EXPECT_FALSE(result.ok);
    EXPECT_THAT(result.error, HasSubstr(store.Path()));
    EXPECT_FALSE(store.CreateKey("New").ok);
    EXPECT_EQ(ReadText(store.Path()), before);
  }
}

TEST_F(SettingsStoreTest, MalformedLineIsNamedByNumber) {
  SettingsStore store = StoreFromFixture("malformed_registry.ini");
  CapturedDiagnostics diagnostics;
  store.KeyExists("x");
  ASSERT_EQ(diagnostics.Messages().size(), 1u);
  // The message gives the file name, a colon and the number of the bad line.
  EXPECT_THAT(diagnostics.Messages()[0], HasSubstr("malformed_registry.ini:4:"));
}

TEST_F(SettingsStoreTest, ReadsSeeChangesMadeByOthers) {
  // Reads follow the file on disk: an in-place edit and a replacement written by another object
  // are both seen, and a removed file reads as missing again.
  ASSERT_TRUE(store_.SetValue("K", "v", "first").ok);
  EXPECT_EQ(store_.Value("K", "v"), "first");
  // Another program edits the file in place (same inode).
  WriteText(store_.Path(), "[K]\nv=second edit\n");
  EXPECT_EQ(store_.Value("K", "v"), "second edit");
  // Another store object writes (a new inode).
  ASSERT_TRUE(SettingsStore(store_.Path()).SetValue("K", "v", "third").ok);
  EXPECT_EQ(store_.Value("K", "v"), "third");
  std::filesystem::remove(store_.Path());
  EXPECT_EQ(store_.Value("K", "v"), std::nullopt);
}

TEST(SettingsStorePathTest, EnvironmentChoosesTheFile) {
  testing::ScopedEnvironment environment;
  // KENVAR_REGISTRY is unset first so the XDG_CONFIG_HOME and HOME rules show; once set, it
  // overrides both.
  environment.Set("KENVAR_REGISTRY", nullptr);
  environment.Set("HOME", "/home/op");
  environment.Set("XDG_CONFIG_HOME", "/cfg");
  EXPECT_EQ(SettingsStore::DefaultPath(), "/cfg/kenvar/registry.ini");
  environment.Set("XDG_CONFIG_HOME", nullptr);
  EXPECT_EQ(SettingsStore::DefaultPath(), "/home/op/.config/kenvar/registry.ini");
  // A relative XDG_CONFIG_HOME is ignored, and the path falls back to HOME.
  environment.Set("XDG_CONFIG_HOME", "relative/ignored");
  EXPECT_EQ(SettingsStore::DefaultPath(), "/home/op/.config/kenvar/registry.ini");
  environment.Set("HOME", nullptr);
  // Without HOME, the path comes from UserHomeDirectory, which must still give a nonempty folder.
  EXPECT_EQ(SettingsStore::DefaultPath(), UserHomeDirectory() + "/.config/kenvar/registry.ini");
  EXPECT_NE(UserHomeDirectory(), "");
  environment.Set("KENVAR_REGISTRY", "/tmp/x/reg.ini");
  EXPECT_EQ(SettingsStore::DefaultPath(), "/tmp/x/reg.ini");
}

}  // namespace
}  // namespace kenvar::platform
