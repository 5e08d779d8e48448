// The commands that ask the machine or set how it reports: IsHomed,
// GetMachineClass, GetDMEVersion, Get, the user's enabling, the extended
// error status, and the formats of PtMeas and scan reports.
#include <string>

#include "ipp/writer.h"
#include "ippserver/dme_commands.h"

namespace kenvar::ippserver {
namespace {

namespace error = ipp::error;

// GetDMEVersion sends this text as a quoted string argument through ipp::AppendString.
constexpr std::string_view kDmeVersion = "1.4.3";

// Wraps one data line in an outcome that has no errors, so a handler that passes its checks
// answers with just that line.
Outcome Data(std::string text) {
  Outcome outcome;
  outcome.AddData(std::move(text));
  return outcome;
}

// A command without arguments; 0502 for any.
bool NoArguments(const ipp::Command& command, Outcome& refusal) {
  // When the check fails, `refusal` is overwritten with the failure. When it passes, the caller's
  // outcome is left untouched.
  if (command.args.empty()) return true;
  refusal = Outcome::Failed(error::kIncorrectArguments, command.method);
  return false;
}

// The argument check comes before state.homed is read, so a refused IsHomed adds no data line.
Outcome IsHomed(DmeState& state, const ipp::Command& command) {
  Outcome outcome;
  if (!NoArguments(command, outcome)) return outcome;
  return Data(FlagData("IsHomed", state.homed));
}

Outcome IsUserEnabled(DmeState& state, const ipp::Command& command) {
  Outcome outcome;
  if (!NoArguments(command, outcome)) return outcome;
  return Data(FlagData("IsUserEnabled", state.user_enabled));
}

// The flag changes only when the check passes. On refusal the failure already in `outcome` is
// returned; on success the outcome is empty, a plain acknowledgement.
Outcome EnableUser(DmeState& state, const ipp::Command& command) {
  Outcome outcome;
  if (NoArguments(command, outcome)) state.user_enabled = true;
  return outcome;
}

Outcome DisableUser(DmeState& state, const ipp::Command& command) {
  Outcome outcome;
  if (NoArguments(command, outcome)) state.user_enabled = false;
  return outcome;
}

// The machine class depends only on the rotary_table setting; no other class is ever reported.
Outcome GetMachineClass(DmeState& state, const ipp::Command& command) {
  Outcome outcome;
  if (!NoArguments(command, outcome)) return outcome;
  return Data(state.machine.Settings().rotary_table ? "GetMachineClass(CartCMMWithRotaryTable)"
                                                    : "GetMachineClass(CartCMM)");
}

Outcome GetDMEVersion(DmeState&, const ipp::Command& command) {
  Outcome outcome;
  if (!NoArguments(command, outcome)) return outcome;
  std::string data = "DMEVersion(";
  ipp::AppendString(data, kDmeVersion);
  data += ')';
  return Data(std::move(data));
}

// The state as data lines, then the errors since the last ClearAllErrors,
// each as an Error(..) data item.
Outcome GetXtdErrStatus(DmeState& state, const ipp::Command& command) {
  Outcome outcome;
  if (!NoArguments(command, outcome)) return outcome;
  outcome.AddData(FlagData("IsHomed", state.homed));
  outcome.AddData(FlagData("IsUserEnabled", state.user_enabled));
  // Errors are listed in the order state.errors holds them. With none, the reply is just the two
  // flag lines.
  for (const ipp::ErrorReport& error : state.errors) {
    std::string data;
    ipp::AppendError(data, error);
    outcome.AddData(std::move(data));
  }
  return outcome;
}

Outcome Get(DmeState& state, const ipp::Command& command) {
  // Only position fields are accepted, so IsHomed-style extras and IJK() fail with kBadArgument,
  // as does an empty Get(). With the probe at (10, 20, 30), Get(X(), Z()) writes X(10), Z(30).
  const auto fields = ParseReportFields(command.args, FieldSet::kPosition);
  if (!fields || fields->empty()) return Outcome::Failed(error::kBadArgument, command.method);
  std::string data;
  AppendReport(data, *fields, {state.machine.Position(), {}, state.machine.TipRadius(), 0});
  return Data(std::move(data));
}

// `format` is replaced whole and only on success, so a bad list keeps the previous format. A
// failure here uses kBadProperty, while Get uses kBadArgument.
Outcome SetReportFormat(std::vector<ReportField>& format, const ipp::Command& command) {
  const auto fields = ParseReportFields(command.args, FieldSet::kMeasurement);
  if (!fields || fields->empty()) return Outcome::Failed(error::kBadProperty, command.method);
  format = *fields;
  return {};
}

// PtMeas and scan reports share one parser; they differ only in which list in the state they
// replace.
Outcome OnPtMeasReport(DmeState& state, const ipp::Command& command) {
  return SetReportFormat(state.ptmeas_report, command);
}

Outcome OnScanReport(DmeState& state, const ipp::Command& command) {
  return SetReportFormat(state.scan_report, command);
}

}  // namespace

// Handlers are keyed by method name; assigning through operator[] replaces any handler already
// under that name.
void AddQueryCommands(CommandTable& table) {
  table["IsHomed"] = IsHomed;
  table["IsUserEnabled"] = IsUserEnabled;
  table["EnableUser"] = EnableUser;
  table["DisableUser"] = DisableUser;
  table["GetMachineClass"] = GetMachineClass;
  table["GetDMEVersion"] = GetDMEVersion;
  table["GetXtdErrStatus"] = GetXtdErrStatus;
  table["Get"] = Get;
  table["OnPtMeasReport"] = OnPtMeasReport;
  table["OnScanReport"] = OnScanReport;
}

}  // namespace kenvar::ippserver
