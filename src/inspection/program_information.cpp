#include "inspection/program_information.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

namespace kenvar::inspection {

// Stand-in until the platform's initialisation-file routines are wired in:
// plain "[section]" and "key=value" lines, names matched without regard to case.

namespace {

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

std::vector<std::string> ReadLines(const std::string& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool IsSection(std::string_view line) {
  line = Trim(line);
  return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

bool IsSectionNamed(std::string_view line, std::string_view section) {
  line = Trim(line);
  return IsSection(line) && SameName(Trim(line.substr(1, line.size() - 2)), section);
}

// Index of the key's line within the section, or of the line after the section.
struct Place {
  std::ptrdiff_t section = -1;
  std::ptrdiff_t key = -1;
  std::ptrdiff_t end = -1;
};

Place Find(const std::vector<std::string>& lines, std::string_view section, std::string_view key) {
  Place place;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (place.section < 0) {
      if (IsSectionNamed(lines[i], section)) place.section = static_cast<std::ptrdiff_t>(i);
      continue;
    }
    if (IsSection(lines[i])) break;
    place.end = static_cast<std::ptrdiff_t>(i) + 1;
    const auto equals = lines[i].find('=');
    if (equals != std::string::npos && SameName(Trim(lines[i].substr(0, equals)), key)) {
      place.key = static_cast<std::ptrdiff_t>(i);
      return place;
    }
  }
  if (place.section >= 0 && place.end < 0) place.end = place.section + 1;
  return place;
}

bool ReadOnly(const std::string& file) {
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0 && (info.st_mode & 0222) == 0;
}

}  // namespace

std::string ReadProgramValue(const std::string& file, const std::string& section,
                             const std::string& key) {
  const std::vector<std::string> lines = ReadLines(file);
  const Place place = Find(lines, section, key);
  if (place.key < 0) return {};
  const std::string& line = lines[place.key];
  return std::string(Trim(std::string_view(line).substr(line.find('=') + 1)));
}

bool WriteProgramValue(const std::string& file, const std::string& section, const std::string& key,
                       const std::string& value) {
  if (ReadOnly(file)) return false;
  std::vector<std::string> lines = ReadLines(file);
  const Place place = Find(lines, section, key);
  const std::string entry = key + "=" + value;
  if (place.key >= 0) {
    lines[place.key] = entry;
  } else if (place.section >= 0) {
    lines.insert(lines.begin() + place.end, entry);
  } else {
    lines.push_back("[" + section + "]");
    lines.push_back(entry);
  }
  const std::string temporary = file + ".tmp";
  {
    std::ofstream out(temporary, std::ios::trunc);
    for (const std::string& line : lines) out << line << '\n';
    if (!out.flush()) return false;
  }
  if (std::rename(temporary.c_str(), file.c_str()) == 0) return true;
  std::remove(temporary.c_str());
  return false;
}

}  // namespace kenvar::inspection
