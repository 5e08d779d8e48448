#pragma once
// Whole scans walked in kenvar-gui as a person would, by mouse and
// keyboard from the host window: the steps of each scan for a
// DesktopOperator. A walk may take pictures at its key steps (each page
// once it is ready, the command list at its end, the report filled).

#include <QString>
#include <functional>
#include <string>

namespace kenvar::app {
class HostWindow;
}
namespace kenvar::gui {
class FormWindow;
}

namespace kenvar::testing {

class DesktopOperator;

// Called at a key step with its name ("target_page1", "target_report", ...)
// and the window it shows.
using KeyStep = std::function<void(const std::string& step, gui::FormWindow& window)>;

// The target-file scan: "Target-file scan…" on the host window, automatic
// mode, `targets` typed on the target file page, `output` answered in the
// save dialog of the data output page (with the target scan report), Play,
// Next at the end of the command list, OK on the filled target scan report,
// and the run's end on the progress line.
void WalkTargetScan(DesktopOperator& person, app::HostWindow& host, const QString& targets,
                    const QString& output, const KeyStep& key_step = {});

// The unknown-contour scan: "Unknown-contour scan…", automatic mode, a scan
// of 10 mm steps from the start point to X 100, `output` answered in the
// save dialog, Play, Next at the end of the command list, and the run's end.
void WalkUnknownScan(DesktopOperator& person, app::HostWindow& host, const QString& output,
                     const KeyStep& key_step = {});

// The progress line says the run finished.
bool RunFinished(const app::HostWindow& host);

}  // namespace kenvar::testing
