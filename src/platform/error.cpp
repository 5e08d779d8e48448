/*
 * Builds an error's text: the constructor and FromString fill number, source and description, and
 * UpdateWhat then caches "number (source): description" for what().
 */
#include "platform/error.h"

#include <utility>

namespace kenvar {

Error::Error(long number, std::string source, std::string description)
    : number_(number), source_(std::move(source)), description_(std::move(description)) {
  UpdateWhat();
}

Error Error::FromString(long number, std::string source, long string_number,
                        std::vector<std::string> arguments) {
  Error error(number, std::move(source), {});
  error.string_number_ = string_number;
  error.arguments_ = std::move(arguments);
  // Until i18n resolves it, string 42 with arguments a and b reads "string 42 [a] [b]".
  error.description_ = "string " + std::to_string(string_number);
  for (const auto& argument : error.arguments_) error.description_ += " [" + argument + "]";
  error.UpdateWhat();
  return error;
}

void Error::UpdateWhat() {
  what_ = std::to_string(number_) + " (" + source_ + "): " + description_;
}

}  // namespace kenvar
