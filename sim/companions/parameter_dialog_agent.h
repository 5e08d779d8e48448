#pragma once
// "AG Cemtra.Agent <PARAMETER>": the machine parameter dialogs (BACKOFF,
// CLEARANCE, OVERDRIVE, PROBESPEED, TABLESPEED, TOUCHSPEED, ALTITUDE,
// MOVETOLERANCE, TOUCHTOLERANCE). A modeless form "frmCemtraParameter" shows
// the current value(s) in the host's unit (txtValue(0..2)); OK (cmdOK) stores
// what the operator entered, Cancel (cmdCancel) or closing keeps the values.
// Left alone, the dialog accepts what it shows after a few seconds, so an
// unattended run goes on. The "AG" command completes when the dialog closes.

#include <memory>
#include <string>

#include "sim/companions/companion_agent.h"
#include "sim/host/host_core.h"
#include "ui/event_loop.h"

namespace kenvar::ui {
class Form;
}

namespace kenvar::sim::companions {

struct DialogParameter;

class ParameterDialogAgent : public CompanionAgent {
 public:
  explicit ParameterDialogAgent(std::weak_ptr<HostCore> core) : core_(std::move(core)) {}
  ~ParameterDialogAgent() override;
  std::string Name() const override { return "Cemtra.Agent"; }
  void Terminate() override;

 protected:
  bool Run(const std::string& command_line) override;

 private:
  void Accept();
  void Close(bool cancelled);

  std::weak_ptr<HostCore> core_;
  const DialogParameter* parameter_ = nullptr;
  std::shared_ptr<ui::Form> form_;
  ui::TimerId timer_ = 0;
  bool closed_ = false;
};

}  // namespace kenvar::sim::companions
