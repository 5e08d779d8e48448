// The scan agent's command list store and command channel:
// - loading a 300k-record command list into the editor and positioning at
//   the first item, and inserting a command in the middle of that list
//   (an editor that only counts, so the figures are the agent's and the
//   library's, not the editor's);
// - one send through the agent against a host that completes every command
//   on the next pass, next to the same round trip without the agent, and a
//   send through the agent to the simulated host ("BO").
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "agent/agent_registry.h"
#include "agent/vodod_azaz.h"
#include "host/object_factory.h"
#include "host/prog_ids.h"
#include "host/scan_settings.h"
#include "sim/host/sim_host.h"
#include "tests/agent/fake_feature_library.h"
#include "tests/agent/fake_host.h"
#include "tests/agent/test_wizard_form.h"
#include "ui/event_loop.h"
#include "ui/headless_event_loop.h"

namespace kenvar::agent {
namespace {

constexpr int kRecords = 300'000;

using testing::FakeCommonData;
using testing::FakeContext;
using testing::FakeFeatureLibrary;
using testing::TestWizardForm;

// An editor that keeps nothing.
class CountingWizard : public TestWizardForm {
 public:
  void MEClearList() override { count = 0; }
  void MEAddItem(const std::string&, const std::string&, const std::string&,
                 std::optional<std::string>) override {
    ++count;
  }
  long count = 0;
};

// A target scan's list: a leading move, then per point an approach move
// and a touch shown in the editor, the solve marker at the end.
void FillTargetScan(FakeFeatureLibrary& library, int records) {
  library.Add(host::kRecordSendable, "AM X0,Y0,Z50");
  for (int i = 1; i + 1 < records; i += 2) {
    const std::string x = std::to_string(i * 0.125);
    library.Add(host::kRecordSendable, "AM X" + x + ",Y12.5,Z5");
    library.Add(host::kRecordSendable | host::kRecordEditorItem | host::kRecordPoint,
                "VT " + x + ",12.5,0,0,0,1");
  }
  library.Add(host::kRecordSolve, "SOLVE");
}

struct AgentBench {
  AgentBench() {
    ui::InstallLoop(loop);
    host::SharedScanSettings() = {};
    host::Factory().Register(host::progid::kCommonData, [this] { return common; });
    host::Factory().Register(host::progid::kFeatureLibrary, [this] { return library; });
    RegisterWizardForm(kWizardVododAzaz, [this] { return wizard; });
    TestWizardForm::StartsMainThread() = false;
    if (!agent->Initialize(context, "").ok) throw std::runtime_error("the agent did not start");
  }
  ~AgentBench() {
    agent->Terminate();
    host::Factory().Unregister(host::progid::kCommonData);
    host::Factory().Unregister(host::progid::kFeatureLibrary);
    UnregisterWizardForm(kWizardVododAzaz);
    TestWizardForm::StartsMainThread() = true;
    ui::InstallLoop(nullptr);
  }
  // Runs `body` inside the loop, as the run state does.
  void InLoop(const std::function<void()>& body) {
    bool done = false;
    ui::Loop().Post([&] {
      body();
      done = true;
    });
    ui::Loop().WaitUntil([&] { return done; }, "bench");
  }

  std::shared_ptr<ui::EventLoop> loop = std::make_shared<ui::HeadlessEventLoop>();
  std::shared_ptr<FakeCommonData> common = std::make_shared<FakeCommonData>();
  std::shared_ptr<FakeFeatureLibrary> library = std::make_shared<FakeFeatureLibrary>();
  std::shared_ptr<CountingWizard> wizard = std::make_shared<CountingWizard>();
  std::shared_ptr<VododAzaz> agent = VododAzaz::Create();
  std::shared_ptr<FakeContext> context = std::make_shared<FakeContext>(agent);
};

void BM_LoadAndPositionAtFirst300k(benchmark::State& state) {
  AgentBench bench;
  bench.context->keep = false;
  FillTargetScan(*bench.library, kRecords);
  for (auto _ : state) {
    bench.InLoop([&] {
      bench.agent->MELoadCommandList();
      bench.agent->PositionAtFirst();
    });
  }
  state.counters["records/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kRecords, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LoadAndPositionAtFirst300k)->Unit(benchmark::kMillisecond);

void BM_InsertInTheMiddleOf300k(benchmark::State& state) {
  AgentBench bench;
  FillTargetScan(*bench.library, kRecords);
  bench.agent->MELoadCommandList();
  const std::string middle = std::to_string(kRecords / 2);
  bench.wizard->insert_key = middle;
  for (auto _ : state) {
    bench.agent->InternalInsertCommand(middle, "AM X1,Y2,Z3", host::kRecordTypeMove);
  }
}
BENCHMARK(BM_InsertInTheMiddleOf300k)->Unit(benchmark::kMicrosecond);

// The host's round trip without the agent: post, then wait for the
// completion the host calls on the next pass.
void BM_RoundTripWithoutAgent(benchmark::State& state) {
  AgentBench bench;
  bench.context->keep = false;
  class Counter : public host::Agent {
   public:
    host::InitializeResult Initialize(std::shared_ptr<host::Context>, const std::string&) override {
      return true;
    }
    void Terminate() override {}
    void CommandComplete(std::int32_t) override { ++completed; }
    std::string Name() const override { return "Bench.Counter"; }
    long completed = 0;
  };
  auto counter = std::make_shared<Counter>();
  FakeContext context(counter);
  context.keep = false;
  for (auto _ : state) {
    const long before = counter->completed;
    context.CommandPost("BO", true, true);
    ui::Loop().WaitUntil([&] { return counter->completed != before; }, "bench");
    ui::Loop().NoteProgress();  // the loop's livelock budget counts events
  }
}
BENCHMARK(BM_RoundTripWithoutAgent)->Unit(benchmark::kMicrosecond);

void BM_SendThroughAgent(benchmark::State& state) {
  AgentBench bench;
  bench.context->keep = false;
  for (auto _ : state) {
    bench.agent->InternalSendCommand("BO");
    ui::Loop().NoteProgress();
  }
}
BENCHMARK(BM_SendThroughAgent)->Unit(benchmark::kMicrosecond);

void BM_SendThroughAgentToSimulatedHost(benchmark::State& state) {
  auto loop = std::make_shared<ui::HeadlessEventLoop>();
  ui::InstallLoop(loop);
  host::SharedScanSettings() = {};
  {
    auto host = sim::SimHost::Create();
    RegisterAgents();
    auto wizard = std::make_shared<CountingWizard>();
    RegisterWizardForm(kWizardVododAzaz, [wizard] { return wizard; });
    TestWizardForm::StartsMainThread() = false;
    auto agent = VododAzaz::Create();
    if (!agent->Initialize(host->Attach(agent), "").ok) {
      state.SkipWithError("the agent did not start");
      return;
    }
    for (auto _ : state) {
      agent->InternalSendCommand("BO");
      ui::Loop().NoteProgress();
    }
    agent->Terminate();
    UnregisterWizardForm(kWizardVododAzaz);
    TestWizardForm::StartsMainThread() = true;
  }
  ui::InstallLoop(nullptr);
}
BENCHMARK(BM_SendThroughAgentToSimulatedHost)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kenvar::agent

BENCHMARK_MAIN();
