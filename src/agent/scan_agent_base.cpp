// The scan agents' lifecycle: Initialize, Terminate, the host objects and the
// forms the agent opened.
#include "agent/scan_agent_base.h"

#include <exception>

#include "agent/insert_dialog.h"
#include "host/object_factory.h"
#include "host/prog_ids.h"
#include "i18n/describe_error.h"
#include "i18n/message_box.h"
#include "platform/ini_file.h"
#include "platform/text_util.h"
#include "ui/lifetime.h"
#include "ui/screen.h"

namespace kenvar::agent {
namespace {

// These are read from and written back to the part program's information file by LoadProbeOptions
// and WriteProbeOptions.
constexpr const char* kProbeSection = "MeasureWizard";
constexpr const char* kSoftProbeKey = "SoftProbe";
constexpr const char* kProbeCompKey = "ProbeComp";

std::map<std::string, WizardFormCreator>& WizardForms() {
  // A function-local static is built on first use, so registrations made during other files'
  // static initialisation find it ready.
  static std::map<std::string, WizardFormCreator> forms;
  return forms;
}

}  // namespace

void RegisterWizardForm(const std::string& name, WizardFormCreator creator) {
  // This replaces any creator already under the name; RegisterWizardFormIfNone keeps the existing
  // one instead.
  WizardForms()[name] = std::move(creator);
}

void RegisterWizardFormIfNone(const std::string& name, WizardFormCreator creator) {
  WizardForms().try_emplace(name, std::move(creator));
}

void UnregisterWizardForm(const std::string& name) {
  WizardForms().erase(name);
}

std::shared_ptr<wizard::WizardForm> CreateWizardForm(const std::string& name) {
  const auto found = WizardForms().find(name);
  // An unregistered name gives nullptr, which CreateWizard treats as a wizard that failed.
  return found == WizardForms().end() ? nullptr : found->second();
}

namespace {
InsertDialogCreator& InsertDialogs() {
  // Only one insert dialog creator is held, and each RegisterInsertDialog replaces it.
  static InsertDialogCreator creator;
  return creator;
}
}  // namespace

void RegisterInsertDialog(InsertDialogCreator creator) {
  InsertDialogs() = std::move(creator);
}

void RegisterInsertDialogIfNone(InsertDialogCreator creator) {
  if (!InsertDialogs()) InsertDialogs() = std::move(creator);
}

std::shared_ptr<InsertDialog> CreateInsertDialog() {
  return InsertDialogs() ? InsertDialogs()() : nullptr;
}

ScanAgentBase::~ScanAgentBase() {
  // Released without Terminate (the host let go): the same release, quietly.
  if (!terminating_) ReleaseAll();
}

host::InitializeResult ScanAgentBase::Initialize(std::shared_ptr<host::Context> obj,
                                                 const std::string& sCmd) {
  const auto alive = ui::KeepAlive(*this);
  try {
    ui::Screen().SetMousePointer(ui::mouse_pointer::kArrowHourglass);
    context_ = std::move(obj);
    // The saved report layout is cleared so a previous run's rows and columns do not carry over.
    report_rows_.clear();
    report_columns_.clear();
    // This needs context_ already set, because the options come from its information file.
    LoadProbeOptions();
    strings_ = i18n::UseStrings();
    long language = context_ ? context_->Language() : 0;
    i18n::SelectLanguage(language);
    auto library = FMC();
    auto common = MLB();
    // MLB and FMC have already reported their own failure; the context is let go as well.
    if (!library || !common) {
      ReleaseAll();
      return false;
    }
    library->Initialize();
    library->NewFeature(-1);
    library->SetInchMode(common->Inches());
    ReadCommandLine(sCmd);
    CreateWizard(context_ ? context_->Language() : 0);
    ui::Screen().SetMousePointer(ui::mouse_pointer::kDefault);
    if (form_) return true;
    // Without its wizard the agent cannot run: it lets go of the host too.
    ReleaseAll();
    return false;
  } catch (const Error& error) {
    // An Error keeps its number and source. Other exceptions are reported under
    // kMonitorErrorNumber with an empty source, and both paths then release everything and restore
    // the pointer.
    ReportUnexpected(error.Number(), error.Source(), i18n::DescribeError(error));
  } catch (const std::exception& error) {
    ReportUnexpected(kMonitorErrorNumber, "", error.what());
  }
  ReleaseAll();
  ui::Screen().SetMousePointer(ui::mouse_pointer::kDefault);
  return false;
}

void ScanAgentBase::ReportUnexpected(long number, const std::string& source,
                                     const std::string& description) {
  // Unlike ReportMonitorEvent, this still posts while terminating; the source is Source() with the
  // error's source in parentheses.
  if (!context_) return;
  try {
    context_->MonitorEventPost(
        host::kMonitorEventError,
        {host::Value(number), host::Value(Source() + " (" + source + ")"), description, ""});
  } catch (...) {
    // The report is best effort.
  }
}

void ScanAgentBase::CreateWizard(long language) {
  form_ = CreateWizardForm(WizardName());
  bool started = false;
  if (form_) {
    started = form_->Initialize(*this, language);
  }
  if (started) return;
  // A failed Initialize still unloads the form it created, and form_ is left empty so Initialize
  // returns false.
  ReportMonitorEvent(kMonitorErrorNumber, Source(), i18n::LoadResText(kStrWizardFailed));
  if (form_) form_->Unload();
  form_.reset();
}

void ScanAgentBase::LoadProbeOptions() {
  const std::string file = context_ ? context_->ProgramInformationFile() : std::string();
  // With no information file, the shared settings keep their current values.
  if (file.empty()) return;
  auto& settings = host::SharedScanSettings();
  // Soft probe is on only for "TRUE" in any case, so a missing key turns it off. Probe
  // compensation is on when its key is empty or missing.
  settings.soft_probe = platform::EqualsIgnoreCase(
      platform::ReadIniValue(file, kProbeSection, kSoftProbeKey), "TRUE");
  const std::string comp = platform::ReadIniValue(file, kProbeSection, kProbeCompKey);
  settings.probe_comp = comp.empty() || platform::EqualsIgnoreCase(comp, "TRUE");
}

void ScanAgentBase::WriteProbeOptions() {
  const std::string file = context_ ? context_->ProgramInformationFile() : std::string();
  if (file.empty()) return;
  const auto& settings = host::SharedScanSettings();
  // "True" and "False" are written, which the case-insensitive read above accepts.
  platform::WriteIniValue(file, kProbeSection, kSoftProbeKey,
                          settings.soft_probe ? "True" : "False");
  platform::WriteIniValue(file, kProbeSection, kProbeCompKey,
                          settings.probe_comp ? "True" : "False");
}

void ScanAgentBase::Terminate() {
  const auto alive = ui::KeepAlive(*this);
  // Setting the flag first stops MLB and FMC from creating objects again and silences monitor
  // reports during the release; the destructor then skips a second release.
  terminating_ = true;
  ReleaseAll();
}

void ScanAgentBase::ReleaseAll() noexcept {
  // Closing a form can run code that opens or closes others: take them out
  // one at a time.
  while (!open_forms_.empty()) {
    // The entry is moved out and erased before its close runs. A close that opens or forgets forms
    // therefore never touches it, and the loop re-checks for forms added meanwhile.
    auto close = std::move(open_forms_.begin()->second);
    open_forms_.erase(open_forms_.begin());
    try {
      if (close) close();
    } catch (...) {
      // Errors during release are ignored: the agent is going anyway.
    }
  }
  try {
    // form_ is moved out first, so it is empty even if Unload throws.
    if (auto form = std::move(form_)) form->Unload();
  } catch (...) {
  }
  try {
    ReleaseOwn();
  } catch (...) {
  }
  // The host objects go last, after the forms and ReleaseOwn, which may still use them.
  common_.reset();
  fmc_.reset();
  context_.reset();
  strings_ = i18n::StringsUse();
}

ScanAgentBase::OpenForm ScanAgentBase::Opened(std::function<void()> close) {
  // Ids only count up, so a stale handle cannot erase a newer form's entry.
  const int id = next_form_++;
  open_forms_.emplace(id, std::move(close));
  return OpenForm(weak_from_this(), id);
}

ScanAgentBase::OpenForm::~OpenForm() {
  // A moved-from handle has id -1. An entry ReleaseAll already took out makes the erase a no-op,
  // and a gone agent is skipped through the weak pointer.
  if (id_ < 0) return;
  if (auto agent = agent_.lock()) agent->open_forms_.erase(id_);
}

// ---------------------------------------------------------------- host objects

std::shared_ptr<host::CommonData> ScanAgentBase::MLB() {
  // A created object is cached. Without a context or while terminating, the current pointer is
  // returned unreported, and a failed creation is retried and reported again on the next call.
  if (common_ || !context_ || terminating_) return common_;
  try {
    auto common = host::Factory().CreateAs<host::CommonData>(host::progid::kCommonData);
    // An Initialize that returns false reaches the same report as a thrown Error; other exception
    // types propagate to the caller.
    if (common->Initialize(context_->CommonDataProcess(), context_->CommonDataHandle())) {
      common_ = std::move(common);
      return common_;
    }
  } catch (const Error&) {
    // Reported below.
  }
  ReportMonitorEvent(kMonitorErrorNumber, Source(), i18n::LoadResText(kStrCommonDataFailed));
  return nullptr;
}

std::shared_ptr<host::FeatureLibrary> ScanAgentBase::FMC() {
  if (fmc_ || !context_ || terminating_) return fmc_;
  try {
    auto library = host::Factory().CreateAs<host::FeatureLibrary>(host::progid::kFeatureLibrary);
    library->Initialize();
    fmc_ = std::move(library);
    return fmc_;
  } catch (const Error&) {
    ReportMonitorEvent(kMonitorErrorNumber, Source(), i18n::LoadResText(kStrFeatureLibraryFailed));
  }
  return nullptr;
}

void ScanAgentBase::ReportMonitorEvent(long number, const std::string& source,
                                       const std::string& text) {
  // Nothing reaches the host once Terminate has begun.
  if (!context_ || terminating_) return;
  try {
    context_->MonitorEventPost(host::kMonitorEventError,
                               {host::Value(number), host::Value(source), host::Value(text), ""});
  } catch (...) {
    // All failures ignored.
  }
}

}  // namespace kenvar::agent
