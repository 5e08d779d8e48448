#pragma once
// What the scan benches share: their folder and isolated settings, the
// table-top targets, the per-item counters and the host's own time for a
// scan's command list (the "host alone" figure).
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>

#include "host/feature_library.h"

namespace kenvar::app::bench {

// Clearance 5 mm plus the 2 mm tip's radius: where the host starts a touch.
inline constexpr double kApproach = 6;
inline constexpr double kPitch = 0.5;
inline constexpr int kRowLength = 400;
// An edge of 10 000 touches at this pitch, from this X, stays inside the
// machine's travel (X -1000 to 1000 mm), which the host checks.
inline constexpr double kEdgePitch = 0.1;
inline constexpr double kEdgeStartX = -500;

std::filesystem::path BenchFolder();
// Keeps the user's settings and folders out of it.
void IsolateSettings();
// N targets on the table top (Z 0, straight up), in rows clear of the
// sphere, cylinder and cone of the default part; the file's path.
std::string TableTargets(int count);
// The library's settings of an unknown scan of `touches` increments along
// the table top.
host::FeatureSettings TableEdge(int touches);

// Wall and CPU time of a stretch of work, in seconds.
struct Span {
  double wall = 0;
  double cpu = 0;
  Span operator-(const Span& other) const { return {wall - other.wall, cpu - other.cpu}; }
};

// Measures from construction to Stop().
class Stopwatch {
 public:
  Stopwatch();
  Span Stop() const;

 private:
  std::chrono::steady_clock::time_point wall_;
  double cpu_;
};

// The host's own time for the command list the library builds from
// `settings`, posted as a scan agent posts it (per editor item a "QP", each
// sendable record, a move followed by "WM XI0"), each waited for by a bare
// agent, with the run's scan data file written as in a scan.
Span HostAlone(const host::FeatureSettings& settings, bool target_scan);

// Microseconds per item, over every iteration.
void PerItem(benchmark::State& state, const char* name, int items);
// Microseconds per item of `seconds` measured in one iteration.
void PerItemOf(benchmark::State& state, const char* name, double seconds, int items);

}  // namespace kenvar::app::bench
