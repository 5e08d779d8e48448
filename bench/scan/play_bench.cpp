// The agent's and the wizard's own time per target while Play runs a scan's
// command list to its end, beside the host's. A bench driver stands in for
// the operator: it walks the wizard's pages, presses Start on the motion
// editor and notes when the editor reaches the end of the list. Only Play
// is timed: the real agent and wizard (editor cursor moves, record walking,
// command building, waits, the probe positions stored) and the simulated
// host with instant motion, without a transcript or an operator script.
// The host's own time for the same commands (HostAlone) is taken in the same
// benchmark; what Play takes beyond it is the agent's and the wizard's.
//
// Counters, microseconds per target (per touch for the unknown scan):
//   play_us / play_cpu_us     Play, wall / CPU
//   host_us / host_cpu_us     the host alone, wall / CPU
//   agent_us / agent_cpu_us   Play less the host: the agent and the wizard
// Read the CPU figures first: the wall ones swing with the machine's load
// and the host's file writes. Figures before and after: docs/agents.md.
#include <benchmark/benchmark.h>

#include <deque>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agent/agent_registry.h"
#include "agent/scan_agent_base.h"
#include "host/prog_ids.h"
#include "scan_bench_support.h"
#include "sim/host/sim_host.h"
#include "ui/forms_operator_target.h"
#include "ui/headless_event_loop.h"
#include "ui/operator_actions.h"

namespace kenvar::app::bench {
namespace {

using Pages = std::vector<ui::Action>;

constexpr const char* kTargetWizard = "frmVododAzaz";
constexpr const char* kUnknownWizard = "frmUnknown";

ui::Action Next(const ui::FormActions& forms, const char* wizard) {
  return forms.Click(ui::ControlRef(wizard, "cmdNext"));
}

// Automatic mode; the output file chosen on the data output page.
void AddModePage(const ui::FormActions& forms, const char* wizard, Pages& pages) {
  pages.push_back(forms.SetValue(ui::ControlRef(wizard, "optMode", 1), 1));
  pages.push_back(Next(forms, wizard));
}

void AddOutputPage(const ui::FormActions& forms, const char* wizard, Pages& pages) {
  const std::string output = (BenchFolder() / "play_scan.csv").string();
  std::filesystem::remove(output);
  pages.push_back(forms.Click(ui::ControlRef(wizard, "cmdSave")));
  pages.push_back(forms.AnswerFileDialog(output));
  pages.push_back(Next(forms, wizard));
}

Pages TargetPages(const ui::FormActions& forms, const std::string& targets) {
  Pages pages;
  AddModePage(forms, kTargetWizard, pages);
  pages.push_back(forms.SetValue(ui::ControlRef(kTargetWizard, "optWrkPlane", 0), 1));  // XY
  pages.push_back(Next(forms, kTargetWizard));
  pages.push_back(forms.SetText(ui::ControlRef(kTargetWizard, "txtTargetFileSpec"), targets));
  pages.push_back(Next(forms, kTargetWizard));
  AddOutputPage(forms, kTargetWizard, pages);
  return pages;
}

Pages UnknownPages(const ui::FormActions& forms, int touches) {
  const host::FeatureSettings edge = TableEdge(touches);
  const auto field = [&](int index, double value) {
    return forms.SetText(ui::ControlRef(kUnknownWizard, "txtData", index), std::to_string(value));
  };
  Pages pages;
  AddModePage(forms, kUnknownWizard, pages);
  int index = 0;
  for (const host::Vector3& triple :
       {edge.first_position, edge.surface_normal, edge.second_position}) {
    for (const double value : {triple.x, triple.y, triple.z})
      pages.push_back(field(index++, value));
  }
  pages.push_back(field(12, edge.dist_touch));
  pages.push_back(Next(forms, kUnknownWizard));
  AddOutputPage(forms, kUnknownWizard, pages);
  return pages;
}

// The bench's operator: the pages' steps in order, each when it can act,
// then Start; once the editor is at the end of the list, the host ends the
// agent (the bench's stopping point: the agent's run is a wait of its own).
class PlayDriver {
 public:
  PlayDriver(Pages pages, const ui::FormActions& forms, const char* wizard)
      : steps_(pages.begin(), pages.end()) {
    steps_.push_back(forms.ClickButton(ui::ControlRef(wizard, "tlbMotionEdit"), "Start"));
  }

  bool Turn(agent::ScanAgentBase& agent) {
    if (!steps_.empty()) return TakeStep();
    if (played_ || !watch_ || !agent.WaitingForOperator()) return false;
    if (!agent.Form() || !agent.Form()->MEEnd()) return false;
    played_ = watch_->Stop();
    ui::Loop().Post([agent = agent.shared_from_this()] { agent->Terminate(); });
    return true;
  }
  const std::optional<Span>& Played() const { return played_; }

 private:
  bool TakeStep() {
    const ui::Action& next = steps_.front();
    if (next.blocker && !next.blocker().empty()) return false;
    const ui::Action step = next;
    steps_.pop_front();
    if (steps_.empty()) watch_.emplace();  // the last step is Start
    if (const std::string failed = step.perform(); !failed.empty()) {
      ui::Loop().FailRun(step.what + ": " + failed);
    }
    return true;
  }

  std::deque<ui::Action> steps_;
  std::optional<Stopwatch> watch_;
  std::optional<Span> played_;
};

long LinesOf(const std::filesystem::path& path) {
  std::ifstream in(path);
  long lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  return lines;
}

// Plays the scan of `prog_id` to the end of its list; the time Play took.
// Fails unless the host measured `points` points.
Span PlayToEnd(const char* prog_id, const char* wizard,
               const std::function<Pages(const ui::FormActions&)>& pages, long points) {
  const ui::ScopedHeadlessLoop loop(ui::EventLoop::kUnlimited);
  agent::RegisterAgents();
  const auto sim_host = sim::SimHost::Create();
  const auto agent =
      std::dynamic_pointer_cast<agent::ScanAgentBase>(sim_host->StartAgent(prog_id, ""));
  if (!agent) throw Error(0, "bench", "the scan agent did not start");
  ui::FormsOperatorTarget target;
  const ui::FormActions forms(target);
  PlayDriver driver(pages(forms), forms, wizard);
  loop->Operator().SetOperatorTurn([&] { return driver.Turn(*agent); });
  loop->WaitUntil([&] { return agent->Terminating(); }, "bench: Play to the end");
  loop->Operator().SetOperatorTurn(nullptr);
  if (!driver.Played()) throw Error(0, "bench", "the agent ended before the end of its list");
  const long measured = LinesOf(sim_host->Core().scan_data.Path());
  if (measured != points) {
    throw Error(0, "bench",
                std::to_string(measured) + " points measured, not " + std::to_string(points));
  }
  return *driver.Played();
}

void Report(benchmark::State& state, const Span& play, const Span& host, int items) {
  PerItemOf(state, "play_us", play.wall, items);
  PerItemOf(state, "play_cpu_us", play.cpu, items);
  PerItemOf(state, "host_us", host.wall, items);
  PerItemOf(state, "host_cpu_us", host.cpu, items);
  PerItemOf(state, "agent_us", (play - host).wall, items);
  PerItemOf(state, "agent_cpu_us", (play - host).cpu, items);
}

// One Play of `items` targets or touches, then the host alone on the list
// `settings` build.
void PlayAndHost(benchmark::State& state, const char* prog_id, const char* wizard,
                 const std::function<Pages(const ui::FormActions&)>& pages,
                 const host::FeatureSettings& settings, bool target_scan, int items) {
  for (auto _ : state) {
    try {
      const Span play = PlayToEnd(prog_id, wizard, pages, items);
      const Span host = HostAlone(settings, target_scan);
      state.SetIterationTime(play.wall);
      Report(state, play, host, items);
    } catch (const Error& error) {
      state.SkipWithError(error.Description().c_str());
    }
  }
}

void BM_PlayTargets(benchmark::State& state) {
  IsolateSettings();
  const int targets = static_cast<int>(state.range(0));
  host::FeatureSettings settings;
  settings.target_file = TableTargets(targets);
  PlayAndHost(
      state, host::progid::kVododAzaz, kTargetWizard,
      [&](const ui::FormActions& forms) { return TargetPages(forms, settings.target_file); },
      settings, true, targets);
}
BENCHMARK(BM_PlayTargets)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

void BM_PlayUnknown(benchmark::State& state) {
  IsolateSettings();
  const int touches = static_cast<int>(state.range(0));
  PlayAndHost(
      state, host::progid::kMeasure, kUnknownWizard,
      [&](const ui::FormActions& forms) { return UnknownPages(forms, touches); },
      TableEdge(touches), false, touches);
}
BENCHMARK(BM_PlayUnknown)->Arg(10'000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace kenvar::app::bench
