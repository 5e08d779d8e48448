// kenvar insert-dcc: opens the insert-DCC-command dialog on the simulated
// host with an operator who carries out the steps of the command line in
// order, and prints each record the dialog inserts.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "command_registry.h"
#include "dialogs/form_dcc.h"
#include "dialogs/form_select_tip.h"
#include "host/feature_library.h"
#include "machine_options.h"
#include "option_values.h"
#include "scan_agent_session.h"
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
    "insert-dcc [--rotary] [--machine ipp://HOST[:PORT] [--home] [--ipp-log FILE]] STEP...  (STEP: "
    "--type touch|drive|drive-touch, --axis A=VALUE,\n"
    "      --incremental A=on|off, --wait-move on|off, --answer yes|no,\n"
    "      --query-mp X,Y,Z|cancel, --tip NAME, --insert)";
constexpr const char* kDcc = dialogs::kFormDCCName;
constexpr const char* kTip = dialogs::kFormSelectTipName;
constexpr int kAnswerOk = 1, kAnswerYes = 6, kAnswerNo = 7;
// The record types of an inserted move and point, and the key that appends.
constexpr int kMoveType = 11, kPointType = 75;
constexpr const char* kEndKey = "END";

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
  const auto fields = Fields(text);
  if (fields.size() != 3) throw UsageError{step + ": expected X,Y,Z or cancel"};
  double xyz[3];
  for (int i = 0; i < 3; ++i) {
    std::string typed;
    if (auto why = TakeNumber(fields[i], kCoordinate, typed); !why.empty()) {
      throw UsageError{why.insert(0, step + ": ")};
    }
    xyz[i] = std::stod(typed);
  }
  return sim::Vec3{xyz[0], xyz[1], xyz[2]};
}

// The operator of the command line: each step of the command line becomes
// one or more script steps, named after it so a step that cannot act is
// reported by its own words.
class DccOperator {
 public:
  // First the dialog is opened (`open`, posted once the scan agent's wizard
  // waits for the operator).
  DccOperator(std::weak_ptr<dialogs::FormDCC> dialog, std::function<void()> open)
      : dialog_(std::move(dialog)) {
    op_.Add(ui::Do("opening the dialog", [open = std::move(open)] { ui::Loop().Post(open); }))
        .When(ui::When([this] { return session_.agent && WizardBusy(*session_.agent).empty(); },
                       "the scan agent's wizard waits for the operator"));
  }
  // The host and agent the operator works with (steps are read first, so
  // that a usage error starts no host).
  void SetSession(ScanAgentSession session) { session_ = std::move(session); }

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
      std::string typed;
      if (auto why = TakeNumber(text, kCoordinate, typed); !why.empty()) {
        throw UsageError{why.insert(0, step + ": ")};
      }
      return Act(step, TypeInto(std::string("txt") + dialogs::kDccAxisLetters[axis], typed));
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
  // Close, then the wizard cancelled: the host ends the agent.
  void Finish(const bool& closed) {
    op_.Add(Named("closing the dialog", forms_.Click({kDcc, "cmdClose"}))).When(DialogIdle());
    op_.Add(Named("cancelling the wizard", AtWaitingWizard(session_, forms_, "cmdCancel")))
        .When(ui::When([&closed] { return closed; }, "the dialog has closed"));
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
    session_.host->OperatorMoveTo(at);
    const auto dialog = dialog_.lock();
    if (dialog && dialog->Type() == dialogs::DccType::kDrive) {
      session_.host->OperatorAnswerJogBox(sim::JogAnswer::kMoved);
      return {};
    }
    if (!session_.host->OperatorTakePoint()) return "the probe found no surface below the position";
    session_.host->OperatorAnswerJogBox(sim::JogAnswer::kPoint);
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

  ScanAgentSession session_;
  std::weak_ptr<dialogs::FormDCC> dialog_;
  ui::FormsOperatorTarget target_;
  ui::FormActions forms_{target_};
  ui::OperatorScript op_;
  bool yes_ = true;
};

// Every step is an option given as often as needed, in the order given.
std::optional<int> ParseSteps(const std::vector<std::string>& args, sim::SimHostOptions& options,
                              DccOperator& op) {
  CommandLine line("insert-dcc", kUsage);
  MachineOptions machine;
  AddMachineOptions(line, machine);
  int steps = 0;
  line.CheckedSwitch("--rotary", [&options, &steps] {
    options.machine.rotary_table = true;
    return steps == 0 ? std::string() : "--rotary comes before the steps";
  });
  const auto step = [&op, &steps](const std::string& option) {
    return [&op, &steps, option](const std::string& value) {
      ++steps;
      try {
        op.AddStep(option, value);
      } catch (const UsageError& error) {
        return error.why;
      }
      return std::string();
    };
  };
  for (const char* option :
       {"--type", "--axis", "--incremental", "--wait-move", "--answer", "--query-mp", "--tip"}) {
    line.Value(option, step(option), true);
  }
  line.Switch(
      "--insert", [&step] { step("--insert")(""); }, true);
  if (const auto status = line.Parse(args)) return status;
  if (steps == 0) return line.UsageError("no step given");
  if (const auto why = CheckMachineOptions(machine); !why.empty()) return line.UsageError(why);
  options.link = MachineLink(machine);
  return std::nullopt;
}

// The records the dialog inserted into the agent's command list, as each
// record's type and text ("75 SU INTERNAL,Z-2.5").
std::vector<std::string> InsertedRecords(agent::VododAzaz& agent) {
  std::vector<std::string> lines;
  const auto fmc = agent.FMC();
  if (!fmc) return lines;
  fmc->ResetCommandList();
  for (host::Record record; fmc->GetNextRecord(record);) {
    if ((record.flags & host::kRecordInserted) == 0) continue;
    const int type = (record.flags & host::kRecordPoint) != 0 ? kPointType : kMoveType;
    lines.push_back(std::to_string(type) + " " + record.text);
  }
  return lines;
}

int RunInsertDcc(const std::vector<std::string>& args) {
  sim::SimHostOptions options;
  ui::ScopedHeadlessLoop loop;
  const auto dialog = std::make_shared<dialogs::FormDCC>();
  ScanAgentSession session;
  std::optional<std::vector<std::string>> inserted;  // read once the dialog has closed
  bool closed = false;
  DccOperator op(dialog, [&] {
    dialog->Initialize(session.agent, false, false);
    dialog->SetInsertKey(kEndKey);
    dialog->ShowModal();
    dialog->Terminate();
    inserted = InsertedRecords(*session.agent);
    closed = true;
  });
  if (const auto status = ParseSteps(args, options, op)) return *status;
  session = StartScanAgent(std::move(options));
  op.SetSession(session);
  op.Finish(closed);
  std::string stuck;
  try {
    loop->WaitUntil([&] { return closed && session.agent->Terminating(); },
                    "the insert dialog and the scan agent's end");
  } catch (const ui::StuckRun& error) {
    stuck = error.Report();
  }
  for (const auto& line : inserted ? *inserted : InsertedRecords(*session.agent)) {
    std::printf("%s\n", line.c_str());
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
