/*
 * Runs each point file reader and text routine on arbitrary bytes and aborts the process whenever
 * a stored or parsed result breaks a rule, so a fuzzer or replay run sees the failure as a crash.
 * Each reader entry first replaces the global error reporter, status view and event pump and
 * resets the scan point store. It then reads the bytes as text and checks the table that the
 * chosen format fills. FuzzEntries lists all eight entries under a name, so callers can pick one.
 */
#include "fuzz/pointfile_fuzz_entries.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "pointfiles/event_pump.h"
#include "pointfiles/file_error_reporter.h"
#include "pointfiles/file_errors.h"
#include "pointfiles/point_fields.h"
#include "pointfiles/point_readers.h"
#include "pointfiles/read_status_view.h"
#include "pointfiles/scan_point_store.h"
#include "pointfiles/text_routines.h"

namespace kenvar::pointfiles::fuzz {

namespace {

// Failures are expected; keeping every message would only grow memory.
class DiscardingReporter : public FileErrorReporter {
 public:
  // Each message is dropped, but a message lacking a title or a text counts as a fault and aborts.
  void Show(const FileErrorMessage& message) override {
    if (message.text.empty() || message.title.empty()) std::abort();
  }
};

// Views the bytes as characters without copying them, so the view is valid only while the input
// span is.
std::string_view AsText(FuzzInput input) {
  return {reinterpret_cast<const char*>(input.data()), input.size()};
}

void Check(bool condition) {
  if (!condition) std::abort();
}

// Stored rows are numbered from 1 to PointCount; the count must lie between 0 and the table's
// upper row, and every value in those rows must be finite.
template <std::size_t Columns>
void CheckTable(const PointTable<Columns>& table) {
  const ScanPointStore& store = ScanPoints();
  Check(store.PointCount >= 0 && store.PointCount <= table.UpperRow());
  for (std::int32_t row = 1; row <= store.PointCount; ++row) {
    for (double value : table[row]) Check(std::isfinite(value));
  }
}

int FuzzReader(PointFormat format, FuzzInput input) {
  // Every run replaces the global services and clears the store, so nothing from a previous input
  // carries into this one.
  SetErrorReporter(std::make_shared<DiscardingReporter>());
  SetStatusView(std::make_shared<RecordingStatusView>());
  SetEventPump([] {});  // no event loop: millions of runs would exhaust its idle budget
  ScanPoints() = ScanPointStore{};
  ScanPoints().ClearBeforeRead = true;
  // The input's length picks the units, so every unit path is reached.
  const bool want_inch = input.size() % 2 == 1;
  // For example, a 6-byte input gives want_inch false and file_inch true, a 9-byte input gives
  // both true, and a 4-byte input gives both false.
  const bool file_inch = input.size() % 3 == 0;
  // A refused input is fine: only what was stored is checked below.
  static_cast<void>(ReadPointText(format, AsText(input), want_inch, file_inch, "fuzz-input"));
  // Target files fill TargetPoints; every other format is checked in ActualPoints.
  if (format == PointFormat::kTarget) {
    CheckTable(ScanPoints().TargetPoints);
  } else {
    CheckTable(ScanPoints().ActualPoints);
  }
  return 0;
}

}  // namespace

int FuzzReadTarget(FuzzInput input) {
  return FuzzReader(PointFormat::kTarget, input);
}
int FuzzReadCsv(FuzzInput input) {
  return FuzzReader(PointFormat::kCsv, input);
}
int FuzzReadDxf(FuzzInput input) {
  return FuzzReader(PointFormat::kDxf, input);
}
int FuzzReadIges(FuzzInput input) {
  return FuzzReader(PointFormat::kIges, input);
}
int FuzzReadCadl(FuzzInput input) {
  return FuzzReader(PointFormat::kCadl, input);
}

int FuzzSplitFields(FuzzInput input) {
  const std::string_view text = AsText(input);
  // The first byte chooses a separator length of 1 to 3, the rest is the text.
  const std::size_t length = text.empty() ? 1 : 1 + static_cast<unsigned char>(text[0]) % 3;
  const std::string_view separator = text.substr(text.empty() ? 0 : 1, length);
  // std::min keeps the start inside the text, so an input shorter than its separator gives an
  // empty body instead of throwing out_of_range.
  const std::string_view body = text.substr(std::min(text.size(), 1 + length));
  std::vector<std::string_view> fields;
  const int count = SplitFields(body, separator, fields);
  // An empty separator must give no fields; any other separator must count at least one field,
  // even in an empty body.
  Check(separator.empty() ? count == 0 : count >= 1);
  Check(fields.size() <= static_cast<std::size_t>(count < 0 ? 0 : count));
  for (std::string_view field : fields) {
    // Every field must point into the body itself, so splitting neither copies nor reads past it.
    Check(field.data() >= body.data() && field.data() + field.size() <= body.data() + body.size());
  }
  return 0;
}

int FuzzParseXYZ(FuzzInput input) {
  double x = 0;
  double y = 0;
  double z = 0;
  // ReadError is the only failure the parser may raise; any other exception escapes this entry.
  try {
    ParseXYZ(AsText(input), x, y, z);
    Check(std::isfinite(x) && std::isfinite(y) && std::isfinite(z));
  } catch (const ReadError&) {
    // Not three numbers: the reader reports this.
  }
  return 0;
}

int FuzzCadlPoint(FuzzInput input) {
  double x = 0;
  double y = 0;
  double z = 0;
  // Only an accepted point must be finite; a refusal is an allowed outcome.
  if (ParseCadlPoint(AsText(input), x, y, z)) {
    Check(std::isfinite(x) && std::isfinite(y) && std::isfinite(z));
  }
  return 0;
}

std::span<const FuzzEntry> FuzzEntries() {
  static const FuzzEntry entries[] = {
      {"read_target", FuzzReadTarget}, {"read_csv", FuzzReadCsv},
      {"read_dxf", FuzzReadDxf},       {"read_iges", FuzzReadIges},
      {"read_cadl", FuzzReadCadl},     {"split_fields", FuzzSplitFields},
      {"parse_xyz", FuzzParseXYZ},     {"cadl_point", FuzzCadlPoint}};
  return entries;
}

}  // namespace kenvar::pointfiles::fuzz
