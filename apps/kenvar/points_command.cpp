// kenvar points: reads a point file with the reader its extension selects
// and prints what the reader stored: the point count, then one row a line.
#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "command_registry.h"
#include "i18n/string_resources.h"
#include "pointfiles/file_error_reporter.h"
#include "pointfiles/point_readers.h"
#include "pointfiles/scan_point_store.h"
#include "pointfiles/text_routines.h"

namespace {

using namespace kenvar::pointfiles;

constexpr const char* kUsage = "points [--want-inch] [--file-inch] [--target] FILE";

struct PointsOptions {
  bool want_inch = false;
  bool file_inch = false;
  bool target = false;
  std::string file;
};

// Nothing when the file is to be read, else the exit status.
std::optional<int> ParseOptions(const std::vector<std::string>& args, PointsOptions& options) {
  // Parse returns an exit status when the run should stop (help or a usage error), and nothing
  // when the options were taken.
  kenvar::app::CommandLine line("points", kUsage);
  line.Switch("--want-inch", [&options] { options.want_inch = true; })
      .Switch("--file-inch", [&options] { options.file_inch = true; })
      .Switch("--target", [&options] { options.target = true; })
      .Operands(kenvar::app::OneOperand(options.file, "point file"));
  if (const auto status = line.Parse(args)) return status;
  // The operand is optional to the parser, so a missing file is caught here.
  if (options.file.empty()) return line.UsageError("no point file given");
  return std::nullopt;
}

// Rows go out through one large buffer: millions of lines, few writes.
class RowWriter {
 public:
  // The destructor writes out whatever is left in the buffer when PrintRows returns.
  ~RowWriter() { Flush(); }
  void Number(double value, bool first) {
    if (!first) buffer_.push_back(' ');
    char text[32];
    // 32 characters hold the shortest form of any double, so result.ptr always marks the end of
    // the digits.
    const auto result = std::to_chars(text, text + sizeof text, value);  // shortest round trip
    buffer_.append(text, result.ptr);
  }
  void EndLine() {
    buffer_.push_back('\n');
    // The buffer is written out once it passes 64 KiB, so memory stays bounded however many rows
    // there are.
    if (buffer_.size() > (1u << 16)) Flush();
  }
  void Flush() {
    std::fwrite(buffer_.data(), 1, buffer_.size(), stdout);
    buffer_.clear();
  }

 private:
  std::string buffer_;
};

template <std::size_t Columns>
void PrintRows(const PointTable<Columns>& table, std::int32_t count) {
  RowWriter writer;
  // Rows run from 1 to count inclusive, so row 0 of the table is never printed.
  for (std::int32_t row = 1; row <= count; ++row) {
    for (std::size_t column = 0; column < Columns; ++column) {
      writer.Number(table[row][column], column == 0);
    }
    writer.EndLine();
  }
}

int RunPoints(const std::vector<std::string>& args) {
  PointsOptions options;
  if (const auto status = ParseOptions(args, options)) return *status;
  // --target overrides the extension. Otherwise an unknown extension leaves format empty.
  std::optional<PointFormat> format = PointFormat::kTarget;
  if (!options.target) format = FormatOfExtension(FileExtension(options.file));
  if (!format) {
    std::fprintf(stderr,
                 "kenvar points: %s: no reader for this extension (cdl, csv, dxf, igs, trg; "
                 "--target reads a target file)\n",
                 options.file.c_str());
    return 1;
  }

  const kenvar::i18n::StringsUse strings = kenvar::i18n::UseStrings();
  long language = 1033;
  kenvar::i18n::SelectLanguage(language);
  // The recording reporter is installed before the read, so the reader's error messages are kept
  // and printed below.
  auto reporter = std::make_shared<RecordingFileErrorReporter>();
  SetErrorReporter(reporter);
  ScanPointStore& store = ScanPoints();
  // The store is cleared before the read, so PointCount counts only this file's points.
  store.ClearBeforeRead = true;

  // A true result is treated as a failed read. The recorded messages go to stderr, and when there
  // are none, the read is reported as ending inside an entity.
  if (ReadPointFile(*format, options.file, options.want_inch, options.file_inch)) {
    for (const FileErrorMessage& message : reporter->Messages()) {
      std::fprintf(stderr, "%s: %s\n", message.title.c_str(), message.text.c_str());
    }
    if (reporter->Messages().empty()) {
      std::fprintf(stderr, "kenvar points: %s: the file ends inside an entity\n",
                   options.file.c_str());
    }
    return 1;
  }
  // The count is printed and flushed before the rows, so a reader has it before any row arrives.
  std::printf("%d\n", store.PointCount);
  std::fflush(stdout);
  // A target file fills TargetPoints and every other format fills ActualPoints. The column count
  // comes from the table's type.
  if (*format == PointFormat::kTarget) {
    PrintRows(store.TargetPoints, store.PointCount);
  } else {
    PrintRows(store.ActualPoints, store.PointCount);
  }
  std::fflush(stdout);
  return 0;
}

// This registers "points" with main's registry during static initialisation.
const kenvar::app::CommandRegistration registration{
    "points", kUsage,
    "read a point file (target, CSV, DXF, IGES, CADL) and print the points the reader stored",
    RunPoints};

}  // namespace
