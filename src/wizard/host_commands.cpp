#include "wizard/host_commands.h"

#include <cmath>

#include "platform/number_format.h"
#include "ui/controls/text_box.h"
#include "ui/event_loop.h"
#include "wizard/wizard_frame.h"

namespace kenvar::wizard {
namespace {

constexpr const char* kPlanes[] = {"XY", "YZ", "ZX"};
constexpr double kInchPerMillimetre = 0.03937007874015748;

// Sends through the agent; false when the window no longer has one.
bool Send(WizardFrame& frame, const std::string& command) {
  const auto agent = frame.Agent();
  if (!agent) return false;
  agent->InternalSendCommand(command);
  return true;
}

void Show(WizardFrame& frame, ui::TextBox& field, double value) {
  field.SetText(platform::FormatNumber(value, frame.NumberFormat()));
}

// The teach ends early when the window lost its agent (terminated) or the
// operator left the page (Cancel, Next or Back: the agent keeps the click,
// and the page's further commands post nothing).
bool TeachInterrupted(const WizardFrame& frame) {
  const auto agent = frame.Agent();
  return !agent || agent->Cancel() || agent->Advance() || agent->bAck();
}

// The taught position registers s(2..4, 0).
std::array<double, 3> Position(const host::CommonData& mlb) {
  return {mlb.s(2, 0), mlb.s(3, 0), mlb.s(4, 0)};
}

// Waits on the loop (no CPU) until the poll interval passed or the teach
// was interrupted.
void WaitBeforePoll(const WizardFrame& frame) {
  auto& loop = ui::Loop();
  auto elapsed = std::make_shared<bool>(false);
  const ui::TimerId timer = loop.StartTimer(std::chrono::milliseconds(kTeachPollMilliseconds),
                                            false, [elapsed] { *elapsed = true; });
  try {
    loop.WaitUntil([&] { return *elapsed || TeachInterrupted(frame); }, "teach poll");
  } catch (...) {
    loop.StopTimer(timer);
    throw;
  }
  if (!*elapsed) loop.StopTimer(timer);
}

}  // namespace

void QueryDccValue(WizardFrame& frame, const std::string& query, ui::TextBox& field) {
  if (!Send(frame, query) || !frame.MLB()) return;
  Show(frame, field, frame.MLB()->S7());
}

void QueryDccVector(WizardFrame& frame, const std::string& query,
                    const std::array<ui::TextBox*, 3>& fields) {
  if (!Send(frame, query) || !frame.MLB()) return;
  const auto& mlb = *frame.MLB();
  const double values[] = {mlb.S7(), mlb.s8(), mlb.s10()};
  for (int i = 0; i < 3; ++i) Show(frame, *fields[i], values[i]);
}

void OpenDccDialog(WizardFrame& frame, const std::string& parameter, const std::string& query,
                   ui::TextBox& field) {
  if (Send(frame, "AG Cemtra.Agent " + parameter)) QueryDccValue(frame, query, field);
}

void OpenDccDialog(WizardFrame& frame, const std::string& parameter, const std::string& query,
                   const std::array<ui::TextBox*, 3>& fields) {
  if (Send(frame, "AG Cemtra.Agent " + parameter)) QueryDccVector(frame, query, fields);
}

void SelectWorkingPlane(WizardFrame& frame, int index, bool send) {
  if (index < 0 || index >= static_cast<int>(std::size(kPlanes))) return;
  const std::string plane = kPlanes[index];
  if (send) Send(frame, plane);
  if (const auto& fmc = frame.FMC()) fmc->SetActivePlane(plane);
}

int HostPlaneIndex(const WizardFrame& frame) {
  constexpr long kFirstAxisRegister = 2;  // registers 2, 3, 4 stand for X, Y, Z
  const auto& mlb = frame.MLB();
  const long index = mlb ? mlb->s1() - kFirstAxisRegister : -1;
  return index >= 0 && index < static_cast<long>(std::size(kPlanes)) ? static_cast<int>(index) : -1;
}

std::optional<TaughtPoint> TeachPoint(WizardFrame& frame, const std::string& prompt) {
  // The window keeps its host objects until it unloads; hold them for the
  // whole teach, which waits.
  const auto mlb = frame.MLB();
  const auto fmc = frame.FMC();
  if (!mlb || !fmc) return std::nullopt;
  if (!Send(frame, "PR") || TeachInterrupted(frame)) return std::nullopt;
  const double radius = mlb->S7() / 2;
  if (!Send(frame, "QU @" + prompt + "@,$C") || TeachInterrupted(frame) || mlb->S0() != 0) {
    return std::nullopt;
  }
  const std::array<double, 3> touched = Position(*mlb);
  const double limit = fmc->InchMode() ? kInchPerMillimetre : 1.0;
  std::array<double, 3> away{};
  double distance = 0;
  while (true) {
    if (!Send(frame, "IM") || TeachInterrupted(frame) || mlb->S0() != 0) return std::nullopt;
    const std::array<double, 3> now = Position(*mlb);
    for (int i = 0; i < 3; ++i) away[i] = now[i] - touched[i];
    distance = std::sqrt(away[0] * away[0] + away[1] * away[1] + away[2] * away[2]);
    if (distance > limit) break;
    WaitBeforePoll(frame);
    if (TeachInterrupted(frame)) return std::nullopt;
  }
  TaughtPoint taught;
  const double offset = frame.ProbeCompState() ? radius : 0;
  for (int i = 0; i < 3; ++i) {
    taught.direction[i] = away[i] / distance;
    taught.point[i] = touched[i] - offset * taught.direction[i];
  }
  return taught;
}

}  // namespace kenvar::wizard
