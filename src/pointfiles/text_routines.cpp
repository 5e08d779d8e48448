#include "pointfiles/text_routines.h"

#include <algorithm>

namespace kenvar::pointfiles {

namespace {

char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
char UpperAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

bool EqualsUpper(std::string_view text, std::string_view upper) {
  return text.size() == upper.size() &&
         std::equal(text.begin(), text.end(), upper.begin(),
                    [](char a, char b) { return UpperAscii(a) == b; });
}

std::string FileExtension(std::string_view path) {
  const auto slash = path.find_last_of('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = name.find_last_of('.');
  if (dot == std::string_view::npos) return {};
  std::string extension(name.substr(dot + 1));
  std::transform(extension.begin(), extension.end(), extension.begin(), LowerAscii);
  return extension;
}

int SplitFields(std::string_view text, std::string_view separator,
                std::vector<std::string_view>& fields) {
  fields.clear();
  if (separator.empty()) return 0;
  int separators = 0;
  std::string_view rest = text;
  const auto find = [&separator](std::string_view in) {
    return separator.size() == 1 ? in.find(separator[0]) : in.find(separator);
  };
  for (auto at = find(rest); at != std::string_view::npos; at = find(rest)) {
    fields.push_back(rest.substr(0, at));
    rest = TrimBlanks(rest.substr(at + separator.size()));
    ++separators;
  }
  if (!rest.empty()) fields.push_back(rest);
  return separators + 1;
}

std::string ShortenPath(std::string_view path, std::size_t max_length) {
  if (path.size() <= max_length) return std::string(path);
  std::vector<std::string_view> parts;
  std::string_view rest = path;
  for (auto at = rest.find('/'); at != std::string_view::npos; at = rest.find('/')) {
    parts.push_back(parts.empty() ? rest.substr(0, at) : TrimBlanks(rest.substr(0, at)));
    rest = rest.substr(at + 1);
  }
  if (!rest.empty()) parts.push_back(parts.empty() ? rest : TrimBlanks(rest));
  if (parts.size() < 3) return std::string(path);
  std::string shortened(parts.back());
  for (std::size_t i = parts.size() - 2; i >= 1; --i) {
    if (parts[i].size() + 1 + shortened.size() < max_length) {
      shortened.insert(0, "/").insert(0, parts[i]);
    } else {
      shortened.insert(0, "../");
    }
  }
  return std::string(parts.front()) + "/" + shortened;
}

}  // namespace kenvar::pointfiles
