// The frame both wizards share: the start timer, what Initialize sets, the
// default output names, the number formats and key filter, the navigation
// rule, help, and the close box acting as Cancel.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/help.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "ui/beep.h"
#include "ui/controls/command_button.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/text_box.h"
#include "ui/picture.h"
#include "wizard/file_names.h"
#include "wizard/number_entry.h"
#include "wizard_test_support.h"

namespace kenvar::wizard::testing {
namespace {

class WizardFrameTest : public WizardTest {};

// MainThread must not run inside Initialize; a timer starts it once the loop runs. The two later
// timers let about 60 ms pass, to show that it ran once and did not repeat.
TEST_F(WizardFrameTest, TheAgentsRunStartsOnceAfterInitializeReturned) {
  Start();
  EXPECT_EQ(0, agent_->main_thread_calls_) << "MainThread ran inside Initialize";
  Run([] {});
  loop_->WaitUntil([&] { return agent_->main_thread_calls_ > 0; }, "the start timer");
  ui::Loop().StartTimer(std::chrono::milliseconds(50), false, [] {});
  bool later = false;
  ui::Loop().StartTimer(std::chrono::milliseconds(60), false, [&] { later = true; });
  loop_->WaitUntil([&] { return later; }, "a while later");
  EXPECT_EQ(1, agent_->main_thread_calls_);
}

// The left column holds a picture of the machine and the part, as large as
// the column: the granite table, the part and the probe's ruby are there.
TEST_F(WizardFrameTest, ThePictureColumnShowsTheMachineAndThePart) {
  Start();
  const auto& column = Control<ui::PictureBox>("picType");
  const auto& picture = column.GetPicture();
  ASSERT_NE(picture, nullptr);
  // The column is measured in twips, 15 to a pixel, so the picture is exactly the column's size.
  EXPECT_EQ(picture->WidthPixels(), column.Width() / 15);
  EXPECT_EQ(picture->HeightPixels(), column.Height() / 15);
  // Every pixel drawn, and the kinds of colour the machine and part have.
  bool opaque = true;
  bool grey = false;
  bool red = false;
  bool blue = false;
  for (int y = 0; y < picture->HeightPixels(); ++y) {
    for (int x = 0; x < picture->WidthPixels(); ++x) {
      const std::uint32_t pixel = picture->PixelAt(x, y);
      // The pixel is read as ARGB, with alpha in the top byte; opaque requires 0xFF everywhere.
      const int r = static_cast<int>((pixel >> 16) & 0xFF);
      const int g = static_cast<int>((pixel >> 8) & 0xFF);
      const int b = static_cast<int>(pixel & 0xFF);
      opaque = opaque && (pixel >> 24) == 0xFF;
      // "Grey" means dark with the three channels within 12 of each other, "red" a strong red with
      // little green or blue, and "blue" blue well above red.
      grey = grey || (r < 110 && std::abs(r - g) < 12 && std::abs(g - b) < 12);
      red = red || (r > 180 && g < 60 && b < 60);
      blue = blue || (b > r + 60 && b > 150);
    }
  }
  EXPECT_TRUE(opaque) << "the column is filled";
  EXPECT_TRUE(grey) << "the granite table";
  EXPECT_TRUE(red) << "the probe's ruby";
  EXPECT_TRUE(blue) << "the part";
}

TEST_F(WizardFrameTest, InitializeSetsTheScanSettingsAndTheLibrary) {
  // These are set opposite to what Initialize writes, to show that it forces them rather than
  // keeping them.
  host::SharedScanSettings().plot_points = true;
  host::SharedScanSettings().display_target_report = false;
  Start();
  const auto& settings = host::SharedScanSettings();
  EXPECT_EQ(1, settings.scan_mode_value);
  EXPECT_FALSE(settings.plot_points);
  EXPECT_TRUE(settings.display_target_report);
  EXPECT_EQ(1033, settings.language_id);
  EXPECT_FALSE(agent_->fmc_->AppendScanData());
  EXPECT_FALSE(agent_->fmc_->AnalogMode());
  EXPECT_EQ("", agent_->fmc_->SummationArray());
  EXPECT_EQ("0.0000", form_->NumberFormat());  // the host's 4 decimals
  EXPECT_EQ("Target File Scan", form_->Caption());
  EXPECT_EQ("Next >", Control<ui::CommandButton>("cmdNext").Caption());
  EXPECT_FALSE(Control<ui::CommandButton>("cmdBack").Enabled());
}

TEST(LengthFormatTest, FollowsTheHostsDecimals) {
  for (const auto& [resolution, format] :
       {std::pair{0, "0"}, {-1, "0"}, {3, "0.000"}, {4, "0.0000"}}) {
    // Zero or negative resolutions give "0"; otherwise the format has one zero after the point per
    // decimal.
    EXPECT_EQ(format, LengthFormat(resolution)) << resolution;
  }
}

TEST_F(WizardFrameTest, DefaultNamesCountInTheProgramsInformationFile) {
  const std::string empty = File("empty.ini", "");
  const std::string seven = File("seven.ini", "[LastSeqUsed]\nUnknownScanFile=7\n");
  // A blank path gives number 1. With a file, the stored UnknownScanFile value plus one is used
  // and written back, and a missing value counts as 0. The counter is shared by both prefixes, so
  // "UNKNOWN" after "KNOWN" gets 2, and the file holding 7 gives 8.
  EXPECT_EQ("KNOWN1", DefaultScanFileName("  ", "KNOWN"));
  EXPECT_EQ("KNOWN1", DefaultScanFileName(empty, "KNOWN"));
  EXPECT_EQ("1", platform::ReadIniValue(empty, "LastSeqUsed", "UnknownScanFile"));
  EXPECT_EQ("UNKNOWN2", DefaultScanFileName(empty, "UNKNOWN"));
  EXPECT_EQ("KNOWN8", DefaultScanFileName(seven, "KNOWN"));
  EXPECT_EQ("8", platform::ReadIniValue(seven, "LastSeqUsed", "UnknownScanFile"));
}

struct KeyCase {
  const char* text;
  int sel_start;
  int sel_length;
  FieldRules rules;
  char key;
  bool passes;
};

// Selected text is left out of the count because the key replaces it, so a minus typed over a
// selected minus passes. Count rules refuse minus, separator and letters, and backspace passes
// even on an empty field. A refused key is set to 0 with one beep.
TEST_F(WizardFrameTest, TheKeyFilterCountsOnlyWhatStaysOutsideTheSelection) {
  const FieldRules length{.allow_negative = true, .allow_decimal = true};
  const FieldRules count{};
  const FieldRules text{.allow_negative = true, .allow_decimal = true, .takes_text = true};
  const KeyCase cases[] = {
      {"12", 2, 0, length, '5', true},   {"12", 2, 0, length, '-', false},   // not at the front
      {"12", 0, 0, length, '-', true},   {"-12", 0, 0, length, '-', false},  // a second minus
      {"-12", 0, 1, length, '-', true},   // typed over the selected minus
      {"1.5", 3, 0, length, '.', false},  // a second separator
      {"1.5", 1, 1, length, '.', true},   // replaces the selected one
      {"15", 2, 0, count, '.', false},   {"15", 0, 0, count, '-', false},
      {"15", 2, 0, count, 'a', false},   {"PART", 4, 0, text, 'b', true},
      {"", 0, 0, count, '\b', true},
  };
  // The form is only created, without Start, to give the filter a text box to read.
  form_ = CreateTargetWizard();
  auto& box = form_->Get<ui::TextBox>("txtQData", 2);
  for (const KeyCase& c : cases) {
    box.SetText(c.text);
    box.SetSelStart(c.sel_start);
    box.SetSelLength(c.sel_length);
    ui::ResetBeepCount();
    int key = c.key;
    WizardKeyFilter(key, box, c.rules);
    EXPECT_EQ(c.passes, key != 0) << "'" << c.key << "' into \"" << c.text << "\"";
    EXPECT_EQ(c.passes ? 0 : 1, ui::BeepCount()) << "'" << c.key << "' into \"" << c.text << "\"";
  }
}

TEST_F(WizardFrameTest, LeavingANumberFieldRewritesItInTheWindowsFormat) {
  Start();
  ShowPage(4);
  auto& r = Control<ui::TextBox>("txtQData", 2);
  // Both boxes are made visible before focus moves between them. On leaving, "2.5" is rewritten as
  // "2.5000" and stored as q_data_fields.r.
  r.SetVisible(true);
  Control<ui::TextBox>("txtQData", 1).SetVisible(true);
  r.SetFocus();
  r.SetText("2.5");
  Control<ui::TextBox>("txtQData", 1).SetFocus();
  EXPECT_EQ("2.5000", r.Text());
  EXPECT_DOUBLE_EQ(2.5, host::SharedScanSettings().q_data_fields.r);
}

TEST_F(WizardFrameTest, TheCloseBoxIsCancelButNotWhileCancelIsDisabled) {
  Start();
  ShowPage(1);
  // While everything is disabled, the close box neither cancels nor hides the window.
  form_->DisableAll(true);
  form_->OperatorCloseBox();
  EXPECT_FALSE(agent_->Cancel());
  EXPECT_TRUE(form_->Visible());
  form_->DisableAll(false);
  form_->OperatorCloseBox();
  // Once enabled, the close box cancels but leaves the window loaded. A later Unload clears the
  // form's agent.
  EXPECT_TRUE(agent_->Cancel());
  EXPECT_TRUE(form_->IsLoaded()) << "the close box unloaded the window";
  // The program may still unload it.
  form_->Unload();
  EXPECT_FALSE(form_->IsLoaded());
  EXPECT_EQ(nullptr, form_->Agent());
}

TEST_F(WizardFrameTest, HelpOpensThePagesTopic) {
  Start();
  ASSERT_TRUE(form_->HelpAvailable()) << "the help file next to the program";
  ShowPage(2);
  platform::DefaultHelpViewer().Clear();
  Control<ui::CommandButton>("cmdHelp").OperatorClick();
  ASSERT_EQ(1u, platform::DefaultHelpViewer().Requests().size());
  // Page 2 asks the viewer once, with context 27019.
  EXPECT_EQ(27019, platform::DefaultHelpViewer().Requests()[0].context);
}

TEST_F(WizardFrameTest, HelpWithoutAHelpFileSaysSo) {
  const std::string program = platform::ProgramDirectory();
  // The program directory is redirected only across Start, so help availability is decided then.
  platform::SetProgramDirectory(dir_);
  Start();
  platform::SetProgramDirectory(program);
  EXPECT_FALSE(form_->HelpAvailable());
  ShowPage(3);
  ui::OperatorScript op;
  op.Add(forms_.Click({kTargetWizardName, "cmdHelp"}));
  // The help click shows the not-available message, which the script answers; page 3 still records
  // context 27016.
  op.Add(forms_.AnswerMessage(1)).When(ui::MessageShown(i18n::kStrHelpNotAvailable));
  Run([&] { loop_->WaitUntil([&] { return op.Finished(); }, "help"); });
  EXPECT_EQ(27016, form_->HelpContext());
}

TEST_F(WizardFrameTest, PageLoadShowsOnePanelAndKeepsItsHistory) {
  Start();
  for (const int step : {1, 2, 3, 2}) ShowPage(step);
  // The history keeps every page shown, repeats included.
  EXPECT_EQ((std::vector<int>{1, 2, 3, 2}), agent_->history_);
  for (int panel = 0; panel < 9; ++panel) {
    // Only panel 1 is visible after page 2 is shown, one panel below the page number.
    EXPECT_EQ(panel == 1, form_->Panel(panel).Visible()) << panel;
  }
  int outside = 12;
  // Page 12 is outside the panels, and the shown page ends as 1.
  Run([&] { form_->PageLoad(outside); });
  EXPECT_EQ(1, form_->ShownPage());
}

}  // namespace
}  // namespace kenvar::wizard::testing
