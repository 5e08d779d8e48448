/*
 * Gives the scan benches a per-process scratch folder, environment variables that point settings
 * into it, generated target files and edge settings, a wall and CPU stopwatch, the host-alone
 * timing and per-item counters. BenchFolder creates the folder on its first call through a
 * function-local static, and IsolateSettings, TableTargets and HostAlone all write inside it.
 * HostAlone builds the command list from the library settings, then posts each sendable record to
 * a simulated host and waits for it on the headless loop before posting the next. Only that
 * posting loop is timed.
 */
#include "scan_bench_support.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>

#include "host/agent.h"
#include "host/context.h"
#include "host/feature_library.h"
#include "runner/command_line_agent.h"
#include "sim/feature/command_list_builder.h"
#include "sim/host/sim_host.h"
#include "ui/headless_event_loop.h"

namespace kenvar::app::bench {

namespace {

// The process's own folder, so benches run side by side do not share a
// scan data file; removed when the process ends.
struct OwnFolder {
  // The name carries the process id, so benches run at the same time get different folders.
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("kenvar-scan-bench-" + std::to_string(::getpid()));
  // create_directories also creates path itself; "run" is the folder IsolateSettings points
  // XDG_RUNTIME_DIR at.
  OwnFolder() { std::filesystem::create_directories(path / "run"); }
  ~OwnFolder() {
    // The error_code overload keeps remove_all from throwing out of a destructor, which would end
    // the process.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  // Copies are deleted so that no copy's destructor can remove the folder while the static still
  // names it.
  OwnFolder(const OwnFolder&) = delete;
  OwnFolder& operator=(const OwnFolder&) = delete;
};

}  // namespace

std::filesystem::path BenchFolder() {
  // The static is built on the first call and destroyed at exit, so the folder lives as long as
  // the process.
  static const OwnFolder folder;
  return folder.path;
}

void IsolateSettings() {
  // Calling BenchFolder first creates the folder and its run subfolder before the variables name
  // them.
  const auto folder = BenchFolder();
  ::setenv("KENVAR_REGISTRY", (folder / "registry.ini").c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", (folder / "run").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
  // The results database of the runs: the process's own, not the user's.
  ::setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
}

std::string TableTargets(int count) {
  // Files are named by count, so a later call with the same count reuses the file instead of
  // writing it again.
  const auto path = BenchFolder() / ("table_" + std::to_string(count) + ".trg");
  if (std::filesystem::exists(path)) return path.string();
  std::ofstream out(path);
  out << "MM\n";
  for (int i = 0; i < count; ++i) {
    // Targets fill rows of kRowLength at kPitch spacing. For example, i = 401 gives x = 400 + 0.5
    // * 1 = 400.5 and y = -100 + 0.5 * 1 = -99.5.
    const double x = 400 + kPitch * (i % kRowLength);
    // The integer division comes before the cast, so it yields the row index.
    const double y = -100 + kPitch * static_cast<double>(i / kRowLength);  // the row
    out << x << ',' << y << ",0,0,0,1\n";
  }
  return path.string();
}

host::FeatureSettings TableEdge(int touches) {
  host::FeatureSettings settings;
  settings.first_position = {kEdgeStartX, -200, 0};
  // The last touch lies touches - 1 pitches from the first: 10 000 touches end at X = -500 + 0.1 *
  // 9999 = 499.9.
  settings.second_position = {kEdgeStartX + kEdgePitch * (touches - 1), -200, 0};
  settings.altitude = 50;  // the moves before and after clear the table
  settings.surface_normal = {0, 0, 1};
  settings.direction_vector = {1, 0, 0};
  settings.dep_ind_axis = "XY";
  settings.dist_touch = kEdgePitch;
  return settings;
}

namespace {
// Only the calling thread's CPU time is counted, so work on other threads stays out of the cpu
// figure.
double CpuSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
}  // namespace

Stopwatch::Stopwatch() : wall_(std::chrono::steady_clock::now()), cpu_(CpuSeconds()) {}

// Stop is const, and each call measures from construction.
Span Stopwatch::Stop() const {
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_).count(),
          CpuSeconds() - cpu_};
}

Span HostAlone(const host::FeatureSettings& settings, bool target_scan) {
  const ui::ScopedHeadlessLoop loop(ui::EventLoop::kUnlimited);
  auto sim_host = sim::SimHost::Create();
  // With the scan data file started, the host writes the measured points as in a scan, so those
  // writes are timed too.
  sim_host->Core().scan_data.Start(BenchFolder() / "host_alone_scan_data.csv");
  auto agent = std::make_shared<runner::CommandLineAgent>("bench");
  const auto context = sim_host->Attach(agent);
  const auto list = sim::BuildCommandList(settings, {kApproach, target_scan});
  const auto post = [&](const host::Command& command) {
    // Each post waits for its own id before the next one goes out, so the host runs the commands
    // one at a time.
    const auto id = context->CommandPost(command, true, false);
    loop->WaitUntil([&] { return agent->last_completed_ == id; }, "bench: the host");
  };
  // The watch starts after the host, agent and list are built, so only posting and running the
  // commands is timed.
  const Stopwatch watch;
  for (const auto& record : list.records) {
    if ((record.flags & host::kRecordSendable) == 0) continue;
    if ((record.flags & host::kRecordEditorItem) != 0) post(host::Command("QP"));
    // A point record goes alone; any other sendable record goes out as one list with "WM XI0"
    // after it.
    post((record.flags & host::kRecordPoint) != 0 ? host::Command(record.text)
                                                  : host::Command::List({record.text, "WM XI0"}));
  }
  return watch.Stop();
}

// With kIsRate and kInvert, the library reports its measured seconds divided by the value. For
// example, 2 s over 10 000 items and 1 iteration gives 2 / 0.01 = 200 microseconds per item.
void PerItem(benchmark::State& state, const char* name, int items) {
  state.counters[name] = benchmark::Counter(
      static_cast<double>(items) * 1e-6 * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void PerItemOf(benchmark::State& state, const char* name, double seconds, int items) {
  // This uses the seconds passed in rather than the library's time: 2 s over 10 000 items gives
  // 200.
  state.counters[name] = seconds * 1e6 / items;
}

}  // namespace kenvar::app::bench
