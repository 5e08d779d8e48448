/*
 * Sends each diagnostic to one process-wide sink guarded by a mutex, or to standard error prefixed
 * "kenvar: " when no sink is installed.
 */
#include "platform/diagnostics.h"

#include <iostream>
#include <mutex>
#include <utility>

namespace kenvar::platform {
namespace {

std::mutex& SinkMutex() {
  static std::mutex mutex;
  return mutex;
}

DiagnosticSink& Sink() {
  static DiagnosticSink sink;
  return sink;
}

}  // namespace

void ReportDiagnostic(const std::string& message) {
  // The sink is copied under the lock and called after it is released, so a sink that reports
  // again does not deadlock on the mutex.
  DiagnosticSink sink;
  {
    std::lock_guard lock(SinkMutex());
    sink = Sink();
  }
  if (sink) {
    sink(message);
  } else {
    std::cerr << "kenvar: " << message << '\n';
  }
}

DiagnosticSink SetDiagnosticSink(DiagnosticSink sink) {
  std::lock_guard lock(SinkMutex());
  return std::exchange(Sink(), std::move(sink));
}

}  // namespace kenvar::platform
