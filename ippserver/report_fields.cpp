/*
 * Turns a command's report-field arguments into a list of fields and writes one sample in that
 * order. A single table pairs each field with its client name and whether only measurement reports
 * may hold it. Parsing searches the table by name and writing searches it by field. Each field is
 * written either as a call such as Name(numbers) or, when bare, as its numbers alone, joined by
 * the item separator.
 */
#include "ippserver/report_fields.h"

#include "ipp/writer.h"

namespace kenvar::ippserver {
namespace {

struct FieldName {
  ReportField field;
  std::string_view name;
  bool measurement_only;
};

// Lookups go both ways through this table, so every ReportField needs exactly one row here. Names
// must match exactly, so x() is not taken as X().
constexpr FieldName kFieldNames[] = {
    {ReportField::kX, "X", false},          {ReportField::kY, "Y", false},
    {ReportField::kZ, "Z", false},          {ReportField::kToolA, "Tool.A", false},
    {ReportField::kToolB, "Tool.B", false}, {ReportField::kIJK, "IJK", true},
    {ReportField::kER, "ER", true},         {ReportField::kQ, "Q", true},
};

// Walks the table for the field's name. All eight enum values have a row, so the empty view is
// returned only for a value outside the enum.
std::string_view NameOf(ReportField field) {
  for (const FieldName& entry : kFieldNames) {
    if (entry.field == field) return entry.name;
  }
  return {};
}

void AppendNumbers(std::string& out, std::string_view name, std::span<const double> numbers,
                   bool bare) {
  if (!bare) {
    ipp::AppendCall(out, name, numbers);
    return;
  }
  // Bare output drops the name and parentheses. IJK with normal (0, 0, 1) gives the three numbers
  // joined by kItemSeparator, with no IJK( ) around them.
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) out += ipp::kItemSeparator;
    ipp::AppendNumber(out, numbers[i]);
  }
}

}  // namespace

std::optional<std::vector<ReportField>> ParseReportFields(std::span<const ipp::Value> args,
                                                          FieldSet set) {
  std::vector<ReportField> fields;
  for (const ipp::Value& arg : args) {
    // A single bad argument, such as X(1) or a plain string, fails the whole list; it is not
    // skipped.
    if (arg.kind != ipp::ValueKind::kCall || !arg.args.empty()) return std::nullopt;
    const FieldName* found = nullptr;
    for (const FieldName& entry : kFieldNames) {
      // With kPosition, rows marked measurement_only never match, so IJK() fails like an unknown
      // name. Duplicates are kept: X(), X() yields kX twice.
      if (entry.name == arg.text && (set == FieldSet::kMeasurement || !entry.measurement_only)) {
        found = &entry;
      }
    }
    if (found == nullptr) return std::nullopt;
    fields.push_back(found->field);
  }
  // No arguments give an empty list, not nullopt; callers reject the empty list themselves.
  return fields;
}

void AppendReport(std::string& out, std::span<const ReportField> fields, const ReportSample& sample,
                  bool bare) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ipp::kItemSeparator;
    const ReportField field = fields[i];
    const std::string_view name = NameOf(field);
    switch (field) {
      case ReportField::kX:
      case ReportField::kY:
      case ReportField::kZ: {
        // This relies on kX, kY and kZ being consecutive in the enum: for kY, 1 − 0 = 1 selects
        // centre[1].
        const double value =
            sample.centre[static_cast<int>(field) - static_cast<int>(ReportField::kX)];
        AppendNumbers(out, name, {&value, 1}, bare);
        break;
      }
      case ReportField::kToolA:
      case ReportField::kToolB: {
        // Both head angles are written as 0 whatever the sample holds.
        const double angle = 0;
        AppendNumbers(out, name, {&angle, 1}, bare);
        break;
      }
      case ReportField::kIJK: {
        const double ijk[] = {sample.normal.x, sample.normal.y, sample.normal.z};
        AppendNumbers(out, name, ijk, bare);
        break;
      }
      case ReportField::kER:
        AppendNumbers(out, name, {&sample.effective_radius, 1}, bare);
        break;
      case ReportField::kQ:
        AppendNumbers(out, name, {&sample.quality, 1}, bare);
        break;
    }
  }
}

}  // namespace kenvar::ippserver
