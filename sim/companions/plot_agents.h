#pragma once
// The plot agents started by "AG Mirvat.Plot...": the target and unknown
// scan plots (output code 1 the report window, 2 the printer, 3 both) and
// the best-fit plots, which go into the report window. The report window is
// the host's report log, which records the picture's path; the printer is
// the ui printing service.

#include <memory>
#include <optional>

#include "sim/companions/companion_agent.h"
#include "sim/fit/best_fit.h"
#include "sim/host/host_core.h"

namespace kenvar::sim::companions {

class PlotAgent : public CompanionAgent {
 public:
  enum class Kind { Target, Unknown, Fit };
  PlotAgent(std::weak_ptr<HostCore> core, std::string name, Kind kind,
            std::optional<fit::FitKind> fit_kind = std::nullopt)
      : core_(std::move(core)), name_(std::move(name)), kind_(kind), fit_kind_(fit_kind) {}
  std::string Name() const override { return name_; }

 protected:
  bool Run(const std::string& command_line) override;

 private:
  void Deliver(int output_code);

  std::weak_ptr<HostCore> core_;
  std::string name_;
  Kind kind_;
  std::optional<fit::FitKind> fit_kind_;
};

}  // namespace kenvar::sim::companions
