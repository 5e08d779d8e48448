// The English operator's guide has a section for every help context the
// windows open, and is installed next to the program where help is looked up.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "i18n/platform_services.h"
#include "platform/help.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

constexpr long kHelpContexts[] = {
    3,      // unknown contour scan wizard (every page)
    12000,  // inspection report
    12009,  // insert DCC command
    21009,  // select tip
    27014,  // scan plot
    27015,  // target file scan: mode
    27016,  // target file
    27017,  // data output
    27018,  // command list
    27019,  // DCC settings and working plane
    27021,  // target scan report
};

TEST(HelpPageTest, EveryHelpContextHasASection) {
  const std::string page = ReadFile(KENVAR_SOURCE_DIR "/resources/help/QNENU.html");
  ASSERT_FALSE(page.empty());
  for (const long context : kHelpContexts) {
    const std::string anchor = "id=\"ctx" + std::to_string(context) + "\"";
    EXPECT_NE(page.find(anchor), std::string::npos) << "no section " << anchor;
    const std::string link = "href=\"#ctx" + std::to_string(context) + "\"";
    EXPECT_NE(page.find(link), std::string::npos) << "no link to " << anchor;
  }
}

TEST(HelpPageTest, ThePageIsCopiedNextToTheProgramWhereHelpFindsIt) {
  const auto installed = kenvar::i18n::ProgramDirectory() / "QNENU.html";
  EXPECT_TRUE(ReadFile(installed) == ReadFile(KENVAR_SOURCE_DIR "/resources/help/QNENU.html"))
      << installed << " differs from the page in the sources";
  for (const long language : {1033L, 1031L}) {  // German has no page of its own yet
    ASSERT_TRUE(kenvar::platform::SelectHelpFile(language, "QN")) << language;
    EXPECT_EQ(kenvar::platform::HelpFile(), installed.string()) << language;
  }
  kenvar::platform::SetHelpFile("");
}

}  // namespace
