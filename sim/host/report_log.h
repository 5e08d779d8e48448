#pragma once
// The host's report: the feature identity set by "SF" and "ID" records, the
// preview rendered by "FM 0," and the lines printed by "RP". Values come from
// the result array, lengths with S6A(1) decimals and angles (rows A and AN)
// with S6A(2).

#include <string>
#include <utility>
#include <vector>

#include "sim/host/registers.h"
#include "sim/host/report_format.h"

namespace kenvar::sim {

class ReportLog {
 public:
  void SetFeature(std::string name, int char_class);
  void SetIdentification(std::string text) { identification_ = std::move(text); }
  const std::string& FeatureName() const { return feature_name_; }
  int CharClass() const { return char_class_; }
  const std::string& Identification() const { return identification_; }

  // "FM 0,": renders the format as the current preview (nothing printed).
  void Preview(const ReportFormat& format, const Registers& registers);
  // "RP": prints. A format with rows reports the feature: it advances the
  // sequence counter S6A(0) and clears the feature identity.
  void Print(const ReportFormat& format, Registers& registers);

  // A plot shown in the report window: a line naming the picture file.
  void AddPicture(const std::string& path) { lines_.push_back("PICTURE " + path); }
  const std::vector<std::string>& Lines() const { return lines_; }
  // Hands the printed lines over; the report goes on empty.
  std::vector<std::string> TakeLines() { return std::exchange(lines_, {}); }
  const std::vector<std::string>& PreviewLines() const { return preview_; }

 private:
  // Appends the format's lines to `lines`, each built once in place.
  void Render(const ReportFormat& format, const Registers& registers,
              std::vector<std::string>& lines) const;
  std::string HeadingLine(const ReportFormat& format, const Registers& registers) const;
  static void ColumnHeadingLine(const std::string& columns, std::string& line);
  static void RowLine(const std::string& row, const std::string& columns,
                      const Registers& registers, std::string& line);

  std::string feature_name_;
  int char_class_ = 2;
  std::string identification_;
  std::vector<std::string> lines_;
  std::vector<std::string> preview_;
};

}  // namespace kenvar::sim
