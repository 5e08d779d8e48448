/*
 * Checks the path helpers: trailing-slash normalising, parent lookup, joining with "." and ".."
 * resolved, a file test that falls back to wildcard matching, and the program folder override.
 * Most cases are tables of input and expected output. The FileExists test builds its own files,
 * folders and links inside a temporary folder, which is removed with everything in it afterwards.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform_test_support.h"

namespace kenvar::platform {
namespace {

using testing::TempFolder;
using testing::WriteText;

TEST(PathsTest, EnsureTrailingBackslashAppendsOneSlash) {
  // Trailing blanks and tabs are trimmed before one slash is added; a path that is empty after
  // trimming stays empty rather than becoming "/".
  const std::pair<const char*, const char*> cases[] = {
      {"/a/b", "/a/b/"}, {"/a/b/", "/a/b/"}, {"/a/b  ", "/a/b/"}, {"/a/b/ \t", "/a/b/"}, {"/", "/"},
      {"rel", "rel/"},   {"", ""},           {"   ", ""},
  };
  for (const auto& [input, expected] : cases) {
    std::string path = input;
    EnsureTrailingBackslash(path);
    EXPECT_EQ(path, expected) << '"' << input << '"';
  }
}

TEST(PathsTest, ParentDirectory) {
  // Repeated trailing slashes are skipped, the root is its own parent, and a bare name has no
  // parent.
  const std::pair<const char*, const char*> cases[] = {
      {"/a/b/", "/a/"}, {"/a/b", "/a/"}, {"/a/b//", "/a/"}, {"/a", "/"},
      {"/", "/"},       {"a/b", "a/"},   {"a", ""},         {"", ""},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(ParentDirectory(input), expected) << input;
}

TEST(PathsTest, JoinPath) {
  // Both parts are trimmed, an absolute name ignores the directory, and ".." above the root stops
  // at "/". Names that only start with dots are kept as names, and with an empty directory the
  // name is returned unresolved. A drive-like prefix gets no special meaning.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"/Prog/Bin", "../Help/a.chm", "/Prog/Help/a.chm"},
      {"/Prog/Bin/", "../Help/a.chm", "/Prog/Help/a.chm"},
      {"/any", "/x.chm", "/x.chm"},
      {" /Prog/Bin ", " QNENU.chm ", "/Prog/Bin/QNENU.chm"},
      {"/Prog/Bin", "./a.chm", "/Prog/Bin/a.chm"},
      {"/Prog/Bin", "../../../../a", "/a"},
      {"/Prog/Bin", "..", "/Prog/"},
      {"/Prog/Bin", ".config", "/Prog/Bin/.config"},
      {"/Prog/Bin", "..hidden", "/Prog/Bin/..hidden"},
      {"", "a.chm", "a.chm"},
      {"", "../a.chm", "../a.chm"},
      {"rel", "a", "rel/a"},
      {"/Prog", "D:x", "/Prog/D:x"},
  };
  for (const auto& [directory, name, expected] : cases) {
    EXPECT_EQ(JoinPath(directory, name), expected) << directory << " + " << name;
  }
}

TEST(PathsTest, FileExistsTriesTheLiteralNameFirstThenWildcards) {
  TempFolder folder;
  WriteText(folder.File("a[1].csv"), "x");
  WriteText(folder.File("star*.txt"), "x");
  WriteText(folder.File("part7.trg"), "x");
  // Folders and links named like the files the callers look for.
  std::filesystem::create_directory(folder.File("x.trg"));
  std::filesystem::create_directory(folder.File("QNENU.chm"));
  std::filesystem::create_directory(folder.File("only.dxf"));
  std::filesystem::create_directory_symlink(folder.File("x.trg"), folder.File("linked.trg"));
  std::filesystem::create_symlink(folder.File("part7.trg"), folder.File("part8.lnk"));
  std::filesystem::create_symlink(folder.File("gone"), folder.File("dangling.csv"));
  // Only regular files count: folders, links to folders and dangling links are false even when a
  // wildcard matches them, while a link to a regular file is true. A name with '[' or '*' is found
  // as the literal file first, "a[1]*" matches by wildcard, and an unclosed "a[1" matches nothing.
  // The folder itself, an empty path and a pattern inside a missing folder are false.
  const std::pair<std::string, bool> cases[] = {
      {folder.File("x.trg"), false},
      {folder.File("QNENU.chm"), false},
      {folder.File("linked.trg"), false},
      {folder.File("part8.lnk"), true},
      {folder.File("dangling.csv"), false},
      {folder.File("*.dxf"), false},
      {folder.File("*.chm"), false},
      {folder.File("part?.lnk"), true},
      {folder.File("a[1].csv"), true},
      {folder.File("a1.csv"), false},
      {folder.File("star*.txt"), true},
      {folder.File("*.trg"), true},
      {folder.File("part?.trg"), true},
      {folder.File("*.dxf"), false},
      {folder.File("a[1]*"), true},
      {folder.File("a[1"), false},
      {folder.Path(), false},
      {folder.File("missing"), false},
      {"", false},
      {folder.File("no/such/*.trg"), false},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(FileExists(path), expected) << path;
}

TEST(PathsTest, ProgramDirectoryIsTheTestProgramsFolderUnlessSet) {
  // The real directory is saved and restored, so later tests see the test program's folder again.
  const std::string real = ProgramDirectory();
  EXPECT_TRUE(std::filesystem::exists(real + "/test_platform"));
  SetProgramDirectory("/opt/kenvar/bin");
  EXPECT_EQ(ProgramDirectory(), "/opt/kenvar/bin");
  SetProgramDirectory(real);
}

}  // namespace
}  // namespace kenvar::platform
