#pragma once
// Diagnostics: notes about damaged input that must reach a person but must
// not stop the program (a malformed settings or initialisation file). They go
// to standard error unless a sink is installed (a front end's log window, a
// transcript, a test).

#include <functional>
#include <string>

namespace kenvar::platform {

using DiagnosticSink = std::function<void(const std::string& message)>;

void ReportDiagnostic(const std::string& message);

// Installs `sink` (an empty sink restores standard error); returns the previous one.
DiagnosticSink SetDiagnosticSink(DiagnosticSink sink);

}  // namespace kenvar::platform
