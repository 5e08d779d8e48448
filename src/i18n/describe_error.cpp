/*
 * Uses the error's formatted string-table text when it has a string number and that text is
 * non-empty; otherwise it uses the plain description.
 */
#include "i18n/describe_error.h"

#include "i18n/string_resources.h"

namespace kenvar::i18n {

std::string DescribeError(const kenvar::Error& error) {
  if (!error.HasStringDescription()) return error.Description();
  std::string text = FormatResTextArgs(error.StringNumber(), error.Arguments());
  return text.empty() ? error.Description() : text;
}

}  // namespace kenvar::i18n
