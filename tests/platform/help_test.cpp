/*
 * Tests the language-code table, the search for a help file and how help requests reach a viewer.
 * The fixture points KENVAR_REGISTRY at a temporary settings file whose InstallDirectory is the
 * temporary "host" folder, so the Bin folder searched is host/Bin. It also swaps in a temporary
 * program directory. The chosen help file and the default viewer's recorded requests are
 * process-wide state, so SetUp and TearDown both reset them. Tests then create candidate files and
 * check which one SelectHelpFile picks and what ShowHelpContext passes on.
 */
#include "platform/help.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/language_codes.h"
#include "platform/paths.h"
#include "platform/settings_store.h"
#include "platform_test_support.h"

namespace kenvar::platform {
namespace {

using testing::ScopedEnvironment;
using testing::TempFolder;
using testing::WriteText;

TEST(LanguageCodesTest, Table) {
  const std::pair<long, const char*> cases[] = {
      {1033, "ENU"}, {-1, "PIG"},   {1031, "DEU"}, {1041, "JPN"}, {2052, "CHS"}, {3082, "ESN"},
      {4108, "FRS"}, {6153, "ENI"}, {1044, "NOR"}, {0, "ENU"},    {9999, "ENU"}, {1035, "ENU"},
  };
  // Each id must map to the code beside it; ids outside the table, such as 0, 9999 and 1035 here,
  // fall back to ENU.
  for (const auto& [id, code] : cases) EXPECT_EQ(LanguageCodeOf(id), code) << id;
}

class HelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    environment_.Set("KENVAR_REGISTRY", folder_.File("registry.ini").c_str());
    ASSERT_TRUE(SettingsStore(folder_.File("registry.ini"))
                    .SetValue("Quillon\\Settings", "InstallDirectory", folder_.File("host"))
                    .ok);
    std::filesystem::create_directories(bin_);
    std::filesystem::create_directories(program_);
    // Kept so TearDown can restore the program directory for later tests in the same process.
    saved_program_ = ProgramDirectory();
    SetProgramDirectory(program_);
    SetHelpFile("");
    DefaultHelpViewer().Clear();
  }
  void TearDown() override {
    SetProgramDirectory(saved_program_);
    SetHelpFile("");
    DefaultHelpViewer().Clear();
  }

  TempFolder folder_;
  ScopedEnvironment environment_;
  std::string bin_ = folder_.File("host/Bin");
  std::string program_ = folder_.File("program");
  std::string saved_program_;
};

TEST_F(HelpTest, CandidatesInOrder) {
  // Extension varies slowest (chm, hlp, html), then language (the asked one before ENU), then
  // folder (first before second). With an empty second folder only the six first-folder paths
  // remain.
  EXPECT_EQ(HelpFileCandidates(1031, "QN", "/A", "/B"),
            (std::vector<std::string>{"/A/QNDEU.chm", "/B/QNDEU.chm", "/A/QNENU.chm",
                                      "/B/QNENU.chm", "/A/QNDEU.hlp", "/B/QNDEU.hlp",
                                      "/A/QNENU.hlp", "/B/QNENU.hlp", "/A/QNDEU.html",
                                      "/B/QNDEU.html", "/A/QNENU.html", "/B/QNENU.html"}));
  EXPECT_EQ(HelpFileCandidates(1031, "QN", "/A", "").size(), 6u);
}

TEST_F(HelpTest, TheLanguagesChmInBinWinsOverTheEnglishNextToTheProgram) {
  WriteText(program_ + "/QNENU.chm", "x");
  WriteText(bin_ + "/QNDEU.chm", "x");
  // Both files exist; DEU wins because language ranks above folder in the candidate order, and a
  // chm counts as HTML help.
  ASSERT_TRUE(SelectHelpFile(1031, "QN"));
  EXPECT_EQ(HelpFile(), bin_ + "/QNDEU.chm");
  EXPECT_TRUE(HelpIsHtml());
}

TEST_F(HelpTest, HtmlHelpIsFoundWhenNoCompiledHelpExists) {
  WriteText(bin_ + "/QNENU.html", "x");
  ASSERT_TRUE(SelectHelpFile(1041, "QN"));
  EXPECT_EQ(HelpFile(), bin_ + "/QNENU.html");
  EXPECT_TRUE(HelpIsHtml());
}

TEST_F(HelpTest, NoHelpFileFoundLeavesTheChosenFileAsItWas) {
  // Neither folder holds a candidate, so the search fails, and with no file chosen ShowHelpContext
  // sends the viewer nothing.
  EXPECT_FALSE(SelectHelpFile(1033, "QN"));
  EXPECT_EQ(HelpFile(), "");
  ShowHelpContext(nullptr, 21009);
  EXPECT_TRUE(DefaultHelpViewer().Requests().empty());
  // A file chosen earlier stays chosen: the failed search neither clears nor replaces it.
  SetHelpFile("/earlier/QNDEU.chm");
  EXPECT_FALSE(SelectHelpFile(1033, "QN"));
  EXPECT_EQ(HelpFile(), "/earlier/QNDEU.chm");
}

TEST_F(HelpTest, AFolderNamedLikeAHelpFileIsPassedOver) {
  std::filesystem::create_directories(program_ + "/QNENU.chm");
  std::filesystem::create_directories(bin_ + "/QNENU.hlp");
  WriteText(bin_ + "/QNENU.html", "x");
  ASSERT_TRUE(SelectHelpFile(1033, "QN"));
  EXPECT_EQ(HelpFile(), bin_ + "/QNENU.html");
}

TEST_F(HelpTest, ShowHelpContextHandsFileContextAndCommandToTheViewer) {
  int window = 0;
  SetHelpFile("/h/QNENU.CHM");
  ShowHelpContext(&window, 21009);
  SetHelpFile("/h/QNENU.hlp");
  EXPECT_FALSE(HelpIsHtml());
  ShowHelpContext(nullptr, 12009);
  const auto& requests = DefaultHelpViewer().Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].file, "/h/QNENU.CHM");
  EXPECT_EQ(requests[0].context, 21009);
  EXPECT_EQ(requests[0].command, HelpCommand::kHtmlContext);
  EXPECT_EQ(requests[0].window, &window);
  EXPECT_EQ(requests[1].command, HelpCommand::kClassicContext);
}

TEST_F(HelpTest, AnInstalledViewerReceivesTheRequests) {
  auto viewer = std::make_shared<RecordingHelpViewer>();
  SetHelpViewer(viewer);
  SetHelpFile("/h/QNENU.html");
  ShowHelpContext(nullptr, 27014);
  SetHelpViewer(nullptr);
  ASSERT_EQ(viewer->Requests().size(), 1u);
  EXPECT_EQ(viewer->Requests()[0].context, 27014);
  EXPECT_TRUE(DefaultHelpViewer().Requests().empty());
}

}  // namespace
}  // namespace kenvar::platform
