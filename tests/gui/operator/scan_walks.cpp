/*
 * Queues onto a DesktopOperator the steps a person takes through the target-file and
 * unknown-contour scan wizards, started from the host window. Every step is a Then call with a
 * description, a condition read from the live windows, and an action run once that condition
 * holds. WizardWalk looks up the wizard's window by form name on each use and judges readiness
 * from the WizardFrame model behind it. A walk is held by shared_ptr and handed to person.Keep
 * because its queued lambdas capture `this` and are used after the function that queues them
 * returns.
 */
#include "scan_walks.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

#include "desktop_operator.h"
#include "gui/form_window.h"
#include "host_window.h"
#include "report/frm_target_scan_report.h"
#include "ui/screen.h"
#include "wizard/frm_unknown.h"
#include "wizard/frm_vodod_azaz.h"
#include "wizard/unknown_scan_definition.h"
#include "wizard/wizard_frame.h"

namespace kenvar::testing {
namespace {

using desk::Control;
using desk::Usable;

// One scan's wizard, walked page by page.
class WizardWalk {
 public:
  // form_ keeps the pointer it is given, so the name it points to must outlive the walk.
  WizardWalk(DesktopOperator& person, const char* form, std::string prefix, KeyStep key_step)
      : person_(person), form_(form), prefix_(std::move(prefix)), key_step_(std::move(key_step)) {}

  // Waits for page `page` to be ready (its values read, the hourglass gone),
  // pictures it, and runs `act` on its window.
  void OnPage(int page, const std::function<void(QWidget&)>& act) {
    // Pages are numbered from 1 here; PageReady turns that into the frame's page index.
    person_.Then(
        std::string(form_) + " page " + std::to_string(page),
        [this, page] { return PageReady(page); },
        [this, page, act] {
          // The picture comes before `act`, so it shows the page as it first became ready, before
          // anything is typed on it; its step name is e.g. "target_page3".
          Picture("page" + std::to_string(page));
          act(*Window());
        });
  }
  // Waits until `control` on the wizard is usable and clicks it.
  void Click(const char* control) {
    // The control is looked up again at each check and at the click, since Window() finds the
    // shown form afresh each time.
    person_.Then(
        std::string(control) + " usable on " + form_,
        [this, control] { return Usable(Control(Window(), control)); },
        [this, control] { desk::Click(Control(Window(), control)); });
  }
  void Next() { Click("cmdNext"); }
  // The check box or option button `control` set, by a click on its box when it is not.
  void Check(const char* control) {
    // The box is clicked only when unchecked, so a check box that is already set is not toggled
    // off again.
    person_.Then(
        std::string(control) + " on " + form_,
        [this, control] { return Usable(Control(Window(), control)); },
        [this, control] {
          auto* box = qobject_cast<QAbstractButton*>(Control(Window(), control));
          if (!box->isChecked()) desk::ClickBox(box);
        });
    // This second step has no action: it holds the walk until the checked state is seen, so the
    // following Next cannot run before the click takes effect.
    person_.Then(
        std::string(control) + " checked on " + form_,
        [this, control] {
          auto* box = qobject_cast<QAbstractButton*>(Control(Window(), control));
          return box != nullptr && box->isChecked();
        },
        [] {});
  }
  // The save dialog of the data output page answered with `output`.
  void ChooseOutput(const QString& output) {
    Click("cmdSave");
    desk::AnswerFileDialog(person_, "the save dialog", output);
    // Waits until no file dialog is shown and txtFileName holds some text, so Next is not pressed
    // while the dialog is still open.
    person_.Then(
        "the output file's name in txtFileName",
        [this, output] {
          auto* name = qobject_cast<QLineEdit*>(Control(Window(), "txtFileName"));
          return desk::FileDialog() == nullptr && name != nullptr && !name->text().isEmpty();
        },
        [] {});
  }
  // Play on the command list; Next once the list has played to its end.
  void PlayToTheEnd() {
    // PlayButton stays null until an enabled, usable Start button is on the bar, so this waits for
    // the command list to be ready to play.
    person_.Then(
        "the Play button of the command list", [this] { return PlayButton() != nullptr; },
        [this] { desk::Click(PlayButton()); });
    person_.Then(
        "the end of the command list",
        [this] {
          // The end needs MEEnd, the hourglass gone with the frame enabled, and cmdNext usable;
          // the picture "list_end" is taken before Next is queued.
          auto* wizard = Wizard();
          return wizard != nullptr && wizard->MEEnd() && Ready(*wizard) &&
                 Usable(Control(Window(), "cmdNext"));
        },
        [this] { Picture("list_end"); });
    Next();
  }
  void Picture(const std::string& step) {
    // With an empty key_step_, no pictures are taken and the walk runs the same.
    if (key_step_) key_step_(prefix_ + "_" + step, *Window());
  }
  gui::FormWindow* Window() const { return desk::ShownForm(form_); }

 private:
  // Null while the form is not shown or when its model is not a WizardFrame.
  wizard::WizardFrame* Wizard() const {
    gui::FormWindow* window = Window();
    return window != nullptr ? dynamic_cast<wizard::WizardFrame*>(window->Model()) : nullptr;
  }
  static bool Ready(const wizard::WizardFrame& wizard) {
    return wizard.MousePointer() == ui::mouse_pointer::kDefault && wizard.Enabled();
  }
  // ShownPage is counted from 0, so page 3 is ready when ShownPage() is 2; the active-window check
  // keeps the walk from acting while another window, such as the save dialog, is on top.
  bool PageReady(int page) const {
    const auto* wizard = Wizard();
    return wizard != nullptr && wizard->ShownPage() + 1 == page && Ready(*wizard) &&
           Window()->isActiveWindow();
  }
  QWidget* PlayButton() const {
    // The buttons are read anew on every call and matched by the action's object name "Start".
    auto* bar = qobject_cast<QToolBar*>(Control(Window(), "tlbMotionEdit"));
    if (bar == nullptr) return nullptr;
    // The bar's buttons as they are now (the bar is filled again when they change).
    for (QAction* play : bar->actions()) {
      QWidget* button = bar->widgetForAction(play);
      if (play->objectName() == QLatin1String("Start") && play->isEnabled() && Usable(button)) {
        return button;
      }
    }
    return nullptr;
  }

  DesktopOperator& person_;
  const char* form_;
  std::string prefix_;
  KeyStep key_step_;
};

// The button is found among the host window's children by its object name, e.g. "scanTarget".
void StartScan(DesktopOperator& person, app::HostWindow& host, const char* button) {
  person.Then(
      "the host window", [&host] { return host.isVisible(); },
      [&host, button] { desk::Click(host.findChild<QPushButton*>(QString::fromLatin1(button))); });
}

void TypeOnPage(QWidget& page, const char* control, const QString& text) {
  desk::TypeInto(Control(&page, control), text);
}

// Builds the name of one member of the txtData control array, e.g. field 3 gives "txtData(3)".
std::string DataField(int field) {
  return "txtData(" + std::to_string(field) + ")";
}

void WaitForTheEnd(DesktopOperator& person, const app::HostWindow& host) {
  // A wait with no action: the walk ends once the progress line reports the end.
  person.Then(
      "\"the run finished\" on the progress line", [&host] { return RunFinished(host); }, [] {});
}

}  // namespace

bool RunFinished(const app::HostWindow& host) {
  // False when there is no label named "progress", as well as when its text lacks the phrase.
  const auto* progress = host.findChild<QLabel*>(QStringLiteral("progress"));
  return progress != nullptr && progress->text().contains(QStringLiteral("the run finished"));
}

void WalkTargetScan(DesktopOperator& person, app::HostWindow& host, const QString& targets,
                    const QString& output, const KeyStep& key_step) {
  // The prefix "target" names every picture of this walk, from "target_page1" to "target_report".
  auto walk = std::make_shared<WizardWalk>(person, wizard::kTargetWizardName, "target", key_step);
  person.Keep(walk);
  StartScan(person, host, "scanTarget");
  walk->OnPage(1, [](QWidget&) {});
  walk->Check("optMode(1)");  // automatic: the command list shows
  walk->Next();
  walk->OnPage(2, [](QWidget&) {});
  walk->Next();
  walk->OnPage(3, [targets](QWidget& page) { TypeOnPage(page, "txtTargetFileSpec", targets); });
  walk->Next();
  walk->OnPage(4, [](QWidget&) {});
  // Page 4 is the data output page: the save dialog is answered and the report is asked for before
  // Next.
  walk->ChooseOutput(output);
  walk->Check("chkDisplayTargetReport");
  walk->Next();
  walk->OnPage(5, [](QWidget&) {});
  walk->PlayToTheEnd();
  // The report is pictured and closed with OK only after its model is Ready, the hourglass is gone
  // and cmdOK is usable.
  person.Then(
      "the target scan report, filled",
      [] {
        gui::FormWindow* window = desk::ShownForm(report::kTargetScanReportName);
        const auto* report = window != nullptr
                                 ? dynamic_cast<report::FrmTargetScanReport*>(window->Model())
                                 : nullptr;
        return report != nullptr && report->Ready() &&
               report->MousePointer() == ui::mouse_pointer::kDefault &&
               Usable(Control(window, "cmdOK"));
      },
      [key_step] {
        gui::FormWindow* window = desk::ShownForm(report::kTargetScanReportName);
        if (key_step) key_step("target_report", *window);
        desk::Click(Control(window, "cmdOK"));
      });
  WaitForTheEnd(person, host);
}

void WalkUnknownScan(DesktopOperator& person, app::HostWindow& host, const QString& output,
                     const KeyStep& key_step) {
  auto walk = std::make_shared<WizardWalk>(person, wizard::kUnknownWizardName, "unknown", key_step);
  person.Keep(walk);
  StartScan(person, host, "scanUnknown");
  walk->OnPage(1, [](QWidget&) {});
  walk->Check("optMode(1)");
  walk->Next();
  // The second X at 100 and an increment of 10 give the scan of 10 mm steps the header describes.
  walk->OnPage(2, [](QWidget& page) {
    TypeOnPage(page, DataField(wizard::kSecondX).c_str(), QStringLiteral("100"));
    TypeOnPage(page, DataField(wizard::kIncrementField).c_str(), QStringLiteral("10"));
  });
  walk->Next();
  walk->OnPage(3, [](QWidget&) {});
  // No report box is checked on this walk, so no report step follows the command list.
  walk->ChooseOutput(output);
  walk->Next();
  walk->OnPage(4, [](QWidget&) {});
  walk->PlayToTheEnd();
  WaitForTheEnd(person, host);
}

}  // namespace kenvar::testing
