#include "wizard/file_names.h"

#include "i18n/message_box.h"
#include "i18n/string_numbers.h"
#include "platform/ini_file.h"
#include "platform/number_text.h"
#include "platform/text_util.h"

namespace kenvar::wizard {

bool FitsCommandField(std::string_view path) {
  return path.find(',') == std::string_view::npos;
}

bool AcceptPath(const std::string& path) {
  if (FitsCommandField(path)) return true;
  i18n::ShowMessage(i18n::ResMessage(i18n::kStrPathHasComma, path),
                    i18n::message_options::kExclamation);
  return false;
}

std::string DefaultScanFileName(const std::string& program_information_file,
                                std::string_view prefix) {
  long number = 1;
  if (!platform::TrimBlanks(program_information_file).empty()) {
    const std::string stored =
        platform::ReadIniValue(program_information_file, "LastSeqUsed", "UnknownScanFile");
    if (!stored.empty()) number = static_cast<long>(platform::ScanNumber(stored)) + 1;
    platform::WriteIniValue(program_information_file, "LastSeqUsed", "UnknownScanFile",
                            std::to_string(number));
  }
  return std::string(prefix) + std::to_string(number);
}

}  // namespace kenvar::wizard
