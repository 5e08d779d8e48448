#pragma once
// The report format text of "FM 0," and "RP " records:
//   heading flags  "%" feature name, "?" feature type, "#" sequence number,
//                  "&" column headings off, "!" graph, "^" characteristic class
//   column letters A actual, N nominal, P plus tol, M minus tol, D deviation,
//                  O out of tolerance, B blank
//   ":" and the rows, mnemonics separated by "," (PS written "TP")
// Without ":" the text names the columns of the column heading only.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kenvar::sim {

struct ReportFormat {
  bool feature_name = false;
  bool feature_type = false;
  bool sequence_number = false;
  bool column_headings = true;
  bool graph = false;
  bool char_class = false;
  std::string columns;  // the column letters in order
  bool has_rows = false;
  std::vector<std::string> rows;  // mnemonics as written
};

// nullopt (and `error` set) for an unknown flag, column or row.
std::optional<ReportFormat> ParseReportFormat(std::string_view text, std::string& error);

// The formats a host has parsed: a report repeats a few formats for every
// feature, so each text is parsed once, when it first comes.
class ReportFormats {
 public:
  // nullptr (and `error` set) for a text ParseReportFormat refuses; the
  // format stays valid until the next Parse.
  const ReportFormat* Parse(std::string_view text, std::string& error);

 private:
  static constexpr std::size_t kKept = 16;  // the most recent texts
  std::vector<std::pair<std::string, ReportFormat>> kept_;
};

// DA index (result row) of a row mnemonic ("X" 2, "TP" or "PS" 9); -1 if unknown.
int RowDaIndex(std::string_view mnemonic);
// Result column of a column letter (A 0 .. O 5); -1 for B and unknown letters.
int ColumnIndex(char letter);

}  // namespace kenvar::sim
