/*
 * Tests IniDocument parsing, editing and writing back in both dialects. The two randomised tests
 * use fixed seeds, so every run sees the same inputs. One checks that any text parses and an
 * unedited document returns it byte for byte; the other checks that encoded values decode back and
 * the edited document reparses cleanly. The rest pin down section naming, kept line ends and byte
 * order mark, and which duplicate entry counts.
 */
#include "platform/ini_document.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/settings_value_text.h"

namespace kenvar::platform {
namespace {

std::string RandomText(std::mt19937& random, const std::string& alphabet, std::size_t length) {
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::string text;
  for (std::size_t i = 0; i < length; ++i) text += alphabet[pick(random)];
  return text;
}

TEST(IniDocumentTest, AnyTextParsesAndAnUneditedDocumentWritesItBackUnchanged) {
  std::mt19937 random(7);
  // The INI characters with meaning are mixed with blanks, letters, newlines, a two-byte sequence
  // and a NUL byte. The NUL is appended separately because a string built from a literal would
  // stop at it.
  const std::string alphabet = std::string("[]=;#\\\" \tab\n\xC3\xA9") + '\0';
  for (int round = 0; round < 500; ++round) {
    std::string text = RandomText(random, alphabet, round % 120);
    // Lengths run 0 to 119 as the round wraps at 120; a final newline is added so each text ends
    // with a complete line.
    if (!text.empty() && text.back() != '\n') text += '\n';
    for (IniDialect dialect : {IniDialect::kProfile, IniDialect::kSettings}) {
      const IniDocument document = IniDocument::Parse(text, dialect);
      EXPECT_EQ(document.Text(), text);
      for (const auto& section : document.SectionNames()) document.Entries(section);
    }
  }
}

TEST(IniDocumentTest, WhatIsSetReadsBack) {
  std::mt19937 random(11);
  const std::string name_alphabet = "abcXYZ _.-";
  const std::string value_alphabet = "abc =;#[]\"\\\t\n\r\x01";
  IniDocument document = IniDocument::Parse("; header\n[Other]\nx=1\n", IniDialect::kSettings);
  std::vector<std::pair<std::string, std::string>> written;
  for (int i = 0; i < 200; ++i) {
    // Five top sections, each with one of four two-letter subkeys, give at most 20 sections, so
    // later writes mostly add to sections already there.
    const std::string section = "S" + std::to_string(i % 5) + "\\" + RandomText(random, "ab", 2);
    std::string name = "n" + RandomText(random, name_alphabet, 6);
    while (name.back() == ' ') name.pop_back();
    const std::string value = RandomText(random, value_alphabet, static_cast<std::size_t>(i % 20));
    document.SetEntry(section, name, EncodeSettingsValue(value));
    const IniEntry* entry = document.FindEntry(section, name);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(DecodeSettingsValue(entry->value), value);
  }
  const IniDocument reread = IniDocument::Parse(document.Text(), IniDialect::kSettings);
  EXPECT_TRUE(reread.Problems().empty());
  EXPECT_EQ(reread.Text(), document.Text());
}

// A section is named by its key path: the same section whatever blanks or
// empty parts its header has at either end. A header that only looked like
// another one used to take the values written to that other section.
TEST(IniDocumentTest, HeadersThatDifferOnlyAtTheEndsNameOneSection) {
  const struct {
    const char* header;
    const char* path;
  } cases[] = {
      {"[= \\]", "="},        {"[\\ \\A]", "A"},      {"[ A\\ ]", "A"},
      {"[A\\\\B\\]", "A\\B"}, {"[A \\ B]", "A \\ B"}, {"[\\\\]", ""},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.header);
    // Each expected path is already normal, so NormalizeKeyPath leaves it unchanged, and the
    // header must be read as that same path.
    EXPECT_EQ(IniDocument::NormalizeKeyPath(each.path), each.path);
    IniDocument document =
        IniDocument::Parse(std::string(each.header) + "\n[Other]\nx=1\n", IniDialect::kSettings);
    ASSERT_EQ(document.SectionNames().front(), each.path);
    document.SetEntry(document.SectionNames().front(), "written", "1");
    const IniDocument reread = IniDocument::Parse(document.Text(), IniDialect::kSettings);
    EXPECT_NE(reread.FindEntry(each.path, "written"), nullptr);
    ASSERT_EQ(reread.Entries("Other").size(), 1U);
    EXPECT_EQ(reread.Entries("Other").front().name, "x");
  }
}

TEST(IniDocumentTest, ByteOrderMarkAndLineEndsAreKept) {
  const std::string text = "\xEF\xBB\xBF[S]\r\nK=1\r\n";
  IniDocument document = IniDocument::Parse(text, IniDialect::kProfile);
  ASSERT_NE(document.FindEntry("s", "k"), nullptr);
  document.SetEntry("S", "L", "2");
  // The new line goes after the last entry of [S] with the file's \r\n ending, and the byte order
  // mark stays first; lookup ignores case, so "s"/"k" finds [S] K.
  EXPECT_EQ(document.Text(), "\xEF\xBB\xBF[S]\r\nK=1\r\nL=2\r\n");

  IniDocument mixed = IniDocument::Parse("[S]\r\nK=1\n; note\r\n", IniDialect::kProfile);
  mixed.SetEntry("S", "K", "2");
  mixed.SetEntry("S", "L", "3");
  // The replaced K=2 keeps its \n, and L=3 is inserted after it and before the comment line.
  EXPECT_EQ(mixed.Text(), "[S]\r\nK=2\nL=3\r\n; note\r\n");
}

TEST(IniDocumentTest, FirstOccurrenceWinsAndRemovalTakesEveryOccurrence) {
  IniDocument document =
      IniDocument::Parse("[S]\nK=first\n[T]\nK=other\n[s]\nk=second\n", IniDialect::kProfile);
  EXPECT_EQ(document.FindEntry("S", "K")->value, "first");
  ASSERT_EQ(document.Entries("S").size(), 1u);
  EXPECT_TRUE(document.RemoveEntry("S", "K"));
  EXPECT_EQ(document.FindEntry("S", "K"), nullptr);
  // [s] matches [S] regardless of case, so k=second is a second occurrence. FindEntry and Entries
  // see only the first, while RemoveEntry deletes both lines and leaves the headers and [T] as
  // they were.
  EXPECT_EQ(document.Text(), "[S]\n[T]\nK=other\n[s]\n");
}

}  // namespace
}  // namespace kenvar::platform
