/*
 * Parses an initialisation-style text into one record per line holding its original text, line
 * end, owning section and, for key lines, trimmed name and value. Parse checks each line and
 * collects problems; lookups scan lines in order, normalise the section by dialect and compare
 * names without case, so the first match wins. Edits rewrite or insert line records and then
 * renumber them with Reindex.
 */
#include "platform/ini_document.h"

#include <algorithm>

#include "platform/settings_value_text.h"
#include "platform/text_util.h"

namespace kenvar::platform {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool SameName(std::string_view a, std::string_view b) {
  return EqualsIgnoreCase(a, b);
}

}  // namespace

bool IniDocument::CanWriteValue(std::string_view value) {
  // The length 3 makes the view include the NUL; a plain literal would end before it.
  return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

bool IniDocument::CanWriteName(std::string_view name) {
  const std::string_view trimmed = TrimBlanks(name);
  // Line breaks and "=" are checked on the untrimmed name, the first character on the trimmed one,
  // because Parse trims before looking at it.
  return !trimmed.empty() && CanWriteValue(name) && name.find('=') == std::string_view::npos &&
         trimmed[0] != '[' && trimmed[0] != ';' && trimmed[0] != '#';
}

namespace {

// The parts of a key path joined by single backslashes, without empty parts
// and without blanks at either end.
std::string JoinKeyParts(std::string_view path) {
  std::string result;
  std::size_t from = 0;
  // The loop runs once more at from == size; for "A\B\" that pass finds an empty part and skips
  // it, so doubled and trailing backslashes vanish.
  while (from <= path.size()) {
    auto end = path.find('\\', from);
    if (end == std::string_view::npos) end = path.size();
    if (end > from) {
      if (!result.empty()) result += '\\';
      result.append(path.substr(from, end - from));
    }
    from = end + 1;
  }
  return std::string(TrimBlanks(result));
}

}  // namespace

std::string IniDocument::NormalizeKeyPath(std::string_view path) {
  // Trimming can leave an empty part at an end ("\ \A" gives " \A"), so
  // the joining repeats until nothing changes; every pass that changes
  // something makes the path shorter.
  std::string result = JoinKeyParts(path);
  for (std::string next = JoinKeyParts(result); next != result; next = JoinKeyParts(result)) {
    result = std::move(next);
  }
  return result;
}

std::string IniDocument::NormalizeSection(std::string_view name) const {
  return dialect_ == IniDialect::kSettings ? NormalizeKeyPath(name) : std::string(TrimBlanks(name));
}

IniDocument::Line IniDocument::ParseLine(std::string_view text, const std::string& section) const {
  Line line;
  line.crlf = crlf_;
  line.text = std::string(text);
  line.section = section;
  const std::string_view trimmed = TrimBlanks(text);
  if (trimmed.empty()) return line;
  if (trimmed[0] == ';' || trimmed[0] == '#') {
    line.kind = Kind::kComment;
  } else if (trimmed[0] == '[') {
    line.kind = trimmed.back() == ']' ? Kind::kSection : Kind::kOther;
    if (line.kind == Kind::kSection) {
      line.section = NormalizeSection(trimmed.substr(1, trimmed.size() - 2));
    }
  } else if (const auto equals = trimmed.find('='); equals != std::string_view::npos) {
    line.kind = Kind::kEntry;
    line.entry.name = std::string(TrimBlanks(trimmed.substr(0, equals)));
    line.entry.value = std::string(TrimBlanks(trimmed.substr(equals + 1)));
  } else {
    line.kind = Kind::kOther;
  }
  return line;
}

void IniDocument::CheckLine(std::string_view raw, Line& line, bool sectioned, std::size_t number) {
  // A NUL makes the document unusable in both dialects; because of the else-if, such a line gets
  // no other problem.
  if (raw.find('\0') != std::string_view::npos) {
    problems_.push_back({number, "contains a NUL character"});
    damaged_ = true;
  } else if (line.kind == Kind::kOther) {
    problems_.push_back({number, "is neither a [section], a name=value line nor a comment"});
  } else if (line.kind == Kind::kEntry && !sectioned) {
    problems_.push_back({number, "is a name=value line before the first [section]"});
    // Demoted to kOther so lookups never see a key that belongs to no section.
    line.kind = Kind::kOther;
  } else if (line.kind == Kind::kEntry && dialect_ == IniDialect::kSettings &&
             !DecodeSettingsValue(line.entry.value)) {
    problems_.push_back({number, "has a badly quoted value"});
  }
}

IniDocument IniDocument::Parse(std::string_view text, IniDialect dialect) {
  IniDocument document;
  document.dialect_ = dialect;
  if (text.substr(0, kBom.size()) == kBom) {
    document.bom_ = true;
    text.remove_prefix(kBom.size());
  }
  std::string section;
  bool sectioned = false;
  // Splits on LF only; a text ending in "\n" gives no trailing empty line, since the loop stops at
  // from == size.
  for (std::size_t from = 0; from < text.size();) {
    auto end = text.find('\n', from);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(from, end - from);
    from = end + 1;
    // A CR before the LF marks a CRLF line and is dropped from the kept text; the first line's
    // ending becomes the default for lines added later.
    const bool crlf = !raw.empty() && raw.back() == '\r';
    if (crlf) raw.remove_suffix(1);
    if (document.lines_.empty()) document.crlf_ = crlf;
    Line line = document.ParseLine(raw, section);
    line.crlf = crlf;
    // Every line after a header belongs to its section, and from then on key lines count as
    // sectioned.
    if (line.kind == Kind::kSection) {
      section = line.section;
      sectioned = true;
    }
    const std::size_t number = document.lines_.size() + 1;
    document.CheckLine(raw, line, sectioned, number);
    line.entry.line = number;
    document.lines_.push_back(std::move(line));
  }
  // In the settings dialect any problem, even an unknown line, makes the document unusable.
  if (dialect == IniDialect::kSettings && !document.problems_.empty()) document.damaged_ = true;
  return document;
}

std::string IniDocument::Text() const {
  std::string text = bom_ ? std::string(kBom) : std::string();
  for (const auto& line : lines_) {
    text += line.text;
    // Each line, the last included, gets its own ending, so a text without a final line break
    // gains one.
    text += line.crlf ? "\r\n" : "\n";
  }
  return text;
}

bool IniDocument::InSection(const Line& line, std::string_view section) const {
  return SameName(line.section, section);
}

bool IniDocument::HasSection(std::string_view section) const {
  const std::string wanted = NormalizeSection(section);
  return std::any_of(lines_.begin(), lines_.end(), [&](const Line& line) {
    return line.kind == Kind::kSection && InSection(line, wanted);
  });
}

std::vector<std::string> IniDocument::SectionNames() const {
  std::vector<std::string> names;
  for (const auto& line : lines_) {
    if (line.kind != Kind::kSection) continue;
    // A section with several headers is listed once, under the spelling of its first header.
    const bool seen = std::any_of(names.begin(), names.end(), [&](const std::string& name) {
      return SameName(name, line.section);
    });
    if (!seen) names.push_back(line.section);
  }
  return names;
}

const IniEntry* IniDocument::FindEntry(std::string_view section, std::string_view key) const {
  const std::string wanted_section = NormalizeSection(section);
  const std::string_view wanted_key = TrimBlanks(key);
  // Searches every block of the section in file order, so a key in an earlier block beats one in a
  // later block.
  for (const auto& line : lines_) {
    if (line.kind == Kind::kEntry && InSection(line, wanted_section) &&
        SameName(line.entry.name, wanted_key)) {
      return &line.entry;
    }
  }
  return nullptr;
}

std::vector<IniEntry> IniDocument::Entries(std::string_view section) const {
  const std::string wanted = NormalizeSection(section);
  std::vector<IniEntry> entries;
  for (const auto& line : lines_) {
    if (line.kind != Kind::kEntry || !InSection(line, wanted)) continue;
    const bool seen = std::any_of(entries.begin(), entries.end(), [&](const IniEntry& entry) {
      return SameName(entry.name, line.entry.name);
    });
    if (!seen) entries.push_back(line.entry);
  }
  return entries;
}

void IniDocument::AddSection(std::string_view section) {
  const std::string name = NormalizeSection(section);
  if (HasSection(name)) return;
  // A blank line separates the new header from earlier content unless the last line is already
  // blank.
  if (!lines_.empty() && lines_.back().kind != Kind::kBlank) lines_.push_back(ParseLine("", ""));
  lines_.push_back(ParseLine("[" + name + "]", name));
  Reindex();
}

void IniDocument::SetEntry(std::string_view section, std::string_view key,
                           std::string_view raw_value) {
  const std::string wanted_section = NormalizeSection(section);
  const std::string wanted_key(TrimBlanks(key));
  for (auto& line : lines_) {
    if (line.kind == Kind::kEntry && InSection(line, wanted_section) &&
        SameName(line.entry.name, wanted_key)) {
      // Keep "Key = " as written; replace only the value.
      const auto value_at = line.text.find_first_not_of(" \t", line.text.find('=') + 1);
      line.text.resize(std::min(value_at, line.text.size()));
      line.text.append(raw_value);
      line.entry.value = std::string(TrimBlanks(raw_value));
      return;
    }
  }
  AddSection(wanted_section);
  // After the last key of the section's first block, else right after its header.
  auto header = std::find_if(lines_.begin(), lines_.end(), [&](const Line& line) {
    return line.kind == Kind::kSection && InSection(line, wanted_section);
  });
  auto insert_at = header + 1;
  // Stops at the next header: the key goes after the last key line of the first block, leaving
  // that block's trailing comments and blanks below it.
  for (auto it = header + 1; it != lines_.end() && it->kind != Kind::kSection; ++it) {
    if (it->kind == Kind::kEntry) insert_at = it + 1;
  }
  lines_.insert(insert_at, ParseLine(wanted_key + "=" + std::string(raw_value), wanted_section));
  Reindex();
}

bool IniDocument::RemoveEntry(std::string_view section, std::string_view key) {
  const std::string wanted_section = NormalizeSection(section);
  const std::string_view wanted_key = TrimBlanks(key);
  const auto removed = std::erase_if(lines_, [&](const Line& line) {
    return line.kind == Kind::kEntry && InSection(line, wanted_section) &&
           SameName(line.entry.name, wanted_key);
  });
  Reindex();
  return removed > 0;
}

void IniDocument::Reindex() {
  // An entry's line number is its 1-based position among all lines, not only among entries.
  for (std::size_t i = 0; i < lines_.size(); ++i) lines_[i].entry.line = i + 1;
}

}  // namespace kenvar::platform
