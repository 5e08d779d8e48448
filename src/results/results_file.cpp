/*
 * Turns run results into the text of the format a path's extension names, and writes that text
 * over the path. FormatOfPath picks the format and ResultsText builds the text for one run or for
 * several. Before writing, ReplaceResultsFile reads the first 4096 bytes of whatever stands at the
 * path (FileHead, LooksLike), so a file of another kind is left alone unless the caller allows it.
 * Every failure comes back as a message string, and success as the atomic replace's own result.
 */
#include "results/results_file.h"

#include <filesystem>
#include <fstream>

#include "platform/locked_file_update.h"
#include "platform/text_util.h"

namespace kenvar::results {
namespace {

// Enough of a file's beginning to tell what it is.
constexpr std::size_t kHeadLength = 4096;

// Reads at most kHeadLength bytes. gcount reports what was actually read, so a shorter file gives
// a shorter head and a file that cannot be opened gives an empty one.
std::string FileHead(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string head(kHeadLength, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  return head;
}

bool LooksLike(std::string_view head, ResultsFormat format) {
  switch (format) {
    case ResultsFormat::kQif:
      // The root element must appear within the head, so a QIFDocument tag that starts past the
      // first 4096 bytes reads as another kind of file.
      return head.starts_with("<?xml") && head.find("<QIFDocument") != std::string_view::npos;
    case ResultsFormat::kCsv:
      // A line break must follow the header at once, so a file whose first line only starts with
      // the header, or ends right after it, is not taken for results.
      return head.starts_with(kCsvHeader) && head.size() > kCsvHeader.size() &&
             (head[kCsvHeader.size()] == '\n' || head[kCsvHeader.size()] == '\r');
    case ResultsFormat::kJson:
      // Either an object, or an array whose first element opens at once (as the several-run
      // writer's "[{" does), with the quoted format name somewhere in the head.
      return (head.starts_with("{") || head.starts_with("[{")) &&
             head.find("\"" + std::string(kJsonFormatName) + "\"") != std::string_view::npos;
  }
  return false;
}

}  // namespace

std::optional<ResultsFormat> FormatOfPath(std::string_view path) {
  const auto dot = path.rfind('.');
  const auto slash = path.rfind('/');
  // The dot must come after the last slash: "runs.d/out" has a dot only in a folder name and gives
  // nothing, while "out.QIF" gives kQif once lowered.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
    return std::nullopt;
  }
  const std::string extension = platform::ToLowerAscii(std::string(path.substr(dot + 1)));
  if (extension == "qif") return ResultsFormat::kQif;
  if (extension == "csv") return ResultsFormat::kCsv;
  if (extension == "json") return ResultsFormat::kJson;
  return std::nullopt;
}

std::string ResultsText(const RunResults& results, ResultsFormat format) {
  switch (format) {
    case ResultsFormat::kQif:
      return QifText(results);
    case ResultsFormat::kCsv:
      return CsvText(results);
    case ResultsFormat::kJson:
      // JSON is also where a value outside the enum ends up.
      break;
  }
  return JsonText(results);
}

std::optional<std::string> ResultsText(std::span<const RunResults> runs, ResultsFormat format) {
  if (format == ResultsFormat::kQif) return std::nullopt;
  if (format == ResultsFormat::kCsv) {
    std::string text = std::string(kCsvHeader) + "\n";
    // Cutting the header's length plus one character drops each run's own header line and its
    // break, so the combined file keeps just the one header written above.
    for (const RunResults& run : runs) text += CsvText(run).substr(kCsvHeader.size() + 1);
    return text;
  }
  std::string text = "[";
  for (const RunResults& run : runs) {
    // The text is longer than "[" only once a document is in it, so the separator goes before
    // every document but the first.
    if (text.size() > 1) text += ",\n";
    std::string document = JsonText(run);
    while (!document.empty() && document.back() == '\n') document.pop_back();
    text += document;
  }
  // An empty span gives "[]\n".
  return text + "]\n";
}

ExistingFile ExistingFileAt(const std::string& path, ResultsFormat format) {
  std::error_code error;
  // An error from exists (for instance, no permission to look) counts as no file, so the write
  // goes ahead.
  if (!std::filesystem::exists(path, error)) return ExistingFile::kNone;
  // Any existing path whose head fails the check, including an empty or unreadable one, is
  // kOtherKind.
  return LooksLike(FileHead(path), format) ? ExistingFile::kSameKind : ExistingFile::kOtherKind;
}

// `text` written over `path`, unless another kind of file stands there.
static std::string ReplaceResultsFile(const std::string& path, ResultsFormat format,
                                      const std::string& text, bool replace_other) {
  if (!replace_other && ExistingFileAt(path, format) == ExistingFile::kOtherKind) {
    return path + " exists and holds no results of that format: it was left as it is";
  }
  return platform::ReplaceFileAtomically(path, text);
}

std::string WriteResultsFile(const std::string& path, const RunResults& results,
                             bool replace_other) {
  const auto format = FormatOfPath(path);
  if (!format) return "the results file " + path + " is not named .qif, .csv or .json";
  return ReplaceResultsFile(path, *format, ResultsText(results, *format), replace_other);
}

std::string WriteResultsFile(const std::string& path, std::span<const RunResults> runs) {
  const auto format = FormatOfPath(path);
  if (!format) return "the results file " + path + " is not named .qif, .csv or .json";
  const auto text = ResultsText(runs, *format);
  // Only kQif yields nothing, so this message covers every empty result.
  if (!text) return "a QIF document holds one run: write several to a .csv or .json file";
  // Several runs never replace a file of another kind, because replace_other is fixed at false
  // here.
  return ReplaceResultsFile(path, *format, *text, false);
}

}  // namespace kenvar::results
