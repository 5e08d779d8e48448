#include "platform/host_directories.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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
  ASSERT_TRUE(store_.SetValue("Quillon\\Settings", "TempDirectory", "  /srv/q/tmp/  ").ok);
  ASSERT_TRUE(store_.SetValue("Quillon\\Settings", "InstallDirectory", "/opt/quillon ").ok);
  EXPECT_EQ(HostTempDirectory(), "/srv/q/tmp");
  EXPECT_EQ(HostInstallDirectory(), "/opt/quillon");
  EXPECT_EQ(HostBinDirectory(), "/opt/quillon/Bin");
}

TEST_F(HostDirectoriesTest, UnsetInstallDirectoryGivesNoBinFolder) {
  EXPECT_EQ(HostInstallDirectory(), "");
  EXPECT_EQ(HostBinDirectory(), "");
}

TEST_F(HostDirectoriesTest, UnsetTempDirectoryIsAPrivateFolderOfTheUser) {
  const std::string folder = HostTempDirectory();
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

}  // namespace
}  // namespace kenvar::platform
