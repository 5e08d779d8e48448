// kenvar-gui: the desktop program. A host window drives the simulated CMM
// host; every Kenvar form the agents open shows as a real window.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "agent/agent_registry.h"
#include "gui/desktop.h"
#include "gui/qt_event_loop.h"
#include "host_window.h"
#include "i18n/string_resources.h"
#include "machine_control.h"
#include "screenshot.h"
#include "sim/host/sim_host.h"

namespace {

// Printed to stdout for --help and to stderr after every usage error.
constexpr const char* kUsage =
    "usage: kenvar-gui [--screenshot FORM FILE.png [--options N] [--text TEXT] [--title TITLE]\n"
    "                  [--start PROGID [--command-line TEXT]] [--page N [--play]]\n"
    "                  [--feature circle|cylinder] [--tab N]]\n"
    "  FORM is a form's name (frmMessageBox, ...) or \"host\" for the host window\n"
    "  (once the machine chosen last has connected).\n"
    "  \"results\" takes the Results window with the last stored run and its first\n"
    "  characteristic chosen.\n"
    "  frmVododAzaz runs a target-file scan and shows wizard page N (1 to 5, default 1);\n"
    "  --play presses Play on page 5 and takes the editor while it plays.\n"
    "  frmTargetScanReport runs a whole target-file scan and takes the finished report\n"
    "  with a tolerance of 0.0004 typed, on tab N (1 or 2, --tab);\n"
    "  frmUnknownPlot runs the same scan with the scan plot as its finish.\n"
    "  FormInspectionRpt measures the feature (default circle) on the simulated part,\n"
    "  types nominals and tolerances and shows the report's tab N (1 to 3, --tab).\n"
    "  frmUnknown runs an unknown-contour scan and shows page N (1 to 4; 5, 6, 7: the\n"
    "  advanced settings tabs DCC, Scan and Filter).\n";

// Every usage error ends the program with status 2, which Parse hands back for main to return.
int Usage(const std::string& why) {
  std::fprintf(stderr, "kenvar-gui: %s\n%s", why.c_str(), kUsage);
  return 2;
}

// A number from 1 to `last` as typed in full, or 0.
int ParsePage(const std::string& text, int last) {
  // `used` counts the characters stoi consumed, so "3x" (1 of 2 used) is refused while "3" passes;
  // "0", or "8" with last 7, fails the range test; a non-number or an int overflow throws and
  // gives 0.
  std::size_t used = 0;
  int number = 0;
  try {
    number = std::stoi(text, &used);
  } catch (const std::exception&) {
    return 0;
  }
  return used == text.size() && number >= 1 && number <= last ? number : 0;
}

// Parses the options; returns the exit status of a usage error, or -1.
int Parse(const std::vector<std::string>& args, kenvar::app::ScreenshotRequest& request,
          bool& screenshot) {
  // Checked after the loop because --feature may come before --screenshot names the form.
  bool feature_given = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // True when `count` more arguments follow this option; otherwise the option falls through to
    // the final else and is reported. For example, "--screenshot host" as the last two arguments
    // gives i+2 == size, so it is refused.
    const auto value = [&](std::size_t count) { return i + count < args.size(); };
    if (arg == "--help" || arg == "-h") {
      // Help exits with status 0 before any later option is read.
      std::printf("%s", kUsage);
      return 0;
    }
    if (arg == "--screenshot" && value(2)) {
      screenshot = true;
      request.form = args[++i];
      request.file = args[++i];
    } else if (arg == "--options" && value(1)) {
      try {
        request.options = std::stoi(args[++i]);
      } catch (const std::exception&) {
        // i has already moved onto the bad value, so args[i] is that value.
        return Usage("--options needs a number, not '" + args[i] + "'");
      }
    } else if (arg == "--text" && value(1)) {
      request.text = args[++i];
    } else if (arg == "--title" && value(1)) {
      request.title = args[++i];
    } else if (arg == "--start" && value(1)) {
      request.start_prog_id = args[++i];
    } else if (arg == "--page" && value(1)) {
      // 7 is the highest page any form takes; the per-form limit, such as 5 for frmVododAzaz, is
      // checked after the loop.
      request.page = ParsePage(args[++i], 7);
      if (request.page == 0) return Usage("--page needs a page from 1 to 7, not '" + args[i] + "'");
    } else if (arg == "--play") {
      request.play = true;
      // Play happens on page 5, so the page is set here; a later --page still overrides it,
      // because options apply in order.
      request.page = 5;
    } else if (arg == "--feature" && value(1)) {
      feature_given = true;
      request.feature = args[++i];
      if (request.feature != "circle" && request.feature != "cylinder") {
        return Usage("--feature needs circle or cylinder, not '" + request.feature + "'");
      }
    } else if (arg == "--tab" && value(1)) {
      // Parsed up to 3, FormInspectionRpt's last tab; the narrower limit for frmTargetScanReport
      // is checked below.
      request.tab = ParsePage(args[++i], 3);
      if (request.tab == 0) return Usage("--tab needs a tab from 1 to 3, not '" + args[i] + "'");
    } else if (arg == "--command-line" && value(1)) {
      request.command_line = args[++i];
    } else {
      return Usage("unknown option or missing value: " + arg);
    }
  }
  // These checks need the whole command line, since options may come in any order.
  if (feature_given && request.form != "FormInspectionRpt") {
    return Usage("--feature is for FormInspectionRpt");
  }
  if (request.tab > 2 && request.form == "frmTargetScanReport") {
    return Usage("frmTargetScanReport has tabs 1 and 2, not " + std::to_string(request.tab));
  }
  if (request.tab != 0 && request.form != "FormInspectionRpt" &&
      request.form != "frmTargetScanReport") {
    return Usage("--tab is for FormInspectionRpt and frmTargetScanReport");
  }
  // A --page or --play with no --screenshot form passes these checks, because the request's form
  // does not match any name here.
  if (request.form == "frmVododAzaz" && request.page > 5) {
    return Usage("frmVododAzaz has pages 1 to 5, not " + std::to_string(request.page));
  }
  // -1 means carry on; any status of 0 or more is main's exit status.
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  kenvar::app::ScreenshotRequest request;
  bool screenshot = false;
  // argv + 1 skips the program's own name.
  if (const int status =
          Parse(std::vector<std::string>(argv + 1, argv + argc), request, screenshot);
      status >= 0) {
    return status;
  }
  // Qt starts only after parsing, so --help and usage errors exit without it.
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("kenvar-gui"));
  // Declared outside the block so it can be returned after the block's objects are destroyed,
  // while app still exists.
  int status = 0;
  {
    kenvar::gui::DesktopOptions options;
    options.samples_folder = (QCoreApplication::applicationDirPath() + "/samples").toStdString();
    kenvar::gui::Desktop desktop(options);
    const kenvar::i18n::StringsUse strings = kenvar::i18n::UseStrings();
    long language = 1033;
    kenvar::i18n::SelectLanguage(language);
    // The host window starts Kenvar's agents by ProgID, as the host would.
    kenvar::agent::RegisterAgents();
    // The window gets the host it drives; both live until the end of the block.
    auto host = kenvar::sim::SimHost::Create();
    kenvar::app::HostWindow window(host);
    // Waits in progress end when the program closes, so the stack unwinds.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app,
                     [&desktop] { desktop.Loop().Stop("the program is closing"); });
    if (screenshot) {
      // This path never shows the window, connects a machine or runs the event loop here;
      // TakeScreenshot's result becomes the exit status.
      status = kenvar::app::TakeScreenshot(request, window);
    } else {
      window.show();
      // Called once the window is shown and before the event loop starts, so the connection begins
      // right away at start.
      window.Machine().ConnectChosen();
      status = QApplication::exec();
    }
  }
  return status;
}
