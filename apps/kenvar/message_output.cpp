/*
 * Prints each message box of a run's transcript as one "title: text" line on standard error, in
 * transcript order, and skips every other kind of entry.
 */
#include "message_output.h"

#include <cstdio>
#include <string>

#include "runner/scenario.h"

namespace kenvar::app {
namespace {

// A string field is printed as it is; any other JSON value is printed as its JSON text, so the
// number 3 prints as 3.
std::string Text(const ui::TranscriptEntry& entry, const char* field) {
  const auto value = runner::EntryField(entry, field);
  return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

void PrintMessageBox(const ui::TranscriptEntry& entry) {
  std::fprintf(stderr, "%s: %s\n", Text(entry, "title").c_str(), Text(entry, "text").c_str());
}

void PrintMessageBoxes(const std::vector<ui::TranscriptEntry>& entries) {
  for (const auto& entry : entries) {
    if (entry.kind == ui::transcript_kind::kMessageBox) PrintMessageBox(entry);
  }
}

}  // namespace kenvar::app
