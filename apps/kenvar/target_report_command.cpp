// kenvar target-report: runs the target report agent on the simulated host
// exactly as a part program's "AG Kenvar.TargetReport ..." command starts it,
// and prints the host's report of the records it received.
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "command_registry.h"
#include "host/prog_ids.h"
#include "runner/scenario.h"

namespace kenvar::app {
namespace {

using runner::EntryField;
using runner::RunScenario;
using runner::Scenario;
using runner::ScenarioResult;

constexpr const char* kUsage =
    "target-report [--inch] [--records] \"TARGET,DATA[ /I| /M],PLUS,MINUS[,FALSE]\"";

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// One compared point, from the host's lines: "Seq n", "X a n", "Y a n",
// "Z a n", then "DS dev 0 +tol -tol ...".
struct PointLine {
  std::string index;
  std::string actual[3];
  std::string nominal[3];
  std::string deviation;
};

struct HostReport {
  std::vector<PointLine> points;
  std::string plus_tolerance;
  std::string minus_tolerance;
};

HostReport ReadHostReport(const std::vector<std::string>& lines) {
  HostReport report;
  PointLine point;
  for (const auto& line : lines) {
    const auto words = Words(line);
    if (words.size() == 2 && words[0] == "Seq") {
      point = PointLine{words[1], {}, {}, {}};
    } else if (words.size() >= 3 && (words[0] == "X" || words[0] == "Y" || words[0] == "Z")) {
      const int axis = words[0][0] - 'X';
      point.actual[axis] = words[1];
      point.nominal[axis] = words[2];
    } else if (words.size() >= 5 && words[0] == "DS") {
      point.deviation = words[1];
      report.plus_tolerance = words[3];
      report.minus_tolerance = words[4];
      report.points.push_back(point);
    }
  }
  return report;
}

void PrintReport(const HostReport& report) {
  std::printf("%6s %12s %12s %12s %12s %12s %12s %12s\n", "Point", "X", "Y", "Z", "Nominal X",
              "Nominal Y", "Nominal Z", "Deviation");
  for (const auto& p : report.points) {
    std::printf("%6s %12s %12s %12s %12s %12s %12s %12s\n", p.index.c_str(), p.actual[0].c_str(),
                p.actual[1].c_str(), p.actual[2].c_str(), p.nominal[0].c_str(),
                p.nominal[1].c_str(), p.nominal[2].c_str(), p.deviation.c_str());
  }
  if (report.points.empty()) {
    std::printf("no points compared\n");
  } else {
    std::printf("Tolerance +%s / %s\n", report.plus_tolerance.c_str(),
                report.minus_tolerance.c_str());
  }
}

// The records the agent posted: every text after the "AG" command itself.
void PrintRecords(const ScenarioResult& result) {
  bool first = true;
  for (const auto& entry : result.entries) {
    if (entry.kind != "command posted") continue;
    if (first) {
      first = false;  // the part program's "AG" command
      continue;
    }
    const nlohmann::json text = EntryField(entry, "text");
    if (text.is_array()) {
      for (const auto& element : text) std::printf("%s\n", element.get<std::string>().c_str());
    } else if (text.is_string()) {
      std::printf("%s\n", text.get<std::string>().c_str());
    }
  }
}

// What the agent showed the operator, and host failures, on standard error.
bool ReportProblems(const ScenarioResult& result) {
  bool any = !result.Ok();
  for (const auto& entry : result.entries) {
    if (entry.kind == "message box") {
      std::fprintf(stderr, "%s: %s\n", EntryField(entry, "title").get<std::string>().c_str(),
                   EntryField(entry, "text").get<std::string>().c_str());
      any = true;
    } else if (entry.kind == "host message" || entry.kind == "agent error") {
      std::fprintf(stderr, "host: %s\n", entry.Json().c_str());
      any = true;
    }
  }
  for (const auto& failure : result.failures) std::fprintf(stderr, "kenvar: %s\n", failure.c_str());
  return any;
}

int RunTargetReport(const std::vector<std::string>& args) {
  Scenario scenario;
  scenario.agent = host::progid::kTargetReport;
  scenario.answer_every_message = true;
  bool records = false;
  bool have_line = false;
  for (const auto& arg : args) {
    if (arg == "--inch") {
      scenario.host.machine.inches = true;
    } else if (arg == "--records") {
      records = true;
    } else if (arg.rfind("--", 0) == 0 || have_line) {
      std::fprintf(stderr, "kenvar target-report: unexpected argument '%s'\nusage: kenvar %s\n",
                   arg.c_str(), kUsage);
      return 2;
    } else {
      scenario.command_line = arg;
      have_line = true;
    }
  }
  if (!have_line) {
    std::fprintf(stderr, "kenvar target-report: no command line given\nusage: kenvar %s\n", kUsage);
    return 2;
  }
  const ScenarioResult result = RunScenario(scenario);
  if (records) {
    PrintRecords(result);
  } else {
    PrintReport(ReadHostReport(result.report_lines));
  }
  return ReportProblems(result) ? 1 : 0;
}

const CommandRegistration kRegistration{
    "target-report", kUsage,
    "run the target report agent on the simulated host and print the host's report",
    RunTargetReport};

}  // namespace
}  // namespace kenvar::app
