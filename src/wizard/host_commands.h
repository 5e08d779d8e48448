#pragma once
// The few host commands the wizard pages send themselves: the DCC parameter
// queries, the machine's parameter dialogs ("AG Cemtra.Agent ..."), the
// working plane, and the probe teach with which the operator takes a point
// by hand. Every command goes through the agent's InternalSendCommand, which
// returns once the host has completed it, so the registers read afterwards
// hold its result.

#include <array>
#include <optional>
#include <string>

namespace kenvar::ui {
class TextBox;
}

namespace kenvar::wizard {

class WizardFrame;

// "BO", "CL" ...: sends the query and shows S7 in the field.
void QueryDccValue(WizardFrame& frame, const std::string& query, ui::TextBox& field);
// "TU", "TV": sends the query and shows S7, s8, s10 (X, Y, Z) in the fields.
void QueryDccVector(WizardFrame& frame, const std::string& query,
                    const std::array<ui::TextBox*, 3>& fields);
// "AG Cemtra.Agent <parameter>", then the query that refreshes the field.
void OpenDccDialog(WizardFrame& frame, const std::string& parameter, const std::string& query,
                   ui::TextBox& field);
void OpenDccDialog(WizardFrame& frame, const std::string& parameter, const std::string& query,
                   const std::array<ui::TextBox*, 3>& fields);
// 0 "XY", 1 "YZ", 2 "ZX"; sends the plane to the host when `send`, and
// always sets FMC.ActivePlane. Other indices do nothing.
void SelectWorkingPlane(WizardFrame& frame, int index, bool send);

// The host's working plane as an option index (0 "XY", 1 "YZ", 2 "ZX"),
// from the register of its first axis (MLB.s1: 2 X, 3 Y, 4 Z); -1 without
// one.
int HostPlaneIndex(const WizardFrame& frame);

struct TaughtPoint {
  std::array<double, 3> point{};
  std::array<double, 3> direction{};
};

// Between two position polls of a teach the loop waits this long.
inline constexpr int kTeachPollMilliseconds = 100;

// Asks the operator to take a point ("QU"), then polls the probe position
// ("IM") until the probe has moved more than 1 mm (0.03937 in) away: the
// direction of that move is the surface normal. With probe compensation the
// point is moved by the probe radius onto the surface. Ends without a point
// when the operator cancels, the agent is terminated, or a command fails.
std::optional<TaughtPoint> TeachPoint(WizardFrame& frame, const std::string& prompt);

}  // namespace kenvar::wizard
