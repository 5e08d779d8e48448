// The machine link against the simulated machine in process, with an I++ DME
// server on a thread of its own on a loopback port (instant motion):
// - BM_TouchInProcess / BM_TouchOverLink: one touch on the table top through
//   the machine interface, answered; the CPU column is this thread's time
//   alone (the client's), the server's is on its own thread; the wall
//   column is the whole round trip.
// - BM_TargetScanOverLink/N: the target scan of BM_TargetScan/N with
//   --machine: time per target, beside BM_TargetScan/N in process.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <thread>

#include "ippclient/machine_link.h"
#include "ippserver/ipp_server.h"
#include "scan_bench_support.h"
#include "scan_command.h"
#include "sim/machine/simulated_machine.h"
#include "ui/headless_event_loop.h"

namespace kenvar::app::bench {
namespace {

// The default part's server on a free loopback port, serving from a thread.
class LoopbackServer {
 public:
  LoopbackServer() {
    ippserver::ServerOptions options;
    options.port = 0;
    server_ = std::make_unique<ippserver::IppServer>(std::move(options));
    thread_ = std::thread([this] { server_->Run(); });
  }
  ~LoopbackServer() {
    server_->Stop();
    thread_.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;
  int Port() const { return server_->Port(); }

 private:
  std::unique_ptr<ippserver::IppServer> server_;
  std::thread thread_;
};

// Touches the table top at alternating points, as a scan's touches go.
void TouchTable(benchmark::State& state, cmm::Machine& machine) {
  machine.UseMotion(
      {.move_speed = 100, .touch_speed = 5, .approach = 5, .retract = 1, .tip = {"T1", 2.0, {}}});
  std::optional<cmm::Answer> answer;
  double x = -100;
  for (auto _ : state) {
    x = x > 100 ? -100 : x + 0.5;
    answer.reset();
    machine.Touch({x, -200, 6}, {0, 0, -1}, 7, [&](const cmm::Answer& a) { answer = a; });
    ui::Loop().WaitUntil([&] { return answer.has_value(); }, "the touch");
    if (answer->status != cmm::Status::kDone) state.SkipWithError(answer->error.c_str());
  }
}

void BM_TouchInProcess(benchmark::State& state) {
  ui::ScopedHeadlessLoop loop;
  sim::Machine simulation({}, sim::DefaultPart());
  sim::SimulatedMachine machine(simulation);
  TouchTable(state, machine);
}
BENCHMARK(BM_TouchInProcess)->Unit(benchmark::kMicrosecond);

void BM_TouchOverLink(benchmark::State& state) {
  LoopbackServer server;
  ui::ScopedHeadlessLoop loop(ui::EventLoop::kUnlimited);
  ippclient::LinkOptions options;
  options.host = "127.0.0.1";
  options.port = server.Port();
  const auto machine = ippclient::OpenMachineLink(options);
  TouchTable(state, *machine);
}
BENCHMARK(BM_TouchOverLink)->Unit(benchmark::kMicrosecond);

void BM_TargetScanOverLink(benchmark::State& state) {
  IsolateSettings();
  LoopbackServer server;
  const int targets = static_cast<int>(state.range(0));
  ScanOptions options;
  options.targets = TableTargets(targets);
  options.output = (BenchFolder() / "table_scan_link.csv").string();
  options.machine.link = ippclient::LinkOptions{.host = "127.0.0.1", .port = server.Port()};
  for (auto _ : state) {
    const ScenarioResult result = RunScenario(ScanScenario(options));
    if (!result.Ok()) state.SkipWithError(result.failures.front().c_str());
  }
  PerItem(state, "us_per_target", targets);
}
BENCHMARK(BM_TargetScanOverLink)
    ->Arg(10'000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace kenvar::app::bench
