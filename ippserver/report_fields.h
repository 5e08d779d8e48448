#pragma once
// What a report holds and how it is written: Get(..) and OnMoveReportE(..)
// report the probe position (X(), Y(), Z()) and the head angles (Tool.A(),
// Tool.B(), always 0 on this machine); OnPtMeasReport(..) and
// OnScanReport(..) may add the measured normal IJK(), the effective tool
// radius ER() and the quality Q().

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ipp/syntax.h"
#include "sim/machine/vec3.h"

namespace kenvar::ippserver {

enum class ReportField { kX, kY, kZ, kToolA, kToolB, kIJK, kER, kQ };

// What one report tells of the probe.
struct ReportSample {
  sim::Vec3 centre;
  sim::Vec3 normal;
  double effective_radius = 0;
  double quality = 0;
};

enum class FieldSet {
  kPosition,     // Get, OnMoveReportE
  kMeasurement,  // OnPtMeasReport, OnScanReport
};

// The fields the arguments ask for, each an empty call such as X(); nothing
// when one is not a field of `set` or has arguments.
std::optional<std::vector<ReportField>> ParseReportFields(std::span<const ipp::Value> args,
                                                          FieldSet set);

// "X(1), Y(2), IJK(0, 0, 1)", or with `bare` the numbers alone "1, 2, 0, 0, 1"
// (a scan's points, §11.1.2).
void AppendReport(std::string& out, std::span<const ReportField> fields, const ReportSample& sample,
                  bool bare = false);

}  // namespace kenvar::ippserver
