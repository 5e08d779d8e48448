#pragma once
// The inspection report on the simulated host: a feature of the part is
// measured and fitted by the tests' own scan agent, then the report opens
// with an operator script the test fills.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "host/scan_settings.h"
#include "i18n/string_numbers.h"
#include "i18n/string_resources.h"
#include "inspection/form_inspection_rpt.h"
#include "platform/reg_entry.h"
#include "sim/defaults/report_layout_defaults.h"
#include "sim/operator/feature_scan.h"
#include "tests/inspection/report_test_agent.h"
#include "tests/sim/sim_test_support.h"
#include "ui/controls/text_box.h"
#include "ui/forms_operator_target.h"
#include "ui/operator_actions.h"
#include "ui/operator_script.h"

namespace kenvar::inspection::testing {

// Row indices of the layout model.
inline constexpr std::int16_t kRowX = 3, kRowY = 4, kRowDI = 6, kRowPS = 11, kRowRO = 14;

class ReportDialogTest : public sim::testing::SimHostTest {
 protected:
  void TearDown() override {
    host::SharedScanSettings() = host::ScanSettings{};
    sim::testing::SimHostTest::TearDown();
  }

  // Starts the host on the default part plus `part_items` and measures
  // `feature` of it.
  void Measure(const std::string& feature, const std::string& part_items = "") {
    agent.reset();
    host_.reset();  // one host at a time
    script_steps_ = 0;
    sim::SimHostOptions options;
    options.install_defaults = false;
    options.part = sim::ParsePart(std::string(sim::kDefaultPartSpec) + ";noise:0;" + part_items);
    host_ = sim::SimHost::Create(options);
    agent = std::make_shared<ReportTestAgent>();
    ASSERT_TRUE(agent->Initialize(host_->Attach(agent), "").ok);
    platform::RegEntry registry;
    sim::InstallReportLayoutDefaults(registry, agent->Context()->UserKey());
    sim::RunFeatureScan(
        *agent->FMC(), sim::PlanFeatureScan(host_->Core().machine.GetPart(), feature), dir_,
        [this](const host::Command& command) { agent->InternalSendCommand(command, true); });
    records_before_ = Records().size();
    agent->sent.clear();
  }

  // Opens the report; the script acts while it shows.
  std::int16_t Invoke() {
    form = std::make_shared<FormInspectionRpt>();
    return form->Invoke(0, agent, feature_name, false, false, rows, columns);
  }

  // The records the feature library holds after the measuring list.
  std::vector<std::string> Records() const {
    std::vector<std::string> texts;
    host::Record record;
    agent->FMC()->ResetCommandList();
    while (agent->FMC()->GetNextRecord(record)) texts.push_back(record.text);
    return texts;
  }
  std::vector<std::string> AppendedRecords() const {
    const auto all = Records();
    return {all.begin() + static_cast<std::ptrdiff_t>(records_before_), all.end()};
  }

  static ui::ControlRef Ref(const std::string& control, int index = -1) {
    return {kFormInspectionRptName, control, index};
  }
  static ui::ControlRef CellRef(int grid_row, int box) {
    return Ref("txtData", grid_row * kGridColumns + box);
  }
  ui::TextBox& Box(const std::string& control, int index = -1) const {
    return form->Get<ui::TextBox>(control, index);
  }
  // The grid's row titles without the mark every title starts with, "" for
  // a row that shows no report row.
  std::vector<std::string> RowTitles() const {
    const std::string mark = kRowTitleMark;
    const std::string unused = i18n::LoadResText(i18n::kStrUnusedTitle);
    std::vector<std::string> titles;
    for (int row = 0; row < kGridRows; ++row) {
      const std::string& title = Box("txtRowTitle", row).Text();
      EXPECT_EQ(title.substr(0, mark.size()), mark) << "row title " << row;
      const std::string shown = title.substr(std::min(mark.size(), title.size()));
      titles.push_back(shown == unused ? std::string() : shown);
    }
    return titles;
  }

  // The operator types `text` into a cell and leaves it for `next`.
  void Enter(const ui::ControlRef& cell, const std::string& text, const ui::ControlRef& next) {
    Step(forms.Click(cell));
    Step(forms.Type(cell, text));
    Step(forms.Click(next));
  }
  void Tab(const std::string& key) { Step(forms.ClickButton(Ref("tabReport"), key)); }
  void Press(const std::string& button) { Step(forms.Click(Ref(button))); }
  void Check(std::function<void()> check) { Step(ui::Do("check the report", std::move(check))); }
  // The first step waits for the report to show; every step waits until
  // the report waits for no host command.
  void Step(ui::Action action) {
    const bool first = script_steps_++ == 0;
    script.Add(std::move(action))
        .When(ui::When(
            [this, first] {
              const auto* shown = ui::FormsOperatorTarget::FindForm(kFormInspectionRptName);
              return (!first || (shown != nullptr && shown->Visible())) && agent->Idle();
            },
            "the report shows and waits for no host command"));
  }
  std::vector<std::string> MessageBoxes() const { return Entries("message box"); }

  std::shared_ptr<ReportTestAgent> agent;
  std::shared_ptr<FormInspectionRpt> form;
  std::string feature_name;
  SavedRows rows;
  SavedColumns columns;
  ui::FormsOperatorTarget target;
  ui::FormActions forms{target};
  ui::OperatorScript script{*loop_};
  std::size_t records_before_ = 0;
  int script_steps_ = 0;
};

}  // namespace kenvar::inspection::testing
