#pragma once
// TargetReport ("Kenvar.TargetReport"): started by the host from a recorded
// "AG Kenvar.TargetReport TARGET,DATA[ /I| /M],PLUS,MINUS[,FALSE]" command.
// It reads the target file and the scan data file, pairs the points in order
// and posts one report record per pair: actual and nominal X, Y, Z and the
// deviation along the nominal direction. Its only window, FormTargetReport,
// stays off screen and offers "Abort Scan"; posting starts from a click the
// form posts to itself once it shows, so Initialize returns to the host
// before the first command goes out.
//
// The members keep the host-facing names and order. A Terminate or an
// internal terminate that arrives while a command is pending is carried out
// when the command's wait ends.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agent/command_channel.h"
#include "host/agent.h"
#include "host/common_data.h"
#include "host/context.h"
#include "i18n/string_resources.h"

namespace kenvar::agent {

class FormTargetReport;

// The number an unexpected error other than a numbered one reaches the host
// with.
inline constexpr long kErrorUnexpected = 5000;

class TargetReport : public host::Agent, public std::enable_shared_from_this<TargetReport> {
 public:
  TargetReport();
  ~TargetReport() override;
  TargetReport(const TargetReport&) = delete;
  TargetReport& operator=(const TargetReport&) = delete;

  std::shared_ptr<host::Context> Context() const { return context_; }
  // The host's common data, created and attached on first use; null when
  // that fails.
  std::shared_ptr<host::CommonData> Common();
  void SaveInstructions(const std::vector<std::string>& v);
  bool IsActive() const;
  void CommandComplete(std::int32_t lCndId) override;
  bool CommandPending() const { return channel_.Pending(); }
  // Ends the agent: reports AgentComplete(False) to the host, or, while a
  // command is pending, asks the wait to abort it and end then.
  void InternalTerminate();
  std::string Name() const override;
  std::string MachineKey() const;
  std::string UserKey() const;
  host::InitializeResult Initialize(std::shared_ptr<host::Context> obj,
                                    const std::string& sCmdLine) override;
  void Terminate() override;
  long InternalLastError() const { return 0; }
  // Posts and waits; false when the command did not complete (no context,
  // terminate, internal terminate or cancel request, an error).
  bool InternalSendCommand(const host::Command& v, std::optional<bool> vError = std::nullopt);
  void InternalCancelCommand();
  void PostDisable() override {}
  void PostEnable() override {}

  // True once the agent has reported its end or been terminated: nothing
  // more is to be posted.
  bool Ended() const { return complete_reported_ || terminated_; }
  const std::shared_ptr<FormTargetReport>& Form() const { return form_; }

 private:
  void ReleaseAll() noexcept;

  std::shared_ptr<host::Context> context_;
  std::shared_ptr<FormTargetReport> form_;
  std::shared_ptr<host::CommonData> common_;
  CommandChannel channel_;
  i18n::StringsUse strings_;
  bool complete_reported_ = false;
  bool terminated_ = false;
};

}  // namespace kenvar::agent
