// The scan agents on the simulated host, created by ProgID as the host does,
// walking their wizard (the tests' own form) forward, back and to cancel.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "agent/agent_registry.h"
#include "agent/measure.h"
#include "agent/vodod_azaz.h"
#include "host/object_factory.h"
#include "host/prog_ids.h"
#include "sim/host/sim_host.h"
#include "support/headless_test.h"
#include "tests/agent/test_wizard_form.h"
#include "ui/operator_script.h"
#include "ui/transcript.h"

namespace kenvar::agent {
namespace {

using testing::TestWizardForm;

// Test data file; Walk gives it to the wizard as its target file only after the agent has created
// the form.
const std::string kTargets = std::string(KENVAR_TEST_DATA_DIR) + "/agent/four_targets.trg";

// Each test gets a fresh simulated host from `host_`. Any static test-form state a test changes is
// undone in TearDown, so cases do not leak into each other.
class ScanAgentWalk : public ui::HeadlessLoopTest {
 protected:
  // Registers the agents and the test form under both wizard names, so either ProgID opens a
  // TestWizardForm. Resetting the shared scan settings means one case's output format or no-code
  // flag never carries over to the next.
  void SetUp() override {
    RegisterAgents();
    TestWizardForm::RegisterFor(kWizardVododAzaz);
    TestWizardForm::RegisterFor(kWizardUnknown);
    TestWizardForm::InitializeAnswer() = true;
    host::SharedScanSettings() = {};
  }
  // TestWizardForm keeps its page commands and last instance in statics that outlive the fixture.
  // Without these resets, ButtonDuringPageCommands' "BO","CL","OD" would be posted by every later
  // walk.
  void TearDown() override {
    TestWizardForm::DefaultPageCommands().clear();
    TestWizardForm::Last().reset();
    ui::HeadlessLoopTest::TearDown();
  }

  // Starts the agent and presses `buttons` ("next", "back", "cancel"), one
  // after each page the wizard loads (or, for a button given in `during`,
  // as soon as that page's own command is posted); returns the walk as the
  // host and the wizard saw it.
  std::vector<std::string> Walk(const char* prog_id, const std::string& command_line,
                                const std::vector<std::string>& buttons,
                                const std::map<std::size_t, std::string>& during = {}) {
    // While `scoped` lives, wizard events and posted commands are recorded into `transcript`;
    // Render and TimesPosted read it afterwards.
    ui::Transcript transcript;
    ui::ScopedTranscript scoped(transcript);
    ui::OperatorScript script(*loop_);
    // Each button becomes one scripted step. Its trigger is the posting of the named command when
    // its index is in `during`, otherwise the agent waiting for the operator. For example, with
    // {{1, "BO"}} the second button fires as soon as "BO" is posted, not when the page settles.
    for (std::size_t index = 0; index < buttons.size(); ++index) {
      const std::string& button = buttons[index];
      const auto command = during.find(index);
      script.Add(ui::Do(button, [this, button] { Press(button); }))
          .When(command != during.end()
                    ? ui::CommandPosted(command->second)
                    : ui::When([this] { return Waiting(); }, "the agent waits for the operator"));
    }
    // The script is built before the agent starts, so every trigger is already armed when the
    // first page loads.
    agent_ = host_->StartAgent(prog_id, command_line);
    // The form exists only once the agent has created it, so `target_file` can be set no earlier
    // than this.
    loop_->WaitUntil([] { return TestWizardForm::Last() != nullptr; }, "test: the wizard");
    TestWizardForm::Last()->target_file = kTargets;
    // The form unloading marks the end of a walk, cancelled or not. The raw render is kept for
    // TimesPosted.
    loop_->WaitUntil([] { return TestWizardForm::Last()->unloaded; }, "test: the agent ends");
    rendered_ = transcript.Render();
    return Render(transcript);
  }

  // How often `text` was posted in the last walk.
  int TimesPosted(const std::string& text) const {
    // Matches the JSON field "text":"<text>" in the rendered transcript. Restarting the search at
    // at + 1 counts every occurrence, for example 2 for "CL" when pages 1 and 3 each post it.
    const std::string needle = "\"text\":\"" + text + "\"";
    int count = 0;
    for (auto at = rendered_.find(needle); at != std::string::npos;
         at = rendered_.find(needle, at + 1)) {
      ++count;
    }
    return count;
  }

  // False until StartAgent has returned, so a script condition checked earlier never dereferences
  // a null agent.
  bool Waiting() const {
    return agent_ && dynamic_cast<ScanAgentBase&>(*agent_).WaitingForOperator();
  }

  // The reference dynamic_cast throws std::bad_cast if the agent is not a ScanAgentBase. A button
  // name other than the three listed sets nothing.
  void Press(const std::string& button) {
    auto& agent = dynamic_cast<ScanAgentBase&>(*agent_);
    if (button == "next") agent.SetAdvance(true);
    if (button == "back") agent.SetbAck(true);
    if (button == "cancel") agent.SetCancel(true);
  }

  // Keeps only wizard events and agent-complete entries. Wizard lines have no prefix ("page=2
  // back=true"); completion lines start with the kind and a colon ("agent
  // complete:cancelled=false"), with no space after the colon.
  static std::vector<std::string> Render(const ui::Transcript& transcript) {
    std::vector<std::string> lines;
    for (const auto& entry : transcript.Entries()) {
      if (entry.kind != testing::kWizardEvent &&
          entry.kind != ui::transcript_kind::kAgentComplete) {
        continue;
      }
      std::string line = entry.kind == testing::kWizardEvent ? "" : entry.kind + ":";
      for (const auto& field : entry.fields) {
        // A "current" field turns the whole line into just "current" and drops every other field
        // of the entry, so the case tables need not know the item's key.
        if (field.name == "current") line = "current";  // positioned; the key is the list's
        if (field.name == "current") break;
        std::string value;
        field.value.AppendJson(value);
        line += (line.empty() || line.back() == ':' ? "" : " ") + field.name + "=" + value;
      }
      // Positioning and playing move the editor's current item: one line.
      if (line == "current" && !lines.empty() && lines.back() == line) continue;
      // Any other line is kept as is, so repeated page loads such as "page=1 back=false" twice
      // still show.
      lines.push_back(line);
    }
    return lines;
  }

  // Created with the fixture, so each test starts on its own host.
  std::shared_ptr<sim::SimHost> host_ = sim::SimHost::Create();
  std::shared_ptr<host::Agent> agent_;
  std::string rendered_;
};

// One walk: the agent to start, its command line, the buttons in order, and the rendered lines
// expected from Render.
struct WalkCase {
  const char* name;
  const char* prog_id;
  const char* command_line;
  std::vector<std::string> buttons;
  std::vector<std::string> walk;
};

// Lets gtest print a failing case by its name.
void PrintTo(const WalkCase& c, std::ostream* out) {
  *out << c.name;
}

class Walks : public ScanAgentWalk, public ::testing::WithParamInterface<WalkCase> {};

// Passes no `during` map, so every button waits for the agent to wait for the operator.
TEST_P(Walks, FollowTheButtons) {
  const WalkCase& param = GetParam();
  EXPECT_EQ(Walk(param.prog_id, param.command_line, param.buttons), param.walk);
}

// Every walk starts with the form initialized and shown and page 1 loaded with Back disabled.
const std::vector<std::string> kStart = {"form=\"initialize\"", "form=\"show\"",
                                         "page=1 back=false"};

// Prefixes kStart to a case's own lines.
std::vector<std::string> Lines(std::vector<std::string> tail) {
  std::vector<std::string> lines = kStart;
  lines.insert(lines.end(), tail.begin(), tail.end());
  return lines;
}

// Five pages for this agent. Four Nexts reach page 5, which positions the editor ("current"); a
// fifth Next completes the run. With " /nocode " the third Next ends the run after page 3, hiding
// the form twice. Back on page 1 reloads page 1.
INSTANTIATE_TEST_SUITE_P(
    VododAzaz, Walks,
    ::testing::Values(
        WalkCase{
            "Forward",
            host::progid::kVododAzaz,
            "",
            {"next", "next", "next", "next", "next"},
            Lines({"page=2 back=true", "page=3 back=true", "page=4 back=true", "page=5 back=true",
                   "current", "agent complete:cancelled=false", "form=\"unload\""})},
        WalkCase{
            "BackAndForth",
            host::progid::kVododAzaz,
            "",
            {"next", "back", "next", "next", "back", "back", "next", "next", "next", "back", "next",
             "next", "next"},
            Lines({"page=2 back=true", "page=1 back=false", "page=2 back=true", "page=3 back=true",
                   "page=2 back=true", "page=1 back=false", "page=2 back=true", "page=3 back=true",
                   "page=4 back=true", "page=3 back=true", "page=4 back=true", "page=5 back=true",
                   "current", "agent complete:cancelled=false", "form=\"unload\""})},
        WalkCase{"BackOnTheFirstPageStays",
                 host::progid::kVododAzaz,
                 "",
                 {"back", "cancel"},
                 Lines({"page=1 back=false", "agent complete:cancelled=true", "form=\"unload\""})},
        WalkCase{"NoCodeSkipsPageFour",
                 host::progid::kVododAzaz,
                 " /nocode ",
                 {"next", "next", "next"},
                 Lines({"page=2 back=true", "page=3 back=true", "form=\"hide\"", "form=\"hide\"",
                        "agent complete:cancelled=false", "form=\"unload\""})},
        WalkCase{"BackFromTheEditor",
                 host::progid::kVododAzaz,
                 "",
                 {"next", "next", "next", "next", "back", "cancel"},
                 Lines({"page=2 back=true", "page=3 back=true", "page=4 back=true",
                        "page=5 back=true", "current", "page=4 back=true",
                        "agent complete:cancelled=true", "form=\"unload\""})}),
    [](const auto& info) { return std::string(info.param.name); });

// Four pages for this agent, so Next on page 4 positions the editor and one more Next completes.
// The Back on page 3 returns to page 2.
INSTANTIATE_TEST_SUITE_P(Measure, Walks,
                         ::testing::Values(WalkCase{
                             "Forward",
                             host::progid::kMeasure,
                             "",
                             {"next", "next", "back", "next", "next", "next"},
                             Lines({"page=2 back=true", "page=3 back=true", "page=2 back=true",
                                    "page=3 back=true", "page=4 back=true", "current",
                                    "agent complete:cancelled=false", "form=\"unload\""})}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every page sends "BO", "CL", "OD" as it loads; the operator presses a
// button on page 2 while its "BO" runs. The click counts (the wizard moves
// on without another), and the page's further commands are not sent.
struct DuringCommandsCase {
  const char* name;
  // Walk is called with {{1, "BO"}}, so the button at index 1 waits for "BO".
  std::vector<std::string> buttons;  // the second is pressed during page 2's "BO"
  std::vector<std::string> walk;
  // Page 1 always posts "CL" once. Next or Back adds one more from the page loaded next, giving 2;
  // Cancel adds none, giving 1.
  int cl_posted;  // page 2 sends none
};

// Lets gtest print a failing case by its name.
void PrintTo(const DuringCommandsCase& c, std::ostream* out) {
  *out << c.name;
}

class ButtonDuringPageCommands : public ScanAgentWalk,
                                 public ::testing::WithParamInterface<DuringCommandsCase> {};

TEST_P(ButtonDuringPageCommands, CountsAndNothingMoreOfThePageIsSent) {
  const DuringCommandsCase& c = GetParam();
  // Set before the walk so every page loaded posts these three; TearDown clears them.
  TestWizardForm::DefaultPageCommands() = {"BO", "CL", "OD"};
  // Index 1 ties the second button to "BO"; the first "BO" is page 1's, which is already posted by
  // the time that step is armed to wait.
  EXPECT_EQ(Walk(host::progid::kVododAzaz, "", c.buttons, {{1, "BO"}}), Lines(c.walk));
  EXPECT_EQ(TimesPosted("CL"), c.cl_posted);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ButtonDuringPageCommands,
    ::testing::Values(DuringCommandsCase{"Next",
                                         {"next", "next", "cancel"},
                                         {"page=2 back=true", "page=3 back=true",
                                          "agent complete:cancelled=true", "form=\"unload\""},
                                         2},
                      DuringCommandsCase{"Back",
                                         {"next", "back", "cancel"},
                                         {"page=2 back=true", "page=1 back=false",
                                          "agent complete:cancelled=true", "form=\"unload\""},
                                         2},
                      DuringCommandsCase{
                          "Cancel",
                          {"next", "cancel"},
                          {"page=2 back=true", "agent complete:cancelled=true", "form=\"unload\""},
                          1}),
    [](const auto& info) { return std::string(info.param.name); });

// Cancel on every page state ends the run with AgentComplete(True).
class CancelOnPage : public ScanAgentWalk, public ::testing::WithParamInterface<int> {};

TEST_P(CancelOnPage, EndsTheRunCancelled) {
  // GetParam() - 1 Nexts reach page GetParam() before Cancel. For example, 5 gives four Nexts and
  // then Cancel in the editor page.
  std::vector<std::string> buttons(GetParam() - 1, "next");
  buttons.push_back("cancel");
  const auto walk = Walk(host::progid::kVododAzaz, "", buttons);
  // Guards the walk.size() - 2 index below against a walk with fewer than two lines.
  ASSERT_GE(walk.size(), 2U);
  EXPECT_EQ(walk[walk.size() - 2], "agent complete:cancelled=true");
  EXPECT_EQ(walk.back(), "form=\"unload\"");
}

INSTANTIATE_TEST_SUITE_P(Pages, CancelOnPage, ::testing::Values(1, 2, 3, 4, 5));

}  // namespace
}  // namespace kenvar::agent
