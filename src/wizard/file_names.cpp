/*
 * Checks wizard paths against the rules of a comma-separated command field and reports the first
 * rule broken by its message number. It also hands out default scan file names from a counter kept
 * in the program's information file.
 */
#include "wizard/file_names.h"

#include "i18n/message_box.h"
#include "i18n/string_numbers.h"
#include "platform/ini_file.h"
#include "platform/number_text.h"
#include "platform/text_util.h"

namespace kenvar::wizard {

namespace {

// C0 controls, DEL, and the C1 controls as UTF-8 writes them (C2 80..C2 9F).
bool HasControlCharacter(std::string_view path) {
  for (std::size_t i = 0; i < path.size(); ++i) {
    const auto byte = static_cast<unsigned char>(path[i]);
    if (byte < 0x20 || byte == 0x7F) return true;
    // A C2 lead byte followed by 80..9F is a C1 control in UTF-8. The bound check keeps a C2 at
    // the very end from reading past the string.
    if (byte == 0xC2 && i + 1 < path.size()) {
      const auto next = static_cast<unsigned char>(path[i + 1]);
      if (next >= 0x80 && next <= 0x9F) return true;
    }
  }
  return false;
}

}  // namespace

long CommandFieldProblem(std::string_view path) {
  // The comma is tested first, so a path holding both a comma and a control character reports the
  // comma.
  if (path.find(',') != std::string_view::npos) return i18n::kStrPathHasComma;
  if (HasControlCharacter(path)) return i18n::kStrPathHasControlCharacter;
  return 0;
}

bool FitsCommandField(std::string_view path) {
  return CommandFieldProblem(path) == 0;
}

bool AcceptPath(const std::string& path) {
  const long problem = CommandFieldProblem(path);
  if (problem == 0) return true;
  i18n::ShowMessage(i18n::ResMessage(problem, path), i18n::message_options::kExclamation);
  return false;
}

std::string DefaultScanFileName(const std::string& program_information_file,
                                std::string_view prefix) {
  long number = 1;
  // A file name that is all blanks counts as no file: the number stays 1 and nothing is read or
  // written.
  if (!platform::TrimBlanks(program_information_file).empty()) {
    const std::string stored =
        platform::ReadIniValue(program_information_file, "LastSeqUsed", "UnknownScanFile");
    // A stored "7" gives 8, and 8 is written back, so the next call gives 9. An empty stored value
    // starts the count at 1.
    if (!stored.empty()) number = static_cast<long>(platform::ScanNumber(stored)) + 1;
    platform::WriteIniValue(program_information_file, "LastSeqUsed", "UnknownScanFile",
                            std::to_string(number));
  }
  return std::string(prefix) + std::to_string(number);
}

}  // namespace kenvar::wizard
