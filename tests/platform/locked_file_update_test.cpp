/*
 * Tests UpdateFileLocked, which hands a FileChanger the file's current text as a FileSnapshot and
 * acts on the FileChange it returns. Write replaces the text, Keep leaves the file as it is, and
 * Refuse fails with the given message. The result reports ok, written and an error text
 * separately. After each update only the file and "<name>.lock" beside it remain. IdentifyFile
 * taken before and after shows the file was not replaced when it should not be.
 */
#include "platform/locked_file_update.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform_test_support.h"

namespace kenvar::platform {
namespace {

using testing::ReadText;
using testing::TempFolder;
using testing::WriteText;

// Appends `more` to whatever text the snapshot holds, so two updates in a row show that the second
// saw the first's result.
FileChanger Append(const std::string& more) {
  return [more](const FileSnapshot& current) { return FileChange::Write(current.text + more); };
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(LockedFileUpdateTest, ChangeSeesTheCurrentTextAndLeavesOnlyTheFileAndItsLock) {
  TempFolder folder;
  const std::string file = folder.File("a.ini");
  // The file does not exist yet, so the snapshot's text is empty and the first update writes just
  // "one\n".
  ASSERT_TRUE(UpdateFileLocked(file, Append("one\n")).written);
  ASSERT_TRUE(UpdateFileLocked(file, Append("two\n")).written);
  EXPECT_EQ(ReadText(file), "one\ntwo\n");
  EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string>{"a.ini", "a.ini.lock"}));
}

TEST(LockedFileUpdateTest, TemporariesOfDeadWritersAreRemovedButSimilarNamesAreNot) {
  TempFolder folder;
  const std::string file = folder.File("a.ini");
  WriteText(folder.File(".a.ini.kenvar-Zx81Qp"), "half");
  WriteText(folder.File(".a.ini.backup"), "mine");
  WriteText(folder.File(".a.ini.keep"), "other");
  ASSERT_TRUE(UpdateFileLocked(file, Append("a\n")).written);
  EXPECT_EQ(FolderEntries(folder.Path()),
            (std::vector<std::string>{".a.ini.backup", ".a.ini.keep", "a.ini", "a.ini.lock"}));
}

TEST(LockedFileUpdateTest, KeepAndRefuseLeaveTheFileAlone) {
  TempFolder folder;
  const std::string file = folder.File("a.ini");
  WriteText(file, "original\n");
  const FileIdentity before = IdentifyFile(file);
  const auto kept = UpdateFileLocked(file, [](const FileSnapshot&) { return FileChange::Keep(); });
  EXPECT_TRUE(kept.ok);
  EXPECT_FALSE(kept.written);
  const auto refused =
      UpdateFileLocked(file, [](const FileSnapshot&) { return FileChange::Refuse("damaged"); });
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.error, "damaged");
  // Neither Keep nor Refuse replaced the file: its identity matches the one taken before.
  EXPECT_EQ(IdentifyFile(file), before);
}

TEST(LockedFileUpdateTest, ExistingModeIsKeptAndSymbolicLinksAreFollowed) {
  TempFolder folder;
  const std::string target = folder.File("real.ini");
  const std::string link = folder.File("link.ini");
  WriteText(target, "a\n");
  ::chmod(target.c_str(), 0640);
  std::filesystem::create_symlink(target, link);
  ASSERT_TRUE(UpdateFileLocked(link, Append("b\n")).written);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadText(target), "a\nb\n");
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(LockedFileUpdateTest, MissingFolderIsCreatedOnlyWhenAsked) {
  TempFolder folder;
  const std::string file = folder.File("x/y/a.ini");
  EXPECT_FALSE(UpdateFileLocked(file, Append("a\n")).ok);
  // The options {0600, true} ask for missing folders to be created; the first call, without them,
  // fails because x/y does not exist.
  ASSERT_TRUE(UpdateFileLocked(file, Append("a\n"), {0600, true}).ok);
  EXPECT_EQ(ReadText(file), "a\n");
}

struct ModeCase {
  const char* name;
  mode_t mode;
  bool writable;
};

class LockedFileUpdateModeTest : public ::testing::TestWithParam<ModeCase> {};

// The mode bits decide, also for root (who could open and rename anything):
// a file nobody may write is never replaced, not even by an update that
// would keep its text.
TEST_P(LockedFileUpdateModeTest, ReadOnlyFileIsNeverReplaced) {
  TempFolder folder;
  const std::string file = folder.File("a.ini");
  WriteText(file, "a\n");
  ASSERT_EQ(::chmod(file.c_str(), GetParam().mode), 0);
  const FileIdentity before = IdentifyFile(file);
  const auto appended = UpdateFileLocked(file, Append("b\n"));
  const auto kept = UpdateFileLocked(file, [](const FileSnapshot&) { return FileChange::Keep(); });
  EXPECT_EQ(appended.ok, GetParam().writable);
  // A read-only mode fails even the Keep update, so a file nobody may write is never reported as
  // kept.
  EXPECT_EQ(kept.ok, GetParam().writable);
  if (GetParam().writable) {
    EXPECT_EQ(ReadText(file), "a\nb\n");
    return;
  }
  EXPECT_EQ(appended.error, "cannot write " + file + ": the file is read-only");
  EXPECT_EQ(ReadText(file), "a\n");
  // Unchanged text, identity and mode bits together show the file was neither rewritten, replaced
  // nor chmodded.
  EXPECT_EQ(IdentifyFile(file), before);
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, GetParam().mode);
}

INSTANTIATE_TEST_SUITE_P(Modes, LockedFileUpdateModeTest,
                         ::testing::Values(ModeCase{"ReadOnlyForAll", 0444, false},
                                           ModeCase{"OwnerReadOnly", 0400, false},
                                           ModeCase{"NoPermissionAtAll", 0000, false},
                                           ModeCase{"OwnerWritable", 0644, true},
                                           ModeCase{"SharedWritable", 0664, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kenvar::platform
