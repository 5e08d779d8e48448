/*
 * Generates five kinds of point file (target, CSV, DXF, IGES and CADL), each with kBenchPoints
 * points. Every maker starts its own PointSource, so each file holds the same coordinate sequence.
 * Make writes a file into a temporary folder made on first use, and FileOf caches each format's
 * path and text so that a file is built only once. RemoveBenchFiles deletes the folder; it belongs
 * after the last FileOf, because the cached paths then point to removed files.
 */
#include "bench_files.h"

#include <stdlib.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <stdexcept>

namespace kenvar::pointfiles::bench {

namespace {

// An empty path means the folder has not been made yet. After the first successful mkdtemp, every
// later call returns the same path, and a failed mkdtemp throws.
std::filesystem::path& Folder() {
  static std::filesystem::path folder;
  if (folder.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kenvar-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    folder = pattern;
  }
  return folder;
}

// Coordinates like a scan's: millimetres with many digits, some negative.
class PointSource {
 public:
  // Draws from [-500, 500). The fixed seed makes each new PointSource replay the same values.
  double Next() { return distribution_(engine_); }

 private:
  std::mt19937_64 engine_{20261212};
  std::uniform_real_distribution<double> distribution_{-500.0, 500.0};
};

// The plain conversion: a blank before values that are not negative, 15 digits.
void Plain(std::string& out, double value) {
  // For example, 12.5 becomes " 12.5" and -3.25 stays "-3.25". Negative zero compares >= 0, so it
  // also gets the blank.
  if (value >= 0) out.push_back(' ');
  char text[32];
  // With 15 significant digits, 123.456789012345678 is written as "123.456789012346". A value in
  // ±500 needs at most 17 characters, so the 32-character buffer is enough.
  out.append(text,
             std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15).ptr);
}

void Fixed10(std::string& out, double value) {
  char text[40];
  // The fixed format always writes ten decimals, so -3.5 becomes "-3.5000000000".
  out.append(text,
             std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 10).ptr);
}

std::string Csv() {
  PointSource source;
  std::string text;
  for (int i = 0; i < kBenchPoints; ++i) {
    Plain(text, source.Next());
    text += ',';
    Plain(text, source.Next());
    text += ',';
    Plain(text, source.Next());
    text += "\r\n";
  }
  return text;
}

// After the "MM" line, each line holds x, y and z, each followed by a comma, and then the same
// fixed tail of three numbers.
std::string Target() {
  PointSource source;
  std::string text = "MM\r\n";
  for (int i = 0; i < kBenchPoints; ++i) {
    for (int k = 0; k < 3; ++k) {
      Plain(text, source.Next());
      text += ',';
    }
    text += " 0, 0.6,-0.8\r\n";
  }
  return text;
}

// Wraps one POINT entity per point in an ENTITIES section. Each coordinate follows its own
// group-code line (10, 20, 30), and the text ends with ENDSEC and EOF.
std::string Dxf() {
  PointSource source;
  std::string text = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
  for (int i = 0; i < kBenchPoints; ++i) {
    text += "  0\r\nPOINT\r\n  8\r\nLEVEL_1\r\n  6\r\nCONTINUOUS\r\n 62\r\n3\r\n";
    for (const char* code : {" 10\r\n", " 20\r\n", " 30\r\n"}) {
      text += code;
      Fixed10(text, source.Next());
      text += "\r\n";
    }
  }
  return text + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
}

// resize pads `data` with blanks to 72 columns, or cuts it to 72 if it is longer. The section
// letter and the zero-padded seven-digit number (12 becomes "0000012") then make an 80-character
// line before the CRLF.
void Record(std::string& text, std::string data, char section, int number) {
  data.resize(72, ' ');
  char digits[8];
  std::snprintf(digits, sizeof digits, "%07d", number);
  text += data + section + digits + "\r\n";
}

std::string Iges() {
  PointSource source;
  std::string text;
  Record(text, "scan data", 'S', 1);
  Record(text, "1H,,1H;,4HSCAN,8HSCAN.IGS,,,32,38,6,308,15,,1.,2,2HMM,1,0.01;", 'G', 1);
  for (int i = 0; i < kBenchPoints; ++i) {
    char entry[80];
    // Nine 8-wide fields make 72 characters plus the terminating NUL, which fits in the 80-byte
    // `entry`.
    std::snprintf(entry, sizeof entry, "%8d%8d%8d%8d%8d%8d%8d%8d%8s", 116, i + 1, 0, 0, 0, 0, 0, 0,
                  "00000000");
    // Each point takes two D records, numbered 2i+1 and 2i+2. Its P record further down refers
    // back to 2i+1.
    Record(text, entry, 'D', 2 * i + 1);
    std::snprintf(entry, sizeof entry, "%8d%8d%8d%8d%8d", 116, 0, 0, 1, 0);
    Record(text, entry, 'D', 2 * i + 2);
  }
  for (int i = 0; i < kBenchPoints; ++i) {
    std::string data = "116,";
    for (int k = 0; k < 3; ++k) {
      char value[32];
      data.append(value, std::to_chars(value, value + sizeof value, source.Next(),
                                       std::chars_format::general, 15)
                             .ptr);
      data += k < 2 ? ',' : ';';
    }
    // The prefix "116," is 4 characters, three values are at most 17 each, and three separators
    // add 3, for at most 58. Padding to 64 therefore never cuts a value and puts the 8-wide
    // pointer in columns 65 to 72.
    data.resize(64, ' ');
    char pointer[9];
    std::snprintf(pointer, sizeof pointer, "%8d", 2 * i + 1);
    Record(text, data + pointer, 'P', i + 1);
  }
  Record(text, "S0000001G0000001", 'T', 1);
  return text;
}

// Writes a header line and a blank line, then one "POINT x,y,z, 1, 1, 0, 0, 1" line per point.
std::string Cadl() {
  PointSource source;
  std::string text = "int TXTINFO[0], DIMINFO[0], ENTATT[0]\r\n\r\n";
  for (int i = 0; i < kBenchPoints; ++i) {
    text += "POINT ";
    Plain(text, source.Next());
    text += ',';
    Plain(text, source.Next());
    text += ',';
    Plain(text, source.Next());
    text += ", 1, 1, 0, 0, 1\r\n";
  }
  return text;
}

BenchFile Make(PointFormat format) {
  static const std::map<PointFormat, std::pair<const char*, std::string (*)()>> kMakers = {
      {PointFormat::kTarget, {"points.trg", Target}},
      {PointFormat::kCsv, {"points.csv", Csv}},
      {PointFormat::kDxf, {"points.dxf", Dxf}},
      {PointFormat::kIges, {"points.igs", Iges}},
      {PointFormat::kCadl, {"points.cdl", Cadl}}};
  // `at` throws std::out_of_range for a format that is not in the table.
  const auto& [name, maker] = kMakers.at(format);
  BenchFile file{(Folder() / name).string(), maker()};
  // Binary mode writes the generated "\r\n" endings unchanged, so the file on disk matches the
  // `text` kept in memory.
  std::ofstream(file.path, std::ios::binary) << file.text;
  return file;
}

}  // namespace

// References to std::map elements stay valid when later formats are inserted, so a returned
// reference outlives later calls.
const BenchFile& FileOf(PointFormat format) {
  static std::map<PointFormat, BenchFile> files;
  auto found = files.find(format);
  if (found == files.end()) found = files.emplace(format, Make(format)).first;
  return found->second;
}

void RemoveBenchFiles() {
  std::error_code ignored;
  // The error_code overload makes a failed removal silent instead of throwing.
  std::filesystem::remove_all(Folder(), ignored);
}

}  // namespace kenvar::pointfiles::bench
