#pragma once
// The state of the simulated host that its commands act on: the machine
// link, the common-data registers, the report, the operator's pending answers
// and the injected faults. Shared (by pointer) between the host, its contexts
// and the common-data objects it hands out, so an object an agent still
// holds stays valid after the host has gone.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "cmm/machine.h"
#include "sim/fit/best_fit.h"
#include "sim/host/faults.h"
#include "sim/host/operator_desk.h"
#include "sim/host/registers.h"
#include "sim/host/report_log.h"
#include "sim/host/scan_data_log.h"
#include "sim/machine/machine.h"
#include "sim/machine/simulated_machine.h"

namespace kenvar::sim {

struct HostCore {
  HostCore(MachineSettings settings, Part part)
      : machine(std::move(settings), std::move(part)),
        link(std::make_shared<SimulatedMachine>(machine)) {
    SyncMachineRegisters();
    SetDefaultTolerances();
    registers.limit_tolerancing = machine.GetPart().inspection.limit_tolerancing;
    registers.mmc_tolerancing = machine.GetPart().inspection.mmc_tolerancing;
  }

  // Copies what the registers show of the machine (unit, altitude,
  // clearance, remote control unit, working plane).
  void SyncMachineRegisters();
  // The deviation row's plus and minus tolerance, s(8, 2) and s(8, 3), at the
  // machine's defaults in the host's unit.
  void SetDefaultTolerances();

  HostCore(const HostCore&) = delete;
  HostCore& operator=(const HostCore&) = delete;

  // The simulated machine: the part and the physics behind the default link,
  // and what the host keeps of the station (unit, working plane, DCC
  // parameters, probe set, active tip) with the takes measured so far.
  Machine machine;
  // What the commands' moves, touches, position queries and tip changes
  // drive: the simulated machine unless another was plugged in.
  std::shared_ptr<cmm::Machine> link;
  Registers registers;
  ReportLog report;
  ReportFormats report_formats;
  OperatorDesk desk;
  Faults faults;
  long beeps = 0;
  bool manual_mode = false;  // after "MN"
  // Base tolerance of the position row before the MMC bonus, and the value
  // "DT 9" last wrote: a different value there was entered since.
  double position_tolerance = 0;
  double position_tolerance_written = 0;
  // The run's temporary scan data file (started by the feature library).
  ScanDataLog scan_data;
  // The targets (point commands) of the command list the feature library
  // built last: with the points measured since, how far the scan has come.
  std::size_t run_targets = 0;
  // The last best fit ("BF" with a feature), read back through the feature library.
  std::optional<fit::FitResult> fit;
  // Set when that fit found a cylinder of two diameters.
  std::optional<fit::StepCylinderFit> step_fit;
  // Receives the host's own notes for the transcript.
  std::function<void(const std::string&)> note;
};

// Register numbers of a working plane's axes (2 X, 3 Y, 4 Z).
void PlaneAxes(WorkingPlane plane, long& s1, long& s2, long& s3);

}  // namespace kenvar::sim
