#include "sim/companions/output_agents.h"

#include "host/feature_library.h"
#include "host/object_factory.h"
#include "host/prog_ids.h"
#include "platform/error.h"
#include "sim/output/output_command.h"
#include "sim/output/output_format.h"
#include "sim/output/scan_data_reader.h"
#include "ui/transcript.h"

namespace kenvar::sim::companions {
namespace {

using output::LengthUnit;
using output::OutputFormat;

void Write(const std::string& source, OutputFormat format, const std::filesystem::path& path,
           const output::ScanPoints& points, const output::OutputOptions& options) {
  try {
    output::WriteScanFile(format, path, points, options);
  } catch (const Error& error) {
    throw Error(error.Number(), source, error.Description());
  }
  ui::RecordEvent("file written", {{"agent", source}, {"file", path.string()}});
}

}  // namespace

std::string RunScanDataFile() {
  const auto fmc = host::Factory().CreateAs<host::FeatureLibrary>(host::progid::kFeatureLibrary);
  return fmc->tmpScanDataFile();
}

// Scan data files the simulator cannot read itself (DXF, IGES and CADL
// point files) stand for the run's own scan data, which they were made from.
bool OutputToAgent::Run(const std::string& command_line) {
  const auto command = output::ParseOutputToCommand(command_line);
  const auto format = output::FormatFromExtension(command.output);
  if (!format) {
    throw Error(5, Name(), "no output format for the file " + command.output.string());
  }
  std::filesystem::path source = command.scan_data;
  const auto input = output::FormatFromExtension(source);
  if (input == OutputFormat::Dxf || input == OutputFormat::Iges || input == OutputFormat::Cadl) {
    source = RunScanDataFile();
  }
  const auto data = output::ReadScanData(source);
  output::OutputOptions options;
  options.unit = command.unit.value_or(
      data.unit.value_or(HostInches() ? LengthUnit::Inch : LengthUnit::Millimetre));
  Write(Name(), *format, command.output, data.points, options);
  return true;
}

// The targets-per-point count of the analog probe does not change what is
// written: the scan data already holds one line per recorded point.
bool WriteAgent::Run(const std::string& command_line) {
  const auto command = output::ParseWriteCommand(command_line);
  const std::string source = RunScanDataFile();
  if (source.empty()) throw Error(5, Name(), "there is no scan data to write");
  const auto data = output::ReadScanData(source);
  output::OutputOptions options;
  options.unit = HostInches() ? LengthUnit::Inch : LengthUnit::Millimetre;
  options.qdata.part = command.part;
  options.qdata.piece = command.piece;
  options.qdata.r = command.r;
  options.qdata.axis_pair = command.axis_pair;
  Write(Name(), command.format, command.output, data.points, options);
  return true;
}

}  // namespace kenvar::sim::companions
