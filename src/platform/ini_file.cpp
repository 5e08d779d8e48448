/*
 * Reads and writes one key of a profile-dialect initialisation file through the cached store. A
 * read takes the cached document, strips a matching pair of quotes and cuts the value to
 * kMaxIniValueLength. A write checks the names and the trimmed value first, then edits under the
 * lock only when the stored value differs.
 */
#include "platform/ini_file.h"

#include "platform/diagnostics.h"
#include "platform/ini_file_store.h"
#include "platform/text_util.h"

namespace kenvar::platform {
namespace {

std::string_view WithoutQuotes(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

}  // namespace

std::string ReadIniValue(const std::string& file, std::string_view section, std::string_view key) {
  if (file.empty()) return {};
  const auto document = LoadIniFile(file, IniDialect::kProfile);
  const IniEntry* entry = document->FindEntry(section, key);
  if (entry == nullptr) return {};
  return std::string(CutToCharacters(WithoutQuotes(entry->value), kMaxIniValueLength));
}

int WriteIniValue(const std::string& file, std::string_view section, std::string_view key,
                  std::string_view value) {
  const std::string_view trimmed = TrimBlanks(value);
  if (file.empty() || !IniDocument::CanWriteValue(section) || !IniDocument::CanWriteName(key) ||
      !IniDocument::CanWriteValue(trimmed)) {
    ReportDiagnostic("cannot write [" + std::string(section) + "] " + std::string(key) + " to " +
                     file + ": the name or value cannot be stored in an initialisation file");
    return 0;
  }
  const auto result = EditIniFile(file, IniDialect::kProfile, [&](IniDocument& document) {
    const IniEntry* entry = document.FindEntry(section, key);
    // Returning false leaves the file untouched when the value is already stored. A stored "x" in
    // quotes differs from x, so writing x rewrites it.
    if (entry != nullptr && entry->value == trimmed) return false;
    document.SetEntry(section, key, trimmed);
    return true;
  });
  if (!result.ok) ReportDiagnostic(result.error);
  return result.ok ? 1 : 0;
}

}  // namespace kenvar::platform
