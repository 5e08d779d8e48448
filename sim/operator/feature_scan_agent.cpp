/*
 * Connects the scan agent to the host. Initialize keeps the context, loads the strings of the
 * host's language, and creates the common data and the feature library. Terminate releases them. A
 * send posts a command and then blocks on the UI loop until CommandComplete has recorded an id at
 * least as large as the posted one, while sending_ counts the sends still waiting for Idle.
 */
#include "sim/operator/feature_scan_agent.h"

#include "host/common_data.h"
#include "host/context.h"
#include "host/feature_library.h"
#include "host/object_factory.h"
#include "host/prog_ids.h"
#include "i18n/string_resources.h"
#include "ui/event_loop.h"

namespace kenvar::sim {

host::InitializeResult FeatureScanAgent::Initialize(std::shared_ptr<host::Context> context,
                                                    const std::string&) {
  context_ = std::move(context);
  long language = context_->Language();
  i18n::ResetStrings();
  i18n::SelectLanguage(language);
  mlb_ = host::Factory().CreateAs<host::CommonData>(host::progid::kCommonData);
  // Returning here leaves fmc_ empty, since the feature library is created only after the common
  // data is reached.
  if (!mlb_->Initialize(context_->CommonDataProcess(), context_->CommonDataHandle())) return false;
  fmc_ = host::Factory().CreateAs<host::FeatureLibrary>(host::progid::kFeatureLibrary);
  fmc_->Initialize();
  return true;
}

void FeatureScanAgent::Terminate() {
  // Released in the reverse order of their creation in Initialize.
  fmc_.reset();
  mlb_.reset();
  context_.reset();
}

void FeatureScanAgent::InternalSendCommand(const host::Command& command,
                                           std::optional<bool> report_errors) {
  if (!context_) return;
  if (on_send) on_send(command);
  const std::int32_t id = context_->CommandPost(command, true, report_errors.value_or(true));
  ++sending_;
  try {
    // Any completion id not below the posted one ends the wait: if id 7 is posted,
    // CommandComplete(8) releases it as well as 7.
    ui::Loop().WaitUntil([this, id] { return completed_ >= id; }, "a feature scan command");
  } catch (...) {
    // Keeps sending_ balanced when the wait throws, so Idle does not stay false after a failed
    // send.
    --sending_;
    throw;
  }
  --sending_;
}

void FeatureScanAgent::InternalPostPriority(const host::Command& command) {
  if (context_) context_->CommandPostPriority(command);
}

}  // namespace kenvar::sim
