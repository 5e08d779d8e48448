/*
 * Runs the scan plot dialog. Invoke takes the scan agent and its three host objects, works out the
 * starting view from the active plane and shows the form modally. Each activation or view pick has
 * the agent draw the plot into the picture box through Draw. The two output check boxes write
 * straight into the shared scan settings. OK then reads those settings to build the plot command
 * and appends it through fmc_, while Cancel or any failure in Invoke leaves the result at 2.
 */
#include "report/frm_unknown_plot.h"

#include <exception>
#include <string_view>

#include "host/scan_settings.h"
#include "i18n/describe_error.h"
#include "i18n/message_box.h"
#include "i18n/string_numbers.h"
#include "i18n/string_resources.h"
#include "platform/help.h"
#include "platform/host_directories.h"
#include "report/frm_target_scan_report.h"
#include "report/scan_plot_print.h"
#include "ui/controls/check_box.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/command_button.h"
#include "ui/controls/frame.h"
#include "ui/controls/label.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/text_box.h"
#include "ui/dialog_services.h"
#include "ui/event_loop.h"
#include "ui/lifetime.h"

namespace kenvar::report {
namespace {

// Used both as the form's help context and by the Help button, so F1 and the button open the same
// topic.
constexpr long kHelpTopic = 27014;
// The same name is shown in the read-only text box and passed to the plot server by
// PlotFileArgument, so the two always agree.
constexpr std::string_view kScanDataFile = "tmpScanData.csv";

// A control's name with its rectangle in twips, which AddAt passes to Move.
struct Place {
  const char* name;
  int left, top, width, height;
};

// The layout in twips.
constexpr Place kPicture{"picPlot", 60, 60, 8820, 5820};
// Shares its name with kViewLabel; BuildControls adds them with indices 0 and 1, and OnLoad
// fetches them by those indices.
constexpr Place kFileLabel{"lblAutoPlot", 180, 6180, 1275, 315};
constexpr Place kFileName{"txtFileName", 1620, 6120, 1815, 315};
constexpr Place kViewLabel{"lblAutoPlot", 180, 6600, 1275, 315};
constexpr Place kViewList{"cboViewNo", 1620, 6540, 1815, 315};
constexpr Place kOutputFrame{"fraPlotOutput", 3840, 6000, 4935, 855};
constexpr Place kReportWindow{"chkReportWindow", 240, 300, 1995, 315};
constexpr Place kPrinter{"chkPrintSpooler", 2520, 300, 1995, 315};
constexpr Place kButtons[] = {{"cmdOK", 3720, 7140, 1125, 345},
                              {"cmdCancel", 5040, 7140, 1125, 345},
                              {"cmdPrint", 6360, 7140, 1125, 345},
                              {"cmdHelp", 7680, 7140, 1125, 345}};
// The window's inside: the picture and the controls below it with their margins.
constexpr int kWindowWidth = 8955;
// Client size only; the constructor adds the border and caption sizes to these.
constexpr int kWindowHeight = 7725;

// Adds the control under the place's name and moves it into place; the index stays -1 for a
// control that is not one of a group.
template <class T>
T& AddAt(ui::Form& form, const Place& place, int index = -1) {
  auto& control = form.Add<T>(place.name, index);
  control.Move(place.left, place.top, place.width, place.height);
  return control;
}

// The title of every message box the dialog shows.
std::string ReportTitle() {
  return i18n::LoadResText(i18n::kStrReportMessageTitle);
}

}  // namespace

FrmUnknownPlot::FrmUnknownPlot() : ui::Form(kScanPlotName) {
  SetBorderStyle(ui::border_style::kFixedDialog);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetHelpContextID(kHelpTopic);
  // Sizes the outer window so the client area is exactly kWindowWidth by kWindowHeight. For
  // example, with a 120-twip difference between Width and ClientWidth the window becomes 9075
  // wide. The position 0,0 is temporary, because OnLoad centres the form.
  Move(0, 0, kWindowWidth + (Width() - ClientWidth()), kWindowHeight + (Height() - ClientHeight()));
  BuildControls();
  // Set after BuildControls, so the controls these handlers look up already exist.
  on_load = [this] { OnLoad(); };
  on_activate = [this] { OnActivate(); };
}

// The frame is added before the check boxes because they are put inside it. Every Get below must
// follow the Add that created that name.
void FrmUnknownPlot::BuildControls() {
  auto& picture = AddAt<ui::PictureBox>(*this, kPicture);
  picture.SetBackColor(ui::colors::kWindowBackground);
  picture.SetAutoRedraw(true);
  auto& file_label = AddAt<ui::Label>(*this, kFileLabel, 0);
  file_label.SetAlignment(ui::alignment::kRight);
  file_label.SetEnabled(false);
  AddAt<ui::TextBox>(*this, kFileName).SetEnabled(false);
  AddAt<ui::Label>(*this, kViewLabel, 1).SetAlignment(ui::alignment::kRight);
  AddAt<ui::ComboBox>(*this, kViewList).SetStyle(ui::combo_style::kDropDownList);
  auto& frame = AddAt<ui::Frame>(*this, kOutputFrame);
  for (const Place& place : {kReportWindow, kPrinter}) {
    AddAt<ui::CheckBox>(*this, place).SetContainer(&frame);
  }
  for (const Place& place : kButtons) AddAt<ui::CommandButton>(*this, place);
  // The default and cancel buttons take Enter and Esc.
  Get<ui::CommandButton>("cmdOK").SetDefault(true);
  Get<ui::CommandButton>("cmdCancel").SetCancel(true);

  Get<ui::ComboBox>("cboViewNo").on_click = [this] { OnViewClick(); };
  // The check boxes keep no state of their own for OK; OnOk reads the shared settings these
  // handlers write.
  Get<ui::CheckBox>("chkReportWindow").on_click = [this] {
    host::SharedScanSettings().plot_to_report_window =
        Get<ui::CheckBox>("chkReportWindow").Checked();
  };
  Get<ui::CheckBox>("chkPrintSpooler").on_click = [this] {
    host::SharedScanSettings().plot_to_printer = Get<ui::CheckBox>("chkPrintSpooler").Checked();
  };
  Get<ui::CommandButton>("cmdOK").on_click = [this] { OnOk(); };
  // Cancel unloads at once, which ends ShowModal with result 2.
  Get<ui::CommandButton>("cmdCancel").on_click = [this] {
    result_ = 2;
    Unload();
  };
  Get<ui::CommandButton>("cmdPrint").on_click = [this] { OnPrint(); };
  Get<ui::CommandButton>("cmdHelp").on_click = [this] {
    platform::ShowHelpContext(this, kHelpTopic);
  };
}

// Sets result_ to 2 before anything else, so every early exit reports Cancel. The form is kept
// alive for the whole call, because Unload runs at the end.
int FrmUnknownPlot::Invoke(std::shared_ptr<host::ScanAgent> objNewAgent) {
  const auto alive = ui::KeepAlive(*this);
  ui::Screen().SetMousePointer(ui::mouse_pointer::kHourglass);
  result_ = 2;
  try {
    agent_ = std::move(objNewAgent);
    if (agent_) {
      fmc_ = agent_->FMC();
      mlb_ = agent_->MLB();
      context_ = agent_->Context();
    }
    // An agent that is missing or lacks any of its three host objects is reported through the
    // catch below, and the dialog is never shown.
    if (!fmc_ || !mlb_ || !context_) {
      throw Error(kErrorNoAgent, kScanPlotName, "the scan agent has no host objects");
    }
    // An empty program information file only brings up a notice; the dialog still opens.
    if (context_->ProgramInformationFile().empty()) {
      i18n::ShowMessage(i18n::ResMessage(i18n::kStrNoProgramInformationFile),
                        i18n::message_options::kInformation, ReportTitle());
    }
    // XY, ZX and YZ start on views 1, 2 and 5; any other plane starts on the isometric view 7.
    view_no_ = ViewOfPlane(fmc_->ActivePlane(), kIsometricView);
    ui::Screen().SetMousePointer(ui::mouse_pointer::kDefault);
    // Blocks until OK hides the form or Cancel unloads it.
    ShowModal();
  } catch (const ui::StuckRun&) {
    // StuckRun passes through untouched, skipping the message, the pointer reset and the Unload
    // below.
    throw;
  } catch (const Error& error) {
    i18n::ShowErrorMessage(error, ReportTitle());
    result_ = 2;
  }
  ui::Screen().SetMousePointer(ui::mouse_pointer::kDefault);
  // Copied before Unload so the caller gets what OK or Cancel left.
  const int result = result_;
  Unload();
  return result;
}

// For example, with mlb_ reporting inches this gives "<temp>/tmpScanData.csv /I". Without mlb_ the
// flag is " /M".
std::string FrmUnknownPlot::PlotFileArgument() const {
  return platform::HostTempDirectory() + "/" + std::string(kScanDataFile) +
         UnitsSuffix(mlb_ && mlb_->Inches());
}

void FrmUnknownPlot::OnLoad() {
  using i18n::LoadResText;
  ui::ApplyDialogFont(*this);
  ui::CenterForm(*this);
  SetCaption(LoadResText(i18n::kStrScanPlotCaption));
  Get<ui::Label>("lblAutoPlot", 0).SetCaption(LoadResText(i18n::kStrPlotFileName));
  Get<ui::Label>("lblAutoPlot", 1).SetCaption(LoadResText(i18n::kStrPlotView));
  Get<ui::TextBox>("txtFileName").SetText(std::string(kScanDataFile));
  auto& views = Get<ui::ComboBox>("cboViewNo");
  views.Clear();
  // Items read "1-<name>" to "8-<name>", so list index i is view i + 1. OnActivate and OnViewClick
  // rely on that offset.
  for (int view = 1; view <= kViewCount; ++view) {
    views.AddItem(std::to_string(view) + "-" + ViewName(view));
  }
  Get<ui::Frame>("fraPlotOutput").SetCaption(LoadResText(i18n::kStrPlotOutputFrame));
  Get<ui::CheckBox>("chkReportWindow").SetCaption(LoadResText(i18n::kStrPlotToReportWindow));
  Get<ui::CheckBox>("chkPrintSpooler").SetCaption(LoadResText(i18n::kStrPlotToPrinter));
  const std::pair<const char*, long> buttons[] = {{"cmdOK", i18n::kStrOkButton},
                                                  {"cmdCancel", i18n::kStrCancelButton},
                                                  {"cmdPrint", i18n::kStrPrintButton},
                                                  {"cmdHelp", i18n::kStrHelpButton}};
  for (const auto& [name, number] : buttons) {
    Get<ui::CommandButton>(name).SetCaption(LoadResText(number));
  }
  // Both outputs start cleared on each load, so choices from an earlier run do not carry over into
  // this run's OK.
  Get<ui::CheckBox>("chkReportWindow").SetValue(ui::check_value::kUnchecked);
  Get<ui::CheckBox>("chkPrintSpooler").SetValue(ui::check_value::kUnchecked);
  host::SharedScanSettings().plot_to_report_window = false;
  host::SharedScanSettings().plot_to_printer = false;
}

// Every activation draws the plot again with the current view.
void FrmUnknownPlot::OnActivate() {
  // After ReleaseReferences there is nothing to draw with.
  if (!agent_) return;
  // The hourglass set here is reset inside Draw.
  ui::Screen().SetMousePointer(ui::mouse_pointer::kHourglass);
  auto& views = Get<ui::ComboBox>("cboViewNo");
  // Changing the selection fires the list's click, which reaches Draw through OnViewClick. When
  // the selection already matches, Draw is called directly. For example, view 7 is list index 6.
  if (views.ListIndex() != view_no_ - 1)
    views.SetListIndex(view_no_ - 1);  // draws
  else
    Draw();
}

void FrmUnknownPlot::OnViewClick() {
  const int view = Get<ui::ComboBox>("cboViewNo").ListIndex() + 1;
  // ListIndex is -1 when nothing is selected, which gives view 0 here.
  if (view < 1) return;
  // Skips the redraw when the view is unchanged and a picture is already loaded.
  if (view == view_no_ && Get<ui::PictureBox>("picPlot").GetPicture()) return;
  view_no_ = view;
  Draw();
}

void FrmUnknownPlot::Draw() {
  auto& picture = Get<ui::PictureBox>("picPlot");
  bool drawn = false;
  try {
    // The agent writes the plot, and the picture is loaded from the file it leaves behind. An
    // Error from either step counts as not drawn.
    drawn = agent_ && agent_->CreateUnknownPlot(picture, PlotFileArgument(), view_no_);
    if (drawn) picture.LoadPictureFile(PlotPicturePath());
  } catch (const ui::StuckRun&) {
    throw;
  } catch (const Error&) {
    drawn = false;
  }
  // The pointer is reset before any failure message, so the message box is not shown under an
  // hourglass.
  ui::Screen().SetMousePointer(ui::mouse_pointer::kDefault);
  if (drawn) {
    // Drawn re-arms the failure notice, so a later failure is reported again. Repeated failures
    // between draws are reported only once.
    plot_notice_.Drawn();
  } else {
    plot_notice_.Failed();
  }
}

void FrmUnknownPlot::OnOk() {
  // Hide rather than Unload ends ShowModal while keeping the form for Invoke, which unloads it
  // afterwards.
  result_ = 1;
  Hide();
  // 1 the report window, 2 the printer, 3 both.
  const auto& settings = host::SharedScanSettings();
  // For example, both boxes checked give 1 + 2 = 3. With neither checked, no command is sent.
  const int code = (settings.plot_to_report_window ? 1 : 0) + (settings.plot_to_printer ? 2 : 0);
  if (code == 0) return;
  // For example, "AG Mirvat.PlotUnknown <temp>/tmpScanData.csv /M,7,3".
  const std::string command = "AG Mirvat.PlotUnknown " + PlotFileArgument() + "," +
                              std::to_string(view_no_) + "," + std::to_string(code);
  // A return of 0 brings up a message, but the result stays 1 (OK).
  if (fmc_->AppendRecord(1, command) == 0) {
    i18n::ShowMessage(i18n::ResMessage(i18n::kStrCommandNotAppended),
                      i18n::message_options::kOkOnly, ReportTitle());
  }
}

void FrmUnknownPlot::OnPrint() {
  // Printing leaves the dialog open. A printer error is shown with its number and description,
  // titled with the error's source.
  try {
    PrintPlotPicture(Get<ui::PictureBox>("picPlot"));
  } catch (const Error& error) {
    i18n::ShowMessage(std::to_string(error.Number()) + "-" + i18n::DescribeError(error),
                      i18n::message_options::kInformation, error.Source());
  }
}

// Drops all four shared references. A later activation then returns early because agent_ is empty.
void FrmUnknownPlot::ReleaseReferences() {
  agent_.reset();
  fmc_.reset();
  mlb_.reset();
  context_.reset();
}

}  // namespace kenvar::report
