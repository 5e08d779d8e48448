// The simulated host's per-command overhead: post, run and complete simple
// commands through the headless loop, one at a time (an agent waiting for
// each) and all at once (a burst).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>

#include "host/agent.h"
#include "host/context.h"
#include "sim/host/sim_host.h"
#include "ui/headless_event_loop.h"

namespace kenvar::sim {
namespace {

// Each iteration posts this many commands; BM_TouchEach posts a tenth of it.
constexpr int kCommands = 100'000;

// Keeps only the id of the latest completed command; every wait compares it with a posted id.
class BenchAgent : public host::Agent {
 public:
  host::InitializeResult Initialize(std::shared_ptr<host::Context>, const std::string&) override {
    return true;
  }
  void Terminate() override {}
  void CommandComplete(std::int32_t id) override { last_ = id; }
  std::string Name() const override { return "bench"; }
  std::int32_t last_ = 0;
};

struct Bench {
  // The loop member is initialized from Budget() first, because members are built in declaration
  // order, before the constructor body sets up the host.
  Bench() : loop(Budget()) {
    // Keep the user's settings and folders out of it.
    const auto dir = std::filesystem::temp_directory_path() / "kenvar-sim-bench";
    std::filesystem::create_directories(dir / "run");
    ::setenv("KENVAR_REGISTRY", (dir / "registry.ini").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (dir / "run").c_str(), 1);
    SimHostOptions options;
    options.install_defaults = false;
    host = SimHost::Create(std::move(options));
    agent = std::make_shared<BenchAgent>();
    // The benchmarks post through the returned context, and completions reach the agent's
    // CommandComplete.
    context = host->Attach(agent);
  }
  static ui::HeadlessEventLoop::Budget Budget() {
    ui::HeadlessEventLoop::Budget budget;
    budget.quiet_events = std::numeric_limits<std::uint64_t>::max();
    budget.quiet_time = ui::Duration::max();
    return budget;
  }

  ui::ScopedHeadlessLoop loop;
  std::shared_ptr<SimHost> host;
  std::shared_ptr<BenchAgent> agent;
  std::shared_ptr<host::Context> context;
};

// Posts one command, then waits for its completion, so the time covers a full round trip per
// command.
void BM_PostAndWaitEach(benchmark::State& state) {
  Bench bench;
  const host::Command command("BO");
  for (auto _ : state) {
    for (int i = 0; i < kCommands; ++i) {
      const auto id = bench.context->CommandPost(command, true, true);
      bench.loop->WaitUntil([&] { return bench.agent->last_ == id; }, "bench");
    }
  }
  state.SetItemsProcessed(state.iterations() * kCommands);
}
BENCHMARK(BM_PostAndWaitEach)->Unit(benchmark::kMillisecond);

void BM_PostBurstThenWait(benchmark::State& state) {
  Bench bench;
  const host::Command command("QP");
  for (auto _ : state) {
    std::int32_t id = 0;
    // Only the last id is kept. The single wait ends once the agent's latest completion equals
    // that last posted id.
    for (int i = 0; i < kCommands; ++i) id = bench.context->CommandPost(command, true, true);
    bench.loop->WaitUntil([&] { return bench.agent->last_ == id; }, "bench");
  }
  state.SetItemsProcessed(state.iterations() * kCommands);
}
BENCHMARK(BM_PostBurstThenWait)->Unit(benchmark::kMillisecond);

// A touch: the interpreter and the machine's surface search included.
void BM_TouchEach(benchmark::State& state) {
  Bench bench;
  const host::Command touch = host::Command::List({"VT 100,100,50,0,0,1,NV", "UM INTERNAL"});
  for (auto _ : state) {
    // A tenth as many touches as plain commands; SetItemsProcessed counts the same tenth.
    for (int i = 0; i < kCommands / 10; ++i) {
      const auto id = bench.context->CommandPost(touch, true, true);
      bench.loop->WaitUntil([&] { return bench.agent->last_ == id; }, "bench");
    }
  }
  state.SetItemsProcessed(state.iterations() * kCommands / 10);
}
BENCHMARK(BM_TouchEach)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kenvar::sim

BENCHMARK_MAIN();
