/*
 * Tests ReadIniValue and WriteIniValue against fixture files copied into a temporary folder, so
 * the originals are never changed. Reads ignore case in section and key names. They give "" for a
 * missing section, a missing file or an empty path. Writes return nonzero on success and 0 on
 * refusal, and change only the line concerned. CapturedDiagnostics collects the messages that
 * failures and odd lines report.
 */
#include "platform/ini_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform_test_support.h"

namespace kenvar::platform {
namespace {

using testing::CapturedDiagnostics;
using ::testing::HasSubstr;
using testing::ReadText;
using testing::TempFolder;
using testing::WriteText;

class IniFileTest : public ::testing::Test {
 protected:
  std::string Copy(const std::string& fixture) {
    std::string path = folder_.File(fixture);
    // copy_file without options fails when the target exists, so each fixture can be copied only
    // once per test.
    std::filesystem::copy_file(std::string(KENVAR_TEST_DATA_DIR) + "/platform/" + fixture, path);
    return path;
  }

  TempFolder folder_;
};

TEST_F(IniFileTest, ReadsLikeThePrivateProfileFunctions) {
  const std::string file = Copy("part_program_crlf.ini");
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"MeasureWizard", "OutputFile", "C:\\parts\\out.csv"},
      {"measurewizard", "OUTPUTFILE", "C:\\parts\\out.csv"},
      {"MeasureWizard", "Tolerance", "0.05"},
      {"LastSeqUsed", "Plane", "3"},
      {"LastSeqUsed", "Circle", ""},
      {"NoSection", "Plane", ""},
  };
  for (const auto& [section, key, value] : cases) {
    EXPECT_EQ(ReadIniValue(file, section, key), value) << section << "/" << key;
  }
  EXPECT_EQ(ReadIniValue(folder_.File("missing.ini"), "MeasureWizard", "Mode"), "");
  EXPECT_EQ(ReadIniValue("", "MeasureWizard", "Mode"), "");
}

TEST_F(IniFileTest, WriteChangesOnlyItsLineAndKeepsLineEnds) {
  const std::string file = Copy("part_program_crlf.ini");
  std::string expected = ReadText(file);
  ASSERT_NE(WriteIniValue(file, "MEASUREWIZARD", "outputfile", "/parts/new.csv"), 0);
  // The old value plus its three trailing blanks is 19 characters, all replaced by the new value.
  // The key keeps its spelling from the file although the write named it in lower case.
  expected.replace(expected.find("C:\\parts\\out.csv   "), 19, "/parts/new.csv");
  EXPECT_EQ(ReadText(file), expected);

  ASSERT_NE(WriteIniValue(file, "MeasureWizard", "Mode", " 2 "), 0);
  // The new key goes after the section's last line, before the first blank line, with the blanks
  // around " 2 " dropped and the file's \r\n ending.
  expected.insert(expected.find("\r\n\r\n") + 2, "Mode=2\r\n");
  EXPECT_EQ(ReadText(file), expected);

  ASSERT_NE(WriteIniValue(file, "SupportFunctions", "Report", "On"), 0);
  // A missing section is appended at the end, after a blank line.
  expected += "\r\n[SupportFunctions]\r\nReport=On\r\n";
  EXPECT_EQ(ReadText(file), expected);
  EXPECT_EQ(ReadIniValue(file, "MeasureWizard", "Mode"), "2");
}

TEST_F(IniFileTest, WriteCreatesTheFileButNotItsFolder) {
  const std::string file = folder_.File("new.ini");
  ASSERT_NE(WriteIniValue(file, "LastSeqUsed", "PLANE", "4"), 0);
  // A new file gets \n line ends. A missing folder is not created, so that write returns 0 and
  // reports one message.
  EXPECT_EQ(ReadText(file), "[LastSeqUsed]\nPLANE=4\n");
  CapturedDiagnostics diagnostics;
  EXPECT_EQ(WriteIniValue(folder_.File("no/such/folder/a.ini"), "S", "K", "V"), 0);
  EXPECT_EQ(diagnostics.Messages().size(), 1u);
}

TEST_F(IniFileTest, NamesAndValuesThatWouldNotReadBackAreRefused) {
  const std::string file = folder_.File("a.ini");
  CapturedDiagnostics diagnostics;
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"S", "K", "two\nlines"}, {"S", "a=b", "v"}, {"S", ";k", "v"},
      {"S", "[k", "v"},         {"S", "", "v"},    {"S\nT", "k", "v"},
  };
  for (const auto& [section, key, value] : cases) {
    // Each row holds a newline, an '=' in the key, a key starting with ';' or '[', or an empty
    // key, and is refused; none of them creates the file.
    EXPECT_EQ(WriteIniValue(file, section, key, value), 0) << key;
  }
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(IniFileTest, LinesNotUnderstoodAreReportedOnceKeptAndSkipped) {
  const std::string file = Copy("odd_lines.ini");
  CapturedDiagnostics diagnostics;
  EXPECT_EQ(ReadIniValue(file, "MeasureWizard", "Mode"), "1");
  EXPECT_EQ(ReadIniValue(file, "SupportFunctions", "Report"), "On");
  ASSERT_EQ(diagnostics.Messages().size(), 1u);
  EXPECT_THAT(diagnostics.Messages()[0], HasSubstr("odd_lines.ini:3:"));
  ASSERT_NE(WriteIniValue(file, "MeasureWizard", "Mode", "2"), 0);
  EXPECT_EQ(ReadText(file),
            "[MeasureWizard]\nMode=2\nnot a key line\n[SupportFunctions]\nReport=On\n");
}

TEST_F(IniFileTest, FileThatIsNotTextReadsEmptyAndIsNeverRewritten) {
  const std::string file = Copy("binary.ini");
  const std::string before = ReadText(file);
  CapturedDiagnostics diagnostics;
  EXPECT_EQ(ReadIniValue(file, "MeasureWizard", "Mode"), "");
  EXPECT_EQ(WriteIniValue(file, "MeasureWizard", "Mode", "2"), 0);
  EXPECT_EQ(ReadText(file), before);
  EXPECT_GE(diagnostics.Messages().size(), 2u);  // the read and the refused write
}

TEST_F(IniFileTest, ReadOnlyFileFailsEveryWriteAndIsLeftAsItWas) {
  const std::string file = folder_.File("part.ini");
  WriteText(file, "[LastSeqUsed]\nPLANE=3\n");
  std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                         std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  CapturedDiagnostics diagnostics;
  EXPECT_EQ(WriteIniValue(file, "LastSeqUsed", "PLANE", "4"), 0);
  EXPECT_EQ(WriteIniValue(file, "LastSeqUsed", "PLANE", "3"), 0) << "even an unchanged value";
  EXPECT_EQ(ReadText(file), "[LastSeqUsed]\nPLANE=3\n");
  EXPECT_EQ(ReadIniValue(file, "LastSeqUsed", "PLANE"), "3");
  // One message for each refused write; the first names the file as read-only.
  ASSERT_EQ(diagnostics.Messages().size(), 2u);
  EXPECT_THAT(diagnostics.Messages()[0], HasSubstr("read-only"));
}

TEST_F(IniFileTest, LongValuesAreCutTo4096Characters) {
  const std::string file = folder_.File("long.ini");
  WriteText(file, "[S]\nK=" + std::string(5000, 'x') + "\n");
  // Reading cuts the 5000-character value to kMaxIniValueLength characters.
  EXPECT_EQ(ReadIniValue(file, "S", "K"), std::string(kMaxIniValueLength, 'x'));
}

}  // namespace
}  // namespace kenvar::platform
