#pragma once
// The line model of an initialisation-style text file, shared by the
// initialisation files and the settings store:
//
//   ; comment            (also "#")
//   [Section]
//   Key=Value
//
// Every line is kept exactly as read, so a change touches only the lines it
// must: comments, blank lines, unknown lines and the spelling of every other
// name survive. Section and key names are matched without regard to case
// (ASCII) after trimming blanks; names and values are trimmed. When a key
// occurs twice, the first occurrence counts. Lines that are neither blank, a
// comment, a section header nor a key line, and key lines before the first
// section, are problems: the caller decides whether they make the file
// unusable (settings store) or are only reported (initialisation files).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kenvar::platform {

enum class IniDialect {
  kProfile,   // initialisation files: section names as written
  kSettings,  // settings store: section names are key paths ("Common\ISData"),
              // compared with empty levels and trailing "\" removed
};

struct IniProblem {
  std::size_t line = 0;  // 1-based
  std::string message;
};

struct IniEntry {
  std::string name;   // trimmed, as written
  std::string value;  // raw text after "=", trimmed
  std::size_t line = 0;
};

class IniDocument {
 public:
  static IniDocument Parse(std::string_view text, IniDialect dialect);

  std::string Text() const;
  const std::vector<IniProblem>& Problems() const { return problems_; }
  // False when the file must be treated as empty and never rewritten: any
  // problem in the settings dialect; a NUL character (not a text file) in both.
  bool Usable() const { return !damaged_; }

  bool HasSection(std::string_view section) const;
  // Section names (normalised in the settings dialect) in order of first appearance.
  std::vector<std::string> SectionNames() const;
  // The first entry named `key` in any section named `section`, or null.
  const IniEntry* FindEntry(std::string_view section, std::string_view key) const;
  // Every key of the section once (its first occurrence), in file order.
  std::vector<IniEntry> Entries(std::string_view section) const;

  // Sets the first occurrence of the key (keeping its spelling and the text
  // up to the value) or adds "key=value" at the end of the section, adding
  // the section at the end of the file when needed.
  void SetEntry(std::string_view section, std::string_view key, std::string_view raw_value);
  // Removes every occurrence; returns whether one was found.
  bool RemoveEntry(std::string_view section, std::string_view key);
  void AddSection(std::string_view section);

  // Whether a name or value can be written so that it reads back the same:
  // no line breaks or NUL; a name also has no "=", does not start with
  // "[", ";" or "#" and is not empty after trimming.
  static bool CanWriteName(std::string_view name);
  static bool CanWriteValue(std::string_view value);

  // The key path form of the settings dialect: "A\\B\" gives "A\B"; no
  // empty parts and no blanks at either end, so names that differ only in
  // those name one section.
  static std::string NormalizeKeyPath(std::string_view path);

 private:
  enum class Kind { kBlank, kComment, kSection, kEntry, kOther };
  struct Line {
    Kind kind = Kind::kBlank;
    std::string text;     // as read, without the line end
    bool crlf = false;    // its line end was "\r\n" (new lines follow the first line)
    std::string section;  // the section the line belongs to (the name, for a header)
    IniEntry entry;       // for kEntry
  };

  Line ParseLine(std::string_view text, const std::string& section) const;
  void CheckLine(std::string_view raw, Line& line, bool sectioned, std::size_t number);
  std::string NormalizeSection(std::string_view name) const;
  bool InSection(const Line& line, std::string_view section) const;
  void Reindex();

  IniDialect dialect_ = IniDialect::kProfile;
  std::vector<Line> lines_;
  std::vector<IniProblem> problems_;
  bool crlf_ = false;
  bool bom_ = false;
  bool damaged_ = false;
};

}  // namespace kenvar::platform
