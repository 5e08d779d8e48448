/*
 * Checks and writes the --results file around a run. ResultsPathError checks the extension while
 * the options are parsed. ResultsFileFree refuses, before the run, a path already holding a file
 * of another kind. WriteRunResults writes the finished run. Each message goes to standard error
 * through Say.
 */
#include "results_output.h"

#include <cstdio>

#include "results/results_file.h"

namespace kenvar::app {
namespace {

void Say(const std::string& command, const std::string& text) {
  std::fprintf(stderr, "kenvar %s: %s\n", command.c_str(), text.c_str());
}

}  // namespace

std::string ResultsPathError(const std::string& path) {
  if (results::FormatOfPath(path)) return {};
  return "--results names a .qif, .csv or .json file, not \"" + path + "\"";
}

bool ResultsFileFree(const std::string& command, const std::string& path) {
  const auto format = results::FormatOfPath(path);
  // The path is free unless the check answers kOtherKind; a path with no known format is also
  // treated as free here and left to ResultsPathError.
  if (!format || results::ExistingFileAt(path, *format) != results::ExistingFile::kOtherKind) {
    return true;
  }
  Say(command, "--results: " + path + " exists and holds no results of that format; not replaced");
  return false;
}

bool WriteRunResults(const std::string& command, const std::string& path,
                     const results::RunResults* results) {
  if (results == nullptr) {
    Say(command, "the run left no results to write to " + path);
    return false;
  }
  const std::string error = results::WriteResultsFile(path, *results);
  if (!error.empty()) Say(command, "the results were not written: " + error);
  return error.empty();
}

}  // namespace kenvar::app
