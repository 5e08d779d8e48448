// kenvar insert-dcc: opens the insert-DCC-command dialog on the simulated
// host with an operator who carries out the steps of the command line in
// order, and prints each record the dialog inserts.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "command_registry.h"
#include "dialogs/form_dcc.h"
#include "dialogs/form_select_tip.h"
#include "host/common_data.h"
#include "host/context.h"
#include "host/feature_library.h"
#include "host/object_factory.h"
#include "host/prog_ids.h"
#include "host/runless_scan_agent.h"
#include "i18n/string_resources.h"
#include "platform/number_text.h"
#include "sim/host/sim_host.h"
#include "ui/controls/text_box.h"
#include "ui/dialog_services.h"
#include "ui/forms_operator_target.h"
#include "ui/headless_event_loop.h"
#include "ui/operator_actions.h"
#include "ui/operator_script.h"

namespace kenvar::app {
namespace {

constexpr const char* kUsage =
    "insert-dcc [--rotary] STEP...  (STEP: --type touch|drive|drive-touch, --axis A=VALUE,\n"
    "      --incremental A=on|off, --wait-move on|off, --answer yes|no,\n"
    "      --query-mp X,Y,Z|cancel, --tip NAME, --insert)";
constexpr const char* kDcc = dialogs::kFormDCCName;
constexpr const char* kTip = dialogs::kFormSelectTipName;
constexpr int kAnswerOk = 1, kAnswerYes = 6, kAnswerNo = 7;

// The scan agent the dialog works for: it posts to the simulated host and
// waits as an agent does, keeps the flags and texts the host and dialogs set,
// and prints what the dialog inserts. It runs no wizard and no scan.
class InsertDccAgent : public host::RunlessScanAgent {
 public:
  host::InitializeResult Initialize(std::shared_ptr<host::Context> context,
                                    const std::string&) override {
    context_ = std::move(context);
    i18n::ResetStrings();
    long language = context_->Language();
    i18n::SelectLanguage(language);
    return true;
  }
  void Terminate() override { context_.reset(); }
  void CommandComplete(std::int32_t) override { waiting_ = false; }
  std::string Name() const override { return "kenvar insert-dcc"; }

  void InternalSendCommand(const host::Command& command,
                           std::optional<bool> report_errors) override {
    if (!context_) return;
    SetCancel(false);
    SetbAck(false);
    SetAdvance(false);
    waiting_ = true;
    const auto id = context_->CommandPost(command, true, report_errors.value_or(true));
    ui::Loop().WaitUntil([this] { return !waiting_ || Cancel() || bAck() || Advance(); },
                         command.Describe());
    if (waiting_) context_->CommandAbort(id);
    waiting_ = false;
  }
  void InternalPostPriority(const host::Command& command) override {
    if (context_) context_->CommandPostPriority(command);
  }
  std::shared_ptr<host::Context> Context() const override { return context_; }
  std::shared_ptr<host::FeatureLibrary> FMC() override { return nullptr; }
  std::shared_ptr<host::CommonData> MLB() override {
    if (!common_ && context_) {
      auto common = host::Factory().CreateAs<host::CommonData>(host::progid::kCommonData);
      if (common->Initialize(context_->CommonDataProcess(), context_->CommonDataHandle())) {
        common_ = std::move(common);
      }
    }
    return common_;
  }
  std::shared_ptr<host::CommonData> CallbackCommon() const override { return common_; }
  void InternalInsertCommand(const std::string&, const std::string& command, int type) override {
    if (command.empty()) return;
    std::printf("%d %s\n", type, command.c_str());
    std::fflush(stdout);
  }

 private:
  std::shared_ptr<host::Context> context_;
  std::shared_ptr<host::CommonData> common_;
  bool waiting_ = false;
};

struct UsageError {
  std::string why;
};

bool OnOff(const std::string& step, const std::string& value) {
  if (value == "on") return true;
  if (value == "off") return false;
  throw UsageError{step + ": expected on or off"};
}

// "X=12.5" -> the axis index and "12.5"; `axes` is how many of X Y Z W I J K qualify.
std::pair<int, std::string> AxisValue(const std::string& step, const std::string& text, int axes) {
  const auto equals = text.find('=');
  if (equals == 1) {
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    for (int axis = 0; axis < axes; ++axis) {
      if (*dialogs::kDccAxisLetters[axis] == letter) return {axis, text.substr(2)};
    }
  }
  throw UsageError{step + ": expected an axis of " +
                   std::string("XYZWIJK").substr(0, static_cast<std::size_t>(axes)) +
                   " and =VALUE"};
}

std::optional<sim::Vec3> QueryPosition(const std::string& step, const std::string& text) {
  if (text == "cancel") return std::nullopt;
  double xyz[3];
  std::size_t start = 0;
  for (int i = 0; i < 3; ++i) {
    const auto end = i < 2 ? text.find(',', start) : text.size();
    const auto value = end == std::string::npos
                           ? std::nullopt
                           : platform::ParseNumber(text.substr(start, end - start), '.');
    if (!value) throw UsageError{step + ": expected X,Y,Z or cancel"};
    xyz[i] = *value;
    start = end + 1;
  }
  return sim::Vec3{xyz[0], xyz[1], xyz[2]};
}

// The operator of the command line: each step of the command line becomes
// one or more script steps, named after it so a step that cannot act is
// reported by its own words.
class DccOperator {
 public:
  explicit DccOperator(std::weak_ptr<dialogs::FormDCC> dialog) : dialog_(std::move(dialog)) {}
  // The host whose machine the operator works at (steps are read first, so
  // that a usage error starts no host).
  void SetHost(std::shared_ptr<sim::SimHost> host) { host_ = std::move(host); }

  void AddStep(const std::string& option, const std::string& value) {
    const std::string step = value.empty() ? option : option + " " + value;
    if (option == "--type") {
      static const char* const kTypes[] = {"touch", "drive", "drive-touch"};
      for (int i = 0; i < 3; ++i) {
        if (value == kTypes[i]) return Act(step, forms_.Click({kDcc, "optType", i}));
      }
      throw UsageError{step + ": expected touch, drive or drive-touch"};
    }
    if (option == "--axis") {
      const auto [axis, text] = AxisValue(step, value, dialogs::kDccAxisCount);
      return Act(step, TypeInto(std::string("txt") + dialogs::kDccAxisLetters[axis], text));
    }
    if (option == "--incremental") {
      const auto [axis, state] = AxisValue(step, value, dialogs::kDccIncrementalAxes);
      return Check(step, std::string("chkIncr") + dialogs::kDccAxisLetters[axis],
                   OnOff(step, state));
    }
    if (option == "--wait-move") return Check(step, "chkWaitMove", OnOff(step, value));
    if (option == "--answer") {
      if (value != "yes" && value != "no") throw UsageError{step + ": expected yes or no"};
      yes_ = value == "yes";
      return;
    }
    if (option == "--query-mp") return QueryMP(step, QueryPosition(step, value));
    if (option == "--tip") {
      Act(step, forms_.Click({kDcc, "cmdSelectTip"}));
      op_.Add(Named(step, forms_.ChooseItem({kTip, "lvProbes"}, {value}))).When(Showing(kTip));
      op_.Add(Named(step, forms_.Click({kTip, "cmdOK"})));
      return;
    }
    if (option == "--insert") return Act(step, forms_.Click({kDcc, "cmdInsert"}));
    throw UsageError{"unknown step " + option};
  }
  void Finish() {
    op_.Add(Named("closing the dialog", forms_.Click({kDcc, "cmdClose"}))).When(DialogIdle());
  }

  // Why the run did not finish ("" when every step acted).
  std::string Problem(const std::string& stuck) const {
    if (!op_.Failure().empty()) return op_.Failure();
    if (!op_.Finished()) return op_.Describe();
    return stuck;
  }

 private:
  static ui::Action Named(const std::string& step, ui::Action action) {
    action.what = step;
    return action;
  }
  // One act once the dialog is idle, then an answer to a question it raised.
  void Act(const std::string& step, ui::Action action) {
    op_.Add(Named(step, std::move(action))).When(DialogIdle());
    op_.Add(Named(step, AnswerQuestion(yes_)));
  }
  void Check(const std::string& step, const std::string& box, bool on) {
    const ui::ControlRef ref(kDcc, box);
    Act(step, ui::Action{step, [this, ref] { return target_.CannotAct(ref); },
                         [this, ref, on] {
                           const bool checked = target_.Property(ref, "Value") == "1";
                           return checked == on ? std::string() : target_.Click(ref);
                         }});
  }
  // Focuses the box, selects its text and types over it key by key.
  ui::Action TypeInto(const std::string& box, const std::string& text) {
    const ui::ControlRef ref(kDcc, box);
    return ui::Action{box, [this, ref] { return target_.CannotAct(ref); },
                      [this, ref, text] {
                        if (auto why = target_.Click(ref); !why.empty()) return why;
                        if (const auto dialog = dialog_.lock()) {
                          ui::SelectAllText(dialog->Get<ui::TextBox>(ref.control), true);
                        }
                        for (const char ch : text) {
                          if (auto why = target_.PressKey(ref, static_cast<unsigned char>(ch));
                              !why.empty()) {
                            return why;
                          }
                        }
                        return std::string();
                      }};
  }
  void QueryMP(const std::string& step, std::optional<sim::Vec3> position) {
    op_.Add(Named(step, forms_.Click({kDcc, "cmdQueryMP"}))).When(DialogIdle());
    const ui::Guard querying = ui::When(
        [this] {
          const auto dialog = dialog_.lock();
          return dialog && dialog->Querying();
        },
        "Query MP waits for the machine");
    if (!position) {
      op_.Add(Named(step, forms_.Click({kDcc, "cmdCancel"}))).When(querying);
      return;
    }
    op_.Add(ui::Action{step, [] { return std::string(); },
                       [this, at = *position] { return AtTheJogBox(at); }})
        .When(querying);
  }
  // Moves to the position; a drive confirms it there, a touch takes a point
  // from it (straight down).
  std::string AtTheJogBox(const sim::Vec3& at) {
    host_->OperatorMoveTo(at);
    const auto dialog = dialog_.lock();
    if (dialog && dialog->Type() == dialogs::DccType::kDrive) {
      host_->OperatorAnswerJogBox(sim::JogAnswer::kMoved);
      return {};
    }
    if (!host_->OperatorTakePoint()) return "the probe found no surface below the position";
    host_->OperatorAnswerJogBox(sim::JogAnswer::kPoint);
    return {};
  }
  // Answers the question showing, if any: yes or no, or OK for a message.
  ui::Action AnswerQuestion(bool yes) {
    return ui::Action{"answer", [] { return std::string(); },
                      [this, yes] {
                        ui::Form* box = ui::FormsOperatorTarget::FindForm("frmMessageBox");
                        if (box == nullptr || !box->Visible()) return std::string();
                        if (forms_.AnswerMessage(yes ? kAnswerYes : kAnswerNo).perform().empty()) {
                          return std::string();
                        }
                        return forms_.AnswerMessage(kAnswerOk).perform();
                      }};
  }
  static ui::Guard Showing(const char* form) {
    return ui::When(
        [form] {
          const ui::Form* shown = ui::FormsOperatorTarget::FindForm(form);
          return shown != nullptr && shown->Visible();
        },
        std::string(form) + " shows");
  }
  ui::Guard DialogIdle() const {
    return ui::When(
        [this] {
          const auto dialog = dialog_.lock();
          return dialog && dialog->Visible() && !dialog->Querying();
        },
        "the dialog shows and waits for the operator");
  }

  std::shared_ptr<sim::SimHost> host_;
  std::weak_ptr<dialogs::FormDCC> dialog_;
  ui::FormsOperatorTarget target_;
  ui::FormActions forms_{target_};
  ui::OperatorScript op_;
  bool yes_ = true;
};

int RunInsertDcc(const std::vector<std::string>& args) {
  sim::SimHostOptions options;
  std::size_t first = 0;
  if (!args.empty() && args[0] == "--rotary") {
    options.machine.rotary_table = true;
    first = 1;
  }
  ui::ScopedHeadlessLoop loop;
  const auto dialog = std::make_shared<dialogs::FormDCC>();
  DccOperator op(dialog);
  try {
    if (first == args.size()) throw UsageError{"no step given"};
    for (std::size_t i = first; i < args.size(); ++i) {
      const std::string& option = args[i];
      const bool takes_value = option != "--insert";
      if (takes_value && i + 1 >= args.size()) throw UsageError{option + ": missing value"};
      op.AddStep(option, takes_value ? args[++i] : std::string());
    }
  } catch (const UsageError& error) {
    std::fprintf(stderr, "kenvar insert-dcc: %s\nusage: kenvar %s\n", error.why.c_str(), kUsage);
    return 2;
  }
  op.Finish();
  const auto host = sim::SimHost::Create(std::move(options));
  op.SetHost(host);
  const auto agent = std::make_shared<InsertDccAgent>();
  agent->Initialize(host->Attach(agent), "");
  std::string stuck;
  bool done = false;
  loop->Post([&] {
    dialog->Initialize(agent, false, false);
    dialog->SetInsertKey("END");
    dialog->ShowModal();
    dialog->Terminate();
    done = true;
  });
  try {
    loop->WaitUntil([&] { return done; }, "the insert dialog");
  } catch (const ui::StuckRun& error) {
    stuck = error.Report();
  }
  if (const std::string problem = op.Problem(stuck); !problem.empty()) {
    std::fprintf(stderr, "kenvar insert-dcc: %s\n", problem.c_str());
    return 1;
  }
  return 0;
}

CommandRegistration registration{
    "insert-dcc", kUsage,
    "open the insert DCC command dialog on the simulated CMM host, carry out the steps as the "
    "operator and print the inserted records",
    RunInsertDcc};

}  // namespace
}  // namespace kenvar::app
