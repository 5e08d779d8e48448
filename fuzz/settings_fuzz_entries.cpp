// Fuzz entries of the settings store and initialisation file parsers: any
// text parses without a crash, writing the parsed document back and reading
// it again gives the same document, and setting one value changes nothing
// in any other section.
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/input_fuzz_entries.h"
#include "platform/ini_document.h"
#include "platform/settings_value_text.h"

namespace kenvar::fuzz {

namespace {

using platform::IniDialect;
using platform::IniDocument;
using platform::IniEntry;

void Check(bool condition) {
  if (!condition) std::abort();
}

bool SameEntries(const std::vector<IniEntry>& a, const std::vector<IniEntry>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].name != b[i].name || a[i].value != b[i].value) return false;
  }
  return true;
}

// Every value the settings store could read decodes back to itself once
// written in its own form.
void CheckSettingsValues(const IniDocument& document) {
  for (const auto& section : document.SectionNames()) {
    for (const auto& entry : document.Entries(section)) {
      const auto value = platform::DecodeSettingsValue(entry.value);
      if (!value) continue;
      Check(platform::DecodeSettingsValue(platform::EncodeSettingsValue(*value)) == *value);
    }
  }
}

// The key to write: the input's length picks an existing key of the first
// section (its line is rewritten) or a new one (a line is added).
std::string KeyToWrite(const IniDocument& document, const std::string& section, std::size_t size) {
  const auto entries = document.Entries(section);
  if (size % 2 == 1 && !entries.empty()) return entries.front().name;
  return "FuzzWrittenKey";
}

void CheckWriteBack(IniDocument document, IniDialect dialect, std::size_t size) {
  const auto sections = document.SectionNames();
  const std::string section = sections.empty() ? "FuzzSection" : sections.front();
  const std::string key = KeyToWrite(document, section, size);
  if (!IniDocument::CanWriteName(key)) return;
  std::vector<std::vector<IniEntry>> others;
  others.reserve(sections.size());
  for (const auto& name : sections) others.push_back(document.Entries(name));

  const std::string value = "written " + std::to_string(size);
  document.SetEntry(section, key, value);
  const IniDocument reread = IniDocument::Parse(document.Text(), dialect);
  Check(reread.Usable());
  const IniEntry* written = reread.FindEntry(section, key);
  Check(written != nullptr && written->value == value);
  const auto names = reread.SectionNames();
  for (std::size_t i = 0; i < sections.size(); ++i) {
    Check(i < names.size() && names[i] == sections[i]);
    if (sections[i] != section) Check(SameEntries(reread.Entries(sections[i]), others[i]));
  }
}

int FuzzIniText(FuzzInput input, IniDialect dialect) {
  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  const IniDocument document = IniDocument::Parse(text, dialect);
  if (!document.Usable()) return 0;  // read as empty and never rewritten
  const std::string written = document.Text();
  Check(IniDocument::Parse(written, dialect).Text() == written);
  if (dialect == IniDialect::kSettings) CheckSettingsValues(document);
  CheckWriteBack(document, dialect, input.size());
  return 0;
}

}  // namespace

int FuzzSettingsFile(FuzzInput input) {
  return FuzzIniText(input, IniDialect::kSettings);
}

int FuzzIniFile(FuzzInput input) {
  return FuzzIniText(input, IniDialect::kProfile);
}

std::span<const FuzzEntry> SettingsFuzzEntries() {
  static const FuzzEntry entries[] = {{"settings_file", FuzzSettingsFile},
                                      {"ini_file", FuzzIniFile}};
  return entries;
}

}  // namespace kenvar::fuzz
