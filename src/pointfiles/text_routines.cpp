/*
 * Splits field text, finds a file extension and shortens a path for the status line.
 */
#include "pointfiles/text_routines.h"

#include "platform/text_util.h"

namespace kenvar::pointfiles {

// Only '/' separates folders, so a dot in a folder name is never taken for the extension.
std::string FileExtension(std::string_view path) {
  const auto slash = path.find_last_of('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = name.find_last_of('.');
  if (dot == std::string_view::npos) return {};
  return platform::ToLowerAscii(name.substr(dot + 1));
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
  // For "a,b," with ",": fields "a" and "b", and 3 is returned, since the trailing comma counts
  // but its empty rest is not stored.
  for (auto at = find(rest); at != std::string_view::npos; at = find(rest)) {
    fields.push_back(rest.substr(0, at));
    rest = platform::TrimSpaces(rest.substr(at + separator.size()));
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
    parts.push_back(parts.empty() ? rest.substr(0, at) : platform::TrimSpaces(rest.substr(0, at)));
    rest = rest.substr(at + 1);
  }
  if (!rest.empty()) parts.push_back(parts.empty() ? rest : platform::TrimSpaces(rest));
  // Fewer than three parts leave no inner folder to drop.
  if (parts.size() < 3) return std::string(path);
  std::string shortened(parts.back());
  // Walks from the folder next to the file name back to the second part; each that fits in front
  // of the text built so far is kept, each that does not becomes "../".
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
