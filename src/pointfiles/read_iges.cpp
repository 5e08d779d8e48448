// IGES files: units from the global section, points from single-record
// parameter data of entity type 116.
#include <algorithm>
#include <string>

#include "platform/text_util.h"
#include "pointfiles/format_bodies.h"
#include "pointfiles/line_cursor.h"
#include "pointfiles/point_fields.h"
#include "pointfiles/text_routines.h"

namespace kenvar::pointfiles {

namespace {

constexpr std::size_t kDataColumns = 72;
constexpr std::size_t kSectionColumn = 72;  // column 73, zero-based

// Columns first..first+count-1 (one-based) of a record padded to 80 columns.
std::string_view Columns(std::string_view record, std::size_t first, std::size_t count) {
  const std::size_t from = first - 1;
  if (from >= record.size()) return {};
  return record.substr(from, count);
}

char SectionOf(std::string_view record) {
  return record.size() > kSectionColumn ? record[kSectionColumn] : ' ';
}

// Inches when the first global parameter naming a unit says so.
bool GlobalSaysInches(std::string global) {
  std::transform(global.begin(), global.end(), global.begin(),
                 [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; });
  std::string_view rest = global;
  while (true) {
    const auto comma = rest.find(',');
    const std::string_view parameter = rest.substr(0, comma);
    if (parameter.find("2HMM") != std::string_view::npos) return false;
    if (parameter.find("2HIN") != std::string_view::npos ||
        parameter.find("4HINCH") != std::string_view::npos) {
      return true;
    }
    if (comma == std::string_view::npos) return false;
    rest = rest.substr(comma + 1);
  }
}

// Start and global records; the first record of another section ends them.
std::string ReadGlobalSection(LineCursor& lines) {
  std::string global;
  std::string_view record;
  while (lines.Next(record)) {
    const char section = SectionOf(record);
    if (section == 'S') continue;  // the start text is not used
    if (section != 'G') break;
    const std::string_view data = record.substr(0, kDataColumns);
    global.append(data);
    global.append(kDataColumns - data.size(), ' ');
  }
  return global;
}

}  // namespace

ReadOutcome ReadIgesRecords(ReaderFrame& frame) {
  LineCursor lines(frame.Text(), frame.Start());
  frame.SetFileUnits(GlobalSaysInches(ReadGlobalSection(lines)));
  std::string_view record;
  while (lines.Next(record)) {
    if (platform::TrimSpaces(Columns(record, 1, 3)) == "116") {
      auto& row = frame.NewActualRow();
      ParseXYZ(platform::TrimSpaces(Columns(record, 5, 59)), row[0], row[1], row[2]);
      for (double& value : row) value = frame.Scale(value);
    }
    frame.AfterRecord(lines.Position());
  }
  return ReadOutcome::kComplete;
}

}  // namespace kenvar::pointfiles
