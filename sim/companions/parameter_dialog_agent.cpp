/*
 * Shows one machine parameter dialog and writes the operator's values back into the host's DCC
 * settings. Run picks the parameter from the command word, fills one box per value in the host's
 * unit and starts a timer. OK or the timer lead to Accept. Cancel or unloading the form lead to
 * Close(true). Close acts only once and reports completion; Terminate tears down the same state
 * without reporting.
 */
#include "sim/companions/parameter_dialog_agent.h"

#include <array>
#include <chrono>
#include <vector>

#include "platform/error.h"
#include "platform/number_text.h"
#include "sim/host/command_text.h"
#include "sim/output/number_text.h"
#include "ui/beep.h"
#include "ui/controls/command_button.h"
#include "ui/controls/text_box.h"
#include "ui/form.h"

namespace kenvar::sim::companions {

// One dialog: its word, whether its values are lengths or linear speeds
// (shown in the host's unit) and where they live.
struct DialogParameter {
  const char* word;
  bool scaled;
  // In each table row exactly one of single and triple is set, which is how Values returns one
  // pointer or three.
  double DccParameters::*single;
  Vec3 DccParameters::*triple;
};

namespace {

using P = DccParameters;
constexpr std::array<DialogParameter, 9> kParameters = {{
    {"BACKOFF", true, &P::backoff, nullptr},
    {"CLEARANCE", true, &P::clearance, nullptr},
    {"OVERDRIVE", true, &P::overdrive, nullptr},
    {"PROBESPEED", true, &P::probe_speed, nullptr},
    {"TABLESPEED", false, &P::table_speed, nullptr},
    {"TOUCHSPEED", true, &P::touch_speed, nullptr},
    {"ALTITUDE", true, &P::altitude, nullptr},
    {"MOVETOLERANCE", true, nullptr, &P::move_tolerance},
    {"TOUCHTOLERANCE", true, nullptr, &P::touch_tolerance},
}};

// An operator who does not answer accepts what the dialog shows.
constexpr auto kUnattendedAnswer = std::chrono::seconds(5);

std::vector<double*> Values(DccParameters& dcc, const DialogParameter& p) {
  if (p.single) return {&(dcc.*(p.single))};
  Vec3& v = dcc.*(p.triple);
  return {&v.x, &v.y, &v.z};
}

}  // namespace

ParameterDialogAgent::~ParameterDialogAgent() {
  if (timer_) ui::Loop().StopTimer(timer_);
}

bool ParameterDialogAgent::Run(const std::string& command_line) {
  const std::string word = Upper(Trim(command_line));
  for (const auto& p : kParameters) {
    if (word == p.word) parameter_ = &p;
  }
  if (!parameter_) throw Error(5, Name(), "no parameter dialog \"" + command_line + "\"");
  const auto core = core_.lock();
  if (!core) throw Error(429, Name(), "the host has closed");
  // Boxes show the stored value divided by this factor, and Accept multiplies back; with a factor
  // of 25.4, a stored 12.7 shows as 0.5.
  const double unit = parameter_->scaled ? core->machine.UnitFactor() : 1.0;
  form_ = std::make_shared<ui::Form>("frmCemtraParameter");
  form_->SetCaption(parameter_->word);
  int index = 0;
  for (double* value : Values(core->machine.Settings().dcc, *parameter_)) {
    std::string text;
    output::AppendCompact(text, *value / unit);
    form_->Add<ui::TextBox>("txtValue", index++).SetText(text);
  }
  form_->Add<ui::CommandButton>("cmdOK").on_click = [this] { Accept(); };
  form_->Add<ui::CommandButton>("cmdCancel").on_click = [this] { Close(true); };
  // Any other way of closing the form counts as Cancel; Close clears this handler before its own
  // Unload so it is not called back.
  form_->on_unload = [this](int&) { Close(true); };
  form_->Show();
  // timer_ is zeroed before Accept so that Close does not stop a timer that has already fired.
  timer_ = ui::Loop().StartTimer(kUnattendedAnswer, false, [this] {
    timer_ = 0;
    Accept();
  });
  // The AG command stays open until Close calls Finish.
  return false;
}

// Stores the entered values when every one is a number not below zero;
// otherwise beeps and leaves the dialog open.
void ParameterDialogAgent::Accept() {
  const auto core = core_.lock();
  // A closed dialog or a host that has gone ends as cancelled; a repeated Close returns at once.
  if (closed_ || !core) return Close(true);
  const double unit = parameter_->scaled ? core->machine.UnitFactor() : 1.0;
  auto targets = Values(core->machine.Settings().dcc, *parameter_);
  std::vector<double> entered;
  // Every box is checked before any value is stored, so one entry such as "-1" or "abc" leaves all
  // settings unchanged.
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const auto& box = form_->Get<ui::TextBox>("txtValue", static_cast<int>(i));
    const auto value = platform::ParseNumber(Trim(box.Text()), '.');
    if (!value || *value < 0) {
      ui::Beep();
      return;
    }
    entered.push_back(*value * unit);
  }
  for (std::size_t i = 0; i < targets.size(); ++i) *targets[i] = entered[i];
  Close(false);
}

void ParameterDialogAgent::Close(bool cancelled) {
  if (closed_) return;
  closed_ = true;
  if (timer_) ui::Loop().StopTimer(timer_);
  timer_ = 0;
  if (form_) {
    form_->on_unload = nullptr;
    form_->Unload();
  }
  Finish(cancelled);
}

void ParameterDialogAgent::Terminate() {
  // closed_ is set first, so the on_unload handler's Close returns at once and no completion is
  // reported.
  if (!closed_) {
    closed_ = true;
    if (timer_) ui::Loop().StopTimer(timer_);
    timer_ = 0;
    if (form_) form_->Unload();
  }
  CompanionAgent::Terminate();
}

}  // namespace kenvar::sim::companions
