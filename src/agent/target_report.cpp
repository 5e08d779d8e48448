/*
 * Connects the agent to the host. Initialize stores the context, chooses the language and starts
 * the form with the common data. Posts go through InternalSendCommand, which sends on channel_ and
 * waits, checking the Stops predicates. A Terminate, internal terminate or cancel that arrives
 * while a command is pending only sets a flag. The wait sees that flag, and InternalSendCommand
 * acts on it once Send returns. ReleaseAll unloads the form and drops every reference. The
 * destructor runs it when the host never called Terminate.
 */
#include "agent/target_report.h"

#include <exception>

#include "agent/form_target_report.h"
#include "host/object_factory.h"
#include "host/prog_ids.h"
#include "i18n/describe_error.h"
#include "i18n/message_box.h"
#include "i18n/string_resources.h"
#include "ui/event_loop.h"
#include "ui/lifetime.h"

namespace kenvar::agent {

TargetReport::TargetReport() = default;

TargetReport::~TargetReport() {
  // Destroyed without Terminate (the host let go): the same release, quietly.
  if (!terminated_ && (context_ || form_ || common_)) ReleaseAll();
}

std::shared_ptr<host::CommonData> TargetReport::Common() {
  // Once created, common_ is returned as it is. Without a context, nothing is created and null
  // comes back. When Initialize fails, common_ stays null, so the next call tries again.
  if (common_ || !context_) return common_;
  try {
    auto common = host::Factory().CreateAs<host::CommonData>(host::progid::kCommonData);
    if (common->Initialize(context_->CommonDataProcess(), context_->CommonDataHandle())) {
      common_ = std::move(common);
    }
  } catch (const Error&) {
    // Dropped: the caller sees no common data.
  }
  return common_;
}

void TargetReport::SaveInstructions(const std::vector<std::string>& v) {
  if (context_) context_->SetInstructionAccumulator(v);
}

bool TargetReport::IsActive() const {
  return context_ && form_;
}

void TargetReport::CommandComplete(std::int32_t lCndId) {
  channel_.Complete(lCndId);
}

void TargetReport::InternalTerminate() {
  // While pending, only the flag is set. InternalSendCommand calls this again after the wait, when
  // nothing is pending.
  if (channel_.Pending()) {
    internal_terminate_requested_ = true;
    return;
  }
  if (complete_reported_ || terminated_) return;
  if (!context_) {
    Terminate();
    return;
  }
  try {
    // The flag is set before AgentComplete so a reentrant call returns at the check above. If
    // AgentComplete throws, Terminate releases everything instead.
    complete_reported_ = true;
    context_->AgentComplete(false);
  } catch (const Error&) {
    Terminate();
  }
}

std::string TargetReport::Name() const {
  return host::progid::kTargetReport;
}

std::string TargetReport::MachineKey() const {
  return context_ ? context_->MachineKey() : std::string();
}

std::string TargetReport::UserKey() const {
  return context_ ? context_->UserKey() : std::string();
}

host::InitializeResult TargetReport::Initialize(std::shared_ptr<host::Context> obj,
                                                const std::string& sCmdLine) {
  const auto alive = ui::KeepAlive(*this);
  try {
    context_ = std::move(obj);
    strings_ = i18n::UseStrings();
    // Language 0 is selected when there is no context.
    long language = context_ ? context_->Language() : 0;
    i18n::SelectLanguage(language);
    form_ = std::make_shared<FormTargetReport>();
    form_->Start(weak_from_this(), Common(), sCmdLine);
    return true;
  } catch (const Error& error) {
    Terminate();
    return Error(error.Number(), error.Source(), i18n::DescribeError(error));
  } catch (const std::exception& error) {
    Terminate();
    return Error(kErrorUnexpected, Name(), error.what());
  }
}

void TargetReport::Terminate() {
  if (channel_.Pending()) {
    terminate_requested_ = true;
    // Only the context is dropped now. The wait reads the flag through Stops. When Send reports
    // kEnded, InternalSendCommand calls Terminate again, and with nothing pending that call
    // reaches ReleaseAll.
    context_.reset();
    return;
  }
  ReleaseAll();
}

void TargetReport::ReleaseAll() noexcept {
  // This is set first, so Ended and the destructor see the agent as finished even if Unload
  // throws.
  terminated_ = true;
  try {
    if (form_) form_->Unload();
  } catch (...) {
    // Errors during release are ignored: the agent is going anyway.
  }
  form_.reset();
  // Assigning a default StringsUse gives up the strings hold taken in Initialize.
  strings_ = i18n::StringsUse();
  common_.reset();
  context_.reset();
}

bool TargetReport::InternalSendCommand(const host::Command& v, std::optional<bool>) {
  const auto alive = ui::KeepAlive(*this);
  // An agent that reported its end (an Abort between two sends) posts nothing.
  if (Ended()) return false;
  try {
    if (!channel_.Pending()) {
      // The flags are cleared only when no command is pending. A send nested inside an outer wait
      // must not erase a request that wait still has to see.
      terminate_requested_ = internal_terminate_requested_ = cancel_requested_ = false;
    }
    const SendOutcome outcome = channel_.Send(context_, v, true, Stops());
    if (outcome == SendOutcome::kEnded) {
      Terminate();
      return false;
    }
    // A request ends the posting even when it came in the pass the command
    // completed in (the command then ran and was not aborted).
    if (internal_terminate_requested_) {
      InternalTerminate();
      return false;
    }
    // Returns true only when the command completed and no cancel arrived during the wait.
    return outcome == SendOutcome::kCompleted && !cancel_requested_;
  } catch (const ui::StuckRun&) {
    throw;  // the run is over; never a message box
  } catch (const Error& error) {
    i18n::ShowMessage("InternalSendError: " + i18n::DescribeError(error),
                      i18n::message_options::kOkOnly, Name());
  } catch (const std::exception& error) {
    i18n::ShowMessage(std::string("InternalSendError: ") + error.what(),
                      i18n::message_options::kOkOnly, Name());
  }
  return false;
}

WaitStops TargetReport::Stops() {
  // The first predicate stops the wait for a Terminate; the second stops it for an internal
  // terminate or a cancel.
  return {[this] { return terminate_requested_; },
          [this] { return internal_terminate_requested_ || cancel_requested_; }};
}

void TargetReport::InternalCancelCommand() {
  // A cancel with no pending command has nothing to abort and is dropped.
  if (channel_.Pending()) cancel_requested_ = true;
}

}  // namespace kenvar::agent
