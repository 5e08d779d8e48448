// The finish of a scan: the commands it appends (numbers with "." in any
// locale), and the finish of each agent on a host that keeps nothing: the
// instruction list, the output command, a refused append, a format no output
// agent writes, the soft probe's additions.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "agent/finish_commands.h"
#include "i18n/string_numbers.h"
#include "platform/host_directories.h"
#include "platform/number_locale.h"
#include "platform/paths.h"
#include "tests/agent/scan_agent_fixture.h"
#include "ui/form.h"
#include "ui/forms_operator_target.h"
#include "ui/forms_registry.h"
#include "ui/operator_actions.h"
#include "ui/operator_script.h"

namespace kenvar::agent {
namespace {

// ---------------------------------------------------------------- texts

class RegionalComma : public ::testing::Test {
 protected:
  // Pins a comma decimal separator for the whole test, so a text that took the locale's separator
  // would show "12,5" and fail. TearDown restores the locale.
  void SetUp() override {
    auto locale = platform::CurrentNumberLocale();
    locale.decimal_separator = ',';
    platform::PinNumberLocale(locale);
  }
  void TearDown() override { platform::UnpinNumberLocale(); }
};

// Both sides are optional: std::nullopt stands for a format for which the function writes no
// command at all.
struct TextCase {
  const char* name;
  std::optional<std::string> text;
  std::optional<std::string> expected;
};

// Lets gtest print a case by its name.
void PrintTo(const TextCase& c, std::ostream* out) {
  *out << c.name;
}

// Formats 1 and 3 write a unit switch (/M when the flag is false, /I when true); format 4 writes
// none; formats 0 and 5 give no command. A comma in the input ("12,5", "0,05") comes out as a
// point.
TEST_F(RegionalComma, FinishCommandsWriteNumbersWithAPointAndNoneForUnknownFormats) {
  // Its first field carries a comma, so TabrelQData shows the conversion to "12.5".
  const host::QDataFields q{"12,5", "7", 0.25};
  const std::vector<TextCase> cases = {
      {"CsvInMillimetres", PontelOutputCommand(1, "/tmp/d.csv", false, "/o/a.csv"),
       "AG Pontel.OutputTo /tmp/d.csv /M,/o/a.csv"},
      {"DxfInInches", PontelOutputCommand(3, "/tmp/d.csv", true, "/o/a.dxf"),
       "AG Pontel.OutputTo /tmp/d.csv /I,/o/a.dxf"},
      {"IgesWithoutUnit", PontelOutputCommand(4, "/tmp/d.csv", true, "/o/a.igs"),
       "AG Pontel.OutputTo /tmp/d.csv,/o/a.igs"},
      {"KnownFormatZero", PontelOutputCommand(0, "/tmp/d.csv", false, "/o/a"), std::nullopt},
      {"KnownFormatFive", PontelOutputCommand(5, "/tmp/d.csv", false, "/o/a"), std::nullopt},
      {"TabrelCadl", TabrelWriteCommand(5, 0, "XY", "/o/u.cdl", q),
       "AG Tabrel.Write 0,5,XY,/o/u.cdl"},
      {"TabrelSoftProbe", TabrelWriteCommand(1, 600, "S ", "/o/u.csv", q),
       "AG Tabrel.Write 600,1,S ,/o/u.csv"},
      {"TabrelQData", TabrelWriteCommand(4, 0, "ZX", "/o/u.dat", q),
       "AG Tabrel.Write 0,4,ZX,/o/u.dat,12.5,7,0.25"},
      {"TabrelUnknownFormat", TabrelWriteCommand(6, 0, "XY", "/o/u", q), std::nullopt},
      {"PlotPlane", FitPlotCommand(host::kFitPlane, 2.5, "int"),
       "AG Mirvat.PlotPlane 2.5,SCANDATA"},
      {"PlotLine", FitPlotCommand(host::kFitLine, 2.5, "int"),
       "AG Mirvat.PlotLine 2.5,int,SCANDATA"},
      {"PlotCircle", FitPlotCommand(host::kFitCircle, 0.5, "off"),
       "AG Mirvat.PlotCircle 0.5, PartialArc, SCANDATA"},
      {"PlotEllipse", FitPlotCommand(host::kFitEllipse, 10, "off"),
       "AG Mirvat.PlotEllipse 10,SCANDATA"},
      {"PlotUnknownType", FitPlotCommand(4, 10, "off"), ""},
      {"ReportFields", TargetReportFields("/t.trg", "/d.csv", false, "0,05", "-0,05"),
       "/t.trg,/d.csv /M,0.05,-0.05"},
  };
  // Streaming the name attributes each failing comparison to its case.
  for (const TextCase& c : cases) EXPECT_EQ(c.text, c.expected) << c.name;
}

// ---------------------------------------------------------------- runs

template <class Agent>
class FinishOf : public testing::ScanAgentFixtureOf<Agent> {
 protected:
  // Four records: a move, a touch that is an editor point, a deleted move and SOLVE. The
  // instruction-list test expects only the first two, so neither the deleted record nor SOLVE is
  // handed over.
  void SetUp() override {
    testing::ScanAgentFixtureOf<Agent>::SetUp();
    ASSERT_TRUE(this->Start());
    this->library_->Add(host::kRecordSendable, "AM X1,Y0,Z5");
    this->library_->Add(host::kRecordSendable | host::kRecordEditorItem | host::kRecordPoint,
                        "VT 1,0,0,0,0,1,NV");
    this->library_->Add(host::kRecordSendable | host::kRecordDeleted, "AM X9,Y9,Z9");
    this->library_->Add(host::kRecordSolve, "SOLVE");
  }

  // Next on every page and once in the editor (which plays the list to its
  // end), answering `messages` with OK; returns the texts posted.
  std::vector<std::string> RunToTheEnd(int pages, const std::vector<long>& messages = {}) {
    // Adds pages + 1 Next steps, each waiting for the agent to wait; the last one is pressed in
    // the editor. Each listed message is answered with button 1.
    ui::FormsOperatorTarget target;
    ui::FormActions forms(target);
    ui::OperatorScript script(*this->loop_);
    for (int page = 0; page <= pages; ++page) {
      script.Add(ui::Do("next", [this] { this->agent_->SetAdvance(true); }))
          .When(ui::When([this] { return this->agent_->WaitingForOperator(); }, "waiting"));
    }
    for (const long number : messages) {
      script.Add(forms.AnswerMessage(1)).When(ui::MessageShown(number));
    }
    // Run returns "" when the whole MainThread run went as scripted. Only the first text of each
    // posted command is kept.
    EXPECT_EQ(this->Run([this] { this->agent_->MainThread(); }), "");
    std::vector<std::string> posted;
    for (const auto& command : this->context_->commands) posted.push_back(command.First());
    return posted;
  }

  // rfind(prefix, 0) == 0 is a starts-with test, so an empty prefix returns every command posted.
  std::vector<std::string> Posted(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const auto& command : this->context_->commands) {
      if (command.First().rfind(prefix, 0) == 0) found.push_back(command.First());
    }
    return found;
  }
};

using KnownScanFinish = FinishOf<VododAzaz>;
using UnknownScanFinish = FinishOf<Measure>;

// Expects five instructions: "3", a title ending in the agent's name, the two live records, then
// the output command. The same output command is also posted once.
TEST_F(KnownScanFinish, HandsTheLiveRunCommandsAndWritesTheOutputFile) {
  agent_->SetFileName("/out/scan.csv");
  host::SharedScanSettings().output_format = 1;
  RunToTheEnd(4);
  ASSERT_EQ(context_->instructions.size(), 5U);
  EXPECT_EQ(context_->instructions[0], "3");
  EXPECT_TRUE(context_->instructions[1].ends_with("VododAzaz")) << context_->instructions[1];
  // The host's temporary scan data file is the source, written with /M because format 1 is paired
  // with a false inch flag.
  const std::string output = "AG Pontel.OutputTo " +
                             platform::JoinPath(platform::HostTempDirectory(), "tmpScanData.csv") +
                             " /M,/out/scan.csv";
  EXPECT_EQ(
      std::vector<std::string>(context_->instructions.begin() + 2, context_->instructions.end()),
      (std::vector<std::string>{"AM X1,Y0,Z5", "VT 1,0,0,0,0,1,NV", output}));
  EXPECT_EQ(Posted("AG "), std::vector<std::string>{output});
  EXPECT_EQ(library_->finished, 1);
  EXPECT_EQ(context_->cancelled_flags, std::vector<bool>{false});
}

// Three Nexts, because the no-code run ends after page 3. An empty instruction list still ends as
// not cancelled.
TEST_F(KnownScanFinish, WithoutCodeNoInstructionListIsHandedOver) {
  host::SharedScanSettings().no_code = true;
  RunToTheEnd(2);
  EXPECT_TRUE(context_->instructions.empty());
  EXPECT_EQ(context_->cancelled_flags, std::vector<bool>{false});
}

// The target scan report compares the run's own data: the output file
// when there is one, else the scan data file the host wrote during the run.
TEST_F(KnownScanFinish, TheReportReadsTheOutputFileOrElseTheRunsScanData) {
  // Without an output file name the report falls back to the temporary scan data; once a name is
  // set, that file is read.
  EXPECT_EQ(agent_->RunDataFile(),
            platform::JoinPath(platform::HostTempDirectory(), "tmpScanData.csv"));
  agent_->SetFileName("/out/scan.csv");
  EXPECT_EQ(agent_->RunDataFile(), "/out/scan.csv");
}

// Format 0 gets no output command, so the message is shown, nothing starting "AG " is posted, and
// the list stops at four instructions.
TEST_F(KnownScanFinish, AFormatWithoutOutputAgentSendsNothingAndSaysSo) {
  agent_->SetFileName("/out/scan.xyz");
  host::SharedScanSettings().output_format = 0;
  RunToTheEnd(4, {i18n::kStrNoOutputAgent});
  EXPECT_TRUE(Posted("AG ").empty());
  EXPECT_EQ(context_->instructions.size(), 4U);
}

// The host refuses to append the output command. The message is answered, and the finish still
// hands over four instructions and completes uncancelled.
TEST_F(KnownScanFinish, ARefusedAppendSays121060AndTheFinishGoesOn) {
  agent_->SetFileName("/out/scan.csv");
  host::SharedScanSettings().output_format = 1;
  library_->refuse_append = true;
  RunToTheEnd(4, {i18n::kStrCommandNotAppended});
  EXPECT_TRUE(Posted("AG ").empty());
  EXPECT_EQ(context_->instructions.size(), 4U);
  EXPECT_EQ(context_->cancelled_flags, std::vector<bool>{false});
}

// Measure has four pages, hence RunToTheEnd(3). With the soft probe, "AK" and "BF" are posted
// immediately before the Tabrel write, whose first field is the target count 25 set on the
// library. Analog mode changes the list's title.
TEST_F(UnknownScanFinish, SoftProbeTakesItsDataBeforeTheOutputAndTitlesAnAnalogScan) {
  agent_->SetFileName("/out/u.dat");
  auto& settings = host::SharedScanSettings();
  settings.output_format = 4;
  settings.q_data_fields = {"A1", "2", 1.5};
  library_->SetDepIndAxis("S ");
  library_->SetNoTargets(25);
  settings.soft_probe = true;
  library_->SetAnalogMode(true);
  RunToTheEnd(3);
  const auto posted = Posted("");
  const auto ak = std::find(posted.begin(), posted.end(), "AK");
  ASSERT_NE(ak, posted.end());
  EXPECT_EQ(std::vector<std::string>(ak, posted.end()),
            (std::vector<std::string>{"AK", "BF", "AG Tabrel.Write 25,4,S ,/out/u.dat,A1,2,1.5"}));
  ASSERT_GE(context_->instructions.size(), 2U);
  EXPECT_TRUE(context_->instructions[1].ends_with("AnalogScan")) << context_->instructions[1];
}

// Without the soft probe no "AK" is posted, and the title ends in "VododAzaz" even for this agent.
TEST_F(UnknownScanFinish, TouchProbeAlwaysHandsAVododAzazTitledList) {
  RunToTheEnd(3);
  EXPECT_TRUE(Posted("AK").empty());
  ASSERT_GE(context_->instructions.size(), 2U);
  EXPECT_TRUE(context_->instructions[1].ends_with("VododAzaz")) << context_->instructions[1];
}

}  // namespace
}  // namespace kenvar::agent

namespace kenvar::agent {
namespace {

// Next in the very pass the editor's positioning send completes: that
// record is passed, not sent again by the Play that Next starts.
TEST_F(KnownScanFinish, NextAsAPositioningSendCompletesSendsThatRecordOnce) {
  // after_complete receives the 1-based id of the completed command, hence the - 1. `pressed`
  // limits it to one press, and only for the move completing on page 5.
  bool pressed = false;
  context_->after_complete = [this, &pressed](std::int32_t id) {
    const auto& command = context_->commands.at(static_cast<std::size_t>(id) - 1);
    if (pressed || agent_->CurrentPage() != 5 || command.First() != "AM X1,Y0,Z5") return;
    pressed = true;
    agent_->SetAdvance(true);
  };
  const auto posted = RunToTheEnd(3);  // Next on pages 1 to 4; the hook presses the fifth
  EXPECT_TRUE(pressed);
  // Both the move and the touch are posted exactly once in the whole run.
  EXPECT_EQ(std::count(posted.begin(), posted.end(), "AM X1,Y0,Z5"), 1);
  EXPECT_EQ(std::count(posted.begin(), posted.end(), "VT 1,0,0,0,0,1,NV"), 1);
  EXPECT_EQ(context_->cancelled_flags, std::vector<bool>{false});
}

// The host's ShowSelf while the finish's dialog shows (here the scan plot)
// gives that dialog the focus; the hidden wizard stays hidden.
TEST_F(KnownScanFinish, ShowSelfDuringTheFinishFocusesTheOpenDialog) {
  // Enables the plot so the finish opens frmUnknownPlot; the information file is placed in the
  // test's temporary directory.
  host::SharedScanSettings().plot_points = true;
  context_->information_file = (std::filesystem::path(::testing::TempDir()) / "part.ini").string();
  // Overwritten with the wizard's ShowSelf count just before ShowSelf, so the count can be
  // compared after the call.
  int wizard_calls = -1;
  std::string active;  // the active form's name right after ShowSelf
  ui::FormsOperatorTarget target;
  ui::FormActions forms(target);
  ui::OperatorScript script(*loop_);
  // Nexts on pages 1 to 4 and once in the editor.
  for (int next = 0; next < 5; ++next) {
    script.Add(ui::Do("next", [this] { agent_->SetAdvance(true); }))
        .When(ui::When([this] { return agent_->WaitingForOperator(); }, "waiting"));
  }
  // The fake host has no plot server: the dialog says so once.
  script.Add(forms.AnswerMessage(1)).When(ui::MessageShown(i18n::kStrPlotNotDrawn));
  // Records which form is active right after ShowSelf and checks that the wizard's own ShowSelf
  // count did not change.
  const auto show_self = [&] {
    wizard_calls = Wizard().show_self_calls;
    agent_->ShowSelf();
    const ui::Form* form = ui::Forms().ActiveForm();
    active = form != nullptr ? form->Name() : "";
    EXPECT_EQ(Wizard().show_self_calls, wizard_calls) << "the wizard stays hidden";
  };
  const auto plot_active = [] {
    const ui::Form* form = ui::Forms().ActiveForm();
    return form != nullptr && form->Name() == "frmUnknownPlot";
  };
  // ShowSelf is called only once the plot is the active form. Cancelling the plot afterwards ends
  // the run cancelled.
  script.Add(ui::Do("show self", show_self)).When(ui::When(plot_active, "the plot is active"));
  script.Add(forms.Click({"frmUnknownPlot", "cmdCancel"}));
  EXPECT_EQ(Run([this] { agent_->MainThread(); }), "");
  EXPECT_EQ(active, "frmUnknownPlot");
  EXPECT_EQ(context_->cancelled_flags, std::vector<bool>{true});
}

// The target file does not exist and the report is requested. Up to three message boxes are
// answered with OK, and the run ends cancelled without handing over an instruction list.
TEST_F(KnownScanFinish, AReportWhoseTargetFileCannotBeReadCancelsTheRun) {
  ui::FormsOperatorTarget target;
  ui::FormActions forms(target);
  ui::OperatorScript script(*loop_);
  for (int next = 0; next < 5; ++next) {
    script.Add(ui::Do("next", [this] { agent_->SetAdvance(true); }))
        .When(ui::When([this] { return agent_->WaitingForOperator(); }, "waiting"));
  }
  // Whatever the readers say about the missing file is answered with OK.
  for (int message = 0; message < 3; ++message) {
    script.Add(forms.AnswerMessage(1)).When(ui::FormShown("frmMessageBox"));
  }
  agent_->SetFileName("/out/scan.csv");
  Wizard().target_file = "/nowhere/targets.trg";
  host::SharedScanSettings().display_target_report = true;
  host::SharedScanSettings().output_format = 1;
  Run([this] { agent_->MainThread(); });
  EXPECT_EQ(context_->cancelled_flags, std::vector<bool>{true});
  EXPECT_TRUE(context_->instructions.empty());
}

}  // namespace
}  // namespace kenvar::agent
