// FormDCC: Query MP, which fills X, Y, Z from the machine.
#include "dialogs/form_dcc.h"
#include "host/common_data.h"
#include "i18n/string_resources.h"
#include "platform/number_format.h"
#include "ui/controls/check_box.h"
#include "ui/controls/command_button.h"
#include "ui/controls/frame.h"
#include "ui/controls/label.h"
#include "ui/controls/text_box.h"
#include "ui/lifetime.h"

namespace kenvar::dialogs {
namespace {

constexpr long kStrMovePrompt = 113088;
constexpr long kStrTouchPrompt = 113089;

// What the jog-box query leaves in S7.
constexpr double kNoPoint = 0;
constexpr double kMoved = 1;

}  // namespace

// The machine is asked with "QP Q". A drive that was moved to takes the
// machine position ("IM"); a touch waits, beeping, until a point is taken.
// Any other answer, also one that ends a repeated query, is the point.
void FormDCC::QueryMP() {
  const auto alive = ui::KeepAlive(*this);
  cancel_ = false;
  ShowQueryPanel(true);
  while (const auto agent = Agent()) {
    agent->InternalSendCommand("QP Q", false);
    if (cancel_) {
      agent->InternalPostPriority("%&17=1");
      break;
    }
    // The agent or the dialog went away while the machine was asked.
    if (!IsLoaded() || !Visible()) break;
    const auto common = agent->MLB();
    if (!common) break;
    const double answer = common->S7();
    if (answer == kMoved && type_ == DccType::kDrive) {
      agent->InternalSendCommand("IM");
      FillPosition(common->s(2, 0), common->s(3, 0), common->s(4, 0));
      agent->InternalSendCommand("PO D");
      break;
    }
    if (answer == kNoPoint && type_ != DccType::kDrive) {
      agent->InternalSendCommand("BZ 3,5");
      continue;
    }
    FillPosition(common->s8(), common->s10(), common->s11());
    break;
  }
  if (IsLoaded()) ShowQueryPanel(false);
}

void FormDCC::ShowQueryPanel(bool querying) {
  querying_ = querying;
  if (querying) {
    Get<ui::Label>("lblMsg").SetCaption(
        i18n::LoadResText(type_ == DccType::kDrive ? kStrMovePrompt : kStrTouchPrompt));
  }
  Get<ui::Frame>("fraMessage").SetVisible(querying);
  Get<ui::Frame>("fraDefinition").SetVisible(!querying);
  for (const char* name : {"cmdSelectTip", "cmdInsert", "cmdClose"}) {
    Get<ui::CommandButton>(name).SetVisible(!querying);
  }
  auto& cancel = Get<ui::CommandButton>("cmdCancel");
  auto& close = Get<ui::CommandButton>("cmdClose");
  cancel.SetVisible(querying);
  auto& active = querying ? cancel : close;
  active.SetDefault(true);
  active.SetCancel(true);
}

void FormDCC::FillPosition(double x, double y, double z) {
  const double position[] = {x, y, z};
  for (int axis = kAxisX; axis <= kAxisZ; ++axis) {
    Incremental(axis).SetValue(ui::check_value::kUnchecked);
    Box(axis).SetText(platform::FormatNumber(position[axis], linear_format_));
  }
}

}  // namespace kenvar::dialogs
