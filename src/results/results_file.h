#pragma once
// A run's results as a file: QIF 3.0 (.qif), CSV (.csv) or JSON (.json),
// chosen by the file's extension. A write replaces the file atomically (a
// reader sees the old file or the whole new one) and refuses to replace a
// file that is not a results file of the same format: that needs the
// operator's leave (`replace_other`).

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "results/run_results.h"

namespace kenvar::results {

enum class ResultsFormat { kQif, kCsv, kJson };

inline constexpr std::string_view kCsvHeader =
    "run,time,part,operator id,characteristic,nominal,actual,deviation,lower tolerance,"
    "upper tolerance,status,units";
// The JSON document's "format" member, its first.
inline constexpr std::string_view kJsonFormatName = "kenvar results";

// By the extension, case-insensitive; nothing for another one.
std::optional<ResultsFormat> FormatOfPath(std::string_view path);

std::string QifText(const RunResults& results);
std::string CsvText(const RunResults& results);
std::string JsonText(const RunResults& results);
std::string ResultsText(const RunResults& results, ResultsFormat format);

// Several runs in one file: CSV rows one run after another under one
// header, JSON an array of the runs' documents. A QIF document holds one
// run: nothing for kQif.
std::optional<std::string> ResultsText(std::span<const RunResults> runs, ResultsFormat format);

// What stands at `path` now, as far as a write of `format` goes.
enum class ExistingFile { kNone, kSameKind, kOtherKind };
ExistingFile ExistingFileAt(const std::string& path, ResultsFormat format);

// Writes the results; "" when written, else why not. A file of another kind
// at `path` is left alone unless `replace_other`.
std::string WriteResultsFile(const std::string& path, const RunResults& results,
                             bool replace_other = false);
// The same for several runs (a .csv or .json file).
std::string WriteResultsFile(const std::string& path, std::span<const RunResults> runs);

}  // namespace kenvar::results
