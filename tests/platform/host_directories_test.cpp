/*
 * Tests how the host's temporary, install and Bin folders come from the settings store and the
 * environment. The fixture points KENVAR_REGISTRY at a temporary settings file and XDG_RUNTIME_DIR
 * and XDG_CACHE_HOME at temporary folders, so each test controls every input. The table-driven
 * suite builds the named folder and its "kenvar-<uid>" subfolder as nothing, a folder with a given
 * mode, or a link. It then checks which folder PrivateFolderWithin and HostTempDirectory choose,
 * and that no mode changed on the named folder or through a link.
 */
#include "platform/host_directories.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/settings_store.h"
#include "platform_test_support.h"

namespace kenvar::platform {
namespace {

using testing::ScopedEnvironment;
using testing::TempFolder;

class HostDirectoriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    environment_.Set("KENVAR_REGISTRY", store_.Path().c_str());
    environment_.Set("XDG_RUNTIME_DIR", folder_.File("run").c_str());
    environment_.Set("XDG_CACHE_HOME", folder_.File("cache").c_str());
  }

  TempFolder folder_;
  ScopedEnvironment environment_;
  SettingsStore store_{folder_.File("registry.ini")};
};

TEST_F(HostDirectoriesTest, SettingsAreTrimmed) {
  ASSERT_TRUE(
      store_.SetValue("Quillon\\Settings", "TempDirectory", "  " + folder_.File("q/tmp/") + "  ")
          .ok);
  ASSERT_TRUE(store_.SetValue("Quillon\\Settings", "InstallDirectory", "/opt/quillon ").ok);
  // Blanks around each setting are dropped, the temp folder's trailing slash does not survive, and
  // Bin is the install folder plus "/Bin".
  EXPECT_EQ(HostTempDirectory(), folder_.File("q/tmp"));
  EXPECT_EQ(HostInstallDirectory(), "/opt/quillon");
  EXPECT_EQ(HostBinDirectory(), "/opt/quillon/Bin");
}

TEST_F(HostDirectoriesTest, UnsetInstallDirectoryGivesNoBinFolder) {
  EXPECT_EQ(HostInstallDirectory(), "");
  EXPECT_EQ(HostBinDirectory(), "");
}

TEST_F(HostDirectoriesTest, UnsetTempDirectoryIsAPrivateFolderOfTheUser) {
  const std::string folder = HostTempDirectory();
  // With no TempDirectory setting the folder is "kenvar" under XDG_RUNTIME_DIR, created with mode
  // 0700; lstat is used so that a link would not pass as a folder.
  EXPECT_EQ(folder, folder_.File("run/kenvar"));
  struct stat info {};
  ASSERT_EQ(::lstat(folder.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(HostDirectoriesTest, OpenOrForeignFoldersAreNotTrusted) {
  // An existing folder left open to others is closed again.
  ::mkdir(folder_.File("run").c_str(), 0755);
  ::mkdir(folder_.File("run/kenvar").c_str(), 0777);
  ::chmod(folder_.File("run/kenvar").c_str(), 0777);
  EXPECT_EQ(HostTempDirectory(), folder_.File("run/kenvar"));
  struct stat info {};
  ASSERT_EQ(::stat(folder_.File("run/kenvar").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  // A symbolic link planted in its place is passed over for the cache folder.
  ::rmdir(folder_.File("run/kenvar").c_str());
  ::symlink("/tmp", folder_.File("run/kenvar").c_str());
  EXPECT_EQ(HostTempDirectory(), folder_.File("cache/kenvar/tmp"));
}

// lstat reports a link's own type, not its target's; 0 means nothing exists at the path.
mode_t ModeOf(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
}

std::string OwnName() {
  return "kenvar-" + std::to_string(::geteuid());
}

// What is there before: nothing, a folder with a mode, or a link to another
// private folder of ours.
struct Before {
  enum Kind { kNothing, kFolder, kLink } kind = kNothing;
  mode_t mode = 0;
};

// kLink makes a symlink to `elsewhere` and kFolder a folder; chmod follows mkdir because mkdir's
// mode is reduced by the umask. kNothing leaves the path absent.
void Prepare(const std::string& path, const Before& before, const std::string& elsewhere) {
  if (before.kind == Before::kLink) ::symlink(elsewhere.c_str(), path.c_str());
  if (before.kind != Before::kFolder) return;
  ::mkdir(path.c_str(), 0700);
  ::chmod(path.c_str(), before.mode);
}

// The folder the user named is never changed: files go into it only when it
// is a private folder of ours, else into a private subfolder of ours.
struct NamedFolderCase {
  const char* name;
  Before named;
  Before own;          // the subfolder "kenvar-<uid>" of the named folder
  bool own_subfolder;  // else the named folder itself; nothing when neither will do
  bool usable;
  mode_t named_mode;  // the named folder's mode afterwards (type bits included)
};

class NamedTempFolders : public HostDirectoriesTest,
                         public ::testing::WithParamInterface<NamedFolderCase> {};

TEST_P(NamedTempFolders, AreNeverChanged) {
  const NamedFolderCase& c = GetParam();
  const std::string named = folder_.File("named");
  const std::string elsewhere = folder_.File("elsewhere");
  ::mkdir(elsewhere.c_str(), 0700);
  Prepare(named, c.named, elsewhere);
  Prepare(named + "/" + OwnName(), c.own, elsewhere);
  ASSERT_TRUE(store_.SetValue("Quillon\\Settings", "TempDirectory", named).ok);
  // An unusable case expects an empty path; otherwise the own subfolder or the named folder
  // itself.
  const std::string expected =
      !c.usable ? std::string() : (c.own_subfolder ? named + "/" + OwnName() : named);
  EXPECT_EQ(PrivateFolderWithin(named), expected);
  EXPECT_EQ(HostTempDirectory(), expected) << "the host and the agents use the same folder";
  EXPECT_EQ(ModeOf(named), c.named_mode);
  if (!expected.empty()) {
    EXPECT_TRUE(S_ISDIR(ModeOf(expected)));
    EXPECT_EQ(ModeOf(expected) & 0777, 0700u);
  }
  // Every link case points at `elsewhere`, so its mode, special bits included, staying 0700 shows
  // nothing was chmodded through a link.
  EXPECT_EQ(ModeOf(elsewhere) & 07777, 0700u) << "no link was followed to change a folder";
}

constexpr Before kNothing{};
constexpr Before kShared{Before::kFolder, 01777};
constexpr Before kLinked{Before::kLink, 0};

// Per the rows: a missing or 0700 named folder is used itself, the missing one created at 0700. A
// shared or group-readable one gets an own subfolder and keeps its mode. An own subfolder left at
// 0777 is still used and ends at 0700. A link in the subfolder's place makes the case unusable. A
// named folder that is a link stays a link.
INSTANTIATE_TEST_SUITE_P(
    Table, NamedTempFolders,
    ::testing::Values(
        NamedFolderCase{"Missing", kNothing, kNothing, false, true, S_IFDIR | 0700},
        NamedFolderCase{
            "PrivateOfOurs", {Before::kFolder, 0700}, kNothing, false, true, S_IFDIR | 0700},
        NamedFolderCase{"SharedWithStickyBit", kShared, kNothing, true, true, S_IFDIR | 01777},
        NamedFolderCase{"OursButReadableByOthers",
                        {Before::kFolder, 0755},
                        kNothing,
                        true,
                        true,
                        S_IFDIR | 0755},
        NamedFolderCase{
            "OurSubfolderLeftOpen", kShared, {Before::kFolder, 0777}, true, true, S_IFDIR | 01777},
        NamedFolderCase{"SubfolderNamePlantedAsALink", kShared, kLinked, true, false,
                        S_IFDIR | 01777},
        NamedFolderCase{"NamedFolderIsALink", kLinked, kNothing, true, true, S_IFLNK | 0777}),
    [](const ::testing::TestParamInfo<NamedFolderCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kenvar::platform
