#pragma once
// The output companions: "Pontel.OutputTo" writes a scan data file into the
// format its output file's extension names; "Tabrel.Write" writes the run's
// temporary scan data in the format its code names. Both write the whole
// file atomically, so a failed write leaves an existing file as it was.

#include "sim/companions/companion_agent.h"

namespace kenvar::sim::companions {

class OutputToAgent : public CompanionAgent {
 public:
  std::string Name() const override { return "Pontel.OutputTo"; }

 protected:
  bool Run(const std::string& command_line) override;
};

class WriteAgent : public CompanionAgent {
 public:
  std::string Name() const override { return "Tabrel.Write"; }

 protected:
  bool Run(const std::string& command_line) override;
};

// The run's temporary scan data file, as the feature library knows it.
std::string RunScanDataFile();

}  // namespace kenvar::sim::companions
