// The strings follow the host installation's "Common" settings: its default
// language when the host passes 0, and its Bin folder as the second place to
// look for tables.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "i18n/string_resources.h"
#include "i18n/string_search.h"
#include "scoped_strings.h"

namespace kenvar::i18n {
namespace {

// Each test points KENVAR_REGISTRY at registry.ini in a fresh temporary folder and afterwards
// restores the old value, or unsets it, so no test reads the host's real settings.
class HostSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so the pattern must be a writable array.
    char pattern[] = "/tmp/kenvar-i18n-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    if (const char* old = getenv("KENVAR_REGISTRY")) old_registry_ = old;
    setenv("KENVAR_REGISTRY", (folder_ / "registry.ini").c_str(), 1);
  }
  void TearDown() override {
    if (old_registry_) {
      setenv("KENVAR_REGISTRY", old_registry_->c_str(), 1);
    } else {
      unsetenv("KENVAR_REGISTRY");
    }
    std::filesystem::remove_all(folder_);
  }

  void WriteCommonKey(const std::string& values) {
    // Rewrites the whole file on each call, so every case sees only its own [Common] values.
    std::ofstream(folder_ / "registry.ini") << "[Common]\n" << values;
  }

  std::filesystem::path folder_;
  std::optional<std::string> old_registry_;
};

TEST_F(HostSettingsTest, LanguageZeroTakesTheHostDefaultOrEnglish) {
  struct Case {
    std::string setting;
    long language;
  };
  // A missing setting and the non-numeric "english" both fall back to 1033; spaces around the
  // number are accepted.
  const Case cases[] = {
      {"", 1033},
      {"DefaultLanguage=1031\n", 1031},
      {"DefaultLanguage=  2057 \n", 2057},
      {"DefaultLanguage=english\n", 1033},
  };
  const ScopedStrings strings(SearchFolders{});
  for (const auto& c : cases) {
    WriteCommonKey(c.setting);
    // Passed as 0, meaning the host default, and rewritten by SelectLanguage.
    long language = 0;
    EXPECT_TRUE(SelectLanguage(language));
    EXPECT_EQ(language, c.language) << c.setting;
  }
}

TEST_F(HostSettingsTest, TablesAreAlsoFoundInTheInstallationBinFolder) {
  // Writes a table for 119000 under install/Bin at the same relative path StringTablePath gives.
  const auto bin_strings = folder_ / "install" / "Bin" / StringTablePath("ENU", 119000);
  std::filesystem::create_directories(bin_strings.parent_path());
  std::ofstream(bin_strings) << "119000=missing %0%\n119123=From the installation\n";
  WriteCommonKey("InstallDirectory=" + (folder_ / "install").string() + "\n");

  const auto folders = DefaultStringSearchFolders();
  // With InstallDirectory set, the Bin folder is the second search folder.
  ASSERT_EQ(folders.size(), 2u);
  EXPECT_EQ(folders[1], folder_ / "install" / "Bin");

  const ScopedStrings strings(SearchFoldersProvider{});
  EXPECT_EQ(LoadResText(119123), "From the installation");
  // 110004 still resolves to "OK" from the program folder, while 119123 exists only in the
  // installation's table.
  EXPECT_EQ(LoadResText(110004), "OK");  // ranges the program folder has come from there
}

TEST_F(HostSettingsTest, WithoutAnInstallationOnlyTheProgramFolderIsSearched) {
  // A [Common] key without InstallDirectory adds no folder.
  WriteCommonKey("");
  EXPECT_EQ(DefaultStringSearchFolders().size(), 1u);
}

}  // namespace
}  // namespace kenvar::i18n
